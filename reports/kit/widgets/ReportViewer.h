#pragma once

#include "engine/PageDocument.h"
#include "model/KitError.h"
#include "model/Report.h"

#include <QIcon>
#include <QList>
#include <QWidget>
#include <exception>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace rk {

class ReportRun;
class ReportViewer;
class PageView;
class Ruler;

// A tool of the viewer's tool bar: caption, a switch that shows it, its
// type (2: a separator) and picture. The 21 built-in tools do their own
// action after the click is told; appended tools have none.
class ViewerTool {
public:
    enum Type { Button = 0, Box = 1, Separator = 2 };
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    int type() const { return type_; }
    void setType(int type);
    QIcon icon() const { return icon_; }
    void setIcon(const QIcon& icon);
    int builtIn() const { return builtIn_; }  // its place among the built-in tools; -1 for an appended one

private:
    friend class ReportViewer;
    ViewerTool(ReportViewer* owner, int builtIn, const QString& caption, int type);
    ReportViewer* owner_;
    int builtIn_;
    QString caption_;
    bool visible_ = true;
    int type_ = Button;
    QIcon icon_;
    QAction* action_ = nullptr;
};

// Shows a report's pages: one page or a grid of them, zoomed in percent or
// fitted to the width (-1) or the whole page (-2), with a contents pane, a
// ruler, find, a history of page jumps, copy and print. A report without
// pages is run a few pages at a time from the event loop, so the first page
// shows at once and the window stays responsive; a failed run keeps the
// pages it made and tells its error through error(), never by raising.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    // The built-in tools, in their order.
    enum Tool {
        ToolContents, ToolCopy, ToolPrint, ToolSep3, ToolFind, ToolSep5, ToolSinglePage, ToolMultiPage, ToolSep8,
        ToolZoomOut, ToolZoomBox, ToolZoomIn, ToolSep12, ToolPreviousPage, ToolNextPage, ToolPageBox, ToolSep16,
        ToolBack, ToolForward, ToolSep19, ToolRuler, BuiltInTools
    };
    enum Fit { PageWidth = -1, WholePage = -2 };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The viewer owns the report. One with pages is shown as it is; one
    // without is run.
    void setReport(std::unique_ptr<Report> report);
    Report* report() const { return report_.get(); }
    // Stops a run; the pages made so far stay.
    void cancel();
    // Lets go of the report and its pages.
    void clear();
    bool running() const { return run_ != nullptr; }
    // Runs a report still running to its end; a failure is told (error())
    // and raised, the pages made so far kept.
    void finish();
    // The pages on show (those made so far while running); null when none.
    const PageDocument* pages() const;
    // What stopped the last run, for the window to report.
    std::exception_ptr lastError() const { return lastError_; }

    // Tools.
    int toolCount() const { return int(tools_.size()); }
    ViewerTool* tool(int index) const;  // null when out of range
    QList<ViewerTool*> tools() const;   // in tool bar order
    ViewerTool* addTool(const QString& caption);
    // A click on a tool, as the tool bar gives it.
    void clickTool(ViewerTool* tool);

    // Zoom.
    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    void zoomIn();
    void zoomOut();
    // The zoom in percent as shown (fitted ones computed for the view).
    double zoomPercent() const;

    // Pages, from 0.
    int pageCount() const;
    int currentPage() const { return current_; }
    void setCurrentPage(int page);  // out of range: nothing
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    QString pageBoxText() const;  // "3/12"

    // Single page or a grid of rows x cols.
    void singlePage();
    void multiPage(int rows, int cols);
    bool multiPageMode() const { return rows_ * cols_ > 1; }

    // History of page jumps.
    int historyCount() const { return int(history_.size()); }
    int historyPosition() const { return historyPos_; }
    void back();
    void forward();

    bool tocShown() const { return tocShown_; }
    void setTocShown(bool shown);
    bool rulerShown() const { return rulerShown_; }
    void setRulerShown(bool shown);

    // Finds the text (any case) from the line after the last one found, on
    // the current page and on, wrapping once; the page found becomes
    // current and its line is marked. False, and nothing moves, when the
    // text is nowhere.
    bool find(const QString& text);
    // The line found last: its page and item; -1 when none.
    int foundPage() const { return foundPage_; }
    int foundItem() const { return foundItem_; }

    // The page as an image and its text lines to the clipboard.
    void copyPage(int page);
    // Prints every page through the report printer (the dialog when
    // prompted); a run still going is finished first. False when the
    // dialog was cancelled; errors raise.
    bool print(bool prompt);

    // Where a page is drawn in the view's viewport; empty when not shown.
    QRect pageRect(int page) const;
    // The pages the last paint drew.
    const QList<int>& paintedPages() const;
    QWidget* viewport() const;
    QToolBar* toolBar() const { return toolbar_; }

signals:
    void toolbarClick(rk::ViewerTool* tool);
    void loadCompleted();
    void pageModeChanged(bool multi);
    void zoomChanged();
    void currentPageChanged(int page);
    void error(const rk::KitError& error);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ViewerTool;
    friend class PageView;
    friend class Ruler;
    void rebuildToolBar();
    void builtInAction(int tool);
    void stepRun(bool firstPage);
    void finishRun();
    void failRun();
    void documentChanged();
    void goTo(int page, bool record);
    void layoutView();
    double pixelsPerTwip() const;
    QSizeF pageSizeTwips() const;
    void updateBoxes();
    void fillContents();
    void tocClicked(QTreeWidgetItem* item);
    template <typename F>
    void guarded(F&& f);

    std::unique_ptr<Report> report_;
    std::unique_ptr<ReportRun> run_;
    std::shared_ptr<const PageDocument> doc_;
    std::exception_ptr lastError_;
    QTimer* stepper_ = nullptr;
    int shownPages_ = 0;

    std::vector<std::unique_ptr<ViewerTool>> tools_;
    QToolBar* toolbar_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QWidget* findBar_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QTreeWidget* toc_ = nullptr;
    Ruler* ruler_ = nullptr;
    PageView* view_ = nullptr;

    int zoom_ = PageWidth;
    double lastPercent_ = 0;
    int current_ = 0;
    int rows_ = 1, cols_ = 1;
    std::vector<int> history_;
    int historyPos_ = -1;
    bool tocShown_ = false, rulerShown_ = false;
    int foundPage_ = -1, foundItem_ = -1;
};

}  // namespace rk
