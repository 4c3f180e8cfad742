#include "MDIMain.h"

#include "ClsDSN.h"
#include "CompanyConnection.h"
#include "Conversions.h"
#include "Locks.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "Settings.h"
#include "ShellDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

using namespace ovik;
using namespace ovik::shell;

namespace {

MDIMain* g_main = nullptr;

// Masters menu items with a fixed place, by list name.
const char* const kFixedMasters[][3] = {
    {"mnuUnits", "&Units", "Units"},         {"mnuLocations", "&Locations", "Locations"},
    {"mnuSuppliers", "&Suppliers", "Suppliers"}, {"mnuCustomers", "&Customers", "Customers"},
    {"mnuItems", "&Items", "Items"},         {"mnuCharges", "C&harges/Taxes", "Charges"},
    {"mnuNarrations", "Na&rrations", "Narrations"}, {"mnuVehicles", "Vehicles", "Vehicles"},
    {"mnuMDNs", "MDNs", "MDNs"},
};

// Commands shown by their key (OTHMST.MenuName) under the menu that the
// key's row names: action name, caption, shortcut, key, window, usual menu.
struct KeyedItem {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* key;
    const char* window;
    bool admin;
};
const KeyedItem kKeyed[] = {
    {"mnuGroups", "&Groups", "Ctrl+G", "Groups", "frmGroups", true},
    {"mnuExciseSlabs", "Excise Slabs", "", "ExciseSlabs", "frmExciseSlabs", true},
    {"mnuChargeTypes", "Charge &Types", "", "ChargeTypes", "frmMaster", true},
    {"mnuPriceMatrix", "Price &Matrix", "", "PriceMatrix", "frmPriceMatrix", false},
    {"mnuPCats", "Price &Categiries", "Ctrl+E", "PriceCategories", "frmPrcCats", false},
    {"mnuDocSettings", "Document Settings", "", "DocSettings", "frmDocMgmt", false},
    {"mnuBillOfMaterial", "&Bill of Material", "Ctrl+B", "BOM", "frmBOM", false},
    {"mnuSlabs", "Slabs", "", "Slabs", "frmSlabs", false},
    {"mnuPayrollProc", "Process Payroll", "", "Payroll", "frmPayroll", false},
    {"mnuAdjustOpDocs", "&Adjust Opening Debits/Credits.", "", "AdjustOpDocs", "frmOPDocs", true},
    {"mnuOpeningStock", "&Adjust Opening Stock", "", "OpeningStock", "frmOpStock", true},
    {"mnuAnLinks", "&Analysis Categories", "Ctrl+A", "AnLinks", "frmAnCats", true},
    {"mnuCosting", "&Costing", "", "Costing", "frmCosting", false},
    {"mnuRptDesignerAR", "Report Designer", "", "RptDesignerAR", "frmRptDesignerAR", false},
};

QString otherMenuName(const KeyedItem& k)
{
    return QString::fromLatin1(k.name) + (k.admin ? QStringLiteral("_System") : QStringLiteral("_Admin"));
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
        if (key == u"Tip") sb->addWidget(l, 1);
        else sb->addPermanentWidget(l);
        panels_.insert(key, l);
        refreshPanel(key);
    }
    connect(&rs(), &RunState::panelChanged, this, &MDIMain::refreshPanel);

    buildMenus();
    buildToolBar();
    connect(&Session::instance(), &Session::changed, this, &MDIMain::applyMenuState);
    applyMenuState();
    resize(1100, 720);
}

MDIMain::~MDIMain()
{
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
    auto window = [this](QAction* a, const QString& handler, const QString& key, const QVariantMap& args = {}) {
        targets_.insert(a, Target{key, args});
        connect(a, &QAction::triggered, this, [this, handler, key, args] { openWindow(handler, key, args); });
    };

    QMenu* comp = addMenu(QStringLiteral("mnuCompany"), QStringLiteral("&Company"));
    connect(addItem(comp, QStringLiteral("mnuCompNew"), QStringLiteral("New Company"), QStringLiteral("Shift+F2")),
            &QAction::triggered, this, &MDIMain::mnuCompNew_Click);
    connect(addItem(comp, QStringLiteral("mnuCompModify"), QStringLiteral("Modify Company"), QStringLiteral("Shift+F3")),
            &QAction::triggered, this, &MDIMain::mnuCompModify_Click);
    connect(addItem(comp, QStringLiteral("mnuCompanyDetails"), QStringLiteral("Company Details")), &QAction::triggered,
            this, &MDIMain::mnuCompanyDetails_Click);
    connect(addItem(comp, QStringLiteral("mnuCompDelete"), QStringLiteral("Delete Company")), &QAction::triggered, this,
            &MDIMain::mnuCompDelete_Click);
    comp->addSeparator();
    connect(addItem(comp, QStringLiteral("mnuUsers"), QStringLiteral("&Users"), QStringLiteral("Ctrl+U")),
            &QAction::triggered, this, &MDIMain::mnuUsers_Click);
    comp->addSeparator();
    connect(addItem(comp, QStringLiteral("mnuBackup"), QStringLiteral("Backup"), QStringLiteral("Shift+F5")),
            &QAction::triggered, this, &MDIMain::mnuBackup_Click);
    connect(addItem(comp, QStringLiteral("mnuRestore"), QStringLiteral("Restore"), QStringLiteral("Shift+F6")),
            &QAction::triggered, this, &MDIMain::mnuRestore_Click);
    connect(addItem(comp, QStringLiteral("mnuImport"), QStringLiteral("Import"), QStringLiteral("Shift+F7")),
            &QAction::triggered, this, &MDIMain::mnuImport_Click);
    QMenu* exportMenu = addMenu(QStringLiteral("mnuExportMenu"), QStringLiteral("Export"), comp);
    connect(addItem(exportMenu, QStringLiteral("mnuExport"), QStringLiteral("To Tally Software")), &QAction::triggered,
            this, &MDIMain::mnuExport_Click);
    connect(addItem(comp, QStringLiteral("mnuUpdate"), QStringLiteral("Update")), &QAction::triggered, this,
            &MDIMain::mnuUpdate_Click);
    connect(addItem(comp, QStringLiteral("mnuCompStat"), QStringLiteral("Statistics")), &QAction::triggered, this,
            &MDIMain::mnuCompStat_Click);
    connect(addItem(comp, QStringLiteral("mnuRepair"), QStringLiteral("Repair")), &QAction::triggered, this,
            &MDIMain::mnuRepair_Click);
    comp->addSeparator();
    connect(addItem(comp, QStringLiteral("mnuCompOpen"), QStringLiteral("&Open Company..."), QStringLiteral("Ctrl+O")),
            &QAction::triggered, this, &MDIMain::mnuCompOpen_Click);
    connect(addItem(comp, QStringLiteral("mnuCompClose"), QStringLiteral("Close Company")), &QAction::triggered, this,
            &MDIMain::mnuCompClose_Click);
    connect(addItem(comp, QStringLiteral("mnuChangeModule"), QStringLiteral("Change &Module")), &QAction::triggered,
            this, &MDIMain::mnuChangeModule_Click);
    connect(addItem(comp, QStringLiteral("mnuWorkDate"), QStringLiteral("Change &Working Date")), &QAction::triggered,
            this, &MDIMain::mnuWorkDate_Click);
    comp->addSeparator();
    connect(addItem(comp, QStringLiteral("mnuLogOff"), QStringLiteral("&Log Off")), &QAction::triggered, this,
            &MDIMain::mnuLogOff_Click);
    connect(addItem(comp, QStringLiteral("mnuExit"), QStringLiteral("E&xit")), &QAction::triggered, this,
            &MDIMain::mnuExit_Click);

    QMenu* masters = addMenu(QStringLiteral("mnuMasters"), QStringLiteral("&Masters"));
    for (const auto& m : kFixedMasters)
        window(addItem(masters, QString::fromLatin1(m[0]), QString::fromLatin1(m[1])),
               QString::fromLatin1(m[0]) + QStringLiteral("_Click"), QStringLiteral("frmMaster"),
               {{QStringLiteral("strMSTName"), QString::fromLatin1(m[2])}});
    actions_.insert(QStringLiteral("mnuShowMstSeparator"), masters->addSeparator());

    QMenu* admin = addMenu(QStringLiteral("mnuAdmin"), QStringLiteral("&Administration"));
    QMenu* system = addMenu(QStringLiteral("mnuSystem"), QStringLiteral("&System"));
    for (const KeyedItem& k : kKeyed) {
        QVariantMap args{{QStringLiteral("menuKey"), QString::fromLatin1(k.key)}};
        if (QLatin1String(k.window) == u"frmMaster") args.insert(QStringLiteral("strMSTName"), QString::fromLatin1(k.key));
        const QString handler = QString::fromLatin1(k.name) + QStringLiteral("_Click");
        QAction* usual = addItem(k.admin ? admin : system, QString::fromLatin1(k.name), QString::fromLatin1(k.caption),
                                 QString::fromLatin1(k.shortcut));
        QAction* other = addItem(k.admin ? system : admin, otherMenuName(k), QString::fromLatin1(k.caption),
                                 QString::fromLatin1(k.shortcut));
        window(usual, handler, QString::fromLatin1(k.window), args);
        window(other, handler, QString::fromLatin1(k.window), args);
    }
    admin->addSeparator();
    QMenu* regCol = addMenu(QStringLiteral("mnuRegCol"), QStringLiteral("&Register Columns"), admin);
    addItem(regCol, QStringLiteral("mnuSRegCol"), QStringLiteral("&Sales"));
    addItem(regCol, QStringLiteral("mnuPRegCol"), QStringLiteral("&Purchase"));

    QMenu* trans = addMenu(QStringLiteral("mnuTrans"), QStringLiteral("&Transactions"));
    QAction* list = addItem(trans, QStringLiteral("mnuTransList"), QStringLiteral("&Transaction List"), QStringLiteral("Ctrl+T"));
    targets_.insert(list, Target{QStringLiteral("frmTrans"), {}});
    connect(list, &QAction::triggered, this, &MDIMain::mnuTransList_Click);
    actions_.insert(QStringLiteral("mnuShowTransSeparator"), trans->addSeparator());

    QMenu* reports = addMenu(QStringLiteral("mnuReports"), QStringLiteral("&Reports"));
    QAction* all = addItem(reports, QStringLiteral("mnuAllReports"), QStringLiteral("&All Reports"));
    targets_.insert(all, Target{QStringLiteral("frmReports"), {}});
    connect(all, &QAction::triggered, this, &MDIMain::mnuAllReports_Click);
    QMenu* quick = addMenu(QStringLiteral("mnuQuickLook"), QStringLiteral("Quick Look"), reports);
    window(addItem(quick, QStringLiteral("mnuQCustomer"), QStringLiteral("Customer")), QStringLiteral("mnuQCustomer_Click"),
           QStringLiteral("frmFolderParty"),
           {{QStringLiteral("strPartyType"), QStringLiteral("Customer")}, {QStringLiteral("menuKey"), QStringLiteral("FolderCustomer")}});
    window(addItem(quick, QStringLiteral("mnuQSupplier"), QStringLiteral("Supplier")), QStringLiteral("mnuQSupplier_Click"),
           QStringLiteral("frmFolderParty"),
           {{QStringLiteral("strPartyType"), QStringLiteral("Supplier")}, {QStringLiteral("menuKey"), QStringLiteral("FolderSupplier")}});
    window(addItem(quick, QStringLiteral("mnuQItem"), QStringLiteral("Item")), QStringLiteral("mnuQItem_Click"),
           QStringLiteral("frmFolderItem"), {{QStringLiteral("menuKey"), QStringLiteral("FolderItem")}});

    QMenu* win = addMenu(QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    window(addItem(win, QStringLiteral("mnuTMP"), QStringLiteral("TMP")), QStringLiteral("mnuTMP_Click"),
           QStringLiteral("frmRptDesigner"));
    win->addSeparator();
    connect(addItem(win, QStringLiteral("mnuCascade"), QStringLiteral("&Cascade")), &QAction::triggered, mdi_,
            &QMdiArea::cascadeSubWindows);
    connect(addItem(win, QStringLiteral("mnuTile"), QStringLiteral("&Tile")), &QAction::triggered, mdi_,
            &QMdiArea::tileSubWindows);
    win->addSeparator();
    connect(win, &QMenu::aboutToShow, this, [this, win] {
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
            connect(a, &QAction::triggered, w, [this, w] { mdi_->setActiveSubWindow(w); });
        }
    });

    QMenu* help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    connect(addItem(help, QStringLiteral("mnuOvikHelp"), QStringLiteral("Ovik Help"), QStringLiteral("F1")),
            &QAction::triggered, this, &MDIMain::mnuOvikHelp_Click);

    // The Company items open these windows.
    const QPair<const char*, const char*> compWindows[] = {
        {"mnuCompDelete", "dlgDeleteCompany"}, {"mnuUsers", "frmUsers"},     {"mnuBackup", "dlgBackup"},
        {"mnuRestore", "dlgRestore"},          {"mnuImport", "dlgImport"},   {"mnuExport", "dlgExportTally"},
        {"mnuUpdate", "dlgUpdate"},            {"mnuCompStat", "dlgCompStat"}};
    for (const auto& [name, key] : compWindows) targets_.insert(action(QString::fromLatin1(name)), Target{QString::fromLatin1(key), {}});
    targets_.insert(action(QStringLiteral("mnuCompNew")), Target{QStringLiteral("dlgCompParam"), {{QStringLiteral("flgAdd"), true}}});
    for (const char* n : {"mnuCompModify", "mnuCompanyDetails"})
        targets_.insert(action(QString::fromLatin1(n)), Target{QStringLiteral("dlgCompParam"), {{QStringLiteral("flgAdd"), false}}});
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
        toolBar_->addAction(a);
    }
}

void MDIMain::rebuildMasterItems()
{
    QMenu* masters = menu(QStringLiteral("mnuMasters"));
    for (QAction* a : std::as_const(shownMasters_)) {
        targets_.remove(a);
        masters->removeAction(a);
        delete a;
    }
    shownMasters_.clear();
    QStringList fixed;
    for (const auto& m : kFixedMasters) fixed << QString::fromLatin1(m[2]);
    for (const auto& [lstName, caption] : Session::instance().menus().masterItems) {
        if (fixed.contains(lstName, Qt::CaseInsensitive)) continue;
        QAction* a = masters->addAction(caption);
        a->setObjectName(QStringLiteral("mnuShowMst"));
        a->setData(lstName);
        const QVariantMap args{{QStringLiteral("strMSTName"), lstName}};
        targets_.insert(a, Target{QStringLiteral("frmMaster"), args});
        connect(a, &QAction::triggered, this, [this, args] { openWindow(QStringLiteral("mnuShowMst_Click"), QStringLiteral("frmMaster"), args); });
        shownMasters_ << a;
    }
    action(QStringLiteral("mnuShowMstSeparator"))->setVisible(!shownMasters_.isEmpty());
}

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
        targets_.insert(a, Target{QStringLiteral("frmTrans"), args});
        connect(a, &QAction::triggered, this, [this, args] { openWindow(QStringLiteral("mnuShowTrans_Click"), QStringLiteral("frmTrans"), args); });
        shownTrans_ << a;
    }
    action(QStringLiteral("mnuShowTransSeparator"))->setVisible(!shownTrans_.isEmpty());
}

void MDIMain::applyMenuState()
{
    const Session& s = Session::instance();
    const ShellState st = s.state();
    const bool signedIn = st != ShellState::SignedOut;
    const bool companyOpen = st == ShellState::CompanyOpen || st == ShellState::ModuleChosen;
    const bool module = st == ShellState::ModuleChosen;
    const ModuleMenuState& mm = s.menus();
    auto show = [this](const char* name, bool visible) { action(QString::fromLatin1(name))->setVisible(visible); };

    // Company items: by the user's company rights.
    const QPair<const char*, int> rights[] = {
        {"mnuCompNew", 1},  {"mnuCompModify", 2}, {"mnuCompanyDetails", 2}, {"mnuCompStat", 2}, {"mnuCompDelete", 3},
        {"mnuUsers", 4},    {"mnuBackup", 5},     {"mnuRestore", 6},         {"mnuUpdate", 7},   {"mnuImport", 8},
        {"mnuExport", 9},   {"mnuRepair", 9}};
    for (const auto& [name, n] : rights) show(name, signedIn && s.companyRight(n));
    menu(QStringLiteral("mnuExportMenu"))->menuAction()->setVisible(action(QStringLiteral("mnuExport"))->isVisible());
    show("mnuCompOpen", signedIn);
    show("mnuCompClose", companyOpen);
    show("mnuChangeModule", companyOpen);
    show("mnuWorkDate", companyOpen);
    show("mnuLogOff", signedIn);
    action(QStringLiteral("mnuRepair"))->setEnabled(companyOpen);

    // Module menus.
    rebuildMasterItems();
    rebuildTransactionItems();
    for (const auto& m : kFixedMasters) show(m[0], module && mm.hasMaster(QString::fromLatin1(m[2])));
    for (const KeyedItem& k : kKeyed) {
        const QString key = QString::fromLatin1(k.key);
        const bool inAdmin = mm.adminKeys.contains(key, Qt::CaseInsensitive);
        const bool inSystem = mm.systemKeys.contains(key, Qt::CaseInsensitive);
        action(QString::fromLatin1(k.name))->setVisible(module && (k.admin ? inAdmin : inSystem));
        action(otherMenuName(k))->setVisible(module && (k.admin ? inSystem : inAdmin));
    }
    menu(QStringLiteral("mnuMasters"))->menuAction()->setVisible(module && mm.masters);
    menu(QStringLiteral("mnuAdmin"))->menuAction()->setVisible(module && mm.administration);
    menu(QStringLiteral("mnuSystem"))->menuAction()->setVisible(module && mm.system);
    menu(QStringLiteral("mnuTrans"))->menuAction()->setVisible(module && mm.transactions);
    show("mnuTransList", module && mm.transactions);
    menu(QStringLiteral("mnuReports"))->menuAction()->setVisible(module && mm.reports);
    show("mnuAllReports", module && mm.reports);
    for (const char* q : {"mnuQCustomer", "mnuQSupplier", "mnuQItem"})
        show(q, module && mm.hasKey(targets_.value(action(QString::fromLatin1(q))).args.value(QStringLiteral("menuKey")).toString()));
    menu(QStringLiteral("mnuQuickLook"))->menuAction()->setVisible(
        action(QStringLiteral("mnuQCustomer"))->isVisible() || action(QStringLiteral("mnuQSupplier"))->isVisible() ||
        action(QStringLiteral("mnuQItem"))->isVisible());
    menu(QStringLiteral("mnuWindow"))->menuAction()->setVisible(signedIn);
    show("mnuTMP", companyOpen);

    // An item is enabled when its window is there and the rights open it.
    const WindowRegistry& reg = WindowRegistry::instance();
    for (auto it = targets_.cbegin(); it != targets_.cend(); ++it)
        it.key()->setEnabled(reg.has(it->key) && s.allows(reg.requirement(it->key, it->args)));
    updateTitle();
}

void MDIMain::openWindow(const QString& handler, const QString& key, const QVariantMap& args)
{
    try {
        WindowRegistry::instance().open(key, args);
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.") + handler);
    }
}

void MDIMain::refreshPanel(const QString& key)
{
    QLabel* l = panels_.value(key);
    if (!l) return;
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
    try {
        frmLogin login(this);
        if (runDialog(login) != QDialog::Accepted || !login.signedIn()) return false;
        const UserRecord u = login.user();
        Session::instance().signIn(u);
        modData::SetStstUser(u.name, u.id);
        modData::LogUserSignIn(u.id, u.name);
        rs().setWorkDate(login.workDate());
        if (login.year()) openCompany(*login.year(), login.workDate());
        applyMenuState();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.signIn"));
        return false;
    }
}

bool MDIMain::openCompany(const YearEntry& year, const QDate& workDate)
{
    try {
        const QString problem = CheckWorkDate(workDate, year);
        if (!problem.isEmpty()) {
            MsgBox(problem, MsgIcon::Exclamation);
            return false;
        }
        if (Session::instance().state() == ShellState::CompanyOpen || Session::instance().state() == ShellState::ModuleChosen) {
            if (!closeChildren()) return false;
            closeCompany();
        }
        const QString server = year.serverName.isEmpty() ? Config::ServerName() : year.serverName;
        if (!modData::SetCompConnection(year.dbName(), server, Config::DBType())) return false;
        Session::instance().openCompany(year);
        modAPI::UpdateFY();
        rs().setWorkDate(workDate);
        applyMenuState();
        chooseModule();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.openCompany"));
        return false;
    }
}

bool MDIMain::chooseModule()
{
    try {
        if (modData::GetStstSComp().isEmpty()) return false;
        const qint32 userId = Session::instance().user().id;
        const QList<ModuleEntry> modules = GrantedModules(cnCompany(), userId);
        if (modules.isEmpty()) {
            MsgBox(QStringLiteral("No module of this company is granted to you."), MsgIcon::Exclamation);
            return false;
        }
        dlgSelModule dlg(modules, this);
        if (runDialog(dlg) != QDialog::Accepted) return false;
        const auto m = dlg.selected();
        if (!m) return false;
        modData::SetStstModule(m->name, m->id);
        modAPI::ModuleMenus(QStringLiteral("LOAD"), userId, m->id);
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.chooseModule"));
        return false;
    }
}

bool MDIMain::closeChildren()
{
    mdi_->closeAllSubWindows();
    return mdi_->subWindowList().isEmpty();
}

void MDIMain::closeCompany()
{
    if (!closeChildren()) return;
    modAPI::LogOffCompany();
    Session::instance().closeCompany();
    applyMenuState();
}

bool MDIMain::logOff()
{
    if (!closeChildren()) return false;
    const UserRecord u = Session::instance().user();
    modData::RemoveUserSession(u.id, u.name);
    modAPI::LogOffCompany();
    Session::instance().signOut();
    modData::SetStstUser(QString(), 0);
    applyMenuState();
    if (!signIn()) return exitProgram(false);
    return true;
}

bool MDIMain::exitProgram(bool ask)
{
    if (ask && MsgBox(QStringLiteral("Do you want to Exit Ovik 2.0?"), MsgIcon::Question, MsgButtons::YesNo, AppTitle) !=
                   MsgResult::Yes)
        return false;
    if (!closeChildren()) return false;
    try {
        const UserRecord u = Session::instance().user();
        if (Session::instance().state() != ShellState::SignedOut) modData::RemoveUserSession(u.id, u.name);
        modData::CloseCompConnection();
        closeConnection(kReportsConnection);
        closeConnection(kSystemConnection);
        ClsDSN::RemoveDSN(QStringLiteral("OvikSYS"));
        ClsDSN::RemoveDSN(QStringLiteral("Ovik2"));
        Session::instance().signOut();
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.mnuExit_Click"));
    }
    exiting_ = true;
    close();
    QApplication::quit();
    return true;
}

void MDIMain::closeEvent(QCloseEvent* e)
{
    if (exiting_ || exitProgram(true)) e->accept();
    else e->ignore();
}

// --- menu handlers -----------------------------------------------------------

void MDIMain::mnuCompNew_Click() { openWindow(QStringLiteral("mnuCompNew_Click"), QStringLiteral("dlgCompParam"), {{QStringLiteral("flgAdd"), true}}); }
void MDIMain::mnuCompModify_Click() { openWindow(QStringLiteral("mnuCompModify_Click"), QStringLiteral("dlgCompParam"), {{QStringLiteral("flgAdd"), false}}); }
void MDIMain::mnuCompanyDetails_Click() { openWindow(QStringLiteral("mnuCompanyDetails_Click"), QStringLiteral("dlgCompParam"), {{QStringLiteral("flgAdd"), false}}); }
void MDIMain::mnuCompDelete_Click() { openWindow(QStringLiteral("mnuCompDelete_Click"), QStringLiteral("dlgDeleteCompany")); }
void MDIMain::mnuUsers_Click() { openWindow(QStringLiteral("mnuUsers_Click"), QStringLiteral("frmUsers")); }
void MDIMain::mnuBackup_Click() { openWindow(QStringLiteral("mnuBackup_Click"), QStringLiteral("dlgBackup")); }
void MDIMain::mnuRestore_Click() { openWindow(QStringLiteral("mnuRestore_Click"), QStringLiteral("dlgRestore")); }
void MDIMain::mnuImport_Click() { openWindow(QStringLiteral("mnuImport_Click"), QStringLiteral("dlgImport")); }
void MDIMain::mnuExport_Click() { openWindow(QStringLiteral("mnuExport_Click"), QStringLiteral("dlgExportTally")); }
void MDIMain::mnuUpdate_Click() { openWindow(QStringLiteral("mnuUpdate_Click"), QStringLiteral("dlgUpdate")); }
void MDIMain::mnuCompStat_Click() { openWindow(QStringLiteral("mnuCompStat_Click"), QStringLiteral("dlgCompStat")); }
void MDIMain::mnuTransList_Click() { openWindow(QStringLiteral("mnuTransList_Click"), QStringLiteral("frmTrans")); }
void MDIMain::mnuAllReports_Click() { openWindow(QStringLiteral("mnuAllReports_Click"), QStringLiteral("frmReports")); }

void MDIMain::mnuRepair_Click()
{
    try {
        Session::Requirement r;
        r.companyRight = 9;
        r.needsCompany = true;
        if (!Session::instance().allows(r)) {
            MsgBox(QStringLiteral("You do not have the rights to repair this company."), MsgIcon::Exclamation);
            return;
        }
        RepairCompany(cnCompany());
        MsgBox(QStringLiteral("Repair is complete."), MsgIcon::Information);
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.mnuRepair_Click"));
    }
}

void MDIMain::mnuCompOpen_Click()
{
    try {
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
        if (!CheckWorkDate(date, *y).isEmpty()) date = std::clamp(QDate::currentDate(), y->from, y->to);
        openCompany(*y, date);
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.mnuCompOpen_Click"));
    }
}

void MDIMain::mnuCompClose_Click()
{
    try {
        closeCompany();
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.mnuCompClose_Click"));
    }
}

void MDIMain::mnuChangeModule_Click()
{
    chooseModule();
}

void MDIMain::mnuWorkDate_Click()
{
    try {
        if (modData::GetStstSComp().isEmpty()) return;
        const YearEntry& y = Session::instance().year();
        dlgWorkDate dlg(rs().workDate(), y.from, y.to, this);
        if (runDialog(dlg) == QDialog::Accepted) rs().setWorkDate(dlg.date());
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.mnuWorkDate_Click"));
    }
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
    try {
        if (!modData::GetStstSComp().isEmpty() && WindowRegistry::instance().has(QStringLiteral("SQLScripter")))
            WindowRegistry::instance().open(QStringLiteral("SQLScripter"), {{QStringLiteral("DBName"), rs().CurDBName}});
        MsgBox(QStringLiteral("Work in progress."), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Help"));
    } catch (...) {
        ErrorIn(QStringLiteral("MDIMain.mnuOvikHelp_Click"));
    }
}

// --- modAPI ------------------------------------------------------------------

namespace modAPI {

void LoadCompMenu(const QString& ItemName)
{
    Q_UNUSED(ItemName);
    try {
        Session::instance().refreshUser();
    } catch (...) {
        ErrorIn(QStringLiteral("modAPI"), QStringLiteral("LoadCompMenu"));
    }
}

void ModuleMenus(const QString& Action, qint32 UserID, qint32 MODID)
{
    try {
        if (Action.compare(QStringLiteral("LOAD"), Qt::CaseInsensitive) != 0) return;
        const ModuleMenuState state = shell::ModuleMenus(cnCompany(), UserID, MODID);
        Session::instance().chooseModule(ModuleEntry{MODID, modData::GetStstModule().ModName}, state);
    } catch (...) {
        ErrorIn(QStringLiteral("modAPI"), QStringLiteral("ModuleMenus"));
    }
}

bool LoadAdminMenu(const QString& Key)
{
    return Session::instance().state() == ShellState::ModuleChosen && Session::instance().menus().hasKey(Key);
}

void UpdateFY()
{
    try {
        const QString yearName = Session::instance().year().compSName;
        const QString sName = yearName.isEmpty() ? rs().C_SName : yearName;
        const QString name = shell::UpdateFY(cnSystem(), cnCompany(), sName);
        if (!name.isNull()) rs().C_Name = name;
    } catch (...) {
        ErrorIn(QStringLiteral("modAPI"), QStringLiteral("UpdateFY"));
    }
}

void LogOffCompany()
{
    try {
        modData::CloseCompConnection();
        ClsDSN::RemoveDSN(QStringLiteral("Ovik2"));
    } catch (...) {
        ErrorIn(QStringLiteral("modAPI"), QStringLiteral("LogOffCompany"));
    }
}

}  // namespace modAPI
