#pragma once

class QWidget;

namespace ovik::shell {

// No settings yet, or a first run that did not finish.
bool IsFirstRun();

// Makes the system database ready: creates it, its tables and its first
// users on the first run (asking for the administrator's password), brings
// one of an earlier build up to this build's, points the data source
// "OvikSYS" at it, opens cnSystem and cnReports and makes the report
// template store when there is none.
// False when the user gave up the first run, or the program cannot go on
// with the system database (refused or not upgraded: told). Raises on
// failure.
bool PrepareSystemDatabase(QWidget* parent = nullptr);

// The whole run: splash, server check, first run, main window, sign-in,
// then the event loop. Returns the program's exit code.
int RunProgram();

}  // namespace ovik::shell
