#include "dlgRestore.h"

#include "FileChooser.h"
#include "FormKit.h"
#include "Messages.h"
#include "Paths.h"
#include "RunState.h"
#include "WorkProgress.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace ovik;
using namespace ovik::exchange;

namespace {

const QString kDifferent = QStringLiteral("The Source Company Name is different than the Existing one. Please veryfy that "
                                          "the data to be Restore is valid or correct.");
const QString kNewCompany =
    QStringLiteral("This Company does not exixts. A new company with above details will automatically be created.");

QLineEdit* shown(QWidget* parent, const QString& name, int maxLength, const QColor& colour, bool bold = false)
{
    QLineEdit* e = lineEdit(parent, name, maxLength);
    e->setEnabled(false);
    QPalette p = e->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, colour);
    e->setPalette(p);
    if (bold) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    return e;
}

QDateEdit* fileDate(QWidget* parent, const QString& name)
{
    QDateEdit* d = dateEdit(parent, name);
    // The file's dates: the lookup and a new year use them as they are.
    d->setReadOnly(true);
    d->setCalendarPopup(false);
    d->setSpecialValueText(QStringLiteral(" "));
    return d;
}

}  // namespace

dlgRestore::dlgRestore(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRestore"));
    setWindowTitle(QStringLiteral("Restore"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    frDetails = new QGroupBox(QStringLiteral("Back file Details"), this);
    frDetails->setObjectName(QStringLiteral("frDetails"));
    auto* g = new QGridLayout(frDetails);
    Label8 = new QLabel(QStringLiteral("Name"), frDetails);
    txtName = shown(frDetails, QStringLiteral("txtName"), 0, Qt::blue, true);
    Label3 = new QLabel(QStringLiteral("Short Name"), frDetails);
    txtSName = shown(frDetails, QStringLiteral("txtSName"), 5, Qt::black);
    Label7 = new QLabel(QStringLiteral("Address"), frDetails);
    txtAddress = new QPlainTextEdit(frDetails);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setEnabled(false);
    txtAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAddress->setFixedHeight(twipsToPixels(900));
    Frame2 = new QGroupBox(QStringLiteral("Financial Year"), frDetails);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* fy = new QHBoxLayout(Frame2);
    lblFYStart = new QLabel(QStringLiteral("Start Date"), Frame2);
    txtFYStart = fileDate(Frame2, QStringLiteral("txtFYStart"));
    lblFYEnd = new QLabel(QStringLiteral("End Date"), Frame2);
    txtFYEnd = fileDate(Frame2, QStringLiteral("txtFYEnd"));
    fy->addWidget(lblFYStart);
    fy->addWidget(txtFYStart);
    fy->addWidget(lblFYEnd);
    fy->addWidget(txtFYEnd);
    Label1 = new QLabel(QStringLiteral("Path"), frDetails);
    txtPath = lineEdit(frDetails, QStringLiteral("txtPath"));
    txtPath->setReadOnly(true);
    trimOnLeave(txtPath);
    cmdPath = new QToolButton(frDetails);
    cmdPath->setObjectName(QStringLiteral("cmdPath"));
    cmdPath->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    lblUpdateVer = new QLabel(QStringLiteral("00000.00"), frDetails);
    lblUpdateVer->setObjectName(QStringLiteral("lblUpdateVer"));
    g->addWidget(Label8, 0, 0);
    g->addWidget(txtName, 0, 1, 1, 2);
    g->addWidget(Label3, 1, 0);
    g->addWidget(txtSName, 1, 1);
    g->addWidget(lblUpdateVer, 1, 2, Qt::AlignRight);
    g->addWidget(Label7, 2, 0, Qt::AlignTop);
    g->addWidget(txtAddress, 2, 1, 1, 2);
    g->addWidget(Frame2, 3, 0, 1, 3);
    g->addWidget(Label1, 4, 0);
    g->addWidget(txtPath, 4, 1);
    g->addWidget(cmdPath, 4, 2);

    Frame1 = new QGroupBox(QStringLiteral("Restore Location"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* t = new QGridLayout(Frame1);
    Label2 = new QLabel(QStringLiteral("Company Name"), Frame1);
    txtCName = shown(Frame1, QStringLiteral("txtCName"), 0, Qt::red);
    Label4 = new QLabel(QStringLiteral("Database Name"), Frame1);
    txtDBName = shown(Frame1, QStringLiteral("txtDBName"), 10, Qt::black);
    lblRestoreMsg = new QLabel(QStringLiteral("This will overwrite the existing company."), Frame1);
    lblRestoreMsg->setObjectName(QStringLiteral("lblRestoreMsg"));
    t->addWidget(Label2, 0, 0);
    t->addWidget(txtCName, 0, 1);
    t->addWidget(Label4, 1, 0);
    t->addWidget(txtDBName, 1, 1);
    t->addWidget(lblRestoreMsg, 2, 0, 1, 2);

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), false);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frDetails);
    v->addWidget(Frame1);
    v->addLayout(buttons);

    connect(cmdPath, &QToolButton::clicked, this, &dlgRestore::cmdPath_Click);
    connect(cmdOK, &QPushButton::clicked, this, &dlgRestore::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgRestore::cmdCancel_Click);
    clearDetails();
    Form_Load();
}

void dlgRestore::Form_Load()
{
    reportingErrors(QStringLiteral("dlgRestore.Form_Load"), [&] {
        rs().LastFolder = QDir(Paths::programFolder()).filePath(QStringLiteral("Backup"));
        txtPath->setText(rs().LastFolder);
    });
}

void dlgRestore::clearDetails()
{
    file_ = BackupContents{};
    target_ = RestoreTarget{};
    for (QLineEdit* e : {txtName, txtSName, txtCName, txtDBName}) e->clear();
    txtAddress->clear();
    txtFYStart->setDate(txtFYStart->minimumDate());
    txtFYEnd->setDate(txtFYEnd->minimumDate());
    txtDBName->setProperty("Tag", QString());
    txtCName->setProperty("Tag", QString());
    lblUpdateVer->setText(QStringLiteral("00000.00"));
}

void dlgRestore::cmdPath_Click()
{
    reportingErrors(QStringLiteral("dlgRestore.cmdPath_Click"), [&] {
        shell::FileRequest r;
        r.parent = this;
        r.title = QStringLiteral("Select file to Restore...");
        r.folder = rs().LastFolder;
        r.filters = {QStringLiteral("Ovik Backup Files (*.ovb)")};
        r.selectedFilter = r.filters.first();
        const QString path = shell::chooseOpenFile(r);
        if (path.isEmpty()) return;
        txtPath->setText(path);
        clearDetails();
        BackupContents f = ReadBackupFile(path);
        if (!f.ok()) {
            MsgBox(kNotABackup + u'\n' + f.fault, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Restore"));
            return;
        }
        txtName->setText(f.name);
        txtSName->setText(f.sName);
        txtAddress->setPlainText(f.address);
        txtFYStart->setDate(f.fyStart);
        txtFYEnd->setDate(f.fyEnd);
        target_ = LookupTarget(cnSystem(), f);
        file_ = f;
        txtDBName->setText(target_.dbName);
        txtCName->setText(target_.compName);
        txtDBName->setProperty("Tag", target_.yearFound ? QStringLiteral("1") : QStringLiteral("0"));
        txtCName->setProperty("Tag", target_.companyFound ? QStringLiteral("1") : QStringLiteral("0"));
        if (target_.companyFound && txtCName->text() != txtName->text())
            MsgBox(kDifferent, MsgIcon::Critical);
        else if (!target_.companyFound)
            MsgBox(kNewCompany);
        lblUpdateVer->setText(f.updateVersion);
    });
}

void dlgRestore::cmdOK_Click()
{
    reportingErrors(QStringLiteral("dlgRestore.cmdOK_Click"), [&] {
        const QString path = txtPath->text().trimmed();
        if (path.isEmpty()) {
            MsgBox(QStringLiteral("Invalid Path."), MsgIcon::Information);
            return;
        }
        // Only a file whose details are shown is restored.
        if (!QFileInfo(path).isFile() || !file_.ok() || file_.path != path) {
            txtPath->setFocus();
            MsgBox(QStringLiteral("Invalid Filename."), MsgIcon::Information);
            return;
        }
        if (target_.companyFound) {
            if (txtCName->text() != txtName->text() &&
                MsgBox(kDifferent + QStringLiteral(" Do you want to exit?"), MsgIcon::Critical, MsgButtons::YesNo) ==
                    MsgResult::Yes)
                return;
        } else {
            MsgBox(kNewCompany);
        }
        RestoreResult result;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restore {
                ~Restore() { QApplication::restoreOverrideCursor(); }
            } pointer;
            auto confirm = [] {
                return MsgBox(QStringLiteral("This will delete previous data. Do you want to continue?"), MsgIcon::Critical,
                              MsgButtons::YesNo, QStringLiteral("Delete Previous Data.")) == MsgResult::Yes;
            };
            std::unique_ptr<WorkProgress> progress;
            auto shownProgress = [&](const QString& t, qint64 d, qint64 n) {
                if (!progress) progress = std::make_unique<WorkProgress>(this, QStringLiteral("Restore"));
                progress->update(t, d, n);
            };
            result = RunRestore(file_, target_, modData::GetStstUser(), confirm, shownProgress);
        }
        switch (result) {
        case RestoreResult::OpenHere:
        case RestoreResult::OthersWorking:
            MsgBox(RestoreRefusal(result), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Restore"));
            return;
        case RestoreResult::Failed: return;  // reported where it failed
        case RestoreResult::Declined: break;
        case RestoreResult::Done:
            MsgBox(QStringLiteral("Restore completed."), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Restore"));
            break;
        }
        accept();
    });
}

void dlgRestore::cmdCancel_Click()
{
    reject();
}

void dlgRestore::done(int r)
{
    reportingErrors(QStringLiteral("dlgRestore.Form_Unload"), [&] { modData::SetStstHelp(QString()); });
    QDialog::done(r);
}
