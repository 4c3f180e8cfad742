#pragma once

#include "BomStore.h"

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
