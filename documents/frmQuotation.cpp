#include "frmQuotation.h"

#include "Conversions.h"
#include "FormKit.h"
#include "Grid.h"
#include "PickBox.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovik::documents {

namespace {

int px(int twips)
{
    return twipsToPixels(twips);
}

// The label of the form's that reads text.
QLabel* labelOf(QWidget* form, const QString& text)
{
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == text) return l;
    return nullptr;
}

void hideWithLabel(QWidget* box, const QString& label)
{
    box->hide();
    if (QLabel* l = labelOf(box->parentWidget(), label)) l->hide();
}

}  // namespace

QuotationForm::QuotationForm(const QString& code, QWidget* parent) : TradeDocForm(TradeDocKinds::get(code), parent)
{
    if (QLabel* l = labelOf(this, QStringLiteral("Invoice No"))) l->setText(QStringLiteral("Quotation No"));
    if (QLabel* l = labelOf(this, QStringLiteral("Charge Template"))) {
        // Its buddy makes the doubled ampersand show as one.
        l->setText(QStringLiteral("Terms && Conditions"));
        l->setBuddy(txtChargeTmpl);
    }
    // The customer page: name, address, the reference, its date and the due
    // date; no contact, header account or credit days.
    hideWithLabel(Text2, QStringLiteral("Contact Person"));
    hideWithLabel(txtHeaderAccount, QStringLiteral("Header Account"));
    hideWithLabel(txtCrLimitDays, QStringLiteral("Credit Days"));
    QFrame* p = frHead[0];
    auto* l15 = new QLabel(QStringLiteral("Referance"), p);
    l15->setGeometry(px(6100), px(60), px(1500), px(285));
    txtReferance = lineEdit(p, QStringLiteral("txtReferance"));
    txtReferance->setGeometry(px(7700), px(30), px(3500), px(315));
    txtReferance->setMaxLength(50);
    auto* l5 = new QLabel(QStringLiteral("Referance Date"), p);
    l5->setGeometry(px(6100), px(420), px(1500), px(285));
    txtRefDate = dateEdit(p, QStringLiteral("txtRefDate"));
    txtRefDate->setCalendarPopup(true);
    txtRefDate->setProperty("ovikDatePicker", true);
    txtRefDate->setGeometry(px(7700), px(390), px(1600), px(315));
    // The second page holds the custom fields in place of the consignee.
    for (QWidget* w : frHead[1]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
    grCustom->setParent(frHead[1]);
    grCustom->show();
    // Nothing to total.
    txtGrandTotal->hide();
    if (QLabel* l = labelOf(this, QStringLiteral("Grand Total"))) l->hide();
    connect(txtReferance, &QLineEdit::textEdited, this, [this] {
        if (document()) document()->setModified(true);
    });
}

void QuotationForm::showKindFields()
{
    const DocumentHeader& h = document()->header();
    txtReferance->setText(h.refNo);
    if (h.minDate.isValid()) txtRefDate->setMinimumDate(h.minDate.addYears(-100));
    txtRefDate->setDate(h.refDate.isValid() ? h.refDate : h.docDate);
}

void QuotationForm::gatherKindFields()
{
    DocumentHeader& h = document()->header();
    h.refNo = txtReferance->text();
    h.refDate = txtRefDate->date();
    // The reference lives in the header; the extension row keeps it NULL.
    h.kindFields.remove(QStringLiteral("RefNo"));
    h.kindFields.remove(QStringLiteral("RefDate"));
}

frmQI::frmQI(QWidget* parent) : QuotationForm(QStringLiteral("QI"), parent)
{
}

frmQR::frmQR(QWidget* parent) : QuotationForm(QStringLiteral("QR"), parent)
{
}

}  // namespace ovik::documents
