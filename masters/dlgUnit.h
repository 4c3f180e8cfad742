/*
 * Declares a dialog whose boxes hold the unit being edited, from loading until details() gathers
 * them for the save.
 */
#pragma once

#include "MasterDialogBase.h"
#include "Units.h"

class QLineEdit;
class PickBox;

// The unit dialog: adds or edits one unit of measure.
class dlgUnit : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgUnit(QWidget* parent = nullptr);

    QLineEdit* txtUnitName = nullptr;
    QLineEdit* txtDiaplayName = nullptr;
    PickBox* txtDimension = nullptr;
    PickBox* txtType = nullptr;
    PickBox* txtBaseUnit = nullptr;
    QLineEdit* txtConvFactor = nullptr;

    bool IsDuplicate() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    std::optional<ovik::EmptyBox> FirstEmptyBox() override;
    void saveRecord() override;

private:
    // Reads the boxes afresh at each call, so the result matches the screen at that moment.
    ovik::masters::UnitDetails details() const;
};
