/*
 * Builds and throws the program's exception, whose what() text is composed once, in the
 * constructor, as "source: description".
 */
#include "RaisedError.h"

namespace ovik {

OvikException::OvikException(ErrorInfo info) : info_(std::move(info))
{
    // Uses info_, since info has already been moved from.
    what_ = (info_.source + QStringLiteral(": ") + info_.description).toStdString();
}

void Raise(long number, const QString& source, const QString& description, const QString& detail,
           const QString& code)
{
    throw OvikException(ErrorInfo{number, source, description, detail, code});
}

}  // namespace ovik
