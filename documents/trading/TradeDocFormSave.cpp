/*
 * Copies what the user typed in the header boxes into the document, then saves it. The Save
 * command runs saveDocument inside the error reporter. That gathers the shared header fields
 * first, then the kind's own, and passes the document to DocumentSave. The window is closed only
 * when the save reports ok.
 */
#include "DocumentSave.h"
#include "FormKit.h"
#include "PickBox.h"
#include "TradeDocForm.h"

#include <QDateEdit>
#include <QLineEdit>

namespace ovik::documents {

void TradeDocForm::gatherHeader()
{
    DocumentHeader& h = doc_->header();
    h.docDate = txtDocDate->date();
    // A date box always holds a date: a document without a due date keeps
    // none until the user sets one.
    h.dueDate = h.dueDateNull ? QDate() : txtDueDate->date();
    h.creditDays = txtCrLimitDays->text();
    const std::pair<PickBox*, PickValue*> boxes[] = {{txtPartyName, &h.party},
                                                     {txtHeaderAccount, &h.headerAccount},
                                                     {txtPriceCat, &h.priceCat},
                                                     {txtLocation, &h.location},
                                                     {txtChargeTmpl, &h.chargeTmpl}};
    // Text and Tag are taken together for each box, so the document never pairs a new text with an
    // old tag.
    for (const auto& [box, v] : boxes) {
        v->text = box->text();
        v->tag = box->Tag();
    }
    h.partyAddress = txtPartyAddress->text();
    h.consineeName = txtConsinee->text();
    h.consineeAddress = txtConAddress->text();
    h.paymentTerms = txtPTerms->text();
    h.deliveryTerms = txtDTerms->text();
    h.deliveredThru = txtMode->text();
    h.destination = txtDestination->text();
}

bool TradeDocForm::saveDocument()
{
    if (!doc_) return false;
    gatherHeader();
    gatherKindFields();
    const bool ok = DocumentSave::save(*doc_, *this, cnCompany(), strUser, kindWrites()).ok;
    // A save that returns with ok false refreshes the box too; one that throws skips this line.
    txtGrandTotal->setText(doc_->header().grandTotal);
    return ok;
}

void TradeDocForm::cmdSave_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdSave_Click"), [this] {
        if (saveDocument()) closeLater();
    });
}

}  // namespace ovik::documents
