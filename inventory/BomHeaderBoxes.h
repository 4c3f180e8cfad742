#pragma once

#include "BomStore.h"
#include "MasterDialogBase.h"

#include <QGroupBox>
#include <functional>

class PickBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ovik {
class BoxRules;
}

// The header of a bill as both bill dialogs show it: name, date, item,
// status, quantity, unit, remark and "New Item...", with their rules.
class BomHeaderBoxes : public QGroupBox {
    Q_OBJECT
public:
    explicit BomHeaderBoxes(QWidget* parent);

    QLineEdit* txtName = nullptr;
    QDateEdit* txtDate = nullptr;
    PickBox* txtItem = nullptr;  // Tag: the item id
    PickBox* txtStatus = nullptr;
    QLineEdit* txtQuantity = nullptr;
    PickBox* txtUnit = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QPushButton* cmdNewItem = nullptr;

    // The boxes' rules; pick(box, handler, keepsKey) opens a box's list.
    void applyRules(ovik::BoxRules& rules, const std::function<std::function<void()>(PickBox*, const char*, bool)>& pick);
    // A new bill's: "ACTIVE" and the working date.
    void startNew();
    void show(const ovik::inventory::BomHeader& h);
    ovik::inventory::BomHeader gather(qint64 id) const;

Q_SIGNALS:
    // The list key or a double click in the typed name box: a bill to copy.
    void nameListDemanded();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The two bill dialogs: the header's boxes, their checks (the trimmed name
// not another bill's, nor empty), "New Item..." and the bill list of the
// name box. The opener reserves the id and holds the lock ("BOM").
class BomDialog : public MasterDialogBase {
    Q_OBJECT
public:
    QLineEdit* txtName = nullptr;
    QDateEdit* txtDate = nullptr;
    PickBox* txtItem = nullptr;  // Tag: the item id
    PickBox* txtStatus = nullptr;
    QLineEdit* txtQuantity = nullptr;
    PickBox* txtUnit = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QPushButton* cmdNewItem = nullptr;

    bool IsDuplicate() override;
    bool IsValidate() override;
    void cmdNewItem_Click();
    // The bill list; a bill picked goes to namePicked.
    void txtName_KeyDown();

protected:
    BomDialog(QWidget* parent, const QString& name);
    BomHeaderBoxes* header() const { return header_; }
    virtual void namePicked(qint64 bomId) = 0;
    void clearBoxes() override {}

private:
    BomHeaderBoxes* header_ = nullptr;
};
