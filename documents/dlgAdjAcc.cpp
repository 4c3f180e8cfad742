/*
 * Lets the user spread a document's amount over earlier postings of an account. offer fills the
 * dialog from one line, loads the postings page by page and runs it; AmountAdjustment supplies the
 * rows, limits and totals and does the saving. Every change in the AdjAmount column is guarded and
 * then summed again, with text still in the cell editor counted as typed. Nothing goes to adjust
 * until the Adjust button has passed the check on the total.
 */
#include "dlgAdjAcc.h"

#include "Catalogue.h"
#include "ColPropLayout.h"
#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "ItemGridPager.h"
#include "MDIMain.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "Session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::documents;
using namespace modData;

namespace {

QString where(const char* procedure)
{
    return QStringLiteral("dlgAdjAcc.") + QString::fromLatin1(procedure);
}

}  // namespace

// Builds the boxes, grid and buttons, connects them and lays out the grid's columns. The postings
// come later, from offer.
dlgAdjAcc::dlgAdjAcc(AmountAdjustment& logic, QWidget* parent) : QDialog(parent), logic_(logic)
{
    setObjectName(QStringLiteral("dlgAdjAcc"));
    setWindowTitle(QStringLiteral("Adjust Amount"));
    setModal(true);
    txtDocNo = lineEdit(this, QStringLiteral("txtDocNo"));
    txtDocDate = lineEdit(this, QStringLiteral("txtDocDate"));
    txtAccName = lineEdit(this, QStringLiteral("txtAccName"));
    txtAmount = lineEdit(this, QStringLiteral("txtAmount"));
    txtTotalQty = lineEdit(this, QStringLiteral("txtTotalQty"));
    for (QLineEdit* e : {txtDocNo, txtDocDate, txtAccName, txtAmount, txtTotalQty}) e->setReadOnly(true);
    txtAmount->setAlignment(Qt::AlignRight);
    txtTotalQty->setAlignment(Qt::AlignRight);
    IG = new ItemGrid(this);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    cmdAdjust = button(this, QStringLiteral("cmdAdjust"), QStringLiteral("&Adjust"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* boxes = new QGridLayout;
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    boxes->addWidget(label(QStringLiteral("Document No."), txtDocNo), 0, 0);
    boxes->addWidget(txtDocNo, 0, 1);
    boxes->addWidget(label(QStringLiteral("Document Date"), txtDocDate), 0, 2);
    boxes->addWidget(txtDocDate, 0, 3);
    boxes->addWidget(label(QStringLiteral("Account Name"), txtAccName), 1, 0);
    boxes->addWidget(txtAccName, 1, 1);
    boxes->addWidget(label(QStringLiteral("Amount"), txtAmount), 1, 2);
    boxes->addWidget(txtAmount, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label(QStringLiteral("Total Adjusted Amount"), txtTotalQty));
    bottom->addWidget(txtTotalQty);
    bottom->addStretch(1);
    bottom->addWidget(cmdAdjust);
    bottom->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(boxes);
    all->addWidget(IG, 1);
    all->addLayout(bottom);
    resize(twipsToPixels(9600), twipsToPixels(6000));

    // txtAmount is left out because its help text comes from the textChanged connection below.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDocNo, txtDocDate, txtAccName, txtTotalQty, cmdAdjust, cmdCancel})
        w->installEventFilter(this);
    connect(txtAmount, &QLineEdit::textChanged, this, [] { modData::SetStstHelp(QStringLiteral("Document Amount.")); });
    // Connected before the grid is filled, so IG_CellTextChanged also hears the cells written by
    // fillPage and has to turn them away by their column.
    connect(&IG->model(), &ItemGridModel::CellTextChanged, this, [this](int Row, int Col) {
        reportingErrors(where("IG_CellTextChanged"), [&] { IG_CellTextChanged(Row, Col); });
    });
    connect(cmdAdjust, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdAdjust_Click"), [this] { cmdAdjust_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdCancel_Click"), [this] { cmdCancel_Click(); }); });
    // The load: the grid laid out.
    reportingErrors(where("Form_Load"), [this] { SetLists(); });
}

// The dialog lives on the stack, and logic is held by it, so both must last until runDialog
// returns.
void dlgAdjAcc::offer(AmountAdjustment& logic, const AmountLine& line)
{
    dlgAdjAcc d(logic, MDIMain::instance());
    d.iAccID = line.accId;
    d.iSrNo = line.srNo;
    d.txtDocNo->setText(line.docNo);
    // The boxes show the number and the name; the ids behind them travel in the Tag property.
    d.txtDocNo->setProperty("Tag", line.docId);
    d.txtDocDate->setText(line.docDate);
    d.txtAccName->setProperty("Tag", line.accTag);
    d.txtAccName->setText(line.accName);
    d.txtAmount->setText(line.amount);
    // A failed load is reported and the dialog still opens, with whatever rows were placed.
    reportingErrors(where("FillGrid"), [&d] { d.FillGrid(); });
    shell::runDialog(d);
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
        // Other widgets leave the help text alone; an empty text would wipe the one showing.
        if (!text.isEmpty()) modData::SetStstHelp(text);
    }
    // The event is only watched, so the focus change itself goes on as usual.
    return QDialog::eventFilter(watched, event);
}

// accept, reject and the window's close button all end here, so the help text is cleared on each
// way out.
void dlgAdjAcc::done(int r)
{
    modData::SetStstHelp(QString());
    QDialog::done(r);
}

void dlgAdjAcc::SetLists()
{
    ItemGridModel& m = IG->model();
    m.setListKey(rs().opt.op_var_ListKey);
    m.setRowHeightMin(300);
    m.setRowHeight(0, 410);
    m.setTraverseAllCells(false);
    // Rows come only from fillPage; a row typed in by the user would have no posting behind it.
    m.setAllowAddRow(false);
    m.setVerifyLockeBeforeDelete(true);
    ColPropLayout::apply(m, catalogue::colPropRows(cnCompany(), QStringLiteral("AdjAcc")));
}

void dlgAdjAcc::FillGrid()
{
    // Page by page: a busy account has thousands of postings.
    delete pager_;
    // The callback gives the number of rows placed, or -1 when the page failed and the error has
    // been reported. That keeps a failure apart from 0, an empty page.
    pager_ = new ItemGridPager(IG->model(), PageSize, [this](int offset, int limit) {
        return reportingErrors(where("FillGrid"), [&] { return fillPage(offset, limit); }, -1);
    }, this);
    pager_->watch(IG->innerGrid());
    pager_->start();
    // Shown at once, as earlier adjustments count before anything is typed.
    SetTotal();
}

int dlgAdjAcc::fillPage(int offset, int limit)
{
    const QList<AmountAdjustment::Row> rows = logic_.page(offset, limit);
    ItemGridModel& m = IG->model();
    const int cDate = m.ColPos(QStringLiteral("DocDate")), cNo = m.ColPos(QStringLiteral("DocNo")),
              cSr = m.ColPos(QStringLiteral("DocSrNo")), cAmount = m.ColPos(QStringLiteral("Amount")),
              cBal = m.ColPos(QStringLiteral("BalAmount"));
    // Lasts until the function returns, so the whole page goes in as one bulk update.
    ItemGridModel::BulkUpdate bulk(m);
    for (const AmountAdjustment::Row& r : rows) {
        // The grid's one empty row takes the first posting.
        const bool first = offset == 0 && &r == &rows.front();
        // Rows are only ever appended: a first page of 3 fills rows 1 to 3, and the next page
        // starts by adding row 4. With no postings the empty row stays.
        if (!first) m.AddRow(m.Rows() + 1);
        const int row = m.Rows();
        auto put = [&](int c, const QString& text) {
            // A column missing from the layout is skipped, so the layout may leave some out.
            if (c > 0) m.setTextMatrix(row, c, text);
        };
        put(cDate, r.posting.docDate.isValid() ? ToOvikScreenDate(r.posting.docDate) : QString());
        put(cNo, r.posting.docNo);
        // The document's id isn't visible in the grid; billOf reads it back from this tag to know
        // which posting the row stands for.
        if (cNo > 0) m.setCellTag(row, cNo, QString::number(r.posting.line.docId));
        put(cSr, QString::number(r.posting.line.srNo));
        put(cAmount, r.posting.amount.toString());
        put(cBal, r.balance.toString());
    }
    return int(rows.size());
}

// Gives the text as the user sees it. While the editor stands on the cell with unsaved typing, the
// grid still holds the old text, and totals or checks made from that would lag behind.
QString dlgAdjAcc::cell(int Row, int Col) const
{
    const ItemGridModel& m = IG->model();
    if (m.EditorPlaced() && m.EditorRow() == Row && m.EditorCol() == Col && m.EditDirty()) return m.EditText();
    return m.TextMatrix(Row, Col);
}

// Identifies the posting by document id and serial number, the pair that fillPage stored in the
// row. If either column is missing, the reference is empty.
settlement::LineRef dlgAdjAcc::billOf(int Row) const
{
    const ItemGridModel& m = IG->model();
    const int cNo = m.ColPos(QStringLiteral("DocNo")), cSr = m.ColPos(QStringLiteral("DocSrNo"));
    if (cNo < 0 || cSr < 0) return {};
    return {m.CellTag(Row, cNo).trimmed().toLongLong(), int(ToDBAmt(m.TextMatrix(Row, cSr)).toLongLong())};
}

// Collects the amounts typed in the rows loaded so far. Postings on pages not yet loaded are
// simply absent, just like empty rows.
QHash<settlement::LineRef, Decimal> dlgAdjAcc::typed() const
{
    QHash<settlement::LineRef, Decimal> out;
    const ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjAmount"));
    if (cAdj < 0) return out;
    for (int r = 1; r <= m.Rows(); ++r) {
        const Decimal v = ToDBAmt(cell(r, cAdj));
        // Empty or 0 keeps the earlier pair.
        if (v != Decimal()) out[billOf(r)] = v;
    }
    return out;
}

void dlgAdjAcc::IG_CellTextChanged(int Row, int Col)
{
    ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjAmount"));
    // guarding_ stops the handler from answering its own correction below, since setting the
    // cell's text raises this signal again.
    if (guarding_ || Col != cAdj || Row < 1 || Row > m.Rows()) return;
    // The editor loaded on the cell (the cursor moved there) changes nothing.
    if (m.EditorPlaced() && m.EditorRow() == Row && m.EditorCol() == Col && !m.EditDirty()) return;
    const QString text = cell(Row, Col);
    // The limit depends on the row's balance and on what was adjusted on this posting earlier, so
    // both go in with the text.
    const QString kept = AmountAdjustment::guarded(text, ToDBAmt(cell(Row, m.ColPos(QStringLiteral("BalAmount")))),
                                                   logic_.earlier(billOf(Row)));
    // Written back only when the guard changed it, so accepted typing isn't disturbed in the
    // editor.
    if (kept != text) {
        guarding_ = true;
        m.setTextMatrix(Row, Col, kept);
        guarding_ = false;
    }
    SetTotal();
}

void dlgAdjAcc::SetTotal()
{
    // typed() is read anew each time instead of keeping a running sum, so a corrected or cleared
    // cell can't leave an old amount behind.
    txtTotalQty->setText(ToScreenAmt(logic_.total(typed()), rs().opt.op_var_AmtScale));
}

// Only the total decides the answer; the loop over the rows just places the cursor. With a balance
// of 100 and 40 adjusted earlier, 140 passes and 141 draws the cursor to its cell. If several rows
// are over, the last one ends up current.
bool dlgAdjAcc::IsValidate()
{
    ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjAmount")), cBal = m.ColPos(QStringLiteral("BalAmount"));
    for (int r = 1; r <= m.Rows() && cAdj > 0 && cBal > 0; ++r) {
        // Only moves the cursor: the cell's own guard has the last word.
        if (ToDBAmt(cell(r, cAdj)) > ToDBAmt(cell(r, cBal)) + logic_.earlier(billOf(r))) {
            m.SetActiveCell(r, cAdj);
            IG->setFocus();
        }
    }
    // A total equal to the document's amount is accepted; only more than that is refused.
    if (logic_.total(typed()) > ToDBAmt(txtAmount->text())) {
        MsgBox(QStringLiteral("The Total Adjusted Amount can not be greater than the Document Amount."),
               MsgIcon::Critical, MsgButtons::Ok, AppTitle);
        IG->setFocus();
        return false;
    }
    return true;
}

void dlgAdjAcc::cmdAdjust_Click()
{
    if (!IsValidate()) return;
    // If adjust refuses, the dialog stays open with the typed amounts still in the grid.
    if (!logic_.adjust(typed(), ToDBAmt(txtAmount->text()))) return;
    accept();
}

void dlgAdjAcc::cmdCancel_Click()
{
    // adjust is called from the Adjust button alone, so leaving here just drops what was typed.
    reject();
}
