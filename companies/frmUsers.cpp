#include "frmUsers.h"

#include "FormKit.h"
#include "Locks.h"
#include "MDIMain.h"
#include "Messages.h"
#include "RunState.h"
#include "Session.h"
#include "WindowKeys.h"
#include "Users.h"
#include "UsersUi.h"
#include "dlgUserGrants.h"
#include "SingleWindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::companies;

namespace {

const QString kLockName = QStringLiteral("Users");

QPointer<frmUsers>& instance()
{
    static QPointer<frmUsers> w;
    return w;
}

// The user record's lock, and for a new user its reserved id, given back
// however the editor ends.
class HeldUser {
public:
    HeldUser(const DbConn& sys, QString owner, qint32 id, bool reserved)
        : sys_(sys), owner_(std::move(owner)), id_(id), reserved_(reserved)
    {
        if (reserved_) idInForce_.emplace(sys_, HeldForSave::Reservation, QStringLiteral("USRS"), id_);
    }
    ~HeldUser()
    {
        if (locked_) modData::UnLockSYSTab(owner_, kLockName, id_);
        if (reserved_) reportingErrors("frmUsers.ReleaseId", [this] { ReleaseUserId(sys_, id_); });
    }
    HeldUser(const HeldUser&) = delete;
    HeldUser& operator=(const HeldUser&) = delete;
    bool lock()
    {
        locked_ = modData::LockSYSTab(owner_, kLockName, id_);
        if (locked_) lockInForce_.emplace(sys_, HeldForSave::Lock, kLockName, id_);
        return locked_;
    }

private:
    DbConn sys_;
    QString owner_;
    qint32 id_;
    bool reserved_;
    bool locked_ = false;
    // The user's save confirms both are still this run's.
    std::optional<HeldForSave> idInForce_, lockInForce_;
};

}  // namespace

frmUsers::frmUsers(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(QStringLiteral("Users"));
    auto* v = new QVBoxLayout(this);
    frMain = new QGroupBox(QStringLiteral("Users"), this);
    frMain->setObjectName(QStringLiteral("frMain"));
    QFont f = frMain->font();
    f.setBold(true);
    f.setUnderline(true);
    frMain->setFont(f);
    QPalette pal = frMain->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
    frMain->setPalette(pal);
    auto* ml = new QVBoxLayout(frMain);
    ListVals = new QTableWidget(0, 2, frMain);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setFont(font());
    ListVals->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name")});
    ListVals->setColumnHidden(0, true);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->verticalHeader()->hide();
    ListVals->horizontalHeader()->setStretchLastSection(true);
    ListVals->installEventFilter(this);
    ml->addWidget(ListVals);
    v->addWidget(frMain, 1);

    frControls = new QGroupBox(this);
    frControls->setObjectName(QStringLiteral("frControls"));
    auto* bl = new QHBoxLayout(frControls);
    cmdNew = button(frControls, "cmdNew", QStringLiteral("&New"), false);
    cmdEdit = button(frControls, "cmdEdit", QStringLiteral("&Edit"), false);
    cmdDelete = button(frControls, "cmdDelete", QStringLiteral("&Delete"), false);
    cmdClose = button(frControls, "cmdClose", QStringLiteral("&Close"), false);
    cmdHelp = button(frControls, "cmdHelp", QStringLiteral("&Help"), false);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdClose, cmdHelp}) bl->addWidget(b);
    bl->addStretch();
    v->addWidget(frControls);

    connect(cmdNew, &QPushButton::clicked, this, &frmUsers::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmUsers::cmdEdit_Click);
    connect(ListVals, &QTableWidget::cellDoubleClicked, this, &frmUsers::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmUsers::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUsers::cmdClose_Click);
}

frmUsers::~frmUsers() = default;

frmUsers* frmUsers::current()
{
    return instance().data();
}

void frmUsers::open(const QVariantMap&)
{
    if (frmUsers* w = instance()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            sub->mdiArea()->setActiveSubWindow(sub);
            sub->showMaximized();
        } else {
            w->show();
            w->raise();
        }
        w->ListVals->setFocus();
        return;
    }
    auto* w = new frmUsers;
    instance() = w;
    shell::showMaximizedChild(w);
    w->Form_Load2();
    w->ListVals->setFocus();
}

bool frmUsers::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListVals && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdEdit_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void frmUsers::Form_Load2()
{
    reportingErrors("frmUsers.Form_Load2", [this] {
        BusyPointer busy;
        SetListData();
    });
}

void frmUsers::SetListData()
{
    ListVals->setRowCount(0);
    const QList<UserRow> users = ListUsers(cnSystem());
    ListVals->setRowCount(static_cast<int>(users.size()));
    for (int r = 0; r < users.size(); ++r) {
        ListVals->setItem(r, 0, new QTableWidgetItem(QString::number(users[r].id)));
        ListVals->setItem(r, 1, new QTableWidgetItem(users[r].name));
    }
    ListVals->horizontalHeader()->setMinimumHeight(ListVals->verticalHeader()->minimumSectionSize() * 3 / 2);
    if (!users.isEmpty()) ListVals->setCurrentCell(0, 1);
}

qint32 frmUsers::currentId(QString* name) const
{
    const int row = ListVals->currentRow();
    const QTableWidgetItem* id = row >= 0 ? ListVals->item(row, 0) : nullptr;
    if (!id || id->text().isEmpty()) return 0;
    if (name) *name = ListVals->item(row, 1) ? ListVals->item(row, 1)->text() : QString();
    return id->text().toInt();
}

bool frmUsers::mayManageUsers() const
{
    const auto& reg = shell::WindowRegistry::instance();
    if (shell::Session::instance().allows(reg.requirement(keys::frmUsers))) return true;
    MsgBox(QStringLiteral("You do not have the rights to open this window."), MsgIcon::Exclamation);
    return false;
}

void frmUsers::cmdNew_Click()
{
    reportingErrors("frmUsers.cmdNew_Click", [this] {
        if (!mayManageUsers()) return;
        const DbConn sys = cnSystem();
        const QString owner = modData::GetStstUser().UserName;
        {
            BusyPointer busy;
            const qint32 id = ReserveUserId(sys, owner);
            HeldUser held(sys, owner, id, true);
            if (!held.lock()) return;
            shell::WindowRegistry::instance().open(keys::dlgUserGrants,
                                                   {{QStringLiteral("flgAdd"), true}, {QStringLiteral("strMSTSrNo"), id}});
        }
        Form_Load2();
    });
}

void frmUsers::cmdEdit_Click()
{
    reportingErrors("frmUsers.cmdEdit_Click", [this] {
        QString name;
        const qint32 id = currentId(&name);
        if (id == 0) return;
        if (!mayManageUsers()) return;
        const DbConn sys = cnSystem();
        {
            HeldUser held(sys, modData::GetStstUser().UserName, id, false);
            if (!held.lock()) return;
            shell::WindowRegistry::instance().open(keys::dlgUserGrants,
                                                   {{QStringLiteral("flgAdd"), false}, {QStringLiteral("strMSTSrNo"), id}});
        }
        // Only a new name changes what the list shows.
        const auto after = ReadUserRow(sys, id);
        if (!after || after->name != name) Form_Load2();
    });
}

void frmUsers::cmdDelete_Click()
{
    reportingErrors("frmUsers.cmdDelete_Click", [this] {
        QString name;
        const qint32 id = currentId(&name);
        if (id == 0) return;
        if (!mayManageUsers()) return;
        const DbConn sys = cnSystem();
        if (const auto r = CheckUserDelete(sys, id, modData::GetStstUser().UserID)) {
            MsgBox(r->text, MsgIcon::Critical);
            return;
        }
        if (MsgBox(QStringLiteral("Do you want to delete the user ") + name + u'?', MsgIcon::Question, MsgButtons::YesNo) !=
            MsgResult::Yes)
            return;
        QStringList unreachable;
        {
            HeldUser held(sys, modData::GetStstUser().UserName, id, false);
            if (!held.lock()) return;
            BusyPointer busy;
            unreachable = DeleteUser(sys, id);
        }
        if (!unreachable.isEmpty())
            MsgBox(QStringLiteral("The user was not deleted: these years could not be reached: ") +
                       unreachable.join(QStringLiteral(", ")),
                   MsgIcon::Critical);
        Form_Load2();
    });
}

void frmUsers::cmdClose_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

namespace ovik::companies {

void registerUserWindows()
{
    auto& reg = shell::WindowRegistry::instance();
    // The list's rule is its menu item's; the editor opens from the list only.
    reg.add(keys::frmUsers, &frmUsers::open);
    reg.add(keys::dlgUserGrants, &dlgUserGrants::open, shell::Session::Requirement{.companyRight = 4});
}

}  // namespace ovik::companies
