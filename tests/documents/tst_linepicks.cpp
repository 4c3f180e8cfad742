/*
 * Checks what choosing an item or narration on a document line writes into that line, which
 * selection lists it opens, and how a line being left is offered to the stock settlement hook. The
 * database is filled once with a few accounts, items and rates, and the tests then work on an
 * OpenDocument of their own. An AnswersView plays the user: it holds prepared picks and records
 * what was asked, as RecordingSettlement does for the hook. The hook is set through a free
 * function and outlives the test that sets it, so that test has to clear it again.
 */
#include "DocumentFixture.h"
#include "LinePicks.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace ovik::documents::test;

namespace {

// Records what the settlement was asked and answers allowed() as told.
class RecordingSettlement : public StockSettlement {
public:
    bool allowed(const SettlementLine& line) override
    {
        calls << QStringLiteral("allowed");
        lines << line;
        return allow;
    }
    void offer(const SettlementLine& line) override
    {
        // Both calls write to the same list, so calls shows their order as well: "allowed" has to
        // come before "offer".
        calls << QStringLiteral("offer");
        lines << line;
    }
    void writePending(const DbConn&, qint64, const LineKeys&) override {}
    void discardPending(qint64) override {}
    bool allow = true;
    QStringList calls;
    QList<SettlementLine> lines;
};

// Flattens a line to texts so that one comparison covers its eleven fields. The expected list in
// settlement() has to keep this order.
QStringList fields(const SettlementLine& l)
{
    return {l.adjType, QString::number(l.partyId), QString::number(l.itemId), l.batch, l.unit, QString::number(l.srNo),
            l.docNo, l.docId, l.docDate, l.itemText, l.quantity};
}

}  // namespace

// What picking on a line fills into it, and the settlement offer of a
// line being left.
class TstLinePicks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void itemPicked_data();
    void itemPicked();
    void listTexts();
    void purchaseSide();
    void unitList_data();
    void unitList();
    void settlement_data();
    void settlement();

private:
    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
};

void TstLinePicks::initTestCase()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = openYear(*env_);
    // Three accounts of different ledger types, since the line codes let some types through and
    // not others. There is no account 999, which the item 11 below points to on purpose.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (401, 'Sales A/c', 'Income'), "
                           "(402, 'Cash A/c', 'Cash'), (403, 'Purchases', 'Expense')"));
    // Each row is one case: 7 has both sides filled, 8 is a narration with a sales side only, 9
    // has no NarrType and a Cash account, 10 has no account at all, and 11 has an unknown
    // NarrType, a missing account and an empty register column.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol, PAccID, PRegCol) "
                           "VALUES (7, 'Bolt', 'I', 401, 'Sales 4%', 403, 'Purchase 4%'), "
                           "(8, 'Freight note', 'N', 401, 'Sales', NULL, NULL), "
                           "(9, 'Nut', NULL, 402, NULL, NULL, NULL), (10, 'Washer', 'I', NULL, NULL, NULL, NULL), "
                           "(11, 'Rivet', 'X', 999, '', 0, '')"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (51, 'C', 1, 'Retail')"));
    // Item 7 has a second unit, Box, that is not the default and so must not be picked. Item 9 has
    // a rate under category 52 alone, so a document in category 51 finds none for it.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 51, 'Nos', 2.5, 'Y'), (7, 51, 'Box', 30, 'N'), (8, 51, 'Job', 100, 'Y'), "
                           "(9, 52, 'Nos', 4, 'Y')"));
}

void TstLinePicks::cleanupTestCase()
{
    // The hook is cleared here too, in case a test ended before it reached its own clearing call.
    installStockSettlement(nullptr);
    env_.reset();
}

void TstLinePicks::init()
{
    // The tests check that no message box was shown; a box left over from an earlier row would
    // fail the next one.
    env_->sink().clear();
}

void TstLinePicks::itemPicked_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("priceCat");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QList<PickResult>>("answers");
    // unit, unit lock, quantity, quantity lock, rate, account, register column (the
    // grid formats the numbers; an emptied quantity shows 0)
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("lists");
    // An empty answer list means that each list asked is cancelled.
    const QList<PickResult> none;
    // The line as itemPicked() fills it before the pick. An expected value that equals one of
    // these was left alone: 55 is the old account and OldReg the old register column.
    const QStringList untouched{"Old", "0", "5.00", "0", "9.00", "55", "OldReg"};
    // The item's account and register column do not wait for a price
    // category; only its default rate does.
    QTest::newRow("no price category: all but the rate")
        << "7" << "" << "I;" << none << QStringList{"", "1", "0.00", "0", "9.00", "401", "Sales 4%"} << QStringList{};
    QTest::newRow("no price category, no account: its list")
        << "10" << "" << "I;" << QList<PickResult>{{"401", "Sales A/c"}, {"R1", "Reg One"}}
        << QStringList{"", "1", "0.00", "0", "9.00", "401", "Reg One"} << QStringList{"Account", "SRegCol"};
    QTest::newRow("empty line codes: unit and rate only")
        << "7" << "51" << "" << none << QStringList{"Nos", "0", "5.00", "0", "2.50", "55", "OldReg"} << QStringList{};
    QTest::newRow("narration: quantity 1 locked, unit empty and locked")
        << "8" << "51" << "I;" << none << QStringList{"", "2", "1.00", "2", "100.00", "401", "Sales"} << QStringList{};
    QTest::newRow("item: unit lock 1, quantity open")
        << "7" << "51" << "I;" << none << QStringList{"Nos", "1", "0.00", "0", "2.50", "401", "Sales 4%"} << QStringList{};
    QTest::newRow("NarrType NULL, account not allowed, no rate row")
        << "9" << "51" << "I;" << none << QStringList{"", "0", "5.00", "0", "0.00", "55", ""} << QStringList{"SRegCol"};
    QTest::newRow("no account: both lists, picked")
        << "10" << "51" << "I;" << QList<PickResult>{{"401", "Sales A/c"}, {"R1", "Reg One"}}
        << QStringList{"", "1", "0.00", "0", "0.00", "401", "Reg One"} << QStringList{"Account", "SRegCol"};
    QTest::newRow("no account: both lists, Cancel")
        << "10" << "51" << "I;" << none << QStringList{"", "1", "0.00", "0", "0.00", "55", ""}
        << QStringList{"Account", "SRegCol"};
    QTest::newRow("account gone, other kind, empty register column")
        << "11" << "51" << "I;" << QList<PickResult>{{"R2", "Reg Two"}}
        << QStringList{"", "0", "5.00", "0", "0.00", "55", "Reg Two"} << QStringList{"SRegCol"};
    // Without a master row the unit is emptied and the rate goes to 0.00, but the quantity,
    // account and register column stay. Without a key, in the next row, nothing is written.
    QTest::newRow("no master row") << "99" << "51" << "I;" << none
                                   << QStringList{"", "0", "5.00", "0", "0.00", "55", "OldReg"} << QStringList{};
    QTest::newRow("no key") << "" << "51" << "I;" << none << untouched << QStringList{};
}

void TstLinePicks::itemPicked()
{
    QFETCH(QString, key);
    QFETCH(QString, priceCat);
    QFETCH(QString, codes);
    QFETCH(QList<PickResult>, answers);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, lists);
    OpenDocument d(c_);
    d.doc->header().priceCat.tag = priceCat;
    d.doc->info().DocDAccCode = codes;
    d.IG.setTextMatrix(2, cNarration, QStringLiteral("Picked"));
    d.IG.setCellTag(2, cNarration, key);
    d.IG.setTextMatrix(2, cUnit, QStringLiteral("Old"));
    d.IG.setCellLock(2, cUnit, 0);
    d.IG.setTextMatrix(2, cQuantity, QStringLiteral("5"));
    d.IG.setTextMatrix(2, cRate, QStringLiteral("9"));
    d.IG.setRowData(2, 55);
    d.IG.setCellTag(2, 0, QStringLiteral("OldReg"));
    AnswersView view;
    view.answers = answers;
    LinePicks::itemPicked(*d.doc, 2, cNarration, key, nullptr, view, c_);
    const QStringList got{d.IG.TextMatrix(2, cUnit),     QString::number(d.IG.CellLock(2, cUnit)),
                          d.IG.TextMatrix(2, cQuantity), QString::number(d.IG.CellLock(2, cQuantity)),
                          d.IG.TextMatrix(2, cRate),     QString::number(d.IG.RowData(2)),
                          d.IG.CellTag(2, 0)};
    QCOMPARE(got, expected);
    // The lists have to be asked in this order, account first, because the prepared answers are
    // given in the same order.
    QStringList asked;
    for (const auto& a : view.asked) asked << a.keySuffix;
    QCOMPARE(asked, lists);
    // Other columns never act; other lines stay.
    LinePicks::itemPicked(*d.doc, 2, cBatch, key, nullptr, view, c_);
    // The count is compared with the first call's, since the view keeps its record between the
    // calls.
    QCOMPARE(view.asked.size(), lists.size());
    QCOMPARE(d.IG.RowData(1), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstLinePicks::listTexts()
{
    OpenDocument d(c_);
    d.doc->header().priceCat.tag = QStringLiteral("51");
    d.doc->info().DocDAccCode = QStringLiteral("I;");
    d.IG.setTextMatrix(1, cNarration, QStringLiteral("Washer"));
    AnswersView view;
    QObject box;
    // Item 10 has no account and no register column, so both lists open. The view holds no
    // answers, which shows that cancelling the first does not hold back the second.
    LinePicks::itemPicked(*d.doc, 1, cNarration, QStringLiteral("10"), &box, view, c_);
    QCOMPARE(view.asked.size(), 2);
    QCOMPARE(view.asked[0].control, &box);
    QCOMPARE(view.asked[0].startText, QStringLiteral("<Select Sales Account for - Washer.>"));
    QCOMPARE(view.asked[0].caption, QStringLiteral("Select Sales Account for - Washer."));
    // The line code "I;" becomes a filter on Income ledgers. The register column list has no
    // filter, as its empty param below shows.
    QCOMPARE(view.asked[0].param.trimmed(), QStringLiteral("LedgerType='Income'"));
    QCOMPARE(view.asked[1].startText, QStringLiteral("<Select Sales Register Column for - Washer.>"));
    QCOMPARE(view.asked[1].caption, QStringLiteral("Select Sales Register Column for - Washer."));
    QCOMPARE(view.asked[1].param, QString());
}

// The purchase kinds take the purchase account, register column and wording.
void TstLinePicks::purchaseSide()
{
    OpenDocument d(c_, QStringLiteral("IR"));
    d.doc->header().priceCat.tag = QStringLiteral("51");
    d.doc->info().DocDAccCode = QStringLiteral("E;");
    d.IG.setTextMatrix(1, cNarration, QStringLiteral("Bolt"));
    d.IG.setTextMatrix(2, cNarration, QStringLiteral("Freight note"));
    AnswersView view;
    LinePicks::itemPicked(*d.doc, 1, cNarration, QStringLiteral("7"), nullptr, view, c_);
    QCOMPARE(d.IG.RowData(1), 403);
    QCOMPARE(d.IG.CellTag(1, 0), QStringLiteral("Purchase 4%"));
    QVERIFY(view.asked.isEmpty());
    // The freight note has a sales account, 401, but no purchase account. Both lists must open, so
    // the sales side does not serve as a fallback.
    LinePicks::itemPicked(*d.doc, 2, cNarration, QStringLiteral("8"), nullptr, view, c_);
    QCOMPARE(view.asked.size(), 2);
    QCOMPARE(view.asked[0].caption, QStringLiteral("Select Purchase Account for - Freight note."));
    QCOMPARE(view.asked[0].param.trimmed(), QStringLiteral("LedgerType='Expense'"));
    QCOMPARE(view.asked[1].startText, QStringLiteral("<Select Purchase Register Column for - Freight note.>"));
}

void TstLinePicks::unitList_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("param");  // "-" for no list
    // The casts give the int that the column is declared with, as Qt Test checks the type of each
    // value in a row. Lock 1 is the mark of an item line and the one value here that opens the
    // list.
    QTest::newRow("item line") << int(cUnit) << 1 << "7" << "7";
    QTest::newRow("item line without an item id") << int(cUnit) << 1 << "" << "0";
    QTest::newRow("narration line") << int(cUnit) << 2 << "8" << "-";
    QTest::newRow("open unit cell") << int(cUnit) << 0 << "7" << "-";
    QTest::newRow("another column") << int(cBatch) << 1 << "7" << "-";
}

void TstLinePicks::unitList()
{
    QFETCH(int, col);
    QFETCH(int, lock);
    QFETCH(QString, tag);
    QFETCH(QString, param);
    OpenDocument d(c_);
    d.IG.setCellTag(3, cNarration, tag);
    d.IG.setCellLock(3, cUnit, lock);
    // Batch gets the same lock as the unit, so in the row "another column" it is the column, not
    // the lock, that keeps the list closed.
    d.IG.setCellLock(3, cBatch, lock);
    AnswersView view;
    LinePicks::unitList(*d.doc, 3, col, nullptr, view);
    if (param == u"-") {
        QVERIFY(view.asked.isEmpty());
        return;
    }
    QCOMPARE(view.asked.size(), 1);
    QCOMPARE(view.asked[0].keySuffix, QStringLiteral("UnitA"));
    QCOMPARE(view.asked[0].param, param);
    QCOMPARE(view.asked[0].startText, QString());
    QCOMPARE(view.asked[0].caption, QString());
}

void TstLinePicks::settlement_data()
{
    QTest::addColumn<bool>("hook");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("fullLayout");
    QTest::addColumn<QStringList>("calls");
    const QStringList full{"allowed", "offer"};
    // The hook is asked first and gets the offer only after a yes. A line without an item does not
    // reach it at all.
    QTest::newRow("no hook") << false << true << "Bolt" << true << QStringList{};
    QTest::newRow("hook says no") << true << false << "Bolt" << true << QStringList{"allowed"};
    QTest::newRow("hook says yes") << true << true << "Bolt" << true << full;
    QTest::newRow("no item on the line") << true << true << "" << true << QStringList{};
    QTest::newRow("a layout without Batch and Unit") << true << true << "Bolt" << false << full;
}

void TstLinePicks::settlement()
{
    QFETCH(bool, hook);
    QFETCH(bool, allow);
    QFETCH(QString, item);
    QFETCH(bool, fullLayout);
    QFETCH(QStringList, calls);
    RecordingSettlement s;
    s.allow = allow;
    // The hook gets a pointer to a local object, so it has to be cleared before this function
    // returns.
    installStockSettlement(hook ? &s : nullptr);
    OpenDocument d(c_);
    d.doc->header().party.tag = QStringLiteral("41");
    d.IG.setTextMatrix(2, cNarration, item);
    // The item id is set even when the item text is empty, so that row shows that the text decides
    // whether the line is offered.
    d.IG.setCellTag(2, cNarration, QStringLiteral("7"));
    d.IG.setTextMatrix(2, cBatch, QStringLiteral("B-1"));
    d.IG.setTextMatrix(2, cUnit, QStringLiteral("Nos"));
    d.IG.setTextMatrix(2, cQuantity, QStringLiteral("3"));
    // Only the column names change; the cells still hold B-1 and Nos. The expected empty batch and
    // unit show that the columns are looked up by name.
    if (!fullLayout) {
        d.IG.setColName(cBatch, QStringLiteral("Lot"));
        d.IG.setColName(cUnit, QStringLiteral("Measure"));
    }
    LinePicks::settlementOffer(*d.doc, 2, QStringLiteral("INV/15"), QStringLiteral("10/04/2026"));
    // Cleared before the comparisons, because a failing QCOMPARE returns at once and would leave a
    // dangling pointer installed.
    installStockSettlement(nullptr);
    QCOMPARE(s.calls, calls);
    const QString batch = fullLayout ? QStringLiteral("B-1") : QString();
    const QString unit = fullLayout ? QStringLiteral("Nos") : QString();
    // Runs over both recorded lines, so allowed() and offer() must have been given the same
    // content. The quantity is compared with the grid's own text, which may be formatted
    // differently from the "3" put in.
    for (const SettlementLine& l : s.lines)
        QCOMPARE(fields(l), (QStringList{"CBI", "41", "7", batch, unit, "2", "INV/15", "1", "10/04/2026", "Bolt",
                                         d.IG.TextMatrix(2, cQuantity)}));
    QVERIFY(env_->sink().boxes.isEmpty());
}

QTEST_MAIN(TstLinePicks)
#include "tst_linepicks.moc"
