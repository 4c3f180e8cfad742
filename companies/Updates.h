#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Patch and update files: reading what a file says about itself, checking
// it whole, and running its statements on the system and year databases.
namespace ovik::companies {

inline const QString kInvalidFile = QStringLiteral("Invalid or currupt File.");
inline const QString kFileOk = QStringLiteral("OK");

enum class UpdateKind { None, Patch, Update };
// By the last four characters of the name, upper-cased: ".PAT" or ".UPD".
UpdateKind KindOfFile(const QString& path);

// One row of the details list: its key, its caption and its value.
struct DetailRow {
    QString key;
    QString text;
    QString value;
};

// What a file holds, read and checked before anything runs.
struct UpdateFile {
    UpdateKind kind = UpdateKind::None;
    QString path;
    QList<DetailRow> rows;
    bool ok = false;
    // Each entry one batch: a patch's statements, an update's DB0 rows.
    QStringList companyBatches;
    // An update's SYS rows.
    QStringList systemBatches;
    int batchCount() const { return static_cast<int>(companyBatches.size() + systemBatches.size()); }
};

// Patch file: Latin-1 lines, a "#" header of tags, statement lines each
// scrambled on its own, a batch ending at every line holding ";", "#"
// comment lines, and "#<END>" last.
UpdateFile ReadPatchFile(const QString& path);
// Update file: a SQLite file with the tables INF, SYS and DB0.
UpdateFile ReadUpdateFile(const QString& path);
// Either of the above by the name; a file of another kind raises.
UpdateFile ReadFile(const QString& path);

// The scrambled form of a patch, for whoever writes patch files: the
// header, one scrambled line per statement line, and "#<END>".
QByteArray WritePatch(const QString& header, const QStringList& statementLines);

// Runs the file: the system batches on sys, then the company batches on
// company, each database in one transaction committed after the last
// batch. progress gets the number of batches run after each one. Returns
// the number run; on a failure every database is rolled back and the
// error raised. A file that is not OK raises before anything runs.
int ApplyUpdate(const UpdateFile& file, const DbConn& sys, const DbConn& company,
                const std::function<void(int)>& progress = {});

}  // namespace ovik::companies
