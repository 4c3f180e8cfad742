/*
 * Brings a database up to the tables, columns, indexes, views and catalogue rows of the running
 * build. bringUpToDate compares the stored version with the build's, waits for its turn, lets
 * plan() compare the live database with a Reference, has a backup written and only then calls
 * apply(). The planned steps are closures that change something only when apply() runs them,
 * inside one transaction. The version row is written last in that transaction, so it never vouches
 * for steps that did not finish.
 */
#include "SchemaUpgrade.h"

#include "DbAdmin.h"
#include "Messages.h"
#include "OvikError.h"
#include "Paths.h"
#include "RunState.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace ovik::schema {

namespace {

// Empty until setBackupWriter is called; bringUpToDate treats an empty writer as a failed backup
// and upgrades nothing.
BackupWriter g_writer;
int g_waitMs = 45000;

bool holds(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

bool hasVersionTable(const DbConn& conn)
{
    return holds(conn.dialect().tables(conn), kVersionTable);
}

// A key value as both backends compare it: texts without regard to case,
// numbers by their value.
QString keyText(const QVariant& v)
{
    // NULL gets a mark of its own, so it does not equal an empty text.
    if (!v.isValid() || v.isNull()) return QStringLiteral("\x01");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        // A whole number gives the same text whatever its type: the integer 7 and the double 7.0
        // both become "7", while 2.5 stays "2.5". Below 1e15 the cast to an integer is exact;
        // larger values keep 15 significant digits.
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qlonglong>(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString().toLower();
    }
}

QString tupleText(const QVariantList& values)
{
    QStringList parts;
    for (const QVariant& v : values) parts << keyText(v);
    // The separator keeps the parts apart: without it ("a", "bc") and ("ab", "c") would give the
    // same text.
    return parts.join(u'\x1f');
}

QStringList keyColumns(const TableScript::Key& k)
{
    QStringList out;
    // Keeps the part before the first blank, so an entry such as "Name DESC" yields "Name", which
    // can stand in a SELECT or GROUP BY list.
    for (const QString& c : k.columns) out << c.section(u' ', 0, 0);
    return out;
}

// The keys by which a catalogue row is found: each unique key, and the
// identity the row is looked for by when the table declares none.
struct RowKeys {
    QList<QStringList> unique;
    QStringList identity;
};

RowKeys rowKeys(const TableScript& t)
{
    RowKeys k;
    // The primary key is put in front wherever it is declared, so it becomes the identity below.
    // Without one, the first unique constraint serves, then the first unique index.
    for (const TableScript::Key& c : t.constraints)
        if (c.primary) k.unique.prepend(keyColumns(c));
        else if (c.unique) k.unique << keyColumns(c);
    for (const TableScript::Key& i : t.indexes)
        if (i.unique) k.unique << keyColumns(i);
    if (!k.unique.isEmpty()) {
        k.identity = k.unique.first();
    } else if (!t.indexes.isEmpty()) {
        // This index is not unique, so rows may share its values; missingRows still counts a row
        // as present once one live row has them. With no index at all, every column together is
        // the identity.
        k.identity = keyColumns(t.indexes.first());
    } else {
        for (const TableScript::Column& c : t.columns) k.identity << c.name;
    }
    return k;
}

// The column a catalogue table's rows are grouped by: the first of its
// primary key's several columns, when that column alone is a key of another
// catalogue table (a report's fields, a document's columns, a list's
// columns). A group is the user's once it is there: it is added whole when
// the database holds none of it, and never added to.
QString groupColumn(const TableDef& t, const QList<const TableDef*>& catalogue)
{
    // For example, if this table's primary key is (Rep, Line) and another catalogue table has a
    // unique key on Rep alone, the result is Rep. The match goes by column name only. A table with
    // no primary key, or one of a single column, gets an empty result, meaning no grouping.
    const auto pk = std::find_if(t.parts.constraints.cbegin(), t.parts.constraints.cend(),
                                 [](const TableScript::Key& k) { return k.primary; });
    if (pk == t.parts.constraints.cend() || pk->columns.size() < 2) return {};
    const QString first = keyColumns(*pk).first();
    for (const TableDef* other : catalogue) {
        if (other->name.compare(t.name, Qt::CaseInsensitive) == 0) continue;
        for (const QStringList& k : rowKeys(other->parts).unique)
            if (k.size() == 1 && k.first().compare(first, Qt::CaseInsensitive) == 0) return first;
    }
    return {};
}

// Each row holds its values in the order of columns; the insert step in plan() binds them by that
// order.
struct MissingRows {
    QStringList columns;
    QList<QVariantList> rows;
};

// Reads the reference's rows, collects the key values of the live table in one set per key, and
// keeps the reference rows that clash with none of them. A last pass drops those whose group the
// database already has. It only reads; plan() turns the result into a step.
MissingRows missingRows(const DbConn& conn, const Reference& ref, const TableDef& def, bool tableThere,
                        const QString& group)
{
    MissingRows out;
    for (const TableScript::Column& c : def.parts.columns) out.columns << c.name;
    QSqlQuery src = ref.rows.exec(QStringLiteral("SELECT ") + out.columns.join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM ") + def.name);
    QList<QVariantList> wanted;
    while (src.next()) {
        QVariantList row;
        for (int i = 0; i < out.columns.size(); ++i) row << src.value(i);
        wanted << row;
    }
    if (!tableThere) {
        // A table still to be created holds nothing to clash with, so its rows are all wanted.
        out.rows = wanted;
        return out;
    }
    const RowKeys keys = rowKeys(def.parts);
    QList<QStringList> all = keys.unique;
    // The identity takes index 0, which the NULL test below relies on. When the table has unique
    // keys it is in the list twice, which does no harm because both sets hold the same values.
    all.prepend(keys.identity);
    // The columns the database has of every key; one it lacks reads as NULL
    // until its column step adds it.
    const QStringList have = conn.dialect().columns(conn, def.name);
    QStringList read;
    for (const QStringList& k : all)
        for (const QString& c : k)
            if (holds(have, c) && !holds(read, c)) read << c;
    QList<QSet<QString>> seen(all.size());
    auto valuesOf = [&](const QStringList& k, const std::function<QVariant(const QString&)>& value) {
        QVariantList v;
        for (const QString& c : k) v << value(c);
        return v;
    };
    // With none of the key columns in the database there is nothing to select; the sets stay empty
    // and the reference rows are compared only with each other.
    if (!read.isEmpty()) {
        QSqlQuery live = conn.exec(QStringLiteral("SELECT ") + read.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                   def.name);
        while (live.next()) {
            // A key column the live table lacks yields an invalid QVariant, which keyText writes
            // like NULL.
            auto value = [&](const QString& c) {
                for (int i = 0; i < read.size(); ++i)
                    if (read[i].compare(c, Qt::CaseInsensitive) == 0) return live.value(i);
                return QVariant();
            };
            for (int k = 0; k < all.size(); ++k) seen[k].insert(tupleText(valuesOf(all[k], value)));
        }
    }
    for (const QVariantList& row : wanted) {
        auto value = [&](const QString& c) {
            for (int i = 0; i < out.columns.size(); ++i)
                if (out.columns[i].compare(c, Qt::CaseInsensitive) == 0) return row[i];
            return QVariant();
        };
        bool taken = false;
        QStringList texts;
        for (int k = 0; k < all.size(); ++k) {
            const QVariantList v = valuesOf(all[k], value);
            texts << tupleText(v);
            // A unique key with an empty part never clashes; the identity does.
            const bool anyNull = std::any_of(v.cbegin(), v.cend(), [](const QVariant& x) { return x.isNull(); });
            // The identity counts even with a NULL part: a live row (5, NULL) stops a second (5,
            // NULL), which a unique key would let in at each upgrade. The other keys are tested
            // only when all their parts have a value, as the database itself would do.
            if ((k == 0 || !anyNull) && seen[k].contains(texts.last())) taken = true;
        }
        if (taken) continue;
        // An accepted row joins the sets, so a later reference row with the same key is dropped
        // instead of failing at the insert.
        for (int k = 0; k < all.size(); ++k) seen[k].insert(texts[k]);
        out.rows << row;
    }
    // Skipped when the live table lacks the group column, since the query would fail on it.
    if (!group.isEmpty() && holds(have, group)) {
        QSet<QString> there;
        QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT ") + group + QStringLiteral(" FROM ") + def.name);
        while (q.next()) there.insert(keyText(q.value(0)));
        // Finds the group's position in each row. The group must be one of the table's columns,
        // which holds because groupColumn takes it from the table's own primary key.
        qsizetype at = 0;
        while (out.columns[at].compare(group, Qt::CaseInsensitive) != 0) ++at;
        out.rows.removeIf([&](const QVariantList& row) { return there.contains(keyText(row.value(at))); });
    }
    return out;
}

// Builds the column part of ALTER TABLE ... ADD from the name, type, default and NOT NULL mark
// alone.
QString columnDefinition(const TableScript::Column& c)
{
    QString def = c.name + u' ' + c.declared;
    if (!c.defaultValue.isEmpty()) def += QStringLiteral(" DEFAULT ") + c.defaultValue;
    if (c.notNull) def += QStringLiteral(" NOT NULL");
    return def;
}

// Rows an earlier build let in twice keep a unique index out: the first
// such value is named, so that it can be put right (the rows are the user's).
void refuseDuplicates(const DbConn& c, const QString& table, const TableScript::Key& ix)
{
    const QStringList cols = keyColumns(ix);
    const QString list = cols.join(QStringLiteral(", "));
    QStringList present;  // rows with an empty part never clash
    for (const QString& col : cols) present << col + QStringLiteral(" IS NOT NULL");
    // Finds the values that occur more than once, before CREATE UNIQUE INDEX would fail on them
    // with an error that need not name them. Only the first is reported, so another may turn up at
    // the next try.
    QSqlQuery q = c.exec(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                         present.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + list +
                         QStringLiteral(" HAVING COUNT(*) > 1"));
    if (!q.next()) return;
    QStringList values;
    for (int i = 0; i < cols.size(); ++i) values << cols[i] + QStringLiteral(" \"") + q.value(i).toString() + u'"';
    Raise(err::Database, AppTitle,
          QStringLiteral("The table %1 holds more than one row with %2, where this version allows only one. The "
                         "company can be opened once they differ.")
              .arg(table, values.join(QStringLiteral(", "))));
}

// The text a view is kept under once the dialect has made it.
QString madeViewText(const SqlDialect& d, const QString& script)
{
    // Blanks and line breaks are collapsed, so a view laid out differently does not count as out
    // of date. Only the first statement of the translation is compared.
    return d.translateDdl(script).value(0).simplified();
}

void logCause(const QString& where, const ErrorInfo& cause)
{
    // LogError takes no error as an argument, so the saved cause is thrown again to be the current
    // one while it runs.
    try {
        throw OvikException(cause);
    } catch (...) {
        LogError(QStringLiteral("SchemaUpgrade"), where);
    }
}

// Number and stamp must both agree. With build 12, a database at 12 with another stamp is neither
// current nor newer and goes on to be planned; so does one with no version.
bool isCurrent(const std::optional<Version>& have, const Version& build)
{
    return have && have->number == build.number && have->stamp == build.stamp;
}

bool isNewer(const std::optional<Version>& have, const Version& build)
{
    return have && have->number > build.number;
}

}  // namespace

std::optional<Version> readVersion(const DbConn& conn)
{
    // Inside a transaction a failed read would spoil it: look first.
    if (TransactionScope::active(conn) && !hasVersionTable(conn)) return std::nullopt;
    // The direct read comes first and the catalogue is asked only when it fails.
    try {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT Version, Stamp FROM SCHEMAVER"));
        if (!q.next()) return std::nullopt;
        return Version{q.value(0).toInt(), q.value(1).toString()};
    } catch (const OvikException&) {
        // The failure means "no version" only when the table really is absent. With the table
        // there the error goes on, so that a broken read is not taken for an old database.
        if (TransactionScope::active(conn) || hasVersionTable(conn)) throw;
        return std::nullopt;
    }
}

void writeVersion(const DbConn& conn, const Version& v)
{
    // Deleting before inserting leaves exactly one row, and the scope keeps the two together.
    // SCHEMAVER must exist by now; this does not create it.
    TransactionScope tx(conn);
    conn.exec(QStringLiteral("DELETE FROM SCHEMAVER"));
    conn.exec(QStringLiteral("INSERT INTO SCHEMAVER (Version, Stamp) VALUES (?, ?)"), {v.number, v.stamp});
    tx.commit();
}

// Splits the schema source into tables and views, each in source order, which plan() keeps when it
// creates them. The patterns are anchored at CREATE, so leading comment lines have to be cut off
// first.
SchemaObjects schemaObjects(const QString& source)
{
    static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+\\[?([A-Za-z_0-9]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression view(QStringLiteral("^CREATE\\s+VIEW\\s+\\[?([A-Za-z_0-9]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression index(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+\\S+\\s+ON\\s+\\[?([A-Za-z_0-9]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // A statement's leading comment lines are not part of its script.
    static const QRegularExpression lead(QStringLiteral("^(\\s*--[^\\n]*\\n)+"));
    SchemaObjects out;
    for (QString stmt : splitStatements(source)) {
        stmt.remove(lead);
        stmt = stmt.trimmed();
        if (stmt.isEmpty() || stmt.startsWith(QStringLiteral("--"))) continue;
        if (auto m = table.match(stmt); m.hasMatch()) {
            out.tables.append({m.captured(1), stmt});
        } else if (auto v = view.match(stmt); v.hasMatch()) {
            out.views.append({v.captured(1), stmt});
        } else if (auto x = index.match(stmt); x.hasMatch()) {
            // An index is added to its table's script, so creating the table brings its indexes
            // along. It must therefore stand after its table in the source.
            for (auto& t : out.tables)
                if (t.first.compare(x.captured(1), Qt::CaseInsensitive) == 0) t.second += QStringLiteral(";\n") + stmt;
        } else {
            // Any other statement, such as an INSERT, stops the reading rather than being left out
            // of the upgrade unnoticed.
            Raise(err::BadArgument, AppTitle,
                  QStringLiteral("The schema holds a statement it cannot place: %1").arg(stmt.left(80)));
        }
    }
    return out;
}

// Keeps the script beside its parsed parts: plan() runs the script for a table that is absent and
// compares the parts with one that is there.
TableDef tableDef(const QString& name, const QString& script)
{
    QString fault;
    const auto parts = readTableScript(script, name, &fault);
    if (!parts)
        Raise(err::BadArgument, AppTitle,
              QStringLiteral("The schema's table \"%1\" cannot be read for an upgrade: %2").arg(name, fault));
    return TableDef{name, script, *parts};
}

// Compares the database with the reference and returns the steps in the order they must run: for
// each table its columns before the indexes that may use them, then the views that read the
// tables, and the catalogue rows last, because their inserts name every column. An empty list
// means nothing is lacking.
QList<Step> plan(const DbConn& conn, const Reference& ref)
{
    const SqlDialect& d = conn.dialect();
    QList<Step> steps;
    const QStringList tables = d.tables(conn);
    for (const TableDef& t : ref.tables) {
        if (!holds(tables, t.name)) {
            // The closures hold copies of the text they need, so the steps do not depend on ref
            // staying alive. The table's script already contains its columns and indexes, hence
            // the continue.
            steps << Step{QStringLiteral("Table ") + t.name, [script = t.script](const DbConn& c) {
                              DbAdmin::executeDdl(c, script);
                          }};
            continue;
        }
        const QStringList columns = d.columns(conn, t.name);
        for (const TableScript::Column& col : t.parts.columns) {
            // Columns, like the indexes below, are matched by name alone; a changed type, default
            // or index column list under an old name gives no step.
            if (holds(columns, col.name)) continue;
            steps << Step{QStringLiteral("Column ") + t.name + u'.' + col.name, [table = t.name, col](const DbConn& c) {
                              // Rows already there get the default; without one a
                              // column that may not be empty has nothing to hold.
                              if (col.notNull && col.defaultValue.isEmpty())
                                  Raise(err::Database, AppTitle,
                                        QStringLiteral("The column %1 may not be empty and has no default, so it "
                                                       "cannot be added to the table %2 there.")
                                            .arg(col.name, table));
                              DbAdmin::executeDdl(c, QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") +
                                                         columnDefinition(col));
                          }};
        }
        const QStringList indexes = d.indexes(conn, t.name);
        for (const TableScript::Key& ix : t.parts.indexes) {
            if (holds(indexes, ix.name)) continue;
            steps << Step{QStringLiteral("Index ") + ix.name, [table = t.name, ix](const DbConn& c) {
                              // Checked when the step runs, not while planning, so it sees the
                              // rows as they are in the upgrade's transaction.
                              if (ix.unique) refuseDuplicates(c, table, ix);
                              DbAdmin::executeDdl(c, (ix.unique ? QStringLiteral("CREATE UNIQUE INDEX ")
                                                                : QStringLiteral("CREATE INDEX ")) +
                                                         ix.name + QStringLiteral(" ON ") + table + QStringLiteral(" (") +
                                                         ix.columns.join(QStringLiteral(", ")) + u')');
                          }};
        }
    }

    // One view out of date makes them all again, in their order: a view
    // may read another.
    const QStringList views = d.views(conn);
    bool viewsStale = false;
    for (const ViewDef& v : ref.views)
        viewsStale = viewsStale || !holds(views, v.name) ||
                     d.scriptView(conn, v.name).simplified() != madeViewText(d, v.script);
    if (viewsStale) {
        // Only views that exist now are dropped; a DROP of an absent one would fail.
        QStringList present;
        for (const ViewDef& v : ref.views)
            if (holds(views, v.name)) present << v.name;
        steps << Step{QStringLiteral("Views"), [present](const DbConn& c) {
                          // Dropped in reverse order, so that a view goes before the one it reads:
                          // if B reads A, the order is drop B, drop A, make A, make B.
                          for (auto it = present.crbegin(); it != present.crend(); ++it)
                              c.exec(QStringLiteral("DROP VIEW ") + *it);
                      }};
        for (const ViewDef& v : ref.views)
            steps << Step{QStringLiteral("View ") + v.name, [script = v.script](const DbConn& c) {
                              DbAdmin::executeDdl(c, script);
                          }};
    }

    QList<const TableDef*> catalogue;
    for (const TableDef& t : ref.tables)
        if (holds(ref.rowTables, t.name)) catalogue << &t;
    // The order of rowTables is the order of the inserts, so a table that others refer to should
    // stand before them. A name without a table definition is passed over.
    for (const QString& table : ref.rowTables) {
        const auto def = std::find_if(catalogue.cbegin(), catalogue.cend(),
                                      [&](const TableDef* t) { return t->name.compare(table, Qt::CaseInsensitive) == 0; });
        if (def == catalogue.cend()) continue;
        const MissingRows m = missingRows(conn, ref, **def, holds(tables, table), groupColumn(**def, catalogue));
        if (m.rows.isEmpty()) continue;
        steps << Step{QStringLiteral("Rows of ") + (*def)->name, [table = (*def)->name, m](const DbConn& c) {
                          QStringList marks;
                          for (qsizetype i = 0; i < m.columns.size(); ++i) marks << QStringLiteral("?");
                          // Prepared once and run for each row, with one mark per column: three
                          // columns give "?, ?, ?".
                          QSqlQuery ins = c.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                                    m.columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                                    marks.join(QStringLiteral(", ")) + u')');
                          for (const QVariantList& row : m.rows) {
                              QVariantList values;
                              for (const QVariant& v : row) values << c.dialect().storedDateTime(v);
                              c.execPrepared(ins, values);
                          }
                      }};
    }
    return steps;
}

// Runs everything in one transaction. It returns false when before() finds nothing left to do; a
// failure there, in a step or at the end is thrown as StepFailed with the name of the step and its
// cause, leaving the transaction uncommitted.
bool apply(const DbConn& conn, const QList<Step>& steps, const Reference& ref, const std::function<bool()>& before)
{
    // Must be called inside a catch block, since currentError() reads the exception being handled.
    auto failed = [](const QString& step) { return StepFailed{step, currentError()}; };
    TransactionScope tx(conn);
    try {
        if (before && !before()) {
            tx.commit();
            return false;
        }
    } catch (...) {
        throw failed(QStringLiteral("Version"));
    }
    // The reference's own afterSteps follow the planned ones, so they can count on the new tables,
    // columns and rows.
    for (const QList<Step>* list : {&steps, &ref.afterSteps})
        for (const Step& s : *list) {
            modData::SetBusy();
            try {
                s.run(conn);
            } catch (...) {
                throw failed(s.title);
            }
        }
    try {
        // Last, so that the new version and the changes it stands for are committed together or
        // not at all.
        writeVersion(conn, ref.version);
        tx.commit();
    } catch (...) {
        throw failed(QStringLiteral("Version"));
    }
    return true;
}

void setBackupWriter(BackupWriter writer)
{
    g_writer = std::move(writer);
}

QString backupPath(const QString& database, int oldVersion, const QDate& today)
{
    const QString folder = Paths::inProgramFolder(QStringLiteral("Backup"));
    Paths::makeFolder(folder);
    const QString stem = database + u' ' + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" v") +
                         QString::number(oldVersion);
    QString path = QDir(folder).filePath(stem + kBackupSuffix);
    // A taken name gets " (2)", then " (3)" and so on, so an earlier backup is not overwritten.
    // Links are tested separately because exists() is false for a link whose target is gone.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = QDir(folder).filePath(stem + QStringLiteral(" (") + QString::number(n) + u')' + kBackupSuffix);
    return path;
}

Subject subjectOf(const QString& database, const ServerSpec& server, BackupOf kind, const Version& build,
                  const QString& what, const QString& notDone)
{
    Subject s;
    s.database = database;
    s.server = server;
    s.kind = kind;
    s.build = build;
    // The description opens a sentence in the other texts but stands inside one in waitingText, so
    // its first letter is lowered: "The company" becomes "the company".
    const QString object = what.left(1).toLower() + what.mid(1);
    // The "%1" stays open here; bringUpToDate fills in the backup's path once it is known.
    s.noticeText = what + QStringLiteral(" was made by an earlier version of Ovik 2.0. It will now be brought up to this "
                                         "version; a backup of it is written first, to \"%1\".");
    s.newerText = what + QStringLiteral(" was made by a newer version of Ovik 2.0.");
    s.notDoneText = notDone;
    s.waitingText = QStringLiteral("Another computer is upgrading ") + object;
    s.busyText = what + QStringLiteral(" is being upgraded on another computer. Try again in a while.");
    return s;
}

void setUpgradeWait(int ms)
{
    g_waitMs = ms;
}

// Decides in stages, each of which may end the run: version check, turn, plan, consent, backup,
// steps. The reference is passed as a function because building it is needed only when the version
// differs and the turn is won.
Outcome bringUpToDate(const DbConn& conn, const Subject& subject, const std::function<Reference()>& reference)
{
    const Version& build = subject.build;
    std::optional<Version> have = readVersion(conn);
    if (isCurrent(have, build)) return Outcome::Current;
    auto refuseNewer = [&] {
        MsgBox(subject.newerText, MsgIcon::Critical);
        return Outcome::Refused;
    };
    if (isNewer(have, build)) return refuseNewer();

    // One run upgrades; the others wait for it, then find the database current.
    QElapsedTimer waited;
    waited.start();
    std::shared_ptr<void> turn;
    for (;;) {
        // An empty turn means that another run holds it. Without a takeTurn any non-empty pointer
        // serves. The pointer lives until this function returns, so the turn is held through the
        // backup and the steps on every path.
        if (!subject.othersUpgrading || !subject.othersUpgrading())
            turn = subject.takeTurn ? subject.takeTurn() : std::make_shared<int>(0);
        // Read again after each try, because the run waited for may have finished meanwhile;
        // planning on the earlier reading would go by an outdated version.
        have = readVersion(conn);
        if (isCurrent(have, build)) return Outcome::Current;
        if (isNewer(have, build)) return refuseNewer();
        if (turn) break;
        // Tested only after a try for the turn, so even a tiny limit gives at least one. With
        // 45000 ms and a pause of 200 ms there are at most about 225 rounds.
        if (waited.elapsed() > g_waitMs) {
            modData::SetBusy();
            MsgBox(subject.busyText, MsgIcon::Exclamation);
            return Outcome::Refused;
        }
        modData::SetBusy(subject.waitingText);
        // The run's own beats go on meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(200);
    }

    const Reference ref = reference();
    const QList<Step> steps = plan(conn, ref);
    // Only the version is written here; ref.afterSteps run through apply() alone and so not on
    // this path.
    if (steps.isEmpty()) {
        // Made by a build of other sources that lacked nothing of these.
        writeVersion(conn, build);
        return Outcome::Current;
    }
    // Used only in the backup's file name; a database with no version and no way to infer one is
    // named "v0".
    const int oldVersion = have ? have->number : (ref.inferVersion ? ref.inferVersion(conn) : 0);
    const QString path = backupPath(subject.database, oldVersion, QDate::currentDate());
    // Asked before anything is written, so Cancel leaves the database and the backup folder's
    // files as they were.
    if (MsgBox(subject.noticeText.arg(QDir::toNativeSeparators(path)), MsgIcon::Information,
               subject.mayDecline ? MsgButtons::OkCancel : MsgButtons::Ok) == MsgResult::Cancel)
        return Outcome::Refused;

    try {
        // Raised inside the try, so a missing writer ends like a failed backup: the steps below
        // are never reached without one.
        if (!g_writer)
            Raise(err::FileError, AppTitle, QStringLiteral("This program has no backup to write."));
        modData::SetBusy(QStringLiteral("Backinp the Data."));
        g_writer(subject.kind, subject.server, subject.database, path);
    } catch (...) {
        LogError(QStringLiteral("SchemaUpgrade"), QStringLiteral("Backup"));
        modData::SetBusy();
        MsgBox(QStringLiteral("The backup before the upgrade could not be written:\n%1\nNothing has been changed. %2")
                   .arg(currentError().description, subject.notDoneText),
               MsgIcon::Critical);
        return Outcome::Failed;
    }

    try {
        // The version is read once more inside the transaction, where readVersion looks for the
        // table before selecting from it. If another run has brought the database up to date by
        // then, no step runs and the outcome is Current.
        const bool done = apply(conn, steps, ref, [&] {
            // Under the write lock: the last word on whether it is still to do.
            return !isCurrent(readVersion(conn), build);
        });
        modData::SetBusy();
        return done ? Outcome::Upgraded : Outcome::Current;
    } catch (const StepFailed& f) {
        // The step's own exception is over by now; StepFailed carries its cause along for the log
        // and the message.
        logCause(f.step, f.cause);
        modData::SetBusy();
        MsgBox(QStringLiteral("The upgrade stopped at the step \"%1\":\n%2\nNothing has been changed. The backup written "
                              "before it is \"%3\". %4")
                   .arg(f.step, f.cause.description, QDir::toNativeSeparators(path), subject.notDoneText),
               MsgIcon::Critical);
        return Outcome::Failed;
    }
}

}  // namespace ovik::schema
