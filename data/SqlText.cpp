/*
 * Scans SQL text without a full parser, to cut it, search it and write names and literals for it.
 * The scanners rest on quotedEnd and commentEnd, which tell where a quoted stretch or a comment
 * ends, so that a separator, keyword or bracket inside one is not taken for SQL. visitStretches
 * uses them to hand out the text in pieces, for mapOutsideLiterals and mapBrackets. eachTopLevel
 * also counts parentheses, for findTopLevel and splitTopLevelList. The functions keep no state
 * between calls.
 */
#include "SqlText.h"

#include "OvikError.h"

#include <QSet>

namespace ovik {

// s[i] must be the opening character; the result is the position just past the closing one, or -1
// when nothing closes it. For 'It''s' starting at 0 the doubled apostrophe is skipped and the
// result is 7.
qsizetype quotedEnd(const QString& s, qsizetype i)
{
    const QChar open = s[i];
    const bool brackets = open == u'[';
    const QChar close = brackets ? QChar(u']') : open;
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] != close) continue;
        // Brackets do not get the doubling rule: the first "]" closes the name, and mapBrackets
        // looks for a second one.
        if (!brackets && j + 1 < s.size() && s[j + 1] == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return -1;
}

// Gives -1 when no comment starts at i. An unclosed comment runs to the end of the text, and any
// other result lies beyond i, so a caller that jumps there moves on.
qsizetype commentEnd(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    if (i + 1 >= n) return -1;
    if (s[i] == u'-' && s[i + 1] == u'-') {
        // The line break stays outside the comment, which lets splitStatements see that a new line
        // begins.
        const qsizetype e = s.indexOf(u'\n', i);
        return e < 0 ? n : e;
    }
    if (s[i] == u'/' && s[i + 1] == u'*') {
        const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
        return e < 0 ? n : e + 2;
    }
    return -1;
}

// Text made of nothing but blanks and comments comes back empty; splitStatements uses this to drop
// such pieces.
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

bool opensQuote(QChar c, QuotesRead quotes)
{
    if (c == u'\'') return true;
    if (c == u'"') return quotes != QuotesRead::Apostrophes;
    return c == u'[' && quotes == QuotesRead::AndBrackets;
}

// Only for a character that opensQuote has accepted, so whatever is not an apostrophe or a double
// quote is a bracket.
Stretch quotedKind(QChar c)
{
    return c == u'\'' ? Stretch::Literal : c == u'"' ? Stretch::QuotedName : Stretch::BracketedName;
}

}  // namespace

// A bracketed name is a quoted stretch too, so an apostrophe inside
// [O'Brien Name] opens no literal.
void visitStretches(const QString& sql, const std::function<void(Stretch, const QString&)>& visit, QuotesRead quotes)
{
    // Start of the plain text not yet handed out. The pieces come in order without gaps or
    // overlaps, so joining them gives sql again.
    qsizetype plainFrom = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > plainFrom) visit(Stretch::Plain, sql.mid(plainFrom, upTo - plainFrom));
    };
    while (i < n) {
        const QChar c = sql[i];
        const bool quoted = opensQuote(c, quotes);
        qsizetype end = -1;
        if (quoted) {
            end = quotedEnd(sql, i);
            // An unclosed quote takes the rest of the text as one quoted stretch; the caller
            // decides whether that is an error.
            if (end < 0) end = n;
        } else {
            end = commentEnd(sql, i);
        }
        if (end < 0) {
            ++i;
            continue;
        }
        flush(i);
        visit(quoted ? quotedKind(c) : Stretch::Comment, sql.mid(i, end - i));
        i = plainFrom = end;
    }
    flush(n);
}

namespace {

// Comments go to the second callback along with the quoted stretches, so mapOutsideLiterals leaves
// them alone too.
void walkStretches(const QString& sql, const std::function<void(const QString&)>& plain,
                   const std::function<void(const QString&)>& quoted)
{
    visitStretches(sql, [&](Stretch kind, const QString& part) { (kind == Stretch::Plain ? plain : quoted)(part); });
}

}  // namespace

// f gets each plain piece by itself, so a pattern in it cannot match across a quoted stretch or a
// comment.
QString mapOutsideLiterals(const QString& sql, const std::function<QString(const QString&)>& f)
{
    QString out;
    walkStretches(sql, [&](const QString& part) { out += f(part); }, [&](const QString& part) { out += part; });
    return out;
}

// Takes a stretch that starts with "[". An unclosed one reaches the end of the text without its
// "]" and is refused here; whole serves only the message.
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
    // True only directly after a bracketed name, when a plain piece starting with "]" means a
    // doubled bracket.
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
            // [Items] becomes Items, while [Item Name] and [Group] become "Item Name" and "Group".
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
        // The check ignores leading comments, but a statement that is kept keeps them.
        if (!stripLeadingComments(cur).isEmpty()) out << cur.trimmed();
        cur.clear();
    };
    while (i < n) {
        const QChar c = batch[i];
        if (lineStart) {
            // A line reading "GO" ends a batch statement.
            qsizetype e = batch.indexOf(u'\n', i);
            if (e < 0) e = n;
            // The whole line must be GO, in either case; trimming also takes off the carriage
            // return of a Windows line end. Quoted stretches are copied in one step below, so a GO
            // line inside a literal does not cut.
            if (batch.mid(i, e - i).trimmed().compare(QStringLiteral("GO"), Qt::CaseInsensitive) == 0) {
                push();
                // lineStart stays true, so the next line is tested for GO as well.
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

// ASCII letters, digits and underscores, with no digit first. Reserved words pass, as only the
// characters are looked at.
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

// Doubles the apostrophes but adds none around the text: O'Brien gives O''Brien, and the caller
// supplies the outer pair.
QString literalText(const QString& text)
{
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

// The outer apostrophes must go before the doubled ones are joined. '''' (one apostrophe as a
// literal) first becomes '' and then '; joining first would leave nothing.
QString unquotedLiteral(QString literal)
{
    if (literal.endsWith(u'\'')) literal.chop(1);
    if (literal.startsWith(u'\'')) literal.remove(0, 1);
    return literal.replace(QStringLiteral("''"), QStringLiteral("'"));
}

QString quotedIdentifier(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {

// Words either backend reserves, which a name cannot be without quotes
// ("[Group]" of a report's query).
bool isReservedWord(const QString& name)
{
    using namespace Qt::StringLiterals;
    // Entries must be in capitals, since the name is raised to upper case before the lookup.
    static const QSet<QString> words = {
        u"ALL"_s,      u"AND"_s,     u"ANY"_s,     u"AS"_s,         u"ASC"_s,    u"BETWEEN"_s,    u"BY"_s,
        u"CASE"_s,     u"CHECK"_s,   u"COLUMN"_s,  u"CONSTRAINT"_s, u"CREATE"_s, u"DEFAULT"_s,    u"DESC"_s,
        u"DISTINCT"_s, u"ELSE"_s,    u"END"_s,     u"EXCEPT"_s,     u"FOR"_s,    u"FOREIGN"_s,    u"FROM"_s,
        u"GRANT"_s,    u"GROUP"_s,   u"HAVING"_s,  u"IN"_s,         u"INDEX"_s,  u"INTERSECT"_s,  u"INTO"_s,
        u"IS"_s,       u"JOIN"_s,    u"LIMIT"_s,   u"NOT"_s,        u"NULL"_s,   u"OFFSET"_s,     u"ON"_s,
        u"OR"_s,       u"ORDER"_s,   u"PRIMARY"_s, u"REFERENCES"_s, u"SELECT"_s, u"TABLE"_s,      u"THEN"_s,
        u"TO"_s,       u"UNION"_s,   u"UNIQUE"_s,  u"USER"_s,       u"USING"_s,  u"WHEN"_s,       u"WHERE"_s,
        u"WITH"_s};
    return words.contains(name.toUpper());
}

}  // namespace

// Quotes only where needed: PostgreSQL folds an unquoted name to lower case but takes a quoted one
// exactly as written.
QString identifierText(const QString& name)
{
    return isPlainIdentifier(name) && !isReservedWord(name) ? name : quotedIdentifier(name);
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Calls f(i) at each top-level position of sql from `from` on; f returns
// false to stop.
template <typename F>
void eachTopLevel(const QString& sql, qsizetype from, F&& f, QuotesRead quotes = QuotesRead::AndBrackets,
                  bool comments = true)
{
    int depth = 0;
    qsizetype i = from;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (opensQuote(c, quotes)) {
            const qsizetype e = quotedEnd(sql, i);
            // Unlike visitStretches, an unclosed quote ends the walk, so nothing after it is
            // reported.
            if (e < 0) return;
            i = e;
            continue;
        }
        const qsizetype ce = comments ? commentEnd(sql, i) : -1;
        if (ce >= 0) {
            i = ce;
            continue;
        }
        // Depth counts from the starting position, and the parentheses themselves are never passed
        // to f. In "a, f(b, c), d" f sees the commas at 1 and 10, not the one at 6.
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (depth == 0 && !f(i)) return;
        ++i;
    }
}

// The end of keyword's words when they stand at i, else -1.
qsizetype wordsAt(const QString& sql, qsizetype i, const QStringList& words)
{
    // Word boundaries are checked at both ends: "ORDER BY" is found in "order   by" but not in
    // "BORDER BY" or "ORDER BYTES".
    if (i > 0 && isWordChar(sql[i - 1])) return -1;
    qsizetype j = i;
    for (qsizetype w = 0; w < words.size(); ++w) {
        if (w > 0) {
            const qsizetype blank = j;
            while (j < sql.size() && sql[j].isSpace()) ++j;
            // At least one blank must part the words; a comment between them is not accepted.
            if (j == blank) return -1;
        }
        if (sql.mid(j, words[w].size()).compare(words[w], Qt::CaseInsensitive) != 0) return -1;
        j += words[w].size();
    }
    if (j < sql.size() && isWordChar(sql[j])) return -1;
    return j;
}

}  // namespace

// Gives the position of the keyword's first word, counted from the start of sql even when from is
// greater, or -1.
qsizetype findTopLevel(const QString& sql, const QString& keyword, qsizetype from)
{
    const QStringList words = keyword.split(u' ', Qt::SkipEmptyParts);
    qsizetype found = -1;
    eachTopLevel(sql, from, [&](qsizetype i) {
        if (wordsAt(sql, i, words) < 0) return true;
        found = i;
        return false;
    });
    return found;
}

// Items come back trimmed, and empty ones in the middle are kept: "a,,b" gives three. Only an
// empty last item depends on cut.trailingEmpty.
QStringList splitTopLevelList(const QString& sql, QChar separator, ListCut cut)
{
    QStringList out;
    qsizetype start = 0;
    eachTopLevel(
        sql, 0,
        [&](qsizetype i) {
            if (sql[i] == separator) {
                out << sql.mid(start, i - start).trimmed();
                start = i + 1;
            }
            return true;
        },
        cut.quotes, cut.comments);
    const QString last = sql.mid(start).trimmed();
    if (cut.trailingEmpty || !last.isEmpty()) out << last;
    return out;
}

}  // namespace ovik
