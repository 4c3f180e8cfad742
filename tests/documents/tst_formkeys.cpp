#include "CatalogueBuilder.h"
#include "DesktopKeys.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "Locks.h"
#include "MDIMain.h"
#include "RecordingHooks.h"
#include "RunState.h"
#include "TestEnv.h"
#include "TradeDocForm.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

// The sales invoice as a child window of the main window, driven by the
// keys of its buttons and of the main window.
class TstFormKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void invoiceKeys_data();
    void invoiceKeys();

private:
    std::unique_ptr<test::TestEnv> env_;
    std::unique_ptr<MDIMain> main_;
    DbConn c_;
};

void TstFormKeys::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    rs().MultiUserLock = true;
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    test::CatalogueBuilder(c_).docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    // The header account defaults to the new year's own "Cash".
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DefAccID = 1, DefLocID = 21"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    test::startSession(c_, QDate(2026, 4, 10));
    main_ = std::make_unique<MDIMain>();
}

void TstFormKeys::cleanup()
{
    main_.reset();
    test::endSession();
    env_.reset();
}

void TstFormKeys::invoiceKeys_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("answer");  // a MsgResult, to the close question
    QTest::addColumn<QString>("shown");  // the first message: "question", "save" (the save's check) or none
    QTest::addColumn<bool>("closes");
    const int no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    QTest::newRow("Ctrl+F4, unmodified: closes at once") << false << ctrlF4 << no << "" << true;
    QTest::newRow("Ctrl+F4, Cancel: stays") << true << ctrlF4 << cancel << "question" << false;
    QTest::newRow("Ctrl+F4, No: closes") << true << ctrlF4 << no << "question" << true;
    QTest::newRow("Alt+S: Save, not the System menu") << true << QKeySequence(Qt::ALT | Qt::Key_S) << no << "save"
                                                      << false;
    QTest::newRow("Alt+C: Cancel, not the Company menu") << true << QKeySequence(Qt::ALT | Qt::Key_C) << no << ""
                                                         << true;
}

void TstFormKeys::invoiceKeys()
{
    QFETCH(bool, modify);
    QFETCH(QKeySequence, key);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(bool, closes);
    main_->show();
    test::openInvoice(5, true);
    QPointer<TradeDocForm> f = main_->mdiArea()->findChild<TradeDocForm*>();
    QVERIFY(f);
    QCOMPARE(main_->mdiArea()->activeSubWindow()->widget(), f.data());
    test::useDesktopCloseKey(main_->mdiArea()->activeSubWindow());
    QApplication::setActiveWindow(main_.get());
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    if (modify) QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    f->txtConsinee->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f->txtConsinee);
    env_->sink().answers = {MsgResult(answer)};

    const QKeyCombination k = key[0];
    QTest::keyClick(f->txtConsinee, k.key(), k.keyboardModifiers());
    QTest::qWait(20);

    QVERIFY(!QApplication::activePopupWidget());
    const QStringList boxes = test::boxesShown(env_->sink());
    if (shown == u"question") QCOMPARE(boxes.value(0), test::closeQuestionBox());
    // The save ran, and its checks stopped it at an empty field.
    else if (shown == u"save")
        QCOMPARE(boxes.value(0), QStringLiteral("This field can not be empty.|%1|%2|%3")
                                     .arg(int(MsgIcon::Critical))
                                     .arg(int(MsgButtons::Ok))
                                     .arg(AppTitle));
    else QCOMPARE(boxes, QStringList());
    if (closes) {
        QTRY_VERIFY(!f);
        QTRY_VERIFY(main_->mdiArea()->subWindowList().isEmpty());
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    } else {
        QVERIFY(f && f->isVisible());
        if (modify) QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi"));
    }
}

QTEST_MAIN(TstFormKeys)
#include "tst_formkeys.moc"
