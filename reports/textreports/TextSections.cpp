/*
 * Builds the raw grid of a text report, one section run at a time. CreateSection runs the
 * section's source and hands its template lines to layOut, which splits them into cells, while
 * resolve replaces the section's own placeholders with formatted column values. Values that need
 * several lines wait in pending_ until all records are laid out; spread then cuts them into
 * pieces, held in more_ by origin row, and finish merges those into the grid. Grid rows must keep
 * their indices until finish runs, since pending_ and more_ refer to rows by index.
 */
#include "TextSections.h"

#include "Conversions.h"
#include "Db.h"
#include "OvikError.h"
#include "ReportQuery.h"
#include "SqlText.h"
#include "TextTemplate.h"
#include "modPrintInv.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <limits>

namespace ovik::textreports {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSource = QStringLiteral("frmReportViewerTF");

// These types get align 1 in resolve, and a NULL of such a type prints as 0 instead of blanks.
bool isNumericType(const QString& type)
{
    return type == QLatin1String("DOUBLE") || type == QLatin1String("AMOUNT") || type == QLatin1String("INT");
}

// True for an empty text too; a tab or any other character than a space makes it false.
bool isBlank(const QString& s)
{
    for (QChar c : s)
        if (c != u' ') return false;
    return true;
}

// A time of day read from a text: "HH:mm[:ss]" or a date and time; an
// invalid time for anything else.
QTime readTime(const QString& text)
{
    const QString t = text.trimmed();
    // fromString accepts a text only when the whole of it fits the picture, so the forms are tried
    // in turn.
    for (const char* f : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"})
        if (const QTime v = QTime::fromString(t, QLatin1String(f)); v.isValid()) return v;
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss.zzz"})
        if (const QDateTime v = QDateTime::fromString(t, QLatin1String(f)); v.isValid()) return v.time();
    return {};
}

// A column's value as the formatting reads it, the same on both backends:
// numbers in C-locale decimals, dates as yyyymmdd, times as HH:mm:ss.
QString valueText(const QVariant& v, bool dateColumn)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest decimals that read back as the same double, without an exponent: 0.1 gives
        // "0.1".
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        break;
    }
    QString text = v.toString();
    // SQLite hands date columns over as their stored text.
    if (dateColumn)
        if (const QDate d = storedDate(text); d.isValid()) return d.toString(QStringLiteral("yyyyMMdd"));
    return text;
}

// A placeholder's width or mode: read as template numbers are, within 16 bits.
qint32 read16(const QString& text)
{
    const qint32 v = TextTemplate::readNumber(text);
    // Raises instead of letting the value be cut to 16 bits without notice.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        Raise(err::Overflow, kSource, QStringLiteral("Overflow"), QStringLiteral("The placeholder value \"%1\"").arg(text));
    return v;
}

// Every line longer than width cut into pieces of width characters.
QString wrap(const QString& text, qint32 width)
{
    // A width below 1 must leave here, as the cutting loop below would not advance with a step of
    // 0.
    if (width < 1 || text.size() <= width) return text;
    QStringList lines = text.split(kCrLf);
    for (QString& line : lines) {
        if (line.size() <= width) continue;
        QStringList pieces;
        // With width 10, a line of 25 characters gives pieces of 10, 10 and 5. Cuts fall at the
        // exact width, even inside a word.
        for (qsizetype i = 0; i < line.size(); i += width) pieces << line.mid(i, width);
        line = pieces.join(kCrLf);
    }
    return lines.join(kCrLf);
}

}  // namespace

QDate storedDate(const QString& text)
{
    // A fraction of any length: date pictures read three digits at most.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})( \\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    // The pattern checks digits only; a month 13 passes it, and QDate then gives an invalid date.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

// The current record of a section's source, its columns found by name.
class SectionRecord {
public:
    // Keeps references to the query and the connection, so both must outlive this object. The
    // record is taken once, as the columns stay the same from row to row.
    SectionRecord(QSqlQuery& q, const DbConn& conn) : q_(q), conn_(conn), record_(q.record()) {}
    // The column's value as text, or NULL.
    QVariant value(const QString& column) const
    {
        auto it = index_.constFind(column);
        // The first use of a column looks up its position and whether it holds dates; later
        // records of the run take both from index_.
        if (it == index_.constEnd()) {
            const int i = record_.indexOf(column);
            if (i < 0)
                Raise(3265, kSource,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                     "ordinal."),
                      QStringLiteral("The column \"%1\"").arg(column));
            it = index_.insert(column, {i, conn_.dialect().isDateColumn(q_, i)});
        }
        const QVariant v = q_.value(it->index);
        // NULL is passed on as NULL, so that resolve can tell it from an empty text.
        return v.isNull() ? v : QVariant(valueText(v, it->date));
    }

private:
    struct Column {
        int index;
        bool date;
    };
    QSqlQuery& q_;
    const DbConn& conn_;
    QSqlRecord record_;
    mutable QHash<QString, Column> index_;
};

TextSections::TextSections(RawGrid& grid, TextScales scales) : grid_(grid), scales_(scales) {}

TextSections::~TextSections()
{
    finish();
}

void TextSections::CreateSection(const QString& key, const QString& source, const QStringList& lines, qint32 rowCount,
                                 const DbConn& conn, const QString& templateName)
{
    if (rowCount <= 0) return;
    key_ = key;
    // For key "D" this is "[DSource].", the mark of a placeholder that belongs to this section.
    prefix_ = u'[' + key + QStringLiteral("Source].");
    type_.clear();
    width_ = 0;
    mode_ = 0;
    pending_.clear();
    // Runs on every way out from here, exceptions included, so continuation rows are merged before
    // another section adds its rows. After an exception, values still pending are dropped from the
    // list and stay unsplit in their cells.
    struct Finish {
        TextSections* s;
        ~Finish()
        {
            s->pending_.clear();
            s->finish();
        }
    } finishing{this};

    std::optional<QSqlQuery> q;
    bool hasRows = false;
    if (source != QLatin1String("NA")) {
        q.emplace(reportQuery(conn, mapBrackets(source), templateName));
        hasRows = q->next();
    }
    // Also reached when a real source returns no records: the template lines then go out once,
    // with their placeholders as written. Missing lines become empty rows.
    if (!hasRows) {
        for (qint32 g = 1; g <= rowCount; ++g)
            grid_.rows.append(RawRow{key + u'#' + QString::number(g), {lines.value(g - 1)}});
        return;
    }
    SectionRecord record(*q, conn);
    qint32 r = 0;
    // The test for rows has already moved the query to the first record, so the loop moves on only
    // at its end.
    do {
        ++r;
        const QString recordTag = key + u'#' + QString::number(r) + u' ';
        for (qint32 g = 1; g <= rowCount; ++g) {
            grid_.rows.append(RawRow{recordTag + QString::number(g), {}});
            const QString line = lines.value(g - 1);
            // An empty line prints as an empty line of its record.
            if (!line.isEmpty()) layOut(int(grid_.rows.size() - 1), line, &record);
        }
    } while (q->next());
    q.reset();
    // Waits until all rows are laid out, because a continuation row copies the cell widths of its
    // finished origin row.
    spread();
}

void TextSections::layOut(int row, const QString& line, const SectionRecord* record)
{
    if (!line.contains(u'{')) {
        setCell(row, 1, line);
        return;
    }
    // "Qty {[DSource].[Qty],DOUBLE,8,0} pcs" fills three cells: "Qty " in column 1, the
    // placeholder in column 2 and " pcs" in column 3. k is where the text not yet handled begins.
    qsizetype k = 0;
    int c = 1;
    qsizetype p;
    while ((p = line.indexOf(u'{', k)) >= 0) {
        if (p > k) {
            setCell(row, c, line.mid(k, p - k));
            advance(c);
        }
        const qsizetype q = line.indexOf(u'}', k);
        // Catches a missing "}", where q is -1, and also a stray "}" ahead of the "{".
        if (q < p)
            Raise(err::BadArgument, kSource, QStringLiteral("Invalid procedure call or argument"),
                  QStringLiteral("A \"{\" without its \"}\" in the line \"%1\"").arg(line));
        // The placeholder goes into the cell with its braces first, because resolve reads it from
        // there.
        setCell(row, c, line.mid(p, q - p + 1));
        resolve(row, c, record);
        k = q + 1;
        advance(c);
    }
    if (k < line.size()) setCell(row, c, line.mid(k));
}

void TextSections::resolve(int row, int c, const SectionRecord* record)
{
    QString text = grid_.rows[row].cells[c - 1];
    text.remove(u'{');
    text.remove(u'}');
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        Raise(err::BadArgument, kSource, QStringLiteral("Invalid procedure call or argument"),
              QStringLiteral("The placeholder \"%1\" has no comma").arg(grid_.rows[row].cells[c - 1]));
    const QString ref = text.left(comma);
    QString rest = text;
    // For "[DSource].[Qty],DOUBLE,8,0" the rest is "DOUBLE,8,0", giving type DOUBLE, width 8 and
    // mode 0. Type and width count only when a comma follows them; the text left at the end is the
    // mode. A part left out keeps its value from the placeholder before.
    rest.remove(ref + u',');
    rest.remove(u' ');
    if (const qsizetype i = rest.indexOf(u','); i >= 0) {
        type_ = rest.left(i);
        rest.remove(type_ + u',');
    }
    if (const qsizetype i = rest.indexOf(u','); i >= 0) {
        width_ = read16(rest.left(i + 1));
        rest.remove(QString::number(width_) + u',');
    }
    if (!rest.isEmpty()) mode_ = read16(rest);

    const qint16 align = isNumericType(type_) ? 1 : 0;
    // Another section's field prints as written.
    if (!ref.contains(prefix_)) return;
    // "[DSource].[Qty]" becomes "Qty", the name looked up in the record.
    QString column = ref;
    column.remove(prefix_);
    column.remove(u'[');
    column.remove(u']');
    const QVariant v = record->value(column);
    QString& cell = grid_.rows[row].cells[c - 1];
    if (v.isNull()) {
        cell = FormatReportData(type_, isNumericType(type_) ? QStringLiteral("0") : QStringLiteral(" "), width_, align,
                                scales_);
        return;
    }
    QString value = v.toString();
    // Mode 1 keeps the value on one line: its line breaks are removed and it is not wrapped.
    if (mode_ == 1) {
        value.remove(kCrLf);
        cell = FormatReportData(type_, value, width_, align, scales_);
        return;
    }
    value = wrap(value, width_);
    if (!value.contains(kCrLf)) {
        cell = FormatReportData(type_, value, width_, align, scales_);
        return;
    }
    // The cell holds the whole unformatted value, line breaks included, until spread splits it.
    cell = value;
    pending_.prepend(Pending{row, c, width_});
}

void TextSections::advance(int& c)
{
    ++c;
    // Column 0 is the tag, so a cell in column c needs a count of at least c + 1.
    if (c >= grid_.columnCount) grid_.columnCount = c + 1;
}

void TextSections::setCell(int row, int column, const QString& text)
{
    QStringList& cells = grid_.rows[row].cells;
    while (cells.size() < column) cells << QString();
    cells[column - 1] = text;
}

void TextSections::spread()
{
    const QList<Pending> pending = pending_;
    for (const Pending& e : pending) {
        const QStringList pieces = grid_.rows[e.row].cells[e.column - 1].split(kCrLf);
        // Piece 0 is written even when blank, as it must replace the unsplit value in the origin
        // cell. A later blank piece is skipped and makes no row, but it still uses up its number.
        for (int i = 0; i < pieces.size(); ++i)
            if (i == 0 || !isBlank(pieces[i]))
                InsertInNextRow(pieces[i], e.width, QStringLiteral("TEXT"), 0, e.row, e.column, i, key_);
    }
    pending_.clear();
}

QString TextSections::FormatReportData(const QString& type, const QString& value, qint32 width, qint16 align,
                                       const TextScales& scales)
{
    try {
        // The width is narrowed to qint16 for Padding below. The exception raised here is caught
        // in this same function, so a bad width gives "" and does not stop the section.
        if (width < 0 || width > std::numeric_limits<qint16>::max())
            Raise(err::BadArgument, kSource, QStringLiteral("Invalid procedure call or argument"),
                  QStringLiteral("The field width %1").arg(width));
        // Stays empty for a type not listed below, including the empty type at the start of a run,
        // so such a field prints as blanks.
        QString text;
        if (type == QLatin1String("AMOUNT")) text = modData::ToScreenAmt(QVariant(value), scales.amount);
        else if (type == QLatin1String("DOUBLE")) text = modData::ToScreenAmt(QVariant(value), scales.quantity);
        else if (type == QLatin1String("INT")) text = modData::ToScreenAmt(QVariant(value), 0);
        else if (type == QLatin1String("TEXT")) text = value;
        else if (type == QLatin1String("DATE")) text = modData::ToScreenDate(value);
        else if (type == QLatin1String("TIME")) {
            // A text that is no time prints as blanks.
            if (const QTime t = readTime(value); t.isValid()) text = t.toString(QStringLiteral("HH:mm:ss"));
        }
        return modPrintInv::Padding(text, QStringLiteral(" "), align, qint16(width));
    } catch (...) {
        ErrorIn(QStringLiteral("frmReportViewerTF.FormatReportData"));
        return {};
    }
}

void TextSections::InsertInNextRow(const QString& piece, qint32 width, const QString& type, qint16 align,
                                   int originRow, int column, int pieceNo, const QString&)
{
    try {
        if (originRow < 0 || originRow >= grid_.rows.size() || column < 1)
            Raise(err::BadArgument, kSource, QStringLiteral("Invalid procedure call or argument"));
        RawRow* target = &grid_.rows[originRow];
        if (pieceNo > 0) {
            const QString tag = target->tag + u'.' + QString::number(pieceNo);
            QList<RawRow>& below = more_[originRow];
            target = nullptr;
            // Several long values on one line share their continuation rows: piece 1 of each goes
            // into the row tagged, for example, "D#3 2.1".
            for (RawRow& r : below)
                if (r.tag == tag) target = &r;
            if (!target) {
                // Blank cells as wide as the origin's cells are now.
                RawRow row{tag, {}};
                // Spaces keep the columns in line: origin cells of 4 and 10 characters give 4 and
                // 10 spaces, and the piece then replaces the cell of its own column.
                for (const QString& cell : grid_.rows[originRow].cells) row.cells << QString(cell.size(), u' ');
                below.append(row);
                target = &below.last();
            }
        }
        QStringList& cells = target->cells;
        while (cells.size() < column) cells << QString();
        cells[column - 1] = FormatReportData(type, piece, width, align, scales_);
    } catch (...) {
        ErrorIn(QStringLiteral("frmReportViewerTF.InsertInNexrRow"));
    }
}

void TextSections::finish()
{
    if (more_.isEmpty()) return;
    QList<RawRow> rows;
    qsizetype extra = 0;
    for (const auto& below : std::as_const(more_)) extra += below.size();
    rows.reserve(grid_.rows.size() + extra);
    // If row 5 has two continuation rows, they become rows 6 and 7 and the old row 6 becomes row
    // 8. The keys of more_ are indices from before the merge, so the map is read against the old
    // list and cleared afterwards, which makes a second call do nothing.
    for (int r = 0; r < grid_.rows.size(); ++r) {
        rows.append(std::move(grid_.rows[r]));
        if (auto it = more_.find(r); it != more_.end())
            for (RawRow& c : *it) rows.append(std::move(c));
    }
    grid_.rows = std::move(rows);
    more_.clear();
}

}  // namespace ovik::textreports
