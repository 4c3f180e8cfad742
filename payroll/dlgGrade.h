#pragma once

#include "MasterDialogBase.h"

class QLineEdit;
class QTreeWidget;

// One grade ("Grade Details"): its names and pay scale, and the grade-level
// salary heads its employees get. The opener reserves the id and holds the
// lock.
class dlgGrade : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgGrade(QWidget* parent = nullptr);
    ~dlgGrade() override;

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtSName = nullptr;
    QLineEdit* txtPayScale = nullptr;  // typed: digits, ".", "-"
    QTreeWidget* lvSalHeads = nullptr; // items keyed "K-" + head id (Qt::UserRole)

    bool IsDuplicate() override;

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    std::optional<ovik::EmptyBox> FirstEmptyBox() override;
    void saveRecord() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};
