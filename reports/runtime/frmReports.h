#pragma once

#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Reports": the report catalogue. The categories of the reports the user
// may run in the module beside the reports of the chosen one; Print runs
// the selected report, New and Edit open the report designer, Delete
// removes a designed report, Help shows the graph viewer. One instance, a
// child of the main window.
class frmReports : public QWidget {
    Q_OBJECT
public:
    explicit frmReports(QWidget* parent = nullptr);
    ~frmReports() override;

    // The registry's opener: the one instance shown, or brought forward as it is.
    static frmReports* open(const QVariantMap& args = {});
    static frmReports* current();

    QGroupBox* frMain = nullptr;
    QTreeWidget* TreeItems = nullptr;
    QTableWidget* ListVals = nullptr;
    QGroupBox* frControls = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    void Form_Load2();
    void SetLists();
    void Form_Resize();
    void TreeItems_NodeClick(QTreeWidgetItem* Node);
    void TreeItems_DblClick();
    void ListVals_DblClick();
    void ListVals_ColumnClick(int Column);
    void cmdPrint_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdHelp_Click();

    // The category of a tree node: its key ("" for the reports of none).
    static QString nodeKey(const QTreeWidgetItem* Node);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The selected row's report id (cell 1) and caption (cell 3); false
    // when no row is selected.
    bool selectedReport(qint32& id, QString& caption) const;
    void clearList();
};
