#pragma once

#include "MasterDialogBase.h"

class ItemGrid;
class QLineEdit;

// One slab ("Slab Details"): its names and its rows of condition and
// value, tried in the grid's order. The opener reserves the id and holds
// the lock.
class dlgSlab : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgSlab(QWidget* parent = nullptr);
    ~dlgSlab() override;

    QLineEdit* txtSlabName = nullptr;
    QLineEdit* txtSName = nullptr;
    // "Condition" and "Value" (RValue).
    ItemGrid* IG = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;
    void SetLists() override;
    void Form_Load2() override;

protected:
    void clearBoxes() override {}
    void saveRecord() override;
};
