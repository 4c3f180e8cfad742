#include "dlgParty.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Grid.h"
#include "MDIMain.h"
#include "MasterSave.h"
#include "Messages.h"
#include "Parties.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Session.h"
#include "dlgTabCats.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

QPlainTextEdit* textBox(QWidget* parent, const QString& name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setTabChangesFocus(true);
    return t;
}

}  // namespace

dlgParty::dlgParty(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgParty"), QString())
{
    // A found party is locked under the party's own list (strTabName).
    setOptions(PartyPageKeys | CancelTakesFocus | SavesAsTyped);
    strTabName = QStringLiteral("Customers");
    setWindowTitle(QStringLiteral("Parties"));

    txtType = lineEdit(this, QStringLiteral("txtType"));
    txtType->hide();
    txtCode = lineEdit(this, QStringLiteral("txtCode"));
    txtName = lineEdit(this, QStringLiteral("txtName"));
    txtGroup = new PickBox(this, QStringLiteral("txtGroup"));
    txtPriceCat = new PickBox(this, QStringLiteral("txtPriceCat"));
    txtConPer = lineEdit(this, QStringLiteral("txtConPer"));
    cmdNewGroup = button(this, QStringLiteral("cmdNewGroup"), QStringLiteral("New Group"), false);
    opAddType[0] = new QRadioButton(QStringLiteral("Billing"), this);
    opAddType[1] = new QRadioButton(QStringLiteral("Shipping"), this);
    opAddType[0]->setChecked(true);
    txtBAddress = textBox(this, QStringLiteral("txtBAddress"));
    txtSAddress = textBox(this, QStringLiteral("txtSAddress"));
    txtTelNo = lineEdit(this, QStringLiteral("txtTelNo"));
    txtFaxNo = lineEdit(this, QStringLiteral("txtFaxNo"));
    txtEmail = lineEdit(this, QStringLiteral("txtEmail"));
    txtWebURL = lineEdit(this, QStringLiteral("txtWebURL"));
    OptTxnType[0] = new QRadioButton(QStringLiteral("Cash Only Party"), this);
    OptTxnType[1] = new QRadioButton(QStringLiteral("Credit Party (Seperate Ledger Account)"), this);
    const char* labels[6] = {"Account Code", "Account Group", "Opening Balance", "Sign", "Credit Amount", "Credit Days"};
    for (int i = 0; i < 6; ++i) {
        ALabel[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        ALabel[i]->setObjectName(QStringLiteral("ALabel%1").arg(i + 1));
    }
    txtAccCode = lineEdit(this, QStringLiteral("txtAccCode"));
    txtAccParentGroup = new PickBox(this, QStringLiteral("txtAccParentGroup"));
    txtOpeningBalance = lineEdit(this, QStringLiteral("txtOpeningBalance"));
    txtOpeningSign = new PickBox(this, QStringLiteral("txtOpeningSign"));
    txtCrLimitRs = lineEdit(this, QStringLiteral("txtCrLimitRs"));
    txtCrLimitDays = lineEdit(this, QStringLiteral("txtCrLimitDays"));
    for (QLineEdit* e : {txtOpeningBalance, txtCrLimitRs, txtCrLimitDays}) e->setAlignment(Qt::AlignRight);
    txtCSTNo = lineEdit(this, QStringLiteral("txtCSTNo"));
    txtSSTNo = lineEdit(this, QStringLiteral("txtSSTNo"));
    txtPANNo = lineEdit(this, QStringLiteral("txtPANNo"));
    txtTANNo = lineEdit(this, QStringLiteral("txtTANNo"));
    txtECCNo = lineEdit(this, QStringLiteral("txtECCNo"));
    txtOther = textBox(this, QStringLiteral("txtOther"));
    grCustom = new Grid(this);
    grCustom->setObjectName(QStringLiteral("grCustom"));

    auto* general = new QFormLayout;
    general->addRow(QStringLiteral("Code"), txtCode);
    general->addRow(QStringLiteral("Name"), txtName);
    auto* group = new QHBoxLayout;
    group->addWidget(txtGroup);
    group->addWidget(cmdNewGroup);
    general->addRow(QStringLiteral("Group"), group);
    general->addRow(QStringLiteral("Price Category"), txtPriceCat);
    general->addRow(QStringLiteral("Contact Person"), txtConPer);
    auto* contacts = new QFormLayout;
    auto* addType = new QHBoxLayout;
    addType->addWidget(opAddType[0]);
    addType->addWidget(opAddType[1]);
    contacts->addRow(addType);
    auto* address = new QVBoxLayout;
    address->addWidget(txtBAddress);
    address->addWidget(txtSAddress);
    contacts->addRow(QStringLiteral("Address"), address);
    contacts->addRow(QStringLiteral("Telephone No."), txtTelNo);
    contacts->addRow(QStringLiteral("Fax No."), txtFaxNo);
    contacts->addRow(QStringLiteral("Email Address"), txtEmail);
    contacts->addRow(QStringLiteral("Website URL"), txtWebURL);
    auto* accounts = new QGridLayout;
    accounts->addWidget(OptTxnType[0], 0, 0, 1, 2);
    accounts->addWidget(OptTxnType[1], 1, 0, 1, 2);
    QWidget* accBoxes[6] = {txtAccCode, txtAccParentGroup, txtOpeningBalance, txtOpeningSign, txtCrLimitRs, txtCrLimitDays};
    for (int i = 0; i < 6; ++i) {
        accounts->addWidget(ALabel[i], i + 2, 0);
        accounts->addWidget(accBoxes[i], i + 2, 1);
    }
    auto* taxes = new QFormLayout;
    taxes->addRow(QStringLiteral("CST No."), txtCSTNo);
    taxes->addRow(QStringLiteral("VAT No."), txtSSTNo);
    taxes->addRow(QStringLiteral("PAN No."), txtPANNo);
    taxes->addRow(QStringLiteral("TAN No."), txtTANNo);
    taxes->addRow(QStringLiteral("ECC No."), txtECCNo);
    auto* notes = new QVBoxLayout;
    notes->addWidget(txtOther);
    auto* custom = new QVBoxLayout;
    custom->addWidget(grCustom);

    TabHead = TabStrip;
    TabHead->setObjectName(QStringLiteral("TabHead"));
    const QList<QIcon> none;
    const QList<QIcon>& icons = MDIMain::instance() ? MDIMain::instance()->ilsIcons() : none;
    const struct {
        const char* caption;
        const char* key;
        int image;
        QLayout* layout;
    } pages[6] = {{"General", "General", 0, general}, {"Contacts", "Contacts", 3, contacts}, {"Accounts", "Accounts", 10, accounts},
                  {"Tax Nos.", "TaxNos", 12, taxes},  {"Notes", "Notes", 11, notes},          {"Custom", "Custom", 4, custom}};
    for (const auto& p : pages) {
        QWidget* w = addPage(QString::fromLatin1(p.caption), p.layout, p.image < icons.size() ? icons[p.image] : QIcon());
        w->setObjectName(QStringLiteral("Frame_") + QLatin1String(p.key));
        Frame << w;
    }
    finishLayout(6700, 3900);

    rules->apply({
        {txtCode, BoxKind::Plain, OnLeave::Trim, 15, [this] { txtCode_Validate(); }},
        {txtName, BoxKind::Name, OnLeave::Trim, 50, [this] { txtName_Validate(); }},
        {txtConPer, BoxKind::Name, OnLeave::Trim, 25},
        {txtPriceCat, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtPriceCat, txtType->text(), "txtPriceCat_KeyDown", true); }},
        {txtGroup, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtGroup, txtType->text(), "txtGroup_KeyDown", false); }},
        {txtBAddress, BoxKind::Plain, OnLeave::Trim, 255},
        {txtSAddress, BoxKind::Plain, OnLeave::Trim, 255},
        {txtTelNo, BoxKind::Plain, OnLeave::Trim, 50},
        {txtFaxNo, BoxKind::Plain, OnLeave::Trim, 25},
        {txtEmail, BoxKind::Plain, OnLeave::Trim, 50},
        {txtWebURL, BoxKind::Plain, OnLeave::Trim, 100},
        {txtCSTNo, BoxKind::Plain, OnLeave::Trim, 50},
        {txtSSTNo, BoxKind::Plain, OnLeave::Trim, 50},
        {txtPANNo, BoxKind::Plain, OnLeave::Trim, 50},
        {txtTANNo, BoxKind::Plain, OnLeave::Trim, 50},
        {txtECCNo, BoxKind::Plain, OnLeave::Trim, 50},
        {txtAccCode, BoxKind::Plain, OnLeave::Trim, 15},
        {txtAccParentGroup, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtAccParentGroup, {}, "txtAccParentGroup_KeyDown", true); }},
        {txtOpeningBalance, BoxKind::Plain, OnLeave::Amount, 15},
        {txtOpeningSign, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pick(txtOpeningSign, {}, "txtOpeningSign_KeyDown", false); }},
        {txtCrLimitRs, BoxKind::Numeric, OnLeave::Amount, 25},
        {txtCrLimitDays, BoxKind::Numeric, OnLeave::Nothing, 10},
        {txtOther, BoxKind::Plain, OnLeave::Trim, 0},
    });

    // Every change of page, by click, by code or by key, runs both handlers.
    connect(TabHead, &QTabWidget::currentChanged, this, [this] {
        TabHead_BeforeClick();
        TabHead_Click();
    });
    for (int i = 0; i < 2; ++i) {
        connect(opAddType[i], &QRadioButton::clicked, this, [this, i] { opAddType_Click(i); });
        connect(OptTxnType[i], &QRadioButton::clicked, this, [this, i] { OptTxnType_Click(i); });
    }
    connect(cmdNewGroup, &QPushButton::clicked, this, &dlgParty::cmdNewGroup_Click);
}

dlgParty::~dlgParty() = default;

void dlgParty::Form_Load()
{
    MasterDialogBase::Form_Load();
    intPrevTab = 0;
    opAddType[0]->setChecked(true);
    opAddType_Click(0);
}

void dlgParty::Form_Load2()
{
    if (!rs().opt.op_var_AccountingEnabled) {
        const int at = TabHead->indexOf(Frame[2]);
        if (at >= 0) TabHead->removeTab(at);
    }
    const int scale = rs().opt.op_var_AmtScale;
    strACCSrNo = 0;
    txtOpeningBalance->setText(modData::ToScreenAmt(Decimal(), scale));
    txtOpeningSign->setText(QStringLiteral("Dr"));
    txtCrLimitRs->setText(modData::ToScreenAmt(Decimal(), scale));
    txtCrLimitDays->setText(QStringLiteral("0"));
    OptTxnType[0]->setEnabled(true);
    OptTxnType[0]->setChecked(true);
    OptTxnType_Click(0);
    if (!flgAdd) {
        if (const auto p = ReadParty(cnCompany(), strMSTSrNo)) {
            if (!p->kind.isEmpty()) {
                txtType->setText(p->kind);
                // The first tab is marked with the kind: 0 customer, 1 supplier.
                TabHead->tabBar()->setTabData(0, p->kind == QStringLiteral("Customer") ? 0 : 1);
            }
            txtCode->setText(p->code);
            txtName->setText(p->name);
            txtGroup->setText(p->group);
            txtPriceCat->setTag(QString::number(p->prcCatId));
            txtPriceCat->setText(p->prcCatName);
            txtConPer->setText(p->conPerson);
            txtBAddress->setPlainText(p->bAddress);
            txtSAddress->setPlainText(p->sAddress);
            txtTelNo->setText(p->telNo);
            txtFaxNo->setText(p->faxNo);
            txtEmail->setText(p->email);
            txtWebURL->setText(p->webUrl);
            txtCSTNo->setText(p->cstNo);
            txtSSTNo->setText(p->sstNo);
            txtPANNo->setText(p->panNo);
            txtTANNo->setText(p->tanNo);
            txtECCNo->setText(p->eccNo);
            txtCrLimitRs->setText(modData::ToScreenAmt(p->creditLimit, scale));
            txtCrLimitDays->setText(p->creditDays.toString());
            txtOther->setPlainText(p->other);
            chkActive->setChecked(p->active);
            chkActive_Click();
            strACCSrNo = static_cast<qint32>(p->accId);
            if (p->credit) {
                OptTxnType[1]->setChecked(true);
                OptTxnType_Click(1);
                OptTxnType[0]->setEnabled(false);
            }
            txtAccCode->setText(p->accCode);
            txtAccParentGroup->setText(p->accGroup);
            txtOpeningBalance->setText(modData::ToScreenAmt(p->opening, scale));
            txtOpeningSign->setText(p->openingSign);
        }
    }
    codeBefore_ = txtCode->text();
    nameBefore_ = txtName->text();
    setUpCustom();
}

void dlgParty::clearBoxes()
{
    for (QLineEdit* e : {txtCode, txtName, txtConPer, txtTelNo, txtFaxNo, txtEmail, txtWebURL, txtAccCode, txtCSTNo, txtSSTNo,
                         txtPANNo, txtTANNo, txtECCNo})
        e->setText(QString());
    for (PickBox* b : {txtGroup, txtPriceCat, txtAccParentGroup}) {
        b->setText(QString());
        b->setTag(QString());
    }
    for (QPlainTextEdit* t : {txtBAddress, txtSAddress, txtOther}) t->setPlainText(QString());
    chkActive->setChecked(true);
}

void dlgParty::TabHead_BeforeClick()
{
    // The page left; the tab widget hides it itself.
    intPrevTab = TabHead->indexOf(TabHead->currentWidget()) < 0 ? 0 : intPrevTab;
}

void dlgParty::TabHead_Click()
{
    reportingErrors(QStringLiteral("dlgParty.TabHead_Click"), [this] { intPrevTab = TabHead->currentIndex(); });
}

void dlgParty::opAddType_Click(int Index)
{
    reportingErrors(QStringLiteral("dlgParty.opAddType_Click"), [&] {
        const bool billing = opAddType[Index]->text() == QStringLiteral("Billing");
        txtBAddress->setVisible(billing);
        txtSAddress->setVisible(!billing);
    });
}

void dlgParty::OptTxnType_Click(int Index)
{
    reportingErrors(QStringLiteral("dlgParty.OptTxnType_Click"), [&] {
        const bool credit = Index == 1;
        for (QLabel* l : ALabel) l->setEnabled(credit);
        for (QWidget* w : {static_cast<QWidget*>(txtAccCode), static_cast<QWidget*>(txtAccParentGroup),
                           static_cast<QWidget*>(txtOpeningBalance), static_cast<QWidget*>(txtOpeningSign),
                           static_cast<QWidget*>(txtCrLimitRs), static_cast<QWidget*>(txtCrLimitDays)})
            w->setEnabled(credit);
    });
}

void dlgParty::pick(PickBox* box, const QString& suffix, const char* handler, bool keepsKey)
{
    reportingErrors(QStringLiteral("dlgParty.") + QLatin1String(handler), [&] {
        const QString before = box->Tag();
        modData::SetListEx(this, box, suffix);
        // Only a row picked from this box's own list changes its tag.
        if (keepsKey) box->setTag(rs().FlyListKey.isEmpty() ? before : rs().FlyListKey);
    });
}

void dlgParty::txtCode_Validate()
{
    reportingErrors(QStringLiteral("dlgParty.txtCode_Validate"), [this] {
        const QString code = txtCode->text();
        if (code.isEmpty()) return;
        if (const auto id = FindOtherParty(cnCompany(), txtType->text(), PartyKey::Code, code, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Party already Exists.) Editing Record to Party..."), txtCode, codeBefore_);
        else
            codeBefore_ = code;
    });
}

void dlgParty::txtName_Validate()
{
    reportingErrors(QStringLiteral("dlgParty.txtName_Validate"), [this] {
        const QString name = txtName->text();
        if (name.isEmpty()) return;
        if (const auto id = FindOtherParty(cnCompany(), txtType->text(), PartyKey::Name, name, strMSTSrNo))
            switchTo(*id, QStringLiteral("(Party already Exists.) Editing Record to Party..."), txtName, nameBefore_);
        else
            nameBefore_ = name;
    });
}

bool dlgParty::IsDuplicate()
{
    if (!IsDuplicatePartyName(cnCompany(), txtType->text(), txtName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(QStringLiteral("This Party already exists."), txtName);
}

bool dlgParty::IsValidate()
{
    if (!txtName->text().isEmpty()) return true;
    showGeneral();
    refuse(QStringLiteral("This field can not be empty."), QStringLiteral("Empty Field."), txtName->isVisible() ? txtName : nullptr);
    return false;
}

PartyDetails dlgParty::details() const
{
    PartyDetails d;
    d.id = strMSTSrNo;
    d.kind = txtType->text();
    d.code = txtCode->text();
    d.name = txtName->text();
    d.group = txtGroup->text();
    d.prcCatId = txtPriceCat->Tag().toLongLong();
    d.conPerson = txtConPer->text();
    d.bAddress = txtBAddress->toPlainText();
    d.sAddress = txtSAddress->toPlainText();
    d.telNo = txtTelNo->text();
    d.faxNo = txtFaxNo->text();
    d.email = txtEmail->text();
    d.webUrl = txtWebURL->text();
    d.cstNo = txtCSTNo->text();
    d.sstNo = txtSSTNo->text();
    d.panNo = txtPANNo->text();
    d.tanNo = txtTANNo->text();
    d.eccNo = txtECCNo->text();
    d.creditLimit = modData::ToDBAmt(txtCrLimitRs->text());
    d.creditDays = modData::ToDBAmt(txtCrLimitDays->text());
    d.other = txtOther->toPlainText();
    d.active = chkActive->isChecked();
    d.credit = OptTxnType[1]->isChecked();
    d.accId = strACCSrNo;
    d.accCode = txtAccCode->text();
    d.accGroup = txtAccParentGroup->text();
    d.opening = modData::ToDBAmt(txtOpeningBalance->text());
    d.openingSign = txtOpeningSign->text();
    return d;
}

void dlgParty::saveRecord()
{
    // Only a save that went through keeps the account's id.
    strACCSrNo = static_cast<qint32>(SaveParty(cnCompany(), details(), flgAdd, customValues(), modData::GetStstUser().UserName));
}

void dlgParty::cmdNewGroup_Click()
{
    reportingErrors(QStringLiteral("dlgParty.cmdNewGroup_Click"), [this] { NewGroupFromDialog(strTabName, QStringLiteral("dlgParty.cmdNewGroup_Click")); });
}
