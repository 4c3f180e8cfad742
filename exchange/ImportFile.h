#pragma once

#include "BackupFile.h"
#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The import file: a SQLite file "Import.db" in the program's folder with
// the tables Suppliers, Customers and Items, each with the column
// ImportStatus that the import writes each row's outcome into.
namespace ovik::exchange {

inline const QString kImportFileName = QStringLiteral("Import.db");
inline const QString kImportStatusAdded = QStringLiteral("Added");
inline const QString kImportStatusUpdated = QStringLiteral("Updated");
inline const QString kImportStatusFailed = QStringLiteral("Import Failed");

// The program's folder + "/Import.db".
QString ImportFilePath();

enum class ImportTable { Suppliers, Customers, Items };
QString TableName(ImportTable t);
// The columns the import reads of the table, ImportStatus last.
QStringList ImportColumns(ImportTable t);

// Opens the file read-only and reads every row of the tables: a SQLite
// file that can be written, each table with each column, parties' Code and
// Name set, numbers that read as numbers and fit, texts that fit the
// master's field. Returns what is wrong (table, row, column and fault), ""
// when the file can be imported. The year gives the fields' lengths.
QString CheckImportFile(const QString& path, const QList<ImportTable>& tables, const DbConn& year);

// The file opened for writing the outcomes; its journal mode is as it was
// once this closes.
class ImportConnection {
public:
    explicit ImportConnection(const QString& path);
    ~ImportConnection();
    ImportConnection(const ImportConnection&) = delete;
    ImportConnection& operator=(const ImportConnection&) = delete;
    const DbConn& conn() const;

private:
    std::unique_ptr<ScopedConnection> c_;
    QString mode_;
};

// Where a run broke off.
struct ImportStop {
    QString table;
    qint64 row = 0;        // the row's place in its table, from 1
    bool rowDone = false;  // the row itself was imported, its outcome not written
    QString reason;
};

struct ImportCounts {
    qint64 added = 0, updated = 0, failed = 0;
    qint64 unnamed = 0;  // of the failed: rows without a name
    std::optional<ImportStop> stop;
};

// One run: every row of the table, in the file's order, imported into the
// year and its ImportStatus saved before the next row. A row that cannot
// be written is rolled back and reads "Import Failed"; so does a row whose
// name is blank. The run goes on. A failure to read the file or save a
// status ends the run: it is logged, counts.stop says where and why, and
// the result is false.
bool ImportRows(const DbConn& file, ImportTable table, const DbConn& year, const QString& userName, ImportCounts& counts,
                const Progress& progress = {});

// The end message of the import: "Import Complete." when the runs went to
// their end and took a row ("No record was imported." when they took none),
// then what was added and updated and what failed;
// for a run that broke off, where and why, and what was not imported
// (notRun: the tables the import did not come to).
QString ImportReport(const ImportCounts& counts, const QStringList& notRun = {});

}  // namespace ovik::exchange
