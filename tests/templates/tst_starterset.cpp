/*
 * Makes a company year from the template before each test, then reads its tables, copies or edits
 * the starter records through the save functions, or enters an invoice in its real window. The
 * tests share no data, since init() builds the environment and the year and cleanup() takes them
 * down. They do share a set of ids: accounts 1 to 5, units 1 and 2 and charge template 1 are
 * listed in the first test and used as plain numbers in the others. Expected rows are written as
 * text, columns joined by bars.
 */
#include "Accounts.h"
#include "Charges.h"
#include "CompanyConnection.h"
#include "Companies.h"
#include "DocNo.h"
#include "Documents.h"
#include "FinancialYears.h"
#include "FormFixture.h"
#include "Groups.h"
#include "ItemGrid.h"
#include "MasterCommands.h"
#include "MasterDispatch.h"
#include "Masters.h"
#include "NewCompanyYear.h"
#include "Parties.h"
#include "PickBox.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SaveFixture.h"
#include "Session.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Units.h"
#include "YearTemplate.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
namespace forms = ovik::test;
namespace saved = ovik::documents::test;

// A new company's first year, made from the shipped template as New
// Company makes it: what it holds, that the user's own records follow it,
// and that an invoice can be saved on it at once.
class TstStarterSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so the four
    // invoice rows each start on a year of their own.
    void init();
    void cleanup();

    void newYearHoldsTheStarterSet();
    void usersRecordsTakeFreeIdsInTheSameShape();
    void starterRecordsAreTheUsers();
    // Qt Test finds this by its _data ending, runs it first and then calls the test once for each
    // row it adds.
    void invoiceOnTheStandardTemplate_data();
    void invoiceOnTheStandardTemplate();

private:
    QStringList rows(const QString& sql) const { return saved::rowsOf(cnCompany(), sql); }
    // The first row only; value(0) gives an empty text when the query finds nothing.
    QString row(const QString& sql, const QVariantList& binds) const { return saved::rowsOf(cnCompany(), sql, binds).value(0); }
    std::unique_ptr<test::TestEnv> env_;
};

void TstStarterSet::init()
{
    // The environment must exist before the year is made, as its sink is where the messages
    // checked below are collected.
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(test::newCompanyYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders")));
    // The first message's text becomes the failure's text. value(0) is used because the list is
    // empty when all is well, and it then gives a default box.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// Ends the session and takes away whatever pick list a test's windows installed while the
// environment still exists; only then is the environment destroyed.
void TstStarterSet::cleanup()
{
    forms::endSession();
    setFlyListPicker(nullptr);
    env_.reset();
}

void TstStarterSet::newYearHoldsTheStarterSet()
{
    // No WHERE here, so an extra account fails the test as surely as a missing one. The ids matter
    // further down: invoice lines post to 2 or 3, rounding to 4, and the first account a user adds
    // becomes 6.
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, AccGroup "
                                 "FROM TAB_AccMst ORDER BY TabSrNo")),
             (QStringList{"1||Cash|Asset|Cash|N|ACTIVE|Cash-in-Hand", "2||Sales|Liability|Sales Account|N|ACTIVE|Sales Accounts",
                          "3||Purchase|Asset|Purchase Account|N|ACTIVE|Purchase Accounts",
                          "4||Round Off|Asset|Indirect Expense|N|ACTIVE|Indirect Expenses",
                          "5||Discount|Asset|Indirect Expense|N|ACTIVE|Indirect Expenses"}));
    // Each ledger's type is one the year offers, its account type that
    // type's, and its group one of the accounts' groups.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM TAB_AccMst a JOIN LedgerTypes t ON t.LedgerType = a.LedgerType "
                                 "AND t.AccountType = a.AccountType JOIN Groups g ON g.GroupName = a.AccGroup "
                                 "AND g.MSTName = 'Accounts'")),
             QStringList{"5"});
    // (The path as text: a bare number would lose its zeros.)
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, MSTName, GroupName, 'p' || AbsPos, ParentID, LevelNo, GroupSrNo FROM Groups "
                                 "ORDER BY TabSrNo")),
             (QStringList{"1|Accounts|Sundry Debtors|p000001|NULL|1|1", "2|Accounts|Sundry Creditors|p000002|NULL|1|2",
                          "3|Accounts|Cash-in-Hand|p000003|NULL|1|3", "4|Accounts|Sales Accounts|p000004|NULL|1|4",
                          "5|Accounts|Purchase Accounts|p000005|NULL|1|5", "6|Accounts|Indirect Expenses|p000006|NULL|1|6"}));
    // The empty text before the last column is BaseUnitName: both units are BASIC, so neither
    // names a base, and ConvFactor is 0.
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName, ConvFactor FROM TAB_Units "
                                 "ORDER BY TabSrNo")),
             (QStringList{"1|Nos|Numbers|BASIC|NUMBER||0", "2|Kg|Kilograms|BASIC|WEIGHT||0"}));
    // These two names are what the charge rows below carry in RowSRCol and RowPRCol, and what an
    // invoice line carries as its register column.
    QCOMPARE(rows(QStringLiteral("SELECT TaxType, SrNo, ColName, SystemCol, ColumnLink FROM TaxRegisterCols ORDER BY TaxType")),
             (QStringList{"Purchase|1|Purchase|0|NULL", "Sales|1|Sales|0|NULL"}));
    // Both round-off accounts are ledger 4, "Round Off", so sales and purchases post their
    // rounding difference to the same account.
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc FROM TAB_Charges")),
             QStringList{"1|Standard|ACTIVE|4|4"});
    // GOODS totals the Amount column of the lines, and TOTAL takes GOODS by its row name and
    // rounds it to a whole 1: 100.41 becomes 100 and 100.60 becomes 101. Both rows have account 0;
    // the rounding account comes from the template's header.
    QCOMPARE(rows(QStringLiteral("SELECT TmplID, RowSrNo, RowName, RowType, RowMethod, RowRate, RowRoundOffTo, RowRoundOffValue, "
                                 "RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID FROM ChargeTmpls ORDER BY RowSrNo")),
             (QStringList{"1|1|GOODS|COLUMNTOTAL|NONE|0||0|{Amount}|Sales|Purchase|0|0",
                          "1|2|TOTAL|GRANDTOTAL|NONE|0|N|1|[GOODS]|Sales|Purchase|0|0"}));
    // The COLUMNTOTAL totals a column the invoices have.
    QCOMPARE(rows(QStringLiteral("SELECT DocSName FROM COLProp WHERE ColName = 'Amount' AND DocSName IN ('II', 'IR') ORDER BY DocSName")),
             (QStringList{"II", "IR"}));
    // Template 1 is "Standard"; as the default of II and IR it is what a new invoice's window
    // starts with.
    QCOMPARE(rows(QStringLiteral("SELECT DocSName, DefTmplID FROM DOCMST WHERE DefTmplID <> 0 ORDER BY DocSName")),
             (QStringList{"II|1", "IR|1", "PPSP|1", "SPSP|1"}));
    // The pick lists of the account dialog offer them.
    QCOMPARE(rows(QStringLiteral("SELECT GroupName FROM Groups WHERE MSTName = 'Accounts' ORDER BY GroupName")).size(), 6);
}

// What the user makes first through the windows' logic takes the id after
// the starter rows and is stored as the starter row of its kind is.
void TstStarterSet::usersRecordsTakeFreeIdsInTheSameShape()
{
    const DbConn c = cnCompany();
    const QString user = QStringLiteral("Admin");
    for (qint64 starter = 1; starter <= 5; ++starter) {
        // The whole starter record is copied and just its id and name are changed, so any other
        // difference found in the stored row was made by the save.
        masters::AccountDetails a = *masters::ReadAccount(c, starter);
        a.id = modData::ReserveId(c, QStringLiteral("TAB_AccMst"), user);
        // Each pass saves its account before the next reserves an id, so the ids run on: starter 1
        // gives 6, starter 5 gives 10.
        QCOMPARE(a.id, starter + 5);
        a.name += QStringLiteral(" 2");
        masters::SaveAccount(c, a, true, {});
        // Released after the save, so the id is held by the reservation until the row itself holds
        // it.
        modData::ReleaseId(c, QStringLiteral("TAB_AccMst"), a.id);
        // Name is left out of the comparison because the copy's was changed above, "Cash" to "Cash
        // 2".
        const QString shape = QStringLiteral("SELECT Code, AccountType, LedgerType, IsSystemAccount, Status, AccGroup FROM TAB_AccMst "
                                             "WHERE TabSrNo = ?");
        QCOMPARE(row(shape, {a.id}), row(shape, {starter}));
    }
    for (qint64 starter = 1; starter <= 2; ++starter) {
        masters::UnitDetails u = *masters::ReadUnit(c, starter);
        u.id = modData::ReserveId(c, QStringLiteral("TAB_Units"), user);
        // Two starter units, so "Nos2" takes id 3 and "Kg2" id 4.
        QCOMPARE(u.id, starter + 2);
        u.unitName += QStringLiteral("2");
        masters::SaveUnit(c, u, true);
        const QString shape = QStringLiteral("SELECT UnitDispName, UnitType, UnitDim, BaseUnitName, ConvFactor FROM TAB_Units "
                                             "WHERE TabSrNo = ?");
        QCOMPARE(row(shape, {u.id}), row(shape, {starter}));
    }
    // A group placed at the top as the group window places it: its path and
    // number follow the six before it.
    masters::GroupDetails g{modData::ReserveId(c, QStringLiteral("Groups"), user), QStringLiteral("Accounts"),
                            QStringLiteral("Bank Accounts"), 0, 0, 0};
    QCOMPARE(g.id, 7);
    // The group was built with zeros after its name, so the path, level 1 and number 7 read back
    // below are worked out by the save.
    masters::SaveGroup(c, g, true);
    QCOMPARE(row(QStringLiteral("SELECT 'p' || AbsPos, ParentID, LevelNo, GroupSrNo FROM Groups WHERE TabSrNo = ?"), {g.id}),
             QStringLiteral("p000007|NULL|1|7"));
    // A template with the starter's rows, saved through the row dialog's
    // logic, whose formula checks they pass.
    const qint64 t = modData::ReserveId(c, QStringLiteral("TAB_Charges"), user);
    QCOMPARE(t, 2);
    const settings::ChargeTemplate standard = settings::ReadChargeTemplate(c, 1);
    settings::ChargeHeader h = *standard.header;
    h.id = t;
    h.name = QStringLiteral("Counter");
    settings::SaveChargeHeader(c, h, true);
    // Each r is a copy, so standard keeps the rows of template 1. Only the template id changes;
    // row numbers and names stay, which lets the two templates be compared line by line.
    for (settings::ChargeRow r : standard.rows) {
        r.tmplId = t;
        settings::SaveChargeRow(c, r, true, {});
    }
    const QString header = QStringLiteral("SELECT TmplStatus, SaleRoundOffAcc, PurRoundOffAcc FROM TAB_Charges WHERE TabSrNo = ?");
    QCOMPARE(row(header, {t}), row(header, {1}));
    const QString lines = QStringLiteral("SELECT RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, RowRoundOffTo, "
                                         "RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID FROM ChargeTmpls "
                                         "WHERE TmplID = ? ORDER BY RowSrNo");
    // All rows are compared, not just the first as row() would do, so a lost or reordered charge
    // row shows.
    QCOMPARE(saved::rowsOf(c, lines, {t}), saved::rowsOf(c, lines, {1}));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// No starter row is the system's: each may be renamed and deleted.
void TstStarterSet::starterRecordsAreTheUsers()
{
    const DbConn c = cnCompany();
    masters::registerWindows();
    // Account 4 is the one the Standard template rounds to. The template holds its id, not its
    // name, so renaming it leaves that link as it was.
    masters::AccountDetails a = *masters::ReadAccount(c, 4);
    a.name = QStringLiteral("Rounding");
    // The false marks a change to an existing row, where the copies in the test above pass true
    // for a new one.
    masters::SaveAccount(c, a, false, {});
    QCOMPARE(row(QStringLiteral("SELECT Name, IsSystemAccount FROM TAB_AccMst WHERE TabSrNo = ?"), {4}), QStringLiteral("Rounding|N"));
    // "Discount" and, below, "Kg" are deleted because no other starter row refers to them: the
    // template uses account 4, and "Nos" has no base unit.
    QCOMPARE(masters::DeleteMaster(c, QStringLiteral("Admin"), QStringLiteral("Accounts"), 5), masters::DeleteOutcome::Deleted);
    QCOMPARE(masters::DeleteMaster(c, QStringLiteral("Admin"), QStringLiteral("Units"), 2), masters::DeleteOutcome::Deleted);
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM TAB_AccMst")), QStringList{"4"});
    QCOMPARE(rows(QStringLiteral("SELECT UnitName FROM TAB_Units")), QStringList{"Nos"});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    masters::clearDeleteExtras();
}

void TstStarterSet::invoiceOnTheStandardTemplate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QStringList>("postings");  // type|SrNo|side|amount|account|register|sign; the party's account is 6
    // 3 x 33.47 is 100.41 and the party owes 100, so the 0.41 given up is a debit: 100 + 0.41
    // against 100.41. Posting 0 is the party, 1 the line and 999 the rounding.
    QTest::newRow("sale rounded down") << "II" << "3" << "33.47"
                                       << QStringList{"|0|Dr|100|6|Sales|S", "|1|Cr|100.41|2|Sales|S",
                                                      "|999|Dr|0.41|4|Round Off|S"};
    // 2 x 50.30 is 100.60 and the party owes 101, so the 0.40 gained is a credit beside the line's
    // 100.60.
    QTest::newRow("sale rounded up") << "II" << "2" << "50.30"
                                     << QStringList{"|0|Dr|101|6|Sales|S", "|1|Cr|100.6|2|Sales|S", "|999|Cr|0.4|4|Round Off|S"};
    // 4 x 25 is exactly 100; with no difference there must be no posting 999 at all, not one of
    // zero.
    QTest::newRow("sale in whole rupees") << "II" << "4" << "25"
                                          << QStringList{"|0|Dr|100|6|Sales|S", "|1|Cr|100|2|Sales|S"};
    // The same sums as the first row with the sides swapped, the line on ledger 3 and the purchase
    // register.
    QTest::newRow("purchase rounded down") << "IR" << "3" << "33.47"
                                           << QStringList{"|0|Cr|100|6|Purchase|P", "|1|Dr|100.41|3|Purchase|P",
                                                          "|999|Cr|0.41|4|Round Off|P"};
}

// As a new user would: a customer or supplier made, then Transactions,
// the type, New; the invoice starts on "Standard", and its save posts the
// party the rounded total, the line on the starter ledger and the
// difference on "Round Off", balanced.
void TstStarterSet::invoiceOnTheStandardTemplate()
{
    QFETCH(QString, kind);
    QFETCH(QString, qty);
    QFETCH(QString, rate);
    QFETCH(QStringList, postings);
    const DbConn c = cnCompany();
    const bool sale = kind == u"II";
    masters::PartyDetails p;
    p.id = modData::ReserveId(c, QStringLiteral("TAB_Parties"), QStringLiteral("Admin"));
    p.kind = sale ? QStringLiteral("Customer") : QStringLiteral("Supplier");
    p.name = QStringLiteral("Acme Traders");
    p.credit = true;
    p.accGroup = sale ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
    // The save returns the id of the party's account, not of the party: 6, the first after the
    // five starter ledgers. The expected postings count on it.
    QCOMPARE(masters::SaveParty(c, p, true, {}, QStringLiteral("Admin")), 6);

    shell::Session& s = shell::Session::instance();
    s.signIn({3, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    // The menu state is read for user 3 and module 1, so these numbers must match the user signed
    // in and the module chosen.
    s.chooseModule({1, QStringLiteral("Accounts")}, shell::moduleMenuState(c, 3, 1));
    rs().opt.op_var_AutoDateUpdate = false;
    rs().setWorkDate(QDate(2026, 4, 10));
    documents::registerWindows();

    documents::TradeDocForm* f = nullptr;
    ::frmTrans* browser = nullptr;
    // The tie stores the frmII or frmIR pointer as their common base, so the rest of the test
    // serves both kinds.
    if (sale) std::tie(browser, f) = forms::newThroughTheBrowser<documents::frmII>(kind);
    else std::tie(browser, f) = forms::newThroughTheBrowser<documents::frmIR>(kind);
    // Takes the browser over before the first check, because a failed check returns at once and
    // the browser must be deleted then too.
    std::unique_ptr<::frmTrans> closeBrowser(browser);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // Read now, since the window may be gone once the save has closed it.
    const qint64 id = f->docId();
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Standard"));
    // The rows GOODS and TOTAL, already in the charge grid before anything is typed.
    QCOMPARE(f->IC->Rows(), 2);

    // The party and a line as their pick lists leave them.
    f->txtPartyName->setText(p.name);
    // The text is what the box shows; the tag carries the id, here the party's own, while the
    // header account below gets the account's id 6.
    f->txtPartyName->setTag(QString::number(p.id));
    f->txtHeaderAccount->setText(p.name);
    f->txtHeaderAccount->setTag(QStringLiteral("6"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, 1, QStringLiteral("Bolt"));
    IG.setCellTag(1, 1, QStringLiteral("3"));
    // The row's data is the account the line posts to, "Sales" or "Purchase"; the tag of column 0
    // is its register column.
    IG.setRowData(1, sale ? 2 : 3);
    IG.setCellTag(1, 0, sale ? QStringLiteral("Sales") : QStringLiteral("Purchase"));
    // Quantity and rate are given but no amount, so the 100.41 in the postings has to come from
    // the program's own sums.
    IG.setTextMatrix(1, 3, qty);
    IG.setTextMatrix(1, 4, QStringLiteral("Nos"));
    IG.setTextMatrix(1, 5, rate);
    // Turns null by itself when the window is deleted, so the wait below can tell a deleted window
    // from one merely hidden.
    QPointer<documents::TradeDocForm> alive(f);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QTRY_VERIFY(!alive || !alive->isVisible());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));

    QCOMPARE(saved::postingsOf(c, id), postings);
    // Without a WHERE, the single row also shows that the click saved one document and no more.
    QCOMPARE(rows(QStringLiteral("SELECT ChargeTmplID FROM TAB_DOCHdr")), QStringList{"1"});
    Decimal dr, cr;
    QSqlQuery q = c.exec(QStringLiteral("SELECT AccSign, Amount FROM ACCPST WHERE DocID = ?"), {id});
    while (q.next()) (q.value(0).toString() == u"Dr" ? dr : cr) += Decimal::fromVariant(q.value(1));
    // Checks the balance apart from the expected lists; in the first row 100 + 0.41 on the debit
    // side meets 100.41.
    QCOMPARE(dr.toString(), cr.toString());
}

// The macro makes a QApplication, which the windows need; the moc output is included because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstStarterSet)
#include "tst_starterset.moc"
