/*
 * Builds the widgets shared by the bill and costing windows, and the base dialog of the costing
 * ones. CostingDialog owns the name and bill boxes and checks them, while a derived window
 * supplies billPicked to react to a new bill. The bill's id travels in the tag of txtBOMName, its
 * name in the text.
 */
#include "InventoryForms.h"

#include "BomStore.h"
#include "BoxRules.h"
#include "Costings.h"
#include "FormKit.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace ovik;
using namespace ovik::inventory;

namespace ovik::inventory {

QLabel* gridHeading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

QLineEdit* gridTotalBox(QWidget* parent, const QString& name)
{
    QLineEdit* e = lineEdit(parent, name, 15);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    e->setFixedWidth(twipsToPixels(1665));
    return e;
}

QFont docCaptionFont()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    f.setUnderline(true);
    return f;
}

// The cursor is moved before the range check, so it is right even when 0 is returned. With current
// 3, row 5 and 8 rows, the result is 3 and current becomes 5; if the grid then shrinks to 4 rows
// and the cursor goes to 2, the old 5 is out of range and the result is 0.
int lineLeft(int& current, int row, int rows)
{
    const int left = current;
    current = row;
    return left >= 1 && left <= rows ? left : 0;
}

}  // namespace ovik::inventory

CostingDialog::CostingDialog(QWidget* parent, const QString& name) : MasterDialogBase(parent, name, QStringLiteral("COST"))
{
    setOptions(OnePage | NoStatus | NoControlBox);
    strTabName = QStringLiteral("COST");
    setWindowTitle(QStringLiteral("Costing"));
    // Sizes are in twips, 1440 to the inch, so 11880 is 8.25 inches.
    setFixedSize(twipsToPixels(11880), twipsToPixels(7605));
    lblDocCaption = new QLabel(QStringLiteral("Costing (From Price Categories)"), this);
    lblDocCaption->setObjectName(QStringLiteral("lblDocCaption"));
    lblDocCaption->setFont(docCaptionFont());
    // The frame is filled here but put in no layout of the dialog; upperFrame() hands it to the
    // derived window.
    upper_ = new QGroupBox(this);
    txtCostName = lineEdit(upper_, QStringLiteral("txtCostName"));
    txtBOMName = new PickBox(upper_, QStringLiteral("txtBOMName"));
    txtBOMName->setDoubleClickOpens(false);
    auto* g = new QGridLayout(upper_);
    g->addWidget(new QLabel(QStringLiteral("Name"), upper_), 0, 0);
    g->addWidget(txtCostName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("BOM Name"), upper_), 1, 0);
    g->addWidget(txtBOMName, 1, 1);
    setTabOrder(txtCostName, txtBOMName);
    rules->apply({
        {txtCostName, BoxKind::Plain, OnLeave::Nothing, 50},
        {txtBOMName, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { txtBOMName_KeyDown(); }},
    });
}

void CostingDialog::txtBOMName_KeyDown()
{
    reportingErrors(location(QStringLiteral("txtBOMName_KeyDown")), [this] {
        modData::SetListEx(this, txtBOMName);
        const QString key = rs().FlyListKey;
        // No bill picked: the box, its tag and the lines stay.
        if (key.isEmpty()) return;
        // The tag is set before billPicked, so that the override can read the new bill's id from
        // it.
        txtBOMName->setTag(key);
        billPicked();
    });
}

bool CostingDialog::IsDuplicate()
{
    // The dialog's own record id is passed along so that a costing does not clash with itself.
    if (!IsDuplicateCosting(cnCompany(), txtCostName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(kBomDuplicate, txtCostName);
}

bool CostingDialog::IsValidate()
{
    // The first empty box in this order gets the refusal, and a name of blanks counts as empty.
    // The bill is judged by its text here; checkHeader judges it by its id at the save.
    QWidget* empty = txtCostName->text().trimmed().isEmpty() ? static_cast<QWidget*>(txtCostName)
                     : txtBOMName->text().isEmpty()         ? static_cast<QWidget*>(txtBOMName)
                                                            : nullptr;
    if (!empty) return true;
    refuse(kBomEmpty, QString(), empty);
    return false;
}
