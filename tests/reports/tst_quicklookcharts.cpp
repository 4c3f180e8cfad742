/*
 * Builds a small company year for each test, saves documents into it through the application's own
 * save routines and windows, and checks the figures and charts the quick look derives from them.
 * PartyFigures and ItemFigures fill a FigureSet, whose label and series strings hold one value per
 * place, joined by '*', and whose axis and tick numbers can outlive a call. The first tests read
 * these sets directly; the later ones open the party or item window, click a tree node, choose the
 * summary tab and inspect the four regions of its ChartPanel. The tests share nothing but the
 * connection and environment that init makes and cleanup takes down, so each one starts from the
 * same parties-free year. Documents have to be saved before figures are read or the summary tab is
 * clicked, since that is when the database is queried.
 */
#include "AmountSettlement.h"
#include "BomExpansion.h"
#include "BomStore.h"
#include "Groups.h"
#include "Items.h"
#include "OpeningDocs.h"
#include "Parties.h"
#include "ProductionDocument.h"
#include "ProductionLoader.h"
#include "Paths.h"
#include "QuickLook.h"
#include "QuickLookDriver.h"
#include "QuickLookFigures.h"
#include "QuickLookPages.h"
#include "QuickLookSummary.h"
#include "SavedDocuments.h"
#include "SettingsWindows.h"
#include "StockSettlement.h"
#include "SignedInYear.h"
#include "Units.h"
#include "Vouchers.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "charts/ChartPanel.h"

#include <QBarCategoryAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QPieSeries>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::quicklook;
namespace forms = ovik::test;

namespace {

// The working date the ageing tests count to. It lies inside the April to March year, so some
// tests can date a bill or a due date after it.
const QDate kToday(2026, 12, 31);
// This id also makes the tree key "P7" that itemCharts clicks and the pages are filled with.
constexpr qint64 kBolt = 7;
// An invoice posted to this account instead of the party's own is a cash sale, so it counts as
// recovered at once.
constexpr qint64 kCash = 1;

// The parse result is dereferenced unchecked, so the text must be a valid decimal and must not be
// null.
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

}  // namespace

// The summary page of the quick look over a year made as New Company makes
// it: parties, an item, invoices, receipts and settlements saved through
// their own logic and windows; the figures read without a window, the
// charts checked on the chart panel's regions.
class TstQuickLookCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void madeWhole_data();
    void madeWhole();
    void addTenth_data();
    void addTenth();
    void regionGeometry_data();
    void regionGeometry();

    void noDocuments();
    void monthlyCashSaleAndReceipt();
    void itemMonthlyAxis_data();
    void itemMonthlyAxis();
    void itemMonthlyAsThePages();
    void ageing_data();
    void ageing();
    void ageingEnds();
    void ageingAxis_data();
    void ageingAxis();
    void share();
    void topFiveBills();
    void buyers();
    void carryOver();
    void partyWithoutAccount();
    void itemDuesLeavesAll();
    void refusedStatement();

    void groupOrNoNode();
    void customerCharts();
    void supplierCaptions();
    void itemCharts();
    void layoutReusesFigures();
    void regionTwoRefusedInTheWindow();

private:
    // Saves a party and returns the account id that documents are posted to, or 0 when it is saved
    // without one. The party goes into the group init made for its kind: "Mills" for "Supplier",
    // "Dealers" for every other kind.
    qint64 party(qint64 id, const char* kind, const char* name, bool account = true)
    {
        masters::PartyDetails p;
        p.id = id;
        p.kind = QString::fromLatin1(kind);
        p.name = QString::fromLatin1(name);
        p.group = p.kind == u"Supplier" ? QStringLiteral("Mills") : QStringLiteral("Dealers");
        p.credit = account;
        const qint64 acc = masters::SaveParty(c_, p, true, {}, QStringLiteral("Asha"));
        return account ? acc : 0;
    }
    // A document of Bolt: qty at rate, posted to acc (the party's, or Cash
    // for a cash sale), due on due (none: invalid).
    void document(const char* type, qint64 id, qint64 partyId, qint64 acc, const char* qty, const char* rate, const QDate& date,
                  const QDate& due)
    {
        // The type also picks the last field of the line: 3 for "IR" and 2 for the others, the
        // same pairing itemMonthlyAsThePages writes out by hand.
        const QString kind = QString::fromLatin1(type);
        // A failed check returns from this helper only. The failure is recorded, but the calling
        // test runs on, so a later mismatch in its figures can merely follow from a document that
        // was not saved.
        QVERIFY2(forms::saveTrading(c_, {.type = kind,
                                         .id = id,
                                         .partyId = partyId,
                                         .accId = acc,
                                         .lines = {{QStringLiteral("Bolt"), kBolt, QString::fromLatin1(qty), QStringLiteral("Nos"),
                                                    QString::fromLatin1(rate), kind == u"IR" ? 3 : 2}},
                                         .date = date,
                                         .dueDate = due,
                                         .keepDue = false}),
                 qPrintable(messages()));
    }
    // One piece at the full amount, so the bill's total equals the amount given and the item's
    // sold quantity is one per bill. Tests that need other quantities call document directly.
    void bill(qint64 id, qint64 partyId, qint64 acc, const char* amount, const QDate& date, const QDate& due)
    {
        document("II", id, partyId, acc, "1", amount, date, due);
    }
    // A receipt of one line of amount from the party's account, settling
    // the bill (0: none) with settle.
    void receipt(qint64 id, qint64 acc, const char* amount, const QDate& date, qint64 bill = 0, const char* billAmount = nullptr,
                 const char* settle = nullptr)
    {
        QVERIFY2(forms::saveVoucherThroughWindow(c_, QStringLiteral("RCT"), id, acc, {QString::fromLatin1(amount)}, date),
                 qPrintable(messages()));
        // The two optional texts are parsed only here, so a call that names a bill must pass both.
        // The bill amount is the whole amount of the bill, even for a second receipt: ageingEnds
        // passes "200" with both the 50 and the 150 that settle bill 33.
        if (bill)
            QCOMPARE(settings::AdjustOpening(c_, {id, 1}, {bill, 0}, dec(settle), dec(billAmount), dec(amount)),
                     settings::AdjustOutcome::Written);
    }
    // An account of 0 stands for a party that has none. The working date matters to open bills,
    // whose age runs up to it.
    PartyFigures partyFigures(qint64 id, qint64 acc, const QDate& work = kToday) const
    {
        return PartyFigures(c_, {id, acc}, work);
    }
    // Expected labels are read back from the database because the document number is given during
    // saving and the tests know only the id.
    QString fdocNo(qint64 doc) const
    {
        return c_.scalar(QStringLiteral("SELECT FDocNo FROM DOCs WHERE TabSrNo = ?"), {doc}).toString();
    }
    QString messages() const { return env_->sink().texts().join(u'|'); }
    // The error log, where each failure stands under its procedure.
    static QString errorLog()
    {
        // An unreadable log gives an empty string, so a test that looks for a procedure name in it
        // fails instead of passing by accident.
        QFile f(Paths::errorLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QStringList boxes() const
    {
        QStringList out;
        for (const auto& b : env_->sink().boxes) out << b.text;
        return out;
    }
    // Twelve places, one for each month from April to March.
    static QString zeros() { return QStringLiteral("0*0*0*0*0*0*0*0*0*0*0*0"); }
    // An item of the "Spares" group counted in Nos, as its dialog saves it.
    void saveSpare(qint64 id, const QString& name) const
    {
        // The group must already exist, which is why init saves the groups before it calls this
        // for Bolt.
        masters::ItemDetails item;
        item.id = id;
        item.name = name;
        item.group = QStringLiteral("Spares");
        item.sAccId = 2;
        item.stockUnit = QStringLiteral("Nos");
        masters::SaveItem(c_, item, true, {}, {});
    }
    // Both series of a month chart nothing in every month; its axis and ticks.
    static void noMonths(const FigureSet& f, int axisMax, int ticks)
    {
        // The axis and tick count are parameters because the two kinds of member differ on an
        // empty year: the party's chart gives 0 and 12, the item's 100 and 0.
        QCOMPARE(f.strSeries1, zeros());
        QCOMPARE(f.strSeries2, zeros());
        QCOMPARE(f.lAxisMax, axisMax);
        QCOMPARE(f.lTickCount, ticks);
    }

    // There is one party window class for both kinds; the kind decides which members its tree
    // lists.
    static frmFolderParty* openParty(const QString& kind) { return forms::openQuickLookParty(kind); }
    frmFolderItem* openItem()
    {
        // The registry opens the window by key, and the instance is then fetched through
        // current(). Callers check the result for null before using it.
        shell::WindowRegistry::instance().open(keys::frmFolderItem, {{QStringLiteral("menuKey"), QStringLiteral("FolderItem")}});
        return frmFolderItem::current();
    }
    static void click(QuickLookWindow* w, const QString& key) { forms::clickQuickLookNode(w, key); }
    static void summaryTab(QuickLookWindow* w) { forms::clickQuickLookTab(w, QStringLiteral("Summary Information")); }
    // The window sized so that the page has room for the charts.
    static void sized(QuickLookWindow* w)
    {
        // The size is set before the window is shown, and the wait makes sure it has really been
        // laid out. Without a shown window of some size the chart frame could be too small to hold
        // a drawing, as regionGeometry shows for narrow frames.
        w->resize(900, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // The party window of the kind, sized, on the member's summary; null
    // when it did not open.
    static frmFolderParty* summaryOf(const QString& kind, const QString& member)
    {
        // The order matters: the window needs its size before the node is clicked, and the node
        // must be current before the summary tab is chosen, since the summary is drawn for the
        // current node.
        frmFolderParty* w = openParty(kind);
        if (!w) return nullptr;
        sized(w);
        click(w, member);
        summaryTab(w);
        return w;
    }
    // What a drawn bar region shows: per bar series its values, its
    // colour, and the categories of the label axis.
    static QStringList barsOf(rk::ChartPanel* p, int n)
    {
        // Gives one string per bar set, such as "#ff0000:0,600,400", so a single comparison covers
        // colour, order and values. A region without a chart gives "not drawn", which shows up
        // plainly in the failure text.
        QStringList out;
        QChart* chart = p->chart(n);
        if (!chart) return {QStringLiteral("not drawn")};
        for (QAbstractSeries* s : chart->series())
            if (auto* b = qobject_cast<QAbstractBarSeries*>(s))
                for (QBarSet* set : b->barSets()) {
                    QStringList v;
                    // QString::number writes a double with six significant digits, so the values
                    // compared this way have to stay below a million to appear as plain whole
                    // numbers.
                    for (int i = 0; i < set->count(); ++i) v << QString::number(set->at(i));
                    out << set->color().name() + u':' + v.join(u',');
                }
        return out;
    }
    static int categories(rk::ChartPanel* p, int n)
    {
        // Counts the places on the drawn axis, not the labels that were handed in; the two differ
        // when fewer than five bills or buyers exist. The result is -1 without a chart or without
        // a category axis.
        QChart* chart = p->chart(n);
        if (!chart) return -1;
        for (QAbstractAxis* a : chart->axes())
            if (auto* c = qobject_cast<QBarCategoryAxis*>(a)) return int(c->count());
        return -1;
    }

    // Declared before the connection, so that the connection is destroyed first and never outlives
    // the environment that opened it.
    std::unique_ptr<forms::TestEnv> env_;
    DbConn c_;
};

void TstQuickLookCharts::init()
{
    // Qt Test runs this before every test function and again before every data row, so a row never
    // sees documents saved by the one before it.
    env_ = std::make_unique<forms::TestEnv>();
    c_ = env_->openCompany();
    // The template rows must be in before the next statement, which selects the receipt's menu
    // number from DOCMST and would otherwise insert nothing.
    c_.executeBatch(YearTemplate::rowsScript());
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 4, DocID, '111' "
                           "FROM DOCMST WHERE FormType = 'RCT'"));
    // The rights are given as rows, as for a real user, because the tests go through the windows
    // and their menu entries.
    for (int menu : {15, 16, 17})
        c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, ?, '111')"), {menu});
    forms::startSession(c_, kToday);
    vouchers::registerWindows();
    settings::registerWindows();
    quicklook::registerWindows();
    // The counter is raised in the id field and read again for groupSrNo. Braced initialisers are
    // evaluated from left to right, so both get the same number: Dealers 21, Mills 22 and Spares
    // 23. The key "K21" in groupOrNoNode depends on this order.
    int id = 20;
    for (auto [mst, name] : {std::pair{"Customers", "Dealers"}, std::pair{"Suppliers", "Mills"}, std::pair{"Items", "Spares"}})
        masters::SaveGroup(c_, {.id = ++id, .mstName = QString::fromLatin1(mst), .name = QString::fromLatin1(name), .levelNo = 1,
                                .groupSrNo = id},
                           true);
    saveSpare(kBolt, QStringLiteral("Bolt"));
}

void TstQuickLookCharts::cleanup()
{
    // The windows go first, while the session and the connection they work with still exist.
    // Deleting a null pointer does nothing, so tests that open no window need no check.
    delete frmFolderParty::current();
    delete frmFolderItem::current();
    forms::endSession();
    // Clearing both settlement hooks keeps them from reaching the next test, whose init registers
    // the windows again on a new environment.
    documents::installAmountSettlement(nullptr);
    documents::installStockSettlement(nullptr);
    // The connection is let go before the environment is destroyed, the same order that the member
    // declarations give.
    c_ = DbConn();
    env_.reset();
}

void TstQuickLookCharts::madeWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("whole");
    // Exact halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, and -2.5 becomes -2.
    // Anything past the half rounds normally, so 2.51 becomes 3. Ordinary half-up rounding would
    // fail on 2.5 and 1234.5.
    for (auto [v, w] : {std::pair{"2.5", 2}, {"3.5", 4}, {"1234.5", 1234}, {"1235.5", 1236}, {"2.51", 3}, {"-2.5", -2},
                        {"-3.5", -4}, {"0.49", 0}})
        QTest::newRow(v) << QString::fromLatin1(v) << qint64(w);
    // Beyond 32 bits: a monthly sale above 21 crore.
    QTest::newRow("64-bit") << QStringLiteral("2500000000.5") << qint64(2500000000);
}

void TstQuickLookCharts::madeWhole()
{
    QFETCH(QString, value);
    QFETCH(qint64, whole);
    QCOMPARE(MadeWhole(*Decimal::parse(value)), whole);
}

void TstQuickLookCharts::addTenth_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("result");
    // The tenth is added first and the total is then rounded, with halves going to even: 15 gives
    // 16.5 and so 16, 25 gives 27.5 and so 28, and 5 gives 5.5 and so 6. Rounding the tenth on its
    // own would turn 5 into 5 and 15 into 17.
    for (auto [v, r] : {std::pair<qint64, qint64>{15, 16}, {25, 28}, {100, 110}, {0, 0}, {1000, 1100}, {5, 6}})
        QTest::newRow(qPrintable(QString::number(v))) << v << r;
    // Both the value and the result exceed a signed 32-bit integer, so a narrower type anywhere in
    // the calculation would show here.
    QTest::newRow("above 32 bits") << qint64(3000000000) << qint64(3300000000);
}

void TstQuickLookCharts::addTenth()
{
    QFETCH(qint64, value);
    QFETCH(qint64, result);
    QCOMPARE(AddTenth(value), result);
}

void TstQuickLookCharts::regionGeometry_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QList<int>>("rects");
    // Four numbers per region: left, top, width, height. The regions leave a gap of six around the
    // middle, so 600 gives a width of 297 and a second left edge of 303. With an odd size the
    // halves go up: 401 gives 197.5 and 203.5, hence 198 and 204. A width or height of 0 means
    // that the region runs to the edge of the drawing.
    QTest::newRow("600 x 401") << 600 << 401 << QList<int>{0, 0, 297, 198, 303, 0, 0, 198, 0, 204, 297, 0, 303, 204, 0, 0};
    QTest::newRow("601 x 400") << 601 << 400 << QList<int>{0, 0, 298, 197, 304, 0, 0, 197, 0, 203, 298, 0, 304, 203, 0, 0};
}

void TstQuickLookCharts::regionGeometry()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QList<int>, rects);
    QList<int> got;
    // Flattened into one list so that a mismatch in any of the four regions fails the same
    // comparison.
    for (const RegionPlace& r : SummaryRegions(w, h)) got << r.left << r.top << r.width << r.height;
    QCOMPARE(got, rects);
    // The control in its frame and its drawing size; too small a frame
    // leaves it none.
    const SummaryPlace p = SummaryPlaceIn(9100, 6265);
    // The frame loses 100 in width and 250 in height, which leaves 9000 by 6015, and a fifteenth
    // of that is the drawing of 600 by 401. A width of 99 leaves less than nothing and a height of
    // 250 leaves exactly nothing; both count as no place.
    QVERIFY(p.valid);
    QCOMPARE(p.control, QRect(60, 200, 9000, 6015));
    QCOMPARE(p.drawing, QSize(600, 401));
    QCOMPARE(SummaryPlaceIn(99, 5000).valid, false);
    QCOMPARE(SummaryPlaceIn(5000, 250).valid, false);
}

// A member without documents still has all four figures.
void TstQuickLookCharts::noDocuments()
{
    const qint64 acc = party(41, "Customer", "Acme");
    FigureSet f;
    const PartyFigures p = partyFigures(41, acc);
    p.GetMonthlySale(f);
    QCOMPARE(f.strLabels, QStringLiteral("Apr*May*Jun*Jul*Aug*Sep*Oct*Nov*Dec*Jan*Feb*Mar"));
    noMonths(f, 0, 12);
    p.GetDuesRcvd(f);
    // Without any bill the ageing series is a single "0", not six of them. A bill that falls into
    // no bucket gives the full "0*0*0*0*0*0", as the first row of the ageing test shows.
    QCOMPARE(f.strSeries1, QStringLiteral("0"));
    QCOMPARE(f.lAxisMax, 10);
    p.GetTotalShare(f);
    QCOMPARE(f.strSeries1, QStringLiteral("0*0"));
    p.GetBillwiseOS(f);
    QCOMPARE(f.strLabels, QString());
    QCOMPARE(f.strSeries1, QString());
    QCOMPARE(f.strSeries2, QString());
    // The set still held 12 ticks from the monthly call, so this also shows that the bill chart
    // resets the count when it finds no bills.
    QCOMPARE(f.lTickCount, 0);

    FigureSet g;
    const ItemFigures item(c_, {kBolt, 0});
    item.GetMonthlySale(g);
    // Unlike the party's chart, the item's never has an axis below 100, even with nothing bought
    // or sold.
    noMonths(g, 100, 0);
    item.GetTotalShare(g);
    QCOMPARE(g.strSeries1, QStringLiteral("0*0"));
    item.GetPartywiseSale(g);
    QCOMPARE(g.strLabels, QString());
    QCOMPARE(g.lTickCount, 0);
    QCOMPARE(g.lAxisMax, 100);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(messages()));
}

// A cash sale counts as sale and recovery; a receipt as recovery only.
void TstQuickLookCharts::monthlyCashSaleAndReceipt()
{
    const qint64 acc = party(41, "Customer", "Acme");
    // Posted to the cash account but carrying the party's id, so the sale is still found for the
    // party, and May shows 1000 in both series.
    bill(31, 41, kCash, "1000", QDate(2026, 5, 10), QDate(2026, 5, 10));
    receipt(32, acc, "400", QDate(2026, 6, 12));
    // A credit sale in January: sale only.
    bill(33, 41, acc, "250", QDate(2027, 1, 5), QDate(2027, 2, 4));
    FigureSet f;
    partyFigures(41, acc).GetMonthlySale(f);
    // April is place 0, so May is place 1, June place 2 and January place 9. The January bill is
    // dated after the working date and still counts: the monthly chart covers the whole year.
    QCOMPARE(f.strSeries1, QStringLiteral("0*1000*0*0*0*0*0*0*0*250*0*0"));
    QCOMPARE(f.strSeries2, QStringLiteral("0*1000*400*0*0*0*0*0*0*0*0*0"));
    // The largest month, 1000, plus its tenth.
    QCOMPARE(f.lAxisMax, 1100);
    QCOMPARE(f.lAxisMin, 0);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(messages()));
}

void TstQuickLookCharts::itemMonthlyAxis_data()
{
    QTest::addColumn<QString>("sold");
    QTest::addColumn<qint64>("axis");
    // The floor is compared with the largest month before the tenth is added. 99 is below 100, so
    // the axis is 100 and not 109; 100 reaches the floor and becomes 110.
    QTest::newRow("99") << "99" << qint64(100);
    QTest::newRow("100") << "100" << qint64(110);
}

// Bought in April, sold in July; the axis has at least 100.
void TstQuickLookCharts::itemMonthlyAxis()
{
    QFETCH(QString, sold);
    party(41, "Customer", "Acme");
    const qint64 mill = party(44, "Supplier", "Mill One");
    // The 40 bought stay below either sold quantity, so the sales month alone decides the axis.
    document("IR", 30, 44, mill, "40", "10", QDate(2026, 4, 20), QDate(2026, 5, 20));
    document("II", 31, 41, kCash, qPrintable(sold), "10", QDate(2026, 7, 2), QDate(2026, 7, 2));
    FigureSet f;
    ItemFigures(c_, {kBolt, 0}).GetMonthlySale(f);
    QCOMPARE(f.strSeries1, QStringLiteral("40*0*0*0*0*0*0*0*0*0*0*0"));
    QCOMPARE(f.strSeries2, QStringLiteral("0*0*0*") + sold + QStringLiteral("*0*0*0*0*0*0*0*0"));
    QFETCH(qint64, axis);
    QCOMPARE(f.lAxisMax, axis);
}

// The item's chart against its own Purchases and Sales pages: a challan
// and the invoice that bills it, a production of the item and a sales
// return move its stock but buy and sell nothing, and a purchase in dozens
// counts in its stock unit. Each page's quantities, summed in the stock
// unit, are the chart's month.
void TstQuickLookCharts::itemMonthlyAsThePages()
{
    const qint64 acme = party(41, "Customer", "Acme");
    const qint64 mill = party(44, "Supplier", "Mill One");
    // Twelve of the base unit "Nos" make one, which is how the purchase of 2 below becomes 24 on
    // the chart.
    masters::SaveUnit(c_, {.id = 3, .unitName = QStringLiteral("Dozen"), .dispName = QStringLiteral("Dozen"),
                           .type = QStringLiteral("COMPOUND"), .dimension = QStringLiteral("NUMBER"),
                           .baseUnit = QStringLiteral("Nos"), .convFactor = Decimal(12)},
                      true);
    saveSpare(8, QStringLiteral("Steel"));
    // A bill of one bolt from two of steel, as its dialogs save it.
    using namespace inventory;
    // The line names bill 1 by its id and is saved before the bill itself.
    SaveBomLine(c_, {.id = 1, .bomId = 1, .invSign = kInvOut, .itemId = 8, .itemName = QStringLiteral("Steel"),
                     .quantity = QStringLiteral("2"), .unit = QStringLiteral("Nos")},
                true, kBolt);
    SaveBom(c_, {.id = 1, .name = QStringLiteral("Bolt Bill"), .itemId = kBolt, .quantity = Decimal(1), .unit = QStringLiteral("Nos")},
            true);

    const QDate june(2026, 6, 5);
    auto line = [](const char* qty, const char* unit) {
        return forms::SavedLine{QStringLiteral("Bolt"), kBolt, QString::fromLatin1(qty), QString::fromLatin1(unit),
                                QStringLiteral("10"), 2};
    };
    // If this challan counted as a sale, June would show 16 sold instead of 8.
    QVERIFY(forms::saveTrading(c_, {.type = QStringLiteral("CBI"), .id = 30, .partyId = 41, .accId = acme,
                                    .lines = {line("8", "Nos")}, .date = june}));
    QVERIFY(forms::saveTrading(c_, {.type = QStringLiteral("II"), .id = 31, .partyId = 41, .accId = acme,
                                    .lines = {line("8", "Nos")}, .date = june.addDays(1)}));
    // A return taken off the sales would leave 6 in June; the chart is expected to stay at 8.
    QVERIFY(forms::saveTrading(c_, {.type = QStringLiteral("SR"), .id = 32, .partyId = 41, .accId = acme,
                                    .lines = {line("2", "Nos")}, .date = june.addDays(2)}));
    QVERIFY(forms::saveTrading(c_, {.type = QStringLiteral("IR"), .id = 33, .partyId = 44, .accId = mill,
                                    .lines = {{QStringLiteral("Bolt"), kBolt, QStringLiteral("2"), QStringLiteral("Dozen"),
                                               QStringLiteral("100"), 3}},
                                    .date = june.addDays(3)}));
    {
        using namespace documents;
        // The production is built on the document model without a window. Loading comes first
        // because it sets up the document for the date and the year, then the bill is picked, and
        // only then is the quantity changed, so that rescale works on the expanded lines with 5 in
        // the header.
        ItemGridModel igc, igp;
        ProductionDocument doc(QStringLiteral("IPR"), QStringLiteral("IPR"), 34, true, igc, igp);
        ProductionLoader::SetLists(doc, c_, 123);
        QVERIFY(ProductionLoader::load(doc, c_, {QDate(2026, 4, 1), QDate(2027, 3, 31), june}));
        QVERIFY(BomExpansion::billPicked(doc, {QStringLiteral("1"), QStringLiteral("Bolt Bill")}, c_));
        doc.header().quantity = QStringLiteral("5");
        BomExpansion::rescale(doc);
        // Marked as modified by hand, as the quantity was written straight into the header and not
        // typed into a window.
        doc.setModified(true);
        forms::NoView view;
        QVERIFY2(ProductionSave::save(doc, view, c_, QStringLiteral("Asha")).ok, qPrintable(messages()));
    }
    // One stock row of Bolt for each of the five documents: challan, invoice, return, purchase and
    // production. This proves that they all moved stock, so whatever the chart leaves out is left
    // out by its own selection and not because it was never saved.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE ItemID = ?"), {kBolt}).toInt(), 5);

    // What the pages list, each line in the stock unit.
    auto pageSum = [this](const QString& caption) {
        // The page's stored query is run as the window would run it, with the node key "P7" and
        // the item's name filled in, so the chart is measured against what the user reads on that
        // page.
        const PageRows page = RunPage(c_,
                                      FillPlaceholders(FindPage(c_, caption, QStringLiteral("Item")).query,
                                                       QStringLiteral("P%1").arg(kBolt), QStringLiteral("Bolt"), {}, false),
                                      caption, {}, 4);
        Decimal sum;
        // Column names as the server gives them: PostgreSQL folds them to lower case.
        auto column = [&page](const char* name) {
            for (int i = 0; i < page.columns.size(); ++i)
                if (page.columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
            return -1;
        };
        const int q = column("Quantity"), u = column("Unit");
        // A missing column gives a text that can equal no month, which fails the comparison
        // without indexing a row by -1.
        if (q < 0 || u < 0) return QStringLiteral("no such column");
        // Each row is converted before it is added, because lines may be in different units: 2
        // Dozen adds 24 and 8 Nos adds 8. The sum is rounded by MadeWhole so that it has the same
        // form as the chart's values.
        for (const QStringList& r : page.rows)
            sum = sum + masters::ConvertQty(c_, modData::ToDBAmt(r[q]), r[u], QStringLiteral("Nos"), 4);
        return QString::number(MadeWhole(sum));
    };
    FigureSet f;
    ItemFigures(c_, {kBolt, 0}).GetMonthlySale(f);
    // Place 2 is June, where all five documents are dated. The fixed strings below then pin the
    // numbers and show that the other months are empty.
    QCOMPARE(f.strSeries1.split(u'*').value(2), pageSum(QStringLiteral("Purchases")));
    QCOMPARE(f.strSeries2.split(u'*').value(2), pageSum(QStringLiteral("Sales")));
    QCOMPARE(f.strSeries1, QStringLiteral("0*0*24*0*0*0*0*0*0*0*0*0"));
    QCOMPARE(f.strSeries2, QStringLiteral("0*0*8*0*0*0*0*0*0*0*0*0"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(messages()));
}

void TstQuickLookCharts::ageing_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("buckets");
    // The rows stand on the edges of the buckets: days 1 to 30 fall in the first, 31 to 60 in the
    // second and so on, and everything above 150 in the sixth. A bill due on the working date or
    // later is not overdue and falls in none.
    QTest::newRow("0") << 0 << "0*0*0*0*0*0";
    QTest::newRow("1") << 1 << "1*0*0*0*0*0";
    QTest::newRow("30") << 30 << "1*0*0*0*0*0";
    QTest::newRow("31") << 31 << "0*1*0*0*0*0";
    QTest::newRow("150") << 150 << "0*0*0*0*1*0";
    QTest::newRow("151") << 151 << "0*0*0*0*0*1";
    QTest::newRow("due later") << -5 << "0*0*0*0*0*0";
}

// An open bill's age runs from its due date to the working date.
void TstQuickLookCharts::ageing()
{
    QFETCH(int, age);
    QFETCH(QString, buckets);
    const qint64 acc = party(41, "Customer", "Acme");
    const QDate due = kToday.addDays(-age);
    // The bill must not be dated after its due date. The bill date comes out as 14 June 2026 in
    // every row, so only the due date varies, and an age counted from the bill date would land in
    // the last bucket each time.
    bill(31, 41, acc, "500", std::min(due, kToday.addDays(-200)), due);
    FigureSet f;
    partyFigures(41, acc).GetDuesRcvd(f);
    QCOMPARE(f.strSeries1, buckets);
    // One bill or none, so the axis stays at its floor of 10.
    QCOMPARE(f.lAxisMax, 10);
}

// A bill settled in full ages to its last settling document, from its due
// date or, without one, its date; one partly settled to the working date,
// counted once.
void TstQuickLookCharts::ageingEnds()
{
    const qint64 acc = party(41, "Customer", "Acme");
    // Settled on its due date: no bucket.
    bill(31, 41, acc, "300", QDate(2026, 5, 1), QDate(2026, 6, 1));
    // Paid on 1 June, the due date, so its age is 0. Counted to the working date instead, it would
    // be 213 days and land in the last bucket.
    receipt(32, acc, "300", QDate(2026, 6, 1), 31, "300", "300");
    FigureSet f;
    partyFigures(41, acc).GetDuesRcvd(f);
    QCOMPARE(f.strSeries1, QStringLiteral("0*0*0*0*0*0"));

    // Without due date, settled 45 days after its date by two receipts.
    bill(33, 41, acc, "200", QDate(2026, 7, 1), QDate());
    // From 1 July to the later receipt on 15 August is 45 days, the second bucket. The first
    // receipt came after only 19 days, so ageing to it would put the bill in the first bucket, and
    // counting per receipt would count the bill twice.
    receipt(34, acc, "50", QDate(2026, 7, 20), 33, "200", "50");
    receipt(35, acc, "150", QDate(2026, 8, 15), 33, "200", "150");
    partyFigures(41, acc).GetDuesRcvd(f);
    QCOMPARE(f.strSeries1, QStringLiteral("0*1*0*0*0*0"));

    // Open after a part payment: to the working date (20 days).
    bill(36, 41, acc, "500", QDate(2026, 12, 1), QDate(2026, 12, 11));
    // 300 stays open, so the age runs from 11 to 31 December, past the receipt. The settled bill
    // 33 keeps its place in the second bucket.
    receipt(37, acc, "200", QDate(2026, 12, 20), 36, "500", "200");
    partyFigures(41, acc).GetDuesRcvd(f);
    QCOMPARE(f.strSeries1, QStringLiteral("1*1*0*0*0*0"));
    QCOMPARE(f.lAxisMax, 10);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(messages()));
}

void TstQuickLookCharts::ageingAxis_data()
{
    QTest::addColumn<int>("bills");
    QTest::addColumn<qint64>("axis");
    QTest::newRow("3") << 3 << qint64(10);
    // 11 and its tenth make 12.1, rounded to 12; 20 and its tenth make 22. Three bills stay under
    // the floor of 10.
    QTest::newRow("11") << 11 << qint64(12);
    QTest::newRow("20") << 20 << qint64(22);
}

void TstQuickLookCharts::ageingAxis()
{
    QFETCH(int, bills);
    QFETCH(qint64, axis);
    const qint64 acc = party(41, "Customer", "Acme");
    // Each 41 days past due.
    for (int i = 0; i < bills; ++i) bill(31 + i, 41, acc, "100", QDate(2026, 11, 1), QDate(2026, 11, 20));
    FigureSet f;
    // Set to a large value first, to show that the ageing replaces the axis and does not just
    // raise it.
    f.lAxisMax = 5000;
    partyFigures(41, acc).GetDuesRcvd(f);
    QCOMPARE(f.strSeries1, QStringLiteral("0*%1*0*0*0*0").arg(bills));
    QCOMPARE(f.lAxisMax, axis);
}

void TstQuickLookCharts::share()
{
    const qint64 acme = party(41, "Customer", "Acme");
    const qint64 zed = party(43, "Customer", "Zed");
    bill(31, 41, acme, "300", QDate(2026, 5, 1), QDate(2026, 6, 1));
    bill(32, 43, zed, "450", QDate(2026, 5, 2), QDate(2026, 6, 2));
    bill(33, 43, zed, "250", QDate(2026, 5, 3), QDate(2026, 6, 3));
    FigureSet f;
    partyFigures(41, acme).GetTotalShare(f);
    // The first value is the member's own sales, the second those of all other parties together:
    // 300 against 450 + 250. The second call turns them round on the same total of 1000.
    QCOMPARE(f.strSeries1, QStringLiteral("300*700"));
    partyFigures(43, zed).GetTotalShare(f);
    QCOMPARE(f.strSeries1, QStringLiteral("700*300"));
    // The item's share: quantity times rate of its sales lines.
    ItemFigures(c_, {kBolt, 0}).GetTotalShare(f);
    // Bolt is the only item sold, so it has the whole 1000 and the other items have none.
    QCOMPARE(f.strSeries1, QStringLiteral("1000*0"));
}

void TstQuickLookCharts::topFiveBills()
{
    const qint64 acc = party(41, "Customer", "Acme");
    bill(31, 41, acc, "300", QDate(2026, 5, 1), QDate(2026, 6, 1));
    bill(32, 41, acc, "500", QDate(2026, 5, 2), QDate(2026, 6, 2));
    FigureSet f;
    partyFigures(41, acc).GetBillwiseOS(f);
    // The order is by balance, largest first, so the later bill of 500 comes before the one of
    // 300. The first series holds what was recovered, the second what is still open.
    QCOMPARE(f.strLabels, fdocNo(32) + u'*' + fdocNo(31));
    QCOMPARE(f.strSeries1, QStringLiteral("0*0"));
    QCOMPARE(f.strSeries2, QStringLiteral("500*300"));
    QCOMPARE(f.lTickCount, 2);

    // Seven bills, one settled in part: the five largest balances first.
    for (int i = 0; i < 5; ++i) bill(33 + i, 41, acc, qPrintable(QString::number(100 + 50 * i)), QDate(2026, 5, 3), QDate(2026, 6, 3));
    // Leaves 50 open on bill 32. It was the largest bill and now has the smallest balance, so it
    // drops out together with bill 33 at 100; ordering by bill amount would have kept it first.
    receipt(40, acc, "450", QDate(2026, 6, 10), 32, "500", "450");
    partyFigures(41, acc).GetBillwiseOS(f);
    // Bills 31 and 37 both have 300 open, and 31 comes first.
    QCOMPARE(f.strLabels, QStringList({fdocNo(31), fdocNo(37), fdocNo(36), fdocNo(35), fdocNo(34)}).join(u'*'));
    QCOMPARE(f.strSeries1, QStringLiteral("0*0*0*0*0"));
    QCOMPARE(f.strSeries2, QStringLiteral("300*300*250*200*150"));
    QCOMPARE(f.lTickCount, 5);
}

// The five largest buyers by quantity, equal ones by name.
void TstQuickLookCharts::buyers()
{
    // The parties are saved in reverse order of name, so neither their saving order nor the order
    // of the first documents can produce the expected labels.
    const qint64 zed = party(43, "Customer", "Zed");
    const qint64 bharat = party(42, "Customer", "Bharat");
    const qint64 acme = party(41, "Customer", "Acme");
    document("II", 31, 43, zed, "5", "10", QDate(2026, 5, 1), QDate(2026, 6, 1));
    document("II", 32, 42, bharat, "2", "10", QDate(2026, 5, 1), QDate(2026, 6, 1));
    document("II", 33, 42, bharat, "3", "10", QDate(2026, 5, 2), QDate(2026, 6, 2));
    document("II", 34, 41, acme, "9", "10", QDate(2026, 5, 3), QDate(2026, 6, 3));
    FigureSet f;
    // Values from an earlier chart are put in on purpose: the buyers' chart must empty the second
    // series, which it has no use for, and work out its own axis.
    f.strSeries2 = QStringLiteral("left over");
    f.lAxisMax = 777;
    ItemFigures(c_, {kBolt, 0}).GetPartywiseSale(f);
    QCOMPARE(f.strLabels, QStringLiteral("Acme*Bharat*Zed"));
    // Bharat's 2 and 3 are added up to 5, equal to Zed's single 5, so the name decides between
    // them.
    QCOMPARE(f.strSeries1, QStringLiteral("9*5*5"));
    QCOMPARE(f.strSeries2, QString());
    QCOMPARE(f.lTickCount, 3);
    QCOMPARE(f.lAxisMax, 100);
}

// One set of outputs through a drawing's four calls: lAxisMax as each
// leaves it.
void TstQuickLookCharts::carryOver()
{
    const qint64 acc = party(41, "Customer", "Acme");
    document("II", 31, 41, acc, "250", "6", QDate(2026, 5, 1), QDate(2026, 6, 1));
    FigureSet f;
    const PartyFigures p = partyFigures(41, acc);
    QList<qint64> axis;
    p.GetMonthlySale(f);
    axis << f.lAxisMax;
    p.GetDuesRcvd(f);
    axis << f.lAxisMax;
    p.GetTotalShare(f);
    axis << f.lAxisMax;
    p.GetBillwiseOS(f);
    axis << f.lAxisMax;
    // 250 at 6 is 1500, plus a tenth 1650. The ageing of one bill then sets its floor of 10, and
    // the share and the bill chart leave that value alone.
    QCOMPARE(axis, (QList<qint64>{1650, 10, 10, 10}));

    FigureSet g;
    const ItemFigures item(c_, {kBolt, 0});
    axis.clear();
    item.GetMonthlySale(g);
    axis << g.lAxisMax;
    item.GetDuesRcvd(g);
    axis << g.lAxisMax;
    item.GetTotalShare(g);
    axis << g.lAxisMax;
    item.GetPartywiseSale(g);
    axis << g.lAxisMax;
    // 250 pieces plus a tenth are 275. The placeholder and the share leave it as it is, and the
    // buyers' chart arrives at the same number from its single buyer of 250.
    QCOMPARE(axis, (QList<qint64>{275, 275, 275, 275}));
}

// A cash party has no account: no error, its share 0, no bills.
void TstQuickLookCharts::partyWithoutAccount()
{
    party(42, "Customer", "Walk-in", false);
    const qint64 acme = party(41, "Customer", "Acme");
    bill(31, 42, kCash, "1000", QDate(2026, 5, 1), QDate(2026, 5, 1));
    bill(32, 41, acme, "500", QDate(2026, 5, 2), QDate(2026, 6, 2));
    FigureSet f;
    const PartyFigures p = partyFigures(42, 0);
    p.GetMonthlySale(f);
    // The monthly sale is found by the party's id, so it works without an account.
    QCOMPARE(f.strSeries1, QStringLiteral("0*1000*0*0*0*0*0*0*0*0*0*0"));
    p.GetTotalShare(f);
    // The share goes by account. With none, the party's own part is 0 and its cash sale of 1000
    // falls to the others, together with Acme's 500.
    QCOMPARE(f.strSeries1, QStringLiteral("0*1500"));
    // A leftover count is set so that the 0 below is known to come from the call.
    f.lTickCount = 9;
    p.GetBillwiseOS(f);
    QCOMPARE(f.strLabels, QString());
    QCOMPARE(f.strSeries1, QString());
    QCOMPARE(f.lTickCount, 0);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(messages()));
}

void TstQuickLookCharts::itemDuesLeavesAll()
{
    // Every field has a distinct value, so a single one being written would make the whole-set
    // comparison fail. The chart window relies on this: the item's second region shows whatever
    // axis the monthly chart left.
    FigureSet f{QStringLiteral("a*b"), QStringLiteral("1*2"), QStringLiteral("3*4"), 5, 6, 7};
    const FigureSet before = f;
    ItemFigures(c_, {kBolt, 0}).GetDuesRcvd(f);
    QCOMPARE(f, before);
}

// A statement the database refuses is reported under the procedure; what
// it had set stays.
void TstQuickLookCharts::refusedStatement()
{
    const qint64 acc = party(41, "Customer", "Acme");
    bill(31, 41, acc, "500", QDate(2026, 5, 1), QDate(2026, 6, 1));
    // The views follow the table; the ageing's own statement names it.
    c_.exec(QStringLiteral("ALTER TABLE DOCAccLinks RENAME TO DOCAccLinksAway"));
    FigureSet f;
    f.strSeries1 = QStringLiteral("kept");
    f.lAxisMax = 42;
    partyFigures(41, acc).GetDuesRcvd(f);
    // The series is emptied before the statement runs and the axis is set only from its result, so
    // a refusal loses the first and keeps the second.
    QCOMPARE(f.strSeries1, QString());
    QCOMPARE(f.lAxisMax, 42);
    // Exactly one message for the one refused statement.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(errorLog().contains(u"frmFolderParty.GetDuesRcvd"), qPrintable(errorLog()));
    // The bills still read through the view.
    partyFigures(41, acc).GetBillwiseOS(f);
    QCOMPARE(f.strSeries2, QStringLiteral("500"));
}

void TstQuickLookCharts::groupOrNoNode()
{
    party(41, "Customer", "Acme");
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    sized(w);
    summaryTab(w);
    // The key of the group Dealers, which init saves with the id 21. A group has no figures of its
    // own, so the chart is hidden.
    click(w, QStringLiteral("K21"));
    // Taken after the click, so the comparison covers just the direct call that follows.
    const int reads = w->figureReads();
    w->DoTheCustSummaryChart();
    QVERIFY(!w->RMCSummary->isVisible());
    QCOMPARE(w->figureReads(), reads);
    QCOMPARE(w->RMCSummary->regionCount(), 0);
    // With nothing selected the same call has to return without a node to work from, and again
    // must read nothing.
    w->TreeItems->setCurrentItem(nullptr);
    w->DoTheCustSummaryChart();
    QVERIFY(!w->RMCSummary->isVisible());
    QCOMPARE(w->figureReads(), reads);
}

// A customer's four charts on the panel: regions where the geometry puts
// them, kinds, colours, labels and ranges.
void TstQuickLookCharts::customerCharts()
{
    const qint64 acc = party(41, "Customer", "Acme");
    bill(31, 41, acc, "600", QDate(2026, 5, 1), QDate(2026, 6, 1));
    bill(32, 41, acc, "400", QDate(2026, 6, 1), QDate(2026, 7, 1));
    receipt(33, acc, "150", QDate(2026, 6, 20), 31, "600", "150");
    frmFolderParty* w = summaryOf(QStringLiteral("Customer"), QStringLiteral("P41"));
    QVERIFY(w);
    rk::ChartPanel* p = w->RMCSummary;
    QVERIFY(p->isVisible());
    QCOMPARE(p->fontName(), QStringLiteral("Tahoma"));
    QCOMPARE(p->regionCount(), 4);
    const QSize d = p->drawingSize();
    QVERIFY(d.width() > 100 && d.height() > 100);
    // The expected places are worked out from the size the panel really got, because the window's
    // layout and not the test decides that size.
    const std::array<RegionPlace, 4> at = SummaryRegions(d.width(), d.height());
    for (int n = 1; n <= 4; ++n) {
        const rk::ChartRegion& r = p->region(n);
        // Regions are numbered from 1, the array from 0.
        QCOMPARE((RegionPlace{r.left, r.top, r.width, r.height}), at[size_t(n - 1)]);
        QVERIFY(p->chart(n));
        QCOMPARE(r.caption->fontSize, 10);
        QVERIFY(r.caption->bold);
    }
    // Regions 2 and 4 reach the right edge, 3 and 4 the bottom.
    QCOMPARE(p->drawnRect(4).right(), qreal(d.width()));
    QCOMPARE(p->drawnRect(3).bottom(), qreal(d.height()));

    const rk::ChartRegion& r1 = p->region(1);
    QCOMPARE(r1.caption->text, QStringLiteral("Monthly Sale & Recovery"));
    QCOMPARE(*r1.plotBackground, QColor(245, 245, 220));
    QCOMPARE(r1.valueAxis->placement, Qt::AlignLeft);
    // May's 600 plus a tenth.
    QCOMPARE(r1.valueAxis->maximum, 660.);
    QCOMPARE(r1.valueAxis->ticks, 11);
    QCOMPARE(r1.labelAxis->count, 12);
    QCOMPARE(r1.labelAxis->labels.first(), QStringLiteral("Apr"));
    QCOMPARE(r1.legend->texts, (QStringList{"Total Sale", "Total Recovery"}));
    // The invoices stand in May and June, and the receipt of 150 in June, as recovery in the
    // second series.
    QCOMPARE(barsOf(p, 1), (QStringList{"#ff0000:0,600,400,0,0,0,0,0,0,0,0,0", "#00ff00:0,0,150,0,0,0,0,0,0,0,0,0"}));
    QCOMPARE(r1.bars.first().kind, rk::BarKind::SideBySide);
    QVERIFY(!r1.bars.first().horizontal);

    const rk::ChartRegion& r2 = p->region(2);
    QCOMPARE(r2.caption->text, QStringLiteral("Dues Recieved"));
    QCOMPARE(r2.valueAxis->placement, Qt::AlignBottom);
    QCOMPARE(r2.valueAxis->maximum, 10.);
    QCOMPARE(r2.valueAxis->caption, QStringLiteral("No. of Bills"));
    QCOMPARE(r2.labelAxis->placement, Qt::AlignLeft);
    QCOMPARE(r2.labelAxis->labels, (QStringList{"30", "60", "90", "120", "150", ">150"}));
    QCOMPARE(r2.labelAxis->caption, QStringLiteral("No. of Days"));
    QCOMPARE(r2.legend->texts, QStringList{QStringLiteral("No. of Bills")});
    QCOMPARE(r2.bars.first().kind, rk::BarKind::Single);
    QVERIFY(r2.bars.first().horizontal);
    // Due 1 June and 1 July, open on 31 December: both above 150 days.
    QCOMPARE(barsOf(p, 2), QStringList{QStringLiteral("#daa520:0,0,0,0,0,2")});

    const rk::ChartRegion& r3 = p->region(3);
    QCOMPARE(r3.caption->text, QStringLiteral("Share in Total Sale"));
    QVERIFY(!r3.plotBackground && !r3.valueAxis && !r3.labelAxis && r3.bars.isEmpty());
    QCOMPARE(r3.legend->texts, (QStringList{"Acme", "Other Customers"}));
    // The chart gets amounts, and the pie works out the shares. Acme has all of the sales, so the
    // other slice is 0.
    QCOMPARE(r3.pie->data, (QList<double>{1000, 0}));
    QCOMPARE(p->legendTexts(3).first(), QStringLiteral("Acme"));

    const rk::ChartRegion& r4 = p->region(4);
    QCOMPARE(r4.caption->text, QStringLiteral("Bill-wise Outstanding (Top 5)"));
    QCOMPARE(*r4.plotBackground, QColor(240, 248, 255));
    // The bars are given as amounts but drawn stacked to 100 percent, so this axis is fixed and
    // takes nothing from the shared set.
    QCOMPARE(r4.valueAxis->maximum, 100.);
    QCOMPARE(r4.valueAxis->unit, QStringLiteral("%"));
    QCOMPARE(r4.valueAxis->textColor, QColor(0, 0, 255));
    QCOMPARE(r4.labelAxis->count, 5);
    // Bill 31 still comes first after its part payment, with 450 open against 400.
    QCOMPARE(r4.labelAxis->labels, (QStringList{fdocNo(31), fdocNo(32)}));
    QCOMPARE(r4.legend->texts, (QStringList{"Recovered Amount", "Outstanding Amount"}));
    QCOMPARE(r4.bars.first().kind, rk::BarKind::Stacked100);
    // Five label places, two bills.
    QCOMPARE(categories(p, 4), 5);
    QCOMPARE(barsOf(p, 4), (QStringList{"#6699ff:150,0", "#ff0000:450,400"}));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(messages()));
}

void TstQuickLookCharts::supplierCaptions()
{
    party(44, "Supplier", "Mill One");
    frmFolderParty* w = summaryOf(QStringLiteral("Supplier"), QStringLiteral("P44"));
    QVERIFY(w);
    rk::ChartPanel* p = w->RMCSummary;
    QCOMPARE(p->regionCount(), 4);
    QStringList captions;
    for (int n = 1; n <= 4; ++n) captions << p->region(n).caption->text;
    // The supplier's page uses the same four captions and the same legend for the others as the
    // customer's.
    QCOMPARE(captions, (QStringList{"Monthly Sale & Recovery", "Dues Recieved", "Share in Total Sale", "Bill-wise Outstanding (Top 5)"}));
    QCOMPARE(p->region(3).legend->texts, (QStringList{"Mill One", "Other Customers"}));
}

void TstQuickLookCharts::itemCharts()
{
    const qint64 acc = party(41, "Customer", "Acme");
    // 12 pieces on 1 August fill place 4 of the sales series. They stay below 100, so both
    // quantity axes remain at their floor.
    document("II", 31, 41, acc, "12", "5", QDate(2026, 8, 1), QDate(2026, 9, 1));
    frmFolderItem* w = openItem();
    QVERIFY(w);
    sized(w);
    click(w, QStringLiteral("P7"));
    summaryTab(w);
    rk::ChartPanel* p = w->RMCSummary;
    QVERIFY(p->isVisible());
    QCOMPARE(p->regionCount(), 4);
    const rk::ChartRegion& r1 = p->region(1);
    QCOMPARE(r1.caption->text, QStringLiteral("Monthly Purchase & Sale"));
    QCOMPARE(r1.legend->texts, (QStringList{"Total Purchase", "Total Sale"}));
    QCOMPARE(r1.valueAxis->maximum, 100.);
    QCOMPARE(barsOf(p, 1), (QStringList{"#ff0000:0,0,0,0,0,0,0,0,0,0,0,0", "#00ff00:0,0,0,0,12,0,0,0,0,0,0,0"}));
    // The placeholder: its frame, the six day labels, blank captions, no bars.
    const rk::ChartRegion& r2 = p->region(2);
    QCOMPARE(r2.caption->text, QStringLiteral(" "));
    QCOMPARE(r2.valueAxis->caption, QStringLiteral(" "));
    QCOMPARE(r2.labelAxis->caption, QStringLiteral(" "));
    QCOMPARE(r2.legend->texts, QStringList{QStringLiteral(" ")});
    // This is the monthly chart's axis, left in the set because the item's ageing call changes
    // nothing.
    QCOMPARE(r2.valueAxis->maximum, 100.);
    QCOMPARE(r2.labelAxis->labels.size(), 6);
    QVERIFY(r2.bars.first().data.isEmpty());
    QCOMPARE(barsOf(p, 2), QStringList{QStringLiteral("#daa520:")});
    QCOMPARE(p->region(3).legend->texts, (QStringList{"Bolt", "Other Items"}));
    const rk::ChartRegion& r4 = p->region(4);
    QCOMPARE(r4.caption->text, QStringLiteral("Party-wise Sale (Top 5)"));
    QCOMPARE(r4.bars.size(), 1);
    QCOMPARE(r4.bars.first().kind, rk::BarKind::Single);
    QVERIFY(r4.bars.first().horizontal);
    QCOMPARE(r4.valueAxis->unit, QString());
    QCOMPARE(r4.valueAxis->maximum, 100.);
    QCOMPARE(r4.legend->texts, QStringList{QStringLiteral("Total Sale Quantity")});
    QCOMPARE(barsOf(p, 4), QStringList{QStringLiteral("#6699ff:12")});
    QCOMPARE(categories(p, 4), 5);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(messages()));
}

// A resize redraws from the last figures; a click reads them again.
void TstQuickLookCharts::layoutReusesFigures()
{
    const qint64 acc = party(41, "Customer", "Acme");
    bill(31, 41, acc, "600", QDate(2026, 5, 1), QDate(2026, 6, 1));
    frmFolderParty* w = summaryOf(QStringLiteral("Customer"), QStringLiteral("P41"));
    QVERIFY(w);
    // Both counters are taken before the resize, so a redraw can be told from a new read of the
    // database.
    const int reads = w->figureReads(), draws = w->summaryDraws();
    const QSize before = w->RMCSummary->drawingSize();
    // Saved behind the window's back: if the resize read the figures again, the first region's
    // axis would change from 660 to 1650.
    bill(32, 41, acc, "900", QDate(2026, 5, 2), QDate(2026, 6, 2));
    w->resize(1000, 700);
    // The resize reaches the panel through the event loop, so the queued events have to be handled
    // before the counters are compared.
    QCoreApplication::processEvents();
    QVERIFY(w->summaryDraws() > draws);
    QCOMPARE(w->figureReads(), reads);
    // The same charts, moved to the regions of the new size.
    const QSize after = w->RMCSummary->drawingSize();
    QVERIFY(after != before);
    const std::array<RegionPlace, 4> at = SummaryRegions(after.width(), after.height());
    for (int n = 1; n <= 4; ++n) {
        const rk::ChartRegion& r = w->RMCSummary->region(n);
        QCOMPARE((RegionPlace{r.left, r.top, r.width, r.height}), at[size_t(n - 1)]);
        QCOMPARE(w->RMCSummary->drawnRect(n), QRectF(r.rectIn(after)));
        QCOMPARE(w->RMCSummary->chart(n)->geometry(), QRectF(r.rectIn(after)));
    }
    QCOMPARE(w->RMCSummary->legendTexts(1), (QStringList{"Total Sale", "Total Recovery"}));
    QCOMPARE(w->RMCSummary->region(1).valueAxis->maximum, 660.);
    summaryTab(w);
    // Choosing the tab again counts as one read for all four regions. May is now 600 + 900 = 1500,
    // and with its tenth the axis is 1650.
    QCOMPARE(w->figureReads(), reads + 1);
    QCOMPARE(w->RMCSummary->region(1).valueAxis->maximum, 1650.);
}

// Region 2's statement refused: that region from what was set, the
// others drawn.
void TstQuickLookCharts::regionTwoRefusedInTheWindow()
{
    const qint64 acc = party(41, "Customer", "Acme");
    bill(31, 41, acc, "600", QDate(2026, 5, 1), QDate(2026, 6, 1));
    // Renamed after the bill is saved, since saving may need the table, and before the window is
    // opened.
    c_.exec(QStringLiteral("ALTER TABLE DOCAccLinks RENAME TO DOCAccLinksAway"));
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    sized(w);
    click(w, QStringLiteral("P41"));
    // Drops whatever opening the member has reported, so that the one box counted below comes from
    // drawing the summary.
    env_->sink().boxes.clear();
    summaryTab(w);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(errorLog().contains(u"frmFolderParty.GetDuesRcvd"), qPrintable(errorLog()));
    rk::ChartPanel* p = w->RMCSummary;
    QCOMPARE(p->regionCount(), 4);
    for (int n = 1; n <= 4; ++n) QVERIFY(p->chart(n));
    // Its series emptied, its axis as the monthly chart left it.
    QVERIFY(p->region(2).bars.first().data.isEmpty());
    // One set of figures passes through all four calls, so the refused ageing leaves the 660 (600
    // plus a tenth) that the monthly chart had set.
    QCOMPARE(p->region(2).valueAxis->maximum, 660.);
    QCOMPARE(barsOf(p, 4), (QStringList{"#6699ff:0", "#ff0000:600"}));
}

// The class is declared in a source file, so its moc output has to be included after it. The macro
// also supplies the application object that the windows and charts need.
QTEST_MAIN(TstQuickLookCharts)
#include "tst_quicklookcharts.moc"
