#pragma once

#include <QString>

// The template store "Designer.dat": the report templates a new designed
// report starts from, a SQLite file assembled from the SQL files of
// templates/reports (the schema first, then one file of rows per template).
namespace ovik::DesignerFile {

inline const QString FileName = QStringLiteral("Designer.dat");

// The store's tables, and the rows of every template.
QString schemaScript();
QString rowsScript();
// Writes the store at path, replacing a file there.
void build(const QString& path);
// The store in the program's folder.
QString storePath();
// Builds the store there when it is missing; a file that is there (the
// installation's own, or one edited by hand) is kept. Returns its path.
QString ensure();

}  // namespace ovik::DesignerFile
