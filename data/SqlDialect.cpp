/*
 * Turns table and view scripts into statements for the backend at hand, and gives the defaults
 * that a dialect keeps unless it overrides them. translateDdl first normalises the text, then
 * tries its patterns in turn: CREATE TABLE, CREATE VIEW, an added column, an altered column. The
 * first that fits takes the definition apart, and virtual hooks such as mapColumnType,
 * typeDefinitions and afterCreateTable fill in what differs between backends. The order of the
 * returned list matters: type definitions come before the statement that needs them, follow-up
 * statements after it.
 */
#include "SqlDialect.h"

#include "Db.h"
#include "OvikError.h"
#include "Settings.h"
#include "SqlText.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace ovik {

// 5 March 2024 gives '2024-03-05', apostrophes included. An invalid date has an empty text in Qt,
// so it gives just the two apostrophes.
QString sqlDateLiteral(const QDate& d)
{
    return u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

// Whole seconds only: milliseconds are dropped and no time zone is written.
QString sqlDateTimeLiteral(const QDateTime& dt)
{
    return u'\'' + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
}

namespace {

// Strips what the other server's scripts add: owner prefixes and file groups.
QString stripServerNoise(QString s)
{
    static const QRegularExpression owner(QStringLiteral("\\[?dbo\\]?\\."), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fileGroup(
        QStringLiteral("\\s*(TEXTIMAGE_)?ON\\s+\\[?PRIMARY\\]?(?=\\s*(TEXTIMAGE_ON|;|$))"),
        QRegularExpression::CaseInsensitiveOption);
    // Only plain stretches are changed, so 'dbo.x' in a literal or a comment stays as written.
    s = mapOutsideLiterals(s, [](const QString& part) {
        QString p = part;
        p.replace(owner, QString());
        p.replace(fileGroup, QString());
        return p;
    });
    return s.trimmed();
}

struct ColumnDef {
    QString name;
    QString declared;
    QString rest;
};

// "name type[(args)] rest" of a column definition.
bool parseColumn(const QString& item, ColumnDef& col)
{
    // "Price decimal(18, 4) NOT NULL" gives the name Price, the type decimal, its arguments (18,
    // 4) and the rest NOT NULL. A quoted name keeps its quotes, and "double precision" counts as
    // one type.
    static const QRegularExpression re(
        QStringLiteral("^(\"(?:[^\"]|\"\")*\"|[A-Za-z_#@$][A-Za-z0-9_#@$]*)\\s+([A-Za-z_][A-Za-z0-9_]*(?:\\s+precision)?)"
                       "\\s*(\\([^)]*\\))?(.*)$"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(item);
    if (!m.hasMatch()) return false;
    col.name = m.captured(1);
    QString args = m.captured(3);
    // Blanks go, so that decimal(18, 4) and decimal(18,4) reach the type hooks as the same text.
    args.remove(u' ');
    col.declared = m.captured(2) + args;
    col.rest = m.captured(4).trimmed();
    return true;
}

// "IDENTITY(1,1) NOT NULL" becomes "NOT NULL"; the arguments may be absent.
QString translateColumnRest(QString rest)
{
    static const QRegularExpression identity(QStringLiteral("\\bIDENTITY\\s*(\\(\\s*\\d+\\s*,\\s*\\d+\\s*\\))?"),
                                             QRegularExpression::CaseInsensitiveOption);
    rest.replace(identity, QString());
    return rest.simplified();
}

// The keyword must end at a word boundary, so a column called CheckDate is still read as a column.
// Items have to arrive trimmed, because the pattern is tied to the start.
bool isTableConstraint(const QString& item)
{
    static const QRegularExpression re(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(item).hasMatch();
}

}  // namespace

QString SqlDialect::quoteIdentifier(const QString& name) const
{
    return quotedIdentifier(name);
}

QString SqlDialect::physicalDatabaseName(const QString& logical) const
{
    return Config::DatabasePrefix() + logical;
}

void SqlDialect::afterOpen(const DbConn&) const {}

// Goes by the type the driver reports for the column, not by a value. A time-only column does not
// count.
bool SqlDialect::isDateColumn(const QSqlQuery& q, int column) const
{
    const int type = q.record().field(column).metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

void SqlDialect::initializeDatabase(const DbConn&) const {}

// Names that differ only in case count as the same database.
bool SqlDialect::databaseExists(const ServerSpec& server, const QString& name) const
{
    return listDatabases(server).contains(name, Qt::CaseInsensitive);
}

QStringList SqlDialect::afterCreateTable(const QString&, const QList<QPair<QString, QString>>&) const
{
    return {};
}

QStringList SqlDialect::afterCreateView(const QString&, const QString&) const
{
    return {};
}

QString SqlDialect::neutralDefault(QString expr)
{
    static const QRegularExpression getdate(QStringLiteral("\\bgetdate\\s*\\(\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    expr.replace(getdate, QStringLiteral("CURRENT_TIMESTAMP"));
    return expr;
}

QStringList SqlDialect::translateDdl(const QString& statement) const
{
    // The comments go first because the patterns below are tied to the start of the text. Brackets
    // are mapped next, so the patterns meet only plain or double-quoted names.
    const QString s = stripServerNoise(mapBrackets(stripLeadingComments(statement)));
    // The list runs to the last closing parenthesis, so the one in decimal(18,4) does not end it.
    static const QRegularExpression create(
        QStringLiteral("^CREATE\\s+TABLE\\s+(\"(?:[^\"]|\"\")*\"|[^\\s(]+)\\s*\\((.*)\\)\\s*;?$"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression addColumn(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\S+)\\s+ADD\\s+(?:COLUMN\\s+)?(?!CONSTRAINT\\b|PRIMARY\\b|UNIQUE\\b)(.*?);?$"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alterColumn(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\S+)\\s+ALTER\\s+COLUMN\\s+(.*?);?$"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);

    if (auto m = create.match(s); m.hasMatch()) {
        const QString table = m.captured(1);
        QStringList items;
        QStringList before;
        QList<QPair<QString, QString>> cols;
        // As the scripts were always cut: no comments or brackets read (the
        // brackets are gone by now), an empty last item dropped.
        const ListCut scriptItems{.quotes = QuotesRead::AndDoubleQuotes, .comments = false, .trailingEmpty = false};
        for (const QString& item : splitTopLevelList(m.captured(2), u',', scriptItems)) {
            ColumnDef c;
            // A constraint, or an item that does not read as a column, goes out with only
            // getdate() replaced and is not reported to afterCreateTable.
            if (isTableConstraint(item) || !parseColumn(item, c)) {
                items << neutralDefault(item);
                continue;
            }
            // Two columns of one type need its definition only once.
            for (const QString& d : typeDefinitions(c.declared))
                if (!before.contains(d)) before << d;
            const QString rest = neutralDefault(translateColumnRest(c.rest));
            items << (c.name + u' ' + mapColumnType(c.declared) + (rest.isEmpty() ? QString() : u' ' + rest));
            cols.append({c.name, c.declared});
        }
        QStringList out = before;
        out << QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (\n  ") + items.join(QStringLiteral(",\n  ")) +
                   QStringLiteral("\n)");
        out += afterCreateTable(table, cols);
        return out;
    }
    static const QRegularExpression createView(QStringLiteral("^CREATE\\s+VIEW\\s+([^\\s(]+)\\s"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (auto m = createView.match(s); m.hasMatch()) {
        QString text = s;
        while (text.endsWith(u';')) text.chop(1);
        QStringList out{text};
        out += afterCreateView(m.captured(1), text);
        return out;
    }
    if (auto m = addColumn.match(s); m.hasMatch()) {
        ColumnDef c;
        // A definition that does not parse falls through to the last return.
        if (parseColumn(m.captured(2).trimmed(), c)) {
            const QString rest = neutralDefault(translateColumnRest(c.rest));
            QStringList out = typeDefinitions(c.declared);
            out << QStringLiteral("ALTER TABLE ") + m.captured(1) + QStringLiteral(" ADD COLUMN ") + c.name + u' ' +
                       mapColumnType(c.declared) + (rest.isEmpty() ? QString() : u' ' + rest);
            // The hook for a new table also serves a single added column, given as a list of one.
            out += afterCreateTable(m.captured(1), {{c.name, c.declared}});
            return out;
        }
    }
    if (auto m = alterColumn.match(s); m.hasMatch()) {
        ColumnDef c;
        if (parseColumn(m.captured(2).trimmed(), c)) {
            const QString t = translateAlterColumn(m.captured(1), c.name, c.declared);
            // When translateAlterColumn returns an empty text, no type definition goes out either,
            // but afterCreateTable still learns the new declared type.
            QStringList out = t.isEmpty() ? QStringList() : typeDefinitions(c.declared);
            if (!t.isEmpty()) out << t;
            out += afterCreateTable(m.captured(1), {{c.name, c.declared}});
            return out;
        }
    }
    // Anything else, such as CREATE INDEX or INSERT, stays one statement, with the normalised
    // names and getdate() replaced.
    return {neutralDefault(s)};
}

}  // namespace ovik
