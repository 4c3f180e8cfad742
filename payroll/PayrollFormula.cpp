#include "PayrollFormula.h"

#include "Conversions.h"
#include "Formula.h"
#include "ListProps.h"
#include "OvikError.h"
#include "Slabs.h"
#include "SqlText.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace ovik::payroll {

namespace {

// Whether a simplified condition holds.
using Oracle = std::function<bool(const QString& condition)>;

// A condition the batch has not evaluated yet: the row waits for it.
struct NeedAnswer {};
// A slab that cannot stand in a formula as one CASE expression.
struct NotInline {};

const QString kLocation = QStringLiteral("dlgPayroll");

// A slab row's condition that fails does not hold; the log keeps why.
bool holdsOrLogs(const DbConn& conn, const QString& condition)
{
    try {
        return modData::EvalCondition(condition, conn);
    } catch (...) {
        LogError(kLocation + QStringLiteral(".EvaluateCondition"));
        return false;
    }
}

bool balanced(const QString& condition);

// Whether a slab row means the same as a branch of a CASE expression: its
// condition closes its parentheses and holds no literal (a token inside
// one is replaced as text), and its value is whole, as the ELSE 0 is (a
// CASE of whole and fractional values is fractional on PostgreSQL).
bool inlineSafe(const SlabRow& r)
{
    return r.value.isWhole() && !r.condition.contains(u'\'') && !r.condition.contains(u'"') && balanced(r.condition);
}

class Simplifier {
public:
    // holds null: every slab becomes the CASE of its rows, for the database
    // to choose in the same statement as the formula.
    Simplifier(const DbConn& conn, const PayRowView& row, const QString& ownLwp, const SlabSet* slabs, const Oracle* holds)
        : conn_(conn), slabs_(slabs), holds_(holds)
    {
        dayTokens(row, days_);
        headTokens(row, ownLwp, heads_);
    }

    // Every token left as it stands, the slabs written out as CASE
    // expressions: the formula's one shape for all rows.
    explicit Simplifier(const DbConn& conn, const SlabSet* slabs) : conn_(conn), slabs_(slabs), holds_(nullptr) {}

    // The days' tokens first: a head's short name that is also a day token's
    // name meets a number already.
    static void dayTokens(const PayRowView& row, formula::Replacements& out)
    {
        const int month = masters::WholeNumber(row.monthDays);
        const int lwp = masters::WholeNumber(row.lwpDays);
        out = {{QStringLiteral("[PRESENT_DAYS]"), formula::numberToken(masters::WholeNumber(row.presentDays))},
               {QStringLiteral("[LWPS]"), formula::numberToken(lwp)},
               {QStringLiteral("[PAYABLE_DAYS]"), formula::numberToken(Decimal(month) - Decimal(lwp))}};
    }

    static void headTokens(const PayRowView& row, const QString& ownLwp, formula::Replacements& out)
    {
        const bool fullAmounts = ownLwp.startsWith(u'Y');
        out.clear();
        out.reserve(row.heads.size());
        for (const PayHeadColumn& h : row.heads)
            if (!h.shortName.isEmpty())
                out.append({u'[' + h.shortName + u']', formula::numberToken(modData::ToDBAmt(fullAmounts ? h.tag : h.text))});
    }

    QString run(const QString& text)
    {
        return formula::substitute(slabTokens(formula::substitute(text, days_)), heads_);
    }

private:
    QString slabTokens(QString text)
    {
        qsizetype pos = 0;
        for (;;) {
            const qsizetype open = text.indexOf(u'{', pos);
            if (open < 0) break;
            const qsizetype close = text.indexOf(u'}', pos);
            if (close < open)
                Raise(err::BadArgument, kLocation, QStringLiteral("A \"{\" of the formula is not closed by a \"}\"."), text);
            const QString name = text.mid(open + 1, close - open - 1);
            pos = open + 1;
            text.replace(u'{' + name + u'}', slabValue(name), Qt::CaseSensitive);
        }
        return text;
    }

    QString slabValue(const QString& name)
    {
        if (stack_.contains(name, Qt::CaseInsensitive) || stack_.size() >= kSlabDepth)
            Raise(err::BadArgument, kLocation, QStringLiteral("The slab {%1} refers to itself.").arg(name));
        std::optional<SlabDetails> read;
        const SlabDetails* slab = nullptr;
        if (slabs_) {
            slab = slabs_->find(name);
        } else {
            read = ReadSlabByShortName(conn_, name);
            if (read) slab = &*read;
        }
        if (!slab || slab->rows.isEmpty()) return QStringLiteral("0");
        stack_ << name;
        if (!holds_) {
            QString e = QStringLiteral("(CASE");
            for (const SlabRow& r : slab->rows) {
                if (!inlineSafe(r)) throw NotInline{};
                e += QStringLiteral(" WHEN (") + run(r.condition) + QStringLiteral(") THEN ") + formula::numberToken(r.value);
            }
            stack_.removeLast();
            return e + QStringLiteral(" ELSE 0 END)");
        }
        for (const SlabRow& r : slab->rows) {
            if ((*holds_)(run(r.condition))) {
                stack_.removeLast();
                return formula::numberToken(r.value);
            }
        }
        stack_.removeLast();
        return QStringLiteral("0");
    }

    const DbConn& conn_;
    const SlabSet* slabs_;
    const Oracle* holds_;
    formula::Replacements days_, heads_;
    QStringList stack_;  // the slabs being worked out, outermost first
};

QString simplify(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp, const SlabSet* slabs,
                 const Oracle& holds)
{
    return Simplifier(conn, row, ownLwp, slabs, &holds).run(text);
}

// Texts handed to the evaluator at a time. A row's formula with its slabs
// written out is long, and SQLite compares each constant of a statement
// with those before it: fewer to a statement is faster.
constexpr qsizetype kSlice = 100;

// Parentheses outside literals that close in order: such a condition can
// stand inside "CASE WHEN (...)" and mean there what it means alone.
bool balanced(const QString& condition)
{
    int depth = 0;
    bool ok = true;
    visitStretches(condition, [&](Stretch kind, const QString& part) {
        if (kind != Stretch::Plain) return;
        for (const QChar c : part) {
            if (c == u'(') ++depth;
            else if (c == u')' && --depth < 0) ok = false;
        }
    });
    return ok && depth == 0;
}

// Evaluates the conditions many a statement, each as 1 (holds), 0 or NULL
// (unknown, which fails); one that fails there, or cannot be put in a
// statement with others, is evaluated alone, as the row-by-row form does.
void answer(const DbConn& conn, const QStringList& asked, QHash<QString, bool>& answers)
{
    QStringList together, exprs;
    for (const QString& c : asked) {
        if (balanced(c)) {
            together << c;
            exprs << QStringLiteral("CASE WHEN (") + c + QStringLiteral(") THEN 1 WHEN NOT (") + c + QStringLiteral(") THEN 0 END");
        } else {
            answers.insert(c, holdsOrLogs(conn, c));
        }
    }
    qsizetype start = 0;
    while (start < exprs.size()) {
        qsizetype taken = 0;
        try {
            formula::evalEach(exprs.mid(start, kSlice), conn, [&](qsizetype i, const Decimal& v) {
                answers.insert(together[start + i], !v.isZero());
                taken = i + 1;
            });
            start += std::min(kSlice, exprs.size() - start);
        } catch (...) {
            const qsizetype failed = start + taken;
            answers.insert(together[failed], holdsOrLogs(conn, together[failed]));
            start = failed + 1;
        }
    }
}

}  // namespace

PayRowView SampleRow(const DbConn& conn, qint64 excluded)
{
    PayRowView row{QStringLiteral("30"), QStringLiteral("26"), QStringLiteral("2"), {}};
    QSqlQuery q = conn.exec(QStringLiteral("SELECT HeadSName FROM TAB_SalHeads WHERE HeadSName IS NOT NULL AND TabSrNo <> ? ORDER BY TabSrNo"),
                            {excluded});
    while (q.next())
        if (const QString s = q.value(0).toString().trimmed(); !s.isEmpty())
            row.heads.append({s, QStringLiteral("1000"), QStringLiteral("1000")});
    return row;
}

QString SimplifyFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp, const SlabSet* slabs)
{
    const Oracle holds = [&conn](const QString& c) { return holdsOrLogs(conn, c); };
    return simplify(conn, row, text, ownLwp, slabs, holds);
}

Decimal EvaluateFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp, const SlabSet* slabs)
{
    return modData::EvalFormula(SimplifyFormula(conn, row, text, ownLwp, slabs), conn);
}

bool EvaluateCondition(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp, const SlabSet* slabs)
{
    return modData::EvalCondition(SimplifyFormula(conn, row, text, ownLwp, slabs), conn);
}

namespace {

// Each distinct text of the rows once, many a statement; one that fails
// loses only its rows.
void evaluateDistinct(const DbConn& conn, const QList<std::optional<QString>>& texts,
                      const std::function<void(qsizetype row, const Decimal&)>& value,
                      const std::function<void(qsizetype row)>& failed)
{
    QStringList distinct;
    QHash<QString, qsizetype> slot;
    QList<QList<qsizetype>> owners;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!texts[i]) continue;
        auto it = slot.constFind(*texts[i]);
        if (it == slot.constEnd()) {
            it = slot.insert(*texts[i], distinct.size());
            distinct << *texts[i];
            owners.append(QList<qsizetype>());
        }
        owners[*it] << i;
    }
    qsizetype start = 0;
    while (start < distinct.size()) {
        qsizetype taken = 0;
        try {
            formula::evalEach(distinct.mid(start, kSlice), conn, [&](qsizetype i, const Decimal& v) {
                for (const qsizetype o : std::as_const(owners[start + i])) value(o, v);
                taken = i + 1;
            });
            start += std::min(kSlice, distinct.size() - start);
        } catch (...) {
            const qsizetype f = start + taken;
            for (const qsizetype o : std::as_const(owners[f])) failed(o);
            start = f + 1;
        }
    }
}

// The rows as EvaluateFormula takes them one by one, its conditions
// evaluated together: each pass takes every waiting row as far as the
// conditions known so far let it, then evaluates what the rows wait for.
void exactly(const DbConn& conn, const QList<PayRowView>& rows, const QList<qsizetype>& which, const QString& text,
             const QString& ownLwp, const SlabSet& slabs, FormulaResults& out, QStringList& reasons)
{
    QList<std::optional<QString>> simplified(rows.size());
    QHash<QString, bool> answers;
    QList<qsizetype> waiting = which;
    while (!waiting.isEmpty()) {
        QStringList asked;
        QSet<QString> askedOnce;
        const Oracle known = [&](const QString& c) -> bool {
            if (const auto it = answers.constFind(c); it != answers.constEnd()) return *it;
            if (!askedOnce.contains(c)) {
                askedOnce.insert(c);
                asked << c;
            }
            throw NeedAnswer{};
        };
        QList<qsizetype> again;
        for (const qsizetype i : std::as_const(waiting)) {
            try {
                simplified[i] = simplify(conn, rows[i], text, ownLwp, &slabs, known);
            } catch (const NeedAnswer&) {
                again << i;
            } catch (...) {
                reasons[i] = currentError().description;
            }
        }
        if (!asked.isEmpty()) answer(conn, asked, answers);
        waiting = again;
    }
    evaluateDistinct(
        conn, simplified, [&](qsizetype row, const Decimal& v) { out.values[row] = v; },
        [&](qsizetype row) { reasons[row] = currentError().description; });
}

// The formula compiled once for all the rows, where the backend can (see
// evalOverRows): the same numbers as the rows' texts would hold.
void overRows(const DbConn& conn, const QList<PayRowView>& rows, const QString& text, const QString& ownLwp,
              const SlabSet& slabs, const std::function<void(qsizetype, const Decimal&)>& take)
{
    if (rows.isEmpty() || conn.backend() != Backend::SQLite) return;
    QString shape;
    try {
        shape = Simplifier(conn, &slabs).run(text);
    } catch (...) {
        return;  // a slab that cannot be inlined: the rows go as texts
    }
    // The tokens as the first row names them; a row naming others, or one
    // whose numbers cannot be read, goes as text.
    formula::Replacements days, heads;
    Simplifier::dayTokens(rows[0], days);
    Simplifier::headTokens(rows[0], ownLwp, heads);
    // Only the tokens the shape holds: each is a column of every row.
    QStringList tokens;
    QList<bool> daysUsed, headsUsed;
    for (const auto& [token, value] : std::as_const(days)) {
        daysUsed << shape.contains(token);
        if (daysUsed.back()) tokens << token;
    }
    for (const auto& [token, value] : std::as_const(heads)) {
        // A bracket inside a short name makes one token part of another.
        if (token.count(u'[') != 1 || token.count(u']') != 1) return;
        headsUsed << shape.contains(token);
        if (headsUsed.back()) tokens << token;
    }
    QList<QStringList> values;
    QList<qsizetype> which;
    values.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].heads.size() != rows[0].heads.size()) continue;
        bool same = true;
        for (qsizetype k = 0; k < rows[i].heads.size() && same; ++k) same = rows[i].heads[k].shortName == rows[0].heads[k].shortName;
        if (!same) continue;
        try {
            Simplifier::dayTokens(rows[i], days);
            Simplifier::headTokens(rows[i], ownLwp, heads);
        } catch (...) {
            continue;
        }
        QStringList v;
        v.reserve(tokens.size());
        for (qsizetype k = 0; k < days.size(); ++k)
            if (daysUsed[k]) v << days[k].second;
        for (qsizetype k = 0; k < heads.size(); ++k)
            if (headsUsed[k]) v << heads[k].second;
        values << v;
        which << i;
    }
    formula::evalOverRows(shape, tokens, values, conn, [&](qsizetype k, const Decimal& v) { take(which[k], v); });
}

}  // namespace

FormulaResults EvaluateFormulas(const DbConn& conn, const QList<PayRowView>& rows, const QString& text, const QString& ownLwp,
                                const SlabSet& slabs)
{
    const qsizetype n = rows.size();
    FormulaResults out;
    out.values.resize(n);
    QStringList reasons(n);
    QList<qsizetype> rest;
    if (text.contains(u'\'') || text.contains(u'"')) {
        for (qsizetype i = 0; i < n; ++i) rest << i;
    } else {
        // The slabs as CASE expressions: one statement answers the rows'
        // conditions and formulas together. What fails there, or cannot be
        // written so, is worked out as the row-by-row form does.
        QList<bool> done(n, false);
        overRows(conn, rows, text, ownLwp, slabs, [&](qsizetype row, const Decimal& v) {
            out.values[row] = v;
            done[row] = true;
        });
        QList<std::optional<QString>> inlined(n);
        for (qsizetype i = 0; i < n; ++i) {
            if (done[i]) continue;
            try {
                inlined[i] = Simplifier(conn, rows[i], ownLwp, &slabs, nullptr).run(text);
            } catch (...) {
                rest << i;
            }
        }
        evaluateDistinct(
            conn, inlined, [&](qsizetype row, const Decimal& v) { out.values[row] = v; }, [&](qsizetype row) { rest << row; });
        std::sort(rest.begin(), rest.end());
    }
    exactly(conn, rows, rest, text, ownLwp, slabs, out, reasons);
    for (const QString& r : std::as_const(reasons))
        if (!r.isEmpty()) {
            out.firstFailure = r;
            break;
        }
    return out;
}

namespace sheet {

QString SimplifyFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp)
{
    try {
        return payroll::SimplifyFormula(conn, row, text, ownLwp);
    } catch (...) {
        ErrorIn(kLocation + QStringLiteral(".SimplifyFormula"));
        return {};
    }
}

Decimal EvaluateFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp)
{
    // One report whatever failed, the simplification included.
    try {
        return payroll::EvaluateFormula(conn, row, text, ownLwp);
    } catch (...) {
        ErrorIn(kLocation + QStringLiteral(".EvaluateFormula"));
        return {};
    }
}

bool EvaluateCondition(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp)
{
    try {
        return payroll::EvaluateCondition(conn, row, text, ownLwp);
    } catch (...) {
        ErrorIn(kLocation + QStringLiteral(".EvaluateCondition"));
        return false;
    }
}

}  // namespace sheet

}  // namespace ovik::payroll
