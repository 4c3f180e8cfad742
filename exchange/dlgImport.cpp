/*
 * Imports suppliers, customers and items from a SQLite file into the open company year. OK first
 * checks the year's database and then the file, and only then opens the file and runs the ticked
 * tables one after another. The runs take no arguments: they share the open file, the progress
 * callback and the running counts through members that cmdOK_Click() sets up and clears. A run
 * that sets the stop mark keeps the later ones from starting, and the dialog stays open after the
 * report.
 */
#include "dlgImport.h"

#include "FormKit.h"
#include "ImportData.h"
#include "Messages.h"
#include "RunState.h"
#include "WorkProgress.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::exchange;

namespace {

const QString kTitle = QStringLiteral("Import Data");

// A box nobody types into, drawn in the tool-tip colour.
QLineEdit* shownBox(QWidget* parent, const QString& name, bool enabled)
{
    QLineEdit* e = lineEdit(parent, name);
    e->setReadOnly(true);
    e->setEnabled(enabled);
    QPalette p = e->palette();
    // The colour is set for each group by itself, so a disabled box gets the tool-tip colour of
    // its own group and not the usual disabled background.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, p.color(g, QPalette::ToolTipBase));
    e->setPalette(p);
    return e;
}

}  // namespace

dlgImport::dlgImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgImport"));
    setWindowTitle(kTitle);
    // No control box: only OK and Cancel close it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(QStringLiteral("Masters"), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    chkAccounts = checkBox(Frame2, QStringLiteral("chkAccounts"), QStringLiteral("Accounts"));
    chkAccounts->setEnabled(false);  // there is no account import
    chkSuppliers = checkBox(Frame2, QStringLiteral("chkSuppliers"), QStringLiteral("Suppliers"));
    chkCustomers = checkBox(Frame2, QStringLiteral("chkCustomers"), QStringLiteral("Customers"));
    chkItems = checkBox(Frame2, QStringLiteral("chkItems"), QStringLiteral("Items"));
    for (QCheckBox* c : {chkSuppliers, chkCustomers, chkItems}) c->setChecked(true);
    auto* m = new QVBoxLayout(Frame2);
    for (QCheckBox* c : {chkAccounts, chkSuppliers, chkCustomers, chkItems}) m->addWidget(c);

    Frame3 = new QGroupBox(QStringLiteral("Default Parameters"), Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* d = new QGridLayout(Frame3);
    Label5 = new QLabel(QStringLiteral("Item Group"), Frame3);
    Text3 = shownBox(Frame3, QStringLiteral("Text3"), false);
    Label3 = new QLabel(QStringLiteral("Sales Category"), Frame3);
    Text1 = shownBox(Frame3, QStringLiteral("Text1"), false);
    Label4 = new QLabel(QStringLiteral("Purchase Category"), Frame3);
    Text2 = shownBox(Frame3, QStringLiteral("Text2"), false);
    d->addWidget(Label5, 0, 0);
    d->addWidget(Text3, 0, 1);
    d->addWidget(Label3, 1, 0);
    d->addWidget(Text1, 1, 1);
    d->addWidget(Label4, 2, 0);
    d->addWidget(Text2, 2, 1);

    Label1 = new QLabel(QStringLiteral("Import Type"), Frame1);
    txtImportType = shownBox(Frame1, QStringLiteral("txtImportType"), true);
    txtImportType->setText(QStringLiteral("SQLite database"));
    Label2 = new QLabel(QStringLiteral("File Location"), Frame1);
    txtFileLocation = shownBox(Frame1, QStringLiteral("txtFileLocation"), true);
    // A stand-by text: Form_Load() replaces it with the full path at the end of the constructor.
    txtFileLocation->setText(kImportFileName);
    txtFileLocation->setMinimumWidth(twipsToPixels(4500));

    auto* f = new QGridLayout(Frame1);
    f->addWidget(Frame2, 0, 0);
    f->addWidget(Frame3, 0, 1);
    f->addWidget(Label1, 1, 0);
    f->addWidget(txtImportType, 1, 1);
    f->addWidget(Label2, 2, 0);
    f->addWidget(txtFileLocation, 2, 1);

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), false);
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false);
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addLayout(buttons);
    // The window takes its size from the layout and can not be resized, so it follows a change in
    // the contents.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &dlgImport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgImport::cmdCancel_Click);
    Form_Load();
}

void dlgImport::Form_Load()
{
    reportingErrors(QStringLiteral("dlgImport.Form_Load"), [&] { txtFileLocation->setText(ImportFilePath()); });
}

// Refusing the event keeps the dialog open when the window system asks it to close. The buttons
// are not affected, since accept() and reject() do not come through here.
void dlgImport::closeEvent(QCloseEvent* e)
{
    e->ignore();
}

// Both checks come before the first write and leave the dialog open when they find a fault, which
// is shown under a heading line. The path is taken from the read-only box, so it is the one the
// user sees.
void dlgImport::cmdOK_Click()
{
    reportingErrors(QStringLiteral("dlgImport.cmdOK_Click"), [&] {
        QList<ImportTable> tables;
        if (chkSuppliers->isChecked()) tables << ImportTable::Suppliers;
        if (chkCustomers->isChecked()) tables << ImportTable::Customers;
        if (chkItems->isChecked()) tables << ImportTable::Items;
        const DbConn year = cnCompany();
        if (const QString fault = ImportData::CatalogueFault(year); !fault.isEmpty()) {
            MsgBox(QStringLiteral("This company year can not take the import:") + u'\n' + fault, MsgIcon::Critical, MsgButtons::Ok,
                   kTitle);
            return;
        }
        const QString path = txtFileLocation->text();
        // Nothing is imported from a file that would stop half-way.
        if (const QString fault = CheckImportFile(path, tables, year); !fault.isEmpty()) {
            MsgBox(QStringLiteral("The import file can not be used:") + u'\n' + fault, MsgIcon::Critical, MsgButtons::Ok, kTitle);
            return;
        }
        // The runs add to the same counts, so these are cleared here; otherwise a second go would
        // report the first one's rows again.
        counts_ = {};
        QStringList notRun;
        {
            // Both objects live only in this block, while file_ and progress_ point into them. The
            // two members are therefore reset before the block ends, and the progress window is
            // gone when the report appears.
            ImportConnection file(path);
            WorkProgress progress(this, kTitle);
            file_ = &file.conn();
            progress_ = progress.callback();
            // A run that breaks off ends the import there.
            const QList<std::pair<ImportTable, void (dlgImport::*)()>> runs{
                {ImportTable::Suppliers, &dlgImport::MDB_AddSuppliers},
                {ImportTable::Customers, &dlgImport::MDB_AddCustomers},
                {ImportTable::Items, &dlgImport::MDB_AddItems}};
            // The table fixes the order, whatever the user ticked first. Unticked tables are
            // passed over before the stop test, so they are not reported as left out. With all
            // three ticked and a stop in Customers, only Items goes into notRun.
            for (const auto& [table, procedure] : runs) {
                if (!tables.contains(table)) continue;
                if (counts_.stop) notRun << TableName(table);
                else (this->*procedure)();
            }
            file_ = nullptr;
            progress_ = {};
        }
        // One report covers a full and a broken-off import: the stop mark chooses the icon, and
        // the tables not run are named in the text.
        MsgBox(ImportReport(counts_, notRun), counts_.stop ? MsgIcon::Critical : MsgIcon::Information, MsgButtons::Ok, AppTitle);
        // What is left to import is told; the dialog stays for another go.
        if (!counts_.stop) accept();
    });
}

// The common body of the three import slots. It adds to counts_ and reports an error under the
// name of the slot that called it.
void dlgImport::run(const QString& procedure, ImportTable table)
{
    reportingErrors(QStringLiteral("dlgImport.") + procedure, [&] {
        // The file is open only while cmdOK_Click() is in its import block. A slot called at
        // another time ends here with an error instead of using a null pointer.
        if (!file_) Raise(err::InvalidUse, QStringLiteral("dlgImport"), QStringLiteral("The import file is not open."));
        ImportRows(*file_, table, cnCompany(), modData::GetStstUser().UserName, counts_, progress_);
    });
}

// Like the two slots below, it passes its own name for error reports and the table to read. It
// relies on cmdOK_Click() having checked the file for this table.
void dlgImport::MDB_AddSuppliers()
{
    run(QStringLiteral("MDB_AddSuppliers"), ImportTable::Suppliers);
}

void dlgImport::MDB_AddCustomers()
{
    run(QStringLiteral("MDB_AddCustomers"), ImportTable::Customers);
}

void dlgImport::MDB_AddItems()
{
    run(QStringLiteral("MDB_AddItems"), ImportTable::Items);
}

// Leaves without importing. Rows brought in by an earlier go that stopped are not undone here.
void dlgImport::cmdCancel_Click()
{
    reject();
}
