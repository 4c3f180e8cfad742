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
#include <memory>
#include <mutex>
#include <unordered_map>
#include <optional>

namespace modData {

using namespace ovik;

namespace {

void requireName(const QString& name)
{
    requireIdentifier(name, AppTitle);
}

QString key(const QString& a, const QString& b)
{
    return a.toLower() + u'\x1f' + b.toLower();
}

struct StoredField {
    FieldType type = FieldType::Other;  // as FIELDS writes it: "text" is no stored type
    int length = 0;                     // 0: none declared
};

// FIELDS rows and the prepared statements of the record store, per
// connection. A reopened connection, or InvalidateFieldCache, starts afresh.
class StoreCache {
public:
    static StoreCache& instance()
    {
        static StoreCache c;
        static std::once_flag once;
        std::call_once(once, [] { onConnectionClosing([](const QString& n) { instance().drop(n); }); });
        return c;
    }

    // The field's type and declared length: nullopt without a FIELDS row,
    // a null type for a NULL one.
    std::optional<StoredField> field(const DbConn& conn, const QString& tab, const QString& fld)
    {
        QMutexLocker l(&m_);
        return fieldIn(conn, entry(conn), tab, fld);
    }

    // The fields of one record, looked up at once.
    QList<std::optional<StoredField>> fields(const DbConn& conn, const QString& tab, const QStringList& flds)
    {
        QMutexLocker l(&m_);
        Entry& e = entry(conn);
        QList<std::optional<StoredField>> out;
        out.reserve(flds.size());
        for (const QString& f : flds) out << fieldIn(conn, e, tab, f);
        return out;
    }

private:
    struct Entry;
    std::optional<StoredField> fieldIn(const DbConn& conn, Entry& e, const QString& tab, const QString& fld)
    {
        const QString k = key(tab, fld);
        auto it = e.types.constFind(k);
        if (it != e.types.constEnd()) return *it;
        if (e.misses.contains(k)) return std::nullopt;
        load(conn, e);  // a field added since the rows were read
        it = e.types.constFind(k);
        if (it != e.types.constEnd()) return *it;
        e.misses.insert(k);
        return std::nullopt;
    }

public:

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
        for (auto& [name, e] : entries_) {
            e->loaded = false;
            e->types.clear();
            e->misses.clear();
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
        quint64 generation = 0;
        bool loaded = false;
        QHash<QString, StoredField> types;
        QSet<QString> misses;
        std::unordered_map<QString, QSqlQuery> statements;
    };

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
    }

    QMutex m_;
    std::unordered_map<QString, std::unique_ptr<Entry>> entries_;
};

NewMasterOpener& opener()
{
    static NewMasterOpener o;
    return o;
}

// The value a field stores, checked against FIELDS: nullopt for a field
// the record does not store. Text longer than the declared length is cut,
// as the field grid cuts what it shows and takes.
std::optional<QVariant> storedValue(const std::optional<StoredField>& f, const QString& FldName, const QString& Value)
{
    if (!f || !isStoredType(f->type)) return std::nullopt;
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

}  // namespace

bool AddFldVal(const DbConn& conn, const QString& TabName, qint64 TabSrNo, const QString& FldName,
               const QString& Value, bool bFirst)
{
    // A part of the save failed already: it will roll back, say nothing more.
    if (TransactionScope::doomed(conn)) return false;
    try {
        joinOpenTransaction(conn, [&] {
            requireName(TabName);
            StoreCache& cache = StoreCache::instance();
            const QString table = QStringLiteral("TAB_") + TabName;
            if (bFirst) {
                QSqlQuery& find = cache.statement(conn, QStringLiteral("find|") + table,
                                                  QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE TabSrNo=?"));
                conn.execPrepared(find, {TabSrNo});
                const bool exists = find.next();
                find.finish();
                if (!exists) {
                    QSqlQuery& ins = cache.statement(conn, QStringLiteral("insert|") + table,
                                                     QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (TabSrNo) VALUES (?)"));
                    conn.execPrepared(ins, {TabSrNo});
                }
            }
            const auto value = storedValue(conn, TabName, FldName, Value);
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

bool SaveRecord(const DbConn& conn, const QString& TabName, qint64 TabSrNo, const QList<QPair<QString, QString>>& fields,
                bool bNew)
{
    if (TransactionScope::doomed(conn)) return false;
    try {
        requireName(TabName);
        const QString table = QStringLiteral("TAB_") + TabName;
        QStringList asked;
        asked.reserve(fields.size());
        for (const auto& f : fields) {
            requireName(f.first);
            asked << f.first;
        }
        const auto defs = StoreCache::instance().fields(conn, TabName, asked);
        QStringList names;
        QVariantList binds;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const auto v = storedValue(defs[i], fields[i].first, fields[i].second);
            if (!v || names.contains(fields[i].first, Qt::CaseInsensitive)) continue;
            names << fields[i].first;
            binds << *v;
        }
        QString sql;
        if (bNew) {
            // The row is created once: an id already in the table is refused,
            // never written over.
            QStringList marks(names.size() + 1, QStringLiteral("?"));
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (TabSrNo") +
                  (names.isEmpty() ? QString() : QStringLiteral(", ") + names.join(QStringLiteral(", "))) +
                  QStringLiteral(") SELECT ") + marks.join(QStringLiteral(", ")) + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") +
                  table + QStringLiteral(" WHERE TabSrNo=?)");
            binds.prepend(TabSrNo);
            binds << TabSrNo;
        } else {
            if (names.isEmpty()) {  // nothing to change, but the row must be there
                names << QStringLiteral("TabSrNo");
                binds << TabSrNo;
            }
            QStringList sets;
            for (const QString& n : names) sets << n + QStringLiteral("=?");
            sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE TabSrNo=?");
            binds << TabSrNo;
        }
        QSqlQuery& q = StoreCache::instance().statement(conn, QStringLiteral("record|") + sql, sql);
        try {
            conn.execPrepared(q, binds);
        } catch (const OvikException& e) {
            // Two users adding the same number at once meet the table's key.
            if (bNew && conn.dialect().isUniqueViolation(e.info())) numberUsed(TabSrNo);
            throw;
        }
        const int n = q.numRowsAffected();
        q.finish();
        if (n == 0) {
            if (bNew) numberUsed(TabSrNo);
            recordGone();
        }
        return true;
    } catch (...) {
        TransactionScope::markFailed(conn);
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SaveRecord"));
        return false;
    }
}

bool DeleteFldVal(const QString& TabName, qint64 TabSrNo)
{
    const DbConn conn = cnCompany();
    try {
        requireName(TabName);
        conn.exec(QStringLiteral("DELETE FROM TAB_") + TabName + QStringLiteral(" WHERE TabSrNo=?"), {TabSrNo});
        return true;
    } catch (...) {
        TransactionScope::markFailed(conn);
        ErrorIn(QStringLiteral("modData"), QStringLiteral("DeleteFldVal"));
        return false;
    }
}

qint64 NextId(const DbConn& conn, const QString& table, const QString& keyColumn)
{
    requireName(table);
    requireName(keyColumn);
    const QVariant v = conn.scalar(QStringLiteral("SELECT MAX(") + keyColumn + QStringLiteral(")+1 FROM ") + table);
    return v.isNull() || !v.isValid() ? 1 : Decimal::fromVariant(v).toLongLong();
}

qint64 ReserveId(const DbConn& conn, const QString& table, const QString& userName, const QString& keyColumn)
{
    requireName(table);
    requireName(keyColumn);
    ovik::markRunPresent(conn);
    // Ids reserved by runs that have ended are free again.
    QStringList runs;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT RunId FROM IDRESERVE WHERE TabName=? AND RunId IS NOT NULL"),
                            {table});
    while (q.next()) runs << q.value(0).toString();
    for (const QString& run : std::as_const(runs))
        if (!ovik::runIsAlive(conn, run))
            conn.exec(QStringLiteral("DELETE FROM IDRESERVE WHERE TabName=? AND RunId=?"), {table, run});
    for (int attempt = 0; attempt < 100; ++attempt) {
        const qint64 fromTable = NextId(conn, table, keyColumn);
        const QVariant r = conn.scalar(QStringLiteral("SELECT MAX(TabSrNo)+1 FROM IDRESERVE WHERE TabName=?"), {table});
        const qint64 fromReserved = r.isNull() || !r.isValid() ? 1 : Decimal::fromVariant(r).toLongLong();
        const qint64 id = std::max(fromTable, fromReserved);
        if (conn.execute(QStringLiteral("INSERT INTO IDRESERVE (TabName, TabSrNo, UserName, ReservedAt, ComputerName, "
                                        "RunId) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                         {table, id, userName, QDateTime::currentDateTime(), ovik::thisComputer(), rs().RunId}) > 0)
            return id;
    }
    Raise(err::Database, conn.dialect().displayName(),
          QStringLiteral("No new id could be reserved in %1: too many users are adding records at once.").arg(table));
}

void ReleaseId(const DbConn& conn, const QString& table, qint64 id)
{
    conn.exec(QStringLiteral("DELETE FROM IDRESERVE WHERE TabName=? AND TabSrNo=? AND RunId=?"), {table, id, rs().RunId});
}

}  // namespace modData

namespace ovik {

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
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TAB_") + table + QStringLiteral(" WHERE TabSrNo <> ?");
    QVariantList binds{tabSrNo};
    for (const auto& [column, value] : values) {
        modData::requireName(column);
        if (!value.isValid()) {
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

bool NewMaster(const QString& lstName)
{
    const DbConn conn = cnCompany();
    QString table;
    qint64 id = 0;
    bool locked = false;
    const QString user = GetStstUser().UserName;
    try {
        const auto master = catalogue::masterDef(conn, lstName);
        if (!master || master->tableName.trimmed().isEmpty())
            Raise(err::BadArgument, AppTitle, QStringLiteral("The master \"%1\" is not defined.").arg(lstName));
        if (!opener())
            Raise(err::InvalidUse, AppTitle, QStringLiteral("No dialog adds records to \"%1\".").arg(lstName));
        table = QStringLiteral("TAB_") + master->tableName.trimmed();
        id = ReserveId(conn, table, user);
        locked = LockTab(user, lstName, id);
        if (!locked) {
            ReleaseId(conn, table, id);
            return false;
        }
        opener()(lstName, id);
        UnLockTab(user, lstName, id);
        ReleaseId(conn, table, id);
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("NewMaster"));
        // What was taken for the dialog is given back.
        try {
            if (locked) UnLockTab(user, lstName, id);
            if (id > 0) ReleaseId(conn, table, id);
        } catch (...) {
        }
        return false;
    }
}

void InvalidateFieldCache()
{
    StoreCache::instance().invalidateAll();
}

}  // namespace modData
