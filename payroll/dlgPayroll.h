#pragma once

#include "PayrollCalc.h"
#include "PayrollMonth.h"

#include <QDialog>

class ItemGrid;
class QDateEdit;
class QLineEdit;
class QPushButton;

// One month's payroll ("Payroll Calculation Parameters"): a row per
// employee, a column per salary head, calculated and saved. The list
// reserves the id and holds the lock.
class dlgPayroll : public QDialog {
    Q_OBJECT
public:
    explicit dlgPayroll(QWidget* parent = nullptr);
    ~dlgPayroll() override;

    bool flgAdd = true;
    qint32 strMSTSrNo = 0;
    QString strCloseFlag = QStringLiteral("N");

    QDateEdit* txtDocDate = nullptr;
    QLineEdit* txtMonthDays = nullptr;
    QLineEdit* txtWeeklyOffs = nullptr;
    QLineEdit* txtPaidHolidays = nullptr;
    ItemGrid* IGP = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // SetLists, then Form_Load2, for the members set by the opener.
    void Form_Load();
    void SetLists();
    void Form_Load2();
    bool IsDuplicate();
    bool IsValidate();
    void cmdCalculate_Click();
    void cmdReset_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // One row (from 1) calculated as Calculate works it.
    void SetSalHeadTotals(int row);

    static constexpr int kFirstHead = 5;
    const QList<ovik::payroll::PayHeadCol>& heads() const { return heads_; }

protected:
    void reject() override;

private:
    void monthPicked();
    ovik::payroll::CalcSheet sheet() const;
    void putBack(const ovik::payroll::CalcSheet& s, const QList<int>& rows);
    QList<ovik::payroll::PayHeadCol> heads_;
};
