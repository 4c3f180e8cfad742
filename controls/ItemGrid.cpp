/*
 * Shows an ItemGridModel in a QTableView and lays one text editor over the cell being edited. The
 * model holds the cells, the current position and the editing state; the widget turns its signals
 * into view updates, and sends keys, clicks, typed text and focus changes back to it. The flags
 * syncing_, placing_ and resetting_ keep the two directions from answering each other: they mark a
 * load from the model, focus the grid gives itself, and a table reset. Cell positions count from 1
 * in the model, with row 0 and column 0 as headings, but from 0 in the view, so crossing between
 * them shifts by one.
 */
#include "ItemGrid.h"

#include "FieldType.h"
#include "FormKit.h"
#include "ItemGridSettings.h"
#include "PickListForms.h"
#include "RunState.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace {

// Grid gives an invalid colour on purpose. Callers test isValid() and fall back: data() then sets
// no background and syncEditor keeps the palette's base colour.
QColor colourOf(ItemGridModel::CellColour c, const QPalette& p)
{
    switch (c) {
    case ItemGridModel::CellColour::Window: return p.color(QPalette::Base);
    case ItemGridModel::CellColour::Info: return p.color(QPalette::ToolTipBase);
    case ItemGridModel::CellColour::Fixed: return QColor(0xE0, 0xE0, 0xE0);
    case ItemGridModel::CellColour::Grid: break;
    }
    return {};
}

// Codes 0 to 8 run in threes: code / 3 picks left, centre or right, and code % 3 picks top, middle
// or bottom. Code 5, for example, is centred at the bottom. Any other code is decided by the text.
Qt::Alignment alignmentOf(qint16 code, const QString& text)
{
    Qt::Alignment v = Qt::AlignVCenter;
    if (code == 0 || code == 3 || code == 6) v = Qt::AlignTop;
    if (code == 2 || code == 5 || code == 8) v = Qt::AlignBottom;
    if (code >= 0 && code <= 2) return Qt::AlignLeft | v;
    if (code >= 3 && code <= 5) return Qt::AlignHCenter | v;
    if (code >= 6 && code <= 8) return Qt::AlignRight | v;
    // General: numbers to the right, texts to the left.
    bool number = false;
    QString(text).remove(u',').toDouble(&number);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// The cells as the inner view shows them: data rows and columns from 1,
// the heading row as the column headings and the serial column as the
// row headings.
class ItemGridTable : public QAbstractTableModel {
public:
    // Both pointers are borrowed. The widget is kept rather than its palette, so a later palette
    // change is picked up the next time a colour is asked for.
    ItemGridTable(ItemGridModel* m, QWidget* palette, QObject* parent)
        : QAbstractTableModel(parent), m_(m), paletteOf_(palette)
    {
    }

    // Rows() and Cols() leave out the heading row and the serial column, so model positions run
    // from 0 up to and including these counts. A valid parent has no children, as the table is
    // flat.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_->Rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_->Cols(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const int r = index.row() + 1, c = index.column() + 1;
        switch (role) {
        case Qt::DisplayRole: {
            const QString t = m_->TextMatrix(r, c);
            // The mask is for display: "abcd" is drawn as four stars while the model keeps the
            // text. The alignment below is still worked out from the real text, so a password of
            // digits under a general alignment goes right.
            if (ovik::fieldTypeOf(m_->ColDataType(c), ovik::TypeSpelling::AnyCase, ovik::TypeAliases::None) ==
                ovik::FieldType::Password)
                return QString(t.size(), u'*');
            return t;
        }
        case Qt::BackgroundRole: {
            // FixedCols counts the serial column too. With a value of 1 no column here is fixed,
            // as c starts at 1; with 2 the first data column takes the button colour. This test
            // comes before the cell's own colour and wins over it.
            if (c < m_->FixedCols()) return paletteOf_->palette().color(QPalette::Button);
            const QColor col = colourOf(m_->CellBackColour(r, c), paletteOf_->palette());
            return col.isValid() ? QVariant(col) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignmentOf(m_->ColAlignment(c), m_->TextMatrix(r, c)));
        default:
            return {};
        }
    }

    // Column headings come from row 0 and are centred whatever their column's alignment. Row
    // headings come from column 0 and follow that column's alignment code.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal) {
            if (section < 0 || section >= m_->Cols()) return {};
            if (role == Qt::DisplayRole) return m_->TextMatrix(0, section + 1);
            if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            return {};
        }
        if (section < 0 || section >= m_->Rows()) return {};
        if (role == Qt::DisplayRole) return m_->TextMatrix(section + 1, 0);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignmentOf(m_->ColAlignment(0), m_->TextMatrix(section + 1, 0)));
        return {};
    }

    // Cells are neither selectable nor editable for the view, because editing goes through the
    // overlaid editor.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Takes an inclusive range in model positions, headings included, and splits it into the
    // signals Qt needs. The range 0,0 to 2,3 gives column headings 0 to 2, row headings 0 to 1,
    // and cells 0,0 to 1,2. A range within row 0 ends with r0 = 1 above r1 = 0, so no cell signal
    // goes out.
    void cellsChanged(int r0, int c0, int r1, int c1)
    {
        if (r0 == 0 && c1 >= 1) emit headerDataChanged(Qt::Horizontal, std::max(c0, 1) - 1, c1 - 1);
        if (c0 == 0 && r1 >= 1) emit headerDataChanged(Qt::Vertical, std::max(r0, 1) - 1, r1 - 1);
        r0 = std::max(r0, 1);
        c0 = std::max(c0, 1);
        if (r0 <= r1 && c0 <= c1) emit dataChanged(index(r0 - 1, c0 - 1), index(r1 - 1, c1 - 1));
    }
    // Position 3 in the model is view row 2. Qt needs the begin call before the row count changes
    // and the end call after it, hence the pairing with the model's "about to" and "done" signals;
    // the same holds for removal and reset.
    void aboutToInsert(int position) { beginInsertRows({}, position - 1, position - 1); }
    void inserted() { endInsertRows(); }
    void aboutToRemove(int position) { beginRemoveRows({}, position - 1, position - 1); }
    void removed() { endRemoveRows(); }
    void aboutToReset() { beginResetModel(); }
    void reset() { endResetModel(); }
    void columnsRestyled() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1)); }

private:
    ItemGridModel* m_;
    QWidget* paletteOf_;
};

// The one borderless editor. Tab and Shift+Tab are taken here, before the
// toolkit moves the focus, and handed to the grid.
class ItemGridEditor : public QPlainTextEdit {
public:
    ItemGridEditor(ItemGrid* grid, QWidget* parent) : QPlainTextEdit(parent), grid_(grid) {}

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const auto mods = k->modifiers();
            // Backward is either the Backtab key or Tab with Shift held. With Ctrl or Alt the key
            // goes on to the text box's own handling.
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
                grid_->editorTab(k->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
                return true;
            }
        }
        return QPlainTextEdit::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // The grid sees the key first. One it consumes never reaches the text, which is how a
        // refused character is kept out.
        if (grid_->editorKey(e)) {
            e->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (grid_->editorDoubleClick()) return;
        QPlainTextEdit::mouseDoubleClickEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        // The base class goes first, so the text box has finished its own focus handling before
        // the grid reacts, which may load another text or move the focus again.
        QPlainTextEdit::focusInEvent(e);
        grid_->editorFocusIn(e->reason());
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        grid_->editorFocusOut(e->reason());
    }

private:
    ItemGrid* grid_;
};

ItemGrid::ItemGrid(QWidget* parent) : QWidget(parent), m_(new ItemGridModel(this))
{
    // Done before any signal is connected, so the view hears nothing of it. The apply and sync
    // calls at the end of the constructor bring the view up to this state.
    m_->InitNewGrid();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Light));
    setPalette(p);
    resize(ovik::twipsToPixels(6585), ovik::twipsToPixels(3600));

    GR_ = new QTableView(this);
    GR_->setObjectName(QStringLiteral("GR"));
    table_ = new ItemGridTable(m_, GR_, this);
    GR_->setModel(table_);
    // The view is for display: it takes no selection, no editing, no focus and no Tab, so keys go
    // to the overlaid editor instead.
    GR_->setSelectionMode(QAbstractItemView::NoSelection);
    GR_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GR_->setFocusPolicy(Qt::NoFocus);
    GR_->setTabKeyNavigation(false);
    GR_->horizontalHeader()->setSectionsClickable(false);
    GR_->verticalHeader()->setSectionsClickable(false);
    // Without a zero minimum the headers would raise narrow columns and low rows to the style's
    // own smallest size.
    GR_->horizontalHeader()->setMinimumSectionSize(0);
    GR_->verticalHeader()->setMinimumSectionSize(0);
    GR_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A table view receives its mouse events on the viewport, so a filter on the view itself would
    // miss the clicks.
    GR_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GR_);

    // As a child of the viewport the editor shares the coordinates of visualRect() and is clipped
    // at the edge of the cell area.
    txtEdit_ = new ItemGridEditor(this, GR_->viewport());
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->setFrameShape(QFrame::NoFrame);
    txtEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtEdit_->document()->setDocumentMargin(1);
    QFont bold = txtEdit_->font();
    bold.setBold(true);
    txtEdit_->setFont(bold);
    txtEdit_->setGeometry(0, 0, 0, 0);  // parked until it is placed over a cell
    // Focus given to the grid lands in the editor, which is why the editor stays focusable even
    // while parked at zero size.
    setFocusProxy(txtEdit_);
    setFocusPolicy(Qt::StrongFocus);

    connect(txtEdit_, &QPlainTextEdit::textChanged, this, &ItemGrid::editorTextEdited);
    // Keeps the model's selection equal to the caret. During a load this must stay silent:
    // setPlainText moves the caret, and reporting that would overwrite the model's selection
    // before syncEditor has read it.
    auto selection = [this] {
        if (syncing_) return;
        const QTextCursor c = txtEdit_->textCursor();
        m_->setEditSelection(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    };
    connect(txtEdit_, &QPlainTextEdit::cursorPositionChanged, this, selection);
    connect(txtEdit_, &QPlainTextEdit::selectionChanged, this, selection);

    // The host form is looked up at each opening, so a host set later is honoured. The chosen key
    // is read from the shared run state once SetListEx has returned.
    m_->setPickListOpener([this](const QString& suffix) {
        modData::SetListEx(hostForm(), txtEdit_, suffix, {}, {}, {}, {});
        return ovik::rs().FlyListKey;
    });

    connect(m_, &ItemGridModel::cellsChanged, table_, &ItemGridTable::cellsChanged);
    connect(m_, &ItemGridModel::rowAboutToBeInserted, table_, &ItemGridTable::aboutToInsert);
    // The insertion must be finished before the height is applied, since the header has no section
    // for the new row until then. The rows below have moved, so the editor is placed again.
    connect(m_, &ItemGridModel::rowInserted, this, [this](int position) {
        table_->inserted();
        applyRowHeight(position);
        placeEditor();
    });
    connect(m_, &ItemGridModel::rowAboutToBeRemoved, table_, &ItemGridTable::aboutToRemove);
    connect(m_, &ItemGridModel::rowRemoved, this, [this] {
        table_->removed();
        placeEditor();
    });
    // Between this signal and layoutChanged the table's indexes cannot be used. While resetting_
    // is set, syncCurrent, placeEditor and syncEditor return at once.
    connect(m_, &ItemGridModel::layoutAboutToChange, this, [this] {
        resetting_ = true;
        table_->aboutToReset();
    });
    connect(m_, &ItemGridModel::layoutChanged, this, [this] {
        table_->reset();
        // The flag must be cleared before the sync calls below, which would otherwise do nothing.
        // Widths and heights are applied again because the number of rows and columns may differ
        // after a reset.
        resetting_ = false;
        applyColumns();
        applyRowHeights();
        syncCurrent();
        syncEditor(false);
    });
    // A negative column stands for all columns, as a negative row does for the row heights below.
    connect(m_, &ItemGridModel::columnFormatChanged, this, [this](int col) {
        if (col < 0) {
            applyColumns();
            table_->columnsRestyled();
        } else {
            applyColumn(col);
        }
        placeEditor();
    });
    connect(m_, &ItemGridModel::rowHeightChanged, this, [this](int row) {
        if (row < 0) applyRowHeights();
        else applyRowHeight(row);
        placeEditor();
    });
    connect(m_, &ItemGridModel::currentCellChanged, this, &ItemGrid::syncCurrent);
    connect(m_, &ItemGridModel::editorChanged, this, &ItemGrid::syncEditor);
    // The editor is not part of the view's layout, so scrolling or resizing a section would leave
    // it over the wrong cell.
    for (QScrollBar* bar : {GR_->horizontalScrollBar(), GR_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &ItemGrid::placeEditor);
    for (QHeaderView* h : {GR_->horizontalHeader(), GR_->verticalHeader()})
        connect(h, &QHeaderView::sectionResized, this, &ItemGrid::placeEditor);
    // A heading given after its width widens its column as it needs.
    connect(table_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        // Sections count from 0 and applyColumn from 1. This does not loop, because applyColumn
        // reports cells from row 1 down and so raises no column heading change.
        if (o != Qt::Horizontal) return;
        for (int c = first; c <= last; ++c) applyColumn(c + 1);
    });

    connect(m_, &ItemGridModel::BeforeAutoListShow, this, &ItemGrid::BeforeAutoListShow);
    connect(m_, &ItemGridModel::AfterAutoListShow, this, &ItemGrid::AfterAutoListShow);
    connect(m_, &ItemGridModel::AutoListDemanded, this, &ItemGrid::AutoListDemanded);
    connect(m_, &ItemGridModel::BeforeRowChanged, this, &ItemGrid::BeforeRowChanged);
    connect(m_, &ItemGridModel::BeforeColChanged, this, &ItemGrid::BeforeColChanged);
    connect(m_, &ItemGridModel::BeforeRowColChange, this, &ItemGrid::BeforeRowColChange);
    connect(m_, &ItemGridModel::RowColChanged, this, &ItemGrid::RowColChanged);
    connect(m_, &ItemGridModel::RowChanged, this, &ItemGrid::RowChanged);
    connect(m_, &ItemGridModel::ColChanged, this, &ItemGrid::ColChanged);
    connect(m_, &ItemGridModel::CellTextChanged, this, &ItemGrid::CellTextChanged);
    connect(m_, &ItemGridModel::CellLostFocus, this, &ItemGrid::CellLostFocus);
    connect(m_, &ItemGridModel::PropertyChanged, this, &ItemGrid::PropertyChanged);

    applyColumns();
    applyRowHeights();
    syncCurrent();
}

// The model, the view and the table have this widget as parent and the editor has the viewport, so
// Qt deletes them.
ItemGrid::~ItemGrid() = default;

QTableView* ItemGrid::innerGrid() const
{
    return GR_;
}

QPlainTextEdit* ItemGrid::CurrentTextBox() const
{
    return txtEdit_;
}

// A host set explicitly wins. Otherwise it is the nearest ancestor that is a window or sits
// directly in an MDI subwindow; the second test is needed because a form inside an MDI area is not
// a window itself. A grid without a parent falls through to its own window().
QWidget* ItemGrid::hostForm() const
{
    if (hostForm_) return hostForm_;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    }
    return window();
}

// Settings are found by the pair of form name and grid name. Both object names must be set before
// this call and be the same as when SaveSettings ran, or other settings are looked up.
void ItemGrid::LoadSettings()
{
    const QWidget* form = hostForm();
    m_->ReadProperties(ItemGridSettings::load(form ? form->objectName() : QString(), objectName()));
}

void ItemGrid::SaveSettings() const
{
    const QWidget* form = hostForm();
    ItemGridSettings::save(form ? form->objectName() : QString(), objectName(), m_->WriteProperties());
}

// The handlers of user events wrap their model calls in this, as Qt does not support exceptions
// passing through its event dispatch. Results come back through captured variables, so a lambda
// cut short leaves the value its caller started with.
template <typename F>
void ItemGrid::contained(F&& f)
{
    ovik::containingErrors(QStringLiteral("ItemGrid ") + objectName(), std::forward<F>(f));
}

// --- showing the model ------------------------------------------------------

int ItemGrid::rowPixels(int twips) const
{
    // Heights as small as the default 2 twips still show a line of text.
    return twips <= 0 ? 0 : std::max(ovik::twipsToPixels(twips), fontMetrics().height() + 4);
}

// A width of 0 hides the column, a positive one is in twips, and a negative one asks for the
// default size. Column 0 is accepted as well as 1 to Cols().
void ItemGrid::applyColumn(int col)
{
    if (col < 0 || col > m_->Cols()) return;
    const int twips = m_->ColWidthTwips(col);
    if (col == 0) {
        // The serial column is the inner view's row heading.
        QHeaderView* v = GR_->verticalHeader();
        v->setVisible(twips != 0);
        if (twips > 0) {
            v->setFixedWidth(ovik::twipsToPixels(twips));
        } else {
            // Lifts the limits an earlier setFixedWidth left behind, so that the row heading can
            // size itself again.
            v->setMinimumWidth(0);
            v->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        return;
    }
    QHeaderView* h = GR_->horizontalHeader();
    h->setSectionHidden(col - 1, twips == 0);
    // A shown column is never narrower than its heading.
    const int heading = ovik::captionWidth(h, col - 1);
    if (twips > 0) h->resizeSection(col - 1, std::max(ovik::twipsToPixels(twips), heading));
    else if (twips < 0) h->resizeSection(col - 1, std::max(h->defaultSectionSize(), heading));
    // The range must start at row 1: row 0 would raise a column heading change, whose handler
    // calls applyColumn again without end. With no rows the range is empty and nothing is sent.
    table_->cellsChanged(1, col, m_->Rows(), col);
}

void ItemGrid::applyColumns()
{
    for (int c = 0; c <= m_->Cols(); ++c) applyColumn(c);
}

// A negative own height means the default, and the grid's minimum raises smaller heights: own 200
// with minimum 300 gives 300 twips. Row 0 is the column heading, which takes 255 twips when it has
// no height of its own.
void ItemGrid::applyRowHeight(int row)
{
    if (row < 0 || row > m_->Rows()) return;
    const int own = m_->RowHeight(row);
    const int twips = std::max(own < 0 ? 0 : own, m_->RowHeightMin());
    if (row == 0) {
        GR_->horizontalHeader()->setFixedHeight(rowPixels(own < 0 ? 255 : twips));
        return;
    }
    if (own < 0) return;  // the default height of every row
    GR_->verticalHeader()->resizeSection(row - 1, rowPixels(twips));
}

void ItemGrid::applyRowHeights()
{
    // The default goes first because setting it resizes the sections already there. Rows with a
    // height of their own get it back in the loop.
    GR_->verticalHeader()->setDefaultSectionSize(rowPixels(std::max(255, m_->RowHeightMin())));
    applyRowHeight(0);
    for (int r = 1; r <= m_->Rows(); ++r)
        if (m_->RowHeight(r) >= 0) applyRowHeight(r);
}

void ItemGrid::syncCurrent()
{
    if (resetting_) return;
    const QModelIndex i = table_->index(m_->Row() - 1, m_->Col() - 1);
    // NoUpdate moves the current index without selecting anything. A model position of 0 turns
    // into -1, gives an invalid index and is skipped.
    if (i.isValid()) GR_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

void ItemGrid::placeEditor()
{
    if (resetting_) return;
    QRect rect;
    if (m_->EditorVisible() && m_->EditorRow() > 0) {
        const QModelIndex i = table_->index(m_->EditorRow() - 1, m_->EditorCol() - 1);
        rect = GR_->visualRect(i);
    }
    // Catches an editor with no cell, a hidden row or column, and a cell so thin that the one
    // pixel taken off below would leave nothing.
    if (rect.width() <= 1 || rect.height() <= 1) {
        // Parked, still able to take the focus from the host's tab order.
        txtEdit_->setGeometry(0, 0, 0, 0);
        return;
    }
    // One pixel less on the right and at the bottom keeps the grid lines visible: a cell of 100 by
    // 20 gets an editor of 99 by 19.
    txtEdit_->setGeometry(rect.adjusted(0, 0, -1, -1));
    txtEdit_->raise();
}

// Copies the model's editing state into the text box. With focus set it also scrolls the cell into
// view and moves the keyboard focus there.
void ItemGrid::syncEditor(bool focus)
{
    if (resetting_) return;
    syncing_ = true;
    const QString text = m_->EditText();
    // An equal text is not set again, because setPlainText would throw away the caret and the undo
    // history while the user is typing.
    const bool loaded = txtEdit_->toPlainText() != text;
    if (loaded) txtEdit_->setPlainText(text);
    txtEdit_->setReadOnly(m_->EditReadOnly());
    QTextOption option = txtEdit_->document()->defaultTextOption();
    const Qt::Alignment align = m_->EditAlignment() == 1   ? Qt::AlignHCenter
                                : m_->EditAlignment() == 2 ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    if (option.alignment() != align) {
        option.setAlignment(align);
        txtEdit_->document()->setDefaultTextOption(option);
    }
    QPalette p = txtEdit_->palette();
    QColor back = GR_->palette().color(QPalette::Base);
    // A cell colour can be asked for only once the editor has a cell; until then the base colour
    // stands.
    if (m_->EditorPlaced()) {
        const QColor c = colourOf(m_->CellBackColour(m_->EditorRow(), m_->EditorCol()), GR_->palette());
        if (c.isValid()) back = c;
    }
    p.setColor(QPalette::Base, back);
    txtEdit_->setPalette(p);
    if (loaded || focus) {
        // The grid's own load: the caret or selection as the model has it.
        QTextCursor c(txtEdit_->document());
        // Positions are cut to the text, since a cursor refuses one beyond the end: start 3 and
        // length 10 in a text of 5 characters select from 3 to 5. The first call sets the anchor,
        // the second stretches the selection.
        const int n = static_cast<int>(text.size());
        c.setPosition(std::min(m_->EditSelStart(), n));
        c.setPosition(std::min(m_->EditSelStart() + m_->EditSelLength(), n), QTextCursor::KeepAnchor);
        txtEdit_->setTextCursor(c);
    }
    placeEditor();
    syncing_ = false;
    if (focus && m_->EditorVisible()) {
        // The focus event arrives during setFocus with a reason that editorFocusIn would take for
        // the user entering the grid; placing_ keeps it from being reported to the model.
        placing_ = true;
        if (m_->EditorRow() > 0) GR_->scrollTo(table_->index(m_->EditorRow() - 1, m_->EditorCol() - 1));
        // Scrolling has moved the cells, so the position worked out above may be out of date.
        placeEditor();
        txtEdit_->setFocus(Qt::OtherFocusReason);
        placing_ = false;
    }
}

// --- routing ------------------------------------------------------------------

bool ItemGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GR_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Other buttons go on to the view. A left press is swallowed even where there is no cell,
        // and a double click counts as another click on the cell.
        if (me->button() != Qt::LeftButton) return false;
        const QModelIndex i = GR_->indexAt(me->position().toPoint());
        if (i.isValid()) contained([&] { m_->clickCell(i.row() + 1, i.column() + 1); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the text box must not see the key, either because the model acted on it or
// because it refused the character.
bool ItemGrid::editorKey(QKeyEvent* event)
{
    bool consumed = false;
    contained([&] {
        const QTextCursor c = txtEdit_->textCursor();
        // The model gets the present caret first, so that keyDown decides on the selection the
        // user sees.
        m_->setEditSelection(c.selectionStart(), c.selectionEnd() - c.selectionStart());
        if (m_->keyDown(event->key(), event->modifiers())) {
            consumed = true;
            return;
        }
        const QString t = event->text();
        // Keys without text, such as arrows, and texts of several units are left to the box.
        if (t.size() != 1) return;
        QChar ch = t[0];
        const ushort u = ch.unicode();
        // Only what would reach a text box as a typed character is
        // filtered; shortcuts such as copy and paste are the box's.
        if (u == '\n') ch = QChar(u'\r');
        // Printable characters, Backspace and Enter are put to the model, whose keyPress returns
        // true to let one in. Ctrl+C arrives as code 3 and Delete as 127, so both pass by. The
        // test uses the code as typed, so a line feed still qualifies after ch has become a
        // carriage return.
        if ((u >= 32 && u != 127) || u == 8 || u == 13 || u == 10) consumed = !m_->keyPress(ch);
    });
    return consumed;
}

void ItemGrid::editorTab(bool backward)
{
    contained([&] {
        if (m_->tabKey(backward) == ItemGridModel::TabOutcome::Stayed) return;
        // Leaving the grid: on to the host's next (or previous) control,
        // unless a handler has put the focus somewhere already.
        if (txtEdit_->hasFocus()) focusNextPrevChild(!backward);
    });
}

// True keeps the text box from its own double-click action, which selects a word.
bool ItemGrid::editorDoubleClick()
{
    bool consumed = false;
    contained([&] { consumed = m_->doubleClick(); });
    return consumed;
}

// Entry by keyboard or by program is reported to the model. A click on a cell reaches it through
// clickCell instead, and a return from a popup or another window is no new entry, matching the
// exits that editorFocusOut passes over.
void ItemGrid::editorFocusIn(Qt::FocusReason reason)
{
    if (placing_) return;
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        contained([&] { m_->focusEntered(); });
        break;
    default:
        break;
    }
}

void ItemGrid::editorFocusOut(Qt::FocusReason reason)
{
    // For these reasons nothing is stored here: Tab has already gone through the model's tabKey,
    // and a popup or a switch of window interrupts the editing without ending it.
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        break;
    default:
        // A click elsewhere or the host's own focus change: what was typed
        // goes into its cell before the host reads the grid.
        contained([&] { m_->focusLost(); });
        break;
    }
}

void ItemGrid::editorTextEdited()
{
    // textChanged fires for the grid's own loads too; without this test a text coming from the
    // model would go back to it as typed by the user.
    if (syncing_) return;
    contained([&] { m_->setEditText(txtEdit_->toPlainText()); });
}
