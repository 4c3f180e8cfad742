/*
 * Reads, checks and saves one stock location, where the name must be unique among all locations.
 * SaveLocation tests the name inside its transaction and gives refusingDuplicates the same test,
 * so both ways to a refusal use one rule and one message.
 */
#include "Locations.h"

#include "MasterSave.h"
#include "RecordStore.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

namespace {
const QString kDuplicate = QStringLiteral("This Location already exists.");
}

std::optional<LocationDetails> ReadLocation(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT LocName, LocAddress, LocGroup FROM TAB_Locations WHERE TabSrNo = ?"), {id});
    if (!q.next()) return std::nullopt;
    return LocationDetails{id, q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Leaving out the row's own id lets a location be saved again under its unchanged name.
bool IsDuplicateLocation(const DbConn& conn, const QString& name, qint64 id)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Locations WHERE LocName = ? AND TabSrNo <> ?"), {name.trimmed(), id})
               .toInt() > 0;
}

void SaveLocation(const DbConn& conn, const LocationDetails& d, bool add)
{
    // Trimmed once, so the name that is checked is exactly the name that is stored.
    const QString name = d.name.trimmed();
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            // The refusal leaves the block before StoreRecord and the commit, so nothing is
            // written.
            if (IsDuplicateLocation(conn, name, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."));
            modData::StoreRecord(conn, QStringLiteral("Locations"), d.id,
                                 {{QStringLiteral("LocName"), name},
                                  {QStringLiteral("LocAddress"), d.address.trimmed()},
                                  {QStringLiteral("LocGroup"), d.group.trimmed()}},
                                 add);
            tx.commit();
        },
        [&] { return IsDuplicateLocation(conn, name, d.id); }, kDuplicate, QString());
}

}  // namespace ovik::masters
