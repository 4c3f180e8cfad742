#pragma once

#include "MasterDialogBase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class PickBox;
namespace ovik::masters {
struct PartyDetails;
}

// The party dialog: one customer or supplier, with a credit party's own
// ledger account and opening balance, and its custom fields.
class dlgParty : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgParty(QWidget* parent = nullptr);
    ~dlgParty() override;

    qint32 strACCSrNo = 0;

    QTabWidget* TabHead = nullptr;  // the base's tab strip
    QList<QWidget*> Frame;  // the six pages, in design order
    QLineEdit* txtType = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    PickBox* txtGroup = nullptr;
    PickBox* txtPriceCat = nullptr;
    QLineEdit* txtConPer = nullptr;
    QRadioButton* opAddType[2] = {};
    QPlainTextEdit* txtBAddress = nullptr;
    QPlainTextEdit* txtSAddress = nullptr;
    QLineEdit* txtTelNo = nullptr;
    QLineEdit* txtFaxNo = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtWebURL = nullptr;
    QRadioButton* OptTxnType[2] = {};
    QLabel* ALabel[6] = {};
    QLineEdit* txtAccCode = nullptr;
    PickBox* txtAccParentGroup = nullptr;
    QLineEdit* txtOpeningBalance = nullptr;
    PickBox* txtOpeningSign = nullptr;
    QLineEdit* txtCrLimitRs = nullptr;
    QLineEdit* txtCrLimitDays = nullptr;
    QLineEdit* txtCSTNo = nullptr;
    QLineEdit* txtSSTNo = nullptr;
    QLineEdit* txtPANNo = nullptr;
    QLineEdit* txtTANNo = nullptr;
    QLineEdit* txtECCNo = nullptr;
    QPlainTextEdit* txtOther = nullptr;
    QPushButton* cmdNewGroup = nullptr;

    // The base's load, then the first page and the billing address.
    void Form_Load();
    bool IsDuplicate() override;
    bool IsValidate() override;
    void TabHead_BeforeClick();
    void TabHead_Click();
    void opAddType_Click(int Index);
    void OptTxnType_Click(int Index);
    void txtCode_Validate();
    void txtName_Validate();
    void cmdNewGroup_Click();

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;

private:
    void pick(PickBox* box, const QString& suffix, const char* handler, bool keepsKey);
    ovik::masters::PartyDetails details() const;
    int intPrevTab = 0;
    QString codeBefore_, nameBefore_;
};
