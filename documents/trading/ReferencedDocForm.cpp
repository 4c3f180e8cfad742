/*
 * Adds a reference number and date to the trade document form and moves them between the boxes and
 * the document's header. The constructor relabels and hides inherited controls and places the two
 * boxes; showKindFields fills them and gatherKindFields writes them back. Kinds differ in whether
 * the extension row also carries the reference, which both methods allow for.
 */
#include "ReferencedDocForm.h"

#include "Conversions.h"
#include "FormKit.h"
#include "PickBox.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace ovik::documents {

namespace {
int px(int twips)
{
    return twipsToPixels(twips);
}
}  // namespace

ReferencedDocForm::ReferencedDocForm(const QString& code, const QString& numberCaption, int referenceLength,
                                     QWidget* parent)
    : TradeDocForm(TradeDocKinds::get(code), parent)
{
    if (QLabel* l = labelOf(QStringLiteral("Invoice No"))) l->setText(numberCaption);
    txtDocDate->setObjectName(kind().layout.dateBox);
    hideWithLabel(Text2, QStringLiteral("Contact Person"));
    hideWithLabel(txtHeaderAccount, QStringLiteral("Header Account"));
    hideWithLabel(txtCrLimitDays, QStringLiteral("Credit Days"));
    QFrame* p = frHead[0];
    auto* l15 = new QLabel(QStringLiteral("Referance"), p);
    l15->setGeometry(px(6100), px(60), px(1500), px(285));
    txtReferance = lineEdit(p, QStringLiteral("txtReferance"));
    txtReferance->setGeometry(px(7700), px(30), px(3500), px(315));
    txtReferance->setMaxLength(referenceLength);
    auto* l5 = new QLabel(QStringLiteral("Referance Date"), p);
    l5->setGeometry(px(6100), px(420), px(1500), px(285));
    txtRefDate = dateEdit(p, QStringLiteral("txtRefDate"));
    txtRefDate->setCalendarPopup(true);
    txtRefDate->setProperty("ovikDatePicker", true);
    txtRefDate->setGeometry(px(7700), px(390), px(1600), px(315));
    // textEdited fires for the user's typing but not for setText, so filling the box in
    // showKindFields does not mark the document as modified.
    connect(txtReferance, &QLineEdit::textEdited, this, [this] {
        if (document()) document()->setModified(true);
    });
}

void ReferencedDocForm::showKindFields()
{
    const DocumentHeader& h = document()->header();
    // The extension row's reference, where the kind keeps one, wins.
    const QVariant no = h.kindFields.value(QStringLiteral("RefNo"));
    const QVariant date = h.kindFields.value(QStringLiteral("RefDate"));
    // A missing key gives a null value and falls back to the header's number; an empty text that
    // is not null is shown as it is.
    txtReferance->setText(no.isNull() ? h.refNo : no.toString());
    // Set before the date, because the box forces its date into the allowed range. With a minDate
    // in 2024, references back to 1924 can be shown.
    if (h.minDate.isValid()) txtRefDate->setMinimumDate(h.minDate.addYears(-100));
    const QDate shown = !date.isNull() && date.toDate().isValid() ? date.toDate() : h.refDate;
    // The date box cannot be empty, so the document's own date stands in when neither place holds
    // a valid one.
    txtRefDate->setDate(shown.isValid() ? shown : h.docDate);
}

void ReferencedDocForm::gatherKindFields()
{
    DocumentHeader& h = document()->header();
    h.refNo = txtReferance->text();
    h.refDate = txtRefDate->date();
    // The header fields above are filled for both sorts of kind; this decides only about the
    // extension row's copy.
    if (kind().loading.extensionReference) {
        h.kindFields.insert(QStringLiteral("RefNo"), h.refNo);
        h.kindFields.insert(QStringLiteral("RefDate"), h.refDate);
    } else {
        // The header holds it; the extension row keeps it NULL.
        h.kindFields.remove(QStringLiteral("RefNo"));
        h.kindFields.remove(QStringLiteral("RefDate"));
    }
}

void ReferencedDocForm::noOrderFields()
{
    DocumentHeader& h = document()->header();
    // These are nulls that still carry their type, so the keys are present but hold no order
    // number or date. PartyCode is only added when absent, which keeps a value already there.
    h.kindFields.insert(QStringLiteral("PONo"), QVariant(QMetaType(QMetaType::QString)));
    h.kindFields.insert(QStringLiteral("PODate"), QVariant(QMetaType(QMetaType::QDate)));
    if (!h.kindFields.contains(QStringLiteral("PartyCode")))
        h.kindFields.insert(QStringLiteral("PartyCode"), QStringLiteral(""));
}

}  // namespace ovik::documents
