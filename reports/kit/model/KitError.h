#pragma once

#include <QString>
#include <stdexcept>

namespace rk {

// The error numbers a failed kit call raises; the callers show "number - description".
namespace err {
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int CannotCreateObject = 429;
inline constexpr int DataFailed = 3146;  // a data source failed while giving its rows
}  // namespace err

// Every refusal of the kit: a bad name, a value of the wrong type or out of
// range, an unknown section or control, a layout file that cannot be read.
class KitError : public std::runtime_error {
public:
    KitError(int number, const QString& description);
    int number;
    QString description;

    // The standard text of a number, with an optional detail after it.
    static KitError of(int number, const QString& detail = QString());
};

}  // namespace rk
