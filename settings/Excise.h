#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>

// The excise reference tables, read for display only.
namespace ovik::settings {

enum class ExciseTable { TariffHeads, Slabs };

struct ExciseRows {
    QStringList columns;       // the table's columns, in order
    QList<QStringList> rows;   // their values as text, NULL as ""
};

// Every row of TAB_TariffHeads or TAB_ExciseHED, in id order.
ExciseRows ReadExciseTable(const DbConn& conn, ExciseTable table);

}  // namespace ovik::settings
