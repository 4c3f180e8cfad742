#pragma once

#include "ImportFile.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Import Data": suppliers, customers and items of the import file into
// the open year; OK checks the whole file first, then imports it.
class dlgImport : public QDialog {
    Q_OBJECT
public:
    explicit dlgImport(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QCheckBox* chkAccounts;
    QCheckBox* chkSuppliers;
    QCheckBox* chkCustomers;
    QCheckBox* chkItems;
    QGroupBox* Frame3;
    QLabel *Label5, *Label3, *Label4, *Label1, *Label2;
    QLineEdit* Text3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* txtImportType;
    QLineEdit* txtFileLocation;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // What the last OK imported.
    const ovik::exchange::ImportCounts& counts() const { return counts_; }

public Q_SLOTS:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The runs, on the import file OK holds open.
    void MDB_AddSuppliers();
    void MDB_AddCustomers();
    void MDB_AddItems();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void run(const QString& procedure, ovik::exchange::ImportTable table);
    const ovik::DbConn* file_ = nullptr;
    ovik::exchange::Progress progress_;
    ovik::exchange::ImportCounts counts_;
};
