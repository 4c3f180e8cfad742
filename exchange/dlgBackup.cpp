/*
 * Writes a backup file for one of the user's company years, picked from a list along with a folder
 * and a file name. The constructor builds and connects the widgets, then loads the list; from then
 * on the current row drives the proposed file name. A table row number is also the index into
 * years_, so both are filled in the same order and the table must stay unsorted. OK checks the
 * row, folder and name, runs the backup under a progress window and closes the dialog only on
 * success.
 */
#include "dlgBackup.h"

#include "FileChooser.h"
#include "FinancialYears.h"
#include "FormKit.h"
#include "Messages.h"
#include "Paths.h"
#include "RunState.h"
#include "WorkProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::exchange;

dlgBackup::dlgBackup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgBackup"));
    setWindowTitle(QStringLiteral("Backup"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ListVals = new QTableWidget(this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setColumnCount(4);
    ListVals->setHorizontalHeaderLabels(
        {QStringLiteral("FYID"), QStringLiteral("Company Name"), QStringLiteral("Short Name"), QStringLiteral("Path")});
    ListVals->verticalHeader()->hide();
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->setMinimumSize(twipsToPixels(5500), twipsToPixels(2500));

    Frame1 = new QGroupBox(QStringLiteral("Backup Location"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    Label2 = new QLabel(QStringLiteral("File Name"), Frame1);
    txtFileName = lineEdit(Frame1, QStringLiteral("txtFileName"));
    Label1 = new QLabel(QStringLiteral("Path"), Frame1);
    txtPath = lineEdit(Frame1, QStringLiteral("txtPath"));
    trimOnLeave(txtFileName);
    trimOnLeave(txtPath);
    cmdPath = new QToolButton(Frame1);
    cmdPath->setObjectName(QStringLiteral("cmdPath"));
    cmdPath->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    g->addWidget(Label2, 0, 0);
    g->addWidget(txtFileName, 0, 1, 1, 2);
    g->addWidget(Label1, 1, 0);
    g->addWidget(txtPath, 1, 1);
    g->addWidget(cmdPath, 1, 2);

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), false);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(ListVals);
    v->addWidget(Frame1);
    v->addLayout(buttons);

    connect(ListVals, &QTableWidget::currentCellChanged, this, [this] { ListVals_RowColChange(); });
    connect(ListVals, &QTableWidget::cellDoubleClicked, this, [this] { ListVals_DblClick(); });
    connect(cmdPath, &QToolButton::clicked, this, &dlgBackup::cmdPath_Click);
    connect(cmdOK, &QPushButton::clicked, this, &dlgBackup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgBackup::cmdCancel_Click);
    // Loading comes last because it fills widgets made above and sets the current row, which
    // already reaches fillProposedName() through the connected signal.
    Form_Load();
}

void dlgBackup::Form_Load()
{
    reportingErrors(QStringLiteral("dlgBackup.Form_Load"), [&] {
        years_ = BackupYears(cnSystem(), modData::GetStstUser().UserID);
        ListVals->setRowCount(static_cast<int>(years_.size()));
        for (int r = 0; r < years_.size(); ++r) {
            const BackupYear& y = years_[r];
            const QStringList cells{QString::number(y.fyid), y.caption, y.shortName, y.server};
            for (int c = 0; c < 4; ++c) ListVals->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        // Column 1 is the one SetLists() leaves visible. With no years there is no current row and
        // no signal, so the direct call to fillProposedName() below still puts a name in the box,
        // built with an empty short name.
        if (!years_.isEmpty()) ListVals->setCurrentCell(0, 1);
        SetLists();
        fillProposedName();
        rs().LastFolder = QDir(Paths::programFolder()).filePath(QStringLiteral("Backup"));
        // The offered folder is there to be used.
        Paths::makeFolder(rs().LastFolder);
        txtPath->setText(rs().LastFolder);
    });
}

void dlgBackup::SetLists()
{
    reportingErrors(QStringLiteral("dlgBackup.SetLists"), [&] {
        ListVals->setColumnHidden(0, true);
        ListVals->setColumnHidden(2, true);
        ListVals->setColumnHidden(3, true);
        ListVals->horizontalHeader()->setStretchLastSection(false);
        // The caption column takes the table's minimum width less 350 twips: with the 5500 set in
        // the constructor that is about 5150 twips, which leaves room for the frame and a scroll
        // bar.
        ListVals->setColumnWidth(1, ListVals->minimumWidth() - twipsToPixels(350));
    });
}

void dlgBackup::fillProposedName()
{
    // A reference, not a copy: when the option is empty, the default pattern is written back into
    // the shared run state and stays there for later readers.
    QString& pattern = rs().opt.op_var_BackupFileNameFormat;
    if (pattern.isEmpty()) pattern = CompanyOptions{}.op_var_BackupFileNameFormat;
    const int row = ListVals->currentRow();
    const QString sName = row >= 0 && row < years_.size() ? years_[row].shortName : QString();
    proposed_ = ProposedName(pattern, sName, QDate::currentDate());
    // This replaces whatever the box holds, so a name typed by hand is lost when the current row
    // changes or the folder button is pressed.
    txtFileName->setText(proposed_ + kBackupSuffix);
}

void dlgBackup::ListVals_RowColChange()
{
    reportingErrors(QStringLiteral("dlgBackup.ListVals_RowColChange"), [&] { fillProposedName(); });
}

// Choosing a file here writes nothing; it only splits the chosen path into the two boxes. A
// cancelled chooser leaves the path alone, but the name has by then been reset to the proposal.
void dlgBackup::cmdPath_Click()
{
    reportingErrors(QStringLiteral("dlgBackup.cmdPath_Click"), [&] {
        fillProposedName();
        shell::FileRequest r;
        r.parent = this;
        r.title = QStringLiteral("Select Backup Folder");
        r.folder = rs().LastFolder;
        r.filters = {QStringLiteral("Ovik Backup Files (*.ovb)")};
        r.fileName = proposed_ + kBackupSuffix;
        // The suffix is appended whole to the proposed name, but handed over here without its
        // first character.
        r.defaultSuffix = kBackupSuffix.mid(1);
        const QString chosen = shell::chooseSaveFile(r);
        if (chosen.isEmpty()) return;
        const QFileInfo fi(chosen);
        txtPath->setText(QDir::toNativeSeparators(fi.absolutePath()));
        txtFileName->setText(fi.fileName());
    });
}

// Each failed check tells the user and returns from the lambda, which leaves the dialog open for a
// correction. Nothing is written until the row, folder, name and target path have all passed.
void dlgBackup::cmdOK_Click()
{
    reportingErrors(QStringLiteral("dlgBackup.cmdOK_Click"), [&] {
        const int row = ListVals->currentRow();
        if (row < 0 || row >= years_.size()) {
            MsgBox(QStringLiteral("Select the company year to back up."), MsgIcon::Information, MsgButtons::Ok,
                   QStringLiteral("Backup"));
            return;
        }
        const QString folder = txtPath->text().trimmed(), name = txtFileName->text().trimmed();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            MsgBox(QStringLiteral("Invalid Path."), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Backup Path"));
            return;
        }
        // The name must stay a plain entry of the chosen folder. For example "a/b" would lead into
        // a subfolder, and "." or ".." would name a directory.
        if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
            txtFileName->setFocus();
            MsgBox(QStringLiteral("Invalid Filename."), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Backup File"));
            return;
        }
        const QString path = QDir(folder).filePath(name);
        // QFileInfo::exists() follows links and is false for a link whose target is gone, so the
        // link itself is tested as well. An existing file is never overwritten from here.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            MsgBox(QStringLiteral("File already exists."), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Backup File"));
            return;
        }
        const BackupYear& y = years_[row];
        bool ok = false;
        {
            // The inner block destroys the progress window before any message below is shown. The
            // callback holds a pointer to this object, so it must not be used after the block.
            WorkProgress progress(this, QStringLiteral("Backup"));
            // The database name is "DB" followed by the year's id, so id 12 gives "DB12". The
            // server is looked up again by id instead of being taken from the hidden Path column.
            ok = OviksBackup::BackupOviks(companies::YearServer(cnSystem(), y.fyid), QStringLiteral("DB") + QString::number(y.fyid),
                                          name, folder, progress.callback());
        }
        // A failure was reported where it happened; the dialog stays.
        if (!ok) return;
        modData::SetStstHelp(QStringLiteral("Backup completed. ") + path);
        MsgBox(QStringLiteral("Backup completed."), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Backup"));
        accept();
    });
}

void dlgBackup::cmdCancel_Click()
{
    reject();
}

void dlgBackup::ListVals_DblClick()
{
    cmdOK_Click();
}

// accept() and reject() both end here, so the status text set after a successful backup lasts only
// until its message box is closed. The base call stands outside the error wrapper, so it does not
// depend on the status text being cleared.
void dlgBackup::done(int r)
{
    reportingErrors(QStringLiteral("dlgBackup.Form_Unload"), [&] { modData::SetStstHelp(QString()); });
    QDialog::done(r);
}
