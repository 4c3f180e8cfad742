/*
 * Edits one salary head together with its formula. The formula has no visible box: it waits in a
 * hidden line edit that Form_Load2 fills, cmdFormula_Click exchanges with the formula builder and
 * saveRecord reads, so a formula changed in the builder reaches the database only when the head is
 * saved. Two rules steer the boxes: the calculation method decides whether the formula button can
 * be used, and the name Basic locks name, type and method.
 */
#include "dlgSalHeads.h"

#include "BoxRules.h"
#include "Conversions.h"
#include "FormKit.h"
#include "FormulaCheck.h"
#include "ListProps.h"
#include "PickBox.h"
#include "RunState.h"
#include "SalHeads.h"
#include "Session.h"
#include "dlgFormula.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::payroll;

dlgSalHeads::dlgSalHeads(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgSalHeads"), QString())
{
    // Esc cancels; no control box.
    setOptions(OnePage | NoStatus | NoControlBox);
    setWindowTitle(QStringLiteral("Salary Heads"));

    auto* frame = new QGroupBox(this);
    txtCode = lineEdit(frame, QStringLiteral("txtCode"));
    txtName = lineEdit(frame, QStringLiteral("txtName"));
    txtSName = lineEdit(frame, QStringLiteral("txtSName"));
    txtHeadType = new PickBox(frame, QStringLiteral("txtHeadType"));
    txtCalcMethod = new PickBox(frame, QStringLiteral("txtCalcMethod"));
    cmdFormula = button(frame, QStringLiteral("cmdFormula"), QStringLiteral("Set Formula..."), false);
    txtApLevel = new PickBox(frame, QStringLiteral("txtApLevel"));
    txtSrNo = lineEdit(frame, QStringLiteral("txtSrNo"));
    txtPayMode = new PickBox(frame, QStringLiteral("txtPayMode"));
    txtLWPAppl = new PickBox(frame, QStringLiteral("txtLWPAppl"));
    txtCalcFormula = lineEdit(this, QStringLiteral("txtCalcFormula"));
    txtCalcFormula->setVisible(false);

    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Head Code"), txtCode);
    form->addRow(QStringLiteral("Head Name"), txtName);
    form->addRow(QStringLiteral("Short Name"), txtSName);
    form->addRow(QStringLiteral("Head Type"), txtHeadType);
    auto* method = new QHBoxLayout;
    method->addWidget(txtCalcMethod, 1);
    method->addWidget(cmdFormula);
    form->addRow(QStringLiteral("Calculation Method"), method);
    lblBasicNote = new QLabel(QStringLiteral("The payroll sheet takes the basic salary from the head with the short name BASIC."),
                              frame);
    lblBasicNote->setObjectName(QStringLiteral("lblBasicNote"));
    lblBasicNote->setWordWrap(true);
    form->addRow(QString(), lblBasicNote);
    form->addRow(QStringLiteral("Application Level"), txtApLevel);
    form->addRow(QStringLiteral("Serial Number"), txtSrNo);
    form->addRow(QStringLiteral("Payment Mode"), txtPayMode);
    form->addRow(QStringLiteral("LWP Applicable"), txtLWPAppl);
    finishOnePage(frame);
    const QList<QWidget*> order{txtCode, txtName, txtSName, txtHeadType, txtCalcMethod, cmdFormula, txtApLevel,
                                txtSrNo, txtPayMode, txtLWPAppl, cmdSave, cmdCancel};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    rules->apply({
        {txtCode, BoxKind::Plain, OnLeave::Trim, 15},
        {txtName, BoxKind::Plain, OnLeave::Trim, 25},
        {txtSName, BoxKind::Plain, OnLeave::Trim, 15},
        {txtHeadType, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtHeadType, "txtHeadType_KeyDown")},
        {txtCalcMethod, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtCalcMethod, "txtCalcMethod_KeyDown")},
        {txtApLevel, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtApLevel, "txtApLevel_KeyDown")},
        {txtSrNo, BoxKind::Plain, OnLeave::Trim, 3},
        {txtPayMode, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtPayMode, "txtPayMode_KeyDown")},
        {txtLWPAppl, BoxKind::List, OnLeave::Nothing, 0, {}, listOpener(txtLWPAppl, "txtLWPAppl_KeyDown")},
    });
    connect(txtCalcMethod, &QLineEdit::textChanged, this, &dlgSalHeads::txtCalcMethod_Change);
    connect(cmdFormula, &QPushButton::clicked, this, &dlgSalHeads::cmdFormula_Click);
    // textChanged fires only on a change, so the button and the note are set once by hand to match
    // the method box as built. Both widgets must exist by now.
    txtCalcMethod_Change();
}

dlgSalHeads::~dlgSalHeads() = default;

void dlgSalHeads::Form_Load2()
{
    if (!flgAdd) {
        if (const auto h = ReadSalHead(cnCompany(), strMSTSrNo)) {
            txtCode->setText(h->code);
            txtName->setText(h->name);
            txtSName->setText(h->shortName);
            txtHeadType->setText(h->headType);
            txtCalcMethod->setText(h->calcMethod);
            txtCalcFormula->setText(h->calcFormula);
            txtApLevel->setText(h->applLevel);
            txtSrNo->setText(h->srNo);
            txtPayMode->setText(h->payMode);
            txtLWPAppl->setText(h->lwpAppl);
        }
    }
    txtCalcMethod_Change();
    // The lock depends on the name, so this has to follow the setText calls above.
    Form_Activate();
}

bool dlgSalHeads::event(QEvent* e)
{
    // Nothing watches the name box itself, so a name typed by hand is judged the next time the
    // window becomes active, for instance on return from the formula builder. The event still goes
    // on to the base class.
    if (e->type() == QEvent::WindowActivate) reportingErrors(location(QStringLiteral("Form_Activate")), [this] { Form_Activate(); });
    return MasterDialogBase::event(e);
}

void dlgSalHeads::Form_Activate()
{
    // The match is exact, case included: "Basic" locks the three boxes, "BASIC" does not. Any
    // other name unlocks them again.
    const bool basic = txtName->text() == u"Basic";
    for (QWidget* w : {static_cast<QWidget*>(txtName), static_cast<QWidget*>(txtCalcMethod), static_cast<QWidget*>(txtHeadType)})
        w->setEnabled(!basic);
}

void dlgSalHeads::txtCalcMethod_Change()
{
    // Only the button and the note follow the method. The formula already held is not cleared, so
    // it is still there if the method is switched back, and saveRecord passes it on under either
    // method.
    const bool basic = txtCalcMethod->text() == kBasicMethod;
    cmdFormula->setEnabled(!basic);
    lblBasicNote->setVisible(basic);
}

void dlgSalHeads::cmdFormula_Click()
{
    reportingErrors(location(QStringLiteral("cmdFormula_Click")), [this] {
        dlgFormula builder(this);
        // The builder is given the short name and serial number from the boxes, not from the
        // stored row, so changes not yet saved already count.
        builder.ownShortName = txtSName->text().trimmed();
        // A new head has no stored row to leave out of the heads tried, hence 0. The place below
        // takes strMSTSrNo in both cases.
        builder.ownId = flgAdd ? 0 : strMSTSrNo;
        builder.ownPlace = FormulaCheck::HeadPlace{masters::WholeNumber(txtSrNo->text()), strMSTSrNo};
        builder.setFormula(txtCalcFormula->text());
        shell::runDialog(builder);
        // How the builder ended need not be asked: after Cancel, FormulaResult is the formula it
        // was opened with, so the same text is written back.
        txtCalcFormula->setText(FormulaResult());
    });
}

bool dlgSalHeads::IsDuplicate()
{
    if (!IsDuplicateHeadName(cnCompany(), strMSTSrNo, txtName->text())) return false;
    return refuseDuplicate(kHeadExists, txtName);
}

// Only code and name are examined here; CheckSalHead gets the whole head later, in saveRecord.
std::optional<EmptyBox> dlgSalHeads::FirstEmptyBox()
{
    return FirstEmptyCodeOrName(txtCode->text(), txtName->text());
}

void dlgSalHeads::saveRecord()
{
    SalHeadDetails d;
    d.id = strMSTSrNo;
    d.code = txtCode->text();
    d.name = txtName->text();
    d.shortName = txtSName->text();
    d.headType = txtHeadType->text();
    d.calcMethod = txtCalcMethod->text();
    d.calcFormula = txtCalcFormula->text();
    d.applLevel = txtApLevel->text();
    d.srNo = txtSrNo->text();
    d.payMode = txtPayMode->text();
    d.lwpAppl = txtLWPAppl->text();
    const DbConn conn = cnCompany();
    // Has to run before the save. No return value is looked at, so it can hold SaveSalHead back
    // only by throwing.
    CheckSalHead(conn, d);
    SaveSalHead(conn, d, flgAdd);
}
