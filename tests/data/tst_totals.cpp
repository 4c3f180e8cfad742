/*
 * Checks the arithmetic behind an invoice: amounts and discounts of the item lines, the sum of a
 * column, and the charge rows that build on that sum. SetIGTotal() takes a column's formula from
 * the tag of its heading cell, puts the row's cells in place of the [Name] tokens and writes the
 * result into the grid; SetICTotal() works down the charge rows in a similar way and takes column
 * sums from the item grid. The formulas are SQL expressions, and a company connection is opened
 * once for the whole run. Failures arrive as message boxes in the sink of env_, not as exceptions,
 * so the tests count boxes and init() empties the sink before each run.
 */
#include "ItemGridModel.h"
#include "ItemGridSettings.h"
#include "TestEnv.h"
#include "Totals.h"

#include <QtTest>
#include <memory>

using namespace ovik;

namespace {

// An item grid as the invoice forms lay one out: Item, Quantity, Rate,
// Amount = [Quantity]*[Rate], Unit, Discount = [Amount]*[Disc]/100, Disc.
void itemGrid(ItemGridModel& m)
{
    m.InitNewGrid();
    m.setCols(7);
    // A new grid already has row 1, so the loop starts at 2 and leaves three rows.
    for (int r = 2; r <= 3; ++r) m.AddRow(r);
    // The empty first entry makes the array index equal to the grid column, which counts from 1
    // here.
    const char* names[] = {"", "Item", "Quantity", "Rate", "Amount", "Unit", "Discount", "Disc"};
    const char* types[] = {"", "TEXT", "DECIMAL", "AMOUNT", "AMOUNT", "TEXT", "AMOUNT", "DECIMAL"};
    for (int c = 1; c <= 7; ++c) {
        m.setColName(c, QString::fromLatin1(names[c]));
        m.setColDataType(c, QString::fromLatin1(types[c]));
        m.setColDataLength(c, QStringLiteral("50"));
        m.setColDataPrecision(c, QStringLiteral("2"));
    }
    // Row 0 is the heading, and the tag of its cell holds the formula for the column. Discount
    // reads Amount, so column 4 has to be computed before column 6: 2*10.5 = 21.00, then 21*10/100
    // = 2.10.
    m.setCellTag(0, 4, QStringLiteral("[Quantity]*[Rate]"));
    m.setCellTag(0, 6, QStringLiteral("[Amount]*[Disc]/100"));
}

// Row r's cells: column and text.
void setTexts(ItemGridModel& m, int r, const QList<QPair<int, QString>>& cells)
{
    for (const auto& [col, text] : cells) m.setTextMatrix(r, col, text);
}

}  // namespace

// The line and charge totals, computed over the line-item grid's model.
class TstTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void lineTotals_data();
    void lineTotals();
    void lineTotalFailureIsReported();
    void lineTotalFailureKeepsTheLinesBefore();
    void unquotedCellsAreNumbers_data();
    void unquotedCellsAreNumbers();
    void columnTotal_data();
    void columnTotal();
    void chargeTotals_data();
    void chargeTotals();

private:
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstTotals::initTestCase()
{
    // One environment and one connection serve the whole run, as the tests keep their figures in
    // grids that they build anew.
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
}

void TstTotals::init()
{
    // Qt Test calls init() before each data row too, so a box shown in one row is not counted in
    // the next.
    env_->sink().clear();
}

void TstTotals::cleanupTestCase()
{
    env_.reset();
}

// A row of 0 asks for a pass over the whole grid; another number names the one row to compute. An
// expected "|" stands for two computed cells that read back as empty, as in the rows left out.
void TstTotals::lineTotals_data()
{
    QTest::addColumn<QStringList>("lines");   // per row: Item|Quantity|Rate|Unit|Disc
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("amounts"); // per row: Amount|Discount

    const QStringList lines{"Bolt|2|10.5||10", "Nut|3|4||0", "Washer|1.5|2||50"};
    // Row 2 gives 3*4 = 12.00 with no discount. Its neighbours must stay untouched, although they
    // hold full lines.
    QTest::newRow("one row") << lines << "" << 2 << QStringList{"|", "12.00|0.00", "|"};
    QTest::newRow("every row, columns in order")
        << lines << "" << 0 << QStringList{"21.00|2.10", "12.00|0.00", "3.00|1.50"};
    QTest::newRow("a row without an item is skipped when named")
        << QStringList{"Bolt|2|10.5||10", "|3|4||0", "Washer|1.5|2||50"} << "" << 2 << QStringList{"|", "|", "|"};
    QTest::newRow("rows without an item are skipped in the pass")
        << QStringList{"Bolt|2|10.5||10", "|3|4||0", "Washer|1.5|2||50"} << "" << 0
        << QStringList{"21.00|2.10", "|", "3.00|1.50"};
    // With 1 in place of the quantity the first line gives 1*10.5 = 10.50 and 10 percent of it,
    // 1.05; the typed 2 is ignored.
    QTest::newRow("a locked quantity counts as 1")
        << lines << "lock quantity" << 0 << QStringList{"10.50|1.05", "4.00|0.00", "2.00|1.00"};
    QTest::newRow("negative quantity") << QStringList{"Return|-2|10||0"} << "" << 1 << QStringList{"-20.00|0.00"};
    // The formula is 10-[Rate]*[Quantity]/4, so 10-(-4*3/4) = 13.00. Put in bare, the negative
    // rate would make "10--4", and "--" begins an SQL comment.
    QTest::newRow("negative rate subtracted") << QStringList{"Credit|3|-4||0"} << "minus formula" << 1
                                              << QStringList{"13.00|0.00"};
    // 21*10/100 has to give 2.10; division of whole numbers would cut it to 2.
    QTest::newRow("decimal cells divide as decimals")
        << QStringList{"Bolt|1|21||10"} << "" << 1 << QStringList{"21.00|2.10"};
    // Here the token stands between apostrophes in the formula, so the one in o'z has to be
    // doubled to match 'o''z'. The second line then gives 2*10 = 20.00, and the first, with no
    // unit, falls to ELSE 0.
    QTest::newRow("text column quoted in the formula, apostrophe and all")
        << QStringList{"Bolt|2|10||0", "Cloth|2|10|o'z|0"} << "unit formula" << 0
        << QStringList{"0.00|0.00", "20.00|0.00"};
    // The unit's own text is "[Disc]". If text already put in were searched for tokens again, it
    // would turn into 5.00, match the CASE and give 99 instead of 20.00.
    QTest::newRow("a cell's text naming another token stays its text")
        << QStringList{"Bolt|2|10|[Disc]|5"} << "unit token formula" << 1 << QStringList{"20.00|1.00"};
    // The type "money" must count as numeric so that the grouping comma goes: 1,000 times 2 is
    // 2,000.00.
    QTest::newRow("numeric type spelt in lower case")
        << QStringList{"Bolt|1,000|2||0"} << "money quantity" << 1 << QStringList{"2,000.00|0.00"};
    QTest::newRow("negative whole quantity in an INT column")
        << QStringList{"Return|-3|5||0"} << "int quantity" << 1 << QStringList{"-15.00|0.00"};
}

void TstTotals::lineTotals()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, setup);
    QFETCH(int, row);
    QFETCH(QStringList, amounts);
    ItemGridModel m;
    itemGrid(m);
    // An empty setup, or one not named here, leaves the standard grid. The changes must be in
    // place before SetIGTotal() runs, as it reads formulas, types and locks from the grid.
    if (setup == u"lock quantity") m.LockCol(2, 2);
    if (setup == u"minus formula") m.setCellTag(0, 4, QStringLiteral("10-[Rate]*[Quantity]/4"));
    if (setup == u"unit formula")
        m.setCellTag(0, 4, QStringLiteral("CASE WHEN '[Unit]' = 'o''z' THEN [Quantity]*[Rate] ELSE 0 END"));
    if (setup == u"unit token formula")
        m.setCellTag(0, 4, QStringLiteral("CASE WHEN '[Unit]' = '5.00' THEN 99 ELSE [Quantity]*[Rate] END"));
    if (setup == u"money quantity") m.setColDataType(2, QStringLiteral("money"));
    if (setup == u"int quantity") {
        m.setColDataType(2, QStringLiteral("INT"));
        m.setColDataPrecision(2, QStringLiteral("0"));
    }
    for (int r = 1; r <= lines.size(); ++r) {
        const QStringList v = lines[r - 1].split(u'|');
        // Columns 4 and 6 are passed over because they are computed. A line needs its four bars
        // even when fields are empty, or v[4] would be out of range.
        setTexts(m, r, {{1, v[0]}, {2, v[1]}, {3, v[2]}, {5, v[3]}, {7, v[4]}});
    }
    // Leftovers from an earlier computation must not decide anything.
    for (int r = 1; r <= m.Rows(); ++r) {
        m.setTextMatrix(r, 4, QStringLiteral("$NULL$"));
        m.setTextMatrix(r, 6, QStringLiteral("$NULL$"));
    }
    modData::SetIGTotal(m, row);
    // value(0) gives an empty box for an empty list, where [0] would be out of range, so the
    // message can be built in either case.
    QVERIFY2(env_->sink().boxes.isEmpty(),
             qPrintable(env_->sink().boxes.value(0).text));
    for (int r = 1; r <= amounts.size(); ++r)
        QCOMPARE(m.TextMatrix(r, 4) + u'|' + m.TextMatrix(r, 6), amounts[r - 1]);
}

// No column is called Price, so the first formula fails. That gives one box, the amount typed
// before stays, and the Discount formula in column 6 is not reached.
void TstTotals::lineTotalFailureIsReported()
{
    ItemGridModel m;
    itemGrid(m);
    m.setCellTag(0, 4, QStringLiteral("[Quantity]*[Price]"));
    m.setTextMatrix(1, 1, QStringLiteral("Bolt"));
    m.setTextMatrix(1, 2, QStringLiteral("2"));
    m.setTextMatrix(1, 4, QStringLiteral("5.00"));
    modData::SetIGTotal(m, 0);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(m.TextMatrix(1, 4), QStringLiteral("5.00"));  // the call ended
    QCOMPARE(m.TextMatrix(1, 6), QString());

    // Emptied by hand, since init() runs between tests and not within one; the next count must
    // start from zero.
    env_->sink().clear();
    modData::SetIGTotal(m, 7);  // no such row
    QCOMPARE(env_->sink().boxes.size(), 1);
}

// The formulas of a column go together; one that fails is reported once,
// the lines before it keep their amounts and the lines after it are left.
void TstTotals::lineTotalFailureKeepsTheLinesBefore()
{
    ItemGridModel m;
    itemGrid(m);
    m.setCellTag(0, 4, QStringLiteral("[Quantity]*[Rate]/[Disc]"));
    // Item, Quantity and Disc, with a rate of 10. Row 1 gives 2*10/4 = 5.00 and row 2 divides by
    // zero. Row 3 would give 10.00 but is left, so it still shows the 9.00 set beforehand.
    const char* lines[][3] = {{"Bolt", "2", "4"}, {"Nut", "3", "0"}, {"Washer", "5", "5"}};
    for (int r = 1; r <= 3; ++r) {
        m.setTextMatrix(r, 1, QString::fromLatin1(lines[r - 1][0]));
        m.setTextMatrix(r, 2, QString::fromLatin1(lines[r - 1][1]));
        m.setTextMatrix(r, 3, QStringLiteral("10"));
        m.setTextMatrix(r, 7, QString::fromLatin1(lines[r - 1][2]));
        m.setTextMatrix(r, 4, QStringLiteral("9.00"));
    }
    modData::SetIGTotal(m, 0);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(m.TextMatrix(1, 4), QStringLiteral("5.00"));
    QCOMPARE(m.TextMatrix(2, 4), QStringLiteral("9.00"));
    QCOMPARE(m.TextMatrix(3, 4), QStringLiteral("9.00"));
}

// The formula is 2*10 plus the cell, so a valid cell shows up as the amount above 20. An unquoted
// token has to read as a number, with empty text as 0; text that does not is refused before it can
// become part of the statement.
void TstTotals::unquotedCellsAreNumbers_data()
{
    QTest::addColumn<QString>("type");    // of the Unit column, used unquoted
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("amount");  // empty: refused with a message
    // Evaluated as SQL this cell would give 25.00, the same as the plain 5 below.
    QTest::newRow("text holding SQL") << "TEXT" << "(SELECT 5)" << "";
    QTest::newRow("text holding a second statement") << "TEXT" << "0; DELETE FROM COMP" << "";
    QTest::newRow("custom text") << "CUSTOM" << "abc" << "";
    QTest::newRow("text holding a number") << "TEXT" << "5" << "25.00";
    QTest::newRow("empty text") << "TEXT" << "" << "20.00";
    QTest::newRow("bit True") << "BIT" << "True" << "21.00";
    QTest::newRow("bit 0") << "BIT" << "0" << "20.00";
    // Y counts as 1 and N as 0, in lower case too; other text is refused, as there is no number
    // for it.
    QTest::newRow("Y/N Y") << "Y/N" << "Y" << "21.00";
    QTest::newRow("Y/N N") << "Y/N" << "n" << "20.00";
    QTest::newRow("Y/N other text") << "Y/N" << "maybe" << "";
}

void TstTotals::unquotedCellsAreNumbers()
{
    QFETCH(QString, type);
    QFETCH(QString, cell);
    QFETCH(QString, amount);
    ItemGridModel m;
    itemGrid(m);
    m.setColDataType(5, type);
    m.setCellTag(0, 4, QStringLiteral("[Quantity]*[Rate] + [Unit]"));
    // Without the Discount formula the one box expected can come from the Amount column alone.
    m.setCellTag(0, 6, QString());
    m.setTextMatrix(1, 1, QStringLiteral("Bolt"));
    m.setTextMatrix(1, 2, QStringLiteral("2"));
    m.setTextMatrix(1, 3, QStringLiteral("10"));
    m.setTextMatrix(1, 5, cell);
    // A marker: after a refusal it must still be there, and after a success it must have been
    // replaced.
    m.setTextMatrix(1, 4, QStringLiteral("5.00"));
    modData::SetIGTotal(m, 1);
    if (amount.isEmpty()) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        // The message has to name the token, so that the user knows which column to correct.
        QVERIFY2(env_->sink().boxes[0].text.contains(QStringLiteral("[Unit]")), qPrintable(env_->sink().boxes[0].text));
        QCOMPARE(m.TextMatrix(1, 4), QStringLiteral("5.00"));
        return;
    }
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(m.TextMatrix(1, 4), amount);
}

void TstTotals::columnTotal_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("total");

    // 1234.50 and 10 with the empty cell as 0 make 1244.5. The sum is a plain number, without the
    // grid's grouping or fixed decimals.
    QTest::newRow("grouped amounts and an empty cell")
        << "AMOUNT" << QStringList{"1,234.50", "", "10"} << 1 << "1244.5";
    QTest::newRow("from row 2") << "AMOUNT" << QStringList{"1,234.50", "", "10"} << 2 << "10";
    // One cell that is no number makes the whole sum 0, not the 12 of the other two, and no box is
    // shown.
    QTest::newRow("a cell that is no number makes 0") << "" << QStringList{"5", "abc", "7"} << 1 << "0";
    QTest::newRow("negative INT cells count") << "INT" << QStringList{"-3", "5", ""} << 1 << "2";
    // Binary floating point would give 0.30000000000000004 here.
    QTest::newRow("exact in decimal") << "" << QStringList{"0.1", "0.2", ""} << 1 << "0.3";
}

void TstTotals::columnTotal()
{
    QFETCH(QString, type);
    QFETCH(QStringList, cells);
    QFETCH(int, startRow);
    QFETCH(QString, total);
    ItemGridModel m;
    itemGrid(m);
    m.setColDataType(4, type);
    m.setColDataPrecision(4, QStringLiteral("2"));
    for (int r = 1; r <= 3; ++r) m.setTextMatrix(r, 4, cells[r - 1]);
    QCOMPARE(modData::GetIGTotal(m, 4, startRow).toString(), total);
    // GetIGColPos() wants the heading in braces and in its exact case; otherwise it answers -1.
    QCOMPARE(modData::GetIGColPos(m, QStringLiteral("{Amount}")), 4);
    QCOMPARE(modData::GetIGColPos(m, QStringLiteral("{amount}")), -1);
    QCOMPARE(modData::GetIGColPos(m, QStringLiteral("Amount")), -1);
    QVERIFY(env_->sink().boxes.isEmpty());
    // Column -1, the answer for a heading not found, gives 0 and a box, unlike a bad cell, which
    // is passed over in silence.
    QCOMPARE(modData::GetIGTotal(m, -1).toString(), QStringLiteral("0"));
    QCOMPARE(env_->sink().boxes.size(), 1);
}

// The item amounts are 600, 300 and 100, so {Amount} stands for 1000. In a formula [GOODS] reads
// the amount of the row with that name and [VATRATE] the rate of the row VAT. Rows are computed
// from top to bottom.
void TstTotals::chargeTotals_data()
{
    // Charge rows "name|kind#formula|register#rounding|rate|amount|rate lock".
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("amounts");  // column 2 afterwards
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("grandTotal");

    // 1000*4/100 gives 40.00, and the grand total adds it to the goods: 1,040.00.
    QTest::newRow("percentage of a column total")
        << QStringList{"GOODS|COLUMNTOTAL#{Amount}||0||2", "VAT|PERCENTAGE#[GOODS]*[VATRATE]/100|VAT 4%#|4||0",
                       "TOTAL|GRANDTOTAL#[GOODS]+[VAT]||0||2"}
        << QStringList{"1,000.00", "40.00", "1,040.00"} << 0 << "1,040.00";
    // The rate of VAT is locked, so its token is not replaced and the formula fails. The row keeps
    // 9.99, the pass ends, and the total below stays at 1.00.
    QTest::newRow("rate token left in a row with a locked rate")
        << QStringList{"GOODS|COLUMNTOTAL#{Amount}||0||2", "VAT|NONE#[GOODS]*[VATRATE]/100||4|9.99|2",
                       "TOTAL|GRANDTOTAL#[GOODS]+[VAT]||0|1.00|2"}
        << QStringList{"1,000.00", "9.99", "1.00"} << 1 << "1.00";
    // 1000*1.25/100 is 12.50, which N(1) rounds to 13.00. NET reads the rounded figure and gives
    // 987.00, not 987.50.
    QTest::newRow("each row rounded before the next reads it")
        << QStringList{"GOODS|COLUMNTOTAL#{Amount}||0||2", "DISC|DISCOUNT#[GOODS]*[DISCRATE]/100|Disc#N(1)|1.25||0",
                       "NET|SUBTOTAL#[GOODS]-[DISC]||0||2"}
        << QStringList{"1,000.00", "13.00", "987.00"} << 0 << "";
    // A is computed while B still holds 1.00, so it gives 2.00; B becomes 5.00 only afterwards.
    QTest::newRow("a row below is read as it was")
        << QStringList{"A|SUBTOTAL#[B]*2||0||2", "B|SUBTOTAL#5||0|1.00|2"} << QStringList{"2.00", "5.00"} << 0 << "";
    // A charge without a formula keeps its typed amount but is still rounded: D(0) takes 127 down
    // to 120.00, and without a rule 3.333 keeps two decimals.
    QTest::newRow("typed amount kept, and rounded by its rule")
        << QStringList{"FREIGHT|CHARGE#|Frt#D(0)|0|127|0", "PACK|CHARGE#||0|3.333|0"}
        << QStringList{"120.00", "3.33"} << 0 << "";
    // U(2) rounds away from zero, so -12.34 becomes -12.40 and not -12.30.
    QTest::newRow("upwards to tenths, negative too")
        << QStringList{"A|X#-12.34|Reg#U(2)|0||2", "B|X#12.34|Reg#U(2)|0||2"} << QStringList{"-12.40", "12.40"} << 0
        << "";
    // {amount} matches no column, which shows a box and gives 0.00. Unlike a formula that fails,
    // this does not end the pass: the total is still computed as 0+1.
    QTest::newRow("column name matched with case")
        << QStringList{"GOODS|COLUMNTOTAL#{amount}||0|5.00|2", "TOTAL|GRANDTOTAL#[GOODS]+1||0||2"}
        << QStringList{"0.00", "1.00"} << 1 << "1.00";
    // The tag of ODD has no "#" to part kind from formula. That is an error, and the total below
    // is not computed.
    QTest::newRow("a row without kind and formula ends the pass")
        << QStringList{"GOODS|COLUMNTOTAL#{Amount}||0||2", "ODD|no formula||0|3.00|0", "T|GRANDTOTAL#[GOODS]||0||2"}
        << QStringList{"1,000.00", "3.00", "0.00"} << 1 << "0.00";
    // A row with empty tags is passed over without a box, keeps its 3.00 and does not stop the
    // rows below it.
    QTest::newRow("an untagged row is no charge")
        << QStringList{"GOODS|COLUMNTOTAL#{Amount}||0||2", "||||3.00|0", "T|GRANDTOTAL#[GOODS]||0||2"}
        << QStringList{"1,000.00", "3.00", "1,000.00"} << 0 << "1,000.00";
    QTest::newRow("the last grand total counts")
        << QStringList{"T1|GRANDTOTAL#1||0||2", "T2|GRANDTOTAL#2||0||2"} << QStringList{"1.00", "2.00"} << 0 << "2.00";
}

void TstTotals::chargeTotals()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, amounts);
    QFETCH(int, errors);
    QFETCH(QString, grandTotal);
    ItemGridModel items;
    itemGrid(items);
    const char* amounts3[] = {"600", "300", "100"};
    for (int r = 1; r <= 3; ++r) {
        items.setTextMatrix(r, 1, QStringLiteral("item%1").arg(r));
        items.setTextMatrix(r, 4, QString::fromLatin1(amounts3[r - 1]));
    }

    ItemGridModel charges;
    charges.InitNewGrid();
    // The designed settings are read first, so that the column count, types and precisions set
    // afterwards are the ones in force.
    charges.ReadProperties(ItemGridSettings::designed(QStringLiteral("frmII"), QStringLiteral("IC")));
    charges.setCols(2);
    for (int c = 1; c <= 2; ++c) {
        charges.setColDataType(c, QStringLiteral("AMOUNT"));
        charges.setColDataPrecision(c, QStringLiteral("2"));
    }
    for (int r = 1; r <= rows.size(); ++r) {
        if (r > 1) charges.AddRow(r);
        const QStringList v = rows[r - 1].split(u'|');
        // The first three fields become the tags of columns 0 to 2: name, kind with formula,
        // register with rounding.
        for (int col = 0; col <= 2; ++col) charges.setCellTag(r, col, v[col]);
        // The name is set as text too, beside the rate in column 1 and the amount in column 2.
        setTexts(charges, r, {{0, v[0]}, {1, v[3]}, {2, v[4]}});
        // The lock is put on the rate cell. In these rows 2 means locked and 0 open.
        charges.setCellLock(r, 1, v[5].toInt());
    }
    modData::SetICTotal(items, charges);
    QStringList got;
    for (int r = 1; r <= charges.Rows(); ++r) got << charges.TextMatrix(r, 2);
    QCOMPARE(got, amounts);
    QCOMPARE(env_->sink().boxes.size(), errors);
    // GetICTotal() gives the amount of the last GRANDTOTAL row, or empty text when there is none.
    QCOMPARE(modData::GetICTotal(charges), grandTotal);

    // Computing again gives the settled values.
    if (errors == 0) {
        modData::SetICTotal(items, charges);
        QStringList again;
        for (int r = 1; r <= charges.Rows(); ++r) again << charges.TextMatrix(r, 2);
        // The one exception is the row that reads a row below it: B now holds 5.00 from the first
        // pass, so A gives 10.00. All formulas in the other cases depend on rows above or on
        // constants.
        if (!rows.first().startsWith(u"A|SUBTOTAL")) QCOMPARE(again, amounts);
        else QCOMPARE(again, (QStringList{"10.00", "5.00"}));
    }
}

// QTEST_MAIN starts a GUI application when Qt Gui or Widgets is linked, so a run then needs a
// display or the offscreen platform.
QTEST_MAIN(TstTotals)
#include "tst_totals.moc"
