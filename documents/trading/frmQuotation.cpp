#include "frmQuotation.h"

#include "FormKit.h"
#include "Grid.h"
#include "PickBox.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace ovik::documents {

QuotationForm::QuotationForm(const QString& code, QWidget* parent)
    : ReferencedDocForm(code, QStringLiteral("Quotation No"), 50, parent)
{
    if (QLabel* l = labelOf(QStringLiteral("Charge Template"))) {
        // Its buddy makes the doubled ampersand show as one.
        l->setText(QStringLiteral("Terms && Conditions"));
        l->setBuddy(txtChargeTmpl);
        // The longer caption takes room from its box.
        placeTwips(l, 120, 2480, 1800, 285);
        placeTwips(txtChargeTmpl, 1950, 2450, 2000);
    }
    // The second page holds the custom fields in place of the consignee.
    for (QWidget* w : frHead[1]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
    grCustom->setParent(frHead[1]);
    grCustom->show();
    // Nothing to total.
    hideWithLabel(txtGrandTotal, QStringLiteral("Grand Total"));
}

frmQI::frmQI(QWidget* parent) : QuotationForm(QStringLiteral("QI"), parent)
{
}

frmQR::frmQR(QWidget* parent) : QuotationForm(QStringLiteral("QR"), parent)
{
}

}  // namespace ovik::documents
