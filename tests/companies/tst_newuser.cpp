/*
 * Walks one main window from an empty system through first run, sign-in, a new company, opening
 * that company and a second sign-in. One runner lambda answers the modal dialogs: it recognises a
 * dialog by its class, fills it in and records what it saw. The test body triggers menu actions
 * and compares those records with the session state and the message sink. A second test checks the
 * access rules in the window registry. The registry and the session are shared by the whole
 * process, so init() and cleanup() reset them around each test.
 */
#include "CompanyDialogs.h"
#include "MDIMain.h"
#include "RunState.h"
#include "ShellDialogs.h"
#include "Startup.h"
#include "TestEnv.h"
#include "WindowKeys.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::companies;
using namespace ovik::shell;

// What a new user meets: the first run, the sign-in, a new company, then
// that company opened; every window driven as the user would.
class TstNewUser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstRunToANewCompany();
    void everyRegisteredWindowHasARule();

private:
    std::unique_ptr<test::TestEnv> env_;
};

void TstNewUser::init()
{
    env_ = std::make_unique<test::TestEnv>();
    WindowRegistry::instance().clear();
    registerWindows();
}

void TstNewUser::cleanup()
{
    // The runner set by the test refers to that test's local variables, which are gone by now, so
    // it is removed before anything else.
    setDialogRunner({});
    WindowRegistry::instance().clear();
    Session::instance().signOut();
    env_.reset();
}

void TstNewUser::firstRunToANewCompany()
{
    QStringList seen;
    // Visibility of Skip as a sign-in dialog opens, and again after the first OK if the dialog is
    // still open.
    QList<bool> skipBeforeSignIn, skipAfterSignIn;
    auto tip = [] { return rs().panel(QStringLiteral("Tip")).text; };
    setDialogRunner([&](QDialog& d) -> int {
        seen << d.objectName();
        // isVisible() is true only inside a shown window, so the dialog must be shown before Skip
        // is examined.
        d.show();
        if (auto* f = qobject_cast<dlgFirstRun*>(&d)) {
            QTest::keyClicks(f->txtPassword, QStringLiteral("first-pass"));
            QTest::keyClicks(f->txtConfirm, QStringLiteral("first-pass"));
            f->cmdOK->click();
        } else if (auto* l = qobject_cast<frmLogin*>(&d)) {
            skipBeforeSignIn << l->cmdSkip->isVisible();
            QTest::keyClicks(l->txtUserName, QStringLiteral("Admin"));
            QTest::keyClicks(l->txtPassword, QStringLiteral("first-pass"));
            l->dtpWorkDate->setDate(QDate(2026, 6, 15));
            l->cmdOK->click();
            if (l->isVisible()) {  // the years are listed
                skipAfterSignIn << l->cmdSkip->isVisible();
                l->cmdOK->click();
            }
        } else if (auto* c = qobject_cast<dlgCompParam*>(&d)) {
            QTest::keyClicks(c->txtName, QStringLiteral("Ravi's Traders"));
            QTest::keyClicks(c->txtSName, QStringLiteral("RT"));
            c->cmdSave->click();
            d.reject();  // closed once the company is added
        } else if (auto* fy = qobject_cast<dlgFYParam*>(&d)) {
            fy->lstTemplateName->setCurrentIndex(fy->lstTemplateName->findText(QStringLiteral("File => Standard")));
            fy->txtFYStart->setDate(QDate(2026, 4, 1));
            fy->txtFYEnd->setDate(QDate(2027, 3, 31));
            fy->cmdSave->click();
        } else if (auto* y = qobject_cast<dlgSelComp*>(&d)) {
            y->cmdOK->click();
        } else if (auto* m = qobject_cast<dlgSelModule*>(&d)) {
            m->cmdOK->click();
        } else {
            d.reject();
        }
        return d.result();
    });

    QVERIFY(PrepareSystemDatabase());
    MDIMain main;
    main.show();
    // No company yet: signed in straight away, Skip never shown.
    QVERIFY(main.signIn());
    QCOMPARE(skipBeforeSignIn, QList<bool>{false});
    QVERIFY(skipAfterSignIn.isEmpty());
    QCOMPARE(Session::instance().state(), ShellState::SignedIn);

    // Queued before the trigger, because trigger() runs the handler and its dialogs before it
    // returns.
    env_->sink().answers = {MsgResult::Yes};  // the default-company question
    QAction* newCompany = main.action(QStringLiteral("mnuCompNew"));
    QVERIFY(newCompany->isVisible() && newCompany->isEnabled());
    newCompany->trigger();
    QCOMPARE(env_->sink().boxes.last().text, QStringLiteral("Company Added successfully."));
    // The busy text of the work is gone with it.
    QCOMPARE(tip(), QString());
    QCOMPARE(main.panel(QStringLiteral("Tip"))->text(), QString());

    main.action(QStringLiteral("mnuCompOpen"))->trigger();
    QCOMPARE(Session::instance().state(), ShellState::ModuleChosen);
    QCOMPARE(tip(), QString());

    // The next sign-in lists the year; Skip comes with the list.
    env_->sink().clear();
    // Logging off goes straight on to a new sign-in, so the runner adds a second entry to the
    // first list and, with a year now on offer, a first entry to the second.
    QVERIFY(main.logOff());
    QCOMPARE(skipBeforeSignIn, (QList<bool>{false, false}));
    QCOMPARE(skipAfterSignIn, QList<bool>{true});
    QCOMPARE(Session::instance().state(), ShellState::ModuleChosen);
    QCOMPARE(tip(), QString());
    // The second sign-in has no dlgSelComp, as the year was picked in frmLogin itself.
    QCOMPARE(seen, (QStringList{"dlgFirstRun", "frmLogin", "dlgCompParam", "dlgFYParam", "dlgSelComp", "dlgSelModule",
                                "frmLogin", "dlgSelModule"}));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

void TstNewUser::everyRegisteredWindowHasARule()
{
    // Each window the companies register opens for someone, never for anyone.
    const auto& reg = WindowRegistry::instance();
    // With an empty registry the loop below would pass without checking anything.
    QVERIFY(!reg.keys().isEmpty());
    for (const QString& key : reg.keys()) {
        const Session::Requirement r = reg.requirement(key);
        QVERIFY2(!r.refused, qPrintable(key));
        // One of the three conditions is enough.
        QVERIFY2(r.companyRight > 0 || r.needsCompany || r.needsModule, qPrintable(key));
    }
}

QTEST_MAIN(TstNewUser)
#include "tst_newuser.moc"
