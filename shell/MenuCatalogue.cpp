/*
 * Holds the menus and their commands as two static tables and answers, from the second one, which
 * rights a window needs. Small builders turn a table line into an item, so that similar items get
 * their arguments and rule in the same way. menuRule reads the table backwards: from a window and
 * its arguments to the items that could open it, whose rules it combines. Both tables are built at
 * first use and not changed afterwards, so the references and pointers handed out stay valid while
 * the program runs.
 */
#include "MenuCatalogue.h"

namespace ovik::shell {

namespace {

using Rule = Session::Requirement;

// New Company passes 1 and needs no open company, while Modify Company passes 2 and true, so it
// needs both the right and a company.
Rule companyRight(int n, bool needsCompany = false)
{
    return Rule{.companyRight = n, .needsCompany = needsCompany};
}

// The item has no window, so menuRule passes over it: the right 9 on mnuRepair never becomes part
// of a window's rule. Texts are read as Latin-1, so captions must stay within that character set.
MenuItem command(const char* action, const char* caption, const char* shortcut, const char* menu,
                 Rule rule = {}, bool separatorBefore = false)
{
    return MenuItem{QString::fromLatin1(action), QString::fromLatin1(caption), QString::fromLatin1(shortcut),
                    QString::fromLatin1(menu), {}, {}, rule, separatorBefore, {}};
}

// The arguments also serve menuRule to tell items on one window apart. The two on frmTaxColumns
// differ only by strType, Sales or Purchase.
MenuItem opens(const char* action, const char* caption, const char* shortcut, const char* menu, QLatin1String window,
               const QVariantMap& args, Rule rule, bool separatorBefore = false)
{
    return MenuItem{QString::fromLatin1(action), QString::fromLatin1(caption), QString::fromLatin1(shortcut),
                    QString::fromLatin1(menu), window, args, rule, separatorBefore, {}};
}

// A master list with its fixed place in the Masters menu.
MenuItem master(const char* action, const char* caption, const char* list)
{
    // The list name goes in twice, as argument and as rule, so mnuUnits opens the Units list and
    // asks for the right to that same list.
    return opens(action, caption, "", "mnuMasters", keys::frmMaster,
                 {{QStringLiteral("strMSTName"), QString::fromLatin1(list)}}, Rule{.master = QString::fromLatin1(list)});
}

// A command shown by its key (OTHMST.MenuName) under the menu that the key's
// row names; admin: usually under Administration.
MenuItem keyed(const char* action, const char* caption, const char* shortcut, const char* key, QLatin1String window,
               bool admin)
{
    const QString k = QString::fromLatin1(key);
    QVariantMap args{{QStringLiteral("menuKey"), k}};
    // The list name keeps this item out of other lists' rules. With menuKey alone, opening
    // frmMaster for Units would also fit mnuChargeTypes, because an argument the caller omits
    // rules nothing out, and Units would then need the ChargeTypes key as well.
    if (window == keys::frmMaster) args.insert(QStringLiteral("strMSTName"), k);
    MenuItem i = opens(action, caption, shortcut, admin ? "mnuAdmin" : "mnuSystem", window, args, Rule{.menuKey = k});
    // The other of the two menus becomes the second place: mnuGroups has mnuAdmin first and
    // mnuSystem here, mnuPriceMatrix the reverse.
    i.alsoIn = admin ? QStringLiteral("mnuSystem") : QStringLiteral("mnuAdmin");
    return i;
}

// The flag is a bool, whose text is "true" or "false". couldBe compares texts, so a caller that
// passes the number 1 does not match.
QVariantMap adding(bool add)
{
    return {{QStringLiteral("flgAdd"), add}};
}

}  // namespace

// The name of the item's second place, empty when it has only one: mnuGroups gives
// mnuGroups_System, mnuPriceMatrix gives mnuPriceMatrix_Admin. Any alsoIn other than mnuSystem
// gets _Admin, so a third menu would need a suffix of its own.
QString MenuItem::twinAction() const
{
    if (alsoIn.isEmpty()) return {};
    return action + (alsoIn == u"mnuSystem" ? QStringLiteral("_System") : QStringLiteral("_Admin"));
}

// A submenu names its parent in the third field and stands below it, as mnuExportMenu does below
// mnuCompany, so one pass from the top meets each parent first.
const QList<MenuDef>& menuDefinitions()
{
    static const QList<MenuDef> menus = {
        {QStringLiteral("mnuCompany"), QStringLiteral("&Company"), {}},
        {QStringLiteral("mnuExportMenu"), QStringLiteral("Export"), QStringLiteral("mnuCompany")},
        {QStringLiteral("mnuMasters"), QStringLiteral("&Masters"), {}},
        {QStringLiteral("mnuAdmin"), QStringLiteral("&Administration"), {}},
        {QStringLiteral("mnuSystem"), QStringLiteral("&System"), {}},
        {QStringLiteral("mnuRegCol"), QStringLiteral("&Register Columns"), QStringLiteral("mnuAdmin"), true},
        {QStringLiteral("mnuTrans"), QStringLiteral("&Transactions"), {}},
        {QStringLiteral("mnuReports"), QStringLiteral("&Reports"), {}},
        {QStringLiteral("mnuQuickLook"), QStringLiteral("Quick Look"), QStringLiteral("mnuReports")},
        {QStringLiteral("mnuWindow"), QStringLiteral("&Window"), {}},
        {QStringLiteral("mnuHelp"), QStringLiteral("&Help"), {}},
    };
    return menus;
}

// Each item's menu must be a name from menuDefinitions. Adding an item for a window already listed
// can change what menuRule demands for it: dlgCompParam stands behind three items, one with flgAdd
// true and two with false.
const QList<MenuItem>& menuCatalogue()
{
    static const QList<MenuItem> items = {
        // Company: each item by the company right it needs.
        opens("mnuCompNew", "New Company", "Shift+F2", "mnuCompany", keys::dlgCompParam, adding(true), companyRight(1)),
        opens("mnuCompModify", "Modify Company", "Shift+F3", "mnuCompany", keys::dlgCompParam, adding(false),
              companyRight(2, true)),
        opens("mnuCompanyDetails", "Company Details", "", "mnuCompany", keys::dlgCompParam, adding(false),
              companyRight(2, true)),
        opens("mnuCompDelete", "Delete Company", "", "mnuCompany", keys::dlgDeleteCompany, {}, companyRight(3)),
        opens("mnuUsers", "&Users", "Ctrl+U", "mnuCompany", keys::frmUsers, {}, companyRight(4), true),
        opens("mnuBackup", "Backup", "Shift+F5", "mnuCompany", keys::dlgBackup, {}, companyRight(5), true),
        opens("mnuRestore", "Restore", "Shift+F6", "mnuCompany", keys::dlgRestore, {}, companyRight(6)),
        opens("mnuImport", "Import", "Shift+F7", "mnuCompany", keys::dlgImport, {}, companyRight(8, true)),
        opens("mnuExport", "To Tally Software", "", "mnuExportMenu", keys::dlgExportTally, {}, companyRight(9, true)),
        opens("mnuUpdate", "Update", "", "mnuCompany", keys::dlgUpdate, {}, companyRight(7, true)),
        opens("mnuCompStat", "Statistics", "", "mnuCompany", keys::dlgCompStat, {}, companyRight(2, true)),
        command("mnuRepair", "Repair", "", "mnuCompany", companyRight(9, true)),
        command("mnuCompOpen", "&Open Company...", "Ctrl+O", "mnuCompany", {}, true),
        command("mnuCompClose", "Close Company", "", "mnuCompany"),
        command("mnuChangeModule", "Change &Module", "", "mnuCompany"),
        command("mnuWorkDate", "Change &Working Date", "", "mnuCompany"),
        command("mnuLogOff", "&Log Off", "", "mnuCompany", {}, true),
        command("mnuExit", "E&xit", "", "mnuCompany"),

        // Masters with a fixed place, by list name.
        master("mnuUnits", "&Units", "Units"),
        master("mnuLocations", "&Locations", "Locations"),
        master("mnuSuppliers", "&Suppliers", "Suppliers"),
        master("mnuCustomers", "&Customers", "Customers"),
        master("mnuItems", "&Items", "Items"),
        master("mnuCharges", "C&harges/Taxes", "Charges"),
        master("mnuNarrations", "Na&rrations", "Narrations"),
        master("mnuVehicles", "Vehicles", "Vehicles"),
        master("mnuMDNs", "MDNs", "MDNs"),

        keyed("mnuGroups", "&Groups", "Ctrl+G", "Groups", keys::frmGroups, true),
        keyed("mnuExciseSlabs", "Excise Slabs", "", "ExciseSlabs", keys::frmExciseSlabs, true),
        keyed("mnuChargeTypes", "Charge &Types", "", "ChargeTypes", keys::frmMaster, true),
        keyed("mnuPriceMatrix", "Price &Matrix", "", "PriceMatrix", keys::frmPriceMatrix, false),
        keyed("mnuPCats", "Price &Categiries", "Ctrl+E", "PriceCategories", keys::frmPrcCats, false),
        keyed("mnuDocSettings", "Document Settings", "", "DocSettings", keys::frmDocMgmt, false),
        keyed("mnuBillOfMaterial", "&Bill of Material", "Ctrl+B", "BOM", keys::frmBOM, false),
        keyed("mnuSlabs", "Slabs", "", "Slabs", keys::frmSlabs, false),
        keyed("mnuPayrollProc", "Process Payroll", "", "Payroll", keys::frmPayroll, false),
        keyed("mnuAdjustOpDocs", "&Adjust Opening Debits/Credits.", "", "AdjustOpDocs", keys::frmOPDocs, true),
        keyed("mnuOpeningStock", "&Adjust Opening Stock", "", "OpeningStock", keys::frmOpStock, true),
        keyed("mnuAnLinks", "&Analysis Categories", "Ctrl+A", "AnLinks", keys::frmAnCats, true),
        keyed("mnuCosting", "&Costing", "", "Costing", keys::frmCosting, false),
        keyed("mnuRptDesignerAR", "Report Designer", "", "RptDesignerAR", keys::frmRptDesignerAR, false),
        // A register's columns, by the register's name.
        opens("mnuSRegCol", "&Sales", "", "mnuRegCol", keys::frmTaxColumns,
              {{QStringLiteral("strType"), QStringLiteral("Sales")}}, {}),
        opens("mnuPRegCol", "&Purchase", "", "mnuRegCol", keys::frmTaxColumns,
              {{QStringLiteral("strType"), QStringLiteral("Purchase")}}, {}),

        opens("mnuTransList", "&Transaction List", "Ctrl+T", "mnuTrans", keys::frmTrans, {}, Rule{.transactions = true}),
        opens("mnuAllReports", "&All Reports", "", "mnuReports", keys::frmReports, {}, Rule{.reports = true}),
        opens("mnuQCustomer", "Customer", "", "mnuQuickLook", keys::frmFolderParty,
              {{QStringLiteral("strPartyType"), QStringLiteral("Customer")},
               {QStringLiteral("menuKey"), QStringLiteral("FolderCustomer")}},
              Rule{.menuKey = QStringLiteral("FolderCustomer")}),
        opens("mnuQSupplier", "Supplier", "", "mnuQuickLook", keys::frmFolderParty,
              {{QStringLiteral("strPartyType"), QStringLiteral("Supplier")},
               {QStringLiteral("menuKey"), QStringLiteral("FolderSupplier")}},
              Rule{.menuKey = QStringLiteral("FolderSupplier")}),
        opens("mnuQItem", "Item", "", "mnuQuickLook", keys::frmFolderItem,
              {{QStringLiteral("menuKey"), QStringLiteral("FolderItem")}}, Rule{.menuKey = QStringLiteral("FolderItem")}),

        opens("mnuTMP", "TMP", "", "mnuWindow", keys::frmRptDesigner, {}, Rule{.needsCompany = true}),
        command("mnuCascade", "&Cascade", "", "mnuWindow", {}, true),
        command("mnuTile", "&Tile", "", "mnuWindow"),

        command("mnuOvikHelp", "Ovik Help", "F1", "mnuHelp"),
    };
    return items;
}

// Both names of an item lead to the same entry, so mnuGroups and mnuGroups_System share window,
// arguments and rule. Null when no item has the name.
const MenuItem* findMenuItem(const QString& action)
{
    // The test of alsoIn comes first because twinAction is empty for items with one place, and an
    // empty action would otherwise match the first of them.
    for (const MenuItem& i : menuCatalogue())
        if (i.action == action || (!i.alsoIn.isEmpty() && i.twinAction() == action)) return &i;
    return nullptr;
}

namespace {

// Whether an item could be what the caller opens: every argument both name
// is the same (texts compared as the lists compare names).
bool couldBe(const MenuItem& i, const QVariantMap& args)
{
    // Only the item's arguments are walked, so extra ones from the caller, such as a record id, do
    // not prevent a match.
    for (auto it = i.args.cbegin(); it != i.args.cend(); ++it) {
        // An omitted argument leaves the item possible, which makes the final rule stricter:
        // dlgCompParam without flgAdd fits all three of its items and so needs rights 1 and 2.
        if (!args.contains(it.key())) continue;
        if (args.value(it.key()).toString().compare(it.value().toString(), Qt::CaseInsensitive) != 0) return false;
    }
    return true;
}

}  // namespace

// Three outcomes: no value when no item opens the window, the combined rules when items fit, and
// otherwise the list's own rule or a refusal.
std::optional<Session::Requirement> menuRule(const QString& window, const QVariantMap& args)
{
    bool opened = false, matched = false;
    Rule r;
    // Every item the arguments leave possible: all their rules hold.
    for (const MenuItem& i : menuCatalogue()) {
        if (i.window.isEmpty() || i.window != window) continue;
        // Set before the arguments are compared, so that a window the catalogue knows but whose
        // arguments fit nothing is not mistaken for an unlisted one.
        opened = true;
        if (!couldBe(i, args)) continue;
        matched = true;
        // Without strMSTName, frmMaster fits the nine fixed lists and ChargeTypes and collects all
        // ten rules. With an empty strMSTName it fits none and ends in the refusal below.
        r.require(i.rule);
    }
    if (!opened) return std::nullopt;
    if (matched) return r;
    // A master list no fixed item names is granted by its own row.
    const QString list = args.value(QStringLiteral("strMSTName")).toString();
    // The list name is passed on as the caller wrote it, since no item supplies its own spelling.
    if (window == keys::frmMaster && !list.isEmpty()) return Rule{.master = list};
    // Here the window is known but the arguments are not, such as frmTaxColumns with a strType of
    // Stock. Returning no value instead would look the same as a window outside the menus.
    return Rule{.refused = true};
}

}  // namespace ovik::shell
