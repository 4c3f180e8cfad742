// The document browser over 300,000 documents, 100,000 of one type: from a
// click on the type to its first rows, beside the bare query of those rows;
// and a list definition limited to one month of dates, with its plan.
#include "BenchHarness.h"
#include "CatalogueBuilder.h"
#include "RunState.h"
#include "Session.h"
#include "ShellLogic.h"
#include "YearSchema.h"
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

QTreeWidgetItem* node(frmTrans* w, const QString& key)
{
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
        if ((*it)->data(0, frmTrans::KeyRole).toString() == key) return *it;
    return nullptr;
}

void printPlan(const DbConn& c, Backend b, const QString& sql, const QVariantList& binds)
{
    QTextStream out(stdout);
    // The plan of the first page; the server plans it with the values in.
    QString text = sql;
    text.replace(QStringLiteral("LIMIT ? OFFSET ?"), QStringLiteral("LIMIT %1 OFFSET %2").arg(binds.value(0).toInt()).arg(binds.value(1).toInt()));
    QSqlQuery q = c.exec((b == Backend::SQLite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + text);
    const int col = b == Backend::SQLite ? q.record().count() - 1 : 0;
    while (q.next()) out << "    plan: " << q.value(col).toString() << "\n";
    out.flush();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    constexpr int kTypeRows = 100000;
    constexpr int kRows = 300000;
    bench::printHeader(QStringLiteral("Document browser: %1 documents of one type among %2").arg(kTypeRows).arg(kRows));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        c.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (1, 'SALES', 'Sales', 1, 2)"));
        const QStringList types = {QStringLiteral("BIG"), QStringLiteral("OTH1"), QStringLiteral("OTH2")};
        for (int t = 0; t < types.size(); ++t) {
            c.exec(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocEnable) "
                                  "VALUES (?, 'SALES', 'II', ?, ?, 1)"),
                   {t + 1, types[t], types[t]});
            c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, ?, '111')"),
                   {t + 1});
        }
        // Dates over a year, the types interleaved.
        const QString date = b == Backend::SQLite ? QStringLiteral("date('2026-04-01', '+' || (i % 365) || ' days')")
                                                  : QStringLiteral("DATE '2026-04-01' + (i % 365)");
        c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNo, DocDate, PartyID, ACCID, Version) "
                              "SELECT i, CASE i % 3 WHEN 0 THEN 'BIG' WHEN 1 THEN 'OTH1' ELSE 'OTH2' END, "
                              "CAST(i AS VARCHAR(10)), %2, i % 500, 1, 1 FROM n")
                   .arg(kRows)
                   .arg(date));
        if (b == Backend::PostgreSQL) c.exec(QStringLiteral("ANALYZE TAB_DOCHdr"));
        else c.exec(QStringLiteral("ANALYZE"));

        test::CatalogueBuilder cb(c);
        cb.field({.id = 20001, .tab = "DOCHdr", .name = "DocNo", .type = "TEXT"});
        cb.field({.id = 20002, .tab = "DOCHdr", .name = "DocDate", .type = "DATE"});
        cb.field({.id = 20003, .tab = "DOCHdr", .name = "PartyID", .type = "INT"});
        for (const QString& list : {QStringLiteral("BIG"), QStringLiteral("OTH1")}) {
            cb.list(list, QStringLiteral("TAB_DOCHdr.TABSrNo"));
            cb.column({.list = list, .colName = "DocNo", .fldId = 20001, .caption = "Doc. No.", .colNo = 1});
            cb.column({.list = list, .colName = "DocDate", .fldId = 20002, .caption = "Date", .colNo = 2, .orderBy = -1});
            cb.column({.list = list, .colName = "PartyID", .fldId = 20003, .caption = "Party", .colNo = 3});
        }
        // OTH1's definition: one month.
        c.exec(QStringLiteral("UPDATE AutoLists SET WhereClause2 = '>= ''2026-05-01'' AND TAB_DOCHdr.DocDate < ''2026-06-01''' "
                              "WHERE lstName = 'OTH1' AND ColName = 'DocDate'"));

        shell::Session& s = shell::Session::instance();
        s.signIn({1, QStringLiteral("Bench"), QStringLiteral("111111111")});
        s.openCompany(shell::YearEntry{.fyid = 1});
        s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
        frmTrans* w = frmTrans::open({});
        QTreeWidgetItem* head = node(w, QStringLiteral("SALES"));
        const QString n = env.backendName();

        // Best of five: the head first (untimed), then the type.
        auto clickToRows = [&](const QString& type) {
            double best = 1e9;
            for (int run = 0; run < 5; ++run) {
                w->TreeItems_NodeClick(head);
                QElapsedTimer t;
                t.start();
                w->TreeItems_NodeClick(node(w, type));
                // The first rows as the view draws them.
                for (int r = 0; r < 20 && r < w->model()->rowCount(); ++r)
                    w->model()->data(w->model()->index(r, 2)).toString();
                best = std::min(best, t.nsecsElapsed() / 1e6);
            }
            return best;
        };
        auto bare = [&](const QString& sql) {
            return bench::timeMs(
                [&] {
                    QSqlQuery q = c.exec(sql);
                    while (q.next()) q.value(0);
                },
                5);
        };

        const double click = clickToRows(QStringLiteral("BIG"));
        if (qEnvironmentVariableIsSet("OVIK_BENCH_PARTS")) {
            auto part = [&](const char* what, const std::function<void()>& f) {
                bench::printFigure(n, QLatin1String(what), bench::timeMs(f, 20), QStringLiteral("ms"));
            };
            part("grant", [&] { shell::DocTypeGrant(c, 1, 1, QStringLiteral("BIG")); });
            part("rows query", [&] { documents::DocumentRows(c, QStringLiteral("BIG")); });
            part("columns", [&] { documents::DocumentListColumns(c, QStringLiteral("BIG")); });
            part("list text", [&] { modData::CreateListQry(c, QStringLiteral("BIG"), QStringLiteral("TAB_DOCHdr.DocSName = 'BIG'")); });
            masters::PagedQuery pq = documents::DocumentRows(c, QStringLiteral("BIG"));
            part("page", [&] { pq.page(0, 100); });
        }
        const double bareBig = bare(QStringLiteral("SELECT TABSrNo, DocNo, DocDate, PartyID FROM TAB_DOCHdr WHERE DocSName = 'BIG' "
                                                   "ORDER BY DocDate DESC, TABSrNo LIMIT 100"));
        bench::printFigure(n, QStringLiteral("click on the type to its first rows"), click, QStringLiteral("ms"));
        bench::printRatio(n, QStringLiteral("click / bare query of those rows"), click / bareBig);
        QVariantList binds;
        QString sql = w->model()->query().pageSql(&binds);
        binds << 100 << 0;
        printPlan(c, b, sql, binds);

        const double month = clickToRows(QStringLiteral("OTH1"));
        const double bareMonth = bare(QStringLiteral("SELECT TABSrNo, DocNo, DocDate, PartyID FROM TAB_DOCHdr WHERE DocSName = 'OTH1' "
                                                     "AND DocDate >= '2026-05-01' AND DocDate < '2026-06-01' "
                                                     "ORDER BY DocDate DESC, TABSrNo LIMIT 100"));
        bench::printFigure(n, QStringLiteral("one month's list"), month, QStringLiteral("ms"));
        bench::printRatio(n, QStringLiteral("one month / bare indexed query"), month / bareMonth);
        binds.clear();
        sql = w->model()->query().pageSql(&binds);
        binds << 100 << 0;
        printPlan(c, b, sql, binds);
        delete w;
        s.signOut();
    }
    return 0;
}
