/*
 * Saves price categories through their dialog and checks the stored row, the message shown and the
 * lock afterwards. open() does the whole round: it takes the lock, fills the dialog, clicks Save,
 * cancels if that was refused, and frees the lock. init() puts in two categories, Retail for
 * customers and Local for suppliers, so a new row gets id 3 and an unchanged table counts 2.
 */
#include "Locks.h"
#include "MasterDialogFixture.h"
#include "PrcCats.h"
#include "dlgPrcCat.h"

#include <QLineEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

class TstPrcCatDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        f_.init();
        cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail')"));
        cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (2, 'S', 1, 'Local')"));
    }
    void cleanup() { f_.cleanup(); }

    void save_data();
    void save();
    void firstOfATypeAndOfTheTable();
    void failingCheckStopsTheSave();
    void editOfAGoneCategory();
    void cancelWritesNothing();

private:
    // Plays the list window's opener: lock, members, show, unlock.
    int open(qint64 id, bool add, const QString& type, int order, const QString& name);
    MasterDialogFixture f_;
};

int TstPrcCatDialog::open(qint64 id, bool add, const QString& type, int order, const QString& name)
{
    const QString user = modData::GetStstUser().UserName;
    // Without the lock no dialog is made. The -1 differs from both Accepted and Rejected, so a
    // test that expects a save fails on it.
    if (!modData::LockTab(user, QStringLiteral("PrcCats"), id)) return -1;
    int result;
    {
        // The inner scope destroys the dialog before the lock is given back.
        dlgPrcCat d;
        d.txtPartyType->setText(type);
        d.flgAdd = add;
        d.strMSTSrNo = static_cast<qint32>(id);
        d.txtOrder->setText(QString::number(order));
        d.setWindowTitle(add ? QStringLiteral("Adding Price Category") : QStringLiteral("Editing Price Category"));
        d.Form_Load();
        // The name goes in after the load, so the load cannot overwrite it.
        d.txtCatName->setText(name);
        d.cmdSave->click();
        // Read before Cancel is clicked, so it tells how the save itself ended.
        result = d.result();
        if (result != QDialog::Accepted) d.cmdCancel->click();
    }
    modData::UnLockTab(user, QStringLiteral("PrcCats"), id);
    return result;
}

void TstPrcCatDialog::save_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // "" : saved
    // Names are unique within a party type, without regard to case: Retail is taken for customers,
    // as RETAIL too, but still free for suppliers.
    QTest::newRow("same type") << qint64(3) << true << "Customer" << "Retail" << "Already exists.";
    QTest::newRow("same type, other case") << qint64(3) << true << "Customer" << "RETAIL" << "Already exists.";
    QTest::newRow("other type") << qint64(3) << true << "Supplier" << "Retail" << "";
    // An edit must not clash with its own row.
    QTest::newRow("own name") << qint64(1) << false << "Customer" << "Retail" << "";
    QTest::newRow("blanks") << qint64(3) << true << "Customer" << "   " << "This field can not be empty.";
}

void TstPrcCatDialog::save()
{
    QFETCH(qint64, id);
    QFETCH(bool, add);
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const int before = MasterDialogFixture::count(QStringLiteral("PrcCats"));
    // A new row takes the next serial number of its type; the edit passes 1, which Retail already
    // has.
    const int result = open(id, add, type, add ? NextPrcCatSrNo(cnCompany(), type) : 1, name);
    if (message.isEmpty()) {
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(f_.sink().boxes.isEmpty());
        // The table keeps the first letter of the type, so Supplier and Retail read back as
        // S|Retail.
        QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT PartyType, PrcCatName FROM PrcCats WHERE PrcCatID = ?"), {id}),
                 type.left(1) + u'|' + name.trimmed());
    } else {
        QVERIFY(result != QDialog::Accepted);
        QCOMPARE(f_.messages(), QStringList{message});
        QCOMPARE(MasterDialogFixture::count(QStringLiteral("PrcCats")), before);
    }
    // Checked for saved and refused rows alike: no lock may stay behind.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

void TstPrcCatDialog::firstOfATypeAndOfTheTable()
{
    // Serial numbers run per party type: BOM has no category and starts at 1, Customer has one and
    // goes on with 2.
    QCOMPARE(NextPrcCatSrNo(cnCompany(), QStringLiteral("BOM")), 1);
    QCOMPARE(NextPrcCatSrNo(cnCompany(), QStringLiteral("Customer")), 2);
    cnCompany().exec(QStringLiteral("DELETE FROM PrcCats"));
    QCOMPARE(modData::NextId(cnCompany(), QStringLiteral("PrcCats"), QStringLiteral("PrcCatID")), 1);
    QCOMPARE(open(1, true, QStringLiteral("BOM"), 1, QStringLiteral("Cutting")), int(QDialog::Accepted));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT PrcCatID, PartyType, SrNo, PrcCatName FROM PrcCats")),
             QStringLiteral("1|B|1|Cutting"));
}

void TstPrcCatDialog::failingCheckStopsTheSave()
{
    // The duplicate check fails: reported, and nothing is written after it.
    cnCompany().exec(QStringLiteral("ALTER TABLE PrcCats RENAME TO PrcCatsGone"));
    // The order number is given by hand, since asking for the next one would read the renamed
    // table.
    QVERIFY(open(3, true, QStringLiteral("Customer"), 2, QStringLiteral("Trade")) != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    // The old name is put back so that the count below can read the table.
    cnCompany().exec(QStringLiteral("ALTER TABLE PrcCatsGone RENAME TO PrcCats"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("PrcCats")), 2);
}

void TstPrcCatDialog::editOfAGoneCategory()
{
    // No category has id 9, so the edit finds no row to change; it has to say so and must not
    // insert one.
    QVERIFY(open(9, false, QStringLiteral("Customer"), 1, QStringLiteral("Gone")) != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().text.contains(QStringLiteral("This record no longer exists.")));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("PrcCats")), 2);
}

void TstPrcCatDialog::cancelWritesNothing()
{
    {
        dlgPrcCat d;
        d.txtPartyType->setText(QStringLiteral("Customer"));
        d.strMSTSrNo = 3;
        d.txtCatName->setText(QStringLiteral("Trade"));
        d.show();
        // The call is virtual, so the dialog's own reject() runs even through the base class.
        // QDialog's version would hide the window.
        static_cast<QDialog&>(d).reject();  // no close button: only Cancel closes
        QVERIFY(d.isVisible());
        d.cmdCancel->click();
        QVERIFY(!d.isVisible());
    }
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("PrcCats")), 2);
}

QTEST_MAIN(TstPrcCatDialog)
#include "tst_prccatdialog.moc"
