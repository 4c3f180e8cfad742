/*
 * Checks the evaluation of formulas and conditions, the replacement of tokens in them, and the
 * rounding and round-off posting of documents. The texts are calculated by the database, so the
 * cases pin down results that have to be the same on each backend. One company database serves the
 * whole run, and init rebuilds the fixture tables before each case, which lets a case write to
 * them or drop them. Errors are caught by raisedBy and compared as data; a source of AppTitle
 * tells the program's own refusals from the database's errors.
 */
#include "Formula.h"
#include "TestEnv.h"
#include "Totals.h"
#include "Transaction.h"

#include <QtTest>

using namespace ovik;
using formula::Replacements;

namespace {

// Fifty letters, a text that REPLACE makes fifty times longer.
const QString kFifty(50, u'x');

// The error a call raises; number 0 when it raises none.
template <typename F>
ErrorInfo raisedBy(F f)
{
    // Only OvikException is turned into a result. Any other exception passes through and fails the
    // test.
    try {
        f();
    } catch (const OvikException& e) {
        return e.info();
    }
    return {};
}

}  // namespace

class TstFormula : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { env_.reset(); }
    void init();

    void formulas_data();
    void formulas();
    void noRowGivesZero();
    void formulasTogether();
    void failingFormulaAmongOthers();
    void refusedFormulas_data();
    void refusedFormulas();
    void refusedCalls_data();
    void refusedCalls();
    void timeAndSizeLimits_data();
    void timeAndSizeLimits();
    void longTextResultIsCutInTheMessage();
    void conditions_data();
    void conditions();
    void refusedConditions_data();
    void refusedConditions();
    void numberTokens_data();
    void numberTokens();
    void substitution_data();
    void substitution();
    void substitutedFormulas_data();
    void substitutedFormulas();
    void quotedTextTokens_data();
    void quotedTextTokens();
    void overRowsAsTheTexts_data();
    void overRowsAsTheTexts();
    void overRowsRefused_data();
    void overRowsRefused();
    void formulasCannotWrite_data();
    void formulasCannotWrite();
    void writingFunctionsAreRefused();
    void failureKeepsTheOpenTransaction();
    void roundValue_data();
    void roundValue();
    void postRoundOff_data();
    void postRoundOff();
    void postRoundOffReportsFailure();
    void roundOffRow_data();
    void roundOffRow();
    void roundOffRowRaisesOnFailedRead();

private:
    // The name is joined into the statement as it stands, so pass only table names written in the
    // test itself.
    int count(const QString& table) { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstFormula::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
}

// The fixture tables afresh for every case; the year database is shared.
void TstFormula::init()
{
    // Some cases demand that no box was shown and others count exactly one, so boxes of earlier
    // cases must go.
    env_->sink().clear();
    // TAB_Copy is not created below: it exists only if the "select into" case managed to write. IF
    // EXISTS is needed for it, for the first run, and for the tests that drop ACCPST or
    // TAB_Charges themselves.
    for (const char* t : {"TAB_Items", "TAB_Empty", "TAB_Copy", "ACCPST", "TAB_Charges"})
        c_.exec(test::dropStatement(c_, QStringLiteral("TABLE IF EXISTS ") + QString::fromLatin1(t)));
    // Left behind by writingFunctionsAreRefused, which creates it anew.
    if (c_.backend() == Backend::PostgreSQL) c_.exec(QStringLiteral("DROP FUNCTION IF EXISTS ovik_write()"));
    // Several tests rely on these rows. TAB_Items has two rows whose rates add up to 112.25, and
    // tests that try to write expect to count two again. Charge template 1 has accounts for sale
    // (501) and purchase (601), template 2 has NULL in both, and any other number, such as 99,
    // stands for a missing template.
    DbAdmin::executeDdl(c_, QStringLiteral(
        "CREATE TABLE TAB_Items (TabSrNo int NOT NULL, ItemName nvarchar(50), Rate money);"
        "CREATE TABLE TAB_Empty (TabSrNo int NOT NULL);"
        "INSERT INTO TAB_Items VALUES (1, 'Soap', 12.5);"
        "INSERT INTO TAB_Items VALUES (2, 'Oil', 99.75);"
        "CREATE TABLE ACCPST (DocSName nvarchar(10), DocID int, SrNo int, ChargeType nvarchar(5), NarrID int, "
        "Narration nvarchar(255), Amount money, AccID int, AccSign nvarchar(2), RecnlFlg int, Remark nvarchar(255), "
        "RegColName nvarchar(50), RegSign nvarchar(1));"
        "CREATE TABLE TAB_Charges (TabSrNo int NOT NULL, TemplateName nvarchar(50), SaleRoundOffAcc int, "
        "PurRoundOffAcc int);"
        "INSERT INTO TAB_Charges VALUES (1, 'Standard', 501, 601);"
        "INSERT INTO TAB_Charges VALUES (2, 'No accounts', NULL, NULL)"));
}

void TstFormula::formulas_data()
{
    QTest::addColumn<QString>("expression");
    // Compared as text, so the form counts as well as the value: 40, not 40.0000.
    QTest::addColumn<QString>("result");
    QTest::newRow("percentage of a column total") << "(1000.0000)*(4)/100" << "40";
    QTest::newRow("text-building calls three deep")
        << "LENGTH(REPLACE(REPLACE(REPLACE('abc', 'a', 'xx'), 'b', 'yy'), 'c', 'z' || 'z'))" << "6";
    // 12000/365 is 32.87..., and between whole numbers the fraction is dropped. The same sum with
    // a decimal operand, two rows below, keeps it to nine places: 32.876712329.
    QTest::newRow("integers divide as integers") << "1000*12/365" << "32";
    QTest::newRow("negative integer division truncates") << "-7/2" << "-3";
    QTest::newRow("decimals divide exactly") << "(1000.0000)*12/365" << "32.876712329";
    // In binary floating point .29*100 comes to 28.999999999999996. The result has to be the 29 a
    // user would calculate.
    QTest::newRow("binary fraction settles") << "(.2900)*100" << "29";
    QTest::newRow("sum of tenths") << "0.1+0.2" << "0.3";
    QTest::newRow("amount of 14 digits keeps its decimals") << "(12345678901234.5600)+0" << "12345678901234.56";
    QTest::newRow("precedence") << "2+3*4" << "14";
    QTest::newRow("parentheses") << "(2+3)*4" << "20";
    QTest::newRow("modulo") << "17 % 5" << "2";
    // The remainder takes the sign of the dividend and ignores that of the divisor: -17 % 5 is -2,
    // and 7.5 % -2 is 1.5.
    QTest::newRow("modulo of a negative") << "-17 % 5" << "-2";
    QTest::newRow("remainder keeps fractions") << "7.5 % 2" << "1.5";
    QTest::newRow("remainder of a negative decimal") << "-7.5 % 2" << "-1.5";
    QTest::newRow("remainder by a negative") << "7.5 % -2" << "1.5";
    QTest::newRow("remainder of an amount token") << "(1234.5000) % 100" << "34.5";
    // The remainder ranks with the product and goes from left to right: 2 * 7.5 is 15, and 15 % 4
    // is 3. Taking 7.5 % 4 first would give 7. The next rows hold the same rule with a negated
    // factor and with the product last, where 3.5 * 2 is 7.
    QTest::newRow("remainder after a product") << "2 * 7.5 % 4" << "3";
    QTest::newRow("remainder after a negated factor") << "2 * -7.5 % 4" << "-3";
    QTest::newRow("product after a remainder") << "7.5 % 4 * 2" << "7";
    // It binds tighter than the minus: 10 - 1.5 is 8.5, whereas going from left to right would
    // give 2.5 % 2, which is 0.5.
    QTest::newRow("remainder before a minus") << "10 - 7.5 % 2" << "8.5";
    QTest::newRow("remainder of a function") << "ROUND(7.55, 1) % 2" << "1.6";
    QTest::newRow("remainder of CASE") << "CASE WHEN 1=1 THEN 7.5 END % 2" << "1.5";
    // From the left this is 2 % 3, which is 2. Grouped from the right it would be 17 % 2, which is
    // 1.
    QTest::newRow("chained remainders") << "17 % 5 % 3" << "2";
    // The divisor comes to 3.5, which goes into 17 four times and leaves 3.
    QTest::newRow("remainder inside the divisor") << "17 % (7.5 % 4)" << "3";
    // Dividing by 4 afterwards reveals the type of the remainder: the integer 2 gives 0, the
    // decimal 2 of the next row gives 0.5.
    QTest::newRow("integer remainder stays integer") << "(7 % 5) / 4" << "0";
    QTest::newRow("decimal remainder stays decimal") << "(8.0 % 3) / 4" << "0.5";
    QTest::newRow("remainder in a subquery") << "(SELECT SUM(Rate) % 10 FROM TAB_Items)" << "2.25";
    QTest::newRow("unary minus") << "-(5)" << "-5";
    QTest::newRow("bitwise not") << "~5" << "-6";
    // As a binary fraction 2.675 lies slightly below the half and would round to 2.67.
    QTest::newRow("ROUND half away from zero") << "ROUND(2.675, 2)" << "2.68";
    QTest::newRow("ROUND negative half") << "ROUND(-2.675, 2)" << "-2.68";
    QTest::newRow("ROUND to tens") << "ROUND(127, -1)" << "130";
    // A third argument other than 0 cuts the digits off instead of rounding; 0 in the next row
    // rounds as usual.
    QTest::newRow("ROUND truncating") << "ROUND(2.679, 2, 1)" << "2.67";
    QTest::newRow("ROUND third argument 0") << "ROUND(2.675, 2, 0)" << "2.68";
    QTest::newRow("CEILING") << "CEILING(12.01)" << "13";
    QTest::newRow("CEILING of a negative") << "CEILING(-12.5)" << "-12";
    QTest::newRow("FLOOR of a negative") << "FLOOR(-12.5)" << "-13";
    QTest::newRow("ABS") << "ABS(-5.25)" << "5.25";
    // The functions give the type they are given, so a division after them
    // divides integers or decimals as their argument was.
    QTest::newRow("CEILING of an integer stays integer") << "CEILING(5)/2" << "2";
    QTest::newRow("CEILING of a decimal stays decimal") << "CEILING(4.5)/2" << "2.5";
    QTest::newRow("FLOOR of an integer stays integer") << "FLOOR(5)/2" << "2";
    // 127 rounds to 130, and 130/4 is 32 in whole numbers. A ROUND that turned its argument into a
    // decimal would give 32.5.
    QTest::newRow("ROUND of an integer stays integer") << "ROUND(127, -1)/4" << "32";
    QTest::newRow("ROUND of a decimal stays decimal") << "ROUND(4.5, 0)/2" << "2.5";
    QTest::newRow("truncating ROUND of an integer") << "ROUND(5, 0, 1)/2" << "2";
    QTest::newRow("remainder of CEILING") << "CEILING(5) % 2" << "1";
    QTest::newRow("trailing semicolon") << "1+1;" << "2";
    // The comment must not swallow whatever the evaluator puts after the expression.
    QTest::newRow("line comment") << "5 -- five" << "5";
    QTest::newRow("block comment") << "5 /* ; not a statement */ + 1" << "6";
    QTest::newRow("not greater than") << "CASE WHEN 5 !> 4 THEN 1 ELSE 2 END" << "2";
    QTest::newRow("not less than") << "CASE WHEN 5 !< 4 THEN 1 ELSE 2 END" << "1";
    // Here !> stands inside a text and must be left alone, although the same signs are an operator
    // in the two rows above.
    QTest::newRow("operators in texts stay") << "CASE WHEN 'a!>b' LIKE 'a!%' THEN 1 ELSE 0 END" << "1";
    QTest::newRow("texts ignore case") << "CASE WHEN 'abc' = 'ABC' THEN 1 ELSE 0 END" << "1";
    QTest::newRow("national text") << "CASE WHEN N'abc' = 'ABC' THEN 1 ELSE 0 END" << "1";
    // With no blank between them, the keyword and the text still have to be read as two things.
    QTest::newRow("text right after a keyword") << "CASE WHEN 1=2 THEN 1 ELSE'5' END" << "5";
    QTest::newRow("quoted number is a number") << "'5' + 1" << "6";
    QTest::newRow("subquery with bracketed names") << "(SELECT SUM([Rate]) FROM [TAB_Items])" << "112.25";
    QTest::newRow("COALESCE and NULLIF") << "COALESCE(NULLIF(5, 5), 7)" << "7";
    QTest::newRow("CAST to a decimal type") << "CAST('2.5' AS DECIMAL(10, 2)) * 2" << "5";
    QTest::newRow("text functions") << "LENGTH(UPPER(TRIM(' ab ')))" << "2";
    QTest::newRow("aggregate with EXISTS") << "CASE WHEN EXISTS (SELECT 1 FROM TAB_Items) THEN MAX(3) END" << "3";
}

void TstFormula::formulas()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    Decimal got;
    // The result is assigned inside the call, so after an error got would keep its starting value.
    // The error number is therefore checked first.
    const ErrorInfo e = raisedBy([&] { got = modData::EvalFormula(expression); });
    QVERIFY2(e.number == 0, qPrintable(e.description));
    QCOMPARE(got.toString(), result);

    // Among others in one statement, twice: the same value each time.
    QList<Decimal> all;
    const ErrorInfo together = raisedBy([&] {
        all = modData::EvalFormulas({QStringLiteral("1+1"), expression, QStringLiteral("1+1"), expression});
    });
    QVERIFY2(together.number == 0, qPrintable(together.description));
    QCOMPARE(all.size(), 4);
    // The neighbours are checked too. A text ending in a comment or a semicolon could otherwise
    // spoil the formula next to it, or shift the values by one place, without being noticed.
    QCOMPARE(all[0].toString(), QStringLiteral("2"));
    QCOMPARE(all[1].toString(), result);
    QCOMPARE(all[2].toString(), QStringLiteral("2"));
    QCOMPARE(all[3].toString(), result);
}

void TstFormula::noRowGivesZero()
{
    // The alias then names the table; the select gives no row.
    QCOMPARE(modData::EvalFormula(QStringLiteral("TabSrNo from TAB_Empty")), Decimal(0));
}

// More formulas than one statement takes, many of them twice.
void TstFormula::formulasTogether()
{
    QStringList expressions;
    // The numbers 0 to 599 come twice, and 0 to 2 a third time. Each position must get its own
    // value even where the text is a repeat: item 601 is "1*2" again and gives 2.
    for (int i = 0; i < 1203; ++i) expressions << QStringLiteral("%1*2").arg(i % 600);
    const QList<Decimal> values = modData::EvalFormulas(expressions);
    QCOMPARE(values.size(), expressions.size());
    for (int i = 0; i < expressions.size(); ++i) QCOMPARE(values[i], Decimal((i % 600) * 2));
    // An empty list is valid input and gives an empty list, not an error.
    QVERIFY(modData::EvalFormulas({}).isEmpty());
    // A formula cannot lend a column to its neighbour: it is refused as
    // it is alone.
    const ErrorInfo alone = raisedBy([] { modData::EvalFormula(QStringLiteral("1), (2")); });
    QVERIFY(alone.number != 0);
    QList<Decimal> got;
    // Were the formulas merely put in parentheses and joined by commas, this text would give two
    // columns, and the 5 would no longer stand in second place.
    const ErrorInfo together =
        raisedBy([&] { got = modData::EvalFormulas({QStringLiteral("1), (2"), QStringLiteral("5")}); });
    QCOMPARE(together.number, alone.number);
    // The error leaves before the assignment, so no part of the list reaches the caller.
    QVERIFY(got.isEmpty());
}

// The results before the failing formula are handed on; those after it
// are not.
void TstFormula::failingFormulaAmongOthers()
{
    QList<qsizetype> taken;
    QList<Decimal> values;
    const ErrorInfo e = raisedBy([&] {
        // The fourth formula repeats the first, whose value is known by the time 1/0 fails. It
        // still comes after the failure, so the callback must see positions 0 and 1 only.
        formula::evalEach({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1/0"), QStringLiteral("1"),
                           QStringLiteral("4")},
                          c_, [&](qsizetype i, const Decimal& v) {
                              taken << i;
                              values << v;
                          });
    });
    QVERIFY(e.number != 0);
    QCOMPARE(taken, (QList<qsizetype>{0, 1}));
    QCOMPARE(values, (QList<Decimal>{Decimal(1), Decimal(2)}));
    // The detail has to show which of the five formulas failed.
    QVERIFY2(e.detail.contains(QStringLiteral("1/0")), qPrintable(e.detail));
}

void TstFormula::refusedFormulas_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("byEvaluator");  // refused before the database sees it
    // No replacement was made for these tokens, so what is left reads as a name that does not
    // exist. It has to end in an error, not count as 0.
    QTest::newRow("rate token left in the text") << "(1000.0000)*[VATRATE]/100" << false;
    QTest::newRow("slab token left in the text") << "{HRA}*2" << false;
    QTest::newRow("token of another case") << "[present_days]*10" << false;
    QTest::newRow("constant of the builder") << "[PayPerDay]*2" << false;
    QTest::newRow("integer division by zero") << "1/0" << false;
    QTest::newRow("decimal division by zero") << "(5.0000)/0" << false;
    QTest::newRow("modulo by zero") << "5 % 0" << false;
    QTest::newRow("decimal remainder by zero") << "7.5 % 0" << false;
    QTest::newRow("syntax") << "2 +* 3" << false;
    QTest::newRow("unknown function") << "NOSUCHFUNCTION(1)" << false;
    // Read with backslash escapes, the text ends before the semicolon and a second statement
    // follows. Read without them, the doubled apostrophe carries the text on to the last quote.
    // The two readings must not lead to a result here.
    QTest::newRow("escape-string prefix") << "E'\\'' ; SELECT 1 --'" << false;
    QTest::newRow("NULL") << "NULL" << true;
    QTest::newRow("text result") << "'abc'" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("only a comment") << "-- nothing" << true;
    QTest::newRow("two statements") << "1; SELECT 2" << true;
    QTest::newRow("two semicolons") << "1;;" << true;
    QTest::newRow("literal that does not close") << "'abc" << true;
    QTest::newRow("bracket that does not close") << "[GOODS*2" << true;
    // A doubled ] stands for one ] within a bracketed name, so the name does not end at the first
    // one.
    QTest::newRow("bracketed name holding ]") << "[a]]b] * 2" << true;
    QTest::newRow("dollar quote") << "$$1$$" << true;
    // A question mark outside a text is a placeholder for a bound value, and a formula has none to
    // give.
    QTest::newRow("parameter") << "? + 1" << true;
    QTest::newRow("control character") << "1\x01" << true;
}

void TstFormula::refusedCalls_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("named");  // what the message names
    // The name in the second column has to appear in the message in double quotes, so that the
    // user can tell which part of a long formula was refused.
    QTest::newRow("ending other sessions")
        << "(SELECT COUNT(pg_terminate_backend(pid)) FROM TAB_Items)" << "pg_terminate_backend";
    QTest::newRow("sleeping") << "pg_sleep(6)" << "pg_sleep";
    // Quotes or brackets around a name do not change what it calls, so the name is judged and
    // reported without them.
    QTest::newRow("sleeping, quoted name") << "\"pg_sleep\"(6)" << "pg_sleep";
    QTest::newRow("sleeping, bracketed name") << "[pg_sleep](6)" << "pg_sleep";
    QTest::newRow("advisory lock") << "pg_advisory_lock(1)" << "pg_advisory_lock";
    QTest::newRow("reading a file") << "LENGTH(pg_read_file('/etc/passwd'))" << "pg_read_file";
    QTest::newRow("a setting") << "set_config('statement_timeout', '0', false)" << "set_config";
    QTest::newRow("a big text") << "LENGTH(RANDOMBLOB(500000000))" << "RANDOMBLOB";
    QTest::newRow("a repeated text") << "LENGTH(REPEAT('x', 500000000))" << "REPEAT";
    // It is the qualifier that is refused: plain ABS is among the accepted formulas above.
    QTest::newRow("a qualified call") << "pg_catalog.abs(-1)" << "pg_catalog";
    // Names after FROM are judged as well as calls: this row uses a function as a table, and the
    // next three read catalogues.
    QTest::newRow("a table-valued function") << "(SELECT COUNT(*) FROM generate_series(1, 10))" << "generate_series";
    QTest::newRow("the server's catalogue") << "(SELECT COUNT(*) FROM pg_class)" << "pg_class";
    QTest::newRow("the file's catalogue") << "(SELECT COUNT(*) FROM sqlite_master)" << "sqlite_master";
    QTest::newRow("the standard catalogue")
        << "(SELECT COUNT(*) FROM information_schema.tables)" << "information_schema";
    QTest::newRow("a condition's call") << "CASE WHEN load_extension('x') = 1 THEN 1 END" << "load_extension";
    // 10^9 characters, which PostgreSQL would build long past its time limit.
    QTest::newRow("text-building calls eight deep")
        << "LENGTH(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
           "'xxxxxxxxxx', 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), "
           "'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'))"
        << "REPLACE";
    // Depth decides, not size: the result is only a few letters long. CONCAT, REPLACE, CONCAT and
    // REPLACE make four levels, with UPPER in between not counted. Three levels are still
    // accepted, as a case in formulas_data shows.
    QTest::newRow("text-building calls four deep, among others")
        << "LENGTH(CONCAT('a', REPLACE(UPPER(CONCAT(REPLACE('x', 'x', 'y'), 'q')), 'Y', 'w'), 'b'))" << "REPLACE";
}

void TstFormula::refusedCalls()
{
    QFETCH(QString, expression);
    QFETCH(QString, named);
    // Both entry points have to refuse the call, so each text runs once as a formula and once as
    // the left side of a condition.
    for (bool condition : {false, true}) {
        const ErrorInfo e = raisedBy([&] {
            if (condition) modData::EvalCondition(expression + QStringLiteral(" = 1"));
            else modData::EvalFormula(expression);
        });
        QCOMPARE(e.source, AppTitle);
        QVERIFY2(e.description.contains(u'"' + named + u'"'), qPrintable(e.description));
        // The log keeps the formula; the message shows no statement.
        QVERIFY(e.detail.contains(expression));
        QVERIFY(!e.description.contains(QStringLiteral("Select"), Qt::CaseInsensitive));
    }
    // Every other session lives on.
    QCOMPARE(count(QStringLiteral("TAB_Items")), 2);
}

void TstFormula::timeAndSizeLimits_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("sqliteOnly");
    // The recursion has no end condition, and MAX cannot answer before the last row, so only a
    // time limit stops it.
    QTest::newRow("endless recursion")
        << "(WITH RECURSIVE r AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM r) SELECT MAX(n) FROM r)" << false;
    // EXISTS could stop at the first match, but n starts at 1 and grows, so no row is ever below
    // 0.
    QTest::newRow("endless recursion in a condition")
        << "EXISTS (WITH RECURSIVE r AS (SELECT 1 AS n UNION ALL SELECT n + 1 FROM r) SELECT 1 FROM r WHERE n < 0)"
        << false;
    // Each REPLACE makes the text fifty times longer: 50^4 characters, as
    // deep as text-building calls may go.
    QTest::newRow("a text of 6 MB")
        << QStringLiteral("LENGTH(REPLACE(REPLACE(REPLACE('%1', 'x', '%1'), 'x', '%1'), 'x', '%1'))").arg(kFifty)
        << true;
}

void TstFormula::timeAndSizeLimits()
{
    QFETCH(QString, expression);
    QFETCH(bool, sqliteOnly);
    if (sqliteOnly && c_.backend() != Backend::SQLite) QSKIP("PostgreSQL has no length limit to set");
    // The short limit makes the endless cases end soon. It is set back before the first check
    // further down, because a failing check returns from the function at once and would leave the
    // short limit to later cases.
    setCompanionTimeLimit(300);
    // Conditions are told from formulas by their first word, so a new condition case has to begin
    // with EXISTS.
    const bool condition = expression.startsWith(QStringLiteral("EXISTS"));
    const ErrorInfo e = raisedBy([&] {
        if (condition) modData::EvalCondition(expression);
        else modData::EvalFormula(expression);
    });
    // Evaluation must work again right after a limit was hit, still under the short limit. A
    // failing QCOMPARE in here returns from the lambda only, but QTest records the failure all the
    // same.
    const ErrorInfo after = raisedBy([] { QCOMPARE(modData::EvalFormula(QStringLiteral("2*3")), Decimal(6)); });
    setCompanionTimeLimit(5000);
    QCOMPARE(e.source, AppTitle);
    // Looks for one word that the messages of the time limit and the size limit are both expected
    // to contain.
    QVERIFY2(e.description.contains(QStringLiteral("too")), qPrintable(e.description));
    QCOMPARE(after.number, 0L);
}

// A result of 125,000 letters: the message box shows its start, the log all.
void TstFormula::longTextResultIsCutInTheMessage()
{
    // Two REPLACE calls make the fifty letters 50 * 50 * 50 = 125,000 long. That is within the
    // limits, so it is the result that is refused, for being no number.
    const QString expression =
        QStringLiteral("REPLACE(REPLACE('%1', 'x', '%1'), 'x', '%1')").arg(kFifty);
    const ErrorInfo e = raisedBy([&] { modData::EvalFormula(expression); });
    QCOMPARE(e.source, AppTitle);
    // The message quotes the first 60 letters and then three points.
    QCOMPARE(e.description, QStringLiteral("The formula gives \"%1...\", which is no number.").arg(QString(60, u'x')));
    QVERIFY(e.detail.contains(QString(125000, u'x')));
}

void TstFormula::refusedFormulas()
{
    QFETCH(QString, expression);
    QFETCH(bool, byEvaluator);
    const ErrorInfo e = raisedBy([&] { modData::EvalFormula(expression); });
    QVERIFY2(e.number != 0, qPrintable(expression));
    QVERIFY(!e.description.isEmpty());
    // For errors of the database only a number and a description are demanded, as source and
    // wording depend on the backend.
    if (byEvaluator) QCOMPARE(e.source, AppTitle);

    // Among good formulas, the error is this formula's own.
    const ErrorInfo together = raisedBy([&] {
        // The good neighbours must not change the report: number and description are the same as
        // when the formula is evaluated alone, even though it was one of three.
        modData::EvalFormulas({QStringLiteral("2"), expression, QStringLiteral("3")});
    });
    QCOMPARE(together.number, e.number);
    QCOMPARE(together.description, e.description);
}

void TstFormula::conditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("holds");
    QTest::newRow("greater") << "5 > 4" << true;
    // !> means "not greater", so equal values satisfy it, as the next row shows; !< mirrors it.
    QTest::newRow("not greater") << "5 !> 4" << false;
    QTest::newRow("not greater, equal") << "4 !> 4" << true;
    QTest::newRow("not less") << "4 !< 5" << false;
    QTest::newRow("not less, equal") << "5 !< 5" << true;
    QTest::newRow("not equal !=") << "5 != 5" << false;
    QTest::newRow("not equal <>") << "5 <> 4" << true;
    // A slab includes its lower bound and excludes its upper one, so an amount on a boundary falls
    // into one slab only.
    QTest::newRow("slab range") << "6000.00 >= 5000 AND 6000.00 < 10000" << true;
    QTest::newRow("below the slab") << "4999.99 >= 5000" << false;
    QTest::newRow("NOT") << "NOT (1 = 1)" << false;
    QTest::newRow("OR") << "1 = 0 OR 2 = 2" << true;
    QTest::newRow("BETWEEN") << "15 BETWEEN 10 AND 20" << true;
    QTest::newRow("NOT BETWEEN") << "15 NOT BETWEEN 10 AND 20" << false;
    QTest::newRow("IN") << "3 IN (1, 2, 3)" << true;
    QTest::newRow("IN of texts ignores case") << "'M' IN ('m', 'f')" << true;
    QTest::newRow("LIKE ignores case") << "'Manager' LIKE 'man%'" << true;
    QTest::newRow("LIKE no match") << "'Manager' LIKE 'x%'" << false;
    QTest::newRow("equal texts ignore case") << "'Pune' = 'PUNE'" << true;
    QTest::newRow("order of texts ignores case") << "'Pune' > 'mumbai'" << true;
    QTest::newRow("operator inside a text") << "'a!<b' LIKE 'a!%'" << true;
    QTest::newRow("EXISTS on a table") << "EXISTS (SELECT 1 FROM TAB_Items WHERE ItemName = 'SOAP')" << true;
    QTest::newRow("EXISTS of nothing") << "EXISTS (SELECT 1 FROM TAB_Empty)" << false;
    // Outside a text the percent sign is the remainder, here with decimals. Inside a text, as in
    // the next row, it is the wildcard of LIKE and has to stay as written.
    QTest::newRow("remainder") << "7.5 % 2 = 1.5" << true;
    QTest::newRow("percent in a pattern") << "'50%' LIKE '5%'" << true;
    QTest::newRow("trailing semicolon") << "1 = 1;" << true;
}

void TstFormula::conditions()
{
    QFETCH(QString, condition);
    bool holds = false;
    const ErrorInfo e = raisedBy([&] { holds = modData::EvalCondition(condition); });
    QVERIFY2(e.number == 0, qPrintable(e.description));
    QTEST(holds, "holds");
}

void TstFormula::refusedConditions_data()
{
    QTest::addColumn<QString>("condition");
    // A database may answer NULL to a division by zero instead of failing, as SQLite does. The
    // condition must be refused either way and not pass for false.
    QTest::newRow("division by zero") << "1/0 = 1";
    // A comparison with NULL is neither true nor false, so there is no answer to return.
    QTest::newRow("unknown") << "NULL = 1";
    QTest::newRow("head token left") << "[BASIC] > 5000";
    QTest::newRow("two statements") << "1 = 1; SELECT 2";
    QTest::newRow("empty") << "  ";
    QTest::newRow("syntax") << "1 = = 1";
}

void TstFormula::refusedConditions()
{
    QFETCH(QString, condition);
    QVERIFY2(raisedBy([&] { modData::EvalCondition(condition); }).number != 0, qPrintable(condition));
}

void TstFormula::numberTokens_data()
{
    QTest::addColumn<QString>("value");
    // -1 keeps the decimals the value has and drops trailing zeros: 15000.00 becomes 15000. Any
    // other number used here fixes the count of decimals, so 1234.5 with 4 becomes 1234.5000.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("token");
    QTest::newRow("plain") << "1000.5" << -1 << "1000.5";
    QTest::newRow("whole") << "15000.00" << -1 << "15000";
    QTest::newRow("zero") << "0" << -1 << "0";
    QTest::newRow("negative in parentheses") << "-5" << -1 << "(-5)";
    QTest::newRow("fixed decimals") << "1234.5" << 4 << "1234.5000";
    QTest::newRow("negative fixed decimals") << "-0.5" << 4 << "(-0.5000)";
    // The sign has to be judged after rounding: -0.00001 to two decimals is 0.00, with neither
    // minus nor parentheses.
    QTest::newRow("negative that rounds to zero") << "-0.00001" << 2 << "0.00";
}

void TstFormula::numberTokens()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QTEST(formula::numberToken(*Decimal::parse(value), decimals), "token");
}

void TstFormula::substitution_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Replacements>("replacements");
    QTest::addColumn<QString>("result");
    QTest::newRow("every occurrence") << "[A]*[A]+[B]" << Replacements{{"[A]", "2"}, {"[B]", "3"}} << "2*2+3";
    QTest::newRow("case counts") << "[vat]+[VAT]" << Replacements{{"[VAT]", "1"}} << "[vat]+1";
    // Replacements run one after the other over the whole text: {SLAB} becomes [BASIC]*2, and the
    // next replacement then finds [BASIC] in it. In the opposite order [BASIC] would be left over.
    QTest::newRow("in order, later tokens meet earlier replacements")
        << "{SLAB}" << Replacements{{"{SLAB}", "[BASIC]*2"}, {"[BASIC]", "100"}} << "100*2";
    // The brackets are part of the token, so [VAT] is not found inside [VATRATE].
    QTest::newRow("earlier row claims a shared token")
        << "[VATRATE]" << Replacements{{"[VATRATE]", "(4)"}, {"[VAT]", "(1)"}} << "(4)";
    // An empty search text matches at every position of a string, so replacing it would put x
    // between all the characters.
    QTest::newRow("empty token skipped") << "1+1" << Replacements{{"", "x"}} << "1+1";
    // textToken doubles the apostrophe but adds no quotes around the text; those belong to the
    // formula.
    QTest::newRow("text token doubles apostrophes")
        << "'[Unit]'" << Replacements{{"[Unit]", formula::textToken("doz's")}} << "'doz''s'";
}

void TstFormula::substitution()
{
    QFETCH(QString, text);
    QFETCH(Replacements, replacements);
    QTEST(formula::substitute(text, replacements), "result");
}

void TstFormula::substitutedFormulas_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    // Without the parentheses a negative B would make "10--5", a comment.
    QTest::newRow("negative subtrahend") << "10" << "-5" << "15";
    QTest::newRow("negative minuend") << "-10" << "5" << "-15";
    QTest::newRow("both negative") << "-10" << "-2.5" << "-7.5";
}

void TstFormula::substitutedFormulas()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Token, replacement and evaluation are tested together: 10 and -5 give the text 10-(-5), and
    // the result is 15.
    const QString text = formula::substitute(
        QStringLiteral("[A]-[B]"), {{QStringLiteral("[A]"), formula::numberToken(*Decimal::parse(a))},
                                    {QStringLiteral("[B]"), formula::numberToken(*Decimal::parse(b))}});
    Decimal got;
    const ErrorInfo e = raisedBy([&] { got = modData::EvalFormula(text); });
    QVERIFY2(e.number == 0, qPrintable(e.description));
    QTEST(got.toString(), "result");
}

void TstFormula::quotedTextTokens_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("isDozens");
    QTest::newRow("apostrophe inside") << "doz's" << true;
    QTest::newRow("other case") << "DOZ'S" << true;
    QTest::newRow("other unit") << "kg" << false;
    QTest::newRow("text that tries to end the literal") << "x' OR 'a'='a" << false;
    QTest::newRow("text that tries a second statement") << "x'; DELETE FROM TAB_Items; --" << false;
}

void TstFormula::quotedTextTokens()
{
    QFETCH(QString, unit);
    // The quotes around [Unit] are in the formula already. For doz's the text becomes 'doz''s' =
    // 'Doz''s', which holds because texts are compared without regard to case.
    const QString condition = formula::substitute(QStringLiteral("'[Unit]' = 'Doz''s'"),
                                                  {{QStringLiteral("[Unit]"), formula::textToken(unit)}});
    bool holds = false;
    const ErrorInfo e = raisedBy([&] { holds = modData::EvalCondition(condition); });
    QVERIFY2(e.number == 0, qPrintable(e.description));
    QTEST(holds, "isDozens");
    // Each unit has to stay a text from its first character to its last: the row holding a DELETE
    // leaves both items in place.
    QCOMPARE(count(QStringLiteral("TAB_Items")), 2);
}

void TstFormula::overRowsAsTheTexts_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QList<QStringList>>("rows");
    // The rows mix kinds on purpose of the comparison: for [A]/[B] the first gives 555 in whole
    // numbers, the second 3.75, the third -1, the fourth fails by dividing by zero, and the last
    // gives 0.
    const QList<QStringList> mixed{{"15000", "27"}, {"7.5", "2"}, {"(-5)", "3"}, {"10", "0"}, {"0", "(-2.5)"}};
    // Whole numbers divide as whole numbers, row by row, whatever another
    // row holds.
    QTest::newRow("division") << "[A]/[B]" << mixed;
    QTest::newRow("negative tokens") << "[A]-[B]*2" << mixed;
    // Worked for three rows: 15000 and 27 give 150 + 27 = 177, 7.5 and 2 give 0 + 2 = 2, and 10
    // and 0 reach the ELSE and give 200.
    QTest::newRow("a slab's CASE") << "(CASE WHEN ([A] < 10) THEN 0 WHEN ([A] >= 10 AND [B] > 2) THEN 150 ELSE 200 END) + [B]" << mixed;
    QTest::newRow("a call") << "ROUND([A]/([B]+1), 2)" << mixed;
    QTest::newRow("a token twice, one unused") << "[A]*[A]" << mixed;
}

// The rows read as a table give what each row's substituted text gives,
// and a row whose text fails (a division by zero) is left to the text.
void TstFormula::overRowsAsTheTexts()
{
    QFETCH(QString, shape);
    QFETCH(QList<QStringList>, rows);
    const QStringList tokens{"[A]", "[B]"};
    // An entry that stays empty means the callback was not called for that row.
    QList<std::optional<Decimal>> got(rows.size());
    const bool used = formula::evalOverRows(shape, tokens, rows, c_, [&](qsizetype i, const Decimal& v) { got[i] = v; });
    // Only SQLite is expected to take the rows as a table. Elsewhere the function returns false
    // without handing on a single value, and the caller has to evaluate the texts one by one.
    QCOMPARE(used, c_.backend() == Backend::SQLite);
    if (!used) {
        for (const auto& g : got) QVERIFY(!g);
        return;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString text = formula::substitute(shape, {{tokens[0], rows[i][0]}, {tokens[1], rows[i][1]}});
        std::optional<Decimal> one;
        try {
            one = modData::EvalFormula(text, c_);
        } catch (const OvikException&) {
        }
        // Two empty optionals are equal, so a row whose text raises an error must also have been
        // left out by evalOverRows.
        QVERIFY2(got[i] == one, qPrintable(text));
    }
}

void TstFormula::overRowsRefused_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("value");
    // As text these read 25 or 2.5; as a column they would read otherwise.
    QTest::newRow("token before a digit") << "[A]5" << "2";
    // Here the text would read 0.2, and in the next row 22.
    QTest::newRow("token after a point") << "0.[A]" << "2";
    QTest::newRow("tokens run together") << "[A][A]" << "2";
    // If the rows are read as a table with columns of such names, column2 would find a value there
    // instead of failing as an unknown name.
    QTest::newRow("a name the rows' columns have") << "[A] + column2" << "2";
    QTest::newRow("a refused call") << "LOAD_EXTENSION([A])" << "2";
    QTest::newRow("no number") << "[A]" << "1) UNION SELECT 9 --";
    // Parentheses and a minus sign are allowed in a number token, but without a digit they make no
    // number.
    QTest::newRow("no digits") << "[A]" << "(-)";
}

// What the rows cannot mean as the texts would, or what is no number,
// goes nowhere near a statement: nothing is taken.
void TstFormula::overRowsRefused()
{
    QFETCH(QString, shape);
    QFETCH(QString, value);
    int taken = 0;
    // By the test above, evalOverRows returns false on PostgreSQL for good formulas too, so these
    // cases tell something about the refusal only on SQLite.
    QVERIFY(!formula::evalOverRows(shape, {"[A]"}, {{value}}, c_, [&](qsizetype, const Decimal&) { ++taken; }));
    QCOMPARE(taken, 0);
}

void TstFormula::formulasCannotWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byEvaluator");
    QTest::newRow("second statement") << "1; DELETE FROM TAB_Items" << true;
    QTest::newRow("second statement, ended") << "1; DELETE FROM TAB_Items;" << true;
    // A line comment ends at a carriage return on PostgreSQL.
    QTest::newRow("carriage return ends a comment") << "1 -- x\r; DELETE FROM TAB_Items" << true;
    // SQLite reads [a'] as a name, not as the start of a text.
    QTest::newRow("apostrophe in brackets") << "[a'] ; DELETE FROM TAB_Items ; [']" << true;
    // PostgreSQL nests block comments; the rest is one harmless text.
    QTest::newRow("nested block comment") << "/* /* */ ' */ ; DELETE FROM TAB_Items; --'" << false;
    // One statement that writes: PostgreSQL's SELECT INTO.
    QTest::newRow("select into") << "TabSrNo into TAB_Copy from TAB_Items" << false;
}

void TstFormula::formulasCannotWrite()
{
    QFETCH(QString, text);
    QFETCH(bool, byEvaluator);
    const ErrorInfo e = raisedBy([&] { modData::EvalFormula(text); });
    QVERIFY(e.number != 0);
    if (byEvaluator) QCOMPARE(e.source, AppTitle);
    // Whether this raises is not checked: what counts is that, after both calls, the tables are as
    // they were.
    raisedBy([&] { modData::EvalCondition(text); });
    QCOMPARE(count(QStringLiteral("TAB_Items")), 2);
    // PostgreSQL folds unquoted names to lower case, so a table created there would be listed as
    // tab_copy.
    QVERIFY(!c_.dialect().tables(c_).contains(QStringLiteral("TAB_Copy"), Qt::CaseInsensitive));
}

void TstFormula::writingFunctionsAreRefused()
{
    if (c_.backend() != Backend::PostgreSQL) QSKIP("SQLite has no functions that write");
    // A call to this function looks like an ordinary value, yet it inserts a row. The text of the
    // formula alone does not show that.
    c_.exec(QStringLiteral("CREATE FUNCTION ovik_write() RETURNS integer LANGUAGE sql AS "
                           "'INSERT INTO TAB_Items (TabSrNo) VALUES (3) RETURNING 1'"));
    QCOMPARE(raisedBy([] { modData::EvalFormula(QStringLiteral("ovik_write()")); }).source, AppTitle);
    QCOMPARE(raisedBy([] { modData::EvalCondition(QStringLiteral("ovik_write() = 1")); }).source, AppTitle);
    // Nor may a formula switch the session to writing.
    QCOMPARE(raisedBy([] {
                 modData::EvalFormula(QStringLiteral("set_config('default_transaction_read_only', 'off', false)"));
             }).source,
             AppTitle);
    // A call that got through would have made it three.
    QCOMPARE(count(QStringLiteral("TAB_Items")), 2);
}

void TstFormula::failureKeepsTheOpenTransaction()
{
    TransactionScope tx(c_);
    c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo, ItemName) VALUES (3, 'Salt')"));
    // On PostgreSQL an error inside a transaction makes it refuse all further statements until it
    // is rolled back. The insert and the commit further down therefore work only if formula errors
    // stay out of this transaction.
    QVERIFY(raisedBy([] { modData::EvalFormula(QStringLiteral("1/0")); }).number != 0);
    QVERIFY(raisedBy([] { modData::EvalFormula(QStringLiteral("[GOODS]*2")); }).number != 0);
    QVERIFY(raisedBy([] { modData::EvalCondition(QStringLiteral("1 = = 1")); }).number != 0);
    QCOMPARE(modData::EvalFormula(QStringLiteral("2*3")), Decimal(6));
    // Formulas read what is committed, and leave no lock the commit waits for.
    QCOMPARE(modData::EvalFormula(QStringLiteral("(SELECT COUNT(*) FROM TAB_Items)")), Decimal(2));
    // Still possible after three failed evaluations and a read of the same table.
    c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo, ItemName) VALUES (4, 'Sugar')"));
    tx.commit();
    // The two fixture rows plus Salt and Sugar; the formula above counted 2 because Salt was not
    // committed yet.
    QCOMPARE(count(QStringLiteral("TAB_Items")), 4);
}

void TstFormula::roundValue_data()
{
    QTest::addColumn<QString>("value");
    // The number of digits sets the step: 1 rounds to units, 2 to tenths, 3 to hundredths, 0 to
    // tens and -1 to hundreds. It is one more than the count of decimals kept.
    QTest::addColumn<int>("digits");
    // U goes away from zero whenever something is left over, N goes to the nearest step with
    // halves away from zero, and D cuts toward zero. Any other text, lower case included, leaves
    // the value as it is.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("result");
    QTest::newRow("U 2 up") << "12.34" << 2 << "U" << "12.4";
    QTest::newRow("U 2 negative away from zero") << "-12.34" << 2 << "U" << "-12.4";
    QTest::newRow("U 2 already a multiple") << "12.3" << 2 << "U" << "12.3";
    QTest::newRow("U 1 zero") << "0" << 1 << "U" << "0";
    QTest::newRow("N 1 half up") << "12.5" << 1 << "N" << "13";
    QTest::newRow("N 1 negative half away") << "-12.5" << 1 << "N" << "-13";
    QTest::newRow("N 1 below half") << "12.49" << 1 << "N" << "12";
    QTest::newRow("N 0 tens") << "125" << 0 << "N" << "130";
    QTest::newRow("N -1 hundreds") << "150" << -1 << "N" << "200";
    QTest::newRow("D 0 tens") << "127" << 0 << "D" << "120";
    QTest::newRow("D 3 hundredths") << "12.345" << 3 << "D" << "12.34";
    // In binary, 0.29*100 falls just below 29, and cutting it would give 0.28. The next row has
    // the same trap, with 4.35 turning into 4.34.
    QTest::newRow("D 3 no binary loss") << "0.29" << 3 << "D" << "0.29";
    QTest::newRow("D 3 no binary loss 4.35") << "4.35" << 3 << "D" << "4.35";
    QTest::newRow("D 1 negative toward zero") << "-12.9" << 1 << "D" << "-12";
    QTest::newRow("empty mode unchanged") << "12.345" << 1 << "" << "12.345";
    QTest::newRow("other mode unchanged") << "12.345" << 1 << "X" << "12.345";
    QTest::newRow("lower-case mode unchanged") << "12.345" << 1 << "n" << "12.345";
}

void TstFormula::roundValue()
{
    QFETCH(QString, value);
    QFETCH(int, digits);
    QFETCH(QString, mode);
    QTEST(modData::RoundValue(*Decimal::parse(value), digits, mode).toString(), "result");
}

void TstFormula::postRoundOff_data()
{
    QTest::addColumn<QStringList>("postings");  // "sign amount" of document 7
    QTest::addColumn<qlonglong>("tmpl");
    QTest::addColumn<bool>("isSale");
    QTest::addColumn<QString>("sign");  // of the round-off row; empty when none
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qlonglong>("account");
    QTest::addColumn<QString>("register");
    // Cr adds up to 1000.75 against Dr 1000.25, so 0.5 goes on the Dr side. The sale flag picks
    // account 501 and register sign S; the purchase in the next row gets 601 and P.
    QTest::newRow("Cr greater, sale") << QStringList{"Dr 1000.25", "Cr 600.50", "Cr 400.25"} << 1LL << true
                                      << "Dr" << "0.5" << 501LL << "S";
    QTest::newRow("Dr greater, purchase") << QStringList{"Dr 1000.75", "Cr 1000.25"} << 1LL << false
                                          << "Cr" << "0.5" << 601LL << "P";
    // Added up as binary fractions, 0.1 and 0.2 miss 0.3 by a trace, which would post a needless
    // row.
    QTest::newRow("equal in decimals") << QStringList{"Dr 0.1", "Dr 0.2", "Cr 0.3"} << 1LL << true
                                       << "" << "" << 0LL << "";
    QTest::newRow("no postings") << QStringList{} << 1LL << true << "" << "" << 0LL << "";
    QTest::newRow("one side only") << QStringList{"Cr 100"} << 1LL << true << "Dr" << "100" << 501LL << "S";
    QTest::newRow("sign in another case") << QStringList{"DR 10", "cr 9.99"} << 1LL << true
                                          << "Cr" << "0.01" << 501LL << "S";
    // The difference is posted even without a template, with account 0 and an empty register sign.
    // A template whose account is NULL, as in the next row, also gives account 0 but keeps the
    // sign.
    QTest::newRow("no template row") << QStringList{"Dr 10", "Cr 9"} << 99LL << true << "Cr" << "1" << 0LL << "";
    QTest::newRow("NULL account") << QStringList{"Dr 10", "Cr 9"} << 2LL << true << "Cr" << "1" << 0LL << "S";
    QTest::newRow("NULL amount counts nothing") << QStringList{"Dr 10", "Cr NULL", "Cr 10"} << 1LL << false
                                                << "" << "" << 0LL << "";
}

void TstFormula::postRoundOff()
{
    QFETCH(QStringList, postings);
    QFETCH(qlonglong, tmpl);
    QFETCH(bool, isSale);
    QFETCH(QString, sign);
    int srNo = 0;
    // Each posting splits at the first blank into sign and amount. The word NULL stands for an
    // amount that is stored as NULL.
    for (const QString& p : postings) {
        const QString amount = p.section(u' ', 1);
        c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, AccSign, Amount, AccID) VALUES "
                               "('SI', 7, ?, ?, ?, 1)"),
                {++srNo, p.section(u' ', 0, 0),
                 amount == u"NULL" ? QVariant(QMetaType::fromType<QString>()) : QVariant(amount)});
    }
    // Postings of another document do not count.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, AccSign, Amount) VALUES ('SI', 8, 1, 'Dr', 5)"));

    QVERIFY(modData::PostRoundOff(7, QStringLiteral("SI"), tmpl, isSale));
    QVERIFY(env_->sink().boxes.isEmpty());
    // The round-off row is recognised by its fixed SrNo of 999; the postings made above are
    // numbered from 1.
    QSqlQuery q = c_.exec(QStringLiteral(
        "SELECT DocSName, DocID, ChargeType, NarrID, Narration, Amount, AccID, AccSign, RecnlFlg, Remark, "
        "RegColName, RegSign FROM ACCPST WHERE SrNo = 999"));
    if (sign.isEmpty()) {
        QVERIFY(!q.next());
        // The extra one is the posting of document 8.
        QCOMPARE(count(QStringLiteral("ACCPST")), postings.size() + 1);
        return;
    }
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("SI"));
    QCOMPARE(q.value(1).toInt(), 7);
    // toString gives an empty text for NULL as well, so the null check is what proves that an
    // empty text was stored. The same goes for the register sign below.
    QVERIFY(!q.value(2).isNull());
    QCOMPARE(q.value(2).toString(), QString());
    QCOMPARE(q.value(3).toInt(), 0);
    QCOMPARE(q.value(4).toString(), QStringLiteral("Roundoff differance adjusted."));
    QTEST(Decimal::fromVariant(q.value(5)).toString(), "amount");
    QTEST(q.value(6).toLongLong(), "account");
    QCOMPARE(q.value(7).toString(), sign);
    QCOMPARE(q.value(8).toInt(), 0);
    QCOMPARE(q.value(9).toString(), QString());
    QCOMPARE(q.value(10).toString(), QStringLiteral("Round Off"));
    QVERIFY(!q.value(11).isNull());
    QTEST(q.value(11).toString(), "register");
    // One row closes the difference; a second would put the document out of balance again.
    QVERIFY(!q.next());
}

void TstFormula::postRoundOffReportsFailure()
{
    // No ACCPST table: the failure is reported under the procedure's name.
    c_.exec(test::dropStatement(c_, QStringLiteral("TABLE ACCPST")));
    QVERIFY(!modData::PostRoundOff(7, QStringLiteral("SI"), 1, true));
    QCOMPARE(env_->sink().boxes.size(), 1);
    // A failed call must not leave a transaction of its own open on the connection.
    QVERIFY(!TransactionScope::active(c_));

    // Inside a caller's transaction the failure dooms it.
    bool refused = false;
    try {
        TransactionScope tx(c_);
        c_.exec(QStringLiteral("INSERT INTO TAB_Items (TabSrNo) VALUES (5)"));
        // The false it returns is ignored here, as a careless caller might do. The commit must
        // still raise PartialSave, and leaving the scope then undoes the insert of item 5.
        modData::PostRoundOff(7, QStringLiteral("SI"), 1, true);
        tx.commit();
    } catch (const OvikException& e) {
        refused = e.info().number == err::PartialSave;
    }
    QVERIFY(refused);
    QCOMPARE(count(QStringLiteral("TAB_Items")), 2);
}

void TstFormula::roundOffRow_data()
{
    QTest::addColumn<QString>("dr");
    QTest::addColumn<QString>("cr");
    QTest::addColumn<qlonglong>("tmpl");
    QTest::addColumn<bool>("isSale");
    // Says whether a row is expected at all; when it is false, the columns after it are not looked
    // at.
    QTest::addColumn<bool>("row");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qlonglong>("account");
    QTest::addColumn<QString>("register");
    // Equality goes by value, so 1508 and 1508.0000 leave nothing to post.
    QTest::newRow("equal sums") << "1508" << "1508.0000" << 1LL << true << false << "" << "" << 0LL << "";
    QTest::newRow("equal, no template") << "0" << "0" << 99LL << true << false << "" << "" << 0LL << "";
    // The sign names the side that is short: Dr 1508.40 against Cr 1508 needs 0.4 on Cr. With
    // 1507.60 in the next row it is Dr that lacks 0.4.
    QTest::newRow("Cr short, sale") << "1508.40" << "1508" << 1LL << true << true << "Cr" << "0.4" << 501LL << "S";
    QTest::newRow("Dr short, sale") << "1507.60" << "1508" << 1LL << true << true << "Dr" << "0.4" << 501LL << "S";
    QTest::newRow("Dr short, purchase") << "99.99" << "100" << 1LL << false << true << "Dr" << "0.01" << 601LL
                                        << "P";
    QTest::newRow("no template row") << "10" << "9" << 99LL << true << true << "Cr" << "1" << 0LL << "";
    QTest::newRow("NULL account, sale") << "10" << "9" << 2LL << true << true << "Cr" << "1" << 0LL << "S";
    QTest::newRow("NULL account, purchase") << "9" << "10" << 2LL << false << true << "Dr" << "1" << 0LL << "P";
}

void TstFormula::roundOffRow()
{
    QFETCH(QString, dr);
    QFETCH(QString, cr);
    QFETCH(qlonglong, tmpl);
    QFETCH(bool, isSale);
    QFETCH(bool, row);
    const std::optional<modData::RoundOffPosting> r =
        modData::RoundOffRow(*Decimal::parse(dr), *Decimal::parse(cr), tmpl, isSale, c_);
    QCOMPARE(r.has_value(), row);
    // Without a row there is nothing to read through r, and has_value was compared with the
    // expected value just before.
    if (!r) return;
    QTEST(r->AccSign, "sign");
    QTEST(r->Amount.toString(), "amount");
    QTEST(r->AccID, "account");
    QTEST(r->RegSign, "register");
    // Nothing is written: the caller posts the row with its own.
    QCOMPARE(count(QStringLiteral("ACCPST")), 0);
}

void TstFormula::roundOffRowRaisesOnFailedRead()
{
    // The table is missing for this case only, as init creates it again.
    c_.exec(QStringLiteral("DROP TABLE TAB_Charges"));
    // Here the error goes on to the caller and no box is shown, whereas PostRoundOff reports the
    // failure itself and returns false.
    QVERIFY(raisedBy([&] { modData::RoundOffRow(Decimal(10), Decimal(9), 1, true, c_); }).number != 0);
    // Equal sums need no template.
    QVERIFY(!modData::RoundOffRow(Decimal(10), Decimal(10), 1, true, c_));
    QVERIFY(env_->sink().boxes.isEmpty());
}

QTEST_GUILESS_MAIN(TstFormula)
#include "tst_formula.moc"
