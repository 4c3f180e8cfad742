// An item's rates on a year with 10,000 items x 3 units x 10 price
// categories: opening an item as the item dialog loads it, its save beside
// the bare DELETE and INSERTs of its rates and beside the same save on a
// year of 100 items, and the code or name lookup of a switch over 100,000
// items.
#include "BenchHarness.h"
#include "Items.h"
#include "Session.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "dlgItem.h"

#include <QApplication>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::masters;

namespace {

// Times opening, saving and finding items on a large year, with a small year beside it to show
// what table size costs. setUp() fills both years through addItems(), which generates its rows in
// SQL from series(). Saves come from saveOf(), which rereads the item and alters every rate, and
// are timed in turn with bareRates() writing the same rate values. The lookup items are added only
// after the save timings and the rate count, so those see just the items of setUp().
const int kItems = bench::size(10000, 200);
constexpr int kSmallItems = 100;
const int kLookupItems = bench::size(100000, 2000);
const int kRuns = bench::size(20, 2);
const QStringList kUnits{QStringLiteral("Pcs"), QStringLiteral("Box"), QStringLiteral("Kg")};

// Gives a table expression n with one row per number, to be put directly before an INSERT ...
// SELECT. The first row comes before the bound is tested, so from must not exceed to: series(5, 4)
// still yields 5.
QString series(int from, int to)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) ").arg(from).arg(to);
}

// Items from..to with their stock rows; with rates when the year has
// categories and units.
void addItems(const DbConn& c, int from, int to, bool withRates)
{
    TransactionScope tx(c);
    // Item i gets the code C-i and the name Item i, on which the lookups in main() rely, and the
    // accounts 1 and 2 that setUp() inserts.
    c.exec(series(from, to) + QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrDesc, ItemCat, SRegCol, PRegCol, "
                                             "NarrType, Status, SAccID, PAccID) SELECT i, 'C-' || CAST(i AS VARCHAR(10)), "
                                             "'Item ' || CAST(i AS VARCHAR(10)), '', 'G1', '', '', 'I', 'ACTIVE', 1, 2 FROM n"));
    c.exec(series(from, to) + QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) "
                                             "SELECT i, i, 'Pcs', 5 FROM n"));
    // The cross join gives each item a rate for every category and unit: 10 x 3 = 30 rows, so
    // 300,000 for 10,000 items. Categories and units must be in place first, or it inserts
    // nothing.
    if (withRates)
        c.exec(series(from, to) + QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) "
                                                 "SELECT n.i, p.PrcCatID, u.UnitName, 10.25, '' FROM n "
                                                 "CROSS JOIN PrcCats p CROSS JOIN TAB_Units u"));
    tx.commit();
}

// A year with 10 categories (5 customer, 5 supplier), 3 units, two
// accounts and `items` items with every rate.
void setUp(const DbConn& c, int items)
{
    YearSchema::apply(c);
    // Categories 1 to 5 are of type C and 6 to 10 of type S, the two types ReadRates() is asked
    // for.
    for (int i = 1; i <= 10; ++i)
        c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, ?, ?, ?)"),
               {i, i <= 5 ? QStringLiteral("C") : QStringLiteral("S"), i, QStringLiteral("Cat %1").arg(i)});
    for (int u = 0; u < kUnits.size(); ++u)
        c.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName, ConvFactor) "
                              "VALUES (?, ?, ?, 'BASIC', 'NUMBER', '', 0)"),
               {u + 1, kUnits[u], kUnits[u]});
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name) VALUES (1, 'S', 'Sales A/c')"));
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name) VALUES (2, 'P', 'Purchase A/c')"));
    addItems(c, 1, items, true);
    // PostgreSQL plans from collected statistics, which may not cover rows loaded a moment ago;
    // without this the timings could rest on poor plans.
    if (c.backend() == Backend::PostgreSQL)
        for (const char* t : {"TAB_NarrMst", "TAB_ItemMST", "ITEMRates", "PrcCats", "TAB_AccMst"})
            c.exec(QStringLiteral("ANALYZE ") + QLatin1String(t));
}

// What the dialog's load reads of an item.
void openItem(const DbConn& c, qint64 id)
{
    const auto d = ReadItem(c, id);
    if (!d) qFatal("item %lld not found", id);
    AccountName(c, d->sAccId);
    AccountName(c, d->pAccId);
    ReadRates(c, id, QStringLiteral("C"), QStringLiteral("IGS"));
    ReadRates(c, id, QStringLiteral("S"), QStringLiteral("IGP"));
}

// The item's save with every rate changed: 3 units x 5 categories a
// sheet, as the dialog hands them over.
struct Save {
    ItemDetails item;
    QList<RateSheet> sheets;
};
// The item must exist, as the result of ReadItem() is used without a test. Starting from the
// stored sheets keeps their units and categories, and only the values change: round 3 turns every
// rate into 3.5.
Save saveOf(const DbConn& c, qint64 id, int round)
{
    Save s{*ReadItem(c, id),
           {ReadRates(c, id, QStringLiteral("C"), QStringLiteral("IGS")), ReadRates(c, id, QStringLiteral("S"), QStringLiteral("IGP"))}};
    s.item.desc = QStringLiteral("Saved %1").arg(round);
    for (RateSheet& sheet : s.sheets)
        for (RateLine& l : sheet.lines)
            for (Decimal& r : l.rates) r = *Decimal::parse(QStringLiteral("%1.5").arg(round));
    return s;
}

// The same rate rows written bare: one DELETE and the INSERTs.
void bareRates(const DbConn& c, qint64 id, int round)
{
    TransactionScope tx(c);
    c.execute(QStringLiteral("DELETE FROM ITEMRates WHERE ItemID = ?"), {id});
    QSqlQuery ins = c.prepare(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES (?, ?, ?, ?, ?)"));
    // Category ids 1 to 10 and the unit names are those of setUp(), so the item ends with the full
    // set of 30 rates that the next saveOf() reads back.
    for (const QString& u : kUnits)
        for (int cat = 1; cat <= 10; ++cat) c.execPrepared(ins, {id, cat, u, QStringLiteral("%1.5").arg(round), QString()});
    tx.commit();
}

// Keeps the lowest time, since interruptions only add to a run. The run number goes to f so that
// each run can use a different key.
double best(const std::function<void(int)>& f)
{
    double b = 1e9;
    for (int r = 0; r < kRuns; ++r) b = std::min(b, bench::timeMs([&] { f(r); }));
    return b;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Item rates: %1 items x 3 units x 10 categories").arg(kItems));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn small = env.createDatabase(QStringLiteral("SMALL"), QStringLiteral("benchSmall"));
        setUp(small, kSmallItems);
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        setUp(c, kItems);
        const qint64 probe = kItems / 2;

        double openMs = best([&](int) { openItem(c, probe); });
        double dialogMs = 1e9;
        for (int r = 0; r < 5; ++r) {
            // The timing covers the dialog's construction and destruction as well as its load. The
            // id and flgAdd have to be set before Form_Load(), which is called directly without
            // showing the dialog.
            dialogMs = std::min(dialogMs, bench::timeMs([&] {
                dlgItem d;
                d.strMSTSrNo = static_cast<qint32>(probe);
                d.flgAdd = false;
                d.Form_Load();
            }));
        }
        // Saves and bare writes taken in turns, so both meet the same state.
        double saveMs = 1e9, bareMs = 1e9, smallMs = 1e9, smallBareMs = 1e9;
        for (int r = 0; r < kRuns; ++r) {
            // Both saves are prepared before anything is timed. In round 4 the stored rates are
            // 3.5 from the bare write of round 3 and the save makes them 4.5, so each round
            // changes all of them.
            const Save big = saveOf(c, probe, r), little = saveOf(small, kSmallItems / 2, r);
            saveMs = std::min(saveMs, bench::timeMs([&] { SaveItem(c, big.item, false, big.sheets, {}); }));
            bareMs = std::min(bareMs, bench::timeMs([&] { bareRates(c, probe, r); }));
            smallMs = std::min(smallMs, bench::timeMs([&] { SaveItem(small, little.item, false, little.sheets, {}); }));
            smallBareMs = std::min(smallBareMs, bench::timeMs([&] { bareRates(small, kSmallItems / 2, r); }));
        }
        const qint64 rateRows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ITEMRates")).toLongLong();

        addItems(c, kItems + 1, kLookupItems, false);
        // The item table is now ten times the size it had when setUp() gathered statistics.
        if (b == Backend::PostgreSQL) c.exec(QStringLiteral("ANALYZE TAB_NarrMst"));
        const double codeMs = best([&](int r) {
            // The key is in lower case while the stored code starts with a capital C, so a hit
            // needs a match that ignores case. With 100,000 items the runs look for c-60000,
            // c-60001 and so on, all among the items added last.
            if (!FindOtherItem(c, ItemKey::Code, QStringLiteral("c-%1").arg(kLookupItems * 6 / 10 + r), 1)) qFatal("code not found");
        });
        const double nameMs = best([&](int r) {
            if (!FindOtherItem(c, ItemKey::Name, QStringLiteral("ITEM %1").arg(kLookupItems * 7 / 10 + r), 1)) qFatal("name not found");
        });
        // No code starts with none-, so this times a search that finds nothing.
        const double missMs = best([&](int r) { FindOtherItem(c, ItemKey::Code, QStringLiteral("none-%1").arg(r), 1); });

        const QString be = env.backendName();
        bench::printFigure(be, QStringLiteral("rate rows"), static_cast<double>(rateRows), QString());
        bench::printFigure(be, QStringLiteral("opening an item: item, accounts, two rate sheets"), openMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("opening an item in the dialog (Form_Load)"), dialogMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("saving an item with 30 rates"), saveMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("bare DELETE and 30 INSERTs, one transaction"), bareMs, QStringLiteral("ms"));
        // The floor of 0.001 ms keeps a bare time of zero from becoming a division by zero.
        bench::printRatio(be, QStringLiteral("save / bare"), saveMs / std::max(bareMs, 0.001));
        bench::printFigure(be, QStringLiteral("the same save on a year of 100 items"), smallMs, QStringLiteral("ms"));
        bench::printRatio(be, QStringLiteral("save 10,000 items / 100 items"), saveMs / std::max(smallMs, 0.001));
        // What the larger rate table costs the bare statements themselves.
        bench::printFigure(be, QStringLiteral("bare DELETE and INSERTs on a year of 100 items"), smallBareMs, QStringLiteral("ms"));
        bench::printRatio(be, QStringLiteral("bare 10,000 items / 100 items"), bareMs / std::max(smallBareMs, 0.001));
        bench::printFigure(be, QStringLiteral("switch lookup by code, 100,000 items"), codeMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("switch lookup by name, 100,000 items"), nameMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("switch lookup of a code nobody has"), missMs, QStringLiteral("ms"));
        // The slowest of the three lookups has to meet the 5 ms limit. A bare write of 4 ms allows
        // a save of up to 6 ms.
        bench::printTargets(be, QStringLiteral("open under 50 ms, save at most 1.5x bare, lookup under 5 ms"),
                            openMs < 50 && saveMs <= 1.5 * bareMs && std::max(codeMs, std::max(nameMs, missMs)) < 5);
    }
    return bench::exitStatus();
}
