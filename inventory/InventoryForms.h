#pragma once

#include "MasterDialogBase.h"

#include <QFont>

class QGroupBox;
class QLabel;
class QLineEdit;

// What the bill and costing windows build alike.
namespace ovik::inventory {

// A bold, underlined heading over a list or a grid.
QLabel* gridHeading(const QString& text, QWidget* parent);
// A grid's "Total Value": read-only, right-aligned, bold.
QLineEdit* gridTotalBox(QWidget* parent, const QString& name);
// The caption of a costing window: Verdana 11.25, bold, underlined.
QFont docCaptionFont();
// The grid's cursor moved to row: the line it left (0 when none, or gone:
// all lines) is the one to total; current follows the cursor.
int lineLeft(int& current, int row, int rows);

}  // namespace ovik::inventory

// The costing windows: the caption "Costing (From Price Categories)", the
// name and the bill, and their checks (the trimmed name not another
// costing's; name, then bill, not empty). The opener reserves the id and
// holds the lock ("COST").
class CostingDialog : public MasterDialogBase {
    Q_OBJECT
public:
    QLabel* lblDocCaption = nullptr;
    QLineEdit* txtCostName = nullptr;
    PickBox* txtBOMName = nullptr;  // Tag: the bill id

    bool IsDuplicate() override;
    bool IsValidate() override;
    // The bill list of txtBOMName; a bill picked goes to billPicked.
    void txtBOMName_KeyDown();

protected:
    CostingDialog(QWidget* parent, const QString& name);
    // The frame of the name and the bill.
    QGroupBox* upperFrame() const { return upper_; }
    virtual void billPicked() = 0;
    void clearBoxes() override {}

private:
    QGroupBox* upper_ = nullptr;
};
