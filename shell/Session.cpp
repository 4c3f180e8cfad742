/*
 * Keeps who is signed in and how far the shell has got, and decides from that whether a window may
 * open. The state setters drop what belongs to later stages and end in changeState(), which writes
 * the status panels before it emits changed(). WindowRegistry::open() has requirement() build a
 * rule from the menu catalogue and the registration, and runs the opener only when
 * Session::allows() accepts it. Modal dialogs run through runDialog(), whose runner can be
 * swapped.
 */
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
    // The module and its menu grants were chosen under the previous year; kept, they would let
    // allows() answer for the wrong company.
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
    // Without this, a call while signed out would move the state to SignedIn with an empty user.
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
    // Only the company rights are taken over, and only when the record read back is this user's;
    // otherwise the old rights stay. The menus are told in both cases.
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

// Merges another rule into this one. Flags are or-ed, while a field with a single value keeps its
// first one and sends a differing second one to also. With companyRight 2 here and 5 in the other
// rule, this stays at 2 and also gains a rule with 5, so allows() asks for both.
void Session::Requirement::require(const Requirement& o)
{
    needsCompany = needsCompany || o.needsCompany;
    needsModule = needsModule || o.needsModule;
    transactions = transactions || o.transactions;
    reports = reports || o.reports;
    refused = refused || o.refused;
    listInArgs = listInArgs || o.listInArgs;
    docTypeInArgs = docTypeInArgs || o.docTypeInArgs;
    if (docType.isEmpty() && !o.docType.isEmpty()) {
        docType = o.docType;
        docRight = o.docRight;
    } else if (!o.docType.isEmpty() && (o.docType != docType || o.docRight != docRight)) {
        // The same type with another right counts as a second demand: right 0 and right 1 on one
        // type are both checked.
        also.push_back(Requirement{.docType = o.docType, .docRight = o.docRight});
    }
    // A second right, item or list of another name is kept beside this one.
    Requirement other;
    auto take = []<typename T>(T& mine, const T& theirs, T& rest) {
        // A default value (0 or an empty string) means no demand, so it neither replaces nor
        // conflicts with anything.
        if (theirs == T{}) return;
        if (mine == T{}) mine = theirs;
        else if (mine != theirs) rest = theirs;
    };
    take(companyRight, o.companyRight, other.companyRight);
    take(menuKey, o.menuKey, other.menuKey);
    take(master, o.master, other.master);
    if (other.companyRight || !other.menuKey.isEmpty() || !other.master.isEmpty()) also.push_back(other);
    // Nested rules go through the same merge, so duplicates of what is already held here vanish.
    for (const Requirement& a : o.also) require(a);
}

// Checks the demands one by one and stops at the first that fails. listInArgs and docTypeInArgs
// are not looked at here; WindowRegistry::requirement() turns them into concrete demands first.
bool Session::allows(const Requirement& r) const
{
    if (state_ == ShellState::SignedOut || r.refused) return false;
    for (const Requirement& a : r.also)
        if (!allows(a)) return false;
    if (r.companyRight > 0 && !companyRight(r.companyRight)) return false;
    const bool companyOpen = state_ == ShellState::CompanyOpen || state_ == ShellState::ModuleChosen;
    if (r.needsCompany && !companyOpen) return false;
    const bool moduleOn = state_ == ShellState::ModuleChosen;
    if ((r.needsModule || !r.menuKey.isEmpty() || !r.master.isEmpty() || r.transactions || r.reports ||
         !r.docType.isEmpty()) &&
        !moduleOn)
        return false;
    // Reads the grant through the company connection and the current module's id, so it has to
    // stay behind the moduleOn check above.
    if (!r.docType.isEmpty() &&
        !DocTypeGrant(cnCompany(), user_.id, module_.id, r.docType).grants(r.docRight))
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
    // The window is stored even so; requirement() then refuses it for each call.
    if (!requirement && !menuRule(key)) qWarning("window %s registered without a rule: it opens for nobody", qPrintable(key));
    entries_.insert(key, Entry{std::move(requirement), std::move(opener)});
}

bool WindowRegistry::has(const QString& key) const
{
    return entries_.contains(key);
}

QStringList WindowRegistry::keys() const
{
    return entries_.keys();
}

// Starts from the menu's rule and adds the registered one, then replaces the two "in the
// arguments" flags by what the arguments name. The list step may hand over to the document type
// step, so it has to come first.
Session::Requirement WindowRegistry::requirement(const QString& key, const QVariantMap& args) const
{
    const auto menu = menuRule(key, args);
    auto it = entries_.constFind(key);
    const bool own = it != entries_.constEnd() && it->requirement;
    if (!menu && !own) return Session::Requirement{.refused = true};
    Session::Requirement r;
    if (menu) r.require(*menu);
    if (own) r.require(*it->requirement);
    const QString docType = args.value(QStringLiteral("strDocName")).toString();
    // A document type without a form of its own opens in a master dialog:
    // the type's grant is the rule then, as there is no master list.
    if (r.listInArgs && args.value(QStringLiteral("strMSTName")).toString().isEmpty() && !docType.isEmpty()) {
        r.listInArgs = false;
        r.docTypeInArgs = true;
    }
    if (r.docTypeInArgs) {
        r.docTypeInArgs = false;
        // A missing flgAdd counts as true and asks for right 0; flgAdd false asks for right 1.
        const bool adding = args.value(QStringLiteral("flgAdd"), true).toBool();
        r.require(docType.isEmpty() ? Session::Requirement{.refused = true}
                                    : Session::Requirement{.docType = docType, .docRight = adding ? 0 : 1});
    }
    if (r.listInArgs) {
        // The flag is cleared before the list's own rule is merged in. A list that no rule covers
        // is refused rather than left unchecked.
        r.listInArgs = false;
        const QString list = args.value(QStringLiteral("strMSTName")).toString();
        const auto listRule = list.isEmpty() ? std::nullopt : menuRule(keys::frmMaster, {{QStringLiteral("strMSTName"), list}});
        r.require(listRule ? *listRule : Session::Requirement{.refused = true});
    }
    // An item named by the caller narrows the rule; it never stands for it.
    const QString item = args.value(QStringLiteral("menuKey")).toString();
    if (!item.isEmpty()) r.require(Session::Requirement{.menuKey = item});
    return r;
}

bool WindowRegistry::open(const QString& key, const QVariantMap& args)
{
    if (!Session::instance().allows(requirement(key, args))) {
        MsgBox(QStringLiteral("You do not have the rights to open this window."), MsgIcon::Exclamation);
        return false;
    }
    // Looked up after the rights check, since a menu rule can exist for a key nobody has
    // registered.
    auto it = entries_.constFind(key);
    if (it == entries_.constEnd()) {
        MsgBox(QStringLiteral("This window is not available yet."), MsgIcon::Information);
        return false;
    }
    // Whatever busy text the window's work shows ends with it.
    modData::BusyScope busy;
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
    // The old runner is handed back so that a caller can restore it later.
    DialogRunner old = runner();
    runner() = std::move(r);
    return old;
}

int runDialog(QDialog& dialog)
{
    modData::BusyPause waiting;
    // An empty runner means the dialog's normal exec().
    if (runner()) return runner()(dialog);
    return dialog.exec();
}

}  // namespace ovik::shell
