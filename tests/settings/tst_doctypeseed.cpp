/*
 * Seeds a fresh company database with the rows from YearTemplate::rowsScript() and checks them
 * through SQL. The checks cover the links between DOCMST, FRMs and DOCHeads, the list set up for
 * each document type, the stock signs and numbering defaults, and the ledger type codes. They
 * share one connection, c_, which is opened and seeded anew before each run and dropped after it.
 * A new, removed or renamed type touches several tests at once, because the count 29 and the short
 * names are spelled out in more than one of them.
 */
#include "Lists.h"
#include "PickList.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace ovik;

// The document types a new year starts with.
class TstDocTypeSeed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void headsFormKindsAndTypesOfANewYear();
    void everyTypeNamesItsKindAndHead();
    void everyTypeHasItsDocumentList();
    void stockSigns_data();
    void stockSigns();
    void signListsAndNumbering();
    void everyLedgerTypeHasItsCode();
    void namesStayUniqueWhateverTheCase_data();
    void namesStayUniqueWhateverTheCase();

private:
    QSet<QString> column(const QString& sql) const;
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

// Qt Test calls this before each test function and again for each data row, so the documents one
// test inserts never reach another.
void TstDocTypeSeed::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
}

void TstDocTypeSeed::cleanup()
{
    // The connection came from env_, so it is let go before the environment is torn down.
    c_ = DbConn();
    env_.reset();
}

// Returns the first column of the query as a set. Duplicates and row order are lost, so comparing
// the result shows which names occur but not how often; the counts are checked separately.
QSet<QString> TstDocTypeSeed::column(const QString& sql) const
{
    QSet<QString> out;
    QSqlQuery q = c_.exec(sql);
    while (q.next()) out.insert(q.value(0).toString());
    return out;
}

void TstDocTypeSeed::headsFormKindsAndTypesOfANewYear()
{
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCHeads WHERE Enable = 1")).toInt(), 24);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM FRMs")).toInt(), 29);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST WHERE DocEnable = 1")).toInt(), 29);
    // With 29 types counted above, a range of 1 to 29 leaves no gap in distinct ids.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT MIN(DocID) FROM DOCMST")).toInt(), 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT MAX(DocID) FROM DOCMST")).toInt(), 29);

    // The heads in the order the analysis categories are handed them.
    QStringList heads;
    QSqlQuery q = c_.exec(QStringLiteral("SELECT SName, ImageID FROM DOCHeads ORDER BY HeadSrNo"));
    // Images run on from 2 in HeadSrNo order: II has 2, IR has 3 and the last head, BT, has 25. A
    // head inserted in the middle shifts every image after it.
    int image = 2;
    while (q.next()) {
        heads << q.value(0).toString();
        QCOMPARE(q.value(1).toInt(), image++);
    }
    QCOMPARE(heads.join(u' '), QStringLiteral("II IR QI QR POI POR CBI CBR CNBI CNBR SR PR IPR IUN SJV PAY RCT JV CrN DrN "
                                              "CD CW CT BT"));

    // Every type and every form kind has a name of its own.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(DISTINCT DocName) FROM DOCMST")).toInt(), 29);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(DISTINCT Name) FROM FRMs")).toInt(), 29);
}

void TstDocTypeSeed::everyTypeNamesItsKindAndHead()
{
    // The 24 heads have a kind of the same name; the other five, PPSP, SPSP, EII, RCTS and PAYS,
    // are booked under another kind's head.
    const QSet<QString> kinds{"CBI", "CBR", "CNBI", "CNBR", "QR",  "QI",  "IR",   "II",   "POI", "POR",
                              "IPR", "IUN", "SJV",  "PPSP", "SPSP", "EII", "RCT", "PAY",  "RCTS", "PAYS",
                              "CD",  "CW",  "CT",   "BT",   "JV",  "CrN", "DrN", "SR",   "PR"};
    QCOMPARE(column(QStringLiteral("SELECT SName FROM FRMs")), kinds);
    QCOMPARE(column(QStringLiteral("SELECT FormType FROM DOCMST")), kinds);
    QCOMPARE(column(QStringLiteral("SELECT DocSName FROM DOCMST")), kinds);
    const QSet<QString> heads = column(QStringLiteral("SELECT SName FROM DOCHeads"));
    // What subtract leaves over are names that no head carries. Equality would be too strict for a
    // column that may skip a head.
    QVERIFY(column(QStringLiteral("SELECT TXNType FROM DOCMST")).subtract(heads).isEmpty());
    QVERIFY(column(QStringLiteral("SELECT TXNType FROM FRMs")).subtract(heads).isEmpty());

    // A type is its kind's: same head, same name.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST M JOIN FRMs F ON F.SName = M.FormType "
                                      "WHERE F.TXNType = M.TXNType AND F.Name = M.DocName AND M.DocSName = M.FormType"))
                 .toInt(),
             29);
    // The first five kinds borrow a head, so EII counts as II; IR and CrN stand for those that are
    // their own.
    const QPair<const char*, const char*> underOthers[] = {
        {"EII", "II"}, {"PPSP", "II"}, {"SPSP", "II"}, {"PAYS", "PAY"}, {"RCTS", "RCT"}, {"IR", "IR"}, {"CrN", "CrN"}};
    for (const auto& [kind, head] : underOthers)
        QCOMPARE(c_.scalar(QStringLiteral("SELECT TXNType FROM FRMs WHERE SName = ?"), {QString::fromLatin1(kind)})
                     .toString(),
                 QString::fromLatin1(head));
}

void TstDocTypeSeed::everyTypeHasItsDocumentList()
{
    // Two documents of II and one of IR: each type's list holds its own, newest first.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate) VALUES (1, 'II', '', '7', '', '/', ?), (2, 'II', '', '8', '', '/', ?), "
                           "(3, 'IR', '', '7', '', '/', ?)"),
           {QDate(2026, 4, 2), QDate(2026, 4, 9), QDate(2026, 4, 5)});
    // The seeded types drive the loop, so a type added to DOCMST without a list fails on the next
    // comparison.
    const QSet<QString> types = column(QStringLiteral("SELECT DocSName FROM DOCMST"));
    QCOMPARE(column(QStringLiteral("SELECT LstName FROM AutoListPrp WHERE LstIDFld = 'TAB_DOCHdr.TABSrNo'")), types);
    for (const QString& t : types) {
        const QString sql =
            modData::CreateListQry(c_, t, QStringLiteral("TAB_DOCHDR.DocSName = '") + t + QStringLiteral("'"));
        QSqlQuery q = c_.exec(sql);
        QCOMPARE(q.record().count(), 4);  // the id, then the three columns
        QStringList ids;
        while (q.next()) ids << q.value(0).toString();
        // Documents 1 and 2 rise together in id, number and date, so II must give 2 before 1. For
        // the 27 types without documents the query must still run and return nothing.
        const QStringList want = t == u"II" ? QStringList{"2", "1"} : t == u"IR" ? QStringList{"3"} : QStringList{};
        QCOMPARE(ids, want);
    }
}

// The three rows hold 4, 7 and 18 kinds, which makes 29: each type appears under exactly one sign.
void TstDocTypeSeed::stockSigns_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("kinds");
    QTest::newRow("in") << "IN" << "CBR CNBR IR SR";
    QTest::newRow("out") << "OUT" << "CBI CNBI EII II PPSP PR SPSP";
    QTest::newRow("none") << "" << "BT CD CT CW CrN DrN IPR IUN JV PAY PAYS POI POR QI QR RCT RCTS SJV";
}

void TstDocTypeSeed::stockSigns()
{
    QFETCH(QString, sign);
    QFETCH(QString, kinds);
    QStringList found;
    QSqlQuery q = c_.exec(QStringLiteral("SELECT DocSName FROM DOCMST WHERE DocInvSign = ?"), {sign});
    while (q.next()) found << q.value(0).toString();
    // The query sets no order, so both sides are sorted the same way. Lists are used rather than
    // sets so that a type found twice would show. QString sorts capitals before small letters,
    // which puts CW ahead of CrN.
    std::sort(found.begin(), found.end());
    QStringList want = kinds.split(u' ');
    std::sort(want.begin(), want.end());
    QCOMPARE(found, want);
}

void TstDocTypeSeed::signListsAndNumbering()
{
    // The pattern takes in any value list whose name ends in SIGN, so an extra list or a third
    // sign fails here too.
    QSqlQuery q = c_.exec(QStringLiteral("SELECT ValueName, Value FROM FIXEDVALS WHERE ValueName LIKE '%SIGN' ORDER BY ValueName, Value"));
    QStringList vals;
    while (q.next()) vals << q.value(0).toString() + u'=' + q.value(1).toString();
    QCOMPARE(vals, QStringList({"ACCSIGN=IN", "ACCSIGN=OUT", "INVSIGN=IN", "INVSIGN=OUT"}));

    // All five defaults sit in one condition: a type that differs in just one of them drops out
    // and the count falls to 28.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST WHERE DocNoPrefixType = 'MANUAL' AND DocNoType = 'AUTO' "
                                      "AND DocNoSuffixType = 'MANUAL' AND DocNoSepChar = '/' AND DocNoStart = 1"))
                 .toInt(),
             29);
}

void TstDocTypeSeed::everyLedgerTypeHasItsCode()
{
    // The lists store codes: a ledger type without one would be stored as
    // its own name.
    QSet<QString> codes;
    QSqlQuery q = c_.exec(QStringLiteral("SELECT LedgerType FROM LedgerTypes"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QString code = modData::GetLedgerTypeCode(name);
        QVERIFY2(code != name.toUpper(), qPrintable(name));
        // The way back must give the same name, so two differently named types cannot share a
        // code.
        QCOMPARE(modData::GetLedgerTypeName(code), name);
        codes.insert(code);
    }
    QCOMPARE(codes.size(), 30);
}

void TstDocTypeSeed::namesStayUniqueWhateverTheCase_data()
{
    QTest::addColumn<QString>("sname");
    QTest::addColumn<QString>("name");
    // Each row clashes in one column only: NEW is no seeded short name, while ii differs from II
    // just in case. That way each column's rule is tested by itself.
    QTest::newRow("name") << "NEW" << "SALES INVOICE (INVOICE ISSUED)";
    QTest::newRow("short name") << "ii" << "Another invoice";
}

// DocID 30 is one past the highest seeded id, so the id cannot be what gets the row refused.
void TstDocTypeSeed::namesStayUniqueWhateverTheCase()
{
    QFETCH(QString, sname);
    QFETCH(QString, name);
    // The refused INSERT is the case itself, written by hand.
    QVERIFY_THROWS_EXCEPTION(OvikException, c_.exec(QStringLiteral("INSERT INTO DOCMST (DocID, DocSName, DocName) VALUES (30, ?, ?)"),
                                                {sname, name}));
    // The refused row must leave nothing behind.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST")).toInt(), 29);
}

// The class with Q_OBJECT lives in a .cpp, so its moc output has to be included after the class
// definition; otherwise its meta-object code would be missing at link time.
QTEST_MAIN(TstDocTypeSeed)
#include "tst_doctypeseed.moc"
