/*
 * Reads, checks and saves rows of TAB_SalHeads and prepares their deletion. Formulas and slab
 * conditions refer to a head as text, by its short name in square brackets, so a save that changes
 * the short name rewrites those texts, and the delete check searches them. CheckSalHead validates
 * without writing. SaveSalHead does not call it, but repeats the duplicate tests inside its own
 * transaction. The delete pair reaches the master list through registerSalHeadDelete.
 */
#include "SalHeads.h"

#include "FormulaCheck.h"
#include "ListProps.h"
#include "MasterDispatch.h"
#include "MasterSave.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace ovik::payroll {

namespace {

// Both the name errors are raised under and the key for StoreRecord and addDeleteExtras; the SQL
// here spells out TAB_SalHeads instead.
const QString kTable = QStringLiteral("SalHeads");

using stored::textOf;

// The brackets keep a search from matching part of a longer name: [DA] is not found in [HRDA].
QString token(const QString& shortName)
{
    return u'[' + shortName + u']';
}

// The updates address a row by its key, so a count other than 1 means the reference was not
// rewritten. Raising before SaveSalHead commits keeps a half-done rename out of the database.
void checkOne(int rows, const QString& table)
{
    if (rows != 1) Raise(err::Database, kTable, QStringLiteral("A renamed reference was not written."), table);
}

// "[old]" becomes "[renamed]" wherever another head's formula or a slab's
// condition names it.
void renameToken(const DbConn& conn, qint64 id, const QString& old, const QString& renamed)
{
    // The old token is matched in either case and replaced as typed: with BAS renamed to BASIC,
    // "[bas]*2" becomes "[BASIC]*2".
    const QString from = token(old), to = token(renamed);
    // The changed texts are gathered first and written after the loop, so no UPDATE runs on the
    // table while its rows are still being read.
    QList<QPair<qint64, QString>> heads;
    QSqlQuery h = conn.exec(QStringLiteral("SELECT TabSrNo, CalcFormula FROM TAB_SalHeads WHERE TabSrNo <> ? AND CalcFormula IS NOT NULL"), {id});
    while (h.next())
        if (const QString f = h.value(1).toString(); f.contains(from, Qt::CaseInsensitive))
            heads.append({h.value(0).toLongLong(), QString(f).replace(from, to, Qt::CaseInsensitive)});
    for (const auto& [head, f] : heads)
        checkOne(conn.execute(QStringLiteral("UPDATE TAB_SalHeads SET CalcFormula = ? WHERE TabSrNo = ?"), {f, head}), QStringLiteral("TAB_SalHeads"));
    // A slab row has no id of its own; slab and row number together address it.
    struct Row {
        qint64 slab;
        int rowNo;
        QString condition;
    };
    QList<Row> rows;
    QSqlQuery s = conn.exec(QStringLiteral("SELECT SlabID, RowNo, Condition FROM SLABDET WHERE Condition IS NOT NULL"));
    while (s.next())
        if (const QString c = s.value(2).toString(); c.contains(from, Qt::CaseInsensitive))
            rows.append({s.value(0).toLongLong(), s.value(1).toInt(), QString(c).replace(from, to, Qt::CaseInsensitive)});
    for (const Row& r : rows)
        checkOne(conn.execute(QStringLiteral("UPDATE SLABDET SET Condition = ? WHERE SlabID = ? AND RowNo = ?"), {r.condition, r.slab, r.rowNo}),
                 QStringLiteral("SLABDET"));
}

}  // namespace

std::optional<SalHeadDetails> ReadSalHead(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Code, HeadName, HeadSName, HeadType, CalcMethod, CalcFormula, ApplLevel, SrNo, "
                                           "PayMode, LWPAppl FROM TAB_SalHeads WHERE TabSrNo = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    SalHeadDetails d;
    d.id = id;
    d.code = textOf(q.value(0));
    d.name = textOf(q.value(1));
    d.shortName = textOf(q.value(2));
    d.headType = textOf(q.value(3));
    d.calcMethod = textOf(q.value(4));
    d.calcFormula = textOf(q.value(5));
    d.applLevel = textOf(q.value(6));
    // A null SrNo becomes an empty text rather than "0", so a head without a number can be told
    // from one numbered 0.
    d.srNo = q.value(7).isNull() ? QString() : QString::number(q.value(7).toLongLong());
    d.payMode = textOf(q.value(8));
    d.lwpAppl = textOf(q.value(9));
    return d;
}

QList<FormulaHead> FormulaHeads(const DbConn& conn)
{
    QList<FormulaHead> out;
    // Ordered by id, not by SrNo, so the builder's list does not show the order of the sheet.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT HeadSName, HeadName, HeadType FROM TAB_SalHeads ORDER BY TabSrNo"));
    while (q.next()) out << FormulaHead{textOf(q.value(0)), textOf(q.value(1)), textOf(q.value(2))};
    return out;
}

bool IsDuplicateHeadName(const DbConn& conn, qint64 id, const QString& name)
{
    // Leaving out the head's own row lets an unchanged name be saved again. The name is trimmed
    // because SaveSalHead stores it trimmed.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_SalHeads WHERE HeadName = ? AND TabSrNo <> ?"), {name.trimmed(), id}).toInt() > 0;
}

bool IsDuplicateHeadSName(const DbConn& conn, qint64 id, const QString& shortName)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_SalHeads WHERE HeadSName = ? AND TabSrNo <> ?"), {shortName.trimmed(), id})
               .toInt() > 0;
}

std::optional<EmptyBox> FirstEmptyCodeOrName(const QString& code, const QString& name)
{
    // The code is tested first, so with both boxes blank the refusal points at txtCode. Spaces
    // alone count as empty.
    if (code.trimmed().isEmpty()) return EmptyBox{QStringLiteral("txtCode"), QStringLiteral("Code can not be empty.")};
    if (name.trimmed().isEmpty()) return EmptyBox{QStringLiteral("txtName"), QStringLiteral("Head Name can not be empty.")};
    return std::nullopt;
}

void CheckSalHead(const DbConn& conn, const SalHeadDetails& d)
{
    // Checked in trimmed form, the form SaveSalHead stores.
    const QString shortName = d.shortName.trimmed();
    const QString box = QStringLiteral("txtSName");
    if (shortName.isEmpty()) Refuse(QStringLiteral("Short Name can not be empty."), QString(), box);
    if (IsDuplicateHeadSName(conn, d.id, shortName)) Refuse(kHeadExists, QStringLiteral("Dulicate Entry."), box);
    // A token of its own: the day tokens and SQL's brackets are taken.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    static const QStringList days{QStringLiteral("PRESENT_DAYS"), QStringLiteral("LWPS"), QStringLiteral("PAYABLE_DAYS")};
    // "HRA_1" passes; "Basic Pay" fails for its space, and "lwps" because the day tokens are
    // compared in either case.
    if (!plain.match(shortName).hasMatch() || days.contains(shortName, Qt::CaseInsensitive))
        Refuse(QStringLiteral("This Short Name can not be used in formulas."), QString(), box);
    // A method other than FORMULA or FIXED leaves the refusal empty and passes. For a formula,
    // SrNo goes through the same WholeNumber conversion as in SaveSalHead, so the check sees the
    // place that will be stored.
    const QString method = d.calcMethod.trimmed();
    QString refusal;
    if (method == u"FORMULA")
        refusal = FormulaCheck::check(conn, d.calcFormula.trimmed(), shortName, d.id,
                                      FormulaCheck::HeadPlace{masters::WholeNumber(d.srNo), d.id});
    else if (method == u"FIXED")
        refusal = FormulaCheck::checkFixed(d.calcFormula);
    if (!refusal.isEmpty()) Refuse(refusal, QString(), QStringLiteral("cmdFormula"));
}

void SaveSalHead(const DbConn& conn, const SalHeadDetails& d, bool add)
{
    const QString name = d.name.trimmed(), shortName = d.shortName.trimmed();
    // A formula typed before the method was switched to basic is dropped here, not stored beside
    // it.
    const QString formula = d.calcMethod.trimmed() == kBasicMethod ? QString() : d.calcFormula.trimmed();
    try {
        // The scope sits inside the try block, so on an exception it is destroyed, uncommitted,
        // before the handler runs its own queries.
        TransactionScope tx(conn);
        if (IsDuplicateHeadName(conn, d.id, name)) Refuse(kHeadExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
        if (IsDuplicateHeadSName(conn, d.id, shortName)) Refuse(kHeadExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtSName"));
        // The old short name has to be read before StoreRecord overwrites it. For a new head it
        // stays empty, which skips the rename.
        QString old;
        if (!add) {
            QSqlQuery q = conn.exec(QStringLiteral("SELECT HeadSName FROM TAB_SalHeads WHERE TabSrNo = ?"), {d.id});
            if (!q.next())
                Raise(err::RecordDeleted, kTable, QStringLiteral("This record no longer exists."), QStringLiteral("TAB_SalHeads"));
            old = textOf(q.value(0));
        }
        modData::StoreRecord(conn, kTable, d.id,
                             {{QStringLiteral("Code"), d.code.trimmed()},
                              {QStringLiteral("HeadName"), name},
                              {QStringLiteral("HeadSName"), shortName},
                              {QStringLiteral("HeadType"), d.headType.trimmed()},
                              {QStringLiteral("CalcMethod"), d.calcMethod.trimmed()},
                              {QStringLiteral("CalcFormula"), formula},
                              {QStringLiteral("ApplLevel"), d.applLevel.trimmed()},
                              {QStringLiteral("SrNo"), QString::number(masters::WholeNumber(d.srNo))},
                              {QStringLiteral("PayMode"), d.payMode.trimmed()},
                              {QStringLiteral("LWPAppl"), d.lwpAppl.trimmed()}},
                             add);
        // The comparison is case-sensitive, so a change from "Hra" to "HRA" also rewrites the
        // references. It runs before the commit, so the new name and the texts naming it become
        // visible together.
        if (!old.isEmpty() && old != shortName) renameToken(conn, d.id, old, shortName);
        tx.commit();
    } catch (const OvikException& e) {
        // Another user's save took the name between the check and the write.
        if (e.info().number != err::DuplicateKey && !conn.dialect().isUniqueViolation(e.info())) throw;
        // Counting again finds out which of the two names collided, so the refusal can point at
        // the right box.
        if (IsDuplicateHeadName(conn, d.id, name)) Refuse(kHeadExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtName"));
        if (IsDuplicateHeadSName(conn, d.id, shortName)) Refuse(kHeadExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtSName"));
        // A duplicate that neither name explains goes up unchanged.
        throw;
    }
}

QString SalHeadInUse(const DbConn& conn, qint64 id)
{
    // Stored months refer to the head by id, so this test holds even when the short name is empty.
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM PayDET WHERE SalHeadID = ?"), {id}).toInt() > 0) return kHeadUsed;
    const QString shortName = textOf(conn.scalar(QStringLiteral("SELECT HeadSName FROM TAB_SalHeads WHERE TabSrNo = ?"), {id})).trimmed();
    // Without a short name there is no token that a formula or condition could hold.
    if (shortName.isEmpty()) return {};
    const QString t = token(shortName);
    // Few rows; LIKE does not compare every backend's texts alike.
    QSqlQuery heads = conn.exec(QStringLiteral("SELECT CalcFormula FROM TAB_SalHeads WHERE TabSrNo <> ? AND CalcFormula IS NOT NULL"), {id});
    // The head's own formula is left out by the query, so a head does not block its own deletion.
    while (heads.next())
        if (heads.value(0).toString().contains(t, Qt::CaseInsensitive)) return kHeadUsed;
    QSqlQuery rows = conn.exec(QStringLiteral("SELECT Condition FROM SLABDET WHERE Condition IS NOT NULL"));
    while (rows.next())
        if (rows.value(0).toString().contains(t, Qt::CaseInsensitive)) return kHeadUsed;
    return {};
}

void DeleteSalHeadLinks(const DbConn& conn, qint64 id)
{
    // The row counts are not checked, because a head may have no links at all. No transaction is
    // opened here; doing this in one step with the head's own delete is up to the caller.
    conn.execute(QStringLiteral("DELETE FROM GRSalHeads WHERE SalHeadID = ?"), {id});
    conn.execute(QStringLiteral("DELETE FROM EMPSalHeads WHERE SalHeadID = ?"), {id});
}

void registerSalHeadDelete()
{
    // The refusal comes first and the link removal second; swapping them would not fit, as one
    // returns a text and the other nothing.
    masters::addDeleteExtras(kTable, {&SalHeadInUse, &DeleteSalHeadLinks});
}

}  // namespace ovik::payroll
