#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// The year template: the TABS table of replayable creation scripts (one row
// per table and view of a year database) and the rows of the tables whose
// scope is "A", assembled from the schema and row files of this folder.
namespace ovik::YearTemplate {

struct TabsRow {
    QString Name;
    int SrNo = 0;
    QString OType;  // "U" table, "V" view
    QString QType;  // "T" table, "V" view: the replay runs tables first
    QString Qry;    // the creation script, in the templates' neutral SQL
    QString Scope;  // "A": copy the template's rows; null: empty after creating
};

inline const QString StandardName = QStringLiteral("Standard");

// The statement that creates TABS. Qry holds whole scripts, so it is ntext.
QString tabsDdl();
void createTabs(const DbConn& conn);
// The object list of the shipped schema, in replay order. The version row
// (SCHEMAVER) travels with a template: a year made from it has its version.
QList<TabsRow> objectList();
// The statements of the shipped rows: the catalogue every year holds, then
// the starter set of a new year.
QString rowsScript();
QString catalogueRowsScript();
QString starterRowsScript();
// The tables a rows script inserts into, in lower case.
QStringList tablesWithRows(const QString& script);

// The schema snapshot: TABS rewritten from the live schema of db, one row
// per object of the list (its script from the database), then rows of their
// own for the objects the list does not name. In the caller's transaction
// when one is open.
void writeSnapshot(const DbConn& db, const QList<TabsRow>& objects);
// The statements of the shipped print formats (their layout rows, and the
// document types pointed at them), run after rowsScript() into the template
// file only: they are many, and fixtures replay rowsScript() for each case.
QString printFormatsScript();

// Writes the template file (TABS and the scope-"A" tables with their rows)
// and the bridge file "Oviks.DAT" (its Table1 is the object list), both
// SQLite files. Existing files are replaced.
void build(const QString& templateFile, const QString& bridgeFile);

// "Templates" and "Bin/Oviks.DAT" under the program's folder.
QString templatesFolder();
QString templateFile(const QString& name);
QString bridgeFile();
// Puts the shipped template and bridge into the program's folder when they
// are missing or older than the program's schema.
void installShippedFiles();

}  // namespace ovik::YearTemplate
