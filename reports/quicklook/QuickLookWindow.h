#pragma once

#include "QuickLookPages.h"
#include "QuickLookSummary.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QTabBar;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
namespace rk {
class ChartPanel;
}

namespace ovik::quicklook {

// The rows of a report page as the grid shows them: headers from the
// format string (the result's names past it), each column aligned. The
// cells of a block of rows are made when the grid first shows one of them.
class PageModel : public QAbstractTableModel {
public:
    // The rows made at a time; the grid sizes its columns by the first of them.
    static constexpr int kBlock = 100;
    using QAbstractTableModel::QAbstractTableModel;
    void setPage(PageValues page, const QList<FormatColumn>& format);
    void clear() { setPage({}, {}); }
    // Sorts the data rows by the column: ascending the first time, then
    // the other way each time.
    void sortByColumn(int column);
    Qt::Alignment alignment(int column) const { return align_.value(column, Qt::AlignLeft); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(order_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(page_.columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    const QString& cell(int row, int column) const;

    PageValues page_;
    QList<int> order_;                     // the rows of page_ in the grid's order
    mutable QList<QList<QStringList>> cells_;  // by block of the grid's rows; empty until shown
    QStringList headers_;
    QList<Qt::Alignment> align_;
    QList<int> direction_;  // per column: 0 not yet, 1 ascending, 2 descending
};

// What the party and the item window share: the tree of a master's groups
// and members, the page tabs from FOLDMST, the report grid, the summary
// frame and the splitter. One instance of each window; closing unloads it.
class QuickLookWindow : public QWidget {
    Q_OBJECT
public:
    // The roles of a tree node: its key ("K" + group id, "P" + member id)
    // and its tag (a party's account, empty for none); of a tab: its type.
    enum Role { KeyRole = Qt::UserRole + 1, TagRole, PictureRole };

    QLabel* lblCaption = nullptr;
    QTreeWidget* TreeItems = nullptr;
    QTabBar* TabOpt = nullptr;
    QTableView* ListVals = nullptr;
    QFrame* frSummary = nullptr;
    rk::ChartPanel* RMCSummary = nullptr;
    QWidget* imgSplitter = nullptr;
    QFrame* picSplitter = nullptr;

    void Form_Load();
    void SetLists();
    // Lays the controls out with the splitter at X (twips), clamped and
    // written back.
    void SizeControls(int& X);
    void TreeItems_NodeClick(QTreeWidgetItem* Node);
    void TabOpt_Click();
    void ListVals_Click(int column);
    void imgSplitter_MouseDown();
    void imgSplitter_MouseMove(int x);
    void imgSplitter_MouseUp();

    PageModel& pageModel() { return model_; }
    QString folder() const { return folder_; }
    // How many times the summary page was asked to draw, and how many of
    // those read the figures afresh.
    int summaryDraws() const { return draws_; }
    int figureReads() const { return reads_; }
    // The splitter's place in twips.
    int splitterAt() const { return splitX_; }

protected:
    QuickLookWindow(const QString& name, QWidget* parent);
    // The folder of this window now ("Customer", "Supplier", "Item").
    virtual QString currentFolder() const = 0;
    // Whether a report page runs for a group node too (the item window).
    virtual bool pagesForGroups() const = 0;
    virtual int memberPicture() const = 0;
    // Draws the summary page of the selected member.
    virtual void drawSummary() = 0;
    QString where(const char* procedure) const;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void countDraw() { ++draws_; }
    // The kind's charts of the selected member, under procedure's name. A
    // redraw that the layout asks for (layoutRedraw()) reuses the figures of
    // the last drawing of the same member; any other reads them afresh.
    void drawSummaryCharts(const char* procedure, SummaryKind kind);
    bool layoutRedraw() const { return layoutRedraw_; }
    // Runs region n's figure procedure (1 to 4) for the subject.
    virtual void readFigures(int n, const FigureSubject& subject, FigureSet& f) const = 0;

private:
    void layoutNow();
    PageModel model_;
    QString folder_;
    int splitX_ = 2610;
    bool dragging_ = false;
    int draws_ = 0;
    int reads_ = 0;
    bool layoutRedraw_ = false;
    // The figures after each procedure of the last drawing, and whose.
    QString figuresKey_;
    std::array<FigureSet, 4> figures_;
};

}  // namespace ovik::quicklook
