/*
 * Values the lines of a costing's bill per price category, in one grid for goods consumed and one
 * for other goods produced. A Side bundles a grid with its total box, stock sign, categories and
 * current row, so the same methods serve both grids. Amounts come from the stored sheet or from
 * rate times quantity, are added up per line and per grid, and are read back from the cells by
 * saveRecord. SetLists has to run before the grids are filled, because it loads the categories
 * that make up the columns.
 */
#include "frmCostingPrcCats.h"

#include "BomStore.h"
#include "BoxRules.h"
#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::inventory;

namespace {

// Column 0 with the row number isn't counted, so the category columns start at kFixed + 1 = 5.
constexpr int kFixed = 4;  // Narration, Quantity, Unit, Total
// Position of the Total column; it equals kFixed only because Total is the last of the fixed
// columns.
constexpr int kTotal = 4;
// Narration takes a quarter of this, 2808 after integer division.
constexpr int kGridTwips = 11235;

}  // namespace

frmCostingPrcCats::frmCostingPrcCats(QWidget* parent) : CostingDialog(parent, QStringLiteral("frmCostingPrcCats"))
{
    txtBOMName->setMaxLength(50);

    auto* lower = new QGroupBox(this);
    IGC = new ItemGrid(lower);
    IGC->setObjectName(QStringLiteral("IGC"));
    IGC->setHostForm(this);
    IGP = new ItemGrid(lower);
    IGP->setObjectName(QStringLiteral("IGP"));
    IGP->setHostForm(this);
    txtIGC = gridTotalBox(lower, QStringLiteral("txtIGC"));
    txtIGP = gridTotalBox(lower, QStringLiteral("txtIGP"));
    txtEffTotal = gridTotalBox(lower, QStringLiteral("txtEffTotal"));
    // Returns a layout that has no parent yet; addLayout below makes it part of the group box's
    // layout, which then owns it.
    const auto totalRow = [&](const QString& text, QLineEdit* box) {
        auto* h = new QHBoxLayout;
        h->addStretch();
        auto* l = new QLabel(text, lower);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        h->addWidget(l);
        h->addWidget(box);
        return h;
    };
    auto* v = new QVBoxLayout(lower);
    v->addWidget(gridHeading(QStringLiteral("Goods Consumed..."), lower));
    v->addWidget(IGC, 5);
    v->addLayout(totalRow(QStringLiteral("Total Value"), txtIGC));
    v->addWidget(gridHeading(QStringLiteral("Other Goods Produced..."), lower));
    v->addWidget(IGP, 4);
    v->addLayout(totalRow(QStringLiteral("Total Value"), txtIGP));
    v->addLayout(totalRow(QStringLiteral("Effective Total Value"), txtEffTotal));

    auto* body = new QVBoxLayout;
    body->addWidget(lblDocCaption);
    body->addWidget(upperFrame());
    body->addWidget(lower, 1);
    finishOnePage(body);
    setTabOrder(txtBOMName, IGC);
    setTabOrder(IGC, txtIGC);
    setTabOrder(txtIGC, IGP);
    setTabOrder(IGP, txtIGP);
    setTabOrder(txtIGP, txtEffTotal);
    setTabOrder(txtEffTotal, cmdSave);

    // Set before the signals are connected, because the handlers work on these two. The categories
    // start out empty and are loaded by setUpGrid.
    igc_ = {IGC, txtIGC, kInvOut, {}};
    igp_ = {IGP, txtIGP, kInvIn, {}};
    connect(IGC, &ItemGrid::AfterAutoListShow, this, &frmCostingPrcCats::IGC_AfterAutoListShow);
    connect(IGP, &ItemGrid::AfterAutoListShow, this, &frmCostingPrcCats::IGP_AfterAutoListShow);
    connect(IGC, &ItemGrid::RowChanged, this, &frmCostingPrcCats::IGC_RowChanged);
    connect(IGP, &ItemGrid::RowChanged, this, &frmCostingPrcCats::IGP_RowChanged);
}

frmCostingPrcCats::~frmCostingPrcCats() = default;

void frmCostingPrcCats::setUpGrid(Side& s, const QString& tag, const QString& partyType)
{
    ItemGrid* g = s.grid;
    // The order of this list fixes the columns: filling, valuing and saving all find category k at
    // column kFixed + 1 + k, so it must not change while the grid shows amounts.
    s.cats = CostingCategories(cnCompany(), partyType);
    // A side without categories shows its fixed columns alone.
    g->setCols(kFixed + static_cast<int>(s.cats.size()));
    g->setAutoNumbering(true);
    g->setListKey(QString::number(rs().opt.op_var_ListKey));
    g->setVerifyLockeBeforeDelete(true);
    g->setListTag(tag);
    g->setTraverseAllCells(false);
    g->setRowHeightMin(300);
    g->setRowHeight(0, 450);
    struct Column {
        const char *caption, *name, *type;
        int length, precision, width, alignment;
    };
    const Column cols[] = {
        {"Sr. No", "", "", 0, 0, 500, 3},
        {"Narration", "Narration", "TEXT", 255, 0, kGridTwips / 4, 0},
        {"Quantity", "Quantity", "DECIMAL", 15, 2, 1200, 3},
        {"Unit", "Unit", "TEXT", 25, 0, 1200, 3},
        {"Total", "Total", "AMOUNT", 15, 2, 1300, 6},
    };
    for (int c = 0; c <= kFixed; ++c) {
        g->setTextMatrix(0, c, QString::fromLatin1(cols[c].caption));
        g->setColWidth(c, cols[c].width);
        g->setColAlignment(c, static_cast<qint16>(cols[c].alignment));
        if (c == 0) continue;
        g->setColName(c, QString::fromLatin1(cols[c].name));
        g->setColDataType(c, QString::fromLatin1(cols[c].type));
        g->setColDataLength(c, cols[c].length);
        if (cols[c].precision) g->setColDataPrecision(c, cols[c].precision);
    }
    for (int k = 0; k < s.cats.size(); ++k) {
        // Past the row number and the four fixed columns: the first category, k = 0, gets column 5
        // and the third column 7.
        const int c = kFixed + 1 + k;
        g->setTextMatrix(0, c, s.cats[k].name);
        g->setCellTag(0, c, QString::number(s.cats[k].id));
        // Named by id and not by caption, so two categories with the same caption still have
        // different column names.
        g->setColName(c, QString::number(s.cats[k].id));
        g->setColDataType(c, QStringLiteral("AMOUNT"));
        g->setColDataLength(c, 15);
        g->setColDataPrecision(c, 2);
        g->setColAlignment(c, 6);
        g->setColWidth(c, 1200);
    }
}

void frmCostingPrcCats::SetLists()
{
    // The consumed side is given the supplier categories, the produced side the customer ones.
    setUpGrid(igc_, QStringLiteral("IGC"), kCostSuppliers);
    setUpGrid(igp_, QStringLiteral("IGP"), kCostCustomers);
    for (Side* s : {&igc_, &igp_}) {
        // Appended: the grid opens at its first line.
        for (int i = 0; i < 10; ++i) s->grid->AddRow(s->grid->Rows() + 1);
        s->grid->LockCol(1, 1);
        s->grid->LockCol(3, 1);
        s->grid->LockCol(kTotal, 2);
    }
}

void frmCostingPrcCats::Form_Load2()
{
    const auto h = ReadCosting(cnCompany(), strMSTSrNo);
    if (!h) return;
    txtCostName->setText(h->name);
    txtBOMName->setText(h->bomName);
    txtBOMName->setTag(h->bomId ? QString::number(h->bomId) : QString());
    // A costing without a bill leaves the grids with the empty rows from SetLists.
    if (h->bomId) fillLines(true);
}

// Rebuilds both grids for the bill in the tag of txtBOMName. With stored set, the amounts are
// those saved with the costing; otherwise valueLine works them out from the item rates.
void frmCostingPrcCats::fillLines(bool stored)
{
    const DbConn conn = cnCompany();
    const qint64 bomId = txtBOMName->Tag().toLongLong();
    // Keyed by line id and category id, and read once for both grids.
    const QHash<QPair<qint64, qint64>, Decimal> amounts = stored ? StoredCostAmounts(conn, strMSTSrNo) : QHash<QPair<qint64, qint64>, Decimal>();
    for (Side* s : {&igc_, &igp_}) {
        ItemGrid* g = s->grid;
        // One refresh of the view for the whole fill.
        ItemGridModel::BulkUpdate bulk(g->model());
        g->ClearRows();
        // The remembered row belonged to the rows just cleared. rowChanged uses it to find the
        // line that was left, so it starts again at 1.
        s->current = 1;
        const QList<CostLine> lines = CostingLines(conn, bomId, s->sign);
        for (int i = 1; i <= lines.size(); ++i) {
            const CostLine& l = lines[i - 1];
            g->AddRow(i);
            // The row key carries the bill line's id; saveRecord reads it back to tie the amounts
            // to their line.
            g->model().setRowKey(i, l.lineId);
            // A line without an item gets no tag, and valueLine passes over it.
            if (l.itemId) g->setCellTag(i, 1, QString::number(l.itemId));
            g->setTextMatrix(i, 1, l.narration);
            g->setTextMatrix(i, 2, l.quantity.toString());
            g->setTextMatrix(i, 3, l.unit);
            if (!stored) {
                // Must follow the cells set above, since valueLine takes item, quantity and unit
                // from the grid and not from l.
                valueLine(*s, i);
                continue;
            }
            for (int k = 0; k < s->cats.size(); ++k) {
                const int c = kFixed + 1 + k;
                // The consumed side shows 0 where nothing is stored.
                if (s == &igc_) g->setTextMatrix(i, c, QStringLiteral("0"));
                const auto it = amounts.constFind({l.lineId, s->cats[k].id});
                if (it != amounts.constEnd()) g->setTextMatrix(i, c, it->toString());
            }
        }
        totals(*s, 0);
    }
}

// Multiplies the row's quantity by the item's rate in each category, for the unit shown in the
// row: 12 at a rate of 2.5 makes 30. A category without a rate keeps what its cell held.
void frmCostingPrcCats::valueLine(Side& s, int row)
{
    ItemGrid* g = s.grid;
    const qint64 item = g->CellTag(row, 1).toLongLong();
    if (!item) return;
    const Decimal quantity = modData::ToDBAmt(g->TextMatrix(row, 2));
    const QHash<qint64, Decimal> rates = ItemRatesIn(cnCompany(), item, g->TextMatrix(row, 3));
    for (int k = 0; k < s.cats.size(); ++k) {
        const auto it = rates.constFind(s.cats[k].id);
        if (it != rates.constEnd()) g->setTextMatrix(row, kFixed + 1 + k, (*it * quantity).toString());
    }
}

void frmCostingPrcCats::totals(Side& s, int row)
{
    // A negative row does nothing, 0 recalculates all lines, and 1 up to Rows() just that line. A
    // row beyond the end changes no line, but the grid's total is still refreshed.
    if (row < 0) return;
    ItemGrid* g = s.grid;
    const auto lineTotal = [&](int r) {
        Decimal t;
        // Starts after the Total column, so the old total isn't added in: categories of 100 and 50
        // give 150 however often this runs.
        for (int c = kFixed + 1; c <= g->Cols(); ++c) t += modData::ToDBAmt(g->TextMatrix(r, c));
        g->setTextMatrix(r, kTotal, t.toString());
    };
    if (row >= 1 && row <= g->Rows()) lineTotal(row);
    else if (row == 0)
        for (int r = 1; r <= g->Rows(); ++r) lineTotal(r);
    Decimal total;
    // Adds the line totals as they stand in the grid, so lines other than the given row count with
    // the total they last received.
    for (int r = 1; r <= g->Rows(); ++r)
        if (!g->TextMatrix(r, kTotal).isEmpty()) total += modData::ToDBAmt(g->TextMatrix(r, kTotal));
    s.total->setText(modData::ToScreenAmt(total, rs().opt.op_var_AmtScale));
}

void frmCostingPrcCats::SetIGCTotals(int Row)
{
    reportingErrors(location(QStringLiteral("SetIGCTotals")), [&] { totals(igc_, Row); });
}

void frmCostingPrcCats::SetIGPTotals(int Row)
{
    reportingErrors(location(QStringLiteral("SetIGPTotals")), [&] { totals(igp_, Row); });
}

void frmCostingPrcCats::IGC_AfterAutoListShow(int Row, int)
{
    reportingErrors(location(QStringLiteral("IGC_AfterAutoListShow")), [&] {
        // An empty key means that nothing was chosen, and the row keeps its amounts. After a
        // choice valueLine goes first, because the totals add up the cells it writes.
        if (rs().FlyListKey.isEmpty()) return;
        valueLine(igc_, Row);
        SetIGCTotals(Row);
    });
}

void frmCostingPrcCats::IGP_AfterAutoListShow(int Row, int)
{
    reportingErrors(location(QStringLiteral("IGP_AfterAutoListShow")), [&] {
        if (rs().FlyListKey.isEmpty()) return;
        valueLine(igp_, Row);
        SetIGPTotals(Row);
    });
}

// Both grids share this body; handler only supplies the slot's name for the error location. Should
// lineLeft give a negative row, totals returns without touching the grid.
void frmCostingPrcCats::rowChanged(Side& s, int row, const char* handler)
{
    reportingErrors(location(QLatin1String(handler)), [&] {
        // The line left is brought up to date, then the grid's total.
        totals(s, lineLeft(s.current, row, s.grid->Rows()));
    });
}

void frmCostingPrcCats::IGC_RowChanged(int Row)
{
    rowChanged(igc_, Row, "IGC_RowChanged");
}

void frmCostingPrcCats::IGP_RowChanged(int Row)
{
    rowChanged(igp_, Row, "IGP_RowChanged");
}

void frmCostingPrcCats::saveRecord()
{
    QList<CostSheetLine> lines;
    for (Side* s : {&igc_, &igp_}) {
        ItemGrid* g = s->grid;
        for (int r = 1; r <= g->Rows(); ++r) {
            CostSheetLine l;
            // The id fillLines stored as the row key, not the row's position, tells which bill
            // line the amounts belong to.
            l.lineId = g->model().RowKey(r);
            l.itemId = g->CellTag(r, 1).toLongLong();
            l.invSign = s->sign;
            // Only the category cells are passed on, as text with the category's id and name; the
            // Total column is left out, as it can be worked out from them.
            for (int k = 0; k < s->cats.size(); ++k)
                l.amounts.append({s->cats[k].id, s->cats[k].name, g->TextMatrix(r, kFixed + 1 + k)});
            lines.append(l);
        }
    }
    // Header and lines of both grids go in one call, with the rows of the consumed side first.
    SaveCosting(cnCompany(), {strMSTSrNo, txtCostName->text(), txtBOMName->Tag().toLongLong(), txtBOMName->text()}, flgAdd, lines);
}
