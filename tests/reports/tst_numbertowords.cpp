/*
 * Checks how NumberToWords turns a number's text into words, with Indian or international groups
 * and with or without currency. One table pairs texts with their exact words and expects no
 * message box; the other holds texts that must give an empty result, one box and a log entry. Each
 * row runs in its own TestEnv, whose sink collects the boxes, so the counts start afresh.
 */
#include "OvikError.h"
#include "Paths.h"
#include "TestEnv.h"
#include "modNumberToWord.h"

#include <QFile>
#include <QtTest>

using namespace ovik;

class TstNumberToWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row, not just once for a test function. The
    // box count of exactly 1 below relies on this.
    void init() { env_ = std::make_unique<test::TestEnv>(); }
    void cleanup() { env_.reset(); }

    void words_data();
    void words();
    void unreadableDigitsAreReported_data();
    void unreadableDigitsAreReported();

private:
    std::unique_ptr<test::TestEnv> env_;
};

void TstNumberToWords::words_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<bool>("indian");
    QTest::addColumn<QString>("expected");

    // The document save's arguments: currency, Indian groups, ".", "Rs.", "Paise".
    const auto row = [](const char* name, const char* number, const char* expected) {
        QTest::newRow(name) << QString::fromLatin1(number) << true << true << QString::fromLatin1(expected);
    };
    row("thousands and a one-digit fraction", "1234.5", "Rs. One thousand two hundred thirty four and fifty Paise");
    row("one lakh", "100000", "Rs. One lakh");
    // Indian groups split 123456789 into 12, 34, 56 and 789: crore, lakh, thousand and the rest.
    row("crore and lakh", "123456789", "Rs. Twelve crore thirty four lakh fifty six thousand seven hundred eighty nine");
    row("one crore", "10000000", "Rs. One crore");
    row("one crore one", "10000001", "Rs. One crore one");
    row("largest seven-digit group", "9999999", "Rs. Ninety nine lakh ninety nine thousand nine hundred ninety nine");
    // A zero whole part has no words when Paise follow, so "And" comes first and takes the
    // capital. "Zero" is said only when nothing is left in either part.
    row("below one rupee", "0.05", "Rs. And five Paise");
    row("negative", "-75", "- Rs. Seventy five");
    row("zero", "0", "Rs. Zero");
    row("zero with decimals", "0.00", "Rs. Zero");
    row("negative zero has no sign", "-0.0", "Rs. Zero");
    // Empty text and plain letters give an empty result silently, since words also checks that no
    // box was shown.
    row("empty", "", "");
    row("not a number", "abc", "");
    // The fraction counts as hundredths, so a single digit is filled up on the right: "5" is
    // fifty, "05" is five.
    row("fraction 5 is fifty", "7.5", "Rs. Seven and fifty Paise");
    row("fraction 50 is fifty", "7.50", "Rs. Seven and fifty Paise");
    row("fraction 05 is five", "7.05", "Rs. Seven and five Paise");
    row("fraction 00 has no words", "7.00", "Rs. Seven");
    row("teens", "13", "Rs. Thirteen");
    row("ten is a unit", "10", "Rs. Ten");
    row("tens without units", "20", "Rs. Twenty");
    row("no and after hundred", "125", "Rs. One hundred twenty five");
    row("lakh and hundreds", "100500", "Rs. One lakh five hundred");
    row("seven-digit group", "1234567", "Rs. Twelve lakh thirty four thousand five hundred sixty seven");
    row("twelve crore", "120000000", "Rs. Twelve crore");
    // The digits are taken in sevens from the right: 1, 0000000 and 0000001. The empty middle
    // group still adds its "crore".
    row("a zero middle group says crore twice", "100000000000001", "Rs. One crore crore one");
    // Exact halves go to the even neighbour: 34.5 Paise become 34 and 35.5 become 36. In 1.3451
    // the rest is above a half, so 34.51 becomes 35.
    row("three fraction digits round down", "1.345", "Rs. One and thirty four Paise");
    row("three fraction digits round up", "1.355", "Rs. One and thirty six Paise");
    row("above the half rounds up", "1.3451", "Rs. One and thirty five Paise");
    // 99.5 Paise round to 100, which is carried into the rupees and leaves no fraction to say.
    row("a fraction rounding to a whole rupee carries", "1.995", "Rs. Two");
    row("the carry passes nines", "99.999", "Rs. One hundred");
    row("the carry below one rupee", "0.996", "Rs. One");
    row("a fraction rounding to nothing has no words", "5.001", "Rs. Five");
    row("nothing left but zero", "0.004", "Rs. Zero");
    row("negative carry", "-1.995", "- Rs. Two");
    row("negative below one rupee", "-0.5", "- Rs. And fifty Paise");
    row("blanks around", " 42 ", "Rs. Forty two");
    row("no fraction digits after the point", "8.", "Rs. Eight");

    // Without currency the fraction is neither rounded nor read as hundredths: each digit gets its
    // word, leading zeros included.
    QTest::newRow("digits read one by one") << "12.05" << false << true << "Twelve. zero five";
    QTest::newRow("digit words") << "0.123456789" << false << true << ". one two three four five six seven eight nine";
    QTest::newRow("zero without currency") << "0" << false << true << "Zero";
    QTest::newRow("international thousand") << "1000" << false << false << "One thousand";
    QTest::newRow("international millions") << "2500000" << false << false << "Two million five hundred thousand";
    QTest::newRow("international to quadrillion") << "1000000000000000" << false << false << "One quadrillion";
    QTest::newRow("international scales in turn") << "1002003004005" << false << false
                                                  << "One trillion two billion three million four thousand five";
    QTest::newRow("international currency") << "1500.25" << true << false
                                            << "Rs. One thousand five hundred and twenty five Paise";
    // The 7 stands in the seventh group of three digits, one above quadrillion, so it is said
    // without a scale word.
    QTest::newRow("international, no scale past quadrillion") << "7000000000000000000" << false << false << "Seven";
}

void TstNumberToWords::words()
{
    QFETCH(QString, number);
    QFETCH(bool, currency);
    QFETCH(bool, indian);
    QTEST(modNumberToWord::NumberToWords(number, currency, indian, QStringLiteral("."), QStringLiteral("Rs."),
                                         QStringLiteral("Paise")),
          "expected");
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Unlike "abc" in words_data, these start as numbers but hold a character that is no digit, such
// as "E" or a comma, and must be reported.
void TstNumberToWords::unreadableDigitsAreReported_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("exponent") << "1E+15";
    QTest::newRow("group separators") << "1,000";
    QTest::newRow("exponent in the fraction") << "1.5E3";
}

void TstNumberToWords::unreadableDigitsAreReported()
{
    QFETCH(QString, number);
    QCOMPARE(modNumberToWord::NumberToWords(number, true, true, QStringLiteral("."), QStringLiteral("Rs."),
                                            QStringLiteral("Paise")),
             QString());
    // Exactly one box: a failure reported again by a further digit or group would raise the count.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QFile log(Paths::errorLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log entry must name the routine, so that a failure can be traced to its source.
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("modNumberToWord.NumberToWords")));
}

QTEST_GUILESS_MAIN(TstNumberToWords)
#include "tst_numbertowords.moc"
