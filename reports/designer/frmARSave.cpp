/*
 * Collects the name, caption, category and visibility of a report set and stores it through
 * SaveReportSet. The caller constructs the dialog, calls SetReport to copy the set into request_,
 * then Form_Load, which uses the id kept there. OK checks the boxes, completes request_ and saves.
 * The outcome reaches the designer through its lAction, so the designer must outlive the dialog.
 */
#include "frmARSave.h"

#include "DesignerDialog.h"
#include "DesignerDocument.h"
#include "DesignerStore.h"
#include "FormKit.h"
#include "Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARSave");

// Gives the place named in error reports, such as "frmARSave.Form_Load".
QString where(const char* procedure)
{
    return Name + u'.' + QLatin1StringView(procedure);
}

// Ties the wait cursor to a scope, so an early return or an exception restores it too.
struct Hourglass {
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
};

// The designer's template store when it has it open, else the store opened here.
DbConn templateStore()
{
    return connectionIsOpen(DesignerStore::ConnectionName) ? DbConn(DesignerStore::ConnectionName) : DesignerStore::open();
}

}  // namespace

// Form_Load is not called here because it depends on the id and the AddAsNew flag that SetReport
// supplies.
frmARSave::frmARSave(DesignerDocument& designer, QWidget* parent) : QDialog(parent), designer_(designer)
{
    prepareDialog(this, Name, QStringLiteral("Save Report"));
    const Banner banner = makeBanner(
        this, Qt::white, QStringLiteral("Save Report"),
        QStringLiteral("Set the report details and other parameters. The report will be saved in the current company."),
        QStringLiteral("lblTag0"));
    picBanner = banner.strip;
    lblTitle = banner.title;
    lblTag0 = banner.text;

    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1StringView(name));
        return l;
    };
    lblTag1 = label("lblTag1", QStringLiteral("Name"));
    txtName = lineEdit(this, QStringLiteral("txtName"), 100);
    lblTag2 = label("lblTag2", QStringLiteral("Caption"));
    txtCaption = lineEdit(this, QStringLiteral("txtCaption"), 100);
    lblCat = label("lblCat", QStringLiteral("Category"));
    txtCategory = lineEdit(this, QStringLiteral("txtCategory"), 20);
    lblTag1->setBuddy(txtName);
    lblTag2->setBuddy(txtCaption);
    lblCat->setBuddy(txtCategory);
    chkVisible = checkBox(this, QStringLiteral("chkVisible"), QStringLiteral("Enable"));
    btnOK = button(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
    btnOK->setDefault(true);
    btnCancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"));

    auto* boxes = new QGridLayout;
    boxes->addWidget(lblTag1, 0, 0);
    boxes->addWidget(txtName, 0, 1);
    boxes->addWidget(lblTag2, 1, 0);
    boxes->addWidget(txtCaption, 1, 1);
    boxes->addWidget(lblCat, 2, 0);
    boxes->addWidget(txtCategory, 2, 1);
    boxes->addWidget(chkVisible, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(picBanner);
    all->addLayout(boxes);
    all->addStretch(1);
    all->addLayout(buttons);
    resize(twipsToPixels(6000), twipsToPixels(3600));

    connect(btnOK, &QPushButton::clicked, this, &frmARSave::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARSave::btnCancel_Click);
}

void frmARSave::SetReport(qint32 lRPTID, const QString& lsRPTID, const QString& sReportType,
                          const QString& sReportCategory, const std::vector<std::unique_ptr<rk::Report>>& rpt,
                          const QStringList& rptProp, bool AddAsNew)
{
    request_.lRPTID = lRPTID;
    lsRPTID_ = lsRPTID;
    request_.sReportType = sReportType;
    request_.rpt.clear();
    // Clones keep the request independent of later edits in the designer. An empty slot becomes a
    // blank report and is not skipped, so slot numbers still match rptProp.
    for (const auto& r : rpt) request_.rpt.push_back(r ? r->clone() : rk::Report::newBlank());
    // Padded below to at least one entry per slot: three slots with one entry get two empty
    // strings.
    request_.rptProp = rptProp;
    while (request_.rptProp.size() < int(request_.rpt.size())) request_.rptProp << QString();
    request_.AddAsNew = AddAsNew;
    // A print format is filed under its form: the box is kept but not offered.
    const bool format = sReportType == u"D";
    lblCat->setVisible(!format);
    txtCategory->setVisible(!format);
    txtCategory->setEnabled(!format);
    // Set even when the box is hidden, because btnOK_Click reads the category from it in both
    // cases.
    txtCategory->setText(sReportCategory);
}

qint32 frmARSave::keyReportId() const
{
    return keyId(lsRPTID_);
}

void frmARSave::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        Hourglass busy;
        // A new set has no stored row to show, so the boxes stay as they are; the same happens
        // when the query finds no row.
        if (request_.AddAsNew) return;
        QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT RptName, RptCaption, IsVisible FROM RPTMST WHERE RPTID = ?"),
                                       {request_.lRPTID});
        if (!q.next()) return;
        txtName->setText(q.value(0).toString());
        txtCaption->setText(q.value(1).toString());
        // Any number other than 0 counts as visible, so 1 and -1 both check the box, while null
        // leaves it unchecked.
        chkVisible->setChecked(!q.value(2).isNull() && q.value(2).toInt() != 0);
    });
}

bool frmARSave::IsDuplicate()
{
    // The id goes along with the name so that the check knows which report is being saved.
    if (!IsDuplicateName(cnCompany(), txtName->text(), request_.lRPTID)) return false;
    MsgBox(QStringLiteral("This Report Name already exists."), MsgIcon::Critical, MsgButtons::Ok,
           QStringLiteral("Dulicate Entry."));
    txtName->setFocus();
    return true;
}

bool frmARSave::IsValidate()
{
    // As typed: blanks are a name.
    if (txtName->text().isEmpty()) {
        MsgBox(QStringLiteral("Name can not be empty."), MsgIcon::Critical);
        // Focus moves after the message is closed, putting the user in the box to correct.
        txtName->setFocus();
        return false;
    }
    if (txtCaption->text().isEmpty()) {
        MsgBox(QStringLiteral("Caption can not be empty."), MsgIcon::Critical);
        txtCaption->setFocus();
        return false;
    }
    return true;
}

void frmARSave::btnOK_Click()
{
    reportingErrors(where("btnOK_Click"), [this] {
        // Either check shows its own message and leaves the dialog open. The duplicate check runs
        // first, so an empty name is looked up before it is refused.
        if (IsDuplicate() || !IsValidate()) return;
        // Starts after the checks, so their messages do not appear under a wait cursor.
        Hourglass busy;
        request_.name = txtName->text();
        request_.caption = txtCaption->text();
        request_.category = txtCategory->text();
        request_.visible = chkVisible->isChecked();
        request_.tabCaptions = designer_.tabCaptions();
        request_.tabKeys = designer_.tabKeys();
        // The template store is opened only for a new set; an existing one passes an empty
        // connection.
        saved_ = SaveReportSet(cnCompany(), request_.AddAsNew ? templateStore() : DbConn(), request_);
        // Reached only when SaveReportSet returns, so an exception there leaves lAction unchanged
        // and the dialog open.
        designer_.lAction = 1;
        accept();
    });
}

void frmARSave::btnCancel_Click()
{
    reject();
}

// Cancel, the Escape key and the close box all end here, so resetting lAction in this one place
// covers each way of leaving without a save.
void frmARSave::reject()
{
    designer_.lAction = 0;
    QDialog::reject();
}
