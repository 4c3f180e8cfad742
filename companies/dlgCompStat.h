#pragma once

#include <QDialog>

class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Statistics": the open year's details, its masters with their category
// counts and its documents by type. It only reads.
class dlgCompStat : public QDialog {
    Q_OBJECT
public:
    explicit dlgCompStat(QWidget* parent = nullptr);

    QGroupBox* frSummary;
    QLabel* txtCompName;
    QTabWidget* TabStat;
    QWidget* frMst[3];
    // Company Details
    QLineEdit* txtFYStart;
    QLineEdit* txtFYEnd;
    QPlainTextEdit* txtAddress;
    QLineEdit* txtEmail;
    QLineEdit* txtTelNo;
    QLineEdit* txtWebURL;
    QLineEdit* txtTemplate;
    QLineEdit* txtUpdate;
    QLineEdit* txtBackupOn;
    QLineEdit* txtModules;
    QLineEdit* txtUsers;
    // Masters
    QComboBox* cmbMasters;
    QLineEdit* txtMSTEntries;
    QLineEdit* txtMSTGr;
    QLineEdit* txtMSTUnGr;
    QChartView* RMCMst;
    // Transactions
    QTableWidget* ListDocs;
    QComboBox* cmbDocuments;
    QLineEdit* txtDocEntries;
    QChartView* RMChartX1;
    QPushButton* cmdClose;

    void Form_Load2();
    // Ctrl+Tab and Ctrl+Shift+Tab from any control; true when it was one.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);

public Q_SLOTS:
    void cmbMasters_Click();
    void cmbDocuments_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool loaded_ = false;
};
