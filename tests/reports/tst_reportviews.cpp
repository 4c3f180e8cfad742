/*
 * Builds one company year in initTestCase through the program's own save routines, then checks the
 * database views against it with literal expected rows, column names and row counts. The test
 * functions after that only read, so they share one fixture and none depends on what another left
 * behind. Most queries are written with bracketed names and pass through mapBrackets before they
 * run, and forms::queryRows turns each result row into one text to compare. Expected figures trace
 * back to the documents saved in initTestCase, so changing an amount, date or document there means
 * recalculating them throughout, including the row counts in reportQueries_data.
 */
#include "AmountSettlement.h"
#include "DocumentLoader.h"
#include "DocumentSave.h"
#include "DocumentView.h"
#include "FormFixture.h"
#include "SavedDocuments.h"
#include "Groups.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "Items.h"
#include "Locations.h"
#include "Numbering.h"
#include "OpeningDocs.h"
#include "Parties.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "PrcCats.h"
#include "RunState.h"
#include "SettingsWindows.h"
#include "SignedInYear.h"
#include "SqlDialect.h"
#include "SqlText.h"
#include "TestEnv.h"
#include "Units.h"
#include "VoucherForm.h"
#include "Vouchers.h"
#include "YearTemplate.h"

#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace ovik;
namespace forms = ovik::test;

namespace {

// The date the session is started with; every document of the fixture is dated before it. The
// report queries use CURRENT_DATE instead, which does not come from here, so no test compares an
// AsOnAge value.
const QDate kToday(2026, 6, 15);

// Filled by position from brace lists, so the order of the fields matters: {"2", "Box", "100"} is
// 2 Box at a rate of 100.
struct Line {
    QString quantity, unit, rate;
};

// The report's query as the compiled reports compose it: a derived table
// with their ordering.
QString wrapped(const QString& query, const QString& ordering)
{
    // The query becomes a derived table, so the ordering can name only columns the query returns,
    // not the tables inside it. "Select * from V_Customers " with " Order by [Customer Name]"
    // gives "Select * from (Select * from V_Customers ) XXXX  Order by [Customer Name]". The alias
    // also keeps the text valid where a derived table must have a name.
    return QStringLiteral("Select * from (") + query + QStringLiteral(") XXXX ") + ordering;
}

}  // namespace

// The views the reports and the quick look read, over a year made as New
// Company makes it, with masters, invoices, a receipt and settlements
// saved through their own logic and windows.
class TstReportViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before all the test functions and cleanupTestCase once after them; if
    // it fails, the test functions are not run.
    void initTestCase();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which then runs once per row. The two names have to change together.
    void viewsHaveTheirColumns_data();
    void viewsHaveTheirColumns();
    void customers();
    void settledOnceNotByTheMirror();
    void dues();
    void lines();
    void headers();
    void documentsView();
    void reportQueries_data();
    void reportQueries();
    void bracketedReservedWord();
    void dateFunctions();

private:
    // A sales invoice of the lines of Bolt, for the party, at the location
    // (0: none), due a month later.
    void invoice(qint64 id, qint64 party, qint64 acc, const QList<Line>& lines, const QDate& date, qint64 location)
    {
        // The 30 days are relied on in dateFunctions: invoice 31 of 2 May falls due on 1 June,
        // hence month 6 and a difference of 30 there.
        save(QStringLiteral("II"), id, party, acc, lines, date, date.addDays(30), location);
    }
    // A document of the trading kind type, due on dueDate (none: as the
    // return's form leaves the due date unticked).
    void save(const QString& type, qint64 id, qint64 party, qint64 acc, const QList<Line>& lines, const QDate& date,
              const QDate& dueDate, qint64 location)
    {
        // Every line is for the one item Bolt; only quantity, unit and rate differ between
        // callers.
        QList<forms::SavedLine> saved;
        for (const Line& l : lines) saved.append({QStringLiteral("Bolt"), kBolt, l.quantity, l.unit, l.rate, 2});
        // A failing QVERIFY2 records the failure and returns from this helper only, so the caller
        // goes on to its next statement. The sink's texts are printed with it to show what was
        // reported during the save.
        QVERIFY2(forms::saveTrading(c_, {.type = type, .id = id, .partyId = party, .accId = acc, .lines = saved, .date = date,
                                         .dueDate = dueDate, .keepDue = false, .location = location}),
                 qPrintable(env_->sink().texts().join(u'|')));
    }
    void receipt(qint64 id, qint64 acc, const QStringList& amounts, const QDate& date)
    {
        QVERIFY2(forms::saveVoucherThroughWindow(c_, QStringLiteral("RCT"), id, acc, amounts, date),
                 qPrintable(env_->sink().texts().join(u'|')));
    }
    // Columns are joined with a bar, a database null reads NULL and an empty text reads as
    // nothing: "42||Bharat Stores|Dealers|NULL|..." has an empty code but a null price category.
    // The two must be kept apart in expected rows.
    QStringList rows(const QString& sql) const { return forms::queryRows(mapBrackets(sql)); }

    static constexpr qint64 kBolt = 7;
    std::unique_ptr<forms::TestEnv> env_;
    DbConn c_;
    // Set from what SaveParty returns, so the account numbers are not fixed in advance; queries
    // and expected rows insert them with arg.
    qint64 acmeAcc_ = 0, bharatAcc_ = 0;
};

void TstReportViews::initTestCase()
{
    // The environment comes first because the connection is opened from it, and it has to outlive
    // that connection.
    env_ = std::make_unique<forms::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    // Copies DocID from the DOCMST rows whose FormType is RCT. With no such row it inserts nothing
    // and raises no error, so those rows have to exist by now.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 4, DocID, '111' "
                           "FROM DOCMST WHERE FormType = 'RCT'"));
    // The session and the window registrations are set up before any document is saved, as the
    // receipt further down goes through its voucher window.
    forms::startSession(c_, kToday);
    vouchers::registerWindows();
    settings::registerWindows();

    // The masters as their dialogs save them.
    masters::SavePrcCat(c_, {.id = 1, .partyType = QStringLiteral("Customer"), .srNo = 1, .name = QStringLiteral("Retail")}, true);
    // The customers below refer to this group by its name, and the customer tree queries join
    // V_Customers.[Group] to Groups.GroupName. A different name on either side would empty those
    // reports.
    masters::SaveGroup(c_, {.id = 7, .mstName = QStringLiteral("Customers"), .name = QStringLiteral("Dealers"), .levelNo = 1, .groupSrNo = 1},
                       true);
    // Nos and Kg come with the year, unrelated.
    masters::SaveUnit(c_, {.id = 3, .unitName = QStringLiteral("Box"), .baseUnit = QStringLiteral("Nos"),
                           .convFactor = *Decimal::parse(QStringLiteral("10"))},
                      true);
    // The year brings location 1 with it.
    masters::SaveLocation(c_, {.id = 2, .name = QStringLiteral("Main Store")}, true);
    masters::ItemDetails bolt;
    bolt.id = kBolt;
    bolt.name = QStringLiteral("Bolt");
    bolt.code = QStringLiteral("B1");
    bolt.sAccId = 2;
    // The unit that BQuantity and BUnit are expressed in. A Box was saved above as 10 Nos, so it
    // converts; Kg has no link to Nos and does not.
    bolt.stockUnit = QStringLiteral("Nos");
    masters::SaveItem(c_, bolt, true, {}, {});
    masters::PartyDetails acme;
    acme.id = 41;
    acme.kind = QStringLiteral("Customer");
    acme.code = QStringLiteral("C1");
    acme.name = QStringLiteral("Acme Traders");
    acme.group = QStringLiteral("Dealers");
    acme.prcCatId = 1;
    acme.credit = true;
    acme.opening = *Decimal::parse(QStringLiteral("300"));
    acmeAcc_ = masters::SaveParty(c_, acme, true, {}, QStringLiteral("Asha"));
    // Code and price category are left unset on purpose for the tests: this customer shows that a
    // view keeps a row whose category is missing, where an inner join would drop it.
    masters::PartyDetails bharat;
    bharat.id = 42;
    bharat.kind = QStringLiteral("Customer");
    bharat.name = QStringLiteral("Bharat Stores");
    bharat.group = QStringLiteral("Dealers");
    bharat.credit = true;
    bharatAcc_ = masters::SaveParty(c_, bharat, true, {}, QStringLiteral("Asha"));
    // Both numbers go into later queries and saves, so the fixture stops here if either party got
    // no account.
    QVERIFY(acmeAcc_ > 0 && bharatAcc_ > 0);

    // Invoice 31 of 500 at the store: 2 Box (20 Nos) and 3 Kg (no relation
    // to Nos); invoice 33 of 80 without a location, settled in full;
    // Bharat's invoice 34 of 120, open, and his return 35 of 10 without a
    // due date. Receipt 32 settles half of 31 and
    // all of 33, as the document adjustment matches them.
    invoice(31, 41, acmeAcc_, {{"2", "Box", "100"}, {"3", "Kg", "100"}}, QDate(2026, 5, 2), 2);
    invoice(33, 41, acmeAcc_, {{"1", "Nos", "80"}}, QDate(2026, 5, 3), 0);
    invoice(34, 42, bharatAcc_, {{"1", "Nos", "120"}}, QDate(2026, 6, 1), 0);
    // The null QDate is the case without a due date that documentsView and dateFunctions look for.
    // Being of type SR, the document moves stock IN and credits the customer.
    save(QStringLiteral("SR"), 35, 42, bharatAcc_, {{"1", "Nos", "10"}}, QDate(2026, 6, 5), QDate(), 0);
    receipt(32, acmeAcc_, {QStringLiteral("250"), QStringLiteral("80")}, QDate(2026, 5, 9));
    using settings::AdjustOpening;
    using settings::AdjustOutcome;
    const Decimal d250 = *Decimal::parse(QStringLiteral("250")), d500 = *Decimal::parse(QStringLiteral("500")),
                  d80 = *Decimal::parse(QStringLiteral("80"));
    // Each pair is a document and its line: receipt line {32, 1} against {31, 0}, where 0 is the
    // invoice's party line. The 500 is the whole bill, so 250 of it stays open; in the next call
    // all three amounts are 80 and nothing stays open.
    QCOMPARE(AdjustOpening(c_, {32, 1}, {31, 0}, d250, d500, d250), AdjustOutcome::Written);
    QCOMPARE(AdjustOpening(c_, {32, 2}, {33, 0}, d80, d80, d80), AdjustOutcome::Written);
    // Two settlements, each stored in both directions, make four rows. The views have to cope with
    // this doubling, so it is confirmed before they are tested.
    QCOMPARE(forms::queryCount(QStringLiteral("SELECT COUNT(*) FROM DOCAccLinks")), 4);
    // The saves must also have raised no message box; if one did, its text is in the failure.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
}

void TstReportViews::cleanupTestCase()
{
    forms::endSession();
    // The settlement functions are installed through free functions and do not belong to the
    // session or the connection, so they are taken out here explicitly. The connection is then
    // released before the environment that opened it.
    documents::installAmountSettlement(nullptr);
    documents::installStockSettlement(nullptr);
    c_ = DbConn();
    env_.reset();
}

void TstReportViews::viewsHaveTheirColumns_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("columns");
    // Splits at a comma followed by a blank, so in the wrapped literals each piece but the last
    // has to end with both. Without them two names would run together into one that no view has.
    // The view's name also serves as the name of the test row.
    auto row = [](const char* view, const QString& columns) {
        QTest::newRow(view) << QString::fromLatin1(view) << columns.split(QStringLiteral(", "));
    };
    row("V_Customers", "TabSrNo, AccID, Customer Code, Customer Name, Group, Contact Person, Billing Address, "
                       "Shipping Address, Telephone Number, Email, Web Site, Price Category, Status, CST No, SST No, "
                       "PAN No, Credit Limit, Credit Days");
    row("DOCs", "TabSrNo, TXNType, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, DocNoSuffixType, "
                "DocNoPrefixType, FDocNo, DocDate, DDocDate, DueDate, DDueDate, PartyType, PartyID, AccID, "
                "ChargeTmplID, DocPrcCatID, ConsineeName, ConsineeAddress, DeliveryTerms, PaymentTerms, DeliveredThru, "
                "Destination, Version, WAmount, DocName, DocNoType, DocNoStart, DocNoRenumber, DocInvSign, DefTmplID, "
                "DocAnCatPrompt, DocPrintSys, DocRptID, DocRptPrmName, DocRptPrmValue, DocEnable, DefAccID");
    row("V_DocAccAdj", "DocID, SrNo, AccID, NarrID, AccSign, Amount, BTotAdjAmount");
    row("V_AccDues", "DocID, AccID, DDocDate, FDocNo, LedgerType, Amount, BTotAdjAmount, BalAmount");
    row("V_Items", "TABSrNo, ItemID, ItemName, NarrType, NarrDesc, PRegCol, Code, SRegCol, ItemCat, CommodityName, "
                   "StockUnit, Status, MinimumQty");
    row("V_DocCOls", "DocID, ItemID, Quantity, Rate, InvSign");
    // "Consinee" is the spelling the item-wise sales query selects by, so view, list and query
    // have to agree on it. Names with blanks are also compared with their letter case.
    row("V_DocumentHeader", "Document ID, Document Type, Transaction Type, Document Short Name, Full Document No, "
                            "Document Date, Consinee Name, Consinee Address, Party Name, Contact Person, "
                            "Billing Address, Shipping Address, CST No, SST No, PAN No, TAN No, ECC No, Credit Limit, "
                            "Credit Days, Amount In Words");
    row("V_DocumentColumnValues", "Document ID, Sr. No., Item ID, Narration, Batch, Quantity, Unit, Rate, Remark, "
                                  "Location, Inventory Sign, BQuantity, BUnit");
}

// Every name a report binds to, spelt as the reports spell it (names with
// blanks keep their letter case on both backends).
void TstReportViews::viewsHaveTheirColumns()
{
    QFETCH(QString, view);
    QFETCH(QStringList, columns);
    // Checked before the columns, so a missing view fails as such and not as a missing first
    // column.
    QVERIFY(c_.dialect().views(c_).contains(view, Qt::CaseInsensitive));
    const QStringList have = c_.dialect().columns(c_, view);
    // Only a missing name fails. Further columns in the view, or another order, pass.
    for (const QString& col : columns) {
        // Group looks like a plain identifier but is a reserved word that mapBrackets puts in
        // quotes, so it is compared with its letter case like the names with blanks. Plain names
        // may differ in case, as TABSrNo and TabSrNo do.
        const bool plain = isPlainIdentifier(col) && col != u"Group";
        QVERIFY2(plain ? have.contains(col, Qt::CaseInsensitive) : have.contains(col),
                 qPrintable(view + QStringLiteral(" lacks ") + col + QStringLiteral(": ") + have.join(u',')));
    }
}

// Both customers; the one without a price list keeps its row, NULL there.
void TstReportViews::customers()
{
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, [Customer Code], [Customer Name], [Group], [Price Category], AccID "
                                 "FROM V_Customers ORDER BY TabSrNo")),
             (QStringList{QStringLiteral("41|C1|Acme Traders|Dealers|Retail|%1").arg(acmeAcc_),
                          QStringLiteral("42||Bharat Stores|Dealers|NULL|%1").arg(bharatAcc_)}));
}

// Each settlement is stored twice, its mirror the other way round: the
// bill counts it once, and so does the line that settled it.
void TstReportViews::settledOnceNotByTheMirror()
{
    QCOMPARE(rows(QStringLiteral("SELECT DocID, SrNo, AccSign, Amount, BTotAdjAmount FROM V_DocAccAdj "
                                 "WHERE AccID = %1 ORDER BY DocID, SrNo").arg(acmeAcc_)),
             (QStringList{"0|0|Dr|300|0", "31|0|Dr|500|250", "32|1|Cr|250|250", "32|2|Cr|80|80", "33|0|Dr|80|80"}));
}

// Open bills: what is left of each header line and opening balance; a
// bill settled in full is gone; lines are no bills, nor is a return's
// credit to the customer.
void TstReportViews::dues()
{
    // Invoice 31 leaves 500 - 250 = 250, while 33 leaves 80 - 80 = 0 and drops out. The opening
    // balance has no document, hence its NULL number. In the date query at the end the comparison
    // is strict, so receipt 32, dated 9 May itself, stays out along with invoice 34 of 1 June.
    QCOMPARE(rows(QStringLiteral("SELECT DocID, FDocNo, LedgerType, Amount, BTotAdjAmount, BalAmount FROM V_AccDues "
                                 "WHERE AccID IN (%1, %2) ORDER BY DocID").arg(acmeAcc_).arg(bharatAcc_)),
             (QStringList{"0|NULL|Customer|300|0|300", "31|31|Customer|500|250|250", "34|34|Customer|120|0|120"}));
    // The receipt's cash line is a header line too, of a cash account.
    QCOMPARE(rows(QStringLiteral("SELECT DocID, LedgerType, BalAmount FROM V_AccDues WHERE AccID = 1")),
             QStringList{"32|Cash|330"});
    // Dates stay dates: they compare as dates on both backends.
    QCOMPARE(rows(QStringLiteral("SELECT DocID FROM V_AccDues WHERE DDocDate < ? ORDER BY DocID")
                      .replace(u'?', sqlDateLiteral(QDate(2026, 5, 9)))),
             QStringList{"31"});
}

// Every line, with its location's name (none: NULL) and its quantity in
// the item's stock unit where its unit converts to it.
void TstReportViews::lines()
{
    // 2 Box times 10 gives 20 Nos. The Kg line has to stay in the result with NULL in both
    // converted columns, and invoice 33, saved with location 0, has to stay with a NULL location.
    QCOMPARE(rows(QStringLiteral("SELECT [Document ID], [Sr. No.], [Item ID], Quantity, Unit, Rate, Location, "
                                 "[Inventory Sign], BQuantity, BUnit FROM V_DocumentColumnValues "
                                 "WHERE [Document ID] IN (31, 33) ORDER BY [Document ID], [Sr. No.]")),
             (QStringList{"31|1|7|2|Box|100|Main Store|OUT|20|Nos", "31|2|7|3|Kg|100|Main Store|OUT|NULL|NULL",
                          "33|1|7|1|Nos|80|NULL|OUT|1|Nos"}));
    QCOMPARE(rows(QStringLiteral("SELECT DocID, ItemID, Quantity, Rate, InvSign FROM V_DocCOls WHERE DocID = 31 ORDER BY SrNo")),
             (QStringList{"31|7|2|100|OUT", "31|7|3|100|OUT"}));
    // Bolt was saved without a commodity, so the view must keep the item and give NULL for the
    // name.
    QCOMPARE(rows(QStringLiteral("SELECT TABSrNo, ItemID, ItemName, NarrType, Code, CommodityName, StockUnit FROM V_Items "
                                 "WHERE ItemID = 7")),
             QStringList{"7|7|Bolt|I|B1|NULL|Nos"});
}

void TstReportViews::headers()
{
    // The full number is compared with the one in DOCs instead of a literal, which keeps the
    // numbering scheme out of this test. The receipt was saved for an account and not for a party,
    // so its row must survive with a NULL party name.
    QCOMPARE(rows(QStringLiteral("SELECT H.[Document ID], H.[Document Type], H.[Transaction Type], H.[Document Short Name], "
                                 "H.[Party Name], CASE WHEN H.[Full Document No] = D.FDocNo THEN 'same' ELSE 'differs' END "
                                 "FROM V_DocumentHeader H INNER JOIN DOCs D ON D.TabSrNo = H.[Document ID] "
                                 "WHERE H.[Document ID] IN (31, 32) ORDER BY H.[Document ID]")),
             (QStringList{"31|II|II|II|Acme Traders|same", "32|RCT|RCT|RCT|NULL|same"}));
}

// The widened header view: a return without a due date has none.
void TstReportViews::documentsView()
{
    // The CASE expressions test only whether a value is there, so neither the date format nor the
    // wording of the amount is fixed here. The receipt does have a due date although the helper
    // passes none, and it has an empty stock sign and no amount in words.
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, CASE WHEN DDueDate IS NULL THEN 'none' ELSE 'due' END, TXNType, DocInvSign, "
                                 "CASE WHEN WAmount IS NULL THEN 'no words' ELSE 'words' END, DocPrintSys, PartyType "
                                 "FROM DOCs WHERE TabSrNo IN (31, 32, 35) ORDER BY TabSrNo")),
             (QStringList{"31|due|II|OUT|words|NULL|NULL", "32|due|RCT||no words|NULL|NULL", "35|none|SR|IN|words|NULL|NULL"}));
}

// Each row holds a query, the ordering put behind it, the columns that must come back and the
// number of rows. The counts follow from the fixture: invoices 31, 33 and 34 have four item lines
// between them, two of them on 31.
void TstReportViews::reportQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("ordering");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("count");
    // Shared by the customer tree and the group-wise list, which look at different columns. The
    // join is on the group's name, so a customer whose group has no row in Groups would not be
    // counted.
    const QString customerTree = QStringLiteral("Select V_Customers.*, Groups.*\r\nfrom V_Customers, Groups\r\n"
                                                "wheRE V_Customers.[Group] = Groups.GroupName");
    QTest::newRow("001 customer list") << "Select * from V_Customers " << " Order by [Customer Name]"
                                       << QStringList{"Customer Code", "Contact Person", "Customer Name", "Group",
                                                      "Billing Address", "Telephone Number", "Email", "Web Site"}
                                       << 2;
    // Three of the four invoice lines: the Kg line has no BUnit and is filtered out. Return 35 is
    // left out by its transaction type.
    QTest::newRow("002 sales statement")
        << "SELECT [Document Date], [Full Document No], V_DocumentColumnValues.[Narration], \r\n"
           "CAST([Quantity] AS DECIMAL(10,2)) as [Quantity], \r\n"
           "[Unit] as [Unit], [Rate], CAST(([Quantity]*[Rate]) AS DECIMAL(10,2)) as [Amount], [Party Name] \r\n"
           "FROM V_DocumentColumnValues, V_DocumentHeader \r\n"
           "wheRE [BUnit] IS NOT NULL AND V_DocumentHeader.[Document ID] = V_DocumentColumnValues.[Document ID] AND\r\n"
           "[Transaction Type]='II'"
        << " Order by [Party Name]"
        << QStringList{"Document Date", "Full Document No", "Narration", "Quantity", "Unit", "Rate", "Amount", "Party Name"}
        << 3;
    QTest::newRow("008 customer tree") << customerTree << " Order By AbsPos, [Customer Name]"
                                       << QStringList{"Customer Name", "Group", "GroupName", "AbsPos", "LevelNo"} << 2;
    // Without a condition on BUnit the Kg line counts too, so all four invoice lines are expected.
    // That also needs DOCHeads to match the type II exactly once, since a second match would
    // double the rows.
    QTest::newRow("009 item-wise sales")
        << "SELECT [V_DocumentHeader].[Document ID], [Document Type], [Document Short Name], [Full Document No], "
           "[Document Date], [Consinee Name], [Consinee Address], [Party Name], [Contact Person], [Billing Address], "
           "[Shipping Address], [CST No], [SST No], [PAN No], [TAN No], [ECC No], [Credit Limit], [Credit Days], "
           "[Transaction Type], [Amount In Words], \r\n"
           "[Sr. No.], [Item ID], [Narration], [Batch], [Quantity], [Unit], [Rate], [Remark], [Location], "
           "[Inventory Sign], [BQuantity], [BUnit], \r\n"
           "[TABSrNo], [ItemName], [NarrType], [NarrDesc], [PRegCol], [Code], [SRegCol], [ItemCat], [CommodityName], "
           "[ItemID], [StockUnit], [Status], [MinimumQty], \r\n"
           "[HeadSrno], [SName], [Name], [Enable], [ImageID],\r\n"
           "(V_DocumentColumnValues.Quantity*V_DocumentColumnValues.Rate) AS Amount\r\n"
           "FROM [V_DocumentColumnValues], [V_DocumentHeader], [V_Items], [DOCHeads]\r\n"
           "wheRE V_DocumentColumnValues.[Item ID]= V_Items.TabsrNo AND\r\n"
           "V_DocumentHeader.[Document ID]= V_DocumentColumnValues.[Document ID] AND\r\n"
           "V_DocumentHeader.[Document Type]= DocHeads.SName AND\r\n"
           "V_DocumentHeader.[Document Type]='II'"
        << " Order By [Party Name], ItemName"
        << QStringList{"Document Date", "Full Document No", "Name", "Location", "Quantity", "Rate", "Unit", "Amount",
                       "Party Name", "ItemName"}
        << 4;
    QTest::newRow("010 group-wise customers") << customerTree + QStringLiteral("\r\n") << " Order By AbsPos, [Customer Name]"
                                              << QStringList{"Customer Code", "Customer Name", "Price Category",
                                                             "Telephone Number", "Status", "GroupName"}
                                              << 2;
    // Invoices 31 and 34 are left. The opening balance of document 0 finds no partner in DOCs, and
    // the receipt's cash line is not of ledger type Customer. The account name is selected twice
    // because the outer ordering asks for Name while the report binds to Party Name.
    QTest::newRow("004 invoice-wise outstanding")
        << "Select Tab_AccMST.Name as Name, DOCs.DocName, DAYSBETWEEN(V_AccDues.DDocDate, CURRENT_DATE) as AsOnAge, \r\n"
           "V_AccDues.DDocDate as [Document Date], V_AccDues.FDocNo as [Document Number], Tab_AccMST.Name as [Party Name], \r\n"
           "CAST(Amount AS DECIMAL(10,2)) as DocAmount, CAST(BTotAdjAmount AS DECIMAL(10,2)) as [Adjusted Amount], "
           "CAST(BalAmount AS DECIMAL(10,2)) as [Outstanding Amount] \r\n"
           "from DOCs, V_AccDues, Tab_AccMST\r\n"
           "wheRE DOCs.TabSrNo= V_AccDues.DocID AND\r\n"
           "V_AccDues.AccID= Tab_AccMST.Tabsrno AND\r\n"
           "V_AccDues.LedgerType= 'Customer' "
        << " Order By Name, AsOnAge Desc"
        << QStringList{"Party Name", "Document Date", "Document Number", "DocName", "DocAmount", "Adjusted Amount",
                       "Outstanding Amount", "AsOnAge"}
        << 2;
    // Settled invoices stay in this one, as nothing filters on the balance: three party lines and
    // four sales lines. The last column, Tab_Parties.Name, is what the outer ordering finds as
    // Name.
    QTest::newRow("006 month-wise sales")
        << "Select DOCs.DocName, \r\nMONTH(DOCs.DDocDate) AS MonthNo, \r\n"
           "DAYSBETWEEN(DOCs.DDocDate, CURRENT_DATE) as AsOnAge, \r\nDOCs.DDocDate as [Document Date], \r\n"
           "DOCs.FDocNo as [Document Number], \r\nTab_AccMST.Name as [Account Name], \r\n"
           "CAST(Amount AS DECIMAL(10,2)) as DocAmount, CAST(BTotAdjAmount AS DECIMAL(10,2)) as [Adjusted Amount], \r\n"
           "CAST(Amount-BTotAdjAmount AS DECIMAL(10,2)) as [Outstanding Amount], \r\nTab_Parties.Name\r\n"
           "from DOCs, V_DocAccAdj, Tab_AccMST, Tab_Parties\r\n"
           "wheRE DOCs.TabSrNo= V_DocAccAdj.DocID AND\r\nV_DocAccAdj.AccID= Tab_AccMST.Tabsrno AND\r\n"
           "DOCs.PartyID= Tab_Parties.TabSrNo AND\r\nDOCs.TXNType= 'II' \r\n"
        << " Order By Name, AsOnAge Desc"
        << QStringList{"Name", "MonthNo", "Document Date", "Document Number", "DocName", "Account Name", "DocAmount",
                       "Adjusted Amount", "AsOnAge"}
        // Each invoice's party line and its sales lines.
        << 7;
    // Party lines of 31 and 34 remain with 250 and 120 open, 33 falls out at zero, and the sales
    // lines have nothing settled against them. The columns of DOCs that share a name with another
    // source get an alias, so that AccID in the derived table means the one of V_DocAccAdj.
    QTest::newRow("007 age-wise dues")
        << "Select MONTH(DDocDate) AS MonthNo, \r\nDAYSBETWEEN(DDocDate, CURRENT_DATE) as AsOnAge, \r\n"
           "[DOCs].[TABSrNo] as DocsTabSrNo, [TXNType], [DocSName], [DocNoPrefix], [DocNo], [DocNoSuffix], "
           "[DocNoSepChar], [DocNoSuffixType], [DocNoPrefixType], [FDocNo], [DocDate], [DDocDate], [DueDate], [DDueDate], "
           "[DOCs].[PartyType] as DocsPartyType, [PartyID], [DOCs].[AccID] as DocsAccID, [ChargeTmplID], [DocPrcCatID], "
           "[ConsineeName], [ConsineeAddress], [DeliveryTerms], [PaymentTerms], [DeliveredThru], [Destination], "
           "[Version], [WAmount], [DocName], [DocNoType], [DocNoStart], [DocNoRenumber], [DocInvSign], [DefTmplID], "
           "[DocAnCatPrompt], [DocPrintSys], [DocRptID], [DocRptPrmName], [DocRptPrmValue], [DocEnable], [DefAccID],\r\n"
           "[DOCID], [SrNo], [V_DocAccAdj].[AccID], [NarrID], [Amount], [AccSign], [BTotAdjAmount],\r\n"
           "TAB_Parties.Name as PartyName, \r\nTAB_AccMst.Name as AccountName, \r\n"
           "(Amount- BTotAdjAmount) as BalanceAmount\r\n"
           "From TAB_Parties, DOCs, TAB_AccMst, V_DocAccAdj\r\n"
           "wheRE DOCs.PartyID= TAB_Parties.TabSrNo AND\r\nV_DocAccAdj.AccID= Tab_AccMST.Tabsrno AND\r\n"
           "DOCs.TabSrNo= V_DocAccAdj.DocID AND\r\nDOCs.TXNType ='II' AND\r\n(Amount- BTotAdjAmount)<>0 "
        << " Order By AsOnAge Desc, PartyName"
        << QStringList{"DDocDate", "FDocNo", "DocName", "AccountName", "Amount", "BTotAdjAmount", "PartyName", "MonthNo"}
        // The two open party lines and the four sales lines.
        << 6;
}

// The compiled reports' queries as the library will run them: written in
// the SQL both backends take, wrapped as a derived table and ordered by
// the names of the views.
void TstReportViews::reportQueries()
{
    QFETCH(QString, query);
    QFETCH(QString, ordering);
    QFETCH(QStringList, columns);
    QFETCH(int, count);
    // The brackets are mapped after wrapping, so that names in the ordering are rewritten the same
    // way as those in the query. Otherwise [Customer Name] would reach the database differently
    // inside and outside the derived table.
    QSqlQuery q = c_.exec(mapBrackets(wrapped(query, ordering)));
    QStringList have;
    // The names are read from the result's description, before stepping to a row, so a query that
    // returns no rows still has its columns checked.
    for (int i = 0; i < q.record().count(); ++i) have << q.record().fieldName(i);
    for (const QString& col : columns)
        QVERIFY2(have.contains(col, Qt::CaseInsensitive), qPrintable(col + QStringLiteral(" not in ") + have.join(u',')));
    int n = 0;
    while (q.next()) ++n;
    // Only the number of rows is compared; their order and values are not, which keeps the result
    // independent of the day the test runs.
    QCOMPARE(n, count);
}

// A bracketed name that is a reserved word stays a name on both backends.
void TstReportViews::bracketedReservedWord()
{
    // Group and Order get quotes and Name loses its brackets, being plain and not reserved. This
    // text is only mapped, not run; the query below runs one with [Group] in its condition.
    QCOMPARE(mapBrackets(QStringLiteral("SELECT [Group], [Order], [Name] FROM V_Customers")),
             QStringLiteral("SELECT \"Group\", \"Order\", Name FROM V_Customers"));
    QCOMPARE(rows(QStringLiteral("SELECT [Customer Name] FROM V_Customers WHERE [Group] = 'Dealers' ORDER BY [Customer Name]")),
             (QStringList{"Acme Traders", "Bharat Stores"}));
}

// The month of a date and the days between two, alike on both backends,
// the times of day aside; no date gives NULL.
void TstReportViews::dateFunctions()
{
    // The count runs from the first date to the second: 2 May to 1 June is 30, and the other way
    // round -30. Return 35 has only its own month, 6, and NULL wherever the missing due date takes
    // part.
    QCOMPARE(rows(QStringLiteral("SELECT MONTH(DDocDate), DAYSBETWEEN(DDocDate, DDueDate), DAYSBETWEEN(DDueDate, DDocDate), "
                                 "MONTH(DDueDate), DAYSBETWEEN(DDocDate, DDueDate) FROM DOCs WHERE TabSrNo IN (31, 35) "
                                 "ORDER BY TabSrNo")),
             (QStringList{"5|30|-30|6|30", "6|NULL|NULL|NULL|NULL"}));
    // The two moments are one minute apart but lie on neighbouring days, 2027 not being a leap
    // year, so the result must be 1 and not 0. Swapped, it must be -1.
    QCOMPARE(rows(QStringLiteral("SELECT DAYSBETWEEN(%1, %2), DAYSBETWEEN(%2, %1), MONTH(%2)")
                      .arg(sqlDateTimeLiteral(QDateTime(QDate(2027, 2, 28), QTime(23, 59))),
                           sqlDateLiteral(QDate(2027, 3, 1)))),
             QStringList{"1|-1|3"});
}

// Supplies main with the application object that the windows used in the fixture need. The class
// with Q_OBJECT is declared in a source file, so its generated moc code has to be included after
// it.
QTEST_MAIN(TstReportViews)
#include "tst_reportviews.moc"
