/*
 * Runs the company and financial-year windows and makes them known to the shell. A caller sets a
 * dialog's public fields after construction, and the first show loads the controls from them.
 * Saving a new company opens the year dialog, which creates the first year and carries the new
 * company's name along; the company dialog then reloads its list and goes on only if a year is
 * there. In edit mode the company dialog renames by short name, while the year dialog updates the
 * year it was given.
 */
#include "CompanyDialogs.h"

#include "Companies.h"
#include "Conversions.h"
#include "FormKit.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"
#include "SQLScripter.h"
#include "Session.h"
#include "WindowKeys.h"
#include "frmUsers.h"
#include "dlgCompStat.h"
#include "dlgDeleteCompany.h"
#include "dlgUpdate.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::companies;

// --- dlgFYParam --------------------------------------------------------------

dlgFYParam::dlgFYParam(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgFYParam"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* v = new QVBoxLayout(this);

    auto* frame = new QGroupBox(QStringLiteral("Financial Year"), this);
    auto* fl = new QHBoxLayout(frame);
    txtFYStart = dateEdit(frame, "txtFYStart");
    txtFYEnd = dateEdit(frame, "txtFYEnd");
    auto* lblStart = new QLabel(QStringLiteral("Start Date"), frame);
    lblStart->setObjectName(QStringLiteral("lblFYStart"));
    lblStart->setBuddy(txtFYStart);
    auto* lblEnd = new QLabel(QStringLiteral("End Date"), frame);
    lblEnd->setObjectName(QStringLiteral("lblFYEnd"));
    lblEnd->setBuddy(txtFYEnd);
    fl->addWidget(lblStart);
    fl->addWidget(txtFYStart);
    fl->addWidget(lblEnd);
    fl->addWidget(txtFYEnd);
    v->addWidget(frame);

    TabStrip = new QTabWidget(this);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    auto* general = new QWidget;
    auto* g = new QFormLayout(general);
    txtAddress = new QPlainTextEdit(general);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setTabChangesFocus(true);
    txtAddress->setMaximumHeight(80);
    txtTelNo = lineEdit(general, "txtTelNo", 25);
    txtEmail = lineEdit(general, "txtEmail", 100);
    txtWebURL = lineEdit(general, "txtWebURL", 100);
    g->addRow(QStringLiteral("Address"), txtAddress);
    g->addRow(QStringLiteral("Telephone No."), txtTelNo);
    g->addRow(QStringLiteral("Email Address"), txtEmail);
    g->addRow(QStringLiteral("Website URL"), txtWebURL);
    auto* tax = new QWidget;
    auto* t = new QFormLayout(tax);
    txtCSTNo = lineEdit(tax, "txtCSTNo", 50);
    txtSSTNo = lineEdit(tax, "txtSSTNo", 50);
    txtVATNo = lineEdit(tax, "txtVATNo", 50);
    txtPANNo = lineEdit(tax, "txtPANNo", 50);
    txtTANNo = lineEdit(tax, "txtTANNo", 50);
    txtECCNo = lineEdit(tax, "txtECCNo", 50);
    t->addRow(QStringLiteral("CST No."), txtCSTNo);
    t->addRow(QStringLiteral("SST No."), txtSSTNo);
    t->addRow(QStringLiteral("VAT No."), txtVATNo);
    t->addRow(QStringLiteral("PAN No."), txtPANNo);
    t->addRow(QStringLiteral("TAN No."), txtTANNo);
    t->addRow(QStringLiteral("ECC No."), txtECCNo);
    auto* templ = new QWidget;
    templ->setObjectName(QStringLiteral("frTemplate"));
    auto* tl = new QVBoxLayout(templ);
    auto* lblTemplate = new QLabel(QStringLiteral("Template Name"), templ);
    lblTemplate->setObjectName(QStringLiteral("lblTemplateName"));
    lstTemplateName = new QComboBox(templ);
    lstTemplateName->setObjectName(QStringLiteral("lstTemplateName"));
    lstTemplateName->setEditable(false);
    lblTemplate->setBuddy(lstTemplateName);
    lblUpdateVer = new QLabel(templ);
    lblUpdateVer->setObjectName(QStringLiteral("lblUpdateVer"));
    tl->addWidget(lblTemplate);
    tl->addWidget(lstTemplateName);
    tl->addWidget(lblUpdateVer);
    tl->addStretch();
    // The page order matters: Form_Load2 and IsValidate address the Template page as index 2. The
    // pages were created without a parent; addTab hands them to the tab widget, which then owns
    // them.
    TabStrip->addTab(general, QStringLiteral("General"));
    TabStrip->addTab(tax, QStringLiteral("Tax Numbers"));
    TabStrip->addTab(templ, QStringLiteral("Template"));
    TabStrip->addTab(new QWidget, QStringLiteral("Other"));
    v->addWidget(TabStrip);

    for (QLineEdit* e : {txtTelNo, txtEmail, txtCSTNo, txtSSTNo, txtVATNo, txtECCNo}) trimOnLeave(e);
    for (QLineEdit* e : {txtWebURL, txtPANNo, txtTANNo}) trimOnChange(e);

    auto* buttons = new QHBoxLayout;
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"), false);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Cancel"), false);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &dlgFYParam::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgFYParam::cmdCancel_Click);
}

// Loading waits for the first show because the caller sets flgAdd, sName and FYID after the
// constructor has run. A dialog can be shown again after being hidden; loaded_ keeps that from
// wiping what the user has typed.
void dlgFYParam::showEvent(QShowEvent* e)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load2();
        TabStrip->setCurrentIndex(0);
    }
    QDialog::showEvent(e);
}

// Adding starts from blank details and default dates; editing reads the year named by FYID and
// fills the controls from it. sDBName_ is empty for a new year and otherwise holds the database
// name that was read, and details() passes it on when saving.
void dlgFYParam::Form_Load2()
{
    reportingErrors(QStringLiteral("dlgFYParam.Form_Load2"), [&] {
        lblUpdateVer->setText(QStringLiteral("Update version: ") + QString::number(rs().CurComp.UpdateVersion));
        // Cleared first so that a second load does not list the entries twice. For a new year the
        // number of entries then decides the selection: two select index 1, three leave index 0.
        lstTemplateName->clear();
        QString compName;
        lstTemplateName->addItems(TemplateEntries(cnSystem(), sName, &compName));
        if (!compName.isEmpty()) sCompName_ = compName;
        const bool add = flgAdd;
        if (add) {
            // The proposed year starts on 1 April of the work date's calendar year, whatever the
            // month: a work date of 10 February 2025 gives 01/04/2025 to 31/03/2026. The user can
            // change both dates before saving.
            const int y = rs().workDate().year();
            txtFYStart->setDate(QDate(y, 4, 1));
            txtFYEnd->setDate(QDate(y + 1, 3, 31));
            setWindowTitle(QStringLiteral("New Financial Year Details"));
            for (QLineEdit* e : {txtTelNo, txtEmail, txtWebURL, txtCSTNo, txtSSTNo, txtVATNo, txtPANNo, txtTANNo, txtECCNo})
                e->clear();
            txtAddress->clear();
            // One template to choose from (a new company: the shipped file) is chosen.
            lstTemplateName->setCurrentIndex(lstTemplateName->count() == 2 ? 1 : 0);
            sDBName_.clear();
        } else {
            setWindowTitle(QStringLiteral("Edit Company Details"));
            const YearDetails d = ReadYearDetails(FYID);
            if (!d.sCompName.isEmpty()) sCompName_ = d.sCompName;
            if (!d.sName.isEmpty()) sName = d.sName;
            if (d.fyStart.isValid()) txtFYStart->setDate(d.fyStart);
            if (d.fyEnd.isValid()) txtFYEnd->setDate(d.fyEnd);
            txtAddress->setPlainText(d.address);
            txtTelNo->setText(d.telNo);
            txtEmail->setText(d.email);
            txtWebURL->setText(d.web);
            txtCSTNo->setText(d.cstNo);
            txtSSTNo->setText(d.sstNo);
            txtVATNo->setText(d.vatNo);
            txtPANNo->setText(d.panNo);
            txtTANNo->setText(d.tanNo);
            txtECCNo->setText(d.eccNo);
            if (!d.templateEntry.isEmpty()) {
                // The year's own template is appended and selected by position: after three
                // entries it sits at index 3. The box is disabled below, but IsValidate and
                // details() still read its text.
                lstTemplateName->addItem(d.templateEntry);
                lstTemplateName->setCurrentIndex(lstTemplateName->count() - 1);
            }
            sDBName_ = d.sDBName;
        }
        // Dates and template belong to a new year only.
        for (QWidget* w : {static_cast<QWidget*>(txtFYStart), static_cast<QWidget*>(txtFYEnd),
                           static_cast<QWidget*>(lstTemplateName)})
            w->setEnabled(add);
        TabStrip->widget(2)->setEnabled(add);
    });
}

// True means the save must stop. A start after the end is refused first, so OverlapsExistingYear
// gets an ordered range; equal dates pass that first test. An existing year is not checked, since
// its date fields are disabled.
bool dlgFYParam::IsDuplicate()
{
    return reportingErrors(QStringLiteral("dlgFYParam.IsDuplicate"), [&] {
        if (!flgAdd) return false;
        if (txtFYStart->date() > txtFYEnd->date()) {
            MsgBox(QStringLiteral("The Start Date can not be later than the End Date."), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
            return true;
        }
        if (OverlapsExistingYear(cnSystem(), sName, txtFYStart->date(), txtFYEnd->date())) {
            MsgBox(QStringLiteral("Current Financial Year overlaps with Previous Financial Year. Please Enter other "
                                  "Financial Year Dates."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
            return true;
        }
        return false;
    }, false);
}

bool dlgFYParam::IsValidate()
{
    return reportingErrors(QStringLiteral("dlgFYParam.IsValidate"), [&] {
        if (!lstTemplateName->currentText().trimmed().isEmpty()) return true;
        MsgBox(QStringLiteral("Template Name can not be empty."), MsgIcon::Critical);
        // The tab has to change first: a widget on a hidden page is not visible, so the focus step
        // would be skipped.
        TabStrip->setCurrentIndex(2);
        if (lstTemplateName->isVisible()) lstTemplateName->setFocus();
        return false;
    }, true);
}

// Collects the controls and the values remembered by Form_Load2 into the record that both
// CreateYear and EditYear take. The year id is not set here; EditYear gets it as a separate
// argument.
YearDetails dlgFYParam::details() const
{
    YearDetails d;
    d.sName = sName;
    d.sCompName = sCompName_;
    // A name here marks a company that is not registered yet, so it replaces the loaded name and
    // sets addCompany. When it is blank, the loaded name is kept.
    if (!newCompanyName.trimmed().isEmpty()) {
        d.addCompany = true;
        d.sCompName = newCompanyName;
    }
    d.sDBName = sDBName_;
    d.fyStart = txtFYStart->date();
    d.fyEnd = txtFYEnd->date();
    d.address = txtAddress->toPlainText();
    d.telNo = txtTelNo->text();
    d.email = txtEmail->text();
    d.web = txtWebURL->text();
    d.cstNo = txtCSTNo->text();
    d.sstNo = txtSSTNo->text();
    d.vatNo = txtVATNo->text();
    d.panNo = txtPANNo->text();
    d.tanNo = txtTANNo->text();
    d.eccNo = txtECCNo->text();
    d.templateEntry = lstTemplateName->currentText();
    return d;
}

void dlgFYParam::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgFYParam.cmdSave_Click"), [&] {
        if (IsDuplicate() || !IsValidate()) return;
        if (flgAdd) {
            // The question is passed as a function, so CreateYear decides whether and when to ask
            // it. created_ is assigned only if CreateYear returns; an exception leaves the old
            // value.
            created_ = CreateYear(details(), [] {
                return MsgBox(QStringLiteral("Do You want to set this as Default Company."), MsgIcon::Question,
                              MsgButtons::YesNo) == MsgResult::Yes;
            });
        } else {
            EditYear(FYID, details());
        }
        // Reached only when the save did not throw, so a failed save keeps the dialog and its
        // input open.
        accept();
    });
}

void dlgFYParam::cmdCancel_Click()
{
    reject();
}

// --- dlgCompParam ------------------------------------------------------------

dlgCompParam::dlgCompParam(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgCompParam"));
    setWindowTitle(QStringLiteral("Company Details"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtName = lineEdit(this, "txtName", 50);
    QFont bold = txtName->font();
    bold.setBold(true);
    txtName->setFont(bold);
    txtSName = lineEdit(this, "txtSName", 5);
    auto* lblName = new QLabel(QStringLiteral("Name"), this);
    lblName->setFont(bold);
    form->addRow(lblName, txtName);
    form->addRow(QStringLiteral("Short Name"), txtSName);
    v->addLayout(form);

    frFY = new QGroupBox(QStringLiteral("Financial Years"), this);
    frFY->setObjectName(QStringLiteral("frFY"));
    auto* fv = new QVBoxLayout(frFY);
    ListFYs = new QTableWidget(0, 5, frFY);
    ListFYs->setObjectName(QStringLiteral("ListFYs"));
    ListFYs->setHorizontalHeaderLabels({QString(), QStringLiteral("FY Start From"), QStringLiteral("FY End To"),
                                        QStringLiteral("Server Name"), QStringLiteral("Hidden")});
    // Column 0 carries the year id as text. cmdEditFY_Click reads it from there, so the column may
    // be hidden but must keep its place.
    ListFYs->setColumnHidden(0, true);
    ListFYs->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListFYs->setSelectionMode(QAbstractItemView::SingleSelection);
    ListFYs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListFYs->verticalHeader()->hide();
    ListFYs->horizontalHeader()->setStretchLastSection(true);
    fv->addWidget(ListFYs);
    auto* fb = new QHBoxLayout;
    cmdNewFY = button(frFY, "cmdNewFY", QStringLiteral("&New"), false);
    cmdEditFY = button(frFY, "cmdEditFY", QStringLiteral("&Edit"), false);
    cmdDeleteFY = button(frFY, "cmdDeleteFY", QStringLiteral("&Delete"), false);
    fb->addWidget(cmdNewFY);
    fb->addWidget(cmdEditFY);
    fb->addWidget(cmdDeleteFY);
    fb->addStretch();
    fv->addLayout(fb);
    v->addWidget(frFY);

    auto* buttons = new QHBoxLayout;
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"), false);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Cancel"), false);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);

    connect(cmdNewFY, &QPushButton::clicked, this, &dlgCompParam::cmdNewFY_Click);
    connect(cmdEditFY, &QPushButton::clicked, this, &dlgCompParam::cmdEditFY_Click);
    // The signal also sends a row and a column; Qt drops arguments the slot does not take. The
    // slot works from the list's current row instead.
    connect(ListFYs, &QTableWidget::cellDoubleClicked, this, &dlgCompParam::cmdEditFY_Click);
    connect(cmdSave, &QPushButton::clicked, this, &dlgCompParam::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 420);
}

void dlgCompParam::showEvent(QShowEvent* e)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load2();
    }
    QDialog::showEvent(e);
}

// Runs on the first show, after the year dialog closes, and when an added company turns the dialog
// over to edit mode, so it must cope with fields the user has already filled.
void dlgCompParam::Form_Load2()
{
    reportingErrors(QStringLiteral("dlgCompParam.Form_Load2"), [&] {
        if (flgAdd) {
            setWindowTitle(QStringLiteral("New Company Details"));
            // Their access keys stay, as the year dialog's; Update and
            // Close take none.
            cmdSave->setText(QStringLiteral("&Save"));
            cmdCancel->setText(QStringLiteral("&Cancel"));
            // A new company gets its first year through Save, which calls cmdNewFY_Click after the
            // checks. Disabling the group keeps the New button from opening the year dialog with
            // an unchecked name.
            frFY->setEnabled(false);
        } else {
            setWindowTitle(QStringLiteral("Edit Company Details"));
            cmdSave->setText(QStringLiteral("Update"));
            cmdCancel->setText(QStringLiteral("Close"));
            frFY->setEnabled(true);
            // The open company is copied in only where a box is empty. Without that test, the
            // reload after editing a year would replace a new name typed but not yet saved.
            if (!rs().C_SName.isEmpty() && txtSName->text().isEmpty()) txtSName->setText(rs().C_SName);
            if (!rs().C_Name.isEmpty() && txtName->text().isEmpty()) txtName->setText(rs().C_Name);
        }
        const QString sName = txtSName->text().trimmed();
        if (!sName.isEmpty()) {
            const QList<CompanyYear> years = CompanyYears(cnSystem(), sName);
            // With no rows the list keeps what it showed.
            if (!years.isEmpty()) {
                ListFYs->setRowCount(static_cast<int>(years.size()));
                // Cells follow the header order. A year with id 7 puts 7 in the hidden cell and
                // its start date in column 1, the cell cmdSave_Click looks at to tell whether a
                // year exists.
                for (int r = 0; r < years.size(); ++r) {
                    const CompanyYear& y = years[r];
                    const QStringList cells = {QString::number(y.fyid), y.from, y.to, y.serverName,
                                               y.hidden ? QStringLiteral("True") : QStringLiteral("False")};
                    for (int c = 0; c < cells.size(); ++c) ListFYs->setItem(r, c, new QTableWidgetItem(cells[c]));
                }
                ListFYs->selectRow(0);
            }
        }
        // The short name is the key by which years are looked up and the rename finds its rows, so
        // it can be typed only while the company is new.
        txtSName->setEnabled(flgAdd);
    });
}

// Both names are tested, so a company that clashes on both gets two messages. An existing company
// is left out, as it would match its own row.
bool dlgCompParam::IsDuplicate()
{
    bool dup = false;
    reportingErrors(QStringLiteral("dlgCompParam.IsDuplicate"), [&] {
        if (!flgAdd) return;
        if (CompanyNameExists(cnSystem(), txtName->text())) {
            MsgBox(QStringLiteral("This Company Name already exists."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("Dulicate Entry."));
            dup = true;
        }
        if (ShortNameExists(cnSystem(), txtSName->text())) {
            MsgBox(QStringLiteral("This Company Short Name already exists."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("Dulicate Entry."));
            dup = true;
        }
    });
    return dup;
}

bool dlgCompParam::IsValidate()
{
    return reportingErrors(QStringLiteral("dlgCompParam.IsValidate"), [&] {
        if (txtName->text().isEmpty()) {
            MsgBox(QStringLiteral("Company Name can not be empty."), MsgIcon::Critical);
            if (txtName->isVisible()) txtName->setFocus();
            return false;
        }
        if (txtSName->text().isEmpty()) {
            MsgBox(QStringLiteral("Short Name can not be empty."), MsgIcon::Critical);
            if (txtSName->isVisible()) txtSName->setFocus();
            return false;
        }
        return true;
    }, true);
}

void dlgCompParam::cmdNewFY_Click()
{
    reportingErrors(QStringLiteral("dlgCompParam.cmdNewFY_Click"), [&] {
        dlgFYParam fy(this);
        fy.flgAdd = true;
        fy.sName = txtSName->text();
        fy.FYID = 0;
        // Passing the name makes the year dialog's details() set addCompany, so the company is
        // registered together with this year. In edit mode the name stays empty and only a year is
        // added.
        if (flgAdd) fy.newCompanyName = txtName->text();
        shell::runDialog(fy);
        Form_Load2();
    });
}

void dlgCompParam::cmdEditFY_Click()
{
    reportingErrors(QStringLiteral("dlgCompParam.cmdEditFY_Click"), [&] {
        const int row = ListFYs->currentRow();
        // currentRow() is -1 when no row is current, as in an empty list, and then there is no
        // year to open.
        if (row < 0 || !ListFYs->item(row, 0)) return;
        dlgFYParam fy(this);
        fy.flgAdd = false;
        fy.FYID = ListFYs->item(row, 0)->text().toInt();
        shell::runDialog(fy);
        Form_Load2();
    });
}

// For a new company the order is: checks, year dialog, look for a year in the list, then
// registration and the switch to edit mode. If the user cancels the year dialog, the list stays
// empty, the method returns and flgAdd is still true, so Save can be pressed again. An existing
// company goes on to the rename, but it too needs a year in the list.
void dlgCompParam::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgCompParam.cmdSave_Click"), [&] {
        if (IsDuplicate() || !IsValidate()) return;
        // This call returns after the year dialog has closed and the list is reloaded, so the test
        // below sees the new year.
        if (flgAdd) cmdNewFY_Click();
        // No year in the list: the year dialog made none, nothing is written.
        if (ListFYs->rowCount() == 0 || !ListFYs->item(0, 1) || ListFYs->item(0, 1)->text().isEmpty()) return;
        if (flgAdd) {
            // The year's save registered the company with it.
            if (!ShortNameExists(cnSystem(), txtSName->text())) AddCompany(cnSystem(), txtName->text(), txtSName->text());
            MsgBox(QStringLiteral("Company Added successfully."), MsgIcon::Information, MsgButtons::Ok,
                   QStringLiteral("Company Details"));
            // Must come before the reload: Form_Load2 reads the flag to set the edit captions,
            // enable the year buttons and lock the short name. The next Save then renames instead
            // of adding.
            flgAdd = false;
            Form_Load2();
            return;
        }
        // Failed entries such as DB12 and DB15 appear in the message as one comma-separated text.
        const QStringList failed = RenameCompany(cnSystem(), txtName->text(), txtSName->text());
        if (failed.isEmpty())
            MsgBox(QStringLiteral("Company Updated successfully."), MsgIcon::Information, MsgButtons::Ok,
                   QStringLiteral("Company Details"));
        else
            MsgBox(QStringLiteral("The company was renamed, but these years could not be updated: %1. They take the "
                                  "new name when they are next opened.")
                       .arg(failed.join(QStringLiteral(", "))),
                   MsgIcon::Exclamation, MsgButtons::Ok, QStringLiteral("Company Details"));
    });
}

// --- registration ------------------------------------------------------------

namespace ovik::companies {

// The functions stored here run when a window is opened, not at registration. The dialogs built in
// them live on the stack, so each opening starts with a fresh object, and the parent is the window
// active at that moment.
void registerWindows()
{
    auto& reg = shell::WindowRegistry::instance();
    reg.add(keys::dlgCompParam, [](const QVariantMap& args) {
        dlgCompParam dlg(QApplication::activeWindow());
        // Without the argument the dialog opens to add a company.
        dlg.flgAdd = args.value(QStringLiteral("flgAdd"), true).toBool();
        shell::runDialog(dlg);
    });
    // Under the shell's rules: right 7, resp. 2, with a year open.
    reg.add(keys::dlgUpdate, [](const QVariantMap&) {
        dlgUpdate dlg(QApplication::activeWindow());
        shell::runDialog(dlg);
    });
    reg.add(keys::dlgCompStat, [](const QVariantMap&) {
        dlgCompStat dlg(QApplication::activeWindow());
        shell::runDialog(dlg);
    });
    // Under the menu item's rule: right 3.
    reg.add(keys::dlgDeleteCompany, [](const QVariantMap&) { DeleteCompany(QApplication::activeWindow()); });
    // A missing DBName reaches Script as an empty string.
    reg.add(keys::SQLScripter, [](const QVariantMap& args) {
        SQLScripter::Script(args.value(QStringLiteral("DBName")).toString());
    }, shell::Session::Requirement{.needsCompany = true});
    registerUserWindows();
}

}  // namespace ovik::companies
