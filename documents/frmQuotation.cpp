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

QuotationForm::QuotationForm(const QString& code, QWidget* parent) : TradeDocForm(TradeDocKinds::get(code), parent)
{
    if (QLabel* l = labelOf(QStringLiteral("Invoice No"))) l->setText(QStringLiteral("Quotation No"));
    if (QLabel* l = labelOf(QStringLiteral("Charge Template"))) {
        // Its buddy makes the doubled ampersand show as one.
        l->setText(QStringLiteral("Terms && Conditions"));
        l->setBuddy(txtChargeTmpl);
    }
    // The customer page: name, address, the reference, its date and the due
    // date; no contact, header account or credit days.
    hideWithLabel(Text2, QStringLiteral("Contact Person"));
    hideWithLabel(txtHeaderAccount, QStringLiteral("Header Account"));
    hideWithLabel(txtCrLimitDays, QStringLiteral("Credit Days"));
    addReferenceBoxes();
    // The second page holds the custom fields in place of the consignee.
    for (QWidget* w : frHead[1]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
    grCustom->setParent(frHead[1]);
    grCustom->show();
    // Nothing to total.
    hideWithLabel(txtGrandTotal, QStringLiteral("Grand Total"));
}

void QuotationForm::showKindFields()
{
    showReference();
}

void QuotationForm::gatherKindFields()
{
    gatherReference();
    // The reference lives in the header; the extension row keeps it NULL.
    DocumentHeader& h = document()->header();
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
