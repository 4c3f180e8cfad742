#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class PickBox;
namespace ovik {
class BoxRules;
}

// The unit dialog: adds or edits one unit of measure.
class dlgUnit : public QDialog {
    Q_OBJECT
public:
    explicit dlgUnit(QWidget* parent = nullptr);

    qint32 strMSTSrNo = 0;
    bool flgAdd = true;
    QString strTabName = QStringLiteral("Units");

    QLineEdit* txtUnitName = nullptr;
    QLineEdit* txtDiaplayName = nullptr;
    PickBox* txtDimension = nullptr;
    PickBox* txtType = nullptr;
    PickBox* txtBaseUnit = nullptr;
    QLineEdit* txtConvFactor = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    void Form_Load();
    bool IsDuplicate();
    bool IsValidate();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void Form_Load2();
    void pick(PickBox* box, const char* handler);
    bool closing_ = false;
};
