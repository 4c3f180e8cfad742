/*
 * Checks what HeaderPicks does to a document's header without opening a form: a test calls one of
 * its functions, with a view that hands out queued answers where a picker is involved, and reads
 * the header back. The database is filled once in initTestCase() and shared by the tests; only the
 * message sink is cleared before each data row. open() gives a fresh document with known header
 * values, so a value that was filled can be told from one that was left alone.
 */
#include "DocumentFixture.h"
#include "HeaderPicks.h"
#include "Numbering.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace ovik::documents::test;

// What the header's pickers fill: the party and what follows from it, the
// other pickers, credit days and due date, the number on a new date.
class TstHeaderPicks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void partyPicked_data();
    void partyPicked();
    void partyList();
    void pickers_data();
    void pickers();
    void headerAccountCondition();
    void creditDays_data();
    void creditDays();
    void creditDaysKeys_data();
    void creditDaysKeys();
    void partyFillOfTheKind_data();
    void partyFillOfTheKind();
    void dateRenumbers_data();
    void dateRenumbers();

private:
    std::unique_ptr<OpenDocument> open(const QString& kind = QStringLiteral("II"));
    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
};

void TstHeaderPicks::initTestCase()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = openYear(*env_);
    // There is no WHERE clause, so the default account 11 and the yearly number prefix go to each
    // document type.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 11, DocHAccCode = 'CR;C;', DocDAccCode = 'I;', "
                           "DocNoPrefixType = 'AUTO', DocNoPrefix = 'yyyy'"));
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (11, 'Cash A/c', 'Cash'), "
                           "(12, 'Acme Traders', 'Customer'), (13, 'Rent', 'Expense')"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (51, 'C', 1, 'Retail'), "
                           "(52, 'C', 2, 'Wholesale')"));
    // Party 41 has everything, 42 lacks a price category, 43 lacks an account, and 44 has an
    // Expense account, which the header's codes do not admit. The 7.5 days of 43 show how a
    // fraction is treated.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID, CreditDays) VALUES "
                           "(41, 'C', 'Acme Traders', 51, 12, 30), (42, 'C', 'No Category', 0, 12, 0), "
                           "(43, 'C', 'No Account', 51, 0, 7.5), (44, 'C', 'Odd Account', 51, 13, 0)"));
}

void TstHeaderPicks::cleanupTestCase()
{
    env_.reset();
}

void TstHeaderPicks::init()
{
    // The database is not reset here, so a test that writes to it first clears what an earlier row
    // left, as dateRenumbers() does.
    env_->sink().clear();
}

// A new document dated 1 April with a category, an account and 3 credit
// days already chosen.
std::unique_ptr<OpenDocument> TstHeaderPicks::open(const QString& kind)
{
    auto d = std::make_unique<OpenDocument>(c_, kind);
    DocumentHeader& h = d->doc->header();
    // The type details and ledger codes are those of II whatever kind is passed, so a different
    // result for another kind comes from the kind itself.
    d->doc->info().doc = modData::GetDocInfo(QStringLiteral("II"));
    d->doc->info().DocHAccCode = QStringLiteral("CR;C;");
    d->doc->info().DocDAccCode = QStringLiteral("I;");
    h.docDate = QDate(2026, 4, 1);
    // The due date is the document date plus the 3 credit days. Category 52 and account 11 below
    // differ from party 41's 51 and 12, so a fill is visible.
    h.dueDate = QDate(2026, 4, 4);
    h.creditDays = QStringLiteral("3");
    h.priceCat = {QStringLiteral("52"), QStringLiteral("Wholesale")};
    h.headerAccount = {QStringLiteral("11"), QStringLiteral("Cash A/c")};
    return d;
}

// Due dates are 1 April plus the whole credit days: 30 give 1 May, and 7.5 give 8 April, the half
// day being dropped while the text stays 7.5. Party 99 has no row, so category, account and days
// stay as open() set them.
void TstHeaderPicks::partyPicked_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("lineCodes");
    // price category tag and text, header account tag and text, credit days
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QDate>("due");
    QTest::newRow("30 days on 1 April") << "41" << "I;"
                                        << QStringList{"51", "Retail", "12", "Acme Traders", "30"} << QDate(2026, 5, 1);
    QTest::newRow("no price category: emptied")
        << "42" << "I;" << QStringList{"", "", "12", "Acme Traders", "0"} << QDate(2026, 4, 1);
    QTest::newRow("no account: the type's default, named")
        << "43" << "I;" << QStringList{"51", "Retail", "11", "Cash A/c", "7.5"} << QDate(2026, 4, 8);
    QTest::newRow("account of a type the header may not take: tag kept, text empty")
        << "44" << "I;" << QStringList{"51", "Retail", "13", "", "0"} << QDate(2026, 4, 1);
    QTest::newRow("no party row: names from the current tags")
        << "99" << "I;" << QStringList{"52", "Wholesale", "11", "Cash A/c", "3"} << QDate(2026, 4, 4);
    QTest::newRow("no line codes: the header account shows no name")
        << "41" << "" << QStringList{"51", "Retail", "12", "", "30"} << QDate(2026, 5, 1);
}

void TstHeaderPicks::partyPicked()
{
    QFETCH(QString, party);
    QFETCH(QString, lineCodes);
    QFETCH(QStringList, expected);
    QFETCH(QDate, due);
    auto d = open();
    d->doc->info().DocDAccCode = lineCodes;
    // The line is filled before the party is picked, to show that a new party with another price
    // category leaves its rate and row data alone.
    d->IG.setTextMatrix(1, cNarration, QStringLiteral("Bolt"));
    d->IG.setTextMatrix(1, cRate, QStringLiteral("7"));
    d->IG.setRowData(1, 401);
    HeaderPicks::partyPicked(*d->doc, party, c_);
    const DocumentHeader& h = d->doc->header();
    // The tag is set even for party 99, which has no row.
    QCOMPARE(h.party.tag, party);
    QCOMPARE((QStringList{h.priceCat.tag, h.priceCat.text, h.headerAccount.tag, h.headerAccount.text, h.creditDays}),
             expected);
    QCOMPARE(h.dueDate, due);
    // Lines keep their rates and accounts.
    QCOMPARE(d->IG.TextMatrix(1, cRate), QStringLiteral("7.00"));
    QCOMPARE(d->IG.RowData(1), 401);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstHeaderPicks::partyList()
{
    // With no answer queued the view acts as a cancelled picker: partyList() returns false and the
    // header stays as it was. The second call picks party 41 and fills the header from it.
    auto d = open();
    AnswersView view;
    QObject box;
    QVERIFY(!HeaderPicks::partyList(*d->doc, &box, view, c_));
    QCOMPARE(d->doc->header().priceCat.tag, QStringLiteral("52"));
    QCOMPARE(d->doc->header().dueDate, QDate(2026, 4, 4));
    view.answers << PickResult{QStringLiteral("41"), QStringLiteral("Acme Traders")};
    QVERIFY(HeaderPicks::partyList(*d->doc, &box, view, c_));
    QCOMPARE(d->doc->header().party.text, QStringLiteral("Acme Traders"));
    QCOMPARE(d->doc->header().priceCat.text, QStringLiteral("Retail"));
    // The cancelled call was recorded too, so the answered one is at index 1.
    QCOMPARE(view.asked.size(), 2);
    QCOMPARE(view.asked[1].control, &box);
    QCOMPARE(view.asked[1].keySuffix, QString());
    QCOMPARE(view.asked[1].param, QString());
}

void TstHeaderPicks::pickers_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("txtHeaderAccount") << 0;
    QTest::newRow("txtPriceCat") << 1;
    QTest::newRow("txtLocation") << 2;
    QTest::newRow("txtChargeTmpl") << 3;
}

// A choice sets the tag and text; Cancel keeps both.
void TstHeaderPicks::pickers()
{
    QFETCH(int, which);
    auto d = open();
    DocumentHeader& h = d->doc->header();
    // The order here has to match the cases in run and the numbers in pickers_data(), since which
    // selects from all three.
    PickValue* values[] = {&h.headerAccount, &h.priceCat, &h.location, &h.chargeTmpl};
    auto run = [&](DocumentView& view) {
        switch (which) {
        case 0: return HeaderPicks::headerAccountList(*d->doc, nullptr, view);
        case 1: return HeaderPicks::priceCatList(*d->doc, nullptr, view);
        case 2: return HeaderPicks::locationList(*d->doc, nullptr, view);
        default: return HeaderPicks::templateList(*d->doc, nullptr, view);
        }
    };
    *values[which] = {QStringLiteral("5"), QStringLiteral("Before")};
    AnswersView view;
    QVERIFY(!run(view));
    QCOMPARE(values[which]->tag, QStringLiteral("5"));
    QCOMPARE(values[which]->text, QStringLiteral("Before"));
    view.answers << PickResult{QStringLiteral("6"), QStringLiteral("After")};
    QVERIFY(run(view));
    QCOMPARE(values[which]->tag, QStringLiteral("6"));
    QCOMPARE(values[which]->text, QStringLiteral("After"));
    QCOMPARE(view.asked.size(), 2);
    QCOMPARE(view.asked[0].startText, QString());
    // These pickers leave the rest of the header alone: the party stays empty and the due date
    // stays where open() put it.
    QCOMPARE(h.party.tag, QString());
    QCOMPARE(h.dueDate, QDate(2026, 4, 4));
}

// The type's ledger codes become the picker's condition: CR;C; turns into two LedgerType tests
// joined by OR. Empty codes give an empty condition, which withParameter() replaces with (1 = 1)
// so that the WHERE clause stays valid SQL.
void TstHeaderPicks::headerAccountCondition()
{
    auto d = open();
    AnswersView view;
    HeaderPicks::headerAccountList(*d->doc, nullptr, view);
    QCOMPARE(view.asked[0].param, QStringLiteral(" LedgerType='Customer' OR LedgerType='Cash'"));
    // No codes: every account, never the "$P$" left in the query.
    d->doc->info().DocHAccCode.clear();
    HeaderPicks::headerAccountList(*d->doc, nullptr, view);
    QCOMPARE(view.asked[1].param, QString());
    QCOMPARE(withParameter(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE $P$"),
                           modData::DocAccountCondition(QString())),
             QStringLiteral("SELECT Name FROM TAB_AccMst WHERE (1 = 1)"));
}

void TstHeaderPicks::creditDays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("due");
    QTest::newRow("30 days on 1 April") << "30" << QDate(2026, 5, 1);
    QTest::newRow("empty") << "" << QDate(2026, 4, 1);
    QTest::newRow("not a number") << "abc" << QDate(2026, 4, 1);
    QTest::newRow("a fraction moves the whole days") << "1.9" << QDate(2026, 4, 2);
    QTest::newRow("a point alone") << "." << QDate(2026, 4, 1);
}

void TstHeaderPicks::creditDays()
{
    QFETCH(QString, text);
    QFETCH(QDate, due);
    auto d = open();
    HeaderPicks::creditDaysChanged(*d->doc, text);
    QCOMPARE(d->doc->header().dueDate, due);
    // The header keeps the text as typed, even abc; only the due date is worked out from its
    // number.
    QCOMPARE(d->doc->header().creditDays, text);
}

void TstHeaderPicks::creditDaysKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("one, point, five, point") << "1.5." << "1.5";
    QTest::newRow("a letter, minus, Enter") << "a-\r" << "";
    QTest::newRow("digits among refused ones") << "3x0 " << "30";
}

void TstHeaderPicks::creditDaysKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // The keys are fed in one at a time: 0 means the key is refused, otherwise the returned
    // character is added. The text so far is passed along because it decides whether a point is
    // still allowed, so the second point of 1.5. is dropped.
    QString box;
    for (QChar c : typed)
        if (const int k = HeaderPicks::creditDaysKey(box, c.unicode())) box += QChar(k);
    QCOMPARE(box, text);
    // Code 8 is Backspace, which has to pass unchanged for the user to be able to delete.
    QCOMPARE(HeaderPicks::creditDaysKey(QStringLiteral("1.5"), 8), 8);
}

// What a party fills follows the kind: everything, all but the credit
// days and due date, or the price category alone.
void TstHeaderPicks::partyFillOfTheKind_data()
{
    // Party 41 is picked in each row. Values still as open() set them, such as 3 and 2026-04-04,
    // show what the kind leaves unfilled.
    QTest::addColumn<QString>("kind");
    // price category tag and text, header account tag and text, credit days, due date
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("All: II") << "II" << QStringList{"51", "Retail", "12", "Acme Traders", "30", "2026-05-01"};
    QTest::newRow("NoDueDate: PPSP") << "PPSP" << QStringList{"51", "Retail", "12", "Acme Traders", "3", "2026-04-04"};
    QTest::newRow("PriceCatOnly: POR") << "POR" << QStringList{"51", "Retail", "11", "Cash A/c", "3", "2026-04-04"};
}

void TstHeaderPicks::partyFillOfTheKind()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    auto d = open(kind);
    HeaderPicks::partyPicked(*d->doc, QStringLiteral("41"), c_);
    const DocumentHeader& h = d->doc->header();
    QCOMPARE((QStringList{h.priceCat.tag, h.priceCat.text, h.headerAccount.tag, h.headerAccount.text, h.creditDays,
                          h.dueDate.toString(Qt::ISODate)}),
             expected);
}

void TstHeaderPicks::dateRenumbers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("renumbers");
    // The flag covers the due date as well: of these two kinds, the one that renumbers is also the
    // one whose due date follows.
    QTest::newRow("II") << "II" << true;
    QTest::newRow("POI: switched off") << "POI" << false;
}

// Into another prefix period: renumbered where the kind says so; the due
// date follows by the credit days where the kind has them (a document
// without a due date keeps none).
void TstHeaderPicks::dateRenumbers()
{
    QFETCH(QString, kind);
    QFETCH(bool, renumbers);
    // The data rows share one database, so the previous row's document is removed before id 90 is
    // inserted again.
    c_.exec(QStringLiteral("DELETE FROM TAB_DOCHdr"));
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate) VALUES (90, 'II', '2026', '7', '', '/', ?)"),
            {QDate(2026, 4, 1)});
    auto d = open(kind);
    // The document starts with number 5 while the stored II document has 7. A new date within 2026
    // already moves II to 7 + 1 = 8; for 2027 nothing is stored, so it gets 1. POI keeps prefix
    // 2026 and number 5.
    d->number.prefix = QStringLiteral("2026");
    d->number.no = 5;
    HeaderPicks::dateChanged(*d->doc, QDate(2026, 4, 2));
    QCOMPARE(d->number.prefix, QStringLiteral("2026"));
    QCOMPARE(d->number.no, renumbers ? 8 : 5);
    HeaderPicks::dateChanged(*d->doc, QDate(2027, 1, 5));
    QCOMPARE(d->number.prefix, renumbers ? QStringLiteral("2027") : QStringLiteral("2026"));
    QCOMPARE(d->number.no, renumbers ? 1 : 5);
    QCOMPARE(d->doc->header().docDate, QDate(2027, 1, 5));
    QCOMPARE(d->doc->header().dueDate, renumbers ? QDate(2027, 1, 8) : QDate(2026, 4, 4));
    QVERIFY(env_->sink().boxes.isEmpty());
    // With the due date marked null, II's stored date stays at 8 January instead of moving to 9 +
    // 3 = 12 January, and the mark is kept.
    d->doc->header().dueDateNull = true;
    HeaderPicks::dateChanged(*d->doc, QDate(2027, 1, 9));
    QVERIFY(d->doc->header().dueDateNull);
    QCOMPARE(d->doc->header().dueDate, renumbers ? QDate(2027, 1, 8) : QDate(2026, 4, 4));
}

QTEST_MAIN(TstHeaderPicks)
#include "tst_headerpicks.moc"
