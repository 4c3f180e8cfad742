// The shipped statements over a busy year made from the year template:
// 1,000 accounts in 10 groups, 500,000 documents of two postings each
// (1,000,000 postings over the year), one account on 100,000 of them.
// Each statement as the dispatch runs it: built from its stored rows, its
// placeholders given the dialog's literals, the statement edited, then run.
// Printed: the trial balance's bare aggregate (each account's balance as on
// the year's end: all its postings less those of later documents) and the
// trial balance run to its end; the ledger of the
// busy account over the year to its first page, its bare statement and
// its run to the end. Targets on SQLite: the trial balance ≤ 1.5 × its
// bare aggregate and ≤ 2 s; the ledger's first page ≤ 300 ms.
#include "ARBuilder.h"
#include "BenchHarness.h"
#include "Db.h"
#include "ReportDispatch.h"
#include "ReportListing.h"
#include "RunState.h"
#include "SqlText.h"
#include "Statements.h"
#include "Transaction.h"
#include "engine/ReportRun.h"
#include "modReport.h"
#include "model/Control.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace ovik;
using namespace ovik::reports;

namespace {

const int kDocs = bench::size(500000, 5000);
const int kBusy = bench::size(100000, 1000);  // the busy account's postings
constexpr int kAccounts = 1000;
const QString kYearEnd = QStringLiteral("'2027-03-31'");

void fill(const DbConn& c)
{
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    TransactionScope tx(c);
    c.exec(n.arg(kAccounts) + QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, "
                                             "IsSystemAccount, Status, AccGroup) SELECT 1000 + i, '', 'Account ' || i, "
                                             "'Asset', 'Customer', 'N', 'ACTIVE', 'Group ' || (i % 10) FROM n"));
    c.exec(n.arg(10) + QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, "
                                      "GroupSrNo) SELECT 100 + i, 'Accounts', 'Group ' || (i - 1), '1' || (i + 10), "
                                      "NULL, 1, 10 + i FROM n"));
    c.exec(n.arg(kDocs) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                         "DocNoSepChar, DocDate, Version, ACCID) SELECT i, 'JV', '', i, '', '/', %1, 1, "
                                         "1001 FROM n")
                             .arg(bench::dayOfYear(c.backend(), QStringLiteral("i"))));
    // Document i: a debit to the busy account (1001) for the first kBusy,
    // else to one of the others, and the credit to another.
    c.exec(n.arg(kDocs) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                         "AccID, AccSign) SELECT 'JV', i, 0, '', 0, '', 100 + i % 97, CASE WHEN i <= %1 "
                                         "THEN 1001 ELSE 1002 + i % 999 END, 'Dr' FROM n")
                             .arg(kBusy));
    c.exec(n.arg(kDocs) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                         "AccID, AccSign) SELECT 'JV', i, 1, '', 0, 'Line', 100 + i % 97, "
                                         "1002 + (i * 7) % 999, 'Cr' FROM n"));
    tx.commit();
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "TAB_AccMst", "Groups"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// The statement as the dispatch runs it, the values as the dialog's literals.
std::unique_ptr<rk::Report> prepared(qint32 id, const dispatch::ParamRows& values)
{
    auto r = std::make_unique<rk::Report>();
    ARBuilder().BuildMain(*r, id);
    r->set(u"ShowParameterUI", false);
    dispatch::ParamsResolver resolver(values);
    dispatch::prepareDesignedRun(*r, resolver, QString(), id);
    return r;
}

// What a run of a statement made.
struct Ran {
    int pages = 0;
    int accounts = 0;  // "Account n" printed
};
int printedAccounts(const rk::PageDocument& doc)
{
    int n = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const rk::PageItem& it : doc.page(p).items)
            if (it.controlName == u"txtAccount" && it.text.startsWith(u"Account ")) ++n;
    return n;
}

// A statement prepared and run to its end (maxPages 0) or to that many pages.
Ran runOf(qint32 id, const dispatch::ParamRows& values, int maxPages)
{
    auto r = prepared(id, values);
    rk::ReportRun run(*r);
    run.step(maxPages);
    return {run.document().pageCount(), printedAccounts(run.document())};
}

}  // namespace

int main(int argc, char* argv[])
{
    reportbench::Application<QGuiApplication> app(argc, argv);
    const int runs = bench::size(3, 1);
    bench::printHeader(QStringLiteral("The statements: a trial balance over %1 postings, a ledger of %2 postings to its first page")
                           .arg(2 * kDocs)
                           .arg(kBusy));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        const DbConn c = env.createYear();
        const QString name = env.backendName();
        rs().CurDBName = connectionSpecOf(kCompanyConnection).database;
        fill(c);

        // The trial balance: the aggregate alone, then the whole report.
        const QString sign = QStringLiteral("CASE WHEN P.AccSign = 'Dr' THEN P.Amount ELSE -P.Amount END");
        const QString bare =
            QStringLiteral("SELECT A.AccID, ROUND(A.Bal - COALESCE(L.Bal, 0), 4) FROM (SELECT P.AccID AS AccID, SUM(%1) AS Bal "
                           "FROM ACCPST P GROUP BY P.AccID) A LEFT JOIN (SELECT P.AccID AS AccID, SUM(%1) AS Bal FROM TAB_DOCHdr H "
                           "INNER JOIN ACCPST P ON P.DocID = H.TABSrNo WHERE H.DocDate > %2 GROUP BY P.AccID) L ON L.AccID = A.AccID")
                .arg(sign, kYearEnd);
        const double bareTb = bench::bareReadMs(c, bare, {}, runs);
        const dispatch::ParamRows asOn{{u"AsOnDate"_qs, kYearEnd}};
        Ran tbRun;
        prepared(shipped::TrialBalanceId, asOn);  // the layout's fonts measured once
        const double tb = bench::timeMs([&] { tbRun = runOf(shipped::TrialBalanceId, asOn, 0); }, runs);

        // The ledger of the busy account over the year.
        const dispatch::ParamRows ledger{
            {u"Account"_qs, u"'Account 1'"_qs}, {u"FromDate"_qs, u"'2026-04-01'"_qs}, {u"ToDate"_qs, kYearEnd}};
        const QString statement = prepared(shipped::AccountLedgerId, ledger)
                                      ->section(u"Detail")
                                      .item(u"DataControl1")
                                      .value(rk::PropId::Source)
                                      .toString();
        const double bareLedger = bench::bareReadMs(c, statement, {}, runs);
        Ran firstRun, wholeRun;
        const double first = bench::timeMs([&] { firstRun = runOf(shipped::AccountLedgerId, ledger, 1); }, runs);
        const double whole = bench::timeMs([&] { wholeRun = runOf(shipped::AccountLedgerId, ledger, 0); }, 1);
        const bool firstPage = firstRun.pages >= 1;
        const int ledgerPages = wholeRun.pages, tbPages = tbRun.pages, tbAccounts = tbRun.accounts;

        bench::printFigure(name, u"trial balance: bare aggregate"_qs, bareTb, u"ms"_qs);
        bench::printFigure(name, u"trial balance: built, run to its end (target 2000 ms)"_qs, tb, u"ms"_qs);
        bench::printRatio(name, u"trial balance / bare aggregate (target 1.5)"_qs, tb / bareTb);
        bench::printFigure(name, u"trial balance pages"_qs, tbPages, QString());
        bench::printFigure(name, u"ledger: its bare statement"_qs, bareLedger, u"ms"_qs);
        bench::printFigure(name, u"ledger: built, to its first page (target 300 ms)"_qs, first, u"ms"_qs);
        bench::printFigure(name, u"ledger: run to its end"_qs, whole, u"ms"_qs);
        bench::printFigure(name, u"ledger pages"_qs, ledgerPages, QString());
        if (tbAccounts != kAccounts || !firstPage || ledgerPages < 2) {
            std::fprintf(stderr, "%s: the statements did not print what the year holds (%d accounts, %d ledger pages)\n",
                         qPrintable(name), tbAccounts, ledgerPages);
            met = false;
        }
        if (b == Backend::SQLite) {
            const bool ok = tb <= 1.5 * bareTb && tb <= 2000 && first <= 300;
            bench::printTargets(name, u"trial balance <= 1.5 x bare and <= 2 s; ledger's first page <= 300 ms"_qs, ok);
            met = met && ok;
        }
    }
    return met || bench::quick() ? 0 : 1;
}
