#pragma once

// What every error of ours is raised as: the number, source and description
// the error reporter (data/OvikError.h) shows and logs.

#include <QString>
#include <exception>
#include <string>

namespace ovik {

// The error being handled: number, description and source, as the error
// reporter shows and logs them. `detail` (a statement text, a file name) goes
// to the log only.
struct ErrorInfo {
    long number = 0;
    QString source;
    QString description;
    QString detail;
    QString code;  // the database's own error code (SQLSTATE, SQLite result code)
};

// Error numbers of our own raising.
namespace err {
constexpr long Overflow = 6;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long InvalidUse = 94;          // NULL where a value is needed
constexpr long FileError = 75;
constexpr long Database = 3146;          // a statement or connection the database refused
constexpr long ServerUnreachable = 3151; // the database server could not be reached
constexpr long BadArgument = 5;
constexpr long PartialSave = 3246;       // a transaction that could not commit
constexpr long DuplicateKey = 3022;      // a new record's number is taken
constexpr long RecordDeleted = 3167;     // the record was deleted meanwhile
}  // namespace err

class OvikException : public std::exception {
public:
    explicit OvikException(ErrorInfo info);
    const ErrorInfo& info() const { return info_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    ErrorInfo info_;
    std::string what_;
};

[[noreturn]] void Raise(long number, const QString& source, const QString& description,
                        const QString& detail = {}, const QString& code = {});

// The application title, shown by message boxes that have no title of their own.
inline const QString AppTitle = QStringLiteral("Ovik");
inline const QString ProgramName = QStringLiteral("Ovik 2.0");

}  // namespace ovik
