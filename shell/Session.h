#pragma once

#include "ShellLogic.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace ovik::shell {

// Where the run is: before sign-in, signed in, a company year open, a
// module chosen. The menus follow it.
enum class ShellState { SignedOut, SignedIn, CompanyOpen, ModuleChosen };

// The signed-in user's rights and the shell's state; the one writer of the
// "User", "Comp" and "Mod" status panels. Every window is
// opened through here, so a right is checked where the action happens,
// whatever menu, button or key led to it.
class Session : public QObject {
    Q_OBJECT
public:
    static Session& instance();

    ShellState state() const { return state_; }
    const UserRecord& user() const { return user_; }
    const YearEntry& year() const { return year_; }
    const ModuleEntry& module() const { return module_; }
    const ModuleMenuState& menus() const { return menus_; }

    void signIn(const UserRecord& user);
    void openCompany(const YearEntry& year);
    void chooseModule(const ModuleEntry& module, const ModuleMenuState& menus);
    void closeCompany();
    void signOut();
    // Reads the user's company rights again (after the rights editor).
    void refreshUser();

    bool companyRight(int n) const { return CompanyRight(user_.compGrant, n); }

    // The rule a window is opened under; the window's key names it.
    struct Requirement {
        int companyRight = 0;        // 1 … 9, 0: none
        bool needsCompany = false;
        bool needsModule = false;
        QString menuKey;             // an Administration/System item (OTHMST MenuName)
        QString master;              // a master list (MSTMST lstName)
        bool transactions = false;   // any granted document type
        bool reports = false;        // the Reports menu of the module
        bool refused = false;        // no rule: the window opens for nobody
        std::vector<Requirement> also;  // further rules that must hold as well
        // The rule of the master list the arguments name (strMSTName): that
        // list's master window's; refused when they name none.
        bool listInArgs = false;
        // A document type: the user's grant on it in the module (MODUSRS,
        // MenuType 4) holds a "1" at docRight (0 New, 1 Edit, 2 Delete).
        QString docType;
        int docRight = 0;
        // The type the arguments name (strDocName), with the New right when
        // flgAdd is true, the Edit right otherwise; refused when they name none.
        bool docTypeInArgs = false;
        // This rule and the other must both hold.
        void require(const Requirement& other);
    };
    bool allows(const Requirement& r) const;

Q_SIGNALS:
    void changed();

private:
    Session() = default;
    // Shows the new state in the status panels, then tells the menus.
    void changeState();
    ShellState state_ = ShellState::SignedOut;
    UserRecord user_;
    YearEntry year_;
    ModuleEntry module_;
    ModuleMenuState menus_;
};

// The windows other parts of the program provide, by key ("frmUsers",
// "dlgCompParam", "frmMaster" …). A window is registered by the part that
// builds it; until then its menu item stays disabled.
class WindowRegistry {
public:
    using Opener = std::function<void(const QVariantMap& args)>;
    static WindowRegistry& instance();

    // Registers the window. A window some menu item opens has its rule in
    // the menu catalogue; any other states its rule here ("a year open" is
    // a rule too). A window with neither opens for nobody.
    void add(const QString& key, Opener opener, std::optional<Session::Requirement> requirement = std::nullopt);
    bool has(const QString& key) const;
    QStringList keys() const;
    // The rule the key opens under, for these arguments: the key's rule (for
    // a window of several lists, that of the list named); arguments only
    // add to it. Refused for a key without a rule.
    Session::Requirement requirement(const QString& key, const QVariantMap& args = {}) const;
    // Opens the window when the rights allow it; refuses with a message
    // otherwise. False when nothing was opened.
    bool open(const QString& key, const QVariantMap& args = {});
    void clear();

private:
    struct Entry {
        std::optional<Session::Requirement> requirement;
        Opener opener;
    };
    QHash<QString, Entry> entries_;
};

// Modal dialogs of the shell run through here, so that tests can drive them.
using DialogRunner = std::function<int(QDialog&)>;
DialogRunner setDialogRunner(DialogRunner runner);  // returns the previous one
int runDialog(QDialog& dialog);

}  // namespace ovik::shell
