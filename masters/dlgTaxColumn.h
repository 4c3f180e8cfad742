#pragma once

#include "MasterDialogBase.h"

class QLineEdit;

// Adds a named column to a tax register, or renames one.
class dlgTaxColumn : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgTaxColumn(QWidget* parent = nullptr);

    qint32 strSrNo = 0;  // after a new column's save: the number it took
    QString strType;

    QLineEdit* txtValue = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;

protected:
    void Form_Load2() override {}
    void clearBoxes() override {}
    void saveRecord() override;
};
