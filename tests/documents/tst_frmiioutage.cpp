#include "CatalogueBuilder.h"
#include "DocumentForm.h"
#include "FormFixture.h"
#include "Documents.h"
#include "ItemGrid.h"
#include "Locks.h"
#include "PickBox.h"
#include "RecordStore.h"
#include "RunState.h"
#include "ServerControl.h"
#include "Session.h"
#include "ShellLogic.h"
#include "TestEnv.h"
#include "TradeDocForm.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

// The sales invoice's window while the database server is away: one clear
// message for what the user does, none for what focus starts, and Cancel
// and the close question still close it.
class TstFrmIIOutage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void saveDuringAnOutageThenAgain();
    void focusMovesThenCancel();
    void closeQuestionLeavesItUnsaved();

private:
    TradeDocForm* open(qint64 id, bool add);
    void fill(TradeDocForm* f);
    // The focus goes round the form as the user's Tab would take it.
    void moveFocus(TradeDocForm* f);
    QStringList shown() const { return env_->sink().texts(); }
    int count(const QString& sql) const { return c_.scalar(sql).toInt(); }

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
};

void TstFrmIIOutage::init()
{
    OVIK_REQUIRE_SERVER_CONTROL();
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = ovik::test::yearWithRows(*env_);
    ovik::test::invoiceTypeWithVat(c_);
    ovik::test::startSession(c_, QDate(2026, 4, 10));
}

void TstFrmIIOutage::cleanup()
{
    ovik::test::ensureServerStarted();
    ovik::test::endSession();
    env_.reset();
}

TradeDocForm* TstFrmIIOutage::open(qint64 id, bool add)
{
    TradeDocForm* f = ovik::test::openInvoice(id, add, QStringLiteral("Invoice Issue"));
    if (f) QApplication::setActiveWindow(f);
    return f;
}

void TstFrmIIOutage::fill(TradeDocForm* f)
{
    ovik::test::fillInvoice(f);
}

void TstFrmIIOutage::moveFocus(TradeDocForm* f)
{
    for (QWidget* w : {static_cast<QWidget*>(f->txtConsinee), static_cast<QWidget*>(f->cmdSave),
                       static_cast<QWidget*>(f->IG), static_cast<QWidget*>(f->cmdSave),
                       static_cast<QWidget*>(f->txtConsinee), static_cast<QWidget*>(f->cmdSave)}) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cmdSave));
}

// Save while the server is down: one message, what was typed stays; the
// focus going round shows nothing more. The server back, Save saves.
void TstFrmIIOutage::saveDuringAnOutageThenAgain()
{
    QPointer<TradeDocForm> f = open(5, true);
    QVERIFY(f);
    fill(f);
    ovik::test::stopServer();
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(f && f->isVisible());
    QCOMPARE(shown(), QStringList{ServerAwayText});
    QCOMPARE(env_->sink().boxes[0].title, AppTitle);
    moveFocus(f);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(shown().size(), 1);
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));

    ovik::test::startServer();
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QTRY_VERIFY(!f || !f->isVisible());
    QCOMPARE(shown().size(), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE ConsineeName = 'O''Brien'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

// The server goes while an invoice is open: the focus moving raises no
// box, Cancel asks as the close does and No closes the window; once the
// server is back its lock and reserved id are given back.
void TstFrmIIOutage::focusMovesThenCancel()
{
    QVERIFY(modData::ReserveId(c_, QStringLiteral("TAB_DOCHdr"), QStringLiteral("Asha")) == 1);
    QPointer<TradeDocForm> f = open(1, true);
    QVERIFY(f);
    fill(f);
    ovik::test::stopServer();
    moveFocus(f);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(shown().isEmpty(), qPrintable(shown().join(u'\n')));
    env_->sink().answers = {MsgResult::No};
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!f || !f->isVisible());
    QCOMPARE(shown(), QStringList{"Do you want to save the changes to this document?"});

    ovik::test::startServer();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
    QCOMPARE(pendingGiveBacks(), 0);
}

// Closed with the server down: the close question, answered No, closes the
// changed invoice unsaved.
void TstFrmIIOutage::closeQuestionLeavesItUnsaved()
{
    QPointer<TradeDocForm> f = open(5, true);
    QVERIFY(f);
    fill(f);
    ovik::test::stopServer();
    env_->sink().answers = {MsgResult::No};
    if (auto* sub = qobject_cast<QWidget*>(f->parentWidget())) sub->close();
    else f->close();
    QTRY_VERIFY(!f || !f->isVisible());
    QCOMPARE(shown(), QStringList{QStringLiteral("Do you want to save the changes to this document?")});
    ovik::test::startServer();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

QTEST_MAIN(TstFrmIIOutage)
#include "tst_frmiioutage.moc"
