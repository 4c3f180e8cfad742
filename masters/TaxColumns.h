#pragma once

#include "Db.h"

#include <QString>

// The named columns of the tax registers (TaxRegisterCols): the duplicate
// check and the save of one column, without a window.
namespace ovik::masters {

// True when another column of the register (not the row type, srNo) has
// the name.
bool IsDuplicateTaxColumn(const DbConn& conn, const QString& type, qint64 srNo, const QString& name);

// A new column (SystemCol 0, no ColumnLink), or the rename of the row
// (only its ColName). An edit of a row that is gone raises "This record
// no longer exists.".
void SaveTaxColumn(const DbConn& conn, const QString& type, qint64 srNo, const QString& name, bool add);

}  // namespace ovik::masters
