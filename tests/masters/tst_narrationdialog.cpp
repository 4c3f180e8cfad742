/*
 * Runs dlgNarration against the company database and checks what ends up in TAB_NarrMst. A test
 * seeds rows with row, opens the dialog with open, works its widgets and reads the table back by
 * SQL. Items and narrations share that table, told apart by NarrType "I" and "N", and several
 * tests guard the line between them. Picks from a list are answered by the fixture's picker, whose
 * key and text must be set before the pick.
 */
#include "BoxRules.h"
#include "MasterDialogFixture.h"
#include "MasterSave.h"
#include "PickBox.h"
#include "dlgNarration.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace ovik;
using namespace ovik::masters;

class TstNarrationDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void newNarrationWithoutAccounts();
    void salesAccountPickedThenCleared();
    void lookupSeesNarrationsOnly_data();
    void lookupSeesNarrationsOnly();
    void itemNameRefused();
    void statusOtherThanActive();
    void unknownAccountKeepsId();
    void editOfAnItemWritesNothing();
    void registerColumnOpensOnDoubleClick();

private:
    // The values bind by position, so their order must match the column list. Status and sales
    // account have defaults, so a test names them just when it is about them; the purchase side,
    // PAccID, stays 0.
    static void row(qint64 id, const QString& code, const QString& name, const QString& type, const QString& status = QStringLiteral("ACTIVE"),
                    qint64 sAcc = 0)
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrDesc, NarrType, Status, SAccID, PAccID) "
                                        "VALUES (?, ?, ?, '', ?, ?, ?, 0)"),
                         {id, code, name, type, status, sAcc});
    }
    // With add true, id is the number for a new record; with false, it is the row to load. Both
    // fields are set before Form_Load. The caller owns the dialog.
    static std::unique_ptr<dlgNarration> open(qint64 id, bool add)
    {
        auto d = std::make_unique<dlgNarration>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    MasterDialogFixture f_;
};

// Account 6 is the one the picking test chooses; 77 in unknownAccountKeepsId is left without a row
// on purpose.
void TstNarrationDialog::init()
{
    f_.init();
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name) VALUES (6, 'S1', 'Sales A/c')"));
}

void TstNarrationDialog::newNarrationWithoutAccounts()
{
    {
        auto d = open(1, true);
        d->txtItemName->setText(QStringLiteral("Freight charges"));
        // The blanks around the text are there to be trimmed: " by road " is stored as "by road".
        // Type N, ACTIVE and the two zero accounts come from the dialog, as the test sets none of
        // them.
        d->txtItemDesc->setPlainText(QStringLiteral(" by road "));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ItemName, NarrDesc, NarrType, Status, SAccID, PAccID FROM TAB_NarrMst")),
             QStringLiteral("Freight charges|by road|N|ACTIVE|0|0"));
}

void TstNarrationDialog::salesAccountPickedThenCleared()
{
    {
        auto d = open(1, true);
        d->txtItemName->setText(QStringLiteral("Freight"));
        // The answer is set before listDemanded is emitted, because the pick is complete when emit
        // returns: the next check already finds the id in Tag, while the box shows the name.
        f_.picker.key = QStringLiteral("6");
        f_.picker.text = QStringLiteral("Sales A/c");
        emit d->txtSalesAcc->listDemanded();
        QCOMPARE(d->txtSalesAcc->Tag(), QStringLiteral("6"));
        d->cmdSave->click();
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT SAccID FROM TAB_NarrMst")), QStringLiteral("6"));
    {
        auto d = open(1, false);
        QCOMPARE(d->txtSalesAcc->text(), QStringLiteral("Sales A/c"));
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        // The box is on page 1 and can take the focus just while that page shows, so the page is
        // switched before setFocus.
        d->TabStrip->setCurrentIndex(1);
        d->txtSalesAcc->setFocus();
        // Ctrl+Delete must drop the id along with the text. The 0 read back below shows it, since
        // an id left in Tag would be saved again.
        QTest::keyClick(d->txtSalesAcc, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(d->txtSalesAcc->text(), QString());
        d->cmdSave->click();
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT SAccID FROM TAB_NarrMst")), QStringLiteral("0"));
}

// An expected id of 2 means the dialog moved to the stored narration; 9 means it kept its new
// number because the match was an item.
void TstNarrationDialog::lookupSeesNarrationsOnly_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expectedId");
    QTest::newRow("a narration's code, other case") << true << "fr-1" << 2;
    QTest::newRow("a narration's name") << false << "FREIGHT" << 2;
    QTest::newRow("an item's code") << true << "B-1" << 9;
    QTest::newRow("an item's name") << false << "Bolt" << 9;
}

void TstNarrationDialog::lookupSeesNarrationsOnly()
{
    QFETCH(bool, byCode);
    QFETCH(QString, typed);
    QFETCH(int, expectedId);
    row(2, QStringLiteral("FR-1"), QStringLiteral("Freight"), QStringLiteral("N"));
    row(3, QStringLiteral("B-1"), QStringLiteral("Bolt"), QStringLiteral("I"));
    auto d = open(9, true);
    QLineEdit* box = byCode ? d->txtItemCode : d->txtItemName;
    box->setText(typed);
    // Runs the leave rule directly, so the lookup happens without a shown window or a real change
    // of focus.
    d->rules->leave(box);
    QCOMPARE(d->strMSTSrNo, expectedId);
    // A found narration turns the add into an edit: id 2 gives flgAdd false, id 9 leaves it true.
    QCOMPARE(d->flgAdd, expectedId == 9);
}

// The lookup passes over items, but the duplicate check on saving counts them and ignores case:
// "BOLT" collides with the item "Bolt".
void TstNarrationDialog::itemNameRefused()
{
    row(3, QStringLiteral("B-1"), QStringLiteral("Bolt"), QStringLiteral("I"));
    auto d = open(9, true);
    // Starts away from the first page, so ending on page 0 shows that the refusal moved there.
    d->TabStrip->setCurrentIndex(3);
    d->txtItemName->setText(QStringLiteral("BOLT"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Item already exists.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(d->TabStrip->currentIndex(), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_NarrMst")), 1);
}

// The status is compared with its case: "active" is not "ACTIVE", so it loads as INACTIVE, and a
// save without touching the switch writes that back.
void TstNarrationDialog::statusOtherThanActive()
{
    row(2, QStringLiteral("FR-1"), QStringLiteral("Freight"), QStringLiteral("N"), QStringLiteral("active"));
    {
        auto d = open(2, false);
        QCOMPARE(d->chkActive->text(), QStringLiteral("INACTIVE"));
        d->cmdSave->click();
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Status FROM TAB_NarrMst")), QStringLiteral("INACTIVE"));
}

// With no account 77 to name, the text stays empty but Tag keeps the id, and saving preserves it.
// Empty text alone therefore does not mean that no account is set.
void TstNarrationDialog::unknownAccountKeepsId()
{
    row(2, QStringLiteral("FR-1"), QStringLiteral("Freight"), QStringLiteral("N"), QStringLiteral("ACTIVE"), 77);
    {
        auto d = open(2, false);
        QCOMPARE(d->txtSalesAcc->Tag(), QStringLiteral("77"));
        QCOMPARE(d->txtSalesAcc->text(), QString());
        d->cmdSave->click();
    }
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT SAccID FROM TAB_NarrMst")), QStringLiteral("77"));
}

void TstNarrationDialog::editOfAnItemWritesNothing()
{
    // An item is no narration: saving it here would make it one.
    row(3, QStringLiteral("B-1"), QStringLiteral("Bolt"), QStringLiteral("I"));
    auto d = open(3, false);
    QCOMPARE(d->txtItemName->text(), QString());
    d->txtItemName->setText(QStringLiteral("Other"));
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    // The message proves the save was tried and refused; the table check below proves that neither
    // name nor type changed.
    QVERIFY(f_.sink().boxes.first().text.contains(QStringLiteral("This record no longer exists.")));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ItemName, NarrType FROM TAB_NarrMst")), QStringLiteral("Bolt|I"));
}

void TstNarrationDialog::registerColumnOpensOnDoubleClick()
{
    auto d = open(1, true);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    d->TabStrip->setCurrentIndex(1);
    f_.picker.key = QStringLiteral("1");
    f_.picker.text = QStringLiteral("VAT 5%");
    QTest::mouseDClick(d->txtSTaxColumn, Qt::LeftButton);
    // A double click also sends ordinary press and release events, so one request shows that the
    // list opened once.
    QCOMPARE(f_.picker.requests.size(), 1);
    QCOMPARE(d->txtSTaxColumn->text(), QStringLiteral("VAT 5%"));
}

QTEST_MAIN(TstNarrationDialog)
#include "tst_narrationdialog.moc"
