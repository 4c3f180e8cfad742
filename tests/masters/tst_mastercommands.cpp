/*
 * Tests New, Edit and Delete on master lists from the list window down to the database: which
 * dialog opens and with what, which rights apply, and how record locks, reserved ids and
 * transactions are cleaned up. Every test starts on a fresh environment with a small Parts master
 * and a Kits master that refers to it, then signs in with a grant code. Dialogs never wait for a
 * user: a replaced dialog runner passes them to a function the test can set, or a probe under the
 * same key logs its opening steps.
 */
#include "CatalogueBuilder.h"
#include "Locks.h"
#include "MasterCommands.h"
#include "MasterDialog.h"
#include "MasterDispatch.h"
#include "MasterWindows.h"
#include "Masters.h"
#include "RecordStore.h"
#include "References.h"
#include "RunState.h"
#include "Session.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "frmMaster.h"
#include "dlgMaster.h"
#include "Grid.h"
#include "dlgTabCats.h"
#include "DbAdmin.h"
#include "Catalogue.h"
#include "Messages.h"
#include "OvikError.h"
#include <QLineEdit>

#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace ovik;
using namespace ovik::masters;

namespace {

// A dialog under any key: records the steps of its opening in order.
class ProbeDialog : public QDialog {
public:
    explicit ProbeDialog(QWidget* parent = nullptr) : QDialog(parent) {}
    qint32 strMSTSrNo = 0;
    bool flgAdd = true;
    // This start value shows up in the log when the opener passes no list name, which tells that
    // case from an empty name.
    QString strTabName = QStringLiteral("<unset>");
    void Form_Load()
    {
        // Logs id, add flag and list as they stand at loading, so "load 4 1 Customers" also proves
        // that the fields were set before Form_Load ran.
        steps() << QStringLiteral("load %1 %2 %3").arg(strMSTSrNo).arg(flgAdd).arg(strTabName);
    }
    // The log is static because the opener creates the dialog itself and the test never holds the
    // object. It outlives each probe and has to be emptied between tests.
    static QStringList& steps()
    {
        static QStringList s;
        return s;
    }
};

// Replaces the dialog under this key by the probe. The function given to the opener receives each
// argument by name; a caption is also put on the window, the others are only logged as name and
// value. Returning true accepts every argument, so none is lost from the log.
void registerProbe(const QString& key)
{
    registerMasterDialog(key, masterDialogOpener<ProbeDialog>([](ProbeDialog& d, const QString& n, const QVariant& v) {
        if (n == args::Caption) {
            d.setWindowTitle(v.toString());
            ProbeDialog::steps() << QStringLiteral("Caption ") + v.toString();
        } else {
            ProbeDialog::steps() << n + u' ' + v.toString();
        }
        return true;
    }));
}

}  // namespace

class TstMasterCommands : public QObject, private MasterWindows {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void dispatch_data();
    void dispatch();
    void unregisteredKeyDisablesNewAndEdit();
    void rights_data();
    void rights();
    void newEditDeleteThroughTheWindow();
    void locksRefusedWhileHeldElsewhere_data();
    void locksRefusedWhileHeldElsewhere();
    void lockReleasedAfterAFailingStep();
    void lockingOff();
    void referencedRecordIsKept_data();
    void referencedRecordIsKept();
    void itemRowsGoTogether();
    void deleteExtrasRunInTheTransaction();
    void deleteOnTheBlankRowDoesNothing();
    void newOnGroupsReservesOnGroups();
    void listPropertiesRefill();

private:
    std::unique_ptr<test::TestEnv> env_;
    // The runner that was in place before the test, put back at the end.
    shell::DialogRunner oldRunner_;
    // Plays the user for each dialog that is run: it may fill in and click, and returns the
    // dialog's result.
    std::function<int(QDialog&)> answer_;
    void signIn(const QString& grant, const QString& lst = QStringLiteral("Parts"));
    int count(const QString& sql) const { return cnCompany().scalar(sql).toInt(); }
    // Takes the lock as a second user over a connection of its own. That connection closes on
    // return, but the lock is a row in TABLOCK and stays. A failed check here ends only this
    // helper, not the calling test.
    void holdElsewhere(const QString& lst, qint64 id)
    {
        const ScopedConnection other(env_->admin().connectionTo(QStringLiteral("DB1")));
        QVERIFY(TryLock(other.conn(), QStringLiteral("Ravi"), lst, id).granted);
    }
};

void TstMasterCommands::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    // Locking is switched on for each test; the one that needs it off changes the flag itself.
    rs().MultiUserLock = true;
    test::CatalogueBuilder b(c);
    // A generic master: its table, fields, field set, list and master row.
    b.recordTable(QStringLiteral("Parts"), {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Qty int")});
    b.field({.id = 1, .tab = "Parts", .name = "Name", .type = "TEXT", .caption = "Part Name", .required = true, .pkey = true});
    b.field({.id = 2, .tab = "Parts", .name = "Qty", .type = "INT"});
    b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), 1, 1);
    b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), 2, 2);
    b.list(QStringLiteral("Parts"), QStringLiteral("TAB_Parts.TabSrNo"));
    b.column({.list = "Parts", .colName = "Name", .fldId = 1, .caption = "Part Name", .colNo = 1, .orderBy = 1});
    b.master({.lstName = "Parts", .table = "Parts", .caption = "Spare Parts", .index = 7});
    // A master that refers to parts.
    b.recordTable(QStringLiteral("Kits"), {QStringLiteral("PartRef int")});
    b.field({.id = 3, .tab = "Kits", .name = "PartRef", .type = "INT"});
    // This makes PartRef a reference to parts, which is what the delete check looks for.
    c.exec(QStringLiteral("UPDATE FIELDS SET FldFKTab = 'TAB_Parts' WHERE FldID = 3"));
    // With ids 1 and 2 taken, the next new part gets id 3, the number many checks below rely on.
    for (const QVariantList& p : QList<QVariantList>{{1, "Bolt", 5}, {2, "Nut", 9}})
        c.exec(QStringLiteral("INSERT INTO TAB_Parts (TabSrNo, Name, Qty) VALUES (?, ?, ?)"), p);
    masters::registerWindows();
    ProbeDialog::steps().clear();
    // Unless a test sets its own answer, every dialog is cancelled at once, so none can block the
    // run.
    answer_ = [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    // The runner looks up answer_ at each call, so a test may assign a new function at any time
    // after this.
    oldRunner_ = shell::setDialogRunner([this](QDialog& d) { return answer_(d); });
}

// Windows close while the session and the database still exist, and the environment goes last.
// Registry and delete extras are shared by the whole process; the extras may hold references to a
// test's local variables, so they must not survive it.
void TstMasterCommands::cleanup()
{
    closeMasters();
    shell::setDialogRunner(oldRunner_);
    shell::WindowRegistry::instance().clear();
    clearDeleteExtras();
    shell::Session::instance().signOut();
    env_.reset();
}

// Grants one list to user 1. The code has one digit each for New, Edit and Delete, so 010 allows
// only Edit. The list's index serves as its menu number, or 0 if the list isn't in the catalogue.
// All former grants of the user are deleted first.
void TstMasterCommands::signIn(const QString& grant, const QString& lst)
{
    const DbConn c = cnCompany();
    const auto m = catalogue::masterDef(c, lst);
    c.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = 1"));
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, ?, ?)"),
           {m ? m->index.toInt() : 0, grant});
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Asha"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    // The menu state is taken here, after the grant is stored. Grants added later count only once
    // the module is chosen again.
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
}

// Each row names a list, New or Edit, an optional ledger type for record 4 and the exact steps
// expected. Order matters: loading comes first, and the other arguments go before or after the
// caption depending on the list.
void TstMasterCommands::dispatch_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("Customers New: txtType after the caption")
        << "Customers" << true << ""
        << QStringList{"load 4 1 Customers", "Caption Adding record to Customer...", "txtType Customer"};
    QTest::newRow("Suppliers Edit") << "Suppliers" << false << ""
                                    << QStringList{"load 4 0 Suppliers", "Caption Editing record from Supplier...",
                                                   "txtType Supplier"};
    QTest::newRow("Accounts Edit, Bank: name disabled before the caption")
        << "Accounts" << false << "Bank"
        << QStringList{"load 4 0 Accounts", "txtAccountNameEnabled false", "Caption Editing record from Account..."};
    // The ledger type is compared with its case: bank is not Bank, so the name box stays enabled.
    QTest::newRow("Accounts Edit, bank in small letters")
        << "Accounts" << false << "bank"
        << QStringList{"load 4 0 Accounts", "txtAccountNameEnabled true", "Caption Editing record from Account..."};
    QTest::newRow("Accounts New: no ledger type read")
        << "Accounts" << true << "Bank" << QStringList{"load 4 1 Accounts", "Caption Adding record to Account..."};
    // Here the dialog gets no list name and keeps its start value. Charge types get one for Edit
    // but not for New.
    QTest::newRow("Charges: no list") << "Charges" << false << ""
                                      << QStringList{"load 4 0 <unset>", "Caption Editing record from Charge Template..."};
    QTest::newRow("ChargeTypes New: no list") << "ChargeTypes" << true << ""
                                              << QStringList{"load 4 1 <unset>", "Caption Adding record to Charge Types..."};
    QTest::newRow("ChargeTypes Edit: the list")
        << "ChargeTypes" << false << "" << QStringList{"load 4 0 ChargeTypes", "Caption Editing record from Charge Type..."};
    QTest::newRow("Narrations Edit") << "Narrations" << false << ""
                                     << QStringList{"load 4 0 Narrations", "Caption Editing record from Narration..."};
    // List names match exactly as well. In small letters the list has no dispatch row of its own,
    // so its caption shows the bare name instead of Customer.
    QTest::newRow("compared exactly: customers") << "customers" << false << ""
                                                 << QStringList{"load 4 0 customers", "Caption Editing record from customers..."};
    QTest::newRow("an unknown list: the generic dialog")
        << "Widgets" << true << "" << QStringList{"load 4 1 Widgets", "Caption Adding record to Widgets..."};
}

void TstMasterCommands::dispatch()
{
    QFETCH(QString, list);
    QFETCH(bool, add);
    QFETCH(QString, setup);
    QFETCH(QStringList, steps);
    const DbConn c = cnCompany();
    if (!setup.isEmpty()) {
        // Id 4 is the record opened below, so this is the account whose ledger type Edit reads.
        c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, LedgerType) VALUES (4, ?)"), {setup});
    }
    // Every key of the table gets a probe, so a wrong dialog can't fail to open; the arguments it
    // logs give it away.
    for (const DispatchRow& r : dispatchTable()) registerProbe(r.key);
    // Signing in has to come before the grants below, because it deletes all grants of the user.
    signIn(QStringLiteral("111"));
    test::CatalogueBuilder(c).master({.lstName = list, .table = "Parts", .caption = list, .index = 8});
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, 8, '111')"));
    // Charge Types is the Administration command's list.
    c.exec(QStringLiteral("INSERT INTO OTHMST (MenuID, MenuName, MenuCaption, Enable, ParentMenu) "
                          "VALUES (2, 'ChargeTypes', 'Charge Types', 1, 'Admin')"));
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 1, 2, '111')"));
    // Chosen a second time so that the session sees the list and the grants added since signing
    // in.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    // The probe is cancelled, yet the result is true: it tells that the dialog was opened, not
    // that it was accepted.
    QVERIFY(OpenMasterDialog(c, list, 4, add));
    QCOMPARE(ProbeDialog::steps(), steps);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstMasterCommands::unregisteredKeyDisablesNewAndEdit()
{
    shell::WindowRegistry::instance().clear();
    // Only the list window itself is registered again, so the master dialogs have no entry at all.
    shell::WindowRegistry::instance().add(keys::frmMaster, [](const QVariantMap& a) { frmMaster::open(a); });
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    QVERIFY(!w->cmdNew->isEnabled());
    QVERIFY(!w->cmdEdit->isEnabled());
    // Delete needs no dialog, so it stays available with the same rights.
    QVERIFY(w->cmdDelete->isEnabled());
    // The handler is called directly because a disabled button ignores clicks. It must do nothing
    // by itself too, without a message.
    w->cmdEdit_Click();
    QVERIFY(ProbeDialog::steps().isEmpty());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstMasterCommands::rights_data()
{
    QTest::addColumn<QString>("grant");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("del");
    // One right at a time, so a mix-up between two digits of the code can't go unnoticed.
    QTest::newRow("100") << "100" << true << false << false;
    QTest::newRow("010") << "010" << false << true << false;
    QTest::newRow("001") << "001" << false << false << true;
    QTest::newRow("000") << "000" << false << false << false;
}

void TstMasterCommands::rights()
{
    QFETCH(QString, grant);
    QFETCH(bool, add);
    QFETCH(bool, edit);
    QFETCH(bool, del);
    registerProbe(keys::dlgMaster);
    signIn(grant);
    // Meant for the question before a delete; the probes ask nothing.
    env_->sink().answers = {MsgResult::Yes};
    frmMaster* w = openMaster();
    QCOMPARE(w->cmdNew->isEnabled(), add);
    QCOMPARE(w->cmdEdit->isEnabled(), edit);
    QCOMPARE(w->cmdDelete->isEnabled(), del);
    // The commands, keys and double-clicks do only what is granted.
    w->ListVals->setCurrentIndex(w->model()->index(0, 1));
    QTest::keyClick(w->ListVals, Qt::Key_Insert);
    QTest::keyClick(w->ListVals, Qt::Key_Return);
    QStringList expected;
    // Insert works on the next free id, 3, while Return works on the selected part, 1.
    if (add) expected << "load 3 1 Parts" << "Caption Adding record to Parts...";
    if (edit) expected << "load 1 0 Parts" << "Caption Editing record from Parts...";
    QCOMPARE(ProbeDialog::steps(), expected);
    // Selected again because New refills the list, which may move the current row.
    w->ListVals->setCurrentIndex(w->model()->index(0, 1));
    QTest::keyClick(w->ListVals, Qt::Key_Delete);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts")), del ? 1 : 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstMasterCommands::newEditDeleteThroughTheWindow()
{
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    QVERIFY(w->cmdNew->isEnabled());
    // New: the generic dialog on the reserved id, typed in and saved.
    QStringList captions;
    // Acts as the user in both dialogs: types a new part when adding, renames it when editing,
    // then saves. Captions are noted before the cast, so a wrong dialog would still leave its
    // title.
    answer_ = [&](QDialog& d) {
        auto* m = qobject_cast<dlgMaster*>(&d);
        captions << d.windowTitle();
        if (!m) return int(QDialog::Rejected);
        if (m->flgAdd) {
            m->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral("Washer"));
            m->grCustom->setTextMatrix(1, FieldCol::Value, QStringLiteral("12"));
        } else {
            // The check sits in a small function of its own because QCOMPARE returns without a
            // value on failure, which this function with its int result can't do. The same holds
            // for the QVERIFY below.
            [&] { QCOMPARE(m->grCustom->TextMatrix(0, FieldCol::Value), QStringLiteral("Washer")); }();
            m->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral("Washers"));
            // While it is open, a second user is refused the record.
            const ScopedConnection other(env_->admin().connectionTo(QStringLiteral("DB1")));
            [&] { QVERIFY(!TryLock(other.conn(), QStringLiteral("Ravi"), QStringLiteral("Parts"), 3).granted); }();
        }
        m->cmdSave->click();
        return m->result();
    };
    w->cmdNew->click();
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT Name FROM TAB_Parts WHERE TabSrNo = 3")).toString(),
             QStringLiteral("Washer"));
    QCOMPARE(ids(w), (QStringList{"1", "2", "3"}));  // refilled after New
    // Edit on the new row keeps the list on it.
    w->ListVals->setCurrentIndex(w->model()->index(2, 1));
    w->cmdEdit->click();
    QCOMPARE(captions, (QStringList{"Adding record to Parts...", "Editing record from Parts..."}));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT Name FROM TAB_Parts WHERE TabSrNo = 3")).toString(),
             QStringLiteral("Washers"));
    // The list is refilled after Edit with the new name, and the selection has to be found again
    // on the same record.
    QCOMPARE(w->ListVals->currentIndex().row(), 2);
    QCOMPARE(w->model()->text(2, 1), QStringLiteral("Washers"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    // The id reserved for New must be given up after the save, just like the locks.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
    // Delete: asked first, then gone and refilled.
    env_->sink().answers = {MsgResult::No, MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts")), 3);
    w->ListVals->setCurrentIndex(w->model()->index(2, 1));
    w->cmdDelete->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts")), 2);
    QCOMPARE(ids(w), (QStringList{"1", "2"}));
    const auto& q = env_->sink().boxes.at(0);
    QCOMPARE(q.text, QStringLiteral("This will delete this Item and its dependent records in the Masters.\n"
                                    "Do you want to continue?"));
    QCOMPARE(q.buttons, MsgButtons::YesNo);
    QCOMPARE(q.icon, MsgIcon::None);
    QCOMPARE(q.title, AppTitle);
    // Just the two questions: neither saving nor the lock refused to the second user put up a box.
    QCOMPARE(env_->sink().boxes.size(), 2);
}

void TstMasterCommands::locksRefusedWhileHeldElsewhere_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << "New";
    QTest::newRow("Edit") << "Edit";
    QTest::newRow("Delete") << "Delete";
}

void TstMasterCommands::locksRefusedWhileHeldElsewhere()
{
    QFETCH(QString, command);
    registerProbe(keys::dlgMaster);
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    // New is blocked through the id it would reserve, 3, the others through the selected part, 1.
    holdElsewhere(QStringLiteral("Parts"), command == u"New" ? 3 : 1);
    env_->sink().answers = {MsgResult::Yes};
    w->ListVals->setCurrentIndex(w->model()->index(0, 1));
    // The handlers are called directly, so the refusal has to come from the lock and not from a
    // disabled button.
    if (command == u"New") w->cmdNew_Click();
    else if (command == u"Edit") w->cmdEdit_Click();
    else w->cmdDelete_Click();
    QVERIFY(ProbeDialog::steps().isEmpty());
    // The last box is read because a delete may have put its question first.
    QCOMPARE(env_->sink().boxes.last().title, QStringLiteral("Record Locked."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts")), 2);
    // Only Asha's locks are counted; the row held by Ravi rightly stays.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE UserName = 'Asha'")), 0);
}

void TstMasterCommands::lockReleasedAfterAFailingStep()
{
    // The dialog fails while open: the lock is still given back.
    shell::WindowRegistry::instance().add(
        keys::dlgMaster, [](const QVariantMap&) { Raise(err::Database, AppTitle, QStringLiteral("broken")); },
        shell::Session::Requirement{.listInArgs = true});
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    w->ListVals->setCurrentIndex(w->model()->index(0, 1));
    w->cmdEdit_Click();
    w->cmdNew_Click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
    QCOMPARE(env_->sink().boxes.size(), 2);
    // Delete failing in the database gives its lock back too.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("DROP TABLE TAB_Kits"));
    env_->sink().answers = {MsgResult::Yes};
    w->cmdDelete_Click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstMasterCommands::lockingOff()
{
    rs().MultiUserLock = false;
    registerProbe(keys::dlgMaster);
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    // Written straight into the table, since this lock should exist without the locking code
    // having a say. With locking off, Edit ignores it and the probe logs its usual two steps, load
    // and caption.
    cnCompany().exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Ravi', 'Parts', 1, 'x')"));
    w->ListVals->setCurrentIndex(w->model()->index(0, 1));
    w->cmdEdit_Click();
    QCOMPARE(ProbeDialog::steps().size(), 2);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstMasterCommands::referencedRecordIsKept_data()
{
    QTest::addColumn<QString>("fkTab");
    QTest::addColumn<bool>("refused");
    QTest::newRow("referenced") << "TAB_Parts" << true;
    QTest::newRow("FldFKTab in another case") << "tab_PARTS" << true;
    // The reference has to carry the full table name with its prefix, whatever its case. A bare
    // Parts names no table of the catalogue, so the part is deleted although a kit holds its id.
    QTest::newRow("without its prefix: no reference") << "Parts" << false;
}

void TstMasterCommands::referencedRecordIsKept()
{
    QFETCH(QString, fkTab);
    QFETCH(bool, refused);
    const DbConn c = cnCompany();
    c.exec(QStringLiteral("UPDATE FIELDS SET FldFKTab = ? WHERE FldID = 3"), {fkTab});
    // Kit 1 uses part 2, which is row 1 of the list.
    c.exec(QStringLiteral("INSERT INTO TAB_Kits (TabSrNo, PartRef) VALUES (1, 2)"));
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    env_->sink().answers = {MsgResult::Yes};
    w->ListVals->setCurrentIndex(w->model()->index(1, 1));
    w->cmdDelete_Click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts WHERE TabSrNo = 2")), refused ? 1 : 0);
    // One box is the question, the second is the refusal.
    QCOMPARE(env_->sink().boxes.size(), refused ? 2 : 1);
    if (refused) {
        QCOMPARE(env_->sink().boxes[1].text, QStringLiteral("Can not Delete. Already Used in Other Masters"));
        QCOMPARE(env_->sink().boxes[1].icon, MsgIcon::Critical);
    }
    // The unreferenced record goes either way.
    QVERIFY(modData::ValidToDelete(c, QStringLiteral("TAB_Parts"), 1));
}

// An item is deleted from two tables, which must succeed or fail as one. The Items list is based
// on TAB_NarrMst here, so the two statements hit different tables and each can be checked by
// itself.
void TstMasterCommands::itemRowsGoTogether()
{
    const DbConn c = cnCompany();
    test::CatalogueBuilder b(c);
    b.master({.lstName = "Items", .table = "NarrMst", .caption = "Items", .index = 9});
    c.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName) VALUES (1, 'Pen')"));
    DbAdmin::executeDdl(c, test::dropStatement(c, QStringLiteral("TABLE TAB_ItemMST")));
    signIn(QStringLiteral("111"), QStringLiteral("Items"));
    // No item table: the second statement fails, and the first is undone.
    QVERIFY_THROWS_EXCEPTION(OvikException, DeleteMaster(c, QStringLiteral("Asha"), QStringLiteral("Items"), 1));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_NarrMst")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    // With the item table back, the same delete goes through and empties both tables.
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE TAB_ItemMst (ItemID int NOT NULL)"));
    c.exec(QStringLiteral("INSERT INTO TAB_ItemMst (ItemID) VALUES (1)"));
    QCOMPARE(DeleteMaster(c, QStringLiteral("Asha"), QStringLiteral("Items"), 1), DeleteOutcome::Deleted);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_NarrMst")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_ItemMst")), 0);
}

void TstMasterCommands::deleteExtrasRunInTheTransaction()
{
    const DbConn c = cnCompany();
    // This kit refers to part 99, so the reference check doesn't stop the delete of part 1 and the
    // extras get their turn.
    c.exec(QStringLiteral("INSERT INTO TAB_Kits (TabSrNo, PartRef) VALUES (5, 99)"));
    bool refuse = true;
    // The first function may veto: a text refuses the delete and is shown, an empty one lets it go
    // on. The second runs on the connection of the transaction. Here it empties TAB_Kits and then
    // throws, to show that its own work is undone too.
    addDeleteExtras(QStringLiteral("Parts"), {[&](const DbConn&, qint64 id) {
                                                  return refuse && id == 1 ? QStringLiteral("Bolts stay.") : QString();
                                              },
                                              [](const DbConn& conn, qint64) {
                                                  conn.exec(QStringLiteral("DELETE FROM TAB_Kits"));
                                                  Raise(err::Database, AppTitle, QStringLiteral("late failure"));
                                              }});
    // A veto is an ordinary outcome with a message; only the late failure below reaches the caller
    // as an exception.
    QCOMPARE(DeleteMaster(c, QStringLiteral("Asha"), QStringLiteral("Parts"), 1), DeleteOutcome::Refused);
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("Bolts stay."));
    refuse = false;
    QVERIFY_THROWS_EXCEPTION(OvikException, DeleteMaster(c, QStringLiteral("Asha"), QStringLiteral("Parts"), 1));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts")), 2);
    // The kit is back, which proves that the extra's DELETE was rolled back together with that of
    // the part.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Kits")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstMasterCommands::deleteOnTheBlankRowDoesNothing()
{
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_Parts"));
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    QVERIFY(!w->model()->hasRecords());
    // An empty list still offers a row that can be selected, but it stands for no record. Neither
    // key may ask, open or report anything on it.
    w->ListVals->setCurrentIndex(w->model()->index(0, 1));
    QTest::keyClick(w->ListVals, Qt::Key_Delete);
    QTest::keyClick(w->ListVals, Qt::Key_Return);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Groups live in a table without the usual prefix, and the id for a new one must come from there:
// group 4 exists, so New gets 5.
void TstMasterCommands::newOnGroupsReservesOnGroups()
{
    const DbConn c = cnCompany();
    test::CatalogueBuilder(c).master({.lstName = "Groups", .table = "Groups", .caption = "Groups", .index = 11});
    c.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, GroupName, LevelNo, GroupSrNo, MSTName, AbsPos) "
                          "VALUES (4, 'Tools', 1, 1, 'Parts', '')"));
    signIn(QStringLiteral("111"), QStringLiteral("Groups"));
    QStringList seen;
    answer_ = [&](QDialog& d) {
        auto* g = qobject_cast<dlgTabCats*>(&d);
        if (g) seen << QStringLiteral("%1 %2 %3 %4").arg(g->strMSTSrNo).arg(g->flgAdd).arg(g->txtMSTName->text(), d.windowTitle());
        d.reject();
        return int(QDialog::Rejected);
    };
    QVERIFY(modData::NewMaster(QStringLiteral("Groups")));
    QVERIFY(EditMaster(c, QStringLiteral("Asha"), QStringLiteral("Groups"), 4));
    // The first entry has two spaces because a new group names no master yet. For group 4 the
    // stored name Parts is shown by its caption, Spare Parts.
    QCOMPARE(seen, (QStringList{"5 1  Adding record to Groups...", "4 0 Spare Parts Editing record from Groups..."}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

void TstMasterCommands::listPropertiesRefill()
{
    QStringList opened;
    // Stands in for the list properties dialog and changes a column caption in the catalogue, as a
    // user could.
    shell::WindowRegistry::instance().add(
        keys::dlgAutoListProps,
        [&](const QVariantMap& a) {
            opened << a.value(QStringLiteral("strTabName")).toString();
            cnCompany().exec(QStringLiteral("UPDATE AutoLists SET ColCaption = 'Part' WHERE lstName = 'Parts'"));
        },
        shell::Session::Requirement{.needsCompany = true});
    signIn(QStringLiteral("111"));
    frmMaster* w = openMaster();
    QVERIFY(w->cmdLstProp->isEnabled());
    w->cmdLstProp->click();
    QCOMPARE(opened, QStringList{"Parts"});
    // The window must read the list definition again once the dialog is done, not just the rows,
    // or the header would still say Part Name.
    QCOMPARE(w->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Part"));
}

QTEST_MAIN(TstMasterCommands)
#include "tst_mastercommands.moc"
