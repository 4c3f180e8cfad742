#include "FormulaCheck.h"

#include "OvikError.h"
#include "PayrollFormula.h"
#include "Slabs.h"

#include <QRegularExpression>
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

QString check(const DbConn& conn, const QString& text, const QString& ownShortName, qint64 ownId)
{
    if (text.trimmed().isEmpty()) return {};
    const PayRowView row = SampleRow(conn, ownId);
    QSet<QString> heads;
    for (const PayHeadColumn& h : row.heads) heads.insert(h.shortName);
    static const QSet<QString> days{QStringLiteral("PRESENT_DAYS"), QStringLiteral("LWPS"), QStringLiteral("PAYABLE_DAYS")};
    const QString own = ownShortName.trimmed();
    for (const QString& t : tokens(text, u'[', u']')) {
        if (!own.isEmpty() && t.compare(own, Qt::CaseInsensitive) == 0) return QStringLiteral("The formula can not use its own head.");
        if (!days.contains(t) && !heads.contains(t)) return kCannot + QStringLiteral("[%1] is not the short name of a salary head.").arg(t);
    }
    const SlabSet slabs = SlabSet::read(conn);
    for (const QString& t : tokens(text, u'{', u'}'))
        if (!slabs.find(t)) return kCannot + QStringLiteral("{%1} is not the short name of a slab.").arg(t);
    try {
        EvaluateFormula(conn, row, text, QStringLiteral("N"), &slabs);
    } catch (...) {
        return kCannot + currentError().description;
    }
    return {};
}

QString sampleValue(const DbConn& conn, const QString& text, qint64 ownId)
{
    if (text.trimmed().isEmpty()) return QStringLiteral("0");
    const SlabSet slabs = SlabSet::read(conn);
    return EvaluateFormula(conn, SampleRow(conn, ownId), text, QStringLiteral("N"), &slabs).toString();
}

QString checkFixed(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch() ? QString() : QStringLiteral("The fixed amount must be a number.");
}

}  // namespace ovik::payroll::FormulaCheck
