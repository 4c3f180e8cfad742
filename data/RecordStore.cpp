/*
 * Stores and deletes rows of the "TAB_" tables, taking each field's type and length from the
 * FIELDS rows, and hands out new row ids. StoreCache keeps those rows and the prepared statements
 * per connection. AddFldVal writes one column through it, while StoreRecord and SaveRecord write a
 * whole row through a RecordPlan built for the caller's list of names. New ids come from the
 * higher of the table's and IDRESERVE's largest number and stay reserved until released, which
 * ReservedId does in its destructor. NewMaster joins these steps: rights check, reservation, lock,
 * then dialog.
 */
#include "RecordStore.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "FieldType.h"
#include "Locks.h"
#include "OvikError.h"
#include "RunState.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlIndex>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <optional>

namespace modData {

using namespace ovik;

namespace {

// SQL cannot bind table and column names as parameters, so they are joined into the statement
// text. Each name from a caller has to pass here before that happens.
void requireName(const QString& name)
{
    requireIdentifier(name, AppTitle);
}

QString key(const QString& a, const QString& b)
{
    // Lower case makes lookups ignore case. The separator keeps pairs apart that would otherwise
    // run together: ("AB", "C") and ("A", "BC") give different keys.
    return a.toLower() + u'\x1f' + b.toLower();
}

struct StoredField {
    FieldType type = FieldType::Other;  // as FIELDS writes it: "text" is no stored type
    int length = 0;                     // 0: none declared
};

// Everything about a whole-record save that depends on the names alone and not on the values, so
// that saving many records with the same fields repeats neither the checks nor the preparing.
// names, defs and bound run parallel to the caller's list; stored is the shorter list of columns
// that really appear in the SQL.
struct RecordPlan {
    QStringList names;                        // as the caller gave them
    QList<std::optional<StoredField>> defs;   // of each name
    QList<bool> bound;                        // the first of a stored name, case aside
    QStringList stored;                       // the names bound, in order
    quint64 loads = 0;                        // the FIELDS reading the defs come from
    bool keyed = false;                       // the table's primary key is TabSrNo alone
    // They belong to the plan because their column list is the plan's stored list; when the plan
    // is dropped they go with it.
    std::optional<QSqlQuery> insert, update;  // prepared when first needed

    // Order and case both count: the same names in another order make another plan, since the defs
    // and the binds go by position.
    bool matches(const QList<QPair<QString, QString>>& fields) const
    {
        if (fields.size() != names.size()) return false;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (fields[i].first != names[i]) return false;
        return true;
    }
};

// Bounds the plans kept for one table on one connection. With eight in place, a ninth list of
// names pushes out the one used longest ago.
constexpr std::size_t kPlansPerTable = 8;

// FIELDS rows and the prepared statements of the record store, per
// connection. A reopened connection, or InvalidateFieldCache, starts afresh.
class StoreCache {
public:
    static StoreCache& instance()
    {
        static StoreCache c;
        static std::once_flag once;
        // Registered once, on first use. Qt wants queries gone before their connection is removed,
        // so a closing connection takes its entry with it.
        std::call_once(once, [] { onConnectionClosing([](const QString& n) { instance().drop(n); }); });
        return c;
    }

    // The field's type and declared length: nullopt without a FIELDS row,
    // a null type for a NULL one.
    std::optional<StoredField> field(const DbConn& conn, const QString& tab, const QString& fld)
    {
        // The mutex is not recursive. The public methods lock it, and the private helpers rely on
        // that and must not lock it again or call a public method.
        QMutexLocker l(&m_);
        return fieldIn(conn, entry(conn), tab, fld);
    }

    // The shape of a whole-record save for one list of fields: built the
    // first time a table is saved with that list, and again once FIELDS has
    // been read afresh. Building it checks the names.
    RecordPlan& plan(const DbConn& conn, const QString& tab, const QList<QPair<QString, QString>>& fields)
    {
        // The reference returned outlives this lock. It stays good until the plan is dropped, by a
        // later call for the same table that builds a plan, by invalidateAll or by the end of the
        // connection, so use it at once and do not keep it.
        QMutexLocker l(&m_);
        Entry& e = entry(conn);
        auto& plans = e.plans[tab];
        for (auto it = plans.begin(); it != plans.end(); ++it) {
            RecordPlan& p = **it;
            // A plan made from an earlier reading of FIELDS may hold outdated types or lengths, so
            // it is passed over here and erased when the new one is put in.
            if (p.loads != e.loads || !p.matches(fields)) continue;
            // Moves the plan found to the front and shifts those before it by one: [A, B, C] with
            // C found becomes [C, A, B]. The last one is therefore the least recently used.
            if (it != plans.begin()) std::rotate(plans.begin(), it, it + 1);  // most used first
            return *plans.front();
        }
        auto p = std::make_unique<RecordPlan>();
        p->names.reserve(fields.size());
        for (const auto& f : fields) {
            requireName(f.first);
            p->names << f.first;
        }
        p->defs.reserve(fields.size());
        for (const QString& f : p->names) p->defs << fieldIn(conn, e, tab, f);
        p->bound.resize(fields.size());
        QStringList stored;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const auto& d = p->defs[i];
            // Leaves out fields without a FIELDS row, fields of a type that is not stored, and
            // repeats, because an SQL column list may name a column only once. For "Rate", "Qty",
            // "rate" the bound flags are true, true, false and stored is "Rate", "Qty".
            if (!d || !isStoredType(d->type) || stored.contains(p->names[i], Qt::CaseInsensitive)) continue;
            stored << p->names[i];
            p->bound[i] = true;
        }
        p->stored = stored;
        p->loads = e.loads;  // fieldIn may have read FIELDS afresh
        p->keyed = keyedById(conn, e, tab);
        std::erase_if(plans, [&](const auto& old) { return old->loads != e.loads || old->matches(fields); });
        // Makes room before the insert, so the list never grows past the limit.
        if (plans.size() >= kPlansPerTable) plans.pop_back();
        plans.insert(plans.begin(), std::move(p));
        return *plans.front();
    }

private:
    struct Entry;
    // Looks in the rows read, then in the names known to be absent, and only then reads FIELDS
    // again. A field added while the program runs is found this way without a call to
    // InvalidateFieldCache; a changed type or length of a known field is not.
    std::optional<StoredField> fieldIn(const DbConn& conn, Entry& e, const QString& tab, const QString& fld)
    {
        const QString k = key(tab, fld);
        auto it = e.types.constFind(k);
        if (it != e.types.constEnd()) return *it;
        if (e.misses.contains(k)) return std::nullopt;
        load(conn, e);  // a field added since the rows were read
        // load has emptied and refilled the hash, so the earlier iterator is no longer valid and
        // the lookup starts over.
        it = e.types.constFind(k);
        if (it != e.types.constEnd()) return *it;
        // Must follow load, which clears the misses. From here on, asking for this name costs no
        // further reading until FIELDS is next loaded.
        e.misses.insert(k);
        return std::nullopt;
    }

    // Whether the table's own key refuses a second row of one TabSrNo.
    static bool keyedById(const DbConn& conn, Entry& e, const QString& tab)
    {
        auto it = e.keyed.constFind(tab);
        if (it != e.keyed.constEnd()) return *it;
        const QSqlIndex pk = conn.db().primaryIndex(QStringLiteral("TAB_") + tab);
        // A key of several columns does not count even if TabSrNo is one of them, since it would
        // let two rows share a TabSrNo. The answer decides which form of INSERT insertStatement
        // builds.
        const bool keyed = pk.count() == 1 && pk.fieldName(0).compare(u"TabSrNo", Qt::CaseInsensitive) == 0;
        e.keyed.insert(tab, keyed);
        return keyed;
    }

public:

    // Prepares the statement at its first use under the key k and returns that one afterwards. The
    // sql is looked at only the first time, so k has to identify its text completely, as "find|",
    // "insert|" and "update|" plus the names do.
    QSqlQuery& statement(const DbConn& conn, const QString& k, const QString& sql)
    {
        QMutexLocker l(&m_);
        Entry& e = entry(conn);
        auto it = e.statements.find(k);
        if (it == e.statements.end()) it = e.statements.emplace(k, conn.prepare(sql)).first;
        return it->second;
    }

    void invalidateAll()
    {
        QMutexLocker l(&m_);
        // The single-field statements stay, because their text depends on names only and not on
        // what FIELDS says. Plans carry types and lengths, so they have to go.
        for (auto& [name, e] : entries_) {
            e->loaded = false;
            e->types.clear();
            e->misses.clear();
            e->plans.clear();
            e->keyed.clear();
        }
    }

    void drop(const QString& connName)
    {
        QMutexLocker l(&m_);
        entries_.erase(connName);
    }

private:
    // Node-based maps: references stay valid while other entries are added.
    struct Entry {
        // The connection's generation when the entry was made. A different number later means the
        // connection was reopened under the same name, and nothing prepared before can be used.
        quint64 generation = 0;
        bool loaded = false;
        QHash<QString, StoredField> types;
        QSet<QString> misses;
        quint64 loads = 0;  // how often FIELDS was read
        std::unordered_map<QString, QSqlQuery> statements;
        std::unordered_map<QString, std::vector<std::unique_ptr<RecordPlan>>> plans;
        QHash<QString, bool> keyed;  // by table
    };

    // Gives the entry for the connection with FIELDS loaded, replacing it when the generation has
    // changed. The caller must hold m_.
    Entry& entry(const DbConn& conn)
    {
        const quint64 gen = connectionGeneration(conn.name());
        auto& slot = entries_[conn.name()];
        if (!slot || slot->generation != gen) {
            slot = std::make_unique<Entry>();
            slot->generation = gen;
        }
        if (!slot->loaded) load(conn, *slot);
        return *slot;
    }

    static void load(const DbConn& conn, Entry& e)
    {
        e.types.clear();
        e.misses.clear();
        for (const catalogue::FieldDef& f : catalogue::allFields(conn))
            e.types.insert(key(f.tabName, f.name),
                           StoredField{fieldTypeOf(f.type, TypeSpelling::Exact, TypeAliases::None),
                                       f.length.isNull() ? 0 : f.length.toInt()});
        e.loaded = true;
        // Ages every existing plan at once: a plan is used only while its own loads equals this
        // count.
        ++e.loads;
    }

    QMutex m_;
    std::unordered_map<QString, std::unique_ptr<Entry>> entries_;
};

NewMasterOpener& opener()
{
    // A function-local static exists from its first use, so an opener can be registered during
    // start-up whatever the order in which other statics are built.
    static NewMasterOpener o;
    return o;
}

NewMasterRightsCheck& rightsCheck()
{
    static NewMasterRightsCheck c;
    return c;
}

// The value a field stores, checked against FIELDS: nullopt for a field
// the record does not store. Text longer than the declared length is cut,
// as the field grid cuts what it shows and takes.
std::optional<QVariant> storedValue(const std::optional<StoredField>& f, const QString& FldName, const QString& Value)
{
    if (!f || !isStoredType(f->type)) return std::nullopt;
    // Only text is cut, and only when a length is declared: with length 5, "ABCDEFG" is stored as
    // "ABCDE", with length 0 it is stored whole. Numbers and dates go to boundValue uncut, since a
    // shortened one would be another value.
    const bool text = f->type == FieldType::Text || f->type == FieldType::Password;
    return boundValue(f->type, text && f->length > 0 ? Value.left(f->length) : Value, FldName);
}

std::optional<QVariant> storedValue(const DbConn& conn, const QString& TabName, const QString& FldName,
                                    const QString& Value)
{
    requireName(FldName);
    return storedValue(StoreCache::instance().field(conn, TabName, FldName), FldName, Value);
}

[[noreturn]] void recordGone()
{
    Raise(err::RecordDeleted, QStringLiteral("Ovik"), QStringLiteral("This record no longer exists."));
}

[[noreturn]] void numberUsed(qint64 TabSrNo)
{
    Raise(err::DuplicateKey, QStringLiteral("Ovik"),
          QStringLiteral("The record number %1 is already used.").arg(TabSrNo));
}

// The row is created once: an id already in the table is refused, never
// written over. A table keyed by TabSrNo refuses it itself; any other is
// asked first, in the same statement.
QSqlQuery& insertStatement(const DbConn& conn, const QString& TabName, RecordPlan& plan)
{
    // For stored columns Name and Rate of a table keyed by TabSrNo the text ends in "(TabSrNo,
    // Name, Rate) VALUES (?, ?, ?)". Otherwise it ends in "SELECT ?, ?, ? WHERE NOT EXISTS (...)"
    // with a fourth marker for the id, which inserts no row when the id is present. StoreRecord
    // has to add its binds in the same order.
    if (!plan.insert) {
        const QString table = QStringLiteral("TAB_") + TabName;
        QString cols = QStringLiteral("TabSrNo"), marks = QStringLiteral("?");
        for (const QString& n : plan.stored) {
            cols += QStringLiteral(", ") + n;
            marks += QStringLiteral(", ?");
        }
        QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols + u')';
        if (plan.keyed)
            sql += QStringLiteral(" VALUES (") + marks + u')';
        else
            sql += QStringLiteral(" SELECT ") + marks + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + table +
                   QStringLiteral(" WHERE TabSrNo=?)");
        plan.insert = conn.prepare(sql);
    }
    return *plan.insert;
}

QSqlQuery& updateStatement(const DbConn& conn, const QString& TabName, RecordPlan& plan)
{
    if (!plan.update) {
        QStringList sets;
        for (const QString& n : plan.stored) sets << n + QStringLiteral("=?");
        // With no column to store, the id is set to itself. The statement stays valid SQL and its
        // row count still tells whether the record exists.
        if (sets.isEmpty()) sets << QStringLiteral("TabSrNo=?");
        plan.update = conn.prepare(QStringLiteral("UPDATE TAB_") + TabName + QStringLiteral(" SET ") +
                                   sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE TabSrNo=?"));
    }
    return *plan.update;
}

}  // namespace

bool AddFldVal(const DbConn& conn, const QString& TabName, qint64 TabSrNo, const QString& FldName,
               const QString& Value, bool bFirst)
{
    // A part of the save failed already: it will roll back, say nothing more.
    if (TransactionScope::doomed(conn)) return false;
    try {
        // The steps run as one unit, and a failure in them leaves by exception to the handler
        // below, which reports it and turns it into false.
        joinOpenTransaction(conn, [&] {
            requireName(TabName);
            StoreCache& cache = StoreCache::instance();
            const QString table = QStringLiteral("TAB_") + TabName;
            // The row is looked for first, so that bFirst on an existing record is harmless and
            // goes on as an ordinary update.
            if (bFirst) {
                QSqlQuery& find = cache.statement(conn, QStringLiteral("find|") + table,
                                                  QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE TabSrNo=?"));
                conn.execPrepared(find, {TabSrNo});
                const bool exists = find.next();
                // The cached query will be run again; finishing it frees its result set before the
                // insert.
                find.finish();
                if (!exists) {
                    QSqlQuery& ins = cache.statement(conn, QStringLiteral("insert|") + table,
                                                     QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (TabSrNo) VALUES (?)"));
                    conn.execPrepared(ins, {TabSrNo});
                }
            }
            const auto value = storedValue(conn, TabName, FldName, Value);
            // Leaves the lambda only. A field that is not stored therefore counts as success, and
            // with bFirst the new row remains with just its id.
            if (!value) return;
            QSqlQuery& upd = cache.statement(conn, QStringLiteral("update|") + key(table, FldName),
                                             QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + FldName +
                                                 QStringLiteral("=? WHERE TabSrNo=?"));
            conn.execPrepared(upd, {*value, TabSrNo});
            // Another user deleted the record while it was being edited.
            if (upd.numRowsAffected() == 0) recordGone();
        });
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("AddFldVal"));
        return false;
    }
}

bool AddFldVal(const QString& TabName, qint64 TabSrNo, const QString& FldName, const QString& Value, bool bFirst)
{
    return AddFldVal(cnCompany(), TabName, TabSrNo, FldName, Value, bFirst);
}

void StoreRecord(const DbConn& conn, const QString& TabName, qint64 TabSrNo, const QList<QPair<QString, QString>>& fields,
                 bool bNew)
{
    try {
        requireName(TabName);
        RecordPlan& plan = StoreCache::instance().plan(conn, TabName, fields);
        QVariantList binds;
        binds.reserve(plan.stored.size() + 2);
        // Binds go by position and must follow the SQL of the plan. A new record gives id, stored
        // values and, without a suitable key, the id again for NOT EXISTS. An update gives the
        // stored values and then the id for WHERE.
        if (bNew) binds << TabSrNo;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const auto v = storedValue(plan.defs[i], fields[i].first, fields[i].second);
            // stored holds one column for each bound field, in the same order, so the values added
            // here line up with the markers. A repeated name is converted too but adds no bind.
            if (v && plan.bound[i]) binds << *v;
        }
        QSqlQuery& q = bNew ? insertStatement(conn, TabName, plan) : updateStatement(conn, TabName, plan);
        if (bNew) {
            if (!plan.keyed) binds << TabSrNo;  // the guard's
        } else {
            if (plan.stored.isEmpty()) binds << TabSrNo;  // nothing to change, but the row must be there
            binds << TabSrNo;
        }
        try {
            conn.execPrepared(q, binds);
        } catch (const OvikException& e) {
            // Two users adding the same number at once meet the table's key.
            if (bNew && conn.dialect().isUniqueViolation(e.info())) numberUsed(TabSrNo);
            throw;
        }
        // The count is read before finish, which ends the query's active state.
        const int n = q.numRowsAffected();
        q.finish();
        // No error but no row either: for a new record the NOT EXISTS test found the id, for an
        // update the WHERE found nothing.
        if (n == 0) {
            if (bNew) numberUsed(TabSrNo);
            recordGone();
        }
    } catch (...) {
        // Marks the transaction before the exception goes on, so that a caller who catches it
        // cannot commit half a save. Further AddFldVal and SaveRecord calls then return false at
        // their doomed check.
        TransactionScope::markFailed(conn);
        throw;
    }
}

bool SaveRecord(const DbConn& conn, const QString& TabName, qint64 TabSrNo, const QList<QPair<QString, QString>>& fields,
                bool bNew)
{
    if (TransactionScope::doomed(conn)) return false;
    try {
        StoreRecord(conn, TabName, TabSrNo, fields, bNew);
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SaveRecord"));
        return false;
    }
}

bool DeleteFldVal(const QString& TabName, qint64 TabSrNo)
{
    const DbConn conn = cnCompany();
    try {
        requireName(TabName);
        // The number of rows is not looked at: deleting a record that is already gone also returns
        // true.
        conn.exec(QStringLiteral("DELETE FROM TAB_") + TabName + QStringLiteral(" WHERE TabSrNo=?"), {TabSrNo});
        return true;
    } catch (...) {
        TransactionScope::markFailed(conn);
        ErrorIn(QStringLiteral("modData"), QStringLiteral("DeleteFldVal"));
        return false;
    }
}

// Takes the full table name, prefix included, unlike the saving functions, which add "TAB_"
// themselves. It reserves nothing: two callers asking at the same time can get the same number.
qint64 NextId(const DbConn& conn, const QString& table, const QString& keyColumn)
{
    requireName(table);
    requireName(keyColumn);
    const QVariant v = conn.scalarKept(QStringLiteral("SELECT MAX(") + keyColumn + QStringLiteral(")+1 FROM ") + table, {});
    // MAX over an empty table is NULL, and NULL+1 stays NULL, which gives 1. A largest id of 41
    // gives 42.
    return v.isNull() || !v.isValid() ? 1 : Decimal::fromVariant(v).toLongLong();
}

qint64 ReserveId(const DbConn& conn, const QString& table, const QString& userName, const QString& keyColumn)
{
    return ReserveIds(conn, table, userName, 1, keyColumn);
}

qint64 ReserveIds(const DbConn& conn, const QString& table, const QString& userName, int count, const QString& keyColumn)
{
    requireName(table);
    requireName(keyColumn);
    if (count < 1) Raise(err::BadArgument, AppTitle, QStringLiteral("At least one id is to be reserved."));
    // Comes before the clean-up below, which deletes the reservations of each run that does not
    // count as alive.
    ovik::markRunPresent(conn);
    // Ids reserved by runs that have ended are free again.
    // Its statements are kept prepared: a run that adds many records (an
    // import) reserves ids again and again.
    QStringList runs;
    {
        QSqlQuery& q = conn.kept(QStringLiteral("SELECT DISTINCT RunId FROM IDRESERVE WHERE TabName=? AND RunId IS NOT NULL"));
        conn.execPrepared(q, {table});
        while (q.next()) runs << q.value(0).toString();
        // The run names are collected first and the query is closed before the deletes change the
        // table it reads.
        q.finish();
    }
    for (const QString& run : std::as_const(runs))
        if (!ovik::runIsAlive(conn, run))
            conn.exec(QStringLiteral("DELETE FROM IDRESERVE WHERE TabName=? AND RunId=?"), {table, run});
    // One row of six markers per id, all in a single statement. Rows that clash with an existing
    // reservation are skipped without an error, so the affected row count shows how many ids were
    // really obtained.
    QString sql = QStringLiteral("INSERT INTO IDRESERVE (TabName, TabSrNo, UserName, ReservedAt, ComputerName, RunId) VALUES ");
    for (int i = 0; i < count; ++i) sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("(?, ?, ?, ?, ?, ?)");
    sql += QStringLiteral(" ON CONFLICT DO NOTHING");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const qint64 fromTable = NextId(conn, table, keyColumn);
        const QVariant r = conn.scalarKept(QStringLiteral("SELECT MAX(TabSrNo)+1 FROM IDRESERVE WHERE TabName=?"), {table});
        const qint64 fromReserved = r.isNull() || !r.isValid() ? 1 : Decimal::fromVariant(r).toLongLong();
        // Both sources are needed: a reserved id may not be in the table yet, and a saved one may
        // no longer be reserved. With 10 the largest in the table and 12 the largest reserved,
        // three ids are tried as 13, 14 and 15.
        const qint64 first = std::max(fromTable, fromReserved);
        QVariantList binds;
        binds.reserve(count * 6);
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < count; ++i) binds << table << first + i << userName << now << ovik::thisComputer() << rs().RunId;
        const int n = conn.executeKept(sql, binds);
        // Only a complete run is accepted, since callers are promised consecutive ids. If 14 was
        // taken out of 13 to 15, n is 2; 13 and 15 are given back, and the next attempt reads the
        // maxima again.
        if (n == count) {
            ovik::noteReserved(conn, table, first, first + count - 1);
            return first;
        }
        // Another user took a part of the run meanwhile: give back ours, try above.
        if (n > 0) ReleaseIds(conn, table, first, first + count - 1);
    }
    Raise(err::Database, conn.dialect().displayName(),
          QStringLiteral("No new id could be reserved in %1: too many users are adding records at once.").arg(table));
}

ReservedId::ReservedId(const DbConn& conn, const QString& table, const QString& userName, const QString& keyColumn,
                       const QString& failureLocation)
    : conn_(conn), table_(table), where_(failureLocation), id_(ReserveId(conn, table, userName, keyColumn))
{
    // Made only once the id is known. If ReserveId raises, the object never comes into being and
    // its destructor does not run.
    inForce_.emplace(conn, ovik::HeldForSave::Reservation, table, id_);
}

ReservedId::~ReservedId()
{
    if (!held_) return;
    // An exception leaving a destructor would end the program, so a failure here is logged and
    // goes no further.
    try {
        ReleaseId(conn_, table_, id_);
    } catch (...) {
        // Left reserved: the run's reservations go when it ends.
        if (where_.isEmpty()) LogError(QStringLiteral("modData"), QStringLiteral("ReleaseId"));
        else LogError(where_);
    }
}

void ReleaseId(const DbConn& conn, const QString& table, qint64 id)
{
    ovik::dropReserved(conn, table, id, id);
    // The RunId condition limits the delete to this run's own reservation, even if another run
    // holds the same number.
    ovik::giveBack(conn, QStringLiteral("DELETE FROM IDRESERVE WHERE TabName=? AND TabSrNo=? AND RunId=?"),
                   {table, id, rs().RunId});
}

void ReleaseIds(const DbConn& conn, const QString& table, qint64 first, qint64 last)
{
    ovik::dropReserved(conn, table, first, last);
    ovik::giveBack(conn, QStringLiteral("DELETE FROM IDRESERVE WHERE TabName=? AND TabSrNo BETWEEN ? AND ? AND RunId=?"),
                   {table, first, last, rs().RunId});
}

}  // namespace modData

namespace ovik {

// A missing row gives a record without columns, so callers can test isEmpty. The values are copied
// into the record and do not depend on the query afterwards.
QSqlRecord readRecord(const DbConn& conn, const QString& table, qint64 tabSrNo)
{
    modData::requireName(table);
    QSqlQuery q = conn.exec(QStringLiteral("SELECT * FROM TAB_") + table + QStringLiteral(" WHERE TABSrNo = ?"), {tabSrNo});
    return q.next() ? q.record() : QSqlRecord();
}

bool hasOtherRecord(const DbConn& conn, const QString& table, qint64 tabSrNo,
                    const QList<QPair<QString, QVariant>>& values)
{
    modData::requireName(table);
    // The record itself is excluded, so that an edit does not clash with its own stored values.
    // With an empty values list the question becomes whether any other record exists.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TAB_") + table + QStringLiteral(" WHERE TabSrNo <> ?");
    QVariantList binds{tabSrNo};
    for (const auto& [column, value] : values) {
        modData::requireName(column);
        if (!value.isValid()) {
            // In SQL "= NULL" is never true, so a missing value needs IS NULL and no bind. Name
            // "Cash" and an invalid Grp give "AND Name = ? AND Grp IS NULL", with two binds in all
            // counting the id.
            sql += QStringLiteral(" AND ") + column + QStringLiteral(" IS NULL");
            continue;
        }
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" = ?");
        binds << value;
    }
    return conn.scalar(sql, binds).toInt() > 0;
}

}  // namespace ovik

namespace modData {

void setNewMasterOpener(NewMasterOpener o)
{
    opener() = std::move(o);
}

void setNewMasterRightsCheck(NewMasterRightsCheck c)
{
    rightsCheck() = std::move(c);
}

bool NewMaster(const QString& lstName)
{
    const DbConn conn = cnCompany();
    const QString user = GetStstUser().UserName;
    try {
        const auto master = catalogue::masterDef(conn, lstName);
        if (!master || master->tableName.trimmed().isEmpty())
            Raise(err::BadArgument, AppTitle, QStringLiteral("The master \"%1\" is not defined.").arg(lstName));
        if (!opener())
            Raise(err::InvalidUse, AppTitle, QStringLiteral("No dialog adds records to \"%1\".").arg(lstName));
        // Asked before anything is reserved, so a refusal leaves nothing to undo. Without a
        // registered check the dialog opens for everyone.
        if (rightsCheck() && !rightsCheck()(conn, lstName)) return false;
        // The category table is the one table without the prefix.
        const QString name = master->tableName.trimmed();
        const QString table = name.compare(QStringLiteral("Groups"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("Groups")
                                  : QStringLiteral("TAB_") + name;
        // What was taken for the dialog is given back however it ends.
        const ReservedId id(conn, table, user);
        // Declared after the reservation and so destroyed before it: the lock goes first, then the
        // id. Both last until the opener returns, so the dialog has to have closed by then.
        const RecordLock lock(user, lstName, id.id());
        if (!lock.held()) return false;
        opener()(lstName, id.id());
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("NewMaster"));
        return false;
    }
}

void InvalidateFieldCache()
{
    StoreCache::instance().invalidateAll();
}

}  // namespace modData
