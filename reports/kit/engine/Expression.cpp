/*
 * Parses a report expression into a tree of nodes and evaluates that tree against a scope that
 * supplies field values and page numbers. The parser looks one token ahead and has a method for
 * each precedence level, from orExpr, the loosest, down to primary; each calls the next tighter
 * one, and that nesting decides which operator binds first. Syntax errors are stored by parse()
 * and raised by evaluate(). During evaluation an invalid QVariant is Empty and reads as 0 or empty
 * text, while Null is a separate value that makes num() and text() fail unless the caller handles
 * it first.
 */
#include "engine/Expression.h"

#include "engine/Formatter.h"
#include "model/KitError.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace rk {

// The op fixes how many args a node carries: none for Literal, Field and the page ops, one for Neg
// and Not, two for the other operators, and as many as were written for Call. eval() indexes args
// by this rule, so a new operator must be built to match.
enum class Op : quint8 {
    Literal, Field, PageNumber, PageCount, Call,
    Pow, Neg, Mul, Div, IntDiv, Mod, Add, Sub, Concat,
    Eq, Ne, Lt, Gt, Le, Ge, Like, Not, And, Or, Xor,
};

// Nodes are held through pointers to const once built, so one tree can be shared between copies of
// an expression and evaluated repeatedly.
struct Expression::Node {
    Op op;
    QVariant literal;
    QString name;  // field or function name (functions upper-cased)
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using NodeP = std::shared_ptr<const Expression::Node>;

// Being noreturn matters to functions such as call(), which end in fail() and have no return value
// there.
[[noreturn]] void fail(int number, const QString& detail = QString()) { throw KitError::of(number, detail); }

// For a Number, String or Date, value is the literal. For a Name, a valid value marks it as
// written in brackets.
struct Token {
    enum Kind { End, Number, String, Date, Name, Sym } kind = End;
    QString text;
    QVariant value;
};

// tok_ is the token not yet consumed and i_ stands just past it. The constructor loads the first
// token, and a parse method must leave tok_ on the first token it did not use.
class Parser {
public:
    explicit Parser(const QString& s) : s_(s) { advance(); }
    // Set while parsing, so it is known without evaluating that an expression depends on the page
    // number or the page count.
    bool pageNumber = false, pageCount = false;

    NodeP parseAll()
    {
        NodeP n = orExpr();
        // Leftover text is an error, so "1 2" fails on the 2 and is not read as 1.
        if (tok_.kind != Token::End) fail(err::TypeMismatch, QStringLiteral("Unexpected \"%1\"").arg(tok_.text));
        return n;
    }

private:
    void advance()
    {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
        // Resetting first leaves the kind at End when the text runs out, and further calls then
        // change nothing.
        tok_ = Token{};
        if (i_ >= s_.size()) return;
        const QChar c = s_[i_];
        if (c == u'"') {
            QString t;
            ++i_;
            for (;;) {
                if (i_ >= s_.size()) fail(err::TypeMismatch, QStringLiteral("Unterminated text"));
                if (s_[i_] == u'"') {
                    // A doubled quote inside a text stands for one quote, so "a""b" reads as a"b.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == u'"') { t += u'"'; i_ += 2; continue; }
                    ++i_;
                    break;
                }
                t += s_[i_++];
            }
            tok_ = {Token::String, t, t};
            return;
        }
        if (c == u'#') {
            const qsizetype e = s_.indexOf(u'#', i_ + 1);
            if (e < 0) fail(err::TypeMismatch, QStringLiteral("Unterminated date"));
            const QString t = s_.mid(i_ + 1, e - i_ - 1).trimmed();
            QDateTime dt;
            // The first format that fits the whole text wins. With slashes the month comes first,
            // so #3/4/2024# is March 4.
            for (const char* f : {"M/d/yyyy", "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"}) {
                dt = QDateTime::fromString(t, QLatin1String(f));
                if (dt.isValid()) break;
            }
            if (!dt.isValid()) fail(err::TypeMismatch, QStringLiteral("Bad date #%1#").arg(t));
            i_ = e + 1;
            // A date at midnight becomes a plain QDate; with another time of day it stays a
            // QDateTime.
            tok_ = {Token::Date, t, dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt)};
            return;
        }
        if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            qsizetype j = i_;
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == u'.')) ++j;
            // An exponent is taken only when a digit follows: 2e3 is one number, but in 2em the
            // number ends at 2 and em becomes a name.
            if (j < s_.size() && (s_[j] == u'e' || s_[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < s_.size() && (s_[k] == u'+' || s_[k] == u'-')) ++k;
                if (k < s_.size() && s_[k].isDigit()) { j = k; while (j < s_.size() && s_[j].isDigit()) ++j; }
            }
            const QString t = s_.mid(i_, j - i_);
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (!ok) fail(err::TypeMismatch, QStringLiteral("Bad number %1").arg(t));
            i_ = j;
            tok_ = {Token::Number, t, d};
            return;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i_;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == u'_')) ++j;
            tok_ = {Token::Name, s_.mid(i_, j - i_), {}};
            i_ = j;
            return;
        }
        if (c == u'[') {
            const qsizetype e = s_.indexOf(u']', i_ + 1);
            if (e < 0) fail(err::TypeMismatch, QStringLiteral("Unterminated name"));
            tok_ = {Token::Name, s_.mid(i_ + 1, e - i_ - 1), QVariant(true)};  // bracketed: never a keyword
            i_ = e + 1;
            return;
        }
        // The two-character symbols must be tried first, or <= would split into < and =.
        for (const char* two : {"<>", "<=", ">="}) {
            if (s_.mid(i_, 2) == QLatin1String(two)) { tok_ = {Token::Sym, QLatin1String(two), {}}; i_ += 2; return; }
        }
        // Any other character passes as a symbol and fails only when no parse method accepts it.
        tok_ = {Token::Sym, QString(c), {}};
        ++i_;
    }

    bool isSym(const char* s) const { return tok_.kind == Token::Sym && tok_.text == QLatin1String(s); }
    // Keywords match in any case but not in brackets, so [Not] is a field where a bare Not would
    // be the operator.
    bool isWord(const char* s) const
    {
        return tok_.kind == Token::Name && !tok_.value.isValid() && tok_.text.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    }
    void expect(const char* s)
    {
        if (!isSym(s)) fail(err::TypeMismatch, QStringLiteral("Expected \"%1\"").arg(QLatin1String(s)));
        advance();
    }
    static NodeP make(Op op, std::vector<NodeP> args)
    {
        auto n = std::make_shared<Expression::Node>();
        n->op = op;
        n->args = std::move(args);
        return n;
    }

    // Or and Xor share one level and group from the left: a Or b Xor c is (a Or b) Xor c.
    NodeP orExpr()
    {
        NodeP l = andExpr();
        for (;;) {
            if (isWord("Or")) { advance(); l = make(Op::Or, {l, andExpr()}); }
            else if (isWord("Xor")) { advance(); l = make(Op::Xor, {l, andExpr()}); }
            else return l;
        }
    }
    NodeP andExpr()
    {
        NodeP l = notExpr();
        while (isWord("And")) { advance(); l = make(Op::And, {l, notExpr()}); }
        return l;
    }
    // Not binds looser than a comparison, so Not a = b negates the result of a = b. Calling itself
    // lets Not be repeated.
    NodeP notExpr()
    {
        if (isWord("Not")) { advance(); return make(Op::Not, {notExpr()}); }
        return compare();
    }
    // Comparisons also chain from the left: a < b < c compares the result of a < b with c.
    NodeP compare()
    {
        NodeP l = concat();
        for (;;) {
            Op op;
            if (isSym("=")) op = Op::Eq;
            else if (isSym("<>")) op = Op::Ne;
            else if (isSym("<")) op = Op::Lt;
            else if (isSym(">")) op = Op::Gt;
            else if (isSym("<=")) op = Op::Le;
            else if (isSym(">=")) op = Op::Ge;
            else if (isWord("Like")) op = Op::Like;
            else return l;
            advance();
            l = make(op, {l, concat()});
        }
    }
    // Joining binds looser than + and -, so "n" & 1 + 2 joins n to 3.
    NodeP concat()
    {
        NodeP l = additive();
        while (isSym("&")) { advance(); l = make(Op::Concat, {l, additive()}); }
        return l;
    }
    NodeP additive()
    {
        NodeP l = modulo();
        for (;;) {
            if (isSym("+")) { advance(); l = make(Op::Add, {l, modulo()}); }
            else if (isSym("-")) { advance(); l = make(Op::Sub, {l, modulo()}); }
            else return l;
        }
    }
    NodeP modulo()
    {
        NodeP l = intDiv();
        while (isWord("Mod")) { advance(); l = make(Op::Mod, {l, intDiv()}); }
        return l;
    }
    NodeP intDiv()
    {
        NodeP l = multiplicative();
        while (isSym("\\")) { advance(); l = make(Op::IntDiv, {l, multiplicative()}); }
        return l;
    }
    NodeP multiplicative()
    {
        NodeP l = unary();
        for (;;) {
            if (isSym("*")) { advance(); l = make(Op::Mul, {l, unary()}); }
            else if (isSym("/")) { advance(); l = make(Op::Div, {l, unary()}); }
            else return l;
        }
    }
    // A sign binds looser than ^, so -2 ^ 2 is -(2 ^ 2), or -4.
    NodeP unary()
    {
        if (isSym("-")) { advance(); return make(Op::Neg, {unary()}); }
        if (isSym("+")) { advance(); return unary(); }
        return power();
    }
    NodeP power()
    {
        NodeP l = primary();
        while (isSym("^")) {
            advance();
            // The exponent may carry one minus of its own, which primary() would refuse, so 2 ^ -1
            // gives 0.5. The loop groups powers from the left: 2 ^ 3 ^ 2 is 8 ^ 2, or 64.
            NodeP r = isSym("-") ? (advance(), make(Op::Neg, {primary()})) : primary();
            l = make(Op::Pow, {l, r});
        }
        return l;
    }
    // Expects tok_ on the opening parenthesis and returns with it past the closing one. An empty
    // pair gives no arguments, but a comma must be followed by an expression, so f(1,) fails.
    std::vector<NodeP> arguments()
    {
        std::vector<NodeP> args;
        expect("(");
        if (isSym(")")) { advance(); return args; }
        for (;;) {
            args.push_back(orExpr());
            if (isSym(",")) { advance(); continue; }
            expect(")");
            return args;
        }
    }
    NodeP primary()
    {
        if (isSym("(")) {
            advance();
            NodeP n = orExpr();
            expect(")");
            return n;
        }
        if (tok_.kind == Token::Number || tok_.kind == Token::String || tok_.kind == Token::Date) {
            auto n = std::make_shared<Expression::Node>();
            n->op = Op::Literal;
            n->literal = tok_.value;
            advance();
            return n;
        }
        if (tok_.kind != Token::Name) fail(err::TypeMismatch, QStringLiteral("Unexpected \"%1\"").arg(tok_.text));
        // Whether the name was bracketed must be noted before advance() replaces the token.
        // Brackets switch off the special readings below, so [True], [Null] and [Now] are fields.
        const bool bracketed = tok_.value.isValid();
        QString name = tok_.text;
        advance();
        if (!bracketed && (name.compare(u"True", Qt::CaseInsensitive) == 0 || name.compare(u"False", Qt::CaseInsensitive) == 0)) {
            auto n = std::make_shared<Expression::Node>();
            n->op = Op::Literal;
            n->literal = name.compare(u"True", Qt::CaseInsensitive) == 0;
            return n;
        }
        if (!bracketed && name.compare(u"Null", Qt::CaseInsensitive) == 0) {
            auto n = std::make_shared<Expression::Node>();
            n->op = Op::Literal;
            n->literal = nullValue();
            return n;
        }
        // The only forms accepted after a dot are rpt.PageNumber, rpt.PageCount, Pages.Count and
        // rpt.Fields(...). Another member fails while parsing.
        if (!bracketed && isSym(".")) {
            advance();
            if (tok_.kind != Token::Name) fail(err::TypeMismatch, QStringLiteral("Expected a member of %1").arg(name));
            const QString member = tok_.text;
            advance();
            const bool rpt = name.compare(u"rpt", Qt::CaseInsensitive) == 0;
            if (rpt && member.compare(u"PageNumber", Qt::CaseInsensitive) == 0) { pageNumber = true; return make(Op::PageNumber, {}); }
            if ((rpt && member.compare(u"PageCount", Qt::CaseInsensitive) == 0) ||
                (name.compare(u"Pages", Qt::CaseInsensitive) == 0 && member.compare(u"Count", Qt::CaseInsensitive) == 0)) {
                pageCount = true;
                return make(Op::PageCount, {});
            }
            if (rpt && member.compare(u"Fields", Qt::CaseInsensitive) == 0) {
                std::vector<NodeP> a = arguments();
                // The field's name is fixed at parse time, so the argument must be a literal.
                // rpt.Fields("Qty"), with or without .Value, gives the same node as [Qty].
                if (a.size() != 1 || a[0]->op != Op::Literal) fail(err::TypeMismatch, QStringLiteral("rpt.Fields takes a name"));
                if (isSym(".")) {
                    advance();
                    if (!isWord("Value")) fail(err::TypeMismatch, QStringLiteral("Expected Value"));
                    advance();
                }
                auto n = std::make_shared<Expression::Node>();
                n->op = Op::Field;
                n->name = a[0]->literal.toString();
                return n;
            }
            fail(err::TypeMismatch, QStringLiteral("Unknown name %1.%2").arg(name, member));
        }
        // Neither the name nor the argument count is checked here; call() does that, so an unknown
        // function parses and fails only when evaluated.
        if (!bracketed && isSym("(")) {
            auto n = std::make_shared<Expression::Node>();
            n->op = Op::Call;
            n->name = name.toUpper();
            n->args = arguments();
            return n;
        }
        // These work without parentheses, so a field with one of these names has to be written in
        // brackets.
        static const QStringList bareCalls = {u"NOW"_qs, u"DATE"_qs, u"TIME"_qs};
        if (!bracketed && bareCalls.contains(name.toUpper())) {
            auto n = std::make_shared<Expression::Node>();
            n->op = Op::Call;
            n->name = name.toUpper();
            return n;
        }
        auto n = std::make_shared<Expression::Node>();
        n->op = Op::Field;
        n->name = name;
        return n;
    }

    QString s_;
    qsizetype i_ = 0;
    Token tok_;
};

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString && !v.isNull(); }

double num(const QVariant& v)
{
    if (!v.isValid()) return 0;  // Empty reads as 0
    if (isNullValue(v)) fail(err::InvalidUseOfNull);
    if (isDateValue(v)) {
        const QDateTime dt = toDateTime(v);
        // Dates count as days from 30 December 1899, with the time as a fraction of a day: 1
        // January 1900 at noon is 2.5.
        return double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    double d = 0;
    if (!toNumber(v, &d)) fail(err::TypeMismatch);
    return d;
}

// The counterpart of num(): Empty gives an empty string and Null fails, so callers that allow Null
// test for it first.
QString text(const QVariant& v)
{
    if (!v.isValid()) return QString();
    if (isNullValue(v)) fail(err::InvalidUseOfNull);
    return Formatter::plain(v);
}

// Arithmetic results pass through here so that an infinity or NaN raises Overflow and does not
// spread further; 10 ^ 400 ends this way.
QVariant number(double d)
{
    if (!std::isfinite(d)) fail(err::Overflow);
    return d;
}

// One number, Boolean or date is enough to compare both sides as numbers, and a side that cannot
// convert then fails. Otherwise both compare as text by character code, so "Z" comes before "a".
// Null must be ruled out by the caller.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = isNumberValue(a) || a.typeId() == QMetaType::Bool || isDateValue(a);
    const bool bn = isNumberValue(b) || b.typeId() == QMetaType::Bool || isDateValue(b);
    if (an || bn) {
        const double x = num(a), y = num(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const QString x = text(a), y = text(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Turns the pattern into a regular expression that must match the whole text, with case respected.
// * is any run of characters, ? one character, # one digit, [...] a set and [!...] its complement:
// A#* becomes A[0-9].*, which matches A7x but not BA7.
bool likeMatch(const QString& s, const QString& pattern)
{
    QString rx;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') rx += QLatin1String(".*");
        else if (c == u'?') rx += u'.';
        else if (c == u'#') rx += QLatin1String("[0-9]");
        else if (c == u'[') {
            const qsizetype e = pattern.indexOf(u']', i + 1);
            // A [ that is never closed stands for itself.
            if (e < 0) { rx += QLatin1String("\\["); continue; }
            QString set = pattern.mid(i + 1, e - i - 1);
            if (set.startsWith(u'!')) set[0] = u'^';
            rx += u'[' + set + u']';
            // Moves to the closing bracket; the loop's own step then goes past it.
            i = e;
        } else rx += QRegularExpression::escape(QString(c));
    }
    // The option lets * and ? match line breaks too.
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::DotMatchesEverythingOption)
        .match(s)
        .hasMatch();
}

qint64 roundEven(double d)
{
    const double r = std::nearbyint(d);  // the default rounding mode: halves to even
    // The range is checked on the double, before the cast, because converting a value that qint64
    // cannot hold is undefined.
    if (std::fabs(r) > 9.2e18) fail(err::Overflow);
    return qint64(r);
}

QDate dateOf(const QVariant& v)
{
    if (isNullValue(v)) fail(err::InvalidUseOfNull);
    bool ok = false;
    const QDateTime dt = toDateTime(v, &ok);
    if (!ok) fail(err::TypeMismatch);
    return dt.date();
}

// Declared ahead because call() and eval() call each other.
QVariant eval(const Expression::Node& n, const ExpressionScope& sc);

QVariant call(const Expression::Node& n, const ExpressionScope& sc)
{
    // Arguments are evaluated before the function is looked up, so an error inside one is raised
    // ahead of a wrong count or an unknown name.
    std::vector<QVariant> a;
    a.reserve(n.args.size());
    const QString& f = n.name;
    // IIf evaluates both branches, as the language does, but fails on neither's behalf.
    for (const auto& arg : n.args) a.push_back(eval(*arg, sc));
    auto argc = [&](size_t lo, size_t hi) {
        if (a.size() < lo || a.size() > hi) fail(err::TypeMismatch, QStringLiteral("Wrong number of arguments to %1").arg(f));
    };
    // The time is rebuilt from whole seconds to drop the milliseconds.
    if (f == u"NOW") { argc(0, 0); QDateTime t = QDateTime::currentDateTime(); t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second())); return t; }
    if (f == u"DATE") { argc(0, 0); return QDate::currentDate(); }
    if (f == u"TIME") { argc(0, 0); const QTime t = QTime::currentTime(); return QTime(t.hour(), t.minute(), t.second()); }
    if (f == u"FORMATDATETIME") {
        argc(1, 2);
        if (isNullValue(a[0])) fail(err::InvalidUseOfNull);
        return Formatter::formatDateTime(a[0], a.size() > 1 ? int(num(a[1])) : 0);
    }
    if (f == u"FORMAT") {
        argc(1, 2);
        // Null and Empty both format to empty text here, whereas FormatDateTime fails on Null.
        if (isNullValue(a[0]) || !a[0].isValid()) return QString();
        return Formatter::format(a[0], a.size() > 1 ? text(a[1]) : QString());
    }
    if (f == u"CSTR") { argc(1, 1); return text(a[0]); }
    if (f == u"CDBL") { argc(1, 1); return number(num(a[0])); }
    // Halves go to the even neighbour, so CInt(2.5) is 2 and CInt(3.5) is 4. The result is a
    // double, like a number literal.
    if (f == u"CLNG" || f == u"CINT") { argc(1, 1); return double(roundEven(num(a[0]))); }
    if (f == u"IIF") {
        argc(3, 3);
        // A Null condition picks the third argument, as a false one does.
        if (isNullValue(a[0])) return a[2];
        return num(a[0]) != 0 ? a[1] : a[2];
    }
    if (f == u"ISNULL") { argc(1, 1); return isNullValue(a[0]); }
    if (f == u"ISEMPTY") { argc(1, 1); return !a[0].isValid(); }
    // From Len down to Int, a Null first argument is handed back as the result; without this test
    // num() or text() would fail on it.
    if (f == u"LEN") { argc(1, 1); if (isNullValue(a[0])) return a[0]; return double(text(a[0]).size()); }
    if (f == u"LEFT" || f == u"RIGHT") {
        argc(2, 2);
        if (isNullValue(a[0])) return a[0];
        const double k = num(a[1]);
        // A negative count has to be refused here, since QString::left and right would return the
        // whole text for it.
        if (k < 0) fail(err::InvalidPropertyValue, QStringLiteral("Invalid procedure call"));
        const QString s = text(a[0]);
        return f == u"LEFT" ? s.left(qsizetype(k)) : s.right(qsizetype(k));
    }
    if (f == u"MID") {
        argc(2, 3);
        if (isNullValue(a[0])) return a[0];
        const double start = num(a[1]);
        if (start < 1) fail(err::InvalidPropertyValue, QStringLiteral("Invalid procedure call"));
        const QString s = text(a[0]);
        // Positions count from 1 in an expression but from 0 in QString: Mid("abcde", 2, 3) calls
        // mid(1, 3) and gives bcd.
        return a.size() > 2 ? s.mid(qsizetype(start) - 1, qsizetype(num(a[2]))) : s.mid(qsizetype(start) - 1);
    }
    if (f == u"TRIM" || f == u"LTRIM" || f == u"RTRIM" || f == u"UCASE" || f == u"LCASE") {
        argc(1, 1);
        if (isNullValue(a[0])) return a[0];
        QString s = text(a[0]);
        if (f == u"UCASE") return s.toUpper();
        if (f == u"LCASE") return s.toLower();
        // Each side is trimmed unless the function is the one for the other side, so Trim does
        // both. Only spaces go; tabs stay.
        if (f != u"RTRIM") while (s.startsWith(u' ')) s.remove(0, 1);
        if (f != u"LTRIM") while (s.endsWith(u' ')) s.chop(1);
        return s;
    }
    if (f == u"YEAR") { argc(1, 1); if (isNullValue(a[0])) return a[0]; return double(dateOf(a[0]).year()); }
    if (f == u"MONTH") { argc(1, 1); if (isNullValue(a[0])) return a[0]; return double(dateOf(a[0]).month()); }
    if (f == u"DAY") { argc(1, 1); if (isNullValue(a[0])) return a[0]; return double(dateOf(a[0]).day()); }
    if (f == u"ABS") { argc(1, 1); if (isNullValue(a[0])) return a[0]; return std::fabs(num(a[0])); }
    // Int goes down to the next whole number, so Int(-1.2) is -2 while CInt(-1.2) is -1.
    if (f == u"INT") { argc(1, 1); if (isNullValue(a[0])) return a[0]; return std::floor(num(a[0])); }
    fail(err::TypeMismatch, QStringLiteral("Unknown function %1").arg(f));
}

// Leaves and calls are answered first, then the one-argument operators. The others evaluate both
// sides before the operator is looked at, so And and Or do not stop early: an error on the right
// is raised even when the left would settle the result.
QVariant eval(const Expression::Node& n, const ExpressionScope& sc)
{
    switch (n.op) {
    case Op::Literal: return n.literal;
    case Op::Field: return sc.field(n.name);
    case Op::PageNumber: return double(sc.pageNumber());
    case Op::PageCount: return double(sc.pageCount());
    case Op::Call: return call(n, sc);
    default: break;
    }
    if (n.op == Op::Neg || n.op == Op::Not) {
        const QVariant v = eval(*n.args[0], sc);
        if (isNullValue(v)) return v;
        if (n.op == Op::Neg) return number(-num(v));
        if (v.typeId() == QMetaType::Bool) return !v.toBool();
        // On a value that is no Boolean, Not flips the bits of the rounded number: Not 5 is -6.
        return double(~roundEven(num(v)));
    }
    const QVariant l = eval(*n.args[0], sc), r = eval(*n.args[1], sc);
    // Joining must come before the general Null test below, because one Null side counts as empty
    // text here and only two give Null.
    if (n.op == Op::Concat) {
        if (isNullValue(l) && isNullValue(r)) return l;
        return (isNullValue(l) ? QString() : text(l)) + (isNullValue(r) ? QString() : text(r));
    }
    if (n.op == Op::And || n.op == Op::Or || n.op == Op::Xor) {
        if (isNullValue(l) || isNullValue(r)) return nullValue();
        // Two Booleans give a Boolean. Otherwise both sides are rounded to integers and combined
        // bit by bit, so 6 And 3 is 2.
        if (l.typeId() == QMetaType::Bool && r.typeId() == QMetaType::Bool) {
            const bool x = l.toBool(), y = r.toBool();
            return n.op == Op::And ? (x && y) : n.op == Op::Or ? (x || y) : (x != y);
        }
        const qint64 x = roundEven(num(l)), y = roundEven(num(r));
        return double(n.op == Op::And ? (x & y) : n.op == Op::Or ? (x | y) : (x ^ y));
    }
    // Past this point neither side is Null, which num(), text() and compareValues() rely on.
    if (isNullValue(l) || isNullValue(r)) return nullValue();
    switch (n.op) {
    case Op::Add:
        // Two texts are joined, and Empty yields to a text on the other side. A text with a number
        // falls through to the numeric sum, where it must convert.
        if (isText(l) && isText(r)) return l.toString() + r.toString();
        if (!l.isValid() && isText(r)) return r;
        if (!r.isValid() && isText(l)) return l;
        if (isDateValue(l) && !isDateValue(r)) {
            const QDateTime dt = toDateTime(l);
            // The number counts days, so adding 1.5 moves the date on by 36 hours.
            return dt.addMSecs(qint64(std::llround(num(r) * 86400000.0)));
        }
        return number(num(l) + num(r));
    // Dates become day counts in num(), so the difference of two dates is a number of days.
    case Op::Sub: return number(num(l) - num(r));
    case Op::Mul: return number(num(l) * num(r));
    case Op::Div: {
        const double d = num(r);
        // number() would catch the infinity as well, but without saying that the divisor was zero.
        if (d == 0) fail(err::Overflow, QStringLiteral("Division by zero"));
        return number(num(l) / d);
    }
    case Op::IntDiv: case Op::Mod: {
        const qint64 x = roundEven(num(l)), y = roundEven(num(r));
        if (y == 0) fail(err::Overflow, QStringLiteral("Division by zero"));
        return double(n.op == Op::IntDiv ? x / y : x % y);
    }
    case Op::Pow: return number(std::pow(num(l), num(r)));
    case Op::Eq: return compareValues(l, r) == 0;
    case Op::Ne: return compareValues(l, r) != 0;
    case Op::Lt: return compareValues(l, r) < 0;
    case Op::Gt: return compareValues(l, r) > 0;
    case Op::Le: return compareValues(l, r) <= 0;
    case Op::Ge: return compareValues(l, r) >= 0;
    case Op::Like: return likeMatch(text(l), text(r));
    default: fail(err::TypeMismatch);
    }
}

}  // namespace

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;

Expression Expression::parse(const QString& textIn)
{
    Expression e;
    QString t = textIn.trimmed();
    // The leading = is optional, and only one is removed.
    if (t.startsWith(u'=')) t.remove(0, 1);
    try {
        Parser p(t);
        // The tree is assigned only when parseAll() returns, so a failed parse leaves root_ null,
        // which is what evaluate() tests.
        e.root_ = p.parseAll();
        e.pageNumber_ = p.pageNumber;
        e.pageCount_ = p.pageCount;
    } catch (const KitError& k) {
        e.error_ = k.description.isEmpty() ? QStringLiteral("Syntax error") : k.description;
    }
    if (!e.root_ && e.error_.isEmpty()) e.error_ = QStringLiteral("Syntax error");
    return e;
}

QVariant Expression::evaluate(const ExpressionScope& scope) const
{
    // A default-constructed expression has no tree either, so evaluating it raises the same error
    // number.
    if (!root_) throw KitError::of(err::TypeMismatch, error_);
    return eval(*root_, scope);
}

}  // namespace rk
