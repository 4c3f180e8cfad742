#pragma once

#include "Db.h"
#include "TreeListWindow.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QGroupBox;
class QStandardItemModel;
class QTableView;

// What one list window of records (bills of material, slabs, payroll
// months) sets differently; everything else is the skeleton's.
struct SimpleListSpec {
    QString name;     // the window's name, the errors' location ("frmBOM")
    QString caption;  // window and frame
    // The list's SELECT: column 0 the record id, the others shown; its
    // aliases are the column captions.
    std::function<QString(const ovik::DbConn&)> select;
    // Widths in twips of the columns for a list W twips wide (column 0
    // always gets 0).
    std::function<QList<int>(int W)> widths;
    QString dialogKey;      // opened with flgAdd and strMSTSrNo
    QString editDialogKey;  // Edit's, when not the same
    // Further arguments of the dialog, from the list's current row (-1 for
    // a new record).
    std::function<QVariantMap(const QTableView& list, int row)> dialogArgs;
    QString lockName;
    QString idTable, idColumn = QStringLiteral("TabSrNo");
    // Run on a new id before its dialog opens (rows left under it).
    std::function<void(const ovik::DbConn&, qint64 id)> beforeNew;
    QString confirmation;  // the first line of Delete's question
    // Removes the record and its dependents in one transaction; may refuse
    // (SaveRefused).
    std::function<void(const ovik::DbConn&, qint64 id)> remove;
    struct ExtraButton {
        QString name, caption;
        std::function<void()> click;
    };
    QList<ExtraButton> extraButtons;  // between "&Close" and "&Help"
    bool help = true;                 // a "&Help" button (it does nothing)
};

// The list window of one kind of record: a read-only list over New, Edit,
// Delete, Close (and the member's further buttons) and Help. New reserves
// the next id, Edit takes the current row's; both open the member's dialog
// under the record's lock and list again when it closes. Delete asks, then
// removes the record under its lock. A TreeListWindow without a chooser.
class SimpleListWindow : public TreeListWindow {
    Q_OBJECT
public:
    QGroupBox* frMain = nullptr;
    QTableView* ListVals = nullptr;
    QGroupBox* frControls = nullptr;
    QList<QPushButton*> extraButtons;

    // Lists again: hourglass, SetListData.
    void Form_Load2() override;
    void SetListData();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

    const SimpleListSpec& spec() const { return spec_; }
    // The record id of the list's current row; 0 when there is none.
    qint64 currentId() const;

protected:
    SimpleListWindow(QWidget* parent, SimpleListSpec spec);

    void chooserClick() override {}
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString location(const char* procedure) const;
    void setWidths();
    // Runs the member's dialog for id under the record's lock; false when
    // the lock was refused.
    bool openUnderLock(qint64 id, bool add, const QVariantMap& extra);

    SimpleListSpec spec_;
    QStandardItemModel* model_ = nullptr;
};
