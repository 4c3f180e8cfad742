/*
 * Works out which bills one account line settles and by how much, and writes those pairs when the
 * document is saved. An opening first gathers the line's earlier pairs and the net effect of the
 * document's other pending lines; the listing, the checks and the total all work from that, and
 * adjust only puts a set in the store. writePending then runs inside the save, after the
 * document's own postings are in ACCPST: it removes or renumbers stored pairs, replaces the
 * pending lines' sets, checks the result and empties the document's store.
 */
#include "AmountAdjustment.h"

#include "Conversions.h"
#include "OvikError.h"
#include "RunState.h"
#include "SaveRefused.h"
#include "Transaction.h"
#include "dlgAdjAcc.h"

#include <QSqlQuery>
#include <algorithm>

namespace ovik::documents {

namespace {

const QString kOverAmount = QStringLiteral("The Total Adjusted Amount can not be greater than the Document Amount.");

}  // namespace

QString adjustAgainText(int srNo)
{
    return QStringLiteral("Another user has adjusted these documents meanwhile. Adjust line %1 again.").arg(srNo);
}

void moveLinks(const DbConn& conn, const QString& table, qint64 DocID, const LineKeys& keys)
{
    // Through numbers no line has (below 0), so that line 3 moved to 2 is
    // not then taken for line 2 moved to 1.
    QList<LineKey> moved;
    // A row key of 0 or below is a line that was not loaded, so it has no stored links to move.
    for (const LineKey& k : keys)
        if (k.rowKey > 0 && k.rowKey != k.srNo) moved << k;
    if (moved.isEmpty()) return;
    const QString own = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET DocSrNo = ? WHERE DocID = ? AND DocSrNo = ?");
    const QString other =
        QStringLiteral("UPDATE ") + table + QStringLiteral(" SET LinkSrNo = ? WHERE LinkDocID = ? AND LinkSrNo = ?");
    for (const LineKey& k : moved) {
        conn.execute(own, {-1 - k.srNo, DocID, k.rowKey});
        conn.execute(other, {-1 - k.srNo, DocID, k.rowKey});
    }
    for (const LineKey& k : moved) {
        conn.execute(own, {k.srNo, DocID, -1 - k.srNo});
        conn.execute(other, {k.srNo, DocID, -1 - k.srNo});
    }
}

// A document id that is not a number becomes 0.
AmountAdjustment::AmountAdjustment(const DbConn& conn, AmountPendingStore& store, const AmountLine& line)
    : conn_(conn), store_(store), line_(line), docId_(line.docId.trimmed().toLongLong())
{
    // The line's pairs as they stand: its pending set, else what is stored
    // under the number it was loaded with.
    QList<settlement::AmountLink> stored;
    if (line_.rowKey > 0) stored = settlement::amountLinksOn(conn_, {docId_, int(line_.rowKey)}, line_.accId);
    // Kept apart from the earlier pairs even when a pending set replaces them: the database
    // balance still counts these amounts as settled, and overLimit has to give them back.
    for (const auto& l : stored) stored_[l.link] = l.amount;
    const PendingAmounts* mine = store_.find(docId_, line_.rowKey);
    // A pending set made on another account gives no earlier pairs at all; it does not fall back
    // to the stored ones.
    const QList<settlement::AmountLink> earlier =
        !mine ? stored : mine->accId == line_.accId ? mine->links : QList<settlement::AmountLink>{};
    for (const auto& l : earlier) {
        earlier_[l.link] = l.amount;
        earlierOrder_ << l.link;
    }
    // Each other line's pending set replaces that line's stored set.
    const QHash<qint64, PendingAmounts> pending = store_.of(docId_);
    if (pending.isEmpty()) return;
    const QHash<int, QList<settlement::AmountLink>> storedSets = settlement::amountLinksOf(conn_, docId_);
    // If another line has 100 stored against a bill and 60 pending, the delta is 60 - 100 = -40,
    // so the bill has 40 more to offer. This line's own set is left out, and lines with keys of 0
    // or below have nothing stored to subtract.
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        if (it.key() == line_.rowKey) continue;
        for (const auto& l : it->links) pendingDelta_[l.link] += l.amount;
        if (it.key() > 0)
            for (const auto& l : storedSets.value(int(it.key()))) pendingDelta_[l.link] -= l.amount;
    }
}

QList<AmountAdjustment::Row> AmountAdjustment::page(int offset, int limit) const
{
    // Bills to list whatever is left of them: the earlier pairs, and also stored pairs that the
    // pending set has dropped, so the user can take them up again.
    QList<LineRef> keep = earlierOrder_;
    for (auto it = stored_.cbegin(); it != stored_.cend(); ++it)
        if (!earlier_.contains(it.key())) keep << it.key();
    QList<Row> out;
    for (const auto& p : settlement::accountPostings(conn_, line_.accId, docId_, keep, offset, limit))
        out.append({p, p.amount - p.settled - pendingDelta_.value(p.line)});
    return out;
}

std::optional<AmountAdjustment::OverLimit> AmountAdjustment::overLimit(const QHash<LineRef, Decimal>& typed) const
{
    QList<LineRef> bills = earlierOrder_;
    QList<LineRef> added;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        if (!earlier_.contains(it.key())) added << it.key();
    // A hash has no fixed order; sorting makes the first bill reported the same on each call.
    std::sort(added.begin(), added.end(), [](const LineRef& a, const LineRef& b) {
        return a.docId != b.docId ? a.docId < b.docId : a.srNo < b.srNo;
    });
    bills += added;
    const QHash<LineRef, Decimal> left = settlement::postingBalances(conn_, bills, false);
    for (const LineRef& b : bills) {
        const Decimal amount = typed.value(b, earlier_.value(b));
        // With 30 left in the database, 70 stored by this line and 20 more pending on other lines,
        // the limit is 30 - 20 + 70 = 80. A bill with no balance returned counts as 0 left.
        const Decimal limit = left.value(b) - pendingDelta_.value(b) + stored_.value(b);
        if (amount > limit) return OverLimit{b, limit};
    }
    return std::nullopt;
}

QString AmountAdjustment::guarded(const QString& typed)
{
    // Only the lower bound is tested here; the upper one needs the bill's balance and belongs to
    // overLimit.
    if (modData::ToDBAmt(typed) < Decimal()) return QStringLiteral("0");
    return typed;
}

// Earlier pairs A 50 and B 30 with A typed as 0 and C as 20 give 30 + 0 + 20 = 50.
Decimal AmountAdjustment::total(const QHash<LineRef, Decimal>& typed) const
{
    Decimal sum;
    for (auto it = earlier_.cbegin(); it != earlier_.cend(); ++it)
        if (!typed.contains(it.key())) sum += it.value();
    for (const Decimal& v : typed) sum += v;
    return sum;
}

// Tests only the line's total, where an exact match passes; the bills' own balances are checked
// again at the save. On false, a set already in the store stays as it was.
bool AmountAdjustment::adjust(const QHash<LineRef, Decimal>& typed, const Decimal& lineAmount)
{
    if (total(typed) > lineAmount) return false;
    PendingAmounts set;
    set.accId = line_.accId;
    // The earlier pairs in their order, a typed amount replacing its pair
    // (0 taking it away); then the new ones in the order of the list.
    for (const LineRef& b : earlierOrder_) {
        const Decimal v = typed.value(b, earlier_.value(b));
        if (v != Decimal()) set.links.append({b, v});
    }
    QList<LineRef> added;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        if (!earlier_.contains(it.key()) && it.value() != Decimal()) added << it.key();
    std::sort(added.begin(), added.end(), [](const LineRef& a, const LineRef& b) {
        return a.docId != b.docId ? a.docId < b.docId : a.srNo < b.srNo;
    });
    for (const LineRef& b : added) set.links.append({b, typed.value(b)});
    // An empty set is stored too: it is what makes the save delete the line's stored pairs.
    store_.put(docId_, line_.rowKey, set);
    return true;
}

bool AmountAdjustments::allowed(const AmountLine& line)
{
    return modData::Allow_dlgAdjAcc(cnCompany(), line.accId, line.narrId, line.docId.trimmed().toLongLong());
}

void AmountAdjustments::offer(const AmountLine& line)
{
    // Built anew for each opening, so its balances and pending deltas are current. It lives only
    // until this call returns.
    AmountAdjustment logic(cnCompany(), store_, line);
    dlgAdjAcc::offer(logic, line);
}

void AmountAdjustments::writePending(const DbConn& conn, qint64 DocID, const LineKeys& keys)
{
    const QHash<qint64, PendingAmounts> pending = store_.of(DocID);
    const QHash<int, QList<settlement::AmountLink>> stored = settlement::amountLinksOf(conn, DocID);
    if (!stored.isEmpty()) {
        QSet<qint64> present;
        QHash<int, qint64> accountOf;
        for (const LineKey& k : keys) {
            // Row keys are the numbers the stored links still carry, while the accounts are looked
            // up by the final numbers, because they are read after the move.
            if (k.rowKey > 0) present << k.rowKey;
            accountOf.insert(k.srNo, k.accId);
        }
        // The pairs of lines no longer posted go, both directions (the
        // header row's are not the lines').
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            if (it.key() > 0 && !present.contains(it.key())) settlement::deleteAmountPairsOf(conn, {DocID, it.key()});
        moveLinks(conn, QStringLiteral("DOCAccLinks"), DocID, keys);
        // A line now on another account loses the pairs made on the old one.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT L.DocSrNo, L.LinkDocID, L.LinkSrNo, P.AccID FROM DOCAccLinks L "
                                               "INNER JOIN ACCPST P ON P.DocID = L.LinkDocID AND P.SrNo = L.LinkSrNo "
                                               "WHERE L.DocID = ? AND L.DocSrNo > 0"),
                                {DocID});
        QList<std::pair<int, LineRef>> gone;
        // The pairs are collected first, so no delete runs on the table while it is still being
        // read.
        while (q.next())
            if (q.value(3).toLongLong() != accountOf.value(q.value(0).toInt()))
                gone.append({q.value(0).toInt(), {q.value(1).toLongLong(), q.value(2).toInt()}});
        const QString del =
            QStringLiteral("DELETE FROM DOCAccLinks WHERE DocID = ? AND DocSrNo = ? AND LinkDocID = ? AND LinkSrNo = ?");
        for (const auto& [srNo, b] : gone) {
            // A pair also has a row seen from the bill's side, so both go.
            conn.execute(del, {DocID, srNo, b.docId, b.srNo});
            conn.execute(del, {b.docId, b.srNo, DocID, srNo});
        }
    }

    // The pending sets replace their lines' sets: the old sets go, then
    // every allocation is checked against what is left of its bill now,
    // the bills' rows taken first (in one order: two saves never wait for
    // each other).
    QList<settlement::AmountPair> pairs;
    QList<int> lineOf;  // each pair's line, for the message
    QList<LineRef> bills;
    for (const LineKey& k : keys) {
        const auto p = pending.constFind(k.rowKey);
        // A set made on an account the line no longer has is not written; it leaves the store with
        // the rest at the end.
        if (p == pending.cend() || p->accId != k.accId) continue;
        // Uses the final number, as the stored links have been moved by now.
        if (!stored.isEmpty()) settlement::deleteAmountPairsOf(conn, {DocID, k.srNo});
        for (const auto& l : p->links) {
            pairs.append({{DocID, k.srNo}, l.link, l.amount});
            lineOf << k.srNo;
            bills << l.link;
        }
    }
    if (!pairs.isEmpty()) {
        // Read after the old sets are deleted, so what they held is already free again and no
        // stored amount has to be added back as in overLimit.
        QHash<LineRef, Decimal> left = settlement::postingBalances(conn, bills, true);
        // The balance runs down from pair to pair: with 100 left, a first line asking 60 leaves
        // 40, and a second asking 60 is refused under its own number. The subtraction relies on
        // Refuse not returning when the bill is missing.
        for (int i = 0; i < pairs.size(); ++i) {
            const auto b = left.find(pairs[i].bill);
            if (b == left.end() || pairs[i].amount > *b) Refuse(adjustAgainText(lineOf[i]), AppTitle);
            *b -= pairs[i].amount;
        }
        settlement::insertAmountPairs(conn, pairs);
    }

    // No line settles more than its amount (only lines with pairs can).
    QSqlQuery over = conn.exec(QStringLiteral("SELECT P.SrNo FROM ACCPST P WHERE P.DocID = ? AND P.SrNo > 0 AND "
                                              "P.SrNo IN (SELECT DocSrNo FROM DOCAccLinks WHERE DocID = ?) AND "
                                              "P.Amount + 0.00005 < (SELECT SUM(L.Amount) FROM DOCAccLinks L "
                                              "WHERE L.DocID = P.DocID AND L.DocSrNo = P.SrNo) ORDER BY P.SrNo"),
                               {DocID, DocID});
    // This also catches lines without a pending set: an amount lowered to 80 under stored pairs of
    // 50 and 40 is refused, since 80.00005 is below 90.
    if (over.next()) Refuse(kOverAmount, AppTitle);
    // Written: what waited is the document's stored set now.
    store_.drop(DocID);
}

}  // namespace ovik::documents
