// The form's checks before a save and the totals Save recomputes as it
// takes the focus; the rules are the engine's (DocumentChecks,
// DocumentTotals).
#include "TradeDocForm.h"

#include "DocumentChecks.h"
#include "DocumentTotals.h"
#include "FormKit.h"

#include <QLineEdit>

namespace ovik::documents {

bool TradeDocForm::IsDuplicate()
{
    // No document open: no number that may be saved.
    if (!doc_) return true;
    return DocumentChecks::IsDuplicate(*doc_, *this, cnCompany());
}

bool TradeDocForm::IsValidate()
{
    if (!doc_) return false;
    return DocumentChecks::IsValidate(*doc_, *this, cnCompany());
}

void TradeDocForm::cmdSave_GotFocus()
{
    handle("cmdSave_GotFocus", [&] { txtGrandTotal->setText(DocumentTotals(*doc_).afterTemplate()); });
}

}  // namespace ovik::documents
