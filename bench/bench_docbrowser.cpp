// The document browser over 300,000 documents, 100,000 of one type: from a
// click on the type to its first rows, beside the bare query of those rows;
// and a list definition limited to one month of dates, with its plan. The
// lists are the seeded ones: the full number from DOCs, the date, the party
// or else the account by name. The bare side is the hand-written statement
// of that page: the same rows, columns, order and page size. Each click is
// timed twice: the type's first in the window, and shown before (its list
// definition kept).
#include "BenchHarness.h"
#include "RunState.h"
#include "Session.h"
#include "ShellLogic.h"
#include "YearSchema.h"
#include "YearTemplate.h"
#include "DocumentBrowser.h"
#include "Lists.h"
#include "frmTrans.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>
#include <QTextStream>

using namespace ovik;

namespace {

constexpr int kShownRows = 20;
// Both sides alike: the best of this many runs.
const int kRuns = bench::size(10, 1);

QTreeWidgetItem* node(frmTrans* w, const QString& key)
{
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
        if ((*it)->data(0, frmTrans::KeyRole).toString() == key) return *it;
    return nullptr;
}

void say(const QString& line)
{
    QTextStream out(stdout);
    out << "    " << line << "\n";
    out.flush();
}

void printPlan(const DbConn& c, Backend b, const QString& sql, const QVariantList& binds)
{
    // The plan of the first page; the server plans it with the values in.
    QString text = sql;
    text.replace(QStringLiteral("LIMIT ? OFFSET ?"), QStringLiteral("LIMIT %1 OFFSET %2").arg(binds.value(0).toInt()).arg(binds.value(1).toInt()));
    QSqlQuery q = c.exec((b == Backend::SQLite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + text);
    const int col = b == Backend::SQLite ? q.record().count() - 1 : 0;
    while (q.next()) say(QStringLiteral("plan: ") + q.value(col).toString());
}

// The hand-written statement of what the list shows: the same rows, columns,
// order and page size.
QString bareSql(const QString& type, const QString& dateCondition)
{
    return QStringLiteral("SELECT d.TabSrNo, d.FDocNo, d.DocDate, COALESCE(p.Name, a.Name) "
                          "FROM DOCs d LEFT JOIN TAB_Parties p ON p.TabSrNo = d.PartyID "
                          "LEFT JOIN TAB_AccMst a ON a.TabSrNo = d.ACCID WHERE d.DocSName = '") +
           type + u'\'' + dateCondition + QStringLiteral(" ORDER BY d.DocDate DESC, d.TabSrNo LIMIT ? OFFSET ?");
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int kTypeRows = bench::size(100000, 1000);
    const int kRows = 3 * kTypeRows;
    bench::printHeader(QStringLiteral("Document browser: %1 documents of one type among %2").arg(kTypeRows).arg(kRows));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        // The shipped rows give the list fields; the types are the bench's own.
        c.executeBatch(YearTemplate::rowsScript());
        c.exec(QStringLiteral("DELETE FROM DOCMST"));
        c.exec(QStringLiteral("DELETE FROM DOCHeads"));
        c.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (1, 'SALES', 'Sales', 1, 2)"));
        const QStringList types = {QStringLiteral("BIG"), QStringLiteral("OTH1"), QStringLiteral("OTH2")};
        for (int t = 0; t < types.size(); ++t) {
            c.exec(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocEnable, DocNoSepChar) "
                                  "VALUES (?, 'SALES', 'II', ?, ?, 1, '/')"),
                   {t + 1, types[t], types[t]});
            c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, ?, '111')"),
                   {t + 1});
        }
        // 500 parties; a document of party 0 names its account instead, the
        // new year's "Cash" (1).
        c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                              "INSERT INTO TAB_Parties (TabSrNo, PartyType, Name) SELECT i, 'C', 'Party ' || i FROM n"));
        // Dates over a year, the types interleaved, the numbers with a prefix.
        const QString date = b == Backend::SQLite ? QStringLiteral("date('2026-04-01', '+' || (i % 365) || ' days')")
                                                  : QStringLiteral("DATE '2026-04-01' + (i % 365)");
        c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNoSepChar, DocNo, DocDate, PartyID, ACCID, Version) "
                              "SELECT i, CASE i % 3 WHEN 0 THEN 'BIG' WHEN 1 THEN 'OTH1' ELSE 'OTH2' END, 'S', '/', "
                              "CAST(i AS VARCHAR(10)), %2, i % 500, 1, 1 FROM n")
                   .arg(kRows)
                   .arg(date));
        // BIG and OTH1 list as a seeded type does; OTH1's definition holds one month.
        for (const QString& list : {QStringLiteral("BIG"), QStringLiteral("OTH1")}) {
            c.exec(QStringLiteral("INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) "
                                  "SELECT ?, LstIDFld, MaxFldCount FROM AutoListPrp WHERE LstName = 'II'"),
                   {list});
            c.exec(QStringLiteral("INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo) "
                                  "SELECT ?, ColName, FLDID, ColCaption, IsVisible, Alignment, ColWidth, OrderBy, ColNo "
                                  "FROM AutoLists WHERE lstName = 'II'"),
                   {list});
        }
        c.exec(QStringLiteral("UPDATE AutoLists SET WhereClause2 = '>= ''2026-05-01'' AND TAB_DOCHdr.DocDate < ''2026-06-01''' "
                              "WHERE lstName = 'OTH1' AND ColName = 'DocDate'"));
        c.exec(QStringLiteral("ANALYZE"));

        shell::Session& s = shell::Session::instance();
        s.signIn({1, QStringLiteral("Bench"), QStringLiteral("111111111")});
        s.openCompany(shell::YearEntry{.fyid = 1});
        s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
        frmTrans* w = frmTrans::open({});
        QTreeWidgetItem* head = node(w, QStringLiteral("SALES"));
        const QString n = env.backendName();

        // Best of kRuns, the head clicked first (untimed). Cold: the window
        // activated on the head beforehand, so the type's list definition is
        // read again; warm: a type shown before in the window's life.
        auto clickToRows = [&](const QString& type, bool cold) {
            double best = 1e9;
            for (int run = 0; run < kRuns; ++run) {
                w->TreeItems_NodeClick(head);
                if (cold) w->Form_Activate();
                QElapsedTimer t;
                t.start();
                w->TreeItems_NodeClick(node(w, type));
                // The first rows' texts as the view draws them.
                const int cols = w->model()->columnCount();
                for (int r = 0; r < kShownRows && r < w->model()->rowCount(); ++r)
                    for (int k = 1; k < cols; ++k) w->model()->data(w->model()->index(r, k)).toString();
                best = std::min(best, t.nsecsElapsed() / 1e6);
            }
            return best;
        };
        // The bare statement run as a page is: prepared, the page size and
        // offset bound, every value of every row read.
        auto bare = [&](const QString& sql) {
            return bench::bareReadMs(c, sql, {masters::PagedModel::kPageSize, 0}, kRuns);
        };
        auto compare = [&](const QString& what, const QString& type, const QString& sql) {
            const double cold = clickToRows(type, true);
            const double warm = clickToRows(type, false);
            const double bareMs = bare(sql);
            QVariantList binds;
            const QString pageSql = w->model()->query().pageSql(&binds);
            binds << masters::PagedModel::kPageSize << 0;
            say(QStringLiteral("list: rights, list definition, first page of %1 rows, texts of the first %2 rows:")
                    .arg(masters::PagedModel::kPageSize)
                    .arg(kShownRows));
            say(QStringLiteral("  ") + pageSql);
            printPlan(c, b, pageSql, binds);
            say(QStringLiteral("bare: the same page, every value read:"));
            say(QStringLiteral("  ") + sql);
            printPlan(c, b, sql, binds);
            bench::printFigure(n, what + QStringLiteral(", first in the window"), cold, QStringLiteral("ms"));
            bench::printFigure(n, what + QStringLiteral(", shown before"), warm, QStringLiteral("ms"));
            bench::printFigure(n, what + QStringLiteral(", bare query"), bareMs, QStringLiteral("ms"));
            bench::printRatio(n, what + QStringLiteral(" first / bare"), cold / bareMs);
            bench::printRatio(n, what + QStringLiteral(" shown before / bare"), warm / bareMs);
        };

        compare(QStringLiteral("click on the type to its first rows"), QStringLiteral("BIG"), bareSql(QStringLiteral("BIG"), {}));
        if (qEnvironmentVariableIsSet("OVIK_BENCH_PARTS")) {
            auto part = [&](const char* what, const std::function<void()>& f) {
                bench::printFigure(n, QLatin1String(what), bench::timeMs(f, 20), QStringLiteral("ms"));
            };
            part("grant", [&] { shell::DocTypeGrant(c, 1, 1, QStringLiteral("BIG")); });
            {
                // The texts of the first rows as the view first asks for them.
                double best = 1e9;
                for (int run = 0; run < 20; ++run) {
                    w->TreeItems_NodeClick(head);
                    w->TreeItems_NodeClick(node(w, QStringLiteral("BIG")));
                    QElapsedTimer t;
                    t.start();
                    const int cols = w->model()->columnCount();
                    for (int r = 0; r < kShownRows && r < w->model()->rowCount(); ++r)
                        for (int k = 1; k < cols; ++k) w->model()->data(w->model()->index(r, k)).toString();
                    best = std::min(best, t.nsecsElapsed() / 1e6);
                }
                bench::printFigure(n, QStringLiteral("texts of the first rows"), best, QStringLiteral("ms"));
            }
            part("rows query", [&] { documents::DocumentRows(c, QStringLiteral("BIG")); });
            part("columns", [&] { documents::DocumentListColumns(c, QStringLiteral("BIG")); });
            part("list text", [&] { modData::CreateListQry(c, QStringLiteral("BIG"), QStringLiteral("TAB_DOCHdr.DocSName = 'BIG'")); });
            masters::PagedQuery pq = documents::DocumentRows(c, QStringLiteral("BIG"));
            part("page", [&] { pq.page(0, masters::PagedModel::kPageSize); });
            // Where the page's time goes: its statement on each connection,
            // the bare one on the list's read-only connection.
            QVariantList binds;
            const QString pageSql = pq.pageSql(&binds);
            binds << masters::PagedModel::kPageSize << 0;
            auto readAll = [](const DbConn& on, const QString& sql, const QVariantList& bound) {
                QSqlQuery q = on.exec(sql, bound);
                const int cols = q.record().count();
                while (q.next())
                    for (int k = 0; k < cols; ++k) q.value(k);
            };
            const DbConn ro = readOnlyCompanion(c);
            part("page statement, company connection", [&] { readAll(c, pageSql, binds); });
            part("page statement, read-only connection", [&] { readAll(ro, pageSql, binds); });
            part("bare statement, read-only connection", [&] { readAll(ro, bareSql(QStringLiteral("BIG"), {}), {masters::PagedModel::kPageSize, 0}); });
            // The same page read whole, without taking its keys first.
            masters::PagedQuery plain = pq;
            plain.setUniqueKey(false);
            QVariantList plainBinds;
            const QString plainSql = plain.pageSql(&plainBinds);
            plainBinds << masters::PagedModel::kPageSize << 0;
            part("page statement, rows read whole", [&] { readAll(ro, plainSql, plainBinds); });
        }
        compare(QStringLiteral("one month's list"), QStringLiteral("OTH1"),
                bareSql(QStringLiteral("OTH1"), QStringLiteral(" AND d.DocDate >= '2026-05-01' AND d.DocDate < '2026-06-01'")));
        delete w;
        s.signOut();
    }
    return 0;
}
