/*
 * Opens and closes the company year and loads its options and details into the run state.
 * SetCompConnection points the "Ovik2" definition at the year, tries it on a scratch connection,
 * loads the options and details through that, and only then opens the real company connection. The
 * registered year check can turn a year down before anything is loaded. CloseCompConnection closes
 * the connection and clears the company's state.
 */
#include "CompanyConnection.h"

#include "ClsDSN.h"
#include "Conversions.h"
#include "Locks.h"
#include "Messages.h"
#include "OvikError.h"
#include "Paths.h"
#include "RunState.h"

#include <QSqlRecord>

namespace modData {

using namespace ovik;

namespace {

// "YES", or no row at all, switches a flag on.
bool yesOption(const QHash<QString, QString>& rows, const QString& name)
{
    // The map is keyed by lower-case names and holds no NULL values, so an option stored as NULL
    // is switched on like a missing one. Any text other than "YES", in any case, is off.
    auto it = rows.constFind(name.toLower());
    return it == rows.constEnd() || it->trimmed().compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
}

// A missing or NULL option leaves target, and so the default, untouched.
void intOption(const QHash<QString, QString>& rows, const QString& name, int& target)
{
    auto it = rows.constFind(name.toLower());
    if (it == rows.constEnd()) return;
    target = static_cast<int>(ToDBAmt(*it).toLongLong());
}

// A number of decimals: 0 to 9, what lies beyond is brought inside;
// anything but a whole number keeps the default, with a message.
void scaleOption(const QHash<QString, QString>& rows, const QString& name, int& target)
{
    auto it = rows.constFind(name.toLower());
    if (it == rows.constEnd()) return;
    std::optional<Decimal> v;
    try {
        v = Decimal::parse(*it);
    } catch (const OvikException&) {
        // A text the parser raises on counts as a number too large to hold, and only its sign
        // decides: 0 for a minus, else 9.
        v = Decimal(it->trimmed().startsWith(u'-') ? 0 : 9);
    }
    if (!v || !v->isWhole()) {
        MsgBox(QStringLiteral("The option %1 holds \"%2\", which is no number of decimals; %3 is used.")
                   .arg(name, *it, QString::number(target)),
               MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // "-3" gives 0, "2" gives 2 and "12" gives 9; "2.5" never gets here, as it is not whole.
    target = *v < Decimal(0) ? 0 : (*v > Decimal(9) ? 9 : static_cast<int>(v->toLongLong()));
}

void textOption(const QHash<QString, QString>& rows, const QString& name, QString& target)
{
    auto it = rows.constFind(name.toLower());
    if (it != rows.constEnd()) target = *it;
}

YearOpening g_yearOpening;

}  // namespace

// The check gets the scratch connection and the database name; returning false refuses the year.
// An empty function switches the check off.
void setYearOpening(YearOpening check)
{
    g_yearOpening = std::move(check);
}

void LoadCompanyOptions(const DbConn& conn)
{
    // The options are gathered in a fresh object and handed over in one step at the end, so a
    // failing query leaves the current ones alone and no value of an earlier year carries over.
    CompanyOptions o;
    QHash<QString, QString> rows;  // non-NULL values only, by lower-case name
    QSqlQuery q = conn.exec(QStringLiteral("SELECT OptName, OptValue FROM OPT"));
    while (q.next()) {
        // raw keeps every row under its name as stored, with NULL as an empty text, while rows
        // drops NULLs and trims the names for the lookups.
        o.raw.insert(q.value(0).toString(), q.value(1).toString());
        if (!q.value(1).isNull()) rows.insert(q.value(0).toString().trimmed().toLower(), q.value(1).toString());
    }
    intOption(rows, QStringLiteral("op_var_ListKey"), o.op_var_ListKey);
    scaleOption(rows, QStringLiteral("op_var_AmtScale"), o.op_var_AmtScale);
    scaleOption(rows, QStringLiteral("op_var_QtyScale"), o.op_var_QtyScale);
    o.op_var_AccountingEnabled = yesOption(rows, QStringLiteral("op_var_AccountingEnabled"));
    o.op_var_AutoDateUpdate = yesOption(rows, QStringLiteral("op_var_AutoDateUpdate"));
    o.op_var_NarrationGroupSelection = yesOption(rows, QStringLiteral("op_var_NarrationGroupSelection"));
    textOption(rows, QStringLiteral("op_var_DateFormat"), o.op_var_DateFormat);
    textOption(rows, QStringLiteral("op_var_TMP"), o.op_var_TMP);
    textOption(rows, QStringLiteral("op_var_BackupFileNameFormat"), o.op_var_BackupFileNameFormat);
    rs().opt = o;
}

// Reads the first COMP row. A missing row, a missing column and a NULL all count as null, so a
// company without a row gets the demo name; an empty text that is stored stays empty.
void LoadCompanyDetails(const DbConn& conn)
{
    auto& s = rs();
    QSqlQuery q = conn.exec(QStringLiteral("SELECT * FROM COMP"));
    const bool has = q.next();
    const QSqlRecord rec = q.record();
    auto field = [&](const char* name) -> QVariant {
        // SELECT * lets a database that lacks one of the columns still load; a named column would
        // make the query fail.
        const int i = rec.indexOf(QString::fromLatin1(name));
        return (has && i >= 0) ? q.value(i) : QVariant();
    };
    auto text = [&](const char* name, const QString& whenNull) {
        const QVariant v = field(name);
        return v.isNull() ? whenNull : v.toString();
    };
    s.C_Name = text("C_Name", QStringLiteral("DEMO COMPANY LTD."));
    s.C_SName = text("C_SName", QStringLiteral("DEMO"));
    s.C_Address = text("C_Address", {});
    s.C_TelNo = text("C_TelNo", {});
    s.C_FaxNo = text("C_FaxNo", {});
    s.C_Email = text("C_Email", {});
    s.C_Web = text("C_Web", {});
    s.C_CSTNo = text("C_CSTNo", {});
    s.C_SSTNo = text("C_SSTNo", {});
    s.C_PANNo = text("C_PANNo", {});
    s.C_TANNo = text("C_TANNo", {});
    s.C_ECCNo = text("C_ECCNo", {});
}

// Returns true once the year is open and current. A refusal by the year check gives false without
// a report here, while an exception is reported through ErrorIn and gives false.
bool SetCompConnection(const QString& DBName, const QString& ServerName, Backend DBType)
{
    auto& s = rs();
    // Read before CreateDSN overwrites the definition, or there would be nothing to go back to.
    const auto previousDsn = ClsDSN::Get(QStringLiteral("Ovik2"));
    // The data source goes back to the year that is still open.
    auto restoreDsn = [&] {
        if (previousDsn)
            ClsDSN::CreateDSN(QStringLiteral("Ovik2"), previousDsn->description, previousDsn->database,
                              previousDsn->server, previousDsn->lastUser, backendFromName(previousDsn->driver));
    };
    try {
        if (!ClsDSN::CreateDSN(QStringLiteral("Ovik2"), QStringLiteral("Ovik 2.0"), DBName, ServerName,
                               s.DBUserName, DBType))
            return false;
        // Open under a scratch name first, so a failure leaves the open year as it was.
        const QString trial = QStringLiteral("cnCompany_opening");
        DbConn c = openConnection(trial, ClsDSN::connectionSpec(QStringLiteral("Ovik2"), s.DBUserName,
                                                                s.DBUserPassword));
        // LoadCompanyOptions replaces the shared options at once, so a later step that raises
        // needs this copy to bring back those of the open year.
        CompanyOptions keepOpt = s.opt;
        try {
            // The check comes before the loading, so it can still change what the options and
            // details are read from.
            if (g_yearOpening && !g_yearOpening(c, DBName)) {
                closeConnection(trial);
                restoreDsn();
                return false;
            }
            LoadCompanyOptions(c);
            LoadCompanyDetails(c);
            CompInfo ci;
            const QVariant uv =
                c.scalar(QStringLiteral("SELECT iValue FROM info WHERE iTitle = ?"), {QStringLiteral("Update Version")});
            // A year with no "Update Version" row counts as version 0.
            ci.UpdateVersion = uv.isValid() ? ToDBAmt(uv.toString()).toDouble() : 0;
            // The financial year is looked up in the system database by the number in the name:
            // "DB12" gives FYID 12. For other names, or without an open system connection, the
            // dates keep their defaults.
            if (connectionIsOpen(kSystemConnection) && DBName.startsWith(QStringLiteral("DB"), Qt::CaseInsensitive)) {
                QSqlQuery fy = cnSystem().exec(QStringLiteral("SELECT FYFrom, FYTo FROM COMPFY WHERE FYID = ?"),
                                               {DBName.mid(2).toInt()});
                if (fy.next()) {
                    ci.FYStart = DateFromDb(fy.value(0));
                    ci.FYEnd = DateFromDb(fy.value(1));
                }
            }
            // Done only when locks are not shared between users, since clearing would otherwise
            // take away those of others.
            if (!s.MultiUserLock) ClearLocks(c);
            s.CurComp = ci;
        } catch (...) {
            s.opt = keepOpt;
            // The scratch connection is closed here, and the exception goes on to the outer
            // handler, which reports it and restores the data source.
            closeConnection(trial);
            throw;
        }
        closeConnection(trial);
        // The year is opened again under its permanent name; the name and status below are set
        // only after this has worked.
        openConnection(kCompanyConnection,
                       ClsDSN::connectionSpec(QStringLiteral("Ovik2"), s.DBUserName, s.DBUserPassword));
        s.CurDBName = DBName;
        SetStstSComp(DBName, QString());
        s.LastFolder = Paths::programFolder();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SetCompConnection"));
        restoreDsn();
        return false;
    }
}

// The connection goes first, then the state that describes it.
void CloseCompConnection()
{
    closeConnection(kCompanyConnection);
    rs().clearCompany();
}

}  // namespace modData
