#include "engine/Summaries.h"

#include "engine/Formatter.h"

#include <cmath>

namespace rk {

void Summary::reset()
{
    sum = sumsq = mn = mx = 0;
    n = 0;
    any = false;
    seen.clear();
}

void Summary::add(const QVariant& v, const QVariant& distinctKey)
{
    if (distinct.kind != Binding::None) {
        const QString k = Formatter::plain(distinctKey);
        if (seen.contains(k)) return;
        seen.insert(k);
    }
    const bool null = !v.isValid() || v.isNull();
    if (null) {
        if (countNull) ++n;
        return;
    }
    double d = 0;
    if (!toNumber(v, &d)) {
        if (func == FuncCount || func == FuncDCount) ++n;
        return;
    }
    ++n;
    sum += d;
    sumsq += d * d;
    if (!any || d < mn) mn = d;
    if (!any || d > mx) mx = d;
    any = true;
}

QVariant Summary::result() const
{
    const int f = func >= FuncDSum ? func - FuncDSum : func;
    const double count = double(n);
    switch (f) {
    case FuncSum: return sum;
    case FuncAvg: return n ? QVariant(sum / count) : QVariant(0.0);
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
