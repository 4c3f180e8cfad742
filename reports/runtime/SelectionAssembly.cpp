/*
 * Turns the CHKLST rows of one report into the texts a report run needs: a parameter array, two
 * filter expressions and a map of SQL literals. readEntries loads the rows and puts those of one
 * parameter side by side. join and placeholderValues depend on that, since they find a parameter's
 * run by comparing neighbouring names. The two selections pick their rows with ofType and share
 * join, differing in the terms they hand it. A date or range that has to be read and cannot be
 * raises an error instead of being dropped from the filter.
 */
#include "SelectionAssembly.h"

#include "Conversions.h"
#include "DateText.h"
#include "Decimal.h"
#include "FieldType.h"
#include "OvikError.h"
#include "SqlDialect.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

#include <algorithm>

namespace ovik::reports {

namespace {

const QString kSource = QStringLiteral("Ovik");

QString quoted(const QString& v) { return u'\'' + modData::FixSQL(v) + u'\''; }

QString number(const QString& v) { return modData::ToDBAmt(v).toString(); }

bool isNumber(const QString& v)
{
    bool ok = false;
    v.trimmed().toDouble(&ok);
    return ok;
}

// The field types' numbers (SMALLINT, a column type, among them), and the
// parameters' NUMERIC.
bool isNumericType(const QString& type)
{
    return isNumber(fieldTypeOf(type)) || type.trimmed().compare(u"NUMERIC", Qt::CaseInsensitive) == 0;
}


// The two dates of a range row: 'Apr 01, 2026' AND 'Apr 30, 2026'.
QString rangeLiterals(const QString& stored, const SqlDialect& dialect)
{
    // A text without " AND ", or with two of them, raises, so half a range never reaches a
    // statement.
    const QStringList parts = stored.split(QStringLiteral(" AND "), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (parts.size() != 2) Raise(err::TypeMismatch, kSource, QStringLiteral("\"%1\" is not a date range.").arg(stored));
    auto one = [&](QString p) {
        p = p.trimmed();
        // The quotes are optional. The size test keeps a lone quote character, which both starts
        // and ends with one, from being taken for a quoted pair.
        if (p.startsWith(u'\'') && p.endsWith(u'\'') && p.size() >= 2) p = p.mid(1, p.size() - 2);
        return dialect.dateLiteral(readDate(p));
    };
    return one(parts[0]) + QStringLiteral(" AND ") + one(parts[1]);
}

// The comparisons with "DATE", "INT" and "CONDTN" further down are case-sensitive, so a row's type
// has to pass through here first.
QString typeOf(const ChkRow& r) { return r.DataType.trimmed().toUpper(); }

// The word between two rows of one parameter: the two bounds of an
// integer range are both to hold, any other two are alternatives.
QString runWord(const ChkRow& a, const ChkRow& b)
{
    // IN2 "<" 10 beside IN1 ">" 5 gives AND, in either order. Two rows of the same bound, or two
    // dates, give OR.
    const QStringList bounds{QStringLiteral("IN1"), QStringLiteral("IN2")};
    return bounds.contains(a.CtlName) && bounds.contains(b.CtlName) && a.CtlName != b.CtlName ? QStringLiteral(" AND ")
                                                                                            : QStringLiteral(" OR ");
}

// Terms joined as both selections join them; list items (record selection,
// "LST" rows) go into one IN list per run.
QString join(const QList<ChkRow>& rows, const std::function<QString(const ChkRow&)>& term,
             const std::function<QString(const ChkRow&)>& listItem)
{
    QString out;
    // Tells that the current run's bracket is written and still has to be closed. Two ticked City
    // rows followed by a Qty row come out as City IN('A','B') AND, then the Qty term.
    bool open = false;
    const qsizetype n = rows.size();
    for (qsizetype i = 0; i < n; ++i) {
        const ChkRow& r = rows[i];
        const bool last = i == n - 1;
        const bool sameNext = !last && rows[i + 1].ParamName == r.ParamName;
        const bool list = listItem && r.CtlName == QLatin1String("LST");
        if (!last && !sameNext) {
            if (list) {
                out += open ? listItem(r) + QStringLiteral(") ") : u' ' + r.ParamName + QStringLiteral(" IN(") + listItem(r) + u')';
            } else {
                out += term(r);
                if (open) out += QStringLiteral(") ");
            }
            out += QStringLiteral(" AND ");
            // Without this reset the next run would take its bracket for written and leave it out.
            open = false;
        } else if (sameNext) {
            if (list) {
                if (!open) out += u' ' + r.ParamName + QStringLiteral(" IN(");
                out += listItem(r) + u',';
            } else {
                // The brackets hold a run's ORs together against the ANDs between parameters.
                if (!open) out += QStringLiteral(" (");
                out += term(r) + runWord(r, rows[i + 1]);
            }
            open = true;
        } else {
            if (list)
                out += open ? listItem(r) : u' ' + r.ParamName + QStringLiteral(" IN(") + listItem(r) + u')';
            else
                out += term(r);
            if (open) out += u')';
        }
    }
    return out;
}

QList<ChkRow> ofType(const QList<ChkRow>& rows, QChar type, bool withCondition)
{
    // ParamType has to be exactly the one character; a row of kind "p" is not taken for 'P'.
    QList<ChkRow> out;
    for (const ChkRow& r : rows)
        if (r.ParamType == type && (!withCondition || !r.Condition.isEmpty())) out << r;
    return out;
}

// Expects the type as typeOf returns it, because "DATE" is compared exactly.
QString literalOf(const QString& type, const QString& value, const SqlDialect& dialect)
{
    if (type == QLatin1String("DATE")) return dialect.dateLiteral(readDate(value));
    if (isNumericType(type)) return number(value);
    return quoted(value);
}

}  // namespace

// Raises rather than return an invalid date, so callers can pass the result straight on to
// dateLiteral.
QDate readDate(const QString& text)
{
    const QDate d = modData::ParseDate(text.trimmed(), {QStringLiteral("MMM dd, yyyy"), QStringLiteral("MMM d, yyyy"),
                                                       ScreenDateFormat, QStringLiteral("dd-MMM-yyyy"),
                                                       QStringLiteral("yyyy-MM-dd")});
    if (d.isValid()) return d;
    Raise(err::TypeMismatch, kSource, QStringLiteral("\"%1\" is not a date.").arg(text));
}

QString storedDate(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("MMM dd, yyyy")); }

QList<ChkRow> readEntries(const DbConn& reportsConn, qint32 RptID)
{
    QSqlQuery q = reportsConn.exec(
        QStringLiteral("SELECT ParamName, DataType, CtlName, ParamVal, Condition, ParamType FROM CHKLST WHERE RptID = ? "
                       "ORDER BY ParamName, RowNo"),
        {RptID});
    QList<ChkRow> rows;
    while (q.next()) {
        rows << ChkRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    }
    // A database collation may ignore case and mix the rows of "Qty" and "QTY"; this exact
    // comparison parts them into two runs. The sort must be stable, or the RowNo order within a
    // name would be lost.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ChkRow& a, const ChkRow& b) { return QString::compare(a.ParamName, b.ParamName) < 0; });
    return rows;
}

QList<QStringList> parameterArray(const QList<ChkRow>& rows)
{
    QList<QStringList> out;
    // Rows without a condition are wanted here too. A 'P' range Period of 1 to 30 April 2026 gives
    // three rows: DT1 and DT2 under those control names, and Period with both dates in one text.
    for (const ChkRow& r : ofType(rows, u'P', false)) {
        const bool date = r.CtlName == QLatin1String("DT1") || r.CtlName == QLatin1String("DT2");
        out << QStringList{date ? r.CtlName : r.ParamName, r.ParamVal, r.DataType, QString()};
    }
    out << QStringList(4);
    return out;
}

QString groupSelection(const QList<ChkRow>& rows)
{
    // The rows that only put a date entry back carry no condition.
    return join(
        ofType(rows, u'G', true),
        [](const ChkRow& r) {
            // A "To Date" row becomes DATE({Dt})<=#Apr 30, 2026#, with the stored text put in as
            // it is. As join gets no list term here, ticked values turn into comparisons joined by
            // OR, not into an IN list.
            const QString t = typeOf(r);
            if (t == QLatin1String("DATE"))
                return QStringLiteral("DATE({") + r.ParamName + QStringLiteral("})") + r.Condition + u'#' + r.ParamVal + u'#';
            if (t == QLatin1String("INT")) return r.ParamName + r.Condition + number(r.ParamVal);
            return r.ParamName + r.Condition + quoted(r.ParamVal);
        },
        {});
}

QString recordSelection(const QList<ChkRow>& rows, const SqlDialect& dialect)
{
    // Serves both the comparison terms and the IN list, so a value is written alike in either. A
    // CONDN row holds two dates in one text, which readDate cannot take, hence rangeLiterals.
    auto value = [&](const ChkRow& r) -> QString {
        const QString t = typeOf(r);
        if (t == QLatin1String("DATE"))
            return r.CtlName == QLatin1String("CONDN") ? rangeLiterals(r.ParamVal, dialect)
                                                       : dialect.dateLiteral(readDate(r.ParamVal));
        if (t == QLatin1String("INT")) return number(r.ParamVal);
        // CONDTN is a data type, not the control name CONDN. A numeric text goes in unquoted as it
        // was entered.
        if (t == QLatin1String("CONDTN")) return isNumber(r.ParamVal) ? r.ParamVal.trimmed() : quoted(r.ParamVal);
        return quoted(r.ParamVal);
    };
    return join(
        ofType(rows, u'R', true),
        [&](const ChkRow& r) {
            // The condition filter has dropped the DT1 and DT2 rows of a range, so it arrives as
            // its CONDN row alone: {Dt} BETWEEN the first literal AND the second.
            const QString t = typeOf(r);
            if (t == QLatin1String("DATE"))
                return u'{' + r.ParamName + QStringLiteral("} ") + r.Condition + u' ' + value(r);
            if (t == QLatin1String("INT")) return r.ParamName + r.Condition + value(r);
            if (t == QLatin1String("CONDTN")) return r.ParamName + u' ' + r.Condition + u' ' + value(r);
            return u'{' + r.ParamName + u'}' + r.Condition + value(r);
        },
        value);
}

QHash<QString, QString> placeholderValues(const QList<ChkRow>& rows, const SqlDialect& dialect)
{
    QHash<QString, QString> out;
    qsizetype i = 0;
    while (i < rows.size()) {
        qsizetype j = i;
        while (j < rows.size() && rows[j].ParamName == rows[i].ParamName) ++j;
        // find returns pointers into this copy, so they hold until the end of the loop pass.
        const QList<ChkRow> run = rows.mid(i, j - i);
        auto find = [&](const QString& ctl, bool withCondition = false) -> const ChkRow* {
            for (const ChkRow& r : run)
                if (r.CtlName == ctl && (!withCondition || !r.Condition.isEmpty())) return &r;
            return nullptr;
        };
        QString value;
        // CONDN is tried before DT1 because a range has rows of both; the other way round, its end
        // date would be lost.
        if (const ChkRow* c = find(QStringLiteral("CONDN"))) {
            value = rangeLiterals(c->ParamVal, dialect);
        } else if (const ChkRow* d = find(QStringLiteral("DT1"), true); d || find(QStringLiteral("DT1"))) {
            value = dialect.dateLiteral(readDate((d ? d : find(QStringLiteral("DT1")))->ParamVal));
        } else if (const ChkRow* lo = find(QStringLiteral("IN1"))) {
            // The lower bound is written first although the dialog stores IN2 ahead of IN1: bounds
            // 5 and 10 give 5 AND 10.
            value = number(lo->ParamVal);
            if (const ChkRow* hi = find(QStringLiteral("IN2"))) value += QStringLiteral(" AND ") + number(hi->ParamVal);
        } else {
            QStringList items;
            for (const ChkRow& r : run)
                if (r.CtlName == QLatin1String("LST") || r.CtlName == QLatin1String("IG"))
                    items << literalOf(typeOf(r), r.ParamVal, dialect);
            value = items.join(QStringLiteral(", "));
        }
        // A parameter whose rows yield no value gets no entry at all, so a lookup can tell it from
        // an empty text, which is stored as a quoted literal.
        if (!value.isEmpty()) out.insert(rows[i].ParamName, value);
        i = j;
    }
    return out;
}

}  // namespace ovik::reports
