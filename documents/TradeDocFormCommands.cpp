// The form's commands besides Save and its question on closing: each keeps
// its name and calls DocumentCommands.
#include "DocumentCommands.h"
#include "FormKit.h"
#include "TradeDocForm.h"

#include <QCloseEvent>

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
        if (doc_ && DocumentCommands::print(*doc_, cnCompany(), saveOf(this))) closeLater();
    });
}

void TradeDocForm::cmdCancel_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdCancel_Click"), [this] {
        if (doc_) DocumentCommands::cancel(*doc_, cnCompany());
    });
    // Cancel closes, whatever failed.
    closeLater();
}

void TradeDocForm::cmdAnCats_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdAnCats_Click"), [this] {
        if (doc_) DocumentCommands::analysis(*doc_);
    });
}

void TradeDocForm::cmdNewItem_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdNewItem_Click"), [] { DocumentCommands::newItem(); });
}

void TradeDocForm::cmdNewParty_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdNewParty_Click"),
                    [this] { DocumentCommands::newParty(kind_); });
}

void TradeDocForm::closeEvent(QCloseEvent* e)
{
    if (!closeDecided_ && doc_) {
        // A failure past the question still lets the form close.
        const bool close = reportingErrors(objectName() + QStringLiteral(".Form_QueryUnload"), [this] {
            return DocumentCommands::closeRequested(*doc_, cnCompany(), saveOf(this));
        }, true);
        if (!close) {
            e->ignore();
            return;
        }
        closeDecided_ = true;
    }
    DocumentForm::closeEvent(e);
}

}  // namespace ovik::documents
