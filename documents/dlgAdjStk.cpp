/*
 * Shows a modal grid in which the user spreads one line's quantity over other document lines, then
 * hands the result to the StockAdjustment logic. offer fills the dialog from the line; FillGrid
 * lists the line's existing links and then lets the pager append open lines through fillPage. Each
 * grid row r has its identity in rows_[r - 1], so both must grow together and in the same order.
 * Edits pass through IG_CellTextChanged, which limits the cell and renews the total;
 * cmdAdjust_Click checks that total and passes on the entries.
 */
#include "dlgAdjStk.h"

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
    return QStringLiteral("dlgAdjStk.") + QString::fromLatin1(procedure);
}

}  // namespace

dlgAdjStk::dlgAdjStk(StockAdjustment& logic, QWidget* parent) : QDialog(parent), logic_(logic)
{
    setObjectName(QStringLiteral("dlgAdjStk"));
    setWindowTitle(QStringLiteral("Adjust Stock"));
    setModal(true);
    txtDocNo = lineEdit(this, QStringLiteral("txtDocNo"));
    txtDocDate = lineEdit(this, QStringLiteral("txtDocDate"));
    txtItemName = lineEdit(this, QStringLiteral("txtItemName"));
    txtQty = lineEdit(this, QStringLiteral("txtQty"));
    txtUnit = lineEdit(this, QStringLiteral("txtUnit"));
    txtBatch = lineEdit(this, QStringLiteral("txtBatch"));
    txtTotalQty = lineEdit(this, QStringLiteral("txtTotalQty"));
    for (QLineEdit* e : {txtDocNo, txtDocDate, txtItemName, txtQty, txtUnit, txtBatch, txtTotalQty}) e->setReadOnly(true);
    txtQty->setAlignment(Qt::AlignRight);
    txtTotalQty->setAlignment(Qt::AlignRight);
    IG = new ItemGrid(this);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    cmdAdjust = button(this, QStringLiteral("cmdAdjust"), QStringLiteral("&Adjust"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* boxes = new QGridLayout;
    int n = 0;
    // Two label and box pairs go in each grid row: "Quantity" has n = 3, so it lands in row 1 with
    // its label in column 2 and its box in column 3.
    for (auto [text, box] : std::initializer_list<std::pair<const char*, QLineEdit*>>{
             {"Document Date", txtDocDate}, {"Document No.", txtDocNo}, {"Item Name", txtItemName},
             {"Quantity", txtQty}, {"Unit", txtUnit}, {"Batch", txtBatch}}) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(box);
        boxes->addWidget(l, n / 2, (n % 2) * 2);
        boxes->addWidget(box, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    auto* bottom = new QHBoxLayout;
    auto* total = new QLabel(QStringLiteral("Total Adjusted Quantity"), this);
    total->setBuddy(txtTotalQty);
    bottom->addWidget(total);
    bottom->addWidget(txtTotalQty);
    bottom->addStretch(1);
    bottom->addWidget(cmdAdjust);
    bottom->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(boxes);
    all->addWidget(IG, 1);
    all->addLayout(bottom);
    resize(twipsToPixels(10500), twipsToPixels(6000));

    // Handlers run inside reportingErrors because Qt does not support exceptions thrown out of a
    // slot.
    connect(&IG->model(), &ItemGridModel::CellTextChanged, this, [this](int Row, int Col) {
        reportingErrors(where("IG_CellTextChanged"), [&] { IG_CellTextChanged(Row, Col); });
    });
    connect(cmdAdjust, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdAdjust_Click"), [this] { cmdAdjust_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdCancel_Click"), [this] { cmdCancel_Click(); }); });
}

void dlgAdjStk::offer(StockAdjustment& logic, const SettlementLine& line)
{
    // The dialog lives on the stack and keeps only a reference to logic, so logic must outlive
    // this call.
    dlgAdjStk d(logic, MDIMain::instance());
    // The three members first: the layout is the type's.
    d.strAdjType = line.adjType;
    d.iPartyID = line.partyId;
    d.iSrNo = line.srNo;
    d.Form_Load();
    d.txtDocNo->setText(line.docNo);
    d.txtDocNo->setProperty("Tag", line.docId);
    d.txtDocDate->setText(line.docDate);
    d.txtItemName->setProperty("Tag", QString::number(line.itemId));
    d.txtItemName->setText(line.itemText);
    d.txtQty->setText(line.quantity);
    d.txtUnit->setText(line.unit);
    d.txtBatch->setText(line.batch);
    // The grid is filled under its own error report, apart from the layout's, so the report names
    // the step that failed.
    reportingErrors(where("FillGrid"), [&d] { d.FillGrid(); });
    shell::runDialog(d);
}

void dlgAdjStk::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] { SetLists(); });
}

void dlgAdjStk::SetLists()
{
    ItemGridModel& m = IG->model();
    m.setListKey(rs().opt.op_var_ListKey);
    m.setRowHeightMin(300);
    m.setRowHeight(0, 410);
    m.setTraverseAllCells(false);
    m.setAllowAddRow(false);
    m.setVerifyLockeBeforeDelete(true);
    // The layout key is "Adj" followed by strAdjType, so strAdjType must be set before this runs.
    // The columns applied here decide what ColPos finds later.
    ColPropLayout::apply(m, catalogue::colPropRows(cnCompany(), QStringLiteral("Adj") + strAdjType));
}

// Writes one line into an existing grid row. A column the layout lacks is skipped, and put returns
// its position so that the document id can be tagged on the DocNo cell. The callers set filling_
// first, so these writes are not taken for typing.
void dlgAdjStk::putRow(int row, const QDate& date, const QString& docNo, qint64 docId, int srNo, const Decimal& quantity,
                       const QString& unit, const QString& batch, const QString& bal, const QString& adj)
{
    ItemGridModel& m = IG->model();
    auto put = [&](const char* name, const QString& text) {
        const int c = m.ColPos(QString::fromLatin1(name));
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
    filling_ = true;
    {
        // This line's own links first, each to be kept or dropped.
        ItemGridModel::BulkUpdate bulk(m);
        const auto& links = logic_.links();
        for (int i = 0; i < links.size(); ++i) {
            // The first link uses the row the grid already has: three links need only two added
            // rows.
            if (i > 0) m.AddRow(m.Rows() + 1);
            const auto& l = links[i];
            putRow(m.Rows(), l.docDate, l.docNo, l.stored.link.docId, l.stored.link.srNo, l.stored.quantity, l.stored.unit,
                   l.stored.batch, QStringLiteral("0"), l.inUnit.toString());
            // The index into links() marks a stored link; fillPage uses -1 for an open line.
            // touched starts false and turns true only on an edit.
            rows_.append({i, l.stored.link, false});
        }
    }
    filling_ = false;
    // A second fill must drop the old pager, which would otherwise go on appending to the same
    // grid. The new one starts after the links are in, so open lines follow them.
    delete pager_;
    pager_ = new ItemGridPager(m, PageSize, [this](int offset, int limit) {
        return reportingErrors(where("FillGrid"), [&] { return fillPage(offset, limit); }, -1);
    }, this);
    pager_->watch(IG->innerGrid());
    pager_->start();
    // The total from the start: Adjust without a change compares what is kept.
    SetTotal();
}

int dlgAdjStk::fillPage(int offset, int limit)
{
    const QList<settlement::PendingLine> open = logic_.page(offset, limit);
    ItemGridModel& m = IG->model();
    filling_ = true;
    {
        ItemGridModel::BulkUpdate bulk(m);
        for (const auto& p : open) {
            // Without links the first open line takes the grid's initial row; testing rows_ rather
            // than the loop index keeps later pages from overwriting it.
            if (!rows_.isEmpty()) m.AddRow(m.Rows() + 1);
            putRow(m.Rows(), p.docDate, p.docNo, p.line.docId, p.line.srNo, p.quantity, p.unit, p.batch, p.balance.toString(),
                   QString());
            rows_.append({-1, p.line, false});
        }
    }
    // Cleared only after the inner block has ended the bulk update, so any change signalled by
    // that end is still ignored.
    filling_ = false;
    return int(open.size());
}

// Text being typed wins over the stored text, so totals and checks include an edit the grid has
// not committed yet.
QString dlgAdjStk::cell(int Row, int Col) const
{
    const ItemGridModel& m = IG->model();
    if (Col < 0) return {};
    if (m.EditorPlaced() && m.EditorRow() == Row && m.EditorCol() == Col && m.EditDirty()) return m.EditText();
    return m.TextMatrix(Row, Col);
}

void dlgAdjStk::IG_CellTextChanged(int Row, int Col)
{
    ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjQty"));
    if (filling_ || Col != cAdj || Row < 1 || Row > m.Rows()) return;
    // The editor loaded on the cell (the cursor moved there) changes nothing.
    if (m.EditorPlaced() && m.EditorRow() == Row && m.EditorCol() == Col && !m.EditDirty()) return;
    // Marked before the text is limited, so even an entry that ends up unchanged counts as edited
    // and is no longer passed on as kept.
    if (Row <= rows_.size()) rows_[Row - 1].touched = true;
    const QString text = cell(Row, Col);
    const QString kept = StockAdjustment::guarded(text, ToDBAmt(cell(Row, m.ColPos(QStringLiteral("BalQty")))));
    if (kept != text) {
        // Writing the limited text back raises the same signal; filling_ stops this handler from
        // entering itself.
        filling_ = true;
        m.setTextMatrix(Row, Col, kept);
        filling_ = false;
    }
    SetTotal();
}

// Sums the rows loaded so far; open lines not yet paged in have no typed quantity to add. The text
// is formatted to the quantity scale, and IsValidate reads it back from the box.
void dlgAdjStk::SetTotal()
{
    const ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjQty"));
    Decimal sum;
    for (int r = 1; r <= m.Rows() && cAdj > 0; ++r) sum += ToDBAmt(cell(r, cAdj));
    txtTotalQty->setText(ToScreenAmt(sum, rs().opt.op_var_QtyScale));
}

bool dlgAdjStk::IsValidate()
{
    ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjQty")), cBal = m.ColPos(QStringLiteral("BalQty"));
    for (int r = 1; r <= m.Rows() && cAdj > 0 && cBal > 0; ++r)
        if (ToDBAmt(cell(r, cAdj)) > ToDBAmt(cell(r, cBal))) {
            m.SetActiveCell(r, cAdj);
            IG->setFocus();
        }
    // An equal total passes: 10 adjusted of 10 is accepted, 10.5 of 10 is refused.
    if (ToDBAmt(txtTotalQty->text()) > ToDBAmt(txtQty->text())) {
        MsgBox(QStringLiteral("The Total Adjusted Quantity can not be greater than the Item Quantity."), MsgIcon::Critical,
               MsgButtons::Ok, AppTitle);
        IG->setFocus();
        return false;
    }
    return true;
}

void dlgAdjStk::cmdAdjust_Click()
{
    // Renews the box first, as IsValidate compares its text and not the cells.
    SetTotal();
    if (!IsValidate()) return;
    const ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(QStringLiteral("AdjQty"));
    QList<StockAdjustment::Entry> entries;
    // Bounded by rows_ as well, since an empty list still leaves the grid's initial row, which has
    // no identity behind it.
    for (int r = 1; r <= rows_.size() && r <= m.Rows(); ++r) {
        const RowInfo& i = rows_[r - 1];
        entries.append({i.link, i.line, !i.touched, ToDBAmt(cell(r, cAdj))});
    }
    logic_.adjust(entries);
    accept();
}

void dlgAdjStk::cmdCancel_Click()
{
    reject();
}
