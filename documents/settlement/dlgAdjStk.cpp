/*
 * Shows one trading line's existing links followed by the open lines it can be set against, and
 * collects the quantity for each. offer() sets the type, lays out the grid and fills the header
 * before run(). FillGrid() writes the links and fillPage() appends the open lines, both adding to
 * rows_ in step with the grid, so grid row r is described by rows_[r - 1]. Editing marks a row
 * touched, and cmdAdjust_Click() turns the rows into the entries given to logic_.adjust().
 */
#include "dlgAdjStk.h"

#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "MDIMain.h"
#include "OvikError.h"
#include "RunState.h"
#include "Session.h"

#include <QLineEdit>

using namespace ovik;
using namespace ovik::documents;
using namespace modData;

dlgAdjStk::dlgAdjStk(StockAdjustment& logic, QWidget* parent)
    : SettlementDialog(QStringLiteral("dlgAdjStk"), QStringLiteral("Adjust Stock"), parent), logic_(logic)
{
    txtItemName = lineEdit(this, QStringLiteral("txtItemName"));
    txtQty = lineEdit(this, QStringLiteral("txtQty"));
    txtUnit = lineEdit(this, QStringLiteral("txtUnit"));
    txtBatch = lineEdit(this, QStringLiteral("txtBatch"));
    for (QLineEdit* e : {txtItemName, txtQty, txtUnit, txtBatch}) e->setReadOnly(true);
    txtQty->setAlignment(Qt::AlignRight);
    finish({{QStringLiteral("Document Date"), txtDocDate},
            {QStringLiteral("Document No."), txtDocNo},
            {QStringLiteral("Item Name"), txtItemName},
            {QStringLiteral("Quantity"), txtQty},
            {QStringLiteral("Unit"), txtUnit},
            {QStringLiteral("Batch"), txtBatch}},
           QStringLiteral("Total Adjusted Quantity"), 10500);
}

void dlgAdjStk::offer(StockAdjustment& logic, const SettlementLine& line)
{
    dlgAdjStk d(logic, MDIMain::instance());
    // The three members first: the layout is the type's.
    d.strAdjType = line.adjType;
    d.iPartyID = line.partyId;
    d.iSrNo = line.srNo;
    // Has to follow the assignment of strAdjType, from which SetLists() builds the layout name;
    // the constructor cannot lay out the grid because the type is not known there yet.
    d.Form_Load();
    d.showDocument(line.docNo, line.docId, line.docDate);
    d.txtItemName->setProperty("Tag", QString::number(line.itemId));
    d.txtItemName->setText(line.itemText);
    d.txtQty->setText(line.quantity);
    d.txtUnit->setText(line.unit);
    d.txtBatch->setText(line.batch);
    d.run();
}

void dlgAdjStk::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] { SetLists(); });
}

void dlgAdjStk::SetLists()
{
    layGrid(QStringLiteral("Adj") + strAdjType);
}

// Quantity and unit are shown as the other line has them, while bal and adj are in this line's
// unit. A link stored as 2 boxes of 12, on a line counted in pieces, shows 2 under Quantity and 24
// under AdjQty.
void dlgAdjStk::putRow(int row, const QDate& date, const QString& docNo, qint64 docId, int srNo, const Decimal& quantity,
                       const QString& unit, const QString& batch, const QString& bal, const QString& adj)
{
    ItemGridModel& m = IG->model();
    auto put = [&](const char* name, const QString& text) {
        const int c = m.ColPos(QString::fromLatin1(name));
        // A column the layout does not have is skipped; the returned position lets the DocNo call
        // below tag the same cell.
        if (c > 0) m.setTextMatrix(row, c, text);
        return c;
    };
    put("DocDate", date.isValid() ? ToOvikScreenDate(date) : QString());
    if (const int c = put("DocNo", docNo); c > 0) m.setCellTag(row, c, QString::number(docId));
    put("DocSrNo", QString::number(srNo));
    put("Quantity", quantity.toString());
    put("Unit", unit);
    put("Batch", batch);
    put("BalQty", bal);
    // An open line's cell stays empty until typed.
    if (!adj.isEmpty()) put("AdjQty", adj);
}

void dlgAdjStk::FillGrid()
{
    ItemGridModel& m = IG->model();
    rows_.clear();
    // Stays set while code, not the user, writes the cells. The inner block ends the bulk update
    // before the flag is cleared, so whatever the update does on closing still happens under it.
    filling_ = true;
    {
        // This line's own links first, each to be kept or dropped.
        ItemGridModel::BulkUpdate bulk(m);
        const auto& links = logic_.links();
        for (int i = 0; i < links.size(); ++i) {
            if (i > 0) m.AddRow(m.Rows() + 1);
            const auto& l = links[i];
            // The balance of a link is given as 0, so by the rule of guarded() any larger quantity
            // typed over it becomes "0": a link is either left as it is or dropped.
            putRow(m.Rows(), l.docDate, l.docNo, l.stored.link.docId, l.stored.link.srNo, l.stored.quantity, l.stored.unit,
                   l.stored.batch, QStringLiteral("0"), l.inUnit.toString());
            rows_.append({i, l.stored.link, false});
        }
    }
    filling_ = false;
    startPages();
    // The total from the start: Adjust without a change compares what is kept.
    SetTotal();
}

// offset counts open lines only, not the link rows above them.
int dlgAdjStk::fillPage(int offset, int limit)
{
    const QList<settlement::PendingLine> open = logic_.page(offset, limit);
    ItemGridModel& m = IG->model();
    filling_ = true;
    {
        ItemGridModel::BulkUpdate bulk(m);
        for (const auto& p : open) {
            // The grid's empty first row is free only if no link has taken it, so the test is on
            // rows_ and not on offset. With two links, the first open line goes to row 3; with
            // none, to row 1.
            if (!rows_.isEmpty()) m.AddRow(m.Rows() + 1);
            putRow(m.Rows(), p.docDate, p.docNo, p.line.docId, p.line.srNo, p.quantity, p.unit, p.batch, p.balance.toString(),
                   QString());
            rows_.append({-1, p.line, false});
        }
    }
    filling_ = false;
    return int(open.size());
}

QString dlgAdjStk::cell(int Row, int Col) const
{
    // Lets callers pass the result of ColPos() straight in, as the balance lookup and
    // cmdAdjust_Click() do.
    return Col < 0 ? QString() : SettlementDialog::cell(Row, Col);
}

void dlgAdjStk::IG_CellTextChanged(int Row, int Col)
{
    if (!typedInto(Row, Col, QStringLiteral("AdjQty"))) return;
    // Set before the guard rewrites the text and not reset by later edits, so retyping the
    // original quantity still counts as a change.
    if (Row <= rows_.size()) rows_[Row - 1].touched = true;
    const ItemGridModel& m = IG->model();
    keep(Row, Col, StockAdjustment::guarded(cell(Row, Col), ToDBAmt(cell(Row, m.ColPos(QStringLiteral("BalQty"))))));
    SetTotal();
}

void dlgAdjStk::SetTotal()
{
    const ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjQty"));
    Decimal sum;
    // Links and open lines can be summed directly because both hold AdjQty in the line's own unit.
    for (int r = 1; r <= m.Rows() && cAdj > 0; ++r) sum += ToDBAmt(cell(r, cAdj));
    txtTotalQty->setText(ToScreenAmt(sum, rs().opt.op_var_QtyScale));
}

bool dlgAdjStk::IsValidate()
{
    markOverBalance(QStringLiteral("AdjQty"), QStringLiteral("BalQty"));
    // Reads the total back from its text field, so SetTotal() must have run after the last change.
    // A total equal to the item quantity passes.
    if (ToDBAmt(txtTotalQty->text()) > ToDBAmt(txtQty->text()))
        return refuse(QStringLiteral("The Total Adjusted Quantity can not be greater than the Item Quantity."));
    return true;
}

void dlgAdjStk::cmdAdjust_Click()
{
    SetTotal();
    if (!IsValidate()) return;
    const ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjQty"));
    QList<StockAdjustment::Entry> entries;
    // Rows left alone are sent too, marked untouched, so a link nobody edited can be told from one
    // typed anew with the same quantity.
    for (int r = 1; r <= rows_.size() && r <= m.Rows(); ++r) {
        const RowInfo& i = rows_[r - 1];
        entries.append({i.link, i.line, !i.touched, ToDBAmt(cell(r, cAdj))});
    }
    logic_.adjust(entries);
    accept();
}
