#pragma once

#include "OpeningStock.h"
#include "TreeListWindow.h"

#include <QWidget>

class ItemGrid;
class PickBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "Adjust Opening Stock": the opening stock of one location at a time.
// While a location is loaded the window holds its lock. One window,
// brought forward when chosen again.
class frmOpStock : public QWidget, public ovik::shell::OneWindow<frmOpStock> {
    Q_OBJECT
public:
    explicit frmOpStock(QWidget* parent = nullptr);
    ~frmOpStock() override;

    QGroupBox* frMain = nullptr;
    QLabel* lblLocation = nullptr;
    PickBox* txtLocation = nullptr;  // Tag: the location id
    ItemGrid* IG = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void SetLists();
    void txtLocation_KeyDown();
    void IG_AutoListDemanded(int Row, int Col);
    void cmdSave_Click();
    void cmdCancel_Click();

    // Lines changed since the location was loaded or saved.
    bool changed() const { return changed_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void showLines(const QList<ovik::settings::OpeningStockLine>& lines);
    // The lines stored; false (everything kept, the window open) when the
    // save failed.
    bool save();
    // Changed lines: asks whether to store them; false to stay.
    bool settleChanges();
    void release();
    QList<ovik::settings::OpeningStockLine> gridLines() const;

    qint64 locked_ = 0;
    bool changed_ = false;
    bool loading_ = false;
    bool leaving_ = false;  // closing without a question
};
