#pragma once

#include "ServerChoice.h"
#include "ShellLogic.h"

#include <QDialog>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The splash: shown while the program starts.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    void setStatus(const QString& text);

private:
    QLabel* lblStatus_;
};

// First run: where the data lives (this computer, or a PostgreSQL server
// tested before anything is stored) and, for a new system database, the
// administrator's password typed twice. As ChangeServer, from Sign In, only
// the place of the data, used from the next start.
class dlgFirstRun : public QDialog {
    Q_OBJECT
public:
    enum Mode { FirstRun, ChangeServer };
    explicit dlgFirstRun(QWidget* parent = nullptr, Mode mode = FirstRun);
    QString password() const;
    ovik::shell::ServerChoice choice() const;

    QRadioButton* optLocal;
    QRadioButton* optServer;
    QLineEdit* txtServer;
    QLineEdit* txtLogin;
    QLineEdit* txtServerPassword;
    QPushButton* cmdTest;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirm;
    QPushButton* cmdOK;

public Q_SLOTS:
    void accept() override;

private Q_SLOTS:
    void cmdTest_Click();
    void optServer_Click();

private:
    bool checkPasswords();
    Mode mode_;
};

// The administrator's password, asked before the place of the data changes.
class dlgAdminPassword : public QDialog {
    Q_OBJECT
public:
    explicit dlgAdminPassword(QWidget* parent = nullptr);
    QString password() const;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
};

// Sign-in: user name and password, then the user's financial years and the
// working date.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    const ovik::shell::UserRecord& user() const { return user_; }
    // The year to open; none when the user skipped it or has no years.
    const std::optional<ovik::shell::YearEntry>& year() const { return chosen_; }
    QDate workDate() const;
    bool signedIn() const { return signedIn_; }

    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QListWidget* lstYears;
    QDateEdit* dtpWorkDate;
    QPushButton* cmdOK;
    QPushButton* cmdSkip;
    QPushButton* cmdCancel;
    QPushButton* cmdServer;

private Q_SLOTS:
    void cmdOK_Click();
    void cmdSkip_Click();
    void cmdServer_Click();

private:
    void showYears();
    ovik::shell::UserRecord user_;
    QList<ovik::shell::YearEntry> years_;
    std::optional<ovik::shell::YearEntry> chosen_;
    bool signedIn_ = false;
};

// The company and financial-year chooser.
class dlgSelComp : public QDialog {
    Q_OBJECT
public:
    dlgSelComp(const QList<ovik::shell::YearEntry>& years, QWidget* parent = nullptr);
    std::optional<ovik::shell::YearEntry> selected() const;
    QListWidget* lstYears;
    QPushButton* cmdOK;

private:
    QList<ovik::shell::YearEntry> years_;
};

// The module chooser.
class dlgSelModule : public QDialog {
    Q_OBJECT
public:
    dlgSelModule(const QList<ovik::shell::ModuleEntry>& modules, QWidget* parent = nullptr);
    std::optional<ovik::shell::ModuleEntry> selected() const;
    QListWidget* lstModules;
    QPushButton* cmdOK;

private:
    QList<ovik::shell::ModuleEntry> modules_;
};

// The working-date change, kept within the open financial year.
class dlgWorkDate : public QDialog {
    Q_OBJECT
public:
    dlgWorkDate(const QDate& current, const QDate& from, const QDate& to, QWidget* parent = nullptr);
    QDate date() const;
    QDateEdit* dtpWorkDate;
    QPushButton* cmdOK;

public Q_SLOTS:
    void accept() override;

private:
    QDate from_, to_;
};
