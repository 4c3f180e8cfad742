#include "dlgAnVal.h"

#include "AnCats.h"
#include "BoxRules.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "MasterDialogBase.h"
#include "MasterSave.h"
#include "Messages.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

dlgAnVal::dlgAnVal(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgAnVal"));
    setWindowTitle(QStringLiteral("Analysis Category Values"));
    Label1 = new QLabel(QStringLiteral("Category"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtValue = lineEdit(this, QStringLiteral("txtValue"), 25);
    Label1->setBuddy(txtValue);
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(txtValue, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addLayout(buttons);
    rules = new BoxRules(this);
    rules->apply({{txtValue, BoxKind::Name, OnLeave::Trim, 25}});
    connect(cmdSave, &QPushButton::clicked, this, &dlgAnVal::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgAnVal::cmdCancel_Click);
}

void dlgAnVal::open(const QVariantMap& args)
{
    dlgAnVal d(MDIMain::instance());
    d.strType = args.value(QStringLiteral("strType")).toString();
    d.Form_Load();
    d.flgAdd = args.value(QStringLiteral("flgAdd"), true).toBool();
    d.strMSTSrNo = args.value(QStringLiteral("strMSTSrNo")).toInt();
    d.strCatID = args.value(QStringLiteral("strCatID")).toInt();
    d.txtValue->setText(args.value(QStringLiteral("txtValue")).toString());
    if (args.contains(QStringLiteral("caption"))) d.setWindowTitle(args.value(QStringLiteral("caption")).toString());
    shell::runDialog(d);
}

void dlgAnVal::Form_Load()
{
    MasterDialogBase::Hourglass busy;
    Label1->setText(strType == u"Val" ? QStringLiteral("Value") : QStringLiteral("Category"));
}

bool dlgAnVal::IsDuplicate()
{
    if (!IsDuplicateAnVal(cnCompany(), strType, strMSTSrNo, strCatID, txtValue->text())) return false;
    MsgBox(QStringLiteral("Already exists."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    txtValue->setFocus();
    return true;
}

bool dlgAnVal::IsValidate()
{
    if (!txtValue->text().trimmed().isEmpty()) return true;
    MsgBox(QStringLiteral("This field can not be empty."), MsgIcon::Critical);
    txtValue->setFocus();
    return false;
}

void dlgAnVal::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgAnVal.cmdSave_Click"), [this] {
        rules->leave(txtValue);
        // An error inside a check stops the save; another mode passes both
        // checks but an empty box and writes nothing.
        if (reportingErrors(QStringLiteral("dlgAnVal.IsDuplicate"), [this] { return IsDuplicate(); }, true)) return;
        if (!reportingErrors(QStringLiteral("dlgAnVal.IsValidate"), [this] { return IsValidate(); }, false)) return;
        try {
            SaveAnVal(cnCompany(), strType, flgAdd, strMSTSrNo, strCatID, txtValue->text());
        } catch (const SaveRefused& r) {
            MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title);
            txtValue->setFocus();
            return;
        }
        closing_ = true;
        accept();
    });
}

void dlgAnVal::cmdCancel_Click()
{
    closing_ = true;
    QDialog::reject();
}

void dlgAnVal::reject()
{
    // No close button: Save and Cancel close it.
    if (closing_) QDialog::reject();
}
