/*
 * Creates, lays out, clears, fills and reads back the boxes that two record dialogs have in
 * common. The make methods must run first, since the layout and rule methods use the pointers they
 * set. After that, showItemRow and gatherItemRow carry a NarrRow to the boxes and back. An account
 * box holds two things, the name as its text and the id as its tag, and only the tag is read back.
 * The group and register column boxes are read back by their text.
 */
#include "ItemBoxesDialog.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Items.h"
#include "PickBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

// Qt's default tab order follows the order in which widgets are created, so moving these lines or
// the calls to the make methods can change how Tab moves through the dialog.
void ItemBoxesDialog::makeGeneralBoxes()
{
    txtItemCode = lineEdit(this, QStringLiteral("txtItemCode"));
    txtItemName = lineEdit(this, QStringLiteral("txtItemName"));
    txtItemDesc = new QPlainTextEdit(this);
    txtItemDesc->setObjectName(QStringLiteral("txtItemDesc"));
    // Without this, Tab would insert a tab character into the description instead of moving on.
    txtItemDesc->setTabChangesFocus(true);
    txtItemCat = new PickBox(this, QStringLiteral("txtItemCat"));
}

void ItemBoxesDialog::makeAccountBoxes()
{
    txtSalesAcc = new PickBox(this, QStringLiteral("txtSalesAcc"));
    txtSTaxColumn = new PickBox(this, QStringLiteral("txtSTaxColumn"));
    txtPurchaseAcc = new PickBox(this, QStringLiteral("txtPurchaseAcc"));
    txtPTaxColumn = new PickBox(this, QStringLiteral("txtPTaxColumn"));
    for (PickBox* b : {txtSalesAcc, txtPurchaseAcc}) {
        b->setClearsOnCtrlDelete(true);
        // "0" stands for no account, and gatherItemRow reads it back as id 0.
        b->setTag(QStringLiteral("0"));
    }
}

QFormLayout* ItemBoxesDialog::generalRows() const
{
    auto* general = new QFormLayout;
    general->addRow(QStringLiteral("Code"), txtItemCode);
    general->addRow(QStringLiteral("Item Name"), txtItemName);
    general->addRow(QStringLiteral("Description"), txtItemDesc);
    auto* group = new QHBoxLayout;
    group->addWidget(txtItemCat);
    // None of the make methods here creates cmdNewGroup, so it has to exist before this is called.
    group->addWidget(cmdNewGroup);
    general->addRow(QStringLiteral("Group"), group);
    return general;
}

QFormLayout* ItemBoxesDialog::accountRows(bool sales) const
{
    auto* rows = new QFormLayout;
    rows->addRow(sales ? QStringLiteral("Sales Account") : QStringLiteral("Purchase Account"),
                 sales ? txtSalesAcc : txtPurchaseAcc);
    rows->addRow(QStringLiteral("Register Column"), sales ? txtSTaxColumn : txtPTaxColumn);
    return rows;
}

QList<BoxSpec> ItemBoxesDialog::generalRules()
{
    // The lambdas hold this and call pure virtual methods, so the dialog's own check runs. The
    // rules must therefore not be used after the dialog is gone.
    return {
        {txtItemCode, BoxKind::Plain, OnLeave::Trim, 20, [this] { txtItemCode_Validate(); }},
        {txtItemName, BoxKind::Plain, OnLeave::Trim, 40, [this] { txtItemName_Validate(); }},
        {txtItemDesc, BoxKind::Plain, OnLeave::Trim, 255},
        {txtItemCat, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtItemCat, "txtItemCat_KeyDown", false)},
    };
}

QList<BoxSpec> ItemBoxesDialog::accountRules()
{
    return {
        {txtSalesAcc, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtSalesAcc, "txtSalesAcc_KeyDown", true)},
        {txtSTaxColumn, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtSTaxColumn, "txtSTaxColumn_KeyDown", false)},
        {txtPurchaseAcc, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtPurchaseAcc, "txtPurchaseAcc_KeyDown", true)},
        {txtPTaxColumn, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtPTaxColumn, "txtPTaxColumn_KeyDown", false)},
    };
}

void ItemBoxesDialog::clearItemBoxes()
{
    txtItemCode->setText(QString());
    txtItemName->setText(QString());
    for (PickBox* b : {txtItemCat, txtSalesAcc, txtSTaxColumn, txtPurchaseAcc, txtPTaxColumn}) b->setText(QString());
    txtItemDesc->setPlainText(QString());
    // Emptying the text alone would leave the tags of the previous record behind.
    for (PickBox* b : {txtItemCat, txtSTaxColumn, txtPTaxColumn}) b->setTag(QString());
    txtSalesAcc->setTag(QStringLiteral("0"));
    txtPurchaseAcc->setTag(QStringLiteral("0"));
}

void ItemBoxesDialog::showItemRow(const DbConn& conn, const NarrRow& row, bool keepTextOfUnknownAccount)
{
    txtItemCode->setText(row.code);
    txtItemName->setText(row.name);
    txtItemDesc->setPlainText(row.desc);
    txtItemCat->setText(row.group);
    txtSTaxColumn->setText(row.sRegCol);
    txtPTaxColumn->setText(row.pRegCol);
    txtSalesAcc->setTag(QString::number(row.sAccId));
    txtPurchaseAcc->setTag(QString::number(row.pAccId));
    // The tag set above always follows the record, even when the id has no name. With
    // keepTextOfUnknownAccount the box can thus go on showing its earlier text beside the new id;
    // without it, an id of 0 empties the box.
    for (auto [box, id] : {std::pair{txtSalesAcc, row.sAccId}, std::pair{txtPurchaseAcc, row.pAccId}}) {
        const QString name = AccountName(conn, id);
        if (!name.isEmpty() || !keepTextOfUnknownAccount) box->setText(name);
    }
}

// Fills only the shared fields and leaves the rest of a larger record as it was. Texts are taken
// untrimmed here, as WriteNarrRow trims them on saving. A tag that is no number gives account id
// 0.
void ItemBoxesDialog::gatherItemRow(NarrRow& row) const
{
    row.id = strMSTSrNo;
    row.code = txtItemCode->text();
    row.name = txtItemName->text();
    row.desc = txtItemDesc->toPlainText();
    row.group = txtItemCat->text();
    row.sRegCol = txtSTaxColumn->text();
    row.pRegCol = txtPTaxColumn->text();
    row.active = isActive();
    row.sAccId = txtSalesAcc->Tag().toLongLong();
    row.pAccId = txtPurchaseAcc->Tag().toLongLong();
}
