#pragma once

#include "TreeListWindow.h"

class QTableWidget;
class QTreeWidget;

// The price-category window: the three party types on the left, the
// categories of the chosen one on the right, with New, Edit and Delete.
class frmPrcCats : public TreeListWindow, public ovik::shell::OneWindow<frmPrcCats> {
    Q_OBJECT
public:
    explicit frmPrcCats(QWidget* parent = nullptr);
    ~frmPrcCats() override;

    using OneWindow::current;
    using OneWindow::open;

    QTreeWidget* TreeItems = nullptr;  // key (party type) in item data
    QTableWidget* ListVals = nullptr;  // ID (hidden), Serial Order, Name

    void Form_Load2() override;
    void TreeItems_NodeClick();
    void SetListData();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void chooserClick() override { TreeItems_NodeClick(); }

private:
    QString typeKey() const;
    QString typeCaption() const;
    qint64 currentId() const;  // 0: the row holds none
};
