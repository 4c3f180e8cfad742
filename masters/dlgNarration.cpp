#include "dlgNarration.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Items.h"
#include "MasterSave.h"
#include "Narrations.h"
#include "PickBox.h"
#include "RunState.h"
#include "dlgTabCats.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

dlgNarration::dlgNarration(QWidget* parent)
    : MasterDialogBase(parent, QStringLiteral("dlgNarration"), QStringLiteral("Narrations"))
{
    setWindowTitle(QStringLiteral("Narration Details"));
    strTabName = QStringLiteral("Narrations");
    txtItemCode = lineEdit(this, QStringLiteral("txtItemCode"));
    txtItemName = lineEdit(this, QStringLiteral("txtItemName"));
    QFont bold = txtItemName->font();
    bold.setBold(true);
    txtItemName->setFont(bold);
    txtItemDesc = new QPlainTextEdit(this);
    txtItemDesc->setObjectName(QStringLiteral("txtItemDesc"));
    txtItemDesc->setTabChangesFocus(true);
    txtItemCat = new PickBox(this, QStringLiteral("txtItemCat"));
    cmdNewGroup = button(this, QStringLiteral("cmdNewGroup"), QStringLiteral("..."), false);
    cmdNewGroup->setToolTip(QStringLiteral("New Group"));
    txtSalesAcc = new PickBox(this, QStringLiteral("txtSalesAcc"));
    txtSTaxColumn = new PickBox(this, QStringLiteral("txtSTaxColumn"));
    txtPurchaseAcc = new PickBox(this, QStringLiteral("txtPurchaseAcc"));
    txtPTaxColumn = new PickBox(this, QStringLiteral("txtPTaxColumn"));
    for (PickBox* b : {txtSalesAcc, txtPurchaseAcc}) {
        b->setClearsOnCtrlDelete(true);
        b->setTag(QStringLiteral("0"));
    }

    auto* general = new QFormLayout;
    general->addRow(QStringLiteral("Code"), txtItemCode);
    general->addRow(QStringLiteral("Item Name"), txtItemName);
    general->addRow(QStringLiteral("Description"), txtItemDesc);
    auto* group = new QHBoxLayout;
    group->addWidget(txtItemCat);
    group->addWidget(cmdNewGroup);
    general->addRow(QStringLiteral("Group"), group);
    auto* sales = new QFormLayout;
    sales->addRow(QStringLiteral("Sales Account"), txtSalesAcc);
    sales->addRow(QStringLiteral("Register Column"), txtSTaxColumn);
    auto* purchase = new QFormLayout;
    purchase->addRow(QStringLiteral("Purchase Account"), txtPurchaseAcc);
    purchase->addRow(QStringLiteral("Register Column"), txtPTaxColumn);
    addPage(QStringLiteral("&General"), general);
    addPage(QStringLiteral("Sales"), sales);
    addPage(QStringLiteral("Purchase"), purchase);
    addCustomPage();
    finishLayout(6500, 4800);

    rules->apply({
        {txtItemCode, BoxKind::Plain, OnLeave::Trim, 20, [this] { txtItemCode_Validate(); }},
        {txtItemName, BoxKind::Plain, OnLeave::Trim, 40, [this] { txtItemName_Validate(); }},
        {txtItemDesc, BoxKind::Plain, OnLeave::Trim, 255},
        {txtItemCat, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtItemCat, "txtItemCat_KeyDown", false)},
        {txtSalesAcc, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtSalesAcc, "txtSalesAcc_KeyDown", true)},
        {txtSTaxColumn, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtSTaxColumn, "txtSTaxColumn_KeyDown", false)},
        {txtPurchaseAcc, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtPurchaseAcc, "txtPurchaseAcc_KeyDown", true)},
        {txtPTaxColumn, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtPTaxColumn, "txtPTaxColumn_KeyDown", false)},
    });
    connect(cmdNewGroup, &QPushButton::clicked, this, &dlgNarration::cmdNewGroup_Click);
}

void dlgNarration::clearBoxes()
{
    for (QLineEdit* e : {txtItemCode, txtItemName, static_cast<QLineEdit*>(txtItemCat), static_cast<QLineEdit*>(txtSalesAcc),
                         static_cast<QLineEdit*>(txtSTaxColumn), static_cast<QLineEdit*>(txtPurchaseAcc),
                         static_cast<QLineEdit*>(txtPTaxColumn)})
        e->setText(QString());
    txtItemDesc->setPlainText(QString());
    for (PickBox* b : {txtItemCat, txtSTaxColumn, txtPTaxColumn}) b->setTag(QString());
    txtSalesAcc->setTag(QStringLiteral("0"));
    txtPurchaseAcc->setTag(QStringLiteral("0"));
}

void dlgNarration::Form_Load2()
{
    const DbConn conn = cnCompany();
    if (!flgAdd) {
        if (const auto d = ReadNarration(conn, strMSTSrNo)) {
            txtItemCode->setText(d->code);
            txtItemName->setText(d->name);
            txtItemDesc->setPlainText(d->desc);
            txtItemCat->setText(d->group);
            txtSTaxColumn->setText(d->sRegCol);
            txtPTaxColumn->setText(d->pRegCol);
            txtSalesAcc->setTag(QString::number(d->sAccId));
            txtPurchaseAcc->setTag(QString::number(d->pAccId));
            setActive(d->active);
            // An id that names no account keeps the box's text.
            if (const QString n = AccountName(conn, d->sAccId); !n.isEmpty()) txtSalesAcc->setText(n);
            if (const QString n = AccountName(conn, d->pAccId); !n.isEmpty()) txtPurchaseAcc->setText(n);
        }
    }
    codeBefore_ = txtItemCode->text();
    nameBefore_ = txtItemName->text();
    setUpCustom();
}

void dlgNarration::txtItemCode_Validate()
{
    reportingErrors(location(QStringLiteral("txtItemCode_Validate")), [this] {
        Hourglass busy;
        const QString code = txtItemCode->text();
        if (code.isEmpty()) return;
        if (const auto id = FindOtherNarration(cnCompany(), NarrationKey::Code, code, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Item Code already Exists.) Editing Record to Item..."), txtItemCode, codeBefore_);
        else
            codeBefore_ = code;
    });
}

void dlgNarration::txtItemName_Validate()
{
    reportingErrors(location(QStringLiteral("txtItemName_Validate")), [this] {
        Hourglass busy;
        const QString name = txtItemName->text();
        if (name.isEmpty()) return;
        if (const auto id = FindOtherNarration(cnCompany(), NarrationKey::Name, name, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Item already Exists.) Editing Record to Item..."), txtItemName, nameBefore_);
        else
            nameBefore_ = name;
    });
}

bool dlgNarration::IsDuplicate()
{
    if (!IsDuplicateItemName(cnCompany(), txtItemName->text(), strMSTSrNo)) return false;
    refuse(QStringLiteral("This Item already exists."), QStringLiteral("Dulicate Entry."), txtItemName);
    return true;
}

bool dlgNarration::IsValidate()
{
    return requireFilled(txtItemName);
}

void dlgNarration::saveRecord()
{
    NarrationDetails d;
    d.id = strMSTSrNo;
    d.code = txtItemCode->text();
    d.name = txtItemName->text();
    d.desc = txtItemDesc->toPlainText();
    d.group = txtItemCat->text();
    d.sRegCol = txtSTaxColumn->text();
    d.pRegCol = txtPTaxColumn->text();
    d.active = isActive();
    d.sAccId = txtSalesAcc->Tag().toLongLong();
    d.pAccId = txtPurchaseAcc->Tag().toLongLong();
    SaveNarration(cnCompany(), d, flgAdd, customValues());
}

void dlgNarration::cmdNewGroup_Click()
{
    reportingErrors(location(QStringLiteral("cmdNewGroup_Click")),
                    [this] { NewGroupOf(QStringLiteral("Narrations"), location(QStringLiteral("cmdNewGroup_Click"))); });
}
