/*
 * Drives the generic master dialog over a Parts master that init() builds from nothing: the table
 * TAB_Parts, the catalogue entries for its three fields and one stored part, Bolt. The tests open
 * the dialog through open(), put text into the value column of grCustom and click Save or Cancel.
 * They then look at the dialog's result, the message boxes caught by the test environment and the
 * row in the table. In the data-driven tests an empty expected title or message means that the
 * save goes through.
 */
#include "CatalogueBuilder.h"
#include "DbAdmin.h"
#include "Decimal.h"
#include "Grid.h"
#include "TestEnv.h"
#include "dlgMaster.h"

#include <QPushButton>
#include <QtTest>

using namespace ovik;

// The generic master dialog over a fixture master with a required key field.
class TstDlgMaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { env_.reset(); }

    void save_data();
    void save();
    void newAndEditDifferOnlyInFlgAdd();
    void cancelStoresNothing();
    void numberFieldsStoreOnlyWhatTheyHold_data();
    void numberFieldsStoreOnlyWhatTheyHold();

private:
    // Rebuilt by init() and dropped by cleanup(), which Qt Test runs around each data row, so a
    // dropped table or a caught message box never reaches the next case.
    std::unique_ptr<test::TestEnv> env_;
    // The id, table name and add flag are set before Form_Load(), which fills the grid from them.
    // The dialog is shown so that isVisible() can later tell a refused save from a closed dialog.
    std::unique_ptr<dlgMaster> open(qint32 id, bool add)
    {
        auto d = std::make_unique<dlgMaster>();
        d->strMSTSrNo = id;
        d->strTabName = QStringLiteral("Parts");
        d->flgAdd = add;
        d->Form_Load();
        d->show();
        return d;
    }
    QString stored(qint32 id) const
    {
        return cnCompany().scalar(QStringLiteral("SELECT Name FROM TAB_Parts WHERE TabSrNo = ?"), {id}).toString();
    }
};

void TstDlgMaster::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    test::CatalogueBuilder b(c);
    b.recordTable(QStringLiteral("Parts"),
                  {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Qty int"), QStringLiteral("Weight decimal(19,4)")});
    // Name is the only required and key field, which the empty and duplicate cases rely on. In the
    // grid Name is row 0, Qty row 1 and Weight row 2.
    b.field({.id = 1, .tab = "Parts", .name = "Name", .type = "TEXT", .caption = "Part Name", .required = true, .pkey = true});
    b.field({.id = 2, .tab = "Parts", .name = "Qty", .type = "INT"});
    b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), 1, 1);
    b.field({.id = 3, .tab = "Parts", .name = "Weight", .type = "DECIMAL"});
    b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), 2, 2);
    b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), 3, 3);
    // Id 1 is taken by this row, so the tests that save a new part use id 2. Its name is also what
    // the duplicate case collides with.
    c.exec(QStringLiteral("INSERT INTO TAB_Parts (TabSrNo, Name, Qty) VALUES (1, 'Bolt', 5)"));
}

void TstDlgMaster::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("breakQty");
    QTest::addColumn<QString>("title");  // "" : saved and closed
    QTest::newRow("stored") << "Washer" << false << "";
    QTest::newRow("empty required field") << "" << false << "Empty Field.";
    QTest::newRow("duplicate") << "Bolt" << false << "Dulicate Entry.";
    QTest::newRow("a field that fails to store") << "Washer" << true << "Ovik 2.0 - Error No.= ";
}

void TstDlgMaster::save()
{
    QFETCH(QString, name);
    QFETCH(bool, breakQty);
    QFETCH(QString, title);
    if (breakQty) {
        // The second field's column is gone: its write fails after the first.
        DbAdmin::executeDdl(cnCompany(), QStringLiteral("DROP TABLE TAB_Parts"));
        // The name can still be written here, so a count of zero afterwards shows that the failed
        // save left no half-filled row behind.
        DbAdmin::executeDdl(cnCompany(), QStringLiteral("CREATE TABLE TAB_Parts (TabSrNo int NOT NULL, Name nvarchar(50))"));
    }
    auto d = open(2, true);
    d->grCustom->setTextMatrix(0, FieldCol::Value, name);
    d->grCustom->setTextMatrix(1, FieldCol::Value, QStringLiteral("7"));
    d->cmdSave->click();
    if (title.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(stored(2), name);
        QVERIFY(env_->sink().boxes.isEmpty());
        return;
    }
    // A QDialog that was never finished already has the result Rejected, so visibility is what
    // proves that it stayed open.
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(!env_->sink().boxes.isEmpty());
    // Compared as a prefix, so whatever follows "Error No.= " is left open.
    QVERIFY(env_->sink().boxes[0].title.startsWith(title));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts WHERE TabSrNo = 2")).toInt(), 0);
    // The values stay as typed; an empty required field has the grid on its row.
    QCOMPARE(d->grCustom->TextMatrix(0, FieldCol::Value), name);
    if (name.isEmpty()) QCOMPARE(d->grCustom->currentRow(), 0);
}

// Both dialogs get id 1, which exists. Opened as new the grid is blank, opened for editing it
// holds the stored values.
void TstDlgMaster::newAndEditDifferOnlyInFlgAdd()
{
    auto add = open(1, true);
    QCOMPARE(add->grCustom->TextMatrix(0, FieldCol::Value), QString());
    auto edit = open(1, false);
    QCOMPARE(edit->grCustom->TextMatrix(0, FieldCol::Value), QStringLiteral("Bolt"));
    QCOMPARE(edit->grCustom->TextMatrix(1, FieldCol::Value), QStringLiteral("5"));
    edit->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral("Bolts"));
    edit->cmdSave->click();
    QCOMPARE(edit->result(), int(QDialog::Accepted));
    QCOMPARE(stored(1), QStringLiteral("Bolts"));
    QCOMPARE(edit->windowTitle(), QStringLiteral("Master"));
}

// Emptying the required name makes Save refuse with one message; Cancel must then close the dialog
// and leave Bolt as it was.
void TstDlgMaster::cancelStoresNothing()
{
    auto d = open(1, false);
    d->grCustom->setTextMatrix(0, FieldCol::Value, QString());
    d->cmdSave->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    d->cmdCancel->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(stored(1), QStringLiteral("Bolt"));
}

// A value put in without the editor, as a pick list's fill puts it: the
// dialog stays open with the message and stores nothing.
void TstDlgMaster::numberFieldsStoreOnlyWhatTheyHold_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");  // "" : stored
    const QString tooLarge = QStringLiteral("The number is too large.");
    QTest::newRow("letters in a whole number") << 1 << "abc" << "Invalid Number";
    QTest::newRow("whole number beyond an int") << 1 << "99999999999" << tooLarge;
    QTest::newRow("letters in a decimal") << 2 << "heavy" << "Invalid Number";
    // decimal(19,4) leaves 19 - 4 = 15 digits before the point; this value has 17.
    QTest::newRow("decimal beyond its precision") << 2 << "12345678901234567" << tooLarge;
    QTest::newRow("decimal beyond a number") << 2 << "1e40" << tooLarge;
    // The upper limit of a 32-bit int, which must still be accepted.
    QTest::newRow("largest whole number") << 1 << "2147483647" << "";
    QTest::newRow("a large decimal") << 2 << "123456789012.25" << "";
}

void TstDlgMaster::numberFieldsStoreOnlyWhatTheyHold()
{
    QFETCH(int, row);
    QFETCH(QString, value);
    QFETCH(QString, message);
    auto d = open(2, true);
    // The required name is filled, so the number is the only reason left to refuse.
    d->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral("Washer"));
    d->grCustom->setTextMatrix(row, FieldCol::Value, value);
    d->cmdSave->click();
    const QString column = row == 1 ? QStringLiteral("Qty") : QStringLiteral("Weight");
    if (message.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(env_->sink().boxes.isEmpty());
        const QVariant v = cnCompany().scalar(QStringLiteral("SELECT %1 FROM TAB_Parts WHERE TabSrNo = 2").arg(column));
        // Read back through Decimal, the value must print as typed: 123456789012.25, without zeros
        // filling up the four decimals of the column.
        QCOMPARE(Decimal::fromVariant(v).toString(), value);
        return;
    }
    QVERIFY(d->isVisible());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, message);
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts WHERE TabSrNo = 2")).toInt(), 0);
    QCOMPARE(d->grCustom->currentRow(), row);
    QCOMPARE(d->grCustom->TextMatrix(row, FieldCol::Value), value);
}

QTEST_MAIN(TstDlgMaster)
#include "tst_dlgmaster.moc"
