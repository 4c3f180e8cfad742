/*
 * Opens trading documents through DocumentLoader against a test company database and compares what
 * arrives in the header, the number and the grids. The company, its connection and a charge filler
 * that reads templates_ are set up once; init then empties the tables and stores the same masters
 * again before a test row runs, so one test's documents do not reach the next. storeInvoice and
 * its helpers write rows with plain SQL, which keeps the save code out of these checks, and open
 * hands back the loaded models together with the loader's verdict. COLProp is outside what init
 * restores, so a test that changes it has to undo the change itself.
 */
#include "CatalogueBuilder.h"
#include "DocumentLoader.h"
#include "ItemGridModel.h"
#include "PickListForms.h"
#include "SaveFixture.h"
#include "TestEnv.h"
#include "TradeDocument.h"
#include "YearTemplate.h"

#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::documents;

namespace {

// One row of a test template: caption/name, "kind#formula", register tag,
// rate, rate lock, account.
struct TemplateRow {
    // Goes into both the text and the tag of column 0; formulas refer to a row by this name in
    // brackets, as in [GOODS]+[VAT].
    const char* name;
    const char* kind;
    // Register name and rounding joined by "#". A saved charge keeps the two in separate columns,
    // so 'VAT 5%' and 'N(2)' have to come back as "VAT 5%#N(2)".
    const char* reg;
    const char* rate;
    // Lock of the rate cell: 2 on the rows of kStandard that take no rate, 0 where the user may
    // type one.
    int rateLock;
    // Becomes the row data of the charge row; 0 means the template names no account.
    qint32 account;
};

// With the stored lines of 500 and 300, GOODS is 800. The VAT rate here is 4, which would give 32
// and a total of 832, while storeInvoice stores 5, which gives 40 and 840; the amounts therefore
// show which rate the load used.
const QList<TemplateRow> kStandard{{"GOODS", "COLUMNTOTAL#{Amount}", "", "0", 2, 0},
                                   {"VAT", "PERCENTAGE#[GOODS]*[VATRATE]/100", "VAT 4%#N(3)", "4", 0, 301},
                                   {"TOTAL", "GRANDTOTAL#[GOODS]+[VAT]", "", "0", 2, 0}};

// Handed to the loader in place of the clock. It lies inside the year used by open and differs
// from the stored invoice date of 1 April, so a default date cannot pass for a stored one.
const QDate kToday(2026, 4, 10);

}  // namespace

// The opening of a trading document into plain models: a new one's
// defaults, a saved one read back as the save writes it.
class TstDocumentLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each data row as well, not just once for each test function.
    void init();

    void newDocument_data();
    void newDocument();
    void savedDocument();
    void narrationLinesAndLocation();
    void termsGridFiller();
    void lockedCellsAndNarrationsOfTheKind_data();
    void lockedCellsAndNarrationsOfTheKind();
    void datesAndVersion_data();
    void datesAndVersion();
    void postings();
    void deletedMasters_data();
    void deletedMasters();
    void headerGone();
    void documentOfAnotherType();
    void stoppedLoadIsReadOnly();
    void templateChangedSinceTheSave();

private:
    // The verdict travels with the models, so a test can still inspect what a failed load left
    // behind.
    struct Doc : documents::test::PlainDocument<documents::test::NoFields> {
        bool ok = false;
    };
    // Lays out the grids of type II as the form does and loads document id.
    std::unique_ptr<Doc> open(qint64 id, bool add, const QString& kind = QStringLiteral("II"));
    // A stored invoice as the save writes it: header, two lines, the
    // charges of the standard template, postings and the extension row.
    void storeInvoice(qint64 id, const QVariant& version = 2);
    void line(qint64 id, int srNo, qint64 item, const char* text, const QVariant& qty, const char* unit,
              const char* rate, qint64 loc, const char* type = "II");
    void posting(qint64 id, int srNo, const char* chargeType, qint64 acc, const char* reg = "");
    // The template table as the loader reads it.
    void chargesTable()
    {
        // Creates the table without rows. It is called a second time by stoppedLoadIsReadOnly,
        // which drops the table.
        ovik::test::CatalogueBuilder(c_).recordTable(
            QStringLiteral("Charges"), {QStringLiteral("TemplateName nvarchar(50)"), QStringLiteral("SaleRoundOffAcc int"),
                                        QStringLiteral("PurRoundOffAcc int")});
    }
    // Texts of the message boxes caught since the sink was last cleared; an empty list means the
    // load ran silently.
    QStringList boxes() const { return env_->sink().texts(); }

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    // Template rows by template id, read by the filler at the moment of a load. A test changes an
    // entry here to play a template edited after the save.
    QHash<qint64, QList<TemplateRow>> templates_;
};

// The charge table has to exist before the first init, which deletes from it and inserts into it.
void TstDocumentLoader::initTestCase()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    chargesTable();
    // The charges' filler, standing in: the rows of templates_, the name from
    // the template table.
    setChargeGridFiller([this](const DbConn& c, qint64 id, bool, ItemGridModel& IC) -> std::optional<QString> {
        const QVariant name = c.scalar(QStringLiteral("SELECT TemplateName FROM TAB_Charges WHERE TabSrNo = ?"), {id});
        // Leaves before touching the grid, so a deleted template keeps the one empty row that
        // deletedMasters expects.
        if (name.isNull()) return std::nullopt;
        const QList<TemplateRow> rows = templates_.value(id);
        for (int r = 1; r <= rows.size(); ++r) {
            const TemplateRow& t = rows[r - 1];
            // The grid starts with one row, so rows are added from the second on; three template
            // rows end as three grid rows, without an empty one behind them.
            if (r > 1) IC.AddRow(r);
            IC.setTextMatrix(r, 0, QString::fromLatin1(t.name));
            IC.setCellTag(r, 0, QString::fromLatin1(t.name));
            IC.setCellTag(r, 1, QString::fromLatin1(t.kind));
            IC.setCellTag(r, 2, QString::fromLatin1(t.reg));
            IC.setTextMatrix(r, 1, QString::fromLatin1(t.rate));
            IC.setCellLock(r, 1, t.rateLock);
            IC.setRowData(r, t.account);
        }
        return name.toString();
    });
}

void TstDocumentLoader::cleanupTestCase()
{
    // The filler refers to this object and its templates_, so it goes before the environment does.
    setChargeGridFiller({});
    env_.reset();
}

void TstDocumentLoader::init()
{
    // Several tests compare the whole list of messages, so one left over from an earlier test
    // would fail them.
    env_->sink().clear();
    // Header, lines, postings, charges and masters are emptied here. Document ids can therefore be
    // used again by later tests, as 230 and 250 are.
    for (const char* t : {"DOCMST", "TAB_DOCHdr", "ColVals", "ACCPST", "DocCharges", "TAB_II", "TAB_Charges",
                          "TAB_Parties", "TAB_AccMst", "TAB_Locations", "PrcCats"})
        c_.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    ovik::test::CatalogueBuilder(c_).docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    // The defaults a new document starts from: account 11, location 21 and template 31. The rows
    // with these ids are inserted below.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 11, DefLocID = 21, DefTmplID = 31, DocHAccCode = 'C;', "
                           "DocDAccCode = 'I;', DocRptID = 5, DocRptPrmName = '{DOCs.TabSrNo}=<P0>'"));
    // Account 333 of the stored VAT posting is left out on purpose of the check in postings(): it
    // is neither here nor in the template, so finding it on the charge row proves that it came
    // from the posting.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (11, 'Cash', 'Cash'), "
                           "(12, 'Acme Traders', 'Customer'), (301, 'VAT Payable', 'Liability'), (401, 'Sales', 'Income'), "
                           "(402, 'Service Income', 'Income')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown'), (22, 'Shop')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName) VALUES (31, 'Standard')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (41, 'C', "
                           "'Acme Traders', '1 Mill Road')"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (51, 'C', 1, 'Retail')"));
    templates_.clear();
    // Must use the id of the TAB_Charges row above: the filler takes the name from the table and
    // the rows from here.
    templates_.insert(31, kStandard);
}

// Builds fresh models on each call, so opening one id repeatedly shows the database as it is at
// that moment. The kind can differ from the document type, which stays II; that way the rules of
// QI, CBI or SR run over the columns and rows of II.
std::unique_ptr<TstDocumentLoader::Doc> TstDocumentLoader::open(qint64 id, bool add, const QString& kind)
{
    auto d = std::make_unique<Doc>();
    d->make(c_, kind, QStringLiteral("II"), id, add);
    // The two later dates bound the year and come back as minDate and maxDate of the header.
    DocumentLoader loader(c_, kToday, QDate(2026, 4, 1), QDate(2027, 3, 31));
    d->ok = add ? loader.loadNew(*d->doc) : loader.loadSaved(*d->doc);
    return d;
}

// Stores one line without an amount, so an amount seen after loading was calculated. The remark is
// 'ok' in each row, the value the tests look for, and an empty unit makes the line a narration.
void TstDocumentLoader::line(qint64 id, int srNo, qint64 item, const char* text, const QVariant& qty, const char* unit,
                             const char* rate, qint64 loc, const char* type)
{
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, 'OUT', ?, 'ok')"),
            {QString::fromLatin1(type), id, srNo, item, QString::fromLatin1(text), qty, QString::fromLatin1(unit),
             QString::fromLatin1(rate), loc});
}

// Amount 1 and side Cr are fixed, since the loader tests compare just the accounts and register
// names taken from these rows.
void TstDocumentLoader::posting(qint64 id, int srNo, const char* chargeType, qint64 acc, const char* reg)
{
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES ('II', ?, ?, ?, 0, '', 1, ?, 'Cr', '0', "
                           "'', ?, 'S')"),
            {id, srNo, QString::fromLatin1(chargeType), acc, QString::fromLatin1(reg)});
}

// The figures belong together: 2*250 + 1.5*200 = 800 for the goods, 5% of it is 40, and the total
// is 840. A change to a line has to be carried into the charges and into the expectations of
// savedDocument.
void TstDocumentLoader::storeInvoice(qint64 id, const QVariant& version)
{
    // Account 12 differs from the type's default 11, so a test can tell the stored one from the
    // default. The due date is 30 days after the document date, the credit days expected later.
    // The doubled quote is SQL for a single one.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, ConsineeName, ConsineeAddress, "
                           "PaymentTerms, DeliveryTerms, DeliveredThru, Destination, DueDate) "
                           "VALUES (?, 'II', 'INV', '15', '', '/', ?, ?, 31, 12, 41, 51, 'O''Brien', 'Dock 4', '30 days', "
                           "'Ex works', 'Road', 'Pune', ?)"),
            {id, QDate(2026, 4, 1), version, QDate(2026, 5, 1)});
    // The first line lies at location 22 and the second at 21, the type's default, so a header
    // location taken from the first line is visible as 22.
    line(id, 1, 7, "Bolt", 2, "Nos", "250", 22);
    line(id, 2, 8, "Nut", QStringLiteral("1.5"), "Box", "200", 21);
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff) VALUES (?, 31, 1, 0, 'COLUMNTOTAL', 800, '', 'S', ''), "
                           "(?, 31, 2, 5, 'PERCENTAGE', 40, 'VAT 5%', 'S', 'N(2)'), "
                           "(?, 31, 3, 0, 'GRANDTOTAL', 840, '', 'S', '')"),
            {id, id, id});
    posting(id, 1, "", 401, "Goods");
    posting(id, 2, "", 402, "Services");
    posting(id, 2, "V", 333, "VAT 5%");
    posting(id, 0, "", 12, "");
    // Extension row 9 is what the header has to show as customRecordId.
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (9, ?)"), {id});
}

void TstDocumentLoader::newDocument_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("account");   // tag=text
    QTest::addColumn<QString>("location");
    QTest::newRow("every default there") << "" << "11=Cash" << "21=Godown";
    // A missing location leaves both id and text empty.
    QTest::newRow("default location missing") << "DELETE FROM TAB_Locations" << "11=Cash" << "=";
    // A missing account behaves differently from a location: id 11 stays in the tag and the name
    // is empty.
    QTest::newRow("default account missing: its id kept") << "DELETE FROM TAB_AccMst" << "11=" << "21=Godown";
}

void TstDocumentLoader::newDocument()
{
    QFETCH(QString, setup);
    QFETCH(QString, account);
    QFETCH(QString, location);
    if (!setup.isEmpty()) c_.exec(setup);
    auto d = open(100, true);
    QVERIFY(d->ok);
    const DocumentHeader& h = d->doc->header();
    QCOMPARE(h.headerAccount.tag + u'=' + h.headerAccount.text, account);
    QCOMPARE(h.location.tag + u'=' + h.location.text, location);
    QCOMPARE(h.chargeTmpl.tag, QStringLiteral("31"));
    QCOMPARE(h.chargeTmpl.text, QStringLiteral("Standard"));
    QCOMPARE(d->IC.Rows(), 3);
    // A new document starts with five line rows, while a saved one gets its lines and one more.
    QCOMPARE(d->IG.Rows(), 5);
    // This is the version the next save will write, hence 1 here and 3 for an invoice stored with
    // 2.
    QCOMPARE(h.version, 1);
    QCOMPARE(h.docDate, kToday);
    QCOMPARE(h.dueDate, kToday);
    // Empty rather than "0", although the due date equals the document date.
    QCOMPARE(h.creditDays, QString());
    QCOMPARE(h.minDate, QDate(2026, 4, 1));
    QCOMPARE(h.maxDate, QDate(2027, 3, 31));
    QCOMPARE(d->number.no, 1);
    QCOMPARE(d->number.sep, QStringLiteral("/"));
    QCOMPARE(d->doc->info().DocHAccCode, QStringLiteral("C;"));
    QCOMPARE(d->doc->info().DocDAccCode, QStringLiteral("I;"));
    QCOMPARE(d->doc->info().DefLocID, 21);
    QCOMPARE(d->doc->info().DocRptID, 5);
    QCOMPARE(h.customRecordId, 0);
    QCOMPARE(h.grandTotal, QStringLiteral("0.00"));
    // Filling in defaults must not count as a change by the user.
    QVERIFY(!d->doc->modified());
    QVERIFY(!d->doc->readOnly());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
}

// A stored invoice comes back whole: header, lines with their keys and
// formulas, the stored charge values, the totals.
void TstDocumentLoader::savedDocument()
{
    storeInvoice(200);
    auto d = open(200, false);
    QVERIFY(d->ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    const DocumentHeader& h = d->doc->header();
    QCOMPARE(d->number.prefix, QStringLiteral("INV"));
    QCOMPARE(d->number.no, 15);
    QCOMPARE(h.party.tag + u'=' + h.party.text, QStringLiteral("41=Acme Traders"));
    QCOMPARE(h.partyAddress, QStringLiteral("1 Mill Road"));
    QCOMPARE(h.priceCat.tag + u'=' + h.priceCat.text, QStringLiteral("51=Retail"));
    QCOMPARE(h.consineeName, QStringLiteral("O'Brien"));
    QCOMPARE(h.destination, QStringLiteral("Pune"));
    QCOMPARE(h.chargeTmpl.tag + u'=' + h.chargeTmpl.text, QStringLiteral("31=Standard"));
    // The header account comes with its name looked up by id, since the header row stores just the
    // number 12.
    QCOMPARE(h.headerAccount.tag + u'=' + h.headerAccount.text, QStringLiteral("12=Acme Traders"));
    QCOMPARE(h.customRecordId, 9);

    QCOMPARE(d->IG.Rows(), 3);  // the two lines and an empty one
    QCOMPARE(d->IG.TextMatrix(1, 1), QStringLiteral("Bolt"));
    QCOMPARE(d->IG.CellTag(1, 1), QStringLiteral("7"));
    // The stored 1.5 is shown with two decimals.
    QCOMPARE(d->IG.TextMatrix(2, 3), QStringLiteral("1.50"));
    QCOMPARE(d->IG.TextMatrix(2, 4), QStringLiteral("Box"));
    QCOMPARE(d->IG.TextMatrix(1, 7), QStringLiteral("ok"));
    // Calculated while loading, 2*250 and 1.5*200 below; no amount is stored with the lines.
    QCOMPARE(d->IG.TextMatrix(1, 6), QStringLiteral("500.00"));
    QCOMPARE(d->IG.TextMatrix(2, 6), QStringLiteral("300.00"));
    // The key of a loaded line is its stored SrNo; the empty row at the end has key 0.
    QCOMPARE(d->IG.RowKey(1), 1);
    QCOMPARE(d->IG.RowKey(2), 2);
    QCOMPARE(d->IG.RowKey(3), 0);
    QCOMPARE(d->IG.CellTag(3, 1), QString());
    // The stored rate replaces the template's; the amounts follow the lines.
    QCOMPARE(d->IC.TextMatrix(2, 1), QStringLiteral("5.00"));
    // Register name and rounding are joined again from the two stored columns and replace the
    // template's "VAT 4%#N(3)".
    QCOMPARE(d->IC.CellTag(2, 2), QStringLiteral("VAT 5%#N(2)"));
    QCOMPARE(d->IC.TextMatrix(1, 2), QStringLiteral("800.00"));
    QCOMPARE(d->IC.TextMatrix(2, 2), QStringLiteral("40.00"));
    QCOMPARE(h.grandTotal, QStringLiteral("840.00"));
    // The load recalculates amounts, and that must leave the document unmodified.
    QVERIFY(!d->doc->modified());
    QVERIFY(!d->doc->readOnly());
}

void TstDocumentLoader::narrationLinesAndLocation()
{
    storeInvoice(210);
    c_.exec(QStringLiteral("DELETE FROM ColVals"));
    line(210, 1, 9, "Freight charges", 5, "", "100", 22);  // a narration: no unit
    line(210, 2, 7, "Bolt", 2, "Nos", "250", 21);
    // Same document id and line number as the narration but of type IR, so a load that filters by
    // id alone would end up with more than three rows.
    line(210, 1, 7, "Other type", 2, "Nos", "1", 21, "IR");
    auto d = open(210, false);
    QVERIFY(d->ok);
    QCOMPARE(d->IG.Rows(), 3);
    // A narration has its unit and quantity locked with 2. Its stored quantity of 5 is shown as
    // 1.00, so the amount is 1*100 and not 500.
    QCOMPARE(d->IG.CellLock(1, 4), 2);
    QCOMPARE(d->IG.CellLock(1, 3), 2);
    QCOMPARE(d->IG.TextMatrix(1, 3), QStringLiteral("1.00"));
    QCOMPARE(d->IG.TextMatrix(1, 6), QStringLiteral("100.00"));
    // A line with a unit keeps its quantity open, while the unit cell is locked with 1.
    QCOMPARE(d->IG.CellLock(2, 3), 0);
    QCOMPARE(d->IG.CellLock(2, 4), 1);
    // The header location is the first line's.
    QCOMPARE(d->doc->header().location.tag + u'=' + d->doc->header().location.text, QStringLiteral("22=Shop"));
}

// A terms kind fills its grid through the terms filler, never the charges'
// one; with none installed the grid keeps one empty row.
void TstDocumentLoader::termsGridFiller()
{
    // A failed QCOMPARE returns from the function at once, so the filler is removed by a
    // destructor rather than by a last statement.
    struct Reset {
        ~Reset() { setTermsGridFiller({}); }
    } reset;
    // The type's template 31 is a charge template: its filler would name it.
    auto bare = open(230, true, QStringLiteral("QI"));
    QVERIFY(bare->ok);
    QCOMPARE(bare->doc->header().chargeTmpl.text, QString());
    QCOMPARE(bare->IC.Rows(), 1);
    QCOMPARE(bare->IC.CellTag(1, 0), QString());
    QCOMPARE(bare->IC.CellTag(1, 1), QString());

    QList<qint64> asked;
    // Lays out a two-row text grid and notes the template id it was asked for; the check below
    // wants exactly one call, with the type's default 31.
    setTermsGridFiller([&](const DbConn&, qint64 TmplID, ItemGridModel& IC) {
        asked << TmplID;
        IC.ClearRows();
        IC.setColDataType(1, QStringLiteral("TEXT"));
        IC.setColDataLength(1, QStringLiteral("255"));
        while (IC.Rows() < 2) IC.AddRow(IC.Rows() + 1);
        IC.setCellTag(1, 0, QStringLiteral("PAY"));
        IC.setTextMatrix(1, 1, QStringLiteral("Net 30"));
        return std::optional<QString>(QStringLiteral("Terms A"));
    });
    auto filled = open(231, true, QStringLiteral("QI"));
    QVERIFY(filled->ok);
    QCOMPARE(asked, QList<qint64>{31});
    QCOMPARE(filled->doc->header().chargeTmpl.text, QStringLiteral("Terms A"));
    QCOMPARE(filled->IC.Rows(), 2);
    QCOMPARE(filled->IC.TextMatrix(1, 1), QStringLiteral("Net 30"));
}

void TstDocumentLoader::lockedCellsAndNarrationsOfTheKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("remark");  // the line's cell locked with 2
    QTest::addColumn<QString>("narration");  // quantity|its lock of the line without a unit
    // The stored remark 'ok' is not shown in the locked cell, and the stored quantity 5 becomes
    // 1.00 with lock 2.
    QTest::newRow("II: locked cell empty, narration of 1") << "II" << "" << "1.00|2";
    QTest::newRow("CBI: filled, the quantity as stored") << "CBI" << "ok" << "5.00|0";
    QTest::newRow("SR: filled, the quantity as stored") << "SR" << "ok" << "5.00|0";
}

void TstDocumentLoader::lockedCellsAndNarrationsOfTheKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, remark);
    QFETCH(QString, narration);
    storeInvoice(215);
    c_.exec(QStringLiteral("DELETE FROM ColVals"));
    line(215, 1, 9, "Freight charges", 5, "", "100", 22);
    c_.exec(QStringLiteral("UPDATE COLProp SET ColLocked = 2 WHERE DocSName = 'II' AND ColName = 'Remark'"));
    auto d = open(215, false, kind);
    // Undone directly after the load and before the first check, because a failing check would
    // return and leave the column locked for later tests.
    c_.exec(QStringLiteral("UPDATE COLProp SET ColLocked = 0 WHERE DocSName = 'II' AND ColName = 'Remark'"));
    QVERIFY(d->ok);
    const int remarkCol = d->IG.ColPos(QStringLiteral("Remark"));
    QVERIFY(remarkCol > 0);
    QCOMPARE(d->IG.TextMatrix(1, remarkCol), remark);
    QCOMPARE(d->IG.TextMatrix(1, 3) + u'|' + QString::number(d->IG.CellLock(1, 3)), narration);
}

void TstDocumentLoader::datesAndVersion_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("next");
    QTest::newRow("version 3") << QVariant(3) << 4;
    // A null of type int, so that the parameter is bound as NULL; with no version to count on
    // from, the next one is 1.
    QTest::newRow("version NULL: the next save writes 1") << QVariant(QMetaType::fromType<int>()) << 1;
}

void TstDocumentLoader::datesAndVersion()
{
    QFETCH(QVariant, stored);
    QFETCH(int, next);
    storeInvoice(220, stored);
    auto d = open(220, false);
    QVERIFY(d->ok);
    QCOMPARE(d->doc->header().version, next);
    QCOMPARE(d->doc->header().docDate, QDate(2026, 4, 1));
    QCOMPARE(d->doc->header().dueDate, QDate(2026, 5, 1));
    // Worked out from the two stored dates: 1 April to 1 May is 30 days.
    QCOMPARE(d->doc->header().creditDays, QStringLiteral("30"));
}

// Line accounts and registers, charge accounts and the header account come
// from the postings; the round-off row and 'A' rows are not read.
void TstDocumentLoader::postings()
{
    storeInvoice(230);
    posting(230, 999, "", 777, "Round Off");
    posting(230, 1, "A", 888, "Adj");
    auto d = open(230, false);
    QVERIFY(d->ok);
    QCOMPARE(d->IG.RowData(1), 401);
    QCOMPARE(d->IG.CellTag(1, 0), QStringLiteral("Goods"));
    QCOMPARE(d->IG.RowData(2), 402);
    QCOMPARE(d->IG.CellTag(2, 0), QStringLiteral("Services"));
    QCOMPARE(d->IC.RowData(2), 333);
    // Charge row 1 has no posting, so it keeps the template's account, which is 0.
    QCOMPARE(d->IC.RowData(1), 0);
    QCOMPARE(d->doc->header().headerAccount.tag, QStringLiteral("12"));

    // Without a header posting (a total of 0) the stored account shows;
    // the type's default only when the header has none either.
    c_.exec(QStringLiteral("DELETE FROM ACCPST WHERE SrNo = 0"));
    auto again = open(230, false);
    QCOMPARE(again->doc->header().headerAccount.tag + u'=' + again->doc->header().headerAccount.text,
             QStringLiteral("12=Acme Traders"));
    // With both the posting and the stored account gone, the default 11 of the type is what is
    // left.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET ACCID = NULL WHERE TABSrNo = 230"));
    auto bare = open(230, false);
    QCOMPARE(bare->doc->header().headerAccount.tag + u'=' + bare->doc->header().headerAccount.text,
             QStringLiteral("11=Cash"));
}

void TstDocumentLoader::deletedMasters_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<int>("chargeRows");
    QTest::newRow("party deleted") << "DELETE FROM TAB_Parties" << 3;
    QTest::newRow("template deleted") << "DELETE FROM TAB_Charges" << 1;
}

// A deleted party or template no longer hides the stored header.
void TstDocumentLoader::deletedMasters()
{
    // The ids 41 and 31 must survive in the header although the names cannot be found. Without the
    // template the charge grid is down to one empty row; without the party the charges still add
    // up to 840.
    QFETCH(QString, removed);
    QFETCH(int, chargeRows);
    storeInvoice(240);
    c_.exec(removed);
    auto d = open(240, false);
    QVERIFY(d->ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    const DocumentHeader& h = d->doc->header();
    QCOMPARE(d->number.no, 15);
    QCOMPARE(h.docDate, QDate(2026, 4, 1));
    QCOMPARE(h.party.tag, QStringLiteral("41"));
    QCOMPARE(h.version, 3);
    QCOMPARE(h.chargeTmpl.tag, QStringLiteral("31"));
    QCOMPARE(d->IG.Rows(), 3);
    QCOMPARE(d->IC.Rows(), chargeRows);
    if (chargeRows == 1) {
        QCOMPARE(d->IC.CellTag(1, 1), QString());
        QCOMPARE(h.chargeTmpl.text, QString());
    } else {
        QCOMPARE(h.party.text, QString());
        QCOMPARE(h.grandTotal, QStringLiteral("840.00"));
    }
}

void TstDocumentLoader::headerGone()
{
    auto d = open(250, false);
    QVERIFY(!d->ok);
    // A missing record is told apart from a read-only one: there is no stored document behind this
    // opening.
    QVERIFY(d->doc->missing());
    QCOMPARE(boxes(), QStringList{QStringLiteral("This record no longer exists.")});
}

// Opened under the sales invoice's right, a purchase invoice's id shows
// nothing of it.
void TstDocumentLoader::documentOfAnotherType()
{
    storeInvoice(250);
    // Just the header changes its type; the lines stay stored as II. The empty first line checked
    // below therefore shows that the load stopped at the header and did not go on to lines that
    // would have matched.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocSName = 'IR' WHERE TABSrNo = 250"));
    auto d = open(250, false);
    QVERIFY(!d->ok);
    QVERIFY(d->doc->missing());
    QCOMPARE(boxes(), QStringList{QStringLiteral("This document belongs to another document type.")});
    QCOMPARE(d->IG.TextMatrix(1, 1), QString());
}

// A load stopped by an error is reported and leaves the document
// read-only: its partial state is never saved over the stored one.
void TstDocumentLoader::stoppedLoadIsReadOnly()
{
    storeInvoice(260);
    // Describes a line column Discount that the load cannot read from the stored lines; the error
    // it causes has to name that column.
    c_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                           "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) "
                           "VALUES ('II', 9, 'Disc', 500, 'Discount', 6, 'AMOUNT', '9', 2, NULL, 0)"));
    auto d = open(260, false);
    // Removed before the checks, since COLProp is not restored by init and the column would stop
    // the loads of later tests too.
    c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'II' AND ColSrNo = 9"));
    QVERIFY(!d->ok);
    QVERIFY(d->doc->readOnly());
    QVERIFY(!d->doc->missing());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(boxes()[0].contains(QStringLiteral("Discount")), qPrintable(boxes()[0]));
    // The header read before the error stays.
    QCOMPARE(d->number.no, 15);

    // A new document whose load fails stays editable.
    env_->sink().clear();
    c_.exec(QStringLiteral("DROP TABLE TAB_Charges"));
    auto fresh = open(261, true);
    // Created again before the checks: init deletes from this table, so without it the tests that
    // follow would fail as well.
    chargesTable();
    QVERIFY(!fresh->ok);
    // Nothing is stored yet under id 261, so there is no saved state that a later save could
    // overwrite.
    QVERIFY(!fresh->doc->readOnly());
    QCOMPARE(env_->sink().boxes.size(), 1);
}

// A template that gained a row in front since the save: said once, and no
// stored value lands in a row of another kind.
void TstDocumentLoader::templateChangedSinceTheSave()
{
    storeInvoice(270);
    // Shifts the template by one: stored row 1 (COLUMNTOTAL) now meets DISC, stored row 2
    // (PERCENTAGE, rate 5) meets GOODS and stored row 3 (GRANDTOTAL) meets VAT. Several rows
    // disagree, yet one message is expected.
    templates_[31].prepend({"DISC", "DISCOUNT#[GOODS]*[DISCRATE]/100", "Disc#", "2", 0, 0});
    auto d = open(270, false);
    QVERIFY(d->ok);
    QCOMPARE(boxes(), QStringList{QStringLiteral("The Charge Template has changed since this document was saved.")});
    QCOMPARE(d->IC.Rows(), 4);
    QCOMPARE(d->IC.TextMatrix(1, 1), QStringLiteral("2.00"));  // the template's, not the stored 0
    QCOMPARE(d->IC.TextMatrix(3, 1), QStringLiteral("4.00"));  // not the stored 5
    QCOMPARE(d->IC.CellTag(3, 2), QStringLiteral("VAT 4%#N(3)"));
    QVERIFY(!d->doc->readOnly());
}

// Supplies main() for this test. The class with Q_OBJECT is declared in a .cpp file, so the
// generated .moc has to be included below it.
QTEST_MAIN(TstDocumentLoader)
#include "tst_documentloader.moc"
