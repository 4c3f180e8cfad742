/*
 * Checks the ledger postings that buildPostings makes from a document's lines and charges under
 * the rule of its kind. The input is built by hand as DocumentLines, without grid or database, and
 * the resulting rows are joined into texts and compared in order. Trade kinds post lines, charges
 * and a party total, while returns post just their lines and the sum. In both cases debit and
 * credit must balance, and 900 is the party's account throughout.
 */
#include "DocumentLines.h"
#include "TradePostings.h"
#include "TradeDocKind.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

namespace {

// Two lines (the second at 0) and four charge rows: a discount, a tax, a
// freight below 0 and the total; no grid involved.
DocumentLines invoiceLines()
{
    DocumentLines d;
    auto line = [&d](int sr, int amount, qint64 acc) {
        DocumentLine l;
        l.SrNo = sr;
        l.ItemID = 100 + sr;
        l.Narration = QStringLiteral("Item %1").arg(sr);
        l.Amount = Decimal(amount);
        l.AccID = acc;
        l.RegColName = QStringLiteral("Sales");
        d.lines << l;
    };
    // The amounts have to add up, or balanced() fails: 1000 + 0 - 50 + 58 - 10 = 998, the
    // GRANDTOTAL below. Whoever changes one amount must change the total with it.
    line(1, 1000, 501);
    line(2, 0, 502);
    auto charge = [&d](int row, const char* kind, int amount, qint64 acc, const char* reg) {
        ChargeLine c;
        c.RowSrNo = row;
        c.caption = QString::fromLatin1(kind);
        c.kind = QString::fromLatin1(kind);
        c.RowType = c.kind;
        c.amount = Decimal(amount);
        c.amountText = QString::number(amount);
        c.AccID = acc;
        c.RegColName = QString::fromLatin1(reg);
        c.regTag = c.RegColName;
        d.charges << c;
    };
    charge(1, "DISCOUNT", 50, 302, "Disc");
    charge(2, "TAX", 58, 303, "VAT");
    charge(3, "FREIGHT", -10, 304, "Frt");
    // The total has no account of its own, as it is posted on the party's account that is handed
    // to buildPostings.
    charge(4, "GRANDTOTAL", 998, 0, "Total");
    return d;
}

}  // namespace

// The postings of each kind's rule, from lines read without a grid.
class TstPostings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds_data();
    void kinds();
    void returns_data();
    void returns();
};

void TstPostings::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows");  // ChargeType|SrNo|AccSign|Amount|AccID|RegColName|RegSign
    // An amount below 0 changes sides and is posted without its sign: the freight of -10 becomes
    // Dr 10 where the tax is Cr. Both sides come to 1058: 1000 + 58 against 50 + 10 + 998. The
    // line at 0 is posted as well.
    QTest::newRow("II") << "II"
                        << QStringList{"|1|Cr|1000|501|Sales|S", "|2|Cr|0|502|Sales|S", "V|1|Dr|50|302|Disc|S",
                                       "V|2|Cr|58|303|VAT|S", "V|3|Dr|10|304|Frt|S", "|0|Dr|998|900|Total|S"};
    QTest::newRow("IR") << "IR"
                        << QStringList{"|1|Dr|1000|501|Sales|P", "|2|Dr|0|502|Sales|P", "V|1|Cr|50|302|Disc|P",
                                       "V|2|Dr|58|303|VAT|P", "V|3|Cr|10|304|Frt|P", "|0|Cr|998|900|Total|P"};
    QTest::newRow("EII") << "EII"
                         << QStringList{"|1|Cr|1000|501|Sales|S", "|2|Cr|0|502|Sales|S", "V|1|Dr|50|302|Disc|S",
                                        "V|2|Cr|58|303|VAT|S", "V|3|Dr|10|304|Frt|S", "|0|Dr|998|900|Total|S"};
    // The same sides as II, but the lines go to the register column "Gross Amount" and not to the
    // "Sales" they carry.
    QTest::newRow("PPSP") << "PPSP"
                          << QStringList{"|1|Cr|1000|501|Gross Amount|S", "|2|Cr|0|502|Gross Amount|S",
                                         "V|1|Dr|50|302|Disc|S", "V|2|Cr|58|303|VAT|S", "V|3|Dr|10|304|Frt|S",
                                         "|0|Dr|998|900|Total|S"};
    QTest::newRow("SPSP: no rule") << "SPSP" << QStringList{};
}

// The returns post only their lines above 0 and their
// sum on the party's account on the other side; no register columns.
void TstPostings::returns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("amounts");  // of the lines 1, 2, ...
    QTest::addColumn<QStringList>("rows");     // SrNo|AccSign|Amount|AccID|NarrID|Narration|RegColName|RegSign
    const QStringList two{"1000", "500"};
    QTest::newRow("SR") << "SR" << two
                        << QStringList{"1|Dr|1000|501|101|Item 1||", "2|Dr|500|502|102|Item 2||",
                                       "0|Cr|1500|900|0|Grand Total||"};
    QTest::newRow("PR") << "PR" << two
                        << QStringList{"1|Cr|1000|501|101|Item 1||", "2|Cr|500|502|102|Item 2||",
                                       "0|Dr|1500|900|0|Grand Total||"};
    // Skipped lines leave a gap in the numbers: the one posted line keeps its SrNo 3, and the sum
    // is 20, not 15, so the -5 does not reduce it.
    QTest::newRow("SR: a line at 0 and one below") << "SR" << QStringList{"0", "-5", "20"}
                                                   << QStringList{"3|Dr|20|503|103|Item 3||", "0|Cr|20|900|0|Grand Total||"};
    // With no line left there is no party row either, and the empty set still has to count as
    // balanced.
    QTest::newRow("PR: nothing above 0, no header row") << "PR" << QStringList{"0", "-5"} << QStringList{};
}

void TstPostings::returns()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, amounts);
    DocumentLines d;  // a return has no charge grid
    for (int i = 0; i < amounts.size(); ++i) {
        DocumentLine l;
        l.SrNo = i + 1;
        l.ItemID = 101 + i;
        l.Narration = QStringLiteral("Item %1").arg(i + 1);
        // The parse result is used without a check, so the amounts in the table must be valid
        // numbers.
        l.Amount = *Decimal::parse(amounts[i]);
        l.AccID = 501 + i;
        d.lines << l;
    }
    const PostingSet set = buildPostings(postingRuleOf(TradeDocKinds::get(kind)), d, 900);
    QStringList got;
    for (const PostingRow& p : set.rows)
        got << QStringList{QString::number(p.SrNo), p.AccSign, p.Amount.toString(), QString::number(p.AccID),
                           QString::number(p.NarrID), p.Narration, p.RegColName, p.RegSign}
                   .join(u'|');
    QFETCH(QStringList, rows);
    QCOMPARE(got, rows);
    QVERIFY(set.balanced());
    // The party row exists exactly when a line was posted.
    QCOMPARE(set.hasHeader, !rows.isEmpty());
}

void TstPostings::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    const PostingRule rule = postingRuleOf(TradeDocKinds::get(kind));
    // All kinds get the same invoice, so differences between the expected rows come from the rule
    // alone.
    const PostingSet set = buildPostings(rule, invoiceLines(), 900);
    QStringList got;
    for (const PostingRow& p : set.rows)
        got << QStringList{p.ChargeType, QString::number(p.SrNo), p.AccSign, p.Amount.toString(),
                           QString::number(p.AccID), p.RegColName, p.RegSign}
                   .join(u'|');
    QCOMPARE(got, rows);
    QVERIFY(set.balanced());
    QVERIFY(!set.withoutAccount());
    // The party's total is the GRANDTOTAL row's, posted or not.
    QCOMPARE(set.party.amount, Decimal(998));
    // For SPSP the rule does not post, so there are no rows and no header, though the party amount
    // above is still 998.
    QCOMPARE(set.hasHeader, rule.posts);
}

QTEST_MAIN(TstPostings)
#include "tst_postings.moc"
