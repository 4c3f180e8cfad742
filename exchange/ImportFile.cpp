/*
 * Checks an import file, carries its rows into the masters of a year and words the result for the
 * user. CheckImportFile reads everything without writing and returns the first fault; ImportRows
 * then goes through one table, hands each row to ImportData and saves the outcome in the row
 * itself. Both go through forEachRow and readRow, so the run applies the same rules as the check.
 * ImportConnection holds the file open for writing and sets its journal mode back at the end.
 * ImportCounts gathers the results, and ImportReport turns them into text.
 */
#include "ImportFile.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "ImportData.h"
#include "MasterNames.h"
#include "OvikError.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlRecord>
#include <functional>

namespace ovik::exchange {

namespace {

using ImportData::ItemRow;
using ImportData::PartyRow;

// The row id comes first in each record under a name of its own, so it is read by position and
// does not mix with the file's columns.
const QString kRowId = QStringLiteral("ovik_rowid");
constexpr int kChunk = 1000;

// The masters' numbers are decimal(19,4): fifteen digits before the point.
const Decimal kTooLarge = Decimal(1000000000000000LL);

// A field of a master a file column feeds: (table without "TAB_", field).
using Target = QPair<const char*, const char*>;

// The declared lengths of the year's text fields, by "table.field".
class Lengths {
public:
    explicit Lengths(const DbConn& year)
    {
        // Fields without a length, or with zero, are not stored; looking them up later gives 0,
        // which means no limit.
        for (const catalogue::FieldDef& f : catalogue::allFields(year))
            if (!f.length.isNull() && f.length.toInt() > 0) len_.insert(key(f.tabName, f.name), f.length.toInt());
    }
    // The shortest of the targets' lengths; 0 for no limit.
    int of(std::initializer_list<Target> targets) const
    {
        int out = 0;
        for (const Target& t : targets) {
            const int n = len_.value(key(QString::fromLatin1(t.first), QString::fromLatin1(t.second)));
            // Limits of 50 and 40 give 40; no limit and 40 give 40 as well, since a zero is passed
            // over.
            if (n > 0 && (out == 0 || n < out)) out = n;
        }
        return out;
    }

private:
    static QString key(const QString& t, const QString& f) { return t.toLower() + u'.' + f.toLower(); }
    QHash<QString, int> len_;
};

// Reads the columns of one file row; the first fault stops it.
class RowReader {
public:
    // Holds references only: the record and the lengths must outlive the reader, which is made
    // anew for each row.
    RowReader(const QSqlRecord& r, const Lengths& l) : r_(r), l_(l) {}
    const QString& fault() const { return fault_; }

    // The column's text: null for NULL (required: a fault), its text form
    // otherwise, which must fit every field it feeds.
    QString text(const char* column, std::initializer_list<Target> targets = {}, bool required = false)
    {
        // Once a fault is set, each further read returns nothing. The callers can therefore read
        // column after column and ask for the fault once at the end.
        if (!fault_.isEmpty()) return {};
        const QVariant v = r_.value(QString::fromLatin1(column));
        if (v.isNull()) {
            // Only NULL is refused here; an empty text passes even when the column is required.
            if (required) fail(column, QStringLiteral("the value is empty (NULL)."));
            return {};
        }
        const QString s = v.toString();
        const int limit = l_.of(targets);
        // A text of exactly the limit fits. The size counts UTF-16 units, so a character outside
        // the basic plane counts as two.
        if (limit > 0 && s.size() > limit) fail(column, QStringLiteral("longer than %1 characters.").arg(limit));
        return s;
    }
    // The column's number: nullopt for NULL; a text that reads as a number
    // is taken.
    std::optional<Decimal> number(const char* column)
    {
        if (!fault_.isEmpty()) return std::nullopt;
        const QVariant v = r_.value(QString::fromLatin1(column));
        if (v.isNull()) return std::nullopt;
        std::optional<Decimal> d;
        try {
            // SQLite may hold text in a column declared as a number, so the choice goes by the
            // type of the value. Text that does not read as a number leaves d empty and ends in
            // the fault below.
            if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
                if (modData::IsNumeric(v)) d = modData::ToDBAmt(v.toString());
            } else if (modData::IsNumeric(v)) {
                d = Decimal::fromVariant(v);
            }
        } catch (const OvikException&) {
            // A conversion that raises is reported like any other bad number, with its column, and
            // does not end the whole check.
            d.reset();
        }
        if (!d) {
            fail(column, QStringLiteral("\"%1\" is not a number.").arg(v.toString()));
        } else if (d->abs() >= kTooLarge) {
            // The bound itself is refused, with either sign: 1000000000000000 has sixteen digits
            // before the point.
            fail(column, QStringLiteral("%1 is too large.").arg(v.toString()));
            d.reset();
        } else {
            // As every backend keeps it: four decimals.
            d = d->round(4);
        }
        return d;
    }
    // A master's name: text() as the masters keep it, without the blanks
    // around it. Blank stays blank; the row is refused for it later.
    QString name(const char* column, std::initializer_list<Target> targets, bool required = false)
    {
        // Read without targets, because the limit applies to the form that is stored: a name that
        // is too long only through the blanks around it is accepted.
        const QString s = text(column, {}, required);
        // NULL is returned before the conversion, so it stays distinct from a blank name.
        if (s.isNull()) return s;
        const QString n = masternames::stored(s);
        fits(column, n, targets);
        return n;
    }
    // A length for a field the row decides on after reading it.
    void fits(const char* column, const QString& value, std::initializer_list<Target> targets)
    {
        const int limit = l_.of(targets);
        // An earlier fault is kept, as fail would overwrite it.
        if (fault_.isEmpty() && limit > 0 && value.size() > limit)
            fail(column, QStringLiteral("longer than %1 characters.").arg(limit));
    }

private:
    void fail(const char* column, const QString& what) { fault_ = QStringLiteral("column %1: %2").arg(QString::fromLatin1(column), what); }
    const QSqlRecord& r_;
    const Lengths& l_;
    QString fault_;
};

QString partyTypeOf(ImportTable t)
{
    return t == ImportTable::Suppliers ? QStringLiteral("S") : QStringLiteral("C");
}

QString readParty(const QSqlRecord& r, const Lengths& l, const QString& partyType, PartyRow& out)
{
    RowReader rd(r, l);
    ImportData::PartyInfo& p = out.party;
    // The caller uses one PartyRow for all rows, so nothing of the row before may remain.
    p = ImportData::PartyInfo{};
    p.PartyType = partyType;
    // Code and Name are the two columns a party must have. A name that is merely blank gives no
    // fault; ImportRows counts the row as unnamed.
    p.PartyCode = rd.text("Code", {{"Parties", "PartyCode"}}, true);
    p.Name = rd.name("Name", {{"Parties", "Name"}}, true);
    p.ConPerson = rd.text("ContactPerson", {{"Parties", "ConPerson"}});
    p.BAddress = rd.text("BillingAddress", {{"Parties", "BAddress"}});
    p.SAddress = rd.text("ShippingAddress", {{"Parties", "SAddress"}});
    p.TelNo = rd.text("Telephone", {{"Parties", "TelNo"}});
    p.FAXNo = rd.text("Fax", {{"Parties", "FAXNo"}});
    p.Email = rd.text("Email", {{"Parties", "Email"}});
    p.WebURL = rd.text("Web", {{"Parties", "WebURL"}});
    p.CSTNo = rd.text("CSTNo", {{"Parties", "CSTNo"}});
    p.SSTNo = rd.text("SSTNo", {{"Parties", "SSTNo"}});
    p.PANNo = rd.text("PANNo", {{"Parties", "PANNo"}});
    p.TANNo = rd.text("TANNo", {{"Parties", "TANNo"}});
    p.ECCNo = rd.text("ECCNo", {{"Parties", "ECCNo"}});
    // NULL becomes zero here, unlike an item's sales rate, where the difference is kept.
    p.CreditLimit = rd.number("CreditLimitRs").value_or(Decimal());
    p.CreditDays = rd.number("CreditDays").value_or(Decimal());
    p.Other = rd.text("Other", {{"Parties", "Other"}});
    p.Status = rd.text("Status", {{"Parties", "Status"}});
    // No length is checked, since the value is not stored in any master; it only decides whether
    // the party gets an account.
    out.accountType = rd.text("AccountType");
    // The party's account takes its name.
    if (out.accountType != u"CASH") rd.fits("Name", p.Name, {{"AccMst", "Name"}});
    return rd.fault();
}

QString readItem(const QSqlRecord& r, const Lengths& l, ItemRow& out)
{
    RowReader rd(r, l);
    ImportData::ItemInfo& i = out.item;
    i = ImportData::ItemInfo{};
    i.Code = rd.text("ItemCode", {{"NarrMst", "Code"}});
    i.ItemCat = rd.text("Category", {{"NarrMst", "ItemCat"}});
    // Not required, unlike a party's name: an item without one passes the check, and ImportRows
    // later counts it as unnamed.
    i.ItemName = rd.name("ItemName", {{"NarrMst", "ItemName"}});
    i.NarrDesc = rd.text("Description", {{"NarrMst", "NarrDesc"}});
    // Kept in the row as well as in the item, because a null unit tells ImportItemRow to write no
    // rate.
    out.stockUnit = rd.text("StockUnit", {{"ItemMST", "Stockunit"}});
    i.Stockunit = out.stockUnit;
    i.MinimumQty = rd.number("MinimumQuantity").value_or(Decimal());
    i.Status = rd.text("Status", {{"NarrMst", "Status"}});
    // Stays without a value for NULL, so that "no rate" and a rate of zero remain apart.
    out.salesRate = rd.number("SalesRate");
    return rd.fault();
}

QString readRow(ImportTable t, const QSqlRecord& r, const Lengths& l, PartyRow& party, ItemRow& item)
{
    // Fills only the structure that belongs to the table; the other keeps whatever it held.
    return t == ImportTable::Items ? readItem(r, l, item) : readParty(r, l, partyTypeOf(t), party);
}

// The import file as the import opens it: nothing of its schema may call
// the program's functions, and a file with triggers is refused, since a
// status written into it would run them.
std::unique_ptr<ScopedConnection> openFile(const QString& path, bool readOnly)
{
    auto f = std::make_unique<ScopedConnection>(ConnectionSpec::sqliteFile(path, readOnly));
    // The setting belongs to the connection and not to the file, so it is made at each opening and
    // before any of the file's tables is read.
    f->conn().exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    if (f->conn().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'")).toInt() > 0)
        Raise(err::FileError, QStringLiteral("ImportFile"), QStringLiteral("The file holds triggers; an import file holds only its tables."));
    return f;
}

// Every row of the table in the file's order, a chunk at a time, so that
// neither a large table nor the statuses written meanwhile hold a read
// open. f gets the row's id, its place from 1 and its values.
void forEachRow(const DbConn& file, ImportTable t, const std::function<void(qint64, qint64, const QSqlRecord&)>& f)
{
    // Each chunk continues after the last row id and not at an offset, so no row is skipped or
    // repeated when the statuses change in between.
    const QString sql = QStringLiteral("SELECT rowid AS ") + kRowId + QStringLiteral(", * FROM ") + TableName(t) +
                        QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT ") + QString::number(kChunk);
    // The lowest possible start takes in negative row ids too.
    qint64 last = std::numeric_limits<qint64>::min(), place = 0;
    for (;;) {
        QList<QSqlRecord> rows;
        {
            // The query ends with this block, before f is called for the rows it collected.
            QSqlQuery q = file.exec(sql, {last});
            while (q.next()) rows << q.record();
        }
        for (const QSqlRecord& r : std::as_const(rows)) f(r.value(0).toLongLong(), ++place, r);
        // A short chunk is the last one. 2500 rows are read as 1000, 1000 and 500; exactly 2000
        // need a third read, which finds none and returns before the last row is asked for.
        if (rows.size() < kChunk) return;
        last = rows.last().value(0).toLongLong();
    }
}

qint64 rowCount(const DbConn& file, ImportTable t)
{
    return file.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + TableName(t)).toLongLong();
}

QString rowFault(ImportTable t, qint64 place, const QString& fault)
{
    // The fault is put in last, so a percent sign in text quoted from the file is not taken for a
    // place mark.
    return QStringLiteral("Table %1, row %2, %3").arg(TableName(t)).arg(place).arg(fault);
}

// The journal modes a file may be left in.
bool isJournalMode(const QString& m)
{
    static const QStringList modes{QStringLiteral("delete"), QStringLiteral("truncate"), QStringLiteral("persist"),
                                   QStringLiteral("wal"), QStringLiteral("memory"), QStringLiteral("off")};
    return modes.contains(m);
}

QString fileFault(const QString& path, const QList<ImportTable>& tables, const DbConn& year)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return QStringLiteral("%1: the file cannot be read.").arg(path);
    if (file.read(16) != QByteArray("SQLite format 3\0", 16)) return QStringLiteral("%1: it is no SQLite database.").arg(path);
    // Released before SQLite opens the file. The folder has to be writable as well, because SQLite
    // creates its journal beside the file.
    file.close();
    // Each row's outcome is written back into it.
    if (!QFileInfo(path).isWritable() || !QFileInfo(QFileInfo(path).absolutePath()).isWritable())
        return QStringLiteral("%1: the file cannot be written.").arg(path);
    const auto opened = openFile(path, true);
    const ScopedConnection& f = *opened;
    const QStringList present = f->dialect().tables(f.conn());
    const Lengths lengths(year);
    for (ImportTable t : tables) {
        const QString name = TableName(t);
        // The tables are taken in the order given, and the first fault ends the check, so the user
        // hears of one fault at a time.
        if (!present.contains(name, Qt::CaseInsensitive)) return QStringLiteral("Table %1: the table is missing.").arg(name);
        const QStringList columns = f->dialect().columns(f.conn(), name);
        for (const QString& c : ImportColumns(t))
            if (!columns.contains(c, Qt::CaseInsensitive)) return QStringLiteral("Table %1, column %2: the column is missing.").arg(name, c);
        QString fault;
        PartyRow party;
        ItemRow item;
        forEachRow(f.conn(), t, [&](qint64, qint64 place, const QSqlRecord& r) {
            // forEachRow has no way to stop early; after the first fault the remaining rows are
            // fetched but not examined.
            if (!fault.isEmpty()) return;
            const QString bad = readRow(t, r, lengths, party, item);
            if (!bad.isEmpty()) fault = rowFault(t, place, bad);
        });
        if (!fault.isEmpty()) return fault;
    }
    return {};
}

}  // namespace

QString ImportFilePath()
{
    return QDir(Paths::programFolder()).filePath(kImportFileName);
}

QString TableName(ImportTable t)
{
    switch (t) {
    case ImportTable::Suppliers: return QStringLiteral("Suppliers");
    case ImportTable::Customers: return QStringLiteral("Customers");
    case ImportTable::Items: break;
    }
    return QStringLiteral("Items");
}

QStringList ImportColumns(ImportTable t)
{
    // These names must match those readItem and readParty ask for. A column a record lacks reads
    // as NULL, so one not listed here would pass as empty and not be reported. ImportStatus is
    // listed because the run writes to it.
    if (t == ImportTable::Items)
        return {QStringLiteral("ItemCode"), QStringLiteral("Category"), QStringLiteral("ItemName"), QStringLiteral("Description"),
                QStringLiteral("StockUnit"), QStringLiteral("MinimumQuantity"), QStringLiteral("Status"), QStringLiteral("SalesRate"),
                QStringLiteral("ImportStatus")};
    return {QStringLiteral("Code"),       QStringLiteral("Name"),          QStringLiteral("ContactPerson"),
            QStringLiteral("BillingAddress"), QStringLiteral("ShippingAddress"), QStringLiteral("Telephone"),
            QStringLiteral("Fax"),        QStringLiteral("Email"),         QStringLiteral("Web"),
            QStringLiteral("CSTNo"),      QStringLiteral("SSTNo"),         QStringLiteral("PANNo"),
            QStringLiteral("TANNo"),      QStringLiteral("ECCNo"),         QStringLiteral("CreditLimitRs"),
            QStringLiteral("CreditDays"), QStringLiteral("Other"),         QStringLiteral("Status"),
            QStringLiteral("AccountType"), QStringLiteral("ImportStatus")};
}

QString CheckImportFile(const QString& path, const QList<ImportTable>& tables, const DbConn& year)
{
    try {
        return fileFault(path, tables, year);
    } catch (const OvikException& e) {
        // A failure to open the file, or the refusal of one with triggers, arrives here and
        // becomes a fault text like the others.
        return path + QStringLiteral(": ") + e.info().description;
    }
}

ImportConnection::ImportConnection(const QString& path)
{
    {
        const auto ro = openFile(path, true);
        // Read through a connection of its own, which is closed before the writing one opens.
        // Lower case suits the comparison in isJournalMode.
        mode_ = ro->conn().scalar(QStringLiteral("PRAGMA journal_mode")).toString().toLower();
    }
    // Write-ahead while the run writes a status per row: each one committed
    // without waiting for the disk, the file sound whatever stops the run.
    c_ = openFile(path, false);
    c_->conn().exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

ImportConnection::~ImportConnection()
{
    // The user's file gets its own journal mode back.
    try {
        // A file found in "wal" needs no change. Failures are swallowed, because a destructor must
        // not let an exception out.
        if (isJournalMode(mode_) && mode_ != u"wal") c_->conn().exec(QStringLiteral("PRAGMA journal_mode=") + mode_);
    } catch (...) {
    }
}

const DbConn& ImportConnection::conn() const
{
    return c_->conn();
}

bool ImportRows(const DbConn& file, ImportTable table, const DbConn& year, const QString& userName, ImportCounts& counts,
                const Progress& progress)
{
    // This and the next variable stand outside the try because the handler works out from them
    // where the run stopped.
    qint64 place = 0;       // the last row reached
    QString written;        // the outcome of that row while its status is being saved
    try {
        const qint64 total = rowCount(file, table);
        const Lengths lengths(year);
        const QString status = QStringLiteral("UPDATE ") + TableName(table) + QStringLiteral(" SET ImportStatus = ? WHERE rowid = ?");
        PartyRow party;
        ItemRow item;
        // Lives as long as the try block, so the keys left over are released when the table is
        // done as well as when an exception ends it.
        ImportData::ReservedKeys keys(year, userName);
        // The masters the run fills may start empty.
        const QStringList filled = table == ImportTable::Items
                                       ? QStringList{QStringLiteral("TAB_NarrMst"), QStringLiteral("TAB_ItemMST"), QStringLiteral("ITEMRates")}
                                       : QStringList{QStringLiteral("TAB_Parties"), QStringLiteral("TAB_AccMst")};
        // Multiplied by four each time, the refresh falls on rows 64, 256, 1024 and so on: often
        // while the tables are small, seldom once they are large.
        qint64 nextRefresh = 64;
        forEachRow(file, table, [&](qint64 rowId, qint64 at, const QSqlRecord& r) {
            place = at;
            // The file was checked; a row changed since then fails alone.
            int result = ImportData::Failed;
            if (readRow(table, r, lengths, party, item).isEmpty()) {
                const QString& name = table == ImportTable::Items ? item.item.ItemName : party.party.Name;
                // Such a row keeps the result Failed, so it is counted under failed too; unnamed
                // is a part of that number.
                if (name.isEmpty()) ++counts.unnamed;
                else
                    result = table == ImportTable::Items ? ImportData::ImportItemRow(year, item, keys)
                                                         : ImportData::ImportPartyRow(year, party, keys);
            }
            const QString outcome = result == ImportData::Added     ? kImportStatusAdded
                                    : result == ImportData::Updated ? kImportStatusUpdated
                                                                    : kImportStatusFailed;
            if (result == ImportData::Added) ++counts.added;
            else if (result == ImportData::Updated) ++counts.updated;
            else ++counts.failed;
            // Set only around the status update. If that raises, the handler sees text here and
            // knows that the row itself was already dealt with.
            written = outcome;
            file.executeKept(status, {outcome, rowId});
            written.clear();
            if (at == nextRefresh) {
                for (const QString& t : filled) year.dialect().refreshStatistics(year, t);
                nextRefresh *= 4;
            }
            if (progress) progress(TableName(table), at, total);
        });
        // Also returned when single rows failed; false means that the run broke off before the end
        // of the table.
        return true;
    } catch (...) {
        LogError(QStringLiteral("ImportFile"), QStringLiteral("ImportRows"));
        const QString why = currentError().description;
        // If the status of row 5 cannot be saved, the stop names row 5 as done. If the next chunk
        // cannot be read after row 5, nothing is pending and the stop names row 6 as not done.
        ImportStop stop{TableName(table), written.isEmpty() ? place + 1 : place, !written.isEmpty()};
        stop.reason = written.isEmpty()
                          ? why
                          : QStringLiteral("the record was imported (%1), but its ImportStatus could not be written: %2").arg(written, why);
        counts.stop = stop;
        return false;
    }
}

QString ImportReport(const ImportCounts& c, const QStringList& notRun)
{
    QStringList lines;
    if (c.stop) {
        // The reason is inserted last, as it may hold text with percent signs.
        lines << QStringLiteral("The import stopped at table %1, row %2: %3").arg(c.stop->table).arg(c.stop->row).arg(c.stop->reason);
    } else if (c.added + c.updated == 0) {
        // Nothing taken is no completed import.
        lines << QStringLiteral("No record was imported.");
    } else {
        // One record added or updated is enough for this line; failed rows are told separately
        // below.
        lines << QStringLiteral("Import Complete.");
    }
    lines << QStringLiteral("%1 record(s) added, %2 updated.").arg(c.added).arg(c.updated);
    if (c.failed > 0) {
        QString failed = QStringLiteral("%1 row(s) could not be imported; their ImportStatus reads \"Import Failed\".").arg(c.failed);
        if (c.unnamed > 0) failed += QStringLiteral(" %1 of them have no name.").arg(c.unnamed);
        lines << failed;
    }
    if (c.stop) {
        // Stopped at row 8 of Items, the text speaks of the rows after row 8 when that row was
        // done, and otherwise of row 8 and the rows after it.
        QString rest = c.stop->rowDone ? QStringLiteral("The rows of %1 after row %2 were not imported").arg(c.stop->table).arg(c.stop->row)
                                       : QStringLiteral("Row %2 of %1 and the rows after it were not imported").arg(c.stop->table).arg(c.stop->row);
        // The tables not run are mentioned only after a stop; without one the list is ignored.
        if (!notRun.isEmpty()) rest += QStringLiteral(", nor the tables ") + notRun.join(QStringLiteral(", "));
        lines << rest + u'.';
    }
    return lines.join(u'\n');
}

}  // namespace ovik::exchange
