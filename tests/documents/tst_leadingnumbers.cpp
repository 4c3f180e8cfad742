// What every reader of a text's leading number gives for the same texts.
// Each column is one caller; its answers are those it gave before the
// callers shared one rule, so a move onto the rule changes none of them.
#include "DocumentBrowser.h"
#include "ItemGridModel.h"
#include "ListProps.h"
#include "OvikError.h"
#include "PinnedAnswers.h"
#include "ReportDispatch.h"
#include "TextTemplate.h"
#include "dlgRptParams.h"

#include <QtTest>

using namespace ovik;

namespace {

// Runs one caller and turns an OvikException into the word "raised", so a refusal can be compared
// like a number and the callers after it still run. An exception of another kind is not caught
// here.
QString guarded(const std::function<QString()>& f)
{
    try {
        return f();
    } catch (const OvikException&) {
        return QStringLiteral("raised");
    }
}

// The line grid: a DECIMAL cell (4 places), an INT cell, and a text column
// whose length is the text.
QStringList gridAnswers(const QString& text)
{
    ItemGridModel m;
    m.InitNewGrid();
    m.setCols(4);
    m.setColDataType(1, QStringLiteral("DECIMAL"));
    m.setColDataPrecision(1, QStringLiteral("4"));
    m.setColDataType(2, QStringLiteral("INT"));
    m.setColDataPrecision(2, QStringLiteral("0"));
    m.setColDataType(3, QStringLiteral("TEXT"));
    QStringList out;
    out << guarded([&] { return m.FormatCellText(text, 1); });
    out << guarded([&] { return m.FormatCellText(text, 2); });
    // The length is set inside the guard, so a raise from setting it or from using it ends as this
    // column's answer. The answer is how many of the 26 letters come back: "12" gives 12, while 26
    // means nothing was cut, either because the number read is 0 or below ("abc", "-12") or
    // because it is at least 26 ("42 Cash").
    out << guarded([&] {
        m.setColDataLength(3, text);
        return QString::number(m.FormatCellText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 3).size());
    });
    return out;
}

QStringList answers(const QString& text)
{
    // The order here is the order of the expected lists: three grid answers, then eight callers,
    // eleven strings in all. Adding or moving a caller means changing every row of the table at
    // the same position.
    QStringList out = gridAnswers(text);
    // Generic, so that each reader's own return type picks the QString::number overload.
    const auto n = [](auto v) { return QString::number(v); };
    out << guarded([&] { return masters::LeadingNumber(text).toString(); })
        << guarded([&] { return n(masters::WholeNumber(text)); })
        << guarded([&] { return masters::NumberText(text); })
        << guarded([&] { return n(reports::dispatch::leadingNumber(text)); })
        << guarded([&] { return n(reports::dispatch::leadingNumber(text)); })  // the parameters dialog's
        << guarded([&] { return reports::boxNumber(text); })
        << guarded([&] { return n(textreports::TextTemplate::readNumber(text)); })
        << guarded([&] { return n(documents::IdCellNumber(text)); });
    return out;
}

}  // namespace

// Qt Test pairs a slot with the function of the same name plus _data and runs it once per row
// there, so a failing text is reported under its row name and the later rows still run.
class TstLeadingNumbers : public QObject {
    Q_OBJECT
private slots:
    void everyCallerAsBefore_data();
    void everyCallerAsBefore();
};

void TstLeadingNumbers::everyCallerAsBefore_data()
{
    QTest::addColumn<QString>("text");
    // grid DECIMAL | grid INT | grid length | LeadingNumber | WholeNumber | NumberText | report id |
    // params report id | params box | template number | browser id
    QTest::addColumn<QStringList>("expected");
    // A text without a number gives 0 and no raise. The length column shows 26 then, since a
    // length of 0 does not cut.
    QTest::newRow("empty") << QStringLiteral("") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("letters") << QStringLiteral("abc") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("plain") << QStringLiteral("12") << QStringList{"12.0000", "12", "12", "12", "12", "12", "12", "12", "12", "12", "12"};
    QTest::newRow("leading blanks") << QStringLiteral("  12") << QStringList{"12.0000", "12", "12", "12", "12", "12", "12", "12", "12", "12", "12"};
    QTest::newRow("tab and line feed") << QStringLiteral("\t\n7") << QStringList{"7.0000", "7", "7", "7", "7", "7", "7", "7", "7", "7", "7"};
    // The template number does not skip a carriage return and gives 0, though it does skip the tab
    // and line feed of the row above.
    QTest::newRow("carriage return") << QStringLiteral("\r7") << QStringList{"7.0000", "7", "7", "7", "7", "7", "7", "7", "7", "0", "7"};
    QTest::newRow("trailing blanks") << QStringLiteral("12  ") << QStringList{"12.0000", "12", "12", "12", "12", "12", "12", "12", "12", "12", "12"};
    // The two report id columns and the browser id take no plus sign. With a minus, in the next
    // row, the browser id reads -12 and the report ids still give 0.
    QTest::newRow("plus") << QStringLiteral("+12") << QStringList{"12.0000", "12", "12", "12", "12", "12", "0", "0", "12", "12", "0"};
    QTest::newRow("minus") << QStringLiteral("-12") << QStringList{"-12.0000", "-12", "26", "-12", "-12", "-12", "0", "0", "-12", "-12", "-12"};
    // The grid's number cells and the template pass over the blank after the sign and read -12;
    // the others need the digit right behind it.
    QTest::newRow("minus then blank") << QStringLiteral("- 12") << QStringList{"-12.0000", "-12", "26", "0", "0", "0", "0", "0", "0", "-12", "0"};
    // The DECIMAL cell takes the text as a whole or not at all, so it gives 0.0000 here. The INT
    // cell, the length and the template join the digits to 12, and the rest stop at the blank.
    QTest::newRow("blank inside") << QStringLiteral("1 2") << QStringList{"0.0000", "12", "12", "1", "1", "1", "1", "1", "1", "12", "1"};
    QTest::newRow("fraction") << QStringLiteral("12.5") << QStringList{"12.5000", "13", "13", "12.5", "12", "12.5", "12", "12", "12.5", "12", "12"};
    QTest::newRow("negative fraction") << QStringLiteral("-12.5") << QStringList{"-12.5000", "-13", "26", "-12.5", "-12", "-12.5", "0", "0", "-12.5", "-12", "-12"};
    QTest::newRow("point first") << QStringLiteral(".5") << QStringList{"0.5000", "1", "1", "0.5", "0", "0.5", "0", "0", "0.5", "0", "0"};
    QTest::newRow("minus point first") << QStringLiteral("-.5") << QStringList{"-0.5000", "-1", "26", "-0.5", "0", "-0.5", "0", "0", "-0.5", "0", "0"};
    QTest::newRow("point last") << QStringLiteral("5.") << QStringList{"5.0000", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5"};
    QTest::newRow("point alone") << QStringLiteral(".") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("minus alone") << QStringLiteral("-") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    // This row and the two after it tell the rounding rules apart. The INT cell rounds a half away
    // from zero (2.5 to 3, -2.5 to -3), WholeNumber and the template round it to the even number
    // (2.5 to 2, 3.5 to 4), and the report ids and the browser id cut the fraction (3.5 to 3).
    QTest::newRow("half even") << QStringLiteral("2.5") << QStringList{"2.5000", "3", "3", "2.5", "2", "2.5", "2", "2", "2.5", "2", "2"};
    QTest::newRow("half odd") << QStringLiteral("3.5") << QStringList{"3.5000", "4", "4", "3.5", "4", "3.5", "3", "3", "3.5", "4", "3"};
    QTest::newRow("negative half") << QStringLiteral("-2.5") << QStringList{"-2.5000", "-3", "26", "-2.5", "-2", "-2.5", "0", "0", "-2.5", "-2", "-2"};
    // Rounded to a whole, -0.4 loses its sign as well: the answer is 0, not -0.
    QTest::newRow("small negative") << QStringLiteral("-0.4") << QStringList{"-0.4000", "0", "26", "-0.4", "0", "-0.4", "0", "0", "-0.4", "0", "0"};
    // Commas are read past by the grid's two number cells alone. DECIMAL groups its answer again,
    // INT does not, and the length stops at the comma like the other readers.
    QTest::newRow("thousands") << QStringLiteral("1,234") << QStringList{"1,234.0000", "1234", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("thousands and fraction") << QStringLiteral("1,234.5") << QStringList{"1,234.5000", "1235", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("comma first") << QStringLiteral(",5") << QStringList{"0.0000", "5", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    // DECIMAL groups in lakhs: three digits, then pairs. INT rounds 1234567.50 up to 1234568.
    QTest::newRow("lakh grouping") << QStringLiteral("12,34,567.50") << QStringList{"12,34,567.5000", "1234568", "12", "12", "12", "12", "12", "12", "12", "12", "12"};
    // The exponent counts for the grid and the template; elsewhere reading stops at the e. The
    // length is 1000 here, more than the 26 letters there are to cut.
    QTest::newRow("exponent") << QStringLiteral("1e3") << QStringList{"1,000.0000", "1000", "26", "1", "1", "1", "1", "1", "1", "1000", "1"};
    QTest::newRow("fraction exponent") << QStringLiteral("1.5E2") << QStringList{"150.0000", "150", "26", "1.5", "2", "1.5", "1", "1", "1.5", "150", "1"};
    // 25e-1 is 2.5, so the rounding rules part again: 3 in the INT cell and the length, 2 in the
    // template.
    QTest::newRow("negative exponent") << QStringLiteral("25e-1") << QStringList{"2.5000", "3", "3", "25", "25", "25", "25", "25", "25", "2", "25"};
    QTest::newRow("exponent without digits") << QStringLiteral("1e") << QStringList{"0.0000", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("exponent sign without digits") << QStringLiteral("1e+") << QStringList{"0.0000", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    // A number too large for the grid comes back as its own text from both number cells, while the
    // length and the template raise. Too small, in the next row, is plain zero for the grid, but
    // the template raises again.
    QTest::newRow("huge exponent") << QStringLiteral("1e400") << QStringList{"1e400", "1e400", "raised", "1", "1", "1", "1", "1", "1", "raised", "1"};
    QTest::newRow("tiny exponent") << QStringLiteral("1e-400") << QStringList{"0.0000", "0", "26", "1", "1", "1", "1", "1", "1", "raised", "1"};
    // The &H and &O prefixes are read by the template alone: &H1F is 16 + 15 = 31 and &O17 is 8 +
    // 7 = 15. For the others the text does not start with a number.
    QTest::newRow("hex") << QStringLiteral("&H1F") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "31", "0"};
    QTest::newRow("hex lower case") << QStringLiteral("&h10") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "16", "0"};
    QTest::newRow("octal") << QStringLiteral("&O17") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "15", "0"};
    QTest::newRow("hex alone") << QStringLiteral("&H") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("hex stops") << QStringLiteral("&HFFz") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "255", "0"};
    // Nine F digits need 36 bits, so the template raises, as it does for 3000000000 further down.
    QTest::newRow("hex beyond a whole") << QStringLiteral("&HFFFFFFFFF") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "raised", "0"};
    QTest::newRow("blank in hex") << QStringLiteral("& H1F") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "31", "0"};
    QTest::newRow("trailing garbage") << QStringLiteral("12abc") << QStringList{"0.0000", "12", "12", "12", "12", "12", "12", "12", "12", "12", "12"};
    QTest::newRow("leading garbage") << QStringLiteral("abc12") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("two numbers") << QStringLiteral("12-34") << QStringList{"0.0000", "12", "12", "12", "12", "12", "12", "12", "12", "12", "12"};
    QTest::newRow("currency") << QStringLiteral("$12") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("two points") << QStringLiteral("1.2.3") << QStringList{"0.0000", "1", "1", "1.2", "1", "1.2", "1", "1", "1.2", "1", "1"};
    QTest::newRow("two minuses") << QStringLiteral("--5") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("plus minus") << QStringLiteral("+-5") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("zero") << QStringLiteral("0") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("minus zero") << QStringLiteral("-0") << QStringList{"0.0000", "0", "26", "0", "0", "0", "0", "0", "0", "0", "0"};
    QTest::newRow("leading zeros") << QStringLiteral("007") << QStringList{"7.0000", "7", "7", "7", "7", "7", "7", "7", "7", "7", "7"};
    // From here on capacity decides. WholeNumber stops at 2147483647, the largest signed 32-bit
    // value, and the template raises. The params box keeps 17 significant digits and fills up with
    // a zero, so the ending 678 becomes 680.
    QTest::newRow("eighteen digits") << QStringLiteral("123456789012345678") << QStringList{"1,23,45,67,89,01,23,45,678.0000", "123456789012345678", "26", "123456789012345678", "2147483647", "123456789012345678", "123456789012345678", "123456789012345678", "123456789012345680", "raised", "123456789012345678"};
    // The report ids keep the first 18 digits and drop the last 9, which leaves another, smaller
    // number. The browser id still holds all 19 digits, but falls back to 0 for the forty of the
    // next row.
    QTest::newRow("nineteen digits") << QStringLiteral("1234567890123456789") << QStringList{"12,34,56,78,90,12,34,56,789.0000", "1234567890123456789", "26", "1234567890123456789", "2147483647", "1234567890123456789", "123456789012345678", "123456789012345678", "1234567890123456800", "raised", "1234567890123456789"};
    QTest::newRow("forty digits") << QStringLiteral("1234567890123456789012345678901234567890") << QStringList{"1234567890123456789012345678901234567890", "1234567890123456789012345678901234567890", "raised", "raised", "raised", "raised", "123456789012345678", "123456789012345678", "1234567890123456800000000000000000000000", "raised", "0"};
    QTest::newRow("beyond a whole") << QStringLiteral("3000000000") << QStringList{"3,00,00,00,000.0000", "3000000000", "26", "3000000000", "2147483647", "3000000000", "3000000000", "3000000000", "3000000000", "raised", "3000000000"};
    QTest::newRow("report path") << QStringLiteral("190004.rpt") << QStringList{"0.0000", "190004", "26", "190004", "190004", "190004", "190004", "190004", "190004", "190004", "190004"};
    QTest::newRow("id with name") << QStringLiteral("42 Cash") << QStringList{"0.0000", "42", "26", "42", "42", "42", "42", "42", "42", "42", "42"};
}

void TstLeadingNumbers::everyCallerAsBefore()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    test::compareAnswers(answers(text), expected);
}

QTEST_MAIN(TstLeadingNumbers)
#include "tst_leadingnumbers.moc"
