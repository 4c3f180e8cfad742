#include "frmMaster.h"

#include "Catalogue.h"
#include "FlyList.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "MasterCommands.h"
#include "MasterList.h"
#include "RecordStore.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "Session.h"
#include "WindowKeys.h"
#include "SingleWindow.h"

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
    // The user's rights decide, once the master is known.
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdLstProp}) b->setEnabled(false);

    connect(cmdNew, &QPushButton::clicked, this, &frmMaster::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMaster::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMaster::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmMaster::cmdClose_Click);
    connect(cmdLstProp, &QPushButton::clicked, this, &frmMaster::cmdLstProp_Click);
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
    shell::showMaximizedChild(w);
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
    SetRights();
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
    fitColumnsToCaptions(ListVals->horizontalHeader());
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
    if (watched == ListVals && listKeys(e, {[this] { cmdEdit_Click(); }, [this] { cmdNew_Click(); }, [this] { cmdDelete_Click(); }}))
        return true;
    return QWidget::eventFilter(watched, e);
}

void frmMaster::SetRights()
{
    const shell::Session& session = shell::Session::instance();
    const MasterRights r = ReadMasterRights(cnCompany(), session.user().id, session.module().id, strMSTName);
    const bool dialog = HasMasterDialog(strMSTName);
    canAdd_ = r.add && dialog;
    canEdit_ = r.edit && dialog;
    canDelete_ = r.del;
    cmdNew->setEnabled(canAdd_);
    cmdEdit->setEnabled(canEdit_);
    cmdDelete->setEnabled(canDelete_);
    const auto& registry = shell::WindowRegistry::instance();
    const QVariantMap props{{QStringLiteral("strTabName"), strMSTName}};
    cmdLstProp->setEnabled(registry.has(keys::dlgAutoListProps) &&
                           session.allows(registry.requirement(keys::dlgAutoListProps, props)));
}

qint64 frmMaster::currentId(bool needCell) const
{
    const QModelIndex at = ListVals->currentIndex();
    if (!model_->hasRecords() || !at.isValid()) return 0;
    if (needCell && model_->text(at.row(), at.column()).isEmpty()) return 0;
    bool ok = false;
    const qint64 id = model_->text(at.row(), 0).toLongLong(&ok);
    return ok ? id : 0;
}

void frmMaster::Refill(bool keepRow)
{
    const QModelIndex at = ListVals->currentIndex();
    SetListData();
    if (!keepRow || !at.isValid()) return;
    while (at.row() >= model_->loadedRows() && model_->canFetchMore({})) model_->fetchMore({});
    const int row = std::min(at.row(), model_->rowCount() - 1);
    ListVals->setCurrentIndex(model_->index(row, at.column()));
}

void frmMaster::cmdNew_Click()
{
    if (!canAdd_) return;
    reportingErrors(QStringLiteral("frmMaster.cmdNew_Click"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        modData::NewMaster(strMSTName);
        Refill(false);
    });
}

void frmMaster::cmdEdit_Click()
{
    if (!canEdit_) return;
    reportingErrors(QStringLiteral("frmMaster.cmdEdit_Click"), [this] {
        const qint64 id = currentId(true);
        if (id <= 0) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        EditMaster(cnCompany(), modData::GetStstUser().UserName, strMSTName, id);
        Refill(true);
    });
}

void frmMaster::cmdDelete_Click()
{
    if (!canDelete_) return;
    reportingErrors(QStringLiteral("frmMaster.cmdDelete_Click"), [this] {
        // The blank row of an empty list holds nothing to delete.
        const qint64 id = currentId(false);
        if (id <= 0) return;
        if (MsgBox(QStringLiteral("This will delete this Item and its dependent records in the Masters.\n"
                                  "Do you want to continue?"),
                   MsgIcon::None, MsgButtons::YesNo, AppTitle) != MsgResult::Yes)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        try {
            DeleteMaster(cnCompany(), modData::GetStstUser().UserName, strMSTName, id);
        } catch (...) {
            Refill(false);
            throw;
        }
        Refill(false);
    });
}

void frmMaster::cmdLstProp_Click()
{
    reportingErrors(QStringLiteral("frmMaster.cmdLstProp_Click"), [this] {
        shell::WindowRegistry::instance().open(keys::dlgAutoListProps, {{QStringLiteral("strTabName"), strMSTName}});
        Refill(false);
    });
}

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
