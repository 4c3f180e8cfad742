// Settling over a busy year: 1,000,000 postings of 100,000 documents, one
// customer's account holding 10,000 open bills, and 100,000 pending challan
// lines. The probes, the first page of each settlement and the settlement's
// part of a save of 500 allocating lines, each against its bare statements;
// with their plans.
#include "AmountAdjustment.h"
#include "BenchHarness.h"
#include "Settlement.h"
#include "StockAdjustment.h"
#include "Transaction.h"
#include "YearSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kDocs = bench::size(100000, 2000);
constexpr int kPerDoc = 10;
// Has to divide kDocs exactly, since fill() spaces the bills by the whole number kDocs / kBills:
// 100000 / 10000 puts one in every 10th document, 2000 / 400 in every 5th. With 300 bills over
// 2000 documents the step would be 6 and 333 bills would result. It must also be no less than
// kPage and kLines.
const int kBills = bench::size(10000, 400);
const int kPendingDocs = bench::size(20000, 400);
constexpr int kPendingPerDoc = 5;
const int kLines = bench::size(500, 50);
// The other postings go to accounts 10 to 609, so account 5 holds nothing but its bills.
constexpr qint64 kCustomer = 5;
constexpr int kPage = 200;

void fill(const DbConn& c, Backend b)
{
    // Each use fills %1 with its row count before the rest of the statement is joined on, so that
    // the rest can number its own placeholders from %1 again.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.exec(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName) VALUES "
                          "(1, 'RCT', 'RCT', 'RCT', 'Receipt'), (2, 'CBI', 'CBI', 'CBI', 'Challan Issued')"));
    c.exec(n.arg(kDocs) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                         "DocDate, Version, ACCID, PartyID) SELECT i, 'RCT', '', i, '', ") +
           bench::dayOfYear(b, QStringLiteral("i")) + QStringLiteral(", 1, 1, 0 FROM n"));
    // Line 1 of every (documents / bills)-th document is the customer's bill.
    c.exec(n.arg(kDocs * kPerDoc) +
           QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                          "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                          "SELECT 'RCT', (i - 1) / %1 + 1, (i - 1) % %1, '', 30, 'Line', 100, "
                          "CASE WHEN (i - 1) % %1 = 1 AND ((i - 1) / %1 + 1) % %2 = 0 THEN %3 "
                          "ELSE 10 + ((CAST(i AS BIGINT) * 7919) % 600) END, "
                          "CASE WHEN (i - 1) % %1 = 0 THEN 'Dr' ELSE 'Cr' END, '0', '', '', '' FROM n")
               .arg(kPerDoc)
               .arg(kDocs / kBills)
               .arg(kCustomer));
    // Settlements elsewhere, so that the sums have work.
    c.exec(n.arg(kDocs) + QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) "
                                         "SELECT i, 2, i % %1 + 1, 3, 0, 10 FROM n")
                              .arg(kDocs));
    // The challans: party (document % 100), items spread, one in eight
    // lines of party 41 on item 7.
    c.exec(n.arg(kPendingDocs) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, "
                                                "DocNoSuffix, DocDate, Version, ACCID, PartyID) "
                                                "SELECT %1 + i, 'CBI', '', i, '', ")
                                     .arg(kDocs) +
           bench::dayOfYear(b, QStringLiteral("i")) + QStringLiteral(", 1, 0, i % 100 FROM n"));
    c.exec(n.arg(kPendingDocs * kPendingPerDoc) +
           QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                          "InvSign, LocID, Remark) SELECT 'CBI', %1 + (i - 1) / %2 + 1, (i - 1) % %2 + 1, "
                          "CASE WHEN i % 8 = 0 THEN 7 ELSE 100 + i % 900 END, 'Item', '', 10, 'Nos', 1, 'OUT', 1, '' FROM n")
               .arg(kDocs)
               .arg(kPendingPerDoc));
    c.exec(n.arg(kPendingDocs) + QStringLiteral("INSERT INTO DOCLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, ItemID, Batch, "
                                                "Quantity, Unit) SELECT 900000 + i, 1, %1 + i, 1, 100, '', 4, 'Nos' FROM n")
                                     .arg(kDocs));
    // Statistics are gathered last, when all rows are in, so that the plans printed later rest on
    // the filled sizes. A table name can't be a bound value, hence the joined text.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "ColVals", "DOCAccLinks", "DOCLinks"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

double timed(const std::function<void()>& f, int runs = 3)
{
    return bench::timeMs(f, runs);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Adjustments: %1 postings, %2 open bills of one account, %3 pending lines")
                           .arg(kDocs * kPerDoc)
                           .arg(kBills)
                           .arg(kPendingDocs * kPendingPerDoc));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        const QString name = env.backendName();
        bench::printFigure(name, QStringLiteral("filling the tables"), bench::timeMs([&] { fill(c, b); }),
                           QStringLiteral("ms"));
        // Each check is and-ed into met, so one miss fails the back end's whole target line.
        bool met = true;
        // The first number free after the fill: 120001 at full size. No header or posting has it
        // until the save is measured further down.
        const qint64 receipt = kDocs + kPendingDocs + 1;

        // The probe of a line leaving.
        bool open = false;
        // The answer is kept as well as the time: the probe must find an open bill, or a quick
        // "no" would pass for a good figure.
        const double allow = timed([&] { open = modData::Allow_dlgAdjAcc(c, kCustomer, 30, receipt); }, 5);
        bench::printFigure(name, QStringLiteral("Allow_dlgAdjAcc (%1)").arg(open), allow, QStringLiteral("ms"));
        // The statement is written out here for its plan, not taken from the probe, so a change to
        // the probe's SQL must be carried over by hand.
        bench::printPlan(c,
                         QStringLiteral("SELECT 1 FROM V_DocAccAdj WHERE AccID = ? AND NarrID = ? AND Amount > "
                                        "BTotAdjAmount AND DocID <> ? LIMIT 1"),
                         {kCustomer, 30, receipt});
        met = met && open && allow < 5;

        // The settlement's first page, against its statement run alone.
        AmountPendingStore store;
        // Stands for a line of the new receipt. The store beside it is empty, so nothing pending
        // comes on top of what the tables hold.
        AmountLine line;
        line.accId = kCustomer;
        line.docId = QString::number(receipt);
        line.rowKey = -1;
        int rows = 0;
        // The object is made inside the timed part, so that each run pays for its construction and
        // starts with nothing read by the run before.
        const double first = timed([&] {
            AmountAdjustment a(c, store, line);
            rows = int(a.page(0, kPage).size());
        });
        // Bare: the page's own statement, every value read, nothing around it.
        const QString bare = QStringLiteral("SELECT D.DocDate, D.FDocNo, A.DocID, A.SrNo, A.Amount, A.BTotAdjAmount "
                                            "FROM V_DocAccAdj A INNER JOIN DOCs D ON D.TabSrNo = A.DocID WHERE A.AccID = ? "
                                            "AND A.DocID <> ? ORDER BY D.DDocDate, D.FDocNo, A.DocID, A.SrNo LIMIT ? OFFSET 0");
        const double barePage = timed([&] {
            QSqlQuery q = c.exec(bare, {kCustomer, receipt, kPage});
            // Stepping through the result keeps the fetching of all its rows inside the time.
            while (q.next()) {
            }
        });
        bench::printFigure(name, QStringLiteral("amounts: first page (%1 rows)").arg(rows), first, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("amounts: bare page"), barePage, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("first page / bare page"), first / barePage);
        bench::printPlan(c, bare, {kCustomer, receipt, kPage});
        // A full page is required, since a shorter one would be quicker for the wrong reason. The
        // second limit is relative: with a bare page of 20 ms the first page may take 40 ms,
        // though 100 ms is over at any ratio.
        met = met && rows == kPage && first < 100 && first <= 2 * barePage;

        // The settlement's part of a save: each of the receipt's lines
        // settles one bill, against the pairs' rows inserted one by one.
        QList<settlement::LineRef> bills;
        {
            QSqlQuery q = c.exec(QStringLiteral("SELECT DocID, SrNo FROM ACCPST WHERE AccID = ? ORDER BY DocID LIMIT ?"),
                                 {kCustomer, kLines});
            while (q.next()) bills.append({q.value(0).toLongLong(), q.value(1).toInt()});
        }
        // The receipt's header and lines are written outside the transactions below, so they
        // outlast each run's rollback and every run finds the same receipt.
        c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, Version) "
                              "VALUES (?, 'RCT', '', ?, '', 1)"),
               {receipt, receipt});
        LineKeys keys;
        for (int k = 1; k <= bills.size(); ++k) {
            c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, AccSign) "
                                  "VALUES ('RCT', ?, ?, '', 30, 100, ?, 'Cr')"),
                   {receipt, k, kCustomer});
            // Ties the row key -k to the stored SrNo k. The store is filled under the same -k
            // below, so both must change together: the third line is key -3, SrNo 3, and settles
            // bills[2].
            keys.append({-k, k, kCustomer});
        }
        AmountAdjustments hook;
        // Start values above any real time, so that the first run replaces them.
        double settle = 1e9, pairs = 1e9;
        // The store is filled anew before each run and outside the timer, so that every
        // writePending() begins with the same pending amounts. Each line settles 50 of a bill of
        // 100.
        for (int run = 0; run < 3; ++run) {
            for (int k = 1; k <= bills.size(); ++k)
                hook.store().put(receipt, -k, {kCustomer, {{bills[k - 1], Decimal(50)}}});
            {
                TransactionScope tx(c);
                QElapsedTimer t;
                t.start();
                hook.writePending(c, receipt, keys);
                // Read before the scope ends, so that the rollback is not counted.
                settle = std::min(settle, t.nsecsElapsed() / 1e6);
            }  // rolled back
            {
                // Starts from the state the settlement started from, as its rows are rolled back
                // by now.
                TransactionScope tx(c);
                QElapsedTimer t;
                t.start();
                // Two rows a bill, one in each direction: 500 bills make 1,000 INSERTs.
                for (const auto& bill : bills) {
                    const QString ins = QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, "
                                                       "Amount) VALUES (?, ?, ?, ?, 0, 50)");
                    c.execute(ins, {receipt, 1, bill.docId, bill.srNo});
                    c.execute(ins, {bill.docId, bill.srNo, receipt, 1});
                }
                pairs = std::min(pairs, t.nsecsElapsed() / 1e6);
            }
        }
        bench::printFigure(name, QStringLiteral("amounts: %1 allocating lines written").arg(bills.size()), settle,
                           QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("amounts: the bare pair INSERTs"), pairs, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("settlement / bare INSERTs"), settle / pairs);
        met = met && settle <= 1.5 * pairs;

        // Stock: the probe and the first page of open lines.
        settlement::OpenLinesAsk ask{QStringLiteral("CBI"), 41, 7, QString(), QStringLiteral("Nos"), receipt};
        // open is used again here; the amount probe's answer is already in met.
        const double allowStk = timed(
            [&] {
                open = modData::Allow_dlgAdjStk(c, ask.type, ask.partyId, ask.itemId, ask.batch, ask.unit, receipt);
            },
            5);
        bench::printFigure(name, QStringLiteral("Allow_dlgAdjStk (%1)").arg(open), allowStk, QStringLiteral("ms"));
        StockPendingStore stock;
        // Carries the same type, party, item and unit as ask, so that page and probe look for the
        // same lines; the batch is left empty in both.
        SettlementLine sl;
        sl.adjType = ask.type;
        sl.partyId = ask.partyId;
        sl.itemId = ask.itemId;
        sl.unit = ask.unit;
        sl.docId = QString::number(receipt);
        sl.rowKey = -1;
        // rows is printed but not checked: at full size the fill holds 100 lines of party 41 on
        // item 7, less than a page.
        const double stockFirst = timed([&] {
            StockAdjustment s(c, stock, sl);
            rows = int(s.page(0, kPage).size());
        });
        bench::printFigure(name, QStringLiteral("stock: first page (%1 rows)").arg(rows), stockFirst, QStringLiteral("ms"));
        bench::printPlan(c,
                         QStringLiteral("SELECT A.DocID, A.SrNo FROM V_DOCAdj A INNER JOIN DOCs D ON D.TabSrNo = A.DocID "
                                        "WHERE A.PartyID = ? AND A.ItemID = ? AND A.TXNType = ? AND A.BQuantity > "
                                        "A.BTotAdjQuantity ORDER BY D.DDocDate, D.DocNo, A.DocID, A.SrNo LIMIT 200"),
                         {ask.partyId, ask.itemId, ask.type});
        met = met && open && allowStk < 5 && stockFirst < 100;

        bench::printTargets(name,
                            QStringLiteral("probes < 5 ms, first pages < 100 ms and amounts' <= 2x bare, settlement "
                                           "<= 1.5x bare INSERTs"),
                            met);
    }
    return bench::exitStatus();
}
