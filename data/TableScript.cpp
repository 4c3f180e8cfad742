/*
 * Turns stored creation scripts into statements a backend can run, refusing whatever does not fit
 * a narrow grammar. A table script is cut into tokens, walked by a recursive-descent reader into a
 * TableScript, and written anew from those parts, so no stretch of the original text is run as it
 * stands. A view keeps its SELECT as text, which must therefore come through the query check
 * unchanged. Inside the table reading a refusal travels as a Failed exception; callers of both
 * readers get nullopt and a short reason instead. Read first, then pass the result to the matching
 * statements function.
 */
#include "TableScript.h"

#include "Formula.h"
#include "OvikError.h"
#include "SqlDialect.h"
#include "SqlText.h"

#include <QRegularExpression>

namespace ovik {

namespace {

struct Token {
    enum Kind { Word, Number, Text, Punct, End } kind = End;
    // A number or text as written, apostrophes included, so that a default can be put back
    // unchanged; a word has lost its quotes or brackets, and End has no text.
    QString text;
};

// The types a snapshot declares, as the dialects map them.
bool isKnownType(const QString& base)
{
    // Compared with the lowercased name, so a new entry must be in lower case or it will never
    // match.
    static const QStringList types{
        QStringLiteral("nvarchar"), QStringLiteral("varchar"),   QStringLiteral("nchar"),    QStringLiteral("char"),
        QStringLiteral("ntext"),    QStringLiteral("text"),      QStringLiteral("sysname"),  QStringLiteral("uniqueidentifier"),
        QStringLiteral("xml"),      QStringLiteral("int"),       QStringLiteral("integer"),  QStringLiteral("smallint"),
        QStringLiteral("tinyint"),  QStringLiteral("bit"),       QStringLiteral("bigint"),   QStringLiteral("datetime"),
        QStringLiteral("smalldatetime"), QStringLiteral("datetime2"), QStringLiteral("date"), QStringLiteral("time"),
        QStringLiteral("money"),    QStringLiteral("smallmoney"), QStringLiteral("decimal"), QStringLiteral("numeric"),
        QStringLiteral("float"),    QStringLiteral("double"),    QStringLiteral("real"),     QStringLiteral("image"),
        QStringLiteral("varbinary"), QStringLiteral("binary"),   QStringLiteral("blob"),     QStringLiteral("boolean")};
    return types.contains(base.toLower());
}

// Carries the reason for a refusal from any depth of the table reading up to readTableScript,
// which catches it; why is a phrase such as "a comment" or "the type foo".
class Failed {
public:
    explicit Failed(QString why) : why(std::move(why)) {}
    QString why;
};

// The script as words, numbers, texts and punctuation. A name in quotes
// or brackets becomes the word it holds, and must be a plain one; a
// comment or any other character stops the reading.
QList<Token> tokens(const QString& s)
{
    QList<Token> out;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Has to come before the punctuation below, which would take the "--" of a comment for two
        // minus signs.
        if (commentEnd(s, i) >= 0) throw Failed(QStringLiteral("a comment"));
        if (c == u'\'' || c == u'"' || c == u'[') {
            const qsizetype e = quotedEnd(s, i);
            if (e < 0) throw Failed(QStringLiteral("a quote that does not close"));
            // e is the position after the closing mark: for [Qty] at i = 10, e is 15 and the inner
            // text is the 3 characters from 11.
            const QString inner = s.mid(i + 1, e - i - 2);
            if (c == u'\'') {
                out.append({Token::Text, s.mid(i, e - i)});
            } else {
                // The brackets are dropped for good and the statements write names bare, so a name
                // with a space, say, could not be written back.
                if (!isPlainIdentifier(inner)) throw Failed(QStringLiteral("the name ") + s.mid(i, e - i));
                out.append({Token::Word, inner});
            }
            i = e;
            continue;
        }
        // Reads 12, 12.5, 12. and .5; a sign is a token of its own, joined to the number in
        // constant().
        if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            qsizetype e = i;
            while (e < n && s[e].isDigit()) ++e;
            if (e < n && s[e] == u'.') {
                ++e;
                while (e < n && s[e].isDigit()) ++e;
            }
            // Without this, 0x10 or 1e5 would split into a number and a word; the reason shows the
            // number up to the offending letter, "the number 0x".
            if (e < n && (s[e].isLetter() || s[e] == u'_')) throw Failed(QStringLiteral("the number ") + s.mid(i, e - i + 1));
            out.append({Token::Number, s.mid(i, e - i)});
            i = e;
            continue;
        }
        if ((c.isLetter() && c.unicode() < 0x80) || c == u'_') {
            qsizetype e = i;
            while (e < n && ((s[e].isLetterOrNumber() && s[e].unicode() < 0x80) || s[e] == u'_')) ++e;
            // A text right after a word (E'...', N'...') is read otherwise by one backend.
            if (e < n && s[e] == u'\'') throw Failed(QStringLiteral("the text ") + s.mid(i, e - i + 1) + QStringLiteral("..."));
            out.append({Token::Word, s.mid(i, e - i)});
            i = e;
            continue;
        }
        if (c == u'(' || c == u')' || c == u',' || c == u';' || c == u'-' || c == u'+') {
            out.append({Token::Punct, QString(c)});
            ++i;
            continue;
        }
        // The dot of dbo.Item ends up here, as it has no digit after it, so a table name with a
        // schema prefix is refused; so are operators such as * and =.
        throw Failed(QStringLiteral("\"") + QString(c) + u'"');
    }
    // The closing End token keeps the list from being empty, which Reader::peek relies on.
    out.append({Token::End, QString()});
    return out;
}

// A cursor over the tokens. The take... methods advance only on a match and say whether they did;
// word, punct and name demand a match and throw otherwise.
class Reader {
public:
    explicit Reader(QList<Token> t) : t_(std::move(t)) {}

    // Looking past the last token gives End again, so a look-ahead needs no bounds check.
    const Token& peek(int ahead = 0) const { return t_[qMin<qsizetype>(i_ + ahead, t_.size() - 1)]; }
    bool atEnd() const { return peek().kind == Token::End; }
    bool isWord(const char* w, int ahead = 0) const
    {
        return peek(ahead).kind == Token::Word && peek(ahead).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isPunct(char p) const { return peek().kind == Token::Punct && peek().text == QChar::fromLatin1(p); }
    bool takeWord(const char* w)
    {
        if (!isWord(w)) return false;
        ++i_;
        return true;
    }
    bool takePunct(char p)
    {
        if (!isPunct(p)) return false;
        ++i_;
        return true;
    }
    void word(const char* w)
    {
        if (!takeWord(w)) unexpected();
    }
    void punct(char p)
    {
        if (!takePunct(p)) unexpected();
    }
    QString name()
    {
        // Bare words reach this point unchecked, unlike quoted ones, so the identifier test is
        // made here for both.
        if (peek().kind != Token::Word || !isPlainIdentifier(peek().text)) unexpected();
        return t_[i_++].text;
    }
    // Has no bounds check: call it only after peek has shown a token other than End.
    Token take() { return t_[i_++]; }
    [[noreturn]] void unexpected() const
    {
        throw Failed(atEnd() ? QStringLiteral("an end too early") : QStringLiteral("\"") + peek().text + u'"');
    }

private:
    QList<Token> t_;
    qsizetype i_ = 0;
};

// CHECK and FOREIGN are listed although constraint() does not accept them: it then refuses them by
// name, where column() would take FOREIGN for a column and KEY for its type.
bool isKeyWord(const Reader& r)
{
    return r.isWord("CONSTRAINT") || r.isWord("PRIMARY") || r.isWord("UNIQUE") || r.isWord("CHECK") ||
           r.isWord("FOREIGN");
}

// "(a, b DESC)": columns of the table.
QStringList columnList(Reader& r, const TableScript& t, bool orders)
{
    QStringList out;
    r.punct('(');
    do {
        const QString c = r.name();
        bool known = false;
        for (const TableScript::Column& col : t.columns) known = known || col.name.compare(c, Qt::CaseInsensitive) == 0;
        // Checked against the columns read so far, which is why readScript lets no column follow a
        // constraint.
        if (!known) throw Failed(QStringLiteral("the column ") + c + QStringLiteral(", which the table does not have"));
        QString item = c;
        // With orders false, a DESC is left unread and the closing parenthesis below fails on it,
        // so a key constraint cannot carry a direction.
        if (orders && (r.isWord("ASC") || r.isWord("DESC"))) item += u' ' + r.take().text.toUpper();
        out << item;
    } while (r.takePunct(','));
    r.punct(')');
    return out;
}

// A constant: a number with its sign, a text in apostrophes, NULL, TRUE,
// FALSE or the current date and time; parentheses around it kept.
QString constant(Reader& r)
{
    // Recursion keeps the nesting: ((0)) comes back as ((0)), and an unbalanced one fails at the
    // punct call.
    if (r.takePunct('(')) {
        const QString inner = constant(r);
        r.punct(')');
        return u'(' + inner + u')';
    }
    QString sign;
    if (r.isPunct('-') || r.isPunct('+')) sign = r.take().text;
    const Token& t = r.peek();
    if (t.kind == Token::Number) return sign + r.take().text;
    // A sign belongs to a number only: -5 passes, while -'a', -NULL and -(5) are refused.
    if (!sign.isEmpty()) r.unexpected();
    if (t.kind == Token::Text) return r.take().text;
    for (const char* w : {"NULL", "TRUE", "FALSE", "CURRENT_TIMESTAMP", "CURRENT_DATE", "CURRENT_TIME"})
        if (r.isWord(w) && !(r.peek(1).kind == Token::Punct && r.peek(1).text == u"(")) return r.take().text.toUpper();
    r.unexpected();
}

// Reads one definition and stops before the comma or parenthesis that ends it, which readScript
// consumes.
TableScript::Column column(Reader& r)
{
    TableScript::Column c;
    c.name = r.name();
    QString type = r.name();
    if (!isKnownType(type)) throw Failed(QStringLiteral("the type ") + type);
    if (type.compare(QStringLiteral("double"), Qt::CaseInsensitive) == 0 && r.takeWord("PRECISION"))
        type += QStringLiteral(" precision");
    // At most two arguments, whole numbers or MAX: decimal(19, 4) becomes decimal(19,4) and
    // nvarchar(MAX) becomes nvarchar(max). After the second one a further comma is not taken, so
    // the closing parenthesis fails.
    if (r.takePunct('(')) {
        QStringList args;
        do {
            if (r.peek().kind == Token::Number && !r.peek().text.contains(u'.')) args << r.take().text;
            else if (r.isWord("MAX")) args << r.take().text.toLower();
            else r.unexpected();
        } while (args.size() < 2 && r.takePunct(','));
        r.punct(')');
        type += u'(' + args.join(u',') + u')';
    }
    c.declared = type;
    // The clauses may come in any order; a lone NULL changes nothing, as notNull starts out false.
    for (;;) {
        if (r.takeWord("NOT")) {
            r.word("NULL");
            c.notNull = true;
        } else if (r.takeWord("NULL")) {
        } else if (r.takeWord("DEFAULT")) {
            c.defaultValue = constant(r);
        } else {
            break;
        }
    }
    // A clause outside these, such as IDENTITY or COLLATE, ends the loop and is named in the
    // refusal here.
    if (!r.isPunct(',') && !r.isPunct(')')) r.unexpected();
    return c;
}

TableScript::Key constraint(Reader& r, const TableScript& t)
{
    TableScript::Key k;
    if (r.takeWord("CONSTRAINT")) k.name = r.name();
    if (r.takeWord("PRIMARY")) {
        r.word("KEY");
        // A primary key is flagged unique as well, so code that tells the two apart must test
        // primary first, as tableStatements does.
        k.primary = k.unique = true;
    } else if (r.takeWord("UNIQUE")) {
        k.unique = true;
    } else {
        r.unexpected();
    }
    k.columns = columnList(r, t, false);
    return k;
}

TableScript readScript(const QString& script, const QString& name)
{
    Reader r(tokens(script));
    TableScript t;
    r.word("CREATE");
    r.word("TABLE");
    t.table = r.name();
    // Case is ignored, but the script's own spelling is kept and used in the statements.
    if (t.table.compare(name, Qt::CaseInsensitive) != 0) throw Failed(QStringLiteral("the table ") + t.table);
    r.punct('(');
    do {
        if (isKeyWord(r)) {
            t.constraints << constraint(r, t);
        } else {
            if (!t.constraints.isEmpty()) r.unexpected();
            t.columns << column(r);
        }
    } while (r.takePunct(','));
    r.punct(')');
    if (t.columns.isEmpty()) throw Failed(QStringLiteral("no column"));
    // A semicolon is needed before each index, and one at the very end is allowed; two in a row
    // fail, since CREATE must follow.
    while (r.takePunct(';')) {
        if (r.atEnd()) break;
        r.word("CREATE");
        TableScript::Key k;
        k.unique = r.takeWord("UNIQUE");
        r.word("INDEX");
        k.name = r.name();
        r.word("ON");
        const QString on = r.name();
        if (on.compare(name, Qt::CaseInsensitive) != 0) throw Failed(QStringLiteral("an index on ") + on);
        k.columns = columnList(r, t, true);
        t.indexes << k;
    }
    // Catches text after the last statement that no semicolon introduces.
    if (!r.atEnd()) r.unexpected();
    return t;
}

QString keyColumns(const QStringList& columns)
{
    return u'(' + columns.join(QStringLiteral(", ")) + u')';
}

}  // namespace

// Only Failed becomes nullopt; other exceptions pass through. fault is written on a refusal alone
// and may be null.
std::optional<TableScript> readTableScript(const QString& script, const QString& name, QString* fault)
{
    try {
        return readScript(script, name);
    } catch (const Failed& f) {
        if (fault) *fault = f.why;
        return std::nullopt;
    }
}

QStringList tableStatements(const TableScript& t, const SqlDialect& d)
{
    // A column Qty of decimal(19,4), not null, default 0, gives "Qty decimal(19,4) NOT NULL
    // DEFAULT 0".
    QStringList items;
    for (const TableScript::Column& c : t.columns)
        items << c.name + u' ' + c.declared + (c.notNull ? QStringLiteral(" NOT NULL") : QString()) +
                     (c.defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + c.defaultValue);
    for (const TableScript::Key& k : t.constraints)
        items << (k.name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + k.name + u' ') +
                     (k.primary ? QStringLiteral("PRIMARY KEY ") : QStringLiteral("UNIQUE ")) + keyColumns(k.columns);
    QStringList out = d.translateDdl(QStringLiteral("CREATE TABLE ") + t.table + QStringLiteral(" (\n  ") +
                                     items.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)"));
    // Indexes follow the table's own statements, so the list must be run in order; they are not
    // passed through translateDdl.
    for (const TableScript::Key& k : t.indexes)
        out << QStringLiteral("CREATE ") + (k.unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") + k.name +
                   QStringLiteral(" ON ") + t.table + u' ' + keyColumns(k.columns);
    return out;
}

std::optional<QString> readViewScript(const QString& script, const QString& name, const SqlDialect& d, QString* fault)
{
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+VIEW\\s+(\"[^\"]*\"|[A-Za-z_][A-Za-z0-9_]*)\\s+AS\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("^SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    auto fail = [&](const QString& why) -> std::optional<QString> {
        if (fault) *fault = why;
        return std::nullopt;
    };
    const QString s = script.trimmed();
    const auto m = head.match(s);
    if (!m.hasMatch()) return fail(QStringLiteral("no CREATE VIEW ... AS"));
    QString own = m.captured(1);
    if (own.startsWith(u'"')) own = own.mid(1, own.size() - 2);
    if (own.compare(name, Qt::CaseInsensitive) != 0) return fail(QStringLiteral("the view ") + own);
    // The pattern is anchored at the start of the trimmed script, so the length of the match is
    // also where the query begins.
    QString query = s.mid(m.capturedLength()).trimmed();
    // One closing semicolon is dropped, because viewStatements appends the query as the end of its
    // statement.
    if (query.endsWith(u';')) query = query.chopped(1).trimmed();
    if (!select.match(query).hasMatch()) return fail(QStringLiteral("no SELECT"));
    QString checked;
    try {
        // Trimmed like query above, so that spaces at the ends do not count as a difference in the
        // comparison below.
        checked = formula::checkedQuery(query, d).trimmed();
    } catch (const OvikException& e) {
        return fail(e.info().description);
    }
    // The script is kept with the year and may run again as written: it
    // must read the same to every backend, so only the plain form passes
    // (no comment, no text glued to a word).
    if (checked != query) return fail(QStringLiteral("a query not in its plain form"));
    return checked;
}

// The query goes in as given, so it should be one that readViewScript returned; the name is
// written without quotes and is put through requireIdentifier first.
QStringList viewStatements(const QString& name, const QString& query, const SqlDialect& d)
{
    requireIdentifier(name, d.displayName());
    return d.translateDdl(QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" AS\n") + query);
}

}  // namespace ovik
