#pragma once

#include <QElapsedTimer>

namespace ovik::documents {

// Adds the time since the last mark to a phase of a loader's phases, when
// phases are wanted (a benchmark asks for them; nullptr costs nothing).
template <class Phases>
class PhaseClock {
public:
    explicit PhaseClock(Phases* p) : p_(p)
    {
        if (p_) t_.start();
    }
    void mark(double Phases::*phase)
    {
        if (!p_) return;
        p_->*phase += static_cast<double>(t_.nsecsElapsed()) / 1e6;
        t_.restart();
    }

private:
    Phases* p_;
    QElapsedTimer t_;
};

}  // namespace ovik::documents
