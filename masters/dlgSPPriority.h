#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class ItemGrid;

// An item's suppliers in priority order: picked into the rows of a grid,
// moved up and down, stored with Update.
class dlgSPPriority : public QDialog {
    Q_OBJECT
public:
    explicit dlgSPPriority(QWidget* parent = nullptr);

    qint32 strMSTSrNo = 0;

    QLineEdit* txtItemName = nullptr;
    ItemGrid* IG = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void SetLists();
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void IG_AfterAutoListShow(int Row, int Col);

private:
    void move(int to);
};
