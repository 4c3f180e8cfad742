#include "StockAdjustment.h"

#include "AmountAdjustment.h"
#include "BulkInsert.h"
#include "Conversions.h"
#include "OvikError.h"
#include "SaveRefused.h"
#include "Units.h"
#include "dlgAdjStk.h"

#include <QSqlQuery>
#include <QVarLengthArray>
#include <algorithm>

namespace ovik::documents {

namespace {

QString batchKey(const QString& b)
{
    return b.trimmed().toUpper();
}

bool before(const LineRef& a, const LineRef& b)
{
    return a.docId != b.docId ? a.docId < b.docId : a.srNo < b.srNo;
}

QStringList linkColumns()
{
    return {QStringLiteral("DocID"),  QStringLiteral("DocSrNo"),  QStringLiteral("LinkDocID"), QStringLiteral("LinkSrNo"),
            QStringLiteral("ItemID"), QStringLiteral("Batch"),    QStringLiteral("Quantity"),  QStringLiteral("Unit")};
}

// The document's links of the lines srNos deleted, narrowed by `also` (SQL
// without values): a chunk of lines a statement, every chunk through the
// same kept statement, its last number repeated to fill it.
void deleteLinksOf(const DbConn& conn, qint64 DocID, const QList<int>& srNos, const QString& also = {})
{
    constexpr int chunk = 64;
    QString marks = QStringLiteral("?");
    for (int i = 1; i < chunk; ++i) marks += QStringLiteral(", ?");
    const QString sql =
        QStringLiteral("DELETE FROM DOCLinks WHERE DocID = ? AND DocSrNo IN (") + marks + QStringLiteral(")") + also;
    for (qsizetype from = 0; from < srNos.size(); from += chunk) {
        QVariantList binds{DocID};
        for (qsizetype i = from; i < from + chunk; ++i) binds << srNos[std::min(i, srNos.size() - 1)];
        QSqlQuery& q = conn.kept(sql);
        conn.execPreparedWrite(q, binds);
        q.finish();
    }
}

}  // namespace

StockAdjustment::StockAdjustment(const DbConn& conn, StockPendingStore& store, const SettlementLine& line)
    : conn_(conn), store_(store), line_(line), docId_(line.docId.trimmed().toLongLong())
{
    auto inUnit = [this](const Decimal& q, const QString& unit) {
        return masters::ConvertQty(conn_, q, unit, line_.unit, 4);
    };
    // The line's own links: its pending set, else what is stored under the
    // number it was loaded with.
    if (const PendingStock* mine = store_.find(docId_, line_.rowKey)) {
        for (const PendingStockLink& l : mine->links) {
            Link k{l, {}, {}, inUnit(l.quantity, l.unit)};
            // What the pending line shows: its document's date and number.
            QSqlQuery q = conn_.exec(QStringLiteral("SELECT DocDate, DocNo FROM DOCs WHERE TabSrNo = ?"), {l.link.docId});
            if (q.next()) {
                k.docDate = q.value(0).toDate().isValid() ? q.value(0).toDate()
                                                          : QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
                k.docNo = q.value(1).toString();
            }
            links_ << k;
        }
    } else if (line_.rowKey > 0) {
        for (const auto& s : settlement::stockLinksOf(conn_, {docId_, int(line_.rowKey)}, line_.unit))
            links_.append({{s.link, s.quantity, s.unit, s.batch, true}, s.docDate, s.docNo, s.inUnit});
    }
    // Each pending set replaces its line's stored set.
    const QHash<qint64, PendingStock> pending = store_.of(docId_);
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        for (const PendingStockLink& l : it->links) pendingDelta_[l.link] += inUnit(l.quantity, l.unit);
        if (it.key() > 0)
            for (const auto& s : settlement::stockLinksOf(conn_, {docId_, int(it.key())}, line_.unit))
                pendingDelta_[s.link] -= s.inUnit;
    }
}

QList<settlement::PendingLine> StockAdjustment::page(int offset, int limit) const
{
    QList<settlement::PendingLine> out =
        settlement::openLines(conn_, {line_.adjType, line_.partyId, line_.itemId, line_.batch, line_.unit, docId_}, offset, limit);
    for (auto& p : out) p.balance -= pendingDelta_.value(p.line);
    return out;
}

QString StockAdjustment::guarded(const QString& typed, const Decimal& balance)
{
    const Decimal v = modData::ToDBAmt(typed);
    if (v < Decimal() || v > balance) return QStringLiteral("0");
    return typed;
}

void StockAdjustment::adjust(const QList<Entry>& entries)
{
    PendingStock set;
    set.itemId = line_.itemId;
    set.batch = line_.batch;
    for (const Entry& e : entries) {
        if (e.link >= 0 && e.link < links_.size() && e.untouched) {
            // Left as it was: kept as stored, quantity and unit alike.
            set.links << links_[e.link].stored;
            continue;
        }
        if (e.quantity == Decimal()) continue;
        const LineRef to = e.link >= 0 && e.link < links_.size() ? links_[e.link].stored.link : e.line;
        set.links.append({to, e.quantity, line_.unit, line_.batch, false});
    }
    store_.put(docId_, line_.rowKey, set);
}

bool StockAdjustments::allowed(const SettlementLine& line)
{
    if (line.itemId == 0) return false;
    const qint64 docId = line.docId.trimmed().toLongLong();
    // A line that holds links can always change them.
    if (store_.find(docId, line.rowKey)) return true;
    try {
        if (line.rowKey > 0 &&
            cnCompany().exec(QStringLiteral("SELECT 1 FROM DOCLinks WHERE DocID = ? AND DocSrNo = ? LIMIT 1"),
                             {docId, line.rowKey}).next())
            return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("Allow_dlgAdjStk"));
        return false;
    }
    return modData::Allow_dlgAdjStk(cnCompany(), line.adjType, line.partyId, line.itemId, line.batch, line.unit, docId);
}

void StockAdjustments::offer(const SettlementLine& line)
{
    StockAdjustment logic(cnCompany(), store_, line);
    dlgAdjStk::offer(logic, line);
}

void StockAdjustments::writePending(const DbConn& conn, qint64 DocID, const LineKeys& keys)
{
    const QHash<qint64, PendingStock> pending = store_.of(DocID);
    QSet<qint64> present;
    for (const LineKey& k : keys)
        if (k.rowKey > 0) present << k.rowKey;

    // Links of lines no longer written go; renumbered lines take theirs
    // along, and so do the later documents' links that settle them; a line
    // of another item or batch now loses its own.
    QList<int> gone;
    QSet<int> goneSet;
    // The links as stored, kept for the item and batch test below when no
    // line is renumbered.
    struct StoredLink {
        int srNo;
        QVariant itemId;
        QString batch;
    };
    QList<StoredLink> storedLinks;
    {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT DocSrNo, ItemID, Batch FROM DOCLinks WHERE DocID = ?"), {DocID});
        bool stored = false;
        while (q.next()) {
            stored = true;
            const int srNo = q.value(0).toInt();
            storedLinks.append({srNo, q.value(1), q.value(2).toString()});
            if (!present.contains(srNo) && !goneSet.contains(srNo)) {
                goneSet << srNo;
                gone << srNo;
            }
        }
        // Nothing stored, named or pending: nothing to keep in step.
        if (!stored && pending.isEmpty() &&
            !conn.exec(QStringLiteral("SELECT 1 FROM DOCLinks WHERE LinkDocID = ? LIMIT 1"), {DocID}).next())
            return;
    }
    // A line taken out while later documents settle it: before the moves,
    // which would hand its links to the line now under its number.
    {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT LinkSrNo, SUM(Quantity) FROM DOCLinks WHERE LinkDocID = ? "
                                               "GROUP BY LinkSrNo ORDER BY LinkSrNo"),
                                {DocID});
        while (q.next())
            if (!present.contains(q.value(0).toInt()))
                refuseSettledLine(q.value(0).toInt(), Decimal::fromVariant(q.value(1)).round(4));
    }
    deleteLinksOf(conn, DocID, gone);
    moveLinks(conn, QStringLiteral("DOCLinks"), DocID, keys);
    const bool renumbered = std::any_of(keys.cbegin(), keys.cend(),
                                        [](const LineKey& k) { return k.rowKey > 0 && k.rowKey != k.srNo; });
    if (renumbered) {
        storedLinks.clear();
        QSqlQuery q = conn.exec(QStringLiteral("SELECT DocSrNo, ItemID, Batch FROM DOCLinks WHERE DocID = ?"), {DocID});
        while (q.next()) storedLinks.append({q.value(0).toInt(), q.value(1), q.value(2).toString()});
    }

    // The lines as just written.
    struct Written {
        qint64 itemId;
        QString batch;
        bool noItem;
        Decimal quantity;
        QString unit;
    };
    QHash<int, Written> lines;
    QSet<int> twice;  // serial numbers of more than one line
    {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT SrNo, ItemID, Batch, Quantity, Unit FROM ColVals WHERE DocID = ?"),
                                {DocID});
        while (q.next()) {
            const int srNo = q.value(0).toInt();
            if (lines.contains(srNo)) twice << srNo;
            lines.insert(srNo, {q.value(1).toLongLong(), q.value(2).toString(), q.value(1).isNull(),
                                Decimal::fromVariant(q.value(3)).round(4), q.value(4).toString()});
        }
    }
    // Links whose line no longer holds their item and batch go. Those whose
    // line plainly does are left out of the statement, which would match
    // each link against every line of the document.
    {
        QList<int> unsure;
        QSet<int> seen;
        for (const StoredLink& s : std::as_const(storedLinks)) {
            if (!renumbered && goneSet.contains(s.srNo)) continue;
            const auto l = lines.constFind(s.srNo);
            if (l != lines.cend() && !l->noItem && !s.itemId.isNull() && l->itemId == s.itemId.toLongLong() &&
                l->batch == s.batch)
                continue;
            if (!seen.contains(s.srNo)) unsure << s.srNo;
            seen << s.srNo;
        }
        deleteLinksOf(conn, DocID, unsure,
                      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ColVals C WHERE C.DocID = DOCLinks.DocID AND "
                                     "C.SrNo = DOCLinks.DocSrNo AND C.ItemID = DOCLinks.ItemID AND "
                                     "UPPER(TRIM(COALESCE(C.Batch, ''))) = UPPER(TRIM(COALESCE(DOCLinks.Batch, ''))))"));
    }
    // The pending sets replace their lines' sets: the old sets go, the
    // links kept as stored come back, then each line's new allocations are
    // checked against what is left now, the pending lines taken in one order.
    struct Write {
        int srNo;
        PendingStock set;
    };
    QList<Write> writes;
    for (const LineKey& k : keys) {
        const auto p = pending.constFind(k.rowKey);
        if (p == pending.cend()) continue;
        const auto l = lines.constFind(k.srNo);
        if (l == lines.cend() || l->itemId != p->itemId || batchKey(l->batch) != batchKey(p->batch)) continue;
        writes.append({k.srNo, *p});
    }
    // Their stored sets go: every link of the document at once when all
    // that is stored is theirs, none when nothing is.
    QSet<int> written;
    for (const Write& w : writes) written << w.srNo;
    const bool onlyWritten = std::all_of(storedLinks.cbegin(), storedLinks.cend(), [&](const StoredLink& s) {
        return written.contains(s.srNo) || (!renumbered && goneSet.contains(s.srNo));
    });
    if (!onlyWritten)
        deleteLinksOf(conn, DocID, QList<int>(written.cbegin(), written.cend()));
    else if (!storedLinks.isEmpty())
        conn.execute(QStringLiteral("DELETE FROM DOCLinks WHERE DocID = ?"), {DocID});
    QList<LineRef> settled;
    BulkInsert kept(conn, QStringLiteral("DOCLinks"), linkColumns());
    for (const Write& w : writes)
        for (const PendingStockLink& s : w.set.links) {
            if (s.kept)
                kept.add({DocID, w.srNo, s.link.docId, s.link.srNo, w.set.itemId, s.batch, QVariant::fromValue(s.quantity),
                          s.unit});
            else
                settled << s.link;
        }
    kept.flush();
    std::sort(settled.begin(), settled.end(), before);
    settled.erase(std::unique(settled.begin(), settled.end()), settled.end());
    // The pending lines locked and their balances read at once; a line
    // asked in its own unit is checked against what is left of it here, one
    // asked in another unit against the database, after the rows before it.
    const QHash<LineRef, settlement::PendingBalance> balances = settlement::pendingBalances(conn, settled, true);
    QHash<LineRef, Decimal> left;
    for (auto it = balances.cbegin(); it != balances.cend(); ++it) left.insert(it.key(), it.value().left);
    QSet<LineRef> converted;
    auto unitKey = [](const QString& u) { return u.trimmed().toUpper(); };
    BulkInsert rows(conn, QStringLiteral("DOCLinks"), linkColumns());
    // What a line asks of each pending line (its few links summed in place:
    // a hash a line would cost more than the check).
    struct Ask {
        LineRef link;
        Decimal quantity;
        QString unit;
    };
    QVarLengthArray<Ask, 4> asked;
    for (const Write& w : writes) {
        asked.clear();
        for (const PendingStockLink& s : w.set.links) {
            if (s.kept) continue;
            auto a = std::find_if(asked.begin(), asked.end(), [&](const Ask& x) { return x.link == s.link; });
            if (a == asked.end()) {
                asked.append({s.link, s.quantity, s.unit});
            } else {
                a->quantity += s.quantity;
                a->unit = s.unit;
            }
        }
        for (const Ask& a : asked) {
            const auto b = balances.constFind(a.link);
            auto sameUnit = [&] {
                if (a.unit == b->unit) return !a.unit.trimmed().isEmpty();
                const QString u = unitKey(a.unit);
                return !u.isEmpty() && u == unitKey(b->unit);
            };
            if (b != balances.cend() && !converted.contains(a.link) && sameUnit()) {
                if (a.quantity > left.value(a.link)) Refuse(adjustAgainText(w.srNo), AppTitle);
                left[a.link] -= a.quantity.round(4);
                continue;
            }
            converted << a.link;
            rows.flush();
            const auto inUnit = settlement::pendingBalance(conn, a.link, a.unit, false);
            if (!inUnit || a.quantity > *inUnit) Refuse(adjustAgainText(w.srNo), AppTitle);
        }
        for (const PendingStockLink& s : w.set.links)
            if (!s.kept)
                rows.add({DocID, w.srNo, s.link.docId, s.link.srNo, w.set.itemId, s.batch, QVariant::fromValue(s.quantity),
                          s.unit});
    }
    rows.flush();

    // No line settles more than its quantity. Links in their line's own
    // unit are summed here; a line with any other (a unit to convert, blank
    // or with spaces around it) sends the check to the statement, which
    // converts, as every line does on a backend that would read all the
    // links once a line. When all that was stored was the written lines'
    // own, the links are those just written (to 4 decimals, read back as
    // written).
    bool convert = !twice.isEmpty();
    {
        QHash<int, Decimal> linked;
        auto add = [&](int srNo, const Decimal& quantity, const QString& u) {
            const auto l = lines.constFind(srNo);
            if (l == lines.cend()) return;
            if (u.isEmpty() || u != u.trimmed() || u != l->unit) convert = true;
            else linked[srNo] += quantity;
        };
        const bool asWritten = onlyWritten && std::all_of(writes.cbegin(), writes.cend(), [](const Write& w) {
            return std::all_of(w.set.links.cbegin(), w.set.links.cend(),
                               [](const PendingStockLink& s) { return s.quantity.round(4) == s.quantity; });
        });
        if (asWritten) {
            for (const Write& w : writes)
                for (const PendingStockLink& s : w.set.links) add(w.srNo, s.quantity, s.unit);
        } else {
            QSqlQuery q = conn.exec(QStringLiteral("SELECT DocSrNo, Quantity, Unit FROM DOCLinks WHERE DocID = ?"), {DocID});
            while (q.next() && !convert)
                add(q.value(0).toInt(), Decimal::fromVariant(q.value(1)).round(4), q.value(2).toString());
        }
        const Decimal slack = Decimal::parse(QStringLiteral("0.00005")).value();
        for (auto it = linked.cbegin(); !convert && it != linked.cend(); ++it)
            if (lines.value(it.key()).quantity + slack < it.value())
                Refuse(QStringLiteral("The Total Adjusted Quantity can not be greater than the Item Quantity."), AppTitle);
    }
    if (!convert) {
        store_.drop(DocID);
        return;
    }
    QSqlQuery over = conn.exec(QStringLiteral("SELECT C.SrNo FROM ColVals C WHERE C.DocID = ? AND C.Quantity + 0.00005 < "
                                              "(SELECT SUM(") +
                                   settlement::unitRule(QStringLiteral("L.Quantity"), QStringLiteral("L.Unit"),
                                                        QStringLiteral("C.Unit")) +
                                   QStringLiteral(") FROM DOCLinks L WHERE L.DocID = C.DocID AND L.DocSrNo = C.SrNo)"),
                               {DocID});
    if (over.next()) Refuse(QStringLiteral("The Total Adjusted Quantity can not be greater than the Item Quantity."), AppTitle);
    store_.drop(DocID);
}

}  // namespace ovik::documents
