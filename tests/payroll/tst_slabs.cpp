/*
 * Drives the slab list and its dialog against a company year and compares the grid, the list, the
 * message boxes and the tables. A test that expects the dialog queues a step in steps_, then
 * clicks a button on the list; the step gets the open dialog, fills or reads it, clicks Save or
 * Cancel and returns the result. Locals captured by reference carry what the step saw to the
 * checks after the click. Boxes land in the sink of year_, whose answers must be set before the
 * click that asks.
 */
#include "ItemGrid.h"
#include "ListWindowChecks.h"
#include "Locks.h"
#include "MDIMain.h"
#include "Payroll.h"
#include "RecordStore.h"
#include "ShownMainWindow.h"
#include "SignedInYear.h"
#include "Slabs.h"
#include "WindowKeys.h"
#include "dlgSlab.h"
#include "frmSlabs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using namespace ovik;
using namespace ovik::payroll;

// The slab list and the slab dialog over a year made from the template,
// driven as a user drives them.
class TstSlabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around each test function and around each row of its data, so
    // no row sees the slabs of another.
    void init();
    void cleanup();

    void asANewUserWould();
    void emptyListAndCancelledNew();
    void savesWhatTheGridShows_data();
    void savesWhatTheGridShows();
    void editWithoutChangesKeepsTheRows();
    void refusals_data();
    void refusals();
    void failedSaveWritesNothing();
    void deleteRefusedOrKept_data();
    void deleteRefusedOrKept();
    void editUnderAnotherUsersLock();

private:
    // Fetched on each call, so no connection is kept across the closing of one year and the
    // opening of the next.
    static DbConn c() { return cnCompany(); }
    static int count(const QString& sql) { return test::queryCount(sql); }
    static QStringList rows(const QString& sql) { return test::queryRows(sql); }
    // Rows come back as "RowNo|Condition|RValue", with the number as the table gives it: 100.5
    // here where the grid shows 100.50.
    static QStringList stored(qint64 id)
    {
        return rows(QStringLiteral("SELECT RowNo, Condition, RValue FROM SLABDET WHERE SlabID = %1 ORDER BY RowNo").arg(id));
    }
    static int locks() { return count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")); }
    // Writes a slab directly, past the dialog and its checks. Without conditions it leaves a
    // header and no SLABDET rows.
    static void slab(qint64 id, const QString& name, const QString& shortName, const QStringList& conditions = {})
    {
        SlabDetails s{id, name, shortName, {}};
        // The value is the row's position: the size is read before the append, so the first
        // condition gets 1 and the second 2.
        for (const QString& cond : conditions) s.rows.append({cond, Decimal(s.rows.size() + 1), 0});
        SaveSlab(c(), s, true);
    }
    static QStringList listed(const frmSlabs& w) { return test::listRows(*w.ListVals); }
    // Reads the number from column 0 instead of using r, so wrong numbering after an insert or a
    // delete shows up too. Grid rows count from 1, and a row is skipped only when condition and
    // value are both empty.
    static QStringList gridOf(const dlgSlab& d)
    {
        QStringList out;
        for (int r = 1; r <= d.IG->Rows(); ++r)
            if (!d.IG->TextMatrix(r, 1).isEmpty() || !d.IG->TextMatrix(r, 2).isEmpty())
                out << d.IG->TextMatrix(r, 0) + u'|' + d.IG->TextMatrix(r, 1) + u'|' + d.IG->TextMatrix(r, 2);
        return out;
    }
    // List index 0 goes to grid row 1. No rows are added here, so the list must fit the rows the
    // dialog opened with.
    static void fill(dlgSlab& d, const QString& name, const QString& shortName, const QList<QPair<QString, QString>>& rows)
    {
        d.txtSlabName->setText(name);
        d.txtSName->setText(shortName);
        for (int r = 0; r < rows.size(); ++r) {
            d.IG->setTextMatrix(r + 1, 1, rows[r].first);
            d.IG->setTextMatrix(r + 1, 2, rows[r].second);
        }
    }
    // The cell is made active first because the key goes to the grid's current text box.
    // Ctrl+Insert puts an empty row before the given one; Ctrl+Delete takes the given row out.
    static void ctrlKey(dlgSlab& d, int row, Qt::Key key)
    {
        d.IG->SetActiveCell(row, 1);
        QTest::keyClick(d.IG->CurrentTextBox(), key, Qt::ControlModifier);
    }
    QStringList messages() const { return year_.messages(); }

    test::SignedInYear year_;
    test::DialogSteps dialogs_;
    // Both references point into dialogs_, which has to stay declared before them, as members are
    // initialised in declaration order. A step leaves the list when a dialog takes it, so an empty
    // list proves that the dialog opened.
    QList<test::DialogSteps::Step>& steps_ = dialogs_.steps;
    QStringList& seen_ = dialogs_.seen;
};

void TstSlabs::init()
{
    year_.open(12, &payroll::registerWindows);
    dialogs_.install();
    // The head the conditions name, as the salary head dialog stores it.
    c().execute(QStringLiteral("INSERT INTO TAB_SalHeads (TabSrNo, HeadName, HeadSName) VALUES (1, 'Basic', 'BASIC')"));
}

void TstSlabs::cleanup()
{
    // A failed check returns from the test at once and may leave the window open, so it is deleted
    // here, before its year closes. Deleting null does nothing, which covers tests that have
    // already deleted the window, provided current() is null by then.
    delete frmSlabs::current();
    year_.close();
}

void TstSlabs::asANewUserWould()
{
    MDIMain main;
    QAction* menu = test::shownMenu(main, QStringLiteral("mnuSlabs"));
    QVERIFY(menu);
    QCOMPARE(menu->text(), QStringLiteral("Slabs"));
    menu->trigger();
    frmSlabs* w = frmSlabs::current();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Slabs"));
    // The maximized state belongs to the subwindow around the list, hence the check on the parent.
    QVERIFY(w->parentWidget() && w->parentWidget()->isMaximized());
    // A second trigger must come back to the same window, not open another.
    menu->trigger();
    QCOMPARE(frmSlabs::current(), w);

    // Three rows typed, a row put in before the second, the third taken out.
    QStringList shown;
    int emptyRows = 0;
    // The step runs inside the click on New, so the captured locals are set once click() returns.
    // The cast is unchecked; the title compared through seen_ confirms which dialog came.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSlab&>(dlg);
        d.show();
        emptyRows = d.IG->Rows();
        // The blanks around the name are there to be trimmed: the list must show "Professional
        // Tax".
        QTest::keyClicks(d.txtSlabName, QStringLiteral("  Professional Tax "));
        QTest::keyClicks(d.txtSName, QStringLiteral("PT"));
        const QList<QPair<QString, QString>> typed{{"[BASIC] < 5000", "0"}, {"[BASIC] < 10000", "150"}, {"[BASIC] >= 10000", "200"}};
        for (int r = 0; r < typed.size(); ++r) {
            d.IG->setTextMatrix(r + 1, 1, typed[r].first);
            d.IG->setTextMatrix(r + 1, 2, typed[r].second);
        }
        // After the insert the old second row, "< 10000", stands third and ">= 10000" fourth.
        // Deleting row 3 therefore removes "< 10000" and its 150, and ">= 10000" moves up to 3.
        ctrlKey(d, 2, Qt::Key_Insert);
        d.IG->setTextMatrix(2, 1, QStringLiteral("[BASIC] < 7500"));
        // Commas are dropped wherever they stand: "1,00.5" shows as 100.50 and is stored as 100.5.
        d.IG->setTextMatrix(2, 2, QStringLiteral("1,00.5"));
        ctrlKey(d, 3, Qt::Key_Delete);
        shown = gridOf(d);
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    QVERIFY2(steps_.isEmpty(), "the dialog did not open");
    QCOMPARE(seen_, QStringList{"Slab Details"});
    QCOMPARE(emptyRows, 10);
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(shown, (QStringList{"1|[BASIC] < 5000|0.00", "2|[BASIC] < 7500|100.50", "3|[BASIC] >= 10000|200.00"}));
    QCOMPARE(listed(*w), QStringList{"1|Professional Tax|PT"});
    QCOMPARE(stored(1), (QStringList{"1|[BASIC] < 5000|0", "2|[BASIC] < 7500|100.5", "3|[BASIC] >= 10000|200"}));
    QCOMPARE(locks(), 0);

    // Reopened by Enter: the rows in their order, then ten empty ones.
    QStringList reopened;
    int rowCount = 0;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSlab&>(dlg);
        reopened = gridOf(d);
        rowCount = d.IG->Rows();
        reopened.prepend(d.txtSlabName->text() + u'|' + d.txtSName->text());
        d.cmdCancel->click();
        return d.result();
    };
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    QTest::keyClick(w->ListVals, Qt::Key_Return);
    QCOMPARE(reopened, (QStringList{"Professional Tax|PT", "1|[BASIC] < 5000|0.00", "2|[BASIC] < 7500|100.50", "3|[BASIC] >= 10000|200.00"}));
    QCOMPARE(rowCount, 13);

    // A second slab, unused, deleted.
    slab(2, QStringLiteral("Bonus"), QStringLiteral("BON"), {QStringLiteral("1=1")});
    // Slab 2 was written without the window's knowledge, so the list has to be loaded again before
    // its row can be chosen.
    w->Form_Load2();
    // Index 1 is Bonus although its name sorts before Professional Tax: the list is not in name
    // order.
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(1, 1));
    year_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(year_.sink().boxes.size(), 1);
    QCOMPARE(year_.sink().boxes.first().text, QStringLiteral("This will delete this Slab and its dependents.\nDo you want to continue?"));
    QCOMPARE(listed(*w), QStringList{"1|Professional Tax|PT"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABDET WHERE SlabID = 2")), 0);
    // main is destroyed when this function returns, before cleanup runs, so the window goes first.
    delete w;
}

void TstSlabs::emptyListAndCancelledNew()
{
    frmSlabs* w = frmSlabs::open();
    QCOMPARE(listed(*w), QStringList{});
    QVERIFY(test::clickedQuietly({w->cmdEdit, w->cmdDelete}, dialogs_, year_));
    qint32 id = 0;
    bool add = false;
    int held = 0;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSlab&>(dlg);
        id = d.strMSTSrNo;
        add = d.flgAdd;
        // Counted while the dialog is open: a new slab already holds a lock on its id. Cancel must
        // give back both the lock and the reserved id.
        held = locks();
        fill(d, QStringLiteral("Tax"), QStringLiteral("T"), {{"1=1", "5"}});
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(seen_, QStringList{"Slab Details"});
    QCOMPARE(id, 1);
    QVERIFY(add);
    QCOMPARE(held, 1);
    QCOMPARE(locks(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
    // Counts are never negative, so a sum of 0 means that both tables are empty.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABMST")) + count(QStringLiteral("SELECT COUNT(*) FROM SLABDET")), 0);
    QCOMPARE(listed(*w), QStringList{});
}

void TstSlabs::savesWhatTheGridShows_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    // A row with neither condition nor value is not saved, so nothing is expected in SLABDET.
    QTest::newRow("none") << "" << "" << "";
    QTest::newRow("grouped value") << "[BASIC] > 0" << "1,500.00" << "1|[BASIC] > 0|1500";
    // init inserts only BASIC, yet [LWPS] has to pass, unlike the unknown [NOPE] in refusals_data.
    QTest::newRow("negative value") << "[LWPS] > 2" << "-20" << "1|[LWPS] > 2|-20";
    QTest::newRow("empty value") << "[LWPS] > 2" << "" << "1|[LWPS] > 2|0";
    QTest::newRow("apostrophe") << "'O''Neil' <> '' AND [BASIC] > 0" << "1" << "1|'O''Neil' <> '' AND [BASIC] > 0|1";
    // "[BASIC] > 0" has 11 characters, so 289 blanks make 300; the expected 244 blanks make 255,
    // where the stored condition is cut.
    QTest::newRow("300 characters") << "[BASIC] > 0" + QString(289, u' ') << "1" << "1|[BASIC] > 0" + QString(244, u' ') + "|1";
    QTest::newRow("another slab") << "{OTHER} = 5" << "2" << "1|{OTHER} = 5|2";
}

void TstSlabs::savesWhatTheGridShows()
{
    QFETCH(QString, condition);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    // The fetched local hides the member function stored, so its value is copied here and the
    // function is called below with its class name.
    const QString expected = stored;
    // Gives {OTHER} a slab to name and takes id 1, which makes the new slab number 2.
    slab(1, QStringLiteral("Other"), QStringLiteral("OTHER"), {QStringLiteral("1=1")});
    frmSlabs* w = frmSlabs::open();
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSlab&>(dlg);
        // A gap closes.
        d.txtSlabName->setText(QStringLiteral("New"));
        d.txtSName->setText(QStringLiteral("NEW"));
        // Rows 1 and 2 stay empty, yet the row is expected back with RowNo 1.
        d.IG->setTextMatrix(3, 1, condition);
        d.IG->setTextMatrix(3, 2, value);
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(rows(QStringLiteral("SELECT SlabName, SlabSName FROM SLABMST WHERE SlabID = 2")), QStringList{"New|NEW"});
    // An empty expectation means no rows at all; a list holding one empty string would not compare
    // equal to that.
    QCOMPARE(TstSlabs::stored(2), expected.isEmpty() ? QStringList{} : QStringList{expected});
}

void TstSlabs::editWithoutChangesKeepsTheRows()
{
    // The conditions are deliberately out of alphabetical order, so a save that sorted them would
    // be noticed.
    slab(1, QStringLiteral("Tax"), QStringLiteral("T"), {QStringLiteral("[BASIC] > 2"), QStringLiteral("[BASIC] > 1"), QStringLiteral("1=1")});
    const QStringList before = stored(1);
    frmSlabs* w = frmSlabs::open();
    steps_ << [](QDialog& dlg) {
        auto& d = static_cast<dlgSlab&>(dlg);
        d.cmdSave->click();
        return d.result();
    };
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 2));
    w->cmdEdit->click();
    QVERIFY(steps_.isEmpty());
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(stored(1), before);
    // Without this, two empty lists would pass as unchanged rows.
    QCOMPARE(before.size(), 3);
}

// For a field, said is the whole text and title joined by "@". For the grid it is only the start
// of the text, since the reason that follows may vary.
void TstSlabs::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("said");  // text@title
    QTest::addColumn<QString>("focus");
    QTest::newRow("no name") << "  " << "T" << "1=1" << "This field can not be empty.@Ovik" << "txtSlabName";
    QTest::newRow("no short name") << "Tax" << " " << "1=1" << "This field can not be empty.@Ovik" << "txtSName";
    // "used " collides with the stored "USED": neither case nor outer blanks make a short name
    // different.
    QTest::newRow("short name in use") << "Tax" << "used " << "1=1" << "This Slab already exists.@Dulicate Entry." << "txtSName";
    QTest::newRow("condition no SQL") << "Tax" << "T" << "[BASIC] >>"
                                      << "Row 2: the condition can not be evaluated.\n" << "IG";
    QTest::newRow("unknown head") << "Tax" << "T" << "[NOPE] > 1" << "Row 2: the condition can not be evaluated.\n" << "IG";
    // This parses but fails when computed, so checking the syntax alone would not refuse it.
    QTest::newRow("division by zero") << "Tax" << "T" << "[BASIC]/0 > 1" << "Row 2: the condition can not be evaluated.\n" << "IG";
    QTest::newRow("refused call") << "Tax" << "T" << "pg_sleep(1) IS NULL" << "Row 2: the condition can not be evaluated.\n" << "IG";
    // {T} is the short name being typed in this same dialog, so the loop must be found before the
    // slab is stored.
    QTest::newRow("refers to itself") << "Tax" << "T" << "{T} > 1" << "Row 2: the condition can not be evaluated.\nThe slab {T} refers to itself." << "IG";
}

void TstSlabs::refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QFETCH(QString, condition);
    QFETCH(QString, said);
    QFETCH(QString, focus);
    // A header without rows, so after the refusal the counts must still be 1 and 0.
    slab(1, QStringLiteral("Used"), QStringLiteral("USED"));
    frmSlabs* w = frmSlabs::open();
    bool focused = false;
    int current = 0;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSlab&>(dlg);
        d.show();
        QApplication::setActiveWindow(&d);
        // The first row is valid, so the message and the grid's current row must both point to row
        // 2.
        fill(d, name, shortName, {{"[BASIC] > 5000", "1"}, {condition, "2"}});
        d.cmdSave->click();
        QWidget* f = d.focusWidget();
        QWidget* expected = d.findChild<QWidget*>(focus);
        // Focus may sit on an editor inside the grid, so a descendant of the expected widget
        // counts as well.
        focused = f && expected && (f == expected || expected->isAncestorOf(f));
        current = d.IG->Row();
        // Read before Cancel, which is needed to close the dialog that the refusal left open.
        const int r = d.result();
        d.cmdCancel->click();
        return r;
    };
    w->cmdNew->click();
    QCOMPARE(year_.sink().boxes.size(), 1);
    const auto& box = year_.sink().boxes.first();
    if (focus == u"IG") {
        // Beyond the expected start, some reason must follow the first line break.
        QVERIFY2(box.text.startsWith(said) && !box.text.section(u'\n', 1).isEmpty(), qPrintable(box.text));
        QCOMPARE(current, 2);
    } else {
        QCOMPARE(box.text + u'@' + box.title, said);
    }
    QVERIFY(focused);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABMST")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABDET")), 0);
}

void TstSlabs::failedSaveWritesNothing()
{
    // The rows' insert fails after the header is written.
    if (c().backend() == Backend::SQLite) {
        // SQLite takes the trigger's body inline, while PostgreSQL needs a function created first.
        // Both fire per inserted row, so the step has to enter at least one.
        c().execute(QStringLiteral("CREATE TRIGGER SLABDET_Fails BEFORE INSERT ON SLABDET BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    } else {
        c().execute(QStringLiteral("CREATE FUNCTION slabdet_fails() RETURNS trigger AS 'BEGIN RAISE EXCEPTION ''injected''; END' LANGUAGE plpgsql"));
        c().execute(QStringLiteral("CREATE TRIGGER SLABDET_Fails BEFORE INSERT ON SLABDET FOR EACH ROW EXECUTE FUNCTION slabdet_fails()"));
    }
    frmSlabs* w = frmSlabs::open();
    bool open = false;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSlab&>(dlg);
        d.show();
        fill(d, QStringLiteral("Tax"), QStringLiteral("T"), {{"1=1", "5"}});
        d.cmdSave->click();
        // Taken between Save and Cancel: a failed save must leave the dialog open with its
        // entries.
        open = d.isVisible() && d.result() != QDialog::Accepted;
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QVERIFY(open);
    QCOMPARE(year_.sink().boxes.size(), 1);
    QVERIFY2(year_.sink().boxes.first().text.contains(QStringLiteral("injected")), qPrintable(year_.sink().boxes.first().text));
    // The header must be undone together with the failed rows.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABMST")), 0);
    QCOMPARE(locks(), 0);
}

void TstSlabs::deleteRefusedOrKept_data()
{
    QTest::addColumn<QString>("formula");  // a head's formula
    QTest::addColumn<QString>("condition");  // another slab's
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("said");  // the box after the question
    QTest::addColumn<bool>("kept");
    QTest::newRow("answered No") << "" << "" << false << "" << true;
    // Lower-case {pt} must still count as a use of the slab PT.
    QTest::newRow("named in a head formula") << "[BASIC]*0.1+{pt}" << "" << true << "Can not Delete. Already Used in Other Masters" << true;
    QTest::newRow("named in another slab") << "" << "{PT} > 100" << true << "Can not Delete. Already Used in Other Masters" << true;
    // {PTX} begins with PT but names another slab, so PT may go. The condition is stored in PTX
    // itself, which works only because slab() bypasses the dialog's check for self-reference.
    QTest::newRow("a longer name") << "{PTX}" << "{PTX} > 1" << true << "" << false;
}

void TstSlabs::deleteRefusedOrKept()
{
    QFETCH(QString, formula);
    QFETCH(QString, condition);
    QFETCH(bool, yes);
    QFETCH(QString, said);
    QFETCH(bool, kept);
    slab(1, QStringLiteral("Tax"), QStringLiteral("PT"), {QStringLiteral("1=1")});
    slab(2, QStringLiteral("Other"), QStringLiteral("PTX"), {condition.isEmpty() ? QStringLiteral("1=1") : condition});
    // Number 2, as init has already taken 1 for BASIC.
    if (!formula.isEmpty())
        c().execute(QStringLiteral("INSERT INTO TAB_SalHeads (TabSrNo, HeadName, HeadSName, CalcFormula) VALUES (2, 'HRA', 'HRA', ?)"), {formula});
    frmSlabs* w = frmSlabs::open();
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    year_.sink().answers = {yes ? MsgResult::Yes : MsgResult::No};
    w->cmdDelete->click();
    // The question always comes; a refusal adds a second box after it.
    QCOMPARE(year_.sink().boxes.size(), said.isEmpty() ? 1 : 2);
    if (!said.isEmpty()) QCOMPARE(year_.sink().boxes.last().text, said);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABMST WHERE SlabID = 1")), kept ? 1 : 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABDET WHERE SlabID = 1")), kept ? 1 : 0);
    QCOMPARE(listed(*w).size(), kept ? 2 : 1);
    QCOMPARE(locks(), 0);
}

void TstSlabs::editUnderAnotherUsersLock()
{
    slab(1, QStringLiteral("Tax"), QStringLiteral("PT"), {QStringLiteral("1=1")});
    frmSlabs* w = frmSlabs::open();
    // The lock is taken under another user's name on slab 1, the one chosen in the list below.
    QVERIFY(TryLock(c(), QStringLiteral("Ravi"), QStringLiteral("Slabs"), 1).granted);
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    w->cmdEdit->click();
    QVERIFY(seen_.isEmpty());
    QCOMPARE(year_.sink().boxes.size(), 1);
    QCOMPARE(year_.sink().boxes.first().title, QStringLiteral("Record Locked."));
    // Nor is it deleted under the lock.
    year_.sink().clear();
    year_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    // The question comes first and the lock message second, so Yes must be answered for the lock
    // to be met.
    QCOMPARE(year_.sink().boxes.size(), 2);
    QCOMPARE(year_.sink().boxes.last().title, QStringLiteral("Record Locked."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLABMST")), 1);
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this .cpp, not in a header.
QTEST_MAIN(TstSlabs)
#include "tst_slabs.moc"
