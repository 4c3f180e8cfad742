/*
 * Saves documents built over plain models and compares the stored headers, lines, charges,
 * postings and extension rows with expected text. One year database serves the whole run; init
 * empties the document tables and stores charge template 41 again before a test row runs, which
 * lets document ids be used repeatedly. A refused or failed save is checked by comparing a
 * savedTables snapshot from before with one from after, together with the message boxes caught in
 * the sink. Tests that need to look inside a running save install a StockSettlement, whose
 * writePending the save calls within its transaction, and take it out again before their checks.
 * The two-user tests run a second save over a connection of its own.
 */
#include "SaveFixture.h"

#include "Conversions.h"
#include "PostingRule.h"
#include "StockSettlement.h"
#include "TestHelpers.h"
#include "Transaction.h"
#include "modNumberToWord.h"

#include <QThread>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace ovik::documents::test;

namespace {

// Uses the same conversion routine for any amount, so on its own it could not show that the
// wording is right; postings() therefore also compares the words of 1508 with a fixed text.
QString wordsOf(const QString& amount)
{
    return modNumberToWord::NumberToWords(amount, true, true, QStringLiteral("."), QStringLiteral("Rs."),
                                          QStringLiteral("Paise")) +
           QStringLiteral(" Only");
}

}  // namespace

// The save road of a trading document over plain models: the postings of
// the kind's rule, the stored rows, refusals and failures that keep
// nothing, and the kinds' differences.
class TstDocumentSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void postings_data();
    void postings();
    void chargeRows();
    void roundOff_data();
    void roundOff();
    void onlyRoundingRoundedOff_data();
    void onlyRoundingRoundedOff();
    void purchasePostings_data();
    void purchasePostings();
    void purchaseExtensionIdsOfAYear();
    void automaticNumberTaken();
    void savedThreeTimes();
    void editWithoutExtensionRow();
    void totalDroppedToZero();
    void typedNumberTaken_data();
    void typedNumberTaken();
    void headerIdTaken_data();
    void headerIdTaken();
    void failureKeepsNothing_data();
    void failureKeepsNothing();
    void textsAsTyped();
    void otherRowsUntouched();
    void unbalancedOrWithoutAccountRefused();
    void settlementGetsFinalKeys();
    void savedAsAnotherUser();
    void extensionColumnsRoundTrip_data();
    void extensionColumnsRoundTrip();
    void numberAlone();
    void kinds_data();
    void kinds();
    void twoUsersAtOnce();
    void twoUsersOneAutomaticNumber();
    void numbersTooLargeSaveNothing_data();
    void numbersTooLargeSaveNothing();
    void twoUsersEditOneDocument();

private:
    void standardTemplate();
    // The column "add": a new document, and an edit of a stored one.
    static void newAndEdit(const char* newTag, const char* editTag)
    {
        // The test functions fetch this column and, for the edit row, first store the document
        // they are going to edit.
        QTest::addColumn<bool>("add");
        QTest::newRow(newTag) << true;
        QTest::newRow(editTag) << false;
    }
    // Document id saved new with a line of one bolt at 10 (on charge
    // template 41 when withTemplate; as number no when given).
    bool savedWithBolt(qint64 id, bool withTemplate, qint32 no = 0)
    {
        SaveDoc d(c_, id, true);
        if (withTemplate) d.useTemplate(c_, 41);
        // 0 keeps the number that SaveDoc sets, which in these tests equals the document id.
        if (no) d.number.no = no;
        d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
        return d.save(c_, view_).ok;
    }
    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    // Shared by the tests, so one that looks at the focused controls clears that list first.
    AnswersView view_;
};

// Runs once. The party, the accounts and the Colour column are not touched by init and stay for
// the whole run.
void TstDocumentSave::initTestCase()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = openYear(*env_);
    // The column is added to the table before the field that names it is entered in the catalogue
    // below.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_II ADD Colour nvarchar(50)"));
    // The customer and its account the documents name, read back by name.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (700, 'C', 'Party', 'Road')"));
    // 900 is the account on which the header postings of these tests are expected.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (900, 'Debtors', 'Customer')"));
    ovik::test::CatalogueBuilder(c_).field({9001, QStringLiteral("II"), QStringLiteral("Colour"), QStringLiteral("TEXT"),
                                            QVariant(), 50});
}

void TstDocumentSave::cleanupTestCase()
{
    // The settlement is a plain pointer to an object living in a test function, so none may stay
    // installed after the tests.
    installStockSettlement(nullptr);
    env_.reset();
}

void TstDocumentSave::init()
{
    env_->sink().clear();
    // Includes the extension table of each kind saved here, so a count in one of them sees just
    // the current test's rows.
    for (const char* t : {"TAB_DOCHdr", "TAB_II", "TAB_IR", "TAB_EII", "TAB_PPSP", "TAB_SPSP", "TAB_QI", "TAB_POI",
                          "TAB_CBI", "TAB_SJV", "ColVals", "ACCPST", "DocCharges", "DocTCs", "TAB_Charges", "ChargeTmpls"})
        c_.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // Tests rewrite the template's formulas, rounding and accounts, so it is stored anew before
    // each one.
    standardTemplate();
}

// Discount and tax on the goods, the total last: round-off on 950.
void TstDocumentSave::standardTemplate()
{
    // The parts of a row used here are the name, the kind, the formula in fifth place, the
    // rounding with its value, and the register column. Discount 50 and tax 58 are constants, so
    // goods of 1000 give 1000-50+58 = 1008 and goods of 1500 give 1508.
    storeTemplate(c_, 41, QStringLiteral("Standard"),
                  {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}"),
                   QStringLiteral("DISC|DISCOUNT|NONE|0|50||0|Disc"),
                   QStringLiteral("TAX|TAX|NONE|0|58||0|VAT"),
                   QStringLiteral("TOTAL|GRANDTOTAL|NONE|0|[GOODS]-[DISC]+[TAX]||0|Total")});
    // Different accounts for sale and purchase show which of the two a round-off was posted to.
    c_.exec(QStringLiteral("UPDATE TAB_Charges SET SaleRoundOffAcc = 950, PurRoundOffAcc = 951"));
}

void TstDocumentSave::postings_data()
{
    // An empty list runs on the standard template stored by init; a single "-" runs without a
    // template.
    QTest::addColumn<QStringList>("templateRows");  // none: no template
    QTest::addColumn<QStringList>("lines");         // quantity*rate
    // An expected posting reads charge type, number, side, amount, account, register column and
    // register side. Number 0 is the header on account 900, lines post to 501 and up, and charge
    // row n posts to 300+n.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("words");
    // The total is 1500-50+58 = 1508. Both sides come to 1558: 1508+50 debited, 1000+500+58
    // credited.
    QTest::newRow("discount and tax") << QStringList{} << QStringList{"1*1000", "1*500"}
                                      << QStringList{"|0|Dr|1508|900|Total|S", "|1|Cr|1000|501|Sales|S",
                                                     "|2|Cr|500|502|Sales|S", "V|2|Dr|50|302|Disc|S",
                                                     "V|3|Cr|58|303|VAT|S"}
                                      << true;
    // Without a grand total row there is no register column to take over, so that part of the
    // header posting is empty.
    QTest::newRow("no template: the customer takes the lines")
        << QStringList{"-"} << QStringList{"1*1000"} << QStringList{"|0|Dr|1000|900||S", "|1|Cr|1000|501|Sales|S"}
        << true;
    // The last row calculates 2000; the header must still post the 1000 of the GRANDTOTAL row.
    QTest::newRow("GRANDTOTAL not last: its amount")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "TOTAL|GRANDTOTAL|NONE|0|[GOODS]||0|Total",
                       "TWICE|SUBTOTAL|NONE|0|[TOTAL]*2||0|Twice"}
        << QStringList{"2*500"} << QStringList{"|0|Dr|1000|900|Total|S", "|1|Cr|1000|501|Sales|S"} << true;
    // The line keeps its posting of 0 while the header posting is left out, and the words are
    // empty.
    QTest::newRow("total 0: no header row")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "TOTAL|GRANDTOTAL|NONE|0|[GOODS]||0|Total"}
        << QStringList{"0*500"} << QStringList{"|1|Cr|0|501|Sales|S"} << false;
    // The freight row is part of the total's formula but adds nothing to it, so no posting with
    // number 2 is expected.
    QTest::newRow("a 0 charge posts nothing")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "FREIGHT|CHARGE|NONE|0|0||0|Frt",
                       "TOTAL|GRANDTOTAL|NONE|0|[GOODS]+[FREIGHT]||0|Total"}
        << QStringList{"1*700"} << QStringList{"|0|Dr|700|900|Total|S", "|1|Cr|700|501|Sales|S"} << true;
    // The amount is posted as a positive 50 on the opposite side: 950+50 debited against 1000
    // credited.
    QTest::newRow("a charge below 0: debited on its account")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "FREIGHT|CHARGE|NONE|0|-50||0|Frt",
                       "TOTAL|GRANDTOTAL|NONE|0|[GOODS]+[FREIGHT]||0|Total"}
        << QStringList{"1*1000"}
        << QStringList{"|0|Dr|950|900|Total|S", "|1|Cr|1000|501|Sales|S", "V|2|Dr|50|302|Frt|S"} << true;
    // Taking away -50 raises the total to 1050. The discount changes sides, so 1050 debited meets
    // 1000+50 credited.
    QTest::newRow("a discount below 0: credited on its account")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "DISC|DISCOUNT|NONE|0|-50||0|Disc",
                       "TOTAL|GRANDTOTAL|NONE|0|[GOODS]-[DISC]||0|Total"}
        << QStringList{"1*1000"}
        << QStringList{"|0|Dr|1050|900|Total|S", "|1|Cr|1000|501|Sales|S", "V|2|Cr|50|302|Disc|S"} << true;
    // No row gives a total, so the header takes what balances the rest: 1000 credited less 50
    // debited.
    QTest::newRow("a charge below 0, no GRANDTOTAL row: the customer takes the balance")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "FREIGHT|CHARGE|NONE|0|-50||0|Frt"}
        << QStringList{"1*1000"}
        << QStringList{"|0|Dr|950|900||S", "|1|Cr|1000|501|Sales|S", "V|2|Dr|50|302|Frt|S"} << true;
}

void TstDocumentSave::postings()
{
    QFETCH(QStringList, templateRows);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(bool, words);
    // The case's template takes over id 41, so the document below uses it without knowing the
    // difference.
    if (!templateRows.isEmpty() && templateRows != QStringList{"-"}) {
        c_.exec(QStringLiteral("DELETE FROM TAB_Charges"));
        c_.exec(QStringLiteral("DELETE FROM ChargeTmpls"));
        storeTemplate(c_, 41, QStringLiteral("Case"), templateRows);
    }
    SaveDoc d(c_, 11, true);
    if (templateRows != QStringList{"-"}) d.useTemplate(c_, 41);
    for (int i = 0; i < lines.size(); ++i)
        d.line(i + 1, QStringLiteral("Item %1").arg(i + 1), lines[i].section(u'*', 0, 0), lines[i].section(u'*', 1));
    // A failed save returns from the test here, before the comparisons that need its rows.
    QVERIFY(d.save(c_, view_).ok);
    QCOMPARE(postingsOf(c_, 11), expected);
    // Written rows balance.
    const QStringList sums = rowsOf(c_, QStringLiteral("SELECT AccSign, SUM(Amount) FROM ACCPST WHERE DocID = 11 GROUP BY AccSign"));
    // With a total of 0 just the credit side has rows, so there is nothing to compare it with.
    if (sums.size() == 2) QCOMPARE(sums[0].section(u'|', 1), sums[1].section(u'|', 1));
    const QVariant w = c_.scalar(QStringLiteral("SELECT WAmount FROM TAB_DOCHdr WHERE TABSrNo = 11"));
    // A total of 0 has to be stored as an empty text for this kind, not as NULL.
    QVERIFY(!w.isNull());
    // The header amount's words, as the amounts in words give them.
    const QString header = words ? expected[0].section(u'|', 3, 3) : QString();
    QCOMPARE(w.toString(), words ? wordsOf(header) : QString());
    // A fixed text, independent of wordsOf, guards the wording itself.
    if (header == u"1508") QCOMPARE(w.toString(), QStringLiteral("Rs. One thousand five hundred eight Only"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// The charge rows as the grid holds them: kind, register column, the
// rounding after the "#", the grid's row numbers.
void TstDocumentSave::chargeRows()
{
    // Gives the tax row a rounding of N with value 2, stored as "N(2)". The rows without one store
    // "(0)", an empty kind of rounding and the value 0.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowRoundOffTo = 'N', RowRoundOffValue = 2 WHERE RowSrNo = 3"));
    SaveDoc d(c_, 12, true);
    d.useTemplate(c_, 41);
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("1000"));
    QVERIFY(d.save(c_, view_).ok);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TmplID, RowSrNo, RowType, ChargeValue, RegColName, RegSign, RoundOff "
                                       "FROM DocCharges WHERE DocID = 12 ORDER BY RowSrNo")),
             (QStringList{"41|1|COLUMNTOTAL|1000||S|", "41|2|DISCOUNT|50|Disc|S|(0)", "41|3|TAX|58|VAT|S|N(2)",
                          "41|4|GRANDTOTAL|1008|Total|S|(0)"}));
    // The words of a charge are stored with it, for the column total as well as for the charges.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT WChargeValue FROM DocCharges WHERE DocID = 12 ORDER BY RowSrNo")),
             (QStringList{wordsOf("1000"), wordsOf("50"), wordsOf("58"), wordsOf("1008")}));
}

// What the rounded total leaves over goes to the template's round-off
// account; without one the save is refused.
void TstDocumentSave::roundOff_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("account");
    QTest::addColumn<QStringList>("expected");
    // 1000.4 is rounded to 1000. The customer is debited 0.4 less than the goods are credited, so
    // 0.4 is debited on the round-off row, number 999.
    QTest::newRow("rounded to units") << "II" << 950
                                      << QStringList{"|0|Dr|1000|900|Total|S", "|1|Cr|1000.4|501|Sales|S",
                                                     "|999|Dr|0.4|950|Round Off|S"};
    // The mirror of the sale: the supplier is credited 1000 against a debit of 1000.4, so the 0.4
    // goes to the credit side and to account 951.
    QTest::newRow("purchase: the purchase round-off account")
        << "IR" << 951
        << QStringList{"|0|Cr|1000|900|Total|P", "|1|Dr|1000.4|501|Sales|P", "|999|Cr|0.4|951|Round Off|P"};
    // An empty expectation stands for a refused save.
    QTest::newRow("no round-off account") << "II" << 0 << QStringList{};
}

void TstDocumentSave::roundOff()
{
    QFETCH(QString, kind);
    QFETCH(int, account);
    QFETCH(QStringList, expected);
    c_.exec(QStringLiteral("DELETE FROM TAB_Charges"));
    c_.exec(QStringLiteral("DELETE FROM ChargeTmpls"));
    storeTemplate(c_, 41, QStringLiteral("Rounded"),
                  {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}"),
                   QStringLiteral("TOTAL|GRANDTOTAL|NONE|0|[GOODS]|N|1|Total")});
    c_.exec(QStringLiteral("UPDATE TAB_Charges SET SaleRoundOffAcc = ?, PurRoundOffAcc = ?"), {account, account});
    // The template rows are stored with sale registers and accounts; copying them gives a purchase
    // the same ones to post to.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowPRCol = RowSRCol, RowPAccID = RowSAccID"));
    // Taken after the template has been changed, so that a difference found later can come just
    // from the save.
    const QStringList before = savedTables(c_);
    SaveDoc d(c_, 13, true, kind);
    d.useTemplate(c_, 41);
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("1000.4"));
    const bool ok = d.save(c_, view_).ok;
    QCOMPARE(ok, !expected.isEmpty());
    if (ok) {
        QCOMPARE(postingsOf(c_, 13), expected);
        QVERIFY(env_->sink().boxes.isEmpty());
    } else {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("Select Roundoff Differance Account for this Charge Template."));
        // The refusal must not leave a header, a line or a posting behind.
        QCOMPARE(savedTables(c_), before);
    }
}

// The round-off takes only what the grand total's rounding leaves, less
// than one step of it (a rupee when it rounds nothing); a larger difference,
// or a total below 0, refuses the save and keeps nothing.
void TstDocumentSave::onlyRoundingRoundedOff_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("templateRows");  // "-": no template
    QTest::addColumn<QStringList>("lines");         // quantity*rate
    QTest::addColumn<QString>("roundOff");          // the round-off row saved, "" for none
    QTest::addColumn<QString>("refusal");           // the message of a refused save
    const QString goods = QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}");
    // Fills formula and rounding into the grand total row: "[GOODS]" with "N|1" gives
    // "TOTAL|GRANDTOTAL|NONE|0|[GOODS]|N|1|Total". Both are given to one arg call, so neither text
    // is searched for placeholders.
    auto total = [&](const QString& formula, const QString& rounding) {
        return QStringList{goods, QStringLiteral("TOTAL|GRANDTOTAL|NONE|0|%1|%2|Total").arg(formula, rounding)};
    };
    const QString below0 = QStringLiteral("The total of this document cannot be below 0.");
    // The amount is part of the message and is written as the program shows it, with two decimals
    // and a thousands separator.
    auto apart = [](const char* amount) {
        return QStringLiteral("The postings of this document do not balance (difference %1).").arg(QLatin1String(amount));
    };
    // 1000.5 becomes 1001. The customer is debited 0.5 more than the goods are credited, so the
    // round-off is credited.
    QTest::newRow("to the rupee, nearest: 0.50") << "II" << total("[GOODS]", "N|1") << QStringList{"1*1000.5"}
                                                 << "|999|Cr|0.5|950|Round Off|S" << "";
    // 1000.01 goes up to 1001 and leaves 0.99, just below one step.
    QTest::newRow("to the rupee, up: 0.99") << "II" << total("[GOODS]", "U|1") << QStringList{"1*1000.01"}
                                            << "|999|Cr|0.99|950|Round Off|S" << "";
    // 1000.99 goes down to 1000; the customer pays 0.99 less, so the round-off is debited.
    QTest::newRow("to the rupee, down: 0.99") << "II" << total("[GOODS]", "D|1") << QStringList{"1*1000.99"}
                                              << "|999|Dr|0.99|950|Round Off|S" << "";
    // The step depends on the value after the letter: ten for 0, one for 1 and a tenth for 2. Here
    // 1009 becomes 1000, and the 9 left over is accepted because it is below ten.
    QTest::newRow("to tens, down: 9") << "II" << total("[GOODS]", "D|0") << QStringList{"1*1009"}
                                      << "|999|Dr|9|950|Round Off|S" << "";
    // The supplier is credited 1000 against goods of 1000.5, so the purchase account takes 0.5 on
    // the credit side.
    QTest::newRow("purchase to the rupee, down: 0.50") << "IR" << total("[GOODS]", "D|1") << QStringList{"1*1000.5"}
                                                       << "|999|Cr|0.5|951|Round Off|P" << "";
    // The formula itself is 0.5 above the goods; without rounding, a difference below one rupee is
    // still accepted.
    QTest::newRow("no rounding: below a rupee") << "II" << total("[GOODS]+0.5", "|0") << QStringList{"1*1000"}
                                                << "|999|Cr|0.5|950|Round Off|S" << "";
    // The limit is exclusive: a difference of exactly 1.00 is refused.
    QTest::newRow("no rounding: a rupee") << "II" << total("[GOODS]+1", "|0") << QStringList{"1*1000"} << ""
                                          << apart("1.00");
    // 1001 is already whole, so rounding leaves nothing and the difference of 1.00 is a full step.
    QTest::newRow("to the rupee: a rupee more") << "II" << total("[GOODS]+1", "N|1") << QStringList{"1*1000"} << ""
                                                << apart("1.00");
    // With a step of a tenth, a difference of 0.10 is refused although it is well below a rupee.
    QTest::newRow("to tenths: a tenth more") << "II" << total("[GOODS]+0.1", "N|2") << QStringList{"1*1000"} << ""
                                             << apart("0.10");
    // 2000 against lines of 1000; a template error of this size must not vanish into the round-off
    // account.
    QTest::newRow("twice the goods") << "II" << total("[GOODS]*2", "N|1") << QStringList{"1*1000"} << ""
                                     << apart("1,000.00");
    QTest::newRow("purchase: twice the goods") << "IR" << total("[GOODS]*2", "|0") << QStringList{"1*1000"} << ""
                                               << apart("1,000.00");
    // The line comes to -500, and the header would have to take it.
    QTest::newRow("a line below 0, no template") << "II" << QStringList{"-"} << QStringList{"-5*100"} << "" << below0;
    QTest::newRow("a line below 0 under the total") << "II" << total("[GOODS]", "|0") << QStringList{"-5*100"} << ""
                                                    << below0;
    // 100-500 = -400, so a template can push the total below 0 even when the lines are above it.
    QTest::newRow("a discount above the goods")
        << "II" << QStringList{goods, "DISC|DISCOUNT|NONE|0|500||0|Disc", "TOTAL|GRANDTOTAL|NONE|0|[GOODS]-[DISC]||0|Total"}
        << QStringList{"1*100"} << "" << below0;
    QTest::newRow("purchase: a line below 0, no template") << "IR" << QStringList{"-"} << QStringList{"-5*100"} << ""
                                                           << below0;
}

void TstDocumentSave::onlyRoundingRoundedOff()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, templateRows);
    QFETCH(QStringList, lines);
    QFETCH(QString, roundOff);
    QFETCH(QString, refusal);
    const bool withTemplate = templateRows != QStringList{"-"};
    // Done for the rows without a template as well, so that no charge template is left in the
    // tables for them.
    c_.exec(QStringLiteral("DELETE FROM TAB_Charges"));
    c_.exec(QStringLiteral("DELETE FROM ChargeTmpls"));
    if (withTemplate) {
        storeTemplate(c_, 41, QStringLiteral("Case"), templateRows);
        c_.exec(QStringLiteral("UPDATE TAB_Charges SET SaleRoundOffAcc = 950, PurRoundOffAcc = 951"));
        c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowPRCol = RowSRCol, RowPAccID = RowSAccID"));
    }
    const QStringList before = savedTables(c_);
    SaveDoc d(c_, 17, true, kind);
    if (withTemplate) d.useTemplate(c_, 41);
    for (int i = 0; i < lines.size(); ++i)
        d.line(i + 1, QStringLiteral("Item %1").arg(i + 1), lines[i].section(u'*', 0, 0), lines[i].section(u'*', 1));
    const bool ok = d.save(c_, view_).ok;
    if (refusal.isEmpty()) {
        QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
        QVERIFY(ok);
        const QStringList rows = postingsOf(c_, 17);
        QStringList rounded;
        // The round-off is picked out by its number 999. Comparing the whole list below also fails
        // when there is more than one such row.
        for (const QString& r : rows)
            if (r.startsWith(u"|999|")) rounded << r;
        QCOMPARE(rounded, QStringList{roundOff});
        // Debit less credit over the whole document; it has to be 0 once the round-off row is
        // counted.
        QCOMPARE(rowsOf(c_, QStringLiteral("SELECT SUM(CASE WHEN AccSign = 'Dr' THEN Amount ELSE 0 END) - "
                                           "SUM(CASE WHEN AccSign = 'Cr' THEN Amount ELSE 0 END) FROM ACCPST "
                                           "WHERE DocID = 17")),
                 QStringList{"0"});
    } else {
        QVERIFY(!ok);
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, refusal);
        QCOMPARE(savedTables(c_), before);
        // The entries stay for the user to mend.
        QCOMPARE(d.IG.TextMatrix(1, cNarration), QStringLiteral("Item 1"));
        // Still modified, because a refused save has stored nothing of these entries.
        QVERIFY(d.doc->modified());
    }
}

// The purchase invoice's postings: the lines and charges debited, the
// discount and the supplier credited, what rounding leaves on the purchase
// round-off account.
void TstDocumentSave::purchasePostings_data()
{
    QTest::addColumn<QStringList>("templateRows");  // none: no template
    QTest::addColumn<QStringList>("lines");         // quantity*rate
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("charges");               // DocCharges rows
    // With goods of 1000 the total is 1000-50+20 = 970. Debits are 1000+20 and credits 970+50,
    // both 1020.
    const QStringList discFreight{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "DISC|DISCOUNT|NONE|0|50||0|Disc",
                                  "FREIGHT|CHARGE|NONE|0|20||0|Frt",
                                  "TOTAL|GRANDTOTAL|NONE|0|[GOODS]-[DISC]+[FREIGHT]||0|Total"};
    QTest::newRow("two lines, discount, freight, grand total")
        << discFreight << QStringList{"1*600", "2*200"}
        << QStringList{"|0|Cr|970|900|Total|P", "|1|Dr|600|501|Sales|P", "|2|Dr|400|502|Sales|P",
                       "V|2|Cr|50|302|Disc|P", "V|3|Dr|20|303|Frt|P"}
        << 4;
    QTest::newRow("line 1000, discount 50, freight 20: 970")
        << discFreight << QStringList{"1*1000"}
        << QStringList{"|0|Cr|970|900|Total|P", "|1|Dr|1000|501|Sales|P", "V|2|Cr|50|302|Disc|P",
                       "V|3|Dr|20|303|Frt|P"}
        << 4;
    // Tax is debited like freight: 1000+100 on that side, 1050+50 on the other.
    QTest::newRow("line 1000, discount 50, tax 100: 1050")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "DISC|DISCOUNT|NONE|0|50||0|Disc",
                       "TAX|TAX|NONE|0|100||0|VAT", "TOTAL|GRANDTOTAL|NONE|0|[GOODS]-[DISC]+[TAX]||0|Total"}
        << QStringList{"1*1000"}
        << QStringList{"|0|Cr|1050|900|Total|P", "|1|Dr|1000|501|Sales|P", "V|2|Cr|50|302|Disc|P",
                       "V|3|Dr|100|303|VAT|P"}
        << 4;
    // Two lines of 600.25 and 400.25 make 1000.50. The rounding applies to their sum, so one row
    // of 0.5 is expected and not one for each line.
    QTest::newRow("lines 1000.50 rounded down to 1000")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "TOTAL|GRANDTOTAL|NONE|0|[GOODS]|D|1|Total"}
        << QStringList{"1*600.25", "1*400.25"}
        << QStringList{"|0|Cr|1000|900|Total|P", "|1|Dr|600.25|501|Sales|P", "|2|Dr|400.25|502|Sales|P",
                       "|999|Cr|0.5|951|Round Off|P"}
        << 2;
    // Without a template no DocCharges rows are written either.
    QTest::newRow("no template: the supplier takes the lines")
        << QStringList{"-"} << QStringList{"1*700"} << QStringList{"|0|Cr|700|900||P", "|1|Dr|700|501|Sales|P"} << 0;
    // The three charge rows are all stored, but the header posts the 1000 of the middle one.
    QTest::newRow("GRANDTOTAL not last: its amount")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "TOTAL|GRANDTOTAL|NONE|0|[GOODS]||0|Total",
                       "TWICE|SUBTOTAL|NONE|0|[TOTAL]*2||0|Twice"}
        << QStringList{"2*500"} << QStringList{"|0|Cr|1000|900|Total|P", "|1|Dr|1000|501|Sales|P"} << 3;
    // A line of 0 is posted nevertheless, in contrast to a charge of 0 in the next case.
    QTest::newRow("a 0 line: a Dr 0 posting")
        << QStringList{"-"} << QStringList{"1*700", "0*500"}
        << QStringList{"|0|Cr|700|900||P", "|1|Dr|700|501|Sales|P", "|2|Dr|0|502|Sales|P"} << 0;
    // Three DocCharges rows but no posting for the freight: the charge is kept on the document and
    // left out of the accounts.
    QTest::newRow("a 0 charge: its row, no posting")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "FREIGHT|CHARGE|NONE|0|0||0|Frt",
                       "TOTAL|GRANDTOTAL|NONE|0|[GOODS]+[FREIGHT]||0|Total"}
        << QStringList{"1*700"} << QStringList{"|0|Cr|700|900|Total|P", "|1|Dr|700|501|Sales|P"} << 3;
    // The freight changes sides: 950+50 credited against 1000 debited.
    QTest::newRow("a charge below 0: credited on its account")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}", "FREIGHT|CHARGE|NONE|0|-50||0|Frt",
                       "TOTAL|GRANDTOTAL|NONE|0|[GOODS]+[FREIGHT]||0|Total"}
        << QStringList{"1*1000"}
        << QStringList{"|0|Cr|950|900|Total|P", "|1|Dr|1000|501|Sales|P", "V|2|Cr|50|302|Frt|P"} << 3;
}

void TstDocumentSave::purchasePostings()
{
    QFETCH(QStringList, templateRows);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(int, charges);
    const bool withTemplate = templateRows != QStringList{"-"};
    // Without a template the stored ones may stay, since the document below does not use them.
    if (withTemplate) {
        c_.exec(QStringLiteral("DELETE FROM TAB_Charges"));
        c_.exec(QStringLiteral("DELETE FROM ChargeTmpls"));
        storeTemplate(c_, 41, QStringLiteral("Case"), templateRows);
        c_.exec(QStringLiteral("UPDATE TAB_Charges SET SaleRoundOffAcc = 950, PurRoundOffAcc = 951"));
        c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowPRCol = RowSRCol, RowPAccID = RowSAccID"));
    }
    SaveDoc d(c_, 14, true, QStringLiteral("IR"));
    if (withTemplate) d.useTemplate(c_, 41);
    for (int i = 0; i < lines.size(); ++i)
        d.line(i + 1, QStringLiteral("Item %1").arg(i + 1), lines[i].section(u'*', 0, 0), lines[i].section(u'*', 1));
    QVERIFY(d.save(c_, view_).ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(postingsOf(c_, 14), expected);
    // The header posting carries this text in the cases without a template too.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Narration FROM ACCPST WHERE DocID = 14 AND ChargeType = '' AND SrNo = 0")),
             QStringList{"Grand Total"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT SUM(CASE WHEN AccSign = 'Dr' THEN Amount ELSE 0 END) - "
                                       "SUM(CASE WHEN AccSign = 'Cr' THEN Amount ELSE 0 END) FROM ACCPST "
                                       "WHERE DocID = 14")),
             QStringList{"0"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges WHERE DocID = 14")).toInt(), charges);
    // The row has to be in the purchase table, with the document's id.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocID FROM TAB_IR")), QStringList{"14"});
}

// Each purchase invoice of a year gets its own extension row, numbered on
// from the year's first; the sales invoices' rows count for nothing.
void TstDocumentSave::purchaseExtensionIdsOfAYear()
{
    // If the ids were counted over both tables, this row would make the first purchase row 10
    // instead of 1.
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (9, 99)"));
    for (qint64 id : {15, 16}) {
        SaveDoc d(c_, id, true, QStringLiteral("IR"));
        d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
        QVERIFY(d.save(c_, view_).ok);
    }
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID FROM TAB_IR ORDER BY TABSrNo")),
             (QStringList{"1|15", "2|16"}));
}

// An automatic number another user took meanwhile: the next free one is
// written and shown.
void TstDocumentSave::automaticNumberTaken()
{
    SaveDoc d(c_, 33, true);
    // Just automatic numbering may move on to another number; a typed one is refused, as
    // typedNumberTaken shows.
    d.doc->info().doc.DocNoType = QStringLiteral("AUTO");
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    bool ok = false;
    {
        // Lives in a block around the save, so the other document with number 33 gets in between
        // and nothing of the helper is left for the checks.
        NumberTakenMeanwhile other(c_, 90, QStringLiteral("33"));
        ok = d.save(c_, view_).ok;
    }
    QVERIFY(ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // The model behind the form has to show 34 too, not just the stored header.
    QCOMPARE(d.number.no, 34);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocNo FROM TAB_DOCHdr ORDER BY TABSrNo")),
             (QStringList{"33|34", "90|33"}));
}

// Three saves of one document: version 3, the extension row of the first
// save, the rows of the last.
void TstDocumentSave::savedThreeTimes()
{
    {
        // The block ends the first opening; the edits below load the document again from the
        // database.
        SaveDoc d(c_, 21, true);
        d.useTemplate(c_, 41);
        d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("1000"));
        d.line(2, QStringLiteral("Nut"), QStringLiteral("1"), QStringLiteral("500"));
        QVERIFY(d.save(c_, view_).ok);
    }
    // Remembered so that a later save which replaces the row, instead of updating it, is noticed.
    const QVariant firstExt = c_.scalar(QStringLiteral("SELECT TABSrNo FROM TAB_II WHERE DocID = 21"));
    QVERIFY(firstExt.isValid());
    // The second save writes 700 and the third 300. With goods of 1000+300, the final total is
    // 1300-50+58 = 1308.
    for (const char* rate : {"700", "300"}) {
        SaveDoc d(c_, 21, false);
        QVERIFY(d.loaded);
        QCOMPARE(d.IG.TextMatrix(2, cNarration), QStringLiteral("Nut"));
        d.IG.setTextMatrix(2, cRate, QString::fromLatin1(rate));
        QVERIFY(d.save(c_, view_).ok);
    }
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 21")).toInt(), 3);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo FROM TAB_II WHERE DocID = 21")),
             QStringList{firstExt.toString()});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT SrNo, Narration, Rate FROM ColVals WHERE DocID = 21 ORDER BY SrNo")),
             (QStringList{"1|Bolt|1000", "2|Nut|300"}));
    QCOMPARE(postingsOf(c_, 21), (QStringList{"|0|Dr|1308|900|Total|S", "|1|Cr|1000|501|Sales|S",
                                              "|2|Cr|300|502|Sales|S", "V|2|Dr|50|302|Disc|S", "V|3|Cr|58|303|VAT|S"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges WHERE DocID = 21")).toInt(), 4);
    // The reservations of extension ids are used up during the save; none may be left afterwards.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

// An edit that finds no extension row makes one, with the custom fields.
void TstDocumentSave::editWithoutExtensionRow()
{
    {
        SaveDoc d(c_, 22, true);
        d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
        // The spaces around the text are dropped on the way to the database.
        d.fields.rows = {{QStringLiteral("Colour"), QStringLiteral("  red ")}};
        QVERIFY(d.save(c_, view_).ok);
    }
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocID, Colour FROM TAB_II")), QStringList{"22|red"});
    // Takes the row away behind the document's back; the opening that follows finds none.
    c_.exec(QStringLiteral("DELETE FROM TAB_II"));
    SaveDoc d(c_, 22, false);
    d.fields.rows = {{QStringLiteral("Colour"), QStringLiteral("blue")}};
    QVERIFY(d.save(c_, view_).ok);
    // The invoice's own extension columns stay NULL, and the custom field is stored in the same
    // new row.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocID, PONo, PODate, ChallanNo, ChallanDate, Colour FROM TAB_II")),
             QStringList{"22|NULL|NULL|NULL|NULL|blue"});
    // The open document learns the id of the row just made, so that it refers to an existing one.
    QCOMPARE(d.doc->header().customRecordId,
             c_.scalar(QStringLiteral("SELECT TABSrNo FROM TAB_II WHERE DocID = 22")).toLongLong());
}

// An edit whose total drops to 0 keeps no words and no header posting.
void TstDocumentSave::totalDroppedToZero()
{
    {
        SaveDoc d(c_, 23, true);
        d.useTemplate(c_, 41);
        d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("1000"));
        QVERIFY(d.save(c_, view_).ok);
    }
    QVERIFY(!c_.scalar(QStringLiteral("SELECT WAmount FROM TAB_DOCHdr WHERE TABSrNo = 23")).toString().isEmpty());
    // Discount and tax are constants, so with a quantity of 0 the total would still be 0-50+58 =
    // 8. Both formulas have to become 0 first.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowFormula = '0' WHERE RowSrNo IN (2, 3)"));
    {
        SaveDoc d(c_, 23, false);
        // Brings the changed formulas into the document's grid, which was loaded with the saved
        // charges.
        d.useTemplate(c_, 41);
        d.IG.setTextMatrix(1, cQuantity, QStringLiteral("0"));
        QVERIFY(d.save(c_, view_).ok);
    }
    // The words of the first save must be cleared, not left from the time the total was 1008.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT WAmount FROM TAB_DOCHdr WHERE TABSrNo = 23")).toString(), QString());
    QCOMPARE(postingsOf(c_, 23), QStringList{"|1|Cr|0|501|Sales|S"});
    // The account stays in the header although nothing is posted to it, so the next opening can
    // still show it.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT ACCID FROM TAB_DOCHdr WHERE TABSrNo = 23")).toInt(), 900);
}

// A new header whose id is already in the table: the id is what clashes,
// not the number, typed or automatic; nothing is kept.
void TstDocumentSave::headerIdTaken_data()
{
    QTest::addColumn<QString>("numbering");
    QTest::newRow("typed") << "MANUAL";
    QTest::newRow("automatic") << "AUTO";
}

void TstDocumentSave::headerIdTaken()
{
    QFETCH(QString, numbering);
    // The stored row has id 31 but number 77, and the new document has number 31. Just the id can
    // clash, so a message about the number would be wrong.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix) "
                           "VALUES (31, 'II', '', '77', '')"));
    const QStringList before = savedTables(c_);
    SaveDoc d(c_, 31, true);
    d.doc->info().doc.DocNoType = numbering;
    d.number.no = 31;
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    // Automatic numbering must not try further numbers here, as no number can cure a taken id.
    QVERIFY(!d.save(c_, view_).ok);
    QCOMPARE(env_->sink().boxes.size(), 1);
    // Said as it is: no procedure, no error number.
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("The record number 31 is already used."));
    QCOMPARE(env_->sink().boxes[0].title, AppTitle);
    QCOMPARE(savedTables(c_), before);
    // The document that owns the id is still the one stored before.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 31")), QStringList{"77"});
}

// A typed number another user took meanwhile: said, nothing kept, the
// number left as typed; for a new document and for an edit renumbered.
void TstDocumentSave::typedNumberTaken_data()
{
    newAndEdit("new", "edit");
}

void TstDocumentSave::typedNumberTaken()
{
    QFETCH(bool, add);
    // The edit starts from number 36, so changing it to 31 makes it run into the other document's
    // number.
    if (!add) QVERIFY(savedWithBolt(31, false, 36));
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix) "
                           "VALUES (90, 'II', '', '31', '')"));
    const QStringList before = savedTables(c_);
    SaveDoc d(c_, 31, add);
    d.doc->info().doc.DocNoType = QStringLiteral("MANUAL");
    d.number.no = 31;
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    // Kept for comparison below: an id assigned during the refused save must not remain in the
    // header.
    const qint64 ext = d.doc->header().customRecordId;
    view_.focused.clear();
    QVERIFY(!d.save(c_, view_).ok);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This Document Number already exists."));
    // The user is sent to the number box, as that is the entry to change.
    QCOMPARE(view_.focused, QStringList{"txtDocNo"});
    QCOMPARE(d.number.no, 31);
    QCOMPARE(d.doc->header().customRecordId, ext);
    QCOMPARE(savedTables(c_), before);
    // Another number goes through.
    d.number.no = 32;
    // The same object is saved again after the refusal, so nothing from the first attempt may
    // stand in its way.
    QVERIFY(d.save(c_, view_).ok);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 31")), QStringList{"32"});
}

// A write refused part-way (line 1,500) or at the commit keeps nothing of
// the save: the stored document is as before, and the next save works.
void TstDocumentSave::failureKeepsNothing_data()
{
    QTest::addColumn<bool>("atCommit");
    QTest::addColumn<bool>("add");
    QTest::newRow("line 1,500 of an edit") << false << false;
    QTest::newRow("line 1,500 of a new one") << false << true;
    QTest::newRow("commit of an edit") << true << false;
    QTest::newRow("commit of a new one") << true << true;
}

void TstDocumentSave::failureKeepsNothing()
{
    QFETCH(bool, atCommit);
    QFETCH(bool, add);
    // The edit rows need a stored document; the one made here is version 1.
    if (!add) QVERIFY(savedWithBolt(41, true));
    const QStringList before = savedTables(c_);
    SaveDoc d(c_, 41, add);
    if (add) d.useTemplate(c_, 41);
    // 1,600 lines put the refusal at 1,500 well into the writing, after many lines have gone in.
    for (int r = 1; r <= 1600; ++r) d.line(r, QStringLiteral("Line %1").arg(r), QStringLiteral("1"), QStringLiteral("2"));
    const qint64 extBefore = d.doc->header().customRecordId;
    // Held by pointer so that it can be removed before the second save, which has to succeed.
    auto trigger = std::make_unique<RefusingTrigger>(c_, atCommit);
    const SaveResult first = d.save(c_, view_);
    trigger.reset();
    QVERIFY(!first.ok);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(savedTables(c_), before);
    // The failed attempt may not leave its extension id in the document, or the next save would
    // refer to a row that was rolled back.
    QCOMPARE(d.doc->header().customRecordId, extBefore);
    QCOMPARE(d.number.no, 41);
    // The entries are all there for the next save, which runs the whole road.
    QCOMPARE(d.IG.TextMatrix(1600, cNarration), QStringLiteral("Line 1600"));
    QVERIFY(d.save(c_, view_).ok);
    // Exactly the 1,600 lines of the second attempt; lines left over from the first would raise
    // the count.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 41")).toInt(), 1600);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_II WHERE DocID = 41")).toInt(), 1);
    // The failed attempt uses up no version: a new document is stored as 1 and the edit as 2.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 41")).toInt(), add ? 1 : 2);
}

void TstDocumentSave::textsAsTyped()
{
    SaveDoc d(c_, 51, true);
    const QString name = QStringLiteral("O'Brien");
    DocumentHeader& h = d.doc->header();
    h.consineeName = name;
    // Contains a quote, semicolons and a comment mark of SQL. The text has to arrive as plain
    // data, and the table it names has to be there for the line checked below.
    h.consineeAddress = name + QStringLiteral("'s yard; DROP TABLE ColVals; --");
    h.paymentTerms = name;
    d.line(1, QStringLiteral("O'Brien's bolt"), QStringLiteral("1"), QStringLiteral("10"));
    QVERIFY(d.save(c_, view_).ok);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ConsineeName, ConsineeAddress, PaymentTerms, DocNoPrefix, DocNoSuffix "
                                       "FROM TAB_DOCHdr WHERE TABSrNo = 51")),
             QStringList{"O'Brien|O'Brien's yard; DROP TABLE ColVals; --|O'Brien||"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Narration FROM ColVals WHERE DocID = 51")), QStringList{"O'Brien's bolt"});
    // Prefix and suffix are '' (the number's unique index sees no NULL).
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE DocNoPrefix IS NULL OR DocNoSuffix IS NULL")).toInt(), 0);
}

// Opening stock and balances, and another type's rows of the same id, stay.
void TstDocumentSave::otherRowsUntouched()
{
    // One opening row has id 0, and the next one has id 52, the id of the invoice saved below. An
    // edit that cleared lines by id alone would take that one with it.
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Quantity, Rate, LocID) VALUES "
                           "('OPSTK', 0, 1, 101, 5, 2, 0)"));
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Quantity, Rate, LocID) VALUES "
                           "('OPSTK', 52, 1, 101, 5, 2, 0)"));
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, Amount, AccID, AccSign) VALUES "
                           "('OPBAL', 0, 0, 100, 501, 'Dr')"));
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, Amount, AccID, AccSign) VALUES "
                           "('OPBAL', 52, 0, 100, 501, 'Dr')"));
    // Read before an invoice exists, so no filter by type is needed here; the comparison after the
    // saves filters out II.
    const QStringList others = rowsOf(c_, QStringLiteral("SELECT * FROM ColVals ORDER BY DocID"))
                               + rowsOf(c_, QStringLiteral("SELECT * FROM ACCPST ORDER BY DocID"));
    // The new save inserts and the edit replaces its own rows; both have to leave the other types
    // alone.
    for (bool add : {true, false}) {
        SaveDoc d(c_, 52, add);
        d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
        QVERIFY(d.save(c_, view_).ok);
    }
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT * FROM ColVals WHERE DocSName <> 'II' ORDER BY DocID")) +
                 rowsOf(c_, QStringLiteral("SELECT * FROM ACCPST WHERE DocSName <> 'II' ORDER BY DocID")),
             others);
    // One line after two saves: the edit replaced the line and did not add a second.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocSName = 'II'")).toInt(), 1);
}

// What would be written unbalanced or on account 0 is refused, whatever
// the checks let through.
void TstDocumentSave::unbalancedOrWithoutAccountRefused()
{
    const QStringList before = savedTables(c_);
    SaveDoc d(c_, 61, true);
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    // The row data holds the line's account, so 0 takes it away after the line has been filled in
    // properly.
    d.IG.setRowData(1, 0);
    QVERIFY(!d.save(c_, view_).ok);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(savedTables(c_), before);
    env_->sink().clear();
    // The line is put right again, so the second refusal can come just from the header account
    // with id 0.
    d.IG.setRowData(1, 501);
    d.doc->header().headerAccount = {QStringLiteral("0"), QStringLiteral("Debtors")};
    QVERIFY(!d.save(c_, view_).ok);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(savedTables(c_), before);
}

namespace {

// Notes what the save passes to writePending and what the database holds at that moment, for
// checks after the save has ended. It allows and writes nothing itself.
struct RecordingSettlement : StockSettlement {
    bool allowed(const SettlementLine&) override { return false; }
    void offer(const SettlementLine&) override {}
    void writePending(const DbConn& conn, qint64 DocID, const LineKeys& keys) override
    {
        inTransaction = TransactionScope::active(conn);
        doc = DocID;
        // Has to be read here, since the reservation is gone once the save is through.
        reservedFor = conn.scalar(QStringLiteral("SELECT UserName FROM IDRESERVE WHERE TabName = 'TAB_II'")).toString();
        // Written as "row key>line number", for example "-7>1".
        for (const LineKey& k : keys) written << QStringLiteral("%1>%2").arg(k.rowKey).arg(k.srNo);
    }
    void discardPending(qint64) override {}
    bool inTransaction = false;
    qint64 doc = 0;
    QStringList written;
    QString reservedFor;  // whom the extension id was reserved for
};

}  // namespace

// The settlement keeps its links by line key; the save gives it each
// line's final number inside the transaction.
void TstDocumentSave::settlementGetsFinalKeys()
{
    RecordingSettlement s;
    installStockSettlement(&s);
    SaveDoc d(c_, 71, true);
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    d.line(2, QStringLiteral("Nut"), QStringLiteral("1"), QStringLiteral("10"));
    // Keys unlike the final numbers 1 and 2, so a save that passed on the wrong one of the two
    // would show.
    d.IG.setRowKey(1, -7);
    d.IG.setRowKey(2, -3);
    const bool ok = d.save(c_, view_).ok;
    // Taken out before the first check: a failing QVERIFY returns, and the pointer would then
    // refer to an object that no longer exists.
    installStockSettlement(nullptr);
    QVERIFY(ok);
    QVERIFY(s.inTransaction);
    QCOMPARE(s.doc, 71);
    QCOMPARE(s.written, (QStringList{"-7>1", "-3>2"}));
}

// The extension id is reserved for the user the form was opened for.
void TstDocumentSave::savedAsAnotherUser()
{
    RecordingSettlement s;
    installStockSettlement(&s);
    SaveDoc d(c_, 72, true);
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    // The third argument is the user's name; the reservation seen inside the save must carry it.
    const bool ok = d.save(c_, view_, QStringLiteral("Ravi")).ok;
    installStockSettlement(nullptr);
    QVERIFY(ok);
    QCOMPARE(s.reservedFor, QStringLiteral("Ravi"));
}

void TstDocumentSave::extensionColumnsRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("fields");
    QTest::newRow("CBI: a text, a date, a code")
        << "CBI"
        << QVariantMap{{"PONo", "PO-9"}, {"PODate", QDate(2026, 5, 2)}, {"PartyCode", "AC-1"}};
    // PODate is missing from the map, so the test expects it back as a null value.
    QTest::newRow("CBI: a date left empty") << "CBI" << QVariantMap{{"PONo", "PO-10"}, {"PartyCode", "AC-2"}};
    // The invoice has no controls for its columns: they stay NULL.
    QTest::newRow("II: none") << "II" << QVariantMap{};
}

// What a kind's own controls put into kindFields is stored in its
// extension row and read back the same, dates as dates.
void TstDocumentSave::extensionColumnsRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, fields);
    SaveDoc d(c_, 88, true, kind);
    d.doc->header().kindFields = fields;
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    QVERIFY(d.save(c_, view_).ok);
    // A second object reads the document from the database, so the comparison is not made with the
    // values still in memory.
    SaveDoc back(c_, 88, false, kind);
    QVERIFY(back.loaded);
    const QVariantMap& got = back.doc->header().kindFields;
    // Goes through the columns of the kind and not through the fields given, so a column that was
    // never read back is found as well.
    for (const QString& c : TradeDocKinds::get(kind).extensionColumns) {
        QVERIFY2(got.contains(c), qPrintable(c));
        if (!fields.contains(c)) {
            QVERIFY2(got.value(c).isNull(), qPrintable(c));
            continue;
        }
        // The types are compared too, so a date that came back as text would fail.
        QCOMPARE(got.value(c).typeId(), fields.value(c).typeId());
        QCOMPARE(got.value(c), fields.value(c));
    }
}

// A kind numbered by the number alone stores and compares no prefix,
// suffix or separator, whatever the number box shows.
void TstDocumentSave::numberAlone()
{
    SaveDoc d(c_, 85, true, QStringLiteral("SJV"));
    // Clears what SaveDoc filled in, so that the number consists of exactly the parts set below.
    d.number = {};
    d.number.prefix = QStringLiteral("P");
    d.number.suffix = QStringLiteral("S");
    d.number.sep = QStringLiteral("/");
    d.number.no = 12;
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    QVERIFY(d.save(c_, view_).ok);
    // The empty parts are empty texts: the prefix P, the suffix S and the separator are dropped on
    // saving.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar FROM TAB_DOCHdr")),
             QStringList{"|12||"});
    // Another with that number under other parts is the same number.
    SaveDoc other(c_, 86, true, QStringLiteral("SJV"));
    // A typed number has to be refused when it is taken, so the clash between Q and P under 12
    // becomes visible.
    other.doc->info().doc.DocNoType = QStringLiteral("MANUAL");
    other.number.prefix = QStringLiteral("Q");
    other.number.no = 12;
    other.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    QVERIFY(!other.save(c_, view_).ok);
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("This Document Number already exists."));
    // An automatic one moves on to the next number alone.
    SaveDoc next(c_, 87, true, QStringLiteral("SJV"));
    next.doc->info().doc.DocNoType = QStringLiteral("AUTO");
    next.number.prefix = QStringLiteral("Q");
    next.number.no = 12;
    next.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    QVERIFY(next.save(c_, view_).ok);
    // 12 is taken whatever the prefix, so the next free number is 13.
    QCOMPARE(next.number.no, 13);
}

void TstDocumentSave::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("postings");
    QTest::addColumn<int>("charges");
    QTest::addColumn<int>("terms");
    QTest::addColumn<QString>("header");  // ACCID|WAmount is NULL|RefNo
    // Goods 1000, discount 50 and tax 58 give 1008; EII shares this expectation with II.
    const QStringList sale{"|0|Dr|1008|900|Total|S", "|1|Cr|1000|501|Sales|S", "V|2|Dr|50|302|Disc|S",
                           "V|3|Cr|58|303|VAT|S"};
    QTest::newRow("II") << "II" << sale << 4 << 0 << "900|0|NULL";
    // Sides are swapped and the register side is P, while amounts and accounts stay those of the
    // sale.
    QTest::newRow("IR: the mirror, purchase register")
        << "IR"
        << QStringList{"|0|Cr|1008|900|Total|P", "|1|Dr|1000|501|Sales|P", "V|2|Cr|50|302|Disc|P",
                       "V|3|Dr|58|303|VAT|P"}
        << 4 << 0 << "900|0|NULL";
    QTest::newRow("EII: the header account stored and posted") << "EII" << sale << 4 << 0 << "900|0|NULL";
    // Posts like the sale except for the line's register column, which is "Gross Amount" instead
    // of "Sales".
    QTest::newRow("PPSP: lines under Gross Amount")
        << "PPSP"
        << QStringList{"|0|Dr|1008|900|Total|S", "|1|Cr|1000|501|Gross Amount|S", "V|2|Dr|50|302|Disc|S",
                       "V|3|Cr|58|303|VAT|S"}
        << 4 << 0 << "900|0|NULL";
    // Keeps its four charge rows but has neither an account nor words in the header, as nothing is
    // posted.
    QTest::newRow("SPSP: charges, no postings") << "SPSP" << QStringList{} << 4 << 0 << "NULL|1|NULL";
    // The terms grid below has three rows, of which two have content.
    QTest::newRow("QI: terms") << "QI" << QStringList{} << 0 << 2 << "NULL|1|R-7";
    QTest::newRow("POI: an order") << "POI" << QStringList{} << 0 << 0 << "NULL|1|R-7";
    QTest::newRow("CBI: a challan") << "CBI" << QStringList{} << 0 << 0 << "NULL|1|R-7";
}

void TstDocumentSave::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, postings);
    QFETCH(int, charges);
    QFETCH(int, terms);
    QFETCH(QString, header);
    const TradeDocKind& k = TradeDocKinds::get(kind);
    // The template has sale registers and accounts; a kind on the purchase register needs them
    // copied to its own columns.
    if (k.regSign == u"P") c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowPRCol = RowSRCol, RowPAccID = RowSAccID"));
    SaveDoc d(c_, 81, true, kind);
    // Set on the type and expected on the lines, so the last check shows that a line takes its
    // stock direction from there.
    d.doc->info().doc.DocInvSign = QStringLiteral("OUT");
    // Set for each kind, although the invoices are expected to store NULL; the kind decides
    // whether the reference is kept.
    d.doc->header().refNo = QStringLiteral("R-7");
    if (k.charges == ChargeMode::Charges) {
        d.useTemplate(c_, 41);
    } else if (k.charges == ChargeMode::Terms) {
        // A terms grid: the caption and the text of each row.
        d.IC.InitNewGrid();
        // Without charges the second column holds text such as "Net30" and not a rate.
        d.IC.setColDataType(1, QStringLiteral("TEXT"));
        while (d.IC.Rows() < 3) d.IC.AddRow(d.IC.Rows() + 1);
        d.IC.setTextMatrix(1, 0, QStringLiteral("Payment"));
        d.IC.setCellTag(1, 0, QStringLiteral("PAY"));
        d.IC.setCellTag(1, 1, QStringLiteral("TEXT"));
        d.IC.setTextMatrix(1, 1, QStringLiteral("Net30"));
        // Row 2 is left empty and row 3 has no kind in its tag. The stored rows keep the grid's
        // numbers 1 and 3, and the second of them has an empty type.
        d.IC.setCellTag(3, 0, QStringLiteral("DEL"));
        d.IC.setTextMatrix(3, 1, QStringLiteral("FOB"));
    }
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("1000"));
    QVERIFY(d.save(c_, view_).ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(postingsOf(c_, 81), postings);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges WHERE DocID = 81")).toInt(), charges);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocTCs WHERE DocID = 81")).toInt(), terms);
    if (terms)
        QCOMPARE(rowsOf(c_, QStringLiteral("SELECT RowSrNo, RowType, RowValue FROM DocTCs ORDER BY RowSrNo")),
                 (QStringList{"1|TEXT|Net30", "3||FOB"}));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT ACCID, CASE WHEN WAmount IS NULL THEN 1 ELSE 0 END, RefNo "
                                       "FROM TAB_DOCHdr WHERE TABSrNo = 81")),
             QStringList{header});
    // The table name comes from the kind, so the row is looked for where that kind keeps its
    // extension.
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT COUNT(*) FROM ") + k.extensionTable + QStringLiteral(" WHERE DocID = 81")),
             QStringList{"1"});
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DISTINCT InvSign FROM ColVals WHERE DocID = 81")),
             QStringList{"OUT"});
}

namespace {

// Runs another user's save while this save's transaction is open, at its
// last write.
struct SaveMeanwhile : StockSettlement {
    bool allowed(const SettlementLine&) override { return false; }
    void offer(const SettlementLine&) override {}
    void writePending(const DbConn&, qint64, const LineKeys&) override
    {
        if (!other) return;
        // The function is emptied before it runs. The other save goes through the same installed
        // settlement, so writePending is entered again and must then return at once instead of
        // starting a further save.
        auto run = std::exchange(other, {});
        run();
    }
    void discardPending(qint64) override {}
    std::function<void()> other;
};

}  // namespace

// Two users save new invoices at once, each on a connection of its own:
// each gets an extension id of its own, and both numbers are kept.
void TstDocumentSave::twoUsersAtOnce()
{
    // The second save runs while the first one's transaction is open, which needs a database that
    // lets two writers work side by side.
    if (c_.backend() != Backend::PostgreSQL) QSKIP("one writer at a time on SQLite");
    const DbConn second = openConnection(QStringLiteral("SecondUser"), connectionSpecOf(c_.name()));
    SaveMeanwhile meanwhile;
    installStockSettlement(&meanwhile);
    SaveDoc a(c_, 91, true);
    SaveDoc b(c_, 92, true);
    a.line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    b.line(1, QStringLiteral("Nut"), QStringLiteral("1"), QStringLiteral("20"));
    bool otherOk = false;
    // b is saved completely within a's save and on the same thread; that works as the two have
    // different numbers and neither waits for the other.
    meanwhile.other = [&] { otherOk = b.save(second, view_).ok; };
    const bool ok = a.save(c_, view_).ok;
    // Settlement and connection are cleaned up before the checks, which may leave the function
    // early.
    installStockSettlement(nullptr);
    closeConnection(QStringLiteral("SecondUser"));
    QVERIFY(ok);
    QVERIFY(otherOk);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocID FROM TAB_II ORDER BY DocID")), (QStringList{"91", "92"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(DISTINCT TABSrNo) FROM TAB_II")).toInt(), 2);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocNo FROM TAB_DOCHdr ORDER BY TABSrNo")),
             (QStringList{"91|91", "92|92"}));
    // The order in which the two got their ids does not matter, so the sums are compared: the
    // headers must hold the ids that are in the table.
    QCOMPARE(a.doc->header().customRecordId + b.doc->header().customRecordId,
             c_.scalar(QStringLiteral("SELECT SUM(TABSrNo) FROM TAB_II")).toLongLong());
}

// Two users save new invoices showing the same automatic number at once:
// the second waits on the first's number, then takes the next free one.
void TstDocumentSave::twoUsersOneAutomaticNumber()
{
    if (c_.backend() != Backend::PostgreSQL) QSKIP("one writer at a time on SQLite");
    const ConnectionSpec spec = connectionSpecOf(c_.name());
    SaveDoc a(c_, 93, true);
    SaveDoc b(c_, 94, true);
    for (SaveDoc* d : {&a, &b}) {
        d->doc->info().doc.DocNoType = QStringLiteral("AUTO");
        d->number.no = 70;
        d->line(1, QStringLiteral("Bolt"), QStringLiteral("1"), QStringLiteral("10"));
    }
    // The second save runs on its own thread, so it gets its own view instead of sharing view_.
    AnswersView otherView;
    bool otherOk = false;
    std::unique_ptr<QThread> other;
    int waiting = 0;
    SaveMeanwhile meanwhile;
    meanwhile.other = [&] {
        // A thread is needed here: b waits for a's number and a goes on just after its hook
        // returns, so on one thread both would stand still. The connection is opened in the thread
        // that uses it, and the inner block lets go of it before it is closed.
        other.reset(QThread::create([&] {
            {
                const DbConn second = openConnection(QStringLiteral("SecondUser"), spec);
                otherOk = b.save(second, otherView).ok;
            }
            closeConnection(QStringLiteral("SecondUser"));
        }));
        other->start();
        // Until the other save waits on this one's number.
        waiting = ovik::test::waitForBlocked(c_, 500);
    };
    installStockSettlement(&meanwhile);
    const bool ok = a.save(c_, view_).ok;
    installStockSettlement(nullptr);
    // Shows that the hook ran at all; otherwise there would be no thread to wait for.
    QVERIFY(other);
    // otherOk is written by the other thread, so it may be read just after that thread has ended.
    other->wait();
    QVERIFY(ok);
    QVERIFY(otherOk);
    // The other save was seen waiting. Without this the test could pass with the two saves running
    // one after the other.
    QVERIFY(waiting > 0);
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocNo FROM TAB_DOCHdr ORDER BY TABSrNo")),
             (QStringList{"93|70", "94|71"}));
    // 70 went to the first save, and the second document shows the number it was really given.
    QCOMPARE(b.number.no, 71);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(DISTINCT TABSrNo) FROM TAB_II")).toInt(), 2);
}

// An 18-digit quantity: SQLite stored it rounded, PostgreSQL overflowed.
void TstDocumentSave::numbersTooLargeSaveNothing_data()
{
    newAndEdit("a new document", "an edit");
}

void TstDocumentSave::numbersTooLargeSaveNothing()
{
    QFETCH(bool, add);
    if (!add) QVERIFY(savedWithBolt(41, true));
    const QStringList before = savedTables(c_);
    // Setting up the edit must not leave messages behind, because the first box is compared below.
    env_->sink().clear();
    SaveDoc d(c_, 41, add);
    if (add) d.useTemplate(c_, 41);
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("123456789012345678"), QStringLiteral("1"));
    const SaveResult r = d.save(c_, view_);
    QVERIFY(!r.ok);
    // The caller gets the general reason, while the box tells the user which line to correct.
    QCOMPARE(r.reason, QStringLiteral("The document is not complete."));
    QVERIFY(!env_->sink().boxes.isEmpty());
    QCOMPARE(env_->sink().boxes.first().text, QStringLiteral("The quantity of line 1 is too large."));
    QCOMPARE(savedTables(c_), before);
}

// Two users open one saved invoice and both edit it: the first save goes
// through, the second is refused and writes nothing, its entries kept; a
// fresh opening saves again.
void TstDocumentSave::twoUsersEditOneDocument()
{
    // Version 1. The first user's two saves make 2 and 3, the refused one adds nothing, and the
    // last save makes 4.
    QVERIFY(savedWithBolt(95, false));
    const DbConn second = openConnection(QStringLiteral("EditingUser"), connectionSpecOf(c_.name()));
    SaveDoc a(c_, 95, false);
    // Opened before either is saved, so both start from the same stored version.
    SaveDoc b(second, 95, false);
    QVERIFY(a.loaded && b.loaded);
    a.IG.setTextMatrix(1, cRate, QStringLiteral("20"));
    b.IG.setTextMatrix(1, cRate, QStringLiteral("30"));
    QVERIFY(a.save(c_, view_).ok);
    // Taken after the first save, so it shows whether the refused one changed something of it.
    const QStringList afterFirst = savedTables(c_);
    env_->sink().clear();
    QVERIFY(!b.save(second, view_).ok);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text,
             QStringLiteral("Another user changed this document. Close it and open it again."));
    QCOMPARE(savedTables(c_), afterFirst);
    // Compared as an amount, since the cell may show the same rate with decimals.
    QCOMPARE(modData::ToDBAmt(b.IG.TextMatrix(1, cRate)).toString(), QStringLiteral("30"));
    QVERIFY(b.doc->modified());
    // The first user saves again from the same opening.
    a.IG.setTextMatrix(1, cRate, QStringLiteral("25"));
    // Works just if the first save carried the new version into the open document; otherwise the
    // user's own change would look like another's.
    QVERIFY(a.save(c_, view_).ok);
    closeConnection(QStringLiteral("EditingUser"));
    env_->sink().clear();
    // The fresh opening has to show 25, the last rate saved, before it is edited to 40.
    SaveDoc again(c_, 95, false);
    QVERIFY(again.loaded);
    QCOMPARE(modData::ToDBAmt(again.IG.TextMatrix(1, cRate)).toString(), QStringLiteral("25"));
    again.IG.setTextMatrix(1, cRate, QStringLiteral("40"));
    QVERIFY(again.save(c_, view_).ok);
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 95")), QStringList{"4"});
    QCOMPARE(modData::ToDBAmt(c_.scalar(QStringLiteral("SELECT Rate FROM ColVals WHERE DocID = 95")).toString()).toString(), QStringLiteral("40"));
}

// Supplies main(); the .moc below holds the meta-object code for the Q_OBJECT class declared in
// this .cpp file.
QTEST_MAIN(TstDocumentSave)
#include "tst_documentsave.moc"
