#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <optional>

// Whether a record may go: no field FIELDS marks as referring to its table
// (FldFKTab) holds its id, and no column of the referring-column table
// below holds its id or its name.
namespace modData {

// Where a reference was found: another master, or a document (its lines,
// header, postings, extension row, or a charge template's rows).
enum class UseKind { Masters, Transactions };

// A column that names records of a master table outside FIELDS: the
// referring table and column hold the master's keyColumn (its id, or for
// masters named by their name, the name column). Rows of the referring
// table that match except are not a use (an account's own opening balance).
// A referring table the year lacks (an older year) refers to nothing.
struct ReferringColumn {
    QString masterTable;  // "TAB_AccMst", "PrcCats"
    QString table;
    QString column;
    UseKind kind = UseKind::Transactions;
    QString keyColumn = QStringLiteral("TabSrNo");
    QString idColumn = QStringLiteral("TabSrNo");  // the master's id
    QString except;                                // fixed SQL, never data
};
// Every such column, in the order the delete checks them.
const QList<ReferringColumn>& referringColumns();
// The rows naming masterTable (letter case aside).
QList<ReferringColumn> referringColumns(const QString& masterTable);

// A register column's rows are named "TaxRegisterCols " and its register
// ("Sales", "Purchase"); "TaxRegisterCols" alone names any other register's.
QString RegisterColumnMaster(const QString& taxType);

// The first referring table and column holding the record; nullopt when
// none. FIELDS first (tabName without "TAB_"), then the table above (the
// referring table's full name).
struct Reference {
    QString tabName;
    QString fldName;
    UseKind kind = UseKind::Masters;
};
std::optional<Reference> FindReference(const ovik::DbConn& conn, const QString& table, qint64 id);
// The first referring column of masterTable that holds key (the value the
// record is named by); nullopt when none.
std::optional<Reference> FindReferenceTo(const ovik::DbConn& conn, const QString& masterTable, const QVariant& key);

// The refusal a reference of that kind shows.
QString RefusalText(UseKind kind);

// True when nothing refers to record id of table (the full name, "TAB_"
// included); otherwise the critical message of the reference's kind ("Can
// not Delete. Already Used in Other Masters", "Can not Delete. Already Used
// in Transactions.") and false. Run it in the delete's transaction.
// Database failures raise.
bool ValidToDelete(const ovik::DbConn& conn, const QString& table, qint64 id);

}  // namespace modData
