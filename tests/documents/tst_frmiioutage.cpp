#include "CatalogueBuilder.h"
#include "DocumentForm.h"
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
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    rs().MultiUserLock = true;
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    ovik::test::CatalogueBuilder(c_).docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DefTmplID = 31, DocInvSign = 'OUT'"));
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, 1, '111')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (12, 'Acme Traders', 'Customer'), "
                           "(401, 'Sales A/c', 'Income'), (301, 'VAT', 'Duties')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (41, 'C', "
                           "'Acme Traders', '1 Mill Road')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Sales VAT', 'ACTIVE')"));
    c_.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                           "RowFormula, RowSRCol, RowSAccID) VALUES "
                           "(31, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '{Amount}', NULL, 0), "
                           "(31, 2, 'VAT', 'VAT', 'TAX', 'PERCENTAGE', 4, '[GOODS]*[VATRATE]/100', 'VAT 4%', 301), "
                           "(31, 3, 'TOTAL', 'Total', 'GRANDTOTAL', 'NONE', 0, '[GOODS]+[VAT]', 'Total', 0)"));
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Asha"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    rs().CurComp.FYStart = QDate(2026, 4, 1);
    rs().CurComp.FYEnd = QDate(2027, 3, 31);
    rs().opt.op_var_AutoDateUpdate = false;
    rs().setWorkDate(QDate(2026, 4, 10));
    registerWindows();
}

void TstFrmIIOutage::cleanup()
{
    ovik::test::ensureServerStarted();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<DocumentForm*>(w)) delete w;
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    env_.reset();
}

TradeDocForm* TstFrmIIOutage::open(qint64 id, bool add)
{
    if (!modData::LockTab(QStringLiteral("Asha"), QStringLiteral("II"), id)) return nullptr;
    if (!shell::WindowRegistry::instance().open(DocumentFormKey(QStringLiteral("II")),
                                                {{QStringLiteral("strDocID"), id},
                                                 {QStringLiteral("strDocName"), QStringLiteral("II")},
                                                 {QStringLiteral("flgAdd"), add},
                                                 {QStringLiteral("Caption"), QStringLiteral("Invoice Issue")},
                                                 {QStringLiteral("DocName"), QStringLiteral("Invoice Issue")}}))
        return nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TradeDocForm*>(t); d && d->docId() == id && d->isVisible()) {
            QApplication::setActiveWindow(d);
            return d;
        }
    return nullptr;
}

void TstFrmIIOutage::fill(TradeDocForm* f)
{
    f->txtPartyName->setText(QStringLiteral("Acme Traders"));
    f->txtPartyName->setTag(QStringLiteral("41"));
    f->txtHeaderAccount->setText(QStringLiteral("Acme Traders"));
    f->txtHeaderAccount->setTag(QStringLiteral("12"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, 1, QStringLiteral("Bolt"));
    IG.setCellTag(1, 1, QStringLiteral("3"));
    IG.setRowData(1, 401);
    IG.setCellTag(1, 0, QStringLiteral("Goods"));
    IG.setTextMatrix(1, 3, QStringLiteral("4"));
    IG.setTextMatrix(1, 4, QStringLiteral("Nos"));
    IG.setTextMatrix(1, 5, QStringLiteral("25"));
    QTest::keyClicks(f->txtConsinee, QStringLiteral("O'Brien"));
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
