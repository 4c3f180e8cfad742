#pragma once

#include "FormulaCheck.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ovik::payroll {
// The builder's result for its opener: the edited formula after Save, the
// one it was opened with after Cancel. Kept between openings.
QString& FormulaResult();
}  // namespace ovik::payroll

// The formula builder ("Formula Builder"): a salary head's formula typed
// beside a tree of what it can name (heads, slabs, constants, operators,
// functions). The opener sets the formula, runs it, then reads
// FormulaResult.
class dlgFormula : public QDialog {
    Q_OBJECT
public:
    explicit dlgFormula(QWidget* parent = nullptr);
    ~dlgFormula() override;

    // Node keys are data(0, Qt::UserRole), icon positions data(0, Qt::UserRole + 1).
    QTreeWidget* tvOptions = nullptr;
    QLineEdit* txtFormula = nullptr;  // its "Tag" property: the formula as opened
    QPushButton* cmdCheck = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The head being edited: its token may not appear, its stored row is
    // not among the heads tried.
    QString ownShortName;
    qint64 ownId = 0;
    // Its column in the sheet: a formula names only the heads before it.
    std::optional<ovik::payroll::FormulaCheck::HeadPlace> ownPlace;

    void setFormula(const QString& text);
    void SetTree();
    void cmdCheck_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void tvOptions_DblClick(QTreeWidgetItem* node);

protected:
    void reject() override;
};
