#pragma once

#include "DocumentBrowser.h"
#include "PagedModel.h"
#include "ShellLogic.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace ovik::documents {

// The documents of one type as the list shows them: cells by their
// column's tag, a NULL cell empty and left as it is. A row's texts are made
// once, when the view first asks for it.
class DocumentListModel : public masters::PagedModel {
public:
    explicit DocumentListModel(QObject* parent = nullptr);
    // Shows the rows under the columns' captions and alignments, in one
    // reset: column 0 is the id ("ID"); a column after the shown ones (the
    // sort value) keeps its name. Raises, keeping what is shown, when the
    // rows cannot be read.
    void setList(masters::PagedQuery rows, const QList<DocListColumn>& columns, int amtScale);
    void clear();
    void setAmountScale(int scale);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    struct Column {
        QString tag;
        QString caption;
        Qt::Alignment alignment;
    };
    struct Cell {
        QString text;
        bool null = true;
    };
    const QList<Cell>& cells(int row) const;
    QList<Column> columns_;
    int scale_ = 4;
    mutable QList<QList<Cell>> cells_;  // by row; empty: not made yet
};

}  // namespace ovik::documents

// The document browser: the granted document types under their
// categories, the stored documents of the selected type, and the commands
// that open, add, delete and print them.
class frmTrans : public QWidget {
    Q_OBJECT
public:
    explicit frmTrans(QWidget* parent = nullptr);
    ~frmTrans() override;

    // The one window: made and loaded at the first call, brought forward
    // after; args["DocID"] selects that type.
    static frmTrans* open(const QVariantMap& args);
    static frmTrans* current();

    QGroupBox* frMain = nullptr;
    QTreeWidget* TreeItems = nullptr;
    QTableView* ListVals = nullptr;
    QGroupBox* frControls = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdLstProp = nullptr;
    ovik::documents::DocumentListModel* model() const { return model_; }

    // The type whose documents the list shows, or showed last.
    QString strListName;

    // Node data: the key (DocSName or the head's SName), the kind of node,
    // the form kind (a type's tag) and the type's DocID.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TypeNodeRole = Qt::UserRole + 1;
    static constexpr int TagRole = Qt::UserRole + 2;
    static constexpr int DocIdRole = Qt::UserRole + 3;

    void Form_Load();
    void Form_Load2();
    void SetLists();
    void TreeItems_NodeClick(QTreeWidgetItem* node);
    void SetListData();
    void SetListColWidth();
    void ListVals_ColumnClick(int column);
    void PromptAnCats(const QString& DocSName, qint64 DocID);

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cmdLstProp_Click();
    // Selects the node of the type with this DocID and shows its list.
    void selectType(qint32 docId);
    // Refreshes the list (the window became active again).
    void Form_Activate();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Opened { Nothing, Form, Dialog };
    // Opens the document in its kind's form, or, for a kind without one, in
    // the master dialog, which has closed again when this returns.
    Opened openDocument(const QString& kind, const QString& sname, const QString& name, qint64 id, bool add);
    bool isTypeNode(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* typeNode() const;
    void clearList();
    void fill(int sortColumn, bool storeWidths);
    // The id of the selected row; 0 when none (needCell: its current cell
    // must hold text).
    qint64 selectedId(bool needCell) const;
    void SetRights();
    bool canNew_ = false, canEdit_ = false, canDelete_ = false;
    ovik::documents::DocumentListModel* model_ = nullptr;
    int sortColumn_ = 0;
    ovik::documents::DocumentListCache lists_;
    // The buttons' rights by type, read again after activation (the
    // handlers always read them afresh).
    QHash<QString, ovik::shell::DocTypeRights> rights_;
};
