#pragma once

#include "TreeListWindow.h"

class QTreeWidget;
class QTreeWidgetItem;

// The Groups window: the masters on the left, the group tree of the chosen
// one on the right, with New, Edit and Delete of a group.
class frmGroups : public TreeListWindow, public ovik::shell::OneWindow<frmGroups> {
    Q_OBJECT
public:
    explicit frmGroups(QWidget* parent = nullptr);
    ~frmGroups() override;

    // The one window, brought forward when it is open.
    using OneWindow::current;
    using OneWindow::open;

    QTreeWidget* TreeItems = nullptr;  // key (list name) in item data
    QTreeWidget* tvVals = nullptr;     // group id in item data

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
    QString masterKey() const;
    QString masterCaption() const;
    qint64 selectedGroup() const;
};
