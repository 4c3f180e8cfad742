#pragma once

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The Groups window: the masters on the left, the group tree of the chosen
// one on the right, with New, Edit and Delete of a group.
class frmGroups : public QWidget {
    Q_OBJECT
public:
    explicit frmGroups(QWidget* parent = nullptr);
    ~frmGroups() override;

    // The one window, brought forward when it is open.
    static frmGroups* open(const QVariantMap& args = {});
    static frmGroups* current();

    QTreeWidget* TreeItems = nullptr;  // key (list name) in item data
    QTreeWidget* tvVals = nullptr;     // group id in item data
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    void Form_Load2();
    void TreeItems_NodeClick();
    void SetListData();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString masterKey() const;
    QString masterCaption() const;
    qint64 selectedGroup() const;
};
