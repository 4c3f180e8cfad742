#include "PrcCatList.h"

#include "FormKit.h"
#include "Locks.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

QList<PrcCatRow> PrcCatRows(const DbConn& conn, const QString& partyType)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT PrcCatID, SrNo, PrcCatName FROM PrcCats WHERE PartyType = ? ORDER BY SrNo, PrcCatID"),
                            {partyType});
    QList<PrcCatRow> rows;
    while (q.next()) rows << PrcCatRow{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
    return rows;
}

bool PrcCatInUse(const DbConn& conn, qint64 id)
{
    const QStringList tables = conn.dialect().tables(conn);
    for (const char* t : {"ITEMRates", "TAB_Parties", "TAB_DOCHdr", "Tab_BOMDetRates"}) {
        const QString table = QString::fromLatin1(t);
        if (!tables.contains(table, Qt::CaseInsensitive)) continue;
        if (conn.scalar(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE PrcCatID = ? LIMIT 1"), {id}).isValid())
            return true;
    }
    return false;
}

PrcCatDeleteOutcome DeletePrcCat(const DbConn& conn, const QString& user, qint64 id)
{
    const QString lock = QStringLiteral("PrcCats");
    if (!modData::LockTab(user, lock, id)) return PrcCatDeleteOutcome::Locked;
    struct Unlock {
        QString user, name;
        qint64 id;
        ~Unlock() { containingErrors(QStringLiteral("frmPrcCats.cmdDelete_Click"), [&] { modData::UnLockTab(user, name, id); }); }
    } unlock{user, lock, id};
    TransactionScope tx(conn);
    if (PrcCatInUse(conn, id)) return PrcCatDeleteOutcome::InUse;
    conn.execute(QStringLiteral("DELETE FROM PrcCats WHERE PrcCatID = ?"), {id});
    tx.commit();
    return PrcCatDeleteOutcome::Deleted;
}

}  // namespace ovik::masters
