#include "dlgPrcCat.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PrcCats.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

dlgPrcCat::dlgPrcCat(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgPrcCat"));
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
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Serial Order"), txtOrder);
    form->addRow(QStringLiteral("Party Type"), txtPartyType);
    form->addRow(QStringLiteral("Category Name"), txtCatName);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(buttons);

    rules = new BoxRules(this);
    rules->apply({{txtCatName, BoxKind::Name, OnLeave::Trim, 25}});
    connect(cmdSave, &QPushButton::clicked, this, &dlgPrcCat::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgPrcCat::cmdCancel_Click);
}

bool dlgPrcCat::IsDuplicate()
{
    if (!IsDuplicatePrcCat(cnCompany(), txtCatName->text(), txtPartyType->text(), strMSTSrNo)) return false;
    MsgBox(QStringLiteral("Already exists."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    txtCatName->setFocus();
    return true;
}

bool dlgPrcCat::IsValidate()
{
    if (!txtCatName->text().trimmed().isEmpty()) return true;
    MsgBox(QStringLiteral("This field can not be empty."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Empty Field."));
    txtCatName->setFocus();
    return false;
}

void dlgPrcCat::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgPrcCat.cmdSave_Click"), [this] {
        // An error inside a check stops the save.
        if (reportingErrors(QStringLiteral("dlgPrcCat.IsDuplicate"), [this] { return IsDuplicate(); }, true)) return;
        if (!reportingErrors(QStringLiteral("dlgPrcCat.IsValidate"), [this] { return IsValidate(); }, false)) return;
        PrcCatDetails d;
        d.id = strMSTSrNo;
        d.partyType = txtPartyType->text();
        d.srNo = static_cast<int>(modData::ToDBAmt(txtOrder->text()).toLongLong());
        d.name = txtCatName->text();
        try {
            SavePrcCat(cnCompany(), d, flgAdd);
        } catch (const SaveRefused& r) {
            MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title);
            txtCatName->setFocus();
            return;
        }
        closing_ = true;
        accept();
    });
}

void dlgPrcCat::cmdCancel_Click()
{
    closing_ = true;
    QDialog::reject();
}

void dlgPrcCat::reject()
{
    // No close button: Save and Cancel close it.
    if (closing_) QDialog::reject();
}
