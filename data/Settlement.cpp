/*
 * Reads and writes what documents settle of one another: amounts between posting lines in
 * DOCAccLinks and quantities between document lines in DOCLinks. A balance is worked out on demand
 * as the stored amount or quantity less the links that point at the line. Functions that take a
 * lock flag read the base row first and the links after it, so callers who mean to settle should
 * ask for the lock inside a transaction and write before that transaction ends. After a document
 * is changed, the two outgrown checks look for links that its lines no longer support. The modData
 * functions at the end give yes or no answers and turn any exception into no.
 */
#include "Settlement.h"

#include "BulkInsert.h"
#include "OvikError.h"
#include "SqlDialect.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace ovik::settlement {

namespace {

using stored::dateOf;

// Amounts and quantities are kept to 4 decimals; sums come back from
// SQLite as doubles (0.1 + 0.2), so every value read is rounded to them.
Decimal dec(const QVariant& v)
{
    // NULL reads as zero, so a missing quantity or sum drops out of the arithmetic instead of
    // spoiling it. Callers for whom NULL differs from zero must test the variant before calling
    // this.
    return v.isNull() ? Decimal() : Decimal::fromVariant(v).round(4);
}

QString lockClause(const DbConn& conn, bool lock)
{
    // The clause is left out when no transaction is active on the connection, so asking for a lock
    // there quietly gives a plain read. It must stay the last part of a statement, after any ORDER
    // BY.
    return lock && TransactionScope::active(conn) ? conn.dialect().lockRows() : QString();
}

// Ids a chunk of at most 200 at a time: the chunk's ids to bind and its
// "?, ?, ..." list.
struct DocChunk {
    QVariantList binds;
    QString in;
};
// An empty list gives no chunk at all, so callers that loop over the result never build "IN ()".
// 450 ids give chunks of 200, 200 and 50. Each id adds one bind and one mark, which keeps the two
// in step.
QList<DocChunk> idChunks(const QList<qint64>& ids)
{
    QList<DocChunk> out;
    constexpr int chunk = 200;
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        DocChunk c;
        QStringList marks;
        for (qint64 id : ids.mid(from, chunk)) {
            c.binds << id;
            marks << QStringLiteral("?");
        }
        c.in = marks.join(QStringLiteral(", "));
        out << c;
    }
    return out;
}

// The documents of lines, in order, in chunks.
QList<DocChunk> docChunks(const QList<LineRef>& lines)
{
    // Lines (7,1), (3,2), (7,4) give documents 3, 7. Each document must fall in one chunk only:
    // postingBalances adds up as it reads, so a repeated document would count twice. The sort is
    // needed by std::unique and also fixes the ascending order in which later statements take
    // their locks.
    QList<qint64> docs;
    for (const LineRef& p : lines) docs << p.docId;
    std::sort(docs.begin(), docs.end());
    docs.erase(std::unique(docs.begin(), docs.end()), docs.end());
    return idChunks(docs);
}

// The open lines: the caller's unit bound once, as a column of its own.
QString openLinesSql(bool page)
{
    // Whether a line is open is judged in its own unit (BQuantity against BTotAdjQuantity), not in
    // the unit asked for. A line with no conversion to that unit is therefore still found, with
    // BalQty 0. DocID and SrNo close the sort so that lines of equal date and number keep one
    // order from page to page.
    return QStringLiteral("SELECT A.DocID, A.SrNo, D.DocDate, D.DocNo, A.Quantity, A.Unit, A.Batch, ") +
           unitRule(QStringLiteral("(A.BQuantity - A.BTotAdjQuantity)"), QStringLiteral("A.BUnit"), QStringLiteral("U.CU")) +
           QStringLiteral(" AS BalQty FROM (SELECT ? AS CU) U CROSS JOIN V_DOCAdj A "
                          "INNER JOIN DOCs D ON D.TabSrNo = A.DocID "
                          "WHERE A.PartyID = ? AND A.ItemID = ? AND A.TXNType = ? "
                          "AND UPPER(TRIM(COALESCE(A.Batch, ''))) = UPPER(TRIM(?)) "
                          "AND A.BQuantity > A.BTotAdjQuantity AND A.DocID <> ?") +
           (page ? QStringLiteral(" ORDER BY D.DDocDate, D.DocNo, A.DocID, A.SrNo LIMIT ? OFFSET ?")
                 : QStringLiteral(" LIMIT 1"));
}

// The order follows the placeholders in the text of openLinesSql: the unit comes first because its
// subquery stands before the WHERE. The paged form needs limit and offset appended after these.
QVariantList openLinesBinds(const OpenLinesAsk& a)
{
    return {a.unit.trimmed(), a.partyId, a.itemId, a.type, a.batch, a.exceptDocId};
}

}  // namespace

// Ten pieces asked for in boxes, with CMul 1 and CDiv 12, give ROUND(10 * 1.0 * 1 / 12, 4) =
// 0.8333. The factor 1.0 keeps whole numbers from being divided as integers. When several
// relations match, the lowest Rnk decides. A result of 0 can mean a zero quantity, blank units or
// no relation, and callers cannot tell these apart. The three-argument arg() fills all places in
// one pass, so a percent sign within an expression is not taken for a place.
QString unitRule(const QString& qty, const QString& from, const QString& to)
{
    return QStringLiteral("(CASE WHEN UPPER(TRIM(COALESCE(%2, ''))) = UPPER(TRIM(COALESCE(%3, ''))) "
                          "THEN CASE WHEN TRIM(COALESCE(%2, '')) = '' THEN 0 ELSE %1 END "
                          "ELSE COALESCE((SELECT ROUND(%1 * 1.0 * R.CMul / R.CDiv, 4) FROM V_UnitConv R "
                          "WHERE UPPER(R.FUnit) = UPPER(TRIM(%2)) AND UPPER(R.TUnit) = UPPER(TRIM(%3)) "
                          "ORDER BY R.Rnk LIMIT 1), 0) END)")
        .arg(qty, from, to);
}

QList<AccountPosting> accountPostings(const DbConn& conn, qint64 accId, qint64 exceptDocId, const QList<LineRef>& keep,
                                      int offset, int limit)
{
    // The conditions joined by OR are put in brackets in the statement, so a kept line still has
    // to be of this account and outside exceptDocId. Without the brackets the kept lines would
    // escape both filters.
    QString open = QStringLiteral("A.Amount > A.BTotAdjAmount");
    QVariantList binds{accId, exceptDocId};
    // Each kept line adds two placeholders and two binds in the same order; limit and offset are
    // bound after them all.
    for (const LineRef& k : keep) {
        open += QStringLiteral(" OR (A.DocID = ? AND A.SrNo = ?)");
        binds << k.docId << k.srNo;
    }
    QSqlQuery q = conn.exec(QStringLiteral("SELECT D.DocDate, D.FDocNo, A.DocID, A.SrNo, A.Amount, A.BTotAdjAmount "
                                           "FROM V_DocAccAdj A INNER JOIN DOCs D ON D.TabSrNo = A.DocID "
                                           "WHERE A.AccID = ? AND A.DocID <> ? AND (") +
                                open +
                                QStringLiteral(") ORDER BY D.DDocDate, D.FDocNo, A.DocID, A.SrNo LIMIT ? OFFSET ?"),
                            binds + QVariantList{limit, offset});
    QList<AccountPosting> out;
    while (q.next()) {
        AccountPosting p;
        p.docDate = dateOf(q.value(0));
        p.docNo = q.value(1).toString();
        p.line = {q.value(2).toLongLong(), q.value(3).toInt()};
        p.amount = dec(q.value(4));
        p.settled = dec(q.value(5));
        out << p;
    }
    return out;
}

// Filtering on DocID alone finds every pair, whichever side it was entered from, because the
// mirror row has this document as its DocID too. A line without pairs has no entry in the result.
QHash<int, QList<AmountLink>> amountLinksOf(const DbConn& conn, qint64 docId)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DocSrNo, LinkDocID, LinkSrNo, Amount FROM DOCAccLinks WHERE DocID = ? "
                                           "ORDER BY DocSrNo, LinkDocID, LinkSrNo"),
                            {docId});
    QHash<int, QList<AmountLink>> out;
    while (q.next())
        out[q.value(0).toInt()].append({{q.value(1).toLongLong(), q.value(2).toInt()}, dec(q.value(3))});
    return out;
}

QList<AmountLink> amountLinksOn(const DbConn& conn, const LineRef& line, qint64 accId)
{
    // EXISTS rather than a join, since one serial number can have several rows in ACCPST and a
    // join would return the same pair once for each.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT L.LinkDocID, L.LinkSrNo, L.Amount FROM DOCAccLinks L "
                                           "WHERE L.DocID = ? AND L.DocSrNo = ? AND EXISTS (SELECT 1 FROM ACCPST P "
                                           "WHERE P.DocID = L.LinkDocID AND P.SrNo = L.LinkSrNo AND P.AccID = ?) "
                                           "ORDER BY L.LinkDocID, L.LinkSrNo"),
                            {line.docId, line.srNo, accId});
    QList<AmountLink> out;
    while (q.next()) out.append({{q.value(0).toLongLong(), q.value(1).toInt()}, dec(q.value(2))});
    return out;
}

// Settling 300 of bill (4,2) by line (10,1) stores (10,1)->(4,2) 300 and (4,2)->(10,1) 300.
// Balances add up the rows that point at a line, so the first row reduces the bill and the second
// the settling line. Both must carry the same amount, or the two sides would disagree.
void writeAmountPair(const DbConn& conn, const LineRef& line, const LineRef& bill, const Decimal& amount)
{
    TransactionScope tx(conn);
    const QVariantList one{line.docId, line.srNo, bill.docId, bill.srNo};
    const QVariantList mirror{bill.docId, bill.srNo, line.docId, line.srNo};
    const QString del =
        QStringLiteral("DELETE FROM DOCAccLinks WHERE DocID = ? AND DocSrNo = ? AND LinkDocID = ? AND LinkSrNo = ?");
    // Both directions are deleted before the inserts, so writing the same pair again replaces its
    // amount instead of adding to it.
    conn.execute(del, one);
    conn.execute(del, mirror);
    const QString ins = QStringLiteral(
        "INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) VALUES (?, ?, ?, ?, 0, ?)");
    conn.execute(ins, one + QVariantList{QVariant::fromValue(amount)});
    conn.execute(ins, mirror + QVariantList{QVariant::fromValue(amount)});
    tx.commit();
}

void deleteAmountPairsOf(const DbConn& conn, const LineRef& line)
{
    TransactionScope tx(conn);
    // This delete gives the other lines their balance back, as these rows point at them. The next
    // one removes the mirrors, which count against this line itself.
    conn.execute(QStringLiteral("DELETE FROM DOCAccLinks WHERE DocID = ? AND DocSrNo = ?"), {line.docId, line.srNo});
    conn.execute(QStringLiteral("DELETE FROM DOCAccLinks WHERE LinkDocID = ? AND LinkSrNo = ?"), {line.docId, line.srNo});
    tx.commit();
}

std::optional<Decimal> postingBalance(const DbConn& conn, const LineRef& posting, bool lock)
{
    // The posting's row first: a second settler waits here for the first's end.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Amount FROM ACCPST WHERE DocID = ? AND SrNo = ?") +
                                lockClause(conn, lock),
                            {posting.docId, posting.srNo});
    // No row means there is no such posting, which callers must keep apart from a balance of zero.
    if (!q.next()) return std::nullopt;
    // One serial number may post several rows: 1000 and a charge of 50, with 300 settled, leave
    // 750. The result is negative when more is settled than posted.
    Decimal amount = dec(q.value(0));
    while (q.next()) amount += dec(q.value(0));
    const Decimal settled = dec(conn.scalar(
        QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM DOCAccLinks WHERE LinkDocID = ? AND LinkSrNo = ?"),
        {posting.docId, posting.srNo}));
    return amount - settled;
}

QHash<LineRef, Decimal> postingBalances(const DbConn& conn, const QList<LineRef>& postings, bool lock)
{
    // The statements below fetch whole documents, so this set picks out the postings asked for. It
    // also makes a posting listed twice count once.
    QSet<LineRef> wanted(postings.cbegin(), postings.cend());
    QHash<LineRef, Decimal> out;
    for (const auto& [binds, in] : docChunks(postings)) {
        // Rows are asked for in document and serial order, and the chunks ascend too, so two
        // callers with overlapping documents tend to queue up rather than block each other.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT DocID, SrNo, Amount FROM ACCPST WHERE DocID IN (") + in +
                                    QStringLiteral(") ORDER BY DocID, SrNo") + lockClause(conn, lock),
                                binds);
        while (q.next()) {
            const LineRef r{q.value(0).toLongLong(), q.value(1).toInt()};
            if (wanted.contains(r)) out[r] += dec(q.value(2));
        }
        QSqlQuery s = conn.exec(QStringLiteral("SELECT LinkDocID, LinkSrNo, SUM(Amount) FROM DOCAccLinks WHERE LinkDocID IN (") +
                                    in + QStringLiteral(") GROUP BY LinkDocID, LinkSrNo"),
                                binds);
        while (s.next()) {
            const LineRef r{s.value(0).toLongLong(), s.value(1).toInt()};
            // The test matters because operator[] would create an entry: links to a posting that
            // does not exist would then show up as a negative balance instead of being absent.
            if (out.contains(r)) out[r] -= dec(s.value(2));
        }
    }
    return out;
}

void insertAmountPairs(const DbConn& conn, const QList<AmountPair>& pairs)
{
    // Nothing is deleted here, unlike in writeAmountPair, so a pair already stored would not be
    // replaced. The values added below must follow this column order, with NarrID always 0.
    BulkInsert rows(conn, QStringLiteral("DOCAccLinks"),
                    {QStringLiteral("DocID"), QStringLiteral("DocSrNo"), QStringLiteral("LinkDocID"), QStringLiteral("LinkSrNo"),
                     QStringLiteral("NarrID"), QStringLiteral("Amount")});
    for (const AmountPair& p : pairs) {
        const QVariant amount = QVariant::fromValue(p.amount);
        rows.add({p.line.docId, p.line.srNo, p.bill.docId, p.bill.srNo, 0, amount});
        rows.add({p.bill.docId, p.bill.srNo, p.line.docId, p.line.srNo, 0, amount});
    }
    // Needed after the last add, so that no rows are left waiting in the bulk insert.
    rows.flush();
}

std::optional<Outgrown> outgrownPosting(const DbConn& conn, qint64 docId)
{
    // What names the document's postings: settled by other lines, and its
    // own lines settling others (their mirrors say the same of a whole pair).
    QHash<int, Decimal> settled;
    QSqlQuery named = conn.exec(QStringLiteral("SELECT LinkSrNo, SUM(Amount) FROM DOCAccLinks WHERE LinkDocID = ? "
                                               "GROUP BY LinkSrNo"),
                                {docId});
    while (named.next()) settled.insert(named.value(0).toInt(), dec(named.value(1)));
    // Lines that settle others join the map with the sum they already have, or with 0 when nothing
    // points at them. The 0 is enough for the check at the end to notice that such a line's
    // posting is gone.
    QSqlQuery settling = conn.exec(QStringLiteral("SELECT DISTINCT DocSrNo FROM DOCAccLinks WHERE DocID = ?"), {docId});
    while (settling.next()) settled.insert(settling.value(0).toInt(), settled.value(settling.value(0).toInt()));
    if (settled.isEmpty()) return std::nullopt;
    // What the postings named are now (a serial number may post more than
    // one row: a line and a charge), and on which accounts.
    QHash<int, Decimal> posted;
    QHash<int, QSet<qint64>> accounts;
    QSqlQuery p = conn.exec(QStringLiteral("SELECT SrNo, AccID, Amount FROM ACCPST WHERE DocID = ? AND SrNo IN "
                                           "(SELECT LinkSrNo FROM DOCAccLinks WHERE LinkDocID = ? "
                                           "UNION SELECT DocSrNo FROM DOCAccLinks WHERE DocID = ?)"),
                            {docId, docId, docId});
    while (p.next()) {
        const int srNo = p.value(0).toInt();
        // All rows of a serial number are added together and all their accounts collected, so a
        // line and its charge are judged as one posting.
        posted[srNo] += dec(p.value(2));
        if (!p.value(1).isNull()) accounts[srNo].insert(p.value(1).toLongLong());
    }
    // A pair whose two sides share no account: the other side's accounts
    // matched here, as joining this document's postings to every pair would
    // read them all once a pair.
    QHash<std::pair<int, LineRef>, bool> shares;
    // The other side may post several rows, so one pair can come back several times, once for each
    // account. A pair whose other side has no posting is dropped by the inner join and is not
    // judged on accounts.
    QSqlQuery o = conn.exec(QStringLiteral("SELECT L.LinkSrNo, L.DocID, L.DocSrNo, O.AccID FROM DOCAccLinks L "
                                           "INNER JOIN ACCPST O ON O.DocID = L.DocID AND O.SrNo = L.DocSrNo "
                                           "WHERE L.LinkDocID = ?"),
                            {docId});
    while (o.next()) {
        const int srNo = o.value(0).toInt();
        // Looking the pair up creates it as false, and any single common account turns it true for
        // good. Pairs still false after the loop share no account.
        bool& shared = shares[{srNo, LineRef{o.value(1).toLongLong(), o.value(2).toInt()}}];
        if (!o.value(3).isNull() && accounts.value(srNo).contains(o.value(3).toLongLong())) shared = true;
    }
    QSet<int> otherAccount;
    for (auto it = shares.cbegin(); it != shares.cend(); ++it)
        if (!it.value()) otherAccount.insert(it.key().first);
    // A QHash has no fixed order; sorting makes the result the lowest serial number that fails.
    QList<int> order = settled.keys();
    std::sort(order.begin(), order.end());
    for (int srNo : order) {
        const auto now = posted.constFind(srNo);
        // Settled in full still fits: 500 posted with 500 settled passes, while 600 settled gives
        // Outgrown with 600. The test for a missing posting must come first, since the last one
        // dereferences it.
        if (now == posted.cend() || otherAccount.contains(srNo) || settled.value(srNo) > *now)
            return Outgrown{srNo, settled.value(srNo)};
    }
    return std::nullopt;
}

std::optional<Outgrown> outgrownLine(const DbConn& conn, qint64 docId)
{
    struct Named {
        Decimal quantity;
        QSet<qint64> items;
    };
    QHash<int, Named> named;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT LinkSrNo, ItemID, SUM(Quantity) FROM DOCLinks WHERE LinkDocID = ? "
                                           "GROUP BY LinkSrNo, ItemID"),
                            {docId});
    while (q.next()) {
        Named& n = named[q.value(0).toInt()];
        // Quantities are added as the links store them, whatever their units. This sum is only the
        // figure reported when the line is gone or of another item; the comparison with the line's
        // quantity uses the view's BTotAdjQuantity.
        n.quantity += dec(q.value(2));
        n.items.insert(q.value(1).toLongLong());
    }
    if (named.isEmpty()) return std::nullopt;
    struct Line {
        qint64 itemId;
        Decimal quantity, settled;
    };
    QHash<int, Line> lines;
    QSqlQuery l = conn.exec(QStringLiteral("SELECT SrNo, ItemID, BQuantity, BTotAdjQuantity FROM V_DOCAdj WHERE DocID = ?"),
                            {docId});
    while (l.next()) lines.insert(l.value(0).toInt(), {l.value(1).toLongLong(), dec(l.value(2)), dec(l.value(3))});
    QList<int> order = named.keys();
    std::sort(order.begin(), order.end());
    for (int srNo : order) {
        const Named& n = named.value(srNo);
        const auto line = lines.constFind(srNo);
        // The links must name exactly the line's present item. If the line is now item 7 and its
        // links name 7 and 9, it fails even though one of them matches.
        if (line == lines.cend() || n.items != QSet<qint64>{line->itemId}) return Outgrown{srNo, n.quantity};
        // A line cut from 10 to 6 with 8 already settled is returned with 8; cut to 8 it would
        // still fit.
        if (line->settled > line->quantity) return Outgrown{srNo, line->settled};
    }
    return std::nullopt;
}

QList<PendingLine> openLines(const DbConn& conn, const OpenLinesAsk& ask, int offset, int limit)
{
    // Column 7 is BalQty, in the unit asked for, while columns 4 and 5 keep the quantity and unit
    // as entered, so the two figures may not be compared directly.
    QSqlQuery q = conn.exec(openLinesSql(true), openLinesBinds(ask) + QVariantList{limit, offset});
    QList<PendingLine> out;
    while (q.next()) {
        PendingLine p;
        p.line = {q.value(0).toLongLong(), q.value(1).toInt()};
        p.docDate = dateOf(q.value(2));
        p.docNo = q.value(3).toString();
        p.quantity = dec(q.value(4));
        p.unit = q.value(5).toString();
        p.batch = q.value(6).toString();
        p.balance = dec(q.value(7));
        out << p;
    }
    return out;
}

bool anyOpenLine(const DbConn& conn, const OpenLinesAsk& ask)
{
    // One row is enough, so neither order nor paging is needed. The unit affects only the computed
    // balance, which is not read here, and so has no influence on the answer.
    return conn.exec(openLinesSql(false), openLinesBinds(ask)).next();
}

QList<StockLink> stockLinksOf(const DbConn& conn, const LineRef& line, const QString& unit)
{
    // The unit's placeholder stands in the FROM subquery, ahead of the WHERE, so it is bound
    // before the line. A link that cannot be converted is still listed, with inUnit 0 beside its
    // stored quantity.
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT V.LinkDocID, V.SrNo, V.DOCDate, V.DocNo, V.ItemID, V.Quantity, V.Unit, V.Batch, ") +
            unitRule(QStringLiteral("V.Quantity"), QStringLiteral("V.Unit"), QStringLiteral("U.CU")) +
            QStringLiteral(" FROM (SELECT ? AS CU) U CROSS JOIN V_DocLinks V WHERE V.DocID = ? AND V.DocSrNo = ? "
                           "ORDER BY V.DDocDate, V.DocNo, V.LinkDocID, V.SrNo"),
        {unit.trimmed(), line.docId, line.srNo});
    QList<StockLink> out;
    while (q.next()) {
        StockLink l;
        l.link = {q.value(0).toLongLong(), q.value(1).toInt()};
        l.docDate = dateOf(q.value(2));
        l.docNo = q.value(3).toString();
        l.itemId = q.value(4).toLongLong();
        l.quantity = dec(q.value(5));
        l.unit = q.value(6).toString();
        l.batch = q.value(7).toString();
        l.inUnit = dec(q.value(8));
        out << l;
    }
    return out;
}

std::optional<Decimal> pendingBalance(const DbConn& conn, const LineRef& pending, const QString& unit, bool lock)
{
    // The row in ColVals serves for the lock and to show that the line exists; its quantity is not
    // used. The balance is read from the view only afterwards, once the row is held.
    QSqlQuery row = conn.exec(QStringLiteral("SELECT Quantity FROM ColVals WHERE DocID = ? AND SrNo = ?") +
                                  lockClause(conn, lock),
                              {pending.docId, pending.srNo});
    if (!row.next()) return std::nullopt;
    // With BQuantity 24, 12 of it settled, and a relation of CMul 1 and CDiv 12 to the unit asked
    // for, the balance is 1. A unit without a relation gives 0, which looks like a line settled in
    // full.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ") +
                                unitRule(QStringLiteral("(A.BQuantity - A.BTotAdjQuantity)"), QStringLiteral("A.BUnit"),
                                         QStringLiteral("U.CU")) +
                                QStringLiteral(" FROM (SELECT ? AS CU) U CROSS JOIN V_DOCAdj A WHERE A.DocID = ? AND A.SrNo = ?"),
                            {unit.trimmed(), pending.docId, pending.srNo});
    if (!q.next()) return std::nullopt;
    return dec(q.value(0));
}

// Lines take one of two ways: a plain line is its stored quantity less the links summed here, and
// the rest are read from V_DOCAdj. A line of 10 BOX with links of 3 BOX and 2 BOX gives 5 BOX
// without the view; one link in "box" or PCS sends the whole line to it.
QHash<LineRef, PendingBalance> pendingBalances(const DbConn& conn, const QList<LineRef>& lines, bool lock)
{
    const QSet<LineRef> wanted(lines.cbegin(), lines.cend());
    QHash<LineRef, PendingBalance> out;
    for (const auto& [binds, in] : docChunks(lines)) {
        // The lines as stored, locked on a backend that locks rows (SQLite's
        // write transaction holds the file).
        struct Stored {
            QVariant quantity;
            QString unit;
            bool plain = true;  // left to the sum of its links below
        };
        QHash<LineRef, Stored> stored;
        const QString rows = lockClause(conn, lock);
        // The order is asked for only with a lock, where it sets the sequence in which rows are
        // taken. The result is a hash, so a plain read has no use for it.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT DocID, SrNo, Quantity, Unit FROM ColVals WHERE DocID IN (") + in +
                                    (rows.isEmpty() ? QStringLiteral(")") : QStringLiteral(") ORDER BY DocID, SrNo") + rows),
                                binds);
        while (q.next()) {
            const LineRef r{q.value(0).toLongLong(), q.value(1).toInt()};
            if (!wanted.contains(r)) continue;
            // A serial number of two lines, or no quantity: as the view has it.
            if (const auto twice = stored.find(r); twice != stored.end()) twice->plain = false;
            else stored.insert(r, {q.value(2), q.value(3).toString(), !q.value(2).isNull()});
        }
        // Links in their line's own unit, as stored, are summed here: the
        // view would read the links once a line (PostgreSQL scans them all).
        // A line with any other unit (to convert, in another case, blank)
        // is read from the view, which converts.
        QHash<LineRef, Decimal> linked;
        QSqlQuery s = conn.exec(QStringLiteral("SELECT LinkDocID, LinkSrNo, Unit, Quantity FROM DOCLinks WHERE LinkDocID IN (") +
                                    in + u')',
                                binds);
        while (s.next()) {
            const LineRef r{s.value(0).toLongLong(), s.value(1).toInt()};
            const auto line = stored.find(r);
            if (line == stored.end()) continue;
            const QString unit = s.value(2).toString();
            // One such link is enough to rule out the whole line, and nothing sets plain back to
            // true. What was already added to linked for that line is then simply not used.
            if (s.value(2).isNull() || unit != line->unit || unit.trimmed().isEmpty()) line->plain = false;
            else linked[r] += Decimal::fromVariant(s.value(3));
        }
        // Serial numbers left to the view, grouped by document, since the statement below takes
        // one document at a time. A line the view does not return stays out of the result.
        QHash<qint64, QList<qint64>> viewed;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            // Rounded as the view's difference is.
            if (it->plain)
                out.insert(it.key(), {(Decimal::fromVariant(it->quantity) - linked.value(it.key())).round(4), it->unit});
            else viewed[it.key().docId] << it.key().srNo;
        }
        for (auto it = viewed.cbegin(); it != viewed.cend(); ++it) {
            for (auto [vb, marks] : idChunks(*it)) {
                // The document's id goes in front because its placeholder stands before the list
                // of serial numbers.
                vb.prepend(it.key());
                QSqlQuery v = conn.exec(QStringLiteral("SELECT DocID, SrNo, BQuantity - BTotAdjQuantity, BUnit FROM V_DOCAdj "
                                                       "WHERE DocID = ? AND SrNo IN (") +
                                            marks + u')',
                                        vb);
                while (v.next())
                    out.insert({v.value(0).toLongLong(), v.value(1).toInt()}, {dec(v.value(2)), v.value(3).toString()});
            }
        }
    }
    return out;
}

}  // namespace ovik::settlement

namespace modData {

bool Allow_dlgAdjAcc(const ovik::DbConn& conn, qint64 AccID, qint64 NarrID, qint64 exceptDocID)
{
    // False stands both for nothing open and for a failed query; the error is reported but does
    // not reach the caller.
    try {
        return conn
            .exec(QStringLiteral("SELECT 1 FROM V_DocAccAdj WHERE AccID = ? AND NarrID = ? AND Amount > BTotAdjAmount "
                                 "AND DocID <> ? LIMIT 1"),
                  {AccID, NarrID, exceptDocID})
            .next();
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("Allow_dlgAdjAcc"));
        return false;
    }
}

bool Allow_dlgAdjStk(const ovik::DbConn& conn, const QString& TXNType, qint64 PartyID, qint64 ItemID,
                     const QString& Batch, const QString& Unit, qint64 exceptDocID)
{
    try {
        // The values fill OpenLinesAsk by position, so its fields must keep their order: PartyID
        // and ItemID have the same type, and a swap would still compile.
        return ovik::settlement::anyOpenLine(conn, {TXNType, PartyID, ItemID, Batch, Unit, exceptDocID});
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("Allow_dlgAdjStk"));
        return false;
    }
}

}  // namespace modData
