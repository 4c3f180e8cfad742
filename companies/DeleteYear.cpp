#include "DeleteYear.h"

#include "DbAdmin.h"
#include "FinancialYears.h"
#include "Locks.h"
#include "OvikError.h"
#include "Transaction.h"

#include <optional>

namespace ovik::companies {

QString DeleteYearQuestion(const shell::YearEntry& year)
{
    return QStringLiteral("Do you want to delete the financial year %1 of %2? Its data cannot be recovered.")
        .arg(year.period(), year.compName);
}

QString DeleteYearRefusal(DeleteYearResult r)
{
    switch (r) {
    case DeleteYearResult::OpenHere: return QStringLiteral("This company year is open. Close it, then delete it.");
    case DeleteYearResult::OthersWorking:
        return QStringLiteral("Other users are working in this company year. Delete it when they have closed it.");
    default: return {};
    }
}

namespace {

const QString kSource = QStringLiteral("DeleteYear");

// Each user whose default the year was, and who has no other, gets the
// latest other year of the same company, else his first other one.
void moveDefaults(const DbConn& sys, qint32 fyid, const QString& sName)
{
    QList<qint32> users;
    QSqlQuery q = sys.exec(QStringLiteral("SELECT UserID FROM COMPUSRS WHERE FYID = ? AND DefComp = 1"), {fyid});
    while (q.next()) users << q.value(0).toInt();
    for (qint32 user : users) {
        if (sys.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPUSRS WHERE UserID = ? AND FYID <> ? AND DefComp = 1"),
                       {user, fyid})
                .toInt() > 0)
            continue;
        const QVariant next = sys.scalar(
            QStringLiteral("SELECT u.FYID FROM COMPUSRS u JOIN COMPFY f ON f.FYID = u.FYID "
                           "WHERE u.UserID = ? AND u.FYID <> ? AND f.Deleted = 0 "
                           "ORDER BY CASE WHEN f.CompSName = ? THEN 0 ELSE 1 END, f.FYFrom DESC, f.FYID"),
            {user, fyid, sName});
        if (!next.isValid()) continue;
        if (sys.execute(QStringLiteral("UPDATE COMPUSRS SET DefComp = 1 WHERE UserID = ? AND FYID = ?"),
                        {user, next.toInt()}) < 1)
            Raise(err::PartialSave, kSource, QStringLiteral("The default company could not be moved."));
    }
}

void deleteRows(const DbConn& sys, qint32 fyid, qint32 userId)
{
    TransactionScope tx(sys);
    const QVariant sName = sys.scalar(QStringLiteral("SELECT CompSName FROM COMPFY WHERE FYID = ?"), {fyid});
    if (!sName.isValid())
        Raise(err::RecordDeleted, kSource, QStringLiteral("This financial year has been deleted meanwhile."));
    if (!sys.scalar(QStringLiteral("SELECT 1 FROM COMPUSRS WHERE FYID = ? AND UserID = ?"), {fyid, userId}).isValid())
        Raise(err::BadArgument, kSource, QStringLiteral("This financial year is not open to you."));
    moveDefaults(sys, fyid, sName.toString());
    sys.execute(QStringLiteral("DELETE FROM COMPUSRS WHERE FYID = ?"), {fyid});
    if (sys.execute(QStringLiteral("DELETE FROM COMPFY WHERE FYID = ?"), {fyid}) != 1)
        Raise(err::RecordDeleted, kSource, QStringLiteral("This financial year has been deleted meanwhile."));
    if (!sys.scalar(QStringLiteral("SELECT 1 FROM COMPFY WHERE CompSName = ?"), {sName}).isValid())
        sys.execute(QStringLiteral("DELETE FROM COMP WHERE CompSName = ?"), {sName});
    tx.commit();
}

// New connections kept out of the year while it lasts, unless kept shut
// for good once the year's rows are gone.
class ConnectionGate {
public:
    ConnectionGate(const DbAdmin& admin, const QString& db) : admin_(admin), db_(db)
    {
        admin_.allowConnections(db_, false);
    }
    ~ConnectionGate()
    {
        if (shut_) return;
        try {
            admin_.allowConnections(db_, true);
        } catch (...) {
        }
    }
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;
    void keepShut() { shut_ = true; }

private:
    const DbAdmin& admin_;
    QString db_;
    bool shut_ = false;
};

}  // namespace

DeleteYearResult DeleteYear(const DbConn& sys, const shell::YearEntry& year, qint32 userId, const QString& openDbName,
                            QString* dropFault)
{
    const QString db = year.dbName();
    if (!openDbName.isEmpty() && openDbName.compare(db, Qt::CaseInsensitive) == 0) return DeleteYearResult::OpenHere;
    if (YearBeingRestored(sys, year.fyid)) return DeleteYearResult::OthersWorking;
    const DbAdmin admin(YearServer(sys, year.fyid));
    // A year whose database is lost still goes from the lists.
    if (!admin.exists(db)) {
        deleteRows(sys, year.fyid, userId);
        return DeleteYearResult::Done;
    }
    // Ours is opened before the gate shuts, so the check counts everyone
    // who came in before it.
    std::optional<ScopedConnection> claim(std::in_place, admin.connectionTo(db));
    ConnectionGate gate(admin, db);
    if (!takeAlone(claim->conn())) return DeleteYearResult::OthersWorking;
    deleteRows(sys, year.fyid, userId);
    gate.keepShut();
    // SQLite: the file goes while the claim still holds it. PostgreSQL
    // drops no database one is connected to; the gate keeps others out.
    if (admin.dialect().backend() != Backend::SQLite) claim.reset();
    try {
        admin.drop(db);
    } catch (const OvikException& e) {
        if (dropFault) *dropFault = e.info().description;
        return DeleteYearResult::DatabaseLeft;
    }
    return DeleteYearResult::Done;
}

}  // namespace ovik::companies
