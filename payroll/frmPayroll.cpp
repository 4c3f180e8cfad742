/*
 * Lists the payroll months by handing SimpleListWindow a filled-in spec, and prints the pay slip
 * of the current month. Printing goes through a replaceable function that setPaySlipPrinter stores
 * for the whole program, so this window needs no knowledge of the report behind it.
 */
#include "frmPayroll.h"

#include "FormKit.h"
#include "PayrollMonth.h"
#include "RunState.h"
#include "WindowKeys.h"
#include "frmSlabs.h"

#include <QAbstractItemModel>
#include <QTableView>

using namespace ovik;
using namespace ovik::payroll;

namespace ovik::payroll {
namespace {
PaySlipPrinter& printer()
{
    // Built on first use, so a printer can be set at any point of the program's start. It begins
    // as an empty function.
    static PaySlipPrinter p;
    return p;
}
}  // namespace

void setPaySlipPrinter(PaySlipPrinter p)
{
    printer() = std::move(p);
}
}  // namespace ovik::payroll

namespace {

SimpleListSpec payrollList(frmPayroll* self)
{
    SimpleListSpec s;
    s.name = QStringLiteral("frmPayroll");
    s.caption = QStringLiteral("Payroll");
    s.select = &PayrollListSelect;
    // A third of the width each, as the slab list.
    s.widths = &frmSlabs::columnWidths;
    s.dialogKey = keys::dlgPayroll;
    s.dialogArgs = [](const QTableView& list, int row) {
        // Without a row the dialog gets "N"; otherwise the flag is the text in column 2 of the
        // chosen row, so the select must keep it in that position.
        const QString flag = row < 0 ? QStringLiteral("N") : list.model()->index(row, 2).data().toString();
        return QVariantMap{{QStringLiteral("strCloseFlag"), flag}};
    };
    s.lockName = QStringLiteral("Payroll");
    s.idTable = QStringLiteral("PayMST");
    s.idColumn = QStringLiteral("PayID");
    s.confirmation = QStringLiteral("This will delete this Payroll and its dependents.");
    s.remove = &DeletePayMonth;
    // The spec is built before the base window is constructed, so self is merely stored here and
    // is used when the button is clicked.
    s.extraButtons = {{QStringLiteral("cmdPrint"), QStringLiteral("&Print"), [self] { self->cmdPrint_Click(); }}};
    return s;
}

}  // namespace

frmPayroll::frmPayroll(QWidget* parent) : SimpleListWindow(parent, payrollList(this)) {}

frmPayroll::~frmPayroll() = default;

void frmPayroll::cmdPrint_Click()
{
    reportingErrors(QStringLiteral("frmPayroll.cmdPrint_Click"), [this] {
        const qint64 id = currentId();
        if (id <= 0) return;
        const DbConn conn = cnCompany();
        const auto payFor = PayForOf(conn, id);
        if (!payFor) return;
        // Calling an empty std::function throws, hence the test; the selection isn't composed
        // either when no printer is set.
        if (printer()) printer()(QStringLiteral("frmPayroll"), QStringLiteral("PaySlip"), 0, QString(), QString(), PaySlipSelection(conn, *payFor));
    });
}
