#include "SQLScripter.h"

#include "DbAdmin.h"
#include "FinancialYears.h"
#include "FormKit.h"
#include "OvikError.h"
#include "RunState.h"
#include "Transaction.h"
#include "YearTemplate.h"

#include <QFileInfo>

namespace SQLScripter {

using namespace ovik;

bool Script(const QString& DatabaseName)
{
    return reportingErrors(QStringLiteral("SQLScripter.Script"), [&] {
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
        // Objects the list does not name (a table a patch added) get rows of
        // their own after the listed ones, so no year made from this one lacks them.
        auto scriptInto = [&](const QString& name, const QString& script, const char* type) {
            db->execPrepared(update, {script, name});
            if (db->scalar(QStringLiteral("SELECT 1 FROM TABS WHERE Name = ?"), {name}).isValid()) return;
            const QString t = QString::fromLatin1(type);
            const int srNo = db->scalar(QStringLiteral("SELECT COALESCE(MAX(SrNo), 0) + 1 FROM TABS WHERE QType = ?"), {t}).toInt();
            db->exec(QStringLiteral("INSERT INTO TABS (Name, SrNo, OType, QType, Qry, Scope) VALUES (?, ?, ?, ?, ?, NULL)"),
                     {name, srNo, t == u"T" ? QStringLiteral("U") : t, t, script});
        };
        int position = 0;
        for (const QString& t : d.tables(db.conn())) {
            ++position;
            if (t.compare(QStringLiteral("TABS"), Qt::CaseInsensitive) == 0) continue;
            scriptInto(t, d.scriptTable(db.conn(), t), "T");
            modData::SetBusy(QStringLiteral("Snaped T") + QString::number(position));
        }
        position = 0;
        for (const QString& v : d.views(db.conn())) {
            ++position;
            scriptInto(v, d.scriptView(db.conn(), v), "V");
            modData::SetBusy(QStringLiteral("Snaped V") + QString::number(position));
        }
        tx.commit();
        return true;
    }, false);
}

}  // namespace SQLScripter
