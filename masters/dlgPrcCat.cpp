#include "dlgPrcCat.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PrcCats.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

using namespace ovik;
using namespace ovik::masters;

dlgPrcCat::dlgPrcCat(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgPrcCat"), QString())
{
    setOptions(OnePage | NoStatus | SaveCancelOnly | CancelTakesFocus | SavesAsTyped);
    setWindowTitle(QStringLiteral("Price Category"));
    auto info = [this](const QString& name) {
        QLineEdit* e = lineEdit(this, name);
        e->setEnabled(false);
        e->setReadOnly(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        e->setPalette(p);
        return e;
    };
    txtOrder = info(QStringLiteral("txtOrder"));
    txtPartyType = info(QStringLiteral("txtPartyType"));
    txtCatName = lineEdit(this, QStringLiteral("txtCatName"));
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Serial Order"), txtOrder);
    form->addRow(QStringLiteral("Party Type"), txtPartyType);
    form->addRow(QStringLiteral("Category Name"), txtCatName);
    finishOnePage(frame);
    rules->apply({{txtCatName, BoxKind::Name, OnLeave::Trim, 25}});
}

bool dlgPrcCat::IsDuplicate()
{
    if (!IsDuplicatePrcCat(cnCompany(), txtCatName->text(), txtPartyType->text(), strMSTSrNo)) return false;
    return refuseDuplicate(QStringLiteral("Already exists."), txtCatName);
}

bool dlgPrcCat::IsValidate()
{
    return requireFilled(txtCatName);
}

void dlgPrcCat::saveRecord()
{
    PrcCatDetails d;
    d.id = strMSTSrNo;
    d.partyType = txtPartyType->text();
    d.srNo = static_cast<int>(modData::ToDBAmt(txtOrder->text()).toLongLong());
    d.name = txtCatName->text();
    SavePrcCat(cnCompany(), d, flgAdd);
}
