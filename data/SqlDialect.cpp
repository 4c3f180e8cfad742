#include "SqlDialect.h"

#include "Db.h"
#include "OvikError.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace ovik {

ServerSpec ServerSpec::fromSettings()
{
    return ServerSpec{Config::DBType(), Config::ServerName(), Config::DBUserName(), Config::DBUserPassword()};
}

ServerSpec ServerSpec::adminFromSettings()
{
    return ServerSpec{Config::DBType(), Config::ServerName(), Config::AdminUserName(), Config::AdminPassword()};
}

ConnectionSpec ConnectionSpec::sqliteFile(const QString& path, bool readOnly)
{
    ConnectionSpec s;
    s.server.backend = Backend::SQLite;
    s.database = QFileInfo(path).absoluteFilePath();
    s.readOnly = readOnly;
    return s;
}

QString sqlDateLiteral(const QDate& d)
{
    return u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

QString sqlDateTimeLiteral(const QDateTime& dt)
{
    return u'\'' + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
}

namespace {

// The index just past a quoted stretch that opens at i ("" or '' inside doubled).
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const QChar q = s[i];
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == q) {
            if (j + 1 < s.size() && s[j + 1] == q) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

}  // namespace

QString mapOutsideLiterals(const QString& sql, const std::function<QString(const QString&)>& f)
{
    QString out;
    qsizetype plainFrom = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > plainFrom) out += f(sql.mid(plainFrom, upTo - plainFrom));
    };
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = -1;
        if (c == u'\'' || c == u'"') {
            end = skipQuoted(sql, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            end = sql.indexOf(u'\n', i);
            if (end < 0) end = n;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        }
        if (end < 0) {
            ++i;
            continue;
        }
        flush(i);
        out += sql.mid(i, end - i);
        i = plainFrom = end;
    }
    flush(n);
    return out;
}

QString mapBrackets(const QString& sql)
{
    static const QRegularExpression br(QStringLiteral("\\[([^\\]]*)\\]"));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return mapOutsideLiterals(sql, [](const QString& part) {
        QString r;
        qsizetype last = 0;
        auto it = br.globalMatch(part);
        while (it.hasNext()) {
            auto m = it.next();
            r += part.mid(last, m.capturedStart() - last);
            const QString name = m.captured(1);
            if (plain.match(name).hasMatch()) r += name;
            else r += u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
            last = m.capturedEnd();
        }
        return r + part.mid(last);
    });
}

namespace {

// Strips what the other server's scripts add: owner prefixes and file groups.
QString stripServerNoise(QString s)
{
    static const QRegularExpression owner(QStringLiteral("\\[?dbo\\]?\\."), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fileGroup(
        QStringLiteral("\\s*(TEXTIMAGE_)?ON\\s+\\[?PRIMARY\\]?(?=\\s*(TEXTIMAGE_ON|;|$))"),
        QRegularExpression::CaseInsensitiveOption);
    s = mapOutsideLiterals(s, [](const QString& part) {
        QString p = part;
        p.replace(owner, QString());
        p.replace(fileGroup, QString());
        return p;
    });
    return s.trimmed();
}

QStringList splitTopLevel(const QString& body)
{
    QStringList items;
    int depth = 0;
    QString cur;
    for (qsizetype i = 0; i < body.size();) {
        const QChar c = body[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype j = skipQuoted(body, i);
            cur += body.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (c == u',' && depth == 0) {
            items << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
        ++i;
    }
    if (!cur.trimmed().isEmpty()) items << cur.trimmed();
    return items;
}

// The text from its first character that is neither blank nor comment.
QString stripLeadingComments(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i].isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == u"--") {
            const qsizetype e = s.indexOf(u'\n', i);
            i = e < 0 ? s.size() : e;
        } else if (s.mid(i, 2) == u"/*") {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? s.size() : e + 2;
        } else {
            break;
        }
    }
    return s.mid(i);
}

// True when the text holds more than blanks and comments.
bool hasCode(const QString& s)
{
    return !stripLeadingComments(s).isEmpty();
}

struct ColumnDef {
    QString name;
    QString declared;
    QString rest;
};

// "name type[(args)] rest" of a column definition.
bool parseColumn(const QString& item, ColumnDef& col)
{
    static const QRegularExpression re(
        QStringLiteral("^(\"(?:[^\"]|\"\")*\"|[A-Za-z_#@$][A-Za-z0-9_#@$]*)\\s+([A-Za-z_][A-Za-z0-9_]*(?:\\s+precision)?)"
                       "\\s*(\\([^)]*\\))?(.*)$"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(item);
    if (!m.hasMatch()) return false;
    col.name = m.captured(1);
    QString args = m.captured(3);
    args.remove(u' ');
    col.declared = m.captured(2) + args;
    col.rest = m.captured(4).trimmed();
    return true;
}

QString translateColumnRest(QString rest)
{
    static const QRegularExpression identity(QStringLiteral("\\bIDENTITY\\s*(\\(\\s*\\d+\\s*,\\s*\\d+\\s*\\))?"),
                                             QRegularExpression::CaseInsensitiveOption);
    rest.replace(identity, QString());
    return rest.simplified();
}

bool isTableConstraint(const QString& item)
{
    static const QRegularExpression re(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(item).hasMatch();
}

}  // namespace

QStringList splitStatements(const QString& batch)
{
    QStringList out;
    QString cur;
    const qsizetype n = batch.size();
    qsizetype i = 0;
    bool lineStart = true;
    auto push = [&]() {
        if (hasCode(cur)) out << cur.trimmed();
        cur.clear();
    };
    while (i < n) {
        const QChar c = batch[i];
        if (lineStart) {
            // A line reading "GO" ends a batch statement.
            qsizetype e = batch.indexOf(u'\n', i);
            if (e < 0) e = n;
            if (batch.mid(i, e - i).trimmed().compare(QStringLiteral("GO"), Qt::CaseInsensitive) == 0) {
                push();
                i = e + 1;
                continue;
            }
        }
        lineStart = false;
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (batch[j] == close) {
                    if (close != u']' && j + 1 < n && batch[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += batch.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && batch[i + 1] == u'-') {
            qsizetype e = batch.indexOf(u'\n', i);
            if (e < 0) e = n;
            cur += batch.mid(i, e - i);
            i = e;
            continue;
        }
        if (c == u'/' && i + 1 < n && batch[i + 1] == u'*') {
            qsizetype e = batch.indexOf(QStringLiteral("*/"), i + 2);
            e = e < 0 ? n : e + 2;
            cur += batch.mid(i, e - i);
            i = e;
            continue;
        }
        if (c == u';') {
            push();
            ++i;
            continue;
        }
        if (c == u'\n') lineStart = true;
        cur += c;
        ++i;
    }
    push();
    return out;
}

QString SqlDialect::quoteIdentifier(const QString& name) const
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString SqlDialect::physicalDatabaseName(const QString& logical) const
{
    return Config::DatabasePrefix() + logical;
}

void SqlDialect::afterOpen(const DbConn&) const {}

void SqlDialect::initializeDatabase(const DbConn&) const {}

bool SqlDialect::databaseExists(const ServerSpec& server, const QString& name) const
{
    return listDatabases(server).contains(name, Qt::CaseInsensitive);
}

QStringList SqlDialect::afterCreateTable(const QString&, const QList<QPair<QString, QString>>&) const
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
    const QString s = mapBrackets(stripServerNoise(stripLeadingComments(statement)));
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
        QList<QPair<QString, QString>> cols;
        for (const QString& item : splitTopLevel(m.captured(2))) {
            ColumnDef c;
            if (isTableConstraint(item) || !parseColumn(item, c)) {
                items << neutralDefault(item);
                continue;
            }
            const QString rest = neutralDefault(translateColumnRest(c.rest));
            items << (c.name + u' ' + mapColumnType(c.declared) + (rest.isEmpty() ? QString() : u' ' + rest));
            cols.append({c.name, c.declared});
        }
        QStringList out{QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (\n  ") +
                        items.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)")};
        out += afterCreateTable(table, cols);
        return out;
    }
    if (auto m = addColumn.match(s); m.hasMatch()) {
        ColumnDef c;
        if (parseColumn(m.captured(2).trimmed(), c)) {
            const QString rest = neutralDefault(translateColumnRest(c.rest));
            QStringList out{QStringLiteral("ALTER TABLE ") + m.captured(1) + QStringLiteral(" ADD COLUMN ") + c.name +
                            u' ' + mapColumnType(c.declared) + (rest.isEmpty() ? QString() : u' ' + rest)};
            out += afterCreateTable(m.captured(1), {{c.name, c.declared}});
            return out;
        }
    }
    if (auto m = alterColumn.match(s); m.hasMatch()) {
        ColumnDef c;
        if (parseColumn(m.captured(2).trimmed(), c)) {
            const QString t = translateAlterColumn(m.captured(1), c.name, c.declared);
            QStringList out;
            if (!t.isEmpty()) out << t;
            out += afterCreateTable(m.captured(1), {{c.name, c.declared}});
            return out;
        }
    }
    return {neutralDefault(s)};
}

}  // namespace ovik
