#pragma once

#include "TrellowExport.h"

#include <QString>
#include <stdexcept>

namespace Trellow {

// Error numbers the library raises.
namespace err {
enum : int {
    BadArgument = 5,        // "Invalid procedure call or argument"
    Overflow = 6,
    InvalidUseOfNull = 94,
    SubscriptOutOfRange = 381,
    SetNotSupported = 382,  // a read-only property written at run time
    NotFound = 3265,        // a column the record set does not have
    ConnectionClosed = 3704,
    Database = -2147467259  // a statement the database refused
};
}

// A failure handed to the caller: its number, description and source.
class TRELLOW_EXPORT Error : public std::runtime_error {
public:
    Error(int number, const QString& description, const QString& source = QStringLiteral("Trellow"));
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

[[noreturn]] void Raise(int number, const QString& description, const QString& source = QStringLiteral("Trellow"));

}  // namespace Trellow
