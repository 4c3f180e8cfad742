/*
 * Finds out whether a master record is still in use, so that its deletion can be refused.
 * buildColumns lists which column of which table refers to which master, by id or by name, and
 * firstUse queries those columns in list order until one holds the key. FindReference first asks
 * the fields that the catalogue says refer to the table, then this list; FindReferenceTo takes a
 * ready key and uses the list alone. ValidToDelete turns a hit into a message whose wording
 * depends on the kind of use.
 */
#include "References.h"

#include "Catalogue.h"
#include "Messages.h"
#include "OvikError.h"
#include "SqlDialect.h"
#include "SqlText.h"

#include <QSqlQuery>
#include <functional>

namespace modData {

using namespace ovik;

namespace {

// Leaves keyColumn and idColumn as ReferringColumn sets them, for columns that hold the master's
// id.
ReferringColumn byId(const char* master, const char* table, const char* column, UseKind kind = UseKind::Transactions)
{
    ReferringColumn r;
    r.masterTable = QString::fromLatin1(master);
    r.table = QString::fromLatin1(table);
    r.column = QString::fromLatin1(column);
    r.kind = kind;
    return r;
}

// For columns that hold a text of the master, such as a unit's name. The different keyColumn makes
// keyOf look that text up from the id.
ReferringColumn byName(const char* master, const char* key, const char* table, const char* column,
                       UseKind kind = UseKind::Transactions)
{
    ReferringColumn r = byId(master, table, column, kind);
    r.keyColumn = QString::fromLatin1(key);
    return r;
}

// The order matters: the first hit decides the kind and so the message. Units list their
// transaction columns before the master ones, so a unit found in both is reported as used in
// transactions.
QList<ReferringColumn> buildColumns()
{
    QList<ReferringColumn> r;
    // Items (and narrations, which share the table and its ids).
    r << byId("TAB_NarrMst", "ColVals", "ItemID") << byId("TAB_NarrMst", "TAB_IPR", "ItemID")
      << byId("TAB_NarrMst", "TAB_IUN", "ItemID") << byId("TAB_NarrMst", "TAB_SJV", "ItemID")
      << byId("TAB_NarrMst", "ACCPST", "NarrID");
    // Units are named, not numbered, wherever they are kept.
    for (const char* t : {"ColVals", "TAB_IPR", "TAB_IUN", "TAB_SJV", "DOCLinks"}) r << byName("TAB_Units", "UnitName", t, "Unit");
    r << byName("TAB_Units", "UnitName", "TAB_ItemMST", "Stockunit", UseKind::Masters)
      << byName("TAB_Units", "UnitName", "ITEMRates", "UnitName", UseKind::Masters)
      << byName("TAB_Units", "UnitName", "TAB_Units", "BaseUnitName", UseKind::Masters);
    for (const char* t : {"TAB_BOMMST", "TAB_BOMDET", "TAB_BOMDetRates"})
        r << byName("TAB_Units", "UnitName", t, "Unit", UseKind::Masters);
    r << byId("TAB_Locations", "ColVals", "LocID");
    r << byId("TAB_Parties", "TAB_DOCHdr", "PartyID") << byId("TAB_Parties", "TAB_DOCHdr", "ConsineeID");
    r << byId("TAB_AccMst", "TAB_DOCHdr", "ACCID");
    // The account's own opening balance goes with it.
    ReferringColumn postings = byId("TAB_AccMst", "ACCPST", "AccID");
    // A condition on rows that do not count as a use; firstUse puts it inside NOT (...). A posting
    // with DocSName 'OPBAL' and DocID 0 thus does not keep the account from being deleted.
    postings.except = QStringLiteral("DocSName = 'OPBAL' AND DocID = 0");
    r << postings;
    r << byId("TAB_AccMst", "ChargeTmpls", "RowSAccID") << byId("TAB_AccMst", "ChargeTmpls", "RowPAccID");
    r << byId("TAB_Charges", "TAB_DOCHdr", "ChargeTmplID");
    for (ReferringColumn c : {byId("PrcCats", "TAB_DOCHdr", "DocPrcCatID"),
                              byId("PrcCats", "ITEMRates", "PrcCatID", UseKind::Masters),
                              byId("PrcCats", "TAB_Parties", "PrcCatID", UseKind::Masters),
                              byId("PrcCats", "Tab_BOMDetRates", "PrcCatID", UseKind::Masters)}) {
        // This table's id column is PrcCatID. Setting both names alike makes keyOf take the id as
        // it is, without a lookup.
        c.keyColumn = c.idColumn = QStringLiteral("PrcCatID");
        r << c;
    }
    // Register columns are named by their text: a sales column by the
    // items' and templates' sales columns and by rows of no other side's
    // sign, a purchase column likewise; another register's by any posting
    // or charge row. A row that tells no side (a voucher's) counts for both.
    for (const char* side : {"Sales", "Purchase"}) {
        const bool sales = side[0] == 'S';
        // This name serves only to pick entries from the list. The key for them comes ready from
        // the caller of FindReferenceTo, so no table of that name is queried there.
        const QString master = RegisterColumnMaster(QString::fromLatin1(side));
        auto named = [&](const char* table, const char* column, const QString& except = {}) {
            ReferringColumn c;
            c.masterTable = master;
            c.table = QString::fromLatin1(table);
            c.column = QString::fromLatin1(column);
            c.except = except;
            r << c;
        };
        // COALESCE keeps rows whose RegSign is NULL. Without it the comparison would give NULL,
        // NOT of it would be NULL too, and the row would drop out. For the sales side, rows with
        // 'S', '' or NULL count and rows with 'P' do not.
        const QString otherSide = sales ? QStringLiteral("COALESCE(RegSign, '') = 'P'") : QStringLiteral("COALESCE(RegSign, '') = 'S'");
        named("TAB_NarrMst", sales ? "SRegCol" : "PRegCol");
        named("ChargeTmpls", sales ? "RowSRCol" : "RowPRCol");
        named("ACCPST", "RegColName", otherSide);
        named("DocCharges", "RegColName", otherSide);
    }
    const std::pair<const char*, const char*> anyRegister[] = {{"TAB_NarrMst", "SRegCol"}, {"TAB_NarrMst", "PRegCol"},
                                                               {"ChargeTmpls", "RowSRCol"}, {"ChargeTmpls", "RowPRCol"},
                                                               {"ACCPST", "RegColName"}, {"DocCharges", "RegColName"}};
    // No except here: a register without a side of its own may be named from either, so every row
    // counts.
    for (const auto& [table, column] : anyRegister) {
        ReferringColumn c;
        c.masterTable = RegisterColumnMaster(QString());
        c.table = QString::fromLatin1(table);
        c.column = QString::fromLatin1(column);
        r << c;
    }
    // Fuel and meter sales keep the number they were made out to.
    r << byName("TAB_Vehicles", "VehicleNo", "TAB_PPSP", "VehicleNo") << byName("TAB_MDNs", "MDNNo", "TAB_SPSP", "MDNNo");
    return r;
}

// The value the referring column holds for the record: its id, or its name
// (nullopt when the record has none, so nothing can name it).
std::optional<QVariant> keyOf(const DbConn& conn, const ReferringColumn& c, qint64 id)
{
    // Key and id are the same column, so the id is already the value to look for and no query is
    // needed.
    if (c.keyColumn.compare(c.idColumn, Qt::CaseInsensitive) == 0) return QVariant(id);
    requireIdentifier(c.masterTable, AppTitle);
    requireIdentifier(c.keyColumn, AppTitle);
    requireIdentifier(c.idColumn, AppTitle);
    const QVariant v = conn.scalar(QStringLiteral("SELECT ") + c.keyColumn + QStringLiteral(" FROM ") + c.masterTable +
                                       QStringLiteral(" WHERE ") + c.idColumn + QStringLiteral(" = ?"),
                                   {id});
    // An empty name must not be searched for: it would match every row whose column was left empty
    // and block the deletion for no reason.
    if (!v.isValid() || v.isNull() || v.toString().isEmpty()) return std::nullopt;
    return v;
}

// The first of the columns holding the value keyOf gives for it.
std::optional<Reference> firstUse(const DbConn& conn, const QList<ReferringColumn>& columns,
                                  const std::function<std::optional<QVariant>(const ReferringColumn&)>& keyOf)
{
    if (columns.isEmpty()) return std::nullopt;
    // Read once for the whole list. A table may be absent from a database, and a query on it would
    // fail, so its entries are skipped; the comparison ignores case as the list's spelling varies.
    const QStringList present = conn.dialect().tables(conn);
    for (const ReferringColumn& c : columns) {
        if (!present.contains(c.table, Qt::CaseInsensitive)) continue;
        const std::optional<QVariant> key = keyOf(c);
        // The parameter keyOf hides the function of that name and lets the two callers supply the
        // key differently. No key means this column cannot name the record, but the next one still
        // may.
        if (!key) continue;
        requireIdentifier(c.table, AppTitle);
        requireIdentifier(c.column, AppTitle);
        QString sql = QStringLiteral("SELECT 1 FROM ") + c.table + QStringLiteral(" WHERE ") + c.column + QStringLiteral(" = ?");
        if (!c.except.isEmpty()) sql += QStringLiteral(" AND NOT (") + c.except + QStringLiteral(")");
        // The row's content is of no interest: a valid value means that at least one row matched.
        if (conn.scalar(sql + QStringLiteral(" LIMIT 1"), {*key}).isValid()) return Reference{c.table, c.column, c.kind};
    }
    return std::nullopt;
}

}  // namespace

const QList<ReferringColumn>& referringColumns()
{
    // Built at the first call and shared from then on; the reference stays good for the life of
    // the program.
    static const QList<ReferringColumn> columns = buildColumns();
    return columns;
}

// Keeps the order of the full list, on which firstUse depends. An unknown master gives an empty
// list, hence no reference found.
QList<ReferringColumn> referringColumns(const QString& masterTable)
{
    QList<ReferringColumn> out;
    for (const ReferringColumn& c : referringColumns())
        if (c.masterTable.compare(masterTable, Qt::CaseInsensitive) == 0) out << c;
    return out;
}

std::optional<Reference> FindReference(const DbConn& conn, const QString& table, qint64 id)
{
    for (const catalogue::FieldRef& f : catalogue::referringFields(conn, table)) {
        requireIdentifier(f.tabName, AppTitle);
        requireIdentifier(f.fldName, AppTitle);
        // The id as text: both backends compare it with a number or a text
        // column alike. One row is enough.
        const QVariant hit = conn.scalar(QStringLiteral("SELECT 1 FROM TAB_") + f.tabName + QStringLiteral(" WHERE ") +
                                             f.fldName + QStringLiteral(" = ? LIMIT 1"),
                                         {QString::number(id)});
        // The table is given here without its "TAB_" prefix, as the catalogue has it, while
        // firstUse returns the full table name. Such a hit always counts as a use in other
        // masters, and it is found before any transaction column is asked.
        if (hit.isValid()) return Reference{f.tabName, f.fldName, UseKind::Masters};
    }
    return firstUse(conn, referringColumns(table), [&](const ReferringColumn& c) { return keyOf(conn, c, id); });
}

std::optional<Reference> FindReferenceTo(const DbConn& conn, const QString& masterTable, const QVariant& key)
{
    // Rows that simply have no value would otherwise pass for uses of an empty key.
    if (key.isNull() || key.toString().isEmpty()) return std::nullopt;
    return firstUse(conn, referringColumns(masterTable), [&](const ReferringColumn&) { return std::optional<QVariant>(key); });
}

QString RegisterColumnMaster(const QString& taxType)
{
    // The comparison is exact. "Sales" gives "TaxRegisterCols Sales", while any other text,
    // "sales" or an empty one included, gives the plain name. buildColumns takes its names from
    // here too, so both sides of the match stay the same.
    if (taxType == u"Sales" || taxType == u"Purchase") return QStringLiteral("TaxRegisterCols ") + taxType;
    return QStringLiteral("TaxRegisterCols");
}

QString RefusalText(UseKind kind)
{
    return kind == UseKind::Transactions ? QStringLiteral("Can not Delete. Already Used in Transactions.")
                                         : QStringLiteral("Can not Delete. Already Used in Other Masters");
}

// Only asks and tells; deleting is left to the caller. A failing query is not caught here and
// reaches the caller as an exception, so it is never taken for permission.
bool ValidToDelete(const DbConn& conn, const QString& table, qint64 id)
{
    const std::optional<Reference> ref = FindReference(conn, table, id);
    if (!ref) return true;
    MsgBox(RefusalText(ref->kind), MsgIcon::Critical, MsgButtons::Ok, AppTitle);
    return false;
}

}  // namespace modData
