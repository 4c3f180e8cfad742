#pragma once

#include "engine/ControlPlan.h"

#include "Decimal.h"

#include <QSet>
#include <QVariant>

namespace rk {

// One summary field's running figures: what it sums, counts or measures
// and when it starts again. Sums add exactly (Decimal): a number column's
// decimals as they come, a binary number as the shortest decimal that reads
// back as it; only a sum beyond what a decimal holds goes on in binary.
struct Summary {
    int func = FuncSum;
    bool countNull = false;
    Binding value, distinct;
    int resetLevel = -1;  // sub-totals: the group that resets it
    bool page = false;    // page totals: reset on every page
    ovik::Decimal exact;
    // Amounts of up to four decimals add up apart, as whole ten-thousandths:
    // a plain addition a row instead of a decimal's.
    __extension__ typedef __int128 Units;
    Units units = 0;
    bool inexact = false;  // the exact sum overflowed: sum holds it
    double sum = 0, sumsq = 0, mn = 0, mx = 0;
    qint64 n = 0;
    bool any = false;
    QSet<QString> seen;

    // A row's value as a summary reads it: read once, it goes into every
    // summary of the same column.
    struct Reading {
        bool null = true;      // null or empty
        bool number = false;   // reads as the number d
        double d = 0;
        bool exactOk = false;  // exact (or units) holds it (false: beyond a decimal)
        bool inUnits = false;  // units holds it: ten-thousandths
        Units units = 0;
        ovik::Decimal exact;
        static Reading of(const QVariant& value);
    };

    void reset();
    // A row's value (and its distinct key) in; a null counts only where
    // nulls count, a value that is no number only for the counts.
    void add(const QVariant& value, const QVariant& distinctKey) { add(Reading::of(value), distinctKey); }
    void add(const Reading& value, const QVariant& distinctKey);
    // The summary's value so far: a sum as its exact decimal text.
    QVariant result() const;
    // The exact sum so far; raises beyond a decimal's range.
    ovik::Decimal exactSum() const;
};

}  // namespace rk
