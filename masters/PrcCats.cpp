/*
 * Lists, numbers, checks and saves the price categories of a party type. The type goes through
 * code() before it reaches a statement, so callers may give the full word or just its first
 * letter. A save checks the name, then inserts or updates in the same transaction; its second
 * callback repeats the name check.
 */
#include "PrcCats.h"

#include "MasterSave.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

namespace {

const QString kDuplicate = QStringLiteral("Already exists.");

// "Customer" and " C" both give "C". The letter's case is kept, and an empty type stays empty.
QString code(const QString& partyType)
{
    return partyType.trimmed().left(1);
}

}  // namespace

QList<PrcCat> PrcCatsOf(const DbConn& conn, const QString& partyType)
{
    QList<PrcCat> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PartyType = ? ORDER BY SrNo, PrcCatID"),
                            {code(partyType)});
    while (q.next()) out << PrcCat{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

int NextPrcCatSrNo(const DbConn& conn, const QString& partyType)
{
    const QVariant v = conn.scalar(QStringLiteral("SELECT MAX(SrNo) + 1 FROM PrcCats WHERE PartyType = ?"), {code(partyType)});
    // MAX over no rows is NULL, so the first category gets 1. With 1, 2 and 5 stored the next is
    // 6; gaps are not filled.
    return v.isNull() || !v.isValid() ? 1 : v.toInt();
}

bool IsDuplicatePrcCat(const DbConn& conn, const QString& name, const QString& partyType, qint64 id)
{
    // The category's own id is left out so that an edit can keep its name; another party type may
    // use the same name.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM PrcCats WHERE PrcCatName = ? AND PartyType = ? AND PrcCatID <> ?"),
                       {name.trimmed(), code(partyType), id})
               .toInt() > 0;
}

void SavePrcCat(const DbConn& conn, const PrcCatDetails& d, bool add)
{
    const QString name = d.name.trimmed();
    const QString type = code(d.partyType);
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicatePrcCat(conn, name, type, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtCatName"));
            // The party type is written on insert only; an edit changes just the number and the
            // name.
            if (add) {
                conn.execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, ?, ?, ?)"),
                             {d.id, type, d.srNo, name});
            } else if (conn.execute(QStringLiteral("UPDATE PrcCats SET SrNo = ?, PrcCatName = ? WHERE PrcCatID = ?"),
                                    {d.srNo, name, d.id}) != 1) {
                // No row has this id any more, so the update changed 0 rows and the save stops
                // before the commit.
                Raise(err::RecordDeleted, QStringLiteral("dlgPrcCat"), QStringLiteral("This record no longer exists."));
            }
            tx.commit();
        },
        [&] { return IsDuplicatePrcCat(conn, name, type, d.id); }, kDuplicate, QStringLiteral("txtCatName"));
}

}  // namespace ovik::masters
