#pragma once

#include <QString>

// The schema snapshot: rewrites a year database's TABS from the live
// schema, one row per object of the object list ("Bin/Oviks.DAT", Table1)
// with the object's current creation script.
namespace SQLScripter {

// Reports a failure itself and returns false; TABS is then as it was.
bool Script(const QString& DatabaseName);
// The same, raising on failure.
void ScriptDatabase(const QString& DatabaseName);

}  // namespace SQLScripter
