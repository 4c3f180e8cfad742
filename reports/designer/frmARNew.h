#pragma once

#include "Db.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace rk {
class Report;
}

namespace ovik::reports::designer {
class DesignerDocument;
}

// "Add Report": what a new report starts from (a template of the store,
// page "New") or which stored report to open (pages "Open" and "Recent").
// The tree holds the document heads with their forms and the report
// categories; a click lists the templates or reports of a node. OK writes
// the choice into the designer's document; the dialog loads nothing.
class frmARNew : public QDialog {
    Q_OBJECT
public:
    explicit frmARNew(ovik::reports::designer::DesignerDocument& designer, QWidget* parent = nullptr);

    // 1 New, 2 Open; set before Form_Load, which the opener calls before
    // showing the dialog.
    int lOpenType = 1;

    void SetReport(rk::Report* rpt, const ovik::DbConn& conTmp);

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QTabBar* TabHead = nullptr;
    QTreeWidget* tv = nullptr;
    QLabel* lblPageTitle = nullptr;
    QListWidget* lv = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // A node's key ("" for a category) and tag, and a list item's.
    static QString nodeKey(const QTreeWidgetItem* node);
    static QString nodeTag(const QTreeWidgetItem* node);
    static QString itemKey(const QListWidgetItem* item);
    static QString itemTag(const QListWidgetItem* item);

    void Form_Load();
    void TabHead_Click();
    void FillLV();
    void FillNew();
    void FillOpen();
    void FillRecent();
    void tv_NodeClick(QTreeWidgetItem* Node);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void addItem(const QString& key, const QString& text, const QString& tag);
    QTreeWidgetItem* reportsRoot() const;

    ovik::reports::designer::DesignerDocument& designer_;
    rk::Report* rpt_ = nullptr;
    ovik::DbConn conTmp_;
};
