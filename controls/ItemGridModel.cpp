/*
 * Holds the cells, rows, columns and current position of a line grid, applies its locks, formats
 * and key rules, and reports changes through signals. Row 0 and column 0 are headings kept in the
 * same storage, so the inner counts are one higher than those Rows() and Cols() return. A single
 * editor buffer stands over one cell: ShowEditBox copies the cell into it, setEditText marks it
 * dirty, and CommitEdit checks, formats and writes it back. Arrow keys, Tab, clicks and
 * SetActiveCell commit typed text before they move and stay put when it is refused. Signal
 * handlers may change the grid, so some positions are checked again after an emit.
 */
#include "ItemGridModel.h"

#include "Conversions.h"
#include "Decimal.h"
#include "KeyCodes.h"
#include "LeadingNumber.h"
#include "Messages.h"
#include "OvikError.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>

using ovik::Decimal;

namespace {

constexpr long kSubscriptOutOfRange = 9;
const QString kSource = QStringLiteral("ItemGrid");

// Does not return, so the index checks built on it let their callers use the index on the very
// next line.
[[noreturn]] void outOfRange()
{
    ovik::Raise(kSubscriptOutOfRange, kSource, QStringLiteral("Subscript out of range"));
}

// Text settings take any value as its text; a NULL is refused, as hosts
// are expected to test database fields first.
QString textOf(const QVariant& v)
{
    // An invalid QVariant counts as Null too, so a setter handed no value raises before it stores
    // anything.
    if (!v.isValid() || v.isNull()) ovik::Raise(ovik::err::InvalidUse, kSource, QStringLiteral("Invalid use of Null"));
    return v.toString();
}

// The number a text starts with, blanks skipped (and grouping commas when
// asked); 0 when it starts with none, nothing when the number is too large
// to hold.
std::optional<Decimal> leadingNumber(const QString& text, bool dropCommas)
{
    using S = ovik::NumberRule::Sign;
    return ovik::readLeadingNumber(text, {.sign = S::Either,
                                          .fraction = true,
                                          .thousands = dropCommas,
                                          .exponent = true,
                                          .blanksAnywhere = ovik::kBlanksTabsLines})
        .decimal();
}

// Rounds, then pins the result to the range of int: "12.7" gives 13 and "3000000000" gives
// 2147483647. A text with no number, or with one too large for a Decimal, gives 0.
int wholeNumberOf(const QString& text)
{
    const auto v = leadingNumber(text, false);
    if (!v) return 0;
    const Decimal r = v->round(0);
    if (r > Decimal(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r < Decimal(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r.toLongLong());
}

// A lock type as LockRow, LockCol and LockGrid take it: a whole number
// from 0 to 3; texts, NULLs and anything else are no lock type.
std::optional<int> lockTypeOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull() || !ovik::isNumberType(v)) return std::nullopt;
    const double d = v.toDouble();
    // The range is tested before the cast to int, which a huge value would overflow; 2.0 passes,
    // 1.5 and 4 do not.
    if (d < 0 || d > 3 || d != static_cast<int>(d)) return std::nullopt;
    return static_cast<int>(d);
}

QVariant bagValue(const QVariantMap& bag, const QString& key, const QVariant& def)
{
    // Keys match in any case, so a bag written with "rowheight" still finds "RowHeight"; of two
    // keys that differ only in case, the first in map order wins.
    for (auto it = bag.cbegin(); it != bag.cend(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) return it.value();
    return def;
}

}  // namespace

ItemGridModel::ItemGridModel(QObject* parent) : QObject(parent)
{
    // Created as the inner grid starts: two rows (one fixed), two columns.
    rows_.resize(2);
    // Must follow the sizing of rows_, since it gives cells only to rows that already exist.
    setInnerCols(2);
}

// Resets size, position, heights and options, but the texts, tags and locks of the cells that
// survive the resize stay as they were.
void ItemGridModel::InitNewGrid()
{
    emit layoutAboutToChange();
    resizeRows(2);
    setInnerCols(2);
    emit layoutChanged();
    row_ = 1;
    col_ = 1;
    rows_[0].height = 2;
    rowHeightMin_ = 2;
    autoList_ = autoNumbering_ = allowAddRow_ = verifyLockeBeforeDelete_ = traverseAllCells_ = true;
    listKey_ = 123;
    emit rowHeightChanged(-1);
    emit currentCellChanged();
}

// The column count comes first because the stored Col is checked against it: with Cols 5 the
// columns run from 0 to 4 and Col 4 is accepted. The number of rows is not in the bag, so a stored
// Row beyond the present grid is ignored and the current row stays.
void ItemGridModel::ReadProperties(const QVariantMap& bag)
{
    const int cols = bagValue(bag, QStringLiteral("Cols"), 2).toInt();
    if (cols >= 2 && cols != innerCols()) {
        emit layoutAboutToChange();
        setInnerCols(cols);
        emit layoutChanged();
    }
    const int row = bagValue(bag, QStringLiteral("Row"), 1).toInt();
    if (row > 0 && row < innerRows()) row_ = row;
    const int col = bagValue(bag, QStringLiteral("Col"), 1).toInt();
    if (col > 0 && col < innerCols()) col_ = col;
    emit currentCellChanged();
    if (validCell(row_, col_)) {
        // Restored as stored, not formatted.
        rows_[row_].cells[col_].text = bagValue(bag, QStringLiteral("0TextMatrix"), QString()).toString();
        // The current column may still be 0, and a text put over a serial number ends the run of
        // good numbers just above it.
        if (col_ == 0) srGood_ = std::min(srGood_, row_ - 1);
        emit cellsChanged(row_, col_, row_, col_);
    }
    // The bag keeps one row height, that of heading row 0.
    rows_[0].height = bagValue(bag, QStringLiteral("RowHeight"), 2).toInt();
    rowHeightMin_ = bagValue(bag, QStringLiteral("RowHeightMin"), 2).toInt();
    emit rowHeightChanged(-1);
    autoList_ = bagValue(bag, QStringLiteral("AutoList"), true).toBool();
    autoNumbering_ = bagValue(bag, QStringLiteral("AutoNumbering"), true).toBool();
    allowAddRow_ = bagValue(bag, QStringLiteral("AllowAddRow"), true).toBool();
    verifyLockeBeforeDelete_ = bagValue(bag, QStringLiteral("VerifyLockeBeforeDelete"), true).toBool();
    traverseAllCells_ = bagValue(bag, QStringLiteral("TraverseAllCells"), true).toBool();
    bool ok = false;
    // A stored key that is no number or does not fit 16 bits, such as 40000, falls back to the
    // default instead of being cut down to some other key.
    const int key = bagValue(bag, QStringLiteral("ListKey"), 123).toInt(&ok);
    listKey_ = ok && key >= std::numeric_limits<qint16>::min() && key <= std::numeric_limits<qint16>::max()
                   ? static_cast<qint16>(key)
                   : qint16(123);
}

QVariantMap ItemGridModel::WriteProperties() const
{
    QVariantMap bag;
    auto put = [&bag](const QString& key, const QVariant& value, const QVariant& def) {
        // A value equal to its default is left out and filled in again by ReadProperties, so the
        // defaults in the two methods must agree entry by entry.
        if (value != def) bag.insert(key, value);
    };
    put(QStringLiteral("Cols"), innerCols(), 2);
    put(QStringLiteral("Row"), row_, 1);
    put(QStringLiteral("Col"), col_, 1);
    // Only the current cell's text is kept, which is why ReadProperties restores Row and Col
    // before it puts the text back.
    put(QStringLiteral("0TextMatrix"), validCell(row_, col_) ? rows_[row_].cells[col_].text : QString(), QString());
    put(QStringLiteral("RowHeight"), rows_[0].height, 2);
    put(QStringLiteral("RowHeightMin"), rowHeightMin_, 2);
    put(QStringLiteral("AutoList"), autoList_, true);
    put(QStringLiteral("AutoNumbering"), autoNumbering_, true);
    put(QStringLiteral("AllowAddRow"), allowAddRow_, true);
    put(QStringLiteral("VerifyLockeBeforeDelete"), verifyLockeBeforeDelete_, true);
    put(QStringLiteral("TraverseAllCells"), traverseAllCells_, true);
    put(QStringLiteral("ListKey"), static_cast<int>(listKey_), 123);
    return bag;
}

// --- structure ----------------------------------------------------------

void ItemGridModel::checkRow(int r) const
{
    if (r < 0 || r >= innerRows()) outOfRange();
}

void ItemGridModel::checkCol(int c) const
{
    if (c < 0 || c >= innerCols()) outOfRange();
}

void ItemGridModel::checkCell(int r, int c) const
{
    checkRow(r);
    checkCol(c);
}

// Keeps cols_ and the cells of each row at the same length, and pulls the current column and the
// fixed columns back inside. n must be at least 1, or the clamp would get an upper bound below 0.
// An editor on a dropped column is taken off without a commit, so a caller that wants the typed
// text must commit first.
void ItemGridModel::setInnerCols(int n)
{
    cols_.resize(static_cast<size_t>(n));
    for (RowRec& row : rows_) row.cells.resize(static_cast<size_t>(n));
    col_ = std::min(col_, n - 1);
    fixedCols_ = std::clamp(fixedCols_, 0, n - 1);
    if (edCol_ >= n) unplaceEditor();
}

// Keeps the cells of surviving rows and gives each new row one cell per column. Going from five
// inner rows to two moves a current row 4 to row 1. srGood_ is only ever lowered here, so added
// rows count as not yet numbered.
void ItemGridModel::resizeRows(int n)
{
    const int old = innerRows();
    rows_.resize(static_cast<size_t>(n));
    for (int r = old; r < n; ++r) rows_[r].cells.resize(cols_.size());
    srGood_ = std::min(srGood_, n - 1);
    // As the inner grid does when it loses the current row.
    row_ = std::min(row_, n - 1);
    if (edRow_ >= n) unplaceEditor();
}

void ItemGridModel::setCellText(int r, int c, const QString& text)
{
    QString& t = rows_[r].cells[c].text;
    // A text written to column 0 need not be the row's number, so the numbering is trusted only
    // above this row from now on.
    if (c == 0) srGood_ = std::min(srGood_, r - 1);
    if (t == text) return;
    t = text;
    emit cellsChanged(r, c, r, c);
}

// srGood_ is the last row down to which column 0 is taken to hold the row numbers, and rewriting
// starts just below it or at from, whichever is higher up, but never at the heading. Inserting at
// 3 when the last row is 5 lowers srGood_ to 2, so rows 3 to 6 are rewritten. With numbering off
// srGood_ stays low, and a later run catches up from there.
void ItemGridModel::renumber(int from)
{
    if (!autoNumbering_) return;
    const int last = innerRows() - 1;
    const int start = std::max(1, std::min(from, srGood_ + 1));
    for (int r = start; r <= last; ++r) rows_[r].cells[0].text = QString::number(r);
    srGood_ = last;
    if (start <= last) emit cellsChanged(start, 0, last, 0);
}

void ItemGridModel::paint(Cell& cell, int lock)
{
    switch (lock) {
    case LockOpen: cell.colour = CellColour::Window; break;
    case LockPickOnly: cell.colour = CellColour::Info; break;
    case LockFixed: cell.colour = CellColour::Fixed; break;
    // A lock without a case here leaves the cell in the colour it had.
    default: break;
    }
}

// --- methods ------------------------------------------------------------

void ItemGridModel::SetActiveCell(int Row, int Col)
{
    checkCell(Row, Col);
    // When the typed text is refused the grid stays on its cell and sends none of the signals
    // below.
    if (dirty_ && !CommitEdit()) return;
    row_ = Row;
    col_ = Col;
    emit currentCellChanged();
    // The Before signals carry the new position here, since row_ and col_ have already moved;
    // MoveByTab sends them while the old cell is still current. ShowEditBox reads col_ after them,
    // so a handler that picks another cell is followed.
    emit BeforeRowColChange(row_, col_);
    emit BeforeColChanged(col_);
    emit BeforeRowChanged(row_);
    ShowEditBox(col_);
    emit RowChanged(row_);
    emit ColChanged(col_);
    emit RowColChanged(row_, col_);
}

void ItemGridModel::AddRow(int Position)
{
    // A Position equal to the inner row count appends: with inner rows 0 to 2, the values 1 to 3
    // are valid. 0 is refused because nothing goes above the heading row.
    if (Position < 1 || Position > innerRows()) outOfRange();
    RowRec rec;
    rec.cells.resize(cols_.size());
    // A new row takes the lock of its column's heading cell.
    for (size_t c = 0; c < cols_.size(); ++c) {
        rec.cells[c].lock = rows_[0].cells[c].lock;
        paint(rec.cells[c], rec.cells[c].lock);
    }
    emit rowAboutToBeInserted(Position);
    rows_.insert(rows_.begin() + Position, std::move(rec));
    // The rows pushed down still carry their old numbers, each one too low, until renumber
    // rewrites them. row_ is not moved, so a line inserted at the current row becomes the current
    // one.
    srGood_ = std::min(srGood_, Position - 1);
    // The editor stays with the row it edits.
    if (edRow_ >= Position) ++edRow_;
    emit rowInserted(Position);
    renumber(Position);
    if (edRow_ >= 0) emit editorChanged(false);
}

void ItemGridModel::DelRow(int Position)
{
    if (Position < 1 || Position >= innerRows()) outOfRange();
    // The only remaining line is emptied instead of removed, so the grid keeps a line to type in
    // beside its heading row.
    if (innerRows() == 2) {
        for (Cell& cell : rows_[Position].cells) {
            cell.text.clear();
            cell.tag.clear();
            cell.lock = LockOpen;
        }
        // An emptied line is a new one: no stored line stays behind it.
        rows_[Position].data = 0;
        rows_[Position].key = 0;
        srGood_ = 0;
        emit cellsChanged(Position, 0, Position, innerCols() - 1);
        // The row's typed text goes with the row.
        if (edRow_ == Position) {
            // Cleared before loadEditor, so the handlers it calls find no typed text waiting to be
            // committed.
            dirty_ = false;
            loadEditor(QString(), true);
        }
        return;
    }
    emit rowAboutToBeRemoved(Position);
    rows_.erase(rows_.begin() + Position);
    srGood_ = std::min(srGood_, Position - 1);
    // An editor on the removed row is taken off and its typed text dropped; one further down moves
    // up with its row.
    if (edRow_ == Position) {
        edRow_ = edCol_ = -1;
        dirty_ = false;
    } else if (edRow_ > Position) {
        --edRow_;
    }
    emit rowRemoved(Position);
    renumber(Position);
    emit editorChanged(false);
    if (row_ == innerRows()) {
        // The removed row was the last and current one: the one above
        // takes over, in the same column.
        --row_;
        emit currentCellChanged();
    }
}

// Drops the lines past the first and resets tags, locks, row keys and column types. Cell texts and
// the names, widths and alignments of columns stay; emptying the first line is the work of
// ClearRows.
void ItemGridModel::Clear()
{
    emit layoutAboutToChange();
    resizeRows(2);
    for (RowRec& row : rows_) {
        row.key = 0;
        for (Cell& cell : row.cells) {
            cell.tag.clear();
            cell.lock = LockOpen;
        }
    }
    // Type, length and precision are each held twice, as the text a host reads back and as the
    // parsed value FormatCellText works with, so both halves are set together.
    for (ColRec& k : cols_) {
        k.kind = ovik::FieldType::Text;
        k.type = ovik::fieldTypeName(k.kind);
        k.length = QStringLiteral("255");
        k.lengthN = 255;
        k.precision.clear();
        k.precisionN = 0;
    }
    emit layoutChanged();
    emit currentCellChanged();
}

void ItemGridModel::ClearRows()
{
    emit layoutAboutToChange();
    resizeRows(2);
    RowRec& row = rows_[1];
    for (Cell& cell : row.cells) {
        cell.text.clear();
        cell.tag.clear();
        cell.lock = LockOpen;
    }
    // One empty line: the id of a stored line must not stay behind.
    row.data = 0;
    row.key = 0;
    srGood_ = 0;
    emit layoutChanged();
    emit currentCellChanged();
    dirty_ = false;
    loadEditor(QString(), true);
    // The emptied box of the current column is committed into its cell.
    if (!EditorPlaced()) {
        edRow_ = row_;
        edCol_ = col_;
    }
    // Formatting applies to the empty text as well, so the cell of an amount column can end up
    // with a formatted zero instead of nothing.
    CommitEdit();
    if (innerCols() > 1) col_ = 1;
    emit currentCellChanged();
    ShowEditBox(col_);
    emit RowChanged(row_);
    emit ColChanged(col_);
}

void ItemGridModel::LockRow(int Row, const QVariant& LockType)
{
    // A value that is no lock type is dropped before the row is checked, so it raises nothing even
    // with a bad row number.
    const auto lock = lockTypeOf(LockType);
    if (!lock) return;
    checkRow(Row);
    for (int c = 0; c < innerCols(); ++c) setCellLock(Row, c, *lock);
}

void ItemGridModel::LockCol(int Col, const QVariant& LockType)
{
    const auto lock = lockTypeOf(LockType);
    if (!lock) return;
    checkCol(Col);
    // Starts at heading row 0 on purpose: AddRow copies the heading's lock, so lines added later
    // come up with the same lock as the column.
    for (int r = 0; r < innerRows(); ++r) setCellLock(r, Col, *lock);
}

void ItemGridModel::LockGrid(const QVariant& LockType)
{
    const auto lock = lockTypeOf(LockType);
    if (!lock) return;
    for (int c = 0; c < innerCols(); ++c)
        for (int r = 0; r < innerRows(); ++r) setCellLock(r, c, *lock);
}

// With the check switched off the answer is false whatever the locks are, and Ctrl+Delete then
// removes a line even if it has fixed cells. Otherwise one cell with the given lock, serial column
// included, is enough.
bool ItemGridModel::VerifyColLock(int Row, int LockType) const
{
    if (!verifyLockeBeforeDelete_) return false;
    checkRow(Row);
    const auto& cells = rows_[Row].cells;
    return std::any_of(cells.begin(), cells.end(), [LockType](const Cell& c) { return c.lock == LockType; });
}

void ItemGridModel::GenerateSrNos()
{
    // With automatic numbering off renumber returns at once, and the zero then makes a later run
    // begin at row 1.
    srGood_ = 0;
    renumber(1);
}

// --- properties -----------------------------------------------------------

QString ItemGridModel::TextMatrix(int Row, int Col) const
{
    checkCell(Row, Col);
    return rows_[Row].cells[Col].text;
}

void ItemGridModel::setTextMatrix(int Row, int Col, const QString& Value)
{
    checkCell(Row, Col);
    // The heading row holds captions, whatever the column's type.
    const QString text = Row == 0 ? Value : FormatCellText(Value, Col);
    // Compared before setCellText overwrites the old text.
    const bool changed = rows_[Row].cells[Col].text != text;
    setCellText(Row, Col, text);
    notice(QStringLiteral("TextMatrix"));
    if (EditorPlaced() && Row == edRow_ && Col == edCol_) {
        // The host's text replaces whatever the editor held for the cell.
        dirty_ = false;
        loadEditor(text, true);
    } else if (Row == row_ && changed) {
        emit CellTextChanged(row_, col_);
    }
}

// Leaves out the heading row, so the result is also the index of the last line: two inner rows
// give 1.
int ItemGridModel::Rows() const
{
    return innerRows() - 1;
}

void ItemGridModel::setFixedCols(int Value)
{
    if (Value > 0 && Value < innerCols()) {
        fixedCols_ = Value;
        emit columnFormatChanged(-1);
    }
    notice(QStringLiteral("FixedCols"));
}

int ItemGridModel::Cols() const
{
    return innerCols() - 1;
}

void ItemGridModel::setCols(int Value)
{
    if (Value <= 0) return;
    // Has to run while the old columns exist, as the editor is taken off its cell below.
    if (dirty_) CommitEdit();
    emit layoutAboutToChange();
    // The editor is rebuilt empty for the new columns.
    edRow_ = edCol_ = -1;
    edText_.clear();
    selStart_ = selLength_ = 0;
    // Value does not count the serial column, so 4 gives inner columns 0 to 4.
    setInnerCols(Value + 1);
    emit layoutChanged();
    emit editorChanged(false);
    emit currentCellChanged();
    notice(QStringLiteral("Cols"));
}

// Moves only the current position: the editor stays on its cell and nothing is committed, unlike
// SetActiveCell. A row outside the lines is ignored rather than raised as an error, and the notice
// goes out either way.
void ItemGridModel::setRow(int Value)
{
    if (Value > 0 && Value < innerRows()) {
        row_ = Value;
        emit currentCellChanged();
    }
    notice(QStringLiteral("Row"));
}

void ItemGridModel::setCol(int Value)
{
    if (Value > 0 && Value < innerCols()) {
        col_ = Value;
        emit currentCellChanged();
    }
    notice(QStringLiteral("Col"));
}

qint32 ItemGridModel::RowData(int Row) const
{
    checkRow(Row);
    return rows_[Row].data;
}

qint64 ItemGridModel::RowKey(int Row) const
{
    checkRow(Row);
    return rows_[Row].key;
}

void ItemGridModel::setRowKey(int Row, qint64 Value)
{
    checkRow(Row);
    rows_[Row].key = Value;
}

// While one of these objects lives the model sends no signals, and the view gets a single layout
// change around all the work. Scopes may nest: bulk_ counts them and only the outermost acts.
// Signals sent in between are dropped, not queued, so handlers hear nothing of single cell
// changes. The model must outlive the object.
ItemGridModel::BulkUpdate::BulkUpdate(ItemGridModel& Model) : m_(Model)
{
    if (m_.bulk_++ > 0) return;
    // Emitted before the blocking starts, or the view would never hear it.
    emit m_.layoutAboutToChange();
    m_.blockedBeforeBulk_ = m_.blockSignals(true);
}

ItemGridModel::BulkUpdate::~BulkUpdate()
{
    if (--m_.bulk_ > 0) return;
    // Puts back the state found at the start, so a model already blocked by its caller stays
    // blocked. It must come before layoutChanged, which would otherwise be swallowed.
    m_.blockSignals(m_.blockedBeforeBulk_);
    emit m_.layoutChanged();
}

void ItemGridModel::setRowData(int Row, qint32 Value)
{
    checkRow(Row);
    rows_[Row].data = Value;
    notice(QStringLiteral("RowData"));
}

qint32 ItemGridModel::ColData(int Col) const
{
    checkCol(Col);
    return cols_[Col].data;
}

void ItemGridModel::setColData(int Col, qint32 Value)
{
    checkCol(Col);
    cols_[Col].data = Value;
    notice(QStringLiteral("ColData"));
}

qint16 ItemGridModel::ColAlignment(int Col) const
{
    checkCol(Col);
    return cols_[Col].alignment;
}

void ItemGridModel::setColAlignment(int Col, qint16 Value)
{
    checkCol(Col);
    cols_[Col].alignment = Value;
    emit columnFormatChanged(Col);
    notice(QStringLiteral("ColAlignment"));
}

void ItemGridModel::setRowHeightMin(int Twips)
{
    rowHeightMin_ = std::max(0, Twips);
    emit rowHeightChanged(-1);
    notice(QStringLiteral("RowHeightMin"));
}

int ItemGridModel::RowHeight(int Row) const
{
    checkRow(Row);
    return rows_[Row].height;
}

void ItemGridModel::setRowHeight(int Row, int Twips)
{
    checkRow(Row);
    rows_[Row].height = Twips < 0 ? -1 : Twips;
    emit rowHeightChanged(Row);
    notice(QStringLiteral("RowHeight"));
}

QString ItemGridModel::ColWidth(int Col) const
{
    checkCol(Col);
    return cols_[Col].width;
}

void ItemGridModel::setColWidth(int Col, const QVariant& Value)
{
    checkCol(Col);
    const QString text = textOf(Value);
    cols_[Col].width = text;
    const auto twips = Decimal::parse(text.trimmed());
    if (!twips) ovik::Raise(ovik::err::TypeMismatch, kSource, QStringLiteral("Type mismatch"));
    const Decimal w = twips->round(0);
    // Negative widths all become -1, and large ones are capped at 16777216 before the cast so that
    // they fit an int; "1440.4" gives 1440.
    cols_[Col].widthTwips = w.sign() < 0 ? -1 : static_cast<int>(std::min<long long>(w.toLongLong(), 1 << 24));
    emit columnFormatChanged(Col);
    notice(QStringLiteral("ColWidth"));
}

int ItemGridModel::ColWidthTwips(int Col) const
{
    checkCol(Col);
    return cols_[Col].widthTwips;
}

QString ItemGridModel::ColDataType(int Col) const
{
    checkCol(Col);
    return cols_[Col].type;
}

void ItemGridModel::setColDataType(int Col, const QVariant& Value)
{
    checkCol(Col);
    ColRec& k = cols_[Col];
    k.type = textOf(Value);
    // The text is kept as given for reading back, while the parsed kind drives formatting. Cells
    // already filled are not formatted again; the new type applies to texts set from now on.
    k.kind = ovik::fieldTypeOf(k.type, ovik::TypeSpelling::AnyCase, ovik::TypeAliases::ColumnTypes);
    emit columnFormatChanged(Col);
    notice(QStringLiteral("ColDataType"));
}

QString ItemGridModel::ColDataLength(int Col) const
{
    checkCol(Col);
    return cols_[Col].length;
}

void ItemGridModel::setColDataLength(int Col, const QVariant& Value)
{
    checkCol(Col);
    ColRec& k = cols_[Col];
    k.length = textOf(Value);
    // A text without a number gives 0, which FormatCellText takes as no limit.
    k.lengthN = wholeNumberOf(k.length);
    notice(QStringLiteral("ColDataLength"));
}

QString ItemGridModel::ColDataPrecision(int Col) const
{
    checkCol(Col);
    return cols_[Col].precision;
}

void ItemGridModel::setColDataPrecision(int Col, const QVariant& Value)
{
    checkCol(Col);
    ColRec& k = cols_[Col];
    k.precision = textOf(Value);
    // Pinned to the scales a Decimal can have, as FormatCellText passes the value on unchecked;
    // "-1" becomes 0.
    k.precisionN = std::clamp(wholeNumberOf(k.precision), 0, Decimal::MaxScale);
    notice(QStringLiteral("ColDataPrecision"));
}

void ItemGridModel::setListTag(const QVariant& Value)
{
    listTag_ = textOf(Value);
    notice(QStringLiteral("ListTag"));
}

bool ItemGridModel::MergeCol(int Col) const
{
    checkCol(Col);
    return cols_[Col].merge;
}

void ItemGridModel::setMergeCol(int Col, bool Value)
{
    checkCol(Col);
    mergeCells_ = 2;
    cols_[Col].merge = Value;
    notice(QStringLiteral("MergeCol"));
}

QString ItemGridModel::CellTag(int Row, int Col) const
{
    checkCell(Row, Col);
    return rows_[Row].cells[Col].tag;
}

void ItemGridModel::setCellTag(int Row, int Col, const QVariant& Value)
{
    checkCell(Row, Col);
    rows_[Row].cells[Col].tag = textOf(Value);
    notice(QStringLiteral("CellTag"));
}

int ItemGridModel::CellLock(int Row, int Col) const
{
    checkCell(Row, Col);
    return rows_[Row].cells[Col].lock;
}

void ItemGridModel::setCellLock(int Row, int Col, int Value)
{
    if (Value < 0 || Value > 3) return;
    checkCell(Row, Col);
    Cell& cell = rows_[Row].cells[Col];
    cell.lock = static_cast<qint16>(Value);
    paint(cell, Value);
    emit cellsChanged(Row, Col, Row, Col);
    // An editor on the cell follows its lock at once, so a cell locked by a
    // handler cannot be typed into.
    if (EditorPlaced() && Row == edRow_ && Col == edCol_ && Value != LockAsIs) {
        // Pick-only cells make the box read-only too; keyPress answers a printable character there
        // with the pick list.
        edReadOnly_ = Value != LockOpen;
        emit editorChanged(false);
    }
    notice(QStringLiteral("CellLock"));
}

void ItemGridModel::setAutoList(bool Value)
{
    autoList_ = Value;
    notice(QStringLiteral("AutoList"));
}

void ItemGridModel::setAutoNumbering(bool Value)
{
    autoNumbering_ = Value;
    notice(QStringLiteral("AutoNumbering"));
}

void ItemGridModel::setTraverseAllCells(bool Value)
{
    traverseAllCells_ = Value;
    notice(QStringLiteral("TraverseAllCells"));
}

void ItemGridModel::setAllowAddRow(bool Value)
{
    allowAddRow_ = Value;
    notice(QStringLiteral("AllowAddRow"));
}

void ItemGridModel::setVerifyLockeBeforeDelete(bool Value)
{
    verifyLockeBeforeDelete_ = Value;
    notice(QStringLiteral("VerifyLockeBeforeDelete"));
}

QString ItemGridModel::ColName(int Col) const
{
    checkCol(Col);
    return cols_[Col].name;
}

void ItemGridModel::setColName(int Col, const QVariant& Value)
{
    checkCol(Col);
    cols_[Col].name = textOf(Value);
    notice(QStringLiteral("ColName"));
}

// The comparison is exact, case included, and the leftmost of several equal names wins. Column 0
// takes part in the search, and an empty Name finds the first column without a name.
int ItemGridModel::ColPos(const QString& Name) const
{
    for (int c = 0; c < innerCols(); ++c)
        if (cols_[c].name == Name) return c;
    return -1;
}

void ItemGridModel::setListKey(const QVariant& Value)
{
    const QString text = textOf(Value).trimmed();
    const auto code = Decimal::parse(text);
    // Raises where ReadProperties would fall back to the default: "12.5" and "40000" are refused
    // and the old key stays, while blanks around the number do no harm.
    if (!code || !code->isWhole() || *code < Decimal(std::numeric_limits<qint16>::min()) ||
        *code > Decimal(std::numeric_limits<qint16>::max()))
        ovik::Raise(ovik::err::TypeMismatch, kSource, QStringLiteral("Type mismatch"));
    listKey_ = static_cast<qint16>(code->toLongLong());
    notice(QStringLiteral("ListKey"));
}

// --- formatting -----------------------------------------------------------

QString ItemGridModel::FormatCellText(const QString& Text, int Col) const
{
    checkCol(Col);
    // Tested before the types, or a number column would turn this marker into a zero instead of an
    // empty cell.
    if (Text == u"$NULL$") return {};
    const ColRec& k = cols_[Col];
    const ovik::FieldType type = k.kind;
    if (type == ovik::FieldType::Text || type == ovik::FieldType::Custom)
        // Without a usable length nothing is cut: typed text is not lost.
        return k.lengthN > 0 ? Text.left(k.lengthN) : Text;
    if (ovik::isFraction(type)) {
        // A text that is no number becomes a zero with the column's decimals. Typed text meets the
        // check in CommitEdit first, but a text set by the host comes straight here.
        if (!modData::IsNumeric(Text)) return modData::ToScreenAmt(Decimal(), k.precisionN);
        try {
            const auto v = leadingNumber(Text, true);
            return v ? modData::ToScreenAmt(*v, k.precisionN) : Text;
        } catch (...) {
            return Text;  // beyond what an amount can hold: kept as typed
        }
    }
    if (type == ovik::FieldType::Int) {
        // A minus sign, not parentheses: the value reads back and formats
        // again unchanged.
        try {
            // There is no IsNumeric test for whole numbers: a text that starts with no number
            // reads as 0, and "1,250" reads as 1250 because the commas are dropped.
            const auto v = leadingNumber(Text, true);
            return v ? v->toString(k.precisionN) : Text;
        } catch (...) {
            return Text;
        }
    }
    if (type == ovik::FieldType::Date) {
        const QDate d = modData::ParseTypedDate(Text);
        return d.isValid() ? d.toString(ovik::ScreenDateFormat) : QString();
    }
    // TEXT-like types above; PWD, Y/N, BIT and untyped columns keep the text.
    return Text;
}

ItemGridModel::CellColour ItemGridModel::CellBackColour(int Row, int Col) const
{
    checkCell(Row, Col);
    return rows_[Row].cells[Col].colour;
}

// --- the editor -------------------------------------------------------------

bool ItemGridModel::EditorPlaced() const
{
    return edRow_ >= 0 && validCell(edRow_, edCol_);
}

// Drops typed text without a commit. edText_ keeps its old content, so it says nothing about any
// cell until ShowEditBox fills it again.
void ItemGridModel::unplaceEditor()
{
    edRow_ = edCol_ = -1;
    dirty_ = false;
    emit editorChanged(false);
}

void ItemGridModel::loadEditor(const QString& text, bool raise)
{
    // Equal text ends the call without signals. This stops the loop when a CellTextChanged handler
    // sets the edited cell to the text it already has.
    if (edText_ == text) return;
    edText_ = text;
    selStart_ = selLength_ = 0;
    emit editorChanged(false);
    if (raise) emit CellTextChanged(row_, col_);
}

void ItemGridModel::ShowEditBox(int col)
{
    if (dirty_ && !CommitEdit()) return;
    if (!validCell(row_, col)) {
        unplaceEditor();
        return;
    }
    edRow_ = row_;
    edCol_ = col;
    // Codes 0 to 9 fall into three editor alignments, for example 7 gives 2; any other code leaves
    // the alignment of the cell edited before.
    const qint16 a = cols_[col].alignment;
    if ((a >= 0 && a <= 2) || a == 9) edAlign_ = 0;
    else if (a >= 3 && a <= 5) edAlign_ = 1;
    else if (a >= 6 && a <= 8) edAlign_ = 2;
    const int lock = rows_[row_].cells[col].lock;
    // A cell with LockAsIs leaves the box as read-only or open as it was on the previous cell.
    if (lock != LockAsIs) edReadOnly_ = lock != LockOpen;
    const QString text = rows_[row_].cells[col].text;
    // Compared with the editor's last text, not with the cell's own past, so moving between two
    // cells that hold the same text sends no CellTextChanged.
    const bool changed = edText_ != text;
    edText_ = text;
    selStart_ = 0;
    // The whole text is selected, so the first typed character replaces it, and keyPress then sees
    // nothing of the old text as kept.
    selLength_ = static_cast<int>(text.size());
    dirty_ = false;
    const bool visible = col != 0;
    emit editorChanged(visible);
    if (changed) emit CellTextChanged(row_, col_);
    if (visible && col_ != col) {
        // The focused box makes its column current.
        col_ = col;
        emit currentCellChanged();
    }
}

// Returns false only when the text is refused; dirty_ then stays as it was and the text stays in
// the box for correction. A placed editor is written to its own cell, even if setRow or setCol has
// moved the current position since.
bool ItemGridModel::CommitEdit()
{
    int r = row_, c = col_;
    if (EditorPlaced()) {
        r = edRow_;
        c = edCol_;
    } else if (!dirty_) {
        // An editor over no cell holds nothing typed: its text would only
        // overwrite the current cell with a stale one.
        return true;
    }
    if (!validCell(r, c)) {
        dirty_ = false;
        return true;
    }
    // Text that is no date or no number stays in the box, not in the cell.
    QString refusal = ovik::typedValueRefusal(cols_[c].kind, edText_);
    // A number no column can hold would read as 0 later on.
    if (refusal.isEmpty() && (ovik::isFraction(cols_[c].kind) || cols_[c].kind == ovik::FieldType::Int))
        refusal = modData::TooLargeNumber(edText_);
    if (!refusal.isEmpty()) {
        ovik::MsgBox(refusal, ovik::MsgIcon::None, ovik::MsgButtons::Ok);
        return false;
    }
    // Cleared before the signals below, so a handler that moves to another cell finds nothing
    // pending.
    dirty_ = false;
    const QString text = FormatCellText(edText_, c);
    setCellText(r, c, text);
    // The box takes over the formatted text: in a text column of length 3, a typed "ABCD" leaves
    // "ABC" in both cell and box and sends CellTextChanged once more.
    loadEditor(text, true);
    return true;
}

void ItemGridModel::setEditText(const QString& Text)
{
    if (Text == edText_) return;
    edText_ = Text;
    // The start is cut first because the length depends on it: a selection from 4 of length 3
    // becomes start 4, length 1 when the new text has five characters.
    selStart_ = std::min(selStart_, static_cast<int>(Text.size()));
    selLength_ = std::min(selLength_, static_cast<int>(Text.size()) - selStart_);
    dirty_ = true;
    emit editorChanged(false);
    emit CellTextChanged(row_, col_);
}

void ItemGridModel::setEditSelection(int Start, int Length)
{
    const int n = static_cast<int>(edText_.size());
    selStart_ = std::clamp(Start, 0, n);
    selLength_ = std::clamp(Length, 0, n - selStart_);
}

bool ItemGridModel::keyDown(int QtKey, Qt::KeyboardModifiers Modifiers)
{
    // The keypad flag is dropped so that Ctrl with the keypad's Delete or Insert still equals
    // plain Ctrl below.
    Modifiers &= ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const int lastRow = innerRows() - 1;
    const int lastCol = innerCols() - 1;
    // Down leaves the cell only with the cursor at the end of the text and Up only with it at the
    // start; elsewhere the key is left to the editor. Up stops at row 1, below the headings.
    const bool down = QtKey == Qt::Key_Down && row_ < lastRow && selStart_ == edText_.size();
    const bool up = QtKey == Qt::Key_Up && row_ > 1 && selStart_ == 0;
    if (down || up) {
        if (!CommitEdit()) return true;
        // The commit may have run handlers that moved the current column, so the move goes on in
        // the column that was being edited.
        if (EditorPlaced()) col_ = edCol_;
        row_ += down ? 1 : -1;
        emit currentCellChanged();
        ShowEditBox(col_);
        return true;
    }
    if (QtKey == Qt::Key_Delete && Modifiers == Qt::ControlModifier) {
        // The key counts as handled although nothing was deleted, so the editor does not act on it
        // either.
        if (VerifyColLock(row_, LockFixed)) return true;
        DelRow(row_);
        ShowEditBox(col_);
        return true;
    }
    if (QtKey == Qt::Key_Insert && Modifiers == Qt::ControlModifier) {
        if (allowAddRow_) {
            if (dirty_) CommitEdit();
            // In the last column the new line goes below the current one, elsewhere it takes its
            // place: on row 2 that means position 3 or position 2, the latter pushing the old line
            // down to 3.
            AddRow(col_ == lastCol ? row_ + 1 : row_);
            ShowEditBox(col_);
        }
        return true;
    }
    if (modData::IsKeyCode(QtKey, listKey_)) return pickList();
    return false;
}

// True lets the character through to the editor, false drops it.
bool ItemGridModel::keyPress(QChar Char)
{
    const int r = EditorPlaced() ? edRow_ : row_;
    const int c = EditorPlaced() ? edCol_ : col_;
    if (!validCell(r, c)) return true;
    const ushort code = Char.unicode();
    const int lock = rows_[r].cells[c].lock;
    if (lock == LockPickOnly) {
        if (code >= 32 && code <= 126) {
            pickList();
            return false;
        }
        return true;  // the read-only box has its say
    }
    if (lock != LockOpen) return false;
    // Only the line grid's own names restrict the keys: a "datetime" column takes any.
    const ovik::FieldType type = ovik::fieldTypeOf(cols_[c].type, ovik::TypeSpelling::AnyCase, ovik::TypeAliases::None);
    // Codes 46 to 57 are the point, the slash and the digits, and 8 is backspace; a hyphen is 45
    // and is dropped.
    if (type == ovik::FieldType::Date) return code == 8 || (code >= 46 && code <= 57);
    if (ovik::takesDecimalPoint(type)) {
        // What stays of the text once the selection is typed over.
        const QString kept = edText_.left(selStart_) + edText_.mid(selStart_ + selLength_);
        if (Char == u'.') return !kept.contains(u'.');
        // A credit or a reversal is typed with a leading minus.
        if (Char == u'-') return selStart_ == 0 && !kept.contains(u'-');
        return code == 8 || (code >= u'0' && code <= u'9');
    }
    return true;
}

bool ItemGridModel::pickList()
{
    // Sent even when no list opens afterwards, so a host can answer the demand itself with
    // AutoList switched off. Handlers may change the grid, hence the cell test that follows.
    emit AutoListDemanded(row_, col_);
    if (!autoList_ || !validCell(row_, col_) || rows_[row_].cells[col_].lock == LockFixed) return false;
    emit BeforeAutoListShow(row_, col_);
    const int keyCol = EditorPlaced() ? edCol_ : col_;
    const QString suffix = listTag_ + (keyCol >= 0 && keyCol < innerCols() ? cols_[keyCol].name : QString());
    const QString key = opener_ ? opener_(suffix) : QString();
    // An empty key leaves the old tag alone. The cell is tested again because the opener may have
    // removed its row or column.
    if (!key.isEmpty() && validCell(row_, col_)) setCellTag(row_, col_, key);
    CommitEdit();
    emit AfterAutoListShow(row_, col_);
    return true;
}

bool ItemGridModel::doubleClick()
{
    return pickList();
}

void ItemGridModel::clickCell(int Row, int Col)
{
    // Headings and fixed columns do not react: with two fixed columns, 0 and 1 are passed over.
    // Column 0 stays out even with none fixed.
    if (!validCell(Row, Col) || Row < 1 || Col < std::max(1, fixedCols_)) return;
    if (dirty_ && !CommitEdit()) return;
    row_ = Row;
    col_ = Col;
    emit currentCellChanged();
    ShowEditBox(col_);
}

void ItemGridModel::focusEntered()
{
    if (validCell(row_, col_)) ShowEditBox(col_);
}

void ItemGridModel::focusLost()
{
    if (dirty_) CommitEdit();
}

ItemGridModel::TabOutcome ItemGridModel::tabKey(bool Backward)
{
    if (Backward) return MoveByTab(false) ? TabOutcome::Stayed : TabOutcome::Left;
    // The commit has to come before the test of column 1, since the text just typed may be the one
    // that fills it. With TraverseAllCells off, an empty column 1 means the line is not in use and
    // Tab leaves the grid.
    if (!CommitEdit()) return TabOutcome::Stayed;
    if (!traverseAllCells_ && validCell(row_, 1) && rows_[row_].cells[1].text.trimmed().isEmpty())
        return TabOutcome::Left;
    return MoveByTab(true) ? TabOutcome::Stayed : TabOutcome::Left;
}

// Searches in reading order, behind column c in the starting row and from column 1 in the rows
// after it. Only fixed cells are skipped, so pick-only cells are stops. nr and nc are left
// untouched when nothing is found.
bool ItemGridModel::FindNextCell(int r, int c, int& nr, int& nc) const
{
    const int lastRow = innerRows() - 1;
    const int lastCol = innerCols() - 1;
    for (int rr = std::max(r, 1); rr <= lastRow; ++rr)
        for (int cc = rr == r ? std::max(c + 1, 1) : 1; cc <= lastCol; ++cc)
            if (rows_[rr].cells[cc].lock != LockFixed) {
                nr = rr;
                nc = cc;
                return true;
            }
    return false;
}

bool ItemGridModel::FindPrevCell(int r, int c, int& nr, int& nc) const
{
    const int lastCol = innerCols() - 1;
    int rr = r, cc = c - 1;
    if (c == 1) {
        rr = r - 1;
        cc = lastCol;
    }
    rr = std::min(rr, innerRows() - 1);
    // Each row above the starting one is entered at its last column: going back from row 2, column
    // 1 tries the end of row 1 first. Row 0 and column 0 are never reached.
    for (; rr >= 1; --rr, cc = lastCol)
        for (cc = std::min(cc, lastCol); cc >= 1; --cc)
            if (rows_[rr].cells[cc].lock != LockFixed) {
                nr = rr;
                nc = cc;
                return true;
            }
    return false;
}

// Sends the full set of signals although the position does not change, so the host hears that the
// last cell is finished, with the commit between the Before signals and the others.
void ItemGridModel::endSequence()
{
    emit BeforeRowColChange(row_, col_);
    emit BeforeColChanged(col_);
    emit BeforeRowChanged(row_);
    CommitEdit();
    emit RowChanged(row_);
    emit ColChanged(col_);
    emit RowColChanged(row_, col_);
    emit CellLostFocus();
}

// Returns true when the focus stays in the grid and false when it leaves. r and c keep the
// starting cell, because the signals at the end depend on which of the two has changed.
bool ItemGridModel::MoveByTab(bool next)
{
    const int r = row_, c = col_;
    const int lastRow = innerRows() - 1;
    const int lastCol = innerCols() - 1;
    if (next ? (c == lastCol && r == lastRow) : (c == 1 && r == 1)) {
        endSequence();
        return false;
    }
    int nr = -1, nc = -1;
    if (!(next ? FindNextCell(r, c, nr, nc) : FindPrevCell(r, c, nr, nc))) {
        emit CellLostFocus();
        return false;
    }
    // A refused text answers true, which keeps the focus on the cell to be corrected.
    if (!CommitEdit()) return true;
    if (next && c == lastCol && nr != r && nc != c) emit BeforeRowColChange(row_, col_);
    if (nc != c) emit BeforeColChanged(col_);
    if (nr != r) emit BeforeRowChanged(row_);
    if (!validCell(nr, nc)) {
        // A handler took the target away.
        emit CellLostFocus();
        return false;
    }
    col_ = nc;
    row_ = nr;
    emit currentCellChanged();
    ShowEditBox(col_);
    // A step from row 1, column 1 to column 2 sends only the column signals; wrapping from the
    // last column to row 2, column 1 sends those for row, column and both.
    if (nr != r) emit RowChanged(row_);
    if (nc != c) emit ColChanged(col_);
    if (nr != r && nc != c) emit RowColChanged(row_, col_);
    emit CellLostFocus();
    return true;
}
