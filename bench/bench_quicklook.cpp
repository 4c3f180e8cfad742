// The customers' quick look over a busy year: 5,000 customers in 50 groups,
// 100,000 postings, one customer holding 10,000 of them, and the shipped
// ledger page. The window opening, a click on the largest customer to its
// filled page beside the page's bare query, and a header sort of its rows.
// Then the summary page: that customer's 2,000 bills (half settled, with
// their links) among its postings and an item on 20,000 lines; each figure
// procedure beside its bare statement, the tab click to the drawn charts
// and a redraw after a resize.
#include "BenchHarness.h"
#include "QuickLook.h"
#include "QuickLookFigures.h"
#include "QuickLookPages.h"
#include "SqlText.h"
#include "YearSchema.h"
#include "YearTemplate.h"
#include "charts/ChartPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTreeWidget>

using namespace ovik;

namespace {

// The sizes depend on each other. There are kPostings / 2 documents, and kLargest and kItemLines
// must not exceed that; kBills plus its half must fit into kLargest, as the settling receipts
// follow the bills. In full: 2,000 + 1,000 <= 10,000 <= 50,000.
const int kParties = bench::size(5000, 200);
const int kGroups = bench::size(50, 5);
const int kPostings = bench::size(100000, 4000);
const int kLargest = bench::size(10000, 400);
// Party i has account 1000 + i, so this customer's postings are on account 1007 and its tree key
// is P7.
constexpr qint64 kParty = 7;
const int kBills = bench::size(2000, 100);
const int kItemLines = bench::size(20000, 800);
// The item on the first kItemLines documents; kItem + 1 is the one on all the others.
constexpr qint64 kItem = 900;
// A fixed date for the party figures called directly, so that they do not shift with the day the
// bench is run.
const QDate kWorkDate(2027, 3, 31);

// The order matters: documents and postings are first stored as plain sales, then the updates turn
// a range of them into receipts, and the links come last because they refer to the row numbers the
// updates leave.
void fill(const DbConn& c, Backend b)
{
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.executeBatch(YearTemplate::rowsScript());
    c.exec(n.arg(kGroups) + QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, LevelNo, GroupSrNo) "
                                           "SELECT 100 + i, 'Customers', 'Group ' || i, '' || (100000 + i), 1, i FROM n"));
    // Accounts are numbered 1000 + i to go with party i, which the party rows and the postings
    // below rely on.
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) "
                                            "SELECT 1000 + i, 'Customer ' || i, 'Asset', 'Customer' FROM n"));
    // The groups are dealt out in turn: with 50 groups, customer 7 goes to Group 8 and customer 50
    // to Group 1.
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PartyGroup, PrcCatID, AccID, "
                                            "LedgerAcc) SELECT i, 'C', 'Customer ' || i, 'Group ' || (i % %1 + 1), 0, "
                                            "1000 + i, 'Y' FROM n")
                                 .arg(kGroups));
    // Each document gets a debit and a credit row, so 100,000 postings need 50,000 documents.
    const int docs = kPostings / 2;
    // PartyID starts as 0 and is set by the update further down, by the same rule that picks the
    // party line's account.
    c.exec(n.arg(docs) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, "
                                        "Version, ACCID, PartyID) SELECT i, 'II', '', i, '', %1, 1, 0, 0 FROM n")
                             .arg(bench::dayOfYear(b, QStringLiteral("i"))));
    // Two postings a document; the first kLargest documents' party lines
    // are the one customer's, the rest spread.
    c.exec(n.arg(docs) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                        "AccID, AccSign) SELECT 'II', i, 0, '', 0, 'Sale', 100 + i % 50, "
                                        "CASE WHEN i <= %1 THEN %2 ELSE 1000 + i % %3 + 1 END, 'Dr' FROM n")
                             .arg(kLargest)
                             .arg(1000 + kParty)
                             .arg(kParties));
    // The other side of each document, with the same amount formula as the party line, so debit
    // and credit agree: document 7 has 107 on both.
    c.exec(n.arg(docs) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                        "AccID, AccSign) SELECT 'II', i, 1, '', 0, 'Sale', 100 + i % 50, 2, 'Cr' FROM n"));
    // The customer's first kBills documents are its bills, due on their
    // date; the rest of its postings are receipts (its account credited,
    // Cash debited), and every second bill is settled by one of them, the
    // link stored with its mirror. The other documents go to the others.
    c.exec(QStringLiteral("UPDATE TAB_DOCHdr SET PartyID = CASE WHEN TABSrNo <= %1 THEN %2 ELSE TABSrNo % %3 + 1 END, "
                          "DueDate = DocDate")
               .arg(kLargest)
               .arg(kParty)
               .arg(kParties));
    // Looked up by form type instead of being written here; with several receipt types the one
    // with the lowest DocID is taken.
    const QString receipt =
        c.scalar(QStringLiteral("SELECT DocSName FROM DOCMST WHERE FormType = 'RCT' ORDER BY DocID")).toString();
    // With the full sizes, documents 2,001 to 10,000 become receipts; 1 to 2,000 stay bills.
    c.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocSName = ? WHERE TABSrNo > %1 AND TABSrNo <= %2").arg(kBills).arg(kLargest),
           {receipt});
    // All the expressions see the row as it was before the update. In document 2,001 the
    // customer's debit in row 0 becomes a credit in row 1, and the credit on account 2 in row 1
    // becomes a debit on account 1 in row 0. The links below count on the customer being in row 1
    // of a receipt.
    c.exec(QStringLiteral("UPDATE ACCPST SET DocSName = ?, SrNo = 1 - SrNo, "
                          "AccSign = CASE WHEN AccSign = 'Dr' THEN 'Cr' ELSE 'Dr' END, "
                          "AccID = CASE WHEN AccID = 2 THEN 1 ELSE AccID END WHERE DocID > %1 AND DocID <= %2")
               .arg(kBills)
               .arg(kLargest),
           {receipt});
    // Receipt kBills + i settles bill 2i - 1, so the odd bills are settled and the even ones stay
    // open. For i = 1, receipt 2,001 row 1 is linked with bill 1 row 0 for 101, the bill's whole
    // amount; the second SELECT stores the same pair from the bill's side.
    c.exec(n.arg(kBills / 2) + QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) "
                                              "SELECT %1 + i, 1, 2 * i - 1, 0, 0, 100 + (2 * i - 1) % 50 FROM n "
                                              "UNION ALL SELECT 2 * i - 1, 0, %1 + i, 1, 0, 100 + (2 * i - 1) % 50 FROM n")
                                   .arg(kBills));
    // The item on kItemLines lines, sold, in its stock unit; another item
    // on the other documents.
    c.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, NarrType, ItemName, ItemCat) VALUES (%1, 'I', 'Bolt', 'Spares'), "
                          "(%2, 'I', 'Nut', 'Spares')")
               .arg(kItem)
               .arg(kItem + 1));
    c.exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit) VALUES (%1, %1, 'Nos'), (%2, %2, 'Nos')")
               .arg(kItem)
               .arg(kItem + 1));
    // One line a document. Quantities run from 1 to 5 at a rate of 10, so document 7 sells 3 for
    // 30.
    c.exec(n.arg(docs) + QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Quantity, Unit, Rate, InvSign, LocID) "
                                        "SELECT 'II', i, 1, CASE WHEN i <= %1 THEN %2 ELSE %3 END, 1 + i % 5, 'Nos', 10, 'OUT', 1 "
                                        "FROM n")
                             .arg(kItemLines)
                             .arg(kItem)
                             .arg(kItem + 1));
    // Statistics for the planner after the bulk fill; the plans printed later are chosen with
    // them.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "TAB_Parties", "Groups", "DOCAccLinks", "ColVals", "TAB_NarrMst", "TAB_ItemMST"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// One figure procedure beside its bare statement: both printed, and the
// ratio.
double figure(const DbConn& c, const QString& name, const QString& what, const std::function<void()>& run, const QString& sql,
              const QVariantList& binds)
{
    const double ms = bench::timeMs(run, 3);
    // The statement goes through mapBrackets first, and binds must match its placeholders in
    // number and order.
    const double bare = bench::bareReadMs(c, mapBrackets(sql), binds, 3);
    bench::printFigure(name, what, ms, QStringLiteral("ms"));
    // The floor of 0.001 ms keeps the ratio finite when the bare statement is too quick to
    // measure.
    bench::printRatio(name, what + QStringLiteral(" / its bare statement"), ms / std::max(bare, 0.001));
    return ms;
}

// Finds a party's node by the key stored in its first column, P7 for party 7. The iterator goes
// through nested nodes too, so the group a customer sits under need not be known. Gives null when
// no node has the key.
QTreeWidgetItem* nodeOf(QTreeWidget* t, qint64 id)
{
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, quicklook::QuickLookWindow::KeyRole).toString() == QStringLiteral("P%1").arg(id)) return *it;
    return nullptr;
}

// Times the figure procedures directly, without the window, and then the page that shows them. The
// window is only borrowed: main opened it and deletes it afterwards.
void summary(const DbConn& c, Backend b, const QString& name, frmFolderParty* w)
{
    using namespace quicklook;
    const qint64 acc = 1000 + kParty;
    const FigureStatements& st = figureStatements();
    const PartyFigures party(c, {kParty, acc}, kWorkDate);
    // The party procedures all write into this one set, and the timed repeats write into it again;
    // its contents are not read here.
    FigureSet f;
    double partyMs = 0;
    // This statement has two placeholders for the party, hence the id twice; the account id goes
    // to the share and bills statements instead.
    partyMs += figure(c, name, QStringLiteral("party GetMonthlySale"), [&] { party.GetMonthlySale(f); }, st.partyMonthly, {kParty, kParty});
    partyMs += figure(c, name, QStringLiteral("party GetDuesRcvd (%1 bills)").arg(kBills), [&] { party.GetDuesRcvd(f); },
                      st.partyDues, {kParty});
    partyMs += figure(c, name, QStringLiteral("party GetTotalShare"), [&] { party.GetTotalShare(f); },
                      st.partyShare, {acc});
    partyMs += figure(c, name, QStringLiteral("party GetBillwiseOS"), [&] { party.GetBillwiseOS(f); }, st.partyBills, {acc});
    bench::printFigure(name, QStringLiteral("the four party figures together"), partyMs, QStringLiteral("ms"));
    bench::printPlan(c, mapBrackets(st.partyDues), {kParty});

    const ItemFigures item(c, {kItem, 0});
    FigureSet g;
    double itemMs = 0;
    itemMs += figure(c, name, QStringLiteral("item GetMonthlySale (%1 lines)").arg(kItemLines), [&] { item.GetMonthlySale(g); },
                     st.itemMonthly, {kItem});
    itemMs += figure(c, name, QStringLiteral("item GetTotalShare"), [&] { item.GetTotalShare(g); },
                     st.itemShare, {kItem});
    itemMs += figure(c, name, QStringLiteral("item GetPartywiseSale"), [&] { item.GetPartywiseSale(g); }, st.itemBuyers, {kItem});
    bench::printFigure(name, QStringLiteral("the item figures together"), itemMs, QStringLiteral("ms"));

    // The customer's summary page: the tab chosen to the four charts drawn.
    w->resize(1000, 700);
    // A hidden widget is not painted, so the window is shown before the drawing is timed.
    w->show();
    QTreeWidgetItem* node = nodeOf(w->TreeItems, kParty);
    w->TreeItems->setCurrentItem(node);
    // The tab is looked up by its caption, so its position may change but its text may not.
    int summaryTab = -1;
    for (int i = 0; i < w->TabOpt->count(); ++i)
        if (w->TabOpt->tabText(i) == u"Summary Information") summaryTab = i;
    w->TabOpt->setCurrentIndex(summaryTab);
    // QTabBar signals a change only when the index differs, so the handler is called directly to
    // have a click in each repeat.
    const double page = bench::timeMs([&] { w->TabOpt_Click(); }, 3);
    // Four regions alone are not enough: the fourth must hold a chart as well.
    const bool drawn = w->RMCSummary->regionCount() == 4 && w->RMCSummary->chart(4);
    bench::printFigure(name, QStringLiteral("the summary tab clicked to its four charts drawn"), page, QStringLiteral("ms"));
    // Remembered before the resizes; an unchanged count afterwards shows that the redraws read no
    // figures again.
    const int reads = w->figureReads();
    int width = 1000;
    const double redraw = bench::timeMs(
        [&] {
            // One pixel wider each time, from 1001 on, because a resize to the size the window
            // already has would cause no redraw.
            w->resize(++width, 700);
            // Repaints are queued after a resize; handling them here brings the drawing into the
            // timed span.
            QCoreApplication::processEvents();
        },
        3);
    const bool reused = w->figureReads() == reads;
    bench::printFigure(name, QStringLiteral("a redraw after a resize (%1)").arg(reused ? "no statement" : "figures read again"),
                       redraw, QStringLiteral("ms"));
    // A quick redraw does not count if figures were read for it, nor a quick page if its charts
    // are missing.
    const bool met = drawn && reused && partyMs <= 150 && itemMs <= 150 && page <= 300 && redraw <= 30;
    // SQLite's targets; PostgreSQL's figures are shown only.
    bench::printTargets(name,
                        QStringLiteral("the four party figures within 150 ms, the item's within 150 ms; the summary page "
                                       "within 300 ms; a redraw after a resize within 30 ms without a statement (SQLite)"),
                        b == Backend::PostgreSQL || met);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Quick look: %1 customers in %2 groups, %3 postings, %4 of one customer")
                           .arg(kParties)
                           .arg(kGroups)
                           .arg(kPostings)
                           .arg(kLargest));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        // The tables have to exist before fill, which only inserts and updates.
        YearSchema::apply(c);
        const QString name = env.backendName();
        bench::printFigure(name, QStringLiteral("filling the tables"), bench::timeMs([&] { fill(c, b); }), QStringLiteral("ms"));

        // Set within the timed call and owned by this loop from then on, until the delete at its
        // end.
        frmFolderParty* w = nullptr;
        const double open = bench::timeMs([&] {
            w = frmFolderParty::open({{QStringLiteral("strPartyType"), QStringLiteral("Customer")}});
        });
        bench::printFigure(name, QStringLiteral("the customers' window opened (tree, tabs, first node)"), open,
                           QStringLiteral("ms"));
        int ledger = -1;
        for (int i = 0; i < w->TabOpt->count(); ++i)
            if (w->TabOpt->tabText(i) == u"Ledger") ledger = i;
        // The tab is chosen before the node is clicked, so that the click fills the ledger page.
        w->TabOpt->setCurrentIndex(ledger);
        QTreeWidgetItem* largest = nullptr;
        for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
            if ((*it)->data(0, quicklook::QuickLookWindow::KeyRole).toString() == QStringLiteral("P%1").arg(kParty))
                largest = *it;
        w->TreeItems->setCurrentItem(largest);
        // The handler is called directly, so the same node can be clicked again in each repeat.
        const double click = bench::timeMs([&] { w->TreeItems_NodeClick(largest); }, 3);
        const int rows = w->pageModel().rowCount();
        bench::printFigure(name, QStringLiteral("the largest customer clicked to its ledger (%1 rows)").arg(rows), click,
                           QStringLiteral("ms"));
        // The ledger page's own query, filled with the customer's key, name and tag, so that the
        // click is held against the same statement. The values are in the text, which is why no
        // binds follow.
        const QString sql = mapBrackets(quicklook::FillPlaceholders(
            quicklook::FindPage(c, QStringLiteral("Ledger"), QStringLiteral("Customer")).query, QStringLiteral("P%1").arg(kParty),
            largest->text(0), largest->data(0, quicklook::QuickLookWindow::TagRole).toString(), true));
        const double bare = bench::bareReadMs(c, sql, {}, 3);
        bench::printFigure(name, QStringLiteral("the ledger's bare query and fetch"), bare, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("click / bare query"), click / bare);
        bench::printPlan(c, sql, {});
        const double sort = bench::timeMs([&] { w->ListVals_Click(0); }, 3);
        bench::printFigure(name, QStringLiteral("a header sort of the %1 rows").arg(rows), sort, QStringLiteral("ms"));
        // The rows may exceed kLargest, because the spread documents reach this customer too:
        // 10,006 % 5,000 + 1 = 7. Fewer would mean a page that was not filled, and its times would
        // say nothing.
        const bool met = rows >= kLargest && open <= 300 && click <= 300 && click <= 2 * bare && sort <= 100;
        bench::printTargets(name,
                            QStringLiteral("the window opens within 300 ms; the largest customer's page within 300 ms and 2x "
                                           "its bare query; its header sort within 100 ms (SQLite)"),
                            b == Backend::PostgreSQL || met);
        summary(c, b, name, w);
        // Deleted while the connection and the environment of this pass still exist.
        delete w;
    }
    return bench::exitStatus();
}
