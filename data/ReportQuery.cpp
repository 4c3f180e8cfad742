#include "ReportQuery.h"

#include "OvikError.h"

#include <QSqlError>

namespace ovik {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A name's first character, and the further ones (PostgreSQL's "$" aside),
// as both backends read them: every character beyond ASCII counts as a letter.
bool nameStart(QChar c)
{
    return isAsciiLetter(c) || c == u'_' || c.unicode() >= 0x80;
}

bool nameGoesOn(QChar c)
{
    return nameStart(c) || (c >= u'0' && c <= u'9');
}

// The index just past a stretch that opens at i with quote and ends at the
// next quote not doubled; backslashed: a "\" takes the next character as it
// is (PostgreSQL's E'...'). The text's end when it does not close: the
// server refuses that itself.
qsizetype quotedStretchEnd(const QString& s, qsizetype i, QChar quote, bool backslashed = false)
{
    const qsizetype n = s.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        if (backslashed && s[j] == u'\\') {
            ++j;
            continue;
        }
        if (s[j] != quote) continue;
        if (j + 1 < n && s[j + 1] == quote) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return n;
}

// PostgreSQL's "$tag$" opening at i (i not inside a name): its delimiter,
// empty when none opens there.
QString dollarDelimiter(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    if (j < n && nameStart(s[j]))
        while (j < n && nameGoesOn(s[j])) ++j;
    if (j < n && s[j] == u'$') return s.mid(i, j + 1 - i);
    return {};
}

// The index just past a block comment opening at i; PostgreSQL nests them.
qsizetype blockCommentEnd(const QString& s, qsizetype i, bool nested)
{
    const qsizetype n = s.size();
    int depth = 0;
    for (qsizetype j = i; j < n; ++j) {
        if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') {
            if (depth == 0 || nested) ++depth;
            ++j;
        } else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') {
            ++j;
            if (--depth == 0) return j + 1;
        }
    }
    return n;
}

QString named(const QString& report)
{
    const QString r = report.trimmed();
    return r.isEmpty() ? QStringLiteral("The report") : QStringLiteral("The report \"%1\"").arg(r);
}

// The statement on PostgreSQL: read whole inside a read-only transaction
// that takes the report limit for itself and is rolled back, settings and all.
QSqlQuery readOnlyRun(const DbConn& ro, const QString& sql, const QVariantList& binds)
{
    ro.ensureOpen();
    // Made before the rollback below, so that a failing statement lets go
    // of what it prepared only once its transaction is over.
    QSqlQuery q(ro.db());
    q.setForwardOnly(false);  // the whole result comes with the statement
    struct Rollback {
        const DbConn& c;
        ~Rollback()
        {
            try {
                c.exec(QStringLiteral("ROLLBACK"));
            } catch (...) {
                // A lost session has nothing to undo.
            }
        }
    } rollback{ro};
    {
        // One round trip. The strings of the statement are then read as
        // isOneStatement read them.
        const QString begin = QStringLiteral("BEGIN READ ONLY; SET LOCAL statement_timeout = %1; "
                                             "SET LOCAL standard_conforming_strings = on")
                                  .arg(reportTimeLimit());
        QSqlQuery b(ro.db());
        b.setForwardOnly(false);
        if (!b.exec(begin)) ro.raise(b.lastError(), begin);
    }
    bool ok = false;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else if ((ok = q.prepare(sql))) {
        for (const QVariant& b : binds) q.addBindValue(bindable(b));
        ok = q.exec();
    }
    if (!ok) ro.raise(q.lastError(), sql);
    return q;
}

}  // namespace

bool isOneStatement(const QString& sql, Backend backend)
{
    const bool pg = backend == Backend::PostgreSQL;
    const qsizetype n = sql.size();
    bool ended = false;   // a ";" closed the statement: only blanks, comments and ";" may follow
    qsizetype name = 0;   // characters of the name being read, 0 outside one
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            name = 0;
            ++i;
            continue;
        }
        if (c == u'-' && next == u'-') {
            while (i < n && sql[i] != u'\n' && sql[i] != u'\r') ++i;
            name = 0;
            continue;
        }
        if (c == u'/' && next == u'*') {
            i = blockCommentEnd(sql, i, pg);
            name = 0;
            continue;
        }
        if (c == u';') {
            ended = true;
            name = 0;
            ++i;
            continue;
        }
        if (ended) return false;
        if (c == u'\'') {
            // E'...' takes backslashes, when the E opens a word of its own.
            const bool escaped = pg && name == 1 && (sql[i - 1] == u'E' || sql[i - 1] == u'e');
            i = quotedStretchEnd(sql, i, c, escaped);
            name = 0;
            continue;
        }
        if (c == u'"' || (!pg && c == u'`')) {
            i = quotedStretchEnd(sql, i, c);
            name = 0;
            continue;
        }
        if (!pg && c == u'[') {
            const qsizetype e = sql.indexOf(u']', i + 1);
            i = e < 0 ? n : e + 1;
            name = 0;
            continue;
        }
        if (pg && c == u'$') {
            if (name > 0) {
                ++name;  // "$" goes on a name
                ++i;
                continue;
            }
            const QString delimiter = dollarDelimiter(sql, i);
            if (!delimiter.isEmpty()) {
                const qsizetype e = sql.indexOf(delimiter, i + delimiter.size());
                i = e < 0 ? n : e + delimiter.size();
                continue;
            }
        }
        name = nameStart(c) || (name > 0 && nameGoesOn(c)) ? name + 1 : 0;
        ++i;
    }
    return true;
}

QSqlQuery reportQuery(const DbConn& conn, const QString& sql, const QString& report, const QVariantList& binds)
{
    const DbConn ro = reportCompanion(conn);
    if (!isOneStatement(sql, ro.backend()))
        Raise(err::Database, AppTitle, named(report) + QStringLiteral(" holds more than one statement: a \";\" may only end it."),
              QStringLiteral("SQL: ") + sql);
    try {
        if (ro.backend() != Backend::PostgreSQL) return ro.exec(sql, binds);
        return readOnlyRun(ro, sql, binds);
    } catch (const OvikException& e) {
        const QString& code = e.info().code;
        if (code != u"9" && code != u"57014") throw;
        Raise(err::Database, AppTitle,
              named(report) + QStringLiteral(" took longer than the %1 seconds a report may take and was stopped.")
                                  .arg(reportTimeLimit() / 1000.0),
              e.info().detail, code);
    }
}

}  // namespace ovik
