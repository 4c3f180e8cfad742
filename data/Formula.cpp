#include "Formula.h"

#include "OvikError.h"
#include "RunState.h"
#include "SqlText.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace ovik::formula {

QString numberToken(const Decimal& value, int decimals)
{
    const QString s = decimals < 0 ? value.toString() : value.toString(decimals);
    return s.startsWith(u'-') ? u'(' + s + u')' : s;
}

QString amountToken(const Decimal& value)
{
    QString s = value.toString(4);
    if (s.startsWith(QStringLiteral("0."))) s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0."))) s.remove(1, 1);
    return u'(' + s + u')';
}

QString textToken(const QString& text)
{
    return literalText(text);
}

QString substitute(QString text, const Replacements& replacements)
{
    for (const auto& [token, replacement] : replacements)
        if (!token.isEmpty()) text.replace(token, replacement, Qt::CaseSensitive);
    return text;
}

namespace {

// Every token of part replaced by what valueOf gives for its cell, in one
// pass: a value put in is not read again, so a cell's text that holds a
// token (or an apostrophe that would end a literal brought in before it)
// cannot reach another cell's value. The longest token at a place wins.
QString replaceTokens(const QString& part, const QList<CellToken>& cells,
                      const std::function<QString(const CellToken&)>& valueOf)
{
    QString firsts;
    for (const CellToken& c : cells)
        if (!c.token.isEmpty() && !firsts.contains(c.token[0])) firsts += c.token[0];
    QString out;
    out.reserve(part.size());
    const qsizetype n = part.size();
    for (qsizetype i = 0; i < n;) {
        if (!firsts.contains(part[i])) {
            out += part[i++];
            continue;
        }
        const CellToken* found = nullptr;
        for (const CellToken& c : cells) {
            if (c.token.isEmpty() || (found && found->token.size() >= c.token.size())) continue;
            if (QStringView(part).mid(i).startsWith(c.token, Qt::CaseSensitive)) found = &c;
        }
        if (!found) {
            out += part[i++];
            continue;
        }
        out += valueOf(*found);
        i += found->token.size();
    }
    return out;
}

}  // namespace

QString substituteCells(const QString& formula, const QList<CellToken>& cells)
{
    auto plain = [&](const QString& part) {
        return replaceTokens(part, cells, [&](const CellToken& c) {
            if (!c.number)
                Raise(err::TypeMismatch, AppTitle,
                      QStringLiteral("%1 holds \"%2\", which is no number. A formula can use that text only "
                                     "in apostrophes ('%1').")
                          .arg(c.token, c.text),
                      QStringLiteral("Formula: ") + formula);
            return *c.number;
        });
    };
    auto literal = [&](const QString& part) {
        return replaceTokens(part, cells, [](const CellToken& c) { return textToken(c.text); });
    };
    // Literals and comments apart; a bracket here is a token, not a name.
    QString out;
    visitStretches(
        formula,
        [&](Stretch kind, const QString& part) {
            out += kind == Stretch::Plain     ? plain(part)
                   : kind == Stretch::Literal ? literal(part)
                                              : part;
        },
        QuotesRead::Apostrophes);
    return out;
}

namespace {

[[noreturn]] void refuse(const QString& why, const QString& text)
{
    Raise(err::Database, AppTitle, why, QStringLiteral("Formula: ") + text);
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool hasCasedLetter(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.toLower() != c.toUpper(); });
}

// --- a % b ---------------------------------------------------------------
// The remainder is the one operator whose result differs between the
// backends, so each "%" of the translated text becomes the dialect's
// remainder of its two operands, found by the precedence of SQL: the left
// operand is the chain of * and / before it, the right one the term after.

struct Tok {
    enum Kind { Space, Operand, Word, Op, Open, Close } kind;
    QString text;
};
using Toks = QList<Tok>;

Toks lex(const QString& s)
{
    Toks out;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        qsizetype e = i + 1;
        Tok::Kind k = Tok::Op;
        if (c.isSpace()) {
            while (e < n && s[e].isSpace()) ++e;
            k = Tok::Space;
        } else if (c == u'\'' || c == u'"') {
            e = quotedEnd(s, i);
            if (e < 0) e = n;
            k = Tok::Operand;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (e < n && (s[e].isDigit() || s[e] == u'.')) ++e;
            if (e < n && (s[e] == u'e' || s[e] == u'E')) {
                qsizetype x = e + 1;
                if (x < n && (s[x] == u'+' || s[x] == u'-')) ++x;
                if (x < n && s[x].isDigit()) {
                    while (x < n && s[x].isDigit()) ++x;
                    e = x;
                }
            }
            k = Tok::Operand;
        } else if (isIdentChar(c)) {
            while (e < n && isIdentChar(s[e])) ++e;
            k = Tok::Word;
        } else if (c == u'(') {
            k = Tok::Open;
        } else if (c == u')') {
            k = Tok::Close;
        } else if (i + 1 < n) {
            static const QStringList twoChar = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                                QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("||"),
                                                QStringLiteral("<<"), QStringLiteral(">>")};
            if (twoChar.contains(s.mid(i, 2))) e = i + 2;
        }
        out.append(Tok{k, s.mid(i, e - i)});
        i = e;
    }
    return out;
}

class Remainders {
public:
    Remainders(Toks toks, const SqlDialect& d) : t_(std::move(toks)), d_(d) {}

    QString rewritten()
    {
        for (qsizetype i = 0; i < t_.size(); ++i) {
            if (!isOp(i, u"%")) continue;
            const qsizetype l = leftOperand(i), r = rightOperand(i);
            if (l < 0 || r < 0) continue;  // left as written: the database judges it
            const QString a = Remainders(t_.mid(l, i - l), d_).rewritten().trimmed();
            const QString b = Remainders(t_.mid(i + 1, r - i), d_).rewritten().trimmed();
            t_.remove(l, r - l + 1);
            t_.insert(l, Tok{Tok::Operand, d_.remainder(a, b)});
            i = l;
        }
        QString s;
        for (const Tok& t : std::as_const(t_)) s += t.text;
        return s;
    }

private:
    static bool isKeyword(const QString& w)
    {
        static const QStringList k = {
            QStringLiteral("AND"),   QStringLiteral("OR"),     QStringLiteral("NOT"),      QStringLiteral("IN"),
            QStringLiteral("IS"),    QStringLiteral("LIKE"),   QStringLiteral("GLOB"),     QStringLiteral("MATCH"),
            QStringLiteral("REGEXP"), QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"), QStringLiteral("CASE"),
            QStringLiteral("WHEN"),  QStringLiteral("THEN"),   QStringLiteral("ELSE"),     QStringLiteral("END"),
            QStringLiteral("AS"),    QStringLiteral("SELECT"), QStringLiteral("FROM"),     QStringLiteral("WHERE"),
            QStringLiteral("EXISTS"), QStringLiteral("ALL"),   QStringLiteral("ANY"),      QStringLiteral("SOME"),
            QStringLiteral("DISTINCT"), QStringLiteral("COLLATE"), QStringLiteral("BY"),   QStringLiteral("HAVING"),
            QStringLiteral("UNION"), QStringLiteral("LIMIT"),  QStringLiteral("ON"),       QStringLiteral("JOIN")};
        return k.contains(w, Qt::CaseInsensitive);
    }
    bool valid(qsizetype i) const { return i >= 0 && i < t_.size(); }
    bool isOp(qsizetype i, QStringView op) const { return valid(i) && t_[i].kind == Tok::Op && t_[i].text == op; }
    bool isWord(qsizetype i, const char* w) const
    {
        return valid(i) && t_[i].kind == Tok::Word && t_[i].text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isName(qsizetype i) const { return valid(i) && t_[i].kind == Tok::Word && !isKeyword(t_[i].text); }
    bool isUnary(qsizetype i) const { return isOp(i, u"-") || isOp(i, u"+") || isOp(i, u"~"); }
    // The last token of an operand: a unary sign after it would be binary.
    bool endsOperand(qsizetype i) const
    {
        return valid(i) && (t_[i].kind == Tok::Operand || t_[i].kind == Tok::Close || isName(i) || isWord(i, "END"));
    }
    qsizetype prev(qsizetype i) const
    {
        for (--i; i >= 0; --i)
            if (t_[i].kind != Tok::Space) return i;
        return -1;
    }
    qsizetype next(qsizetype i) const
    {
        for (++i; i < t_.size(); ++i)
            if (t_[i].kind != Tok::Space) return i;
        return -1;
    }
    // The partner of a bracketing token, walking in direction step.
    qsizetype partner(qsizetype i, int step, bool cases) const
    {
        int depth = 0;
        for (; valid(i); i += step) {
            const bool opens = cases ? isWord(i, step > 0 ? "CASE" : "END") : t_[i].kind == (step > 0 ? Tok::Open : Tok::Close);
            const bool closes = cases ? isWord(i, step > 0 ? "END" : "CASE") : t_[i].kind == (step > 0 ? Tok::Close : Tok::Open);
            if (opens) ++depth;
            if (closes && --depth == 0) return i;
        }
        return -1;
    }
    qsizetype qualifiedBack(qsizetype i) const
    {
        const qsizetype dot = prev(i);
        if (isOp(dot, u".") && (isName(prev(dot)) || (valid(prev(dot)) && t_[prev(dot)].kind == Tok::Operand)))
            return qualifiedBack(prev(dot));
        return i;
    }
    qsizetype primaryBack(qsizetype i) const
    {
        if (!valid(i)) return -1;
        if (t_[i].kind == Tok::Close) {
            const qsizetype open = partner(i, -1, false);
            if (open < 0) return -1;
            return isName(prev(open)) ? qualifiedBack(prev(open)) : open;
        }
        if (isWord(i, "END")) return partner(i, -1, true);
        if (t_[i].kind == Tok::Operand || isName(i)) return qualifiedBack(i);
        return -1;
    }
    qsizetype termBack(qsizetype i) const
    {
        qsizetype start = primaryBack(i);
        while (start >= 0 && isUnary(prev(start)) && !endsOperand(prev(prev(start)))) start = prev(start);
        return start;
    }
    qsizetype leftOperand(qsizetype pct) const
    {
        qsizetype start = termBack(prev(pct));
        while (start >= 0 && (isOp(prev(start), u"*") || isOp(prev(start), u"/"))) start = termBack(prev(prev(start)));
        return start;
    }
    qsizetype qualifiedForward(qsizetype i) const
    {
        const qsizetype dot = next(i);
        if (isOp(dot, u".") && (isName(next(dot)) || (valid(next(dot)) && t_[next(dot)].kind == Tok::Operand)))
            return qualifiedForward(next(dot));
        return i;
    }
    qsizetype rightOperand(qsizetype pct) const
    {
        qsizetype i = next(pct);
        while (isUnary(i)) i = next(i);
        if (!valid(i)) return -1;
        if (t_[i].kind == Tok::Open) return partner(i, 1, false);
        if (isWord(i, "CASE")) return partner(i, 1, true);
        if (isName(i) && valid(next(i)) && t_[next(i)].kind == Tok::Open) return partner(next(i), 1, false);
        if (t_[i].kind == Tok::Operand || isName(i)) return qualifiedForward(i);
        return -1;
    }

    Toks t_;
    const SqlDialect& d_;
};

// What a formula may call: the functions of the builders (arithmetic,
// rounding, text, dates, conversion, conditions) and the aggregates. Words
// followed by "(" that are SQL's own (IN, EXISTS, AS, VALUES ...) are no
// calls; type names appear as calls inside CAST(x AS DECIMAL(12, 2)). The
// rest, above all the server's own functions (pg_sleep,
// pg_terminate_backend, set_config, randomblob, load_extension), is refused:
// a read-only transaction does not stop what they do outside it.
bool isAllowedCall(const QString& name)
{
    static const QSet<QString> allowed = {
        // arithmetic and rounding
        u"ABS"_s, u"CEILING"_s, u"CEIL"_s, u"FLOOR"_s, u"ROUND"_s, u"TRUNC"_s, u"SIGN"_s, u"POWER"_s, u"SQRT"_s,
        u"EXP"_s, u"LOG"_s, u"LOG10"_s, u"LN"_s, u"MOD"_s, u"PI"_s, u"SQUARE"_s, u"GREATEST"_s, u"LEAST"_s,
        // text
        u"LEN"_s, u"LENGTH"_s, u"UPPER"_s, u"LOWER"_s, u"TRIM"_s, u"LTRIM"_s, u"RTRIM"_s, u"SUBSTRING"_s, u"SUBSTR"_s,
        u"LEFT"_s, u"RIGHT"_s, u"REPLACE"_s, u"INSTR"_s, u"CHARINDEX"_s, u"STRPOS"_s, u"CONCAT"_s,
        // dates
        u"DATE"_s, u"YEAR"_s, u"MONTH"_s, u"DAY"_s, u"EXTRACT"_s, u"DATE_PART"_s, u"STRFTIME"_s, u"JULIANDAY"_s,
        u"DATEDIFF"_s, u"DATEADD"_s, u"DATEPART"_s, u"TO_CHAR"_s,
        // conversion and conditions
        u"CAST"_s, u"COALESCE"_s, u"NULLIF"_s, u"ISNULL"_s, u"IFNULL"_s, u"IIF"_s,
        // aggregates
        u"SUM"_s, u"AVG"_s, u"MIN"_s, u"MAX"_s, u"COUNT"_s, u"TOTAL"_s,
        // type names inside CAST
        u"DECIMAL"_s, u"NUMERIC"_s, u"VARCHAR"_s, u"NVARCHAR"_s, u"CHAR"_s, u"NCHAR"_s, u"CHARACTER"_s,
        // SQL's own words that precede a parenthesis
        u"AS"_s, u"IN"_s, u"EXISTS"_s, u"ANY"_s, u"ALL"_s, u"SOME"_s, u"AND"_s, u"OR"_s, u"NOT"_s, u"WHEN"_s,
        u"THEN"_s, u"ELSE"_s, u"CASE"_s, u"SELECT"_s, u"FROM"_s, u"WHERE"_s, u"ON"_s, u"JOIN"_s, u"BETWEEN"_s,
        u"LIKE"_s, u"UNION"_s, u"INTERSECT"_s, u"EXCEPT"_s, u"USING"_s, u"VALUES"_s, u"BY"_s, u"HAVING"_s, u"IS"_s,
        u"DISTINCT"_s, u"LIMIT"_s, u"OFFSET"_s, u"ESCAPE"_s, u"WITH"_s, u"RECURSIVE"_s, u"OVER"_s};
    return allowed.contains(name.toUpper());
}

// The server's own catalogue and the database file's: not the year's data.
bool isSystemName(const QString& name)
{
    for (const char* prefix : {"pg_", "sqlite_", "information_schema"})
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) return true;
    return false;
}

QString unquotedName(const Tok& t)
{
    if (t.kind == Tok::Word) return t.text;
    return t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// Calls whose result can be many times longer than their arguments. Nested,
// they multiply: eight REPLACEs that each make a text ten times longer build
// 10^9 letters out of a short formula, past PostgreSQL's time limit.
bool buildsText(const QString& name)
{
    static const QSet<QString> builders = {u"REPLACE"_s, u"CONCAT"_s,  u"CONCAT_WS"_s, u"LPAD"_s,     u"RPAD"_s,
                                           u"REPEAT"_s,  u"REPLICATE"_s, u"SPACE"_s,   u"TRANSLATE"_s, u"OVERLAY"_s,
                                           u"STUFF"_s,   u"PRINTF"_s,  u"FORMAT"_s,    u"STRING_AGG"_s, u"GROUP_CONCAT"_s};
    return builders.contains(name.toUpper());
}

// Text-building calls inside one another, at most.
constexpr int kTextCallDepth = 3;

// Every call of the translated text on the allow-list, no name of the
// server's or the file's own tables, and text-building calls nested at most
// kTextCallDepth deep.
void checkNames(const QString& translated, const QString& text, const QString& what)
{
    const Toks toks = lex(translated);
    QList<bool> opened;  // per open parenthesis: whether a text-building call opened it
    int textDepth = 0;
    bool builderNext = false;  // the next "(" opens a text-building call
    for (qsizetype i = 0; i < toks.size(); ++i) {
        const Tok& t = toks[i];
        if (t.kind == Tok::Open) {
            opened << builderNext;
            if (builderNext && ++textDepth > kTextCallDepth)
                refuse(QStringLiteral("The %1 nests text-building calls such as \"REPLACE\" more than %2 deep, "
                                      "which formulas and lists may not do.")
                           .arg(what)
                           .arg(kTextCallDepth),
                       text);
            builderNext = false;
            continue;
        }
        if (t.kind == Tok::Close) {
            if (!opened.isEmpty() && opened.takeLast()) --textDepth;
            continue;
        }
        if (t.kind != Tok::Space) builderNext = false;
        const bool name = t.kind == Tok::Word || (t.kind == Tok::Operand && t.text.startsWith(u'"'));
        if (!name) continue;
        const QString n = unquotedName(t);
        if (isSystemName(n))
            refuse(QStringLiteral("The %1 names \"%2\", which is none of the year's tables.").arg(what, n), text);
        qsizetype j = i + 1;
        while (j < toks.size() && toks[j].kind == Tok::Space) ++j;
        if (j < toks.size() && toks[j].kind == Tok::Open && !isAllowedCall(n))
            refuse(QStringLiteral("The %1 calls \"%2\", which formulas and lists may not use.").arg(what, n), text);
        builderNext = j < toks.size() && toks[j].kind == Tok::Open && buildsText(n);
    }
}

// The text as the backend is to read it. It is written anew from what was
// read: literals with only doubled apostrophes in them, no comments, no
// character that one backend lexes differently from the other (dollar
// quotes, parameters, backticks), so that the database cannot see a second
// statement where this scan saw a literal. Texts compare without regard to
// case; "!>" and "!<" become "<=" and ">="; "%" keeps fractions. asWritten
// keeps texts and "%" as they are, for a statement stored as written.
QString translate(const QString& text, const SqlDialect& d, const QString& what, bool asWritten = false)
{
    QString out;
    out.reserve(text.size() + 16);
    bool ended = false;      // a ";" closed the expression: only blanks may follow
    bool lastPlain = false;  // the last character written was copied from plain text
    auto separated = [&](const QString& piece) {
        if (!out.isEmpty() && isIdentChar(out.back())) out += u' ';
        out += piece;
        lastPlain = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            out += c;
            lastPlain = false;
            ++i;
            continue;
        }
        if (c == u'-' && next == u'-') {
            while (i < n && text[i] != u'\n' && text[i] != u'\r') ++i;
            out += u' ';
            lastPlain = false;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype e = text.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            out += u' ';
            lastPlain = false;
            continue;
        }
        if (ended)
            refuse(QStringLiteral("The %1 holds more than one statement: a \";\" may only end it.").arg(what), text);
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            refuse(QStringLiteral("The %1 holds a control character.").arg(what), text);
        switch (c.unicode()) {
        case '\'': {
            const qsizetype e = quotedEnd(text, i);
            if (e < 0) refuse(QStringLiteral("A text in apostrophes in the %1 does not close.").arg(what), text);
            // N'...' (a national text elsewhere) is a plain text here.
            if (lastPlain && (out.back() == u'N' || out.back() == u'n') &&
                (out.size() == 1 || !isIdentChar(out[out.size() - 2])))
                out.chop(1);
            const QString literal = text.mid(i, e - i);
            separated(!asWritten && hasCasedLetter(literal) ? d.caseInsensitiveText(literal) : literal);
            i = e;
            continue;
        }
        case '"': {
            const qsizetype e = quotedEnd(text, i);
            if (e < 0) refuse(QStringLiteral("A name in double quotes in the %1 does not close.").arg(what), text);
            separated(text.mid(i, e - i));
            i = e;
            continue;
        }
        case '[': {
            // A bracketed name: a token nobody replaced, or a column of a
            // subquery. It goes on as a name both backends read alike.
            const qsizetype e = quotedEnd(text, i);
            if (e < 0) refuse(QStringLiteral("A \"[\" in the %1 does not close.").arg(what), text);
            if (e < n && text[e] == u']') refuse(QStringLiteral("A name in brackets in the %1 holds \"]\".").arg(what), text);
            separated(identifierText(text.mid(i + 1, e - i - 2)));
            i = e;
            continue;
        }
        case ';':
            ended = true;
            lastPlain = false;
            ++i;
            continue;
        case '!':
            if (next == u'>' || next == u'<') {
                out += next == u'>' ? QStringLiteral("<=") : QStringLiteral(">=");
                lastPlain = false;
                i += 2;
                continue;
            }
            break;
        case '$':
        case '?':
        case ':':
        case '@':
        case '#':
        case '`':
        case '\\':
            refuse(QStringLiteral("The %1 holds \"%2\", which formulas cannot use outside a text in apostrophes.")
                       .arg(what, QString(c)),
                   text);
        default:
            break;
        }
        out += c;
        lastPlain = true;
        ++i;
    }
    if (out.trimmed().isEmpty()) refuse(QStringLiteral("The %1 is empty.").arg(what), text);
    checkNames(out, text, what);
    return !asWritten && out.contains(u'%') ? Remainders(lex(out), d).rewritten() : out;
}

}  // namespace

QString formulaStatement(const QString& expression, const SqlDialect& dialect)
{
    return QStringLiteral("Select ") + translate(expression, dialect, QStringLiteral("formula")) +
           QStringLiteral(" as FORMULAAMOUNT");
}

void checkQuery(const QString& sql, const SqlDialect& dialect)
{
    translate(sql, dialect, QStringLiteral("list query"));
}

QString checkedQuery(const QString& sql, const SqlDialect& dialect)
{
    return translate(sql, dialect, QStringLiteral("query"), true);
}

QString conditionStatement(const QString& condition, const SqlDialect& dialect)
{
    return QStringLiteral("Select 1 as RetVal where ") + translate(condition, dialect, QStringLiteral("condition"));
}

namespace {

// Runs on the read-only companion of a connection, so that no formula can
// change data and no failure touches a transaction open on the connection.
// PostgreSQL takes a read-only transaction besides, since a select can call
// functions, and rolls it back, which also undoes any setting a function
// changed on the way.
class ReadOnlyRun {
public:
    explicit ReadOnlyRun(const DbConn& base) : ro_(readOnlyCompanion(base))
    {
        if (ro_.backend() != Backend::PostgreSQL) return;
        ro_.exec(QStringLiteral("BEGIN READ ONLY"));
        open_ = true;
    }
    ~ReadOnlyRun()
    {
        if (!open_) return;
        try {
            ro_.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // A lost connection has nothing to undo.
        }
    }
    ReadOnlyRun(const ReadOnlyRun&) = delete;
    ReadOnlyRun& operator=(const ReadOnlyRun&) = delete;

    const DbConn& conn() const { return ro_; }

    // Whether the statement gives a row; the first row's value of column
    // `column` into value when it does.
    bool firstRow(const QString& sql, const QString& column, QVariant* value) const
    {
        QSqlQuery q = ro_.exec(sql);
        if (!q.next()) {
            if (q.lastError().isValid()) ro_.raise(q.lastError(), sql);
            return false;
        }
        if (value) {
            const int col = q.record().indexOf(column);
            if (col < 0)
                Raise(err::Database, AppTitle,
                      QStringLiteral("The formula gives no column %1.").arg(column), QStringLiteral("SQL: ") + sql);
            *value = q.value(col);
        }
        return true;
    }

private:
    DbConn ro_;
    bool open_ = false;
};

// SQLite computes decimal formulas in doubles ((.2900)*100 gives
// 28.999999999999996) where PostgreSQL computes exactly. Rounding every
// result to the 15 significant digits a double holds, and at most 9
// decimals, makes both give 29. An amount of 14 digits and more keeps the
// company's amount decimals all the same.
Decimal settle(const Decimal& d)
{
    if (d.isWhole()) return d;
    const QString whole = d.abs().integerPart().toString();
    const int intDigits = whole == u"0" ? 0 : static_cast<int>(whole.size());
    const int amountDecimals = std::clamp(rs().opt.op_var_AmtScale, 0, 9);
    return d.round(std::clamp(15 - intDigits, amountDecimals, 9));
}

Decimal resultNumber(const QVariant& v, const QString& sql)
{
    if (!v.isValid() || v.isNull())
        Raise(err::InvalidUse, AppTitle,
              QStringLiteral("The formula gives no value (NULL), as a division by zero does."),
              QStringLiteral("SQL: ") + sql);
    if (isNumberType(v) || v.typeId() == QMetaType::Bool) return settle(Decimal::fromVariant(v));
    const QString text = v.toString();
    const auto d = Decimal::parse(text);
    if (!d) {
        // The message box shows the start of the text; the log keeps it whole.
        constexpr qsizetype kShown = 60;
        const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
        Raise(err::TypeMismatch, AppTitle, QStringLiteral("The formula gives \"%1\", which is no number.").arg(shown),
              QStringLiteral("Result: ") + text + QStringLiteral("\nSQL: ") + sql);
    }
    return settle(*d);
}

}  // namespace

}  // namespace ovik::formula

namespace {
ovik::Decimal evalFormula(const QString& expression, const ovik::DbConn& conn);
bool evalCondition(const QString& condition, const ovik::DbConn& conn);
}  // namespace

namespace modData {

using namespace ovik;

namespace {

// The companion's guards stop a statement with the database's own words;
// the user is told what happened, the log keeps the formula.
template <typename F>
auto limited(const QString& text, F f)
{
    try {
        return f();
    } catch (const OvikException& e) {
        const QString& code = e.info().code;
        QString why;
        if (code == u"9" || code == u"57014")
            why = QStringLiteral("The formula took too long and was stopped.");
        else if (code == u"18" || code == u"54000")
            why = QStringLiteral("The formula builds a text that is too long.");
        if (why.isEmpty()) throw;
        Raise(err::Database, AppTitle, why, QStringLiteral("Formula: ") + text + u'\n' + e.info().detail, code);
    }
}

}  // namespace

Decimal EvalFormula(const QString& expression, const DbConn& conn)
{
    return limited(expression, [&] { return evalFormula(expression, conn); });
}

bool EvalCondition(const QString& condition, const DbConn& conn)
{
    return limited(condition, [&] { return evalCondition(condition, conn); });
}

QList<Decimal> EvalFormulas(const QStringList& expressions, const DbConn& conn)
{
    QList<Decimal> values(expressions.size());
    formula::evalEach(expressions, conn, [&values](qsizetype i, const Decimal& v) { values[i] = v; });
    return values;
}

}  // namespace modData

namespace {

using namespace ovik;

Decimal evalFormula(const QString& expression, const DbConn& conn)
{
    formula::ReadOnlyRun run(conn);
    const QString sql = formula::formulaStatement(expression, run.conn().dialect());
    QVariant v;
    if (!run.firstRow(sql, QStringLiteral("FORMULAAMOUNT"), &v)) return Decimal();
    return formula::resultNumber(v, sql);
}

// Whether a translated formula is one value inside "(" ... ")": its
// parentheses close in order and no comma stands outside them, so that it
// can share a select list without lending another formula a column.
bool standsAlone(const QString& text)
{
    int depth = 0;
    bool balanced = true;
    mapOutsideLiterals(text, [&](const QString& part) {
        for (const QChar c : part) {
            if (c == u'(') ++depth;
            else if (c == u')' && --depth < 0) balanced = false;
        }
        return part;
    });
    return balanced && depth == 0 && splitTopLevelList(text).size() == 1;
}

constexpr qsizetype kFormulasPerStatement = 500;

// One statement for a chunk of distinct formulas; false when it cannot be
// built or run, or a value is refused: the caller then runs them one by one.
bool evalChunk(const QStringList& chunk, const DbConn& conn, QList<Decimal>& out)
{
    formula::ReadOnlyRun run(conn);
    QString sql = QStringLiteral("Select ");
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        QString text;
        try {
            text = formula::translate(chunk[i], run.conn().dialect(), QStringLiteral("formula"));
        } catch (const OvikException&) {
            return false;
        }
        if (!standsAlone(text)) return false;
        if (i > 0) sql += QStringLiteral(", ");
        sql += u'(' + text + QStringLiteral(") as F") + QString::number(i + 1);
    }
    try {
        QSqlQuery q = run.conn().exec(sql);
        if (!q.next()) return false;
        if (q.record().count() != chunk.size()) return false;
        out.clear();
        for (qsizetype i = 0; i < chunk.size(); ++i) out << formula::resultNumber(q.value(static_cast<int>(i)), sql);
    } catch (const OvikException&) {
        return false;
    }
    return true;
}

bool evalCondition(const QString& condition, const DbConn& conn)
{
    formula::ReadOnlyRun run(conn);
    const QString text = formula::translate(condition, run.conn().dialect(), QStringLiteral("condition"));
    const QString sql = QStringLiteral("Select 1 as RetVal where ") + text;
    if (run.firstRow(sql, {}, nullptr)) return true;
    // No row: false, or unknown. SQLite makes a division by zero unknown
    // where the other backends refuse it, so unknown counts as a failure.
    if (run.firstRow(QStringLiteral("Select 1 as RetVal where (") + text + QStringLiteral(") IS NULL"), {}, nullptr))
        Raise(err::InvalidUse, AppTitle,
              QStringLiteral("The condition is neither true nor false (NULL), as with a division by zero."),
              QStringLiteral("SQL: ") + sql);
    return false;
}

}  // namespace

namespace ovik::formula {

void evalEach(const QStringList& expressions, const DbConn& conn,
              const std::function<void(qsizetype index, const Decimal& value)>& take)
{
    // The distinct formulas in their first order, and which one each is.
    QStringList distinct;
    QHash<QString, qsizetype> slot;
    QList<qsizetype> of;
    of.reserve(expressions.size());
    for (const QString& e : expressions) {
        auto it = slot.constFind(e);
        if (it == slot.constEnd()) it = slot.insert(e, distinct.size());
        if (*it == distinct.size()) distinct << e;
        of << *it;
    }
    QList<Decimal> values;
    values.reserve(distinct.size());
    qsizetype next = 0;
    // Hands on every result known so far, in the expressions' order.
    auto handOn = [&] {
        while (next < expressions.size() && of[next] < values.size()) {
            take(next, values[of[next]]);
            ++next;
        }
    };
    for (qsizetype from = 0; from < distinct.size(); from += kFormulasPerStatement) {
        const QStringList chunk = distinct.mid(from, kFormulasPerStatement);
        QList<Decimal> got;
        if (evalChunk(chunk, conn, got)) {
            values << got;
            handOn();
            continue;
        }
        // One by one: whatever raises is that formula's own error, after
        // what came before it was handed on.
        for (const QString& e : chunk) {
            values << modData::EvalFormula(e, conn);
            handOn();
        }
    }
    handOn();
}

namespace {

// numberToken's output: digits with a point and a sign at most, a negative
// one in parentheses. Nothing else is written into the statement.
bool isNumberToken(const QString& t)
{
    qsizetype i = 0, e = t.size();
    if (t.startsWith(QStringLiteral("(-")) && t.endsWith(u')')) {
        i = 2;
        --e;
    }
    bool digit = false, point = false;
    for (; i < e; ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') digit = true;
        else if (c == u'.' && !point) point = true;
        else return false;
    }
    return digit;
}

// Rows a statement: its text grows with them, its plan does not.
constexpr qsizetype kRowsPerStatement = 1000;

}  // namespace

bool evalOverRows(const QString& shape, const QStringList& tokens, const QList<QStringList>& rows, const DbConn& conn,
                  const std::function<void(qsizetype row, const Decimal& value)>& take)
{
    // PostgreSQL types a VALUES column by all its rows together, so 5 / 2
    // would divide as numeric there once another row held a fraction.
    if (conn.backend() != Backend::SQLite || rows.isEmpty()) return false;
    // The rows' columns are column1, column2 ...: a formula naming any such
    // name would read them.
    if (shape.contains(QStringLiteral("column"), Qt::CaseInsensitive)) return false;
    QString named = shape;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const QString& token = tokens[k];
        if (token.isEmpty()) return false;
        const QString column = QStringLiteral("column") + QString::number(k + 2);
        for (qsizetype at = named.indexOf(token); at >= 0; at = named.indexOf(token, at)) {
            // A token run into a word, a number or another token would
            // read differently as a column than as the number put there.
            const QChar before = at > 0 ? named[at - 1] : QChar(u' ');
            const qsizetype end = at + token.size();
            const QChar after = end < named.size() ? named[end] : QChar(u' ');
            auto joins = [](QChar c) { return isIdentChar(c) || c == u'.' || c == u'[' || c == u']' || c == u'"'; };
            if (joins(before) || joins(after)) return false;
            named.replace(at, token.size(), column);
            at += column.size();
        }
    }
    QString expr;
    try {
        expr = translate(named, conn.dialect(), QStringLiteral("formula"));
    } catch (const OvikException&) {
        return false;
    }
    if (!standsAlone(expr)) return false;
    for (const QStringList& r : rows) {
        if (r.size() != tokens.size()) return false;
        for (const QString& v : r)
            if (!isNumberToken(v)) return false;
    }
    ReadOnlyRun run(conn);
    const QString head = QStringLiteral("Select column1, (") + expr + QStringLiteral(") From (Values ");
    for (qsizetype from = 0; from < rows.size(); from += kRowsPerStatement) {
        const qsizetype to = std::min(rows.size(), from + kRowsPerStatement);
        QString sql = head;
        for (qsizetype i = from; i < to; ++i) {
            if (i > from) sql += QStringLiteral(", ");
            sql += u'(' + QString::number(i);
            for (const QString& v : rows[i]) sql += QStringLiteral(", ") + v;
            sql += u')';
        }
        sql += u')';
        try {
            QSqlQuery q = run.conn().exec(sql);
            while (q.next()) {
                const qsizetype i = q.value(0).toLongLong();
                if (i < from || i >= to) continue;
                try {
                    take(i, resultNumber(q.value(1), sql));
                } catch (const OvikException&) {
                    // Left to the caller, whose text gives the error.
                }
            }
        } catch (const OvikException&) {
            // These rows are left to the caller.
        }
    }
    return true;
}

}  // namespace ovik::formula
