// The report views over a busy year: 2,000 customers, 500 items, 10,000
// sales invoices of 5 lines, 4,000 receipts settling half an invoice each.
// Each read the reports and the quick look make, beside the same read
// written over the tables; with their plans.
#include "BenchHarness.h"
#include "SqlText.h"
#include "YearSchema.h"

#include <QCoreApplication>
#include <QSqlQuery>

using namespace ovik;

namespace {

// One set of rows is generated in SQL, with numbers that follow from each other by arithmetic, and
// every pair of statements is then timed over it. fill() writes the rows, accountOf() repeats its
// rule for a party's account, and main() binds the party or the account as the statement asks. The
// sizes depend on one another: receipt r settles invoice r, so there may not be more receipts than
// invoices, and kParty must not exceed the number of parties.
const int kParties = bench::size(2000, 100);
const int kItems = bench::size(500, 50);
const int kInvoices = bench::size(10000, 500);
constexpr int kLinesPer = 5;
const int kReceipts = bench::size(4000, 200);
// Party 7 has five invoices in either mode: with 2,000 parties they are 6, 2006, 4006, 6006 and
// 8006, with 100 parties 6, 106, 206, 306 and 406. The first two of them are half settled, so the
// reads meet both part-paid and open bills.
constexpr qint64 kParty = 7;
constexpr int kRuns = 5;

// Must match the 100 + i that fill() writes as the account of party i: party 7 posts to account
// 107. The offset keeps the parties clear of accounts 1 (cash) and 2 (sales).
qint64 accountOf(qint64 party)
{
    return 100 + party;
}

// Needs the year's schema in place and its tables without these rows, as the numbers are written
// out and not drawn from the database. Masters go in first, then invoices, receipts and the links
// between them.
void fill(const DbConn& c, Backend b)
{
    // Counts 1 to %1 as a table n that each bulk insert selects from. The count is filled in on
    // this prefix alone, before the rest of the statement is joined on, so %1 in the second part
    // is a marker of its own.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.exec(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocInvSign) VALUES "
                          "(1, 'II', 'II', 'II', 'Invoice Issue', 'OUT'), (2, 'RCT', 'RCT', 'RCT', 'Receipt', '')"));
    c.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name) VALUES (1, 'II', 'Sales Invoices'), "
                          "(2, 'RCT', 'Receipts')"));
    // Accounts 1 and 2 are fixed here because the postings below name them by number: receipts
    // debit 1, invoice lines credit 2.
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) VALUES "
                          "(1, 'Cash', 'Asset', 'Cash'), (2, 'Sales', 'Liability', 'Sales Account')"));
    c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail'), "
                          "(2, 'C', 2, 'Trade')"));
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) "
                                            "SELECT 100 + i, 'Party ' || i, 'Asset', 'Customer' FROM n"));
    // PrcCatID is i % 3, so every third party has 0, which matches neither of the two categories
    // above.
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PartyGroup, PrcCatID, AccID, "
                                            "LedgerAcc) SELECT i, 'C', 'Party ' || i, 'Dealers', i % 3, 100 + i, 'Y' FROM n"));
    // A box is 10 Nos, and every item below is stocked in Nos. A line in Nos therefore takes the
    // factor 1 straight from kFactor, while a line in boxes has to go through the look-up in
    // V_UnitConv.
    c.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, BaseUnitName, ConvFactor) VALUES (1, 'Nos', '', 0), "
                          "(2, 'Box', 'Nos', 10)"));
    c.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (1, 'Store 1'), (2, 'Store 2'), (3, 'Store 3')"));
    // An item is two rows, its name here and its stock unit in TAB_ItemMST, with the same number i
    // in both. The joins rely on ItemID there being TabSrNo here.
    c.exec(n.arg(kItems) + QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, Status, SAccID) "
                                          "SELECT i, 'I' || i, 'Item ' || i, 'I', 'ACTIVE', 2 FROM n"));
    c.exec(n.arg(kItems) + QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) "
                                          "SELECT i, i, 'Nos', 0 FROM n"));
    // Invoice i: party i % parties + 1, five lines of 2 at 10, half in
    // boxes, one line in four without a location.
    c.exec(n.arg(kInvoices) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                             "DocDate, DueDate, Version, ACCID, PartyID, WAmount) "
                                             "SELECT i, 'II', '', i, '', %1, %1, 1, 100 + i % %2 + 1, i % %2 + 1, "
                                             "'Rupees One Hundred Only' FROM n")
                                  .arg(bench::dayOfYear(b, QStringLiteral("i")))
                                  .arg(kParties));
    c.exec(n.arg(kInvoices * kLinesPer) +
           QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                          "InvSign, LocID, Remark) SELECT 'II', (i - 1) / %1 + 1, (i - 1) % %1 + 1, i % %2 + 1, 'Item', '', "
                          "2, CASE WHEN i % 2 = 0 THEN 'Box' ELSE 'Nos' END, 10, 'OUT', i % 4, '' FROM n")
               .arg(kLinesPer)
               .arg(kItems));
    c.exec(n.arg(kInvoices) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                             "AccSign) SELECT 'II', i, 0, '', 0, 100, 100 + i % %1 + 1, 'Dr' FROM n")
                                  .arg(kParties));
    // Five credits of 20 to the sales account balance the debit of 100. Invoice, line and item are
    // worked out from i as in ColVals, so posting and item line agree.
    c.exec(n.arg(kInvoices * kLinesPer) +
           QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, AccSign) "
                          "SELECT 'II', (i - 1) / %1 + 1, (i - 1) % %1 + 1, '', i % %2 + 1, 20, 2, 'Cr' FROM n")
               .arg(kLinesPer)
               .arg(kItems));
    // Receipt r settles half of invoice r: cash against the party's line.
    const int r0 = kInvoices;
    // Receipts are numbered on from the last invoice, as both share TAB_DOCHdr: with 10,000
    // invoices receipt 6 is document 10006. The header carries the cash account and party 0, so a
    // receipt is tied to its party by its posting only. The date expression goes in by the second
    // arg() and must not contain a place marker that a later arg() could fill.
    c.exec(n.arg(kReceipts) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                             "DocDate, Version, ACCID, PartyID) SELECT %1 + i, 'RCT', '', i, '', %2, 1, 1, 0 "
                                             "FROM n")
                                  .arg(r0)
                                  .arg(bench::dayOfYear(b, QStringLiteral("i + 20"))));
    c.exec(n.arg(kReceipts) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                             "AccSign) SELECT 'RCT', %1 + i, 0, '', 0, 50, 1, 'Dr' FROM n")
                                  .arg(r0));
    // The credit goes to the account that invoice i debited, by the same formula, so that the link
    // below joins two postings of one party.
    c.exec(n.arg(kReceipts) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                             "AccSign) SELECT 'RCT', %1 + i, 1, '', 0, 50, 100 + i % %2 + 1, 'Cr' FROM n")
                                  .arg(r0)
                                  .arg(kParties));
    c.exec(n.arg(kReceipts) + QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) "
                                             "SELECT %1 + i, 1, i, 0, 0, 50 FROM n")
                                  .arg(r0));
    // The same link seen from the invoice. With it the sum by LinkDocID and LinkSrNo works for the
    // receipt too: its credit of 50 has 50 adjusted and nothing open. Without it each receipt
    // would count as unsettled.
    c.exec(n.arg(kReceipts) + QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) "
                                             "SELECT i, 0, %1 + i, 1, 0, 50 FROM n")
                                  .arg(r0));
    // Gives the planner statistics of the rows just loaded. It has to come after the last insert
    // and before the first timed read, or the plans would be chosen without knowing the tables'
    // sizes.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "ColVals", "DOCAccLinks", "TAB_Parties", "TAB_NarrMst", "TAB_ItemMST"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// The line's factor to its item's stock unit, as the lines' view writes it.
const QString kFactor = QStringLiteral(
    "CASE WHEN TRIM(COALESCE(S.Stockunit, '')) = '' OR TRIM(COALESCE(C.Unit, '')) = '' THEN NULL "
    "WHEN UPPER(TRIM(C.Unit)) = UPPER(TRIM(S.Stockunit)) THEN 1 "
    "ELSE (SELECT R.CMul * 1.0 / R.CDiv FROM V_UnitConv R WHERE UPPER(R.FUnit) = UPPER(TRIM(C.Unit)) "
    "AND UPPER(R.TUnit) = UPPER(TRIM(S.Stockunit)) ORDER BY R.Rnk LIMIT 1) END");

// The full number, as the headers' view writes it.
const QString kFullNo = QStringLiteral(
    "COALESCE(H.DocNoPrefix, '') || CASE WHEN COALESCE(H.DocNoPrefix, '') <> '' AND COALESCE(H.DocNo, '') <> '' "
    "THEN COALESCE(H.DocNoSepChar, '') ELSE '' END || COALESCE(H.DocNo, '') || CASE WHEN COALESCE(H.DocNoSuffix, '') <> '' "
    "AND COALESCE(H.DocNoPrefix, '') || COALESCE(H.DocNo, '') <> '' THEN COALESCE(H.DocNoSepChar, '') ELSE '' END "
    "|| COALESCE(H.DocNoSuffix, '')");

// One read in two wordings, with the limits it is held to. Both wordings get the same bound
// values, so they must have the same number of question marks, at most one, and it must stand for
// the same thing in both.
struct Pair {
    QString what;
    // Its text also decides the binding: a question mark means one value, and "AccID = ?" makes
    // that value the account and not the party.
    QString view;
    // May be empty; the view's read is then timed alone and no ratio is printed.
    QString bare;
    // Applied on SQLite only.
    double limitMs;     // 0: none
    // Applied on both backends, and only where there is a read over the tables to compare with.
    double limitRatio;  // 0: none
};

}  // namespace

// Fills one database per backend and runs every pair on it. A missed limit does not cut the run
// short: all figures and plans are printed before the backend's verdict.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Report views: %1 customers, %2 items, %3 invoices of %4 lines, %5 receipts settling them")
                           .arg(kParties)
                           .arg(kItems)
                           .arg(kInvoices)
                           .arg(kLinesPer)
                           .arg(kReceipts));
    // Built once, so both backends run the same texts. The dues and the item-wise join are held to
    // a ratio; the quick-look reads only to a time, and the monthly one has no counterpart. In the
    // ageing read over the tables, each bill pairs its six postings with themselves, 36 rows, and
    // DISTINCT folds them to two: the party's 100 and the lines' 20. The item-wise join over the
    // tables holds kFactor twice, once for the quantity and once to test for a missing factor.
    const QList<Pair> pairs{
        {QStringLiteral("dues of one party (V_AccDues)"),
         QStringLiteral("SELECT DocID, AccID, DDocDate, FDocNo, LedgerType, Amount, BTotAdjAmount, BalAmount FROM V_AccDues "
                        "WHERE AccID = ?"),
         QStringLiteral("SELECT P.DocID, P.AccID, H.DocDate, ") + kFullNo +
             QStringLiteral(", M.LedgerType, P.Amount, A.Adj, P.Amount - A.Adj "
                        "FROM (SELECT Q.DocID, Q.SrNo, Q.AccID, Q.Amount, Q.AccSign, COALESCE((SELECT SUM(L.Amount) FROM "
                        "DOCAccLinks L WHERE L.LinkDocID = Q.DocID AND L.LinkSrNo = Q.SrNo), 0) AS Adj FROM ACCPST Q "
                        "WHERE Q.AccID = ? AND Q.SrNo = 0) A "
                        "INNER JOIN ACCPST P ON P.DocID = A.DocID AND P.SrNo = A.SrNo AND P.AccID = A.AccID "
                        "LEFT JOIN TAB_DOCHdr H ON H.TABSrNo = P.DocID LEFT JOIN TAB_AccMst M ON M.TabSrNo = P.AccID "
                        "WHERE P.Amount <> A.Adj AND P.AccSign = 'Dr'"),
         20, 2},
        {QStringLiteral("item-wise sales join, every line (report 009)"),
         mapBrackets(QStringLiteral(
             "SELECT [V_DocumentHeader].[Document ID], [Document Type], [Full Document No], [Document Date], "
             "[Party Name], [Sr. No.], [Item ID], [Quantity], [Unit], [Rate], [Location], [BQuantity], [BUnit], "
             "[ItemName], [StockUnit], [Name], (V_DocumentColumnValues.Quantity*V_DocumentColumnValues.Rate) AS Amount "
             "FROM V_DocumentColumnValues, V_DocumentHeader, V_Items, DOCHeads "
             "WHERE V_DocumentColumnValues.[Item ID] = V_Items.TabsrNo AND "
             "V_DocumentHeader.[Document ID] = V_DocumentColumnValues.[Document ID] AND "
             "V_DocumentHeader.[Document Type] = DOCHeads.SName AND V_DocumentHeader.[Document Type] = 'II'")),
         QStringLiteral("SELECT H.TABSrNo, M.TXNType, ") + kFullNo + QStringLiteral(", H.DocDate, P.Name, C.SrNo, C.ItemID, C.Quantity, C.Unit, "
                        "C.Rate, L.LocName, ROUND(C.Quantity * ") +
             kFactor + QStringLiteral(", 4), CASE WHEN ") + kFactor +
             QStringLiteral(" IS NULL THEN NULL ELSE S.Stockunit END, N.ItemName, S.Stockunit, DH.Name, C.Quantity * C.Rate "
                            "FROM ColVals C INNER JOIN TAB_DOCHdr H ON H.TABSrNo = C.DocID "
                            "INNER JOIN DOCMST M ON M.DocSName = H.DocSName "
                            "INNER JOIN DOCHeads DH ON DH.SName = M.TXNType "
                            "INNER JOIN TAB_NarrMst N ON N.TabSrNo = C.ItemID "
                            "LEFT JOIN TAB_ItemMST S ON S.ItemID = C.ItemID "
                            "LEFT JOIN TAB_Parties P ON P.TabSrNo = H.PartyID "
                            "LEFT JOIN TAB_Locations L ON L.TabSrNo = C.LocID WHERE M.TXNType = 'II'"),
         0, 1.5},
        {QStringLiteral("quick look: ageing of one party's bills"),
         QStringLiteral("SELECT DISTINCT ACCPST.DocID, DOCs.DDocDate, DOCs.DDueDate, V_DocAccAdj.Amount, "
                        "V_DocAccAdj.BTotAdjAmount, (SELECT MAX(D2.DDocDate) FROM DOCAccLinks, DOCs D2 WHERE "
                        "DOCAccLinks.DocID = D2.TabSrNo AND DOCAccLinks.LinkDocID = ACCPST.DocID) AS MAXDOCDate "
                        "FROM DOCs, ACCPST, V_DocAccAdj WHERE ACCPST.DocID = DOCs.TabSrNo AND "
                        "DOCs.TabSrNo = V_DocAccAdj.DocID AND DOCs.TXNType = 'II' AND DOCs.PartyID = ?"),
         QStringLiteral("SELECT DISTINCT P.DocID, H.DocDate, H.DueDate, B.Amount, COALESCE((SELECT SUM(L.Amount) FROM "
                        "DOCAccLinks L WHERE L.LinkDocID = B.DocID AND L.LinkSrNo = B.SrNo), 0), (SELECT MAX(H2.DocDate) "
                        "FROM DOCAccLinks K, TAB_DOCHdr H2 WHERE K.DocID = H2.TABSrNo AND K.LinkDocID = P.DocID) "
                        "FROM TAB_DOCHdr H INNER JOIN DOCMST M ON M.DocSName = H.DocSName "
                        "INNER JOIN ACCPST P ON P.DocID = H.TABSrNo INNER JOIN ACCPST B ON B.DocID = H.TABSrNo "
                        "WHERE M.TXNType = 'II' AND H.PartyID = ?"),
         20, 0},
        {QStringLiteral("quick look: five largest open bills of one party"),
         QStringLiteral("SELECT * FROM V_DocAccAdj, DOCs WHERE V_DocAccAdj.DocID = DOCs.TabSrNo AND DocID <> 0 AND "
                        "DOCs.TXNType = 'II' AND V_DocAccAdj.AccID = ? ORDER BY (Amount - BTotAdjAmount) DESC LIMIT 5"),
         QStringLiteral("SELECT P.*, H.*, P.Amount - COALESCE((SELECT SUM(L.Amount) FROM DOCAccLinks L WHERE "
                        "L.LinkDocID = P.DocID AND L.LinkSrNo = P.SrNo), 0) AS Bal FROM ACCPST P "
                        "INNER JOIN TAB_DOCHdr H ON H.TABSrNo = P.DocID INNER JOIN DOCMST M ON M.DocSName = H.DocSName "
                        "WHERE P.DocID <> 0 AND M.TXNType = 'II' AND P.AccID = ? ORDER BY Bal DESC LIMIT 5"),
         20, 0},
        {QStringLiteral("quick look: one party's monthly sales and recoveries"),
         QStringLiteral(
             "SELECT DISTINCT AMonths.CMon, COALESCE((SELECT SUM(ACCPST.Amount) FROM ACCPST, DOCs WHERE "
             "ACCPST.DocID = DOCs.TabSrNo AND DocID <> 0 AND AccSign = 'Dr' AND MONTH(DDocDate) = AMonths.CMon AND "
             "ACCPST.AccID = II.AccID GROUP BY ACCPST.AccID), 0) AS SUMAMT, COALESCE((SELECT SUM(ACCPST.Amount) FROM "
             "ACCPST, DOCs WHERE ACCPST.DocID = DOCs.TabSrNo AND DocID <> 0 AND AccSign = 'Cr' AND MONTH(DDocDate) = "
             "AMonths.CMon AND ACCPST.AccID = II.AccID GROUP BY ACCPST.AccID), 0) AS SUMAdjAMT, "
             "COALESCE((SELECT SUM(ACCPST.Amount) FROM DOCs, ACCPST, TAB_AccMst WHERE ACCPST.DocID = DOCs.TabSrNo AND "
             "AccSign = 'Dr' AND MONTH(DDocDate) = AMonths.CMon AND ACCPST.AccID = TAB_AccMst.TabSrNo AND DocID <> 0 "
             "AND SrNo = 0 AND TXNType = 'II' AND LedgerType IN ('Cash', 'Bank') AND DOCs.PartyID = II.TabSrNo), 0) "
             "AS SUMCashAMT FROM TAB_Parties II, (SELECT 1 AS CMon UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION "
             "SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9 UNION SELECT 10 UNION SELECT 11 "
             "UNION SELECT 12) AMonths WHERE II.TabSrNo = ?"),
         QString(), 20, 0},
        {QStringLiteral("quick look: one party's share of the sales"),
         QStringLiteral("SELECT SUM(Amount) AS TotAmt FROM ACCPST, DOCs WHERE ACCPST.DocID = DOCs.TabSrNo AND "
                        "DOCs.TXNType = 'II' AND DocID <> 0 AND SrNo = 0 AND ACCPST.AccID = ?"),
         QStringLiteral("SELECT SUM(P.Amount) FROM ACCPST P INNER JOIN TAB_DOCHdr H ON H.TABSrNo = P.DocID "
                        "INNER JOIN DOCMST M ON M.DocSName = H.DocSName WHERE M.TXNType = 'II' AND P.DocID <> 0 AND "
                        "P.SrNo = 0 AND P.AccID = ?"),
         20, 0},
    };
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        // A backend that is not ready is passed over and has no part in the verdicts.
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        // The inserts and the views read below both need the schema, so it goes in before fill().
        YearSchema::apply(c);
        const QString name = env.backendName();
        // No repeat count is given here, unlike for the reads: the rows have fixed numbers, so the
        // tables can't take the same fill twice.
        bench::printFigure(name, QStringLiteral("filling the tables"), bench::timeMs([&] { fill(c, b); }), QStringLiteral("ms"));
        // Starts afresh for each backend, so a miss on one does not show in the other's verdict.
        bool met = true;
        for (const Pair& p : pairs) {
            const bool party = p.view.contains(u'?');
            // The quick look's reads start from the party or from its account. "AccID = ?" is
            // looked for with its case, so "V_DocAccAdj.AccID = ?" binds 107, while "DOCs.PartyID
            // = ?" and "II.TabSrNo = ?" bind 7.
            const qint64 key = p.view.contains(QStringLiteral("AccID = ?")) ? accountOf(kParty) : kParty;
            const QVariantList binds = party ? QVariantList{key} : QVariantList{};
            // The view is read first and the tables after it, each kRuns times over the same rows
            // and with the same value.
            const double view = bench::bareReadMs(c, p.view, binds, kRuns);
            bench::printFigure(name, p.what, view, QStringLiteral("ms"));
            if (!p.bare.isEmpty()) {
                const double bare = bench::bareReadMs(c, p.bare, binds, kRuns);
                bench::printFigure(name, p.what + QStringLiteral(", over the tables"), bare, QStringLiteral("ms"));
                bench::printRatio(name, p.what + QStringLiteral(": view / tables"), view / bare);
                // With a limit of 2, a view at 12 ms against 5 ms over the tables fails, as 12 is
                // more than 10. A limit of 0 leaves the verdict as it was.
                if (p.limitRatio > 0) met = met && view <= p.limitRatio * bare;
            }
            // The time limits are SQLite's; PostgreSQL's figures are shown.
            if (p.limitMs > 0 && b == Backend::SQLite) met = met && view <= p.limitMs;
            // Comes after the timings, so that asking for the plan is no part of them. Only the
            // view's plan is shown.
            bench::printPlan(c, p.view, binds);
        }
        // On PostgreSQL the verdict rests on the two ratios alone, as the time limits were left
        // out above.
        bench::printTargets(name,
                            QStringLiteral("one party's dues and each quick-look figure within 20 ms on SQLite; dues within "
                                           "2x, the item-wise join within 1.5x of the same read over the tables"),
                            met);
    }
    return bench::exitStatus();
}
