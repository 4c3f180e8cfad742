/*
 * Edits one stock item on four fixed tabs and a page of custom fields. The base class drives
 * loading and saving through the overrides here: clearBoxes empties the boxes and rebuilds both
 * rate grids, Form_Load2 fills them from the stored item, and saveRecord gathers the values into
 * one SaveItem call. IGS holds the rates for party type C and IGP those for S. In both, the header
 * cells' tags hold the price category ids; setListsOf writes them and ratesOf reads them back, so
 * the grids must be set up before they are filled or saved.
 */
#include "dlgItem.h"

#include "BoxRules.h"
#include "FieldType.h"
#include "FormKit.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "Items.h"
#include "MDIMain.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgTabCats.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

const QString kItems = QStringLiteral("Items");
constexpr int kFirstRate = 3;  // the first category column of a rate grid
constexpr int kDesignRows = 11;

// Empty data rows, at least n; the unit column picked from its list.
void resetRows(ItemGrid* g, int n)
{
    g->ClearRows();
    while (g->Rows() < n) g->AddRow(1);
}

}  // namespace

dlgItem::dlgItem(QWidget* parent) : ItemBoxesDialog(parent, QStringLiteral("dlgItem"), kItems)
{
    setOptions(CancelTakesFocus | SavesAsTyped);
    strTabName = kItems;
    setWindowTitle(QStringLiteral("Item"));

    makeGeneralBoxes();
    txtStockUnit = new PickBox(this, QStringLiteral("txtStockUnit"));
    txtMinimumQty = lineEdit(this, QStringLiteral("txtMinimumQty"));
    makeAccountBoxes();
    txtSTaxColumn->setDoubleClickOpens(false);
    cmdNewGroup = button(this, QStringLiteral("cmdNewGroup"), QStringLiteral("New Group"), false);
    cmdNewUnit = button(this, QStringLiteral("cmdNewUnit"), QStringLiteral("New..."), false);
    cmdSuppliers = button(this, QStringLiteral("cmdSuppliers"), QStringLiteral("Suppliers"), false);
    IGS = new ItemGrid(this);
    IGS->setObjectName(QStringLiteral("IGS"));
    IGP = new ItemGrid(this);
    IGP->setObjectName(QStringLiteral("IGP"));
    auto* stock = new QFormLayout;
    auto* unit = new QHBoxLayout;
    unit->addWidget(txtStockUnit);
    unit->addWidget(cmdNewUnit);
    stock->addRow(QStringLiteral("Stock Unit"), unit);
    stock->addRow(QStringLiteral("Minimum Quantity"), txtMinimumQty);
    QFormLayout* sales = accountRows(true);
    sales->addRow(IGS);
    QFormLayout* purchase = accountRows(false);
    purchase->addRow(cmdSuppliers);
    purchase->addRow(IGP);
    addPage(QStringLiteral("&General"), generalRows());
    addPage(QStringLiteral("Stock"), stock);
    addPage(QStringLiteral("Sales"), sales);
    addPage(QStringLiteral("Purchase"), purchase);
    addCustomPage();
    finishLayout(7500, 6000);

    rules->apply(generalRules() +
                 QList<BoxSpec>{
                     {txtStockUnit, BoxKind::List, OnLeave::Nothing, 0, {},
                      listOpener(txtStockUnit, "txtStockUnit_KeyDown", false)},
                     {txtMinimumQty, BoxKind::Numeric, OnLeave::TrimThenQuantity, 25},
                 } +
                 accountRules());

    // Every change of tab, by click, by code or by key, runs both handlers.
    connect(TabStrip, &QTabWidget::currentChanged, this, [this] {
        TabStrip_BeforeClick();
        TabStrip_Click();
    });
    connect(cmdNewGroup, &QPushButton::clicked, this, &dlgItem::cmdNewGroup_Click);
    connect(cmdNewUnit, &QPushButton::clicked, this, &dlgItem::cmdNewUnit_Click);
    connect(cmdSuppliers, &QPushButton::clicked, this, &dlgItem::cmdSuppliers_Click);
    connect(IGS, &ItemGrid::AutoListDemanded, this, &dlgItem::IGS_AutoListDemanded);
    connect(IGP, &ItemGrid::AutoListDemanded, this, &dlgItem::IGP_AutoListDemanded);
}

dlgItem::~dlgItem() = default;

void dlgItem::Form_Load()
{
    // The supplier priority dialog comes with its own window.
    cmdSuppliers->setEnabled(shell::WindowRegistry::instance().has(keys::dlgSPPriority));
    MasterDialogBase::Form_Load();
    prevTab_ = TabStrip->currentIndex();
    // The tab signal fires on a change alone, so the tab the window opens on gets its click here.
    TabStrip_Click();
}

// Builds one rate grid from scratch: hidden column 0, unit, default flag, then one amount column
// per price category of the party type. Cols() is the highest column index, not a count: four
// categories give setCols(6) and rate columns 3 to 6.
void dlgItem::setListsOf(ItemGrid* g, const QString& partyType, const QString& listTag)
{
    g->setCols(3);
    g->setListKey(QString::number(rs().opt.op_var_ListKey));
    g->setVerifyLockeBeforeDelete(true);
    g->setListTag(listTag);
    g->setTraverseAllCells(false);
    g->setRowHeightMin(275);
    g->setColWidth(0, 0);
    // A quarter of the grid, but at least 1500 twips: at 15 twips a pixel, 600 pixels give 9000 /
    // 4 = 2250, while 300 give 1125 and so 1500.
    g->setColWidth(1, std::max(1500, pixelsToTwips(g->width()) / 4));
    g->setColWidth(2, 500);
    g->setTextMatrix(0, 0, QString());
    g->setTextMatrix(0, 1, QStringLiteral("Unit"));
    g->setTextMatrix(0, 2, QStringLiteral("Def"));
    g->setColAlignment(0, 3);
    g->setColAlignment(1, 0);
    g->setColAlignment(2, 3);
    g->setColName(1, QStringLiteral("Unit"));
    const QList<PrcCat> cats = PrcCatsOf(cnCompany(), partyType);
    if (!cats.isEmpty()) {
        g->setCols(static_cast<int>(cats.size()) + 2);
        g->setColDataType(1, fieldTypeName(FieldType::Text));
        g->setColDataLength(1, 255);
        g->setColDataType(2, fieldTypeName(FieldType::Text));
        g->setColDataLength(2, 25);
        for (int i = 0; i < cats.size(); ++i) {
            const int c = i + kFirstRate;
            g->setTextMatrix(0, c, cats[i].name);
            // The id travels in the header cell's tag; ratesOf skips a column whose header has
            // none.
            g->setCellTag(0, c, QString::number(cats[i].id));
            g->setColDataType(c, fieldTypeName(FieldType::Amount));
            g->setColDataLength(c, 15);
            g->setColDataPrecision(c, 2);
            g->setColAlignment(c, 6);
            g->setColWidth(c, 1200);
        }
    }
    resetRows(g, kDesignRows);
    // A party type without categories has no rate to enter.
    if (cats.isEmpty()) g->LockGrid(2);
    else g->LockCol(1, 1);
}

void dlgItem::SetLists()
{
    setListsOf(IGS, QStringLiteral("C"), QStringLiteral("IGS"));
    setListsOf(IGP, QStringLiteral("S"), QStringLiteral("IGP"));
}

// Puts stored rates in the grid by position: l.rates[i], the rate for s.cats[i], goes to column i
// + 3. The header is not touched, so s.cats must have the order setListsOf gave the columns, and
// each line one rate per category, or a rate lands under the wrong category.
void dlgItem::fillRates(ItemGrid* g, const RateSheet& s)
{
    if (s.cats.isEmpty()) return;
    // Four lines still give 11 rows, leaving seven blank for new units; 15 lines give 15.
    resetRows(g, std::max(kDesignRows, static_cast<int>(s.lines.size())));
    g->LockCol(1, 1);
    for (int r = 0; r < s.lines.size(); ++r) {
        const RateLine& l = s.lines[r];
        g->setTextMatrix(r + 1, 1, l.unit);
        g->setTextMatrix(r + 1, 2, l.defFlag);
        for (int i = 0; i < s.cats.size(); ++i) {
            const int c = i + kFirstRate;
            // The exact stored rate stays with the cell, which shows it rounded.
            g->setTextMatrix(r + 1, c, modData::ToScreenAmt(l.rates[i], 4));
            g->setCellTag(r + 1, c, l.rates[i].toString());
        }
    }
}

// Reads a grid back into the form SaveItem takes. Categories come from the tagged header cells,
// and each line gets rates for just those columns, so l.rates[i] belongs to s.cats[i]. Blank rows
// are passed on as lines with an empty unit.
RateSheet dlgItem::ratesOf(ItemGrid* g, const QString& partyType) const
{
    RateSheet s;
    s.partyType = partyType;
    s.grid = g->objectName();
    for (int c = kFirstRate; c <= g->Cols(); ++c) {
        const QString tag = g->CellTag(0, c);
        if (tag.isEmpty()) continue;
        s.cats << PrcCat{tag.toLongLong(), g->TextMatrix(0, c)};
    }
    for (int r = 1; r <= g->Rows(); ++r) {
        RateLine l;
        l.unit = g->TextMatrix(r, 1).trimmed();
        l.defFlag = g->TextMatrix(r, 2).trimmed();
        // The shown text is rounded, so the exact rate that fillRates put in the cell's tag goes
        // along with it.
        for (int c = kFirstRate; c <= g->Cols(); ++c)
            if (!g->CellTag(0, c).isEmpty()) l.rates << RateOfCell(g->TextMatrix(r, c), g->CellTag(r, c), 2);
        s.lines << l;
    }
    return s;
}

void dlgItem::clearBoxes()
{
    clearItemBoxes();
    txtStockUnit->setText(QString());
    txtMinimumQty->setText(QString());
    txtStockUnit->setTag(QString());
    chkActive->setChecked(true);
    // Rebuilding the grids also drops the previous item's rates and sets the header tags for the
    // categories Form_Load2 fills in.
    SetLists();
}

void dlgItem::Form_Load2()
{
    const DbConn conn = cnCompany();
    const int scale = rs().opt.op_var_QtyScale;
    // For a new item this is the one place in the load where the quantity gets its screen format;
    // a stored item overwrites it below.
    txtMinimumQty->setText(modData::ToScreenAmt(QVariant(txtMinimumQty->text()), scale));
    if (flgAdd) {
        ClearSupplierPriorities(conn, strMSTSrNo);
    } else if (const auto d = ReadItem(conn, strMSTSrNo)) {
        showItemRow(conn, *d, false);
        chkActive->setChecked(d->active);
        txtStockUnit->setText(d->stockUnit);
        txtMinimumQty->setText(modData::ToScreenAmt(d->minimumQty, scale));
        fillRates(IGS, ReadRates(conn, strMSTSrNo, QStringLiteral("C"), QStringLiteral("IGS")));
        fillRates(IGP, ReadRates(conn, strMSTSrNo, QStringLiteral("S"), QStringLiteral("IGP")));
    }
    // Taken after the fill, so the code and name checks start from the loaded values. If no record
    // was found, they are what the boxes held.
    codeBefore_ = txtItemCode->text();
    nameBefore_ = txtItemName->text();
    setUpCustom();
}

void dlgItem::TabStrip_BeforeClick()
{
    // The tab left; its page is hidden by the tab widget itself.
    prevTab_ = TabStrip->currentIndex();
}

void dlgItem::TabStrip_Click()
{
    reportingErrors(QStringLiteral("dlgItem.TabStrip_Click"), [this] {
        const QString tab = TabStrip->tabText(TabStrip->currentIndex());
        // The pages are known by caption, so these texts must match the ones given to addPage. Row
        // 1 is the first data row.
        if (tab == QStringLiteral("Sales")) IGS->setRow(1);
        if (tab == QStringLiteral("Purchase")) IGP->setRow(1);
    });
}

// When another item has the code, switchTo takes over with that item's id and the last accepted
// code. From A1, a free A2 is accepted and becomes codeBefore_; typing B7, which another item has,
// then passes that item's id and A2. An empty code is not looked up and leaves codeBefore_ as it
// is.
void dlgItem::txtItemCode_Validate()
{
    reportingErrors(QStringLiteral("dlgItem.txtItemCode_Validate"), [this] {
        const QString code = txtItemCode->text();
        if (code.isEmpty()) return;
        if (const auto id = FindOtherItem(cnCompany(), ItemKey::Code, code, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Item Code already Exists.) Editing Record to Item..."), txtItemCode, codeBefore_);
        else
            codeBefore_ = code;
    });
}

// Works as txtItemCode_Validate does, with the name and nameBefore_ in place of the code.
void dlgItem::txtItemName_Validate()
{
    reportingErrors(QStringLiteral("dlgItem.txtItemName_Validate"), [this] {
        const QString name = txtItemName->text();
        if (name.isEmpty()) return;
        if (const auto id = FindOtherItem(cnCompany(), ItemKey::Name, name, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Item already Exists.) Editing Record to Item..."), txtItemName, nameBefore_);
        else
            nameBefore_ = name;
    });
}

// Opens the unit list on the grid's edit box and passes the stock unit along; suffix differs
// between the two grids, and handler is just for the error report.
void dlgItem::unitList(ItemGrid* g, int col, const QString& suffix, const char* handler)
{
    // The unit list belongs to the unit column; a rate cell takes no unit name.
    if (col != 1) return;
    reportingErrors(QStringLiteral("dlgItem.") + QLatin1String(handler),
                    [&] { modData::SetListEx(this, g->CurrentTextBox(), suffix, txtStockUnit->text()); });
}

void dlgItem::IGS_AutoListDemanded(int, int Col)
{
    unitList(IGS, Col, QStringLiteral("IGSUnitA"), "IGS_AutoListDemanded");
}

void dlgItem::IGP_AutoListDemanded(int, int Col)
{
    unitList(IGP, Col, QStringLiteral("IGPUnitA"), "IGP_AutoListDemanded");
}

// Looks the name up once more; the item's own id goes along so that an unchanged item is not its
// own duplicate.
bool dlgItem::IsDuplicate()
{
    if (!IsDuplicateItemName(cnCompany(), txtItemName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(QStringLiteral("This Item already exists."), txtItemName);
}

bool dlgItem::IsValidate()
{
    if (!txtItemName->text().isEmpty()) return true;
    refuse(QStringLiteral("This field can not be empty."), QStringLiteral("Empty Field."), txtItemName);
    return false;
}

void dlgItem::saveRecord()
{
    ItemDetails d;
    // The base's fields go in first, then the stock fields this dialog adds.
    gatherItemRow(d);
    d.stockUnit = txtStockUnit->text();
    d.minimumQty = modData::ToDBAmt(txtMinimumQty->text());
    SaveItem(cnCompany(), d, flgAdd, {ratesOf(IGS, QStringLiteral("C")), ratesOf(IGP, QStringLiteral("S"))}, customValues());
}

void dlgItem::cmdNewGroup_Click()
{
    reportingErrors(QStringLiteral("dlgItem.cmdNewGroup_Click"), [] { NewGroupFromDialog(kItems, QStringLiteral("dlgItem.cmdNewGroup_Click")); });
}

void dlgItem::cmdNewUnit_Click()
{
    reportingErrors(QStringLiteral("dlgItem.cmdNewUnit_Click"), [] { modData::NewMaster(QStringLiteral("Units")); });
}

void dlgItem::cmdSuppliers_Click()
{
    reportingErrors(QStringLiteral("dlgItem.cmdSuppliers_Click"), [this] {
        // The name comes from the box, so the supplier window receives what is typed even when it
        // is not yet saved.
        shell::WindowRegistry::instance().open(keys::dlgSPPriority,
                                               {{QStringLiteral("strMSTSrNo"), strMSTSrNo},
                                                {QStringLiteral("txtItemName"), txtItemName->text()}});
    });
}
