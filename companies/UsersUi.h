#pragma once

#include "OvikError.h"

#include <QApplication>
#include <utility>

// What the users list and the rights editor share: the handler wrapper
// that reports a failure under the handler's name, and the busy pointer.
namespace ovik::companies {

template <typename F, typename R>
R usersReporting(const char* location, F&& f, R fallback)
{
    try {
        return std::forward<F>(f)();
    } catch (...) {
        ErrorIn(QString::fromLatin1(location));
        return fallback;
    }
}

template <typename F>
void usersReporting(const char* location, F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        ErrorIn(QString::fromLatin1(location));
    }
}

// The hourglass while a scope runs.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace ovik::companies
