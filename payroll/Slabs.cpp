/*
 * Reads, looks up, tests, saves and deletes slabs, stored as a SLABMST row with numbered SLABDET
 * rows. The reads share one join, and readSlabs folds its flat rows back into slabs. SlabSet keeps
 * them in memory under case-folded names, so CheckSlabConditions can swap in an unsaved slab and
 * evaluate against it without writing. Formulas and conditions name a slab as text in braces, so
 * DeleteSlab searches those texts before it removes anything.
 */
#include "Slabs.h"

#include "MasterSave.h"
#include "OvikError.h"
#include "PayrollFormula.h"
#include "SaveRefused.h"
#include "SqlDialect.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::payroll {

namespace {

// Conditions are cut to this length both when tested and when stored, so the text that was
// evaluated is the text that is kept.
constexpr qsizetype kConditionLength = 255;

// Index and lookup both go through this key, so "Pf" and "PF" meet in one entry.
QString nameKey(const QString& shortName)
{
    return shortName.toCaseFolded();
}

// Slabs with their rows from a query of (SlabID, SlabName, SlabSName,
// RowNo, Condition, RValue) ordered by slab, then row.
QList<SlabDetails> readSlabs(QSqlQuery& q)
{
    QList<SlabDetails> out;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // A slab begins where the id differs from the last one, which is why the query must be
        // ordered by slab: ids 1, 1, 2 give two slabs, while 1, 2, 1 would give three.
        if (out.isEmpty() || out.last().id != id) out.append({id, q.value(1).toString(), q.value(2).toString(), {}});
        if (q.value(3).isNull()) continue;  // a slab without rows
        out.last().rows.append({q.value(4).toString(), Decimal::fromVariant(q.value(5)), 0});
    }
    return out;
}

// The left join keeps a slab without conditions, as one row with a null RowNo. Callers append
// their WHERE and must order by RowNo, since the rows are kept as they arrive.
const QString kSlabRows = QStringLiteral(
    "SELECT m.SlabID, m.SlabName, m.SlabSName, d.RowNo, d.Condition, d.RValue FROM SLABMST m "
    "LEFT JOIN SLABDET d ON d.SlabID = m.SlabID ");

void checkWritten(int rows)
{
    // For an update, no row written means the slab was deleted since it was opened.
    if (rows != 1) Raise(err::RecordDeleted, QStringLiteral("Slabs"), QStringLiteral("This record no longer exists."), QStringLiteral("SLABMST"));
}

// Whether text names the token "{shortName}", letters in either case.
bool namesToken(const QString& text, const QString& shortName)
{
    // The closing and opening braces are part of the search, so PF is not found in {EPF}.
    return text.contains(u'{' + shortName + u'}', Qt::CaseInsensitive);
}

}  // namespace

SlabSet SlabSet::read(const DbConn& conn)
{
    QSqlQuery q = conn.exec(kSlabRows + QStringLiteral("ORDER BY m.SlabID, d.RowNo"));
    SlabSet s;
    s.slabs_ = readSlabs(q);
    s.index();
    return s;
}

void SlabSet::index()
{
    // The index holds positions in slabs_, so it has to be rebuilt after a change to the list. If
    // two slabs share a key, the later one wins.
    byName_.clear();
    for (qsizetype i = 0; i < slabs_.size(); ++i) byName_.insert(nameKey(slabs_[i].shortName), i);
}

const SlabDetails* SlabSet::find(const QString& shortName) const
{
    const auto it = byName_.constFind(nameKey(shortName));
    // The pointer leads into slabs_ and is valid until put is called or the set goes away.
    return it == byName_.constEnd() ? nullptr : &slabs_[*it];
}

void SlabSet::put(const SlabDetails& slab)
{
    // A slab not stored yet removes nothing and is simply added. The slab goes to the end, so
    // positions shift and the index is rebuilt.
    slabs_.removeIf([&](const SlabDetails& s) { return s.id == slab.id; });
    slabs_.append(slab);
    index();
}

QString SlabListSelect(const DbConn& conn)
{
    // The aliases are quoted by the dialect because "Short Name" contains a space.
    const SqlDialect& d = conn.dialect();
    return QStringLiteral("SELECT SlabID AS ") + d.quoteAlias(QStringLiteral("ID")) + QStringLiteral(", SlabName AS ") +
           d.quoteAlias(QStringLiteral("Name")) + QStringLiteral(", SlabSName AS ") + d.quoteAlias(QStringLiteral("Short Name")) +
           QStringLiteral(" FROM SLABMST ORDER BY SlabID");
}

std::optional<SlabDetails> ReadSlab(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(kSlabRows + QStringLiteral("WHERE m.SlabID = ? ORDER BY d.RowNo"), {id});
    const QList<SlabDetails> s = readSlabs(q);
    if (s.isEmpty()) return std::nullopt;
    return s.first();
}

std::optional<SlabDetails> ReadSlabByShortName(const DbConn& conn, const QString& shortName)
{
    QSqlQuery q = conn.exec(kSlabRows + QStringLiteral("WHERE m.SlabSName = ? ORDER BY d.RowNo"), {shortName});
    const QList<SlabDetails> s = readSlabs(q);
    if (s.isEmpty()) return std::nullopt;
    return s.first();
}

bool IsDuplicateSlab(const DbConn& conn, qint64 id, const QString& shortName)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM SLABMST WHERE SlabSName = ? AND SlabID <> ?"), {shortName.trimmed(), id})
               .toInt() > 0;
}

std::optional<ConditionRefusal> CheckSlabConditions(const DbConn& conn, const SlabDetails& slab)
{
    const PayRowView row = SampleRow(conn);
    SlabSet slabs = SlabSet::read(conn);
    SlabDetails typed = slab;
    // Trimmed as SaveSlab stores it, so conditions that name this slab find it under its future
    // short name.
    typed.shortName = slab.shortName.trimmed();
    slabs.put(typed);
    for (qsizetype i = 0; i < slab.rows.size(); ++i) {
        const SlabRow& r = slab.rows[i];
        try {
            // The result is dropped; what counts is whether the evaluation throws.
            EvaluateCondition(conn, row, r.condition.left(kConditionLength), QStringLiteral("N"), &slabs);
        } catch (...) {
            // The user is shown the dialog's row: a third entry that came from grid row 5 is
            // reported as 5, and one with gridRow 0 as 3.
            const int n = r.gridRow > 0 ? r.gridRow : static_cast<int>(i + 1);
            return ConditionRefusal{n, QStringLiteral("Row %1: the condition can not be evaluated.\n").arg(n) + currentError().description};
        }
    }
    return std::nullopt;
}

void SaveSlab(const DbConn& conn, const SlabDetails& slab, bool add)
{
    const QString name = slab.name.trimmed(), shortName = slab.shortName.trimmed();
    // Another save can take the short name after the test inside the transaction, so the same test
    // is passed along again to recognise that case.
    masters::refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicateSlab(conn, slab.id, shortName)) Refuse(kSlabExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtSName"));
            if (add)
                checkWritten(conn.execute(QStringLiteral("INSERT INTO SLABMST (SlabID, SlabName, SlabSName) VALUES (?, ?, ?)"),
                                          {slab.id, name, shortName}));
            else
                checkWritten(conn.execute(QStringLiteral("UPDATE SLABMST SET SlabName = ?, SlabSName = ? WHERE SlabID = ?"),
                                          {name, shortName, slab.id}));
            // The rows are replaced as a whole. The count is not checked, since a new slab has
            // none to delete.
            conn.execute(QStringLiteral("DELETE FROM SLABDET WHERE SlabID = ?"), {slab.id});
            int rowNo = 0;
            for (const SlabRow& r : slab.rows) {
                // An empty condition uses up no number: "A", empty, "B" are stored as rows 1 and
                // 2.
                if (r.condition.isEmpty()) continue;
                const int n = conn.execute(QStringLiteral("INSERT INTO SLABDET (SlabID, RowNo, Condition, RValue) VALUES (?, ?, ?, ?)"),
                                           {slab.id, ++rowNo, r.condition.left(kConditionLength), r.value.toVariant()});
                if (n != 1) Raise(err::Database, QStringLiteral("Slabs"), QStringLiteral("A row of the slab was not written."), QStringLiteral("SLABDET"));
            }
            tx.commit();
        },
        [&] { return IsDuplicateSlab(conn, slab.id, shortName); }, kSlabExists, QStringLiteral("txtSName"));
}

bool IsSlabUsed(const DbConn& conn, qint64 id)
{
    const QString shortName = conn.scalar(QStringLiteral("SELECT SlabSName FROM SLABMST WHERE SlabID = ?"), {id}).toString();
    // Also the way out when the id no longer exists.
    if (shortName.isEmpty()) return false;
    // Few rows; LIKE does not compare every backend's texts alike.
    QSqlQuery heads = conn.exec(QStringLiteral("SELECT CalcFormula FROM TAB_SalHeads WHERE CalcFormula IS NOT NULL"));
    while (heads.next())
        if (namesToken(heads.value(0).toString(), shortName)) return true;
    // The slab's own conditions are left out, so naming itself does not keep it from being
    // deleted.
    QSqlQuery rows = conn.exec(QStringLiteral("SELECT Condition FROM SLABDET WHERE SlabID <> ? AND Condition IS NOT NULL"), {id});
    while (rows.next())
        if (namesToken(rows.value(0).toString(), shortName)) return true;
    return false;
}

void DeleteSlab(const DbConn& conn, qint64 id)
{
    TransactionScope tx(conn);
    // Tested inside the transaction of the two deletes, so a refusal leaves both tables untouched.
    if (IsSlabUsed(conn, id)) Refuse(kSlabUsed, QString());
    conn.execute(QStringLiteral("DELETE FROM SLABMST WHERE SlabID = ?"), {id});
    conn.execute(QStringLiteral("DELETE FROM SLABDET WHERE SlabID = ?"), {id});
    tx.commit();
}

}  // namespace ovik::payroll
