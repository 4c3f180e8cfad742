#include "engine/Summaries.h"

#include "engine/Formatter.h"

#include <cmath>
#include <stdexcept>

namespace rk {

namespace {

// The exact value of a number the run reads (toNumber said it is one); none
// when a decimal cannot hold it.
std::optional<ovik::Decimal> exactOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return ovik::Decimal(v.toBool() ? -1 : 0);
    case QMetaType::QString: return ovik::Decimal::parse(v.toString());
    // Doubles of few decimals are summed in units (unitsOf) and never come here.
    case QMetaType::Double: case QMetaType::Float: return ovik::Decimal::fromDouble(v.toDouble());
    default: return ovik::Decimal::fromVariant(v);
    }
}

// A double of few decimals (fewDecimals) in whole ten-thousandths.
bool unitsOf(double d, Summary::Units* out)
{
    qint64 m = 0;
    int places = 0;
    if (!fewDecimals(d, &m, &places)) return false;
    Summary::Units u = m;
    for (int i = places; i < 4; ++i) u *= 10;
    *out = u;
    return true;
}

}  // namespace

void Summary::reset()
{
    exact = ovik::Decimal();
    units = 0;
    inexact = false;
    sum = sumsq = mn = mx = 0;
    n = 0;
    any = false;
    seen.clear();
}

Summary::Reading Summary::Reading::of(const QVariant& v)
{
    Reading r;
    r.null = !v.isValid() || v.isNull();
    if (r.null || !toNumber(v, &r.d)) return r;
    r.number = true;
    if ((v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) && unitsOf(r.d, &r.units)) {
        r.inUnits = r.exactOk = true;
        return r;
    }
    try {
        const std::optional<ovik::Decimal> e = exactOf(v);
        if ((r.exactOk = e.has_value())) r.exact = *e;
    } catch (const std::exception&) {  // beyond a decimal's range
        r.exactOk = false;
    }
    return r;
}

void Summary::add(const Reading& r, const QVariant& distinctKey)
{
    if (distinct.kind != Binding::None) {
        const QString k = Formatter::plain(distinctKey);
        if (seen.contains(k)) return;
        seen.insert(k);
    }
    if (r.null) {
        if (countNull) ++n;
        return;
    }
    if (!r.number) {
        if (func == FuncCount || func == FuncDCount) ++n;
        return;
    }
    const double d = r.d;
    ++n;
    sum += d;
    sumsq += d * d;
    if (!any || d < mn) mn = d;
    if (!any || d > mx) mx = d;
    any = true;
    if (inexact) return;
    if (!r.exactOk) {
        inexact = true;
        return;
    }
    if (r.inUnits) {
        units += r.units;
        return;
    }
    try {
        exact += r.exact;
    } catch (const std::exception&) {  // beyond a decimal's range
        inexact = true;
    }
}

ovik::Decimal Summary::exactSum() const
{
    if (units == 0) return exact;
    const std::optional<ovik::Decimal> kept = ovik::Decimal::parse(unitsText(units, 4));
    if (!kept) throw std::overflow_error("beyond a decimal's range");
    return exact + *kept;
}

QVariant Summary::result() const
{
    const int f = func >= FuncDSum ? func - FuncDSum : func;
    const double count = double(n);
    // The amounts kept apart joined to the rest; a sum beyond a decimal goes on in binary.
    bool exactOk = !inexact;
    ovik::Decimal total;
    if (exactOk && (f == FuncSum || f == FuncAvg)) {
        try {
            total = exactSum();
        } catch (const std::exception&) {
            exactOk = false;
        }
    }
    switch (f) {
    case FuncSum: return !exactOk ? QVariant(sum) : QVariant(total.toString());
    case FuncAvg: return n ? QVariant((!exactOk ? sum : total.toDouble()) / count) : QVariant(0.0);
    case FuncCount: return count;
    case FuncMin: return any ? QVariant(mn) : nullValue();
    case FuncMax: return any ? QVariant(mx) : nullValue();
    default: {
        // Variances and deviations: 5/12 Var, 6/13 VarP, 7/14 StdDev, 8/15 StdDevP.
        const int k = func >= FuncDSum ? func - FuncDSum + FuncSum : func;
        const bool pop = k == FuncVarP || k == FuncStdDevP || k == FuncDVarP - FuncDSum || k == FuncDStdDevP - FuncDSum;
        const double denom = pop ? count : count - 1;
        if (denom <= 0) return 0.0;
        const double var = std::max(0.0, (sumsq - sum * sum / count) / denom);
        const bool dev = k == FuncStdDev || k == FuncStdDevP || k == FuncDStdDev - FuncDSum || k == FuncDStdDevP - FuncDSum;
        return dev ? std::sqrt(var) : var;
    }
    }
}

}  // namespace rk
