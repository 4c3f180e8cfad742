#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Grid;
class PickBox;
namespace ovik {
class BoxRules;
namespace masters {
struct PartyDetails;
}
}  // namespace ovik

// The party dialog: one customer or supplier, with a credit party's own
// ledger account and opening balance, and its custom fields.
class dlgParty : public QDialog {
    Q_OBJECT
public:
    explicit dlgParty(QWidget* parent = nullptr);
    ~dlgParty() override;

    qint32 strMSTSrNo = 0;
    qint32 strACCSrNo = 0;
    bool flgAdd = true;
    QString strTabName = QStringLiteral("Customers");

    QTabWidget* TabHead = nullptr;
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
    Grid* grCustom = nullptr;
    QCheckBox* chkActive = nullptr;
    QPushButton* cmdNewGroup = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    void Form_Load();
    bool IsDuplicate();
    bool IsValidate();
    void TabHead_BeforeClick();
    void TabHead_Click();
    void opAddType_Click(int Index);
    void OptTxnType_Click(int Index);
    void txtCode_Validate();
    void txtName_Validate();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdNewGroup_Click();
    void chkActive_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    void Form_Load2();
    bool Form_KeyDown(int key, Qt::KeyboardModifiers mods);
    void pick(PickBox* box, const QString& suffix, const char* handler, bool keepsKey);
    void showGeneral();
    void clearAll();
    void switchTo(qint64 id, QLineEdit* box, const QString& oldText);
    ovik::masters::PartyDetails details() const;
    int intPrevTab = 0;
    qint64 switchLock_ = 0;
    qint32 openedId_ = -1;
    QString codeBefore_, nameBefore_;
};
