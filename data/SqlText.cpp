#include "SqlText.h"

#include "OvikError.h"


namespace ovik {

qsizetype quotedEnd(const QString& s, qsizetype i)
{
    const QChar open = s[i];
    const bool brackets = open == u'[';
    const QChar close = brackets ? QChar(u']') : open;
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] != close) continue;
        if (!brackets && j + 1 < s.size() && s[j + 1] == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return -1;
}

qsizetype commentEnd(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    if (i + 1 >= n) return -1;
    if (s[i] == u'-' && s[i + 1] == u'-') {
        const qsizetype e = s.indexOf(u'\n', i);
        return e < 0 ? n : e;
    }
    if (s[i] == u'/' && s[i + 1] == u'*') {
        const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
        return e < 0 ? n : e + 2;
    }
    return -1;
}

QString stripLeadingComments(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        const qsizetype e = commentEnd(s, i);
        if (e < 0) break;
        i = e;
    }
    return s.mid(i);
}

namespace {

// Walks the text: plain stretches to plain, quoted ones ('...', "...",
// [...]) and comments to quoted, each with the index where it starts. A
// bracketed name is a quoted stretch too, so an apostrophe inside
// [O'Brien Name] opens no literal.
void walkStretches(const QString& sql, const std::function<void(const QString&)>& plain,
                   const std::function<void(const QString&)>& quoted)
{
    qsizetype plainFrom = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > plainFrom) plain(sql.mid(plainFrom, upTo - plainFrom));
    };
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = -1;
        if (c == u'\'' || c == u'"' || c == u'[') {
            end = quotedEnd(sql, i);
            if (end < 0) end = n;
        } else {
            end = commentEnd(sql, i);
        }
        if (end < 0) {
            ++i;
            continue;
        }
        flush(i);
        quoted(sql.mid(i, end - i));
        i = plainFrom = end;
    }
    flush(n);
}

}  // namespace

QString mapOutsideLiterals(const QString& sql, const std::function<QString(const QString&)>& f)
{
    QString out;
    walkStretches(sql, [&](const QString& part) { out += f(part); }, [&](const QString& part) { out += part; });
    return out;
}

QString bracketedName(const QString& stretch, const QString& whole)
{
    if (stretch.size() < 2 || !stretch.endsWith(u']'))
        Raise(err::BadArgument, AppTitle, QStringLiteral("A \"[\" in the statement does not close."),
              QStringLiteral("SQL: ") + whole);
    return stretch.mid(1, stretch.size() - 2);
}

QString mapBrackets(const QString& sql)
{
    QString out;
    bool afterName = false;
    walkStretches(
        sql,
        [&](const QString& part) {
            // [a]]b] is one name on the other server; here it would read as
            // a name and a stray bracket.
            if (afterName && part.startsWith(u']'))
                Raise(err::BadArgument, AppTitle, QStringLiteral("A name in brackets holds \"]\"."),
                      QStringLiteral("SQL: ") + sql);
            afterName = false;
            out += part;
        },
        [&](const QString& part) {
            afterName = part.startsWith(u'[');
            out += afterName ? identifierText(bracketedName(part, sql)) : part;
        });
    return out;
}

QStringList splitStatements(const QString& batch)
{
    QStringList out;
    QString cur;
    const qsizetype n = batch.size();
    qsizetype i = 0;
    bool lineStart = true;
    auto push = [&]() {
        if (!stripLeadingComments(cur).isEmpty()) out << cur.trimmed();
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
        qsizetype e = -1;
        if (c == u'\'' || c == u'"' || c == u'[') {
            e = quotedEnd(batch, i);
            if (e < 0) e = n;
        } else {
            e = commentEnd(batch, i);
        }
        if (e >= 0) {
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

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name[0].isDigit()) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_') return false;
    return true;
}

void requireIdentifier(const QString& name, const QString& source)
{
    if (!isPlainIdentifier(name))
        Raise(err::BadArgument, source, QStringLiteral("\"%1\" is not a valid table or field name.").arg(name));
}

QString literalText(const QString& text)
{
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

QString quotedIdentifier(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString identifierText(const QString& name)
{
    return isPlainIdentifier(name) ? name : quotedIdentifier(name);
}

}  // namespace ovik
