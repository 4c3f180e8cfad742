#pragma once

#include "MasterDialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class PickBox;

// One salary head ("Salary Heads"): its names, type, method and formula,
// level, column order, payment mode and whether leave without pay reduces
// it. The opener reserves the id and holds the lock.
class dlgSalHeads : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgSalHeads(QWidget* parent = nullptr);
    ~dlgSalHeads() override;

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtSName = nullptr;
    PickBox* txtHeadType = nullptr;
    PickBox* txtCalcMethod = nullptr;
    QPushButton* cmdFormula = nullptr;
    PickBox* txtApLevel = nullptr;
    QLineEdit* txtSrNo = nullptr;
    PickBox* txtPayMode = nullptr;
    PickBox* txtLWPAppl = nullptr;
    QLineEdit* txtCalcFormula = nullptr;  // never shown
    // Under the basic pay's method: where the sheet takes the basic from.
    QLabel* lblBasicNote = nullptr;

    bool IsDuplicate() override;
    // The head named exactly "Basic" keeps its name, type and method.
    void Form_Activate();
    // "Set Formula..." is for every method but the basic pay's, which
    // shows its note instead.
    void txtCalcMethod_Change();
    void cmdFormula_Click();

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    std::optional<ovik::EmptyBox> FirstEmptyBox() override;
    void saveRecord() override;
    bool event(QEvent* e) override;
};
