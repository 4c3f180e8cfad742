/*
 * Saves a small voucher through the DocumentStore steps against a test company and compares the
 * rows left in the tables. The environment and its connection are set up once and shared, and init
 * empties the filled tables before each test, so whole tables can be compared. A test builds a
 * Voucher, hands it to save, which runs the write steps inside one transaction, and reads the
 * outcome through stored as pipe-joined rows. save may change the voucher it is given, since an
 * automatic number can move on while the header is written.
 */
#include "DbAdmin.h"
#include "DocumentChecks.h"
#include "DocumentCommands.h"
#include "DocumentStore.h"
#include "PickListForms.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearTemplate.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace ovik::documents::test;

namespace {

// A voucher as a later kind would save it: no item grid, the seeded "JV"
// type, its own extension table, two custom fields, two posted lines and
// the header row, all through the shared store steps.
struct Voucher {
    DocumentRef ref;
    HeaderValues header;
    CustomFields fields;
    PostingSet postings;

    // The version is the one the save leaves in the header: a new voucher stores 1, and the second
    // save, built with add false, stores 2.
    Voucher(qint64 id, bool add, qint32 no)
    {
        ref = {id, QStringLiteral("JV"), QStringLiteral("TJV"), QStringLiteral("frmJV"), add, {}};
        header.DocNo = no;
        header.DocNoSepChar = QStringLiteral("/");
        header.DocDate = QDate(2026, 6, 15);
        header.Version = add ? 1 : 2;
        header.columns = {{QStringLiteral("ACCID"), 900}, {QStringLiteral("WAmount"), QStringLiteral("")}};
        // The blanks around Red are part of the case: the expected rows hold Red without them, so
        // the save has to trim.
        fields.rows = {{QStringLiteral("Colour"), QStringLiteral(" Red ")}, {QStringLiteral("Size"), QStringLiteral("L")}};
        auto row = [](int sr, const char* sign, int amount, qint64 acc) {
            PostingRow p;
            p.SrNo = sr;
            p.AccSign = QString::fromLatin1(sign);
            p.Amount = Decimal(amount);
            p.AccID = acc;
            p.Narration = QStringLiteral("Rent");
            return p;
        };
        // Debits of 600 and 400 meet the credit of 1000, so save lets the set pass; changing one
        // amount alone makes it return false before anything is written.
        postings.add(row(1, "Dr", 600, 501));
        postings.add(row(2, "Dr", 400, 502));
        postings.add(row(0, "Cr", 1000, 900));
    }
};

}  // namespace

class TstSharedStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void voucherSaved();
    void voucherSavedTwice();
    void numberTaken_data();
    void numberTaken();
    void failureBeforeCommitKeepsNothing();
    void cancelledNewOneDropsItsAnalysis();

private:
    // The voucher's whole save: false when a step refused.
    bool save(Voucher& v, const std::function<void()>& beforeCommit = {}, const QString& numbering = QStringLiteral("AUTO"));
    QStringList stored() const;

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
};

void TstSharedStore::initTestCase()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_TJV (TABSrNo integer NOT NULL PRIMARY KEY, DocID integer, "
                                           "Narration nvarchar(50), Colour nvarchar(50), Size nvarchar(10))"));
    ovik::test::CatalogueBuilder b(c_);
    b.field({9101, QStringLiteral("TJV"), QStringLiteral("Colour"), QStringLiteral("TEXT"), QVariant(), 50});
    b.field({9102, QStringLiteral("TJV"), QStringLiteral("Size"), QStringLiteral("TEXT"), QVariant(), 10});
}

void TstSharedStore::cleanupTestCase()
{
    env_.reset();
}

// Qt Test runs this before each data row too, so the second row of numberTaken can insert header
// 60 again, and the message boxes seen belong to the current run alone.
void TstSharedStore::init()
{
    env_->sink().clear();
    for (const char* t : {"TAB_DOCHdr", "TAB_TJV", "ACCPST", "ColVals", "AnCatsDoc", "IDRESERVE"})
        c_.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

bool TstSharedStore::save(Voucher& v, const std::function<void()>& beforeCommit, const QString& numbering)
{
    if (!v.postings.balanced() || v.postings.withoutAccount()) return false;
    // The id is reserved before the transaction opens. Being declared first, ext also outlives tx
    // on each way out, whether by return or by exception.
    const DocumentStore::ExtensionId ext =
        DocumentStore::reserveExtensionId(c_, QStringLiteral("TAB_TJV"), v.ref.DocID, QStringLiteral("Asha"));
    TransactionScope tx(c_);
    // Only a voucher saved before has a version to claim. This return and the next leave the
    // transaction uncommitted.
    if (!v.ref.flgAdd && !DocumentStore::claimVersion(c_, v.ref, v.header.Version)) return false;
    if (!DocumentStore::writeNumberedHeader(c_, v.ref, v.header, numbering)) return false;
    // The custom fields share this extension row, so both steps take the id reserved above, which
    // on a second save must lead back to the existing row.
    DocumentStore::writeExtension(c_, v.ref, QStringLiteral("TAB_TJV"), {QStringLiteral("Narration")},
                                  {QStringLiteral("Rent for June")}, ext.id(), ext.insert());
    DocumentStore::writeCustomFields(c_, v.ref, v.fields, ext.id());
    DocumentStore::replaceLines(c_, v.ref, DocumentLines());
    DocumentStore::replacePostings(c_, v.ref, v.postings);
    // The hook runs after the last write and before the commit, so an exception from it finds the
    // rows written but not yet kept.
    if (beforeCommit) beforeCommit();
    tx.commit();
    return true;
}

QStringList TstSharedStore::stored() const
{
    // Neither the header nor the extension query sorts its rows, so this suits tests with a single
    // voucher. The postings are sorted, which puts the credit line, number 0, first although it
    // was added last.
    return rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocSName, DocNo, Version, ACCID FROM TAB_DOCHdr")) +
           rowsOf(c_, QStringLiteral("SELECT DocID, Narration, Colour, Size FROM TAB_TJV")) +
           rowsOf(c_, QStringLiteral("SELECT SrNo, AccSign, Amount, AccID FROM ACCPST WHERE DocSName = 'JV' "
                                     "ORDER BY SrNo"));
}

void TstSharedStore::voucherSaved()
{
    Voucher v(61, true, 5);
    QVERIFY(save(v));
    QCOMPARE(stored(), (QStringList{"61|JV|5|1|900", "61|Rent for June|Red|L", "0|Cr|1000|900", "1|Dr|600|501",
                                    "2|Dr|400|502"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The second save of the voucher replaces its rows: one set, the extension
// row of the first.
void TstSharedStore::voucherSavedTwice()
{
    Voucher first(62, true, 6);
    QVERIFY(save(first));
    Voucher again(62, false, 6);
    again.fields.rows[1].second = QStringLiteral("M");
    QVERIFY(save(again));
    QCOMPARE(stored(), (QStringList{"62|JV|6|2|900", "62|Rent for June|Red|M", "0|Cr|1000|900", "1|Dr|600|501",
                                    "2|Dr|400|502"}));
}

void TstSharedStore::numberTaken_data()
{
    QTest::addColumn<QString>("numbering");
    QTest::addColumn<QStringList>("headers");  // TABSrNo|DocNo afterwards
    QTest::newRow("AUTO: the next free number") << "AUTO" << QStringList{"60|9", "66|10"};
    QTest::newRow("MANUAL: refused") << "MANUAL" << QStringList{"60|9"};
}

// Another voucher took the number meanwhile.
void TstSharedStore::numberTaken()
{
    QFETCH(QString, numbering);
    QFETCH(QStringList, headers);
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix) "
                           "VALUES (60, 'JV', '', '9', '')"));
    Voucher v(66, true, 9);
    // What a typed number's check before the save sees.
    QVERIFY(DocumentChecks::numberTaken(c_, v.ref, QString(), 9, QString()));
    QVERIFY(!DocumentChecks::numberTaken(c_, v.ref, QStringLiteral("A"), 9, QString()));
    const bool saved = save(v, {}, numbering);
    QCOMPARE(saved, numbering == u"AUTO");
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocNo FROM TAB_DOCHdr ORDER BY TABSrNo")), headers);
    // The number moved on from 9 to 10 has to reach the caller's header as well as the table.
    // After a refusal, value(0) gives an empty text when no box was shown, so the comparison fails
    // instead of reading past the list.
    if (saved) QCOMPARE(v.header.DocNo, 10);
    else QCOMPARE(ovik::test::boxesShown(env_->sink()).value(0).section(u'|', 0, 0),
                  QStringLiteral("This Document Number already exists."));
}

void TstSharedStore::failureBeforeCommitKeepsNothing()
{
    Voucher v(63, true, 7);
    bool raised = false;
    try {
        save(v, [] { Raise(err::Database, QStringLiteral("test"), QStringLiteral("The disk is full.")); });
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    QCOMPARE(stored(), QStringList());
    // The reservation was made ahead of the transaction, so its removal is checked apart from the
    // rolled back rows.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

// Closing a new voucher unsaved drops the analysis values filed under its
// id, which the next document given the id would inherit.
void TstSharedStore::cancelledNewOneDropsItsAnalysis()
{
    // Voucher 64 has two values and 65 has one; only the row of 65 may remain, so the delete must
    // go by the document id.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(64, 1, 4, 'North', 'DOC HEADER', 0), (64, 2, 0, 'Rush', 'DOC HEADER', 0), "
                           "(65, 1, 4, 'North', 'DOC HEADER', 0)"));
    const Voucher v(64, true, 8);
    QVERIFY(DocumentCommands::closeRequested(v.ref, false, false, c_, [] { return false; }));
    QCOMPARE(rowsOf(c_, QStringLiteral("SELECT DocID FROM AnCatsDoc")), QStringList{"65"});
}

QTEST_MAIN(TstSharedStore)
#include "tst_sharedstore.moc"
