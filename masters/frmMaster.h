#pragma once

#include "PagedModel.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QSplitter;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

// The master list window: a master's category tree and its records, as
// its list definition describes them.
class frmMaster : public QWidget {
    Q_OBJECT
public:
    explicit frmMaster(QWidget* parent = nullptr);
    ~frmMaster() override;

    // Opens a new window for args["strMSTName"] in the main window.
    static frmMaster* open(const QVariantMap& args);

    QString strMSTName;

    QGroupBox* frMain = nullptr;
    QTreeWidget* TreeItems = nullptr;
    QTableView* ListVals = nullptr;
    QSplitter* splitter = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdLstProp = nullptr;
    ovik::masters::PagedModel* model() const { return model_; }

    void Form_Load();
    void Form_Load2();
    void SetListData();
    void SetListColWidth();
    void TreeItems_NodeClick(QTreeWidgetItem* node);

    // The record commands; the master dialogs give them their work.
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdLstProp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Enables the commands the user's rights and the registered dialogs allow.
    void SetRights();
    // Fills the list again for the selected node, on the row it was on.
    void Refill(bool keepRow);
    qint64 currentId(bool needCell) const;
    bool canAdd_ = false, canEdit_ = false, canDelete_ = false;
    QString strCatFLD_;
    QStringList colNames_;  // the AutoLists row of each shown column, from 1
    QList<int> given_;      // the twips each of them was given
    ovik::masters::PagedModel* model_ = nullptr;
    bool stored_ = false;
};
