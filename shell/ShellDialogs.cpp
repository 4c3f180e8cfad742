/*
 * Builds the shell's start-up and selection dialogs and checks their input before they close with
 * Accepted. Sign-in runs in two phases within one dialog: the name and password are checked first,
 * then the same OK button opens the selected year. The server dialog serves both the first run and
 * a later change, and stores a choice only after a connection test. Year, module and date dialogs
 * hold their selection for the caller to read once they are accepted. Handlers that reach the
 * database or the settings run inside reportingErrors().
 */
#include "ShellDialogs.h"

#include "Db.h"
#include "FormKit.h"
#include "Locks.h"
#include "Messages.h"
#include "OvikError.h"
#include "Session.h"
#include "Settings.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::shell;

namespace {

// The working date as the sign-in and the date change show it.
QDateEdit* workDateEdit(QWidget* parent)
{
    QDateEdit* d = dateEdit(parent, QStringLiteral("dtpWorkDate"), QStringLiteral("dd-MMM-yyyy"));
    d->setDate(QDate::currentDate());
    return d;
}

// A chooser: one list, a double-click or OK takes the current row.
QListWidget* chooser(QDialog* d, const QString& listName, const QStringList& items, int current, QPushButton*& ok)
{
    // Returns the list and hands the OK button back through ok, so that the dialog can keep both
    // as members. A current row of -1 selects nothing.
    auto* v = new QVBoxLayout(d);
    QListWidget* list = listBox(d, listName);
    list->addItems(items);
    list->setCurrentRow(current);
    v->addWidget(list);
    v->addWidget(okCancel(d, ok));
    // Goes straight to accept(), so a dialog that overrides it still gets its checks on a
    // double-click.
    QObject::connect(list, &QListWidget::itemDoubleClicked, d, &QDialog::accept);
    return list;
}

}  // namespace

// --- frmSplash ---------------------------------------------------------------

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* v = new QVBoxLayout(this);
    auto* title = new QLabel(ProgramName, this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("Version ") + QStringLiteral(OVIK_VERSION), this);
    version->setAlignment(Qt::AlignCenter);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    v->addWidget(version);
    v->addSpacing(12);
    v->addWidget(lblStatus_);
    setFixedSize(420, 200);
}

void frmSplash::setStatus(const QString& text)
{
    lblStatus_->setText(text);
    // Paints at once instead of waiting for the event loop, which does not turn while start-up
    // work keeps this thread busy.
    lblStatus_->repaint();
}

// --- dlgFirstRun -------------------------------------------------------------

dlgFirstRun::dlgFirstRun(QWidget* parent, Mode mode) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("dlgFirstRun"));
    setWindowTitle(mode == FirstRun ? QStringLiteral("Ovik 2.0 - First Run") : QStringLiteral("Ovik 2.0 - Server"));
    auto* v = new QVBoxLayout(this);
    auto* where = new QLabel(QStringLiteral("Where does the data live?"), this);
    v->addWidget(where);
    optLocal = new QRadioButton(QStringLiteral("On this &computer"), this);
    optLocal->setObjectName(QStringLiteral("optLocal"));
    optServer = new QRadioButton(QStringLiteral("On a Postgre&SQL server"), this);
    optServer->setObjectName(QStringLiteral("optServer"));
    v->addWidget(optLocal);
    v->addWidget(optServer);
    auto* serverForm = new QFormLayout;
    txtServer = lineEdit(this, QStringLiteral("txtServer"));
    txtServer->setToolTip(QStringLiteral("host, host:port, or the folder of the server's socket"));
    txtLogin = lineEdit(this, QStringLiteral("txtLogin"));
    txtServerPassword = lineEdit(this, QStringLiteral("txtServerPassword"));
    txtServerPassword->setEchoMode(QLineEdit::Password);
    serverForm->addRow(QStringLiteral("Ser&ver:"), txtServer);
    serverForm->addRow(QStringLiteral("&Login:"), txtLogin);
    serverForm->addRow(QStringLiteral("Login Pass&word:"), txtServerPassword);
    v->addLayout(serverForm);
    cmdTest = button(this, QStringLiteral("cmdTest"), QStringLiteral("&Test"), false);
    v->addWidget(cmdTest, 0, Qt::AlignRight);

    // What the settings already name is shown; nothing named: this computer.
    ServerChoice now;
    // Settings that cannot be read must not keep the dialog from opening, as it is the place to
    // name a server. On an exception now keeps its defaults and "On this computer" is checked.
    try {
        now = CurrentServerChoice();
    } catch (...) {
    }
    (now.backend == Backend::PostgreSQL ? optServer : optLocal)->setChecked(true);
    txtServer->setText(now.server);
    txtLogin->setText(now.user);
    txtServerPassword->setText(now.password);

    auto* intro = new QLabel(QStringLiteral("This is the first run of Ovik 2.0. Choose the password of the "
                                            "administrator, \"Admin\", who signs in first and adds the other users."),
                             this);
    intro->setWordWrap(true);
    v->addWidget(intro);
    auto* form = new QFormLayout;
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm = new QLineEdit(this);
    txtConfirm->setObjectName(QStringLiteral("txtConfirm"));
    txtConfirm->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    form->addRow(QStringLiteral("&Confirm Password:"), txtConfirm);
    v->addLayout(form);
    v->addWidget(okCancel(this, cmdOK));
    if (mode == ChangeServer) {
        // The password fields are built in both modes and only hidden here, so password() stays
        // callable and returns empty text when the server is changed. Each label has to be hidden
        // as well, or it would stand alone in its row.
        intro->hide();
        for (QWidget* w : {static_cast<QWidget*>(txtPassword), static_cast<QWidget*>(txtConfirm)}) {
            w->hide();
            if (QWidget* l = form->labelForField(w)) l->hide();
        }
    }
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // optLocal toggles whichever of them is clicked.
    connect(optLocal, &QRadioButton::toggled, this, &dlgFirstRun::optServer_Click);
    connect(cmdTest, &QPushButton::clicked, this, &dlgFirstRun::cmdTest_Click);
    // The radio button was checked before the connection existed, so the fields are brought into
    // line by hand once.
    optServer_Click();
}

QString dlgFirstRun::password() const
{
    return txtPassword->text();
}

ServerChoice dlgFirstRun::choice() const
{
    // For the local database the defaults are returned, even if the disabled server fields still
    // show text. The password is taken as typed, because blanks can be part of it.
    ServerChoice c;
    if (optServer->isChecked()) {
        c.backend = Backend::PostgreSQL;
        c.server = txtServer->text().trimmed();
        c.user = txtLogin->text().trimmed();
        c.password = txtServerPassword->text();
    }
    return c;
}

void dlgFirstRun::optServer_Click()
{
    const bool server = optServer->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(txtServer), static_cast<QWidget*>(txtLogin),
                       static_cast<QWidget*>(txtServerPassword), static_cast<QWidget*>(cmdTest)})
        w->setEnabled(server);
}

void dlgFirstRun::cmdTest_Click()
{
    reportingErrors(QStringLiteral("dlgFirstRun.cmdTest_Click"), [&] {
        // Tests what the fields show now; nothing is stored, whatever the outcome.
        const QString problem = TestServerChoice(choice());
        if (!problem.isEmpty()) {
            MsgBox(problem, MsgIcon::Exclamation);
            return;
        }
        MsgBox(QStringLiteral("The connection to the server succeeded."), MsgIcon::Information);
    });
}

bool dlgFirstRun::checkPasswords()
{
    QString problem;
    // The length is checked first, so two empty fields are reported as too short and not as
    // matching. "abc" fails with 3 characters, while "abcd" goes on to the comparison.
    if (txtPassword->text().size() < 4) problem = QStringLiteral("The password must have at least 4 characters.");
    else if (txtPassword->text() != txtConfirm->text()) problem = QStringLiteral("The passwords do not match.");
    if (problem.isEmpty()) return true;
    MsgBox(problem, MsgIcon::Exclamation);
    // The confirmation has to be typed again after either problem, while the first field is
    // selected for overwriting.
    txtConfirm->clear();
    txtPassword->setFocus();
    txtPassword->selectAll();
    return false;
}

// Tests the connection, looks for the system database, then stores and closes. The steps depend on
// this order: an early return or an exception leaves before QDialog::accept(), so the dialog does
// not close on a failed check.
void dlgFirstRun::accept()
{
    reportingErrors(QStringLiteral("dlgFirstRun.cmdOK_Click"), [&] {
        // Read once, so the choice that was tested is the very one that is stored.
        const ServerChoice c = choice();
        // Nothing is stored for a server that does not answer.
        const QString problem = TestServerChoice(c);
        if (!problem.isEmpty()) {
            MsgBox(problem, MsgIcon::Exclamation);
            (c.user.isEmpty() ? txtLogin : txtServer)->setFocus();
            return;
        }
        // Has to be asked before anything is stored: on a first run the answer decides whether a
        // password is needed, on a change whether the next start must set up the database.
        const bool ready = SystemDatabaseReady(c);
        if (mode_ == FirstRun) {
            // A server that already holds the system database (a second
            // machine) keeps its administrator: no password is asked for.
            if (!ready && !checkPasswords()) return;
            StoreServerChoice(c);
            QDialog::accept();
            return;
        }
        // Backend, server, user and password are all unchanged, so there is nothing to write and
        // no restart to announce. A new password alone is enough to get past this.
        if (c.sameLogin(CurrentServerChoice())) {
            QDialog::accept();
            return;
        }
        StoreServerChoice(c);
        // A server without the system database gets it at the next start.
        if (!ready) Config::setFirstRun(true);
        // Only the settings have changed; the running program stays with the database it has open.
        MsgBox(QStringLiteral("The new place of the data is used from the next start of Ovik 2.0."),
               MsgIcon::Information);
        QDialog::accept();
    });
}

// --- dlgAdminPassword --------------------------------------------------------

dlgAdminPassword::dlgAdminPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAdminPassword"));
    setWindowTitle(QStringLiteral("Administrator"));
    auto* form = new QFormLayout(this);
    txtPassword = lineEdit(this, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Administrator's &Password:"), txtPassword);
    form->addRow(okCancel(this, cmdOK));
}

QString dlgAdminPassword::password() const
{
    // Handed out unchecked; frmLogin::cmdServer_Click() compares it with the administrator's
    // password.
    return txtPassword->text();
}

// --- frmLogin ----------------------------------------------------------------

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Ovik 2.0 - Sign In"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&User Name:"), txtUserName);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    v->addLayout(form);
    auto* lbl = new QLabel(QStringLiteral("&Company and Financial Year:"), this);
    lstYears = listBox(this, QStringLiteral("lstYears"));
    lbl->setBuddy(lstYears);
    // Stays disabled until showYears(), because the years depend on who signs in.
    lstYears->setEnabled(false);
    v->addWidget(lbl);
    v->addWidget(lstYears);
    auto* dateRow = new QFormLayout;
    dtpWorkDate = workDateEdit(this);
    dateRow->addRow(QStringLiteral("&Working Date:"), dtpWorkDate);
    v->addLayout(dateRow);
    auto* buttons = new QDialogButtonBox(this);
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdSkip = button(this, QStringLiteral("cmdSkip"), QStringLiteral("&Skip"));
    cmdSkip->setToolTip(QStringLiteral("Sign in without opening a company"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdServer = button(this, QStringLiteral("cmdServer"), QStringLiteral("Ser&ver\u2026"), false);
    cmdServer->setToolTip(QStringLiteral("Where the data lives"));
    buttons->addButton(cmdServer, QDialogButtonBox::ResetRole);
    // OK and Skip have the action role, so the box itself does not accept the dialog; their own
    // slots decide when it closes.
    buttons->addButton(cmdOK, QDialogButtonBox::ActionRole);
    buttons->addButton(cmdSkip, QDialogButtonBox::ActionRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    // The box shows what is added to it: Skip waits for the list of years.
    cmdSkip->setVisible(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdSkip, &QPushButton::clicked, this, &frmLogin::cmdSkip_Click);
    connect(cmdServer, &QPushButton::clicked, this, &frmLogin::cmdServer_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::reject);
    // A double-click takes the same path as the button, so the working date is checked here too.
    connect(lstYears, &QListWidget::itemDoubleClicked, this, &frmLogin::cmdOK_Click);
    v->addWidget(buttons);
    txtUserName->setFocus();
}

QDate frmLogin::workDate() const
{
    return dtpWorkDate->date();
}

// Serves both phases, told apart by signedIn_. The first click checks the name and password and
// fills the list; the next one takes the selected year and checks the working date against it.
void frmLogin::cmdOK_Click()
{
    reportingErrors(QStringLiteral("frmLogin.cmdOK_Click"), [&] {
        if (!signedIn_) {
            if (!cmdOK->isEnabled()) return;  // still waiting after a failure
            const auto u = SignIn(cnSystem(), txtUserName->text(), txtPassword->text());
            // The throttle is a single shared instance, so failures here and in cmdServer_Click()
            // add to the same count, and closing the dialog does not reset it.
            auto& throttle = SignInThrottle::instance();
            if (!u) {
                const int wait = throttle.failed();
                MsgBox(QStringLiteral("Invalid user name or password."), MsgIcon::Exclamation);
                txtPassword->clear();
                txtPassword->setFocus();
                cmdOK->setEnabled(false);
                // The wait is in milliseconds. With this as the context object, the timer does
                // nothing if the dialog is destroyed before it fires.
                QTimer::singleShot(wait, this, [this] { cmdOK->setEnabled(true); });
                return;
            }
            throttle.succeeded();
            user_ = *u;
            // From here on a click on OK means "open the year"; the password is not checked a
            // second time.
            signedIn_ = true;
            years_ = UserYears(cnSystem(), user_.id);
            // A user without any year is signed in all the same. The dialog closes with chosen_
            // still unset, just as after Skip.
            if (years_.isEmpty()) {
                QDialog::accept();
                return;
            }
            showYears();
            return;
        }
        // The row indexes years_ directly, which holds because showYears() adds one item per entry
        // in the same order. Sorting or filtering the list would open the wrong year.
        const int row = lstYears->currentRow();
        if (row < 0 || row >= years_.size()) {
            MsgBox(QStringLiteral("Select a company and financial year."), MsgIcon::Exclamation);
            return;
        }
        // A date that does not suit the selected year keeps the dialog open, with the selection
        // intact and the focus on the date.
        const QString problem = CheckWorkDate(dtpWorkDate->date(), years_[row]);
        if (!problem.isEmpty()) {
            MsgBox(problem, MsgIcon::Exclamation);
            dtpWorkDate->setFocus();
            return;
        }
        chosen_ = years_[row];
        QDialog::accept();
    });
}

void frmLogin::cmdSkip_Click()
{
    // An accepted dialog with chosen_ unset stands for signed in without a company. The button is
    // shown only by showYears(), so a user is known by then.
    chosen_.reset();
    QDialog::accept();
}

void frmLogin::cmdServer_Click()
{
    reportingErrors(QStringLiteral("frmLogin.cmdServer_Click"), [&] {
        if (!cmdServer->isEnabled()) return;  // still waiting after a failure
        dlgAdminPassword ask(this);
        // Cancelling the question is not a failed attempt and leaves the throttle alone.
        if (runDialog(ask) != QDialog::Accepted) return;
        auto& throttle = SignInThrottle::instance();
        // The same guard as the sign-in's: a wrong password waits longer each time.
        if (!IsAdministratorPassword(cnSystem(), ask.password())) {
            const int wait = throttle.failed();
            MsgBox(QStringLiteral("Invalid user name or password."), MsgIcon::Exclamation);
            cmdServer->setEnabled(false);
            QTimer::singleShot(wait, this, [this] { cmdServer->setEnabled(true); });
            return;
        }
        // Resets the shared count, which also ends the growing waits of the sign-in.
        throttle.succeeded();
        dlgFirstRun choose(this, dlgFirstRun::ChangeServer);
        // The result is not needed: the dialog stores the choice itself, and this sign-in carries
        // on with the current server either way.
        runDialog(choose);
    });
}

void frmLogin::showYears()
{
    // The user is settled now. Left editable, the name could differ from the one in user_ that the
    // years were read for.
    txtUserName->setEnabled(false);
    txtPassword->setEnabled(false);
    lstYears->clear();
    for (const YearEntry& y : years_) lstYears->addItem(y.text());
    lstYears->setEnabled(true);
    // Preselects a year so that Enter or a single click can open it; the list must be filled
    // before the row is set.
    lstYears->setCurrentRow(DefaultYearIndex(years_));
    lstYears->setFocus();
    // Only the caption changes; the slot stays the same and signedIn_ leads it to the second
    // phase.
    cmdOK->setText(QStringLiteral("&Open"));
    cmdSkip->setVisible(true);
}

// --- dlgSelComp --------------------------------------------------------------

dlgSelComp::dlgSelComp(const QList<YearEntry>& years, QWidget* parent) : QDialog(parent), years_(years)
{
    setObjectName(QStringLiteral("dlgSelComp"));
    setWindowTitle(QStringLiteral("Select Company"));
    QStringList items;
    // Added in the order of years_, because selected() uses the row as an index into it.
    for (const YearEntry& y : years_) items << y.text();
    lstYears = chooser(this, QStringLiteral("lstYears"), items, DefaultYearIndex(years_), cmdOK);
}

std::optional<YearEntry> dlgSelComp::selected() const
{
    const int r = lstYears->currentRow();
    // The current row is -1 when nothing is selected, for example in an empty list; the caller
    // then gets nullopt and not a default year.
    if (r < 0 || r >= years_.size()) return std::nullopt;
    return years_[r];
}

// --- dlgSelModule ------------------------------------------------------------

dlgSelModule::dlgSelModule(const QList<ModuleEntry>& modules, QWidget* parent) : QDialog(parent), modules_(modules)
{
    setObjectName(QStringLiteral("dlgSelModule"));
    setWindowTitle(QStringLiteral("Select Module"));
    QStringList items;
    for (const ModuleEntry& m : modules_) items << m.name;
    // The first module is preselected; with no modules the row is -1 and selected() returns
    // nullopt.
    lstModules = chooser(this, QStringLiteral("lstModules"), items, modules_.isEmpty() ? -1 : 0, cmdOK);
}

std::optional<ModuleEntry> dlgSelModule::selected() const
{
    const int r = lstModules->currentRow();
    // Accepting does not prove that a row was chosen, so callers have to be ready for nullopt.
    if (r < 0 || r >= modules_.size()) return std::nullopt;
    return modules_[r];
}

// --- dlgWorkDate -------------------------------------------------------------

dlgWorkDate::dlgWorkDate(const QDate& current, const QDate& from, const QDate& to, QWidget* parent)
    : QDialog(parent), from_(from), to_(to)
{
    setObjectName(QStringLiteral("dlgWorkDate"));
    setWindowTitle(QStringLiteral("Working Date"));
    auto* form = new QFormLayout(this);
    dtpWorkDate = workDateEdit(this);
    // An invalid date, as before any working date was set, falls back to today. That can lie
    // outside from_ and to_; accept() judges it, not the constructor.
    dtpWorkDate->setDate(current.isValid() ? current : QDate::currentDate());
    form->addRow(QStringLiteral("&Working Date:"), dtpWorkDate);
    form->addRow(okCancel(this, cmdOK));
}

QDate dlgWorkDate::date() const
{
    return dtpWorkDate->date();
}

void dlgWorkDate::accept()
{
    // Both OK and Enter end up here, so no date is accepted without passing the check against
    // from_ and to_. After a refusal the dialog stays open with the date as entered.
    const QString problem = CheckWorkDate(dtpWorkDate->date(), from_, to_);
    if (!problem.isEmpty()) {
        MsgBox(problem, MsgIcon::Exclamation);
        return;
    }
    QDialog::accept();
}
