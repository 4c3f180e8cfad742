#include "TaxColumns.h"

#include "OvikError.h"

namespace ovik::masters {

bool IsDuplicateTaxColumn(const DbConn& conn, const QString& type, qint64 srNo, const QString& name)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TaxRegisterCols WHERE ColName = ? AND TaxType = ? AND SrNo <> ?"),
                       {name.trimmed(), type, srNo})
               .toInt() > 0;
}

void SaveTaxColumn(const DbConn& conn, const QString& type, qint64 srNo, const QString& name, bool add)
{
    if (add) {
        conn.execute(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName, SystemCol, ColumnLink) VALUES (?, ?, ?, 0, NULL)"),
                     {type, srNo, name.trimmed()});
    } else if (conn.execute(QStringLiteral("UPDATE TaxRegisterCols SET ColName = ? WHERE TaxType = ? AND SrNo = ?"),
                            {name.trimmed(), type, srNo}) != 1) {
        Raise(err::RecordDeleted, QStringLiteral("dlgTaxColumn"), QStringLiteral("This record no longer exists."));
    }
}

}  // namespace ovik::masters
