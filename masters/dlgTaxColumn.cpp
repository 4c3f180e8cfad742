#include "dlgTaxColumn.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "TaxColumns.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

using namespace ovik;
using namespace ovik::masters;

dlgTaxColumn::dlgTaxColumn(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgTaxColumn"), QString())
{
    // No control box; Esc cancels.
    setOptions(OnePage | NoStatus | NoControlBox | CancelTakesFocus | SavesAsTyped);
    setWindowTitle(QStringLiteral("Tax Register Column"));
    txtValue = lineEdit(this, QStringLiteral("txtValue"));
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Column Name"), txtValue);
    finishOnePage(frame);
    rules->apply({{txtValue, BoxKind::Plain, OnLeave::Trim, 25}});
}

bool dlgTaxColumn::IsDuplicate()
{
    // Every register's names are unique; the column edited is not its own
    // duplicate, and a new one has no row yet (another user may have taken
    // its number meanwhile).
    if (!IsDuplicateTaxColumn(cnCompany(), strType, flgAdd ? 0 : strSrNo, txtValue->text())) return false;
    return refuseDuplicate(QStringLiteral("Already exists."), txtValue);
}

bool dlgTaxColumn::IsValidate()
{
    if (!txtValue->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("This field can not be empty."), QString(), txtValue);
    return false;
}

void dlgTaxColumn::saveRecord()
{
    const TaxColumnSaved saved = SaveTaxColumn(cnCompany(), strType, strSrNo, txtValue->text(), flgAdd);
    if (!saved.refusal.isEmpty()) Refuse(saved.refusal, QString(), QStringLiteral("txtValue"));
    strSrNo = saved.srNo;
}
