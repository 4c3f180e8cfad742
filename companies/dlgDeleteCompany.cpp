/*
 * Walks the user through deleting a financial year: pick one from the signed-in user's years,
 * confirm, delete, and hear of any trouble. Cancelling, choosing nothing or answering other than
 * Yes ends it before DeleteYear is called.
 */
#include "dlgDeleteCompany.h"

#include "DeleteYear.h"
#include "FormKit.h"
#include "Messages.h"
#include "RunState.h"
#include "Session.h"
#include "ShellDialogs.h"

namespace ovik::companies {

void DeleteCompany(QWidget* parent)
{
    reportingErrors(QStringLiteral("MDIMain.mnuCompDelete_Click"), [&] {
        const qint32 userId = shell::Session::instance().user().id;
        const QList<shell::YearEntry> years = shell::UserYears(cnSystem(), userId);
        if (years.isEmpty()) {
            MsgBox(QStringLiteral("No company is open to you."), MsgIcon::Information);
            return;
        }
        dlgSelComp dlg(years, parent);
        if (shell::runDialog(dlg) != QDialog::Accepted) return;
        const auto year = dlg.selected();
        if (!year) return;
        if (MsgBox(DeleteYearQuestion(*year), MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return;
        // The name counts only while the company connection is valid; otherwise DeleteYear gets an
        // empty string.
        const QString openHere = cnCompany().isValid() ? rs().CurDBName : QString();
        QString fault;
        const DeleteYearResult r = DeleteYear(cnSystem(), *year, userId, openHere, &fault);
        // This result has its own message because it needs the database name and the fault text;
        // the others show DeleteYearRefusal's text, or nothing when that is empty.
        if (r == DeleteYearResult::DatabaseLeft)
            MsgBox(QStringLiteral("The financial year is deleted, but its database \"%1\" could not be removed; "
                                  "Repair offers to delete it.\n%2")
                       .arg(year->dbName(), fault),
                   MsgIcon::Exclamation);
        else if (const QString refusal = DeleteYearRefusal(r); !refusal.isEmpty())
            MsgBox(refusal, MsgIcon::Exclamation);
    });
}

}  // namespace ovik::companies
