#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ovik {
class BoxRules;
}

// The price category dialog: adds one category of a party type or renames
// one. Its opener reserves the id, locks ("PrcCats", id) and fills the
// party type, the serial order and the name.
class dlgPrcCat : public QDialog {
    Q_OBJECT
public:
    explicit dlgPrcCat(QWidget* parent = nullptr);

    qint32 strMSTSrNo = 0;
    bool flgAdd = true;

    QLineEdit* txtOrder = nullptr;
    QLineEdit* txtPartyType = nullptr;
    QLineEdit* txtCatName = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    void Form_Load() {}
    bool IsDuplicate();
    bool IsValidate();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void reject() override;

private:
    bool closing_ = false;
};
