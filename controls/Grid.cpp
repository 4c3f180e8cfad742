/*
 * Shows a set of catalogue fields as rows of a table and lets the user edit the value of one row
 * at a time. FieldGridModel holds each row as a list of texts; Grid lays a single text editor over
 * the Value cell of the current row, cur_. Typed text reaches the model through commit, which
 * checks it with FieldValueRefusal and stores it as FormatFieldValue writes it; SaveGrid then
 * looks for a duplicate, validates all rows and hands them to the record store. The record id, the
 * include string and the add flag must be set before the set's name, because setTabName loads at
 * once. While placing_ is on, scrolling and focus changes the grid causes itself are ignored.
 */
#include "Grid.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "FieldType.h"
#include "FormKit.h"
#include "KeyCodes.h"
#include "Messages.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SqlText.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QApplication>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTableView>
#include <limits>

namespace ovik {

namespace {

using namespace FieldCol;

// The floor for every loaded height and the height of a blank row; 350 twips come to 23 pixels.
constexpr int kMinRowHeight = 350;  // twips

// The flag columns hold these texts, and firstEmptyRequired and editorKey compare with exactly
// "True", so the spelling must stay the same here and there.
QString yesNo(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

using stored::textOf;

// The grid reads FIELDS types as written, and the schema's column types.
FieldType gridType(const QString& t)
{
    return fieldTypeOf(t, TypeSpelling::Exact, TypeAliases::ColumnTypes);
}

// A type as FIELDS writes it, without the column types.
FieldType writtenType(const QString& t)
{
    return fieldTypeOf(t, TypeSpelling::Exact, TypeAliases::None);
}

// Goes by the wider reading of gridType, so a field declared with a column type is shown as a
// number too.
bool isNumberType(const QString& t)
{
    return isStoredNumber(gridType(t));
}

bool isDateType(const QString& t)
{
    return gridType(t) == FieldType::Date;
}

// A string picture: "@" a character or a blank, "&" a character or
// nothing, filled from the right unless "!" says from the left; "<" and ">"
// turn the text to lower or upper case; other characters are copied.
QString stringPicture(const QString& text, const QString& picture)
{
    bool lower = false, upper = false, fromLeft = false;
    QString pic;
    for (QChar c : picture) {
        if (c == u'<') lower = true;
        else if (c == u'>') upper = true;
        else if (c == u'!') fromLeft = true;
        else pic += c;
    }
    // With both "<" and ">" in the picture, upper case wins.
    QString s = upper ? text.toUpper() : lower ? text.toLower() : text;
    const qsizetype holders = pic.count(u'@') + pic.count(u'&');
    // Without a placeholder there is nowhere to put the text: a picture of only "<", ">" or "!"
    // gives the whole text in its new case, any other picture gives its own characters and drops
    // the text.
    if (holders == 0) return pic.isEmpty() ? s : pic;
    QString out;
    // From the left, "!@@-@@" on "abc" gives "ab-c" and one blank: the last "@" finds no character
    // left.
    if (fromLeft) {
        qsizetype k = 0;
        for (QChar c : pic) {
            if (c == u'@' || c == u'&') {
                if (k < s.size()) out += s[k++];
                else if (c == u'@') out += u' ';
            } else {
                out += c;
            }
        }
        // Text beyond the last placeholder is added whole, never lost.
        out += s.mid(k);
    } else {
        // From the right, "@@-@@" on "abc" takes c, b, the dash, then a, and the first "@" becomes
        // a blank: " a-bc". The picture is walked backwards so that the missing characters fall at
        // its start.
        qsizetype k = s.size();
        for (qsizetype i = pic.size() - 1; i >= 0; --i) {
            const QChar c = pic[i];
            if (c == u'@' || c == u'&') {
                if (k > 0) out.prepend(s[--k]);
                else if (c == u'@') out.prepend(u' ');
            } else {
                out.prepend(c);
            }
        }
        // The surplus goes in front here: "@@" on "abcd" places d and c, then "ab" is put before
        // them.
        out.prepend(s.left(k));
    }
    return out;
}

// A key value bound as the record store would have stored it.
QVariant storedKey(const QString& type, const QString& value)
{
    return boundValue(writtenType(type), value, {}, BadDate::KeepText);
}

}  // namespace

// The length applies to Text and Custom only. A type without a case of its own comes back as it
// was given, uncut.
QString FormatFieldValue(const QString& source, int intLen, const QString& formatType, const QString& formatString)
{
    // Without a length nothing would be kept: the text stays whole.
    auto cut = [&](const QString& s) { return intLen > 0 ? s.left(intLen) : s; };
    switch (gridType(formatType)) {
    case FieldType::Text:
        return cut(source);
    case FieldType::Money:
    case FieldType::Decimal:
        return modData::ToDBAmt(source).toString(2);
    case FieldType::Int:
        return modData::ToDBAmt(source).toString(0);
    case FieldType::Date:
        return modData::ToScreenDate2(modData::ParseTypedDate(source));
    case FieldType::Custom:
        // The text is cut before the picture is applied, so characters the picture adds do not
        // count against the length.
        return formatString.isEmpty() ? cut(source) : stringPicture(cut(source), formatString);
    default:
        return source;
    }
}

// An empty answer means the value may be stored; otherwise it is the message for the user. Grid
// asks it for the editor's text in commit, and the model asks it for each named row in
// firstRefusedValue. A length of 0 means no limit.
QString FieldValueRefusal(const QString& fldType, const QString& value, int length, const QString& caption)
{
    // A text the column cannot hold whole would be stored cut.
    const FieldType shown = gridType(fldType);
    // The length test takes the type with the column types known, as FormatFieldValue does when it
    // cuts; the tests further down take the type as FIELDS writes it.
    if (length > 0 && (shown == FieldType::Text || shown == FieldType::Custom) && value.size() > length)
        return QStringLiteral("%1 can not be longer than %2 characters.").arg(caption.trimmed(), QString::number(length));
    const FieldType t = writtenType(fldType);
    const QString refusal = typedValueRefusal(t, value);
    // A blank number is let through here; whether a field may stay empty is decided by
    // firstEmptyRequired.
    if (!refusal.isEmpty() || !isStoredNumber(t) || value.trimmed().isEmpty()) return refusal;
    // A number field stores what it reads; letters would be stored as 0.
    if (!modData::IsNumeric(value)) return QStringLiteral("Invalid Number");
    // Only whole numbers go on to the 32-bit range test below.
    if (t != FieldType::Int) return modData::TooLargeNumber(value);
    const auto n = modData::ReadAmount(value);
    // A whole-number field would keep only the whole part of 12.9.
    if (n && n->round(0) != *n) return QStringLiteral("Invalid Number");
    // 2147483647 passes and 2147483648 does not. A value that could not be read as an amount has
    // no n and ends in the message below as well.
    if (n && *n <= Decimal(std::numeric_limits<qint32>::max()) && *n >= Decimal(std::numeric_limits<qint32>::min()))
        return {};
    return QStringLiteral("The number is too large.");
}

// Filters single key presses only. Text that is pasted does not pass through here, so commit must
// still check the whole value.
bool FieldAcceptsChar(const QString& fldType, const QString& currentText, QChar c)
{
    // isDigit is also true for the digits of other scripts; the test below 128 leaves 0 to 9.
    const bool digitOrBack = (c.isDigit() && c.unicode() < 128) || c == u'\b';
    const FieldType t = writtenType(fldType);
    if (t == FieldType::Date) return digitOrBack || c == u'.' || c == u'/';
    // One decimal point at most: after "12.5" a further "." is refused.
    if (takesDecimalPoint(t)) return digitOrBack || (c == u'.' && !currentText.contains(u'.'));
    return true;
}

// Turns a database value into the text a row holds. A null becomes an empty text, which
// firstEmptyRequired counts as not filled in.
QString FieldValueText(const QVariant& value, const QString& fldType)
{
    if (value.isNull()) return {};
    // A date coming from the database is shown as a date even when the field is declared with
    // another type.
    const bool dateValue = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    if (isDateType(fldType) || dateValue) {
        const QDate d = modData::DateFromDb(value);
        if (d.isValid()) return modData::ToScreenDate2(d);
        // What does not read as a valid date is shown as stored instead of vanishing from the row.
        return value.toString();
    }
    if (isNumberType(fldType)) {
        // A text column behind a number field can hold words; they are shown as they stand and not
        // put through the number conversion.
        if (value.typeId() == QMetaType::QString && !Decimal::parse(value.toString())) return value.toString();
        return Decimal::fromVariant(value).toString();
    }
    return value.toString();
}

// --- the rows ----------------------------------------------------------------

FieldGridModel::FieldGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // One blank row from the start, so that row 0, where the grid's editor begins, exists before
    // anything is loaded. Each row must have Count cells, since data() indexes them unchecked, and
    // heights_ runs parallel to rows_.
    rows_ = {QStringList(Count)};
    heights_ = {kMinRowHeight};
}

int FieldGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FieldGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant FieldGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const QString& s = rows_[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // Masks the display alone, one dot for each character; EditRole and cell() give the real
        // text.
        if (index.column() == Value && writtenType(rows_[index.row()][Type]) == FieldType::Password)
            return QString(s.size(), QChar(0x25CF));
        return s;
    case Qt::EditRole: return s;
    case Qt::TextAlignmentRole:
        // Aligned to the top, because rows of higher fields leave room below a single line.
        if (index.column() == Caption || index.column() == Value) return int(Qt::AlignLeft | Qt::AlignTop);
        return {};
    case Qt::BackgroundRole:
        if (index.column() != Value) return QApplication::palette().button();
        return QApplication::palette().base();
    default: return {};
    }
}

Qt::ItemFlags FieldGridModel::flags(const QModelIndex& index) const
{
    // Nothing is selected; a click anywhere on a row takes the editor there.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// Out of range gives an empty text, not an error. hasDuplicate relies on this when fieldRow
// answers -1 for a key field that no row shows.
QString FieldGridModel::cell(int row, int col) const
{
    if (row < 0 || row >= rows_.size() || col < 0 || col >= Count) return {};
    return rows_[row][col];
}

void FieldGridModel::setCell(int row, int col, const QString& text)
{
    if (row < 0 || row >= rows_.size() || col < 0 || col >= Count) return;
    // An unchanged text sends no signal, so the view is not repainted for nothing.
    if (rows_[row][col] == text) return;
    rows_[row][col] = text;
    Q_EMIT dataChanged(index(row, col), index(row, col));
}

int FieldGridModel::rowHeightTwips(int row) const
{
    return heights_.value(row, kMinRowHeight);
}

int FieldGridModel::fieldRow(const QString& fldName) const
{
    // The blank row has an empty name, so an empty search would otherwise find it.
    if (fldName.isEmpty()) return -1;
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r][FldName].compare(fldName, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

// Both lists must be in place before endResetModel: the signal it sends makes
// Grid::applyRowHeights read the new heights straight away. Both lists need the same length.
void FieldGridModel::setRows(QList<QStringList> rows, QList<int> heights)
{
    beginResetModel();
    rows_ = std::move(rows);
    heights_ = std::move(heights);
    endResetModel();
}

void FieldGridModel::clear()
{
    setRows({QStringList(Count)}, {kMinRowHeight});
}

// Works in two steps: first the rows from the catalogue with empty values, then, for an existing
// record, the values from its table. It replaces all rows, so values not saved before are gone.
void FieldGridModel::load(const DbConn& conn, const QString& setName, const QString& includeString, qint64 tabSrNo,
                          bool flgAdd)
{
    QList<QStringList> rows;
    QList<int> heights;
    for (const catalogue::FieldDef& f : catalogue::formFields(conn, setName, includeString)) {
        QStringList r(Count);
        r[FldID] = QString::number(f.id);
        r[FldName] = f.name;
        r[Caption] = f.caption;
        r[Required] = yesNo(f.required);
        r[MultiLine] = yesNo(f.multiLine);
        r[Type] = f.type;
        // The scale is never left empty; a field without one gets "0".
        r[Scale] = f.scale.isNull() ? QStringLiteral("0") : f.scale.toString();
        r[Length] = textOf(f.length);
        r[PKey] = yesNo(f.pkey);
        rows << r;
        // A height in the catalogue can make a row taller than the minimum but not lower: 200
        // becomes 350, 700 stays.
        heights << std::max(kMinRowHeight, f.rowHeight.isNull() ? kMinRowHeight : f.rowHeight.toInt());
    }
    // A set without fields still gets one blank row, so the grid keeps a cell for its editor. Its
    // empty name marks it, and loading, checking and saving skip it.
    if (rows.isEmpty()) {
        rows << QStringList(Count);
        heights << kMinRowHeight;
    }
    // The rows go in before the values, as setCell below works on rows_ and not on the local list,
    // which is empty after the move.
    setRows(std::move(rows), std::move(heights));

    if (tabSrNo <= 0 || flgAdd) return;  // the values are empty already
    const QString table = catalogue::valueTable(conn, setName);
    if (table.isEmpty()) return;
    const QSqlRecord rec = readRecord(conn, table, tabSrNo);
    // No record found leaves the rows with empty values, as for a new one.
    if (rec.isEmpty()) return;
    for (int r = 0; r < rows_.size(); ++r) {
        const QString name = rows_[r][FldName];
        if (name.isEmpty()) continue;
        const int i = rec.indexOf(name);
        // A field without a column stops the load with an error. The rows before it have their
        // values by then, the ones after it stay empty.
        if (i < 0)
            Raise(err::BadArgument, QStringLiteral("Grid"),
                  QStringLiteral("The table TAB_%1 has no column \"%2\".").arg(table, name));
        setCell(r, Value, FieldValueText(rec.value(i), rows_[r][Type]));
    }
}

// Gives the row of the first gap, or -1 when every required field is filled.
int FieldGridModel::firstEmptyRequired() const
{
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r][Value].isEmpty() && rows_[r][Required] == u"True") return r;
    return -1;
}

// Gives the first row whose value may not be stored, or -1. why is written only when a row is
// found and may be null. An empty Length reads as 0, which sets no limit.
int FieldGridModel::firstRefusedValue(QString* why) const
{
    for (int r = 0; r < rows_.size(); ++r) {
        if (rows_[r][FldName].isEmpty()) continue;
        // The message names the field by its caption, or by its field name where the caption is
        // blank.
        const QString refusal = FieldValueRefusal(rows_[r][Type], rows_[r][Value], rows_[r][Length].toInt(),
                                                  rows_[r][Caption].trimmed().isEmpty() ? rows_[r][FldName] : rows_[r][Caption]);
        if (refusal.isEmpty()) continue;
        if (why) *why = refusal;
        return r;
    }
    return -1;
}

bool FieldGridModel::hasDuplicate(const DbConn& conn, const QString& setName, const QString& includeString,
                                  qint64 tabSrNo) const
{
    // The key fields of this set in the table that holds its values.
    const QString table = catalogue::valueTable(conn, setName);
    // Without a value table or without key fields nothing can clash, so the answer is no.
    if (table.isEmpty()) return false;
    const QList<catalogue::FieldDef> keys = catalogue::keyFields(conn, setName, includeString, table);
    if (keys.isEmpty()) return false;
    QList<QPair<QString, QVariant>> values;
    for (const catalogue::FieldDef& k : keys) {
        // The value of the row that shows this field, whatever its place.
        const QString value = cell(fieldRow(k.name), Value);
        // An empty date key is compared as null, not as an empty text.
        if (writtenType(k.type) == FieldType::Date && value.trimmed().isEmpty()) {
            values.append({k.name, QVariant()});
            continue;
        }
        values.append({k.name, storedKey(k.type, value)});
    }
    return hasOtherRecord(conn, table, tabSrNo, values);
}

// Passes the texts on as they stand in the rows and checks nothing itself; SaveGrid runs the
// checks first.
bool FieldGridModel::save(const DbConn& conn, const QString& table, qint64 tabSrNo, bool flgAdd) const
{
    QList<QPair<QString, QString>> fields;
    for (const QStringList& r : rows_) {
        // The empty row of a set without fields has nothing to store.
        if (r[FldName].isEmpty()) continue;
        fields.append({r[FldName], r[Value]});
    }
    // A set with nothing to store counts as saved.
    if (fields.isEmpty()) return true;
    return modData::SaveRecord(conn, table, tabSrNo, fields, flgAdd);
}

}  // namespace ovik

// --- the control ---------------------------------------------------------------

using namespace ovik::FieldCol;

Grid::Grid(QWidget* parent) : QWidget(parent)
{
    model_ = new ovik::FieldGridModel(this);

    mshGrid = new QTableView(this);
    mshGrid->setObjectName(QStringLiteral("mshGrid"));
    mshGrid->setModel(model_);
    mshGrid->horizontalHeader()->hide();
    mshGrid->verticalHeader()->hide();
    mshGrid->setSelectionMode(QAbstractItemView::NoSelection);
    mshGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshGrid->setWordWrap(true);
    mshGrid->move(0, 0);
    // Caption, Gap and Value stay visible. The hidden columns carry what the checks need about
    // each field, so it is at hand in the same row.
    for (int c : {FldID, FldName, Required, MultiLine, Type, Scale, Length, PKey}) mshGrid->setColumnHidden(c, true);
    mshGrid->installEventFilter(this);

    // A child of the viewport, not of the table, so that the rectangles visualRect returns can be
    // used for it unchanged.
    txtVal = new QPlainTextEdit(mshGrid->viewport());
    txtVal->setObjectName(QStringLiteral("txtVal"));
    txtVal->setFrameShape(QFrame::NoFrame);
    txtVal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtVal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = txtVal->palette();
    p.setColor(QPalette::Base, Qt::white);
    txtVal->setPalette(p);
    txtVal->hide();
    txtVal->installEventFilter(this);

    // Each load ends in a model reset, which brings rows with heights of their own.
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid::applyRowHeights);
    connect(mshGrid, &QTableView::pressed, this, [this](const QModelIndex& i) {
        guarded("mshGrid_Click", [&] {
            // When the text typed in the old row is refused, setCurrentRow answers false and the
            // editor stays where it was.
            if (setCurrentRow(i.row())) placeEditor();
        });
    });
    // Scrolling moves the cell away from under the editor.
    auto scrolled = [this] {
        // Scrolling caused by setCurrentRow, placeEditor or keepEditor runs with placing_ on and
        // must not commit here.
        if (placing_ || !editorShown()) return;
        guarded("mshGrid_Scroll", [&] {
            if (commit()) hideEditor();
            else keepEditor();
        });
    };
    connect(mshGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(mshGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only a move to another control of the same form leaves the grid;
        // a pick list or a message box on top of it does not.
        if (!editorShown() || !now || now == this || isAncestorOf(now) || now->window() != window()) return;
        guarded("UserControl_LostFocus", [&] {
            // On a refusal the editor stays open with its text, though the focus has gone to the
            // other control.
            if (commit()) hideEditor();
        });
    });
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the grid lands on the table, whose FocusIn event then opens the editor
    // through eventFilter.
    setFocusProxy(mshGrid);
    // The model made its first row before the reset signal was connected, so its height is set by
    // hand once.
    applyRowHeights();
    SetRowCol();
}

// Wraps the handlers that Qt calls, since exceptions may not pass through Qt's event loop. Methods
// the form calls itself, such as SetFlds and SaveGrid, are not wrapped: their errors reach the
// caller.
template <typename F>
void Grid::guarded(const char* procedure, F&& f)
{
    // The control's own event handling may not end the program: what fails
    // there is reported, and the values stay as they were.
    ovik::reportingErrors(QStringLiteral("Grid.") + QLatin1String(procedure), std::forward<F>(f));
}

bool Grid::editorShown() const
{
    // isHidden looks at the editor's own state, so an open editor counts even while the form
    // around it is not shown, and its text is still committed.
    return !txtVal->isHidden();
}

// On the last row nothing happens; there is no step back to the first.
void Grid::NextRow()
{
    if (cur_ >= model_->rowCount() - 1) return;
    if (setCurrentRow(cur_ + 1)) placeEditor();
}

// Copies the position and the size into the fields that WriteProperties reports. setRow and setCol
// change only these copies; the editor follows cur_.
void Grid::SetRowCol()
{
    col_ = Value;
    cols_ = model_->columnCount();
    row_ = cur_;
    rows_ = model_->rowCount();
}

QString Grid::SetFormat(const QString& strSource, int intLen, const QString& strFormatType,
                        const QString& strFormatString) const
{
    return ovik::FormatFieldValue(strSource, intLen, strFormatType, strFormatString);
}

// True also when the text in the editor is refused, so that a caller who goes on only after false
// stops there too. commit has shown its message by then.
bool Grid::IsDuplicate()
{
    if (editorShown() && !commit()) return true;
    if (!model_->hasDuplicate(cnCompany(), tabName_, includeString_, tabSrNo_)) return false;
    ovik::MsgBox(QStringLiteral("This Record already exists."), ovik::MsgIcon::Critical, ovik::MsgButtons::Ok,
                 QStringLiteral("Dulicate Entry."));
    return true;
}

bool Grid::IsValidate()
{
    // A value still in the editor counts, in its stored form.
    if (editorShown() && !commit()) return false;
    // A value put in without the editor (a pick list's fill) is checked too.
    QString why;
    // Wrong values are reported before empty ones, one message per call, and the editor is put on
    // the row concerned.
    const int refused = model_->firstRefusedValue(&why);
    if (refused >= 0) {
        ovik::MsgBox(why, ovik::MsgIcon::None, ovik::MsgButtons::Ok);
        setCurrentRow(refused);
        placeEditor();
        return false;
    }
    const int r = model_->firstEmptyRequired();
    if (r < 0) return true;
    ovik::MsgBox(QStringLiteral("This field can not be empty."), ovik::MsgIcon::Critical, ovik::MsgButtons::Ok,
                 QStringLiteral("Empty Field."));
    setCurrentRow(r);
    placeEditor();
    return false;
}

void Grid::SetFlds()
{
    // Hidden first and without a commit: the text belongs to the old rows, and setCurrentRow below
    // would otherwise commit it when the row changes.
    hideEditor();
    if (!tabName_.isEmpty()) {
        // Back to row 0 before loading, since the new set may have fewer rows than the old one.
        cur_ = 0;
        model_->load(cnCompany(), tabName_, includeString_, tabSrNo_, flgAdd_);
        setCurrentRow(0);
    }
    SetRowCol();
    // The hidden editor is given the new row's value, so it keeps no text of the former record.
    txtVal->setPlainText(model_->cell(cur_, Value));
}

// 1 when stored, 0 when a check or the store said no. The check for duplicates comes first and
// also commits the open editor, so both checks and the save see the same values.
int Grid::SaveGrid()
{
    if (IsDuplicate()) return 0;
    if (!IsValidate()) return 0;
    const QString table = ovik::catalogue::valueTable(cnCompany(), tabName_);
    return model_->save(cnCompany(), table, tabSrNo_, flgAdd_) ? 1 : 0;
}

// Stricter than the model's cell(): an index out of range raises error 381 here, where the model
// would give an empty text.
QString Grid::TextMatrix(int iRow, int iCol) const
{
    if (iRow < 0 || iRow >= model_->rowCount() || iCol < 0 || iCol >= Count)
        ovik::Raise(381, QStringLiteral("Grid"), QStringLiteral("Subscript out of range"));
    return model_->cell(iRow, iCol);
}

void Grid::setTextMatrix(int iRow, int iCol, const QString& text)
{
    if (iRow < 0 || iRow >= model_->rowCount() || iCol < 0 || iCol >= Count)
        ovik::Raise(381, QStringLiteral("Grid"), QStringLiteral("Subscript out of range"));
    model_->setCell(iRow, iCol, text);
    // A value put into the cell being edited (a pick list's dependent fill)
    // must not be overwritten by the editor's older text.
    if (iRow == cur_ && iCol == Value && editorShown()) txtVal->setPlainText(text);
}

// Takes effect at the next load or save; like the setters for TabSrNo and IncludeString it reloads
// nothing.
void Grid::setFlgAdd(bool on)
{
    flgAdd_ = on;
    Q_EMIT PropertyChanged(QStringLiteral("flgAdd"));
}

// The rows come from the loaded set, so every assignment raises an error and rows_ stays as it is.
void Grid::setRows(int)
{
    ovik::Raise(383, QStringLiteral("Grid"), QStringLiteral("Set not supported (read-only property)"));
}

void Grid::setCols(int)
{
    ovik::Raise(383, QStringLiteral("Grid"), QStringLiteral("Set not supported (read-only property)"));
}

// Changes the reported position only: the value is not checked against the rows and the editor
// does not move.
void Grid::setRow(int r)
{
    row_ = r;
    Q_EMIT PropertyChanged(QStringLiteral("Row"));
}

void Grid::setCol(int c)
{
    col_ = c;
    Q_EMIT PropertyChanged(QStringLiteral("Col"));
}

void Grid::setTabSrNo(qint64 id)
{
    tabSrNo_ = id;
    Q_EMIT PropertyChanged(QStringLiteral("TabSrNo"));
}

// Loads the set, so it has to come after the other properties. The signal goes out before the
// load: whoever reads the grid in answer to it still finds the old rows.
void Grid::setTabName(const QString& name)
{
    tabName_ = name;
    Q_EMIT PropertyChanged(QStringLiteral("TabName"));
    SetFlds();
}

void Grid::setIncludeString(const QString& s)
{
    includeString_ = s;
    Q_EMIT PropertyChanged(QStringLiteral("IncludeString"));
}

// Of all the values only the one in the current row is written, under "0TextMatrix"; flgAdd is not
// written.
QVariantMap Grid::WriteProperties() const
{
    return {{QStringLiteral("0TextMatrix"), model_->cell(cur_, Value)},
            {QStringLiteral("Rows"), rows_},
            {QStringLiteral("Cols"), cols_},
            {QStringLiteral("Row"), row_},
            {QStringLiteral("Col"), col_},
            {QStringLiteral("TabSrNo"), tabSrNo_},
            {QStringLiteral("TabName"), tabName_},
            {QStringLiteral("IncludeString"), includeString_}};
}

// Fills the fields directly, with no PropertyChanged and no load; the rows of the named set appear
// only with the next SetFlds. A missing key takes its default, so a bag without "0TextMatrix"
// empties the current value.
void Grid::ReadProperties(const QVariantMap& bag)
{
    rows_ = bag.value(QStringLiteral("Rows"), 1).toInt();
    cols_ = bag.value(QStringLiteral("Cols"), int(Count)).toInt();
    row_ = bag.value(QStringLiteral("Row"), 0).toInt();
    col_ = bag.value(QStringLiteral("Col"), int(Value)).toInt();
    tabSrNo_ = bag.value(QStringLiteral("TabSrNo"), 0).toLongLong();
    tabName_ = bag.value(QStringLiteral("TabName")).toString();
    includeString_ = bag.value(QStringLiteral("IncludeString")).toString();
    model_->setCell(cur_, Value, bag.value(QStringLiteral("0TextMatrix")).toString());
}

// Moves cur_ without moving the editor, so a caller that wants to edit goes on to placeEditor.
// False when the row does not exist or the typed text was refused; cur_ is then unchanged.
bool Grid::setCurrentRow(int r)
{
    if (r < 0 || r >= model_->rowCount()) return false;
    // Leaving a cell keeps what was typed in it.
    if (r != cur_ && editorShown() && !commit()) {
        keepEditor();
        return false;
    }
    cur_ = r;
    // The list may scroll to the new cell; the editor follows when placed.
    const bool was = placing_;
    // cur_ already names the new row while the editor may still hold the old row's text. A scroll
    // handled now would commit that text into the wrong row. The former state is put back
    // afterwards, so a caller's own placing_ survives.
    placing_ = true;
    mshGrid->setCurrentIndex(model_->index(r, Value));
    placing_ = was;
    return true;
}

void Grid::placeEditor()
{
    // Kept for the time the editor is on this row: openPickList passes the name on, editorKey
    // limits typing by the length.
    editorTag_ = model_->cell(cur_, FldName);
    editorMaxLength_ = model_->cell(cur_, Length).toInt();
    txtVal->setPlainText(model_->cell(cur_, Value));

    placing_ = true;
    const QModelIndex i = model_->index(cur_, Value);
    // Scrolled first, because the cell's rectangle depends on the scroll position.
    mshGrid->scrollTo(i);
    // Inside the grid lines.
    txtVal->setGeometry(mshGrid->visualRect(i).adjusted(1, 1, -1, -1));
    txtVal->show();
    // All selected, so typing replaces the old value at once.
    txtVal->selectAll();
    txtVal->setFocus(Qt::OtherFocusReason);
    placing_ = false;
}

// Drops the view of the text, not a word about keeping it: whoever wants the typed value calls
// commit first.
void Grid::hideEditor()
{
    txtVal->hide();
}

// Takes the editor's text into the current row. False means refused: the user has seen why and the
// model is unchanged. It does not ask whether the editor is open, which callers check where it
// matters.
bool Grid::commit()
{
    if (cur_ < 0 || cur_ >= model_->rowCount()) return true;
    const QString typed = txtVal->toPlainText();
    const QString caption = model_->cell(cur_, Caption).trimmed();
    const QString refusal = ovik::FieldValueRefusal(model_->cell(cur_, Type), typed, model_->cell(cur_, Length).toInt(),
                                                    caption.isEmpty() ? model_->cell(cur_, FldName) : caption);
    if (!refusal.isEmpty()) {
        ovik::MsgBox(refusal, ovik::MsgIcon::None, ovik::MsgButtons::Ok);
        return false;
    }
    // The stored form can differ from what was typed, and the editor is not updated with it. No
    // picture is passed, so a Custom value is only cut to its length.
    model_->setCell(cur_, Value, SetFormat(typed, model_->cell(cur_, Length).toInt(), model_->cell(cur_, Type), {}));
    return true;
}

void Grid::keepEditor()
{
    // Back over its own cell, the typed text untouched.
    placing_ = true;
    const QModelIndex i = model_->index(cur_, Value);
    mshGrid->setCurrentIndex(i);
    mshGrid->scrollTo(i);
    txtVal->setGeometry(mshGrid->visualRect(i).adjusted(1, 1, -1, -1));
    placing_ = false;
    if (txtVal->isVisibleTo(this)) txtVal->setFocus(Qt::OtherFocusReason);
}

// Tab on the last row and Shift+Tab on the first leave the grid: of three rows, forward from row 2
// goes out, from row 1 it goes to row 2. A refused text keeps the focus where it is.
void Grid::tabMove(bool forward)
{
    if (!commit()) return;
    const int last = model_->rowCount() - 1;
    if (forward ? cur_ >= last : cur_ <= 0) {
        // The focus moves before the editor is hidden; Qt would otherwise pick the next control
        // itself when a widget with the focus disappears.
        leaveFocus(forward);
        hideEditor();
        return;
    }
    if (setCurrentRow(forward ? cur_ + 1 : cur_ - 1)) placeEditor();
}

void Grid::leaveFocus(bool forward)
{
    // The next control of the form in tab order that is not part of the grid.
    QWidget* w = this;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // The chain is a ring: back at the grid itself, no other control can take the focus and it
        // stays put. Without this test the loop would not end.
        if (!w || w == this) return;
        // The table and the editor are in the chain as well; stopping at them would bring the user
        // straight back into the grid.
        if (isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window()) && w->window() == window())
            break;
    }
    w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void Grid::openPickList()
{
    modData::SetListEx(window(), txtVal, editorTag_, {}, {}, {}, {});
    if (editorShown()) txtVal->setFocus(Qt::OtherFocusReason);
}

// True means the key is used up and the editor does not see it; false leaves it to the editor.
bool Grid::editorKey(QKeyEvent* k)
{
    // Tested before all others, so the list key set in the options wins even where the same key
    // has a meaning below.
    if (modData::IsKeyCode(k->key(), ovik::rs().opt.op_var_ListKey)) {
        openPickList();
        return true;
    }
    // Shift+Tab can arrive as Backtab or as Tab with Shift held. Both are caught before the plain
    // Tab below, which would move forward.
    if (k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier))) {
        tabMove(false);
        return true;
    }
    if (k->key() == Qt::Key_Tab) {
        tabMove(true);
        return true;
    }
    // In a multi-line field Enter makes a new line in the editor. Elsewhere it commits and goes
    // down a row, and it is used up even when the text is refused, so no line break gets in.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // A row without a field (the empty set) is a single-line row.
        if (model_->cell(cur_, MultiLine) == u"True") return false;
        if (!commit()) return true;
        if (cur_ >= model_->rowCount() - 1) {
            // On the last row there is nowhere to go, so the editor stays and shows the value in
            // its stored form.
            txtVal->setPlainText(model_->cell(cur_, Value));
            txtVal->selectAll();
        } else {
            NextRow();
        }
        return true;
    }
    const QString t = k->text();
    // Arrows, Backspace and shortcuts bring no printable text and go to the editor unfiltered.
    if (t.isEmpty() || !t[0].isPrint()) return false;
    if (!ovik::FieldAcceptsChar(model_->cell(cur_, Type), txtVal->toPlainText(), t[0])) return true;
    if (editorMaxLength_ > 0) {
        // The selected characters are about to be replaced and do not count: with a limit of 10
        // and 10 characters, a key is dropped, but with 3 of them selected 7 remain and it is
        // taken.
        const auto selected = txtVal->textCursor().selectedText().size();
        if (txtVal->toPlainText().size() - selected >= editorMaxLength_) return true;
    }
    return false;
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtVal && event->type() == QEvent::KeyPress) {
        // Stays false if editorKey fails, so after the error is reported the editor handles the
        // key in the usual way.
        bool eaten = false;
        guarded("txtVal_KeyPress", [&] { eaten = editorKey(static_cast<QKeyEvent*>(event)); });
        if (eaten) return true;
    } else if (watched == mshGrid && event->type() == QEvent::FocusIn && !placing_ && !editorShown()) {
        // Reaching the list by the keyboard puts the editor on its cell; a
        // click places it on the clicked cell instead.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            guarded("mshGrid_GotFocus", [&] { placeEditor(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    guarded("UserControl_Click", [&] { placeEditor(); });
}

void Grid::applyRowHeights()
{
    for (int r = 0; r < model_->rowCount(); ++r) mshGrid->setRowHeight(r, ovik::twipsToPixels(model_->rowHeightTwips(r)));
}

// At 600 pixels the caption gets 280, the gap 23 and the value 277. A very narrow grid would give
// negative widths, hence the floor of 0.
void Grid::setColumnWidths()
{
    const int w = mshGrid->width();
    mshGrid->setColumnWidth(Caption, std::max(0, w / 2 - ovik::twipsToPixels(300)));
    mshGrid->setColumnWidth(Gap, ovik::twipsToPixels(350));
    mshGrid->setColumnWidth(Value, std::max(0, w / 2 - ovik::twipsToPixels(350)));
}

// The order matters: the column widths follow from the table's new width, and the editor's
// rectangle from the columns. The typed text is left alone.
void Grid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mshGrid->setGeometry(0, 0, width(), height());
    setColumnWidths();
    if (editorShown())
        txtVal->setGeometry(mshGrid->visualRect(model_->index(cur_, Value)).adjusted(1, 1, -1, -1));
}

void Grid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setColumnWidths();
}
