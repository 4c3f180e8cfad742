#include "Masters.h"

#include "Accounts.h"
#include "Catalogue.h"
#include "FormKit.h"
#include "Locks.h"
#include "MDIMain.h"
#include "MasterCommands.h"
#include "MasterDialog.h"
#include "Messages.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgAutoListProps.h"
#include "dlgFlyList.h"
#include "MasterDispatch.h"
#include "dlgEmployee.h"
#include "dlgAccount.h"
#include "dlgItem.h"
#include "dlgSPPriority.h"
#include "dlgTaxColumn.h"
#include "dlgParty.h"
#include "dlgLocation.h"
#include "dlgMaster.h"
#include "dlgNarration.h"
#include "dlgPrcCat.h"
#include "dlgUnit.h"
#include "dlgVehicle.h"
#include "dlgTabCats.h"
#include "frmGroups.h"
#include "frmMaster.h"
#include "frmPriceMatrix.h"
#include "frmPrcCats.h"
#include "frmAnCats.h"
#include "frmTaxColumns.h"
#include "dlgAnCat.h"
#include "dlgAnVal.h"
#include "dlgFlyAnCat.h"
#include "ItemGridSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <optional>

namespace ovik::masters {

namespace {

// The item, unit and price-category dialogs, and what deleting an item
// takes along.
void registerItemDialogs()
{
    // Customers and suppliers: the kind after the caption, and from the
    // vehicle dialog the owner's name.
    registerMasterDialog(keys::dlgParty, masterDialogOpener<dlgParty>([](dlgParty& d, const QString& n, const QVariant& v) {
                             QLineEdit* box = n == args::txtType ? d.txtType : n == QStringLiteral("txtName") ? d.txtName : nullptr;
                             if (box) box->setText(v.toString());
                             return box != nullptr;
                         }));
    registerMasterDialog(keys::dlgItem, masterDialogOpener<dlgItem>());
    registerMasterDialog(keys::dlgUnit, masterDialogOpener<dlgUnit>());
    registerMasterDialog(keys::dlgEmployee, masterDialogOpener<dlgEmployee>());
    // Opened by the price category list with the category's party type,
    // serial order and name.
    shell::WindowRegistry::instance().add(
        keys::dlgPrcCat,
        masterDialogOpener<dlgPrcCat>([](dlgPrcCat& d, const QString& n, const QVariant& v) {
            QLineEdit* box = n == QStringLiteral("txtPartyType") ? d.txtPartyType
                             : n == QStringLiteral("txtOrder")   ? d.txtOrder
                             : n == QStringLiteral("txtCatName") ? d.txtCatName
                                                                 : nullptr;
            if (box) box->setText(v.toString());
            return box != nullptr;
        }),
        shell::Session::Requirement{.menuKey = QStringLiteral("PriceCategories")});
    addDeleteExtras(QStringLiteral("Items"), {{}, [](const DbConn& conn, qint64 id) {
                                                  conn.execute(QStringLiteral("DELETE FROM ITEMRates WHERE ItemID = ?"), {id});
                                                  conn.execute(QStringLiteral("DELETE FROM SPPriority WHERE ItemID = ?"), {id});
                                              }});
    addDeleteExtras(QStringLiteral("Employees"), {{}, [](const DbConn& conn, qint64 id) {
                                                      conn.execute(QStringLiteral("DELETE FROM EMPSalHeads WHERE EmpID = ?"), {id});
                                                  }});
}

// An opening without a record id is a document's or voucher's "new" button:
// New's grant is checked, the id reserved on table (and, with lock, held
// under the list's lock) while the dialog is open.
shell::WindowRegistry::Opener newFromForm(const QString& lstName, const QString& table, bool lock,
                                          shell::WindowRegistry::Opener inner)
{
    return [lstName, table, lock, inner](const QVariantMap& a) {
        if (a.contains(args::strMSTSrNo)) return inner(a);
        const shell::Session& session = shell::Session::instance();
        const DbConn conn = cnCompany();
        if (!ReadMasterRights(conn, session.user().id, session.module().id, lstName).add) {
            MsgBox(QStringLiteral("You are not allowed to add records to this master."), MsgIcon::Critical);
            return;
        }
        const QString user = modData::GetStstUser().UserName;
        const modData::ReservedId reserved(conn, table, user, QStringLiteral("TabSrNo"), QStringLiteral("MasterDialog.New"));
        const qint64 id = reserved.id();
        std::optional<modData::RecordLock> held;
        if (lock) {
            held.emplace(user, lstName, id);
            if (!held->held()) return;
        }
        QVariantMap full = dialogArgs(conn, dispatchFor(lstName), lstName, id, true);
        // The caller's own settings (a preset number) come after the row's.
        QStringList order = full.value(args::SettingsOrder).toStringList();
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            if (it.key() == args::flgAdd || it.key() == args::strMSTName || it.key() == args::SettingsOrder ||
                it.key() == QStringLiteral("menuKey"))
                continue;
            full.insert(it.key(), it.value());
            if (!order.contains(it.key())) order << it.key();
        }
        full.insert(args::SettingsOrder, order);
        inner(full);
    };
}

// The account dialog; the list window may close its name box.
void registerAccountDialogs()
{
    const MasterSetting<dlgAccount> account = [](dlgAccount& d, const QString& n, const QVariant& v) {
        if (n != args::txtAccountNameEnabled) return false;
        d.txtAccountName->setEnabled(v.toBool());
        return true;
    };
    registerMasterDialog(keys::dlgAccount, newFromForm(QStringLiteral("Accounts"), QStringLiteral("TAB_AccMst"), false,
                                                       masterDialogOpener<dlgAccount>(account)));
    registerMasterDialog(keys::dlgNarration, masterDialogOpener<dlgNarration>());
    registerMasterDialog(keys::dlgLocation, masterDialogOpener<dlgLocation>());
    // The fuel-sale invoice presets the number it was given.
    const MasterSetting<dlgVehicle> number = [](dlgVehicle& d, const QString& n, const QVariant& v) {
        if (n != QStringLiteral("txtVehicleNo")) return false;
        d.txtVehicleNo->setText(v.toString());
        return true;
    };
    registerMasterDialog(keys::dlgVehicle, newFromForm(QStringLiteral("Vehicles"), QStringLiteral("TAB_Vehicles"), true,
                                                       masterDialogOpener<dlgVehicle>(number)));
    registerMasterDialog(keys::dlgMDN, masterDialogOpener<dlgMDN>());
    // One window each, brought forward when chosen again.
    shell::WindowRegistry::instance().add(keys::frmGroups, [](const QVariantMap& a) { frmGroups::open(a); });
    shell::WindowRegistry::instance().add(keys::frmPrcCats, [](const QVariantMap& a) { frmPrcCats::open(a); });
    // An account's own opening balance is no use of it (the reference check
    // passes it over) and goes with it.
    addDeleteExtras(QStringLiteral("Accounts"), {{}, [](const DbConn& conn, qint64 id) { DeleteOpeningBalance(conn, id); }});
    // A charge template's rows are the template: left behind, they would
    // come back as the rows of the next template given its id.
    addDeleteExtras(QStringLiteral("Charges"), {{}, [](const DbConn& conn, qint64 id) {
                                                    conn.execute(QStringLiteral("DELETE FROM ChargeTmpls WHERE TmplID = ?"), {id});
                                                }});
}

// The analysis categories: their window, the category dialog, the value
// and name dialog, and a document's values.
void registerAnalysisWindows()
{
    auto& registry = shell::WindowRegistry::instance();
    registry.add(keys::frmAnCats, [](const QVariantMap& a) { frmAnCats::open(a); });
    registry.add(keys::dlgAnCat, &dlgAnCat::open, shell::Session::Requirement{.needsCompany = true});
    registry.add(keys::dlgAnVal, &dlgAnVal::open, shell::Session::Requirement{.needsCompany = true});
    ItemGridSettings::registerDesigned(QStringLiteral("dlgFlyAnCat"), QStringLiteral("IG"),
                                       {{QStringLiteral("AutoList"), false}, {QStringLiteral("AutoNumbering"), false}});
    // Opened from a document, whose kind the user was granted.
    registry.add(keys::dlgFlyAnCat, &dlgFlyAnCat::open, shell::Session::Requirement{.needsCompany = true, .transactions = true});
}

}  // namespace

void registerWindows()
{
    static FlyListWindow picker;
    setFlyListPicker(&picker);
    shell::WindowRegistry::instance().add(keys::frmMaster, [](const QVariantMap& args) { frmMaster::open(args); });
    shell::WindowRegistry::instance().add(keys::dlgAutoListProps, &dlgAutoListProps::open, shell::Session::Requirement{.companyRight = 2, .needsCompany = true});
    // New of every master: the dialog of the dispatch table's New column.
    modData::setNewMasterOpener(
        [](const QString& lstName, qint64 id) { OpenMasterDialog(cnCompany(), lstName, id, true); });
    // A new record from anywhere (a list, a document, another dialog) needs
    // the list's Add right, as the list's own New does.
    modData::setNewMasterRightsCheck([](const DbConn& conn, const QString& lstName) {
        const shell::Session& session = shell::Session::instance();
        if (ReadMasterRights(conn, session.user().id, session.module().id, lstName).add) return true;
        const auto master = catalogue::masterDef(conn, lstName);
        const QString caption = master && !master->caption.trimmed().isEmpty() ? master->caption.trimmed() : lstName;
        MsgBox(QStringLiteral("You do not have the rights to add a record to %1.").arg(caption), MsgIcon::Exclamation);
        return false;
    });
    registerMasterDialog(keys::dlgMaster, masterDialogOpener<dlgMaster>());
    registerMasterDialog(keys::dlgTabCats,
                         masterDialogOpener<dlgTabCats>([](dlgTabCats& d, const QString& n, const QVariant& v) {
                             if (n != args::txtMSTName) return false;
                             d.txtMSTName->setText(v.toString());
                             return true;
                         }));
    registerItemDialogs();
    // An item's suppliers, modal over the item dialog that opens it.
    shell::WindowRegistry::instance().add(
        keys::dlgSPPriority,
        [](const QVariantMap& a) {
            QWidget* owner = QApplication::activeModalWidget();
            dlgSPPriority d(owner ? owner : MDIMain::instance());
            d.strMSTSrNo = a.value(QStringLiteral("strMSTSrNo")).toInt();
            d.txtItemName->setText(a.value(QStringLiteral("txtItemName")).toString());
            d.Form_Load();
            shell::runDialog(d);
        },
        shell::Session::Requirement{.master = QStringLiteral("Items")});
    shell::WindowRegistry::instance().add(keys::frmPriceMatrix, [](const QVariantMap& a) { frmPriceMatrix::open(a); });
    // A register's columns, one window each; they read the year's tables.
    shell::WindowRegistry::instance().add(keys::frmTaxColumns, [](const QVariantMap& a) { frmTaxColumns::open(a); },
                                          shell::Session::Requirement{.needsCompany = true});
    // A tax register's column by its key: register, number, new or rename,
    // and the current name.
    shell::WindowRegistry::instance().add(
        keys::dlgTaxColumn,
        [](const QVariantMap& a) {
            dlgTaxColumn d(MDIMain::instance());
            d.strSrNo = a.value(QStringLiteral("strSrNo")).toInt();
            d.strType = a.value(QStringLiteral("strType")).toString();
            d.flgAdd = a.value(QStringLiteral("flgAdd"), true).toBool();
            d.txtValue->setText(a.value(QStringLiteral("txtValue")).toString());
            runFromFirstBox(d);
        },
        // It writes the year's register columns: a year must be open.
        shell::Session::Requirement{.needsCompany = true});
    registerAccountDialogs();
    registerAnalysisWindows();
}

bool NewAccountFromForm()
{
    return shell::WindowRegistry::instance().open(keys::dlgAccount, {{args::flgAdd, true}, {args::strMSTName, QStringLiteral("Accounts")}});
}

bool NewVehicleFromForm(const QString& number)
{
    return shell::WindowRegistry::instance().open(
        keys::dlgVehicle, {{args::flgAdd, true}, {args::strMSTName, QStringLiteral("Vehicles")}, {QStringLiteral("txtVehicleNo"), number}});
}

bool FlyAnCat(qint64 docId, const QString& txnType)
{
    return shell::WindowRegistry::instance().open(keys::dlgFlyAnCat, {{QStringLiteral("lnMSTID"), docId},
                                                                      {QStringLiteral("strTXNType"), txnType},
                                                                      {QStringLiteral("strSource"), QStringLiteral("DOC HEADER")}});
}

}  // namespace ovik::masters
