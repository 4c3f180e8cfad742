#pragma once

#include "MasterDialogBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class PickBox;

// The row dialog ("Row Properties"): one row of a charge template, stored
// by its own Save, which can carry a changed account or register column
// into the documents saved with the template.
class dlgCharge : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgCharge(QWidget* parent = nullptr);

    qint32 TmplNo = 0;
    qint32 SrNo = 0;

    QLineEdit* txtName = nullptr;
    QLineEdit* txtCaption = nullptr;
    PickBox* txtType = nullptr;
    PickBox* txtMethod = nullptr;
    QLineEdit* txtFormula = nullptr;
    QPushButton* cmdFormulaBuilder = nullptr;
    QLineEdit* txtDefRate = nullptr;
    PickBox* txtRoundTo = nullptr;
    QLineEdit* txtRoundBy = nullptr;
    PickBox* txtSAcc = nullptr;  // Tag: the account's id
    PickBox* txtPAcc = nullptr;
    PickBox* txtSRColumn = nullptr;
    PickBox* txtPRColumn = nullptr;
    QCheckBox* chkUpdateSAcc = nullptr;
    QCheckBox* chkUpdatePAcc = nullptr;
    QCheckBox* chkUpdateSRCol = nullptr;
    QCheckBox* chkUpdatePRCol = nullptr;

    // The keys of the tabs shown, in order.
    QStringList tabKeys() const;
    void cmdFormulaBuilder_Click();

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;

private:
    QWidget* page(const QString& caption, const QString& key, QLayout* layout);
};
