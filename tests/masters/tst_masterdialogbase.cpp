/*
 * Drives the master dialogs by key presses and button clicks and checks the page, focus and state
 * they end in. make builds a dialog by name and loads it as a new record, so page keys and options
 * are tested from tables whose rows carry a dialog name. The save order is tested on StepsDialog,
 * whose overrides append to a list that is compared as a whole after cmdSave_Click. The fixture's
 * sink holds the message boxes a save raised. Focus checks need an active window, so showActive
 * runs before them.
 */
#include "BoxRules.h"
#include "FormKit.h"
#include "MasterDialogBase.h"
#include "MasterDialogFixture.h"
#include "dlgAccount.h"
#include "dlgAnCat.h"
#include "dlgAnVal.h"
#include "dlgCharge.h"
#include "dlgChargeTemplate.h"
#include "dlgChargeTypes.h"
#include "dlgEmployee.h"
#include "dlgItem.h"
#include "dlgLocation.h"
#include "dlgNarration.h"
#include "dlgParty.h"
#include "dlgPrcCat.h"
#include "dlgTabCats.h"
#include "dlgTaxColumn.h"
#include "dlgUnit.h"
#include "dlgVehicle.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

using namespace ovik;

namespace {

// Every master dialog on the base, made and loaded as its opener does for
// a new record.
std::unique_ptr<MasterDialogBase> make(const QString& name)
{
    // The table holds factories, so a lookup constructs just the dialog asked for. A name without
    // an entry yields an empty std::function, and calling that throws std::bad_function_call: a
    // dialog named in a data row must be listed here too.
    const QHash<QString, std::function<MasterDialogBase*()>> makers{
        {"dlgAccount", [] { return new dlgAccount; }},
        {"dlgAnCat", [] { return new dlgAnCat; }},
        {"dlgAnVal", [] { return new dlgAnVal; }},
        {"dlgCharge", [] { return new dlgCharge; }},
        {"dlgChargeTemplate", [] { return new dlgChargeTemplate; }},
        {"dlgChargeTypes", [] { return new dlgChargeTypes; }},
        {"dlgEmployee", [] { return new dlgEmployee; }},
        {"dlgItem", [] { return new dlgItem; }},
        {"dlgLocation", [] { return new dlgLocation; }},
        {"dlgNarration", [] { return new dlgNarration; }},
        {"dlgParty", [] { return new dlgParty; }},
        {"dlgPrcCat", [] { return new dlgPrcCat; }},
        {"dlgTabCats", [] { return new dlgTabCats; }},
        {"dlgTaxColumn", [] { return new dlgTaxColumn; }},
        {"dlgUnit", [] { return new dlgUnit; }},
        {"dlgVehicle", [] { return new dlgVehicle; }},
    };
    std::unique_ptr<MasterDialogBase> d(makers.value(name)());
    // The key and the add flag are set before Form_Load, so they are in place while the dialog
    // loads.
    d->strMSTSrNo = 100;
    d->flgAdd = true;
    // qobject_cast gives null for the other dialogs, which skips the assignment. A charge gets
    // this number before its load as well.
    if (auto* charge = qobject_cast<dlgCharge*>(d.get())) charge->SrNo = 1;
    d->Form_Load();
    // Comes after Form_Load, so this text replaces whatever the load left in the box.
    if (auto* party = qobject_cast<dlgParty*>(d.get())) party->txtType->setText(QStringLiteral("Customer"));
    return d;
}

// QVERIFY leaves a function by a plain return, so this helper must stay void. On a timeout it
// returns to the caller, with the test already marked as failed.
void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// A dialog whose steps say what ran, in order.
class StepsDialog : public MasterDialogBase {
public:
    // Builds two pages with one box each, txtName on page 0 and txtOther on page 1, so a row can
    // check both the page and the box a refusal leads to. The pages and options are in place
    // before finishLayout.
    explicit StepsDialog(unsigned options) : MasterDialogBase(nullptr, QStringLiteral("dlgSteps"), QString())
    {
        txtName = lineEdit(this, QStringLiteral("txtName"));
        txtOther = lineEdit(this, QStringLiteral("txtOther"));
        auto* form = new QVBoxLayout;
        form->addWidget(txtName);
        addPage(QStringLiteral("One"), form);
        auto* second = new QVBoxLayout;
        second->addWidget(txtOther);
        addPage(QStringLiteral("Two"), second);
        setOptions(options);
        finishLayout(4000, 3000);
        // The handler on txtName turns the leave rule into a step. txtOther has no handler, so
        // leaving it adds nothing to the list.
        rules->apply({{txtName, BoxKind::Plain, OnLeave::Trim, 20, [this] {
                          // Leaving it for a refused box later is no step of the save.
                          if (!steps.contains(QStringLiteral("leave"))) steps << "leave";
                      }},
                      {txtOther, BoxKind::Plain, OnLeave::Nothing, 20}});
    }
    QLineEdit* txtName = nullptr;
    QLineEdit* txtOther = nullptr;
    // Filled in the order things run. The handler above adds "leave" just once per list, so the
    // list must be cleared before a save is measured.
    QStringList steps;
    // Switches a row sets before the save: duplicate makes IsDuplicate refuse, failDuplicate makes
    // it throw before duplicate is looked at.
    bool duplicate = false;
    bool failDuplicate = false;
    QString empty;         // the box FirstEmptyBox names
    QString refusedBox;    // the box a refusal names; "" for no refusal
    // Records its step first, so the list shows the check was reached even when it throws. With
    // duplicate false the && stops early and refuseDuplicate is not called.
    bool IsDuplicate() override
    {
        steps << "duplicate";
        if (failDuplicate) throw std::runtime_error("no check");
        return duplicate && refuseDuplicate(QStringLiteral("Twice."), txtName);
    }

protected:
    void Form_Load2() override {}
    void clearBoxes() override {}
    // nullopt lets the save go on. A box name ends it here: with "txtOther" the list stops at
    // "validate" and page 1 comes up.
    std::optional<EmptyBox> FirstEmptyBox() override
    {
        steps << "validate";
        if (empty.isEmpty()) return std::nullopt;
        return EmptyBox{empty, QStringLiteral("Empty.")};
    }
    void saveRecord() override
    {
        // overrideCursor is null unless a busy cursor is set, so the wording of the step proves
        // that the hourglass was up while the record was saved.
        steps << (QApplication::overrideCursor() ? "save under hourglass" : "save");
        // The text comes before the title here, while the table writes the title first: "Refused.:
        // No.".
        if (!refusedBox.isEmpty()) Refuse(QStringLiteral("No."), QStringLiteral("Refused."), refusedBox);
    }
};

}  // namespace

// QtTest runs each private slot once per row of the function with the same name plus _data, with
// init and cleanup around each row.
class TstMasterDialogBase : public QObject {
    Q_OBJECT
private slots:
    void init() { f_.init(); }
    void cleanup() { f_.cleanup(); }
    void pageKeys_data();
    void pageKeys();
    void options_data();
    void options();
    void saveOrder_data();
    void saveOrder();

private:
    MasterDialogFixture f_;
};

// The target page is given by its tab text, compared exactly, so the & of a shortcut counts:
// "&General" in dlgItem but "General" in dlgParty. The rows on a first or last page check that
// paging wraps round, as from page 4 of dlgItem to its first.
void TstMasterDialogBase::pageKeys_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("start");  // "tabs", "page box" (the page's first line box) or a box's name
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("to");
    const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Qt reports Shift+Tab as Key_Backtab, so the backward rows send that key together with the
    // Shift modifier.
    const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab;
    QTest::newRow("item: Ctrl+Tab on the last") << "dlgItem" << 4 << "tabs" << tab << ctrl << "&General";
    QTest::newRow("item: Ctrl+Shift+Tab on the first") << "dlgItem" << 0 << "tabs" << backtab << ctrlShift << "C&ustom";
    QTest::newRow("item: Ctrl+Tab") << "dlgItem" << 1 << "tabs" << tab << ctrl << "Sales";
    // The key is cast to int because QTest checks a streamed value against the type of its column.
    // This row stays on its page, while dlgParty below does turn pages on Ctrl+Right.
    QTest::newRow("item: Ctrl+Right is not a page key") << "dlgItem" << 0 << "txtItemName" << int(Qt::Key_Right) << ctrl << "&General";
    QTest::newRow("account: Ctrl+Tab on the last") << "dlgAccount" << 2 << "tabs" << tab << ctrl << "&General";
    QTest::newRow("account: Ctrl+Shift+Tab on the first") << "dlgAccount" << 0 << "txtCode" << backtab << ctrlShift << "C&ustom";
    QTest::newRow("account: Ctrl+Tab from a box") << "dlgAccount" << 0 << "txtCode" << tab << ctrl << "Other";
    QTest::newRow("party: Ctrl+Right on the last") << "dlgParty" << 5 << "page box" << int(Qt::Key_Right) << ctrl << "General";
    QTest::newRow("party: Ctrl+Left on the first") << "dlgParty" << 0 << "page box" << int(Qt::Key_Left) << ctrl << "Custom";
    QTest::newRow("party: Ctrl+Tab") << "dlgParty" << 1 << "page box" << tab << ctrl << "Accounts";
    QTest::newRow("party: Ctrl+Shift+Tab") << "dlgParty" << 1 << "page box" << backtab << ctrlShift << "General";
    // A digit goes straight to a page instead of stepping. The next row adds the keypad modifier
    // to the same key and must stay on "General".
    QTest::newRow("party: Ctrl+4") << "dlgParty" << 0 << "page box" << int(Qt::Key_4) << ctrl << "Tax Nos.";
    QTest::newRow("party: keypad 4 passes") << "dlgParty" << 0 << "page box" << int(Qt::Key_4)
                                            << int(Qt::ControlModifier | Qt::KeypadModifier) << "General";
    QTest::newRow("narration: Ctrl+Tab on the last") << "dlgNarration" << 3 << "tabs" << tab << ctrl << "&General";
    QTest::newRow("vehicle: Ctrl+Shift+Tab on the first") << "dlgVehicle" << 0 << "tabs" << backtab << ctrlShift << "Other";
    QTest::newRow("charge: Ctrl+Tab on the last") << "dlgCharge" << 3 << "tabs" << tab << ctrl << "Formula";
}

void TstMasterDialogBase::pageKeys()
{
    QFETCH(QString, dialog);
    QFETCH(int, from);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, to);
    auto d = make(dialog);
    showActive(d.get());
    // The page is chosen before the focus, because "page box" searches the current page and a box
    // on a hidden page cannot take the focus.
    d->TabStrip->setCurrentIndex(from);
    // "page box" takes the first line edit found on the page, and a name is searched in the whole
    // dialog. "tabs", or a search without a result, ends at the tab bar.
    QWidget* focus = nullptr;
    if (start == u"page box") focus = d->TabStrip->currentWidget()->findChild<QLineEdit*>();
    else if (start != u"tabs") focus = d->findChild<QLineEdit*>(start);
    if (!focus) focus = d->TabStrip->tabBar();
    focus->setFocus();
    auto* box = qobject_cast<QLineEdit*>(focus);
    const QString before = box ? box->text() : QString();
    QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(d->TabStrip->tabText(d->TabStrip->currentIndex()), to);
    // Ctrl+Tab goes no further than the page: the box keeps its text.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (box) QCOMPARE(box->text(), before);
        // Whatever had the focus before, a Tab key must leave it on the tab bar. The arrow and
        // digit rows check the page alone.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TabStrip->tabBar()));
    }
}

// The columns vary independently: dlgVehicle shows tabs without the status switch,
// dlgChargeTemplate the switch without tabs. dlgEmployee closes on Esc although it has no control
// box.
void TstMasterDialogBase::options_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("tabs");       // the tab bar shows
    QTest::addColumn<bool>("status");     // the status switch shows
    QTest::addColumn<bool>("controlBox");
    QTest::addColumn<bool>("escCloses");
    QTest::newRow("dlgAccount") << "dlgAccount" << true << true << true << true;
    QTest::newRow("dlgItem") << "dlgItem" << true << true << true << true;
    QTest::newRow("dlgNarration") << "dlgNarration" << true << true << true << true;
    QTest::newRow("dlgParty") << "dlgParty" << true << true << true << true;
    QTest::newRow("dlgVehicle") << "dlgVehicle" << true << false << true << true;
    QTest::newRow("dlgCharge") << "dlgCharge" << true << false << true << true;
    QTest::newRow("dlgChargeTemplate") << "dlgChargeTemplate" << false << true << true << true;
    QTest::newRow("dlgLocation") << "dlgLocation" << false << false << true << true;
    QTest::newRow("dlgChargeTypes") << "dlgChargeTypes" << false << false << true << true;
    QTest::newRow("dlgEmployee") << "dlgEmployee" << false << false << false << true;
    QTest::newRow("dlgTaxColumn") << "dlgTaxColumn" << false << false << false << true;
    QTest::newRow("dlgTabCats") << "dlgTabCats" << false << false << false << true;
    QTest::newRow("dlgUnit") << "dlgUnit" << false << false << false << false;
    QTest::newRow("dlgPrcCat") << "dlgPrcCat" << false << false << false << false;
    QTest::newRow("dlgAnCat") << "dlgAnCat" << false << false << false << false;
    QTest::newRow("dlgAnVal") << "dlgAnVal" << false << false << false << false;
}

void TstMasterDialogBase::options()
{
    QFETCH(QString, dialog);
    QFETCH(bool, tabs);
    QFETCH(bool, status);
    QFETCH(bool, controlBox);
    QFETCH(bool, escCloses);
    auto d = make(dialog);
    showActive(d.get());
    // Both are asked because the strip can be visible, showing its page, while its tab bar is
    // hidden.
    QCOMPARE(d->TabStrip->isVisible() && d->TabStrip->tabBar()->isVisible(), tabs);
    QCOMPARE(d->chkActive->isVisible(), status);
    // Without CustomizeWindowHint a window keeps its default title bar, which counts as a control
    // box. The result is false when that hint is set and the system menu hint is not.
    QCOMPARE(bool(d->windowFlags() & Qt::WindowSystemMenuHint) || !(d->windowFlags() & Qt::CustomizeWindowHint), controlBox);
    // The buttons are on show wherever the dialog is placed.
    QVERIFY(d->cmdSave->isVisible() && d->cmdCancel->isVisible());
    QTest::keyClick(d.get(), Qt::Key_Escape);
    QCOMPARE(d->isVisible(), !escCloses);
    // A dialog that ignores Esc must still have a way out, so Cancel has to close it as rejected.
    if (!escCloses) {
        d->cmdCancel->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }
}

// The steps column shows where a save ends: a duplicate stops it before "validate", an empty box
// before the save itself. A refusal from saveRecord comes after all four steps, yet the dialog is
// not accepted.
void TstMasterDialogBase::saveOrder_data()
{
    QTest::addColumn<unsigned>("options");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("failDuplicate");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");  // "title: text"; "" for none
    QTest::addColumn<QString>("focus");    // the box with the focus afterwards
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("accepted");
    const unsigned none = 0, asTyped = MasterDialogBase::SavesAsTyped;
    const QStringList all{"leave", "duplicate", "validate", "save under hourglass"};
    QTest::newRow("saved") << none << false << false << "" << "" << all << "" << "" << 0 << true;
    QTest::newRow("as typed: no leave") << asTyped << false << false << "" << "" << QStringList{"duplicate", "validate", "save under hourglass"}
                                        << "" << "" << 0 << true;
    QTest::newRow("duplicate") << none << true << false << "" << "" << QStringList{"leave", "duplicate"} << "Dulicate Entry.: Twice."
                               << "txtName" << 0 << false;
    // The message is left blank although a box does appear: saveOrder counts that box by
    // failDuplicate and does not compare its text.
    QTest::newRow("duplicate check fails") << none << false << true << "" << "" << QStringList{"leave", "duplicate"} << "" << "txtName"
                                           << 0 << false;
    QTest::newRow("empty box on its page") << none << false << false << "txtOther" << "" << QStringList{"leave", "duplicate", "validate"}
                                           << "Empty Field.: Empty." << "txtOther" << 1 << false;
    QTest::newRow("refused on the box's page") << none << false << false << "" << "txtOther" << all << "Refused.: No." << "txtOther" << 1
                                               << false;
}

void TstMasterDialogBase::saveOrder()
{
    QFETCH(unsigned, options);
    QFETCH(bool, duplicate);
    QFETCH(bool, failDuplicate);
    QFETCH(QString, empty);
    QFETCH(QString, refused);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, page);
    QFETCH(bool, accepted);
    StepsDialog d(options);
    d.duplicate = duplicate;
    d.failDuplicate = failDuplicate;
    d.empty = empty;
    d.refusedBox = refused;
    d.Form_Load();
    showActive(&d);
    // Save is pressed with the focus in the name box of the first page.
    d.txtName->setFocus();
    // Drops what loading and focusing recorded. A "leave" left over from then would also keep the
    // handler from recording the one that belongs to the save.
    d.steps.clear();
    // Calling the handler directly moves no focus, so the "leave" step has to come from the save
    // itself.
    d.cmdSave_Click();
    QCOMPARE(d.steps, steps);
    const auto& boxes = f_.sink().boxes;
    if (message.isEmpty() && !failDuplicate) QVERIFY(boxes.isEmpty());
    if (!message.isEmpty()) {
        // The count is checked first, so first() is not reached on an empty list.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title + QStringLiteral(": ") + boxes.first().text, message);
    }
    if (failDuplicate) QCOMPARE(boxes.size(), 1);  // the check's failure, reported
    QCOMPARE(d.result() == QDialog::Accepted, accepted);
    // For a saved row the page and focus columns are mere fillers, so they are compared just when
    // the save was refused.
    if (!accepted) {
        QCOMPARE(d.TabStrip->currentIndex(), page);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(TstMasterDialogBase)
#include "tst_masterdialogbase.moc"
