/*
 * Checks how an open document's line amounts, charge rows and grand total stay in step. A test
 * puts a template id in the header, lets SetChargeGrid build the charge rows from it, fills in
 * lines, then calls one trigger of DocumentTotals and reads the result back from the two grids,
 * the header and the returned text. The last test also compares that total with the postings built
 * from the same document. One database connection serves the whole run, so the template tables are
 * emptied and refilled before each case.
 */
#include "DocumentFixture.h"
#include "Conversions.h"
#include "DocumentTotals.h"
#include "TradePostings.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace ovik::documents::test;
using modData::ToDBAmt;

// The totals of an open document: which lines each trigger recomputes,
// the charge grid from a template, and the grand total.
class TstDocumentTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void lineLeft_data();
    void lineLeft();
    void templateRecomputesEveryLine();
    void chargeLocks_data();
    void chargeLocks();
    void chargeGridLayout();
    void charges_data();
    void charges();
    void noTemplate();
    void sameTemplateAgain();
    void purchaseSide();
    void totalIsThePartyPosting_data();
    void totalIsThePartyPosting();

private:
    // d on charge template id, with its first lines of: 1 bolt, 2 nuts,
    // 3 screws, each at 10.
    void onTemplate(OpenDocument& d, const QString& id, int lines = 0) const
    {
        // SetChargeGrid gets only the document, so the template id has to be in the header before
        // the call; it builds the charge rows from that id.
        d.doc->header().chargeTmpl.tag = id;
        SetChargeGrid(*d.doc, c_, 6000, 123);
        const char* items[] = {"Bolt", "Nut", "Screw"};
        // The lines are entered without computing Amount, and lineLeft depends on that: amounts it
        // didn't trigger must still be blank. Keep lines at 3 or less, because items holds three
        // names.
        for (int r = 1; r <= lines; ++r)
            d.line(r, QString::fromLatin1(items[r - 1]), QString::number(r), QStringLiteral("10"));
    }
    QStringList amounts(const OpenDocument& d) const
    {
        // Rows count from 1. With three lines entered the list has four entries, the last one for
        // the blank row below them.
        QStringList a;
        for (int r = 1; r <= d.IG.Rows(); ++r) a << d.IG.TextMatrix(r, cAmount);
        return a;
    }
    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
};

void TstDocumentTotals::initTestCase()
{
    // The environment comes first because openYear takes the connection from it.
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = openYear(*env_);
}

void TstDocumentTotals::cleanupTestCase()
{
    // The filler is process-wide state, so it is reset before the environment goes away.
    setChargeGridFiller({});
    env_.reset();
}

// Qt Test runs this before each test function and again before each data row. Tests may therefore
// reuse an id such as 33 or edit template 31 without affecting the next case.
void TstDocumentTotals::init()
{
    env_->sink().clear();
    c_.exec(QStringLiteral("DELETE FROM TAB_Charges"));
    c_.exec(QStringLiteral("DELETE FROM ChargeTmpls"));
    // The fields are name, type, method, rate, formula, rounding kind, rounding digits and
    // register column; trailing ones may be left out. [VATRATE] in the formula takes the row's own
    // rate, so goods of 60 give 60*4/100 = 2.4. FREIGHT has no formula and takes a typed amount.
    storeTemplate(c_, 31, QStringLiteral("Standard"),
                  {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}"),
                   QStringLiteral("VAT|TAX|PERCENTAGE|4|[GOODS]*[VATRATE]/100|N|3|VAT 4%"),
                   QStringLiteral("FREIGHT|CHARGE|FIXED|0|"),
                   QStringLiteral("TOTAL|GRANDTOTAL|NONE|0|[GOODS]+[VAT]+[FREIGHT]")});
}

// Leaving line 3 recomputes line 3, whether the user moves up or down.
void TstDocumentTotals::lineLeft_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("line 3 left") << 3 << QStringList{"", "", "30.00", ""};
    QTest::newRow("first line left") << 1 << QStringList{"10.00", "", "", ""};
    QTest::newRow("no line left") << 0 << QStringList{"", "", "", ""};
    // Row 9 lies beyond the four rows of the grid; the trigger must leave every amount as it is.
    QTest::newRow("a row gone since") << 9 << QStringList{"", "", "", ""};
}

void TstDocumentTotals::lineLeft()
{
    QFETCH(int, left);
    QFETCH(QStringList, expected);
    OpenDocument d(c_);
    onTemplate(d, QStringLiteral("31"), 3);
    const QString total = DocumentTotals(*d.doc).afterLineLeft(left);
    QCOMPARE(amounts(d), expected);
    // The charges follow the lines computed so far.
    Decimal goods;
    for (const QString& a : expected) goods = goods + ToDBAmt(a);
    QCOMPARE(ToDBAmt(d.IC.TextMatrix(1, 2)), goods);
    QCOMPARE(ToDBAmt(total), goods + ToDBAmt(d.IC.TextMatrix(2, 2)));
    QCOMPARE(d.doc->header().grandTotal, total);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocumentTotals::templateRecomputesEveryLine()
{
    OpenDocument d(c_);
    onTemplate(d, QStringLiteral("31"), 3);
    const QString total = DocumentTotals(*d.doc).afterTemplate();
    QCOMPARE(amounts(d), (QStringList{"10.00", "20.00", "30.00", ""}));
    QCOMPARE(ToDBAmt(d.IC.TextMatrix(1, 2)), *Decimal::parse(QStringLiteral("60")));
    // 4% of 60 is 2.40; rounded to tenths by its register tag.
    QCOMPARE(ToDBAmt(d.IC.TextMatrix(2, 2)), *Decimal::parse(QStringLiteral("2.4")));
    QCOMPARE(ToDBAmt(total), *Decimal::parse(QStringLiteral("62.4")));
}

void TstDocumentTotals::chargeLocks_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rateLock");
    QTest::addColumn<int>("amountLock");
    QTest::newRow("FIXED") << "FIXED" << 2 << 2 << 0;
    QTest::newRow("PERCENTAGE") << "PERCENTAGE" << 2 << 0 << 2;
    QTest::newRow("NONE") << "NONE" << 2 << 2 << 2;
    // A method that is none of the three above leaves both rate and amount at 0.
    QTest::newRow("other") << "ASKED" << 2 << 0 << 0;
    QTest::newRow("row 1, whatever its method") << "ASKED" << 1 << 2 << 2;
}

void TstDocumentTotals::chargeLocks()
{
    QFETCH(QString, method);
    QFETCH(int, row);
    QFETCH(int, rateLock);
    QFETCH(int, amountLock);
    // Both rows get the same method, so a different lock in row 1 can only come from its position.
    storeTemplate(c_, 32, QStringLiteral("Locks"),
                  {QStringLiteral("FIRST|CHARGE|") + method + QStringLiteral("|0|"),
                   QStringLiteral("SECOND|CHARGE|") + method + QStringLiteral("|0|")});
    OpenDocument d(c_);
    d.doc->header().chargeTmpl.tag = QStringLiteral("32");
    SetChargeGrid(*d.doc, c_, 6000, 123);
    QCOMPARE(d.IC.Rows(), 2);
    QCOMPARE(d.IC.CellLock(row, 1), rateLock);
    QCOMPARE(d.IC.CellLock(row, 2), amountLock);
    QCOMPARE(d.IC.CellLock(row, 0), 2);
}

void TstDocumentTotals::chargeGridLayout()
{
    OpenDocument d(c_);
    d.doc->header().chargeTmpl.tag = QStringLiteral("31");
    // The other tests pass 123 as the key code; 113 here shows that the argument itself reaches
    // ListKeyCode.
    SetChargeGrid(*d.doc, c_, 6000, 113);
    QCOMPARE(d.doc->header().chargeTmpl.text, QStringLiteral("Standard"));
    QCOMPARE(d.IC.Rows(), 4);
    // The three widths add up to 5675, which is 325 less than the 6000 passed in.
    QCOMPARE(d.IC.ColWidthTwips(0), 2725);
    QCOMPARE(d.IC.ColWidthTwips(1), 950);
    QCOMPARE(d.IC.ColWidthTwips(2), 2000);
    QCOMPARE(d.IC.ColDataType(1), QStringLiteral("AMOUNT"));
    QCOMPARE(d.IC.ColDataLength(1), QStringLiteral("5"));
    QCOMPARE(d.IC.ColDataLength(2), QStringLiteral("9"));
    QCOMPARE(d.IC.ColDataPrecision(2), QStringLiteral("2"));
    QCOMPARE(d.IC.ColAlignment(0), 0);
    QCOMPARE(d.IC.ColAlignment(1), 6);
    QCOMPARE(d.IC.ColAlignment(2), 6);
    QCOMPARE(d.IC.RowHeightMin(), 300);
    QCOMPARE(d.IC.RowHeight(0), 0);
    QCOMPARE(d.IC.ListKeyCode(), 113);
    QVERIFY(!d.IC.AutoNumbering());
    QVERIFY(!d.IC.AllowAddRow());
    QCOMPARE(d.IC.TextMatrix(2, 0), QStringLiteral("VAT"));
    QCOMPARE(d.IC.CellTag(2, 0), QStringLiteral("VAT"));
    // The rate cell's tag joins type and formula with #, while the amount cell's tag joins
    // register column and rounding.
    QCOMPARE(d.IC.CellTag(2, 1), QStringLiteral("TAX#[GOODS]*[VATRATE]/100"));
    QCOMPARE(d.IC.CellTag(2, 2), QStringLiteral("VAT 4%#N(3)"));
    // RowData carries the account id of the charge; on a purchase document the same slot comes
    // from RowPAccID, as purchaseSide shows.
    QCOMPARE(d.IC.RowData(2), 302);
}

void TstDocumentTotals::charges_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");  // the amounts of the charge rows
    QTest::addColumn<QString>("grandTotal");
    QTest::newRow("COLUMNTOTAL of Amount")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "T|GRANDTOTAL|NONE|0|[GOODS]"}
        << QStringList{"12.35", "12.35"} << "12.35";
    QTest::newRow("rounding N(1) without register column: not rounded")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|N|1", "T|GRANDTOTAL|NONE|0|[GOODS]|N|1"}
        << QStringList{"12.35", "12.35"} << "12.35";
    // Only GOODS is rounded, from 12.35 to 12.00. The total row has no rounding of its own and
    // shows 12.00 because it reads the rounded GOODS.
    QTest::newRow("rounding N(1) with a register column")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|N|1|Sales", "T|GRANDTOTAL|NONE|0|[GOODS]"}
        << QStringList{"12.00", "12.00"} << "12.00";
    QTest::newRow("no GRANDTOTAL: the lines' balance")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}"} << QStringList{"12.35"} << "12.35";
}

void TstDocumentTotals::charges()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    QFETCH(QString, grandTotal);
    storeTemplate(c_, 33, QStringLiteral("Case"), rows);
    OpenDocument d(c_);
    d.doc->header().chargeTmpl.tag = QStringLiteral("33");
    SetChargeGrid(*d.doc, c_, 6000, 123);
    // 2.47 times 5 is 12.35, an amount with decimals that rounding visibly changes.
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("2.47"), QStringLiteral("5"));
    // The lines' balance counts only lines with this tag. The case without a GRANDTOTAL row needs
    // it to reach 12.35.
    d.IG.setCellTag(1, cNarration, QStringLiteral("7"));
    QCOMPARE(DocumentTotals(*d.doc).afterTemplate(), grandTotal);
    for (int r = 1; r <= expected.size(); ++r) QCOMPARE(ToDBAmt(d.IC.TextMatrix(r, 2)), ToDBAmt(expected[r - 1]));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// No template: one empty row that no charge pass reports; the total is the
// lines' balance, an untyped line's none.
void TstDocumentTotals::noTemplate()
{
    OpenDocument d(c_);
    // An empty id, 0, and an id that init didn't store must all end in the same single empty row.
    for (const QString& tag : {QString(), QStringLiteral("0"), QStringLiteral("99")}) {
        d.doc->header().chargeTmpl = {tag, QStringLiteral("before")};
        SetChargeGrid(*d.doc, c_, 6000, 123);
        QCOMPARE(d.IC.Rows(), 1);
        QCOMPARE(d.IC.TextMatrix(1, 0), QString());
        QCOMPARE(d.IC.CellTag(1, 1), QString());
        QCOMPARE(d.IC.CellLock(1, 2), 2);
        d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
        d.line(2, QStringLiteral("Typed, never picked"), QStringLiteral("1"), QStringLiteral("7"));
        d.IG.setCellTag(1, cNarration, QStringLiteral("7"));
        DocumentTotals totals(*d.doc);
        QCOMPARE(totals.afterLineLeft(1), QStringLiteral("10.00"));
        QCOMPARE(totals.afterLineLeft(2), QStringLiteral("10.00"));
        QCOMPARE(totals.afterChargeRow(), QStringLiteral("10.00"));
        QCOMPARE(d.IC.TextMatrix(1, 2), QString());
        // A template id without a header keeps the box's text.
        QCOMPARE(d.doc->header().chargeTmpl.text, QStringLiteral("before"));
    }
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Choosing the template again rebuilds its rows: typed amounts go.
void TstDocumentTotals::sameTemplateAgain()
{
    OpenDocument d(c_);
    onTemplate(d, QStringLiteral("31"), 1);
    d.IC.setTextMatrix(3, 2, QStringLiteral("5"));
    DocumentTotals totals(*d.doc);
    QCOMPARE(ToDBAmt(totals.afterChargeRow()), *Decimal::parse(QStringLiteral("5")));
    QCOMPARE(ToDBAmt(totals.afterLineLeft(1)), *Decimal::parse(QStringLiteral("15.4")));
    SetChargeGrid(*d.doc, c_, 6000, 123);
    QCOMPARE(d.IC.TextMatrix(3, 2), QString());
    QCOMPARE(ToDBAmt(totals.afterTemplate()), *Decimal::parse(QStringLiteral("10.4")));
}

void TstDocumentTotals::purchaseSide()
{
    c_.execute(QStringLiteral("UPDATE ChargeTmpls SET RowPRCol = 'Purchase', RowPAccID = 77 WHERE RowSrNo = 2"));
    OpenDocument d(c_, QStringLiteral("IR"));
    onTemplate(d, QStringLiteral("31"));
    // An IR document reads the purchase column and account in place of the sales ones; the
    // rounding part of the tag is the same for both.
    QCOMPARE(d.IC.CellTag(2, 2), QStringLiteral("Purchase#N(3)"));
    QCOMPARE(d.IC.RowData(2), 77);
    // GOODS has neither a register column nor rounding, so its tag is empty.
    QCOMPARE(d.IC.CellTag(1, 2), QString());
}

// The total shown is the amount the party's posting takes, on both sides,
// with or without a GRANDTOTAL row.
void TstDocumentTotals::totalIsThePartyPosting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows");  // none: no template
    QTest::addColumn<QString>("typed");     // the amount typed into charge row 2
    QTest::addColumn<QString>("total");
    const QStringList charge{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "PACK|CHARGE|FIXED|0|"};
    const QStringList discount{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "LESS|DISCOUNT|FIXED|0|"};
    // 30 of goods plus 1.2 VAT gives 31.20. Row 2 is computed here, so these cases type nothing
    // into it.
    const QStringList grand{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "VAT|TAX|PERCENTAGE|4|[GOODS]*[VATRATE]/100|N|3|VAT 4%",
                            "TOTAL|GRANDTOTAL|NONE|0|[GOODS]+[VAT]"};
    for (const char* kind : {"II", "IR"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s, no template", kind) << k << QStringList{} << "" << "30.00";
        QTest::addRow("%s, a charge, no GRANDTOTAL", kind) << k << charge << "5" << "35.00";
        QTest::addRow("%s, a discount, no GRANDTOTAL", kind) << k << discount << "5" << "25.00";
        // 30 less 45 is -15: the total may go negative, and then no party posting is expected.
        QTest::addRow("%s, a discount above the lines", kind) << k << discount << "45" << "-15.00";
        QTest::addRow("%s, a GRANDTOTAL row", kind) << k << grand << "" << "31.20";
    }
}

void TstDocumentTotals::totalIsThePartyPosting()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, typed);
    QFETCH(QString, total);
    if (!rows.isEmpty()) storeTemplate(c_, 34, QStringLiteral("Case"), rows);
    OpenDocument d(c_, kind);
    // Two lines, 1 and 2 pieces at 10, make 30, the base of all the expected totals.
    onTemplate(d, rows.isEmpty() ? QStringLiteral("0") : QStringLiteral("34"), 2);
    for (int r : {1, 2}) d.IG.setCellTag(r, cNarration, QStringLiteral("7"));
    // Typed after SetChargeGrid, which would blank it, and before the trigger, which keeps it and
    // adds it to or takes it off the total.
    if (!typed.isEmpty()) d.IC.setTextMatrix(2, 2, typed);
    const QString shown = DocumentTotals(*d.doc).afterTemplate();
    QCOMPARE(ToDBAmt(shown), ToDBAmt(total));
    QCOMPARE(partyTotal(*d.doc).amount, ToDBAmt(total));

    const PostingSet postings = buildPostings(*d.doc);
    // The party gets a posting only for a total above zero.
    const bool above = ToDBAmt(total) > Decimal();
    QCOMPARE(postings.hasHeader, above);
    if (above) {
        // The party's row stands last and is marked by serial number 0. It is debited on an II
        // document and credited on an IR one.
        QCOMPARE(postings.rows.last().SrNo, 0);
        QCOMPARE(postings.rows.last().Amount, ToDBAmt(shown));
        QCOMPARE(postings.rows.last().AccSign, kind == u"II" ? QStringLiteral("Dr") : QStringLiteral("Cr"));
        // The party balances what the document posts.
        QVERIFY(postings.balanced() || !rows.filter(QStringLiteral("GRANDTOTAL")).isEmpty());
    }
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QTEST_MAIN(TstDocumentTotals)
#include "tst_documenttotals.moc"
