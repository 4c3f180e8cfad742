#include "Masters.h"

#include "MDIMain.h"
#include "MasterCommands.h"
#include "MasterDialog.h"
#include "RecordStore.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgAutoListProps.h"
#include "dlgFlyList.h"
#include "MasterDispatch.h"
#include "Units.h"
#include "dlgEmployee.h"
#include "dlgItem.h"
#include "dlgSPPriority.h"
#include "dlgTaxColumn.h"
#include "dlgParty.h"
#include "dlgMaster.h"
#include "dlgPrcCat.h"
#include "dlgUnit.h"
#include "dlgTabCats.h"
#include "frmMaster.h"
#include "frmPriceMatrix.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>

namespace ovik::masters {

namespace {

// The item, unit and price-category dialogs, and what deleting an item or
// a unit takes along or checks.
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
    // Units are referred to by name, which the id check does not see.
    addDeleteExtras(QStringLiteral("Units"), {[](const DbConn& conn, qint64 id) {
                                                  return UnitInUse(conn, id)
                                                             ? QStringLiteral("Can not Delete. Already Used in Other Masters")
                                                             : QString();
                                              },
                                              {}});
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
    // A tax register's column, for an opener to come: register, number,
    // new or rename, and the current name.
    shell::WindowRegistry::instance().add(
        keys::dlgTaxColumn,
        [](const QVariantMap& a) {
            dlgTaxColumn d(MDIMain::instance());
            d.strSrNo = a.value(QStringLiteral("strSrNo")).toInt();
            d.strType = a.value(QStringLiteral("strType")).toString();
            d.flgAdd = a.value(QStringLiteral("flgAdd"), true).toBool();
            d.txtValue->setText(a.value(QStringLiteral("txtValue")).toString());
            shell::runDialog(d);
        },
        // It writes the year's register columns: a year must be open.
        shell::Session::Requirement{.needsCompany = true});
}

}  // namespace ovik::masters
