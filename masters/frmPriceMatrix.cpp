#include "frmPriceMatrix.h"

#include "FormKit.h"
#include "KeyCodes.h"
#include "MDIMain.h"
#include "PickListForms.h"
#include "PriceMatrix.h"
#include "RunState.h"
#include "SingleWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {
QPointer<frmPriceMatrix>& instance()
{
    static QPointer<frmPriceMatrix> w;
    return w;
}
}  // namespace

frmPriceMatrix::frmPriceMatrix(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPriceMatrix"));
    setWindowTitle(QStringLiteral("Price Matrix"));
    setProperty("Tag", QStringLiteral("PriceMatrix"));
    frMain = new QGroupBox(QStringLiteral("Price Matrix"), this);
    frMain->setObjectName(QStringLiteral("frMain"));
    QFont f = frMain->font();
    f.setBold(true);
    f.setUnderline(true);
    frMain->setFont(f);
    lblDocType = new QLabel(QStringLiteral("Party Type"), frMain);
    txtDocType = lineEdit(frMain, QStringLiteral("txtDocType"));
    txtDocType->setReadOnly(true);
    txtDocType->setToolTip(QStringLiteral("Press <F2> to select Party Type"));
    QPalette p = txtDocType->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    txtDocType->setPalette(p);
    txtDocType->installEventFilter(this);
    matrix = new PriceMatrixModel(this);
    lstItems = new QTreeView(frMain);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setModel(matrix);
    lstItems->setUniformRowHeights(true);
    lstItems->setAlternatingRowColors(false);
    lstItems->setFont(QFont(lstItems->font().family(), 8));
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSave->hide();
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* top = new QHBoxLayout;
    top->addWidget(lblDocType);
    top->addWidget(txtDocType);
    top->addStretch();
    auto* inner = new QVBoxLayout(frMain);
    inner->addLayout(top);
    inner->addWidget(lstItems);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frMain);
    v->addLayout(buttons);
    // Groups rows stay open however the rows arrive.
    connect(matrix, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (parent.isValid()) return;
        for (int r = first; r <= last; ++r) lstItems->setExpanded(matrix->index(r, 0), true);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmPriceMatrix::cmdCancel_Click);
}

frmPriceMatrix::~frmPriceMatrix() = default;

frmPriceMatrix* frmPriceMatrix::current()
{
    return instance().data();
}

frmPriceMatrix* frmPriceMatrix::open(const QVariantMap&)
{
    if (frmPriceMatrix* w = instance()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->mdiArea()->setActiveSubWindow(sub);
        else w->raise();
        w->activateWindow();
        return w;
    }
    auto* w = new frmPriceMatrix;
    instance() = w;
    shell::showMaximizedChild(w);
    w->Form_Load();
    w->txtDocType->setFocus();
    return w;
}

void frmPriceMatrix::Form_Load()
{
    txtDocType->setText(QStringLiteral("CUSTOMERS"));
    SetLists();
    FillList(QStringLiteral("OUT"));
}

void frmPriceMatrix::SetLists()
{
    reportingErrors(QStringLiteral("frmPriceMatrix.SetLists"), [this] {
        matrix->reset();
        lstItems->setColumnWidth(0, 200);
        lstItems->setColumnWidth(1, 100);
    });
}

void frmPriceMatrix::FillList(const QString& strDocType)
{
    reportingErrors(QStringLiteral("frmPriceMatrix.FillList"), [&] {
        if (strDocType.isEmpty()) return;
        matrix->load(cnCompany(), txtDocType->text().left(1), rs().opt.op_var_AmtScale);
        for (int c = 2; c < matrix->columnCount(); ++c) lstItems->setColumnWidth(c, 90);
    });
    expandAllGroups();
}

void frmPriceMatrix::expandAllGroups()
{
    const int n = matrix->rowCount();
    for (int r = 0; r < n; ++r) lstItems->setExpanded(matrix->index(r, 0), true);
}

void frmPriceMatrix::chooseType(const QString& typed)
{
    reportingErrors(QStringLiteral("frmPriceMatrix.txtDocType_KeyPress"),
                    [&] { modData::SetListEx(this, txtDocType, {}, {}, {}, typed.trimmed(), {}); });
    // Always rebuilt: a cancelled list leaves the matrix empty.
    SetLists();
    FillList(rs().FlyListText);
}

bool frmPriceMatrix::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtDocType) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            chooseType(QStringLiteral(" "));
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (modData::IsKeyCode(k->key(), rs().opt.op_var_ListKey)) {
                chooseType(QStringLiteral(" "));
                return true;
            }
            const QString t = k->text();
            if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() <= 126) {
                chooseType(t);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmPriceMatrix::cmdCancel_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}
