/*
 * Reads the figures of one company year with small SELECTs and hands them back as plain structs.
 * The year's own database answers all but the user count, which comes from the system database and
 * so takes that connection. A master count starts from a caption: the catalogue turns it into a
 * table and a category field, and both are checked before they become part of SQL text. Document
 * counts go type by type through the catalogue of document types.
 */
#include "CompanyStats.h"

#include "Catalogue.h"
#include "DocTypes.h"
#include "OvikError.h"
#include "SqlText.h"

#include <QSqlRecord>

namespace ovik::companies {

namespace {

// Keeps NULL apart from an empty string: NULL becomes nullopt, '' stays a set but empty text.
std::optional<QString> text(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

bool tableExists(const DbConn& c, const QString& table)
{
    return !c.dialect().columns(c, table).isEmpty();
}

}  // namespace

std::optional<YearFacts> ReadYearFacts(const DbConn& company)
{
    const SqlDialect& d = company.dialect();
    QSqlQuery q = company.exec(QStringLiteral("SELECT C_Name, C_SName, ") + d.dateToText103(QStringLiteral("C_FYStart")) +
                               QStringLiteral(", ") + d.dateToText103(QStringLiteral("C_FYEnd")) +
                               QStringLiteral(", C_Address, C_TelNo, C_Email, C_Web, C_Template FROM COMP"));
    if (!q.next()) return std::nullopt;
    YearFacts f;
    // The pointers stand in the order of the SELECT list, since the loop pairs them by position. A
    // column added to one must be added to the other at the same place, and the 9 below raised.
    std::optional<QString>* cols[] = {&f.name, &f.sName, &f.fyFrom, &f.fyTo, &f.address,
                                      &f.telNo, &f.email, &f.web,   &f.templateName};
    for (int i = 0; i < 9; ++i) *cols[i] = text(q.value(i));
    return f;
}

InfoFacts ReadInfoFacts(const DbConn& company)
{
    InfoFacts f;
    QSqlQuery q = company.exec(QStringLiteral("SELECT iTitle, iValue FROM info"));
    while (q.next()) {
        // Compared here: the database compares text without regard to case.
        const QString title = q.value(0).toString();
        if (title == u"Update Version") f.updateVersion = q.value(1).toString();
        else if (title == u"Backed Up On") f.backedUpOn = q.value(1).toString();
    }
    return f;
}

int EnabledModules(const DbConn& company)
{
    return company.scalar(QStringLiteral("SELECT COUNT(*) FROM MODs WHERE Enable = 1")).toInt();
}

int YearUsers(const DbConn& sys, qint32 fyid)
{
    // DISTINCT counts a user once even when COMPUSRS holds several rows for him in this year.
    return sys.scalar(QStringLiteral("SELECT COUNT(DISTINCT UserID) FROM COMPUSRS WHERE FYID = ?"), {fyid}).toInt();
}

QStringList MasterCaptions(const DbConn& company)
{
    QStringList out;
    for (const catalogue::MasterDef& m : catalogue::allMasters(company)) out << m.caption;
    return out;
}

MasterCounts CountMaster(const DbConn& company, const QString& caption)
{
    QString t, c;
    if (const auto m = catalogue::masterByCaption(company, caption)) {
        t = m->tableName.trimmed();
        c = m->catField.trimmed();
    }
    // An unknown caption and a catalogue row with a blank table name both end here, as each leaves
    // t empty.
    if (t.isEmpty())
        Raise(err::Database, AppTitle, QStringLiteral("The master list \"%1\" names no table.").arg(caption));
    const QString table = QStringLiteral("TAB_") + t;
    // Names from the catalogue rows go into SQL text: only plain names.
    if (!isPlainIdentifier(t) || !tableExists(company, table))
        Raise(err::Database, AppTitle, QStringLiteral("The table \"%1\" does not exist.").arg(table));
    MasterCounts counts;
    if (c.isEmpty()) {
        // COUNT(*) takes every row here, while the query further down leaves out rows whose
        // category is NULL.
        counts.total = company.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
        return counts;
    }
    if (!isPlainIdentifier(c) || !company.dialect().columns(company, table).contains(c, Qt::CaseInsensitive))
        Raise(err::Database, AppTitle, QStringLiteral("The table \"%1\" has no field \"%2\".").arg(table, c));
    // One row, also for an empty table.
    QSqlQuery q = company.exec(QStringLiteral("SELECT COUNT(%1), COUNT(CASE WHEN %1 <> '' THEN 1 END), "
                                              "COUNT(CASE WHEN %1 = '' THEN 1 END) FROM %2")
                                   .arg(c, table));
    q.next();
    // A NULL category is in none of the three counts: categories 'A', '' and NULL give total 2,
    // grouped 1, ungrouped 1.
    counts.total = q.value(0).toLongLong();
    counts.grouped = q.value(1).toLongLong();
    counts.ungrouped = q.value(2).toLongLong();
    return counts;
}

qint64 DocumentCount(const DbConn& company, const QString& docSName)
{
    // Tested first because the SELECT would fail on a year that has no header table yet.
    if (!tableExists(company, QStringLiteral("TAB_DocHdr"))) return 0;
    return company.scalar(QStringLiteral("SELECT COUNT(TabSrNo) FROM TAB_DocHdr WHERE DocSName = ?"), {docSName})
        .toLongLong();
}

QList<DocTypeCount> DocumentCounts(const DbConn& company)
{
    QList<DocTypeCount> out;
    for (const doctypes::DocTypeName& t : doctypes::allTypes(company))
        out << DocTypeCount{t.DocName, t.DocSName, DocumentCount(company, t.DocSName)};
    return out;
}

}  // namespace ovik::companies
