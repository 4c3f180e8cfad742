/*
 * Shows one record as rows of caption and value, and lets the user edit the value in one of two
 * floating editors, a plain one and a masked one. The cells live in the model; an editor holds
 * only a working copy, which commit() formats and writes back before the row changes, the focus
 * leaves or a save runs. The live row is cur_, while Row, Col, Rows and Cols report a snapshot
 * that SetRowCol takes. Widget events run inside guarded(), so errors raised there are logged,
 * whereas public members let them reach the host. Setting TabName loads, so the other load
 * settings must come first.
 */
#include "Grid.h"

#include "FieldFormat.h"
#include "TrellowError.h"
#include "modData.h"

#include <QApplication>
#include <QDebug>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>

namespace Trellow {

using namespace Col;

namespace {

// Sizes are given in twips; 15 twips make a pixel on a 96 dpi screen.
int px(int twips)
{
    // Adding 7 rounds to the nearest pixel: 150 twips give 157 / 15 = 10, and 200 give 207 / 15 =
    // 13.
    return (twips + 7) / 15;
}

const QString kUnitQuery = QStringLiteral(
    "SELECT TabSrNo AS \"Unit ID\", UnitDispName AS \"Display Name\", UnitDim AS \"Unit Dimension\" FROM view_Units");

void applyLook(QWidget* w)
{
    // Without the font installed the widget keeps the one it inherits, rather than an arbitrary
    // substitute.
    if (!QFontDatabase::families().contains(QStringLiteral("Verdana"))) return;
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    w->setFont(f);
}

void editorLook(QWidget* editor)
{
    QPalette p = editor->palette();
    p.setColor(QPalette::Base, QColor(251, 252, 194));
    editor->setPalette(p);
    editor->setAutoFillBackground(true);
    // Starts hidden, because editorShown() takes an editor that is not hidden for an open edit.
    editor->hide();
}

}  // namespace

Grid::Grid(QWidget* parent) : QWidget(parent)
{
    model_ = new GridModel(this);
    applyLook(this);

    mshGrid = new QTableView(this);
    mshGrid->setObjectName(QStringLiteral("mshGrid"));
    mshGrid->setModel(model_);
    mshGrid->horizontalHeader()->hide();
    mshGrid->verticalHeader()->hide();
    mshGrid->setSelectionMode(QAbstractItemView::NoSelection);
    mshGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshGrid->setWordWrap(true);
    mshGrid->move(0, 0);
    // The hidden columns carry the definition of each field; Type, Length and MultiLine are still
    // read from them through the model while editing.
    for (int c : {FldID, FldName, Required, MultiLine, Type, Mask, Link, Length, PKey}) mshGrid->setColumnHidden(c, true);
    mshGrid->installEventFilter(this);

    // Both editors are children of the viewport, so the rectangles from visualRect(), which are in
    // viewport coordinates, can be used as their geometry unchanged.
    txtVal = new QPlainTextEdit(mshGrid->viewport());
    txtVal->setObjectName(QStringLiteral("txtVal"));
    txtVal->setFrameShape(QFrame::NoFrame);
    txtVal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtVal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editorLook(txtVal);
    // A password is typed and shown masked.
    txtPwd = new QLineEdit(mshGrid->viewport());
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setFrame(false);
    txtPwd->setEchoMode(QLineEdit::Password);
    editorLook(txtPwd);
    for (QWidget* e : {static_cast<QWidget*>(txtVal), static_cast<QWidget*>(txtPwd)}) e->installEventFilter(this);

    // A reset gives the view new rows, so their heights have to be set again after each load that
    // resets the model.
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid::applyRowHeights);
    connect(mshGrid, &QTableView::pressed, this, [this](const QModelIndex& i) {
        guarded("mshGrid_Click", [&] {
            setCurrentRow(i.row());
            openEditor();
        });
    });
    // The cell moves away from under the editor: what was typed is kept.
    auto scrolled = [this] {
        // placing_ marks scrolling that the grid causes itself while it selects or reveals a cell;
        // without the test that would close the editor being placed.
        if (placing_ || !editorShown()) return;
        guarded("mshGrid_Scroll", [&] {
            commit();
            hideEditor();
        });
    };
    connect(mshGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(mshGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only a move to another control of the host leaves the grid; a
        // pick list or a message over it does not.
        if (!editorShown() || !now || now == this || isAncestorOf(now) || now->window() != window()) return;
        guarded("txtVal_LostFocus", [&] {
            commit();
            hideEditor();
            SetRowCol();
        });
    });
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the control lands on mshGrid, where eventFilter() sees it arrive and opens
    // the editor.
    setFocusProxy(mshGrid);
    applyRowHeights();
    setColumnWidths();
}

template <typename F>
void Grid::guarded(const char* handler, F&& f)
{
    // Nothing may escape the control's own event handling: the failure goes
    // to the debug output and the control stays as it was.
    try {
        f();
    } catch (const Error& e) {
        qWarning().noquote() << QStringLiteral("Grid.%1: error %2 in %3: %4")
                                    .arg(QString::fromLatin1(handler))
                                    .arg(e.number())
                                    .arg(e.source(), e.description());
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Grid.%1: %2").arg(QString::fromLatin1(handler), QString::fromUtf8(e.what()));
    }
}

// --- members -----------------------------------------------------------------

void Grid::NextRow()
{
    // On the last row nothing happens and an open editor stays open: with 5 rows, cur_ = 4 is
    // already the end.
    if (cur_ >= model_->rowCount() - 1) return;
    setCurrentRow(cur_ + 1);
    openEditor();
}

void Grid::SetRowCol()
{
    // The snapshot does not follow the cursor by itself; NextRow() and a click move cur_ without
    // updating it. Col is set to the value column whatever setCol() stored before.
    col_ = Value;
    cols_ = model_->columnCount();
    row_ = cur_;
    rows_ = model_->rowCount();
}

QString Grid::SetFormat(const QString& strSource, int intLen, const QString& strFormatType,
                        const QString& strFormatString) const
{
    return FormatValue(strSource, intLen, strFormatType, strFormatString);
}

bool Grid::IsDuplicate()
{
    // A key value still being typed must be in the model before the comparison, or the check would
    // run on the old one.
    if (editorShown()) commit();
    if (!model_->hasDuplicate(tabName_, tabSrNo_)) return false;
    modData::ShowMessage(QStringLiteral("This Record already exists."), QStringLiteral("Dulicate Entry."));
    return true;
}

bool Grid::IsValidate()
{
    // A value still in the editor counts, as it will be stored.
    if (editorShown()) commit();
    const int r = model_->firstEmptyRequired();
    if (r < 0) return true;
    modData::ShowMessage(QStringLiteral("This field can not be empty."), QStringLiteral("Empty Field."));
    // The row is made current first, since openEditor() works on cur_.
    setCurrentRow(r);
    openEditor();
    return false;
}

void Grid::SetFlds()
{
    if (!tabName_.isEmpty()) {
        model_->load(tabName_, includeString_, tabSrNo_, flgAdd_);
        // Closed without a commit: the text belongs to the record shown before, and
        // setCurrentRow() would otherwise write it into the newly loaded rows.
        hideEditor();
        cur_ = 0;
        setCurrentRow(0);
    }
    SetRowCol();
}

int Grid::SaveGrid()
{
    // Both checks commit an open editor, so save() writes what is on screen. The duplicate check
    // comes first, and a refusal by either leaves the store untouched.
    if (IsDuplicate()) return 0;
    if (!IsValidate()) return 0;
    model_->save(tabName_, tabSrNo_);
    return 1;
}

QString Grid::TextMatrix(int iRow, int iCol) const
{
    if (!model_->contains(iRow, iCol)) Raise(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return model_->cell(iRow, iCol);
}

void Grid::setTextMatrix(int iRow, int iCol, const QString& text)
{
    model_->setCell(iRow, iCol, text);
    // The cell under the editor: the editor's older text must not win.
    if (iRow == cur_ && iCol == Value && editorShown()) setEditorText(text);
    Q_EMIT PropertyChanged(QStringLiteral("TextMatrix"));
}

void Grid::setFlgAdd(bool on)
{
    // Only remembered here; it takes effect when SetFlds() next loads.
    flgAdd_ = on;
    Q_EMIT PropertyChanged(QStringLiteral("flgAdd"));
}

void Grid::setRows(int)
{
    Raise(err::SetNotSupported, QStringLiteral("Set not supported at runtime"));
}

void Grid::setCols(int)
{
    Raise(err::SetNotSupported, QStringLiteral("Set not supported at runtime"));
}

void Grid::setRow(int r)
{
    // Changes the reported number only. The cursor stays on cur_, and the next SetRowCol()
    // overwrites this value.
    row_ = r;
    Q_EMIT PropertyChanged(QStringLiteral("Row"));
}

void Grid::setCol(int c)
{
    col_ = c;
    Q_EMIT PropertyChanged(QStringLiteral("Col"));
}

void Grid::setTabSrNo(int n)
{
    // Tested before the cast, which would wrap silently: 40000 would become -25536.
    if (n < -32768 || n > 32767) Raise(err::Overflow, QStringLiteral("Overflow"));
    tabSrNo_ = static_cast<qint16>(n);
    Q_EMIT PropertyChanged(QStringLiteral("TabSrNo"));
}

void Grid::setTabName(const QString& name)
{
    // The name is checked before it is stored. An empty one is accepted, and SetFlds() then loads
    // nothing and leaves the rows as they are.
    if (!name.isEmpty()) modData::RequirePlainName(name);
    tabName_ = name;
    // Sent before the load, so a directly connected slot still finds the former rows in the model.
    Q_EMIT PropertyChanged(QStringLiteral("TabName"));
    SetFlds();
}

void Grid::setIncludeString(const QString& s)
{
    includeString_ = s;
    Q_EMIT PropertyChanged(QStringLiteral("IncludeString"));
}

// Row, Col and the saved text come from the snapshot, not from cur_, so they describe the grid as
// of the last SetRowCol() or setter call.
PropertyBag Grid::WriteProperties() const
{
    // flgAdd is not kept: a loaded control starts as a new record.
    return {{QStringLiteral("TextMatrix0"), model_->cell(row_, col_)},
            {QStringLiteral("Rows"), rows_},
            {QStringLiteral("Cols"), cols_},
            {QStringLiteral("Row"), row_},
            {QStringLiteral("Col"), col_},
            {QStringLiteral("TabSrNo"), int(tabSrNo_)},
            {QStringLiteral("TabName"), tabName_},
            {QStringLiteral("IncludeString"), includeString_}};
}

void Grid::ReadProperties(const PropertyBag& bag)
{
    // The first entry with the key wins; a missing key gives the default.
    auto value = [&](const char* key, const QVariant& def) {
        for (const auto& [k, v] : bag)
            if (k == QLatin1String(key)) return v;
        return def;
    };
    // In the stored order; the text goes to the cell of Row and Col as they
    // stand before they are read.
    if (model_->contains(row_, col_)) model_->setCell(row_, col_, value("TextMatrix0", QString()).toString());
    flgAdd_ = value("flgAdd", true).toBool();
    rows_ = value("Rows", 1).toInt();
    cols_ = value("Cols", int(Count)).toInt();
    row_ = value("Row", 0).toInt();
    col_ = value("Col", int(Value)).toInt();
    const int srNo = value("TabSrNo", 0).toInt();
    if (srNo < -32768 || srNo > 32767) Raise(err::Overflow, QStringLiteral("Overflow"));
    tabSrNo_ = static_cast<qint16>(srNo);
    // Assigned directly instead of through setTabName(), which would load and emit. The rows
    // appear once SetFlds() is called.
    tabName_ = value("TabName", QString()).toString();
    includeString_ = value("IncludeString", QString()).toString();
}

// --- the editor --------------------------------------------------------------

bool Grid::editorShown() const
{
    // isHidden() tells whether the editor itself was hidden. isVisible() would also be false while
    // the host window is not shown, and an open edit would go unnoticed.
    return !txtVal->isHidden() || !txtPwd->isHidden();
}

QWidget* Grid::editor() const
{
    // The choice depends on cur_, so an edit must be committed before cur_ changes; afterwards the
    // text could be read from the wrong editor.
    if (model_->cell(cur_, Type) == u"PWD") return txtPwd;
    return txtVal;
}

QString Grid::editorText() const
{
    return editor() == txtPwd ? txtPwd->text() : txtVal->toPlainText();
}

void Grid::setEditorText(const QString& text)
{
    if (editor() == txtPwd) txtPwd->setText(text);
    else txtVal->setPlainText(text);
}

void Grid::setCurrentRow(int r)
{
    // A row out of range is ignored, which also covers an empty model.
    if (r < 0 || r >= model_->rowCount()) return;
    // Leaving a row keeps what was typed in it.
    if (r != cur_ && editorShown()) commit();
    hideEditor();
    cur_ = r;
    // The former value is put back rather than false, so a call made while placing is under way
    // does not end it early.
    const bool was = placing_;
    placing_ = true;
    mshGrid->setCurrentIndex(model_->index(r, Value));
    placing_ = was;
}

void Grid::openEditor()
{
    // An empty length cell reads as 0, meaning no limit; "51.5" reads as 52. A length beyond 16
    // bits raises here, before the editors are touched.
    maxLength_ = ShortValue(model_->cell(cur_, Length));
    QWidget* e = editor();
    (e == txtPwd ? static_cast<QWidget*>(txtVal) : txtPwd)->hide();
    // Set before the text, because QLineEdit cuts its text to the limit in force, which may be
    // left over from another row.
    txtPwd->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    setEditorText(model_->cell(cur_, Value));

    placing_ = true;
    const QModelIndex i = model_->index(cur_, Value);
    // Must precede visualRect(), which gives the position of the cell after scrolling.
    mshGrid->scrollTo(i);
    // Inside the grid lines.
    e->setGeometry(mshGrid->visualRect(i).adjusted(1, 1, -1, -1));
    e->show();
    if (e == txtPwd) txtPwd->selectAll();
    else txtVal->selectAll();
    e->setFocus(Qt::OtherFocusReason);
    placing_ = false;
}

void Grid::hideEditor()
{
    txtVal->hide();
    txtPwd->hide();
}

void Grid::commit()
{
    if (!model_->contains(cur_, Value)) return;
    const qint16 len = ShortValue(model_->cell(cur_, Length));
    // The cell gets the stored form, not the raw text: "12.345" in an "AMOUNT" row becomes
    // "12.35", and "abcdefg" in a "TEXT" row of length 5 becomes "abcde". No picture is passed, so
    // "CUSTOM" is only cut.
    model_->setCell(cur_, Value, SetFormat(editorText(), len, model_->cell(cur_, Type)));
}

void Grid::tabMove(bool forward)
{
    commit();
    const int last = model_->rowCount() - 1;
    // With 3 rows, Tab on row 2 and Shift+Tab on row 0 leave the grid. In an empty model last is
    // -1, so Tab leaves as well.
    if (forward ? cur_ >= last : cur_ <= 0) {
        hideEditor();
        leaveFocus(forward);
    } else {
        setCurrentRow(forward ? cur_ + 1 : cur_ - 1);
        openEditor();
    }
    SetRowCol();
}

void Grid::leaveFocus(bool forward)
{
    // The host's next control in tab order that is not part of the grid.
    QWidget* w = this;
    // The focus chain is a ring, so coming back to this grid means no other control qualifies, and
    // the focus stays where it is.
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this) return;
        if (isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window()) && w->window() == window())
            break;
    }
    w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Returns true when the key is used up or refused, false when the editor is to handle it as usual.
bool Grid::editorKey(QKeyEvent* k)
{
    if (k->key() == Qt::Key_F1) {
        modData::ShowPickList(QStringLiteral("Unit"), QStringLiteral("BaseUnit"), kUnitQuery, QStringLiteral("UnitName"),
                              true, editorText(), 1, editor());
        // The list may have taken the focus; it is handed back only if the editor is still open.
        if (editorShown()) editor()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Shift+Tab can arrive as Key_Backtab or as Tab with the modifier, so it is tested before
    // plain Tab.
    if (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier))) {
        tabMove(false);
        return true;
    }
    if (k->key() == Qt::Key_Tab) {
        tabMove(true);
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // A row without a field reads as a single-line row.
        if (model_->cell(cur_, MultiLine) == u"True" && editor() == txtVal) return false;
        commit();
        NextRow();
        return true;
    }
    const QString t = k->text();
    if (t.isEmpty()) return false;
    const QChar c = t[0];
    // Control characters, such as those of shortcuts, go to the editor; backspace is kept for the
    // type check below.
    if (c != u'\b' && !c.isPrint()) return false;
    // A refused character is swallowed: with "12.5" in an "AMOUNT" row a second "." does nothing.
    if (!AcceptsChar(model_->cell(cur_, Type), editorText(), c)) return true;
    if (c != u'\b' && editor() == txtVal && maxLength_ > 0) {
        // Selected text will be replaced, so it does not count: at a limit of 10, a full text with
        // 3 characters selected counts as 7 and takes the key. The password editor applies its own
        // maximum.
        const auto selected = txtVal->textCursor().selectedText().size();
        if (txtVal->toPlainText().size() - selected >= maxLength_) return true;
    }
    return false;
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtVal || watched == txtPwd) && event->type() == QEvent::KeyPress) {
        // Starts as true so that a key whose handling raised is dropped instead of reaching the
        // editor half processed.
        bool eaten = true;
        guarded("txtVal_KeyPress", [&] { eaten = editorKey(static_cast<QKeyEvent*>(event)); });
        if (eaten) return true;
    } else if (watched == mshGrid && event->type() == QEvent::FocusIn && !placing_ && !editorShown()) {
        // Reached by the keyboard: the editor opens on the current cell; a
        // click opens it on the clicked cell instead.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            guarded("mshGrid_GotFocus", [&] { openEditor(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    guarded("UserControl_Click", [&] { openEditor(); });
}

// --- layout ------------------------------------------------------------------

void Grid::applyRowHeights()
{
    for (int r = 0; r < model_->rowCount(); ++r) mshGrid->setRowHeight(r, px(model_->rowHeightTwips(r)));
}

void Grid::setColumnWidths()
{
    const int w = mshGrid->width();
    // At a width of 400 the columns get 200 - 10 = 190 and 200 - 13 = 187 pixels. The lower bound
    // keeps a very narrow grid from asking for a negative width.
    mshGrid->setColumnWidth(Caption, std::max(0, w / 2 - px(150)));
    mshGrid->setColumnWidth(Value, std::max(0, w / 2 - px(200)));
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mshGrid->setGeometry(0, 0, width(), height());
    // An open editor does not move with its cell, so it is placed again, after the table has its
    // new size.
    if (editorShown()) editor()->setGeometry(mshGrid->visualRect(model_->index(cur_, Value)).adjusted(1, 1, -1, -1));
}

void Grid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The widths set in the constructor came from the initial size; when shown, the grid computes
    // them again from its present width.
    setColumnWidths();
}

}  // namespace Trellow
