#pragma once

#include "TreeListWindow.h"

class QTableWidget;
class QTreeWidget;

// The analysis categories window: the two levels on the left, the chosen
// level's categories on the right, with New, Edit and Delete.
class frmAnCats : public TreeListWindow, public ovik::shell::OneWindow<frmAnCats> {
    Q_OBJECT
public:
    explicit frmAnCats(QWidget* parent = nullptr);
    ~frmAnCats() override;

    using OneWindow::current;
    using OneWindow::open;

    QTreeWidget* TreeItems = nullptr;  // the level in item data
    QTableWidget* ListVals = nullptr;  // ID (hidden), Sr. No., Category Name, Type

    void Form_Load2() override;
    void TreeItems_NodeClick();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    // The list's column widths for an inner width, in twips.
    static QList<int> columnWidths(int listTwips);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void chooserClick() override { TreeItems_NodeClick(); }

private:
    QString level() const;
    qint64 currentId() const;  // 0: the row holds none
    void listLevel();
};
