/*
 * Edits a whole bill on one form, with each grid held in a Side record so that consumed and
 * produced goods run through the same code. SetLists lays out the columns and adds blank rows,
 * loadBill fills rows by column name, and saveRecord reads them back the same way. A row carries
 * two ids besides its texts: its row key is the stored line's id, and the tag of its first cell is
 * the item's. Totals are worked out after loading, when the cursor changes row and when the save
 * button gets the focus.
 */
#include "dlgBOM.h"

#include "BomHeaderBoxes.h"
#include "BomStore.h"
#include "BoxRules.h"
#include "Catalogue.h"
#include "ColPropLayout.h"
#include "Conversions.h"
#include "FormKit.h"
#include "InventoryForms.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "KeyCodes.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "Totals.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::inventory;


dlgBOM::dlgBOM(QWidget* parent) : BomDialog(parent, QStringLiteral("dlgBOM"))
{
    setOptions(OnePage | NoStatus | SaveCancelOnly);

    IGC = new ItemGrid(this);
    IGC->setObjectName(QStringLiteral("IGC"));
    IGC->setHostForm(this);
    IGP = new ItemGrid(this);
    IGP->setObjectName(QStringLiteral("IGP"));
    IGP->setHostForm(this);
    txtIGC = gridTotalBox(this, QStringLiteral("txtIGC"));
    txtIGP = gridTotalBox(this, QStringLiteral("txtIGP"));
    const auto totalRow = [this](QLineEdit* box) {
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(new QLabel(QStringLiteral("Total Value"), this));
        h->addWidget(box);
        return h;
    };
    auto* body = new QVBoxLayout;
    body->addWidget(header());
    body->addWidget(gridHeading(QStringLiteral("Goods Consumed..."), this));
    body->addWidget(IGC, 1);
    body->addLayout(totalRow(txtIGC));
    body->addWidget(gridHeading(QStringLiteral("Other Goods Produced..."), this));
    body->addWidget(IGP, 1);
    body->addLayout(totalRow(txtIGP));
    finishOnePage(body);
    resize(twipsToPixels(10500), twipsToPixels(8400));
    setTabOrder(cmdNewItem, IGC);
    setTabOrder(IGC, txtIGC);
    setTabOrder(txtIGC, IGP);
    setTabOrder(IGP, txtIGP);
    setTabOrder(txtIGP, cmdSave);

    // The sides are filled before the signals are connected, because the RowChanged handlers reach
    // the grids through them. The cursor row left out here starts at 0.
    igc_ = {IGC, txtIGC, kInvOut};
    igp_ = {IGP, txtIGP, kInvIn};
    cmdSave->installEventFilter(this);
    connect(IGC, &ItemGrid::RowChanged, this, &dlgBOM::IGC_RowChanged);
    connect(IGP, &ItemGrid::RowChanged, this, &dlgBOM::IGP_RowChanged);
}

dlgBOM::~dlgBOM() = default;

void dlgBOM::SetLists()
{
    const DbConn conn = cnCompany();
    for (const auto& [s, name] : {std::pair{&igc_, QStringLiteral("IGC")}, std::pair{&igp_, QStringLiteral("IGP")}}) {
        ItemGrid* g = s->grid;
        g->setListKey(QString::number(rs().opt.op_var_ListKey));
        g->setListTag(name);
        g->setRowHeightMin(325);
        g->setRowHeight(0, 400);
        g->setTraverseAllCells(false);
        g->setVerifyLockeBeforeDelete(false);
        // The columns come from the rows stored under "BOMMSTIGC" and "BOMMSTIGP", which is why
        // the rest of the dialog looks columns up by name and copes with some that are absent.
        ColPropLayout::apply(g->model(), catalogue::colPropRows(conn, QStringLiteral("BOMMST") + name));
    }
    for (Side* s : {&igc_, &igp_}) {
        // Appended: the grid opens at its first line.
        for (int i = 0; i < 10; ++i) s->grid->AddRow(s->grid->Rows() + 1);
        s->grid->LockCol(1, 1);
    }
}

void dlgBOM::Form_Load2()
{
    // The header is reset first in either case; if the bill can no longer be read, loadBill leaves
    // these starting values in place.
    header()->startNew();
    if (!flgAdd) loadBill(strMSTSrNo, true);
}

void dlgBOM::loadBill(qint64 id, bool own)
{
    const DbConn conn = cnCompany();
    if (const auto h = ReadBom(conn, id)) header()->show(*h);
    for (Side* s : {&igc_, &igp_}) {
        ItemGrid* g = s->grid;
        const QList<QHash<QString, QVariant>> rows = ReadBomDetRows(conn, id, s->sign);
        // Lives until the end of this side's pass, so it spans the recompute as well as the
        // filling.
        ItemGridModel::BulkUpdate bulk(g->model());
        for (int i = 1; i <= rows.size(); ++i) {
            const QHash<QString, QVariant>& row = rows[i - 1];
            // Inserting at i pushes the rows already there down: three stored lines take rows 1 to
            // 3, and the blank or typed rows follow from row 4.
            g->AddRow(i);
            // A copied line is a new line of this bill.
            g->model().setRowKey(i, own ? row.value(QStringLiteral("tabsrno")).toLongLong() : 0);
            const QVariant item = row.value(QStringLiteral("itemid"));
            // saveRecord skips a row whose first cell has no tag, so this is what makes the row
            // count as a line.
            if (!item.isNull()) g->setCellTag(i, 1, item.toString());
            for (int c = 1; c <= g->Cols(); ++c) {
                // Cells with lock 2 are not filled from the stored line, and so their column need
                // not name a field of it.
                if (g->CellLock(i, c) == 2) continue;
                // ReadBomDetRows gives its field names in lower case.
                const QString field = g->ColName(c).toLower();
                if (!row.contains(field))
                    Raise(err::BadArgument, QStringLiteral("dlgBOM"), QStringLiteral("The column %1 names no field of the lines.").arg(g->ColName(c)));
                const QVariant v = row.value(field);
                if (!v.isNull()) g->setTextMatrix(i, c, queryValueText(v));
            }
        }
        recompute(*s, 0);
    }
}

void dlgBOM::recompute(Side& s, int row)
{
    // The line amounts must be brought up to date first, as the total below is summed from the
    // Amount column. A grid without that column shows a total of zero.
    modData::SetIGTotal(*s.grid, row);
    const int amount = s.grid->ColPos(QStringLiteral("Amount"));
    s.total->setText(modData::ToScreenAmt(amount > 0 ? modData::GetIGTotal(*s.grid, amount) : Decimal(), rs().opt.op_var_QtyScale));
}

void dlgBOM::rowChanged(Side& s, int row, const char* handler)
{
    reportingErrors(location(QLatin1String(handler)), [&] {
        // The line left is brought up to date, then the grid's total.
        recompute(s, lineLeft(s.current, row, s.grid->Rows()));
    });
}

void dlgBOM::IGC_RowChanged(int Row)
{
    rowChanged(igc_, Row, "IGC_RowChanged");
}

void dlgBOM::IGP_RowChanged(int Row)
{
    rowChanged(igp_, Row, "IGP_RowChanged");
}

void dlgBOM::cmdSave_GotFocus()
{
    // The line under the cursor may have been edited without a RowChanged since, so both grids are
    // worked out in full.
    reportingErrors(location(QStringLiteral("cmdSave_GotFocus")), [this] {
        recompute(igc_, 0);
        recompute(igp_, 0);
    });
}

void dlgBOM::namePicked(qint64 bomId)
{
    // Copies the picked bill into this one: its lines get row key 0, and saveRecord still stores
    // everything under this dialog's own id.
    loadBill(bomId, false);
}

void dlgBOM::saveRecord()
{
    QList<BomGridLine> lines;
    for (Side* s : {&igc_, &igp_}) {
        ItemGrid* g = s->grid;
        // A column missing from the layout reads as an empty text instead of being looked up at an
        // invalid position.
        const auto cell = [g](int r, const char* name) {
            const int c = g->ColPos(QString::fromLatin1(name));
            return c > 0 ? g->TextMatrix(r, c) : QString();
        };
        for (int r = 1; r <= g->Rows(); ++r) {
            if (g->CellTag(r, 1).isEmpty()) continue;
            BomGridLine l;
            l.id = g->model().RowKey(r);
            l.invSign = s->sign;
            // The position is the grid row, so skipped rows leave gaps: with rows 1 and 3 filled
            // and 2 blank, the lines get positions 1 and 3. Each grid counts from 1.
            l.detSrNo = r;
            l.itemId = g->CellTag(r, 1).toLongLong();
            l.narration = g->TextMatrix(r, 1);
            l.quantity = cell(r, "Quantity");
            l.unit = cell(r, "Unit");
            l.rate = cell(r, "Rate");
            l.wastage = cell(r, "Wastage");
            l.remark = cell(r, "Remark");
            lines.append(l);
        }
    }
    // Both grids go in one call because the lines not listed are removed from the bill; saving one
    // grid at a time would drop the other's lines.
    SaveBomGrid(cnCompany(), header()->gather(strMSTSrNo), flgAdd, lines, modData::GetStstUser().UserName);
}

bool dlgBOM::eventFilter(QObject* watched, QEvent* e)
{
    // The event is passed on afterwards, so the button still handles its focus as usual.
    if (watched == cmdSave && e->type() == QEvent::FocusIn) cmdSave_GotFocus();
    return MasterDialogBase::eventFilter(watched, e);
}
