/*
 * Runs the catalogue queries behind the report choices and copies the rows into plain lists. Each
 * call queries afresh and keeps nothing between calls. The two designed-report lists share one
 * helper and differ only in their filter.
 */
#include "ReportChoices.h"

#include <QSqlQuery>
#include <algorithm>

namespace ovik::reports::designer {

namespace {

// The SQL must have one placeholder, for the category, and select the id first and the caption
// second.
QList<StoredReport> reports(const DbConn& conn, const QString& sql, const QString& category)
{
    QList<StoredReport> out;
    QSqlQuery q = conn.exec(sql, {category});
    while (q.next()) out << StoredReport{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

}  // namespace

// ImageID stays a QVariant so that NULL remains distinct from 0. Heads with equal HeadSrNo follow
// by SName.
QList<DocHead> docHeads(const DbConn& conn)
{
    QList<DocHead> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SName, Name, ImageID FROM DOCHeads ORDER BY HeadSrNo, SName"));
    while (q.next()) out << DocHead{q.value(0).toString(), q.value(1).toString(), q.value(2)};
    return out;
}

QList<FormKind> formKinds(const DbConn& conn)
{
    QList<FormKind> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TXNType, SName, Name FROM FRMs ORDER BY FormSrNo, SName"));
    while (q.next()) out << FormKind{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

QStringList storedCategories(const DbConn& conn)
{
    QStringList out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT Category FROM RPTMST WHERE CallFrom = 'R' ORDER BY Category"));
    while (q.next()) out << q.value(0).toString();
    // One order on every backend, whatever its collation.
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        // Case is ignored first: "apple" comes before "Banana", though a plain comparison puts
        // capitals first.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

// The id is compared as text: report 12 is listed when CFPath is "12", not when it is a path or
// another report's id.
QList<StoredReport> storedReportsOf(const DbConn& conn, const QString& category)
{
    return reports(conn,
                   QStringLiteral("SELECT RPTID, RptCaption FROM RPTMST WHERE CAST(RPTID AS VARCHAR(255)) = CFPath "
                                  "AND CallFrom = 'R' AND Category = ? ORDER BY RPTID"),
                   category);
}

// Without the CallFrom condition, reports of every type filed under the name are listed.
QList<StoredReport> formReportsOf(const DbConn& conn, const QString& formSName)
{
    return reports(conn,
                   QStringLiteral("SELECT RPTID, RptCaption FROM RPTMST WHERE CAST(RPTID AS VARCHAR(255)) = CFPath "
                                  "AND Category = ? ORDER BY RPTID"),
                   formSName);
}

}  // namespace ovik::reports::designer
