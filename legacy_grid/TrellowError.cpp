/*
 * Builds the library's exception, whose what() joins source, number and description, as in
 * "Trellow (381): Subscript out of range", and throws it.
 */
#include "TrellowError.h"

namespace Trellow {

Error::Error(int number, const QString& description, const QString& source)
    : std::runtime_error(QStringLiteral("%1 (%2): %3").arg(source).arg(number).arg(description).toStdString()),
      number_(number),
      description_(description),
      source_(source)
{
}

void Raise(int number, const QString& description, const QString& source)
{
    throw Error(number, description, source);
}

}  // namespace Trellow
