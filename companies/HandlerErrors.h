#pragma once

#include "OvikError.h"

#include <QString>

namespace ovik::companies {

// Runs a handler; an error is reported under the handler's name and the
// window stays as it is.
template <typename F>
void reportingErrorsIn(const char* location, F&& f)
{
    try {
        f();
    } catch (...) {
        ErrorIn(QString::fromLatin1(location));
    }
}

}  // namespace ovik::companies
