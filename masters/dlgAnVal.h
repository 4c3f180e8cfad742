#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ovik {
class BoxRules;
}

// One name: of a category (mode "Cat") or of one fixed value of a category
// (mode "Val"), added or renamed. The opener reserves the id, holds the
// lock, sets the members and, for a rename, the current name.
class dlgAnVal : public QDialog {
    Q_OBJECT
public:
    explicit dlgAnVal(QWidget* parent = nullptr);

    QString strType;      // "Cat" or "Val"; another writes nothing
    bool flgAdd = true;
    qint32 strMSTSrNo = 0;  // AnCatID ("Cat") or ValueID ("Val")
    qint32 strCatID = 0;    // the value's category ("Val")

    QLabel* Label1 = nullptr;
    QLineEdit* txtValue = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    // Shows the dialog for args strType, flgAdd, strMSTSrNo, strCatID,
    // txtValue and caption.
    static void open(const QVariantMap& args);

    void Form_Load();
    bool IsDuplicate();
    bool IsValidate();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void reject() override;

private:
    bool closing_ = false;
};
