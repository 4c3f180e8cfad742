#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// The named columns of the tax registers (TaxRegisterCols): the list of a
// register, the duplicate check, the save and the delete of one column,
// without a window. Records name a column by its text, so a column they
// name is neither renamed nor deleted.
namespace ovik::masters {

struct TaxColumnRow {
    qint32 srNo = 0;
    QString name;
};

inline const QString kTaxColumnUsedDelete = QStringLiteral("Can not Delete. Already Used in Transactions.");
inline const QString kTaxColumnUsedRename = QStringLiteral("Can not Rename. Already Used in Transactions.");

// The register's columns by number.
QList<TaxColumnRow> TaxColumnRows(const DbConn& conn, const QString& type);
// The number a new column of the register takes: the largest + 1, or 1.
qint32 NextTaxColumnSrNo(const DbConn& conn, const QString& type);

// True when another column of the register (not the row type, srNo) has
// the name; srNo 0 (a column not yet saved) excludes no row.
bool IsDuplicateTaxColumn(const DbConn& conn, const QString& type, qint64 srNo, const QString& name);

// True when an item or narration, a charge template row, a posting or a
// document's charge names the column. "Sales" columns are named by the
// sales register fields, "Purchase" ones by the purchase fields; a
// posting or charge that says its side counts for that side only, one
// that does not for both. Another register: every field counts.
bool TaxColumnInUse(const DbConn& conn, const QString& type, const QString& name);

struct TaxColumnSaved {
    QString refusal;  // the message of a save refused; empty when written
    qint32 srNo = 0;  // the number the column has
};

// A new column (SystemCol 0, no ColumnLink) under srNo, or under the
// register's next number when another user took srNo meanwhile; or the
// rename of the row (only its ColName), refused while the column is in
// use. An edit of a row that is gone raises "This record no longer exists.".
TaxColumnSaved SaveTaxColumn(const DbConn& conn, const QString& type, qint32 srNo, const QString& name, bool add);

// Deletes the column unless it is in use: the refusal's message, empty
// when it is gone.
QString DeleteTaxColumn(const DbConn& conn, const QString& type, qint32 srNo);

}  // namespace ovik::masters
