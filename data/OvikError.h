#pragma once

#include "RaisedError.h"

#include <QString>

namespace ovik {


// What a user is told of any failure that came from the server going away
// (a restart, an outage, a network break): the server's own text goes to the
// log only.
inline const QString ServerAwayText = QStringLiteral(
    "The database server cannot be reached. What you typed is kept; try again when the server is back.");
inline bool isServerAway(const ErrorInfo& e)
{
    return e.number == err::ServerUnreachable && e.description == ServerAwayText;
}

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
