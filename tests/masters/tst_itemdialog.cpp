/*
 * Drives the item dialog directly, with no list window, and checks both what its boxes and grids
 * show and what it writes to the company database. The usual path is to seed rows with item() and
 * rate(), load a dialog through open(), set its widgets, click Save and read the tables back.
 * init() seeds the price categories that decide the rate grids' columns, so cell numbers in the
 * tests depend on it. Message boxes collect in the fixture's sink, where a test can assert their
 * number, title and text.
 */
#include "CatalogueBuilder.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "Items.h"
#include "BoxRules.h"
#include "MasterDialogFixture.h"
#include "MasterSave.h"
#include "PickBox.h"
#include "dlgItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace ovik;
using namespace ovik::masters;

class TstItemDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void newItemWithNameOnly();
    void codeOrNameSwitch_data();
    void codeOrNameSwitch();
    void switchLeavesNothingBehind();
    void switchRefusedWhileLocked();
    void emptyNameOnAnotherTab();
    void customFields();
    void customFieldWithoutColumn();
    void ratesOfTwoUnits();
    void untouchedRateKept();
    void everyStoredUnitShownAndKept();
    void unitTwiceRefused();
    void noCustomerCategory();
    void itemWithoutStockRow();
    void editedItemGone();
    void narrationNameRefused();

private:
    // Items ('I') and narrations ('N') share TAB_NarrMst, and the type tells them apart. An item
    // also gets a TAB_ItemMST row with unit Pcs and minimum 5; a narration gets none.
    static void item(qint64 id, const QString& code, const QString& name, const QString& type = QStringLiteral("I"))
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrDesc, NarrType, Status, SAccID, PAccID) "
                                        "VALUES (?, ?, ?, '', ?, 'ACTIVE', 0, 0)"),
                         {id, code, name, type});
        if (type == QStringLiteral("I"))
            cnCompany().exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) VALUES (?, ?, 'Pcs', 5)"),
                             {id, id});
    }
    // The rate is given as text, so a test fixes its exact decimals, such as 12.3456, with no trip
    // through a double.
    static void rate(qint64 item, qint64 cat, const QString& unit, const QString& r, const QString& flag = {})
    {
        cnCompany().exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES (?, ?, ?, ?, ?)"),
                         {item, cat, unit, r, flag});
    }
    // One line for each stored rate, as category|unit|rate|flag, sorted by unit first: a Box rate
    // of category 4 comes before a Pcs rate of category 1. Going through Decimal makes 4 read "4"
    // whatever scale the column has. An unset flag leaves the line ending in a bar.
    static QStringList rates(qint64 item)
    {
        QStringList out;
        QSqlQuery q = cnCompany().exec(
            QStringLiteral("SELECT PrcCatID, UnitName, Rate, DefaultFlag FROM ITEMRates WHERE ItemID = ? ORDER BY UnitName, PrcCatID"), {item});
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + Decimal::fromVariant(q.value(2)).toString() + u'|' +
                       q.value(3).toString();
        return out;
    }
    // A dialog opened as its opener opens it.
    static std::unique_ptr<dlgItem> open(qint64 id, bool add)
    {
        auto d = std::make_unique<dlgItem>();
        // The id and the add flag must be set before Form_Load(), which fills the dialog from
        // them. No lock is taken here, so a TABLOCK row seen later comes from the dialog or from
        // the test itself.
        d->strMSTSrNo = static_cast<qint32>(id);
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    MasterDialogFixture f_;
};

// Three customer categories (C) and one supplier category (S). In the sales grid column 1 is the
// unit, 2 the default mark, and 3, 4 and 5 are Retail, Trade and Export; in the purchase grid
// column 3 is Local.
void TstItemDialog::init()
{
    f_.init();
    DbConn c = cnCompany();
    for (const auto& [id, type, name] : QList<std::tuple<int, QString, QString>>{
             {1, "C", "Retail"}, {2, "C", "Trade"}, {3, "C", "Export"}, {4, "S", "Local"}})
        c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, ?, ?, ?)"), {id, type, id, name});
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name) VALUES (6, 'S1', 'Sales A/c')"));
}

// A name is enough to save a new item: the other text columns end up empty, the accounts 0, and a
// stock row is still written.
void TstItemDialog::newItemWithNameOnly()
{
    {
        // The inner block destroys the dialog before the tables are read.
        auto d = open(1, true);
        QCOMPARE(d->txtMinimumQty->text(), QStringLiteral("0.0000"));
        QCOMPARE(d->IGS->Rows(), 11);
        // Unit and default mark plus the three customer categories make 5 columns, so the heading
        // in column 4 is the second category.
        QCOMPARE(d->IGS->Cols(), 5);
        QCOMPARE(d->IGS->TextMatrix(0, 4), QStringLiteral("Trade"));
        d->txtItemName->setText(QStringLiteral("Bolt"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Code, ItemName, NarrDesc, ItemCat, SRegCol, PRegCol, NarrType, Status, "
                                                       "SAccID, PAccID FROM TAB_NarrMst WHERE TabSrNo = 1")),
             QStringLiteral("|Bolt|||||I|ACTIVE|0|0"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ItemID, Stockunit FROM TAB_ItemMST")), QStringLiteral("1|"));
    // Compared as a number, so the scale of the stored 0 does not matter.
    QVERIFY(Decimal::fromVariant(cnCompany().scalar(QStringLiteral("SELECT MinimumQty FROM TAB_ItemMST"))).isZero());
    QVERIFY(rates(1).isEmpty());
}

void TstItemDialog::codeOrNameSwitch_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expectedId");  // the id edited afterwards
    QTest::addColumn<QString>("caption");
    // Blanks around the code and its case are ignored: " b-2 " finds B-2.
    QTest::newRow("other's code, other case") << true << " b-2 " << 2 << "(Item Code already Exists.) Editing Record to Item...";
    QTest::newRow("other's name") << false << "NUT" << 2 << "(Item already Exists.) Editing Record to Item...";
    // A record's own code must not count as a duplicate, so the dialog stays on id 1 with its
    // caption unchanged.
    QTest::newRow("own code") << true << "A-1" << 1 << "Editing record from Item...";
    // A narration with the same code is no item to switch to, although it sits in the same table.
    QTest::newRow("a narration's code") << true << "N-1" << 1 << "Editing record from Item...";
}

void TstItemDialog::codeOrNameSwitch()
{
    QFETCH(bool, byCode);
    QFETCH(QString, typed);
    QFETCH(int, expectedId);
    QFETCH(QString, caption);
    item(1, QStringLiteral("A-1"), QStringLiteral("Bolt"));
    item(2, QStringLiteral("B-2"), QStringLiteral("Nut"));
    item(3, QStringLiteral("N-1"), QStringLiteral("Paid by cheque"), QStringLiteral("N"));
    auto d = open(1, false);
    // open() passes no caption, so the test sets one; the rows that expect no switch check that it
    // survives.
    d->setWindowTitle(QStringLiteral("Editing record from Item..."));
    QLineEdit* box = byCode ? d->txtItemCode : d->txtItemName;
    box->setText(typed);
    // setText() moves no focus, so the leave handling is called by hand.
    d->rules->leave(box);
    QCOMPARE(d->strMSTSrNo, expectedId);
    QCOMPARE(d->windowTitle(), caption);
    // After a switch both boxes hold the stored record, including the one just typed in: "NUT"
    // becomes "Nut".
    if (expectedId == 2) {
        QVERIFY(!d->flgAdd);
        QCOMPARE(d->txtItemName->text(), QStringLiteral("Nut"));
        QCOMPARE(d->txtItemCode->text(), QStringLiteral("B-2"));
    }
    QVERIFY(f_.sink().boxes.isEmpty());
}

// Fills in a new item 10, then types the code of item 2. What was entered for 10 must neither show
// nor be saved under 2.
void TstItemDialog::switchLeavesNothingBehind()
{
    item(2, QStringLiteral("B-2"), QStringLiteral("Nut"));
    rate(2, 1, QStringLiteral("Pcs"), QStringLiteral("4"));
    {
        auto d = open(10, true);
        d->txtItemDesc->setPlainText(QStringLiteral("left over"));
        d->txtSalesAcc->setText(QStringLiteral("Sales A/c"));
        d->txtSalesAcc->setTag(QStringLiteral("6"));
        // Item 2 has a single unit, which fills row 1. Row 2 would keep this Box line if the
        // switch loaded the new rows without clearing the old ones.
        d->IGS->setTextMatrix(2, 1, QStringLiteral("Box"));
        d->IGS->setTextMatrix(2, 3, QStringLiteral("9"));
        d->txtItemCode->setText(QStringLiteral("B-2"));
        d->rules->leave(d->txtItemCode);
        QCOMPARE(d->strMSTSrNo, 2);
        QCOMPARE(d->txtItemDesc->toPlainText(), QString());
        // The tag carries the account id, so clearing the text alone would still save account 6.
        QCOMPARE(d->txtSalesAcc->Tag(), QStringLiteral("0"));
        QCOMPARE(d->IGS->TextMatrix(2, 1), QString());
        // The switched-to record is locked while the dialog edits it.
        QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabName, TabSrNo FROM TABLOCK")), QStringLiteral("Items|2"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // Saving right after the switch shows that the leftovers are gone from the stored row too, not
    // just from view.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT NarrDesc, SAccID FROM TAB_NarrMst WHERE TabSrNo = 2")), QStringLiteral("|0"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_NarrMst")), 1);
    // A unit line is stored once for each customer category. The one rate of 4 for category 1
    // therefore grows into three rows, with 0 for the two empty cells.
    QCOMPARE(rates(2), (QStringList{"1|Pcs|4|", "2|Pcs|0|", "3|Pcs|0|"}));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

// Another user holds the lock on item 2. The dialog must stay an add of id 10, empty the code box
// and tell the user once.
void TstItemDialog::switchRefusedWhileLocked()
{
    item(2, QStringLiteral("B-2"), QStringLiteral("Nut"));
    cnCompany().exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Other', 'Items', 2, 'now')"));
    auto d = open(10, true);
    d->txtItemCode->setText(QStringLiteral("b-2"));
    d->rules->leave(d->txtItemCode);
    QCOMPARE(d->strMSTSrNo, 10);
    QVERIFY(d->flgAdd);
    QCOMPARE(d->txtItemCode->text(), QString());
    QCOMPARE(f_.sink().boxes.size(), 1);
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Record Locked."));
}

void TstItemDialog::emptyNameOnAnotherTab()
{
    auto d = open(1, true);
    // Starting on the third tab makes the later check mean something: the refusal itself has to
    // bring the first tab forward.
    d->TabStrip->setCurrentIndex(2);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This field can not be empty.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Empty Field."));
    QCOMPARE(d->TabStrip->currentIndex(), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_NarrMst")), 0);
}

void TstItemDialog::customFields()
{
    // A custom field needs both the real column and its catalogue entry. The field cache is
    // dropped afterwards so that the dialog reads the new definition.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("ALTER TABLE TAB_NarrMst ADD Colour nvarchar(20)"));
    test::CatalogueBuilder(cnCompany()).customField(9001, QStringLiteral("NarrMst"), QStringLiteral("Colour"), 20, QStringLiteral("Items"));
    modData::InvalidateFieldCache();
    {
        auto d = open(1, true);
        QCOMPARE(d->grCustom->TextMatrix(0, FieldCol::FldName), QStringLiteral("Colour"));
        d->txtItemName->setText(QStringLiteral("Bolt"));
        // The blanks around the value are trimmed on save, so "Red" is stored and comes back.
        d->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral(" Red "));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Colour FROM TAB_NarrMst WHERE TabSrNo = 1")), QStringLiteral("Red"));
    auto e = open(1, false);
    QCOMPARE(e->grCustom->TextMatrix(0, FieldCol::Value), QStringLiteral("Red"));
}

// The catalogue names a column that the table does not have, so the save fails in the database.
// One error box is expected and the dialog must not be accepted.
void TstItemDialog::customFieldWithoutColumn()
{
    test::CatalogueBuilder(cnCompany()).customField(9001, QStringLiteral("NarrMst"), QStringLiteral("Colour"), 20, QStringLiteral("Items"));
    modData::InvalidateFieldCache();
    auto d = open(1, true);
    d->txtItemName->setText(QStringLiteral("Bolt"));
    d->IGS->setTextMatrix(1, 1, QStringLiteral("Pcs"));
    // Drops whatever loading may have reported, so the count below covers the save alone.
    f_.sink().clear();
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    // The unit typed above would give rates to write, so three empty tables show that a failed
    // save leaves no part of the item behind.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_NarrMst")), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_ItemMST")), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ITEMRates")), 0);
}

void TstItemDialog::ratesOfTwoUnits()
{
    {
        auto d = open(1, true);
        d->txtItemName->setText(QStringLiteral("Bolt"));
        // The cells go in from column 2: the default mark, then Retail, Trade and Export. The
        // apostrophe in Sq'ft checks that a unit name survives being sent to the database.
        for (const auto& [r, unit, cells] : QList<std::tuple<int, QString, QStringList>>{
                 {1, "Pcs", {"Y", "10", "20", "30.5"}}, {2, "Sq'ft", {"", "120", "", "360"}}}) {
            d->IGS->setTextMatrix(r, 1, unit);
            for (int i = 0; i < cells.size(); ++i) d->IGS->setTextMatrix(r, 2 + i, cells[i]);
        }
        d->IGP->setTextMatrix(1, 1, QStringLiteral("Box"));
        d->IGP->setTextMatrix(1, 3, QStringLiteral("1,250.25"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // The mark Y on the Pcs line is repeated on each of its three rows. The empty Trade cell of
    // Sq'ft is stored as 0, and "1,250.25" loses its grouping comma.
    QCOMPARE(rates(1), (QStringList{"4|Box|1250.25|", "1|Pcs|10|Y", "2|Pcs|20|Y", "3|Pcs|30.5|Y", "1|Sq'ft|120|", "2|Sq'ft|0|",
                                    "3|Sq'ft|360|"}));
    // And back: the same lines come up again.
    auto e = open(1, false);
    QCOMPARE(e->IGS->TextMatrix(1, 1), QStringLiteral("Pcs"));
    QCOMPARE(e->IGS->TextMatrix(1, 2), QStringLiteral("Y"));
    QCOMPARE(e->IGS->TextMatrix(2, 1), QStringLiteral("Sq'ft"));
    QCOMPARE(e->IGP->TextMatrix(1, 3), QStringLiteral("1,250.25"));
}

// The grid shows two decimals but the table may hold more. A cell nobody changed must keep its
// stored value, not the rounded one on display.
void TstItemDialog::untouchedRateKept()
{
    item(1, QStringLiteral("A-1"), QStringLiteral("Bolt"));
    rate(1, 1, QStringLiteral("Pcs"), QStringLiteral("12.3456"));
    rate(1, 2, QStringLiteral("Pcs"), QStringLiteral("7.125"));
    {
        auto d = open(1, false);
        QCOMPARE(d->IGS->TextMatrix(1, 3), QStringLiteral("12.35"));
        d->IGS->setTextMatrix(1, 4, QStringLiteral("8"));
        d->cmdSave->click();
    }
    // Only column 4, Trade, was edited: 7.125 becomes 8 and 12.3456 stays, though it showed as
    // 12.35. Export had no row and gets 0.
    QCOMPARE(rates(1), (QStringList{"1|Pcs|12.3456|", "2|Pcs|8|", "3|Pcs|0|"}));
}

void TstItemDialog::everyStoredUnitShownAndKept()
{
    item(1, QStringLiteral("A-1"), QStringLiteral("Bolt"));
    // The numbers are padded to two digits, U01 to U14, so that sorting by name gives the same
    // order as counting.
    for (int u = 1; u <= 14; ++u) rate(1, 4, QStringLiteral("U%1").arg(u, 2, 10, QChar(u'0')), QString::number(u));
    {
        auto d = open(1, false);
        // Rows() leaves out heading row 0, so the last unit is in row 14. The grid has to grow
        // past the 11 rows a new item's sales grid starts with, or units beyond them would be lost
        // on save.
        QCOMPARE(d->IGP->Rows(), 14);
        QCOMPARE(d->IGP->TextMatrix(14, 1), QStringLiteral("U14"));
        d->cmdSave->click();
    }
    QCOMPARE(rates(1).size(), 14);
}

void TstItemDialog::unitTwiceRefused()
{
    item(1, QStringLiteral("A-1"), QStringLiteral("Bolt"));
    rate(1, 1, QStringLiteral("kg"), QStringLiteral("3"));
    auto d = open(1, false);
    // Units are compared without regard to case, and row 2 stays empty, so the check must look
    // further than the neighbouring row.
    d->IGS->setTextMatrix(3, 1, QStringLiteral("KG"));
    d->txtItemDesc->setPlainText(QStringLiteral("changed"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Unit is entered twice.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(d->TabStrip->currentIndex(), 2);
    QCOMPARE(rates(1), QStringList{"1|kg|3|"});
    // The description changed as well, but the refusal comes before anything is written.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT NarrDesc FROM TAB_NarrMst")), QString());
}

void TstItemDialog::noCustomerCategory()
{
    cnCompany().exec(QStringLiteral("DELETE FROM PrcCats WHERE PartyType = 'C'"));
    {
        auto d = open(1, true);
        // Without a customer category the sales grid still has three columns, and its cells carry
        // a lock.
        QCOMPARE(d->IGS->Cols(), 3);
        QCOMPARE(d->IGS->CellLock(1, 1), 2);
        d->txtItemName->setText(QStringLiteral("Bolt"));
        // Set from code, past the cell lock. Pcs has no customer category to be stored under, so
        // just the supplier's Box rate is expected below.
        d->IGS->setTextMatrix(1, 1, QStringLiteral("Pcs"));
        d->IGP->setTextMatrix(1, 1, QStringLiteral("Box"));
        d->IGP->setTextMatrix(1, 3, QStringLiteral("5"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(rates(1), QStringList{"4|Box|5|"});
}

void TstItemDialog::itemWithoutStockRow()
{
    item(1, QStringLiteral("A-1"), QStringLiteral("Bolt"));
    // Removes the stock row that item() has just made.
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_ItemMST"));
    {
        auto d = open(1, false);
        QCOMPARE(d->txtStockUnit->text(), QString());
        QCOMPARE(d->txtMinimumQty->text(), QStringLiteral("0.0000"));
        d->txtStockUnit->setText(QStringLiteral("Box"));
        d->txtMinimumQty->setText(QStringLiteral("2.5"));
        d->cmdSave->click();
    }
    // The save must insert the missing row rather than update nothing, and give it the item's id
    // in both columns.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, ItemID, Stockunit FROM TAB_ItemMST")), QStringLiteral("1|1|Box"));
}

void TstItemDialog::editedItemGone()
{
    item(1, QStringLiteral("A-1"), QStringLiteral("Bolt"));
    auto d = open(1, false);
    // The item disappears while the dialog is open. The unit typed next would leave orphaned rates
    // if the save went on after finding no record to update.
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_NarrMst"));
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_ItemMST"));
    d->IGS->setTextMatrix(1, 1, QStringLiteral("Pcs"));
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().text.contains(QStringLiteral("This record no longer exists.")));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_ItemMST")), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("ITEMRates")), 0);
}

// Unlike another item's name, a narration's name causes no switch on leaving the box; the clash is
// reported on save, again without regard to case.
void TstItemDialog::narrationNameRefused()
{
    item(3, QStringLiteral("N-1"), QStringLiteral("Paid"), QStringLiteral("N"));
    auto d = open(1, true);
    d->txtItemName->setText(QStringLiteral("PAID"));
    d->rules->leave(d->txtItemName);
    QCOMPARE(d->strMSTSrNo, 1);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Item already exists.")});
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_NarrMst")), 1);
}

// The test class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TstItemDialog)
#include "tst_itemdialog.moc"
