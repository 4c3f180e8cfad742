#pragma once

#include "Session.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QVariantMap>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

// The main window: child windows in a multiple-document area, the menus
// that the user's rights show, a tool bar, and the status bar sbMain whose
// panels show the run-time state.
class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(QWidget* parent = nullptr);
    ~MDIMain() override;
    static MDIMain* instance();

    QMdiArea* mdiArea() const { return mdi_; }
    QStatusBar* sbMain() const;
    QLabel* panel(const QString& key) const { return panels_.value(key); }
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    // The shared image list of the tab strips (indices 0 … 14).
    const QList<QIcon>& ilsIcons() const { return icons_; }

    // Shows and enables the menus as the session's state and rights say.
    void applyMenuState();

    // The steps of a run. Each reports its own failure.
    bool signIn();
    bool openCompany(const ovik::shell::YearEntry& year, const QDate& workDate);
    bool chooseModule();
    void closeCompany();
    bool logOff();
    // Asks first when ask is true; false when the user stays.
    bool exitProgram(bool ask = true);
    // Unloads every child window; false when one refuses to close.
    bool closeChildren();

public Q_SLOTS:
    void mnuCompNew_Click();
    void mnuCompModify_Click();
    void mnuCompanyDetails_Click();
    void mnuCompDelete_Click();
    void mnuUsers_Click();
    void mnuBackup_Click();
    void mnuRestore_Click();
    void mnuImport_Click();
    void mnuExport_Click();
    void mnuUpdate_Click();
    void mnuCompStat_Click();
    void mnuRepair_Click();
    void mnuCompOpen_Click();
    void mnuCompClose_Click();
    void mnuChangeModule_Click();
    void mnuWorkDate_Click();
    void mnuLogOff_Click();
    void mnuExit_Click();
    void mnuTransList_Click();
    void mnuAllReports_Click();
    void mnuOvikHelp_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut = {});
    QMenu* addMenu(const QString& name, const QString& caption, QMenu* parent = nullptr);
    void buildMenus();
    void buildToolBar();
    void rebuildMasterItems();
    void rebuildTransactionItems();
    // Opens the window of that catalogue item.
    void openItem(const QString& name);
    void openWindow(const QString& handler, const QString& key, const QVariantMap& args = {});
    void refreshPanel(const QString& key);
    void updateTitle();

    QMdiArea* mdi_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QHash<QString, QLabel*> panels_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> shownMasters_;
    QList<QAction*> shownTrans_;
    QList<QIcon> icons_;
    // The window and arguments behind each item, for its state.
    struct Target {
        QString key;
        QVariantMap args;
    };
    QHash<QAction*, Target> targets_;
    bool exiting_ = false;
};

// The menu state machine, under the names the rest of the program uses.
namespace modAPI {

// Reads the user's company rights from the system database again and
// shows the Company items they grant (itemName is kept for callers).
void LoadCompMenu(const QString& itemName = {});
// Rebuilds the module's menus for the user on the open year ("LOAD").
void ModuleMenus(const QString& action, qint32 userId, qint32 modId);
// True when the Administration or System command of that key is shown.
bool LoadAdminMenu(const QString& key);
// Writes the company's name from the system database into the open year.
void UpdateFY();
// Closes the company: cnCompany, the "Mod" and "Comp" panels, the data
// source "Ovik2". The user stays signed in.
void LogOffCompany();

}  // namespace modAPI
