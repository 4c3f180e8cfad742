#pragma once

#include "MasterDialogBase.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class ItemGrid;
class PickBox;

// An analysis category: its name, level, required flag and value type, its
// fixed values and the document heads it applies to. The opener reserves
// the id, holds the lock ("AnCatMst", id), sets the members, calls
// Form_Load, then (New) writes the level and sets the caption.
class dlgAnCat : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgAnCat(QWidget* parent = nullptr);

    QString strType;   // not read
    qint32 strCatID = 0;  // not read

    QLineEdit* txtCatName = nullptr;
    PickBox* txtLevel = nullptr;
    PickBox* txtRequired = nullptr;
    PickBox* txtValType = nullptr;
    QGroupBox* FrVals = nullptr;
    ItemGrid* IG = nullptr;
    QListWidget* lstTxnTypes = nullptr;  // checkable; the head's code in Qt::UserRole
    QPushButton* cmdNoneTXN = nullptr;
    QPushButton* txtAllTXN = nullptr;

    // Shows the dialog for args strMSTSrNo, flgAdd, txtLevel (New) and
    // caption, loaded once the members are set.
    static void open(const QVariantMap& args);

    void SetLists() override;
    bool IsDuplicate() override;
    bool IsValidate() override;
    void txtValType_Change();
    void txtAllTXN_Click();
    void cmdNoneTXN_Click();

    // The codes checked, in the list's order.
    QStringList checkedCodes() const;

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    void leaveBeforeSave() override;
    void saveRecord() override;

private:
    void pickWord(PickBox* box, const char* handler, const QStringList& words);
    void checkAll(bool on);
};
