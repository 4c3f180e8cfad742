#include "frmPOS.h"

#include "FormKit.h"
#include "MeterSale.h"
#include "PickBox.h"
#include "frmMeterSale.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovik::documents {

frmPOS::frmPOS(QWidget* parent) : TradeDocForm(TradeDocKinds::get(QStringLiteral("POS")), parent)
{
    txtInvDate = txtDocDate;
    // The party's page: name, address, the new-customer button, then the
    // price category, location and header account beside them.
    hideWithLabel(Text2, QStringLiteral("Contact Person"));
    hideWithLabel(txtCrLimitDays, QStringLiteral("Credit Days"));
    hideWithLabel(txtDueDate, QStringLiteral("Due Date"));
    cmdNewParty->setToolTip(QStringLiteral("New Customer"));
    const std::pair<const char*, QWidget*> moved[] = {{"Price Category", txtPriceCat}, {"Location", txtLocation}};
    for (int i = 0; i < 2; ++i) {
        const int y = i == 0 ? 30 : 750;
        if (QLabel* l = labelOf(QString::fromLatin1(moved[i].first))) {
            l->setParent(frHead[0]);
            placeTwips(l, 6100, y + 30, 1500, 285);
            l->show();
        }
        moved[i].second->setParent(frHead[0]);
        placeTwips(moved[i].second, 7700, y, 3500);
        moved[i].second->show();
    }
    txtGrandTotal->hide();
    if (QLabel* l = labelOf(QStringLiteral("Grand Total"))) l->hide();
    cmdNewItem->hide();
    // The analysis button does nothing on this form.
    disconnect(cmdAnCats, nullptr, this, nullptr);

    // The template, the lines and the charges in one frame.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    gatherInto(this, Frame2, twipsToPixels(2400), twipsToPixels(7800));
}

void frmPOS::gatherKindFields()
{
    DocumentHeader& h = document()->header();
    h.kindFields.insert(QStringLiteral("InvTime"), MeterSale::saveTime());
    h.kindFields.insert(QStringLiteral("Location"), txtLocation->text());
    // No due-date box: the invoice is due on its date.
    h.dueDate = h.docDate;
}

}  // namespace ovik::documents
