/*
 * Drives the unit dialog by filling its boxes and clicking its buttons, then checks the messages,
 * the dialog's result and the rows of TAB_Units. The fixture f_ is set up before and torn down
 * after each case and collects the message boxes. Expected ids and counts build on the two units a
 * new year starts with. The later tests leave the dialog out and call ConvertQty(), UnitInUse() or
 * the V_UnitRel view directly, over rows that unit() writes.
 */
#include "BoxRules.h"
#include "MasterDialogFixture.h"
#include "MasterSave.h"
#include "PickBox.h"
#include "Units.h"
#include "dlgUnit.h"

#include <QLineEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

// Qt Test calls init() and cleanup() around each data row. convertQty() relies on it: each of its
// five rows inserts the ids 11 and 12 again.
class TstUnitDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f_.init(); }
    void cleanup() { f_.cleanup(); }

    void requiredBoxes_data();
    void requiredBoxes();
    void newUnitStored();
    void duplicateName_data();
    void duplicateName();
    void renameCarriesReferences();
    void escapeDoesNothing();
    void convertQty_data();
    void convertQty();
    void unitRelationView();
    void usedUnitIsNotDeleted();

private:
    // Writes the row with plain SQL, past the dialog and SaveUnit(), so none of their checks
    // apply. The name serves as display name too; without a base and a factor the unit stands
    // alone with factor 0.
    static void unit(qint64 id, const QString& name, const QString& base = {}, const QString& factor = QStringLiteral("0"))
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName, "
                                        "ConvFactor) VALUES (?, ?, ?, 'BASIC', 'NUMBER', ?, ?)"),
                         {id, name, name, base, factor});
    }
    // Fills the four boxes that Save insists on and leaves base unit and factor as Form_Load() set
    // them, so it is called after Form_Load(). The display name differs from the name, which would
    // expose the two columns being swapped.
    static void fill(dlgUnit& d, const QString& name)
    {
        d.txtUnitName->setText(name);
        d.txtDiaplayName->setText(name + QStringLiteral(" shown"));
        d.txtDimension->setText(QStringLiteral("NUMBER"));
        d.txtType->setText(QStringLiteral("BASIC"));
    }
    MasterDialogFixture f_;
};

void TstUnitDialog::requiredBoxes_data()
{
    QTest::addColumn<QStringList>("boxes");  // name, display, dimension, type
    QTest::addColumn<QString>("message");
    // Both names are empty but one message is expected: the check stops at the unit name.
    QTest::newRow("both names empty") << QStringList{"", "", "NUMBER", "BASIC"} << "Unit Name can not be empty.";
    QTest::newRow("display") << QStringList{"Gm", "", "NUMBER", "BASIC"} << "Display Name can not be empty.";
    QTest::newRow("dimension") << QStringList{"Gm", "Gram", "", "BASIC"} << "Dimension can not be empty.";
    QTest::newRow("type") << QStringList{"Gm", "Gram", "WEIGHT", ""} << "Type can not be empty.";
}

void TstUnitDialog::requiredBoxes()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    // A new year holds the units "Nos" and "Kg": the next id is 3.
    const int starter = MasterDialogFixture::count(QStringLiteral("TAB_Units"));
    dlgUnit d;
    d.strMSTSrNo = 3;
    d.Form_Load();
    d.txtUnitName->setText(boxes[0]);
    d.txtDiaplayName->setText(boxes[1]);
    d.txtDimension->setText(boxes[2]);
    d.txtType->setText(boxes[3]);
    d.cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{message});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Empty Field."));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Units")), starter);
    QVERIFY(d.result() != QDialog::Accepted);
}

void TstUnitDialog::newUnitStored()
{
    dlgUnit d;
    // Id 5 leaves 3 and 4 unused: the dialog stores the id it is given and does not work out its
    // own.
    d.strMSTSrNo = 5;
    d.Form_Load();
    QCOMPARE(d.txtConvFactor->text(), QStringLiteral("0.0000"));
    fill(d, QStringLiteral("Box"));
    d.txtBaseUnit->setText(QStringLiteral("Pcs"));
    // The box takes and shows grouped text with four decimals; the comma has to be dropped on the
    // way to the database, where 1000.5 is expected.
    d.txtConvFactor->setText(QStringLiteral("1,000.5000"));
    d.cmdSave->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName FROM TAB_Units "
                                                       "WHERE TabSrNo = 5")),
             QStringLiteral("Box|Box shown|BASIC|NUMBER|Pcs"));
    QCOMPARE(Decimal::fromVariant(cnCompany().scalar(QStringLiteral("SELECT ConvFactor FROM TAB_Units WHERE TabSrNo = 5"))),
             Decimal::parse(u"1000.5").value());
    // Edited and saved unchanged: no duplicate of itself.
    dlgUnit e;
    e.strMSTSrNo = 5;
    e.flgAdd = false;
    e.Form_Load();
    QCOMPARE(e.txtConvFactor->text(), QStringLiteral("1,000.5000"));
    e.cmdSave->click();
    QCOMPARE(e.result(), int(QDialog::Accepted));
    QVERIFY(f_.sink().boxes.isEmpty());
}

void TstUnitDialog::duplicateName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("same") << "Kg";
    // Names are compared without regard to case: "KG" clashes with the stored "Kg".
    QTest::newRow("other case") << "KG";
}

void TstUnitDialog::duplicateName()
{
    QFETCH(QString, name);
    // "Kg" is a unit of the new year.
    dlgUnit d;
    d.strMSTSrNo = 3;
    d.Form_Load();
    fill(d, name);
    d.cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Unit already exists.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Units")), 2);
    // The logic refuses it as well, whoever calls it.
    UnitDetails u{3, name, name, QStringLiteral("BASIC"), QStringLiteral("NUMBER"), {}, Decimal()};
    // Called without the dialog, the same rule shows as a SaveRefused exception in place of a
    // message box.
    QVERIFY_THROWS_EXCEPTION(SaveRefused, SaveUnit(cnCompany(), u, true));
}

// Renames unit 11 from "Pcs" to "Pieces" in the dialog and reads back the tables that refer to a
// unit by its name. They hold the text and not the id, so a table the rename skipped would keep
// pointing to "Pcs".
void TstUnitDialog::renameCarriesReferences()
{
    unit(11, QStringLiteral("Pcs"));
    unit(12, QStringLiteral("Box"), QStringLiteral("Pcs"), QStringLiteral("12"));
    // Lower case 'pcs' must be found as well, and comes out as "Pieces".
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) VALUES (7, 7, 'pcs', 0)"));
    cnCompany().exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES (7, 1, 'Pcs', 3, '')"));
    // Documents, their settlements and the bills of material name it too:
    // the rename carries them, so no document names a unit that is gone.
    cnCompany().exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Quantity, Unit) VALUES "
                                    "('II', 5, 1, 7, 'Bolt', 2, 'Pcs'), ('II', 5, 2, 7, 'Bolt', 1, 'Box')"));
    cnCompany().exec(QStringLiteral("INSERT INTO DOCLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, ItemID, Quantity, Unit) VALUES "
                                    "(6, 1, 5, 1, 7, 2, 'Pcs')"));
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_BOMDET (TabSrNo, BOMID, InvSign, DetSrNo, ItemID, Quantity, Unit) VALUES "
                                    "(1, 1, 'OUT', 1, 7, 4, 'Pcs')"));
    dlgUnit d;
    d.strMSTSrNo = 11;
    d.flgAdd = false;
    d.Form_Load();
    d.txtUnitName->setText(QStringLiteral("Pieces"));
    d.cmdSave->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Stockunit FROM TAB_ItemMST")), QStringLiteral("Pieces"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT UnitName FROM ITEMRates")), QStringLiteral("Pieces"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT BaseUnitName FROM TAB_Units WHERE TabSrNo = 12")), QStringLiteral("Pieces"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Unit FROM ColVals WHERE SrNo = 1")), QStringLiteral("Pieces"));
    // The second line is in "Box" and must stay so; an update without a condition on the old name
    // would change it.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Unit FROM ColVals WHERE SrNo = 2")), QStringLiteral("Box"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Unit FROM DOCLinks")), QStringLiteral("Pieces"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Unit FROM TAB_BOMDET")), QStringLiteral("Pieces"));
}

void TstUnitDialog::escapeDoesNothing()
{
    const int starter = MasterDialogFixture::count(QStringLiteral("TAB_Units"));
    dlgUnit d;
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    // Called through QDialog, where reject() is public and virtual, so the dialog's own override
    // runs whatever access it declares.
    static_cast<QDialog&>(d).reject();
    QVERIFY(d.isVisible());
    d.cmdCancel->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Units")), starter);
}

void TstUnitDialog::convertQty_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("to the base") << "2" << "Box" << "Pcs" << "24";
    // 1 / 12 = 0.08333..., rounded to the four places the test asks for.
    QTest::newRow("from the base") << "1" << "Pcs" << "Box" << "0.0833";
    QTest::newRow("from the base, exact") << "6" << "pcs" << "box" << "0.5";
    QTest::newRow("itself") << "3.5" << "Box" << "Box" << "3.5";
    // Units without a relation give 0, not an error.
    QTest::newRow("no relation") << "1" << "Kg" << "Pcs" << "0";
}

void TstUnitDialog::convertQty()
{
    QFETCH(QString, qty);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    unit(11, QStringLiteral("Pcs"));
    unit(12, QStringLiteral("Box"), QStringLiteral("Pcs"), QStringLiteral("12"));
    // "Kg" is the new year's, of no base.
    QCOMPARE(ConvertQty(cnCompany(), Decimal::parse(qty).value(), from, to, 4).toString(), expected);
}

void TstUnitDialog::unitRelationView()
{
    unit(11, QStringLiteral("Pcs"));
    unit(12, QStringLiteral("Box"), QStringLiteral("Pcs"), QStringLiteral("12"));
    // The new year's "Kg" given a base without a factor.
    cnCompany().exec(QStringLiteral("UPDATE TAB_Units SET BaseUnitName = 'Pcs', ConvFactor = 0 WHERE UnitName = 'Kg'"));
    QStringList rows;
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT BUnit, CUnit, CFactor FROM V_UnitRel ORDER BY BUnit, CUnit"));
    // Rounded to four places, so that 1/12 compares equal however many digits the database
    // returns.
    while (q.next())
        rows << q.value(0).toString() + u'>' + q.value(1).toString() + u'=' + Decimal::fromVariant(q.value(2)).round(4).toString();
    // Four units give four rows to themselves, and "Box" of 12 "Pcs" gives one row each way. "Kg"
    // has a base but factor 0, so it gets no row to "Pcs" and none back, which would need a
    // division by 0.
    QCOMPARE(rows, (QStringList{"Box>Box=1", "Box>Pcs=12", "Kg>Kg=1", "Nos>Nos=1", "Pcs>Box=0.0833", "Pcs>Pcs=1"}));
}

void TstUnitDialog::usedUnitIsNotDeleted()
{
    unit(11, QStringLiteral("Pcs"));
    // "Kg" (2) is the new year's.
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) VALUES (7, 7, 'PCS', 0)"));
    // The item holds 'PCS' and the unit is "Pcs": use is found by name, ignoring case.
    QVERIFY(UnitInUse(cnCompany(), 11));
    QVERIFY(!UnitInUse(cnCompany(), 2));
}

QTEST_MAIN(TstUnitDialog)
#include "tst_unitdialog.moc"
