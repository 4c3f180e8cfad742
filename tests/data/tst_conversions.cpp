/*
 * Checks the conversions between stored, typed and shown forms: amounts, exact decimals, SQL text,
 * dates, option values and key codes, mostly as tables of input and expected result. Each data row
 * gets a fresh TestEnv, whose sink collects the message boxes, so a test can tell a silent
 * fallback from one the user is told about. Tests that depend on the working date or an option set
 * it in the shared run state before they call the conversion.
 */
#include "CompanyConnection.h"
#include "Conversions.h"
#include "OvikError.h"
#include "KeyCodes.h"
#include "RunState.h"
#include "TestEnv.h"

#include <QtTest>

using ovik::Decimal;

class TstConversions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Built anew for every data row, so tests can count message boxes without clearing the sink
    // first.
    void init() { env_ = std::make_unique<ovik::test::TestEnv>(); }
    void cleanup() { env_.reset(); }

    void toScreenAmt_data();
    void toScreenAmt();
    void toDBAmt_data();
    void toDBAmt();
    void decimalArithmetic();
    void decimalBounds_data();
    void decimalBounds();
    void parseVals_data();
    void parseVals();
    void parseValsNull();
    void datePictures_data();
    void datePictures();
    void dateHelpers();
    void parseDate_data();
    void parseDate();
    void scaleOptions_data();
    void scaleOptions();
    void sysDateFollowsOption();
    void keyCodes_data();
    void keyCodes();

private:
    std::unique_ptr<ovik::test::TestEnv> env_;
};

void TstConversions::toScreenAmt_data()
{
    // A QVariant column, so one table can pass ints, doubles, text and nulls.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // Grouping is Indian: the last three digits, then pairs, so 123456789 becomes 12,34,56,789.
    QTest::newRow("crore with decimals") << QVariant(1234567.5) << 2 << "12,34,567.50";
    QTest::newRow("negative thousands") << QVariant(-1234.5) << 2 << "-1,234.50";
    QTest::newRow("no decimals") << QVariant(1234567) << 0 << "12,34,567";
    QTest::newRow("lakh, odd pair count") << QVariant(123456) << 0 << "1,23,456";
    QTest::newRow("ten crore") << QVariant(123456789) << 2 << "12,34,56,789.00";
    QTest::newRow("three digits") << QVariant(999) << 2 << "999.00";
    QTest::newRow("thousands") << QVariant(15000) << 2 << "15,000.00";
    // Empty, null and unreadable values all show as zero, still with the number of decimals asked
    // for.
    QTest::newRow("empty text") << QVariant(QString()) << 4 << "0.0000";
    QTest::newRow("NULL") << QVariant() << 2 << "0.00";
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 2 << "0.00";
    QTest::newRow("grouped text") << QVariant(QStringLiteral("12,34,567.5")) << 2 << "12,34,567.50";
    QTest::newRow("half away from zero") << QVariant(QStringLiteral("2.345")) << 2 << "2.35";
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The expected 1.01 needs the number taken as the decimal it prints as, before rounding.
    QTest::newRow("binary half") << QVariant(1.005) << 2 << "1.01";
    QTest::newRow("negative half") << QVariant(-2.5) << 0 << "-3";
    // The sign has to be decided after rounding, or this would show as -0.00.
    QTest::newRow("rounds to zero, no sign") << QVariant(-0.001) << 2 << "0.00";
    QTest::newRow("leading zero") << QVariant(0.5) << 2 << "0.50";
}

void TstConversions::toScreenAmt()
{
    QFETCH(QVariant, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(modData::ToScreenAmt(value, decimals), expected);
}

void TstConversions::toDBAmt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Expected values are the plain text of the Decimal, so grouping and trailing zeros disappear:
    // 12,34,567.50 gives 1234567.5.
    QTest::newRow("indian grouping") << "12,34,567.50" << "1234567.5";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("letters") << "abc" << "0";
    // Reading stops at the first character that can't continue the number and keeps what came
    // before: 12abc gives 12, and 7e gives 7 because no digits follow the e.
    QTest::newRow("leading number") << "12abc" << "12";
    QTest::newRow("negative grouped") << "-1,234.5" << "-1234.5";
    QTest::newRow("blanks skipped") << " 1 234" << "1234";
    QTest::newRow("exponent") << "1.5e3" << "1500";
    QTest::newRow("dangling exponent") << "7e" << "7";
    QTest::newRow("trailing point") << "12." << "12";
    QTest::newRow("fraction only") << ".25" << "0.25";
    QTest::newRow("exact tenths") << "0.29" << "0.29";
}

void TstConversions::toDBAmt()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(modData::ToDBAmt(text).toString(), expected);
    // Unreadable text turns into 0 without a message, so a caller that must tell "abc" from "0"
    // has to check the text itself.
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstConversions::decimalArithmetic()
{
    // Sums that binary doubles get wrong stay exact.
    Decimal sum;
    for (int i = 0; i < 10; ++i) sum += Decimal::fromDouble(0.1);
    QCOMPARE(sum, Decimal(1));
    // In doubles 0.29 * 100 comes out just under 29, and cutting off its decimals would give 28.
    QCOMPARE((Decimal::fromDouble(0.29) * Decimal(100)).toString(), QStringLiteral("29"));
    QCOMPARE(Decimal::fromDouble(4.35).round(1, Decimal::RoundMode::TowardZero).toString(), QStringLiteral("4.3"));
    QCOMPARE(Decimal(10).divide(Decimal(3), 4).toString(), QStringLiteral("3.3333"));
    QCOMPARE(Decimal(-2).divide(Decimal(3), 2).toString(), QStringLiteral("-0.67"));
    // A negative number of places rounds left of the point: -1 means tens, so 127 cut toward zero
    // is 120.
    QCOMPARE(Decimal(127).round(-1, Decimal::RoundMode::TowardZero).toString(), QStringLiteral("120"));
    QCOMPARE(Decimal::parse(u"-12.340")->toString(2), QStringLiteral("-12.34"));
    // parse() wants the whole text to be a number and returns nothing otherwise, unlike ToDBAmt,
    // which reads the leading digits.
    QVERIFY(!Decimal::parse(u"12a"));
    // Equality goes by value, not by the number of decimals written.
    QVERIFY(Decimal::parse(u"1.50") == Decimal::parse(u"1.5"));
    QVERIFY(Decimal(2) > *Decimal::parse(u"1.999"));
    bool raised = false;
    try {
        Decimal(1).divide(Decimal(0));
    } catch (const ovik::OvikException& e) {
        // Set only for this error number, so another OvikException also fails the test.
        raised = e.info().number == ovik::err::DivisionByZero;
    }
    QVERIFY(raised);
    // Whole values bind as integers, others as exact text.
    QCOMPARE(Decimal(12).toVariant().typeId(), QMetaType::LongLong);
    QCOMPARE(Decimal::parse(u"12.5")->toVariant(), QVariant(QStringLiteral("12.5")));
}

// "Overflow" in the result column: error 6 is raised.
void TstConversions::decimalBounds_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    // A 1 and 38 zeros. It still fits, while 1e39 raises an overflow.
    const QString big = QStringLiteral("1") + QString(38, u'0');
    QTest::newRow("largest power of ten") << "parse" << "1e38" << "" << big;
    QTest::newRow("ten to the 39th") << "parse" << "1e39" << "" << "Overflow";
    QTest::newRow("negative, too large") << "parse" << "-1e39" << "" << "Overflow";
    QTest::newRow("42 digits") << "parse" << QString(42, u'9') << "" << "Overflow";
    QTest::newRow("huge exponent") << "parse" << "1e99999999" << "" << "Overflow";
    // Zero stays zero whatever its exponent; the range check must not refuse it for the 99.
    QTest::newRow("zero with an exponent") << "parse" << "0e99" << "" << "0";
    QTest::newRow("tiny text reads as 0") << "parse" << "1e-70" << "" << "0";
    // When a value has more digits than fit, decimals go first and nothing is raised: of the 24
    // given here, 19 remain beside the 20 whole digits.
    QTest::newRow("wide value with long decimals")
        << "parse" << "12345678901234567890.123456789012345678901234" << ""
        << "12345678901234567890.1234567890123456789";
    // Digits beyond 64 bits and their sign.
    QTest::newRow("two to the 64th") << "parse" << "18446744073709551616" << "" << "18446744073709551616";
    QTest::newRow("wide negative") << "parse" << "-98765432109876543210.05" << "" << "-98765432109876543210.05";
    QTest::newRow("tiny double reads as 0") << "double" << "1e-70" << "" << "0";
    QTest::newRow("huge double") << "double" << "1e300" << "" << "Overflow";
    QTest::newRow("large double") << "double" << "1e20" << "" << "100000000000000000000";
    QTest::newRow("sum beyond the range") << "add" << "1e38" << "1e38" << "Overflow";
    // Holding both parts would take 49 digits, so the fine one is lost without an error. Only
    // whole digits that don't fit raise an overflow.
    QTest::newRow("sum of a wide and a fine value")
        << "add" << "1e20" << "0.0000000000000000000000000001" << "100000000000000000000";
    QTest::newRow("product beyond the range") << "mul" << "1e20" << "1e20" << "Overflow";
    // The exact product ends in .25, but its 39 whole digits leave no room for decimals.
    QTest::newRow("product of wide decimals")
        << "mul" << "10000000000000000000.5" << "10000000000000000000.5"
        << "100000000000000000010000000000000000000";
    // The exact product ends in .25 with room for one decimal, so it rounds half away from zero to
    // .3.
    QTest::newRow("product rounds its last decimal")
        << "mul" << "3000000000000000000.5" << "3000000000000000000.5" << "9000000000000000003000000000000000000.3";
    QTest::newRow("wide quotient") << "div" << "2e19" << "1" << "20000000000000000000";
    QTest::newRow("quotient beyond the range") << "div" << "1e38" << "0.5" << "Overflow";
    // Thirty whole digits leave room for 8 decimals; a small quotient, as in the next row, gets 18
    // when no number of places is given.
    QTest::newRow("quotient keeps what fits")
        << "div" << "1e30" << "3" << "333333333333333333333333333333.33333333";
    QTest::newRow("quotient rounds half away") << "div" << "-2" << "3" << "-0.666666666666666667";
    QTest::newRow("divisor of 38 digits")
        << "div" << "1" << "1.2345678901234567890123456789012345678" << "0.810000007290000066";
    // For "screen", column b is the number of decimals asked for. Asking for 40 shows fewer
    // instead of raising an error.
    QTest::newRow("shown with 40 decimals")
        << "screen" << "1234.5" << "40" << "1,234.5000000000000000000000000000";
    QTest::newRow("wide value, 28 decimals")
        << "screen" << "1e20" << "28" << "10,00,00,00,00,00,00,00,00,000.0000000000000000000000000000";
}

void TstConversions::decimalBounds()
{
    QFETCH(QString, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    QString got;
    try {
        auto read = [](const QString& t) {
            const auto d = Decimal::parse(t);
            // Not an OvikException, so the catch below lets it through: a mistyped number in the
            // table fails the test instead of being compared as a result.
            if (!d) throw std::runtime_error("not a number");
            return *d;
        };
        if (op == u"parse") got = read(a).toString();
        else if (op == u"double") got = Decimal::fromDouble(a.toDouble()).toString();
        else if (op == u"add") got = (read(a) + read(b)).toString();
        else if (op == u"mul") got = (read(a) * read(b)).toString();
        else if (op == u"div") got = read(a).divide(read(b)).toString();
        else got = modData::ToScreenAmt(read(a), b.toInt());
    } catch (const ovik::OvikException& e) {
        // Another error yields its description, so a failed comparison says what was raised.
        got = e.info().number == ovik::err::Overflow ? QStringLiteral("Overflow") : e.info().description;
    }
    QCOMPARE(got, result);
    // An overflow reaches the caller as an exception and never as a message box.
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstConversions::parseVals_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("result");
    // ParseVals has two results: the text it returns, trimmed and with apostrophes doubled, and
    // its argument, which it changes in place without trimming.
    QTest::addColumn<QString>("variable");
    QTest::newRow("plain") << "Ravi" << "Ravi" << "Ravi";
    QTest::newRow("apostrophe") << "D'Souza" << "D''Souza" << "D''Souza";
    QTest::newRow("blanks trimmed, variable not") << "  it's " << "it''s" << "  it''s ";
    QTest::newRow("only apostrophes") << "''" << "''''" << "''''";
    QTest::newRow("empty") << "" << "" << "";
}

void TstConversions::parseVals()
{
    QFETCH(QString, in);
    QFETCH(QString, result);
    QFETCH(QString, variable);
    // A copy, because ParseVals writes to its argument and the original is needed for FixSQL
    // below.
    QString v = in;
    QCOMPARE(modData::ParseVals(v), result);
    QCOMPARE(v, variable);
    QCOMPARE(modData::FixSQL(in), QString(in).replace(QStringLiteral("'"), QStringLiteral("''")));
}

void TstConversions::parseValsNull()
{
    QVariant v;
    QCOMPARE(modData::ParseVals(v), QString());
    // A null gives an empty string and one message. The count is taken before FixSQL runs, so it
    // covers ParseVals alone.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(modData::FixSQL(QVariant()), QString());
}

void TstConversions::datePictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("screen") << "dd-MMM-yyyy" << "05-Feb-2026";
    QTest::newRow("company default") << "dd/MM/yyyy" << "05/02/2026";
    // The letter m means month or minute depending on its neighbours: month here, but minutes
    // after hh or before ss. The n in the twelve-hour row stands for minutes.
    QTest::newRow("lower-case month") << "dd/mm/yyyy" << "05/02/2026";
    QTest::newRow("minutes after hours") << "hh:mm" << "14:07";
    QTest::newRow("minutes before seconds") << "mm:ss" << "07:09";
    // AM/PM in the picture switches h to the twelve-hour clock, so 14 shows as 2.
    QTest::newRow("twelve-hour") << "h:nn AM/PM" << "2:07 PM";
    QTest::newRow("two-digit year prefix") << "yy-" << "26-";
    QTest::newRow("long names") << "dddd d mmmm" << "Thursday 5 February";
    // Quoted text is copied as it is; otherwise the Y in FY would be read as part of a year.
    QTest::newRow("quoted text") << "\"FY\"yyyy" << "FY2026";
}

void TstConversions::datePictures()
{
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    // Day, month, hour, minute and second are all different, so a mix-up such as month for minute
    // (02 for 07) shows in the result.
    const QDateTime when(QDate(2026, 2, 5), QTime(14, 7, 9));
    QCOMPARE(modData::FormatDatePicture(when, picture), expected);
}

void TstConversions::dateHelpers()
{
    // English month names whatever the locale.
    QLocale::setDefault(QLocale(QLocale::Hindi, QLocale::India));
    QCOMPARE(modData::ToScreenDate2(QDate(2026, 3, 1)), QStringLiteral("01-Mar-2026"));
    // The default locale belongs to the whole process, so it is set back before the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
    // These two return SQL text with its quotes, and a missing date gives the bare word NULL, so
    // callers must not add quotes of their own.
    QCOMPARE(modData::GetDTPDate(QDate(2026, 3, 1)), QStringLiteral("'2026-03-01'"));
    QCOMPARE(modData::GetDTPDate(std::nullopt), QStringLiteral("NULL"));
    QCOMPARE(modData::GetDTPTime(QTime(9, 5, 0)), QStringLiteral("'09:05:00'"));
    // Takes eight digits, year first. The unfilled mask and a text one digit short both give the
    // empty screen mask.
    QCOMPARE(modData::ToScreenDate(QStringLiteral("20260401")), QStringLiteral("01/04/2026"));
    QCOMPARE(modData::ToScreenDate(QStringLiteral("________")), QStringLiteral("__/__/____"));
    QCOMPARE(modData::ToScreenDate(QStringLiteral("2026041")), QStringLiteral("__/__/____"));
    QCOMPARE(modData::DaysInMonth(QDate(2024, 2, 1)), 29);
    QCOMPARE(modData::DaysInMonth(QDate(2026, 2, 15)), 28);
    QCOMPARE(modData::ParseDate(QStringLiteral("01-apr-2026")), QDate(2026, 4, 1));
    QCOMPARE(modData::ParseDate(QStringLiteral("2026-04-01T00:00:00")), QDate(2026, 4, 1));
    QCOMPARE(modData::ParseDate(QStringLiteral("31/12/2026")), QDate(2026, 12, 31));
    QVERIFY(!modData::ParseDate(QStringLiteral("31-Foo-2026")).isValid());
    // ToOvikScreenDate follows this option, so it has to be set first.
    ovik::rs().opt.op_var_DateFormat = QStringLiteral("dd-MM-yy");
    QCOMPARE(modData::ToOvikScreenDate(QDate(2026, 4, 1)), QStringLiteral("01-04-26"));
}

// Column "typed": through the screens' reading, with the working date
// 31/03/2030 (the year 2029-30).
void TstConversions::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("ISO date") << "2026-04-01" << false << QDate(2026, 4, 1);
    QTest::newRow("ISO with a time") << "2026-04-01 10:20:30" << false << QDate(2026, 4, 1);
    QTest::newRow("ISO with milliseconds") << "2026-04-01T00:00:00.000" << false << QDate(2026, 4, 1);
    QTest::newRow("ISO with a zone") << "2026-04-01T10:20:30+05:30" << false << QDate(2026, 4, 1);
    // What follows an ISO date must be a proper time; otherwise the whole text is refused, rather
    // than its first ten characters being used.
    QTest::newRow("ISO and garbage") << "2026-04-01xyz" << false << QDate();
    QTest::newRow("ISO, blank and garbage") << "2026-04-01 junk" << false << QDate();
    QTest::newRow("ISO and a statement") << "2026-04-01T'; DROP TABLE X" << false << QDate();
    QTest::newRow("two-digit year of this year") << "31/03/30" << true << QDate(2030, 3, 31);
    // The century is the one that brings the year nearer to the working date in 2030: 81 is 49
    // years back as 1981 but 51 ahead as 2081, while 79 is 49 ahead as 2079 but 51 back as 1979.
    QTest::newRow("two-digit year last century") << "01/04/81" << true << QDate(1981, 4, 1);
    QTest::newRow("two-digit year ahead") << "01/04/79" << true << QDate(2079, 4, 1);
    QTest::newRow("two-digit year, dots") << "1.4.29" << true << QDate(2029, 4, 1);
    QTest::newRow("four-digit year kept") << "31/03/1930" << true << QDate(1930, 3, 31);
    // Impossible dates come back invalid: the 31st does not roll over into May, and 12/13 is not
    // retried as month/day.
    QTest::newRow("no 31st of April") << "31/04/2026" << true << QDate();
    QTest::newRow("no month 13") << "12/13/2026" << true << QDate();
    QTest::newRow("typed dd-MMM-yyyy") << "05-Jan-2024" << true << QDate(2024, 1, 5);
}

void TstConversions::parseDate()
{
    QFETCH(QString, text);
    QFETCH(bool, typed);
    // Must come before parsing, because typed two-digit years are resolved against it.
    ovik::rs().setWorkDate(QDate(2030, 3, 31));
    QTEST(typed ? modData::ParseTypedDate(text) : modData::ParseDate(text), "expected");
}

void TstConversions::scaleOptions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("message");
    // Whole numbers outside 0 to 9 are pulled to the nearer end without a message: 40 gives 9 and
    // -3 gives 0. Text that is no whole number gives 4 and a message.
    QTest::newRow("in range") << "2" << 2 << false;
    QTest::newRow("zero") << "0" << 0 << false;
    QTest::newRow("too many decimals") << "40" << 9 << false;
    QTest::newRow("negative") << "-3" << 0 << false;
    QTest::newRow("beyond any number") << "1e99" << 9 << false;
    QTest::newRow("not a number") << "two" << 4 << true;
    QTest::newRow("a fraction") << "2.5" << 4 << true;
}

void TstConversions::scaleOptions()
{
    QFETCH(QString, stored);
    QFETCH(int, scale);
    QFETCH(bool, message);
    ovik::DbConn c = env_->openCompany();
    // Removed first, so the rows inserted below are the only ones for these two options.
    c.exec(QStringLiteral("DELETE FROM OPT WHERE OptName IN ('op_var_AmtScale', 'op_var_QtyScale')"));
    c.exec(QStringLiteral("INSERT INTO OPT (OptName, OptValue) VALUES ('op_var_AmtScale', ?)"), {stored});
    c.exec(QStringLiteral("INSERT INTO OPT (OptName, OptValue) VALUES ('op_var_QtyScale', ?)"), {stored});
    modData::LoadCompanyOptions(c);
    QCOMPARE(ovik::rs().opt.op_var_AmtScale, scale);
    QCOMPARE(ovik::rs().opt.op_var_QtyScale, scale);
    // Both options hold the same text, so a bad one is reported twice, once for each, with
    // op_var_AmtScale first.
    QCOMPARE(env_->sink().boxes.size(), message ? 2 : 0);
    if (message) QVERIFY(env_->sink().boxes.first().text.contains(QStringLiteral("op_var_AmtScale")));
    // An amount shown with the scale loaded stays within what it can show.
    QCOMPARE(modData::ToScreenAmt(Decimal(1), ovik::rs().opt.op_var_AmtScale).size(), scale ? scale + 2 : 1);
}

void TstConversions::sysDateFollowsOption()
{
    auto& s = ovik::rs();
    s.setWorkDate(QDate(2025, 4, 1));
    // With the update off, the working date is returned however old it is, and the call also
    // writes it to the "Date" panel.
    s.opt.op_var_AutoDateUpdate = false;
    QCOMPARE(modData::GetSysDate(0, QStringLiteral("dd-MMM-yyyy")), QStringLiteral("01-Apr-2025"));
    QCOMPARE(s.panel(QStringLiteral("Date")).text, QStringLiteral("01-Apr-2025"));
    // The update on, a date chosen today stays; one chosen on an earlier
    // day (a run left over midnight) moves to today.
    s.opt.op_var_AutoDateUpdate = true;
    QCOMPARE(modData::GetSysDateValue(), QDate(2025, 4, 1));
    // The second argument is the day on which the date was chosen; yesterday stands for a run left
    // on overnight.
    s.setWorkDate(QDate(2025, 4, 1), QDate::currentDate().addDays(-1));
    QCOMPARE(modData::GetSysDateValue(), QDate::currentDate());
    QCOMPARE(s.panel(QStringLiteral("Date")).text, modData::ToScreenDate2(QDate::currentDate()));
    // Asking again gives the same date, so the move to today is not repeated or undone.
    QCOMPARE(modData::GetSysDateValue(), QDate::currentDate());
}

void TstConversions::keyCodes_data()
{
    QTest::addColumn<int>("vk");
    QTest::addColumn<int>("qtKey");
    // The numbers are Windows virtual-key codes, which differ from Qt's for keys such as F12
    // (123).
    QTest::newRow("F12 opens lists") << 123 << int(Qt::Key_F12);
    QTest::newRow("F1") << 112 << int(Qt::Key_F1);
    QTest::newRow("Enter") << 13 << int(Qt::Key_Return);
    QTest::newRow("Escape") << 27 << int(Qt::Key_Escape);
    QTest::newRow("Delete") << 46 << int(Qt::Key_Delete);
    QTest::newRow("letter") << 65 << int(Qt::Key_A);
    QTest::newRow("digit") << 0x37 << int(Qt::Key_7);
    QTest::newRow("down") << 40 << int(Qt::Key_Down);
}

void TstConversions::keyCodes()
{
    QFETCH(int, vk);
    QFETCH(int, qtKey);
    QCOMPARE(modData::VkToQtKey(vk), qtKey);
    // Checked in both directions, so a pair belongs here only if each code maps back to the other.
    QCOMPARE(modData::QtKeyToVk(qtKey), vk);
    QVERIFY(modData::IsKeyCode(qtKey, vk));
    // The keypad's Enter has its own Qt key but must also match code 13, although 13 converts back
    // to Key_Return.
    QVERIFY(modData::IsKeyCode(Qt::Key_Enter, 13));
}

// Runs on a QCoreApplication: the Qt::Key values come from QtCore, so no window system is needed.
QTEST_GUILESS_MAIN(TstConversions)
#include "tst_conversions.moc"
