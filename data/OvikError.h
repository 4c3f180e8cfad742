#pragma once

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

// What a user is told of any failure that came from the server going away
// (a restart, an outage, a network break): the server's own text goes to the
// log only. A save keeps what was typed on the screen and says so; anything
// else (an Open, a list, Exit) only asks to try again.
inline const QString ServerAwayText = QStringLiteral(
    "The database server cannot be reached. What you typed is kept; try again when the server is back.");
inline const QString ServerAwayRetryText =
    QStringLiteral("The database server cannot be reached. Try again when the server is back.");
inline bool isServerAway(const ErrorInfo& e)
{
    return e.number == err::ServerUnreachable && (e.description == ServerAwayText || e.description == ServerAwayRetryText);
}
// The text of a failure of the server going away now: ServerAwayText while
// a SaveUnderWay lives, else ServerAwayRetryText.
QString serverAwayText();

// A save from its checks to its commit: while one lives, the server's
// going away is told as losing nothing of what was typed.
class SaveUnderWay {
public:
    SaveUnderWay();
    ~SaveUnderWay();
    SaveUnderWay(const SaveUnderWay&) = delete;
    SaveUnderWay& operator=(const SaveUnderWay&) = delete;
};

// Work a window starts on its own (a focus change, its activation, a paint,
// a timer) runs inside one of these: while the server is away, ErrorIn logs
// its failures and shows nothing. What the user starts (a key, a click)
// shows the server's absence once: further failures before the user's next
// input are logged only.
class QuietWhileServerAway {
public:
    QuietWhileServerAway();
    ~QuietWhileServerAway();
    QuietWhileServerAway(const QuietWhileServerAway&) = delete;
    QuietWhileServerAway& operator=(const QuietWhileServerAway&) = delete;
};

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

// The error of the exception being handled (call inside a catch block);
// number 0 and empty texts outside one.
ErrorInfo currentError();

// The application title, shown by message boxes that have no title of their own.
inline const QString AppTitle = QStringLiteral("Ovik");
inline const QString ProgramName = QStringLiteral("Ovik 2.0");

}  // namespace ovik

// The error reporter. Location is "Object.Procedure", or a module name with
// the procedure given apart. Call it from a catch block: it shows the error
// being handled and appends it to "Ovik2Errors.txt". Flags are accepted for
// the callers' sake and have no effect. Never throws. Returns the method text.
QString ErrorIn(const QString& location, const QString& procedure = {}, int flags = 35);

// Appends the error being handled to the error log as ErrorIn does, without
// a message box: for work that goes on and tells its failures at the end.
void LogError(const QString& location, const QString& procedure = {});
