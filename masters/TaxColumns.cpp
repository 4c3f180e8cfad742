/*
 * Keeps the columns of a tax register, each found by register type and number, while other records
 * name it by its text. A rename or delete therefore reads the stored name first, asks
 * TaxColumnInUse about that text and only then writes, inside one transaction. A column in use
 * comes back as a message, a row missing on an edit as a raised error, so a caller has to handle
 * both.
 */
#include "TaxColumns.h"

#include "References.h"

#include "OvikError.h"
#include "Transaction.h"

#include <algorithm>
#include <optional>

namespace ovik::masters {

namespace {

const QString kSource = QStringLiteral("dlgTaxColumn");

// The stored name of the row; none when it is gone.
std::optional<QString> storedName(const DbConn& conn, const QString& type, qint32 srNo)
{
    // nullopt means there is no such row; a row with a blank name gives an empty string, so
    // callers test the optional, not the text.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ColName FROM TaxRegisterCols WHERE TaxType = ? AND SrNo = ?"), {type, srNo});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// Must not return: SaveTaxColumn dereferences the optional straight after the check that calls
// this.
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
    // MAX over no rows is NULL, which COALESCE turns into 0, so the first number is 1. Gaps stay
    // unused: 1, 2 and 5 give 6.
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
    return modData::FindReferenceTo(conn, modData::RegisterColumnMaster(type), name).has_value();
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
            // The + 1 moves on even when the query does not show the other user's row: with 5
            // refused and 4 the largest seen, 6 is next; with 8 seen, 9.
            out.srNo = std::max(out.srNo + 1, NextTaxColumnSrNo(conn, type));
        }
    } else {
        const std::optional<QString> old = storedName(conn, type, srNo);
        if (!old) raiseGone();
        // An unchanged name skips the check, so a column in use can still be saved as it is. The
        // refusal returns before the update and the commit.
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
