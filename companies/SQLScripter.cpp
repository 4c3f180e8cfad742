/*
 * Writes a snapshot of a database's objects, using the object list in the bridge file to say which
 * ones. ScriptDatabase raises on failure; Script wraps it for callers that want the error reported
 * and a bool back.
 */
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

void ScriptDatabase(const QString& DatabaseName)
{
    const QString bridge = YearTemplate::bridgeFile();
    if (!QFileInfo::exists(bridge))
        Raise(err::FileError, QStringLiteral("SQLScripter"), QStringLiteral("The object list \"%1\" is missing.").arg(bridge));
    // A missing list is refused above, before any server is contacted.
    ScopedConnection list(ConnectionSpec::sqliteFile(bridge, true));
    modData::SetBusy(QStringLiteral("Oviks.DAT connected"));

    ServerSpec server = ServerSpec::fromSettings();
    // A name such as "DB12" is read as year 12 and looked up on that year's server. Other names,
    // or a run without a system connection, use the settings' server.
    if (DatabaseName.startsWith(QStringLiteral("DB"), Qt::CaseInsensitive) && cnSystem().isValid())
        server = companies::YearServer(cnSystem(), DatabaseName.mid(2).toInt());
    modData::SetBusy(QStringLiteral("Server connected ") + server.server + u' ' + server.user);
    ScopedConnection db(ConnectionSpec{server, DatabaseName});
    modData::SetBusy(QStringLiteral("DB connected ") + DatabaseName);

    // The list is read completely before the snapshot starts. A NULL Scope becomes a null string.
    QList<YearTemplate::TabsRow> objects;
    QSqlQuery rows = list->exec(QStringLiteral("SELECT Name, SrNo, OType, QType, Scope FROM Table1"));
    while (rows.next())
        objects << YearTemplate::TabsRow{rows.value(0).toString(), rows.value(1).toInt(), rows.value(2).toString(),
                                         rows.value(3).toString(), QString(),
                                         rows.value(4).isNull() ? QString() : rows.value(4).toString()};
    YearTemplate::writeSnapshot(db.conn(), objects);
}

bool Script(const QString& DatabaseName)
{
    return reportingErrors(QStringLiteral("SQLScripter.Script"), [&] {
        ScriptDatabase(DatabaseName);
        return true;
    }, false);
}

}  // namespace SQLScripter
