#pragma once

#include "BomStore.h"
#include "BomHeaderBoxes.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTreeView;

// One bill of material: its header, saved here, and its lines, listed
// grouped by kind and each kept by the line dialog (dlgBOMRates) at once.
// The opener (frmBOM) reserves the id and holds the lock.
class dlgBOM2 : public BomDialog {
    Q_OBJECT
public:
    explicit dlgBOM2(QWidget* parent = nullptr);
    ~dlgBOM2() override;

    // The lines under a heading row per kind: the kind, "ID" (hidden),
    // "Sr. No.", "Item Name", "Quantity", "Unit", "Amount".
    QTreeView* IGC = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtTotal = nullptr;

    void SetLists() override;
    void ReLoadIGC();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    // The line id of the selected row; 0 on a heading row or none.
    qint64 selectedLineId() const;

protected:
    void Form_Load2() override;
    void namePicked(qint64 bomId) override;
    void clearBoxes() override;
    void saveRecord() override;
    void done(int r) override;

private:
    // Opens the line dialog; the grid is read again when it closes.
    void openLine(bool add, qint64 lineId);

    QStandardItemModel* lines_ = nullptr;
};
