/*
 * Narrows the referenced-document form to goods without charges or total, by hiding those widgets
 * once the base has built them. The four concrete forms differ here only in the kind code they
 * pass up.
 */
#include "frmChallan.h"

#include "FormKit.h"
#include "ItemGrid.h"
#include "LinePicks.h"
#include "NarrationPick.h"
#include "PickBox.h"
#include "RunState.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace ovik::documents {

ChallanForm::ChallanForm(const QString& code, QWidget* parent)
    : ReferencedDocForm(code, QStringLiteral("Challan No"), 255, parent)
{
    // Goods only: no charges and no total.
    IC->hide();
    hideWithLabel(txtChargeTmpl, QStringLiteral("Charge Template"));
    hideWithLabel(txtGrandTotal, QStringLiteral("Grand Total"));
}

void ChallanForm::IG_AutoListDemanded(int Row, int Col)
{
    handle("IG_AutoListDemanded", [&] {
        // The return leaves only the lambda, yet it keeps a Narration cell from reaching the unit
        // list, which every other column falls through to.
        if (Col == IG->model().ColPos(QStringLiteral("Narration"))) {
            NarrationPick::pick(IG->model(), Row, Col, rs().opt.op_var_NarrationGroupSelection, *this);
            return;
        }
        LinePicks::unitList(*document(), Row, Col, IG->CurrentTextBox(), *this);
    });
}

void ChallanForm::gatherKindFields()
{
    // The base gathers first, so nothing it gathers can overwrite what noOrderFields does.
    ReferencedDocForm::gatherKindFields();
    noOrderFields();
}

frmCBI::frmCBI(QWidget* parent) : ChallanForm(QStringLiteral("CBI"), parent)
{
}

frmCBR::frmCBR(QWidget* parent) : ChallanForm(QStringLiteral("CBR"), parent)
{
}

frmCNBI::frmCNBI(QWidget* parent) : ChallanForm(QStringLiteral("CNBI"), parent)
{
}

frmCNBR::frmCNBR(QWidget* parent) : ChallanForm(QStringLiteral("CNBR"), parent)
{
}

}  // namespace ovik::documents
