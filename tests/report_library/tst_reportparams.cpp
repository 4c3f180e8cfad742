// The library's parameter text, the values it keeps per thread, the query
// wrapper and the small rules of its reports; no database.
#include "ReportDispatch.h"
#include "ReportParams.h"
#include "Reports.h"
#include "OvikError.h"
#include "ReportQuery.h"
#include "model/KitError.h"

#include <QLocale>

#include <QThread>
#include <QtTest>

using namespace ovik::report_library;

namespace {

// Assigns a whole new record, so the key values and the selection both go, for the calling thread
// alone.
void forget()
{
    reportParams() = {};
}

// The error number a call raises; 0 when it raises none.
template <class F>
int raised(F&& f)
{
    // A KitError alone is caught; an exception of another type passes through and fails the test
    // instead of coming back as a number.
    try {
        f();
    } catch (const rk::KitError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

// Every test works through the record that reportParams() holds for the current thread: ReadParams
// fills its values, WrapQuery reads and rewrites its selection. State therefore outlives a call,
// and the tests rely on init() to start from an empty record.
class TstReportParams : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row. Without it a "not
    // stored" row of items() would still find the CompanyName that the row before it stored.
    void init() { forget(); }

    void runtimeText();
    void companyTextsWhole_data();
    void companyTextsWhole();
    void items_data();
    void items();
    void failingItem();
    void keptAcrossRequests();
    void wrap_data();
    void wrap();
    void refusedSelection_data();
    void refusedSelection();
    void prefix_data();
    void prefix();
    void accountText_data();
    void accountText();
    void slab_data();
    void slab();
    void loginDate_data();
    void loginDate();
    void age_data();
    void age();
    void registerColumns();
    void quotedRegisterColumn_data();
    void quotedRegisterColumn();
};

// The runtime's own text: every key it sends that the library knows.
void TstReportParams::runtimeText()
{
    // The texts are given by position and are all strings, so a changed field order would still
    // compile and put a text under another key. Each text differs from the others, which makes
    // such a shift show: the fifth must come back as FAXNo, the twelfth as PANNo.
    ovik::reports::dispatch::CompanyTexts c{u"Ravi's Traders"_qs, u"RT"_qs, u"12 Main Road"_qs, u"0891-2555"_qs,
                                           u"0891-2556"_qs,    u"ravi@example.com"_qs, u"www.example.com"_qs,
                                           u"TAN1"_qs,         u"CST1"_qs, u"SST1"_qs, u"ECC1"_qs, u"PAN1"_qs};
    ReadParams(ovik::reports::dispatch::libraryParams(c, QDate(2008, 9, 5)));
    const ReportParams& p = reportParams();
    QCOMPARE(p.value(u"CompanyName"_qs), u"Ravi's Traders"_qs);
    QCOMPARE(p.value(u"CompanySName"_qs), u"RT"_qs);
    QCOMPARE(p.value(u"Address"_qs), u"12 Main Road"_qs);
    QCOMPARE(p.value(u"FAXNo"_qs), u"0891-2556"_qs);
    QCOMPARE(p.value(u"PANNo"_qs), u"PAN1"_qs);
    QCOMPARE(p.value(u"LoginDate"_qs), u"05-Sep-2008"_qs);
    // TANNo is sent where the library knows VATNo: it is ignored.
    QVERIFY(!p.values.contains(u"TANNo"_qs));
    QVERIFY(!p.values.contains(u"VATNo"_qs));
    // Twelve company texts go in, TANNo is dropped, which leaves eleven, and LoginDate makes
    // twelve.
    QCOMPARE(p.values.size(), 12);
}

void TstReportParams::companyTextsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::newRow("a bar in the name") << "Shah | Sons" << "12 Main Road";
    // Sent as it stands, this address would close its own item after nothing and open a second
    // CompanyName item.
    QTest::newRow("an item in the address") << "Ravi Traders" << "%>;<%CompanyName|Forged Traders";
    QTest::newRow("an apostrophe") << "Ravi's Traders" << "Ravi's Lane";
    // The text ends in what looks like a percent escape of the bar. It must come back as the same
    // three characters, so a percent sign in the text has to survive the round trip too.
    QTest::newRow("quotes") << "\"Best\" Traders" << "\"Shop\" <No. 4> 100% sure | near %7C";
}

// Whatever a company's texts hold, every key reads back exactly what was
// sent, and no text can end its item or start another.
void TstReportParams::companyTextsWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    // The other fields hold pieces of the item syntax: a complete item, a lone percent sign, an
    // end marker, a trailing bar, an escape sequence and a semicolon. The eighth text, the TAN
    // number, is missing from the table below because the library does not store it.
    ovik::reports::dispatch::CompanyTexts c{name, u"S|N"_qs, address, u"<%TelNo|1%>"_qs, u"%"_qs,  u"a%>b"_qs,
                                           u"w|"_qs, u"T"_qs, u"C"_qs, u"%3C"_qs, u"E;"_qs, u"|"_qs};
    ReadParams(ovik::reports::dispatch::libraryParams(c, QDate(2008, 9, 5)));
    const std::pair<const char*, QString> sent[] = {
        {"CompanyName", c.CompanyName}, {"CompanySName", c.CompanySName}, {"Address", c.Address}, {"TelNo", c.TelNo},
        {"FAXNo", c.FAXNo},             {"Email", c.Email},               {"Web", c.Web},         {"CSTNo", c.CSTNo},
        {"SSTNo", c.SSTNo},             {"ECCNo", c.ECCNo},               {"PANNo", c.PANNo},
        {"LoginDate", u"05-Sep-2008"_qs}};
    for (const auto& [key, value] : sent) QCOMPARE(reportParams().value(QString::fromLatin1(key)), value);
    // The count equals the rows of the table, so a stored key that the loop does not ask for would
    // show here.
    QCOMPARE(reportParams().values.size(), 12);
}

void TstReportParams::items_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");  // "-": not stored
    QTest::newRow("plain") << "<%CompanyName|Acme%>;" << "CompanyName" << "Acme";
    QTest::newRow("a second bar drops the rest") << "<%CompanyName|a|b%>;" << "CompanyName" << "a";
    // The blank before the end marker goes although it stands inside the item, while a blank after
    // the bar is kept (see the row further down): it is the ends of the item that are trimmed, not
    // the value.
    QTest::newRow("blanks around the item") << "<%Web|w%>;  <%CompanyName|X %>;" << "CompanyName" << "X";
    QTest::newRow("blanks outside the markers") << "  <%CompanyName|X%>  %>;" << "CompanyName" << "X";
    QTest::newRow("a blank before the bar: no key") << "<%CompanyName |X%>;" << "CompanyName" << "-";
    QTest::newRow("a blank after the bar stays") << "<%CompanyName| X%>;" << "CompanyName" << " X";
    QTest::newRow("keys are exact") << "<%companyname|X%>;" << "CompanyName" << "-";
    // An item counts once the full separator, semicolon included, has followed it. The end marker
    // alone is not enough.
    QTest::newRow("the last item without its end is lost") << "<%Web|w%>;<%CompanyName|X%>" << "CompanyName" << "-";
    QTest::newRow("the one before it is read") << "<%Web|w%>;<%CompanyName|X%>" << "Web" << "w";
    // An unknown key may lack its bar and reading goes on to the next item; a known key without
    // one raises an error, as failingItem() shows.
    QTest::newRow("an unknown key without value") << "<%Foo%>;<%Web|w%>;" << "Web" << "w";
    QTest::newRow("the later of two wins") << "<%Web|a%>;<%Web|b%>;" << "Web" << "b";
    QTest::newRow("an empty value") << "<%Web|%>;" << "Web" << "";
    QTest::newRow("only separators and blanks") << "%>;  %>; %>;" << "Web" << "-";
    QTest::newRow("a key the runtime never sends") << "<%AsOnDate|31-Mar-2027%>;" << "AsOnDate" << "31-Mar-2027";
}

void TstReportParams::items()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    ReadParams(text);
    // Absence is asked of the map itself, because value() gives an empty text for a missing key
    // and could not tell it from a stored empty one.
    if (value == u"-") QVERIFY(!reportParams().values.contains(key));
    else QCOMPARE(reportParams().value(key), value);
    // Just the row of separators and blanks begins with a percent sign; for it no key at all may
    // be stored, not merely Web.
    if (text.startsWith(u'%')) QVERIFY(reportParams().values.isEmpty());
}

// A known key without value, or an item of markers alone, ends the request;
// what was read before it stays.
void TstReportParams::failingItem()
{
    // Address is known but has no bar, so the call ends there: CompanyName before it is stored,
    // Web after it is never reached.
    QCOMPARE(raised([] { ReadParams(u"<%CompanyName|Acme%>;<%Address%>;<%Web|w%>;"_qs); }), rk::err::SubscriptOutOfRange);
    QCOMPARE(reportParams().value(u"CompanyName"_qs), u"Acme"_qs);
    QVERIFY(!reportParams().values.contains(u"Web"_qs));
    // Web was still absent after the first call, so the value checked next can come from this call
    // alone, read before the item of bare markers raised the error.
    QCOMPARE(raised([] { ReadParams(u"<%Web|w%>; <% %> %>;"_qs); }), rk::err::SubscriptOutOfRange);
    QCOMPARE(reportParams().value(u"Web"_qs), u"w"_qs);
    try {
        ReadParams(u"<%Address%>;"_qs);
        QFAIL("no error");
    } catch (const rk::KitError& e) {
        QCOMPARE(e.description, u"Subscript out of range"_qs);
    }
}

// A request without a key keeps the earlier value of this thread; another
// thread starts empty.
void TstReportParams::keptAcrossRequests()
{
    ReadParams(u"<%CompanyName|First%>;<%Web|w1%>;"_qs);
    ReadParams(u"<%Web|w2%>;"_qs);
    QCOMPARE(reportParams().value(u"CompanyName"_qs), u"First"_qs);
    QCOMPARE(reportParams().value(u"Web"_qs), u"w2"_qs);
    // The selection lives in the same per-thread record as the values, so the other thread must
    // not see it either.
    reportParams().selection = u"x=1"_qs;
    // Both start as a text that the thread must overwrite; an empty result then proves that the
    // thread ran and found nothing.
    QString seen = u"unset"_qs, seenSelection = u"unset"_qs;
    QThread* t = QThread::create([&] {
        seen = reportParams().value(u"CompanyName"_qs);
        seenSelection = reportParams().selection;
        ReadParams(u"<%CompanyName|Other%>;"_qs);
    });
    t->start();
    // The thread writes to locals of this function by reference, so it must have finished before
    // they are read.
    QVERIFY(t->wait(10000));
    delete t;
    QCOMPARE(seen, QString());
    QCOMPARE(seenSelection, QString());
    // The other thread has stored its own CompanyName by now, and this thread's value must be
    // untouched by it.
    QCOMPARE(reportParams().value(u"CompanyName"_qs), u"First"_qs);
}

void TstReportParams::wrap_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("wrapped");
    QTest::addColumn<QString>("kept");
    // Without a selection no WHERE is written, and the two blanks before the order clause are part
    // of the expected text.
    QTest::newRow("no selection") << "" << "Select * from (Q) XXXX  Order by [Party Name]" << "";
    QTest::newRow("braces gone") << "{Group}='A'" << "Select * from (Q) XXXX  WHERE Group='A' Order by [Party Name]"
                                 << "Group='A'";
    // Braces are taken out inside quoted text as well: '{x}' is compared as 'x'.
    QTest::newRow("braces anywhere") << "{[Party Name]} = '{x}'"
                                     << "Select * from (Q) XXXX  WHERE [Party Name] = 'x' Order by [Party Name]"
                                     << "[Party Name] = 'x'";
    // The selection is not empty until its braces are gone, so the WHERE is written with nothing
    // after it and the kept text is empty.
    QTest::newRow("braces alone leave the WHERE") << "{}" << "Select * from (Q) XXXX  WHERE  Order by [Party Name]" << "";
    QTest::newRow("a semicolon in quoted text") << "Name='a;b'"
                                                << "Select * from (Q) XXXX  WHERE Name='a;b' Order by [Party Name]"
                                                << "Name='a;b'";
    // The doubled apostrophe stands for one inside the literal, so the semicolon after it is still
    // quoted text and not the end of a statement.
    QTest::newRow("after a doubled apostrophe") << "Name='O'';b'"
                                                << "Select * from (Q) XXXX  WHERE Name='O'';b' Order by [Party Name]"
                                                << "Name='O'';b'";
}

void TstReportParams::wrap()
{
    QFETCH(QString, selection);
    // WrapQuery takes the selection from the thread's record, not as an argument, so it has to be
    // set before the call.
    reportParams().selection = selection;
    QTEST(WrapQuery(u"Q"_qs, u" Order by [Party Name]"_qs), "wrapped");
    // Compared after the call, since WrapQuery writes the selection back without its braces.
    QTEST(reportParams().selection, "kept");
}

void TstReportParams::refusedSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::newRow("a second statement") << "x=1; DELETE FROM ACCPST";
    // The literal is closed before the semicolon, unlike in the accepted rows of wrap_data(), so a
    // second statement would begin here.
    QTest::newRow("after a closed literal") << "Name='a'; DROP TABLE DOCs";
    QTest::newRow("in braces") << "{x}=1;{y}";
}

void TstReportParams::refusedSelection()
{
    QFETCH(QString, selection);
    reportParams().selection = selection;
    try {
        WrapQuery(u"Q"_qs, u" Order by X"_qs);
        QFAIL("not refused");
    } catch (const rk::KitError& e) {
        // The error quotes the selection with its braces already removed: for {x}=1;{y} it names
        // x=1;y. The copy is needed because remove() changes the string it is called on.
        QVERIFY2(e.description.contains(QString(selection).remove(u'{').remove(u'}')), qPrintable(e.description));
    }
}

void TstReportParams::prefix_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("blanks");
    // A negative level counts as none instead of giving a negative length.
    QTest::newRow("none below 1") << -1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 6;
    QTest::newRow("2") << 2 << 12;
    // Six blanks for each level: 3 * 6 = 18.
    QTest::newRow("3") << 3 << 18;
}

void TstReportParams::prefix()
{
    QFETCH(int, level);
    QFETCH(int, blanks);
    QCOMPARE(R211008::GrPrefix(level), QString(blanks, u' '));
}

void TstReportParams::accountText_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("narration");
    QTest::addColumn<QString>("shown");
    QTest::newRow("account and narration") << QVariant(u"Cash"_qs) << QVariant(u"Shop"_qs) << "Cash (Shop)";
    QTest::newRow("no narration") << QVariant(u"Cash"_qs) << QVariant(QString()) << "Cash ()";
    // A NULL narration reads like an empty one, and the brackets stay.
    QTest::newRow("a NULL narration") << QVariant(u"Cash"_qs) << QVariant(QMetaType(QMetaType::QString)) << "Cash ()";
    QTest::newRow("an empty account") << QVariant(QString()) << QVariant(u"Shop"_qs) << "";
    // Without an account name nothing is shown, the narration included.
    QTest::newRow("a NULL account") << QVariant(QMetaType(QMetaType::QString)) << QVariant(u"Shop"_qs) << "";
}

void TstReportParams::accountText()
{
    QFETCH(QVariant, name);
    QFETCH(QVariant, narration);
    QTEST(R211003::accountText(name, narration), "shown");
}

void TstReportParams::slab_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("slab");
    // Both sides of every bound are listed, because a slab includes its lower bound and not its
    // upper: 29 is in 0-30, 30 already in 30-60, and 150 itself falls under >150.
    const std::pair<int, const char*> rows[] = {{-1, ""},         {0, "  0-30"},     {29, "  0-30"},    {30, "  30-60"},
                                                {59, "  30-60"},  {60, "  60-90"},   {89, "  60-90"},   {90, "  90-120"},
                                                {119, "  90-120"}, {120, "  120-150"}, {149, "  120-150"}, {150, "  >150"},
                                                {151, "  >150"}};
    for (const auto& [age, slab] : rows) QTest::addRow("%d", age) << age << QString::fromLatin1(slab);
}

// Each lower bound in its own slab, two blanks before every slab, none below 0.
void TstReportParams::slab()
{
    QFETCH(int, age);
    QTEST(R211007::GetSlab(age), "slab");
}

void TstReportParams::loginDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");  // invalid: the working-date error
    QTest::newRow("as the runtime sends it") << "31-Mar-2009" << QDate(2009, 3, 31);
    // Cuts the date out of the text that libraryParams() builds, from behind the key to the end
    // marker, so that the form written and the form read cannot drift apart. A leap day is used,
    // which has to parse as 29 February 2008.
    QTest::newRow("the runtime's own text") << ovik::reports::dispatch::libraryParams({}, QDate(2008, 2, 29))
                                                    .section(u"<%LoginDate|"_qs, 1)
                                                    .section(u"%>"_qs, 0, 0)
                                             << QDate(2008, 2, 29);
    QTest::newRow("a German month") << "31-Mrz-2009" << QDate();
    QTest::newRow("ISO") << "2009-03-31" << QDate();
    QTest::newRow("the screen form") << "31/03/2009" << QDate();
    QTest::newRow("no such day") << "30-Feb-2009" << QDate();
    QTest::newRow("none") << "" << QDate();
}

// One reading of the working date, in English whatever the locale; the
// error names the text.
void TstReportParams::loginDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const QLocale was;
    // Under a German default a parser that followed the locale would refuse an English name such
    // as "Mar" or accept "Mrz". The default holds for the whole process, hence the copy taken
    // above.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate parsed = ParseLoginDate(text);
    ReadParams(u"<%LoginDate|"_qs + text + u"%>;"_qs);
    QString error;
    try {
        // For an invalid row the call raises before anything is compared, and the error text is
        // checked at the end instead.
        QCOMPARE(RequireLoginDate(), date);
    } catch (const rk::KitError& e) {
        error = e.description;
    }
    // Put back before the comparisons below, because a failing QCOMPARE leaves the function at
    // once.
    QLocale::setDefault(was);
    QCOMPARE(parsed, date);
    QCOMPARE(error, date.isValid() ? QString() : u"The working date is missing or not a date: "_qs + text);
}

void TstReportParams::age_data()
{
    QTest::addColumn<QVariant>("invoice");
    QTest::addColumn<QDate>("upTo");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("slab");
    const QDate login(2009, 3, 31);
    QTest::newRow("1 March") << QVariant(QDate(2009, 3, 1)) << login << 30 << "  30-60";
    QTest::newRow("2 March") << QVariant(QDate(2009, 3, 2)) << login << 29 << "  0-30";
    // 30 days of November, 31, 31 and 28 to 1 March, then 30 more make 150, the first age of the
    // last slab.
    QTest::newRow("1 November") << QVariant(QDate(2008, 11, 1)) << login << 150 << "  >150";
    QTest::newRow("1 November, a leap February") << QVariant(QDate(2007, 11, 1)) << QDate(2008, 3, 31) << 151 << "  >150";
    QTest::newRow("later than the login") << QVariant(QDate(2009, 4, 5)) << login << -5 << "";
    // The time of day does not count: one minute before midnight still gives 30 days, not 29.
    QTest::newRow("late in the day") << QVariant(QDateTime(QDate(2009, 3, 1), QTime(23, 59))) << login << 30 << "  30-60";
    QTest::newRow("as SQLite keeps it") << QVariant(u"2009-03-01 00:00:00"_qs) << login << 30 << "  30-60";
}

// Day boundaries from the invoice to the working date.
void TstReportParams::age()
{
    QFETCH(QVariant, invoice);
    QFETCH(QDate, upTo);
    QFETCH(int, age);
    const std::optional<qint64> days = AgeInDays(invoice, upTo);
    QVERIFY(days);
    QCOMPARE(*days, age);
    QTEST(R211007::GetSlab(long(*days)), "slab");
    // A NULL invoice date has no age, which is kept apart from an age of 0.
    QVERIFY(!AgeInDays(QVariant(QMetaType(QMetaType::QDate)), upTo));
}

// One column per name, in the register's order, a reserved word quoted;
// a name twice, that of a fixed column, or none, gives none. Each column's
// figure is its postings on the register's side, the party's own left out,
// a debit taking off.
void TstReportParams::registerColumns()
{
    // The second argument asks for the Round Off column. Names are compared without regard to case
    // and the first spelling stays, so "vat4" falls away after "VAT4".
    const QString q = R211011::registerQuery({u"VAT4"_qs, u"Order"_qs, u"vat4"_qs, u"Name"_qs, u""_qs}, true);
    // The text runs unbroken from the first column to DAYSBETWEEN, so it also proves the order and
    // that no dropped name left a column in between.
    QVERIFY2(q.contains(u"SUM(CASE WHEN P.RegColName = 'VAT4' THEN P.Figure END) AS VAT4, "
                        "SUM(CASE WHEN P.RegColName = 'Order' THEN P.Figure END) AS \"Order\", "
                        "SUM(CASE WHEN P.RegColName = 'Round Off' THEN P.Figure END) AS RoundOff, DAYSBETWEEN"_qs),
             qPrintable(q));
    QVERIFY(!q.contains(u"'vat4'"_qs) && !q.contains(u"'Name'"_qs) && !q.contains(u"RegColName = ''"_qs));
    // A debit of 100 enters the sum as -100, a credit of 100 as 100.
    QVERIFY2(q.contains(u"CASE WHEN AccSign = 'Dr' THEN -Amount ELSE Amount END AS Figure"_qs), qPrintable(q));
    // A posting with SrNo 0 is left out unless its ChargeType is V; one with another SrNo stays
    // whatever its ChargeType.
    QVERIFY2(q.contains(u"WHERE RegSign = 'S' AND NOT (SrNo = 0 AND COALESCE(ChargeType, '') <> 'V')"_qs), qPrintable(q));
    QVERIFY(!R211011::registerQuery({u"VAT4"_qs}).contains(u"RoundOff"_qs));
}

void TstReportParams::quotedRegisterColumn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");  // as the query names it
    QTest::addColumn<QString>("literal");  // as the query compares it
    QTest::newRow("a second statement") << "x; DROP" << "\"x; DROP\"" << "'x; DROP'";
    // Each quoting doubles its own mark alone: the apostrophe is doubled in the literal and left
    // as it is in the column name. The next row shows the reverse.
    QTest::newRow("a quote") << "VAT'4" << "\"VAT'4\"" << "'VAT''4'";
    QTest::newRow("a double quote") << "VAT\"4" << "\"VAT\"\"4\"" << "'VAT\"4'";
    QTest::newRow("a blank and a percent") << "VAT 5%" << "\"VAT 5%\"" << "'VAT 5%'";
}

// A register column of any name the window takes is a column, its name in
// quotes and its text a literal: never SQL of its own.
void TstReportParams::quotedRegisterColumn()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QString, literal);
    const QString q = R211011::registerQuery({u"VAT4"_qs, name});
    // No Round Off is asked for here, so the tested column is the last one and DAYSBETWEEN follows
    // it directly.
    QVERIFY2(q.contains(u"THEN P.Figure END) AS "_qs + column + u", DAYSBETWEEN"_qs), qPrintable(q));
    QVERIFY2(q.contains(u"P.RegColName = "_qs + literal + u" THEN"_qs), qPrintable(q));
    // The semicolon of "x; DROP" must count as quoted text under the rules of both databases.
    QVERIFY(ovik::isOneStatement(q, ovik::Backend::PostgreSQL) && ovik::isOneStatement(q, ovik::Backend::SQLite));
}

// The class is declared with Q_OBJECT in a source file, so the moc output has to be included after
// it.
QTEST_MAIN(TstReportParams)
#include "tst_reportparams.moc"
