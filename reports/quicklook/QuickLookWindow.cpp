/*
 * Shows a tree of groups and members beside the folder's page tabs, and under the tabs either a
 * grid of rows or the summary charts. Form_Load lays out the window, fills the lists and acts as a
 * click on the first node; after that a click on a member or a tab ends in TabOpt_Click, which
 * picks what to show from the tab's type and the node's key. Resizing and the splitter end in
 * SizeControls, which has visible charts redrawn from the figures kept from the last read.
 */
#include "QuickLookWindow.h"

#include <numeric>

#include "FormKit.h"
#include "Conversions.h"
#include "RunState.h"
#include "charts/ChartPanel.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <numeric>

namespace ovik::quicklook {

void PageModel::setPage(PageValues page, const QList<FormatColumn>& format)
{
    beginResetModel();
    page_ = std::move(page);
    // order_ maps a shown row to its row in page_. Sorting rearranges only this list; the values
    // stay where they were read.
    order_.resize(page_.rowCount());
    std::iota(order_.begin(), order_.end(), 0);
    // The division rounds up, so a last, partly filled block counts too: with blocks of 100, 250
    // rows take 3. The blocks start empty, and cell() fills each when it is first asked for.
    cells_ = QList<QList<QStringList>>((page_.rowCount() + kBlock - 1) / kBlock);
    headers_.clear();
    align_.clear();
    // 0 is not sorted yet, 1 last sorted ascending, 2 last sorted descending.
    direction_ = QList<int>(page_.columns.size(), 0);
    for (int c = 0; c < page_.columns.size(); ++c) {
        // Columns past the format keep their names, aligned left.
        headers_ << (c < format.size() ? format[c].header : page_.columns[c]);
        align_ << (c < format.size() ? format[c].align : Qt::AlignLeft);
    }
    endResetModel();
}

const QString& PageModel::cell(int row, int column) const
{
    QList<QStringList>& block = cells_[row / kBlock];
    // An empty block is one not made yet. Making texts block by block spares a long page the
    // formatting of rows nobody scrolls to.
    if (block.isEmpty()) {
        // With blocks of 100 and 250 rows, row 230 makes rows 200 to 249 and is then entry 30 of
        // its block.
        const int first = row / kBlock * kBlock, last = std::min(int(order_.size()), first + kBlock);
        block.reserve(last - first);
        for (int r = first; r < last; ++r) {
            QStringList texts;
            texts.reserve(page_.columns.size());
            for (int c = 0; c < page_.columns.size(); ++c) texts << page_.text(order_[r], c);
            block << texts;
        }
    }
    // The reference points into the cache and holds only until setPage or sortByColumn replaces
    // the blocks.
    return block[row % kBlock][column];
}

void PageModel::sortByColumn(int column)
{
    if (column < 0 || column >= columnCount() || order_.isEmpty()) return;
    // Only a column last sorted ascending turns descending; otherwise the sort is ascending. Each
    // column remembers its own direction, even when another is sorted in between.
    const bool descending = direction_[column] == 1;
    beginResetModel();
    // Each cell read once, not at every comparison.
    struct Key {
        CellKey key;
        int row;
    };
    QList<Key> keys;
    keys.reserve(order_.size());
    // The keys are taken in the order now shown, so the stable sort keeps the earlier sort among
    // equal cells: by name and then by city leaves the names in order within each city.
    for (int r : std::as_const(order_)) keys.append({page_.key(r, column), r});
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        // Descending swaps the arguments and does not negate the result. Negated, two equal keys
        // would each come before the other, which std::stable_sort does not allow.
        return descending ? keyLess(b.key, a.key) : keyLess(a.key, b.key);
    });
    for (qsizetype i = 0; i < keys.size(); ++i) order_[i] = keys[i].row;
    // The texts were made in the old order, so all blocks are emptied and made again on demand.
    cells_ = QList<QList<QStringList>>(cells_.size());
    direction_[column] = descending ? 2 : 1;
    endResetModel();
}

QVariant PageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(index.column()) | Qt::AlignVCenter);
    return {};
}

QVariant PageModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Row headers get nothing, so the grid shows no row numbers.
    if (o != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
    if (role == Qt::DisplayRole) return headers_[section];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(section) | Qt::AlignVCenter);
    return {};
}

namespace {

// Twips of a length in pixels, as twipsToPixels reads them back.
int toTwips(int px)
{
    // The product is taken in 64 bits so that it cannot overflow, and the divisor is kept at 1 or
    // more. At 96 pixels to the inch 200 pixels are 3000 twips.
    return int(qint64(px) * 1440 / std::max(1, twipsToPixels(1440)));
}

QRect pixels(const Rect& r)
{
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height)};
}

void placeRegion(rk::ChartRegion& r, const RegionPlace& at)
{
    r.left = at.left;
    r.top = at.top;
    r.width = at.width;
    r.height = at.height;
}

// The pointer busy until the scope ends, whatever way it ends.
struct BusyPointer {
    // Override cursors stack, so each one set needs its own restore. TabOpt_Click returns from
    // many places, and the destructor covers them all, an exception included.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QuickLookWindow::QuickLookWindow(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    f.setUnderline(true);
    lblCaption->setFont(f);
    lblCaption->setForegroundRole(QPalette::Highlight);
    TreeItems = new QTreeWidget(this);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    TabOpt = new QTabBar(this);
    TabOpt->setObjectName(QStringLiteral("TabOpt"));
    ListVals = new QTableView(this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    // The view does not take ownership of the model, which is a member of the window.
    ListVals->setModel(&model_);
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->horizontalHeader()->setSectionsClickable(true);
    frSummary = new QFrame(this);
    frSummary->setObjectName(QStringLiteral("frSummary"));
    RMCSummary = new rk::ChartPanel(frSummary);
    RMCSummary->setObjectName(QStringLiteral("RMCSummary"));
    QFont chart(QStringLiteral("Tahoma"));
    chart.setPointSizeF(8.25);
    RMCSummary->setFont(chart);
    RMCSummary->hide();
    imgSplitter = new QWidget(this);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SizeHorCursor);
    // The grab strip is a plain widget without mouse handling of its own; its presses, moves and
    // releases are taken in eventFilter.
    imgSplitter->installEventFilter(this);
    picSplitter = new QFrame(this);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    picSplitter->hide();
    // The chart panel lives inside this frame, so showing the panel has no visible effect until
    // TabOpt_Click shows the frame.
    frSummary->hide();
    ListVals->hide();

    connect(TreeItems, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        reportingErrors(where("TreeItems_NodeClick"), [&] { TreeItems_NodeClick(n); });
    });
    connect(TabOpt, &QTabBar::tabBarClicked, this, [this](int i) {
        // The signal comes before the bar has changed its current tab, and TabOpt_Click reads the
        // current index, so it is set here first. A click beside the tabs gives -1 and runs the
        // current page again.
        if (i >= 0) TabOpt->setCurrentIndex(i);
        reportingErrors(where("TabOpt_Click"), [this] { TabOpt_Click(); });
    });
    connect(ListVals->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { reportingErrors(where("ListVals_Click"), [&] { ListVals_Click(c); }); });
}

QString QuickLookWindow::where(const char* procedure) const
{
    return objectName() + u'.' + QString::fromLatin1(procedure);
}

void QuickLookWindow::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        // The splitter's first position in twips. It is a variable because SizeControls writes the
        // clamped value back.
        int x = 2610;
        SizeControls(x);
        SetLists();
        if (TreeItems->topLevelItemCount() > 0) {
            QTreeWidgetItem* first = TreeItems->topLevelItem(0);
            // Making an item current sends no click, so the handler is called by hand. The item
            // must be current first, because TabOpt_Click and the charts read the node from the
            // tree.
            TreeItems->setCurrentItem(first);
            TreeItems_NodeClick(first);
        }
    });
}

void QuickLookWindow::SetLists()
{
    folder_ = currentFolder();
    const QString caption = captionOf(folder_);
    setWindowTitle(caption);
    lblCaption->setText(caption);
    lblCaption->adjustSize();
    const DbConn c = cnCompany();
    // No enabled page: the tabs stay as they are.
    const QList<Page> pages = PagesOf(c, folder_);
    if (!pages.isEmpty()) {
        // Removing and adding tabs moves the current index; listeners are not to hear of it while
        // the bar is half filled.
        const QSignalBlocker b(TabOpt);
        while (TabOpt->count() > 0) TabOpt->removeTab(0);
        // The type travels with the tab, and TabOpt_Click reads it back from there.
        for (const Page& p : pages) TabOpt->setTabData(TabOpt->addTab(p.caption), p.type);
    }
    const QIcon group = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon member = style()->standardIcon(QStyle::SP_FileIcon);
    QHash<qint64, QTreeWidgetItem*> groups;
    for (const Group& g : GroupsOf(c, folder_)) {
        auto* n = new QTreeWidgetItem(TreeItems, {g.name});
        // Groups and members have separate ids that may coincide, so a letter tells them apart:
        // group 12 is "K12", member 12 is "P12". The click handlers test for the "P", and
        // FillPlaceholders takes it off.
        n->setData(0, KeyRole, QStringLiteral("K") + QString::number(g.id));
        n->setData(0, PictureRole, 1);
        n->setIcon(0, group);
        n->setExpanded(true);
        groups.insert(g.id, n);
    }
    for (const Member& m : MembersOf(c, folder_)) {
        // A member of no group stands at the root, after the groups.
        QTreeWidgetItem* g = groups.value(m.groupId);
        // A member whose group was not among those just read is left out; only group 0 means the
        // root.
        if (!g && m.groupId != 0) continue;
        auto* n = g ? new QTreeWidgetItem(g, {m.name}) : new QTreeWidgetItem(TreeItems, {m.name});
        n->setData(0, KeyRole, QStringLiteral("P") + QString::number(m.id));
        // An account id of 0 is no account: no tag.
        if (m.accId != 0) n->setData(0, TagRole, QString::number(m.accId));
        n->setData(0, PictureRole, memberPicture());
        n->setIcon(0, member);
    }
}

void QuickLookWindow::SizeControls(int& X)
{
    // Qualified, because the member function of the same name hides the free one.
    const Layout l = quicklook::SizeControls(X, toTwips(width()), toTwips(height()), toTwips(lblCaption->height()));
    X = l.x;
    splitX_ = l.x;
    lblCaption->move(twipsToPixels(l.caption.left), twipsToPixels(l.caption.top));
    TreeItems->setGeometry(pixels(l.tree));
    // The bar gets just the 400 twips the layout leaves above the page; the rectangle of the tabs
    // covers the page as well.
    TabOpt->setGeometry(pixels({l.tabs.left, l.tabs.top, l.tabs.width, 400}));
    // Grid and summary frame share one rectangle, since TabOpt_Click hides both and shows one at
    // most.
    ListVals->setGeometry(pixels(l.page));
    frSummary->setGeometry(pixels(l.page));
    imgSplitter->setGeometry(pixels(l.grab));
    if (frSummary->isVisible() && TreeItems->currentItem()) {
        // Tells drawSummaryCharts that only the size has changed, so it may use the figures it
        // kept. The flag is set for this call alone; a click on a member or tab reads anew.
        layoutRedraw_ = true;
        drawSummary();
        layoutRedraw_ = false;
    }
}

void QuickLookWindow::layoutNow()
{
    // A copy, as SizeControls writes to its argument and sets splitX_ itself.
    int x = splitX_;
    SizeControls(x);
}

void QuickLookWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    reportingErrors(where("Form_Resize"), [this] {
        const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
        const int w = toTwips(width());
        // Maximized and minimized windows keep their width. At 96 pixels to the inch 3000 twips
        // are 200 pixels and read back as 3000, so the resize event this raises does not widen
        // again.
        if (ResizedWidth(w, normal) != w) resize(twipsToPixels(3000), height());
        layoutNow();
    });
}

void QuickLookWindow::drawSummaryCharts(const char* procedure, SummaryKind kind)
{
    const bool reuse = layoutRedraw_;
    reportingErrors(where(procedure), [&] {
        QTreeWidgetItem* node = TreeItems->currentItem();
        const QString key = node ? node->data(0, KeyRole).toString() : QString();
        // Figures exist for a member only; with a group or nothing selected the panel goes away.
        if (!key.startsWith(u'P')) {
            RMCSummary->hide();
            return;
        }
        const SummaryPlace place = SummaryPlaceIn(toTwips(frSummary->width()), toTwips(frSummary->height()));
        // A frame smaller than the control's margins leaves it no size.
        if (!place.valid) {
            RMCSummary->hide();
            return;
        }
        RMCSummary->setGeometry(pixels({place.control.left(), place.control.top(), place.control.width(), place.control.height()}));
        RMCSummary->show();
        // The layout's redraw of what is drawn: the same charts at the new size.
        if (reuse && figuresKey_ == key && RMCSummary->regionCount() == 4) {
            // The charts keep their contents and only change places. If relayout() declines, the
            // code below builds them anew, still from the kept figures.
            RMCSummary->setDrawingSize(place.drawing);
            const std::array<RegionPlace, 4> places = SummaryRegions(place.drawing.width(), place.drawing.height());
            for (int n = 1; n <= 4; ++n) placeRegion(RMCSummary->region(n), places[size_t(n - 1)]);
            if (RMCSummary->relayout()) return;
        }
        RMCSummary->reset();
        RMCSummary->setBackColor(rk::chartColor(-2));
        RMCSummary->setChartStyle(0);
        RMCSummary->setDrawingSize(place.drawing);
        RMCSummary->setBackgroundImage({});
        RMCSummary->setFontName(QStringLiteral("Tahoma"));
        // The kept figures serve only a layout's redraw of the same member.
        const bool cached = reuse && figuresKey_ == key;
        if (!cached) {
            ++reads_;
            // Cleared before reading and set again only after the fourth region is filled. If a
            // read fails halfway, the mixed figures are not taken for this member's at the next
            // resize.
            figuresKey_.clear();
        }
        const FigureSubject subject = FigureSubject::of(key, node->data(0, TagRole).toString());
        // The regions are placed by the size the panel reports back, not by the size it was asked
        // for.
        const QSize d = RMCSummary->drawingSize();
        const std::array<RegionPlace, 4> places = SummaryRegions(d.width(), d.height());
        // Declared outside the loop: each call of readFigures finds the previous region's figures
        // still in f, and what it leaves alone carries over.
        FigureSet f;
        for (int n = 1; n <= 4; ++n) {
            if (cached) {
                f = figures_[size_t(n - 1)];
            } else {
                readFigures(n, subject, f);
                figures_[size_t(n - 1)] = f;
            }
            RMCSummary->addRegion();
            // Regions count from 1, while places and figures_ count from 0.
            rk::ChartRegion& r = RMCSummary->region(n);
            placeRegion(r, places[size_t(n - 1)]);
            FillSummaryRegion(r, kind, n, f, node->text(0));
        }
        figuresKey_ = key;
        RMCSummary->draw();
    });
}

void QuickLookWindow::TreeItems_NodeClick(QTreeWidgetItem* Node)
{
    if (!Node) return;
    if (Node->data(0, KeyRole).toString().startsWith(u'P')) {
        RMCSummary->show();
        TabOpt_Click();
    } else {
        // A click on a group takes away just the charts; the current tab and the grid's rows stay
        // as they were.
        RMCSummary->hide();
    }
}

void QuickLookWindow::TabOpt_Click()
{
    BusyPointer busy;
    // Emptied and hidden first, so that none of the early returns below leaves the previous page's
    // rows on the screen.
    model_.clear();
    frSummary->hide();
    ListVals->hide();
    const int i = TabOpt->currentIndex();
    if (i < 0) return;
    const QString type = TabOpt->tabData(i).toString();
    const QString caption = TabOpt->tabText(i);
    QTreeWidgetItem* node = TreeItems->currentItem();
    const QString key = node ? node->data(0, KeyRole).toString() : QString();
    if (type == u"FIX") {
        // Other pages of type "FIX" leave both grid and frame hidden.
        if (caption != u"Summary Information") return;
        frSummary->show();
        if (key.contains(u'P')) drawSummary();
        return;
    }
    if (type != u"RPT") return;
    ListVals->show();
    const PageQuery page = FindPage(cnCompany(), caption, folder_);
    // With no query or no node the grid stays visible but empty.
    if (page.query.trimmed().isEmpty() || !node) return;
    // This does two jobs: it stops a group's node from running the page, and it has "<T0>" filled
    // with the member's account id.
    const bool party = !pagesForGroups();
    if (party && !key.contains(u'P')) return;
    const QString sql = FillPlaceholders(page.query, key, node->text(0), node->data(0, TagRole).toString(), party);
    const QList<FormatColumn> format = ReadFormatString(page.format);
    // Amounts to the paise, as the documents' screens show them.
    model_.setPage(ReadPage(cnCompany(), sql, caption, format, 2), format);
    // Set before the columns are measured: looking at every row would make the text of every
    // block, which the model is built to avoid.
    ListVals->horizontalHeader()->setResizeContentsPrecision(PageModel::kBlock);
    ListVals->resizeColumnsToContents();
    if (model_.rowCount() > 0) ListVals->selectRow(0);
}

void QuickLookWindow::ListVals_Click(int column)
{
    if (model_.rowCount() == 0) return;
    model_.sortByColumn(column);
    // The sort resets the model, which drops the selection, so the first row of the new order is
    // selected.
    ListVals->selectRow(0);
}

bool QuickLookWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == imgSplitter) {
        if (e->type() == QEvent::MouseButtonPress) {
            reportingErrors(where("imgSplitter_MouseDown"), [this] { imgSplitter_MouseDown(); });
            return true;
        }
        // The strip does not track the mouse, so moves come only while a button is held. They keep
        // coming when the pointer leaves the strip, and x is then negative at its left.
        if (e->type() == QEvent::MouseMove) {
            const int x = toTwips(int(static_cast<QMouseEvent*>(e)->position().x()));
            reportingErrors(where("imgSplitter_MouseMove"), [&] { imgSplitter_MouseMove(x); });
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            reportingErrors(where("imgSplitter_MouseUp"), [this] { imgSplitter_MouseUp(); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void QuickLookWindow::imgSplitter_MouseDown()
{
    const QRect g = imgSplitter->geometry();
    // The bar is half as wide as the grab strip and 20 twips shorter; the maximum keeps a very low
    // window from giving a negative height.
    picSplitter->setGeometry(g.left(), g.top(), g.width() / 2, std::max(0, g.height() - twipsToPixels(20)));
    picSplitter->show();
    picSplitter->raise();
    dragging_ = true;
}

void QuickLookWindow::imgSplitter_MouseMove(int x)
{
    if (!dragging_) return;
    // x is measured from the grab strip, which stays put during the drag, so its left plus x is
    // the pointer's place in the window.
    const int left = DragBarLeft(toTwips(imgSplitter->x()) + x, toTwips(width()));
    picSplitter->move(twipsToPixels(left), picSplitter->y());
}

void QuickLookWindow::imgSplitter_MouseUp()
{
    // The bar's place, not the pointer's, becomes the splitter. SizeControls clamps it more
    // tightly than the drag did: in a window 6000 wide a bar dropped at 800 puts the splitter at
    // 1500.
    int x = toTwips(picSplitter->x());
    SizeControls(x);
    picSplitter->hide();
    dragging_ = false;
}

}  // namespace ovik::quicklook
