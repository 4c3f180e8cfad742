/*
 * Copies table rows between two connections, and reads a backup file into the contents a restore
 * works from. ReadBackupFile tests the path and the leading bytes, then opens the file as a
 * database and passes it to readFault, which fills the contents as it goes and returns the first
 * fault as text. Any fault discards what was filled, so a caller gets either full contents or just
 * path and fault. copyTable shares no state with that reading: its caller supplies both
 * connections and the count of rows done before.
 */
#include "BackupFile.h"

#include "Conversions.h"
#include "OvikError.h"
#include "SqlText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>

namespace ovik::exchange {

namespace {

bool isExactNumber(const QString& declared)
{
    // The word boundary lets "DECIMAL(19,4)" match but not "decimals"; precision and scale play no
    // part.
    static const QRegularExpression re(QStringLiteral("^\\s*(decimal|numeric|money|smallmoney)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(declared).hasMatch();
}

}  // namespace

qint64 copyTable(const DbConn& from, const QString& fromTable, const DbConn& to, const QString& toTable,
                 const Progress& progress, qint64 doneBefore, qint64 total)
{
    const auto source = from.dialect().declaredColumns(from, fromTable);
    const QStringList target = to.dialect().columns(to, toTable);
    if (target.isEmpty())
        Raise(err::Database, to.dialect().displayName(),
              QStringLiteral("The table \"%1\" does not exist in the target database.").arg(toTable));
    QStringList selected, names;
    for (const auto& c : source) {
        for (const QString& t : target) {
            // A source column without a partner in the target is left out, and a target column
            // without one is not named in the INSERT. Both lists grow in the same pass, so
            // position i means the same column in each.
            if (t.compare(c.name, Qt::CaseInsensitive) != 0) continue;
            // SQLite keeps exact numbers as it likes; their text is what was written.
            const QString col = identifierText(c.name);
            selected << (from.backend() == Backend::SQLite && isExactNumber(c.declared)
                             ? QStringLiteral("CAST(%1 AS TEXT)").arg(col)
                             : col);
            names << identifierText(t);
            break;
        }
    }
    // With no column in common there is no statement to build; the call ends before progress is
    // told anything.
    if (names.isEmpty()) return 0;
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery src = from.exec(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                              identifierText(fromTable));
    QSqlQuery ins = to.prepare(QStringLiteral("INSERT INTO ") + identifierText(toTable) + QStringLiteral(" (") +
                               names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                               marks.join(QStringLiteral(", ")) + u')');
    const SqlDialect& d = to.dialect();
    const int n = static_cast<int>(names.size());
    QVariantList row;
    row.reserve(n);
    qint64 copied = 0;
    while (src.next()) {
        row.clear();
        for (int i = 0; i < n; ++i) row << d.storedDateTime(src.value(i));
        to.execPrepared(ins, row);
        ++copied;
        // True for each 256th row; the call after the loop gives the final state. 600 rows report
        // at 256, 512 and 600, an empty table once.
        if (progress && (copied & 0xFF) == 0) progress(toTable, doneBefore + copied, total);
    }
    if (progress) progress(toTable, doneBefore + copied, total);
    return copied;
}

namespace {

QStringList fileTables(const DbConn& f)
{
    return f.dialect().tables(f);
}

bool hasTable(const QStringList& tables, const QString& name)
{
    return tables.contains(name, Qt::CaseInsensitive);
}

QString readFault(const DbConn& f, BackupContents& c)
{
    const QStringList tables = fileTables(f);
    for (const char* t : {"TABS", "COMP", "info", "I_T"})
        if (!hasTable(tables, QString::fromLatin1(t)))
            return QStringLiteral("The table %1 is missing.").arg(QString::fromLatin1(t));

    QSqlQuery comp = f.exec(QStringLiteral("SELECT * FROM COMP"));
    if (!comp.next()) return QStringLiteral("The company details are missing.");
    const QSqlRecord r = comp.record();
    // A missing column and a NULL both give a null string, so the test for a blank name covers
    // both.
    auto text = [&](const char* col) {
        const int i = r.indexOf(QString::fromLatin1(col));
        return i < 0 || comp.value(i).isNull() ? QString() : comp.value(i).toString();
    };
    c.name = text("C_Name");
    c.sName = text("C_SName");
    c.address = text("C_Address");
    if (c.name.trimmed().isEmpty() || c.sName.trimmed().isEmpty())
        return QStringLiteral("The company name or short name is missing.");
    const int s = r.indexOf(QStringLiteral("C_FYStart")), e = r.indexOf(QStringLiteral("C_FYEnd"));
    // Without the column the date stays invalid and is caught by the check below.
    if (s >= 0) c.fyStart = modData::DateFromDb(comp.value(s));
    if (e >= 0) c.fyEnd = modData::DateFromDb(comp.value(e));
    if (!c.fyStart.isValid() || !c.fyEnd.isValid()) return QStringLiteral("The financial year's dates are missing.");

    QSqlQuery info = f.exec(QStringLiteral("SELECT iTitle, iValue FROM info"));
    // Without such a row the default version stays; with several the last one read wins.
    while (info.next())
        if (info.value(0).toString() == u"Update Version") c.updateVersion = info.value(1).toString();

    c.scripts = companies::ReadScripts(f);
    for (const companies::ScriptRow& row : c.scripts) {
        if (!isPlainIdentifier(row.name)) return QStringLiteral("The object name \"%1\" is not allowed.").arg(row.name);
        // An empty script makes no object and is no fault, but its name has already been checked.
        if (row.qry.trimmed().isEmpty()) continue;
        BackupObject o{row.name, row.qType == u"V"};
        std::optional<TableScript> table;
        std::optional<QString> query;
        // A type other than "V" or "T" fills neither optional and so ends in the fault below.
        if (o.isView) query = readViewScript(row.qry, row.name, f.dialect());
        else if (row.qType == u"T") table = readTableScript(row.qry, row.name);
        if (!table && !query) return QStringLiteral("The script of %1 does more than create it.").arg(row.name);
        if (table) o.table = *table;
        if (query) o.query = *query;
        if (row.qType == u"T" && !hasTable(tables, row.name))
            return QStringLiteral("The table %1 is missing.").arg(row.name);
        // TABS passes the same checks as the others and is only kept off the list of objects.
        if (row.name.compare(QStringLiteral("TABS"), Qt::CaseInsensitive) != 0) c.objects << o;
    }
    return {};
}

}  // namespace

BackupContents ReadBackupFile(const QString& path)
{
    BackupContents c;
    c.path = path;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        c.fault = QStringLiteral("The file cannot be read.");
        return c;
    }
    // The sixteenth byte is the closing zero, hence the explicit length. A shorter file returns
    // fewer bytes and fails here too.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16)) {
        c.fault = QStringLiteral("It is no SQLite database.");
        return c;
    }
    file.close();
    try {
        ScopedConnection f(ConnectionSpec::sqliteFile(path, true));
        c.fault = readFault(f.conn(), c);
    } catch (const OvikException& e) {
        // Only the program's own exceptions become a fault; others pass to the caller.
        c.fault = e.info().description;
    }
    // A file that cannot be restored shows nothing of itself.
    if (!c.ok()) c = BackupContents{path, c.fault};
    return c;
}

}  // namespace ovik::exchange
