/*
 * Builds the main window and leads a run through its states: signed out, signed in, company open,
 * module chosen. The menus are made once from the catalogue; when Session reports a change,
 * applyMenuState() shows and enables the items by state and rights. An item invokes the slot named
 * after it or else opens the window registered under its key. signIn(), openCompany() and
 * chooseModule() lead forward, while closeCompany(), logOff() and exitProgram() lead back and
 * close the child windows before the connection goes.
 */
#include "MDIMain.h"

#include "ChildWindowKeys.h"
#include "ClsDSN.h"
#include "CompanyConnection.h"
#include "FormKit.h"
#include "Conversions.h"
#include "Locks.h"
#include "MenuCatalogue.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "Settings.h"
#include "SystemDb.h"
#include "ShellDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

using namespace ovik;
using namespace ovik::shell;

namespace {

// Set by the constructor and cleared by the destructor; instance() gives null outside that span.
MDIMain* g_main = nullptr;

// The item's handler: the window's slot, or the item's own name.
QString handlerOf(const MenuItem& item)
{
    // The action "mnuExit" gives "mnuExit_Click", which buildMenus() looks up among the slots and
    // openWindow() uses in error reports.
    return item.action + QStringLiteral("_Click");
}

bool isMaster(const MenuItem& item)
{
    // True for the masters the catalogue lists itself, as opposed to those rebuildMasterItems()
    // adds for a module.
    return item.menu == u"mnuMasters" && item.window == keys::frmMaster;
}

// Chooses the module with the menus the user is granted in it.
void loadModule(const ModuleEntry& module, qint32 userId)
{
    reportingErrors(QStringLiteral("modAPI.ModuleMenus"), [&] {
        // The grants are read before chooseModule() is entered, so a failed read leaves the
        // session with its former module.
        Session::instance().chooseModule(module, moduleMenuState(cnCompany(), userId, module.id));
    });
}

}  // namespace

MDIMain::MDIMain(QWidget* parent) : QMainWindow(parent)
{
    g_main = this;
    setObjectName(QStringLiteral("MDIMain"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdi_);

    const QStyle::StandardPixmap pix[] = {
        QStyle::SP_DirHomeIcon,      QStyle::SP_DriveNetIcon,     QStyle::SP_DirLinkIcon,
        QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogDetailedView, QStyle::SP_ComputerIcon,
        QStyle::SP_DriveHDIcon,      QStyle::SP_FileIcon,         QStyle::SP_ArrowRight,
        QStyle::SP_ArrowDown,        QStyle::SP_DialogApplyButton, QStyle::SP_DialogHelpButton,
        QStyle::SP_DirIcon,          QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogOpenButton};
    for (auto p : pix) icons_ << style()->standardIcon(p);

    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sbMain"));
    for (const char* k : {"Tip", "User", "Comp", "Mod", "Date"}) {
        const QString key = QString::fromLatin1(k);
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("sbMain_") + key);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(key == u"Tip" ? 240 : 90);
        // The tip takes the spare width. The permanent panels sit at the right, where a temporary
        // status message does not cover them.
        if (key == u"Tip") sb->addWidget(l, 1);
        else sb->addPermanentWidget(l);
        panels_.insert(key, l);
        // Filled at once, as a text may have been set before this window existed; the signal
        // connected below tells of later changes.
        refreshPanel(key);
    }
    connect(&rs(), &RunState::panelChanged, this, &MDIMain::refreshPanel);

    // The order counts: the tool bar takes its actions from the menus, and applyMenuState() looks
    // both menus and actions up by name.
    buildMenus();
    buildToolBar();
    connect(&Session::instance(), &Session::changed, this, &MDIMain::applyMenuState);
    applyMenuState();
    // Owned by this window through its QObject parent; its destructor takes the filter off the
    // application.
    new ChildWindowKeys(this);
    resize(1100, 720);
}

MDIMain::~MDIMain()
{
    // Another main window made meanwhile has put itself into g_main and must stay there.
    if (g_main == this) g_main = nullptr;
}

MDIMain* MDIMain::instance()
{
    return g_main;
}

QStatusBar* MDIMain::sbMain() const
{
    return statusBar();
}

QMenu* MDIMain::addMenu(const QString& name, const QString& caption, QMenu* parent)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    // place() in buildMenus() tests this map to see whether a menu already stands.
    menus_.insert(name, m);
    return m;
}

QAction* MDIMain::addItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    actions_.insert(name, a);
    return a;
}

void MDIMain::buildMenus()
{
    // The menu bar in its order; a submenu where its first item comes.
    for (const MenuDef& m : menuDefinitions())
        if (m.parent.isEmpty()) addMenu(m.name, m.caption);
    // Makes a submenu when the first item asks for it. Its parent must exist by then, as a menu of
    // the bar or a submenu placed earlier, since parents are not placed from here.
    auto place = [this](const QString& name) {
        if (menus_.contains(name)) return;
        for (const MenuDef& d : menuDefinitions())
            if (d.name == name) {
                QMenu* parent = menu(d.parent);
                if (d.separatorBefore) parent->addSeparator();
                addMenu(d.name, d.caption, parent);
            }
    };

    for (const MenuItem& item : menuCatalogue()) {
        place(item.menu);
        QList<QAction*> made;
        QMenu* in = menu(item.menu);
        if (item.separatorBefore) in->addSeparator();
        made << addItem(in, item.action, item.caption, item.shortcut);
        // The twin has the same caption, shortcut and target. applyMenuState() decides which of
        // the two shows.
        if (!item.alsoIn.isEmpty()) made << addItem(menu(item.alsoIn), item.twinAction(), item.caption, item.shortcut);
        const QByteArray slot = (handlerOf(item) + QStringLiteral("()")).toLatin1();
        // indexOfSlot() wants the whole signature, as "mnuExit_Click()", and gives -1 where there
        // is no such slot; the item then opens its window directly. Renaming a handler breaks no
        // build but cuts this link, so its name must follow the catalogue.
        const int slotIndex = metaObject()->indexOfSlot(slot.constData());
        for (QAction* a : std::as_const(made)) {
            // Recorded even where a slot handles the item, because applyMenuState() enables items
            // by their target.
            if (!item.window.isEmpty()) targets_.insert(a, Target{item.window, item.args});
            if (slotIndex >= 0) {
                const QMetaMethod handler = metaObject()->method(slotIndex);
                connect(a, &QAction::triggered, this, [this, handler] { handler.invoke(this); });
            } else if (!item.window.isEmpty()) {
                const QString name = handlerOf(item), key = item.window;
                const QVariantMap args = item.args;
                connect(a, &QAction::triggered, this, [this, name, key, args] { openWindow(name, key, args); });
            }
        }
    }
    // Made after the catalogue's items, since the module's own are appended below these lines.
    // Kept by name so that the rebuild functions can hide a line with nothing under it.
    actions_.insert(QStringLiteral("mnuShowMstSeparator"), menu(QStringLiteral("mnuMasters"))->addSeparator());
    actions_.insert(QStringLiteral("mnuShowTransSeparator"), menu(QStringLiteral("mnuTrans"))->addSeparator());
    connect(action(QStringLiteral("mnuCascade")), &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    connect(action(QStringLiteral("mnuTile")), &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);

    QMenu* win = menu(QStringLiteral("mnuWindow"));
    win->addSeparator();
    // The window list is made anew whenever the menu opens, so titles, closed windows and the
    // check mark are current.
    connect(win, &QMenu::aboutToShow, this, [this, win] {
        // actions() returns a copy, so entries can be taken out during the loop. The property
        // marks those made below and spares the fixed items.
        for (QAction* a : win->actions())
            if (a->property("ovikWindowList").toBool()) {
                win->removeAction(a);
                a->deleteLater();
            }
        for (QMdiSubWindow* w : mdi_->subWindowList()) {
            QAction* a = win->addAction(w->windowTitle());
            a->setProperty("ovikWindowList", true);
            a->setCheckable(true);
            a->setChecked(w == mdi_->activeSubWindow());
            // With w as the context object, the connection ends when that window is destroyed.
            connect(a, &QAction::triggered, w, [this, w] { mdi_->setActiveSubWindow(w); });
        }
    });
}

void MDIMain::buildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Standard"));
    toolBar_->setObjectName(QStringLiteral("tbMain"));
    toolBar_->setMovable(false);
    const QPair<const char*, QStyle::StandardPixmap> buttons[] = {
        {"mnuTransList", QStyle::SP_FileDialogDetailedView}, {"mnuAllReports", QStyle::SP_FileDialogContentsView},
        {"mnuCustomers", QStyle::SP_DirHomeIcon},            {"mnuItems", QStyle::SP_DriveHDIcon},
        {"mnuWorkDate", QStyle::SP_BrowserReload},           {"mnuExit", QStyle::SP_DialogCloseButton}};
    for (const auto& [name, pix] : buttons) {
        QAction* a = action(QString::fromLatin1(name));
        a->setIcon(style()->standardIcon(pix));
        // The button is the menu's own action, so hiding or disabling the item in applyMenuState()
        // does the same to the button.
        toolBar_->addAction(a);
    }
}

void MDIMain::rebuildMasterItems()
{
    QMenu* masters = menu(QStringLiteral("mnuMasters"));
    for (QAction* a : std::as_const(shownMasters_)) {
        // targets_ is keyed by pointer, so the entry must go before the action is deleted;
        // otherwise applyMenuState() would call setEnabled() on a deleted action.
        targets_.remove(a);
        masters->removeAction(a);
        delete a;
    }
    shownMasters_.clear();
    QStringList fixed;
    for (const MenuItem& m : menuCatalogue())
        if (isMaster(m)) fixed << m.args.value(QStringLiteral("strMSTName")).toString();
    for (const auto& [lstName, caption] : Session::instance().menus().masterItems) {
        // A master with a fixed item gets no second one. Case is ignored: with "Item" in the
        // catalogue, "ITEM" from the module is skipped.
        if (fixed.contains(lstName, Qt::CaseInsensitive)) continue;
        QAction* a = masters->addAction(caption);
        a->setObjectName(QStringLiteral("mnuShowMst"));
        a->setData(lstName);
        const QVariantMap args{{QStringLiteral("strMSTName"), lstName}};
        targets_.insert(a, Target{keys::frmMaster, args});
        connect(a, &QAction::triggered, this, [this, args] { openWindow(QStringLiteral("mnuShowMst_Click"), keys::frmMaster, args); });
        shownMasters_ << a;
    }
    action(QStringLiteral("mnuShowMstSeparator"))->setVisible(!shownMasters_.isEmpty());
}

// Works as rebuildMasterItems() does, but has no fixed items to compare with. The actions share
// the key frmTrans and differ by the DocID in their arguments.
void MDIMain::rebuildTransactionItems()
{
    QMenu* trans = menu(QStringLiteral("mnuTrans"));
    for (QAction* a : std::as_const(shownTrans_)) {
        targets_.remove(a);
        trans->removeAction(a);
        delete a;
    }
    shownTrans_.clear();
    for (const auto& [docId, name] : Session::instance().menus().docItems) {
        QAction* a = trans->addAction(name);
        a->setObjectName(QStringLiteral("mnuShowTrans"));
        a->setData(docId);
        const QVariantMap args{{QStringLiteral("DocID"), docId}};
        targets_.insert(a, Target{keys::frmTrans, args});
        connect(a, &QAction::triggered, this, [this, args] { openWindow(QStringLiteral("mnuShowTrans_Click"), keys::frmTrans, args); });
        shownTrans_ << a;
    }
    action(QStringLiteral("mnuShowTransSeparator"))->setVisible(!shownTrans_.isEmpty());
}

// Sets the menus from the session afresh and can be called repeatedly. Submenus that depend on
// their items are set after those items, and enabling comes last, once the module's own items have
// been rebuilt.
void MDIMain::applyMenuState()
{
    const Session& s = Session::instance();
    const ShellState st = s.state();
    const bool signedIn = st != ShellState::SignedOut;
    // A chosen module implies an open company, so both states count.
    const bool companyOpen = st == ShellState::CompanyOpen || st == ShellState::ModuleChosen;
    const bool module = st == ShellState::ModuleChosen;
    const ModuleMenuState& mm = s.menus();
    auto show = [this](const QString& name, bool visible) { action(name)->setVisible(visible); };

    // Company items: by the company right their rule names.
    for (const MenuItem& item : menuCatalogue()) {
        if (item.rule.companyRight > 0) show(item.action, signedIn && s.companyRight(item.rule.companyRight));
        // Items with a window are enabled by the targets_ loop at the end; this covers those
        // without one.
        if (item.window.isEmpty() && item.rule.needsCompany) action(item.action)->setEnabled(companyOpen);
    }
    // Follows its item, so it must stay below the loop that sets that item's visibility.
    menu(QStringLiteral("mnuExportMenu"))->menuAction()->setVisible(action(QStringLiteral("mnuExport"))->isVisible());
    show("mnuCompOpen", signedIn);
    show("mnuCompClose", companyOpen);
    show("mnuChangeModule", companyOpen);
    show("mnuWorkDate", companyOpen);
    show("mnuLogOff", signedIn);

    // Module menus.
    rebuildMasterItems();
    rebuildTransactionItems();
    for (const MenuItem& item : menuCatalogue()) {
        if (isMaster(item)) show(item.action, module && mm.hasMaster(item.args.value(QStringLiteral("strMSTName")).toString()));
        if (item.alsoIn.isEmpty()) continue;
        // A keyed command shows under the menu its key's row names.
        const bool inAdmin = mm.adminKeys.contains(item.rule.menuKey, Qt::CaseInsensitive);
        const bool inSystem = mm.systemKeys.contains(item.rule.menuKey, Qt::CaseInsensitive);
        const bool usualAdmin = item.menu == u"mnuAdmin";
        // With the item's usual place in mnuSystem and its key in adminKeys alone, inSystem is
        // false and inAdmin true: the item hides and its twin shows. A key in neither list hides
        // both.
        show(item.action, module && (usualAdmin ? inAdmin : inSystem));
        show(item.twinAction(), module && (usualAdmin ? inSystem : inAdmin));
    }
    menu(QStringLiteral("mnuMasters"))->menuAction()->setVisible(module && mm.masters);
    menu(QStringLiteral("mnuAdmin"))->menuAction()->setVisible(module && mm.administration);
    menu(QStringLiteral("mnuSystem"))->menuAction()->setVisible(module && mm.system);
    menu(QStringLiteral("mnuTrans"))->menuAction()->setVisible(module && mm.transactions);
    show("mnuTransList", module && mm.transactions);
    menu(QStringLiteral("mnuReports"))->menuAction()->setVisible(module && mm.reports);
    show("mnuAllReports", module && mm.reports);
    // The key that grants a quick look comes from the arguments of the item's target, not from its
    // rule.
    for (const char* q : {"mnuQCustomer", "mnuQSupplier", "mnuQItem"})
        show(QString::fromLatin1(q), module && mm.hasKey(targets_.value(action(QString::fromLatin1(q))).args.value(QStringLiteral("menuKey")).toString()));
    menu(QStringLiteral("mnuQuickLook"))->menuAction()->setVisible(
        action(QStringLiteral("mnuQCustomer"))->isVisible() || action(QStringLiteral("mnuQSupplier"))->isVisible() ||
        action(QStringLiteral("mnuQItem"))->isVisible());
    menu(QStringLiteral("mnuWindow"))->menuAction()->setVisible(signedIn);
    show("mnuTMP", companyOpen);

    // An item is enabled when its window is there and the rights open it.
    const WindowRegistry& reg = WindowRegistry::instance();
    // The requirement is asked for with the arguments, so items that share a window key can still
    // differ in the rights they need.
    for (auto it = targets_.cbegin(); it != targets_.cend(); ++it)
        it.key()->setEnabled(reg.has(it->key) && s.allows(reg.requirement(it->key, it->args)));
    updateTitle();
}

void MDIMain::openWindow(const QString& handler, const QString& key, const QVariantMap& args)
{
    // The handler's name serves the error report alone; the registry finds the window by its key.
    reportingErrors(QStringLiteral("MDIMain.") + handler, [&] {
        WindowRegistry::instance().open(key, args);
    });
}

void MDIMain::refreshPanel(const QString& key)
{
    QLabel* l = panels_.value(key);
    if (!l) return;
    // With an empty text, the tag "Open" and "ABC" in C_SName, the "Comp" label reads "ABC Open".
    const StatusPanel p = rs().panel(key);
    // "Comp" carries its state in the Tag: show the company it names.
    l->setText(key == u"Comp" && p.text.isEmpty() && !p.tag.toString().isEmpty() ? rs().C_SName + QStringLiteral(" ") +
                                                                                    p.tag.toString()
                                                                              : p.text);
    l->setToolTip(p.toolTip);
    // Busy texts change while no events are processed: paint now.
    l->repaint();
}

void MDIMain::updateTitle()
{
    const Session& s = Session::instance();
    QString t = ProgramName;
    if (s.state() == ShellState::CompanyOpen || s.state() == ShellState::ModuleChosen)
        t += QStringLiteral(" - ") + rs().C_Name + QStringLiteral(" [") + modData::ToScreenDate2(s.year().from) +
             QStringLiteral(" to ") + modData::ToScreenDate2(s.year().to) + u']';
    setWindowTitle(t);
}

// --- the steps of a run ------------------------------------------------------

bool MDIMain::signIn()
{
    return reportingErrors(QStringLiteral("MDIMain.signIn"), [&] {
        frmLogin login(this);
        if (runDialog(login) != QDialog::Accepted || !login.signedIn()) return false;
        const UserRecord u = login.user();
        // Comes before openCompany(), which leads to chooseModule(), where the modules are read by
        // the session's user id.
        Session::instance().signIn(u);
        modData::LogUserSignIn(u.id, u.name);
        rs().setWorkDate(login.workDate());
        // The result is not used: if the year cannot be opened, the user is still signed in and
        // can pick a company from the menu.
        if (login.year()) openCompany(*login.year(), login.workDate());
        applyMenuState();
        return true;
    }, false);
}

bool MDIMain::openCompany(const YearEntry& year, const QDate& workDate)
{
    return reportingErrors(QStringLiteral("MDIMain.openCompany"), [&] {
        // The date and a running restore are checked while the present company is still open, so a
        // refusal leaves it untouched.
        const QString problem = CheckWorkDate(workDate, year);
        if (!problem.isEmpty()) {
            MsgBox(problem, MsgIcon::Exclamation);
            return false;
        }
        if (YearBeingRestored(cnSystem(), year.fyid)) {
            MsgBox(kYearBeingRestored, MsgIcon::Exclamation);
            return false;
        }
        if (Session::instance().state() == ShellState::CompanyOpen || Session::instance().state() == ShellState::ModuleChosen) {
            // closeCompany() closes the children too but returns nothing, so this call is what
            // tells whether a window stayed open.
            if (!closeChildren()) return false;
            closeCompany();
        }
        const QString server = year.serverName.isEmpty() ? Config::ServerName() : year.serverName;
        // The former company is closed by now, so a failed connection leaves the user signed in
        // without a company.
        if (!modData::SetCompConnection(year.dbName(), server, Config::DBType())) return false;
        Session::instance().openCompany(year);
        // Reads the session's year, so the session is opened first. It may also change C_Name,
        // which applyMenuState() then puts into the title.
        modAPI::UpdateFY();
        rs().setWorkDate(workDate);
        applyMenuState();
        // Cancelling the module list does not undo the opening: the company stays open without a
        // module, and mnuChangeModule offers the list again.
        chooseModule();
        return true;
    }, false);
}

bool MDIMain::chooseModule()
{
    return reportingErrors(QStringLiteral("MDIMain.chooseModule"), [&] {
        if (modData::GetStstSComp().isEmpty()) return false;
        const qint32 userId = Session::instance().user().id;
        const QList<ModuleEntry> modules = GrantedModules(cnCompany(), userId);
        if (modules.isEmpty()) {
            MsgBox(QStringLiteral("No module of this company is granted to you."), MsgIcon::Exclamation);
            return false;
        }
        dlgSelModule dlg(modules, this);
        // Cancelling keeps the module chosen before, since loadModule() is what replaces it.
        if (runDialog(dlg) != QDialog::Accepted) return false;
        const auto m = dlg.selected();
        if (!m) return false;
        loadModule(*m, userId);
        // loadModule() reports its own errors, so true means that a module was picked, not that
        // its menus were read.
        return true;
    }, false);
}

bool MDIMain::closeChildren()
{
    // The windows that ask about their changes first: one kept open keeps
    // every other window open too.
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        // A window announces its question through the asksOnClose property; one without it is left
        // to closeAllSubWindows().
        if (!w->widget() || !w->widget()->property("asksOnClose").toBool()) continue;
        if (!w->close()) return false;
    }
    mdi_->closeAllSubWindows();
    // A window can still refuse to close in the call above, so the answer is taken from what is
    // left open.
    return mdi_->subWindowList().isEmpty();
}

void MDIMain::closeCompany()
{
    // A window kept open stops the step here, while the connection it works on still stands.
    if (!closeChildren()) return;
    modAPI::LogOffCompany();
    Session::instance().closeCompany();
    applyMenuState();
}

bool MDIMain::logOff()
{
    if (!closeChildren()) return false;
    const UserRecord u = Session::instance().user();
    // The user's session is removed while Session still knows the user; signOut() comes after.
    modData::RemoveUserSession(u.id, u.name);
    modAPI::LogOffCompany();
    Session::instance().signOut();
    applyMenuState();
    // Giving up the new sign-in ends the program, without a question, as nobody is signed in any
    // more.
    if (!signIn()) return exitProgram(false);
    return true;
}

bool MDIMain::exitProgram(bool ask)
{
    if (ask && MsgBox(QStringLiteral("Do you want to Exit Ovik 2.0?"), MsgIcon::Question, MsgButtons::YesNo, AppTitle) !=
                   MsgResult::Yes)
        return false;
    if (!closeChildren()) return false;
    // An error skips the rest of the clean-up and is reported, but the program still ends, because
    // the closing steps stand outside this call.
    reportingErrors(QStringLiteral("MDIMain.mnuExit_Click"), [&] {
        const UserRecord u = Session::instance().user();
        // After logOff() the state is SignedOut and the user's session has been removed already.
        if (Session::instance().state() != ShellState::SignedOut) modData::RemoveUserSession(u.id, u.name);
        modData::CloseCompConnection();
        closeConnection(kReportsConnection);
        closeConnection(kSystemConnection);
        ClsDSN::RemoveDSN(QStringLiteral("OvikSYS"));
        ClsDSN::RemoveDSN(QStringLiteral("Ovik2"));
        Session::instance().signOut();
    });
    // Must be set before close(), or closeEvent() would go through exitProgram() once more and ask
    // again.
    exiting_ = true;
    close();
    QApplication::quit();
    return true;
}

void MDIMain::closeEvent(QCloseEvent* e)
{
    // Closing by the window frame arrives with exiting_ false and goes through exitProgram().
    // After mnuExit_Click() the flag is already set, and the event is simply accepted.
    if (exiting_ || exitProgram(true)) e->accept();
    else e->ignore();
}

// --- menu handlers -----------------------------------------------------------

void MDIMain::openItem(const QString& name)
{
    // The name has to be one from the catalogue, since the result is used as it comes.
    const MenuItem* item = findMenuItem(name);
    openWindow(name + QStringLiteral("_Click"), item->window, item->args);
}

// The handlers from here to mnuAllReports_Click() take window and arguments from the catalogue
// through openItem(), so a change there needs none here.
void MDIMain::mnuCompNew_Click() { openItem(QStringLiteral("mnuCompNew")); }
void MDIMain::mnuCompModify_Click() { openItem(QStringLiteral("mnuCompModify")); }
void MDIMain::mnuCompanyDetails_Click() { openItem(QStringLiteral("mnuCompanyDetails")); }
void MDIMain::mnuCompDelete_Click() { openItem(QStringLiteral("mnuCompDelete")); }
void MDIMain::mnuUsers_Click() { openItem(QStringLiteral("mnuUsers")); }
void MDIMain::mnuBackup_Click() { openItem(QStringLiteral("mnuBackup")); }
void MDIMain::mnuRestore_Click() { openItem(QStringLiteral("mnuRestore")); }
void MDIMain::mnuImport_Click() { openItem(QStringLiteral("mnuImport")); }
void MDIMain::mnuExport_Click() { openItem(QStringLiteral("mnuExport")); }
void MDIMain::mnuUpdate_Click() { openItem(QStringLiteral("mnuUpdate")); }
void MDIMain::mnuCompStat_Click() { openItem(QStringLiteral("mnuCompStat")); }
void MDIMain::mnuTransList_Click() { openItem(QStringLiteral("mnuTransList")); }
void MDIMain::mnuAllReports_Click() { openItem(QStringLiteral("mnuAllReports")); }

void MDIMain::mnuRepair_Click()
{
    reportingErrors(QStringLiteral("MDIMain.mnuRepair_Click"), [&] {
        // The item's rule is checked at the click, before the repair touches anything.
        if (!Session::instance().allows(findMenuItem(QStringLiteral("mnuRepair"))->rule)) {
            MsgBox(QStringLiteral("You do not have the rights to repair this company."), MsgIcon::Exclamation);
            return;
        }
        RepairCompany(cnCompany());
        // What crashed year builds left behind on the server.
        const DbAdmin admin(ServerSpec::fromSettings());
        SystemDb::dropUnfinishedYears(cnSystem(), admin);
        // Unfinished years were dropped above without a question. These databases are offered by
        // name one at a time, and an answer other than Yes keeps the database.
        for (const QString& db : SystemDb::unregisteredYears(cnSystem(), admin))
            if (MsgBox(QStringLiteral("The database \"%1\" belongs to no financial year. Do you want to delete it?").arg(db),
                       MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes)
                admin.drop(db);
        MsgBox(QStringLiteral("Repair is complete."), MsgIcon::Information);
    });
}

void MDIMain::mnuCompOpen_Click()
{
    reportingErrors(QStringLiteral("MDIMain.mnuCompOpen_Click"), [&] {
        const QList<YearEntry> years = UserYears(cnSystem(), Session::instance().user().id);
        if (years.isEmpty()) {
            MsgBox(QStringLiteral("No company is open to you."), MsgIcon::Information);
            return;
        }
        dlgSelComp dlg(years, this);
        if (runDialog(dlg) != QDialog::Accepted) return;
        const auto y = dlg.selected();
        if (!y) return;
        // The working date carries over when it lies within the chosen year.
        QDate date = rs().workDate();
        // Gives today when it lies in the year and the nearer end otherwise: past the year's end
        // it is y->to, before its start y->from. std::clamp needs from to be no later than to.
        if (!CheckWorkDate(date, *y).isEmpty()) date = std::clamp(QDate::currentDate(), y->from, y->to);
        openCompany(*y, date);
    });
}

void MDIMain::mnuCompClose_Click()
{
    reportingErrors(QStringLiteral("MDIMain.mnuCompClose_Click"), [&] {
        closeCompany();
    });
}

void MDIMain::mnuChangeModule_Click()
{
    chooseModule();
}

void MDIMain::mnuWorkDate_Click()
{
    reportingErrors(QStringLiteral("MDIMain.mnuWorkDate_Click"), [&] {
        if (modData::GetStstSComp().isEmpty()) return;
        const YearEntry& y = Session::instance().year();
        dlgWorkDate dlg(rs().workDate(), y.from, y.to, this);
        if (runDialog(dlg) == QDialog::Accepted) rs().setWorkDate(dlg.date());
    });
}

void MDIMain::mnuLogOff_Click()
{
    logOff();
}

void MDIMain::mnuExit_Click()
{
    exitProgram(true);
}

void MDIMain::mnuOvikHelp_Click()
{
    reportingErrors(QStringLiteral("MDIMain.mnuOvikHelp_Click"), [&] {
        if (!modData::GetStstSComp().isEmpty() && WindowRegistry::instance().has(keys::SQLScripter))
            WindowRegistry::instance().open(keys::SQLScripter, {{QStringLiteral("DBName"), rs().CurDBName}});
        MsgBox(QStringLiteral("Work in progress."), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Help"));
    });
}

// --- modAPI ------------------------------------------------------------------

namespace modAPI {

void LoadCompMenu(const QString& itemName)
{
    Q_UNUSED(itemName);
    reportingErrors(QStringLiteral("modAPI.LoadCompMenu"), [&] {
        Session::instance().refreshUser();
    });
}

void ModuleMenus(const QString& action, qint32 userId, qint32 modId)
{
    // Case does not matter, so "load" works too; other words do nothing.
    if (action.compare(QStringLiteral("LOAD"), Qt::CaseInsensitive) != 0) return;
    // modId has to be the current module's id, as the name beside it is taken from
    // GetStstModule().
    loadModule(ModuleEntry{modId, modData::GetStstModule().ModName}, userId);
}

bool LoadAdminMenu(const QString& key)
{
    // Without a chosen module the answer is false, whatever the key.
    return Session::instance().state() == ShellState::ModuleChosen && Session::instance().menus().hasKey(key);
}

void UpdateFY()
{
    reportingErrors(QStringLiteral("modAPI.UpdateFY"), [&] {
        const QString yearName = Session::instance().year().compSName;
        // A year without a short name of its own falls back on the one in the run state.
        const QString sName = yearName.isEmpty() ? rs().C_SName : yearName;
        const QString name = updateFinancialYear(cnSystem(), cnCompany(), sName);
        // isNull() rather than isEmpty(): a null result keeps the present name, while an empty
        // text would replace it.
        if (!name.isNull()) rs().C_Name = name;
    });
}

void LogOffCompany()
{
    reportingErrors(QStringLiteral("modAPI.LogOffCompany"), [&] {
        // The session is left alone here: closeCompany() and logOff() change it after this call.
        // The "OvikSYS" entry stays as well, until exitProgram() removes it.
        modData::CloseCompConnection();
        ClsDSN::RemoveDSN(QStringLiteral("Ovik2"));
    });
}

}  // namespace modAPI
