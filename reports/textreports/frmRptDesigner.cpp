/*
 * Runs a window of four text areas, each switched on by its own check box, beside a list of the
 * fields that the area last focused may use. Focus comes in through eventFilter, LoadFields
 * refills the list and puts the section's name in its heading, and a double-click reads that
 * heading back to find the area to append to. The heading is the only record of the current
 * section. Preview opens the report viewer on a fixed template and takes nothing from the areas.
 */
#include "frmRptDesigner.h"

#include "Db.h"
#include "FormKit.h"
#include "SingleWindow.h"
#include "TextFields.h"
#include "TextTemplate.h"
#include "frmReportViewerTF.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::textreports;

namespace {

// Turns null by itself when the window is deleted on closing, so current() then gives null and
// open() can start over with the same pointer.
QPointer<frmRptDesigner>& instance()
{
    static QPointer<frmRptDesigner> w;
    return w;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont captionFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// A fixed-pitch font and no wrapping keep characters in columns, so a layout typed here lines up
// as it would in a text report. The parent passed in owns the area.
QPlainTextEdit* area(QWidget* parent, const QString& name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(9);
    t->setFont(f);
    return t;
}

// The preview's template, also the name of its print file.
const QString kPreviewTemplate = QStringLiteral("PPSP_FINAL");

}  // namespace

frmRptDesigner::frmRptDesigner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRptDesigner"));
    setWindowTitle(QStringLiteral("Report Designer"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twipsToPixels(11955), twipsToPixels(7935));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 150, 150, 11565, 7065);
    // Takes the member pointers by reference and fills them in. Both widgets are children of
    // Frame1, so their positions count from the group box and not from the window. The area is
    // placed by the caller, after the call.
    const auto pair = [this](QCheckBox*& chk, QPlainTextEdit*& txt, const char* name, const QString& caption, int top) {
        chk = checkBox(Frame1, QStringLiteral("chk") + QLatin1String(name), caption);
        chk->setFont(captionFont());
        place(chk, 240, top, 1275, 195);
        txt = area(Frame1, QStringLiteral("txt") + QLatin1String(name));
        // Disabled from the start, as loading leaves it: the window is shown
        // before it loads, and an enabled area would take the first focus.
        txt->setEnabled(false);
        // QPlainTextEdit has no signal for gaining focus, so this window watches the area's events
        // instead.
        txt->installEventFilter(this);
    };
    pair(chkHeader, txtHeader, "Header", QStringLiteral("Header"), 210);
    place(txtHeader, 240, 420, 8715, 1425);
    pair(chkDetail, txtDetail, "Detail", QStringLiteral("Detail"), 1890);
    place(txtDetail, 240, 2115, 8715, 1425);
    pair(chkCharges, txtCharges, "Charges", QStringLiteral("Charges"), 3600);
    place(txtCharges, 240, 3825, 8715, 1425);
    pair(chkFooter, txtFooter, "Footer", QStringLiteral("Footer"), 5310);
    place(txtFooter, 240, 5520, 8715, 1425);
    lstFields = new QTreeWidget(Frame1);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstFields->setRootIsDecorated(false);
    lstFields->setColumnCount(1);
    // No section is named yet; until LoadFields sets a heading, lstFields_DblClick finds no area
    // to write to.
    lstFields->setHeaderLabels({QString()});
    lstFields->setColumnWidth(0, twipsToPixels(2540));
    place(lstFields, 9060, 2100, 2385, 4845);
    cmdPreview = button(this, QStringLiteral("cmdPreview"), QStringLiteral("Preview"));
    place(cmdPreview, 10740, 7350, 1005, 405);

    connect(chkHeader, &QCheckBox::clicked, this, &frmRptDesigner::chkHeader_Click);
    connect(chkDetail, &QCheckBox::clicked, this, &frmRptDesigner::chkDetail_Click);
    connect(chkCharges, &QCheckBox::clicked, this, &frmRptDesigner::chkCharges_Click);
    connect(chkFooter, &QCheckBox::clicked, this, &frmRptDesigner::chkFooter_Click);
    // The lambda drops the item and column the signal carries; the handler goes by the list's
    // selection.
    connect(lstFields, &QTreeWidget::itemDoubleClicked, this, [this] { lstFields_DblClick(); });
    connect(cmdPreview, &QPushButton::clicked, this, &frmRptDesigner::cmdPreview_Click);
}

frmRptDesigner::~frmRptDesigner() = default;

frmRptDesigner* frmRptDesigner::open(const QVariantMap&)
{
    return masters::showSingle(instance());
}

frmRptDesigner* frmRptDesigner::current()
{
    return instance().data();
}

void frmRptDesigner::Form_Load()
{
    reportingErrors(QStringLiteral("frmRptDesigner.Form_Load"), [this] {
        // Passed on by LoadFields with every field query, so it has to be set before an area can
        // take focus.
        strReportType = QStringLiteral("INVOICE");
        for (QCheckBox* chk : {chkHeader, chkDetail, chkCharges, chkFooter}) chk->setChecked(false);
        // setChecked does not emit clicked, the signal these handlers are connected to, so they
        // are called by hand to bring the areas into line with the boxes.
        chkHeader_Click();
        chkDetail_Click();
        chkCharges_Click();
        chkFooter_Click();
    });
}

// Only watches: the event goes on to the base class, whose answer lets the area handle its focus
// as usual. A disabled area cannot take focus, so the list follows ticked areas only.
bool frmRptDesigner::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtHeader) txtHeader_GotFocus();
        else if (watched == txtDetail) txtDetail_GotFocus();
        else if (watched == txtCharges) txtCharges_GotFocus();
        else if (watched == txtFooter) txtFooter_GotFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmRptDesigner::chkHeader_Click()
{
    // Unticking disables the area but keeps its text. The field list is left alone too, so it may
    // go on showing a section whose area is now disabled.
    reportingErrors(QStringLiteral("frmRptDesigner.chkHeader_Click"), [this] { txtHeader->setEnabled(chkHeader->isChecked()); });
}

void frmRptDesigner::chkDetail_Click()
{
    reportingErrors(QStringLiteral("frmRptDesigner.chkDetail_Click"), [this] { txtDetail->setEnabled(chkDetail->isChecked()); });
}

void frmRptDesigner::chkCharges_Click()
{
    reportingErrors(QStringLiteral("frmRptDesigner.chkCharges_Click"),
                    [this] { txtCharges->setEnabled(chkCharges->isChecked()); });
}

void frmRptDesigner::chkFooter_Click()
{
    reportingErrors(QStringLiteral("frmRptDesigner.chkFooter_Click"), [this] { txtFooter->setEnabled(chkFooter->isChecked()); });
}

// These four words serve twice: as the section asked of TextFieldNames and as the heading
// lstFields_DblClick compares with. A change to one has to be made in both places.
void frmRptDesigner::txtHeader_GotFocus() { LoadFields(QStringLiteral("HEADER")); }
void frmRptDesigner::txtDetail_GotFocus() { LoadFields(QStringLiteral("DETAIL")); }
void frmRptDesigner::txtCharges_GotFocus() { LoadFields(QStringLiteral("CHARGES")); }
void frmRptDesigner::txtFooter_GotFocus() { LoadFields(QStringLiteral("FOOTER")); }

void frmRptDesigner::LoadFields(const QString& section)
{
    reportingErrors(QStringLiteral("frmRptDesigner.LoadFields"), [&] {
        // Removes the items but not the heading. If the query below raises, the list stays empty
        // under its earlier heading, and with nothing to select a double-click inserts nothing.
        lstFields->clear();
        // Each new item is added to and owned by lstFields through its constructor, so the pointer
        // need not be kept.
        for (const QString& name : TextFieldNames(cnCompany(), section, strReportType))
            new QTreeWidgetItem(lstFields, {name});
        lstFields->headerItem()->setText(0, section);
    });
}

void frmRptDesigner::lstFields_DblClick()
{
    reportingErrors(QStringLiteral("frmRptDesigner.lstFields_DblClick"), [this] {
        const QString heading = lstFields->headerItem()->text(0);
        // Compares exactly, capitals included; a heading that matches none of the four gives null
        // and the double-click does nothing.
        QPlainTextEdit* target = heading == QLatin1String("HEADER")    ? txtHeader
                                 : heading == QLatin1String("DETAIL")  ? txtDetail
                                 : heading == QLatin1String("CHARGES") ? txtCharges
                                 : heading == QLatin1String("FOOTER")  ? txtFooter
                                                                       : nullptr;
        // Only the first selected item is used. For a field called NAME, an area holding "No. "
        // becomes "No. {NAME, , }". Because setPlainText rewrites the whole area, its undo history
        // is lost and the caret returns to the start.
        const QList<QTreeWidgetItem*> selected = lstFields->selectedItems();
        // Nothing chosen, nothing to insert.
        if (!target || selected.isEmpty()) return;
        // At the very end, whatever the caret, enabled or not.
        target->setPlainText(target->toPlainText() + u'{' + selected.first()->text(0) + QStringLiteral(", , }"));
    });
}

void frmRptDesigner::cmdPreview_Click()
{
    // Captures nothing from the designer: what is shown depends on the template file and the
    // viewer alone.
    reportingErrors(QStringLiteral("frmRptDesigner.cmdPreview_Click"), [] {
        // The test for the file uses templatePath, as readTemplate does, so the file looked for is
        // the one a build would open. Without it the list holds only Show, and the viewer comes up
        // with its present text, or empty if it was not loaded.
        QStringList steps;
        // Built when its template is there; else the viewer as it stands.
        if (QFile::exists(TextTemplate::templatePath(kPreviewTemplate))) steps << viewerSteps::MakePrintTF;
        steps << viewerSteps::Show;
        // The viewer stores the three values before it runs the steps, so MakePrintTF already
        // finds the template name set here. They stay in its state afterwards, until another
        // caller changes them.
        frmReportViewerTF::open({{viewerArgs::RPTID, QStringLiteral("7")},
                                 {viewerArgs::strTmplateFileName, kPreviewTemplate},
                                 {viewerArgs::strOutputFileName, kPreviewTemplate},
                                 {viewerArgs::Steps, steps}});
    });
}
