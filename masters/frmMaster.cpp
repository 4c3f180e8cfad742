#include "frmMaster.h"

#include "Catalogue.h"
#include "FlyList.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "MasterList.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

const int kKeyRole = Qt::UserRole;

void addNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<GroupNode>& nodes)
{
    for (const GroupNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.name);
        item->setData(0, kKeyRole, QStringLiteral("K") + QString::number(n.id));
        addNodes(item, tree, n.children);
        item->setExpanded(true);
    }
}

}  // namespace

frmMaster::frmMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMaster"));
    setWindowTitle(QStringLiteral("Masters"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(1500));

    auto* v = new QVBoxLayout(this);
    frMain = new QGroupBox(QStringLiteral("Category"), this);
    frMain->setObjectName(QStringLiteral("frMain"));
    frMain->setStyleSheet(QStringLiteral("QGroupBox#frMain { font-weight: bold; text-decoration: underline; color: palette(highlight); }"));
    auto* inner = new QVBoxLayout(frMain);
    cmdLstProp = button(frMain, QStringLiteral("cmdLstProp"), QStringLiteral("&List Properties"));
    cmdLstProp->setFixedSize(twipsToPixels(1575), twipsToPixels(375));
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(cmdLstProp);
    inner->addLayout(top);

    splitter = new QSplitter(Qt::Horizontal, frMain);
    splitter->setObjectName(QStringLiteral("imgSplitter"));
    splitter->setChildrenCollapsible(false);
    TreeItems = new QTreeWidget(splitter);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    // The splitter stays 500 twips from the left and 1500 from the right.
    TreeItems->setMinimumWidth(twipsToPixels(500));
    ListVals = new QTableView(splitter);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setMinimumWidth(twipsToPixels(1500));
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->verticalHeader()->hide();
    ListVals->horizontalHeader()->setMinimumSectionSize(1);
    model_ = new PagedModel(QStringLiteral("frmMaster.ListVals_Scroll"), this);
    ListVals->setModel(model_);
    splitter->addWidget(TreeItems);
    splitter->addWidget(ListVals);
    splitter->setSizes({twipsToPixels(2670), twipsToPixels(8000)});
    inner->addWidget(splitter, 1);
    v->addWidget(frMain, 1);

    auto* frControls = new QGroupBox(this);
    frControls->setObjectName(QStringLiteral("frControls"));
    auto* bl = new QHBoxLayout(frControls);
    cmdNew = button(frControls, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = button(frControls, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdDelete = button(frControls, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdClose = button(frControls, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdHelp = button(frControls, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdClose, cmdHelp}) bl->addWidget(b);
    bl->addStretch();
    v->addWidget(frControls);
    // Until the master dialogs are there, nothing can be added or changed.
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdLstProp}) b->setEnabled(false);

    connect(cmdNew, &QPushButton::clicked, this, &frmMaster::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMaster::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMaster::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmMaster::cmdClose_Click);
    connect(TreeItems, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        reportingErrors(QStringLiteral("frmMaster.TreeItems_NodeClick"), [&] { TreeItems_NodeClick(n); });
    });
    connect(TreeItems, &QTreeWidget::itemDoubleClicked, this, [this] { cmdNew_Click(); });
    connect(ListVals, &QTableView::doubleClicked, this, [this] { cmdEdit_Click(); });
    ListVals->installEventFilter(this);
}

frmMaster::~frmMaster() = default;

frmMaster* frmMaster::open(const QVariantMap& args)
{
    auto* w = new frmMaster;
    w->strMSTName = args.value(QStringLiteral("strMSTName")).toString();
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (MDIMain* main = MDIMain::instance()) {
        QMdiSubWindow* sub = main->mdiArea()->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        w->showMaximized();
    }
    w->Form_Load();
    w->ListVals->setFocus();
    return w;
}

void frmMaster::Form_Load()
{
    reportingErrors(QStringLiteral("frmMaster.Form_Load"), [this] {
        Form_Load2();
        if (!strCatFLD_.isEmpty() && TreeItems->topLevelItemCount() > 0) {
            TreeItems->setCurrentItem(TreeItems->topLevelItem(0));
            TreeItems_NodeClick(TreeItems->topLevelItem(0));
        }
    });
}

void frmMaster::Form_Load2()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    TreeItems->clear();
    const DbConn conn = cnCompany();
    const MasterInfo m = ReadMaster(conn, strMSTName);
    strCatFLD_ = m.catFld;
    if (m.found) {
        setWindowTitle(m.caption);
        frMain->setTitle(m.caption);
    }
    if (!strCatFLD_.isEmpty()) {
        TreeItems->setVisible(true);
        addNodes(nullptr, TreeItems, GroupTree(conn, strMSTName));
        for (const QString& k : {kAllNode, kOtherNode}) {
            auto* item = new QTreeWidgetItem(TreeItems);
            item->setText(0, k);
            item->setData(0, kKeyRole, k);
        }
    } else {
        TreeItems->setVisible(false);
        SetListData();
    }
}

void frmMaster::TreeItems_NodeClick(QTreeWidgetItem*)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    SetListData();
}

void frmMaster::SetListData()
{
    const DbConn conn = cnCompany();
    const QTreeWidgetItem* node = TreeItems->currentItem();
    const QString key = node && !strCatFLD_.isEmpty() ? node->data(0, kKeyRole).toString() : QString();
    PagedQuery q = MasterRows(conn, strMSTName, strCatFLD_, key, node ? node->text(0) : QString());
    if (!q.isValid()) return;
    // Widths of a former fill are the user's: kept for the columns that stay.
    model_->setQuery(std::move(q));
    const QList<catalogue::ListLayoutColumn> cols = catalogue::listLayout(conn, strMSTName);
    colNames_.clear();
    given_.clear();
    model_->setHeader(0, QStringLiteral("ID"));
    ListVals->setColumnHidden(0, true);
    for (int k = 1; k < model_->columnCount(); ++k) {
        const catalogue::ListLayoutColumn c = cols.value(k - 1);
        colNames_ << c.colName;
        given_ << c.width;
        const Qt::Alignment a = c.alignment == 1 ? Qt::AlignRight : c.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        model_->setAlignment(k, a | Qt::AlignVCenter);
        model_->setHeader(k, c.alignment >= 0 && c.alignment <= 2 ? c.caption : QString());
        ListVals->setColumnHidden(k, c.width <= 0);
        if (c.width > 0) ListVals->setColumnWidth(k, twipsToPixels(c.width));
    }
    ListVals->horizontalHeader()->setMinimumHeight(ListVals->verticalHeader()->minimumSectionSize() * 3 / 2);
    ListVals->setCurrentIndex(model_->index(0, 1));
}

void frmMaster::SetListColWidth()
{
    QList<ColumnWidth> widths;
    for (int k = 1; k < model_->columnCount() && k - 1 < colNames_.size(); ++k) {
        if (ListVals->isColumnHidden(k)) continue;
        widths << ColumnWidth{colNames_[k - 1], widthInTwips(ListVals->columnWidth(k), given_.value(k - 1))};
    }
    if (!widths.isEmpty()) StoreListWidths(cnCompany(), strMSTName, widths);
}

bool frmMaster::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListVals && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdEdit_Click();
            return true;
        }
        if (key == Qt::Key_Insert) {
            cmdNew_Click();
            return true;
        }
        if (key == Qt::Key_Delete) {
            cmdDelete_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmMaster::cmdNew_Click() {}
void frmMaster::cmdEdit_Click() {}
void frmMaster::cmdDelete_Click() {}

void frmMaster::cmdClose_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmMaster::closeEvent(QCloseEvent* e)
{
    if (!stored_) {
        stored_ = true;
        reportingErrors(QStringLiteral("frmMaster.Form_Unload"), [this] { SetListColWidth(); });
    }
    e->accept();
}
