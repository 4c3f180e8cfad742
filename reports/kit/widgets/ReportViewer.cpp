/*
 * Draws a report's pages in a scrolling widget and drives the run that makes them. A zero-interval
 * timer calls stepRun, which advances the run and hands over to documentChanged; that brings the
 * history, contents pane, boxes and view into line with the pages made so far. Page view and ruler
 * keep no geometry of their own: they ask the viewer for pageRect and pixelsPerTwip, which follow
 * from current_, the zoom, the grid and the viewport size. So whatever changes one of these must
 * call layoutView and repaint. run_ and doc_ take turns as the source of pages, and pages() picks
 * between them.
 */
#include "widgets/ReportViewer.h"

#include "engine/ReportRun.h"
#include "render/PagePainter.h"
#include "render/ReportPrinter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>

namespace rk {

namespace {

constexpr int kMargin = 12;          // pixels around and between pages
// Checked after each step, so one slow step can overrun it.
constexpr int kTurnMs = 15;          // a run's share of one turn of the event loop
const QSizeF kA4(11906, 16838);      // twips, when there is no page to go by

// Rethrows to find out the type. A KitError comes back as it was, other standard exceptions keep
// their text under number 0, and the rest get a fixed message. The pointer must not be null.
KitError kitErrorOf(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const KitError& k) {
        return k;
    } catch (const std::exception& x) {
        return KitError(0, QString::fromLocal8Bit(x.what()));
    } catch (...) {
        return KitError(0, QStringLiteral("The report could not be run."));
    }
}

}  // namespace

// Inches along the top of the page on show.
class Ruler : public QWidget {
public:
    explicit Ruler(ReportViewer* viewer) : QWidget(viewer), v_(viewer) { setFixedHeight(18); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(236, 233, 216));
        // Empty while there are no pages, and then just the background is drawn.
        const QRect page = v_->pageRect(v_->currentPage());
        if (page.isEmpty()) return;
        const double inch = v_->pixelsPerTwip() * 1440.0;
        // pageRect counts from the viewport's corner, so the viewport's offset inside the page
        // view is added to line the ticks up with the page.
        const int x0 = page.left() + v_->viewport()->x();
        p.setPen(Qt::black);
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        // One tick for each eighth of an inch. At 96 pixels to the inch they stand 12 apart. Each
        // place is worked out from i, not by adding up steps, so rounding errors do not pile up.
        for (int i = 0; i * inch / 8 <= page.width(); ++i) {
            const int x = x0 + int(std::lround(i * inch / 8));
            // Whole inches get the longest tick, halves a middle one, the other eighths the
            // shortest.
            const int len = i % 8 == 0 ? 8 : i % 4 == 0 ? 5 : 3;
            p.drawLine(x, height() - len, x, height());
            if (i % 8 == 0 && i > 0) p.drawText(x + 2, 10, QString::number(i / 8));
        }
    }

private:
    ReportViewer* v_;
};

// The pages themselves: only those in view are painted.
class PageView : public QAbstractScrollArea {
public:
    explicit PageView(ReportViewer* viewer) : QAbstractScrollArea(viewer), v_(viewer)
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
    }
    // Filled anew by each paint, so after a partial repaint it holds just the pages that touched
    // the repainted part.
    QList<int> painted;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(viewport());
        p.fillRect(e->rect(), QColor(128, 128, 128));
        painted.clear();
        const PageDocument* doc = v_->pages();
        if (!doc) return;
        const double ppt = v_->pixelsPerTwip();
        // The grid is filled from the current page on; near the end of the document the remaining
        // cells stay grey.
        const int shown = v_->rows_ * v_->cols_;
        for (int k = 0; k < shown; ++k) {
            const int pg = v_->current_ + k;
            if (pg >= doc->pageCount()) break;
            const QRect r = v_->pageRect(pg);
            if (!r.intersects(e->rect())) continue;
            // A shadow, three pixels down and right; the white page then covers all but its edge.
            p.fillRect(r.translated(3, 3), QColor(64, 64, 64));
            p.fillRect(r, Qt::white);
            // The part of the page to repaint, turned from viewport pixels into twips from the
            // page's corner. At 96 dpi and 100% a twip is 1/15 pixel, so a strip starting 30
            // pixels below the page's top starts at 450 twips.
            const QRect exposed = e->rect() & r;
            const QRectF area((exposed.left() - r.left()) / ppt, (exposed.top() - r.top()) / ppt, exposed.width() / ppt,
                              exposed.height() / ppt);
            p.save();
            // Set before the translation, because r is in viewport coordinates. The save and
            // restore around it keep clip and offset from reaching the next page.
            p.setClipRect(r);
            p.translate(r.topLeft());
            const Page& page = doc->page(pg);
            PagePainter::paint(p, page, ppt * 1440.0, area, PagePainter::Screen);
            // The index is checked against this page's items before use. The mark is half
            // transparent and painted last, so the text shows through it.
            if (pg == v_->foundPage_ && v_->foundItem_ >= 0 && size_t(v_->foundItem_) < page.items.size()) {
                const QRectF b = page.items[size_t(v_->foundItem_)].box;
                p.fillRect(QRectF(b.left() * ppt, b.top() * ppt, b.width() * ppt, b.height() * ppt), QColor(255, 220, 0, 110));
            }
            p.restore();
            painted << pg;
        }
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // Fitted zooms and scroll ranges depend on the viewport's size, so both are worked out
        // again here.
        v_->layoutView();
    }
    void scrollContentsBy(int, int) override
    {
        // pageRect already takes the scroll values into account, so a full repaint puts the pages
        // in their new place; the ruler has to follow sideways moves.
        viewport()->update();
        v_->ruler_->update();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Page keys turn whole pages instead of scrolling. Home and End do so with Ctrl held;
        // without it they go on to the base class.
        switch (e->key()) {
        case Qt::Key_PageDown: v_->nextPage(); break;
        case Qt::Key_PageUp: v_->previousPage(); break;
        case Qt::Key_Home:
            if (e->modifiers() & Qt::ControlModifier) v_->firstPage();
            else QAbstractScrollArea::keyPressEvent(e);
            break;
        case Qt::Key_End:
            if (e->modifiers() & Qt::ControlModifier) v_->lastPage();
            else QAbstractScrollArea::keyPressEvent(e);
            break;
        default: QAbstractScrollArea::keyPressEvent(e);
        }
    }

private:
    ReportViewer* v_;
};

// Tools ----------------------------------------------------------------------

ViewerTool::ViewerTool(ReportViewer* owner, int builtIn, const QString& caption, int type)
    : owner_(owner), builtIn_(builtIn), caption_(caption), type_(type)
{
}

void ViewerTool::setCaption(const QString& caption)
{
    // The tool's action copies caption, icon and type when it is made, so a change shows up only
    // once the tool bar is rebuilt. The other setters work the same way.
    caption_ = caption;
    owner_->rebuildToolBar();
}
void ViewerTool::setVisible(bool visible)
{
    visible_ = visible;
    owner_->rebuildToolBar();
}
void ViewerTool::setType(int type)
{
    type_ = type;
    owner_->rebuildToolBar();
}
void ViewerTool::setIcon(const QIcon& icon)
{
    icon_ = icon;
    owner_->rebuildToolBar();
}

// The viewer -----------------------------------------------------------------

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("arv"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    toolbar_ = new QToolBar(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    outer->addWidget(toolbar_);

    findBar_ = new QWidget(this);
    auto* fl = new QHBoxLayout(findBar_);
    fl->setContentsMargins(4, 2, 4, 2);
    fl->addWidget(new QLabel(QStringLiteral("Find what:"), findBar_));
    findText_ = new QLineEdit(findBar_);
    fl->addWidget(findText_, 1);
    auto* findNext = new QPushButton(QStringLiteral("Find Next"), findBar_);
    fl->addWidget(findNext);
    findBar_->hide();
    outer->addWidget(findBar_);
    // Goes through guarded, since an exception must not leave a slot and enter Qt's event loop.
    const auto findNow = [this] { guarded([&] { find(findText_->text()); }); };
    connect(findText_, &QLineEdit::returnPressed, this, findNow);
    connect(findNext, &QPushButton::clicked, this, findNow);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    toc_ = new QTreeWidget(this);
    toc_->setHeaderHidden(true);
    toc_->setFixedWidth(200);
    toc_->hide();
    connect(toc_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { tocClicked(item); });
    body->addWidget(toc_);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    ruler_ = new Ruler(this);
    ruler_->hide();
    right->addWidget(ruler_);
    view_ = new PageView(this);
    right->addWidget(view_, 1);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    zoomBox_->setEditable(true);
    zoomBox_->addItems({QStringLiteral("Page Width"), QStringLiteral("Whole Page"), QStringLiteral("25%"),
                        QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                        QStringLiteral("200%"), QStringLiteral("400%"), QStringLiteral("800%")});
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        // The first two entries are the fits and must stay at these places; from the others the
        // percent sign is cut, so "150%" gives 150.
        if (i == 0) setZoom(PageWidth);
        else if (i == 1) setZoom(WholePage);
        else setZoom(zoomBox_->itemText(i).chopped(1).toInt());
    });
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        // Accepts "150", "150%" or "150 %". Larger numbers are cut to 800, and text that is no
        // positive number leaves the zoom alone.
        const int z = zoomBox_->currentText().remove(u'%').trimmed().toInt(&ok);
        if (ok && z > 0) setZoom(std::min(z, 800));
        // Needed even when the zoom did not change, to put the proper text back over what was
        // typed.
        updateBoxes();
    });
    pageBox_ = new QLineEdit(this);
    pageBox_->setObjectName(QStringLiteral("pageBox"));
    pageBox_->setFixedWidth(70);
    pageBox_->setAlignment(Qt::AlignCenter);
    connect(pageBox_, &QLineEdit::returnPressed, this, [this] {
        // The leading number is the page; the rest ("/12") is ignored.
        const QString t = pageBox_->text().trimmed();
        int end = 0;
        while (end < t.size() && t[end].isDigit()) ++end;
        // "3/12" gives 3 and so page index 2. With no leading digits the result is -1, which goTo
        // turns down, and updateBoxes then restores the text.
        setCurrentPage(t.left(end).toInt() - 1);
        updateBoxes();
    });

    // The rows must stand in the order of the Tool enum: a row's index becomes the tool's
    // builtIn_, by which builtInAction picks what to do.
    const struct {
        const char* caption;
        int type;
        QStyle::StandardPixmap icon;
    } builtIn[BuiltInTools] = {
        {"Table of &Contents", ViewerTool::Button, QStyle::SP_FileDialogListView},
        {"&Copy", ViewerTool::Button, QStyle::SP_FileIcon},
        {"&Print...", ViewerTool::Button, QStyle::SP_DialogSaveButton},
        {"", ViewerTool::Separator, QStyle::SP_CustomBase},
        {"&Find", ViewerTool::Button, QStyle::SP_FileDialogContentsView},
        {"", ViewerTool::Separator, QStyle::SP_CustomBase},
        {"Single Page", ViewerTool::Button, QStyle::SP_FileDialogDetailedView},
        {"Multiple Pages", ViewerTool::Button, QStyle::SP_FileDialogListView},
        {"", ViewerTool::Separator, QStyle::SP_CustomBase},
        {"Zoom &Out", ViewerTool::Button, QStyle::SP_ArrowDown},
        {"", ViewerTool::Box, QStyle::SP_CustomBase},
        {"Zoom &In", ViewerTool::Button, QStyle::SP_ArrowUp},
        {"", ViewerTool::Separator, QStyle::SP_CustomBase},
        {"Previous Page", ViewerTool::Button, QStyle::SP_ArrowLeft},
        {"Next Page", ViewerTool::Button, QStyle::SP_ArrowRight},
        {"", ViewerTool::Box, QStyle::SP_CustomBase},
        {"", ViewerTool::Separator, QStyle::SP_CustomBase},
        {"&Back", ViewerTool::Button, QStyle::SP_ArrowBack},
        {"&Forward", ViewerTool::Button, QStyle::SP_ArrowForward},
        {"", ViewerTool::Separator, QStyle::SP_CustomBase},
        {"&Ruler", ViewerTool::Button, QStyle::SP_TitleBarShadeButton},
    };
    for (int i = 0; i < BuiltInTools; ++i) {
        auto t = std::unique_ptr<ViewerTool>(new ViewerTool(this, i, QLatin1String(builtIn[i].caption), builtIn[i].type));
        // SP_CustomBase stands here for "no picture".
        if (builtIn[i].icon != QStyle::SP_CustomBase) t->icon_ = style()->standardIcon(builtIn[i].icon);
        tools_.push_back(std::move(t));
    }
    stepper_ = new QTimer(this);
    // With an interval of 0 the timer fires whenever the event loop has dealt with its waiting
    // events, so input and painting get their turn between steps.
    stepper_->setInterval(0);
    connect(stepper_, &QTimer::timeout, this, [this] { stepRun(false); });
    rebuildToolBar();
    updateBoxes();
}

ReportViewer::~ReportViewer()
{
    stepper_->stop();
    // The run was made from *report_, so it is ended and dropped while the report still exists.
    if (run_) run_->cancel();
    run_.reset();
}

template <typename F>
void ReportViewer::guarded(F&& f)
{
    // Turns an exception from a user action into the error signal and keeps it in lastError_ for
    // later questions.
    try {
        std::forward<F>(f)();
    } catch (...) {
        lastError_ = std::current_exception();
        emit error(kitErrorOf(lastError_));
    }
}

ViewerTool* ReportViewer::tool(int index) const
{
    return index >= 0 && index < toolCount() ? tools_[size_t(index)].get() : nullptr;
}

QList<ViewerTool*> ReportViewer::tools() const
{
    QList<ViewerTool*> out;
    for (const auto& t : tools_) out << t.get();
    return out;
}

ViewerTool* ReportViewer::addTool(const QString& caption)
{
    // Held by pointer, so a ViewerTool keeps its address when the vector grows; callers and the
    // click connections rely on that.
    tools_.push_back(std::unique_ptr<ViewerTool>(new ViewerTool(this, -1, caption, ViewerTool::Button)));
    rebuildToolBar();
    return tools_.back().get();
}

void ReportViewer::rebuildToolBar()
{
    // removeAction takes an action off the bar without deleting it, and actions() returns a list
    // of its own, so removing inside the loop is fine.
    for (QAction* a : toolbar_->actions()) toolbar_->removeAction(a);
    for (auto& t : tools_) {
        ViewerTool* tool = t.get();
        // The two boxes keep one action for good. A QWidgetAction owns its default widget, so
        // deleting the action would delete the combo box or line edit with it.
        const bool box = tool->builtIn_ == ToolZoomBox || tool->builtIn_ == ToolPageBox;
        if (!box) {
            // Later: the tool may be rebuilt from inside its own click.
            if (tool->action_) tool->action_->deleteLater();
            tool->action_ = new QAction(tool->icon_, tool->caption_, this);
            if (tool->type_ == ViewerTool::Separator) tool->action_->setSeparator(true);
            else connect(tool->action_, &QAction::triggered, this, [this, tool] { clickTool(tool); });
        } else if (!tool->action_) {
            auto* wa = new QWidgetAction(this);
            wa->setDefaultWidget(tool->builtIn_ == ToolZoomBox ? static_cast<QWidget*>(zoomBox_) : pageBox_);
            tool->action_ = wa;
        }
        // Hidden tools get an action too but are left off the bar; adding in tools_ order keeps
        // the bar's order.
        if (tool->visible_) toolbar_->addAction(tool->action_);
    }
}

void ReportViewer::clickTool(ViewerTool* tool)
{
    if (!tool) return;
    // A listener to toolbarClick may delete the viewer and its tools with it. So builtIn is copied
    // beforehand, and no member is touched afterwards until alive has been checked.
    const QPointer<ReportViewer> alive(this);
    const int builtIn = tool->builtIn_;
    emit toolbarClick(tool);
    if (!alive || builtIn < 0) return;
    guarded([&] { builtInAction(builtIn); });
}

void ReportViewer::builtInAction(int t)
{
    switch (t) {
    case ToolContents: setTocShown(!tocShown_); break;
    case ToolCopy: copyPage(current_); break;
    case ToolPrint: print(true); break;
    case ToolFind:
        findBar_->setVisible(!findBar_->isVisible());
        if (findBar_->isVisible()) findText_->setFocus();
        break;
    case ToolSinglePage: singlePage(); break;
    case ToolMultiPage: multiPage(2, 2); break;
    case ToolZoomOut: zoomOut(); break;
    case ToolZoomIn: zoomIn(); break;
    case ToolPreviousPage: previousPage(); break;
    case ToolNextPage: nextPage(); break;
    case ToolBack: back(); break;
    case ToolForward: forward(); break;
    case ToolRuler: setRulerShown(!rulerShown_); break;
    default: break;
    }
}

// The report and its run -----------------------------------------------------

const PageDocument* ReportViewer::pages() const
{
    // A run in progress comes first, as its document is still growing. The pointer does not
    // outlive the run, so ask again after anything that may end it.
    if (run_) return &run_->document();
    return doc_.get();
}

void ReportViewer::setReport(std::unique_ptr<Report> report)
{
    // The old run and its pages go before the report they came from is replaced.
    clear();
    report_ = std::move(report);
    if (!report_) return;
    setTocShown(report_->value(PropId::TOCVisible).toBool());
    setRulerShown(report_->value(PropId::RulerVisible).toBool());
    // The report already has its pages: they are shared, no run starts, and loadCompleted is
    // emitted before this call returns.
    if (report_->document()) {
        doc_ = report_->document();
        documentChanged();
        emit loadCompleted();
        return;
    }
    try {
        // Even making the run can fail. The report is then kept, without pages, and the failure
        // goes out through error().
        run_ = std::make_unique<ReportRun>(*report_);
    } catch (...) {
        lastError_ = std::current_exception();
        documentChanged();
        emit error(kitErrorOf(lastError_));
        return;
    }
    // Started before the first step, because that step may already finish or fail the run and stop
    // the timer.
    stepper_->start();
    stepRun(true);  // the first page at once, not a turn later
}

void ReportViewer::stepRun(bool firstPage)
{
    // A tick may find the run already gone; the timer is then switched off.
    if (!run_) {
        stepper_->stop();
        return;
    }
    QElapsedTimer t;
    t.start();
    try {
        bool more = true;
        do {
            // The first call takes a single step. Later ones go on until the run ends or the time
            // share is used up, so quick pages come several to a turn.
            more = run_->step(1);
        } while (more && !firstPage && t.elapsed() < kTurnMs);
        if (!more) {
            finishRun();
            return;
        }
    } catch (...) {
        lastError_ = std::current_exception();
        failRun();
        return;
    }
    documentChanged();
}

void ReportViewer::finishRun()
{
    stepper_->stop();
    // Takes the report's own document when it has one, else a copy of the run's. Either way this
    // must come before run_.reset(), which destroys the run's document.
    doc_ = report_ && report_->document() ? report_->document()
                                          : std::make_shared<const PageDocument>(run_->document());
    run_.reset();
    documentChanged();
    // Last, so listeners find running() false and the final pages in place.
    emit loadCompleted();
}

void ReportViewer::failRun()
{
    stepper_->stop();
    // Needs a live run_ and a lastError_ set by the caller. The pages are copied out before the
    // run is dropped.
    doc_ = std::make_shared<const PageDocument>(run_->document());
    run_.reset();
    documentChanged();
    emit error(kitErrorOf(lastError_));
}

void ReportViewer::cancel()
{
    stepper_->stop();
    if (!run_) return;
    run_->cancel();
    // Ends like a failed run but without a signal: neither loadCompleted nor error is emitted.
    doc_ = std::make_shared<const PageDocument>(run_->document());
    run_.reset();
    documentChanged();
}

void ReportViewer::clear()
{
    stepper_->stop();
    // Run first, report last, since the run was built on the report. Zoom, grid and the contents
    // and ruler switches are kept for the next report.
    run_.reset();
    doc_.reset();
    report_.reset();
    lastError_ = nullptr;
    history_.clear();
    historyPos_ = -1;
    current_ = 0;
    foundPage_ = foundItem_ = -1;
    shownPages_ = 0;
    toc_->clear();
    layoutView();
    view_->viewport()->update();
    updateBoxes();
}

// Pages came or went: the history starts, the boxes follow, and the view
// is painted again only when a new page falls where it shows pages.
void ReportViewer::documentChanged()
{
    const PageDocument* d = pages();
    const int n = d ? d->pageCount() : 0;
    // Page 0 becomes the first history entry once there is a page, so back() can return to it.
    if (n > 0 && history_.empty()) {
        history_ = {0};
        historyPos_ = 0;
        current_ = 0;
    }
    // Keeps current_ a valid index if there are now fewer pages, and 0 if there are none.
    if (current_ >= n) current_ = std::max(0, n - 1);
    if (n != shownPages_) {
        // shownPages_ is still the old count here, and so the index of the first new page. With a
        // 2 x 2 grid at page 0, a new page 3 calls for a repaint, a new page 4 does not.
        const bool inView = shownPages_ < current_ + rows_ * cols_;
        const bool first = shownPages_ == 0;
        shownPages_ = n;
        fillContents();
        if (first) layoutView();
        if (inView) view_->viewport()->update();
    }
    updateBoxes();
}

void ReportViewer::fillContents()
{
    const PageDocument* d = pages();
    const size_t n = d ? d->contents().size() : 0;
    if (size_t(toc_->topLevelItemCount()) == n && n == 0) return;
    toc_->clear();
    std::vector<QTreeWidgetItem*> parents;
    for (size_t i = 0; i < n; ++i) {
        const TocEntry& e = d->contents()[i];
        const size_t level = size_t(std::max(0, e.level));
        // parents is the path from the top to the last entry, cut here to the new entry's level.
        // For levels 0, 1, 1 the third entry cuts it from two to one and so hangs under the first.
        // An entry deeper than the path hangs under its last item.
        parents.resize(std::min(parents.size(), level));
        auto* item = parents.empty() ? new QTreeWidgetItem(toc_) : new QTreeWidgetItem(parents.back());
        item->setText(0, e.text);
        // Kept with the item so that tocClicked can jump without looking the entry up again.
        item->setData(0, Qt::UserRole, e.page);
        parents.push_back(item);
    }
    toc_->expandAll();
}

void ReportViewer::tocClicked(QTreeWidgetItem* item)
{
    if (item) setCurrentPage(item->data(0, Qt::UserRole).toInt());
}

// Zoom -----------------------------------------------------------------------

void ReportViewer::setZoom(int zoom)
{
    // Positive values are percents, -1 and -2 the fits; 0 and anything below -2 are ignored, and
    // an unchanged zoom sends no signal.
    if (zoom == 0 || zoom < WholePage || zoom == zoom_) return;
    zoom_ = zoom;
    // Set before layoutView, which would otherwise see a new fitted percent and emit zoomChanged
    // on top of the one below.
    lastPercent_ = zoomPercent();
    layoutView();
    view_->viewport()->update();
    ruler_->update();
    updateBoxes();
    emit zoomChanged();
}

// Goes to the next multiple of 25: 110 gives (4 + 1) * 25 = 125. From a fit it goes to 100.
void ReportViewer::zoomIn() { setZoom(zoom_ < 0 ? 100 : std::min(800, (zoom_ / 25 + 1) * 25)); }
// From 100 to 75 and so on; at 25 the lower limit gives 25 again and nothing changes.
void ReportViewer::zoomOut() { setZoom(zoom_ < 0 ? 100 : std::max(25, (zoom_ / 25 - 1) * 25)); }

QSizeF ReportViewer::pageSizeTwips() const
{
    const PageDocument* d = pages();
    // Pages may differ in size, so a fitted scale follows the current page.
    if (d && d->pageCount() > 0) return d->page(std::min(current_, d->pageCount() - 1)).size;
    return kA4;
}

double ReportViewer::pixelsPerTwip() const
{
    const double dpi = view_->logicalDpiX();
    const QSizeF pg = pageSizeTwips();
    const QSize vp = view_->viewport()->size();
    if (multiPageMode()) {
        // A grid ignores zoom_. Each cell gets an equal share of what the margins leave: 1024
        // pixels and two columns give (1024 - 36) / 2 = 494. The smaller of the two ratios lets
        // the current page fit both ways.
        const double cellW = double(vp.width() - (cols_ + 1) * kMargin) / cols_;
        const double cellH = double(vp.height() - (rows_ + 1) * kMargin) / rows_;
        return std::max(0.001, std::min(cellW / pg.width(), cellH / pg.height()));
    }
    // A twip is 1/1440 inch. At 100% and 96 dpi this is 1/15, which makes an A4 page 793 pixels
    // wide.
    if (zoom_ > 0) return zoom_ / 100.0 * dpi / 1440.0;
    const double w = double(vp.width() - 2 * kMargin) / pg.width();
    if (zoom_ == PageWidth) return std::max(0.001, w);
    // The lower bound keeps the scale above zero when the viewport is smaller than its margins;
    // PageView's paintEvent divides by it.
    return std::max(0.001, std::min(w, double(vp.height() - 2 * kMargin) / pg.height()));
}

double ReportViewer::zoomPercent() const { return pixelsPerTwip() * 1440.0 / view_->logicalDpiX() * 100.0; }

// Pages ----------------------------------------------------------------------

int ReportViewer::pageCount() const
{
    const PageDocument* d = pages();
    return d ? d->pageCount() : 0;
}

QString ReportViewer::pageBoxText() const
{
    const int n = pageCount();
    return QStringLiteral("%1/%2").arg(n > 0 ? current_ + 1 : 0).arg(n);
}

void ReportViewer::goTo(int page, bool record)
{
    // The one check for all page moves. Going to the page already current does nothing: no signal,
    // no history entry.
    if (page < 0 || page >= pageCount() || page == current_) return;
    current_ = page;
    if (record) {
        // A new jump drops the entries ahead of the position. With {0, 4, 7} at position 1, going
        // to page 9 leaves {0, 4, 9} at position 2.
        history_.resize(size_t(historyPos_ + 1));
        history_.push_back(page);
        historyPos_ = int(history_.size()) - 1;
    }
    view_->verticalScrollBar()->setValue(0);
    layoutView();
    view_->viewport()->update();
    ruler_->update();
    updateBoxes();
    emit currentPageChanged(current_);
}

void ReportViewer::setCurrentPage(int page) { goTo(page, true); }

void ReportViewer::firstPage()
{
    if (pageCount() > 0 && current_ > 0) goTo(0, true);
}
void ReportViewer::previousPage()
{
    if (current_ > 0) goTo(current_ - 1, true);
}
void ReportViewer::nextPage()
{
    if (current_ < pageCount() - 1) goTo(current_ + 1, true);
}
void ReportViewer::lastPage()
{
    if (current_ < pageCount() - 1) goTo(pageCount() - 1, true);
}

void ReportViewer::back()
{
    if (historyPos_ <= 0) return;
    --historyPos_;
    // Not recorded, so the entries ahead stay for forward().
    goTo(history_[size_t(historyPos_)], false);
}

void ReportViewer::forward()
{
    if (historyPos_ < 0 || historyPos_ >= historyCount() - 1) return;
    ++historyPos_;
    goTo(history_[size_t(historyPos_)], false);
}

void ReportViewer::singlePage()
{
    if (!multiPageMode()) return;
    rows_ = cols_ = 1;
    layoutView();
    view_->viewport()->update();
    emit pageModeChanged(false);
}

void ReportViewer::multiPage(int rows, int cols)
{
    rows = std::clamp(rows, 1, 10);
    cols = std::clamp(cols, 1, 10);
    // A grid of one is single page mode, which sends its own signal if the mode changes.
    if (rows * cols == 1) return singlePage();
    const bool was = multiPageMode();
    rows_ = rows;
    cols_ = cols;
    layoutView();
    view_->viewport()->update();
    // Going from one grid to another is no change of mode.
    if (!was) emit pageModeChanged(true);
}

void ReportViewer::setTocShown(bool shown)
{
    tocShown_ = shown;
    toc_->setVisible(shown);
}

void ReportViewer::setRulerShown(bool shown)
{
    rulerShown_ = shown;
    ruler_->setVisible(shown);
}

QRect ReportViewer::pageRect(int page) const
{
    const PageDocument* d = pages();
    if (!d || page < 0 || page >= d->pageCount()) return {};
    // The page's place in the grid; pages before the current one or past the last cell have no
    // rectangle.
    const int k = page - current_;
    if (k < 0 || k >= rows_ * cols_) return {};
    const double ppt = pixelsPerTwip();
    const QSizeF size = d->page(page).size * ppt;
    const QSize vp = view_->viewport()->size();
    if (!multiPageMode()) {
        // Centres a page narrower than the view: 793 pixels in 1000 leave (1000 - 24 - 793) / 2 =
        // 91, so x is 103. A wider page starts at the margin and moves with the scroll bar.
        const int x = kMargin + std::max(0, (vp.width() - 2 * kMargin - int(size.width())) / 2) -
                      view_->horizontalScrollBar()->value();
        return QRect(x, kMargin - view_->verticalScrollBar()->value(), int(size.width()), int(size.height()));
    }
    const double cellW = double(vp.width() - (cols_ + 1) * kMargin) / cols_;
    const double cellH = double(vp.height() - (rows_ + 1) * kMargin) / rows_;
    // Cells fill row by row: with two columns, k = 3 is row 1, column 1.
    const int r = k / cols_, c = k % cols_;
    return QRect(int(kMargin + c * (cellW + kMargin)), int(kMargin + r * (cellH + kMargin)), int(size.width()),
                 int(size.height()));
}

const QList<int>& ReportViewer::paintedPages() const { return view_->painted; }
QWidget* ReportViewer::viewport() const { return view_->viewport(); }

void ReportViewer::layoutView()
{
    // Null until the constructor has made the page view.
    if (!view_) return;
    QScrollBar* h = view_->horizontalScrollBar();
    QScrollBar* v = view_->verticalScrollBar();
    const QSize vp = view_->viewport()->size();
    if (multiPageMode()) {
        // Fitted cells leave nothing to scroll.
        h->setRange(0, 0);
        v->setRange(0, 0);
    } else {
        const QSizeF pg = pageSizeTwips() * pixelsPerTwip();
        // What the page and its margins need beyond the viewport: 1587 pixels in a view of 1000
        // give 1587 + 24 - 1000 = 611. A new range may show or hide a bar, which resizes the
        // viewport and calls this method again through PageView.
        h->setRange(0, std::max(0, int(pg.width()) + 2 * kMargin - vp.width()));
        v->setRange(0, std::max(0, int(pg.height()) + 2 * kMargin - vp.height()));
        h->setPageStep(vp.width());
        v->setPageStep(vp.height());
        v->setSingleStep(20);
        h->setSingleStep(20);
    }
    const double pct = zoomPercent();
    // A fitted percent changes with the viewport, the page size or the grid without setZoom being
    // called, so the change is noticed and told here. The tolerance passes over rounding noise.
    if (zoom_ < 0 && std::abs(pct - lastPercent_) > 1e-6) {
        lastPercent_ = pct;
        updateBoxes();
        emit zoomChanged();
    }
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutView();
}

void ReportViewer::updateBoxes()
{
    pageBox_->setText(pageBoxText());
    // The box merely mirrors zoom_ here, so its signals are held back.
    const QSignalBlocker b(zoomBox_);
    if (zoom_ == PageWidth) zoomBox_->setCurrentIndex(0);
    else if (zoom_ == WholePage) zoomBox_->setCurrentIndex(1);
    else zoomBox_->setEditText(QStringLiteral("%1%").arg(zoom_));
}

// Find, copy, print ----------------------------------------------------------

bool ReportViewer::find(const QString& text)
{
    const PageDocument* d = pages();
    if (text.isEmpty() || !d || d->pageCount() == 0) return false;
    const int n = d->pageCount();
    const int startPage = std::min(current_, n - 1);
    // Goes on after the last find if that is on the current page, whatever text it was for; after
    // a move to another page it starts at the top.
    const int startItem = foundPage_ == startPage ? foundItem_ + 1 : 0;
    // One round more than there are pages, to come back to the start page for the items before
    // startItem. With three pages, starting at page 1, item 5: page 1 from 5, page 2, page 0, then
    // page 1 up to 4. A sole match is thus found again.
    for (int k = 0; k <= n; ++k) {
        const int pg = (startPage + k) % n;
        const auto& items = d->page(pg).items;
        const int from = k == 0 ? startItem : 0;
        const int to = k == n ? std::min(startItem, int(items.size())) : int(items.size());
        for (int i = from; i < to; ++i) {
            const PageItem& it = items[size_t(i)];
            if (it.type != PageItem::Text || !it.text.contains(text, Qt::CaseInsensitive)) continue;
            // Set before goTo, so the mark is in place when the page is painted.
            foundPage_ = pg;
            foundItem_ = i;
            goTo(pg, true);
            if (!multiPageMode()) {
                const double ppt = pixelsPerTwip();
                // Puts the line about a third of the way down: at 1/15 pixel per twip a top of
                // 7200 is pixel 480, less 200 in a 600 pixel view. The scroll bar limits the value
                // to its range. This must follow goTo, which scrolls to the top.
                view_->verticalScrollBar()->setValue(int(it.box.top() * ppt) - view_->viewport()->height() / 3);
            }
            // goTo does nothing for a match on the current page, so the mark needs this repaint.
            view_->viewport()->update();
            return true;
        }
    }
    return false;
}

void ReportViewer::copyPage(int page)
{
    const PageDocument* d = pages();
    if (!d || page < 0 || page >= d->pageCount()) return;
    const Page& pg = d->page(page);
    // Fixed, so the picture does not depend on zoom or screen: A4 becomes 793 x 1122 pixels.
    const double dpi = 96.0;
    QImage image(QSize(int(pg.size.width() * dpi / 1440.0), int(pg.size.height() * dpi / 1440.0)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is handed on.
        QPainter p(&image);
        PagePainter::paint(p, pg, dpi);
    }
    auto* mime = new QMimeData;
    mime->setImageData(image);
    mime->setText(d->texts(page).join(u'\n'));
    // The clipboard takes ownership of mime, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

void ReportViewer::finish()
{
    if (!run_) return;
    // The rest runs in this one call, without returning to the timer's steps.
    stepper_->stop();
    try {
        run_->runToEnd();
    } catch (...) {
        lastError_ = std::current_exception();
        // Saves the pages and emits error() first; the exception then goes on to the caller.
        failRun();
        std::rethrow_exception(lastError_);
    }
    finishRun();
}

bool ReportViewer::print(bool prompt)
{
    // Must come before pages() is asked, because finishing replaces the document. A failed run
    // raises here and nothing is printed.
    finish();
    const PageDocument* d = pages();
    if (!d) return false;
    ReportPrinter printer;
    if (report_) printer.setPageSettings(report_->pageSettings());
    return printer.print(*d, prompt, this);
}

}  // namespace rk
