// The pick list and the master list over a 100,000-row master: opening,
// each keystroke's narrowing and frmMaster's opening, beside the bare
// indexed query of the same first page.
#include "BenchHarness.h"
#include "CatalogueBuilder.h"
#include "FormKit.h"
#include "Session.h"
#include "YearSchema.h"
#include "dlgFlyList.h"
#include "frmMaster.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>

using namespace ovik;

namespace {

// Steps through every row without reading its values, so the time covers the fetching of the whole
// page and not just the start of the statement.
void bare(const DbConn& c, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = c.exec(sql, binds);
    while (q.next()) {
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt chooses its platform plugin when the application object is built, so this must come
    // first. It replaces any value already set, and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int kRows = bench::size(100000, 2000);
    bench::printHeader(QStringLiteral("Pick list and master list over %1 rows").arg(kRows));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        test::CatalogueBuilder cat(c);
        cat.recordTable(QStringLiteral("Items"), {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Cat nvarchar(25)")});
        c.exec(QStringLiteral("CREATE INDEX IX_Items_Name ON TAB_Items (Name)"));
        // The names are distinct and out of step with the ids: 7919 and 100003 share no factor and
        // i stays below 100003, so no remainder repeats. Row 1 becomes 'Item 7919' and row 13
        // becomes 'Item 2944' (102947 - 100003). Every name starts with "Item ", so the keystrokes
        // typed below never empty the list.
        c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO TAB_Items (TabSrNo, Name, Cat) SELECT i, 'Item ' || CAST(i * 7919 % 100003 AS VARCHAR(10)), "
                              "'G' || CAST(i % 10 AS VARCHAR(10)) FROM n")
                   .arg(kRows));
        // Gives PostgreSQL's planner statistics on the rows just inserted, so that its plans do
        // not rest on guesses about a new table.
        if (b == Backend::PostgreSQL) c.exec(QStringLiteral("ANALYZE TAB_Items"));
        cat.field({.id = 1, .tab = "Items", .name = "Name", .type = "TEXT"});
        cat.field({.id = 2, .tab = "Items", .name = "Cat", .type = "TEXT"});
        cat.list(QStringLiteral("Items"), QStringLiteral("TAB_Items.TabSrNo"));
        cat.column({.list = "Items", .colName = "Name", .fldId = 1, .caption = "Item Name", .colNo = 1, .orderBy = 1});
        cat.column({.list = "Items", .colName = "Cat", .fldId = 2, .caption = "Category", .colNo = 2});
        c.exec(QStringLiteral("INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible) VALUES ('Items', 'Items', 'Items', 1, 1)"));

        const QString query = QStringLiteral("SELECT TabSrNo, Name FROM TAB_Items ORDER BY Name");
        const QString barePage = QStringLiteral("SELECT TabSrNo, Name FROM TAB_Items ORDER BY Name, TabSrNo LIMIT 100");
        // A prefix search written as a range, which an index on Name can serve: for "It" the names
        // from "It" up to, but not including, "It" followed by U+FFFF.
        const QString bareNarrow = QStringLiteral("SELECT TabSrNo, Name FROM TAB_Items WHERE Name >= ? AND Name < ? "
                                                  "ORDER BY Name, TabSrNo LIMIT 100");
        FlyListRequest r;
        r.strFormName = QStringLiteral("frmBench");
        r.strFldName = QStringLiteral("txtItem");
        r.strQuery = query;
        r.intSelColNo = 1;
        r.HidePKCol = true;

        masters::FlyListWindow window;
        QList<double> keys;
        double openMs = 0;
        QElapsedTimer t;
        // This callback drives the dialog in place of a user. It captures locals of this loop by
        // reference, so it has to be taken out again before they go out of scope.
        shell::setDialogRunner([&](QDialog& d) {
            // The clock was started just before pick, so the reading on entry here is the time
            // until the dialog was ready to run.
            openMs = t.nsecsElapsed() / 1e6;
            // The cast is unchecked and holds because pick is the only call made while this runner
            // is installed.
            auto& f = static_cast<dlgFlyList&>(d);
            const QString typed = QStringLiteral("Item");
            for (const QChar ch : typed) {
                QElapsedTimer k;
                k.start();
                // Each pass adds one character, so the box goes through "I", "It", "Ite" and
                // "Item", and each change gets its own time.
                f.txtVal->setText(f.txtVal->text() + ch);
                keys << k.nsecsElapsed() / 1e6;
            }
            f.cmdCancel->click();
            return f.result();
        });
        double bestOpen = 1e9, bestBareOpen = 1e9;
        // One best time for each character of "Item"; the size must follow the length of the typed
        // text.
        QList<double> bestKeys(4, 1e9);
        for (int run = 0; run < 3; ++run) {
            // Without this the times of an earlier run would stay in front, and the indexes 0 to 3
            // below would read them again.
            keys.clear();
            t.start();
            window.pick(r);
            bestOpen = std::min(bestOpen, openMs);
            for (int i = 0; i < 4; ++i) bestKeys[i] = std::min(bestKeys[i], keys[i]);
            bestBareOpen = std::min(bestBareOpen, bench::timeMs([&] { bare(c, barePage, {}); }));
        }
        const QString p = QStringLiteral("Item");
        double bareKey = 1e9;
        for (int i = 1; i <= 4; ++i) {
            const QString prefix = p.left(i);
            // Keeps the fastest of the four prefixes, so the worst keystroke is later held against
            // the best bare page, the stricter comparison.
            bareKey = std::min(bareKey, bench::timeMs([&] { bare(c, bareNarrow, {prefix, prefix + u'\xffff'}); }, 3));
        }
        double mean = 0, worst = 0;
        for (double k : bestKeys) {
            mean += k / 4;
            worst = std::max(worst, k);
        }
        // Removed before frmMaster is opened, as the runner expects a dlgFlyList.
        shell::setDialogRunner({});

        double masterMs = 1e9;
        // The window is deleted inside the timing, so the figure covers its closing as well as its
        // opening.
        for (int run = 0; run < 3; ++run)
            masterMs = std::min(masterMs, bench::timeMs([&] { delete frmMaster::open({{QStringLiteral("strMSTName"), QStringLiteral("Items")}}); }));

        const QString be = env.backendName();
        bench::printFigure(be, QStringLiteral("pick list opening"), bestOpen, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("bare first page"), bestBareOpen, QStringLiteral("ms"));
        // The floor of 0.001 ms keeps the ratio from dividing by zero when the bare query is too
        // quick to measure.
        bench::printRatio(be, QStringLiteral("opening / bare"), bestOpen / std::max(bestBareOpen, 0.001));
        bench::printFigure(be, QStringLiteral("keystroke narrowing, mean"), mean, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("keystroke narrowing, worst"), worst, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("bare narrowed page"), bareKey, QStringLiteral("ms"));
        bench::printRatio(be, QStringLiteral("worst keystroke / bare"), worst / std::max(bareKey, 0.001));
        bench::printFigure(be, QStringLiteral("frmMaster opening"), masterMs, QStringLiteral("ms"));
        bench::printRatio(be, QStringLiteral("frmMaster / bare"), masterMs / std::max(bestBareOpen, 0.001));
        // The limits apply to what is left after the bare query is taken off: an opening of 120 ms
        // beside a bare page of 30 ms counts as 90 ms and meets the target.
        bench::printTargets(be, QStringLiteral("own work under 100 ms to open, 50 ms per keystroke"),
                            bestOpen - bestBareOpen < 100 && worst - bareKey < 50 && masterMs - bestBareOpen < 100);
    }
    return bench::exitStatus();
}
