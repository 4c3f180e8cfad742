// The customers' quick look over a busy year: 5,000 customers in 50 groups,
// 100,000 postings, one customer holding 10,000 of them, and the shipped
// ledger page. The window opening, a click on the largest customer to its
// filled page beside the page's bare query, and a header sort of its rows.
#include "BenchHarness.h"
#include "QuickLook.h"
#include "QuickLookPages.h"
#include "SqlText.h"
#include "YearSchema.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTreeWidget>

using namespace ovik;

namespace {

const int kParties = bench::size(5000, 200);
const int kGroups = bench::size(50, 5);
const int kPostings = bench::size(100000, 4000);
const int kLargest = bench::size(10000, 400);
constexpr qint64 kParty = 7;

void fill(const DbConn& c, Backend b)
{
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.executeBatch(YearTemplate::rowsScript());
    c.exec(n.arg(kGroups) + QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, LevelNo, GroupSrNo) "
                                           "SELECT 100 + i, 'Customers', 'Group ' || i, '' || (100000 + i), 1, i FROM n"));
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) "
                                            "SELECT 1000 + i, 'Customer ' || i, 'Asset', 'Customer' FROM n"));
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PartyGroup, PrcCatID, AccID, "
                                            "LedgerAcc) SELECT i, 'C', 'Customer ' || i, 'Group ' || (i % %1 + 1), 0, "
                                            "1000 + i, 'Y' FROM n")
                                 .arg(kGroups));
    const int docs = kPostings / 2;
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
    c.exec(n.arg(docs) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                        "AccID, AccSign) SELECT 'II', i, 1, '', 0, 'Sale', 100 + i % 50, 2, 'Cr' FROM n"));
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "TAB_Parties", "Groups"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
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
        YearSchema::apply(c);
        const QString name = env.backendName();
        bench::printFigure(name, QStringLiteral("filling the tables"), bench::timeMs([&] { fill(c, b); }), QStringLiteral("ms"));

        frmFolderParty* w = nullptr;
        const double open = bench::timeMs([&] {
            w = frmFolderParty::open({{QStringLiteral("strPartyType"), QStringLiteral("Customer")}});
        });
        bench::printFigure(name, QStringLiteral("the customers' window opened (tree, tabs, first node)"), open,
                           QStringLiteral("ms"));
        int ledger = -1;
        for (int i = 0; i < w->TabOpt->count(); ++i)
            if (w->TabOpt->tabText(i) == u"Ledger") ledger = i;
        w->TabOpt->setCurrentIndex(ledger);
        QTreeWidgetItem* largest = nullptr;
        for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
            if ((*it)->data(0, quicklook::QuickLookWindow::KeyRole).toString() == QStringLiteral("P%1").arg(kParty))
                largest = *it;
        w->TreeItems->setCurrentItem(largest);
        const double click = bench::timeMs([&] { w->TreeItems_NodeClick(largest); }, 3);
        const int rows = w->pageModel().rowCount();
        bench::printFigure(name, QStringLiteral("the largest customer clicked to its ledger (%1 rows)").arg(rows), click,
                           QStringLiteral("ms"));
        const QString sql = mapBrackets(quicklook::FillPlaceholders(
            quicklook::FindPage(c, QStringLiteral("Ledger"), QStringLiteral("Customer")).query, QStringLiteral("P%1").arg(kParty),
            largest->text(0), largest->data(0, quicklook::QuickLookWindow::TagRole).toString(), true));
        const double bare = bench::bareReadMs(c, sql, {}, 3);
        bench::printFigure(name, QStringLiteral("the ledger's bare query and fetch"), bare, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("click / bare query"), click / bare);
        bench::printPlan(c, sql, {});
        const double sort = bench::timeMs([&] { w->ListVals_Click(0); }, 3);
        bench::printFigure(name, QStringLiteral("a header sort of the %1 rows").arg(rows), sort, QStringLiteral("ms"));
        const bool met = rows >= kLargest && open <= 300 && click <= 300 && click <= 2 * bare && sort <= 100;
        bench::printTargets(name,
                            QStringLiteral("the window opens within 300 ms; the largest customer's page within 300 ms and 2x "
                                           "its bare query; its header sort within 100 ms (SQLite)"),
                            b == Backend::PostgreSQL || met);
        delete w;
    }
    return 0;
}
