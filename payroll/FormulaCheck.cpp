/*
 * Decides whether a head's formula can be stored, by looking at the names in it first and then
 * working it out on a sample row. Heads and days stand in square brackets, slabs in braces, and
 * tokens() pulls out both kinds. check() stops at the first problem and returns its message.
 * checkOrder() holds the left-to-right rule, which check() applies only when it is given a place.
 */
#include "FormulaCheck.h"

#include "OvikError.h"
#include "PayrollFormula.h"
#include "SalHeads.h"
#include "Slabs.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSet>

namespace ovik::payroll::FormulaCheck {

namespace {

const QString kCannot = QStringLiteral("The formula can not be evaluated: ");

// The names between open and close, left to right ("[BASIC]" gives BASIC).
QStringList tokens(const QString& text, QChar open, QChar close)
{
    QStringList out;
    qsizetype pos = 0;
    for (;;) {
        // An opening mark that is never closed ends the scan: "[A] + [B" gives only A. Names are
        // not trimmed, so "[ A ]" gives " A ".
        const qsizetype a = text.indexOf(open, pos);
        if (a < 0) break;
        const qsizetype b = text.indexOf(close, a + 1);
        if (b < 0) break;
        out << text.mid(a + 1, b - a - 1);
        pos = b + 1;
    }
    return out;
}

}  // namespace

// Goes by the order in the text, not in the set, and matches case exactly.
QString firstTokenOf(const QString& text, const QSet<QString>& names)
{
    for (const QString& t : tokens(text, u'[', u']'))
        if (names.contains(t)) return t;
    return {};
}

QString laterHeadText(const QString& shortName)
{
    return QStringLiteral("[%1] is worked out after this head.").arg(shortName);
}

// Collects the heads standing after place and looks for the first one the text names. COALESCE
// keeps heads without a method in the query, as a comparison with NULL would drop them.
QString checkOrder(const DbConn& conn, const QString& text, const HeadPlace& place)
{
    QSet<QString> later;
    // A head of the basic pay's method is typed, there before any head is
    // worked out, wherever its column stands.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT HeadSName, SrNo, TabSrNo FROM TAB_SalHeads WHERE HeadSName IS NOT NULL "
                                           "AND TabSrNo <> ? AND COALESCE(CalcMethod, '') <> ?"),
                            {place.id, kBasicMethod});
    while (q.next()) {
        // A missing SrNo counts as 0. Equal numbers are settled by id: for a head at 5 with id 12,
        // the head at 5 with id 9 comes before it and the one with id 20 after it.
        const HeadPlace other{q.value(1).isNull() ? 0 : int(Decimal::fromVariant(q.value(1)).toLongLong()),
                               q.value(2).toLongLong()};
        if (!other.before(place)) later.insert(q.value(0).toString().trimmed());
    }
    const QString t = firstTokenOf(text, later);
    return t.isEmpty() ? QString() : laterHeadText(t);
}

QString check(const DbConn& conn, const QString& text, const QString& ownShortName, qint64 ownId,
              std::optional<HeadPlace> place)
{
    // A blank formula is accepted.
    if (text.trimmed().isEmpty()) return {};
    const PayRowView row = SampleRow(conn, ownId);
    QSet<QString> heads;
    for (const PayHeadColumn& h : row.heads) heads.insert(h.shortName);
    static const QSet<QString> days{QStringLiteral("PRESENT_DAYS"), QStringLiteral("LWPS"), QStringLiteral("PAYABLE_DAYS")};
    const QString own = ownShortName.trimmed();
    for (const QString& t : tokens(text, u'[', u']')) {
        // The own name is compared without regard to case, before the exact match against days and
        // heads, so "[basic]" in the formula of BASIC is refused as its own head and not as an
        // unknown one.
        if (!own.isEmpty() && t.compare(own, Qt::CaseInsensitive) == 0) return QStringLiteral("The formula can not use its own head.");
        if (!days.contains(t) && !heads.contains(t)) return kCannot + QStringLiteral("[%1] is not the short name of a salary head.").arg(t);
    }
    if (place)
        if (const QString later = checkOrder(conn, text, *place); !later.isEmpty()) return later;
    const SlabSet slabs = SlabSet::read(conn);
    for (const QString& t : tokens(text, u'{', u'}'))
        if (!slabs.find(t)) return kCannot + QStringLiteral("{%1} is not the short name of a slab.").arg(t);
    try {
        // Only whether this throws matters; the value is dropped. The names were checked first so
        // that an unknown one gets its own message.
        EvaluateFormula(conn, row, text, QStringLiteral("N"), &slabs);
    } catch (...) {
        return kCannot + currentError().description;
    }
    return {};
}

// Does no checks of its own: an error in the evaluation goes on to the caller.
QString sampleValue(const DbConn& conn, const QString& text, qint64 ownId)
{
    if (text.trimmed().isEmpty()) return QStringLiteral("0");
    const SlabSet slabs = SlabSet::read(conn);
    return EvaluateFormula(conn, SampleRow(conn, ownId), text, QStringLiteral("N"), &slabs).toString();
}

QString checkFixed(const QString& text)
{
    // Takes "12", "12.", ".5" and " -3.25 "; refuses an empty text, a lone ".", "1,000" and "1e3".
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch() ? QString() : QStringLiteral("The fixed amount must be a number.");
}

}  // namespace ovik::payroll::FormulaCheck
