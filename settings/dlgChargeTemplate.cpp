/*
 * Edits one charge template: name, status, two round-off accounts and a list of charge rows. Each
 * account box shows a name but carries the account's id in its Tag, and the Tag is what gets
 * loaded and saved. Form_Load2 fills the boxes for an existing template, and saveRecord writes
 * back the header alone. Rows go through openRow to the row dialog and are filed under strMSTSrNo,
 * so that id has to be set before a row is opened, even for a new template. This is why reject has
 * rows to discard when a new template is cancelled.
 */
#include "dlgChargeTemplate.h"

#include "BoxRules.h"
#include "Charges.h"
#include "FormKit.h"
#include "MasterDialog.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "RunState.h"
#include "Session.h"
#include "dlgCharge.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::settings;

dlgChargeTemplate::dlgChargeTemplate(QWidget* parent)
    : MasterDialogBase(parent, QStringLiteral("dlgChargeTemplate"), QStringLiteral("Charges"))
{
    setWindowTitle(QStringLiteral("Charge Template"));
    txtTemplateName = lineEdit(this, QStringLiteral("txtTemplateName"));
    txtSalesAcc = new PickBox(this, QStringLiteral("txtSalesAcc"));
    txtPurchaseAcc = new PickBox(this, QStringLiteral("txtPurchaseAcc"));
    // Both account boxes start at "0", no account, so that a save without a choice reads a number
    // from the Tag.
    for (PickBox* b : {txtSalesAcc, txtPurchaseAcc}) {
        b->setClearsOnCtrlDelete(true);
        b->setTag(QStringLiteral("0"));
    }
    IGCharges = new QTableWidget(0, 7, this);
    IGCharges->setObjectName(QStringLiteral("IGCharges"));
    IGCharges->setHorizontalHeaderLabels({QStringLiteral("Sr. No."), QStringLiteral("Name"), QStringLiteral("Caption"),
                                          QStringLiteral("Type"), QStringLiteral("Method"), QStringLiteral("Sales Reg Column"),
                                          QStringLiteral("Purchase Reg Column")});
    // The first column already shows the row numbers, so the table's own numbering is hidden.
    IGCharges->verticalHeader()->hide();
    // A list only: rows change through the row dialog.
    IGCharges->setEditTriggers(QAbstractItemView::NoEditTriggers);
    IGCharges->setSelectionBehavior(QAbstractItemView::SelectRows);
    IGCharges->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter sees the list's keys before the table does; eventFilter turns them into the
    // button actions.
    IGCharges->installEventFilter(this);
    cmdAddCharge = button(this, QStringLiteral("cmdAddCharge"), QStringLiteral("&New"), false);
    cmdEditCharge = button(this, QStringLiteral("cmdEditCharge"), QStringLiteral("&Edit"), false);
    cmdDeleteCharge = button(this, QStringLiteral("cmdDeleteCharge"), QStringLiteral("&Delete"), false);

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Template Name"), this));
    name->addWidget(txtTemplateName);
    auto* frame = new QGroupBox(QStringLiteral("Roundoff Differance Accounts"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* accounts = new QFormLayout(frame);
    accounts->addRow(QStringLiteral("Sales Account"), txtSalesAcc);
    accounts->addRow(QStringLiteral("Purchase Account"), txtPurchaseAcc);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addStretch();
    rowButtons->addWidget(cmdAddCharge);
    rowButtons->addStretch();
    rowButtons->addWidget(cmdEditCharge);
    rowButtons->addStretch();
    rowButtons->addWidget(cmdDeleteCharge);
    rowButtons->addStretch();
    auto* page = new QVBoxLayout;
    page->addLayout(name);
    page->addWidget(frame);
    page->addWidget(IGCharges);
    page->addLayout(rowButtons);
    addPage(QStringLiteral("Charge Template"), page);
    setOptions(OnePage);
    finishLayout(8595, 6210);
    // The name is trimmed when the user leaves its box; the account boxes instead carry the call
    // that opens their list.
    rules->apply({
        {txtTemplateName, BoxKind::Plain, OnLeave::Trim, 50},
        {txtSalesAcc, BoxKind::List, OnLeave::Nothing, 0, {},
         [this] { pick(txtSalesAcc, QStringLiteral("txtSalesAcc_KeyDown"), true); }},
        {txtPurchaseAcc, BoxKind::List, OnLeave::Nothing, 0, {},
         [this] { pick(txtPurchaseAcc, QStringLiteral("txtPurchaseAcc_KeyDown"), true); }},
    });
    connect(cmdAddCharge, &QPushButton::clicked, this, &dlgChargeTemplate::cmdAddCharge_Click);
    connect(cmdEditCharge, &QPushButton::clicked, this, &dlgChargeTemplate::cmdEditCharge_Click);
    // The signal's row and column are not needed: the double click has already made that row
    // current, and cmdEditCharge_Click reads the current row.
    connect(IGCharges, &QTableWidget::cellDoubleClicked, this, [this] { cmdEditCharge_Click(); });
}

// The widths array and the loop bound must both match the seven columns made in the constructor.
// Fitting to the captions comes last, or the loop would overwrite its widths.
void dlgChargeTemplate::SetLists()
{
    static const int widths[] = {55, 100, 100, 100, 100, 100, 100};
    for (int c = 0; c < 7; ++c) IGCharges->setColumnWidth(c, widths[c]);
    fitColumnsToCaptions(IGCharges->horizontalHeader());
}

// Text and Tag are reset together, because saveRecord takes the account from the Tag: an old id
// must not stay behind an empty box.
void dlgChargeTemplate::clearBoxes()
{
    txtTemplateName->clear();
    for (PickBox* b : {txtSalesAcc, txtPurchaseAcc}) {
        b->clear();
        b->setTag(QStringLiteral("0"));
    }
    IGCharges->setRowCount(0);
}

// Looks up the name for the id in the box's Tag, so the Tag must be set first. When no name is
// found, the text stays as it is.
void dlgChargeTemplate::showAccount(PickBox* box)
{
    if (const auto name = AccountName(cnCompany(), modData::ToDBAmt(box->Tag()).toLongLong())) box->setText(*name);
}

// A new template needs only the table name set here; an existing one is read by strMSTSrNo, header
// first and then rows.
void dlgChargeTemplate::Form_Load2()
{
    strTabName = QStringLiteral("Charges");
    if (flgAdd) return;
    const DbConn c = cnCompany();
    if (const auto h = ReadChargeHeader(c, strMSTSrNo)) {
        txtTemplateName->setText(h->name);
        txtSalesAcc->setTag(QString::number(h->saleRoundOffAcc));
        txtPurchaseAcc->setTag(QString::number(h->purRoundOffAcc));
        // Only "ACTIVE", written so, is active; NULL leaves the switch on.
        if (h->status) setStatus(*h->status);
    }
    // These calls follow the header read because they work from the Tags set there.
    showAccount(txtSalesAcc);
    showAccount(txtPurchaseAcc);
    const QList<ChargeRow> rows = ReadChargeRows(c, strMSTSrNo);
    // The rows must exist before the cells are set, since setItem ignores a position outside the
    // table.
    IGCharges->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const ChargeRow& row = rows[r];
        // The order of the cells must follow the column captions; a register column that is NULL
        // shows as an empty cell.
        const QStringList cells{QString::number(row.srNo), row.name,  row.caption, row.type, row.method,
                                row.sRegCol.value_or(QString()), row.pRegCol.value_or(QString())};
        for (int col = 0; col < 7; ++col) IGCharges->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    // With a current row from the start, Edit and Enter work without a click in the list first.
    if (!rows.isEmpty()) IGCharges->setCurrentCell(0, 0);
}

// Enter edits the current row and Insert adds one. Returning true ends the key's journey here, so
// that Enter does not also reach the dialog and its default button.
bool dlgChargeTemplate::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == IGCharges && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            reportingErrors(location(QStringLiteral("IGCharges_KeyDown")), [this] { cmdEditCharge_Click(); });
            return true;
        }
        if (key == Qt::Key_Insert) {
            reportingErrors(location(QStringLiteral("IGCharges_KeyDown")), [this] { cmdAddCharge_Click(); });
            return true;
        }
        if (key == Qt::Key_Delete) return true;
    }
    return MasterDialogBase::eventFilter(watched, e);
}

// The template's id, the row number and the add flag must be in place before Form_Load runs. The
// row dialog lives only until this method returns.
void dlgChargeTemplate::openRow(int srNo, bool add)
{
    dlgCharge d(this);
    d.TmplNo = strMSTSrNo;
    d.SrNo = srNo;
    d.flgAdd = add;
    d.Form_Load();
    masters::runFromFirstBox(d);
}

void dlgChargeTemplate::cmdAddCharge_Click()
{
    // The next number is the count of stored rows plus one: 1 for an empty template, 4 after three
    // rows. This relies on the numbers running from 1 without gaps.
    reportingErrors(location(QStringLiteral("cmdAddCharge_Click")),
                    [this] { openRow(CountChargeRows(cnCompany(), strMSTSrNo) + 1, true); });
}

void dlgChargeTemplate::cmdEditCharge_Click()
{
    reportingErrors(location(QStringLiteral("cmdEditCharge_Click")), [this] {
        // An empty list has no row to open.
        if (IGCharges->rowCount() == 0 || IGCharges->currentRow() < 0) return;
        // The row number is the position in the list plus one, not the Sr. No. cell: the third
        // line has index 2 and opens row 3.
        openRow(IGCharges->currentRow() + 1, false);
    });
}

// Passes the template's own id along with the name, so the check can tell this record from the
// others. True means the user has been told.
bool dlgChargeTemplate::IsDuplicate()
{
    if (!IsDuplicateTemplate(cnCompany(), txtTemplateName->text(), strMSTSrNo)) return false;
    MsgBox(QStringLiteral("This Charge Template already exists."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    return true;
}

// Only the name is required, and one of blanks alone counts as empty; accounts and rows may be
// missing.
bool dlgChargeTemplate::IsValidate()
{
    if (!txtTemplateName->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("Template Name can not be empty."), QStringLiteral("Empty Field."), txtTemplateName);
    return false;
}

void dlgChargeTemplate::saveRecord()
{
    ChargeHeader h;
    h.id = strMSTSrNo;
    h.name = txtTemplateName->text();
    // The status is taken from the caption of chkActive in capitals, not from its check state.
    h.status = chkActive->text().trimmed().toUpper();
    h.saleRoundOffAcc = modData::ToDBAmt(txtSalesAcc->Tag()).toLongLong();
    h.purRoundOffAcc = modData::ToDBAmt(txtPurchaseAcc->Tag()).toLongLong();
    SaveChargeHeader(cnCompany(), h, flgAdd);
}

void dlgChargeTemplate::reject()
{
    // Only a new template is discarded, before the dialog closes. For an existing one, rows
    // already stored through the row dialog stay changed after Cancel.
    if (flgAdd)
        reportingErrors(location(QStringLiteral("cmdCancel_Click")), [this] { DiscardUnsavedTemplate(cnCompany(), strMSTSrNo); });
    MasterDialogBase::reject();
}
