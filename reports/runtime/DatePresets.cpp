/*
 * Turns a preset's name and a working date into a proposed date range, a caption and the flags for
 * the date boxes. range() starts with both boxes shown but disabled, and each branch changes what
 * differs. Months go in as offsets from the working month, which ymd() carries back over the start
 * of a year.
 */
#include "DatePresets.h"

#include "Conversions.h"

#include <QStringList>

namespace ovik::reports::DatePresets {

namespace {

// Year, month, day where a month below 1 falls into the years before and
// a day past the month's end runs into the next month.
QDate ymd(int y, int m, int d)
{
    while (m < 1) {
        m += 12;
        --y;
    }
    return QDate(y, m, 1).addDays(d - 1);
}

QDate monthEnd(int y, int m)
{
    // Normalised first because m may be 0 or less: DaysInMonth and the second ymd() need the real
    // year and month.
    const QDate first = ymd(y, m, 1);
    return ymd(first.year(), first.month(), modData::DaysInMonth(first));
}

}  // namespace

const QStringList& entries()
{
    static const QStringList e{QStringLiteral("Any"),          QStringLiteral("This Month"),
                               QStringLiteral("Last Month"),   QStringLiteral("This Quarter"),
                               QStringLiteral("Last Quarter"), QStringLiteral("To Date"),
                               QStringLiteral("Custom")};
    return e;
}

std::optional<Range> range(const QString& entry, const QDate& workingDate)
{
    const int Y = workingDate.year(), M = workingDate.month(), D = workingDate.day();
    Range r;
    r.caption = QStringLiteral(" is between ");
    r.fromShown = r.toShown = r.andShown = true;
    if (entry == QLatin1String("This Month")) {
        r.from = ymd(Y, M, 1);
        r.to = monthEnd(Y, M);
    } else if (entry == QLatin1String("Last Month")) {
        r.from = ymd(Y, M - 1, 1);
        r.to = monthEnd(Y, M - 1);
    } else if (entry == QLatin1String("This Quarter")) {
        // A working date in February 2024 gives month 0, so the range runs from 1 December 2023 to
        // 29 February 2024.
        r.from = ymd(Y, M - 2, 1);
        r.to = monthEnd(Y, M);
    } else if (entry == QLatin1String("Last Quarter")) {
        r.from = ymd(Y, M - 5, 1);
        r.to = monthEnd(Y, M - 3);
    } else if (entry == QLatin1String("To Date")) {
        r.from = ymd(Y, M - 1, 1);
        r.to = ymd(Y, M - 1, D);
        r.fromEnabled = true;
        r.toShown = false;
        r.andShown = false;
        r.caption = QStringLiteral(" is up to ");
    } else if (entry == QLatin1String("Custom")) {
        r.from = ymd(Y, M - 1, 1);
        r.to = ymd(Y, M - 1, D);
        r.fromEnabled = r.toEnabled = true;
    } else if (entry == QLatin1String("Any")) {
        // Drops the shown flags set above; the dates stay invalid, so the boxes keep theirs.
        r = Range{};
        r.caption = QStringLiteral(" is Any value ");
    } else {
        return std::nullopt;
    }
    return r;
}

}  // namespace ovik::reports::DatePresets
