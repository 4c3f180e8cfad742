#pragma once

#include "MasterDialogBase.h"

class QLabel;
class QLineEdit;

// One name: of a category (mode "Cat") or of one fixed value of a category
// (mode "Val"), added or renamed. The opener reserves the id, holds the
// lock, sets the members and, for a rename, the current name.
class dlgAnVal : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgAnVal(QWidget* parent = nullptr);

    QString strType;      // "Cat" or "Val"; another writes nothing
    // strMSTSrNo: AnCatID ("Cat") or ValueID ("Val")
    qint32 strCatID = 0;    // the value's category ("Val")

    QLabel* Label1 = nullptr;
    QLineEdit* txtValue = nullptr;

    // Shows the dialog for args strType, flgAdd, strMSTSrNo, strCatID,
    // txtValue and caption.
    static void open(const QVariantMap& args);

    bool IsDuplicate() override;
    bool IsValidate() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    void leaveBeforeSave() override;
    void saveRecord() override;
};
