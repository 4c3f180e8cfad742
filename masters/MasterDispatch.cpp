/*
 * Decides which dialog a master list opens for New and Edit, and keeps what a list adds to Delete.
 * A list name is looked up in a fixed table; the row found there, with the record's id and the
 * mode, is turned into one argument map whose settings keep a set order around the caption. Some
 * settings are read from the database at that moment, others are constants in the table. The
 * delete additions live apart from the table, in a registry shared by the whole program and filled
 * at run time.
 */
#include "MasterDispatch.h"

#include "Catalogue.h"
#include "Groups.h"
#include "MasterDialog.h"
#include "RecordStore.h"
#include "WindowKeys.h"

#include <QHash>
#include <QSqlRecord>

namespace ovik::masters {

namespace {

// The account-name box stays enabled unless the account is a party's or a
// bank's (the ledger types compared exactly).
QVariant accountNameEnabled(const DbConn& conn, qint64 id)
{
    // A record that is gone leaves the type empty, which is not in the list, so the box stays
    // enabled. The type "Bank" gives false, while "bank" gives true.
    const QSqlRecord r = readRecord(conn, QStringLiteral("AccMst"), id);
    const QString type = r.isEmpty() ? QString() : r.value(QStringLiteral("LedgerType")).toString();
    static const QStringList locked{QStringLiteral("Customer"), QStringLiteral("Supplier"), QStringLiteral("Bank")};
    return !locked.contains(type, Qt::CaseSensitive);
}

// A group is shown with the caption of the master it belongs to.
QVariant groupMasterCaption(const DbConn& conn, qint64 id)
{
    const auto g = ReadGroup(conn, id);
    // A missing group gives an empty text; a group whose master is not in the catalogue falls back
    // to the stored master name.
    if (!g) return QString();
    const auto m = catalogue::masterDef(conn, g->mstName);
    return m ? m->caption : g->mstName;
}

DispatchRow row(const char* lst, QLatin1String key, bool listOnNew, bool listOnEdit, const char* captionNew,
                const char* captionEdit, QList<DispatchSetting> settings = {})
{
    return DispatchRow{QString::fromLatin1(lst), QString(key), listOnNew, listOnEdit,
                       QString::fromLatin1(captionNew), QString::fromLatin1(captionEdit), std::move(settings)};
}

// The kind is a constant set on New and on Edit alike. With beforeCaption false it reaches the
// dialog after the caption.
DispatchSetting partyKind(const char* kind)
{
    return DispatchSetting{args::txtType, true, true, false, QString::fromLatin1(kind)};
}

}  // namespace

const QList<DispatchRow>& dispatchTable()
{
    // Built once, on the first call, and kept until the program ends, so the references handed out
    // by dispatchFor stay valid. The row with the empty name has to remain the last one, because
    // dispatchFor falls back on position and not on the name.
    static const QList<DispatchRow> rows{
        row("Accounts", keys::dlgAccount, true, true, "Adding record to Account...", "Editing record from Account...",
            {DispatchSetting{args::txtAccountNameEnabled, false, true, true, {}, &accountNameEnabled}}),
        row("Customers", keys::dlgParty, true, true, "Adding record to Customer...", "Editing record from Customer...",
            {partyKind("Customer")}),
        row("Suppliers", keys::dlgParty, true, true, "Adding record to Supplier...", "Editing record from Supplier...",
            {partyKind("Supplier")}),
        row("Items", keys::dlgItem, true, true, "Adding record to Item...", "Editing record from Item..."),
        row("Narrations", keys::dlgNarration, true, true, "Adding record to Narrations...",
            "Editing record from Narration..."),
        // Edit opens the group under its lock, shown with its master's caption.
        row("Groups", keys::dlgTabCats, false, false, "Adding record to Groups...", "Editing record from Groups...",
            {DispatchSetting{args::txtMSTName, false, true, false, {}, &groupMasterCaption}}),
        row("Units", keys::dlgUnit, true, true, "Adding record to Unit...", "Editing record from Unit..."),
        row("Employees", keys::dlgEmployee, true, true, "Adding record to Employee...",
            "Editing record from Employee..."),
        row("SalHeads", keys::dlgSalHeads, true, true, "Adding record to Salary Head...",
            "Editing record from Salary Head..."),
        row("Grades", keys::dlgGrade, true, true, "Adding record to Grade...", "Editing record from Grade..."),
        row("Charges", keys::dlgChargeTemplate, false, false, "Adding record to Charge Template...",
            "Editing record from Charge Template..."),
        row("ChargeTypes", keys::dlgChargeTypes, false, true, "Adding record to Charge Types...",
            "Editing record from Charge Type..."),
        row("Locations", keys::dlgLocation, true, true, "Adding record to Location...",
            "Editing record from Location..."),
        row("Vehicles", keys::dlgVehicle, false, false, "Adding record to Vehicle...", "Editing record from Vehicle..."),
        row("MDNs", keys::dlgMDN, false, false, "Adding record to MDN...", "Editing record from MDN..."),
        row("", keys::dlgMaster, true, true, "Adding record to %1...", "Editing record from %1..."),
    };
    return rows;
}

const DispatchRow& dispatchFor(const QString& lstName)
{
    const QList<DispatchRow>& rows = dispatchTable();
    // The fallback row is passed over here, so it cannot win by its name. "Units" finds its own
    // row; "units" differs in case and ends at the fallback, with the caption "Adding record to
    // units...".
    for (const DispatchRow& r : rows)
        if (!r.lstName.isEmpty() && r.lstName == lstName) return r;
    return rows.last();
}

QVariantMap dialogArgs(const DbConn& conn, const DispatchRow& row, const QString& lstName, qint64 id, bool flgAdd)
{
    MasterDialogArgs a;
    a.strMSTSrNo = static_cast<qint32>(id);
    // Where the row says no, strTabName keeps its default, while lstName is set regardless.
    // ChargeTypes, for one, gets it on Edit but not on New.
    if (flgAdd ? row.listOnNew : row.listOnEdit) a.strTabName = lstName;
    a.flgAdd = flgAdd;
    a.lstName = lstName;
    QList<QPair<QString, QVariant>> before, after;
    for (const DispatchSetting& s : row.settings) {
        // Settings of the other mode are dropped before their reader runs. New of Accounts
        // therefore never looks up the ledger type of a record that is not written yet.
        if (!(flgAdd ? s.onNew : s.onEdit)) continue;
        // A reader takes precedence over the fixed value, and runs now, so the dialog gets the
        // record's state as it is when the arguments are built.
        const QVariant v = s.read ? s.read(conn, id) : s.value;
        (s.beforeCaption ? before : after).append({s.name, v});
    }
    QString caption = flgAdd ? row.captionNew : row.captionEdit;
    // The fallback row alone carries the placeholder. QString::arg on a text without one would log
    // a warning, hence the test.
    if (caption.contains(QStringLiteral("%1"))) caption = caption.arg(lstName);
    // The list order is the order of application: early settings, caption, late settings. Edit of
    // an account gives txtAccountNameEnabled and then Caption; Edit of a customer gives Caption
    // and then txtType.
    a.settings = before;
    a.settings.append({args::Caption, caption});
    a.settings.append(after);
    return a.toArgs();
}

namespace {
// A static inside the function is created on first use, so extras can be added without depending
// on the initialisation order of other globals.
QHash<QString, QList<DeleteExtras>>& extrasByList()
{
    static QHash<QString, QList<DeleteExtras>> h;
    return h;
}
}  // namespace

void addDeleteExtras(const QString& lstName, DeleteExtras extras)
{
    // The entry is created when the list has none. Nothing is compared with what is already there:
    // the same extras added twice are kept twice.
    extrasByList()[lstName].append(std::move(extras));
}

QList<DeleteExtras> deleteExtras(const QString& lstName)
{
    // Returns a copy, empty for a list without extras, so a caller can walk it while the registry
    // changes.
    return extrasByList().value(lstName);
}

void clearDeleteExtras()
{
    // Drops the extras of all lists, including those added by registerWindows; they have to be
    // added again before a delete can take the dependent rows along.
    extrasByList().clear();
}

}  // namespace ovik::masters
