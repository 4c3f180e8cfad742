/*
 * Checks the stored side of bills of material directly on a database, with no window open. A fresh
 * company year with items and processes is made before a test and dropped after it. The tests
 * store bills by plain SQL and lines through SaveBomLine, call the function under test, then read
 * the tables back as short text to compare. Saves and deletes expected to fail run inside refusal,
 * which turns the thrown SaveRefused into "text@box", so one string tells what was refused and on
 * which field. The last test adds a second connection in its own thread to see two saves meet.
 */
#include "BomFixture.h"
#include "BomStore.h"
#include "BomStructure.h"
#include "Transaction.h"
#include "RecordStore.h"
#include "Session.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::inventory;

// Bills over a year made from the template, with the items the item
// dialog would add (ids from 10) and the processes 1 and 2.
class TstBomStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { env_.reset(); }

    void total_data();
    void total();
    void header_data();
    void header();
    void versionCountsSaves();
    void linePositions();
    void rates_data();
    void rates();
    void emptyRateWritesNothing();
    void lineQuantity_data();
    void lineQuantity();
    void cycle_data();
    void cycle();
    void storedCycleEnds();
    void deleteBill();
    void raceClosesNoCycle();

private:
    static DbConn c() { return cnCompany(); }
    static void item(qint64 id, const QString& name) { bomfix::item(id, name); }
    static void bill(qint64 id, const QString& name, qint64 itemId) { bomfix::bill(id, name, itemId); }
    // Stores a new line of quantity 1 and returns its id. A SaveRefused is let through to the
    // caller, which is how cycle can wrap this call in refusal.
    static qint64 line(qint64 bomId, qint64 itemId, const QString& sign, const QList<BomRateRow>& rates = {}, qint64 finished = 0)
    {
        static qint64 next = 0;
        // On an empty table MAX gives NULL, which toLongLong reads as 0, so the first line gets id
        // 1. The id is looked up anew on each call because the year is a new one for each test
        // while the static lives on.
        next = c().scalar(QStringLiteral("SELECT MAX(TabSrNo) FROM TAB_BOMDET")).toLongLong() + 1;
        BomLineDetails l;
        l.id = next;
        l.bomId = bomId;
        l.invSign = sign;
        l.itemId = itemId;
        l.itemName = QStringLiteral("item %1").arg(itemId);
        l.quantity = QStringLiteral("1");
        l.unit = QStringLiteral("Nos");
        l.rates = rates;
        SaveBomLine(c(), l, true, finished);
        return next;
    }
    // Gives "saved" when f returns. An exception of another type is not caught here, so it can't
    // pass for a refusal. A refusal that names no box ends in a bare "@", as deleteBill expects.
    static QString refusal(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const SaveRefused& r) {
            return r.text + u'@' + r.box;
        }
        return QStringLiteral("saved");
    }
    // Line 1 of bill 1, consumed: item 11 as named, of quantity in Nos.
    static BomLineDetails boltLine(const QString& name, const QString& quantity)
    {
        BomLineDetails l;
        l.id = 1;
        l.bomId = 1;
        l.invSign = kInvOut;
        l.itemId = 11;
        l.itemName = name;
        l.quantity = quantity;
        l.unit = QStringLiteral("Nos");
        return l;
    }
    // Joins cells with a comma and rows with a semicolon: two rows of three numbers read
    // "1,12,1;1,11,2". Values pass through Decimal, so a stored 1500.00 and 1500 compare the same;
    // use it for number columns and read text with scalar, as emptyRateWritesNothing does. No rows
    // give an empty string.
    static QString rows(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = c().exec(sql, binds);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << Decimal::fromVariant(q.value(i)).toString();
            out << cells.join(u',');
        }
        return out.join(u';');
    }
    std::unique_ptr<test::TestEnv> env_;
};

void TstBomStore::init()
{
    // make_unique builds the new environment before the assignment would destroy an old one.
    // cleanup has emptied env_ by then, so two environments don't overlap.
    env_ = std::make_unique<test::TestEnv>();
    DbConn conn = env_->openCompany();
    conn.executeBatch(YearTemplate::rowsScript());
    modData::SetStstUser(QStringLiteral("Admin"), 1);
    for (int i = 10; i <= 16; ++i) item(i, QStringLiteral("Item %1").arg(i));
    for (int p = 1; p <= 2; ++p)
        conn.execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, 'I', ?, ?)"),
                     {p, p, QStringLiteral("Process %1").arg(p)});
}

void TstBomStore::total_data()
{
    QTest::addColumn<QStringList>("lines");  // sign:quantity:rate, "" rate for none
    QTest::addColumn<QString>("expected");
    QTest::newRow("two OUT") << QStringList{"OUT:1:10.40", "OUT:1:10.40"} << "20.8000";
    // 1,500 consumed less a by-product of 200 leaves 1300. The comma also checks that a group
    // separator in a rate is read as part of the number.
    QTest::newRow("OUT less IN") << QStringList{"OUT:1:1,500", "IN:1:200"} << "1300.0000";
    QTest::newRow("no rates") << QStringList{"OUT:1:"} << "0.0000";
}

void TstBomStore::total()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    bill(1, QStringLiteral("Chair"), 10);
    qint64 itemId = 11;
    for (const QString& l : lines) {
        const QStringList p = l.split(u':');
        QList<BomRateRow> rates;
        // The quantity in the data goes to the rate row; the line itself stays at quantity 1 from
        // the helper. An entry such as "OUT:1:" has an empty third part and gives a line with no
        // rate row.
        if (!p[2].isEmpty()) rates.append(BomRateRow{1, {}, p[1], QStringLiteral("Nos"), p[2]});
        // Items count up from 11 while the bill makes item 10, so no line here trips the check for
        // a bill that contains its own item.
        line(1, itemId++, p[0], rates);
    }
    QCOMPARE(BomTotal(ReadBomLines(c(), 1)).toString(4), expected);
}

void TstBomStore::header_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("expected");
    // Id 1 is the stored bill "Table" and id 2 a new one. The same name is therefore refused for 2
    // but accepted for 1, and the comparison ignores letter case and outer blanks.
    QTest::newRow("empty") << "" << qint64(2) << "This field can not be empty.@txtName";
    QTest::newRow("blank") << "   " << qint64(2) << "This field can not be empty.@txtName";
    QTest::newRow("other's name") << "table" << qint64(2) << "This Item already exists.@txtName";
    QTest::newRow("other's name, blanks") << " Table " << qint64(2) << "This Item already exists.@txtName";
    QTest::newRow("own name") << "Table" << qint64(1) << "saved";
}

void TstBomStore::header()
{
    QFETCH(QString, name);
    QFETCH(qint64, id);
    QFETCH(QString, expected);
    bill(1, QStringLiteral("Table"), 10);
    // Starting from the stored header leaves id and name as the fields that differ, so a refusal
    // can't come from a missing item or quantity.
    BomHeader h = *ReadBom(c(), 1);
    h.id = id;
    h.name = name;
    QCOMPARE(refusal([&] { SaveBom(c(), h, id != 1); }), expected);
}

void TstBomStore::versionCountsSaves()
{
    bill(1, QStringLiteral("Table"), 10);
    BomHeader h = *ReadBom(c(), 1);
    // The fixture's bill row holds just the item's id, so this name has to come from the item's
    // own record.
    QCOMPARE(h.itemName, QStringLiteral("Item 10"));
    SaveBom(c(), h, false);
    SaveBom(c(), h, false);
    // The fixture stores version 1 and two saves raise it to 3, although h is not read again
    // between them.
    QCOMPARE(rows(QStringLiteral("SELECT Version, BOMTaxTmplID FROM TAB_BOMMST")), QStringLiteral("3,0"));
}

void TstBomStore::linePositions()
{
    bill(1, QStringLiteral("Table"), 10);
    // Positions count separately for each sign within the bill. Items 11, 13 and 14 get OUT 1, 2
    // and 3, while item 12 gets IN 1. Once 13 is deleted, 15 gets 4 and the free 2 stays unused;
    // editing 11 leaves it at 1.
    const qint64 out1 = line(1, 11, kInvOut);
    line(1, 12, kInvIn);
    const qint64 out2 = line(1, 13, kInvOut);
    line(1, 14, kInvOut);
    DeleteBomLine(c(), out2);
    line(1, 15, kInvOut);  // after the gap: max + 1
    BomLineDetails edited = *ReadBomLine(c(), 1, out1);
    edited.quantity = QStringLiteral("2");
    SaveBomLine(c(), edited, false, 0);
    QCOMPARE(rows(QStringLiteral("SELECT DetSrNo, ItemID, Quantity FROM TAB_BOMDET WHERE BOMID = 1 ORDER BY InvSign, DetSrNo")),
             QStringLiteral("1,12,1;1,11,2;3,14,1;4,15,1"));
}

void TstBomStore::rates_data()
{
    QTest::addColumn<QStringList>("second");  // process:rate of the edit, after "1:5" and "2:7"
    QTest::addColumn<QString>("expected");
    QTest::newRow("group separator") << QStringList{"1:1,500.00", "2:7"} << "1,1500;2,7";
    // Process 1 comes with 3 and then with 4; one row is stored for it, with 4.
    QTest::newRow("process twice, later wins") << QStringList{"1:3", "2:7", "1:4"} << "1,4;2,7";
    QTest::newRow("row removed") << QStringList{"1:5"} << "1,5";
}

void TstBomStore::rates()
{
    QFETCH(QStringList, second);
    QFETCH(QString, expected);
    bill(1, QStringLiteral("Table"), 10);
    const qint64 id = line(1, 11, kInvOut, {BomRateRow{1, {}, "1", "Nos", "5"}, BomRateRow{2, {}, "1", "Nos", "7"}});
    BomLineDetails l = *ReadBomLine(c(), 1, id);
    // The edited list replaces the stored one: a process left out of it loses its row, as "row
    // removed" shows for process 2.
    l.rates.clear();
    for (const QString& s : second) {
        const QStringList p = s.split(u':');
        l.rates.append(BomRateRow{p[0].toLongLong(), {}, "1", "Nos", p.mid(1).join(u':')});
    }
    SaveBomLine(c(), l, false, 0);
    QCOMPARE(rows(QStringLiteral("SELECT PRCCATID, Rate FROM TAB_BOMDetRates WHERE BOMDetID = ? ORDER BY PRCCATID"), {id}), expected);
}

void TstBomStore::emptyRateWritesNothing()
{
    bill(1, QStringLiteral("Table"), 10);
    BomLineDetails l = boltLine(QStringLiteral("O'Brien's bolt"), QStringLiteral("1"));
    // A good row, a wholly empty row and a row with a process but a blank rate. The last is what
    // gets refused; the empty one is passed over.
    l.rates = {BomRateRow{1, {}, "1", "Nos", "5"}, BomRateRow{}, BomRateRow{2, {}, "1", "Nos", " "}};
    QCOMPARE(refusal([&] { SaveBomLine(c(), l, true, 0); }), QStringLiteral("This field can not be empty.@IG/2"));
    // Two counts side by side, so "00" means no line and no rate. The good first rate must not
    // stay behind when a later row is refused.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")) + rows(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates")),
             QStringLiteral("00"));
    l.rates.removeLast();
    SaveBomLine(c(), l, true, 0);
    // The name read back is the item's own, while the text typed on the line is kept in Narration
    // with its apostrophe intact.
    QCOMPARE(ReadBomLine(c(), 1, 1)->itemName, QStringLiteral("Item 11"));
    QCOMPARE(c().scalar(QStringLiteral("SELECT Narration FROM TAB_BOMDET")).toString(), QStringLiteral("O'Brien's bolt"));
}

void TstBomStore::lineQuantity_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("expected");  // "saved" or the refusal
    const QString above = QStringLiteral("The quantity must be a number above 0.@txtQuantity");
    QTest::newRow("2.5") << "2.5" << "saved";
    QTest::newRow("0") << "0" << above;
    QTest::newRow("-3") << "-3" << above;
    QTest::newRow("letters") << "abc" << above;
    QTest::newRow("empty") << "" << "This field can not be empty.@txtQuantity";
}

// A line's quantity is a number above 0, or nothing is written.
void TstBomStore::lineQuantity()
{
    QFETCH(QString, quantity);
    QFETCH(QString, expected);
    bill(1, QStringLiteral("Table"), 10);
    const BomLineDetails l = boltLine(QStringLiteral("Bolt"), quantity);
    QCOMPARE(refusal([&] { SaveBomLine(c(), l, true, 0); }), expected);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")), expected == u"saved" ? QStringLiteral("1") : QStringLiteral("0"));
}

void TstBomStore::cycle_data()
{
    // Bills made before the checked save: "made<consumed,consumed".
    QTest::addColumn<QStringList>("bills");
    // In "11<12", item 11 is made from item 12. For A-B-C-A the checked bill makes 10 and is to
    // consume 11; 11 needs 12 and 12 needs 10, which closes the ring. "11<" with nothing after it
    // makes 11 with item 10 as a by-product, and a by-product is not followed.
    QTest::addColumn<qint64>("finished");
    QTest::addColumn<qint64>("consumed");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<bool>("refused");
    QTest::newRow("own item") << QStringList{} << qint64(10) << qint64(10) << "OUT" << true;
    QTest::newRow("A-B-A") << QStringList{"11<10"} << qint64(10) << qint64(11) << "OUT" << true;
    QTest::newRow("A-B-C-A") << QStringList{"11<12", "12<10"} << qint64(10) << qint64(11) << "OUT" << true;
    QTest::newRow("own by-product") << QStringList{} << qint64(10) << qint64(10) << "IN" << false;
    QTest::newRow("through a by-product") << QStringList{"11<"} << qint64(10) << qint64(11) << "OUT" << false;
    QTest::newRow("shared component") << QStringList{"11<13", "12<13"} << qint64(10) << qint64(11) << "OUT" << false;
}

void TstBomStore::cycle()
{
    QFETCH(QStringList, bills);
    QFETCH(qint64, finished);
    QFETCH(qint64, consumed);
    QFETCH(QString, sign);
    QFETCH(bool, refused);
    qint64 id = 1;
    for (const QString& b : bills) {
        const QStringList p = b.split(u'<');
        // Raised before use, so the earlier bills get ids from 2 and id 1 stays free for the
        // checked bill.
        ++id;
        bill(id, QStringLiteral("bill %1").arg(id), p[0].toLongLong());
        if (p[1].isEmpty()) line(id, 10, kInvIn);
        else for (const QString& part : p[1].split(u',')) line(id, part.toLongLong(), kInvOut);
    }
    bill(1, QStringLiteral("checked"), finished);
    const int before = c().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")).toInt();
    const QString got = refusal([&] { line(1, consumed, sign); });
    QCOMPARE(got, refused ? kBomOwnItem + QStringLiteral("@txtItemName") : QStringLiteral("saved"));
    QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")).toInt(), before + (refused ? 0 : 1));
    // The header's save judges its stored lines the same way: a bill
    // saved with item 0 then given the item.
    if (refused && sign == kInvOut && finished != consumed) {
        BomHeader h = *ReadBom(c(), 1);
        h.itemId = 0;
        // With item 0 there is nothing for the bill to contain itself through, so the line below
        // is accepted. Giving the item back then closes the ring from the header's side, and the
        // refusal names txtItem instead of txtItemName.
        SaveBom(c(), h, false);
        line(1, consumed, sign);
        h.itemId = finished;
        QCOMPARE(refusal([&] { SaveBom(c(), h, false); }), kBomOwnItem + QStringLiteral("@txtItem"));
        // The refused save has left the stored item at 0.
        QCOMPARE(ReadBom(c(), 1)->itemId, qint64(0));
    }
}

void TstBomStore::storedCycleEnds()
{
    // A cycle that an older program stored: the walk still ends.
    bill(1, QStringLiteral("A"), 10);
    bill(2, QStringLiteral("B"), 11);
    // Written by SQL because SaveBomLine would refuse the second line.
    c().execute(QStringLiteral("INSERT INTO TAB_BOMDET (TabSrNo, BOMID, InvSign, DetSrNo, ItemID) VALUES (1, 1, 'OUT', 1, 11), (2, 2, 'OUT', 1, 10)"));
    // From 10 the walk goes to 11 and back to 10 without meeting 12, so it has to notice items it
    // has been to or it would not return. In the next line, 11 leads to 10, the item asked about.
    QVERIFY(!ContainsItself(c(), 12, {10}));
    QVERIFY(ContainsItself(c(), 10, {11}));
}

void TstBomStore::deleteBill()
{
    bill(1, QStringLiteral("Table"), 10);
    bill(2, QStringLiteral("Chair"), 11);
    line(1, 12, kInvOut, {BomRateRow{1, {}, "1", "Nos", "5"}});
    line(2, 13, kInvOut, {BomRateRow{1, {}, "1", "Nos", "6"}});
    // A production row that names bill 2 blocks its deletion; bill 1 has none and can go.
    c().execute(QStringLiteral("INSERT INTO TAB_IPR (TABSrNo, DocID, BOMID, ItemID) VALUES (1, 1, 2, 11)"));
    QCOMPARE(refusal([&] { DeleteBom(c(), 2); }), kBomUsed + u'@');
    DeleteBom(c(), 1);
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo FROM TAB_BOMMST")), QStringLiteral("2"));
    QCOMPARE(rows(QStringLiteral("SELECT BOMID FROM TAB_BOMDET")), QStringLiteral("2"));
    // The two bills have different rates, so the 6 left shows that bill 1's rate went and bill 2's
    // stayed.
    QCOMPARE(rows(QStringLiteral("SELECT Rate FROM TAB_BOMDetRates")), QStringLiteral("6"));
    RemoveBomLines(c(), 2);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")) + rows(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates")),
             QStringLiteral("00"));
}

void TstBomStore::raceClosesNoCycle()
{
    // Two users close A->B and B->A at once: the second save waits for the
    // first and then sees its line.
    if (c().backend() != Backend::PostgreSQL) QSKIP("SQLite runs one write transaction at a time");
    bill(1, QStringLiteral("A"), 10);
    bill(2, QStringLiteral("B"), 11);
    QString other;
    const ConnectionSpec spec = env_->admin().connectionTo(QStringLiteral("DB1"));
    {
        // Keeps the first line written but not committed while the other thread tries its save.
        TransactionScope tx(c());
        line(1, 11, kInvOut);
        QThread* t = QThread::create([&] {
            // Opened inside the thread because a Qt database connection may be used just in the
            // thread that created it.
            DbConn b = openConnection(QStringLiteral("other"), spec);
            BomLineDetails l;
            l.id = 99;
            l.bomId = 2;
            l.invSign = kInvOut;
            l.itemId = 10;
            l.itemName = QStringLiteral("A");
            l.quantity = QStringLiteral("1");
            l.unit = QStringLiteral("Nos");
            other = refusal([&] { SaveBomLine(b, l, true, 0); });
            closeConnection(QStringLiteral("other"));
        });
        t->start();
        QThread::msleep(500);
        // The commit comes before the wait: the other save waits for this transaction, so waiting
        // for the thread first would hang both. The pause above gives that save time to get as far
        // as its wait.
        tx.commit();
        t->wait();
        delete t;
    }
    QCOMPARE(other, kBomOwnItem + QStringLiteral("@txtItemName"));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")), QStringLiteral("1"));
}

QTEST_MAIN(TstBomStore)
#include "tst_bomstore.moc"
