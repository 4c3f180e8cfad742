/*
 * Runs the document commands with recorders in place of the printer and the stock settlement, and
 * with lambdas in place of the save and the dialog for new masters. A test sets up the database,
 * calls one command and then looks at three things: the return value, what the recorders and the
 * message sink received, and which analysis values are left. The recorders and the dialog are
 * installed as global hooks, so init() sets up the first two before each test or data row and
 * cleanup() removes them all.
 */
#include "DocumentCommands.h"
#include "DocumentFixture.h"
#include "Locks.h"
#include "RecordStore.h"
#include "PrintedValues.h"
#include "RecordingHooks.h"
#include "RunState.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace ovik::documents::test;

// The commands of a trading document over plain models: what they save,
// print, keep and drop.
class TstDocumentCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void print_data();
    void print();
    void cancelDrops_data();
    void cancelDrops();
    void closeRequested_data();
    void closeRequested();
    void newPartyOfTheKindsSide_data();
    void newPartyOfTheKindsSide();
    void newItemUnderItsLock();
    void analysisCodeOfTheKinds_data();
    void analysisCodeOfTheKinds();

private:
    // init() stores two values for document 1 and one for document 2. For document 1 a result of 2
    // therefore means kept and 0 means dropped.
    int analysisRows(qint64 docId) const
    {
        return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = ?"), {docId}).toInt();
    }
    // Gives the document a stored header, the sign by which cancel() can tell that a save already
    // went through.
    void storeHeader(qint64 id) const
    {
        c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                               "DocNoSepChar, DocDate, Version) VALUES (?, 'II', '', '3', '', '/', ?, 1)"),
                {id, QDate(2026, 4, 2)});
    }

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    ovik::test::RecordingPrinter printer_;
    ovik::test::RecordingSettlement settlement_;
};

void TstDocumentCommands::init()
{
    // A new database for each test and data row, so deleted values and reserved ids do not carry
    // over. The two recorders are members that live through the whole run, which is why they are
    // emptied by hand below.
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = openYear(*env_);
    printer_.printed.clear();
    printer_.fail = false;
    settlement_.discarded.clear();
    // Has to be repeated each time, because cleanup() and one of the print rows set the printer to
    // null.
    setDocumentPrinter(&printer_);
    installStockSettlement(&settlement_);
    // Values of the document (id 1) and of another one.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(1, 1, 4, 'North', 'DOC HEADER', 0), (1, 2, 0, 'Rush', 'DOC HEADER', 0), "
                           "(2, 1, 5, 'South', 'DOC HEADER', 0)"));
}

void TstDocumentCommands::cleanup()
{
    setDocumentPrinter(nullptr);
    installStockSettlement(nullptr);
    // The opener lambdas capture local variables of their test by reference. Left installed, they
    // would refer to variables that no longer exist. This also runs after a test that failed
    // halfway.
    modData::setNewMasterOpener({});
    env_.reset();
}

void TstDocumentCommands::print_data()
{
    QTest::addColumn<bool>("saves");
    QTest::addColumn<int>("rptId");
    QTest::addColumn<QVariant>("prmName");
    QTest::addColumn<QString>("printer");  // "recording", "none" or "failing"
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("selection");
    // Whether the document closes follows from the save alone: it stays open when the save is
    // refused and closes in the other rows, printed or not.
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("message");  // a box shown besides the save's

    // A null of type QString, which stores NULL as the selection text; the report is then printed
    // with an empty selection. The other rows wrap their text in QVariant because QtTest wants the
    // type of the column, and a bare literal would arrive as a QString.
    const QVariant noText(QMetaType(QMetaType::QString));
    QTest::newRow("refused save: nothing printed, open")
        << false << 7 << QVariant("DocID=<P0>") << "recording" << false << "" << false << "";
    QTest::newRow("no print format: saved, nothing printed, closed")
        << true << 0 << QVariant("DocID=<P0>") << "recording" << false << "" << true
        << "No print format is set for this document type.";
    QTest::newRow("<P0> twice: both replaced")
        << true << 7 << QVariant("{TAB_DOCHdr.TABSrNo}=<P0> AND {ColVals.DocID}=<P0>") << "recording" << true
        << "{TAB_DOCHdr.TABSrNo}=1 AND {ColVals.DocID}=1" << true << "";
    QTest::newRow("no selection text") << true << 7 << noText << "recording" << true << "" << true << "";
    QTest::newRow("no printer installed") << true << 7 << QVariant("DocID=<P0>") << "none" << false << "" << true << "";
    // Saved is saved: a second save of the new document would store it twice.
    QTest::newRow("printer fails after the save: reported, closed")
        << true << 7 << QVariant("DocID=<P0>") << "failing" << false << "" << true << "The printer is not ready.";
}

void TstDocumentCommands::print()
{
    QFETCH(bool, saves);
    QFETCH(int, rptId);
    QFETCH(QVariant, prmName);
    QFETCH(QString, printer);
    QFETCH(bool, printed);
    QFETCH(QString, selection);
    QFETCH(bool, closes);
    QFETCH(QString, message);
    // Written before the document is opened, so that the settings are in place at whatever point
    // they are read.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = ?, DocRptPrmName = ? WHERE DocSName = 'II'"), {rptId, prmName});
    if (printer == u"none") setDocumentPrinter(nullptr);
    printer_.fail = printer == u"failing";
    OpenDocument d(c_);
    d.line(1, QStringLiteral("Bolt"), QStringLiteral("4"), QStringLiteral("25"));
    int saveRuns = 0;
    const bool closed = DocumentCommands::print(d.doc->ref(), c_, [&] {
        ++saveRuns;
        return saves;
    });
    // One save in every row, also when there is no format to print with or the printer fails
    // afterwards.
    QCOMPARE(saveRuns, 1);
    QCOMPARE(closed, closes);
    QCOMPARE(printer_.printed.size(), printed ? 1 : 0);
    if (printed) {
        // The id of the document, 1, has replaced each <P0>, so "DocID=<P0>" would be passed on as
        // "DocID=1".
        QCOMPARE(ovik::test::printedValues(printer_.printed[0]),
                 (QStringList{"frmTrans", "II", "2", QString::number(rptId), selection, "1", QString()}));
    }
    const QString shown = ovik::test::boxesShown(env_->sink()).join(u'\n');
    if (message.isEmpty()) QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else QVERIFY2(shown.contains(message), qPrintable(shown));
    // Printing drops nothing, and a refused save keeps the entries.
    QCOMPARE(analysisRows(1), 2);
    QVERIFY(settlement_.discarded.isEmpty());
    QCOMPARE(d.IG.TextMatrix(1, cNarration), QStringLiteral("Bolt"));
}

void TstDocumentCommands::cancelDrops_data()
{
    QTest::addColumn<bool>("flgAdd");
    // Both flags count: the values go when the document is new and has no stored header. Going by
    // flgAdd alone would strip a document that has just been saved.
    QTest::addColumn<bool>("headerStored");
    QTest::addColumn<int>("valuesLeft");
    QTest::newRow("new document: its values go") << true << false << 0;
    QTest::newRow("saved document: nothing deleted") << false << true << 2;
    // A new document whose save went through keeps what it stored.
    QTest::newRow("new document already stored") << true << true << 2;
}

void TstDocumentCommands::cancelDrops()
{
    QFETCH(bool, flgAdd);
    QFETCH(bool, headerStored);
    QFETCH(int, valuesLeft);
    if (headerStored) storeHeader(1);
    ItemGridModel IG, IC;
    NoFields fields;
    NumberBox number;
    IG.InitNewGrid();
    IC.InitNewGrid();
    TradeDocument doc(TradeDocKinds::get(QStringLiteral("II")), QStringLiteral("II"), 1, flgAdd, IG, IC, fields, number);
    DocumentCommands::cancel(doc.ref(), c_);
    QCOMPARE(analysisRows(1), valuesLeft);
    // Document 2 is there to catch a delete that is not limited to the id.
    QCOMPARE(analysisRows(2), 1);
    // Pending settlements are kept by the document id: an edited document's
    // must not reach a later save either.
    QCOMPARE(settlement_.discarded, QList<qint64>{1});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), headerStored ? 1 : 0);
}

void TstDocumentCommands::closeRequested_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("answer");  // a MsgResult; unused when nothing is asked
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("saveRuns");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("dropped");

    // Kept as int so that the data column needs no registered enum type; the test turns them back
    // into MsgResult.
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    QTest::newRow("unmodified closes at once") << false << false << yes << true << false << 0 << true << true;
    QTest::newRow("read-only closes at once") << true << true << yes << true << false << 0 << true << true;
    // The save lambda stores no header, so the document still looks new and unsaved in the
    // database. Were the drop to run after a successful save too, its two values would disappear
    // and this row would fail.
    QTest::newRow("Yes, saved: closes") << true << false << yes << true << true << 1 << true << false;
    QTest::newRow("Yes, refused: stays") << true << false << yes << false << true << 1 << false << false;
    QTest::newRow("No: closes unsaved") << true << false << no << true << true << 0 << true << true;
    QTest::newRow("Cancel: stays") << true << false << cancel << true << true << 0 << false << false;
}

void TstDocumentCommands::closeRequested()
{
    QFETCH(bool, modified);
    QFETCH(bool, readOnly);
    QFETCH(int, answer);
    QFETCH(bool, saves);
    QFETCH(bool, asked);
    QFETCH(int, saveRuns);
    QFETCH(bool, closes);
    QFETCH(bool, dropped);
    OpenDocument d(c_);
    d.doc->setModified(modified);
    d.doc->setReadOnly(readOnly);
    // The answer lies ready even in the rows where no question is expected; there the list of
    // boxes, and not the answer, shows that nothing was asked.
    env_->sink().answers = {MsgResult(answer)};
    int runs = 0;
    const bool closed = DocumentCommands::closeRequested(d.doc->ref(), modified, readOnly, c_, [&] {
        ++runs;
        return saves;
    });
    QCOMPARE(closed, closes);
    QCOMPARE(runs, saveRuns);
    QCOMPARE(ovik::test::boxesShown(env_->sink()),
             asked ? QStringList{ovik::test::closeQuestionBox()} : QStringList{});
    // The document is new and unsaved: closed without a save, it leaves
    // neither analysis values nor pending settlements.
    QCOMPARE(analysisRows(1), dropped ? 0 : 2);
    QCOMPARE(settlement_.discarded, dropped ? QList<qint64>{1} : QList<qint64>{});
    QCOMPARE(analysisRows(2), 1);
}

void TstDocumentCommands::newPartyOfTheKindsSide_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("list");
    QTest::newRow("sales invoice") << "II" << "Customers";
    QTest::newRow("purchase invoice") << "IR" << "Suppliers";
}

void TstDocumentCommands::newPartyOfTheKindsSide()
{
    QFETCH(QString, kind);
    QFETCH(QString, list);
    // A lock needs an owner and the multi-user setting, so both come before the command.
    modData::SetStstUser(QStringLiteral("Asha"), 1);
    rs().MultiUserLock = true;
    QStringList opened;
    modData::setNewMasterOpener([&](const QString& lst, qint64 id) {
        opened << lst;
        // The dialog runs under the id's lock.
        QVERIFY(!TryLock(c_, QStringLiteral("Ravi"), lst, id).granted);
    });
    QVERIFY(DocumentCommands::newParty(TradeDocKinds::get(kind).partyList));
    QCOMPARE(opened, QStringList{list});
    // Once the dialog is closed the lock has to be gone, or nobody else could use that id.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

// The new item's id is reserved, not read as the largest plus one: one
// held by another user's lock is refused and given back.
void TstDocumentCommands::newItemUnderItsLock()
{
    modData::SetStstUser(QStringLiteral("Asha"), 1);
    rs().MultiUserLock = true;
    QList<qint64> ids;
    modData::setNewMasterOpener([&](const QString&, qint64 id) { ids << id; });
    QVERIFY(DocumentCommands::newItem());
    QCOMPARE(ids.size(), 1);
    // The opener stores no item, so the next call arrives at the same id. Locking it for the other
    // user therefore makes the second call fail.
    const qint64 next = ids[0];
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), next));
    env_->sink().clear();
    QVERIFY(!DocumentCommands::newItem());
    // Still one id: the dialog must not open when the lock is refused. The single box names the
    // user who holds it.
    QCOMPARE(ids.size(), 1);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.contains(QStringLiteral("Ravi")), qPrintable(env_->sink().boxes[0].text));
    // Neither the finished call nor the refused one may leave a reservation behind.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

void TstDocumentCommands::analysisCodeOfTheKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::newRow("sales invoice") << "II" << "II";
    // The excise invoice shares the sales invoice's categories.
    QTest::newRow("excise invoice") << "EII" << "II";
    QTest::newRow("purchase invoice") << "IR" << "IR";
    QTest::newRow("quotation") << "QI" << "QI";
}

void TstDocumentCommands::analysisCodeOfTheKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    // The code under which the analysis categories are looked up can differ from the kind: "EII"
    // gives "II", while "QI" stays "QI".
    QCOMPARE(TradeDocKinds::get(kind).analysisCode(), code);
}

QTEST_MAIN(TstDocumentCommands)
#include "tst_documentcommands.moc"
