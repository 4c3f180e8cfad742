/*
 * Reads and writes the four property pages of a list (field properties, sort order, selection
 * criteria, column positions) as rows of AutoLists, plus the record limit in AutoListPrp. Each
 * read takes the column definitions from the catalogue, sorts them for its page and returns plain
 * rows. The stores share one path: an empty page returns without a write, then the grant is
 * checked, then one transaction updates the rows singly through updateColumn. BuildCondition and
 * ParseCondition are counterparts that turn a criterion with its values into the stored condition
 * and back.
 */
#include "ListProps.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "FieldType.h"
#include "LeadingNumber.h"
#include "OvikError.h"
#include "ShellLogic.h"
#include "SqlDialect.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace ovik::masters {

namespace {

using catalogue::ListColumnDef;

const QString kSource = ProgramName;

// The one place where a type name is read, so that RuleFor, BuildCondition, ParseCondition and
// ShownCondition put the same name in the same class.
FieldType typeOf(const QString& type)
{
    return fieldTypeOf(type, TypeSpelling::Loose, TypeAliases::None);
}

// Types whose values have an order, so that "less than" and "between" make sense for them. Dates
// belong here although BuildCondition quotes them instead of reading a number.
bool isComparedNumber(FieldType t)
{
    return t == FieldType::Money || t == FieldType::Int || t == FieldType::Decimal || t == FieldType::Date;
}

// A row written by its key must be there: another user's change may have
// renamed or removed it since the page was read.
void updateColumn(const DbConn& conn, const QString& set, QVariantList binds, const QString& lstName,
                  const QString& colName)
{
    // The key goes last because the WHERE clause follows the SET clause; binds must already hold
    // the values for the placeholders in set, in their order. As set is pasted into the SQL,
    // callers pass fixed text and put values in binds.
    binds << lstName << colName;
    const int n = conn.execute(QStringLiteral("UPDATE AutoLists SET ") + set + QStringLiteral(" WHERE lstName = ? AND ColName = ?"),
                               binds);
    // The raise leaves the calling store before its commit, so a page with one missing column is
    // not half written.
    if (n != 1)
        Raise(err::RecordDeleted, kSource, QStringLiteral("The column ") + colName + QStringLiteral(" is no longer in this list."));
}

// Brings the message into the form the stores return; nullopt lets the write go on. The row is -1
// because the refusal concerns the user and no row of the page.
std::optional<StoreRefusal> rightRefusal(const QString& compGrant)
{
    const QString text = ListRightRefusal(compGrant);
    if (text.isEmpty()) return std::nullopt;
    return StoreRefusal{text, QString(), -1};
}

// Qt binds a null QString as SQL NULL; an empty, non-null string keeps the column a text value.
QString nonNull(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Text that does not parse as a date comes back unchanged, so the page still shows what is stored.
QString shownDate(const QString& v)
{
    const QDate d = modData::ParseDate(v.trimmed());
    return d.isValid() ? modData::ToScreenDate2(d) : v;
}

}  // namespace

QString ListRightRefusal(const QString& compGrant)
{
    return shell::CompanyRight(compGrant, 2) ? QString()
                                             : QStringLiteral("You do not have the rights to change list properties.");
}

namespace {

// Plain digits, as most cells hold: their value without the pattern.
std::optional<qint64> plainDigits(const QString& text)
{
    // At most 15 digits, so the sum below stays under 10 to the 15th and cannot overflow qint64.
    // Longer text and anything with a sign, blank or point goes to the full reading in
    // LeadingNumber.
    if (text.isEmpty() || text.size() > 15) return std::nullopt;
    qint64 v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

}  // namespace

Decimal LeadingNumber(const QString& text)
{
    if (const auto v = plainDigits(text)) return Decimal(*v);
    return readLeadingNumber(text, {.sign = NumberRule::Sign::Either, .fraction = true}).decimal().value_or(Decimal(0));
}

// Fractions round to the nearest whole number and exact halves to the even one: "2.5" gives 2,
// "3.5" gives 4, "2.6" gives 3. Results outside the int range stop at its ends.
int WholeNumber(const QString& text)
{
    if (const auto v = plainDigits(text)) return static_cast<int>(std::min<qint64>(*v, INT_MAX));
    const Decimal d = LeadingNumber(text);
    Decimal whole = d.integerPart();
    const Decimal rest = (d - whole).abs();
    const Decimal half = Decimal::parse(u"0.5").value();
    const bool odd = whole.toLongLong() % 2 != 0;
    // Adding the sign moves away from zero, so negative numbers round like positive ones: "-3.5"
    // has the odd whole part -3 and becomes -4.
    if (rest > half || (rest == half && odd)) whole += Decimal(d.sign());
    return static_cast<int>(std::clamp<long long>(whole.toLongLong(), INT_MIN, INT_MAX));
}

QString NumberText(const QString& text)
{
    return LeadingNumber(text).toString();
}

QString SortEntry::text() const
{
    return caption + (descending ? QStringLiteral("(D)") : QStringLiteral("(A)"));
}

QList<FieldPropRow> ReadFieldProps(const DbConn& conn, const QString& lstName)
{
    QList<ListColumnDef> cols = catalogue::listColumns(conn, lstName);
    std::stable_sort(cols.begin(), cols.end(), [](const ListColumnDef& a, const ListColumnDef& b) {
        return a.colNo != b.colNo ? a.colNo < b.colNo : a.caption < b.caption;
    });
    QList<FieldPropRow> rows;
    // The caption goes in twice: as the loaded value, which stays, and as the heading the user
    // edits. StoreFieldProps compares the two to tell which rows were changed.
    for (const ListColumnDef& c : std::as_const(cols))
        if (c.colNo > 0)
            rows << FieldPropRow{c.colName, c.caption, c.visible, c.caption, QString::number(c.width),
                                 QString::number(c.alignment)};
    return rows;
}

std::optional<StoreRefusal> StoreFieldProps(const DbConn& conn, const QString& lstName, const QList<FieldPropRow>& rows,
                                            const QString& compGrant)
{
    if (rows.isEmpty()) return std::nullopt;
    if (auto r = rightRefusal(compGrant)) return r;
    // Headings are unique within a list: the sort and column pages and the
    // list windows find a column by it. Columns off this page count too.
    QStringList others;
    for (const ListColumnDef& c : catalogue::listColumns(conn, lstName)) {
        const bool onPage = std::any_of(rows.begin(), rows.end(), [&](const FieldPropRow& r) { return r.colName == c.colName; });
        if (!onPage) others << c.caption.trimmed();
    }
    // Headings count as equal when they differ only in outer blanks or letter case, so "Name" and
    // " name" clash.
    auto same = [](const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
    auto changed = [&](int i) { return !same(rows[i].heading, rows[i].caption); };
    for (int i = 0; i < rows.size(); ++i) {
        // A clash with a column off the page can only be put right here, so row i itself is
        // reported.
        int row = others.contains(rows[i].heading.trimmed(), Qt::CaseInsensitive) ? i : -1;
        // Of two equal headings on the page the later row is reported, unless only the earlier one
        // was edited. If row 0 is renamed from "Code" to "Name" and row 1 was "Name" all along,
        // row 0 is reported.
        for (int j = 0; j < i && row < 0; ++j)
            if (same(rows[j].heading, rows[i].heading)) row = !changed(i) && changed(j) ? j : i;
        // The row shown is the one whose heading was changed.
        if (row >= 0) return StoreRefusal{QStringLiteral("This Heading already exists."), QStringLiteral("Dulicate Entry."), row};
    }
    TransactionScope tx(conn);
    // Headings may change places (A to B, B to A): each row first takes a
    // stand-in no heading can have, so that no step holds one twice.
    for (const FieldPropRow& r : rows)
        updateColumn(conn, QStringLiteral("ColCaption = ?"), {QStringLiteral("\x01") + r.colName}, lstName, r.colName);
    for (const FieldPropRow& r : rows)
        updateColumn(conn, QStringLiteral("IsVisible = ?, ColCaption = ?, Alignment = ?, ColWidth = ?"),
                     {r.visible ? 1 : 0, nonNull(r.heading), WholeNumber(r.alignment), WholeNumber(r.width)}, lstName,
                     r.colName);
    tx.commit();
    return std::nullopt;
}

// OrderBy holds priority and direction in one number: its size is the place among the sort keys, a
// minus sign means descending, and 0 means no sort key. So -2 is the second key, descending.
SortPage ReadSortOrder(const DbConn& conn, const QString& lstName)
{
    QList<ListColumnDef> cols = catalogue::listColumns(conn, lstName);
    std::stable_sort(cols.begin(), cols.end(), [](const ListColumnDef& a, const ListColumnDef& b) {
        // Comparing sizes keeps descending keys in their place: 1, -2, 3 stay in that order, where
        // a plain comparison would put -2 first.
        const int x = std::abs(a.orderBy), y = std::abs(b.orderBy);
        if (x != y) return x < y;
        return a.colNo != b.colNo ? a.colNo < b.colNo : a.caption < b.caption;
    });
    SortPage page;
    for (const ListColumnDef& c : std::as_const(cols)) {
        if (!c.visible) continue;
        if (c.orderBy == 0) page.unsorted << SortEntry{c.colName, c.caption, false};
        else page.order << SortEntry{c.colName, c.caption, c.orderBy < 0};
    }
    return page;
}

std::optional<StoreRefusal> StoreSortOrder(const DbConn& conn, const QString& lstName, const SortPage& page,
                                           const QString& compGrant)
{
    // Only a page with both lists empty is skipped. With columns left in unsorted and none in
    // order, the write goes on and removes the sorting.
    if (page.unsorted.isEmpty() && page.order.isEmpty()) return std::nullopt;
    if (auto r = rightRefusal(compGrant)) return r;
    TransactionScope tx(conn);
    // Hidden columns lose their sort place too.
    conn.execute(QStringLiteral("UPDATE AutoLists SET OrderBy = 0 WHERE lstName = ?"), {lstName});
    // Places count from 1, since 0 means unsorted and could carry no sign. An ascending first key
    // and a descending second one are stored as 1 and -2.
    for (int i = 0; i < page.order.size(); ++i)
        updateColumn(conn, QStringLiteral("OrderBy = ?"), {page.order[i].descending ? -(i + 1) : i + 1}, lstName,
                     page.order[i].colName);
    tx.commit();
    return std::nullopt;
}

CriteriaPage ReadCriteria(const DbConn& conn, const QString& lstName)
{
    CriteriaPage page;
    // In the order of the columns' headings, each shown under its field's caption.
    QList<ListColumnDef> cols = catalogue::listColumns(conn, lstName);
    std::stable_sort(cols.begin(), cols.end(), [](const ListColumnDef& a, const ListColumnDef& b) { return a.caption < b.caption; });
    // Columns without a field have no type to build a condition from, so they are left out.
    for (const ListColumnDef& c : std::as_const(cols))
        if (c.field) page.rows << CriteriaRow{c.colName, c.field->id, c.field->caption, c.field->type, c.where2};
    if (const auto def = catalogue::listDef(conn, lstName)) {
        page.hasLimit = true;
        // The sign of MaxFldCount carries the direction: 50 reads as First with 50, -50 as Last
        // with 50. Since 0 has no sign, it reads as First with 0, even if it was saved as Last.
        page.direction = def->maxCount >= 0 ? Direction::First : Direction::Last;
        page.count = std::abs(def->maxCount);
    }
    return page;
}

int RecordLimit(Direction direction, const QString& count)
{
    const int n = WholeNumber(count);
    return direction == Direction::First ? n : direction == Direction::Last ? -n : 0;
}

std::optional<StoreRefusal> StoreCriteria(const DbConn& conn, const QString& lstName, const QList<CriteriaRow>& rows,
                                          Direction direction, const QString& count, const QString& compGrant)
{
    if (rows.isEmpty()) return std::nullopt;
    if (auto r = rightRefusal(compGrant)) return r;
    TransactionScope tx(conn);
    for (const CriteriaRow& r : rows)
        updateColumn(conn, QStringLiteral("WhereClause2 = ?"), {nonNull(r.condition)}, lstName, r.colName);
    // The limit once; a list without its AutoListPrp row keeps having none.
    conn.execute(QStringLiteral("UPDATE AutoListPrp SET MaxFldCount = ? WHERE LstName = ?"),
                 {RecordLimit(direction, count), lstName});
    tx.commit();
    return std::nullopt;
}

// The position of each name is the value of its Criterion: "between" stands at 7, as
// Criterion::Between does. Change the list and the enum together.
QStringList CriterionNames()
{
    return {QStringLiteral("any Value"),    QStringLiteral("equal to"),     QStringLiteral("not equal to"),
            QStringLiteral("less than"),    QStringLiteral("less than or equal to"), QStringLiteral("greater than"),
            QStringLiteral("greater than or equal to"), QStringLiteral("between"), QStringLiteral("not between")};
}

// Text fields take only the first three criteria, and the others are refused. Numbers and dates
// take all of them, with a second value for the two between forms. For other types the boxes stay
// as they are.
CriterionRule RuleFor(const QString& type, Criterion c)
{
    const FieldType t = typeOf(type);
    const bool two = c == Criterion::Between || c == Criterion::NotBetween;
    if (t == FieldType::Text) {
        const bool fits = c == Criterion::AnyValue || c == Criterion::EqualTo || c == Criterion::NotEqualTo;
        return CriterionRule{true, !fits, false};
    }
    if (isComparedNumber(t)) return CriterionRule{true, false, two};
    return CriterionRule{false, false, false};
}

BuiltCondition BuildCondition(Criterion c, const QString& type, const QString& value1, const QString& value2)
{
    // Both strings empty means no condition and no refusal, which ParseCondition reads back as
    // AnyValue.
    if (c == Criterion::AnyValue) return {};
    const FieldType t = typeOf(type);
    QString refusal;
    // Turns one typed value into SQL text by field type: text it's becomes 'it''s', and a number
    // field's "12 pcs" becomes 12. A bad date only sets refusal; the result is dropped at the end.
    auto value = [&](const QString& v) -> QString {
        if (t == FieldType::Text) return u'\'' + literalText(v) + u'\'';
        if (t == FieldType::Date) {
            // Typed as the screens take dates; stored as the literal both backends compare as a date.
            const QDate d = modData::ParseTypedDate(v);
            if (!d.isValid()) refusal = QStringLiteral("This is not a valid date.");
            return sqlDateLiteral(d);
        }
        return NumberText(v);
    };
    // Indexed by the Criterion value, so the order must follow the enum: LessOrEqual is 4 and
    // finds "<=". Entry 0 only fills the place of AnyValue, which has returned above.
    static const QStringList ops = {QString(), QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                    QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
    QString cond;
    if (c == Criterion::Between || c == Criterion::NotBetween) {
        const QString a = value(value1);
        const QString b = value(value2);
        cond = (c == Criterion::Between ? QStringLiteral("BETWEEN ") : QStringLiteral("NOT BETWEEN ")) + a +
               QStringLiteral(" AND ") + b;
    } else {
        cond = ops[static_cast<int>(c)] + value(value1);
    }
    // Tested after both values are built, so a bad date in either box of a between refuses the
    // whole condition.
    if (!refusal.isEmpty()) return BuiltCondition{QString(), refusal};
    return BuiltCondition{cond, QString()};
}

ParsedCondition ParseCondition(const QString& condition, const QString& type)
{
    const QString t = condition.trimmed();
    const bool isDate = typeOf(type) == FieldType::Date;
    // A quoted value of a stored condition, as the boxes show it.
    auto one = [&](const QString& v) { return isDate ? shownDate(unquotedLiteral(v)) : unquotedLiteral(v); };
    if (t.isEmpty()) return ParsedCondition{Criterion::AnyValue, {}, {}};
    // Two-character operators stand before their one-character beginnings; otherwise "<>5" would
    // match "<" and leave ">5" as the value.
    static const QList<QPair<QString, Criterion>> ops = {
        {QStringLiteral("<>"), Criterion::NotEqualTo}, {QStringLiteral(">="), Criterion::GreaterOrEqual},
        {QStringLiteral("<="), Criterion::LessOrEqual}, {QStringLiteral("="), Criterion::EqualTo},
        {QStringLiteral(">"), Criterion::GreaterThan},  {QStringLiteral("<"), Criterion::LessThan}};
    for (const auto& [op, c] : ops)
        if (t.startsWith(op)) return ParsedCondition{c, one(t.mid(op.size())), {}};
    // Splits the text behind the keyword at its first AND. "BETWEEN 10 AND 20" with skip 7 leaves
    // "10 AND 20"; " AND" is found at 2, so the first value is "10", and "AND" at 3, so the second
    // starts at 3 + 4 and is "20". Without an AND the second value is read from an empty string.
    auto two = [&](Criterion c, int skip) {
        const QString body = t.mid(skip).trimmed();
        const int and1 = body.indexOf(QStringLiteral(" AND"), 0, Qt::CaseInsensitive);
        const int and2 = body.indexOf(QStringLiteral("AND"), 0, Qt::CaseInsensitive);
        const QString a = and1 < 0 ? body : body.left(and1);
        const QString b = and2 < 0 ? QString() : body.mid(and2 + 4);
        auto shown = [&](const QString& v) { return isDate ? one(v.trimmed()) : NumberText(v); };
        return ParsedCondition{c, shown(a), shown(b)};
    };
    // The longer keyword is tested first because "NOT BETWEEN" also contains "BETWEEN". Each skip
    // is the length of its keyword.
    if (t.contains(QStringLiteral("NOT BETWEEN"), Qt::CaseInsensitive)) return two(Criterion::NotBetween, 11);
    if (t.contains(QStringLiteral("BETWEEN"), Qt::CaseInsensitive)) return two(Criterion::Between, 7);
    // No criterion at all, unlike AnyValue for an empty condition: the caller can tell an
    // unreadable condition from none.
    return {};
}

QString ShownCondition(const QString& condition, const QString& type)
{
    QString s = condition;
    if (typeOf(type) == FieldType::Date) {
        static const QRegularExpression iso(QStringLiteral("'(\\d{4}-\\d{2}-\\d{2})'"));
        QString out;
        qsizetype at = 0;
        // Copies the text between matches as it is and replaces only the quoted dates; at marks
        // the end of the last match. "='2024-01-05'" becomes "='05-Jan-2024'" before the
        // apostrophes are doubled.
        for (auto it = iso.globalMatch(s); it.hasNext();) {
            const auto m = it.next();
            out += s.mid(at, m.capturedStart() - at) + u'\'' + shownDate(m.captured(1)) + u'\'';
            at = m.capturedEnd();
        }
        s = out + s.mid(at);
    }
    return literalText(s);
}

QList<ColumnEntry> ReadColumnPositions(const DbConn& conn, const QString& lstName)
{
    QList<ListColumnDef> cols = catalogue::listColumns(conn, lstName);
    std::stable_sort(cols.begin(), cols.end(), [](const ListColumnDef& a, const ListColumnDef& b) { return a.colNo < b.colNo; });
    QList<ColumnEntry> out;
    // Columns with ColNo 0 or below are not offered, so StoreColumnPositions gets no entry for
    // them and they keep their number.
    for (const ListColumnDef& c : std::as_const(cols))
        if (c.colNo > 0) out << ColumnEntry{c.colName, c.caption};
    return out;
}

std::optional<StoreRefusal> StoreColumnPositions(const DbConn& conn, const QString& lstName,
                                                 const QList<ColumnEntry>& order, const QString& compGrant)
{
    if (order.isEmpty()) return std::nullopt;
    if (auto r = rightRefusal(compGrant)) return r;
    TransactionScope tx(conn);
    // The place in the list becomes the new ColNo, counted from 1 because 0 would drop the column
    // from this page and from ReadFieldProps.
    for (int i = 0; i < order.size(); ++i) updateColumn(conn, QStringLiteral("ColNo = ?"), {i + 1}, lstName, order[i].colName);
    tx.commit();
    return std::nullopt;
}

}  // namespace ovik::masters
