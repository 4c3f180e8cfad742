#pragma once

#include "OviksRestore.h"

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Restore": a backup file's company and year, where it will go, and on OK
// the restore.
class dlgRestore : public QDialog {
    Q_OBJECT
public:
    explicit dlgRestore(QWidget* parent = nullptr);

    QGroupBox* frDetails;
    QLabel *Label8, *Label3, *Label7, *lblFYStart, *lblFYEnd, *Label1, *lblUpdateVer;
    QLineEdit* txtName;
    QLineEdit* txtSName;
    QPlainTextEdit* txtAddress;
    QGroupBox* Frame2;
    QDateEdit* txtFYStart;
    QDateEdit* txtFYEnd;
    QLineEdit* txtPath;
    QToolButton* cmdPath;
    QGroupBox* Frame1;
    QLabel *Label2, *Label4, *lblRestoreMsg;
    QLineEdit* txtCName;
    QLineEdit* txtDBName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    const ovik::exchange::RestoreTarget& target() const { return target_; }

public Q_SLOTS:
    void Form_Load();
    void cmdPath_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void done(int r) override;

private:
    void clearDetails();
    ovik::exchange::BackupContents file_;
    ovik::exchange::RestoreTarget target_;
};
