/*
 * Tests the dialogs for vehicles and MDNs, which share the base dlgMeterMaster, against a company
 * database. open() prepares a dialog, the test fills boxes, calls rules->leave() in place of
 * moving the focus, and clicks Save; then messages, dialog state and stored rows are checked.
 * init() adds party 3, which the tests use as owner. The last test goes through sign-in, locks and
 * NewVehicleFromForm(), so cleanup() also resets state that outlives a single test.
 */
#include "CatalogueBuilder.h"
#include "BoxRules.h"
#include "DbAdmin.h"
#include "Grid.h"
#include "MasterDialogFixture.h"
#include "MasterDispatch.h"
#include "Masters.h"
#include "MenuCatalogue.h"
#include "PickBox.h"
#include "dlgVehicle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ovik;
using namespace ovik::masters;

class TstVehicleDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void numberTrimmedAndUpperCased();
    void emptyNumberLooksNothingUp();
    void switchToStoredNumber_data();
    void switchToStoredNumber();
    void requiredBoxes_data();
    void requiredBoxes();
    void mdnWithoutOwner();
    void duplicateNumberRefused();
    void ownerPickedWithAddress();
    void customValueKeptAsTyped_data();
    void customValueKeptAsTyped();
    void newVehicleFromForm();

private:
    // The id and the mode are set before Form_Load(), which prepares the dialog from them. The
    // caller owns the dialog, and several tests close it at the end of an inner block before they
    // check what Save left behind.
    template <class D>
    static std::unique_ptr<D> open(qint64 id, bool add)
    {
        auto d = std::make_unique<D>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    MasterDialogFixture f_;
};

void TstVehicleDialog::init()
{
    f_.init();
    const DbConn c = cnCompany();
    // The parties' table, where the year has none of its own yet.
    if (!c.dialect().tables(c).contains(QStringLiteral("TAB_Parties"), Qt::CaseInsensitive))
        DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE TAB_Parties (TabSrNo int NOT NULL, PartyType nvarchar(1) NOT NULL, "
                                              "Name nvarchar(50) NOT NULL, BAddress nvarchar(255))"));
    c.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (3, 'C', 'Ravi Transport', 'Ring Road')"));
}

// The window registry and the session are single instances for the whole process. Without this,
// the sign-in of newVehicleFromForm() would still hold in a test that runs after it.
void TstVehicleDialog::cleanup()
{
    shell::WindowRegistry::instance().clear();
    clearDeleteExtras();
    shell::Session::instance().signOut();
    f_.cleanup();
}

void TstVehicleDialog::numberTrimmedAndUpperCased()
{
    auto d = open<dlgVehicle>(1, true);
    d->txtVehicleNo->setText(QStringLiteral(" ab 12 "));
    d->rules->leave(d->txtVehicleNo);
    // The outer spaces go and the one inside stays.
    QCOMPARE(d->txtVehicleNo->text(), QStringLiteral("AB 12"));
}

void TstVehicleDialog::emptyNumberLooksNothingUp()
{
    // A stored row with an empty number would match a lookup of the empty box. The dialog must
    // still be adding id 1 afterwards and not have moved to row 2.
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (2, '', 3)"));
    auto d = open<dlgVehicle>(1, true);
    d->rules->leave(d->txtVehicleNo);
    QCOMPARE(d->strMSTSrNo, 1);
    QVERIFY(d->flgAdd);
}

void TstVehicleDialog::switchToStoredNumber_data()
{
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<QString>("caption");
    QTest::newRow("vehicle") << true << "(Vehicle already Exists.) Editing Record to Vehicle...";
    // The MDN dialog moves to the stored record too but leaves the caption as it was.
    QTest::newRow("MDN") << false << "Adding record to MDN...";
}

void TstVehicleDialog::switchToStoredNumber()
{
    QFETCH(bool, vehicle);
    QFETCH(QString, caption);
    const QString table = vehicle ? QStringLiteral("TAB_Vehicles (TabSrNo, VehicleNo, OwnerID, VehicleType)")
                                  : QStringLiteral("TAB_MDNs (TabSrNo, MDNNo, OwnerID, MDNType)");
    cnCompany().exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES (2, 'KA 01 X', 3, 'Truck')"));
    {
        std::unique_ptr<dlgMeterMaster> d;
        if (vehicle) d = open<dlgVehicle>(9, true);
        else d = open<dlgMDN>(9, true);
        d->setWindowTitle(vehicle ? QStringLiteral("Adding record to Vehicle...") : QStringLiteral("Adding record to MDN..."));
        // Typed in lower case: the stored 'KA 01 X' has to be found all the same.
        d->txtNumber->setText(QStringLiteral("ka 01 x"));
        d->rules->leave(d->txtNumber);
        // The dialog was adding id 9 and now edits row 2, so Save below updates that row. The
        // count of 1 after the block shows that no second one was added.
        QCOMPARE(d->strMSTSrNo, 2);
        QCOMPARE(d->windowTitle(), caption);
        QCOMPARE(d->txtOwnerName->text(), QStringLiteral("Ravi Transport"));
        QCOMPARE(d->txtOwnerAddress->toPlainText(), QStringLiteral("Ring Road"));
        QCOMPARE(d->txtType->text(), QStringLiteral("Truck"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::count(vehicle ? QStringLiteral("TAB_Vehicles") : QStringLiteral("TAB_MDNs")), 1);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

void TstVehicleDialog::requiredBoxes_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no number") << "" << "Vehicle number can not be empty." << "txtVehicleNo";
    QTest::newRow("no owner") << "AB 12" << "Owner Name can not be empty." << "txtOwnerName";
}

void TstVehicleDialog::requiredBoxes()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    auto d = open<dlgVehicle>(1, true);
    d->show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // dialog is shown and activated before the focus is read.
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->txtVehicleNo->setText(number);
    // Starting from the second tab shows that the refusal turns back to the tab with the empty
    // box; a box on a hidden page can't take the focus.
    d->TabStrip->setCurrentIndex(1);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{message});
    QCOMPARE(d->TabStrip->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Vehicles")), 0);
}

void TstVehicleDialog::mdnWithoutOwner()
{
    auto d = open<dlgMDN>(1, true);
    // leave() is not called here: Save by itself turns "mdn-7" into "MDN-7". An MDN may lack an
    // owner, and 0 is stored for it.
    d->txtMDNNo->setText(QStringLiteral("mdn-7"));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT MDNNo, OwnerID FROM TAB_MDNs WHERE TabSrNo = 1")), QStringLiteral("MDN-7|0"));
}

void TstVehicleDialog::duplicateNumberRefused()
{
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (2, 'O''K 1', 3)"));
    auto d = open<dlgVehicle>(1, true);
    // The apostrophe has to reach the query as data; the stored number is O'K 1, its quote doubled
    // for SQL above.
    d->txtVehicleNo->setText(QStringLiteral("o'k 1"));
    // The tag holds the owner's id. It is enough for Save; the text may stay empty, as
    // customValueKeptAsTyped() shows with a save that succeeds.
    d->txtOwnerName->setTag(QStringLiteral("3"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Vehicle No. already exists.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Vehicles")), 1);
}

void TstVehicleDialog::ownerPickedWithAddress()
{
    {
        auto d = open<dlgVehicle>(1, true);
        d->txtVehicleNo->setText(QStringLiteral("AB 12"));
        // The fixture's picker answers with this key and text in place of a list window. The
        // address isn't part of the answer, so the dialog has to read it from the party with id 3.
        f_.picker.key = QStringLiteral("3");
        f_.picker.text = QStringLiteral("Ravi Transport");
        emit d->txtOwnerName->listDemanded();
        QCOMPARE(d->txtOwnerName->Tag(), QStringLiteral("3"));
        QCOMPARE(d->txtOwnerAddress->toPlainText(), QStringLiteral("Ring Road"));
        // Ctrl+Delete takes no owner away.
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QTest::keyClick(d->txtOwnerName, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(d->txtOwnerName->text(), QStringLiteral("Ravi Transport"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT VehicleNo, OwnerID FROM TAB_Vehicles")), QStringLiteral("AB 12|3"));
}

void TstVehicleDialog::customValueKeptAsTyped_data()
{
    QTest::addColumn<bool>("vehicle");
    QTest::addColumn<QString>("stored");
    QTest::newRow("vehicle: as typed") << true << " blue ";
    QTest::newRow("MDN: trimmed") << false << "blue";
}

void TstVehicleDialog::customValueKeptAsTyped()
{
    QFETCH(bool, vehicle);
    QFETCH(QString, stored);
    const QString tab = vehicle ? QStringLiteral("Vehicles") : QStringLiteral("MDNs");
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("ALTER TABLE TAB_%1 ADD Colour nvarchar(20)").arg(tab));
    test::CatalogueBuilder(cnCompany()).customField(9001, tab, QStringLiteral("Colour"), 20, tab);
    // The field list is cached; without this the dialog could miss the new column, and grCustom
    // would have no row for it.
    modData::InvalidateFieldCache();
    {
        std::unique_ptr<dlgMeterMaster> d;
        if (vehicle) d = open<dlgVehicle>(1, true);
        else d = open<dlgMDN>(1, true);
        d->txtNumber->setText(QStringLiteral("AB 12"));
        d->txtOwnerName->setTag(QStringLiteral("3"));
        d->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral(" blue "));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Colour FROM TAB_") + tab), stored);
}

void TstVehicleDialog::newVehicleFromForm()
{
    masters::registerWindows();
    const DbConn c = cnCompany();
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, 8, '111')"));
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    modData::SetStstUser(QStringLiteral("Admin"), 1);
    // Row 4 makes 5 the next id, which the lock and the stored row show.
    c.exec(QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID) VALUES (4, 'OLD 1', 3)"));
    QString shown, lock;
    // Takes the place of running the dialog, which would wait for a user. The lock is read in here
    // because it exists while the dialog is open and is gone once NewVehicleFromForm() returns.
    shell::setDialogRunner([&](QDialog& dlg) {
        auto& d = static_cast<dlgVehicle&>(dlg);
        shown = d.txtVehicleNo->text();
        lock = MasterDialogFixture::rowOf(QStringLiteral("SELECT TabName, TabSrNo FROM TABLOCK"));
        d.txtOwnerName->setTag(QStringLiteral("3"));
        d.cmdSave->click();
        return d.result();
    });
    QVERIFY(NewVehicleFromForm(QStringLiteral("NEW 9")));
    QCOMPARE(shown, QStringLiteral("NEW 9"));
    QCOMPARE(lock, QStringLiteral("Vehicles|5"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, OwnerID FROM TAB_Vehicles WHERE VehicleNo = 'NEW 9'")),
             QStringLiteral("5|3"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

QTEST_MAIN(TstVehicleDialog)
#include "tst_vehicledialog.moc"
