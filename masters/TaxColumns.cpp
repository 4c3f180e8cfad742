#include "TaxColumns.h"

#include "OvikError.h"
#include "Transaction.h"

#include <algorithm>
#include <optional>

namespace ovik::masters {

namespace {

const QString kSource = QStringLiteral("dlgTaxColumn");

// How the records of a side name a column: the masters' fields, and the
// sign postings and document charges carry ("S" or "P").
struct SideFields {
    QStringList narrations;  // TAB_NarrMst
    QStringList chargeRows;  // ChargeTmpls
    QString otherSign;       // a posting of this sign is the other side's
};

SideFields fieldsOf(const QString& type)
{
    if (type == u"Sales") return {{QStringLiteral("SRegCol")}, {QStringLiteral("RowSRCol")}, QStringLiteral("P")};
    if (type == u"Purchase") return {{QStringLiteral("PRegCol")}, {QStringLiteral("RowPRCol")}, QStringLiteral("S")};
    return {{QStringLiteral("SRegCol"), QStringLiteral("PRegCol")}, {QStringLiteral("RowSRCol"), QStringLiteral("RowPRCol")}, {}};
}

bool exists(const DbConn& conn, const QString& from, const QVariantList& binds)
{
    return conn.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM ") + from + QStringLiteral(") THEN 1 ELSE 0 END"),
                       binds)
               .toInt() == 1;
}

// The stored name of the row; none when it is gone.
std::optional<QString> storedName(const DbConn& conn, const QString& type, qint32 srNo)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ColName FROM TaxRegisterCols WHERE TaxType = ? AND SrNo = ?"), {type, srNo});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

[[noreturn]] void raiseGone()
{
    Raise(err::RecordDeleted, kSource, QStringLiteral("This record no longer exists."));
}

}  // namespace

QList<TaxColumnRow> TaxColumnRows(const DbConn& conn, const QString& type)
{
    QList<TaxColumnRow> rows;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SrNo, ColName FROM TaxRegisterCols WHERE TaxType = ? ORDER BY SrNo"), {type});
    while (q.next()) rows << TaxColumnRow{q.value(0).toInt(), q.value(1).toString()};
    return rows;
}

qint32 NextTaxColumnSrNo(const DbConn& conn, const QString& type)
{
    return conn.scalar(QStringLiteral("SELECT COALESCE(MAX(SrNo), 0) + 1 FROM TaxRegisterCols WHERE TaxType = ?"), {type}).toInt();
}

bool IsDuplicateTaxColumn(const DbConn& conn, const QString& type, qint64 srNo, const QString& name)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TaxRegisterCols WHERE ColName = ? AND TaxType = ? AND SrNo <> ?"),
                       {name.trimmed(), type, srNo})
               .toInt() > 0;
}

bool TaxColumnInUse(const DbConn& conn, const QString& type, const QString& name)
{
    if (name.isEmpty()) return false;
    const SideFields side = fieldsOf(type);
    for (const QString& f : side.narrations)
        if (exists(conn, QStringLiteral("TAB_NarrMst WHERE ") + f + QStringLiteral(" = ?"), {name})) return true;
    for (const QString& f : side.chargeRows)
        if (exists(conn, QStringLiteral("ChargeTmpls WHERE ") + f + QStringLiteral(" = ?"), {name})) return true;
    // A row that tells no side (a voucher's, an opening balance's) counts
    // for both.
    for (const QString table : {QStringLiteral("ACCPST"), QStringLiteral("DocCharges")}) {
        const bool used = side.otherSign.isEmpty()
                              ? exists(conn, table + QStringLiteral(" WHERE RegColName = ?"), {name})
                              : exists(conn, table + QStringLiteral(" WHERE RegColName = ? AND COALESCE(RegSign, '') <> ?"),
                                       {name, side.otherSign});
        if (used) return true;
    }
    return false;
}

TaxColumnSaved SaveTaxColumn(const DbConn& conn, const QString& type, qint32 srNo, const QString& name, bool add)
{
    const QString text = name.trimmed();
    TransactionScope tx(conn);
    TaxColumnSaved out{{}, srNo};
    if (add) {
        // Two users pressing New see the same next number: the later save
        // takes the next free one (on a server it waits for the other's).
        for (int tries = 0;; ++tries) {
            if (insertUnlessDuplicate(conn,
                                      QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName, SystemCol, ColumnLink) "
                                                     "VALUES (?, ?, ?, 0, NULL)"),
                                      {type, out.srNo, text}))
                break;
            if (tries == 20)
                Raise(err::DuplicateKey, kSource, QStringLiteral("Could not find a free number for the column. Please try again."));
            out.srNo = std::max(out.srNo + 1, NextTaxColumnSrNo(conn, type));
        }
    } else {
        const std::optional<QString> old = storedName(conn, type, srNo);
        if (!old) raiseGone();
        if (*old != text && TaxColumnInUse(conn, type, *old)) return {kTaxColumnUsedRename, srNo};
        if (conn.execute(QStringLiteral("UPDATE TaxRegisterCols SET ColName = ? WHERE TaxType = ? AND SrNo = ?"), {text, type, srNo}) != 1)
            raiseGone();
    }
    tx.commit();
    return out;
}

QString DeleteTaxColumn(const DbConn& conn, const QString& type, qint32 srNo)
{
    TransactionScope tx(conn);
    const std::optional<QString> name = storedName(conn, type, srNo);
    // Gone already: what the user asked for.
    if (!name) return {};
    if (TaxColumnInUse(conn, type, *name)) return kTaxColumnUsedDelete;
    conn.execute(QStringLiteral("DELETE FROM TaxRegisterCols WHERE TaxType = ? AND SrNo = ?"), {type, srNo});
    tx.commit();
    return {};
}

}  // namespace ovik::masters
