/*
 * Drives payroll formulas through text substitution, single evaluation, slab lookup and batch
 * evaluation, and compares each result with a worked value. A test builds a pay row from plain
 * strings, saves the slabs it needs in the company database, then evaluates a formula in which
 * square brackets name days or pay heads and braces name slabs. The unqualified functions throw on
 * failure, while those in sheet:: return a fallback and leave a message in the environment's sink.
 * The last test uses row-by-row evaluation as the reference for the batch.
 */
#include "Db.h"
#include "PayrollFormula.h"
#include "RunState.h"
#include "Slabs.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::payroll;

// Payroll formulas on plain sheet rows over a year made from the template,
// its slabs stored as the slab dialog stores them.
class TstPayrollFormula : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void simplifies_data();
    void simplifies();
    void evaluates_data();
    void evaluates();
    void slabs_data();
    void slabs();
    void slabRowsInTheirOrder();
    void slabThatRefersToItself();
    void failureIsOneReport();
    void batchEqualsRowByRow_data();
    void batchEqualsRowByRow();

private:
    // Fetched anew on each call, so no connection outlives the environment that init() opened.
    static DbConn c() { return cnCompany(); }
    static PayRowView row(const QString& month, const QString& present, const QString& lwp, const QList<PayHeadColumn>& heads = {})
    {
        return PayRowView{month, present, lwp, heads};
    }
    // A sheet row of month 30, present 26, LWP 2 and these heads.
    static PayRowView heads(const QList<PayHeadColumn>& h) { return row(QStringLiteral("30"), QStringLiteral("26"), QStringLiteral("2"), h); }
    // Saves a slab under an id the test chooses, so ids must differ within one test. Row order
    // matters: the first condition that holds gives the value. Values are whole numbers here; a
    // fractional one needs its own SlabDetails.
    static void slab(qint64 id, const QString& shortName, const QList<QPair<QString, int>>& rows)
    {
        SlabDetails s{id, shortName + QStringLiteral(" slab"), shortName, {}};
        for (const auto& [condition, value] : rows) s.rows.append({condition, Decimal(value), 0});
        SaveSlab(c(), s, true);
    }
    // Reads through env_, so it is valid only between init() and cleanup().
    QStringList messages() const { return env_->sink().texts(); }

    std::unique_ptr<test::TestEnv> env_;
};

// Qt Test runs this before every test function and every data row, which is why slabs() can save
// ids 1 to 6 again for each row.
void TstPayrollFormula::init()
{
    env_ = std::make_unique<test::TestEnv>();
    env_->openCompany().executeBatch(YearTemplate::rowsScript());
}

void TstPayrollFormula::cleanup()
{
    env_.reset();
}

void TstPayrollFormula::simplifies_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("lwp");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ownLwp");
    QTest::addColumn<QString>("simplified");
    QTest::newRow("no tokens") << "30" << "2" << "1000*12/365" << "N" << "1000*12/365";
    QTest::newRow("other case is no token") << "30" << "2" << "[present_days]" << "N" << "[present_days]";
    QTest::newRow("days") << "30" << "2" << "[PAYABLE_DAYS]-[LWPS]+[PRESENT_DAYS]" << "N" << "28-2+26";
    // Halves go to the even neighbour: 1.5 and 2.5 both become 2, and below a month of 28.5 gives
    // 28 while 29.5 gives 30.
    QTest::newRow("LWP 1.5") << "30" << "1.5" << "[LWPS]" << "N" << "2";
    QTest::newRow("LWP 2.5") << "30" << "2.5" << "[LWPS]" << "N" << "2";
    QTest::newRow("LWP empty") << "30" << "" << "[LWPS]" << "N" << "0";
    QTest::newRow("month 28.5") << "28.5" << "" << "[PAYABLE_DAYS]" << "N" << "28";
    QTest::newRow("month 29.5") << "29.5" << "" << "[PAYABLE_DAYS]" << "N" << "30";
    // 30 - 32 = -2. Negative values are put in parentheses; without them [BASIC]-[PF] would become
    // 15000--100, and two minus signs in a row start a comment in SQL.
    QTest::newRow("payable below 0") << "30" << "32" << "10*[PAYABLE_DAYS]" << "N" << "10*(-2)";
    QTest::newRow("grouped amount") << "30" << "2" << "[BASIC]" << "N" << "15000";
    QTest::newRow("negative amount") << "30" << "2" << "[BASIC]-[PF]" << "N" << "15000-(-100)";
    // The ownLwp flag picks the amount: N takes the head's second field, 5,400.00, and Y the
    // third, 6,000.00. Thousands separators and zero decimals are dropped either way.
    QTest::newRow("shown amount") << "30" << "2" << "[HRA]" << "N" << "5400";
    QTest::newRow("amount before proration") << "30" << "2" << "[HRA]" << "Y" << "6000";
    QTest::newRow("last column") << "30" << "2" << "[CONV]*2" << "N" << "1200*2";
    // An empty cell counts as 0, but a head with no column keeps its token in the text, which then
    // fails when evaluated.
    QTest::newRow("empty cell") << "30" << "2" << "[EMPTY]+1" << "N" << "0+1";
    QTest::newRow("no column") << "30" << "2" << "[NOPE]*2" << "N" << "[NOPE]*2";
}

void TstPayrollFormula::simplifies()
{
    QFETCH(QString, month);
    QFETCH(QString, lwp);
    QFETCH(QString, text);
    QFETCH(QString, ownLwp);
    QFETCH(QString, simplified);
    const QList<PayHeadColumn> h{{"BASIC", "15,000.00", "15,000.00"},
                                 {"PF", "-100.00", "-100.00"},
                                 {"HRA", "5,400.00", "6,000.00"},
                                 {"EMPTY", "", ""},
                                 {"CONV", "1,200.00", "1,200.00"}};
    QCOMPARE(SimplifyFormula(c(), row(month, "26", lwp, h), text, ownLwp), simplified);
}

void TstPayrollFormula::evaluates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");  // "fails" when it cannot be evaluated
    // 12000/365 is about 32.9, but whole operands divide as integers and the fraction is cut off.
    // For the same reason 26 present days over 30 give 0.
    QTest::newRow("whole numbers") << "1000*12/365" << "32";
    QTest::newRow("whole days divide as whole numbers") << "[PRESENT_DAYS]/30" << "0";
    QTest::newRow("negative head") << "[BASIC]-[PF]" << "15100";
    QTest::newRow("negative payable days") << "[PAYABLE_DAYS]*100" << "-200";
    QTest::newRow("other case") << "[present_days]" << "fails";
    QTest::newRow("head without column") << "[NOPE]*2" << "fails";
    QTest::newRow("division by zero") << "[BASIC]/0" << "fails";
    QTest::newRow("unknown function") << "pg_sleep(1)" << "fails";
    QTest::newRow("unpaired brace") << "{PT*2" << "fails";
}

void TstPayrollFormula::evaluates()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    // LWP 32 exceeds the month of 30, so payable days are -2 in every row of this table.
    const PayRowView r = row("30", "26", "32", {{"BASIC", "15,000.00", ""}, {"PF", "-100.00", ""}});
    std::optional<Decimal> got;
    // A throw leaves the optional empty, which is compared as "fails"; a failure thus cannot pass
    // for a value of 0.
    try {
        got = EvaluateFormula(c(), r, text, "N");
    } catch (const OvikException&) {
    }
    QCOMPARE(got ? got->toString() : QStringLiteral("fails"), value);
}

void TstPayrollFormula::slabs_data()
{
    QTest::addColumn<QString>("basic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::newRow("second row holds") << "6,000.00" << "{PT}" << "200";
    QTest::newRow("first row holds") << "4,999.00" << "{PT}" << "100";
    // Slab names match in any letter case, unlike the bracketed tokens, where [present_days] is
    // not recognised.
    QTest::newRow("short name in other letters") << "6,000.00" << "{pt}+1" << "201";
    QTest::newRow("unknown short name") << "6,000.00" << "{NONE}" << "0";
    QTest::newRow("none holds") << "6,000.00" << "{BIG}" << "0";
    QTest::newRow("slab without rows") << "6,000.00" << "{EMPTY}" << "0";
    QTest::newRow("negative value") << "6,000.00" << "[BASIC]-{NEG}" << "6020";
    // 6000/0 makes the first condition error; that row is passed over and the next one, 26 = 26,
    // gives 2.
    QTest::newRow("a condition that errors, then one that holds") << "6,000.00" << "{ERR}" << "2";
    QTest::newRow("a slab in a condition") << "6,000.00" << "{OUTER}" << "7";
    // 200 + 200 * (-20) = -3800, so each slab value enters the arithmetic as a signed number.
    QTest::newRow("two tokens") << "6,000.00" << "{PT}+{PT}*{NEG}" << "-3800";
}

void TstPayrollFormula::slabs()
{
    QFETCH(QString, basic);
    QFETCH(QString, text);
    QFETCH(QString, value);
    slab(1, "PT", {{"[BASIC]<5000", 100}, {"[BASIC]>=5000", 200}});
    slab(2, "BIG", {{"[BASIC]>100000", 5}});
    slab(3, "EMPTY", {});
    slab(4, "NEG", {{"1=1", -20}});
    slab(5, "ERR", {{"[BASIC]/0>1", 1}, {"[PRESENT_DAYS]=26", 2}});
    slab(6, "OUTER", {{"{PT}=100", 3}, {"{PT}=200 AND [LWPS]=2", 7}});
    const PayRowView r = heads({{"BASIC", basic, basic}});
    QCOMPARE(EvaluateFormula(c(), r, text, "N").toString(), value);
    // The same with the slabs taken once.
    const SlabSet set = SlabSet::read(c());
    QCOMPARE(EvaluateFormula(c(), r, text, "N", &set).toString(), value);
    // Unknown slabs, slabs where nothing holds and erroring conditions are ordinary outcomes and
    // leave no message.
    QCOMPARE(messages(), QStringList{});
}

void TstPayrollFormula::slabRowsInTheirOrder()
{
    // Saved B then A: B is tried first, whatever order the database keeps.
    slab(1, "ORD", {{"[BASIC]>0", 2}, {"[BASIC]>1", 1}});
    const PayRowView r = heads({{"BASIC", "10", "10"}});
    QCOMPARE(EvaluateFormula(c(), r, "{ORD}", "N").toString(), QStringLiteral("2"));
    auto s = ReadSlab(c(), 1);
    std::reverse(s->rows.begin(), s->rows.end());
    SaveSlab(c(), *s, false);
    QCOMPARE(EvaluateFormula(c(), r, "{ORD}", "N").toString(), QStringLiteral("1"));
    const SlabSet set = SlabSet::read(c());
    QCOMPARE(EvaluateFormula(c(), r, "{ORD}", "N", &set).toString(), QStringLiteral("1"));
}

void TstPayrollFormula::slabThatRefersToItself()
{
    // A asks for B and B asks for A. The report names the slab the formula started from: {A} here,
    // {B} in the batch below.
    slab(1, "A", {{"{B}>0", 1}});
    slab(2, "B", {{"{A}>0", 2}});
    slab(3, "SELF", {{"1=1", 5}, {"{SELF}=5", 6}});
    const PayRowView r = heads({});
    QCOMPARE(sheet::EvaluateFormula(c(), r, "{A}+1", "N"), Decimal(0));
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().contains(QStringLiteral("The slab {A} refers to itself.")), qPrintable(messages().first()));
    // A slab whose first row holds never reaches the row naming itself.
    QCOMPARE(sheet::EvaluateFormula(c(), r, "{SELF}", "N"), Decimal(5));
    // The batch hands failures back in its result: empty values, plus the text of the first
    // failure.
    const FormulaResults batch = EvaluateFormulas(c(), {r, r}, "{B}", "N", SlabSet::read(c()));
    QVERIFY(!batch.values[0] && !batch.values[1]);
    QCOMPARE(batch.firstFailure, QStringLiteral("The slab {B} refers to itself."));
}

void TstPayrollFormula::failureIsOneReport()
{
    const PayRowView r = heads({});
    QCOMPARE(sheet::EvaluateFormula(c(), r, "{PT", "N"), Decimal(0));
    QCOMPARE(messages().size(), 1);
    env_->sink().clear();
    QCOMPARE(sheet::EvaluateFormula(c(), r, "[present_days]", "N"), Decimal(0));
    QCOMPARE(messages().size(), 1);
    env_->sink().clear();
    QCOMPARE(sheet::SimplifyFormula(c(), r, "{PT", "N"), QString());
    QVERIFY(!sheet::EvaluateCondition(c(), r, "[LWPS]/0 > 1", "N"));
    // One message from each of the two failing calls above, as the sink was cleared before them.
    QCOMPARE(messages().size(), 2);
    env_->sink().clear();
    QVERIFY(sheet::EvaluateCondition(c(), r, "[LWPS] = 2 AND [PAYABLE_DAYS] = 28", "N"));
    QCOMPARE(messages(), QStringList{});
}

void TstPayrollFormula::batchEqualsRowByRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("slabs in the statement") << "[BASIC]*0.12+{PT}+{BONUS}-[ADV]+100/([PRESENT_DAYS]-7)";
    // A fractional slab value, a literal: the slabs' conditions apart.
    QTest::newRow("slabs apart") << "[BASIC]*0.12+{PT}+{HALF}*3-[ADV]+100/([PRESENT_DAYS]-7)";
    QTest::newRow("a literal") << "LENGTH('{PT}')+{PT}+100/([PRESENT_DAYS]-7)";
}

void TstPayrollFormula::batchEqualsRowByRow()
{
    QFETCH(QString, text);
    {
        // Built by hand because slab() takes only whole values. Rows with LWP 1 get 0.5, the
        // others 2.
        SlabDetails half{3, QStringLiteral("Half"), QStringLiteral("HALF"), {{"[LWPS]=1", Decimal::parse(u"0.5").value(), 0}, {"1=1", 2, 0}}};
        SaveSlab(c(), half, true);
    }
    // The third condition depends on both pay and days: row 297 has BASIC 11989.50 and 20 present
    // days, and 11989.50/13 is about 922, so PT is 175 there rather than 200.
    slab(1, "PT", {{"[BASIC]<5000", 0}, {"[BASIC]<10000", 150}, {"[BASIC]/([PRESENT_DAYS]-7)>900", 175}, {"[BASIC]>=10000", 200}});
    slab(2, "BONUS", {{"{PT}=200 AND [LWPS]=0", 1000}, {"1=1", 0}});
    QList<PayRowView> rows;
    for (int i = 0; i < 1000; ++i) {
        const QString basic = QString::number(1000 + (i * 37) % 15000) + QStringLiteral(".50");
        // Row 500 has 7 present days: its slab row divides by zero.
        const QString present = i == 500 ? QStringLiteral("7") : QString::number(20 + i % 11);
        rows << row("30", present, QString::number(i % 3), {{"BASIC", basic, basic}, {"ADV", QString::number(i % 4 * 100), ""}});
    }
    const SlabSet set = SlabSet::read(c());
    const FormulaResults batch = EvaluateFormulas(c(), rows, text, "N", set);
    QCOMPARE(batch.values.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        std::optional<Decimal> one;
        try {
            one = EvaluateFormula(c(), rows[i], text, "N");
        } catch (const OvikException&) {
        }
        // Two empty optionals compare equal, so a row that fails both ways also passes here.
        QVERIFY2(batch.values[i] == one, qPrintable(QString::number(i)));
    }
    // Rules out agreement by failing everywhere: only row 500 may be empty, since each text
    // contains 100/([PRESENT_DAYS]-7), which is 100/0 for 7 present days. For the other rows the
    // divisor runs from 13 to 23.
    for (int i = 0; i < rows.size(); ++i) QCOMPARE(bool(batch.values[i]), i != 500);
    QVERIFY(!batch.firstFailure.isEmpty());
}

// Supplies main(). The .moc include must follow the class, because a Q_OBJECT class defined in a
// .cpp has its meta-object code compiled in here.
QTEST_MAIN(TstPayrollFormula)
#include "tst_payrollformula.moc"
