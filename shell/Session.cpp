#include "Session.h"

#include "MenuCatalogue.h"

#include "Db.h"
#include "Messages.h"
#include "RunState.h"

#include <QDialog>

namespace ovik::shell {

Session& Session::instance()
{
    static Session s;
    return s;
}

void Session::signIn(const UserRecord& user)
{
    user_ = user;
    year_ = YearEntry{};
    module_ = ModuleEntry{};
    menus_ = ModuleMenuState{};
    state_ = ShellState::SignedIn;
    changeState();
}

void Session::openCompany(const YearEntry& year)
{
    year_ = year;
    module_ = ModuleEntry{};
    menus_ = ModuleMenuState{};
    state_ = ShellState::CompanyOpen;
    changeState();
}

void Session::chooseModule(const ModuleEntry& module, const ModuleMenuState& menus)
{
    module_ = module;
    menus_ = menus;
    state_ = ShellState::ModuleChosen;
    changeState();
}

void Session::closeCompany()
{
    if (state_ == ShellState::SignedOut) return;
    year_ = YearEntry{};
    module_ = ModuleEntry{};
    menus_ = ModuleMenuState{};
    state_ = ShellState::SignedIn;
    changeState();
}

void Session::signOut()
{
    user_ = UserRecord{};
    year_ = YearEntry{};
    module_ = ModuleEntry{};
    menus_ = ModuleMenuState{};
    state_ = ShellState::SignedOut;
    changeState();
}

void Session::refreshUser()
{
    if (state_ == ShellState::SignedOut || !cnSystem().isValid()) return;
    const UserRecord u = ReadUser(cnSystem(), user_.id);
    if (u.id == user_.id) user_.compGrant = u.compGrant;
    changeState();
}

void Session::changeState()
{
    // The status panels show who works where; only the session writes them.
    modData::SetStstUser(user_.name, user_.id);
    const bool companyOpen = state_ == ShellState::CompanyOpen || state_ == ShellState::ModuleChosen;
    modData::SetStstSComp(companyOpen ? year_.dbName() : QString());
    if (state_ == ShellState::ModuleChosen) modData::SetStstModule(module_.name, module_.id);
    else modData::SetStstModule(QString(), 0);
    Q_EMIT changed();
}

bool Session::allows(const Requirement& r) const
{
    if (state_ == ShellState::SignedOut) return false;
    if (r.companyRight > 0 && !companyRight(r.companyRight)) return false;
    const bool companyOpen = state_ == ShellState::CompanyOpen || state_ == ShellState::ModuleChosen;
    if (r.needsCompany && !companyOpen) return false;
    const bool moduleOn = state_ == ShellState::ModuleChosen;
    if ((r.needsModule || !r.menuKey.isEmpty() || !r.master.isEmpty() || r.transactions || r.reports) && !moduleOn)
        return false;
    if (!r.menuKey.isEmpty() && !menus_.hasKey(r.menuKey)) return false;
    if (!r.master.isEmpty() && !menus_.hasMaster(r.master)) return false;
    if (r.transactions && !menus_.transactions) return false;
    if (r.reports && !menus_.reports) return false;
    return true;
}

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::add(const QString& key, Opener opener, std::optional<Session::Requirement> requirement)
{
    entries_.insert(key, Entry{std::move(requirement), std::move(opener)});
}

Session::Requirement WindowRegistry::defaultRequirement(const QString& key, const QVariantMap& args)
{
    if (const auto r = menuRule(key, args)) return *r;
    // Every other window works on the open year.
    Session::Requirement r;
    r.needsCompany = true;
    return r;
}

bool WindowRegistry::has(const QString& key) const
{
    return entries_.contains(key);
}

Session::Requirement WindowRegistry::requirement(const QString& key, const QVariantMap& args) const
{
    auto it = entries_.constFind(key);
    Session::Requirement r = (it != entries_.constEnd() && it->requirement) ? *it->requirement
                                                                           : defaultRequirement(key, args);
    // A master list is granted list by list, unless a menu item grants it.
    if (args.contains(QStringLiteral("menuKey"))) r.menuKey = args.value(QStringLiteral("menuKey")).toString();
    else if (args.contains(QStringLiteral("strMSTName"))) r.master = args.value(QStringLiteral("strMSTName")).toString();
    return r;
}

bool WindowRegistry::open(const QString& key, const QVariantMap& args)
{
    if (!Session::instance().allows(requirement(key, args))) {
        MsgBox(QStringLiteral("You do not have the rights to open this window."), MsgIcon::Exclamation);
        return false;
    }
    auto it = entries_.constFind(key);
    if (it == entries_.constEnd()) {
        MsgBox(QStringLiteral("This window is not available yet."), MsgIcon::Information);
        return false;
    }
    it->opener(args);
    return true;
}

void WindowRegistry::clear()
{
    entries_.clear();
}

namespace {
DialogRunner& runner()
{
    static DialogRunner r;
    return r;
}
}  // namespace

DialogRunner setDialogRunner(DialogRunner r)
{
    DialogRunner old = runner();
    runner() = std::move(r);
    return old;
}

int runDialog(QDialog& dialog)
{
    if (runner()) return runner()(dialog);
    return dialog.exec();
}

}  // namespace ovik::shell
