#pragma once

#include "FinancialYears.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// The financial-year dialog: a new year of a company, built from a
// template, or the details of an existing year.
class dlgFYParam : public QDialog {
    Q_OBJECT
public:
    explicit dlgFYParam(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    bool flgAdd = true;
    QString sName;
    qint32 FYID = 0;
    // A company not yet saved: registered together with its first year.
    QString newCompanyName;

    // Refuses a new year whose dates overlap another year of the company.
    bool IsDuplicate();
    // Refuses an empty template entry.
    bool IsValidate();
    void Form_Load2();
    // The id of the year the last successful Save made (0 before).
    qint32 createdYear() const { return created_; }

    QDateEdit* txtFYStart;
    QDateEdit* txtFYEnd;
    QTabWidget* TabStrip;
    QPlainTextEdit* txtAddress;
    QLineEdit* txtTelNo;
    QLineEdit* txtEmail;
    QLineEdit* txtWebURL;
    QLineEdit* txtCSTNo;
    QLineEdit* txtSSTNo;
    QLineEdit* txtVATNo;
    QLineEdit* txtPANNo;
    QLineEdit* txtTANNo;
    QLineEdit* txtECCNo;
    QComboBox* lstTemplateName;
    QLabel* lblUpdateVer;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    ovik::companies::YearDetails details() const;
    QString sCompName_;
    QString sDBName_;
    qint32 created_ = 0;
    bool loaded_ = false;
};

// The company dialog: adds a company (with its first year) or renames the
// open one, and lists the company's years.
class dlgCompParam : public QDialog {
    Q_OBJECT
public:
    explicit dlgCompParam(QWidget* parent = nullptr);

    bool flgAdd = true;

    bool IsDuplicate();
    bool IsValidate();
    void Form_Load2();

    QLineEdit* txtName;
    QLineEdit* txtSName;
    QGroupBox* frFY;
    QTableWidget* ListFYs;
    QPushButton* cmdNewFY;
    QPushButton* cmdEditFY;
    QPushButton* cmdDeleteFY;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdSave_Click();
    void cmdNewFY_Click();
    void cmdEditFY_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool loaded_ = false;
};

namespace ovik::companies {
// Makes the company windows and the schema snapshot known to the shell.
void registerWindows();
}
