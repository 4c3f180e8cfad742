#pragma once

#include "RaisedError.h"

#include <QString>

namespace ovik {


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


// The error of the exception being handled (call inside a catch block);
// number 0 and empty texts outside one.
ErrorInfo currentError();


}  // namespace ovik

// The error reporter. Location is "Object.Procedure", or a module name with
// the procedure given apart. Call it from a catch block: it shows the error
// being handled and appends it to "Ovik2Errors.txt". Flags are accepted for
// the callers' sake and have no effect. Never throws. Returns the method text.
QString ErrorIn(const QString& location, const QString& procedure = {}, int flags = 35);

// Appends the error being handled to the error log as ErrorIn does, without
// a message box: for work that goes on and tells its failures at the end.
void LogError(const QString& location, const QString& procedure = {});
