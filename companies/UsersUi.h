#pragma once

#include "FormKit.h"

#include <QApplication>
#include <utility>

// What the users list and the rights editor share: the busy pointer.
namespace ovik::companies {

// The hourglass while a scope runs.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace ovik::companies
