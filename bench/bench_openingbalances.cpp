// The opening balances over a busy year. Matching: 1,000,000 postings of
// 100,000 documents, one customer holding 10,000 open invoices and 10,000
// receipt lines; a node click to both lists' first pages and one Adjust
// with its refresh, beside the bare page queries. Opening stock: 20
// locations of 5,000 rows; a location loaded into the window and saved,
// beside the bare DELETE and INSERTs. Each with its plans.
#include "BenchHarness.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "PickBox.h"
#include "PickList.h"
#include "RunState.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "YearTemplate.h"
#include "frmOPDocs.h"
#include "frmOpStock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace ovik;

namespace {

// fill divides half of this by kBills and uses the result as a modulus, so kDocs / 2 must be at
// least kBills. Both pairs of sizes give a step of 5: 50,000 / 10,000 and 1,000 / 200.
const int kDocs = bench::size(100000, 2000);
constexpr int kPerDoc = 10;
const int kBills = bench::size(10000, 200);
const int kStockRows = bench::size(5000, 200);
constexpr int kLocations = 20;
// Must stay outside 10 to 609, the accounts over which fill spreads the other postings; otherwise
// the customer would gain extra items.
constexpr qint64 kCustomer = 9001;
constexpr qint64 kLocation = 7;

// The first half of the documents are sales invoices, their header row
// on a customer's account; the second half receipts, their lines on the
// customers' accounts. Every (half / bills)-th of each is the customer's.
void fill(const DbConn& c, Backend b)
{
    // Numbers 1 to %1 as a table. The limit is put in before the rest of a statement is appended,
    // because both parts use %1 for different values.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const int half = kDocs / 2;
    // The customer's documents lie this far apart: with a step of 5 and 100,000 documents,
    // invoices 5, 10, 15 and so on, and receipts 50,005, 50,010 and so on.
    const int every = half / kBills;
    // The debit query in openDocsSql selects invoices by this sign of their document type.
    c.exec(QStringLiteral("UPDATE DOCMST SET DocAccSign = 'IN' WHERE DocSName = 'II'"));
    c.exec(n.arg(kDocs) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                         "DocDate, Version, ACCID, PartyID) SELECT i, CASE WHEN i <= %1 THEN 'II' "
                                         "ELSE 'RCT' END, '', i, '', ")
                              .arg(half) +
           bench::dayOfYear(b, QStringLiteral("i")) + QStringLiteral(", 1, 1, 0 FROM n"));
    c.exec(n.arg(kDocs * kPerDoc) +
           QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                          "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                          "SELECT CASE WHEN (i - 1) / %1 + 1 <= %2 THEN 'II' ELSE 'RCT' END, (i - 1) / %1 + 1, (i - 1) % %1, "
                          "'', 0, 'Line', 100, "
                          "CASE WHEN (i - 1) % %1 = CASE WHEN (i - 1) / %1 + 1 <= %2 THEN 0 ELSE 1 END "
                          "AND ((i - 1) / %1 + 1) % %3 = 0 THEN %4 ELSE 10 + ((CAST(i AS BIGINT) * 7919) % 600) END, "
                          "CASE WHEN (i - 1) % %1 = 0 THEN 'Dr' ELSE 'Cr' END, "
                          "'0', '', '', '' FROM n")
               .arg(kPerDoc)
               .arg(half)
               .arg(every)
               .arg(kCustomer));
    // Half of the customer's invoices partly settled by its receipts.
    const QString pair = QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) ");
    c.exec(n.arg(kBills / 2) + pair + QStringLiteral("SELECT %1 + %2 * i, 1, %2 * i, 0, 0, 10 FROM n").arg(half).arg(every));
    c.exec(n.arg(kBills / 2) + pair + QStringLiteral("SELECT %2 * i, 0, %1 + %2 * i, 1, 0, 10 FROM n").arg(half).arg(every));
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (?, 'Acme Traders', 'Customer')"),
           {kCustomer});
    // main looks for the tree node K41, so this number and that key must change together.
    c.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID) VALUES (41, 'C', 'Acme Traders', 0, ?)"),
           {kCustomer});

    // The opening stock of every location and the lines of the invoices.
    // Location 1 is the year's own starter location.
    c.exec(n.arg(kLocations) + QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) "
                                              "SELECT i, 'Location ' || CAST(i AS VARCHAR(10)) FROM n WHERE i > 1"));
    // The inserts below pick items with 1 + i % 1000, which gives 1 to 1000; fewer items here
    // would leave lines without a master row.
    c.exec(n.arg(1000) + QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) "
                                        "SELECT i, 'Item ' || CAST(i AS VARCHAR(10)), 'I' FROM n"));
    c.exec(n.arg(kLocations * kStockRows) +
           QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                          "InvSign, LocID, Remark) SELECT 'OPSTK', 0, (i - 1) / %1 + 1, 1 + i % 1000, "
                          "'Item ' || CAST(1 + i % 1000 AS VARCHAR(10)), 'B1', 1 + i % 7, 'Nos', 10.5, 'IN', "
                          "(i - 1) % %1 + 1, '' FROM n")
               .arg(kLocations));
    c.exec(n.arg(half * 4) + QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, "
                                            "Unit, Rate, InvSign, LocID, Remark) SELECT 'II', (i - 1) / 4 + 1, "
                                            "(i - 1) % 4 + 1, 1 + i % 1000, 'Item', '', 1, 'Nos', 10, 'OUT', "
                                            "1 + i % %1, '' FROM n")
                                 .arg(kLocations));
    // The planner's statistics are refreshed after the bulk load, so that timings and printed
    // plans rest on the filled tables.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "ColVals", "DOCAccLinks"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// The location list answers with one location.
class LocationPicker : public FlyListPicker {
public:
    void pick(const FlyListRequest&) override
    {
        rs().FlyListKey = QString::number(kLocation);
        rs().FlyListText = QStringLiteral("Location 7");
    }
};

// main never enters the event loop, where objects given to deleteLater are normally destroyed, so
// pending deletions are delivered here.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString openDocsSql(bool debits)
{
    return QStringLiteral("SELECT D.DocDate, D.FDocNo, P.DocID, P.SrNo, P.Amount, P.BTotAdjAmount "
                          "FROM V_DocAccAdj P INNER JOIN DOCs D ON D.TabSrNo = P.DocID "
                          "INNER JOIN DOCMST M ON M.DocSName = D.DocSName WHERE P.AccID = ? AND ") +
           (debits ? QStringLiteral("P.SrNo = 0 AND M.DocAccSign = ?") : QStringLiteral("P.SrNo <> 0 AND P.AccSign = ?")) +
           QStringLiteral(" ORDER BY D.DDocDate DESC, D.FDocNo DESC, P.DocID DESC, P.SrNo DESC LIMIT ? OFFSET ?");
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Opening balances: %1 postings, %2 open debits and credits of one customer; "
                                      "%3 locations of %4 opening rows")
                           .arg(kDocs * kPerDoc)
                           .arg(kBills)
                           .arg(kLocations)
                           .arg(kStockRows));
    test::RecordingSink sink;
    // Messages go to the recording sink and the location list answers itself, so the run does not
    // wait for a user.
    MessageSink* oldSink = setMessageSink(&sink);
    LocationPicker picker;
    FlyListPicker* oldPicker = setFlyListPicker(&picker);
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        // The order matters: schema, starter rows, then fill, which updates a DOCMST row and skips
        // location 1 because it expects both to be there.
        YearSchema::apply(c);
        c.executeBatch(YearTemplate::rowsScript());
        const QString name = env.backendName();
        bench::printFigure(name, QStringLiteral("filling the tables"), bench::timeMs([&] { fill(c, b); }),
                           QStringLiteral("ms"));
        // From here on a recorded message makes the backend miss its targets, so earlier ones are
        // dropped.
        sink.clear();
        bool met = true;

        // Matching: the customer's node clicked, both lists' first pages.
        frmOPDocs* w = frmOPDocs::open();
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(w->tvParties); *it; ++it)
            if ((*it)->data(0, frmOPDocs::KeyRole).toString() == u"K41") node = *it;
        const double click = bench::timeMs([&] { w->tvParties_NodeClick(node); }, 3);
        const int debits = w->lvDebits->topLevelItemCount(), credits = w->lvCredits->topLevelItemCount();
        const QVariantList askDebits{kCustomer, QStringLiteral("IN"), frmOPDocs::PageSize, 0};
        const QVariantList askCredits{kCustomer, QStringLiteral("Cr"), frmOPDocs::PageSize, 0};
        const double barePages = bench::timeMs(
            [&] {
                for (bool d : {true, false}) {
                    QSqlQuery q = c.exec(openDocsSql(d), d ? askDebits : askCredits);
                    // The rows are fetched to the end, because SQLite produces them as they are
                    // stepped through and exec alone would not cost the whole page.
                    while (q.next()) {
                    }
                }
            },
            3);
        bench::printFigure(name, QStringLiteral("matching: node click (%1 + %2 items)").arg(debits).arg(credits), click,
                           QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("matching: the bare page queries"), barePages, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("node click / bare pages"), click / barePages);
        bench::printPlan(c, openDocsSql(true), askDebits);
        bench::printPlan(c, openDocsSql(false), askCredits);
        // Short lists would make the click look fast, so the times count only if both pages came
        // back full.
        met = met && debits == frmOPDocs::PageSize && credits == frmOPDocs::PageSize && click < 150 &&
              click <= 2 * barePages;

        // One Adjust of the first pair, written again each run, and the
        // lists read again.
        const double adjust = bench::timeMs(
            [&] {
                w->txtAdjAmount->setText(QStringLiteral("5.00"));
                w->cmdAdjust_Click();
            },
            3);
        const int pairs = c.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCAccLinks")).toInt();
        bench::printFigure(name, QStringLiteral("matching: Adjust with its refresh (%1 pair rows)").arg(pairs), adjust,
                           QStringLiteral("ms"));
        met = met && adjust < 200;
        delete w;

        // Opening stock: a location chosen in a new window.
        double load = 1e9, save = 1e9;
        int shown = 0;
        // Each run opens a window of its own. The opening is not timed, only the choice of the
        // location and the save, and the lowest time of three runs is kept.
        for (int run = 0; run < 3; ++run) {
            frmOpStock* s = frmOpStock::open();
            QElapsedTimer t;
            t.start();
            s->txtLocation_KeyDown();
            load = std::min(load, t.nsecsElapsed() / 1e6);
            shown = s->IG->model().Rows();
            t.restart();
            s->cmdSave_Click();
            save = std::min(save, t.nsecsElapsed() / 1e6);
            // A window that Save handed to deleteLater is gone after this; one that is still
            // current is deleted by hand, so the next run does not meet an old window.
            settle();
            if (frmOpStock* left = frmOpStock::current()) delete left;
        }
        // The column order matters: the bare INSERT takes these values by position, with Remark,
        // r[7], placed after the location.
        const QString read = QStringLiteral("SELECT SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, Remark FROM ColVals "
                                            "WHERE DocSName = 'OPSTK' AND DocID = 0 AND LocID = ? ORDER BY SrNo, ItemID");
        const double bareRead = bench::timeMs(
            [&] {
                QSqlQuery q = c.exec(read, {kLocation});
                while (q.next()) {
                }
            },
            3);
        // Bare: the delete and one prepared INSERT per row, in one transaction.
        QList<QVariantList> rows;
        {
            // Copied out beforehand so that the timed part only writes. These are the rows as the
            // window's Save left them.
            QSqlQuery q = c.exec(read, {kLocation});
            while (q.next())
                rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7)});
        }
        const double bareSave = bench::timeMs(
            [&] {
                // One transaction around all rows; committed one by one, the figure would mostly
                // measure commits. Each run deletes what the run before inserted, so the row count
                // stays the same.
                TransactionScope tx(c);
                c.execute(QStringLiteral("DELETE FROM ColVals WHERE DocSName = 'OPSTK' AND DocID = 0 AND LocID = ?"),
                          {kLocation});
                for (const QVariantList& r : rows)
                    c.execute(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, "
                                             "Unit, Rate, InvSign, LocID, Remark) VALUES ('OPSTK', 0, ?, ?, ?, ?, ?, ?, ?, "
                                             "'IN', ?, ?)"),
                              {r[0], r[1], r[2], r[3], r[4], r[5], r[6], kLocation, r[7]});
                tx.commit();
            },
            3);
        // Counted after the bare save, yet still a check of the window's Save, since the bare run
        // only puts back the rows read after it.
        const int stored = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocSName = 'OPSTK' AND LocID = ?"),
                                    {kLocation})
                               .toInt();
        bench::printFigure(name, QStringLiteral("stock: location loaded (%1 lines)").arg(shown), load, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("stock: the bare read"), bareRead, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("stock: Save (%1 rows stored)").arg(stored), save, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("stock: the bare DELETE and INSERTs"), bareSave, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("Save / bare DELETE and INSERTs"), save / bareSave);
        bench::printPlan(c, read, {kLocation});
        // The grid is expected to hold one row more than the table: 5,001 for 5,000 stored.
        met = met && shown == kStockRows + 1 && stored == kStockRows && load < 300 && save <= 1.5 * bareSave;

        if (!sink.boxes.isEmpty()) {
            bench::printFigure(name, QStringLiteral("messages shown: ") + sink.texts().join(QStringLiteral(" / ")),
                               sink.boxes.size(), QString());
            met = false;
        }
        bench::printTargets(name,
                            QStringLiteral("node click < 150 ms and <= 2x bare pages, Adjust < 200 ms; stock load < 300 ms, "
                                           "Save <= 1.5x bare"),
                            met);
    }
    // The sink and the picker are locals of main, so the former handlers go back in before these
    // two are destroyed.
    setFlyListPicker(oldPicker);
    setMessageSink(oldSink);
    return bench::exitStatus();
}
