// The compiled report library over a busy year: 20,000 customers in 400
// groups on three levels, 10,000 invoices of 10 lines. For the customer
// tree and the sales statement: the bare query, the query as the library
// composes it (no selection, one group or party), GetReport to the end,
// and a plain run of the same layout over the same rows without its code
// behind (the tree's indented texts computed by the query instead).
// Targets on SQLite: composed ≤ 1.2 × bare, GetReport ≤ 1.3 × the plain
// run, the tree ≤ 2 s.
// Then the ageing reports over 50,000 open bills of 2,000 customers and as
// many settled by receipts with their links: the dues by slab and the
// outstanding by invoice the same way (their plain runs take the age and
// the slab from the query). Targets on SQLite: composed ≤ 1.2 × bare,
// GetReport ≤ 1.3 × the plain run, the dues ≤ 5 s, the outstanding ≤ 4 s.
#include "BenchHarness.h"
#include "Db.h"
#include "FontSubstitutions.h"
#include "OvikRS.h"
#include "ReportDataProvider.h"
#include "ReportDispatch.h"
#include "ReportParams.h"
#include "CompiledReports.h"
#include "SqlText.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "model/Control.h"

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace ovik;
using namespace ovik::report_library;

namespace {

const int kParties = bench::size(20000, 400);
const int kInvoices = bench::size(10000, 200);
constexpr int kLinesPer = 10;
// The same in both sizes, because fill() has the level limits 25 and 100 and the parent formulas
// written out for 400 groups.
constexpr int kGroups = 400;  // 25 at level 1, 75 at level 2, 300 at level 3

// Fills the year for the customer tree and the sales statement inside one transaction. Ids are
// computed, not read back, so the formulas for parties, accounts and invoices in the statements
// below must stay in step with each other.
void fill(const DbConn& c)
{
    // Yields the numbers 1 to %1 as n(i). The count is filled in before the INSERT text is
    // appended, so %1 in that text is a separate placeholder, filled by its own arg().
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    TransactionScope tx(c);
    c.exec(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocInvSign) VALUES "
                          "(1, 'II', 'II', 'II', 'Invoice Issue', 'OUT')"));
    c.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name) VALUES (1, 'II', 'Sales Invoices')"));
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) VALUES "
                          "(1, 'Cash', 'Asset', 'Cash'), (2, 'Sales', 'Liability', 'Sales Account')"));
    QSqlQuery g = c.prepare(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, "
                                           "GroupSrNo) VALUES (?, 'Customers', ?, ?, ?, ?, ?)"));
    // Indexed by group id from 1, so entry 0 stays unused.
    QStringList absPos(kGroups + 1);
    for (int i = 1; i <= kGroups; ++i) {
        // Three groups of level 2 hang under each of level 1, and four of level 3 under each of
        // level 2. Group 26 gets parent 1 and group 100 parent 25; group 101 gets parent 26 and
        // group 400 parent 100.
        const int level = i <= 25 ? 1 : i <= 100 ? 2 : 3;
        const int parent = level == 1 ? 0 : level == 2 ? (i - 26) / 3 + 1 : (i - 101) / 4 + 26;
        // The parent's path plus the own id in six digits: group 101 under 26 under 1 gives
        // 000001000026000101. The fixed width makes text order the tree order, a group right
        // before its descendants. A parent's id is smaller than its child's, so its path is
        // already there.
        absPos[i] = (parent ? absPos[parent] : QString()) + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        // A top group gets a null ParentID, not 0.
        c.execPrepared(g, {i, QStringLiteral("G%1").arg(i), absPos[i], parent ? QVariant(parent) : QVariant(), level, i});
    }
    // Party i has account 100 + i, which leaves 1 and 2 to cash and sales. The parties, invoices
    // and postings below use the same offset.
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) "
                                            "SELECT 100 + i, 'Party ' || i, 'Asset', 'Customer' FROM n"));
    // Parties are dealt round all the groups, upper levels included: party 6 goes to G7. At 20,000
    // parties that is 50 a group.
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PartyCode, PartyGroup, "
                                            "PrcCatID, AccID, LedgerAcc) SELECT i, 'C', 'Party ' || i, 'P' || i, "
                                            "'G' || (i % %1 + 1), 0, 100 + i, 'Y' FROM n")
                                 .arg(kGroups));
    c.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, BaseUnitName, ConvFactor) VALUES (1, 'Nos', '', 0)"));
    c.exec(n.arg(50) + QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, Status, SAccID) "
                                      "SELECT i, 'I' || i, 'Item ' || i, 'I', 'ACTIVE', 2 FROM n"));
    c.exec(n.arg(50) + QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) "
                                      "SELECT i, i, 'Nos', 0 FROM n"));
    // Invoice i belongs to party i % kParties + 1, and its account follows the same formula.
    // Invoice 6 is thus the one of Party 7, which the statement's selection in main() asks for.
    // The day expression fills both the date and the due date.
    c.exec(n.arg(kInvoices) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                             "DocDate, DueDate, Version, ACCID, PartyID) "
                                             "SELECT i, 'II', '', i, '', %1, %1, 1, 100 + i % %2 + 1, i % %2 + 1 FROM n")
                                  .arg(bench::dayOfYear(c.backend(), QStringLiteral("i")))
                                  .arg(kParties));
    c.exec(n.arg(kInvoices * kLinesPer) +
           QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                          "InvSign, LocID, Remark) SELECT 'II', (i - 1) / %1 + 1, (i - 1) % %1 + 1, i % 50 + 1, 'Item', '', "
                          "2, 'Nos', 10.5, 'OUT', 0, '' FROM n")
               .arg(kLinesPer));
    // One debit of 210 for each invoice, on the account that its header names.
    c.exec(n.arg(kInvoices) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                             "AccSign) SELECT 'II', i, 0, '', 0, 210, 100 + i % %1 + 1, 'Dr' FROM n")
                                  .arg(kParties));
    tx.commit();
    // Run after the commit, so the planner's statistics describe the filled tables; the query
    // times and the printed plans depend on them.
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "ColVals", "TAB_Parties", "Groups", "TAB_NarrMst", "TAB_ItemMST"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// GetReport of the id to the end, warmed once: best ms; its pages.
double getReportMs(const QString& id, const QString& params, int runs, int& pages)
{
    OvikRS().GetReport(id, params, QString());  // fonts and measures warmed for both runs
    // The page count is taken inside the timed part and overwritten by every run, so the caller
    // gets that of the last one.
    return bench::timeMs([&] {
        auto r = OvikRS().GetReport(id, params, QString());
        pages = r->document()->pageCount();
    }, runs);
}

// The layout of a compiled report, without its code.
std::unique_ptr<rk::Report> layout(const QString& id) { return CompiledReports::find(id)->make().report; }

// The layout run without its code over source; ageField, when given, is
// bound to the unbound txtAge. Best ms; its pages.
double plainRunMs(const QString& id, const QString& source, const QString& ageField, int runs, int& pages)
{
    // The layout is made anew in each timed run, so its construction counts here as it does in
    // GetReport. The report is declared before the run that refers to it and is therefore
    // destroyed after it.
    return bench::timeMs([&] {
        auto r = layout(id);
        r->findControl(u"DataControl1")->set(u"Source", source);
        if (!ageField.isEmpty()) r->findControl(u"txtAge")->set(u"DataField", ageField);
        rk::ReportRun run(*r);
        run.runToEnd();
        pages = run.document().pageCount();
    }, runs);
}

const int kCustomers = bench::size(2000, 100);
// The number of open bills and again of settled ones, so fillAgeing() writes twice as many
// invoices.
const int kBills = bench::size(50000, 1000);
// The date the ages are counted to, both in the parameters given to GetReport and in the plain
// run's query.
const QDate kLogin(2027, 3, 31);

// Invoices 1 .. 2 × kBills of one line each (the customer's bill and a
// sale in register column VAT4); the second half settled in full by one
// receipt each, its two links written as the adjustment writes them.
void fillAgeing(const DbConn& c)
{
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // At full size invoices 1 to 50,000 stay open, 50,001 to 100,000 are settled, and the receipts
    // take ids 100,001 to 150,000. Invoices and receipts share TAB_DOCHdr, so their id ranges must
    // not overlap.
    const int invoices = 2 * kBills;
    TransactionScope tx(c);
    c.exec(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocInvSign) VALUES "
                          "(1, 'II', 'II', 'II', 'Invoice Issue', 'OUT'), (2, 'RCT', 'RCT', 'RCT', 'Receipt', '')"));
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) VALUES "
                          "(1, 'Cash', 'Asset', 'Cash'), (2, 'Sales', 'Liability', 'Sales Account')"));
    c.exec(n.arg(kCustomers) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, AccountType, LedgerType) "
                                              "SELECT 100 + i, 'Party ' || i, 'Asset', 'Customer' FROM n"));
    c.exec(n.arg(kCustomers) + QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PartyCode, PartyGroup, "
                                              "PrcCatID, AccID, LedgerAcc, SSTNo) SELECT i, 'C', 'Party ' || i, 'P' || i, "
                                              "'G1', 0, 100 + i, 'Y', 'SST' || i FROM n"));
    c.exec(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName, SystemCol) VALUES ('SalesCh', 1, 'VAT4', 0)"));
    // Customers take turns by i % kCustomers + 1, which at full size gives each of them 25 open
    // and 25 settled bills.
    c.exec(n.arg(invoices) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                            "DocDate, DueDate, Version, ACCID, PartyID) "
                                            "SELECT i, 'II', '', i, '', %1, %1, 1, 100 + i % %2 + 1, i % %2 + 1 FROM n")
                                 .arg(bench::dayOfYear(c.backend(), QStringLiteral("i")))
                                 .arg(kCustomers));
    c.exec(n.arg(invoices) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                            "AccSign, RegColName, RegSign) SELECT 'II', i, 0, '', 0, 210, 100 + i % %1 + 1, "
                                            "'Dr', NULL, 'S' FROM n")
                                 .arg(kCustomers));
    c.exec(n.arg(invoices) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                            "AccSign, RegColName, RegSign) SELECT 'II', i, 1, '', 0, 210, 2, 'Cr', 'VAT4', "
                                            "'S' FROM n"));
    // Receipt invoices + k settles invoice kBills + k.
    c.exec(n.arg(kBills) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                          "DocDate, DueDate, Version, ACCID, PartyID) "
                                          "SELECT %1 + i, 'RCT', '', i, '', %2, %2, 1, 1, 0 FROM n")
                               .arg(invoices)
                               .arg(bench::dayOfYear(c.backend(), QStringLiteral("i"))));
    c.exec(n.arg(kBills) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                          "AccSign) SELECT 'RCT', %1 + i, 0, '', 0, 210, 1, 'Dr' FROM n")
                               .arg(invoices));
    // The credit must fall on the customer of the settled invoice, hence (kBills + k) in the
    // formula. At full size receipt 100,001 settles invoice 50,001, whose customer is 50,001 %
    // 2,000 + 1 = 2, account 102.
    c.exec(n.arg(kBills) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Amount, AccID, "
                                          "AccSign) SELECT 'RCT', %1 + i, 1, '', 0, 210, 100 + (%2 + i) % %3 + 1, 'Cr' FROM n")
                               .arg(invoices)
                               .arg(kBills)
                               .arg(kCustomers));
    c.exec(n.arg(kBills) + QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) "
                                          "SELECT %1 + i, 1, %2 + i, 0, 0, 210 FROM n")
                               .arg(invoices)
                               .arg(kBills));
    // The same link seen from the invoice. Here %2 stands before %1 in the text, but arg() fills
    // by number, so the order of the arguments is that of the statement above.
    c.exec(n.arg(kBills) + QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, NarrID, Amount) "
                                          "SELECT %2 + i, 0, %1 + i, 1, 0, 210 FROM n")
                               .arg(invoices)
                               .arg(kBills));
    tx.commit();
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "DOCAccLinks", "TAB_Parties", "TAB_AccMst", "DOCMST"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// One ageing report to measure, with what its own query doesn't tell: the order, and the column
// the plain run counts the age from.
struct AgeingCase {
    QString id;
    QString ordering;
    // Appended to the alias XXXX in the plain run's query, so a name with a space carries its
    // brackets.
    QString dateColumn;
    bool slab;  // the plain run's query gives AgeSlab too
    // Upper limit for GetReport alone, checked on SQLite only.
    double limitMs;
};

// The ageing reports: the bare query, the composed one, GetReport and the
// plain run, each figure with its ratio; whether the SQLite targets are met.
bool benchAgeing(bench::BenchEnv& env, int runs)
{
    const Backend b = env.backend();
    const QString name = env.backendName();
    bench::printHeader(QStringLiteral("Ageing reports: %1 open bills of %2 customers, as many settled").arg(kBills).arg(kCustomers));
    DbConn c = env.createDatabase(QStringLiteral("AGEING"), kCompanyConnection);
    YearSchema::apply(c);
    fillAgeing(c);
    reports::dispatch::CompanyTexts company;
    company.CompanyName = u"Ravi's Traders"_qs;
    const QString params = reports::dispatch::libraryParams(company, kLogin);
    const QString upTo = sqlDateLiteral(kLogin);
    const QList<AgeingCase> cases{
        {u"OvikRS211007"_qs, u" Order By AsOnAge Desc, PartyName"_qs, u"DDocDate"_qs, true, 5000},
        {u"OvikRS211004"_qs, u" Order By Name, AsOnAge Desc"_qs, u"[Document Date]"_qs, false, 4000}};
    bool met = true;
    // The cases in main() leave their last selection in these shared parameters. Without the reset
    // WrapQuery would compose it into the ageing queries too.
    reportParams() = {};
    for (const AgeingCase& k : cases) {
        // The query comes out of the layout itself, so the figures are for the text the report
        // really carries. toString() keeps it after the temporary report is gone.
        const QString query = layout(k.id)->findControl(u"DataControl1")->get(u"Source").toString();
        // The order is appended before mapBrackets, so that bracketed names in it are mapped along
        // with those of the query.
        const QString bare = mapBrackets(query + k.ordering);
        const QString composed = mapBrackets(WrapQuery(query, k.ordering));
        const double bareMs = bench::bareReadMs(c, bare, {}, runs);
        const double composedMs = bench::bareReadMs(c, composed, {}, runs);
        if (b == Backend::SQLite) bench::printPlan(c, composed, {});
        int pages = 0, plainPages = 0;
        const double getMs = getReportMs(k.id, params, runs, pages);
        // The age, and the dues' slab, come with the rows.
        const QString age = u"DAYSBETWEEN(XXXX."_qs + k.dateColumn + u", "_qs + upTo + u')';
        // The first limit that holds decides: an age of 30 is no longer below 30 and falls under
        // 30-60, 150 goes to the last slab, and a negative age gives an empty text.
        const QString slab = u", CASE WHEN "_qs + age + u" < 0 THEN '' WHEN "_qs + age + u" < 30 THEN '  0-30' WHEN "_qs +
                             age + u" < 60 THEN '  30-60' WHEN "_qs + age + u" < 90 THEN '  60-90' WHEN "_qs + age +
                             u" < 120 THEN '  90-120' WHEN "_qs + age + u" < 150 THEN '  120-150' ELSE '  >150' END AS AgeSlab"_qs;
        // The report's query becomes the derived table XXXX, so that the age can be computed from
        // its output columns. The order stands outside, where it applies to the final rows.
        const QString plainSource = mapBrackets(u"Select XXXX.*, "_qs + age + u" AS AgeText"_qs + (k.slab ? slab : QString()) +
                                                u" from ("_qs + query + u") XXXX "_qs + k.ordering);
        const double plainMs = plainRunMs(k.id, plainSource, u"AgeText"_qs, runs, plainPages);
        const QString what = k.id + u": "_qs;
        bench::printFigure(name, what + u"bare query"_qs, bareMs, u"ms"_qs);
        bench::printFigure(name, what + u"composed query"_qs, composedMs, u"ms"_qs);
        bench::printFigure(name, what + u"GetReport to the end"_qs, getMs, u"ms"_qs);
        bench::printFigure(name, what + u"plain run without hooks"_qs, plainMs, u"ms"_qs);
        bench::printFigure(name, what + u"pages"_qs, pages, QString());
        bench::printFigure(name, what + u"pages of the plain run"_qs, plainPages, QString());
        bench::printRatio(name, what + u"composed / bare"_qs, composedMs / bareMs);
        bench::printRatio(name, what + u"GetReport / plain run"_qs, getMs / plainMs);
        // Counts on every backend, not just SQLite: a report without pages would otherwise pass on
        // its short time.
        if (pages < 1) {
            std::fprintf(stderr, "%s: %s made no pages\n", qPrintable(name), qPrintable(k.id));
            met = false;
        }
        if (b == Backend::SQLite) {
            // The first two limits are ratios of times taken in this same run, so they move with
            // the machine; the last is a fixed time.
            const bool ok = composedMs <= 1.2 * bareMs && getMs <= 1.3 * plainMs && getMs <= k.limitMs;
            bench::printTargets(name, what + u"composed <= 1.2 x bare, GetReport <= 1.3 x plain run, <= %1 s"_qs
                                                 .arg(k.limitMs / 1000),
                                ok);
            met = met && ok;
        }
    }
    return met;
}

// A report of the first data set. The selection names its columns in braces and is used for the
// third query figure.
struct Case {
    QString id;
    QString ordering;
    QString selection;  // one group or party
};

}  // namespace

int main(int argc, char* argv[])
{
    // Must be set before QApplication is constructed, which picks the platform then. A platform
    // already given in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    bench::printHeader(QStringLiteral("Compiled reports: %1 customers in %2 groups, %3 invoices of %4 lines")
                           .arg(kParties)
                           .arg(kGroups)
                           .arg(kInvoices)
                           .arg(kLinesPer));
    const int runs = bench::size(3, 1);
    const QList<Case> cases{
        {u"OvikRS211008"_qs, u" Order By AbsPos, [Customer Name]"_qs, u"{GroupName} = 'G7'"_qs},
        {u"OvikRS211002"_qs, u" Order by [Party Name]"_qs, u"{[Party Name]} = 'Party 7'"_qs}};
    reports::dispatch::CompanyTexts company;
    company.CompanyName = u"Ravi's Traders"_qs;
    const QString params = reports::dispatch::libraryParams(company, QDate(2026, 6, 15));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        // A backend that isn't available is passed over and doesn't count as a missed target.
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        const QString name = env.backendName();
        YearSchema::apply(c);
        fill(c);
        for (const Case& k : cases) {
            const QString query = layout(k.id)->findControl(u"DataControl1")->get(u"Source").toString();
            const QString bare = mapBrackets(query + k.ordering);
            // WrapQuery takes the selection from these shared parameters, so the order matters:
            // clear and compose the whole report, then set the selection and compose again.
            reportParams().selection.clear();
            const QString composed = mapBrackets(WrapQuery(query, k.ordering));
            reportParams().selection = k.selection;
            const QString one = mapBrackets(WrapQuery(query, k.ordering));
            const double bareMs = bench::bareReadMs(c, bare, {}, runs);
            const double composedMs = bench::bareReadMs(c, composed, {}, runs);
            const double oneMs = bench::bareReadMs(c, one, {}, runs);
            if (b == Backend::SQLite) bench::printPlan(c, composed, {});
            int pages = 0, plainPages = 0;
            const double getMs = getReportMs(k.id, params, runs, pages);
            // The same layout over the same rows; the tree's two indented
            // texts come with the rows, so both runs print the same.
            const QString plainSource =
                k.id == u"OvikRS211008"
                    ? mapBrackets(u"Select XXXX.*, SUBSTR('                  ', 1, 6 * LevelNo) || [Group] AS LGrpName, "
                                  "SUBSTR('                  ', 1, 6 * LevelNo) || [Customer Name] AS LCustName from ("_qs +
                                  query + u") XXXX "_qs + k.ordering)
                    : composed;
            // The empty age field leaves the layout's bindings as they are; just the ageing
            // reports have txtAge bound.
            const double plainMs = plainRunMs(k.id, plainSource, QString(), runs, plainPages);
            const QString what = k.id + u": "_qs;
            bench::printFigure(name, what + u"bare query"_qs, bareMs, u"ms"_qs);
            bench::printFigure(name, what + u"composed, no selection"_qs, composedMs, u"ms"_qs);
            bench::printFigure(name, what + u"composed, one group"_qs, oneMs, u"ms"_qs);
            bench::printFigure(name, what + u"GetReport to the end"_qs, getMs, u"ms"_qs);
            bench::printFigure(name, what + u"plain run without hooks"_qs, plainMs, u"ms"_qs);
            bench::printFigure(name, what + u"pages"_qs, pages, QString());
            bench::printRatio(name, what + u"composed / bare"_qs, composedMs / bareMs);
            bench::printRatio(name, what + u"GetReport / plain run"_qs, getMs / plainMs);
            bench::printFigure(name, what + u"pages of the plain run"_qs, plainPages, QString());
            if (pages < 1) {
                std::fprintf(stderr, "%s: %s made no pages\n", qPrintable(name), qPrintable(k.id));
                met = false;
            }
            if (b == Backend::SQLite) {
                bool ok = composedMs <= 1.2 * bareMs && getMs <= 1.3 * plainMs;
                // Only the tree has a limit in absolute time; the statement is held to the two
                // ratios.
                if (k.id == u"OvikRS211008") ok = ok && getMs <= 2000;
                bench::printTargets(name, what + u"composed <= 1.2 x bare, GetReport <= 1.3 x plain run"_qs +
                                              (k.id == u"OvikRS211008" ? u", <= 2 s"_qs : QString()),
                                    ok);
                met = met && ok;
            }
        }
        // The call stands first because && stops at a false left side: with met in front, one
        // missed target would skip the ageing reports.
        met = benchAgeing(env, runs) && met;
    }
    // At the quick size the status is 0 whatever was missed, so only a full run can fail.
    return met || bench::quick() ? 0 : 1;
}
