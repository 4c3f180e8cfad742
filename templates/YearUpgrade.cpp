/*
 * Describes the year schema of this build and brings a year database up to it when a company is
 * opened. reference() creates all tables in a temporary SQLite database, runs the catalogue rows
 * there and notes which tables end up with rows. openingCheck() passes that function, together
 * with the callbacks that claim the year, to schema::bringUpToDate and turns the outcome into a
 * yes or no for opening.
 */
#include "YearUpgrade.h"

#include "DbAdmin.h"
#include "Locks.h"
#include "MenuRights.h"
#include "RunState.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "YearTemplate.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace ovik::YearUpgrade {

namespace {

// The database of the catalogue rows, made afresh from the sources.
struct RowsDatabase {
    // The folder is declared before the connection so that it is destroyed after it: the database
    // file has to be closed before its folder can be removed on Windows.
    QTemporaryDir dir;
    std::unique_ptr<ScopedConnection> conn;
};

}  // namespace

schema::Version buildVersion()
{
    // Computed once per run, since the embedded sources cannot change while the program is
    // running.
    static const QString stamp = [] {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const auto& s : YearSchema::scripts()) h.addData(s.second.toUtf8());
        h.addData(YearTemplate::catalogueRowsScript().toUtf8());
        return QString::fromLatin1(h.result().toHex().left(32));
    }();
    return schema::Version{kVersion, stamp};
}

int inferVersion(const DbConn& year)
{
    return year.dialect().tables(year).contains(QStringLiteral("RUNBEAT"), Qt::CaseInsensitive) ? 2 : 1;
}

schema::Reference reference()
{
    schema::Reference ref;
    ref.version = buildVersion();
    const QList<YearTemplate::TabsRow> objects = YearTemplate::objectList();
    for (const YearTemplate::TabsRow& r : objects) {
        if (r.QType == u"T") ref.tables << schema::tableDef(r.Name, r.Qry);
        else ref.views << schema::ViewDef{r.Name, r.Qry};
    }
    const QString rows = YearTemplate::catalogueRowsScript();
    auto db = std::make_shared<RowsDatabase>();
    if (!db->dir.isValid())
        Raise(err::FileError, AppTitle, QStringLiteral("No folder for the template's rows can be made."));
    db->conn = std::make_unique<ScopedConnection>(ConnectionSpec::sqliteFile(db->dir.filePath(QStringLiteral("rows.db"))));
    const DbConn c = db->conn->conn();
    {
        // Every table, so that the rows script may also change rows it did
        // not insert; the catalogue is the tables it leaves rows in.
        TransactionScope tx(c);
        for (const schema::TableDef& t : ref.tables) DbAdmin::executeDdl(c, t.script);
        c.executeBatch(rows);
        for (const schema::TableDef& t : ref.tables)
            if (c.scalar(QStringLiteral("SELECT 1 FROM ") + t.name + QStringLiteral(" LIMIT 1")).isValid())
                ref.rowTables << t.name;
        tx.commit();
    }
    ref.rows = c;
    // The reference shares ownership of the temporary database: without this the folder and the
    // connection behind ref.rows would be gone when this function returns.
    ref.owner = db;
    ref.inferVersion = inferVersion;
    ref.afterSteps = {
        // A report or a document type the year did not have is not hidden
        // from those who had everything.
        {QStringLiteral("Rights"), [](const DbConn& year) { rights::grantNewItems(year); }},
        // A year made from this one is made from its snapshot: it follows.
        {QStringLiteral("Snapshot"), [objects](const DbConn& year) { YearTemplate::writeSnapshot(year, objects); }},
    };
    return ref;
}

bool openingCheck(const DbConn& year, const QString& DBName)
{
    // "DB12" gives the id 12 and "db007" gives 7. "DB0", "DB123456" and names of another form give
    // 0, and then no claim is made on the year.
    static const QRegularExpression yearName(QStringLiteral("^DB(\\d{1,5})$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = yearName.match(DBName);
    const qint32 fyid = m.hasMatch() ? m.captured(1).toInt() : 0;
    const bool claims = fyid > 0 && connectionIsOpen(kSystemConnection);
    const DbConn sys = claims ? cnSystem() : DbConn();
    QString user = modData::GetStstUser().UserName;
    if (user.isEmpty()) user = ProgramName;

    schema::Subject s = schema::subjectOf(DBName, connectionSpecOf(year.name()).server, schema::BackupOf::Year,
                                          buildVersion(), QStringLiteral("This company"),
                                          QStringLiteral("The company was not opened."));
    s.mayDecline = true;
    // A non-null pointer means the turn was obtained. Without an id or an open system database
    // there is nothing to claim, so a dummy value stands in; a claim that is not held gives null.
    // The lambda copies its variables, so it does not depend on this function's locals.
    s.takeTurn = [=]() -> std::shared_ptr<void> {
        if (!claims) return std::make_shared<int>(0);
        auto claim = std::make_shared<YearUpgradeClaim>(sys, user, fyid);
        return claim->held() ? claim : nullptr;
    };
    s.othersUpgrading = [=] { return claims && YearBeingUpgraded(sys, fyid); };
    // The reference is handed over as a function and not built here, because building it creates a
    // whole temporary database.
    const schema::Outcome o = schema::bringUpToDate(year, s, reference);
    return o == schema::Outcome::Current || o == schema::Outcome::Upgraded;
}

}  // namespace ovik::YearUpgrade
