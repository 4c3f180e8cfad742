#pragma once

#include "OviksBackup.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Backup": the user's company years, a folder and a file name; OK writes
// the chosen year's backup file.
class dlgBackup : public QDialog {
    Q_OBJECT
public:
    explicit dlgBackup(QWidget* parent = nullptr);

    QTableWidget* ListVals;
    QGroupBox* Frame1;
    QLabel* Label2;
    QLineEdit* txtFileName;
    QLabel* Label1;
    QLineEdit* txtPath;
    QToolButton* cmdPath;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The file name pattern filled for the current row, without extension.
    const QString& proposedName() const { return proposed_; }

public Q_SLOTS:
    void Form_Load();
    void SetLists();
    void ListVals_RowColChange();
    void cmdPath_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void ListVals_DblClick();

protected:
    void done(int r) override;

private:
    void fillProposedName();
    QList<ovik::exchange::BackupYear> years_;
    QString proposed_;
};
