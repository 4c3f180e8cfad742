/*
 * Gives the settlement dialogs their common frame: it builds the boxes, grid and buttons, reads
 * the grid a page at a time and tells the user's typing from the dialog's own writes. A derived
 * dialog makes its own boxes and then calls finish, since the grid and its signals exist only from
 * there on. After that showDocument fills the boxes, and run calls the derived FillGrid and opens
 * the dialog. The filling_ flag ties the writes made by keep to the test in typedInto.
 */
#include "SettlementDialog.h"

#include "Catalogue.h"
#include "ColPropLayout.h"
#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "ItemGridPager.h"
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

namespace ovik::documents {

SettlementDialog::SettlementDialog(const QString& formName, const QString& caption, QWidget* parent)
    : QDialog(parent), formName_(formName)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setModal(true);
    txtDocNo = lineEdit(this, QStringLiteral("txtDocNo"));
    txtDocDate = lineEdit(this, QStringLiteral("txtDocDate"));
    txtDocNo->setReadOnly(true);
    txtDocDate->setReadOnly(true);
}

void SettlementDialog::finish(const QList<CaptionedBox>& boxes, const QString& totalCaption, int widthTwips)
{
    // Qt's default Tab order follows creation, so the total, the grid, Adjust and Cancel come
    // after the boxes made earlier.
    txtTotalQty = lineEdit(this, QStringLiteral("txtTotalQty"));
    txtTotalQty->setReadOnly(true);
    txtTotalQty->setAlignment(Qt::AlignRight);
    IG = new ItemGrid(this);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    cmdAdjust = button(this, QStringLiteral("cmdAdjust"), QStringLiteral("&Adjust"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* top = new QGridLayout;
    int n = 0;
    for (const CaptionedBox& b : boxes) {
        auto* l = new QLabel(b.first, this);
        l->setBuddy(b.second);
        // Each box takes two columns, label then field: the fourth (n = 3) lands in row 1, columns
        // 2 and 3.
        top->addWidget(l, n / 2, (n % 2) * 2);
        top->addWidget(b.second, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    auto* bottom = new QHBoxLayout;
    auto* total = new QLabel(totalCaption, this);
    total->setBuddy(txtTotalQty);
    bottom->addWidget(total);
    bottom->addWidget(txtTotalQty);
    bottom->addStretch(1);
    bottom->addWidget(cmdAdjust);
    bottom->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(IG, 1);
    all->addLayout(bottom);
    resize(twipsToPixels(widthTwips), twipsToPixels(6000));

    // The handlers are virtual, so the derived dialog's version runs. Each call is wrapped so that
    // an error is reported here and does not pass into Qt's event loop.
    connect(&IG->model(), &ItemGridModel::CellTextChanged, this, [this](int Row, int Col) {
        reportingErrors(where("IG_CellTextChanged"), [&] { IG_CellTextChanged(Row, Col); });
    });
    connect(cmdAdjust, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdAdjust_Click"), [this] { cmdAdjust_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdCancel_Click"), [this] { cmdCancel_Click(); }); });
}

QString SettlementDialog::where(const char* procedure) const
{
    return formName_ + u'.' + QString::fromLatin1(procedure);
}

void SettlementDialog::showDocument(const QString& docNo, const QString& docId, const QString& docDate)
{
    txtDocNo->setText(docNo);
    txtDocNo->setProperty("Tag", docId);
    txtDocDate->setText(docDate);
}

void SettlementDialog::run()
{
    // An error while filling is reported and the dialog still opens, with whatever rows were read.
    reportingErrors(where("FillGrid"), [this] { FillGrid(); });
    shell::runDialog(*this);
}

void SettlementDialog::layGrid(const QString& layout)
{
    ItemGridModel& m = IG->model();
    m.setListKey(rs().opt.op_var_ListKey);
    m.setRowHeightMin(300);
    // Row 0 holds the headings; data rows run from 1 to Rows() inclusive, as the checks below
    // assume.
    m.setRowHeight(0, 410);
    m.setTraverseAllCells(false);
    m.setAllowAddRow(false);
    m.setVerifyLockeBeforeDelete(true);
    ColPropLayout::apply(m, catalogue::colPropRows(cnCompany(), layout));
}

void SettlementDialog::startPages()
{
    // The old pager goes first, so that two never add rows to the same grid. On the first call the
    // pointer is null and the delete does nothing.
    delete pager_;
    pager_ = new ItemGridPager(IG->model(), PageSize, [this](int offset, int limit) {
        // A failed read returns -1, which the pager can tell from 0, a page without rows.
        return reportingErrors(where("FillGrid"), [&] { return fillPage(offset, limit); }, -1);
    }, this);
    pager_->watch(IG->innerGrid());
    pager_->start();
}

QString SettlementDialog::cell(int Row, int Col) const
{
    const ItemGridModel& m = IG->model();
    // While 25 is being typed over a stored 10, this gives 25; a clean editor, or one on another
    // cell, leaves the stored text to count.
    if (m.EditorPlaced() && m.EditorRow() == Row && m.EditorCol() == Col && m.EditDirty()) return m.EditText();
    return m.TextMatrix(Row, Col);
}

bool SettlementDialog::typedInto(int Row, int Col, const QString& column) const
{
    const ItemGridModel& m = IG->model();
    if (filling_ || Col != m.ColPos(column) || Row < 1 || Row > m.Rows()) return false;
    // An editor that sits on the cell but is not dirty has just been loaded there. A change with
    // no editor on the cell passes as typed.
    return !(m.EditorPlaced() && m.EditorRow() == Row && m.EditorCol() == Col && !m.EditDirty());
}

void SettlementDialog::keep(int Row, int Col, const QString& kept)
{
    if (kept == cell(Row, Col)) return;
    // Writing the cell can raise CellTextChanged again; with the flag set, typedInto answers false
    // and the handler does not take the correction for typing.
    filling_ = true;
    IG->model().setTextMatrix(Row, Col, kept);
    filling_ = false;
}

void SettlementDialog::markOverBalance(const QString& typedColumn, const QString& balanceColumn)
{
    ItemGridModel& m = IG->model();
    const int cAdj = m.ColPos(typedColumn), cBal = m.ColPos(balanceColumn);
    // Nothing is marked unless both columns have a position above 0. The loop does not stop at the
    // first hit, so with rows 2 and 5 over their balance the cursor ends on row 5.
    for (int r = 1; r <= m.Rows() && cAdj > 0 && cBal > 0; ++r) {
        if (modData::ToDBAmt(cell(r, cAdj)) > modData::ToDBAmt(cell(r, cBal))) {
            m.SetActiveCell(r, cAdj);
            IG->setFocus();
        }
    }
}

// The result is always false, so a caller can show the message and return in one statement.
bool SettlementDialog::refuse(const QString& message)
{
    MsgBox(message, MsgIcon::Critical, MsgButtons::Ok, AppTitle);
    IG->setFocus();
    return false;
}

void SettlementDialog::cmdCancel_Click()
{
    reject();
}

}  // namespace ovik::documents
