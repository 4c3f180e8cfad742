/*
 * Shows one voucher line next to the postings of its account and takes the amount typed against
 * each posting. offer() fills the header fields and runs the dialog, while fillPage() writes the
 * postings handed out by logic_ into the grid. A row carries its posting's identity in the tag of
 * the DocNo cell and the text of DocSrNo; billOf() reads both back, so typed() can turn the grid
 * into amounts keyed by posting. That map feeds the total, the checks and, once IsValidate()
 * passes, logic_.adjust().
 */
#include "dlgAdjAcc.h"

#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "MDIMain.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "Session.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::documents;
using namespace modData;

dlgAdjAcc::dlgAdjAcc(AmountAdjustment& logic, QWidget* parent)
    : SettlementDialog(QStringLiteral("dlgAdjAcc"), QStringLiteral("Adjust Amount"), parent), logic_(logic)
{
    txtAccName = lineEdit(this, QStringLiteral("txtAccName"));
    txtAmount = lineEdit(this, QStringLiteral("txtAmount"));
    txtAccName->setReadOnly(true);
    txtAmount->setReadOnly(true);
    txtAmount->setAlignment(Qt::AlignRight);
    finish({{QStringLiteral("Document No."), txtDocNo},
            {QStringLiteral("Document Date"), txtDocDate},
            {QStringLiteral("Account Name"), txtAccName},
            {QStringLiteral("Amount"), txtAmount}},
           QStringLiteral("Total Adjusted Amount"), 9600);

    // The list's type is spelled out because line edits and buttons are different pointer types,
    // from which a bare braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo, txtDocDate, txtAccName, txtTotalQty, cmdAdjust, cmdCancel})
        w->installEventFilter(this);
    // txtAmount is not in the filter list above: its help text appears when its content changes,
    // which first happens as offer() fills it, and not on focus.
    connect(txtAmount, &QLineEdit::textChanged, this, [] { modData::SetStstHelp(QStringLiteral("Document Amount.")); });
    // The load: the grid laid out.
    reportingErrors(where("Form_Load"), [this] { SetLists(); });
}

// The dialog lives on the stack for the length of this call and holds logic by reference, so logic
// has to outlive it. The fields are filled before run() because IsValidate() later reads the
// document amount back from txtAmount.
void dlgAdjAcc::offer(AmountAdjustment& logic, const AmountLine& line)
{
    dlgAdjAcc d(logic, MDIMain::instance());
    d.iAccID = line.accId;
    d.iSrNo = line.srNo;
    d.showDocument(line.docNo, line.docId, line.docDate);
    d.txtAccName->setProperty("Tag", line.accTag);
    d.txtAccName->setText(line.accName);
    d.txtAmount->setText(line.amount);
    d.run();
}

bool dlgAdjAcc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const QString text = watched == txtDocNo      ? QStringLiteral("Document Number.")
                             : watched == txtDocDate  ? QStringLiteral("Document Date.")
                             : watched == txtAccName  ? QStringLiteral("Account Name.")
                             : watched == txtTotalQty ? QStringLiteral("Total Adjusted Amount.")
                             : watched == cmdAdjust   ? QStringLiteral("Save current adjustments.")
                             : watched == cmdCancel   ? QStringLiteral("Cancel current changes.")
                                                      : QString();
        // Another watched object gives an empty text, and the help already shown then stays. The
        // event itself goes on to the base class, so focus handling is unchanged.
        if (!text.isEmpty()) modData::SetStstHelp(text);
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog brings both accept() and reject() through here, so clearing the help text in this one
// place covers Adjust as well as Cancel.
void dlgAdjAcc::done(int r)
{
    modData::SetStstHelp(QString());
    QDialog::done(r);
}

void dlgAdjAcc::SetLists()
{
    layGrid(QStringLiteral("AdjAcc"));
}

void dlgAdjAcc::FillGrid()
{
    // Page by page: a busy account has thousands of postings.
    startPages();
    SetTotal();
}

// Returns how many postings were written, which may be fewer than limit. With three postings at
// offset 0, the first goes into the existing row 1 and the others into new rows 2 and 3; at a
// later offset each posting gets a new row.
int dlgAdjAcc::fillPage(int offset, int limit)
{
    const QList<AmountAdjustment::Row> rows = logic_.page(offset, limit);
    ItemGridModel& m = IG->model();
    const int cDate = m.ColPos(QStringLiteral("DocDate")), cNo = m.ColPos(QStringLiteral("DocNo")),
              cSr = m.ColPos(QStringLiteral("DocSrNo")), cAmount = m.ColPos(QStringLiteral("Amount")),
              cBal = m.ColPos(QStringLiteral("BalAmount"));
    ItemGridModel::BulkUpdate bulk(m);
    for (const AmountAdjustment::Row& r : rows) {
        // The grid's one empty row takes the first posting.
        const bool first = offset == 0 && &r == &rows.front();
        if (!first) m.AddRow(m.Rows() + 1);
        const int row = m.Rows();
        auto put = [&](int c, const QString& text) {
            if (c > 0) m.setTextMatrix(row, c, text);
        };
        put(cDate, r.posting.docDate.isValid() ? ToOvikScreenDate(r.posting.docDate) : QString());
        put(cNo, r.posting.docNo);
        // The document id is kept as the cell's tag, since the visible document number is not what
        // billOf() identifies a posting by.
        if (cNo > 0) m.setCellTag(row, cNo, QString::number(r.posting.line.docId));
        put(cSr, QString::number(r.posting.line.srNo));
        put(cAmount, r.posting.amount.toString());
        put(cBal, r.balance.toString());
    }
    return int(rows.size());
}

// The inverse of what fillPage() stores: document id from the DocNo tag, serial number from the
// DocSrNo text. If the layout lacks either column, the result is a default LineRef.
settlement::LineRef dlgAdjAcc::billOf(int Row) const
{
    const ItemGridModel& m = IG->model();
    const int cNo = m.ColPos(QStringLiteral("DocNo")), cSr = m.ColPos(QStringLiteral("DocSrNo"));
    if (cNo < 0 || cSr < 0) return {};
    return {m.CellTag(Row, cNo).trimmed().toLongLong(), int(ToDBAmt(m.TextMatrix(Row, cSr)).toLongLong())};
}

// Covers the rows now in the grid. With 50 typed on row 1, nothing on row 2 and 0 on row 3, the
// map holds two entries, 50 and 0; row 2 is absent, which is how a blank differs from a zero.
QHash<settlement::LineRef, Decimal> dlgAdjAcc::typed() const
{
    QHash<settlement::LineRef, Decimal> out;
    const ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjAmount"));
    if (cAdj < 0) return out;
    for (int r = 1; r <= m.Rows(); ++r) {
        // Left empty keeps the earlier pair; a 0 typed takes it away.
        const QString text = cell(r, cAdj);
        if (!text.trimmed().isEmpty()) out[billOf(r)] = ToDBAmt(text);
    }
    return out;
}

void dlgAdjAcc::IG_CellTextChanged(int Row, int Col)
{
    if (!typedInto(Row, Col, QStringLiteral("AdjAmount"))) return;
    keep(Row, Col, AmountAdjustment::guarded(cell(Row, Col)));
    SetTotal();
}

void dlgAdjAcc::SetTotal()
{
    // The total is asked of logic_ instead of being added up from the column, because a blank cell
    // can stand for an earlier pair that the column does not show.
    txtTotalQty->setText(ToScreenAmt(logic_.total(typed()), rs().opt.op_var_AmtScale));
}

bool dlgAdjAcc::IsValidate()
{
    // An amount above what is left of its bill is shown, kept for correction.
    const QHash<settlement::LineRef, Decimal> amounts = typed();
    if (const auto over = logic_.overLimit(amounts)) {
        ItemGridModel& m = IG->model();
        const int cAdj = m.ColPos(QStringLiteral("AdjAmount"));
        // Moves the cursor to the row of the refused bill. If that bill has no row in the grid,
        // the cursor stays where it is and the refusal below is still given.
        for (int r = 1; r <= m.Rows() && cAdj > 0; ++r)
            if (billOf(r) == over->bill) m.SetActiveCell(r, cAdj);
        return refuse(QStringLiteral("The Adjusted Amount can not be greater than the Balance Amount (%1).")
                          .arg(ToScreenAmt(over->limit, rs().opt.op_var_AmtScale)));
    }
    // The comparison is strict, so the document amount may be used up entirely: against 1000, a
    // total of 1000 passes and 1001 is refused.
    if (logic_.total(amounts) > ToDBAmt(txtAmount->text()))
        return refuse(QStringLiteral("The Total Adjusted Amount can not be greater than the Document Amount."));
    return true;
}

void dlgAdjAcc::cmdAdjust_Click()
{
    if (!IsValidate()) return;
    // A false result leaves the dialog open with the typed amounts still in the grid; accept() is
    // reached only when logic_ has taken the set.
    if (!logic_.adjust(typed(), ToDBAmt(txtAmount->text()))) return;
    accept();
}
