#include "Payroll.h"

#include "Grades.h"
#include "MasterDialog.h"
#include "SalHeads.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgFormula.h"
#include "dlgGrade.h"
#include "dlgPayroll.h"
#include "dlgSalHeads.h"
#include "dlgSlab.h"
#include "frmPayroll.h"
#include "frmSlabs.h"

namespace ovik::payroll {

void registerWindows()
{
    auto& registry = shell::WindowRegistry::instance();
    // The menu item names the list's rule; its dialog opens under the same.
    registry.add(keys::frmSlabs, [](const QVariantMap& a) { frmSlabs::open(a); });
    const shell::Session::Requirement slabs{.needsCompany = true, .menuKey = QStringLiteral("Slabs")};
    registry.add(keys::dlgSlab, masters::masterDialogOpener<dlgSlab>(), slabs);

    // The payroll months: the list opens a month under its lock.
    registry.add(keys::frmPayroll, [](const QVariantMap& a) { frmPayroll::open(a); });
    registry.add(
        keys::dlgPayroll,
        [](const QVariantMap& a) {
            dlgPayroll d;
            d.flgAdd = a.value(masters::args::flgAdd, true).toBool();
            d.strMSTSrNo = a.value(masters::args::strMSTSrNo).toInt();
            d.strCloseFlag = a.value(QStringLiteral("strCloseFlag"), QStringLiteral("N")).toString();
            d.Form_Load();
            shell::runDialog(d);
        },
        shell::Session::Requirement{.needsCompany = true, .menuKey = QStringLiteral("Payroll")});

    // Salary heads and grades: New and Edit of the master list.
    masters::registerMasterDialog(keys::dlgSalHeads, masters::masterDialogOpener<dlgSalHeads>());
    masters::registerMasterDialog(keys::dlgGrade, masters::masterDialogOpener<dlgGrade>());
    registerSalHeadDelete();
    registerGradeDelete();
    // The builder on its own: a formula in "txtFormula", the result in FormulaResult().
    registry.add(
        keys::dlgFormula,
        [](const QVariantMap& a) {
            dlgFormula d;
            d.setFormula(a.value(QStringLiteral("txtFormula")).toString());
            shell::runDialog(d);
        },
        shell::Session::Requirement{.needsCompany = true});
}

}  // namespace ovik::payroll
