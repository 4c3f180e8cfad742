// The form's commands besides Save: each keeps its name and calls
// DocumentCommands; the question on closing is DocumentForm's.
#include "DocumentCommands.h"
#include "FormKit.h"
#include "TradeDocForm.h"


namespace ovik::documents {

namespace {

// The form's save as a command runs it: a save that fails outright is
// reported and counts as refused.
SaveRoad saveOf(TradeDocForm* form)
{
    return [form] {
        return reportingErrors(form->objectName() + QStringLiteral(".cmdSave_Click"),
                               [form] { return form->saveDocument(); }, false);
    };
}

}  // namespace

void TradeDocForm::cmdPrint_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdPrint_Click"), [this] {
        if (doc_ && DocumentCommands::print(doc_->ref(), cnCompany(), saveOf(this), kind_.printing.noFormatSaid))
            closeLater();
    });
}

void TradeDocForm::cmdCancel_Click()
{
    // The close asks about a changed document and drops what an unsaved
    // one left.
    cancelLater();
}

void TradeDocForm::cmdAnCats_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdAnCats_Click"), [this] {
        if (doc_) DocumentCommands::analysis(doc_->ref());
    });
}

void TradeDocForm::cmdNewItem_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdNewItem_Click"), [] { DocumentCommands::newItem(); });
}

void TradeDocForm::cmdNewParty_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdNewParty_Click"),
                    [this] { DocumentCommands::newParty(kind_.picks.partyList); });
}

}  // namespace ovik::documents
