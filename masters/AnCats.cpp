/*
 * Keeps analysis categories and their fixed values in AnCatMst and AnCatVals, and clears their
 * traces in AnCatsDoc on a delete. Both save functions follow one path: trim the name, open a
 * transaction, look for a duplicate, write, commit last. The same duplicate check goes to
 * refusingDuplicates as a second callable beside the write. Refuse reports what the user can
 * correct and names the box concerned, while one() raises a database error when a row count is
 * off. The value ids that documents hold decide which values may be deleted.
 */
#include "AnCats.h"

#include "DocTypes.h"
#include "FormKit.h"
#include "Locks.h"
#include "MasterSave.h"
#include "OvikError.h"
#include "Transaction.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace ovik::masters {

namespace {

const QString kDuplicate = QStringLiteral("Already exists.");
const QString kDuplicateTitle = QStringLiteral("Dulicate Entry.");

// MAX over no rows is NULL, which becomes 0 here, so callers that add one start numbering at 1.
qint64 maxOf(const DbConn& conn, const QString& sql, const QVariantList& binds = {})
{
    const QVariant v = conn.scalar(sql, binds);
    return v.isNull() || !v.isValid() ? 0 : v.toLongLong();
}

// Runs a write that must touch exactly one row.
void one(const DbConn& conn, const QString& sql, const QVariantList& binds)
{
    if (conn.execute(sql, binds) != 1)
        Raise(err::Database, QStringLiteral("AnCats"), QStringLiteral("A row of the analysis categories was not written."));
}

// Brings the stored values of one category in line with the grid: sort the stored ids into kept
// and used, delete the rest, then update or insert row by row. It opens no transaction itself and
// relies on the one in SaveAnCat, without which a failure halfway would leave the deletes in
// place.
void writeValues(const DbConn& conn, qint64 catId, const QList<AnCatValue>& values)
{
    // Holds ids of this category alone, so an id belonging to another category is not taken as
    // kept, and its grid row is inserted here under a new id.
    QSet<qint64> existing;
    {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT ValueID FROM AnCatVals WHERE AnCatID = ?"), {catId});
        while (q.next()) existing.insert(q.value(0).toLongLong());
    }
    // A stored value whose name was blanked in the grid counts as removed: it is deleted when no
    // document uses it, otherwise it stays with its old name and number.
    QSet<qint64> kept;
    for (const AnCatValue& v : values)
        if (!v.name.trimmed().isEmpty() && v.id > 0 && existing.contains(v.id)) kept.insert(v.id);
    // Values documents use stay, whatever the grid holds now.
    QSet<qint64> used;
    {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT v.ValueID FROM AnCatVals v "
                                               "WHERE v.AnCatID = ? AND EXISTS (SELECT 1 FROM AnCatsDoc d WHERE d.ValueID = v.ValueID)"),
                                {catId});
        while (q.next()) used.insert(q.value(0).toLongLong());
    }
    for (qint64 id : std::as_const(existing))
        if (!kept.contains(id) && !used.contains(id)) conn.execute(QStringLiteral("DELETE FROM AnCatVals WHERE ValueID = ?"), {id});
    // Read after the deletes, so the number of a deleted last value can come round again. With ids
    // 7, 8 and 9 in the whole table and 9 deleted, next is 8 and the first new value gets 9.
    qint64 next = maxOf(conn, QStringLiteral("SELECT MAX(ValueID) FROM AnCatVals"));
    for (qint64 id : std::as_const(kept)) next = std::max(next, id);
    for (const AnCatValue& v : values) {
        const QString name = v.name.trimmed();
        if (name.isEmpty()) continue;
        // Membership in kept decides between update and insert, not v.id > 0, because a positive
        // id may have gone from the table since the grid was filled.
        if (kept.contains(v.id)) {
            one(conn, QStringLiteral("UPDATE AnCatVals SET ValueName = ?, ValueSrNo = ? WHERE ValueID = ?"), {name, v.srNo, v.id});
        } else {
            one(conn, QStringLiteral("INSERT INTO AnCatVals (ValueID, AnCatID, ValueName, ValueSrNo) VALUES (?, ?, ?, ?)"),
                {++next, catId, name, v.srNo});
        }
    }
}

QString nameOf(const QString& name)
{
    return name.trimmed();
}

}  // namespace

// SaveAnCat accepts a new category's level only when it equals one of these exactly, letter case
// included.
const QStringList& AnCatLevels()
{
    static const QStringList l{QStringLiteral("HEADER"), QStringLiteral("DETAIL")};
    return l;
}

// Every type here except "ANY" needs a row of the same spelling in kSources of DocAnalysis.cpp. A
// type added here alone could be saved, but would get an empty pick-list query.
const QStringList& AnCatValueTypes()
{
    static const QStringList l{kFixed,
                               kAny,
                               QStringLiteral("BOM PRICE CATEGORY"),
                               QStringLiteral("CUSTOMER PRICE CATEGORY"),
                               QStringLiteral("SUPPLIER PRICE CATEGORY"),
                               QStringLiteral("ITEM GROUPS"),
                               QStringLiteral("SUPPLIER GROUPS"),
                               QStringLiteral("CUSTOMER GROUPS"),
                               QStringLiteral("BOM GROUPS"),
                               QStringLiteral("TAX GROUPS"),
                               QStringLiteral("NARRATION GROUPS")};
    return l;
}

QList<DocHead> EnabledDocHeads(const DbConn& conn)
{
    QList<DocHead> out;
    for (const doctypes::DocCategory& c : doctypes::categoriesByName(conn))
        if (c.Enable) out << DocHead{c.SName, c.Name};
    return out;
}

// The separators on both sides of each code let DocAnCats search for ";" + code + ";" and hit
// whole codes, the first and the last included. Codes "A" and "B" give ";A;B;".
QString TxnTypeList(const QStringList& codes)
{
    QString out = QStringLiteral(";");
    for (const QString& c : codes) out += c + u';';
    return out;
}

// Splitting ";A;B;" yields an empty piece at either end. Those are removed, which also turns ";"
// into an empty list.
QStringList TxnTypeCodes(const QString& list)
{
    QStringList out = list.split(u';');
    out.removeAll(QString());
    return out;
}

std::optional<AnCatDetails> ReadAnCat(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT AnCatName, AnCatLevel, AnCatValueType, AnCatMandetoy, AnCatTXNType "
                                           "FROM AnCatMst WHERE AnCatID = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    AnCatDetails d;
    d.id = id;
    d.name = q.value(0).toString();
    d.level = q.value(1).toString();
    d.valueType = q.value(2).toString();
    // A stored 0 alone reads as "NO". NULL reads as "YES", so saving such a category unchanged
    // turns the NULL into 1.
    d.required = !q.value(3).isNull() && q.value(3).toInt() == 0 ? QStringLiteral("NO") : QStringLiteral("YES");
    d.txnTypes = q.value(4).toString();
    // Other types keep no values of their own in AnCatVals, so their list stays empty and the
    // second query is spared.
    if (d.valueType != kFixed) return d;
    QSqlQuery v = conn.exec(QStringLiteral("SELECT v.ValueID, v.ValueName, v.ValueSrNo, "
                                           "CASE WHEN EXISTS (SELECT 1 FROM AnCatsDoc d WHERE d.ValueID = v.ValueID) THEN 1 ELSE 0 END "
                                           "FROM AnCatVals v WHERE v.AnCatID = ? ORDER BY v.ValueSrNo, v.ValueID"),
                            {id});
    while (v.next())
        d.values << AnCatValue{v.value(0).toLongLong(), v.value(1).toString(), v.value(2).toInt(), v.value(3).toInt() != 0};
    return d;
}

// Leaving out the category's own id lets it be saved again under its present name, or with just
// the letter case changed.
bool IsDuplicateAnCat(const DbConn& conn, const QString& name, qint64 id)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatMst WHERE UPPER(AnCatName) = UPPER(?) AND AnCatID <> ?"),
                       {nameOf(name), id})
               .toInt() > 0;
}

void SaveAnCat(const DbConn& conn, const AnCatDetails& d, bool add)
{
    const QString name = nameOf(d.name);
    // Both "NO" and an empty choice are stored as 0.
    const int required = d.required == u"YES" ? 1 : 0;
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            // Checked inside the transaction and before any write, so a refusal here has nothing
            // to undo.
            if (IsDuplicateAnCat(conn, name, d.id)) Refuse(kDuplicate, kDuplicateTitle, QStringLiteral("txtCatName"));
            QString valueType = d.valueType;
            if (add) {
                if (!AnCatLevels().contains(d.level))
                    Refuse(QStringLiteral("Level can not be empty."), AppTitle, QStringLiteral("txtLevel"));
                if (!AnCatValueTypes().contains(d.valueType))
                    Refuse(QStringLiteral("Value Type can not be empty."), AppTitle, QStringLiteral("txtValType"));
                // The caller supplies the id of a new category. It doubles as AnCatSrNo, which
                // places the category by its id in the lists sorted by that number.
                one(conn,
                    QStringLiteral("INSERT INTO AnCatMst (AnCatID, AnCatName, AnCatSrNo, AnCatLevel, AnCatValueType, AnCatAskAt, "
                                   "AnCatMandetoy, AnCatTXNType) VALUES (?, ?, ?, ?, ?, 'START', ?, ?)"),
                    {d.id, name, d.id, d.level, d.valueType, required, d.txnTypes});
            } else {
                // Level and value type stay as created; the stored type decides about the values.
                const QVariant stored = conn.scalar(QStringLiteral("SELECT AnCatValueType FROM AnCatMst WHERE AnCatID = ?"), {d.id});
                // An invalid variant means that no row came back, unlike a row whose type is NULL.
                if (!stored.isValid())
                    Refuse(QStringLiteral("This Category no longer exists."), AppTitle, QStringLiteral("txtCatName"));
                valueType = stored.toString();
                one(conn, QStringLiteral("UPDATE AnCatMst SET AnCatName = ?, AnCatMandetoy = ?, AnCatTXNType = ? WHERE AnCatID = ?"),
                    {name, required, d.txnTypes, d.id});
            }
            // For an edit this tests the type read from the table, so a differing d.valueType can
            // neither skip the values nor write them for a category that is not "FIXED".
            if (valueType == kFixed) writeValues(conn, d.id, d.values);
            tx.commit();
        },
        [&] { return IsDuplicateAnCat(conn, name, d.id); }, kDuplicate, QStringLiteral("txtCatName"));
}

QList<AnCatRow> AnCatRows(const DbConn& conn, const QString& level)
{
    QList<AnCatRow> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT AnCatID, AnCatSrNo, AnCatName, AnCatValueType FROM AnCatMst "
                                           "WHERE AnCatLevel = ? ORDER BY AnCatSrNo, AnCatID"),
                            {level});
    while (q.next()) out << AnCatRow{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
    return out;
}

// The lock is declared before the transaction and so is destroyed after it: the record stays
// locked until the deletes are committed or given up. Row counts are not looked at, so an id
// without a row also returns true.
bool DeleteAnCat(const DbConn& conn, const QString& user, qint64 id)
{
    const QString lock = QStringLiteral("AnCatMst");
    const modData::RecordLock held(user, lock, id);
    if (!held.held()) return false;
    TransactionScope tx(conn);
    // Rows that refer to the category go first and the category itself last, so no step leaves
    // rows pointing at a missing category.
    conn.execute(QStringLiteral("DELETE FROM AnCatsDoc WHERE AnCatID = ?"), {id});
    conn.execute(QStringLiteral("DELETE FROM AnCatVals WHERE AnCatID = ?"), {id});
    conn.execute(QStringLiteral("DELETE FROM AnCatMst WHERE AnCatID = ?"), {id});
    tx.commit();
    return true;
}

bool IsDuplicateAnVal(const DbConn& conn, const QString& mode, qint64 id, qint64 catId, const QString& name)
{
    if (mode == u"Cat") return IsDuplicateAnCat(conn, name, id);
    if (mode != u"Val") return false;
    // A rename looks within the value's own category.
    const QVariant own = conn.scalar(QStringLiteral("SELECT AnCatID FROM AnCatVals WHERE ValueID = ?"), {id});
    // The stored category wins over catId when the value exists. For a new value the lookup finds
    // nothing and catId is used.
    const qint64 cat = own.isValid() && !own.isNull() ? own.toLongLong() : catId;
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatVals WHERE AnCatID = ? AND UPPER(ValueName) = UPPER(?) AND ValueID <> ?"),
                       {cat, nameOf(name), id})
               .toInt() > 0;
}

void SaveAnVal(const DbConn& conn, const QString& mode, bool add, qint64 id, qint64 catId, const QString& name)
{
    // Another mode would otherwise fall through to the value branches below, since those test only
    // for "Cat" and add.
    if (mode != u"Cat" && mode != u"Val") return;
    const QString n = nameOf(name);
    const QString box = QStringLiteral("txtValue");
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicateAnVal(conn, mode, id, catId, n)) Refuse(kDuplicate, kDuplicateTitle, box);
            const QString gone = QStringLiteral("This record no longer exists.");
            if (mode == u"Cat" && add) {
                // The code list ";" holds no code, so DocAnCats finds the category for no document
                // until SaveAnCat stores codes for it.
                one(conn,
                    QStringLiteral("INSERT INTO AnCatMst (AnCatID, AnCatName, AnCatSrNo, AnCatLevel, AnCatValueType, AnCatAskAt, "
                                   "AnCatMandetoy, AnCatTXNType, AnCatParentID) VALUES (?, ?, ?, 'HEADER', 'ANY', 'START', 0, ';', 0)"),
                    {id, n, id});
            } else if (mode == u"Cat") {
                // The count is tested here instead of through one(), so that a vanished record
                // becomes a refusal shown at the box and not a database error.
                if (conn.execute(QStringLiteral("UPDATE AnCatMst SET AnCatName = ? WHERE AnCatID = ?"), {n, id}) != 1)
                    Refuse(gone, AppTitle, box);
            } else if (add) {
                // Numbers run per category, while ids are shared by the whole table: after values
                // numbered 1, 2 and 5 the new one gets 6, and the first value of a category gets
                // 1.
                const qint64 srNo = maxOf(conn, QStringLiteral("SELECT MAX(ValueSrNo) FROM AnCatVals WHERE AnCatID = ?"), {catId}) + 1;
                one(conn, QStringLiteral("INSERT INTO AnCatVals (ValueID, AnCatID, ValueName, ValueSrNo) VALUES (?, ?, ?, ?)"),
                    {id, catId, n, srNo});
            } else if (conn.execute(QStringLiteral("UPDATE AnCatVals SET ValueName = ? WHERE ValueID = ?"), {n, id}) != 1) {
                Refuse(gone, AppTitle, box);
            }
            tx.commit();
        },
        [&] { return IsDuplicateAnVal(conn, mode, id, catId, n); }, kDuplicate, box);
}

}  // namespace ovik::masters
