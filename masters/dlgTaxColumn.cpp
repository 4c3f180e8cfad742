#include "dlgTaxColumn.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "TaxColumns.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

dlgTaxColumn::dlgTaxColumn(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgTaxColumn"));
    setWindowTitle(QStringLiteral("Tax Register Column"));
    txtValue = lineEdit(this, QStringLiteral("txtValue"));
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Column Name"), txtValue);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(buttons);
    rules = new BoxRules(this);
    rules->apply({{txtValue, BoxKind::Plain, OnLeave::Trim, 25}});
    connect(cmdSave, &QPushButton::clicked, this, &dlgTaxColumn::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgTaxColumn::cmdCancel_Click);
}

bool dlgTaxColumn::IsDuplicate()
{
    // Every register's names are unique; the column edited is not its own
    // duplicate, and a new one has no row yet (another user may have taken
    // its number meanwhile).
    if (!IsDuplicateTaxColumn(cnCompany(), strType, flgAdd ? 0 : strSrNo, txtValue->text())) return false;
    MsgBox(QStringLiteral("Already exists."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    txtValue->setFocus();
    return true;
}

bool dlgTaxColumn::IsValidate()
{
    if (!txtValue->text().trimmed().isEmpty()) return true;
    MsgBox(QStringLiteral("This field can not be empty."), MsgIcon::Critical, MsgButtons::Ok);
    txtValue->setFocus();
    return false;
}

void dlgTaxColumn::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgTaxColumn.cmdSave_Click"), [this] {
        // A check that fails stops the save as a refusal would.
        if (reportingErrors(QStringLiteral("dlgTaxColumn.IsDuplicate"), [this] { return IsDuplicate(); }, true)) return;
        if (!reportingErrors(QStringLiteral("dlgTaxColumn.IsValidate"), [this] { return IsValidate(); }, false)) return;
        const TaxColumnSaved saved = SaveTaxColumn(cnCompany(), strType, strSrNo, txtValue->text(), flgAdd);
        if (!saved.refusal.isEmpty()) {
            MsgBox(saved.refusal, MsgIcon::Critical);
            txtValue->setFocus();
            return;
        }
        strSrNo = saved.srNo;
        accept();
    });
}

void dlgTaxColumn::cmdCancel_Click()
{
    reject();
}
