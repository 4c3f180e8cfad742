#pragma once

#include "engine/ControlPlan.h"

#include <QSet>
#include <QVariant>

namespace rk {

// One summary field's running figures: what it sums, counts or measures
// and when it starts again.
struct Summary {
    int func = FuncSum;
    bool countNull = false;
    Binding value, distinct;
    int resetLevel = -1;  // sub-totals: the group that resets it
    bool page = false;    // page totals: reset on every page
    double sum = 0, sumsq = 0, mn = 0, mx = 0;
    qint64 n = 0;
    bool any = false;
    QSet<QString> seen;

    void reset();
    // A row's value (and its distinct key) in; a null counts only where
    // nulls count, a value that is no number only for the counts.
    void add(const QVariant& value, const QVariant& distinctKey);
    // The summary's value so far.
    QVariant result() const;
};

}  // namespace rk
