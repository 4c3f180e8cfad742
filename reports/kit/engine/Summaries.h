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
    bool inexact = false;  // the exact sum overflowed: sum holds it
    double sum = 0, sumsq = 0, mn = 0, mx = 0;
    qint64 n = 0;
    bool any = false;
    QSet<QString> seen;

    void reset();
    // A row's value (and its distinct key) in; a null counts only where
    // nulls count, a value that is no number only for the counts.
    void add(const QVariant& value, const QVariant& distinctKey);
    // The summary's value so far: a sum as its exact decimal text.
    QVariant result() const;
};

}  // namespace rk
