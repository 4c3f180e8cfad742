#include "DocumentForm.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "Items.h"
#include "Locks.h"
#include "MasterCommands.h"
#include "Masters.h"
#include "OtherRun.h"
#include "Parties.h"
#include "PickBox.h"
#include "RunState.h"
#include "ServerControl.h"
#include "Session.h"
#include "ShellLogic.h"
#include "SignedInForms.h"
#include "SystemDb.h"
#include "TradeDocForm.h"
#include "dlgParty.h"
#include "frmTrans.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;

namespace {
// Short beats, so that "two intervals" fits a test: every run on the
// server uses the same.
constexpr int kBeatMs = 3000;
constexpr qint64 kCustomer = 41;
}  // namespace

// Two machines on one server: a save goes through only while the lock and
// the id it rests on are still its run's, a live run keeps both through an
// outage longer than two beats, and the browser's list comes back with the
// server.
class TstTwoMachines : public QObject, private test::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void saveOfATakenRecordIsRefused_data();
    void saveOfATakenRecordIsRefused();
    void liveRunKeepsItsRecordsThroughAnOutage();
    void browserListAfterAndDuringAnOutage();
    void customerSaveDuringAnOutageKeepsTheTyping();

private:
    // The signed-in user's new invoice of the customer, one line typed.
    TradeDocForm* newInvoice();
    // The customer's dialog opened as the Customers list's Edit opens it;
    // inside runs while it is shown, then the name is typed and Save
    // clicked. Whether the dialog closed saved.
    bool editCustomer(const QString& name, const std::function<void()>& inside = {});
    QString customerName() const
    {
        return c_.scalar(QStringLiteral("SELECT Name FROM TAB_Parties WHERE TabSrNo = ?"), {kCustomer}).toString();
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return c_.scalar(sql, binds).toInt(); }
    // Another machine's run takes the row over, as it takes a dead run's.
    void takeOver(const QString& table, const QString& name, qint64 id)
    {
        c_.exec(QStringLiteral("UPDATE ") + table +
                    QStringLiteral(" SET UserName = 'Ravi', ComputerName = 'SHOP-2', RunId = ? WHERE TabName = ? AND "
                                   "TabSrNo = ?"),
                {QStringLiteral("0f0e0d0c-0b0a-0908-0706-050403020100"), name, id});
    }
    void openSystemDatabase()
    {
        SystemDb::ensureDatabase(test::server());
        SystemDb::createDataSource();
        SystemDb::openSystemConnection();
    }
    frmTrans* browser_ = nullptr;
};

void TstTwoMachines::init()
{
    openYear();
    // What the masters' windows add: the customer (on credit) and an item.
    ovik::masters::PartyDetails acme;
    acme.id = kCustomer;
    acme.kind = QStringLiteral("Customer");
    acme.name = QStringLiteral("Acme Traders");
    acme.credit = true;
    ovik::masters::SaveParty(c_, acme, true, {}, QStringLiteral("Asha"));
    ovik::masters::ItemDetails bolt;
    bolt.id = 3;
    bolt.name = QStringLiteral("Bolt");
    bolt.code = QStringLiteral("B1");
    bolt.sAccId = 2;
    bolt.sRegCol = QStringLiteral("Sales");
    bolt.stockUnit = QStringLiteral("Nos");
    ovik::masters::SaveItem(c_, bolt, true, {}, {});
    startForms(QDate(2026, 4, 10), [] { ovik::masters::registerWindows(); });
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("II"), QStringLiteral("IR")}));
    // The customers' list, as the rights window grants it.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName = 'Customers'"));
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
}

void TstTwoMachines::cleanup()
{
    test::ensureServerStarted();
    shell::setDialogRunner({});
    delete browser_;
    browser_ = nullptr;
    setRunBeatInterval(30000);
    closeForms();
}

TradeDocForm* TstTwoMachines::newInvoice()
{
    delete browser_;
    auto [w, f] = forms::newThroughTheBrowser<TradeDocForm>(QStringLiteral("II"));
    browser_ = w;
    if (!f) return nullptr;
    f->txtPartyName->setText(QStringLiteral("Acme Traders"));
    f->txtPartyName->setTag(QString::number(kCustomer));
    forms::itemPicked(f, 1, f->IG->model().ColPos(QStringLiteral("Narration")), QStringLiteral("3"), QStringLiteral("Bolt"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, IG.ColPos(QStringLiteral("Quantity")), QStringLiteral("4"));
    IG.setTextMatrix(1, IG.ColPos(QStringLiteral("Unit")), QStringLiteral("Nos"));
    IG.setTextMatrix(1, IG.ColPos(QStringLiteral("Rate")), QStringLiteral("25"));
    f->document()->setModified(true);
    return f;
}

bool TstTwoMachines::editCustomer(const QString& name, const std::function<void()>& inside)
{
    bool saved = false;
    shell::setDialogRunner([&](QDialog& d) {
        auto* p = qobject_cast<::dlgParty*>(&d);
        if (!p) return int(QDialog::Rejected);
        if (inside) inside();
        p->txtName->setText(name);
        p->cmdSave_Click();
        saved = p->result() == QDialog::Accepted;
        return p->result();
    });
    ovik::masters::EditMaster(c_, QStringLiteral("Asha"), QStringLiteral("Customers"), kCustomer);
    shell::setDialogRunner({});
    return saved;
}

// Another run took the record's lock, or the new invoice's id, over (as
// it takes a dead run's) while the window was open: its Save says so and
// writes nothing; with the rows still its own, it saves.
void TstTwoMachines::saveOfATakenRecordIsRefused_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("taken");
    QTest::newRow("invoice, lock") << "invoice" << "lock";
    QTest::newRow("invoice, id") << "invoice" << "id";
    QTest::newRow("invoice, neither") << "invoice" << "";
    QTest::newRow("customer, lock") << "customer" << "lock";
    QTest::newRow("customer, neither") << "customer" << "";
}

void TstTwoMachines::saveOfATakenRecordIsRefused()
{
    QFETCH(QString, record);
    QFETCH(QString, taken);
    const QStringList refused{kTakenOver};
    if (record == u"invoice") {
        QPointer<TradeDocForm> f = newInvoice();
        QVERIFY(f);
        const qint64 id = f->docId();
        if (taken == u"lock") takeOver(QStringLiteral("TABLOCK"), QStringLiteral("II"), id);
        if (taken == u"id") takeOver(QStringLiteral("IDRESERVE"), QStringLiteral("TAB_DOCHdr"), id);
        const bool closed = saveAndWait(f.data(), MsgResult::No);
        if (taken.isEmpty()) {
            QVERIFY2(closed, qPrintable(env_->sink().texts().join(u'|')));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), 1);
            return;
        }
        QVERIFY(f && f->isVisible());
        QCOMPARE(env_->sink().texts(), refused);
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Record Locked."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ColVals")), 0);
        return;
    }
    const bool saved = editCustomer(QStringLiteral("Ramesh"), [&] {
        if (taken == u"lock") takeOver(QStringLiteral("TABLOCK"), QStringLiteral("Customers"), kCustomer);
    });
    if (taken.isEmpty()) {
        QVERIFY2(saved, qPrintable(env_->sink().texts().join(u'|')));
        QCOMPARE(customerName(), QStringLiteral("Ramesh"));
        return;
    }
    QVERIFY(!saved);
    QCOMPARE(env_->sink().texts(), refused);
    // No version guards a master: only the lock kept it from being written over.
    QCOMPARE(customerName(), QStringLiteral("Acme Traders"));
}

// Run A (this one) holds a customer, and a new invoice with its reserved
// id; the server is down longer than two beats and comes back. Before A
// beats again, run B on another machine is refused both records and its
// New gets another id; A then saves both.
void TstTwoMachines::liveRunKeepsItsRecordsThroughAnOutage()
{
    OVIK_REQUIRE_SERVER_CONTROL();
    openSystemDatabase();
    setRunBeatInterval(kBeatMs);
    test::OtherRun ravi(env_->prefix(), QStringLiteral("Ravi"), kBeatMs);
    QPointer<TradeDocForm> f = newInvoice();
    QVERIFY(f);
    const qint64 id = f->docId();
    QStringList told;
    const bool saved = editCustomer(QStringLiteral("Ramesh"), [&] {
        test::stopServer();
        QTest::qWait(2 * kBeatMs + 2000);
        test::startServer();
        told << ravi.ask(QStringLiteral("lock Customers %1").arg(kCustomer))
             << ravi.ask(QStringLiteral("lock II %1").arg(id)) << ravi.ask(QStringLiteral("reserve TAB_DOCHdr"));
    });
    QCOMPARE(told, (QStringList{"refused", "refused", QString::number(id + 1)}));
    QVERIFY2(saved, qPrintable(env_->sink().texts().join(u'|')));
    QCOMPARE(customerName(), QStringLiteral("Ramesh"));
    QVERIFY2(saveAndWait(f.data(), MsgResult::No), qPrintable(env_->sink().texts().join(u'|')));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = ?"), {id}), 1);
}

// The browser's list after a restart works at the first click; a click
// while the server is away says so once, without the promise a save
// makes, and leaves the list empty, as does New; back, the rows return.
void TstTwoMachines::browserListAfterAndDuringAnOutage()
{
    OVIK_REQUIRE_SERVER_CONTROL();
    QPointer<TradeDocForm> f = newInvoice();
    QVERIFY(f && saveAndWait(f.data(), MsgResult::No));
    frmTrans* w = browser_;
    QTreeWidgetItem* invoices = nullptr;
    QTreeWidgetItem* purchases = nullptr;
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it) {
        if ((*it)->data(0, frmTrans::KeyRole).toString() == u"II") invoices = *it;
        if ((*it)->data(0, frmTrans::KeyRole).toString() == u"IR") purchases = *it;
    }
    QVERIFY(invoices && purchases);
    auto click = [&](QTreeWidgetItem* n) {
        w->TreeItems->setCurrentItem(n);
        Q_EMIT w->TreeItems->itemClicked(n, 0);
        QCoreApplication::processEvents();
    };
    auto rows = [&] { return w->ListVals->model()->rowCount(); };
    click(invoices);
    QCOMPARE(rows(), 1);
    env_->sink().clear();

    test::restartServer();
    click(purchases);
    click(invoices);
    QCOMPARE(rows(), 1);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));

    test::stopServer();
    click(purchases);
    QCOMPARE(env_->sink().texts(), QStringList{ServerAwayRetryText});
    QCOMPARE(rows(), 0);
    click(invoices);
    QCOMPARE(rows(), 0);
    env_->sink().clear();
    QTest::mouseClick(w->cmdNew, Qt::LeftButton);
    QCOMPARE(env_->sink().texts(), QStringList{ServerAwayRetryText});
    QVERIFY(!forms::shownForm<TradeDocForm>());

    test::startServer();
    env_->sink().clear();
    click(invoices);
    QCOMPARE(rows(), 1);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
}

// A master's Save while the server is away says what a save says (what was
// typed is kept), keeps the dialog and its text, and goes through once the
// server is back.
void TstTwoMachines::customerSaveDuringAnOutageKeepsTheTyping()
{
    OVIK_REQUIRE_SERVER_CONTROL();
    QStringList told;
    QString kept;
    bool saved = false;
    shell::setDialogRunner([&](QDialog& d) {
        auto* p = qobject_cast<::dlgParty*>(&d);
        if (!p) return int(QDialog::Rejected);
        p->txtName->setText(QStringLiteral("Suresh"));
        test::stopServer();
        p->show();
        QTest::mouseClick(p->cmdSave, Qt::LeftButton);
        told = env_->sink().texts();
        kept = p->result() == QDialog::Accepted ? QString() : p->txtName->text();
        test::startServer();
        env_->sink().clear();
        p->cmdSave_Click();
        saved = p->result() == QDialog::Accepted;
        return p->result();
    });
    ovik::masters::EditMaster(c_, QStringLiteral("Asha"), QStringLiteral("Customers"), kCustomer);
    shell::setDialogRunner({});
    QCOMPARE(told, QStringList{ServerAwayText});
    QCOMPARE(kept, QStringLiteral("Suresh"));
    QVERIFY2(saved, qPrintable(env_->sink().texts().join(u'|')));
    QCOMPARE(customerName(), QStringLiteral("Suresh"));
}

int main(int argc, char** argv)
{
    if (test::OtherRun::isChild(argc, argv)) return test::OtherRun::runChild(argc, argv);
    QApplication app(argc, argv);
    TstTwoMachines tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_twomachines.moc"
