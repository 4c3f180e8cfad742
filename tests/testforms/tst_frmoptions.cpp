/*
 * Tests the options dialog from inside its own modal run. Each test installs a dialog runner,
 * which the registry's open() calls in place of a blocking exec(); the runner shows the dialog,
 * works its tabs, keys and buttons, and returns the result code. The runner therefore has to be
 * set before open() is called. It refers to local variables of the test, and the session's
 * destructor, run by cleanup(), takes it out again.
 */
#include "OvikError.h"
#include "TestFormsFixture.h"
#include "WindowKeys.h"
#include "frmOptions.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace ovik;

// The options dialog template, opened by its key as the report designer
// opens it.
class TstFrmOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opened();
    void keysAndButtons_data();
    void keysAndButtons();

private:
    std::unique_ptr<test::TestFormsSession> s_;
};

void TstFrmOptions::init()
{
    s_ = std::make_unique<test::TestFormsSession>(false);
}

// Ends the session after each data row, which deletes leftover windows and removes the runner
// before the next init() builds a new session.
void TstFrmOptions::cleanup()
{
    s_.reset();
}

void TstFrmOptions::opened()
{
    // Stays false if the runner is never called; without this check the test would pass with
    // nothing looked at.
    bool ran = false;
    shell::setDialogRunner([&](QDialog& d) {
        // The cast is unchecked and holds because the key opened below belongs to this dialog
        // class.
        auto& f = static_cast<frmOptions&>(d);
        ran = true;
        d.show();
        // QCOMPARE and QVERIFY leave the enclosing function with a bare return, which a runner
        // that returns an int cannot do. The inner lambda takes that return, so the dialog is
        // still rejected after a failed check.
        [&] {
            QCOMPARE(f.windowTitle(), QStringLiteral("Options"));
            QVERIFY(!f.parentWidget());
            QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            // Equal minimum and maximum mean the user cannot resize the dialog.
            QCOMPARE(f.minimumSize(), f.maximumSize());
            QCOMPARE(f.tbsOptions->count(), 4);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(f.tbsOptions->tabText(i), QStringLiteral("Group %1").arg(i + 1));
                QCOMPARE(f.tbsOptions->tabData(i).toString(), QStringLiteral("Group%1").arg(i + 1));
                QCOMPARE(f.tbsOptions->tabToolTip(i), QStringLiteral("Set Options for Group %1").arg(i + 1));
                QCOMPARE(f.picOptions[i]->isVisible(), i == 0);
                QCOMPARE(f.picOptions[i]->isEnabled(), i == 0);
            }
            QCOMPARE(f.fraSample1->title(), QStringLiteral("Sample 1"));
            QVERIFY(f.Text1->isVisible());
            QCOMPARE(f.Text1->text(), QStringLiteral("Text1"));
            // A click on a tab shows its page alone.
            f.tbsOptions->setCurrentIndex(2);
            for (int i = 0; i < 4; ++i) QCOMPARE(f.picOptions[i]->isVisible(), i == 2);
            QVERIFY(!f.Text1->isVisible());
        }();
        d.reject();
        return d.result();
    });
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmOptions));
    QVERIFY(ran);
}

// Each row is one action on a freshly opened dialog. Ctrl+Tab moves one tab on and wraps, from
// index 3 to 0 and from 1 to 2, while Ctrl+Shift+Tab and Tab alone leave the tab as it is. The
// result counts only in rows that close the dialog; the 0 in the others is not compared.
void TstFrmOptions::keysAndButtons_data()
{
    QTest::addColumn<int>("tab");            // selected before
    QTest::addColumn<QString>("action");     // a key on the tab strip or a button
    QTest::addColumn<int>("tabAfter");
    QTest::addColumn<QString>("message");    // critical, under the application's title
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("result");
    QTest::newRow("Ctrl+Tab on tab 4") << 3 << "Ctrl+Tab" << 0 << "" << true << 0;
    QTest::newRow("Ctrl+Tab on tab 2") << 1 << "Ctrl+Tab" << 2 << "" << true << 0;
    QTest::newRow("Ctrl+Shift+Tab") << 1 << "Ctrl+Shift+Tab" << 1 << "" << true << 0;
    QTest::newRow("Tab alone") << 1 << "Tab" << 1 << "" << true << 0;
    QTest::newRow("Apply") << 1 << "cmdApply" << 1 << "Place code here to set options w/o closing dialog!" << true << 0;
    QTest::newRow("OK") << 0 << "cmdOK" << 0 << "Place code here to set options and close dialog!" << false
                        << int(QDialog::Accepted);
    QTest::newRow("Cancel") << 0 << "cmdCancel" << 0 << "" << false << int(QDialog::Rejected);
    QTest::newRow("Esc") << 0 << "Esc" << 0 << "" << false << int(QDialog::Rejected);
}

// The runner only records what it sees, and the comparisons follow once open() has returned.
void TstFrmOptions::keysAndButtons()
{
    QFETCH(int, tab);
    QFETCH(QString, action);
    QFETCH(int, tabAfter);
    QFETCH(QString, message);
    QFETCH(bool, open);
    QFETCH(int, result);
    bool stillOpen = false;
    // No tab, page or expected result is -1, so a value that was never set fails its comparison.
    int resultCode = -1, shownPage = -1, selected = -1;
    shell::setDialogRunner([&](QDialog& d) {
        auto& f = static_cast<frmOptions&>(d);
        d.show();
        f.tbsOptions->setCurrentIndex(tab);
        // Keys go to the tab strip, except Esc, which goes to the dialog. Any other action is
        // taken as the object name of a button.
        if (action == u"Ctrl+Tab") QTest::keyClick(f.tbsOptions, Qt::Key_Tab, Qt::ControlModifier);
        else if (action == u"Ctrl+Shift+Tab") QTest::keyClick(f.tbsOptions, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else if (action == u"Tab") QTest::keyClick(f.tbsOptions, Qt::Key_Tab);
        else if (action == u"Esc") QTest::keyClick(&f, Qt::Key_Escape);
        else f.findChild<QPushButton*>(action)->click();
        stillOpen = d.isVisible();
        selected = f.tbsOptions->currentIndex();
        // Once the dialog is closed no page counts as visible, so isHidden() is asked instead: it
        // tells whether the page itself was hidden, whatever its parent does.
        for (int i = 0; i < 4; ++i)
            if (f.picOptions[i]->isVisible() || (!stillOpen && !f.picOptions[i]->isHidden())) shownPage = i;
        // Read before the reject() below, which would set a result of its own on a dialog the
        // action left open.
        resultCode = d.result();
        if (stillOpen) d.reject();
        return d.result();
    });
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmOptions));
    QCOMPARE(stillOpen, open);
    QCOMPARE(selected, tabAfter);
    QCOMPARE(shownPage, tabAfter);
    if (!open) QCOMPARE(resultCode, result);
    const auto& boxes = s_->env.sink().boxes;
    if (message.isEmpty()) {
        QVERIFY(boxes.isEmpty());
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].icon, MsgIcon::Critical);
        QCOMPARE(boxes[0].title, AppTitle);
    }
}

QTEST_MAIN(TstFrmOptions)
#include "tst_frmoptions.moc"
