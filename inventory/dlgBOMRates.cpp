/*
 * Edits one line of a bill: item, quantity, unit and stock sign in boxes, with a grid of rates per
 * process below. The static open copies its arguments into the dialog before loading it, because
 * Form_Load2 needs the ids to read the stored line and flgAdd to know whether there is one.
 * IsValidate turns away empty boxes, saveRecord gathers the boxes and the grid rows into one
 * BomLineDetails for SaveBomLine, and refusedBox turns a refusal that names a grid row into the
 * cell to correct.
 */
#include "dlgBOMRates.h"

#include "BomStore.h"
#include "BoxRules.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "MDIMain.h"
#include "MasterDialog.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::inventory;

namespace {

// Number of empty rows SetLists provides. Stored processes are added on top of these, so a line
// with 3 rates opens with 13 rows.
constexpr int kRows = 10;

}  // namespace

dlgBOMRates::dlgBOMRates(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgBOMRates"), QString())
{
    // Esc cancels; no control box.
    setOptions(OnePage | NoStatus | NoControlBox);
    setWindowTitle(QStringLiteral("BOM Content..."));
    setFixedSize(twipsToPixels(6810), twipsToPixels(5670));

    auto* boxes = new QGroupBox(this);
    txtItemName = new PickBox(boxes, QStringLiteral("txtItemName"));
    QFont bold = txtItemName->font();
    bold.setBold(true);
    txtItemName->setFont(bold);
    txtQuantity = lineEdit(boxes, QStringLiteral("txtQuantity"));
    txtUnit = new PickBox(boxes, QStringLiteral("txtUnit"));
    txtInvSign = new PickBox(boxes, QStringLiteral("txtInvSign"));
    auto* form = new QFormLayout(boxes);
    auto* itemLabel = new QLabel(QStringLiteral("Item Name"), boxes);
    itemLabel->setFont(bold);
    form->addRow(itemLabel, txtItemName);
    form->addRow(QStringLiteral("Quantity"), txtQuantity);
    form->addRow(QStringLiteral("Unit"), txtUnit);
    form->addRow(QStringLiteral("Stock Sign"), txtInvSign);

    auto* rates = new QGroupBox(QStringLiteral("Rates"), this);
    QFont heading = rates->font();
    heading.setBold(true);
    heading.setUnderline(true);
    rates->setFont(heading);
    IG = new ItemGrid(rates);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    // A child widget inherits its parent's font, so without this the grid would show the bold,
    // underlined font of the group box's title.
    IG->setFont(font());
    (new QVBoxLayout(rates))->addWidget(IG);

    auto* body = new QVBoxLayout;
    body->addWidget(boxes);
    body->addWidget(rates, 1);
    finishOnePage(body);
    setTabOrder(txtItemName, txtQuantity);
    setTabOrder(txtQuantity, txtUnit);
    setTabOrder(txtUnit, txtInvSign);

    rules->apply({
        {txtItemName, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtItemName, "txtItemName_KeyDown", true)},
        {txtQuantity, BoxKind::Plain, OnLeave::Trim, 50},
        {txtUnit, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtUnit, "txtUnit_KeyDown", true)},
        {txtInvSign, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtInvSign, "txtInvSign_KeyDown", true)},
    });
    connect(IG, &ItemGrid::AutoListDemanded, this, &dlgBOMRates::IG_AutoListDemanded);
}

dlgBOMRates::~dlgBOMRates() = default;

void dlgBOMRates::open(const QVariantMap& args)
{
    // A local object: the dialog and its boxes are gone when open returns, so runFromFirstBox has
    // to see it through to its end.
    dlgBOMRates d(MDIMain::instance());
    // A call without flgAdd counts as a new line, and a missing id becomes 0.
    d.flgAdd = args.value(QStringLiteral("flgAdd"), true).toBool();
    d.BOMID = args.value(QStringLiteral("BOMID")).toLongLong();
    d.BOMDetID = args.value(QStringLiteral("BOMDetID")).toLongLong();
    d.FinishedItem = args.value(QStringLiteral("FinishedItem")).toLongLong();
    d.Form_Load();
    masters::runFromFirstBox(d);
}

void dlgBOMRates::SetLists()
{
    // Four columns besides column 0, which is why the table and the loop below have five entries,
    // 0 to 4.
    IG->setCols(4);
    IG->setAutoNumbering(true);
    IG->setListKey(QString::number(rs().opt.op_var_ListKey));
    IG->setVerifyLockeBeforeDelete(true);
    IG->setListTag(QStringLiteral("IG"));
    IG->setTraverseAllCells(false);
    IG->setRowHeightMin(300);
    IG->setRowHeight(0, 450);
    struct Column {
        const char* caption;
        const char* name;
        const char* type;
        int length, precision, width, alignment, lock;
    };
    const Column cols[] = {
        {"Sr. No", "", "", 0, 0, 500, 0, -1},
        {"Process", "Process", "TEXT", 255, 0, 2000, 0, 1},
        {"Quantity", "Quantity", "DECIMAL", 15, 2, 1200, 6, 0},
        {"Unit", "Unit", "TEXT", 25, 0, 1200, 3, 1},
        {"Rate", "Rate", "AMOUNT", 15, 2, 1200, 6, 0},
    };
    for (int c = 0; c < 5; ++c) {
        const Column& k = cols[c];
        IG->setTextMatrix(0, c, QString::fromLatin1(k.caption));
        IG->setColWidth(c, k.width);
        IG->setColAlignment(c, static_cast<qint16>(k.alignment));
        // Column 0 carries the automatic row number and gets no name, data type or lock; its lock
        // entry of -1 is never read.
        if (c == 0) continue;
        IG->setColName(c, QString::fromLatin1(k.name));
        IG->setColDataType(c, QString::fromLatin1(k.type));
        IG->setColDataLength(c, k.length);
        // Text columns have precision 0 in the table and are left without a setting, while
        // Quantity and Rate get 2.
        if (k.precision) IG->setColDataPrecision(c, k.precision);
        IG->LockCol(c, k.lock);
    }
    // Ten empty rows: the grid's own and nine more.
    // Appended: the grid opens at its first line.
    for (int i = 1; i < kRows; ++i) IG->AddRow(IG->Rows() + 1);
}

void dlgBOMRates::Form_Load2()
{
    // The stock sign can be chosen only while the line is new; for a stored line the box shows it
    // disabled, and saveRecord still reads its text.
    txtInvSign->setEnabled(flgAdd);
    if (flgAdd) return;
    const auto line = ReadBomLine(cnCompany(), BOMID, BOMDetID);
    if (!line) return;
    // Item id 0 stands for no item and leaves the tag empty instead of writing "0" into it.
    txtItemName->setTag(line->itemId ? QString::number(line->itemId) : QString());
    txtItemName->setText(line->itemName);
    txtQuantity->setText(line->quantity);
    txtUnit->setText(line->unit);
    txtInvSign->setText(line->invSign);
    const int process = IG->ColPos(QStringLiteral("Process"));
    // The stored processes first, the empty rows after them.
    for (int k = 1; k <= line->rates.size(); ++k) {
        const BomRateRow& r = line->rates.at(k - 1);
        // Inserting at k pushes the empty rows down: two stored rates take rows 1 and 2, and the
        // first empty row becomes row 3. Grid rows count from 1, the list from 0.
        IG->AddRow(k);
        // The tag identifies the process; saveRecord reads it back together with the visible name.
        IG->setCellTag(k, process, QString::number(r.prcCatId));
        IG->setTextMatrix(k, process, r.prcCatName);
        IG->setTextMatrix(k, IG->ColPos(QStringLiteral("Quantity")), r.quantity);
        IG->setTextMatrix(k, IG->ColPos(QStringLiteral("Unit")), r.unit);
        IG->setTextMatrix(k, IG->ColPos(QStringLiteral("Rate")), r.rate);
    }
}

void dlgBOMRates::IG_AutoListDemanded(int Row, int Col)
{
    reportingErrors(location(QStringLiteral("IG_AutoListDemanded")), [&] {
        // Only the Unit column is served, and only once the line's own unit is filled in, because
        // the list query is built from that unit.
        if (IG->ColName(Col) != u"Unit" || txtUnit->text().trimmed().isEmpty()) return;
        modData::SetList(objectName(), QStringLiteral("IGUnit"), QString(), BomUnitListQuery(txtUnit->text()), QString(), true,
                         IG->TextMatrix(Row, Col), 1, nullptr, QString(), QString());
        // SetList leaves its answer in the run state, and both key and text must be filled for it
        // to count as a choice. Otherwise the cell and its tag are emptied, so a unit that stood
        // there before is dropped too.
        const bool chosen = !rs().FlyListKey.isEmpty() && !rs().FlyListText.isEmpty();
        IG->setTextMatrix(Row, Col, chosen ? rs().FlyListText : QString());
        if (!chosen) IG->setCellTag(Row, Col, QString());
    });
}

// A box holding only spaces counts as empty. The grid isn't looked at here; a row that SaveBomLine
// refuses comes back through refusedBox.
bool dlgBOMRates::IsValidate()
{
    // The first empty box alone.
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtItemName), txtQuantity, static_cast<QLineEdit*>(txtUnit),
                           static_cast<QLineEdit*>(txtInvSign)})
        if (box->text().trimmed().isEmpty()) {
            refuse(kBomEmpty, QString(), box);
            return false;
        }
    return true;
}

void dlgBOMRates::saveRecord()
{
    BomLineDetails l;
    l.id = BOMDetID;
    l.bomId = BOMID;
    l.invSign = txtInvSign->text();
    l.itemId = txtItemName->Tag().toLongLong();
    l.itemName = txtItemName->text();
    l.quantity = txtQuantity->text();
    l.unit = txtUnit->text();
    // Columns are found by the names given in SetLists, so their order may change there without
    // touching this method, but their names may not.
    const int process = IG->ColPos(QStringLiteral("Process"));
    const int quantity = IG->ColPos(QStringLiteral("Quantity"));
    const int unit = IG->ColPos(QStringLiteral("Unit"));
    const int rate = IG->ColPos(QStringLiteral("Rate"));
    // Rows are passed on in grid order and none is left out, not even an empty one, so row r is
    // always at index r - 1 of l.rates.
    for (int r = 1; r <= IG->Rows(); ++r)
        l.rates << BomRateRow{static_cast<qint64>(std::llround(modData::ToDBAmt(IG->CellTag(r, process)).toDouble())),
                              IG->TextMatrix(r, process), IG->TextMatrix(r, quantity), IG->TextMatrix(r, unit), IG->TextMatrix(r, rate)};
    SaveBomLine(cnCompany(), l, flgAdd, FinishedItem);
}

QWidget* dlgBOMRates::refusedBox(const SaveRefused& r)
{
    // "IG/<n>": the n-th row's Rate.
    if (r.box.startsWith(QStringLiteral("IG/"))) {
        // The number after the prefix counts from 0 while grid rows start at 1, so "IG/0" selects
        // row 1 and "IG/2" row 3.
        IG->SetActiveCell(r.box.mid(3).toInt() + 1, IG->ColPos(QStringLiteral("Rate")));
        return IG;
    }
    return MasterDialogBase::refusedBox(r);
}
