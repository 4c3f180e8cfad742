#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A table's creation script as a schema snapshot holds it, read into its
// parts: the columns, the keys and the plain indexes. A table is made again
// from the parts, never from the text, so a script that holds anything else
// cannot run.
namespace ovik {

class SqlDialect;

struct TableScript {
    struct Column {
        QString name;
        QString declared;  // as the templates declare it: "nvarchar(50)", "decimal(19,4)"
        bool notNull = false;
        QString defaultValue;  // a constant as written ("0", "''", "CURRENT_TIMESTAMP"); empty for none
    };
    // A PRIMARY KEY or UNIQUE constraint, or an index.
    struct Key {
        QString name;  // may be empty for a constraint
        bool primary = false;
        bool unique = false;
        QStringList columns;  // each a column, "DESC" after it when so
    };
    QString table;
    QList<Column> columns;
    QList<Key> constraints;
    QList<Key> indexes;
};

// Reads the script of table `name`: one CREATE TABLE of that name whose
// items are column definitions (a known type, NULL, NOT NULL, DEFAULT and a
// constant) and PRIMARY KEY or UNIQUE constraints over its columns, then
// any number of CREATE [UNIQUE] INDEX on it over its columns. Anything else
// (a query, a call, a comment, another object, a clause it does not know)
// gives nullopt, and what it met in fault.
std::optional<TableScript> readTableScript(const QString& script, const QString& name, QString* fault = nullptr);

// The statements that make the table on the dialect's backend, written anew
// from the parts.
QStringList tableStatements(const TableScript& t, const SqlDialect& d);

// The SELECT of a view's script "CREATE VIEW name AS SELECT ...", which the
// query check passes (formula::checkedQuery) unchanged: no comment, no text
// glued to a word. nullopt, and what is wrong in fault, for any other script.
std::optional<QString> readViewScript(const QString& script, const QString& name, const SqlDialect& d,
                                      QString* fault = nullptr);
// The statements that make the view of that query on the dialect's backend.
QStringList viewStatements(const QString& name, const QString& query, const SqlDialect& d);

}  // namespace ovik
