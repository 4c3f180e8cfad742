#include "SQLScripter.h"

#include "DbAdmin.h"
#include "FinancialYears.h"
#include "OvikError.h"
#include "RunState.h"
#include "Transaction.h"
#include "YearTemplate.h"

#include <QFileInfo>

namespace SQLScripter {

using namespace ovik;

bool Script(const QString& DatabaseName)
{
    try {
        const QString bridge = YearTemplate::bridgeFile();
        if (!QFileInfo::exists(bridge))
            Raise(err::FileError, QStringLiteral("SQLScripter"), QStringLiteral("The object list \"%1\" is missing.").arg(bridge));
        ScopedConnection list(ConnectionSpec::sqliteFile(bridge, true));
        modData::SetBusy(QStringLiteral("Oviks.DAT connected"));

        ServerSpec server = ServerSpec::fromSettings();
        if (DatabaseName.startsWith(QStringLiteral("DB"), Qt::CaseInsensitive) && cnSystem().isValid())
            server = companies::YearServer(cnSystem(), DatabaseName.mid(2).toInt());
        modData::SetBusy(QStringLiteral("Server connected ") + server.server + u' ' + server.user);
        ScopedConnection db(ConnectionSpec{server, DatabaseName});
        modData::SetBusy(QStringLiteral("DB connected ") + DatabaseName);

        const SqlDialect& d = db->dialect();
        // One transaction: nobody ever reads a half-written snapshot.
        TransactionScope tx(db.conn());
        if (d.tables(db.conn()).contains(QStringLiteral("TABS"), Qt::CaseInsensitive)) db->exec(QStringLiteral("DROP TABLE TABS"));
        YearTemplate::createTabs(db.conn());
        modData::SetBusy(QStringLiteral("Space Created"));
        {
            // The object list's rows, their scripts left empty.
            QSqlQuery rows = list->exec(QStringLiteral("SELECT Name, SrNo, OType, QType, Scope FROM Table1"));
            QSqlQuery ins = db->prepare(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES (?, ?, ?, ?, '', ?)"));
            while (rows.next()) db->execPrepared(ins, {rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4)});
        }
        modData::SetBusy(QStringLiteral("Data Copied"));

        QSqlQuery update = db->prepare(QStringLiteral("UPDATE TABS SET Qry = ? WHERE Name = ?"));
        int position = 0;
        for (const QString& t : d.tables(db.conn())) {
            ++position;
            if (t.compare(QStringLiteral("TABS"), Qt::CaseInsensitive) == 0) continue;
            db->execPrepared(update, {d.scriptTable(db.conn(), t), t});
            modData::SetBusy(QStringLiteral("Snaped T") + QString::number(position));
        }
        position = 0;
        for (const QString& v : d.views(db.conn())) {
            ++position;
            db->execPrepared(update, {d.scriptView(db.conn(), v), v});
            modData::SetBusy(QStringLiteral("Snaped V") + QString::number(position));
        }
        tx.commit();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("SQLScripter"), QStringLiteral("Script"));
        return false;
    }
}

}  // namespace SQLScripter
