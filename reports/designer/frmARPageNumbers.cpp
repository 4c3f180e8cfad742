/*
 * Builds a fixed-size modal dialog that picks where a page number goes and how it reads, then
 * hands the choice to the free function AddPageNumber. The constructor lays everything out in
 * twips and ends with Form_Load, which sets the starting choices. open gives the dialog its report
 * before running it. The two combo boxes pass on only their row numbers, so the order of their
 * entries is part of the contract with that function.
 */
#include "frmARPageNumbers.h"

#include "DesignerDialog.h"
#include "DialogTable.h"
#include "FormKit.h"
#include "PageNumbers.h"
#include "model/KitError.h"
#include "Session.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARPageNumbers");

// A sunken line across the full dialog width of 5010 twips; its position is scaled from twips, but
// its height is a fixed 2 pixels.
void rule(QWidget* parent, const char* name, int top)
{
    auto* r = new QFrame(parent);
    r->setObjectName(QLatin1StringView(name));
    r->setFrameShape(QFrame::HLine);
    r->setFrameShadow(QFrame::Sunken);
    r->setGeometry(0, twipsToPixels(top), twipsToPixels(5010), 2);
}

}  // namespace

frmARPageNumbers::frmARPageNumbers(QWidget* parent) : QDialog(parent)
{
    prepareDialog(this, Name, QStringLiteral("Page Numbers"));
    setFixedSize(twipsToPixels(5010), twipsToPixels(2400));
    const Banner banner = makeBanner(this, palette().color(QPalette::Base), QStringLiteral("Page Numbers"),
                                     QStringLiteral("Add a new page numbering control to the report."),
                                     QStringLiteral("lblText"));
    picBanner = banner.strip;
    lblTitle = banner.title;
    lblText = banner.text;
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSizeF(9.75);
    title.setBold(true);
    lblTitle->setFont(title);
    // The banner's texts where the form puts them, not where a layout would.
    delete picBanner->layout();
    // Deleting the layout leaves the labels alive as children of the strip, and with no layout
    // left to move them these positions hold.
    placeTwips(picBanner, 0, 0, 5010, 855);
    placeTwips(lblTitle, 120, 120, 4800, 255);
    placeTwips(lblText, 360, 360, 4500, 435);
    rule(this, "Line1", 865);
    rule(this, "Line2", 1800);

    caption(this, QStringLiteral("Location:"), 120, 990, 700);
    cboLocation = place(new QComboBox(this), 840, 960, 4095);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->addItems({QStringLiteral("Page Header, Left"), QStringLiteral("Page Header, Center"),
                           QStringLiteral("Page Header, Right"), QStringLiteral("Page Footer, Left"),
                           QStringLiteral("Page Footer, Center"), QStringLiteral("Page Footer, Right")});
    caption(this, QStringLiteral("Style"), 120, 1350, 700);
    cboStyle = place(new QComboBox(this), 840, 1320, 4095);
    cboStyle->setObjectName(QStringLiteral("cboStyle"));
    // Items 1 and 2 make the same fields.
    cboStyle->addItems({QStringLiteral("Page N"), QStringLiteral("Page N of M"), QStringLiteral("Page N of M (standard)"),
                        QStringLiteral("N of M"), QStringLiteral("N / M")});
    btnOK = place(button(this, QStringLiteral("btnOK"), QStringLiteral("&OK")), 2160, 1920, 1200, 375);
    btnOK->setDefault(true);
    btnCancel = place(button(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel")), 3600, 1920, 1200, 375);

    connect(btnOK, &QPushButton::clicked, this, &frmARPageNumbers::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARPageNumbers::btnCancel_Click);
    // Comes last because it selects rows in combo boxes that must already be filled.
    Form_Load();
}

void frmARPageNumbers::open(const DialogRequest& request)
{
    frmARPageNumbers dialog(request.parent);
    dialog.SetReport(request.report);
    shell::runDialog(dialog);
}

void frmARPageNumbers::Form_Load()
{
    // Rows count from 0, so 4 is "Page Footer, Center" and 2 below is "Page N of M (standard)".
    // Reordering the entries moves these defaults.
    cboLocation->setCurrentIndex(4);
    cboStyle->setCurrentIndex(2);
}

void frmARPageNumbers::SetReport(rk::Report* report)
{
    report_ = report;
}

void frmARPageNumbers::AddPageNumber()
{
    boxingErrors(QStringLiteral("Error: AddPageNumber"), [this] {
        // Thrown inside the lambda so that a missing report goes through boxingErrors like any
        // failure of the insertion itself.
        if (!report_) throw rk::KitError::of(rk::err::InvalidUseOfNull, QStringLiteral("no report"));
        // The full qualification is needed: inside the class the plain name finds this method,
        // which takes no arguments, and hides the free function.
        ovik::reports::designer::AddPageNumber(*report_, cboLocation->currentIndex(), cboStyle->currentIndex());
    });
}

void frmARPageNumbers::btnOK_Click()
{
    AddPageNumber();
    accept();
}

void frmARPageNumbers::btnCancel_Click()
{
    reject();
}
