#include "frmOrder.h"

#include "DocumentTotals.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "PickBox.h"

#include <QLabel>
#include <QLineEdit>

namespace ovik::documents {

OrderForm::OrderForm(const QString& code, QWidget* parent)
    : ReferencedDocForm(code, QStringLiteral("Order No"), 255, parent)
{
    // No charges and no total: the line amounts are the order's figures.
    IC->hide();
    hideWithLabel(txtChargeTmpl, QStringLiteral("Charge Template"));
    hideWithLabel(txtGrandTotal, QStringLiteral("Grand Total"));
}

void OrderForm::SetIGTotal(int Row)
{
    // A failure is reported by the rule under the form's name.
    if (document()) documents::SetIGTotal(*document(), Row);
}

frmPOI::frmPOI(QWidget* parent) : OrderForm(QStringLiteral("POI"), parent)
{
}

frmPOR::frmPOR(QWidget* parent) : OrderForm(QStringLiteral("POR"), parent)
{
}

}  // namespace ovik::documents
