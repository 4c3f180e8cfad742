#include "frmGroups.h"

#include "Catalogue.h"
#include "FormKit.h"
#include "GroupTree.h"
#include "Locks.h"
#include "MasterDialog.h"
#include "MDIMain.h"
#include "MasterDialogBase.h"
#include "Messages.h"
#include "RunState.h"
#include "Session.h"
#include "SingleWindow.h"
#include "dlgTabCats.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

QString userName()
{
    return modData::GetStstUser().UserName;
}

}  // namespace

frmGroups::frmGroups(QWidget* parent) : TreeListWindow(parent, QStringLiteral("frmGroups"), QStringLiteral("Groups"))
{
    TreeItems = new QTreeWidget(this);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    tvVals = new QTreeWidget(this);
    tvVals->setObjectName(QStringLiteral("tvVals"));
    tvVals->setHeaderHidden(true);
    layOutBeside(TreeItems, tvVals);
    connect(TreeItems, &QTreeWidget::itemDoubleClicked, this, [this] { cmdNew_Click(); });
    connect(tvVals, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });
    tvVals->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, &frmGroups::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmGroups::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGroups::cmdDelete_Click);
}

frmGroups::~frmGroups() = default;

void frmGroups::Form_Load2()
{
    reportingErrors(QStringLiteral("frmGroups.Form_Load2"), [this] {
        MasterDialogBase::Hourglass busy;
        TreeItems->clear();
        for (const catalogue::MasterDef& m : catalogue::allMasters(cnCompany())) {
            auto* item = new QTreeWidgetItem(TreeItems, {m.caption});
            item->setData(0, Qt::UserRole, m.lstName);
        }
    });
}

QString frmGroups::masterKey() const
{
    const QTreeWidgetItem* i = TreeItems->currentItem();
    return i ? i->data(0, Qt::UserRole).toString() : QString();
}

QString frmGroups::masterCaption() const
{
    const QTreeWidgetItem* i = TreeItems->currentItem();
    return i ? i->text(0) : QString();
}

qint64 frmGroups::selectedGroup() const
{
    const QTreeWidgetItem* i = tvVals->currentItem();
    return i && i->isSelected() ? i->data(0, Qt::UserRole).toLongLong() : 0;
}

void frmGroups::TreeItems_NodeClick()
{
    reportingErrors(QStringLiteral("frmGroups.TreeItems_NodeClick"), [this] {
        MasterDialogBase::Hourglass busy;
        SetListData();
    });
}

void frmGroups::SetListData()
{
    reportingErrors(QStringLiteral("frmGroups.SetListData"), [this] {
        tvVals->clear();
        const QString key = masterKey();
        if (key.isEmpty()) return;
        QHash<qint64, QTreeWidgetItem*> nodes;
        for (const PlacedGroup& g : PlaceGroups(GroupsOfMaster(cnCompany(), key))) {
            QTreeWidgetItem* parent = nodes.value(g.placedParent);
            auto* item = parent ? new QTreeWidgetItem(parent, {g.row.name}) : new QTreeWidgetItem(tvVals, {g.row.name});
            item->setData(0, Qt::UserRole, g.row.id);
            nodes.insert(g.row.id, item);
        }
        tvVals->expandAll();
        tvVals->setCurrentItem(nullptr);
        tvVals->clearSelection();
    });
}

void frmGroups::cmdNew_Click()
{
    reportingErrors(QStringLiteral("frmGroups.cmdNew_Click"), [this] {
        // No master chosen: nothing to add to, and no lock taken.
        if (masterKey().isEmpty()) return;
        NewGroupOf(masterKey(), QStringLiteral("frmGroups.cmdNew_Click"), masterCaption());
        TreeItems_NodeClick();
    });
}

void frmGroups::cmdEdit_Click()
{
    reportingErrors(QStringLiteral("frmGroups.cmdEdit_Click"), [this] {
        const qint64 id = selectedGroup();
        if (id <= 0) return;
        // The group is held while its dialog is open.
        const QString user = userName();
        const modData::RecordLock lock(user, QStringLiteral("Groups"), id);
        if (!lock.held()) return;
        dlgTabCats d(MDIMain::instance());
        d.flgAdd = false;
        d.strMSTSrNo = static_cast<qint32>(id);
        d.txtMSTName->setText(masterCaption());
        d.setWindowTitle(QStringLiteral("Editing record from Groups..."));
        d.Form_Load();
        runFromFirstBox(d);
        TreeItems_NodeClick();
    });
}

void frmGroups::cmdDelete_Click()
{
    reportingErrors(QStringLiteral("frmGroups.cmdDelete_Click"), [this] {
        const qint64 id = selectedGroup();
        if (id <= 0) return;
        if (MsgBox(QStringLiteral("This will delete this Item and its dependent recordsin the Masters.\nDo you want to continue?"),
                   MsgIcon::None, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        MasterDialogBase::Hourglass busy;
        if (DeleteGroup(cnCompany(), userName(), id) == GroupDeleteOutcome::HasSubGroups)
            MsgBox(QStringLiteral("This Group has sub-groups. Delete or move them first."), MsgIcon::Critical);
        TreeItems_NodeClick();
    });
}

bool frmGroups::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tvVals && listKeys(e, {[this] { cmdEdit_Click(); }, [this] { cmdNew_Click(); }, {}})) return true;
    return QWidget::eventFilter(watched, e);
}
