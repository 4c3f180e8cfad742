/*
 * Lists one tax register's columns and lets the user add, rename or delete them, with one window
 * slot for Sales and one for Purchase. open() settles the register's spelling and stores it in
 * strType, on which the title, the queries and the dialog depend. New, Edit and Delete act through
 * the dialog or the database and then call refill(), which reads the rows again and decides which
 * one is current. Buttons, double-click and list keys end in the same click methods, so the checks
 * there hold whichever way the user takes.
 */
#include "frmTaxColumns.h"

#include "FormKit.h"
#include "MDIMain.h"
#include "MasterDialogBase.h"
#include "Messages.h"
#include "RunState.h"
#include "Session.h"
#include "SingleWindow.h"
#include "TaxColumns.h"
#include "MasterDialog.h"
#include "dlgTaxColumn.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

const QString kSales = QStringLiteral("Sales");
const QString kPurchase = QStringLiteral("Purchase");

// Returns the slot itself, by reference, so that showSingle works on the pointer kept here.
// Whatever is not exactly "Sales" lands on the purchase slot, so callers pass the name through
// registerOf first. A QPointer turns null when its window is destroyed, and current() then gives
// nullptr.
QPointer<frmTaxColumns>& instance(const QString& type)
{
    static QPointer<frmTaxColumns> sales, purchase;
    return type == kSales ? sales : purchase;
}

// The register named, as stored; empty for one there is no window of.
QString registerOf(const QString& type)
{
    // The constant is returned, not the caller's text: "sales" comes back as "Sales", the exact
    // spelling instance() compares with.
    for (const QString& t : {kSales, kPurchase})
        if (type.compare(t, Qt::CaseInsensitive) == 0) return t;
    return {};
}

}  // namespace

// Builds and wires the widgets but reads no data: strType is still empty here, and Form_Load needs
// it set.
frmTaxColumns::frmTaxColumns(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTaxColumns"));
    ListVals = new QTableWidget(0, 2, this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->verticalHeader()->hide();
    ListVals->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Column Name")});
    ListVals->setColumnWidth(0, twipsToPixels(800));
    ListVals->horizontalHeader()->setStretchLastSection(true);
    cmdNew = button(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = button(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdDelete = button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdClose}) buttons->addWidget(b);
    buttons->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListVals);
    v->addLayout(buttons);
    connect(ListVals, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
    // Without this, eventFilter would not see the keys pressed in the table.
    ListVals->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, &frmTaxColumns::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmTaxColumns::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTaxColumns::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTaxColumns::cmdClose_Click);
}

frmTaxColumns::~frmTaxColumns() = default;

frmTaxColumns* frmTaxColumns::open(const QVariantMap& args)
{
    const QString type = registerOf(args.value(QStringLiteral("strType")).toString());
    if (type.isEmpty()) return nullptr;
    return showSingle(instance(type), [&](frmTaxColumns& w) { w.strType = type; });
}

frmTaxColumns* frmTaxColumns::current(const QString& type)
{
    const QString t = registerOf(type);
    return t.isEmpty() ? nullptr : instance(t).data();
}

void frmTaxColumns::Form_Load()
{
    reportingErrors(QStringLiteral("frmTaxColumns.Form_Load"), [this] {
        setWindowTitle(strType + QStringLiteral(" Register Columns"));
        SetListData();
        ListVals->setFocus();
    });
}

void frmTaxColumns::SetListData()
{
    // Number 0 matches no row, so the first row becomes current.
    reportingErrors(QStringLiteral("frmTaxColumns.SetListData"), [this] { refill(0, 0); });
}

void frmTaxColumns::refill(qint32 srNo, int row)
{
    MasterDialogBase::Hourglass busy;
    const QList<TaxColumnRow> rows = TaxColumnRows(cnCompany(), strType);
    ListVals->clearContents();
    ListVals->setRowCount(static_cast<int>(rows.size()));
    // The position to fall back on, kept inside the new list: with row 4 and only four rows left,
    // it becomes 3. The inner max keeps the upper bound at 0 for an empty list, since std::clamp
    // needs a bound not below the lower one.
    int current = std::clamp(row, 0, std::max(0, static_cast<int>(rows.size()) - 1));
    for (int r = 0; r < rows.size(); ++r) {
        auto* no = new QTableWidgetItem(QString::number(rows[r].srNo));
        no->setTextAlignment(Qt::AlignCenter);
        ListVals->setItem(r, 0, no);
        ListVals->setItem(r, 1, new QTableWidgetItem(rows[r].name));
        // A matching number wins over the position; srNo 0 means there is no number to look for.
        if (srNo > 0 && rows[r].srNo == srNo) current = r;
    }
    // Row -1 leaves an empty list without a current cell, so currentSrNo() gives 0 and Edit and
    // Delete do nothing.
    ListVals->setCurrentCell(rows.isEmpty() ? -1 : current, 1);
}

qint32 frmTaxColumns::currentSrNo() const
{
    // With no current row, item() is asked for row -1 and gives null, hence the test before
    // reading the text.
    const QTableWidgetItem* i = ListVals->item(ListVals->currentRow(), 0);
    return i ? i->text().toInt() : 0;
}

QString frmTaxColumns::currentName() const
{
    const QTableWidgetItem* i = ListVals->item(ListVals->currentRow(), 1);
    return i ? i->text() : QString();
}

void frmTaxColumns::cmdNew_Click()
{
    reportingErrors(QStringLiteral("frmTaxColumns.cmdNew_Click"), [this] {
        dlgTaxColumn d(MDIMain::instance());
        d.strType = strType;
        d.strSrNo = NextTaxColumnSrNo(cnCompany(), strType);
        d.flgAdd = true;
        d.txtValue->clear();
        const bool saved = runFromFirstBox(d) == QDialog::Accepted;
        // The list is read again even after a cancel. A saved column becomes current by its new
        // number; otherwise the row that was current stays so.
        refill(saved ? d.strSrNo : currentSrNo(), ListVals->currentRow());
    });
}

void frmTaxColumns::cmdEdit_Click()
{
    reportingErrors(QStringLiteral("frmTaxColumns.cmdEdit_Click"), [this] {
        const qint32 srNo = currentSrNo();
        if (srNo <= 0) return;
        // Kept as the fallback for refill, in case the number is no longer in the list after the
        // dialog.
        const int row = ListVals->currentRow();
        // A name records use stays; the save checks again.
        if (TaxColumnInUse(cnCompany(), strType, currentName())) {
            MsgBox(kTaxColumnUsedRename, MsgIcon::Critical);
            return;
        }
        dlgTaxColumn d(MDIMain::instance());
        d.strType = strType;
        d.strSrNo = srNo;
        d.flgAdd = false;
        d.txtValue->setText(currentName());
        runFromFirstBox(d);
        refill(srNo, row);
    });
}

void frmTaxColumns::cmdDelete_Click()
{
    reportingErrors(QStringLiteral("frmTaxColumns.cmdDelete_Click"), [this] {
        const qint32 srNo = currentSrNo();
        if (srNo <= 0) return;
        const int row = ListVals->currentRow();
        if (MsgBox(QStringLiteral("This will delete this Register Column.\nDo you want to continue?"), MsgIcon::None,
                   MsgButtons::YesNo) != MsgResult::Yes)
            return;
        // An empty text means no refusal. The list is refilled either way: a refused column is
        // found again by its number, while a number that is gone leaves the current row at the old
        // position.
        const QString refusal = DeleteTaxColumn(cnCompany(), strType, srNo);
        if (!refusal.isEmpty()) MsgBox(refusal, MsgIcon::Critical);
        refill(srNo, row);
    });
}

void frmTaxColumns::cmdClose_Click()
{
    // Inside an MDI area the parent is the frame, and closing that takes this widget along; a
    // window standing alone closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

bool frmTaxColumns::eventFilter(QObject* watched, QEvent* e)
{
    // The actions go in the order edit, new, delete. Returning true for a key that was handled
    // keeps the table from acting on it as well.
    if (watched == ListVals && listKeys(e, {[this] { cmdEdit_Click(); }, [this] { cmdNew_Click(); }, [this] { cmdDelete_Click(); }}))
        return true;
    return QWidget::eventFilter(watched, e);
}
