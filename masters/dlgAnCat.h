#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class ItemGrid;
class PickBox;
namespace ovik {
class BoxRules;
}

// An analysis category: its name, level, required flag and value type, its
// fixed values and the document heads it applies to. The opener reserves
// the id, holds the lock ("AnCatMst", id), sets the members, calls
// Form_Load, then (New) writes the level and sets the caption.
class dlgAnCat : public QDialog {
    Q_OBJECT
public:
    explicit dlgAnCat(QWidget* parent = nullptr);

    qint32 strMSTSrNo = 0;
    QString strType;   // not read
    qint32 strCatID = 0;  // not read
    bool flgAdd = true;

    QLineEdit* txtCatName = nullptr;
    PickBox* txtLevel = nullptr;
    PickBox* txtRequired = nullptr;
    PickBox* txtValType = nullptr;
    QGroupBox* FrVals = nullptr;
    ItemGrid* IG = nullptr;
    QListWidget* lstTxnTypes = nullptr;  // checkable; the head's code in Qt::UserRole
    QPushButton* cmdNoneTXN = nullptr;
    QPushButton* txtAllTXN = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    // Shows the dialog for args strMSTSrNo, flgAdd, txtLevel (New) and
    // caption, loaded once the members are set.
    static void open(const QVariantMap& args);

    void Form_Load();
    void SetLists();
    bool IsDuplicate();
    bool IsValidate();
    void txtValType_Change();
    void txtAllTXN_Click();
    void cmdNoneTXN_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    // The codes checked, in the list's order.
    QStringList checkedCodes() const;

protected:
    void reject() override;

private:
    void Form_Load2();
    void pick(PickBox* box, const char* handler, const QStringList& words);
    void checkAll(bool on);
    bool closing_ = false;
};
