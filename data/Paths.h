#pragma once

#include <QString>

namespace ovik {

// The suffix of a backup file.
inline const QString kBackupSuffix = QStringLiteral(".ovb");

}  // namespace ovik

namespace ovik::Paths {

// The writable data folder: OVIK_HOME when set, else ~/.local/share/Ovik2.
QString dataFolder();
// The program's folder: the "AppPath" setting, defaulting to the data folder.
// The error log, the SQLite databases, "Backup", "Templates", "Reports" and
// "Bin" live under it.
QString programFolder();
// A path under the program's folder; backslashes of stored names become "/".
QString inProgramFolder(const QString& relative);
QString errorLogPath();
// Creates a folder the program keeps its files in; the folders it creates
// are for their owner alone (the books and the log are private).
bool makeFolder(const QString& path);

}  // namespace ovik::Paths
