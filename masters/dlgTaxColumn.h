#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ovik {
class BoxRules;
}

// Adds a named column to a tax register, or renames one.
class dlgTaxColumn : public QDialog {
    Q_OBJECT
public:
    explicit dlgTaxColumn(QWidget* parent = nullptr);

    qint32 strSrNo = 0;  // after a new column's save: the number it took
    QString strType;
    bool flgAdd = true;

    QLineEdit* txtValue = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::BoxRules* rules = nullptr;

    bool IsDuplicate();
    bool IsValidate();
    void cmdSave_Click();
    void cmdCancel_Click();
};
