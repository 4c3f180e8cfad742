/*
 * Drives the bill list, the bill dialog and the line dialog through their buttons, keys and boxes,
 * then checks what is shown and what is stored. Dialogs block the click that opens them, so a test
 * first queues steps in steps_; a step receives the open dialog, works it and returns its result,
 * and a dialog opened from inside a step gets its own step put at the front. Pick lists are
 * answered by picker_, set beforehand with pickNext, and message boxes by the answers in the
 * year's sink, which also records their texts. Steps copy what they see into local variables, and
 * the test compares these once the click has returned.
 */
#include "BomFixture.h"
#include "BomStore.h"
#include "Costings.h"
#include "Inventory.h"
#include "ItemGrid.h"
#include "ListWindowChecks.h"
#include "Locks.h"
#include "MDIMain.h"
#include "Masters.h"
#include "PickBox.h"
#include "RecordStore.h"
#include "Session.h"
#include "ShownMainWindow.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "dlgBOM2.h"
#include "dlgBOMRates.h"
#include "dlgItem.h"
#include "frmBOM.h"

#include <QSysInfo>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::inventory;

// The bill of material windows over a year made from the template: the
// list, the bill dialog and the line dialog, driven as a user drives them.
class TstBomWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void emptyList();
    void asANewUserWould();
    void cancelledNewBillLeavesNoLines();
    void deleteBill_data();
    void deleteBill();
    void editUnderAnotherUsersLock();
    void headerRefusals_data();
    void headerRefusals();
    void newBillRefusesWhatItLacks();
    void nameListCopiesAHeader();
    void deleteLineKeepsTheHeaderTyped();
    void headingRowsAreNoLines();
    void lineRefusals_data();
    void lineRefusals();
    void unitListOfAProcess_data();
    void unitListOfAProcess();

private:
    bomfix::DialogSteps dialogs_;
    // steps_ and seen_ refer into dialogs_, and members are initialised in the order they are
    // declared, so dialogs_ has to stay above them. The same holds for year_ and picker_ below.
    QList<bomfix::DialogSteps::Step>& steps_ = dialogs_.steps;
    QStringList& seen_ = dialogs_.seen;  // titles of the dialogs shown

    static DbConn c() { return cnCompany(); }
    static void item(qint64 id, const QString& name) { bomfix::item(id, name); }
    static void bill(qint64 id, const QString& name, qint64 itemId) { bomfix::bill(id, name, itemId); }
    static void line(qint64 id, qint64 bomId, qint64 itemId, const QString& sign, const QString& rate = {})
    {
        bomfix::line(id, bomId, itemId, sign, QStringLiteral("Nos"), rate);
    }
    static int count(const QString& sql) { return bomfix::count(sql); }
    // The first row of the result, or "none" when there is none, so a missing record shows up as a
    // failed comparison and not as a read past the end of the list.
    static QString rowOf(const QString& sql)
    {
        const QStringList r = bomfix::rows(sql);
        return r.isEmpty() ? QStringLiteral("none") : r.first();
    }
    static QStringList listed(const frmBOM& w) { return test::listRows(*w.ListVals); }
    // The bill dialog's grid: a heading row as "[OUT]", a line as its cells.
    static QStringList gridOf(const dlgBOM2& d)
    {
        QStringList out;
        const QAbstractItemModel* m = d.IGC->model();
        for (int h = 0; h < m->rowCount(); ++h) {
            const QModelIndex head = m->index(h, 0);
            out << u'[' + head.data().toString() + u']';
            for (int r = 0; r < m->rowCount(head); ++r) {
                QStringList cells;
                // The first two columns are left out; the text starts with the line's position, as
                // in "1|Soap|2.0000|Kg|200.0000".
                for (int col = 2; col < m->columnCount(head); ++col) cells << m->index(r, col, head).data().toString();
                out << cells.join(u'|');
            }
        }
        return out;
    }
    // Headings and rows count from 0, and a negative row selects the heading itself. A heading is
    // there just when it has lines, and IN comes before OUT, so OUT is heading 1 when both are
    // present and 0 when it stands alone.
    static void selectLine(dlgBOM2& d, int heading, int row)
    {
        const QAbstractItemModel* m = d.IGC->model();
        const QModelIndex head = m->index(heading, 0);
        d.IGC->setCurrentIndex(row < 0 ? head : m->index(row, 2, head));
    }
    // Sets what the next pick list answers, so it must come before the key or double click that
    // opens the list. An empty key and text stand for a list that was cancelled.
    void pickNext(const QString& key, const QString& text)
    {
        picker_.key = key;
        picker_.text = text;
    }
    // Counts the locks of all users, so a test with another user's lock has to expect that one
    // too.
    static int locks() { return count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")); }
    static int reserved() { return count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")); }
    QStringList messages() const { return year_.messages(); }

    bomfix::Year year_;
    test::ScriptedPicker& picker_ = year_.picker;
};

void TstBomWindows::init()
{
    year_.open(10);
    dialogs_.install();
    const DbConn conn = c();
    // The processes, as the price categories window adds them.
    for (int p = 1; p <= 2; ++p)
        conn.execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, 'B', ?, ?)"),
                     {p, p, QStringLiteral("Process %1").arg(p)});
}

void TstBomWindows::cleanup()
{
    // The list window goes first, while the year it shows is still open. With no window open
    // current() is null, and deleting null does nothing.
    delete frmBOM::current();
    year_.close();
}

void TstBomWindows::emptyList()
{
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmBOM));
    frmBOM* w = frmBOM::current();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Bill of Material"));
    QCOMPARE(listed(*w), QStringList{});
    // Edit and Delete of no record do nothing and say nothing.
    QVERIFY(test::clickedQuietly({w->cmdEdit, w->cmdDelete, w->cmdHelp}, dialogs_, year_));

    // Filled by the step and compared after the click. The comparison macros leave a function with
    // a plain return, which a step that must return a dialog result can't do.
    qint32 id = 0;
    bool add = false;
    int held = 0;
    QString status, date, shown;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        id = d.strMSTSrNo;
        add = d.flgAdd;
        // Read while the dialog is open: a new bill already holds one lock. The checks after
        // Cancel expect neither that lock nor the reserved id to remain.
        held = locks();
        status = d.txtStatus->text();
        date = d.txtDate->date().toString(Qt::ISODate);
        shown = QString::number(d.IGC->model()->rowCount()) + u'|' + d.txtTotal->text();
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(seen_, QStringList{"Bill of Material"});
    QCOMPARE(id, 1);
    QVERIFY(add);
    QCOMPARE(held, 1);
    QCOMPARE(status, QStringLiteral("ACTIVE"));
    // No heading rows, and a total box that is empty and not "0.0000". A bill with a line but no
    // rates does show "0.0000", as headingRowsAreNoLines checks.
    QCOMPARE(shown, QStringLiteral("0|"));
    QCOMPARE(date, modData::GetSysDateValue().toString(Qt::ISODate));
    QCOMPARE(listed(*w), QStringList{});
    QCOMPARE(locks(), 0);
    QCOMPARE(reserved(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMMST")), 0);
}

void TstBomWindows::asANewUserWould()
{
    MDIMain main;
    QAction* menu = test::shownMenu(main, QStringLiteral("mnuBillOfMaterial"));
    QVERIFY(menu);
    QCOMPARE(menu->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    // Opens the window by its shortcut in the main window, so the way from menu entry to
    // registered window is tested as well.
    QTest::keyClick(&main, Qt::Key_B, Qt::ControlModifier);
    frmBOM* w = frmBOM::current();
    QVERIFY(w);
    QVERIFY(w->parentWidget() && w->parentWidget()->isMaximized());

    // New: the finished item and a component made through "New Item...",
    // one consumed line with two processes, one by-product line.
    QStringList grid;
    QString total, soap, quantity;
    // Put at the front because the item dialog opens while the bill dialog's step is still
    // running, so its step has to be the next one taken. The cast to a reference throws if some
    // other dialog has opened.
    const auto newItem = [this](const QString& name) {
        steps_.prepend([name](QDialog& dlg) {
            auto& i = dynamic_cast<dlgItem&>(dlg);
            i.txtItemName->setText(name);
            i.cmdSave->click();
            return i.result();
        });
    };
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        d.show();
        QApplication::setActiveWindow(&d);
        (void)QTest::qWaitForWindowActive(&d);
        QTest::keyClicks(d.txtName, QStringLiteral("Soap Batch"));
        newItem(QStringLiteral("Soap"));
        d.cmdNewItem->click();
        newItem(QStringLiteral("Oil"));
        d.cmdNewItem->click();
        // The item dialog gave the id, so it is looked up by name before the pick list can answer
        // with it.
        soap = cnCompany().scalar(QStringLiteral("SELECT TabSrNo FROM TAB_NarrMst WHERE ItemName = 'Soap'")).toString();
        pickNext(soap, QStringLiteral("Soap"));
        QTest::keyClick(d.txtItem, Qt::Key_F12);
        d.txtQuantity->setFocus();
        QTest::keyClicks(d.txtQuantity, QStringLiteral("100"));
        // Leaving the box by Tab formats the number: 100 typed is read below as "100.0000".
        QTest::keyClick(d.txtQuantity, Qt::Key_Tab);
        pickNext(QStringLiteral("1"), QStringLiteral("Nos"));
        QTest::mouseDClick(d.txtUnit, Qt::LeftButton);
        quantity = d.txtQuantity->text();
        const QString oil = cnCompany().scalar(QStringLiteral("SELECT TabSrNo FROM TAB_NarrMst WHERE ItemName = 'Oil'")).toString();
        // Queued before cmdNew is clicked, since that click opens the line dialog and does not
        // return until this step has worked it.
        steps_.prepend([&, oil](QDialog& l) {
            auto& r = static_cast<dlgBOMRates&>(l);
            r.show();
            pickNext(oil, QStringLiteral("Oil"));
            QTest::keyClick(r.txtItemName, Qt::Key_F12);
            r.txtQuantity->setText(QStringLiteral("20"));
            pickNext(QStringLiteral("2"), QStringLiteral("Kg"));
            QTest::keyClick(r.txtUnit, Qt::Key_F12);
            pickNext(QStringLiteral("1"), QStringLiteral("OUT"));
            QTest::keyClick(r.txtInvSign, Qt::Key_F12);
            for (const auto& [row, process, rate] : QList<std::tuple<int, int, QString>>{{1, 1, "10.40"}, {2, 2, "1,500.00"}}) {
                // The tag holds the process id and the cell text its name. It is the tag that
                // identifies the process: cancelledNewBillLeavesNoLines fills no name at all and
                // its line is still saved.
                r.IG->setCellTag(row, 1, QString::number(process));
                r.IG->setTextMatrix(row, 1, QStringLiteral("Process %1").arg(process));
                r.IG->setTextMatrix(row, 2, QStringLiteral("1"));
                r.IG->setTextMatrix(row, 3, QStringLiteral("Kg"));
                r.IG->setTextMatrix(row, 4, rate);
            }
            r.cmdSave->click();
            return r.result();
        });
        d.cmdNew->click();
        // The finished item as a by-product of its own bill is no cycle.
        steps_.prepend([&](QDialog& l) {
            auto& r = static_cast<dlgBOMRates&>(l);
            pickNext(soap, QStringLiteral("Soap"));
            QTest::keyClick(r.txtItemName, Qt::Key_F12);
            r.txtQuantity->setText(QStringLiteral("2"));
            r.txtUnit->setText(QStringLiteral("Kg"));
            r.txtInvSign->setText(QStringLiteral("IN"));
            r.IG->setCellTag(1, 1, QStringLiteral("1"));
            r.IG->setTextMatrix(1, 1, QStringLiteral("Process 1"));
            r.IG->setTextMatrix(1, 2, QStringLiteral("1"));
            // The unit cell of this row is left empty, and the rate is stored all the same.
            r.IG->setTextMatrix(1, 4, QStringLiteral("200"));
            r.cmdSave->click();
            return r.result();
        });
        d.cmdNew->click();
        grid = gridOf(d);
        total = d.txtTotal->text();
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    // A step left over means that its dialog never opened, so the values compared below would not
    // have been filled.
    QVERIFY2(steps_.isEmpty(), "a dialog did not open");
    QCOMPARE(messages(), QStringList{});
    // The by-product stands first although it was added last. The OUT line shows the sum of its
    // two rates, 10.40 + 1,500.00 = 1,510.40, not multiplied by its quantity of 20.
    QCOMPARE(grid, (QStringList{"[IN]", "1|Soap|2.0000|Kg|200.0000", "[OUT]", "1|Oil|20.0000|Kg|1,510.4000"}));
    // Consumed less by-product: 1,510.40 - 200.00 = 1,310.40.
    QCOMPARE(total, QStringLiteral("1,310.4000"));
    QCOMPARE(quantity, QStringLiteral("100.0000"));
    const QString today = modData::GetSysDateValue().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(listed(*w), QStringList{"1|Soap Batch|" + today + "|ACTIVE"});
    QCOMPARE(rowOf(QStringLiteral("SELECT BOMName, Quantity, Unit, Version, BOMTaxTmplID FROM TAB_BOMMST WHERE TabSrNo = 1")),
             QStringLiteral("Soap Batch|100|Nos|1|0"));
    // Three rate rows over both lines: 10.40 + 1,500.00 + 200.00 = 1,710.40. This sum ignores the
    // sign, unlike the dialog's total.
    QCOMPARE(rowOf(QStringLiteral("SELECT COUNT(*), SUM(Rate) FROM TAB_BOMDetRates WHERE BOMID = 1")), QStringLiteral("3|1710.4"));
    QCOMPARE(locks(), 0);
    QCOMPARE(reserved(), 0);

    // Edit by Enter on the list: the status picked; the consumed line opened
    // by a double click, its second process taken out; then deleted.
    QStringList lineShown, edited;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        pickNext(QStringLiteral("2402"), QStringLiteral("INACTIVE"));
        QTest::keyClick(d.txtStatus, Qt::Key_I);
        // Heading 1 is OUT, since the by-product line has put IN at 0.
        selectLine(d, 1, 0);
        steps_.prepend([&](QDialog& l) {
            auto& r = static_cast<dlgBOMRates&>(l);
            lineShown << r.txtItemName->text() + u'|' + r.txtQuantity->text() + u'|' + r.txtUnit->text() + u'|' + r.txtInvSign->text()
                      << (r.txtInvSign->isEnabled() ? QStringLiteral("sign enabled") : QStringLiteral("sign fixed"))
                      << QString::number(r.IG->Rows());
            for (int row = 1; row <= 3; ++row)
                lineShown << r.IG->CellTag(row, 1) + u'|' + r.IG->TextMatrix(row, 1) + u'|' + r.IG->TextMatrix(row, 2) + u'|' +
                                 r.IG->TextMatrix(row, 3) + u'|' + r.IG->TextMatrix(row, 4);
            // Takes out Process 2 with its 1,500.00, so the line falls to 10.40 in the grid.
            r.IG->DelRow(2);
            r.txtQuantity->setText(QStringLiteral("25"));
            r.cmdSave->click();
            return r.result();
        });
        // Sends the signal itself with the selected index, so the test does not depend on where
        // the row is drawn.
        emit d.IGC->doubleClicked(d.IGC->currentIndex());
        edited = gridOf(d);
        // Selected again, because the grid has changed since the line was saved.
        selectLine(d, 1, 0);
        year_.sink().answers = {MsgResult::Yes};
        d.cmdDelete->click();
        // The OUT heading goes away together with its last line.
        grid = gridOf(d);
        d.cmdSave->click();
        return d.result();
    };
    // The list must have a current row before Return, as that row's bill is the one to open.
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    QTest::keyClick(w->ListVals, Qt::Key_Return);
    QCOMPARE(lineShown, (QStringList{"Oil|20|Kg|OUT", "sign fixed", "12", "1|Process 1|1.00|Kg|10.40", "2|Process 2|1.00|Kg|1,500.00", "||||"}));
    QCOMPARE(edited, (QStringList{"[IN]", "1|Soap|2.0000|Kg|200.0000", "[OUT]", "1|Oil|25.0000|Kg|10.4000"}));
    QCOMPARE(grid, (QStringList{"[IN]", "1|Soap|2.0000|Kg|200.0000"}));
    QCOMPARE(listed(*w), QStringList{"1|Soap Batch|" + today + "|INACTIVE"});
    // The first save left version 1. Editing and deleting lines in between does not count; saving
    // the header once more makes it 2.
    QCOMPARE(rowOf(QStringLiteral("SELECT Version FROM TAB_BOMMST")), QStringLiteral("2"));
    // What is left is the by-product's rate of 200: one consumed rate went with DelRow and the
    // other with its line.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates")), 1);

    // Delete, answered Yes: the bill and all it holds.
    year_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    // The last message is taken because the question about deleting the line has been recorded
    // before it.
    QCOMPARE(messages().last(), QStringLiteral("This will delete this Bill of Material and its dependents.\nDo you want to continue?"));
    QCOMPARE(listed(*w), QStringList{});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMMST")) + count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")) +
                 count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates")),
             0);
    w->cmdClose->click();
    // Closing may leave the window to be deleted by the event loop, so the check is repeated until
    // it is gone or the time runs out.
    QTRY_VERIFY(!frmBOM::current());
}

void TstBomWindows::cancelledNewBillLeavesNoLines()
{
    item(10, QStringLiteral("Soap"));
    item(11, QStringLiteral("Oil"));
    frmBOM* w = frmBOM::open();
    // A run that ended left a line under the id the next bill gets.
    line(7, 1, 11, kInvOut, QStringLiteral("5"));
    int linesShown = -1, shownAfter = -1;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        linesShown = d.IGC->model()->rowCount();
        steps_.prepend([](QDialog& l) {
            auto& r = static_cast<dlgBOMRates&>(l);
            // The tag carries the item's id and the text its name; both are set here directly,
            // without a pick list.
            r.txtItemName->setTag(QStringLiteral("11"));
            r.txtItemName->setText(QStringLiteral("Oil"));
            r.txtQuantity->setText(QStringLiteral("1"));
            r.txtUnit->setText(QStringLiteral("Kg"));
            r.txtInvSign->setText(QStringLiteral("OUT"));
            r.IG->setCellTag(1, 1, QStringLiteral("2"));
            r.IG->setTextMatrix(1, 4, QStringLiteral("3"));
            r.cmdSave->click();
            return r.result();
        });
        d.cmdNew->click();
        // A heading and its line make 2. The line dialog has already stored the line by now,
        // though the bill has no header row yet.
        shownAfter = static_cast<int>(gridOf(d).size());
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(linesShown, 0);
    QCOMPARE(shownAfter, 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")) + count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates")), 0);
    QCOMPARE(listed(*w), QStringList{});
}

void TstBomWindows::deleteBill_data()
{
    QTest::addColumn<QString>("setup");  // "no", "locked", "used", "yes"
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("left");  // bills listed afterwards
    QTest::addColumn<int>("rates");         // rate rows left
    const QString ask = QStringLiteral("This will delete this Bill of Material and its dependents.\nDo you want to continue?");
    // The bills have one line with one rate each, so 2 rows left means nothing was deleted and 1
    // means just the first bill went.
    QTest::newRow("answered No") << "no" << QStringList{ask} << QStringList{"1", "2"} << 2;
    // The question comes before the lock is looked at, so both texts are expected, in this order.
    QTest::newRow("open elsewhere") << "locked" << QStringList{ask, QStringLiteral("Ravi on ") + QSysInfo::machineHostName() + QStringLiteral(" is using this record. \n Lock Time = ")} << QStringList{"1", "2"} << 2;
    QTest::newRow("used by a production") << "used" << QStringList{ask, "Can not Delete. Already Used in Other Masters"}
                                          << QStringList{"1", "2"} << 2;
    QTest::newRow("costed") << "costed" << QStringList{ask, "Can not Delete. Already Used in Other Masters"} << QStringList{"1", "2"} << 2;
    QTest::newRow("answered Yes") << "yes" << QStringList{ask} << QStringList{"2"} << 1;
}

void TstBomWindows::deleteBill()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, said);
    QFETCH(QStringList, left);
    QFETCH(int, rates);
    for (int i = 10; i <= 13; ++i) item(i, QStringLiteral("Item %1").arg(i));
    bill(1, QStringLiteral("First"), 10);
    line(1, 1, 11, kInvOut, QStringLiteral("4"));
    bill(2, QStringLiteral("Second"), 12);
    line(2, 2, 13, kInvOut, QStringLiteral("6"));
    // Another user holds bill 1, the one about to be deleted. The two setups below instead make a
    // production and a costing refer to it.
    if (setup == u"locked") QVERIFY(TryLock(c(), QStringLiteral("Ravi"), QStringLiteral("BOM"), 1).granted);
    if (setup == u"used") c().execute(QStringLiteral("INSERT INTO TAB_IPR (TABSrNo, DocID, BOMID) VALUES (1, 1, 1)"));
    if (setup == u"costed") SaveCostingHeader(c(), {1, QStringLiteral("March"), 1, QStringLiteral("First")});
    frmBOM* w = frmBOM::open();
    // The first answer goes to the question, the second to the message that follows a refusal.
    year_.sink().answers = {setup == u"no" ? MsgResult::No : MsgResult::Yes, MsgResult::Ok};
    // No row is selected by the test: the window opens on its first row, so bill 1 is the one
    // deleted.
    w->cmdDelete->click();
    // A copy, because the time has to be cut off before comparing. "Lock Time = " is 12 characters
    // long, so the cut keeps the label and drops what follows it.
    QStringList texts = messages();
    // The lock time is the moment's.
    for (QString& t : texts)
        if (t.contains(QStringLiteral("Lock Time"))) t = t.left(t.indexOf(QStringLiteral("Lock Time")) + 12);
    QCOMPARE(texts, said);
    if (setup == u"used") QCOMPARE(year_.sink().boxes.last().icon, MsgIcon::Critical);
    QStringList ids;
    for (const QString& r : listed(*w)) ids << r.section(u'|', 0, 0);
    QCOMPARE(ids, left);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")), rates);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates")), rates);
    // The other user's lock must survive, and the window must not leave one of its own in any of
    // the setups.
    QCOMPARE(locks(), setup == u"locked" ? 1 : 0);
}

void TstBomWindows::editUnderAnotherUsersLock()
{
    item(10, QStringLiteral("Soap"));
    bill(1, QStringLiteral("First"), 10);
    frmBOM* w = frmBOM::open();
    QVERIFY(TryLock(c(), QStringLiteral("Ravi"), QStringLiteral("BOM"), 1).granted);
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    w->cmdEdit->click();
    // No dialog was shown; the one message below is the whole answer to Edit.
    QVERIFY(seen_.isEmpty());
    QCOMPARE(year_.sink().boxes.size(), 1);
    // Bill 1 is stored, so the other user is given 2. The New below must then pass over 2,
    // although no bill with that id exists yet, and take 3.
    QCOMPARE(year_.sink().boxes.first().title, QStringLiteral("Record Locked."));
    // The id another user's New holds is not given again.
    QCOMPARE(modData::ReserveId(c(), QStringLiteral("TAB_BOMMST"), QStringLiteral("Ravi")), qint64(2));
    qint32 id = 0;
    steps_ << [&](QDialog& d) {
        id = static_cast<dlgBOM2&>(d).strMSTSrNo;
        // Ends the dialog without pressing a button, as nothing but its id is wanted here.
        return int(QDialog::Rejected);
    };
    w->cmdNew->click();
    QCOMPARE(id, 3);
}

void TstBomWindows::headerRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");  // text@title, "" when saved
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "" << "This field can not be empty.@Ovik" << "Mine";
    QTest::newRow("blank") << "   " << "This field can not be empty.@Ovik" << "Mine";
    // The stored name stays "Mine" after a refusal. A name that differs from another bill's just
    // in letter case or outer blanks counts as the same, and an accepted name is stored trimmed.
    QTest::newRow("another's") << "Theirs" << "This Item already exists.@Dulicate Entry." << "Mine";
    QTest::newRow("another's in other letters") << " THEIRS " << "This Item already exists.@Dulicate Entry." << "Mine";
    QTest::newRow("its own") << "Mine" << "" << "Mine";
    QTest::newRow("renamed, trimmed") << "  Ours " << "" << "Ours";
}

void TstBomWindows::headerRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    QFETCH(QString, stored);
    item(10, QStringLiteral("Soap"));
    item(11, QStringLiteral("Oil"));
    bill(1, QStringLiteral("Mine"), 10);
    // The bill needs a line, as a bill without one is refused and that would hide the answer about
    // the name.
    line(1, 1, 11, kInvOut, QStringLiteral("5"));
    bill(2, QStringLiteral("Theirs"), 10);
    frmBOM* w = frmBOM::open();
    bool focused = false;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        // Shown so that the focus can really move to the box at fault.
        d.show();
        d.txtName->setText(name);
        d.cmdSave->click();
        // Read before Cancel, while the focus is still where the refusal put it.
        focused = d.focusWidget() == d.txtName;
        // A refused save leaves the dialog open, so it has to be cancelled for the step to end
        // with a result.
        if (d.result() != QDialog::Accepted) d.cmdCancel->click();
        return d.result();
    };
    w->cmdEdit->click();
    const QString shown = year_.sink().boxes.isEmpty() ? QString() : year_.sink().boxes.first().text + u'@' + year_.sink().boxes.first().title;
    QCOMPARE(shown, said);
    if (!said.isEmpty()) {
        QVERIFY(focused);
        QCOMPARE(year_.sink().boxes.first().icon, MsgIcon::Critical);
    }
    // A save raises the version from 1 to 2; a refusal leaves both the name and the version alone.
    QCOMPARE(rowOf(QStringLiteral("SELECT BOMName, Version FROM TAB_BOMMST WHERE TabSrNo = 1")), stored + (said.isEmpty() ? "|2" : "|1"));
}

// A new user's first bill: Tab from the name reaches the item past the
// date; Enter saves, and each thing the bill lacks is refused in turn on
// its box with nothing stored: its item, its quantity, a line.
void TstBomWindows::newBillRefusesWhatItLacks()
{
    item(10, QStringLiteral("Soap"));
    item(11, QStringLiteral("Oil"));
    frmBOM* w = frmBOM::open();
    QStringList said;
    QStringList stored;
    QString afterTwoTabs;  // the box the focus is in after two Tabs
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        d.show();
        d.txtName->setFocus();
        QTest::keyClicks(d.txtName, QStringLiteral("Soap Batch"));
        // The keys go where the dialog's focus is, active or not.
        auto focused = [&d]() -> QWidget* { return d.focusWidget() ? d.focusWidget() : &d; };
        QTest::keyClick(d.txtName, Qt::Key_Tab);
        QTest::keyClick(focused(), Qt::Key_Tab);
        afterTwoTabs = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        // Clears the recorded messages first, so an entry in said holds the texts of this attempt
        // alone, followed by the box that has the focus. The count of stored bills is noted each
        // time to show that a refusal writes nothing.
        auto attempt = [&] {
            year_.sink().clear();
            QTest::keyClick(focused(), Qt::Key_Return);
            if (d.result() == QDialog::Accepted) said << QStringLiteral("saved");
            else said << year_.messages().join(u'|') + u'@' + (d.focusWidget() ? d.focusWidget()->objectName() : QString());
            stored << QString::number(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMMST")));
        };
        // Nothing but the name is filled, so the item is asked for first. The next attempts have
        // the item and then the quantity as well, and the refusal moves on to what is still
        // lacking.
        attempt();
        pickNext(QStringLiteral("10"), QStringLiteral("Soap"));
        QTest::keyClick(d.txtItem, Qt::Key_F12);
        attempt();
        // Typed into the box the refusal has just put the focus on.
        QTest::keyClicks(d.txtQuantity, QStringLiteral("10"));
        attempt();
        steps_.prepend([&](QDialog& l) {
            auto& r = static_cast<dlgBOMRates&>(l);
            pickNext(QStringLiteral("11"), QStringLiteral("Oil"));
            QTest::keyClick(r.txtItemName, Qt::Key_F12);
            r.txtQuantity->setText(QStringLiteral("2"));
            r.txtUnit->setText(QStringLiteral("Kg"));
            r.txtInvSign->setText(QStringLiteral("OUT"));
            r.cmdSave->click();
            return r.result();
        });
        d.cmdNew->click();
        // The last refusal left the focus on cmdNew. Return is to save the bill here, so the focus
        // goes back to a text box first.
        d.txtName->setFocus();
        attempt();
        // Ends the dialog even if the last attempt was refused, so the test can go on and report
        // it.
        if (d.result() != QDialog::Accepted) d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QVERIFY2(steps_.isEmpty(), "a dialog did not open");
    QCOMPARE(afterTwoTabs, QStringLiteral("txtItem"));
    QCOMPARE(said, (QStringList{"This field can not be empty.@txtItem", kBomNoQuantity + QStringLiteral("@txtQuantity"),
                                kBomNoLines + QStringLiteral("@cmdNew"), QStringLiteral("saved")}));
    // Three refusals store nothing; the fourth attempt stores the bill.
    QCOMPARE(stored, (QStringList{"0", "0", "0", "1"}));
    QCOMPARE(rowOf(QStringLiteral("SELECT BOMName, ItemID, Quantity FROM TAB_BOMMST")), QStringLiteral("Soap Batch|10|10"));
}

void TstBomWindows::nameListCopiesAHeader()
{
    item(10, QStringLiteral("Soap"));
    item(11, QStringLiteral("Oil"));
    bill(1, QStringLiteral("Mine"), 10);
    line(1, 1, 11, kInvOut, QStringLiteral("4"));
    frmBOM* w = frmBOM::open();
    QStringList shown;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        d.show();
        // Key 1 is the stored bill. Choosing it in the name list fills the new bill's boxes from
        // that header.
        pickNext(QStringLiteral("1"), QStringLiteral("Mine"));
        QTest::keyClick(d.txtName, Qt::Key_F12);
        shown << d.txtName->text() << d.txtItem->text() + u'/' + d.txtItem->Tag() << d.txtQuantity->text() << d.txtUnit->text()
              << QString::number(d.strMSTSrNo) << QString::number(d.IGC->model()->rowCount());
        // The copied name belongs to bill 1, so this save is refused and Cancel has to end the
        // dialog.
        d.cmdSave->click();
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests.first().strFldName, QStringLiteral("txtName"));
    // The boxes are those of bill 1, but the bill keeps its new id 2 and gets none of the lines.
    QCOMPARE(shown, (QStringList{"Mine", "Soap/10", "1.0000", "Nos", "2", "0"}));
    // The new bill has no line either, yet the name is the one complaint: it is checked before the
    // lines.
    QCOMPARE(messages(), QStringList{"This Item already exists."});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMMST")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET WHERE BOMID = 1")), 1);
}

void TstBomWindows::deleteLineKeepsTheHeaderTyped()
{
    for (int i = 10; i <= 12; ++i) item(i, QStringLiteral("Item %1").arg(i));
    bill(1, QStringLiteral("Mine"), 10);
    line(1, 1, 11, kInvOut, QStringLiteral("4"));
    line(2, 1, 12, kInvOut, QStringLiteral("6"));
    frmBOM* w = frmBOM::open();
    QStringList grid;
    QString typed;
    qint64 selected = 0;
    int afterNo = 0;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        // Row 2, the first line under the first heading, is selected.
        selected = d.selectedLineId();
        d.txtName->setText(QStringLiteral("Renamed"));
        // Typed but not saved, to see that the refresh after deleting a line does not put the
        // stored header back into the boxes.
        d.txtQuantity->setText(QStringLiteral("7.0000"));
        year_.sink().answers = {MsgResult::No};
        d.cmdDelete->click();
        // Answered No, the grid keeps its heading and two lines, 3 entries in all.
        afterNo = static_cast<int>(gridOf(d).size());
        year_.sink().answers = {MsgResult::Yes};
        d.cmdDelete->click();
        grid = gridOf(d);
        typed = d.txtName->text() + u'|' + d.txtQuantity->text() + u'|' + d.txtTotal->text();
        d.cmdSave->click();
        return d.result();
    };
    w->cmdEdit->click();
    QCOMPARE(messages(), (QStringList{"This will delete this record.\nDo you want to continue?", "This will delete this record.\nDo you want to continue?"}));
    QCOMPARE(year_.sink().boxes.first().icon, MsgIcon::None);
    QCOMPARE(selected, qint64(1));
    QCOMPARE(afterNo, 3);
    // The line that stays keeps its position 2; positions are not closed up.
    QCOMPARE(grid, (QStringList{"[OUT]", "2|Item 12|1.0000|Nos|6.0000"}));
    // The typed name and quantity are still there, while the total has followed the deletion from
    // 4 + 6 = 10 to 6.
    QCOMPARE(typed, QStringLiteral("Renamed|7.0000|6.0000"));
    QCOMPARE(rowOf(QStringLiteral("SELECT BOMName, Quantity FROM TAB_BOMMST")), QStringLiteral("Renamed|7"));
    QCOMPARE(rowOf(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates WHERE BOMDetID = 1")), QStringLiteral("0"));
}

void TstBomWindows::headingRowsAreNoLines()
{
    item(10, QStringLiteral("Soap"));
    item(11, QStringLiteral("Oil"));
    bill(1, QStringLiteral("Mine"), 10);
    line(1, 1, 11, kInvOut);
    frmBOM* w = frmBOM::open();
    QString total;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        total = d.txtTotal->text();
        // Row -1 selects the heading. Edit, Delete and a double click on it must open no dialog,
        // ask nothing and leave the line stored.
        selectLine(d, 0, -1);
        d.cmdEdit->click();
        d.cmdDelete->click();
        emit d.IGC->doubleClicked(d.IGC->currentIndex());
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdEdit->click();
    QCOMPARE(seen_, QStringList{"Bill of Material"});
    QCOMPARE(total, QStringLiteral("0.0000"));
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")), 1);
}

void TstBomWindows::lineRefusals_data()
{
    QTest::addColumn<QString>("item");  // the line's item: "11" or the bill's own "10"
    QTest::addColumn<QString>("rate");  // the first process row's rate
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty rate") << "11" << "" << "This field can not be empty." << "IG";
    QTest::newRow("its own item") << "10" << "5" << "A Bill of Material can not contain its own item." << "txtItemName";
}

void TstBomWindows::lineRefusals()
{
    QFETCH(QString, item);
    QFETCH(QString, rate);
    QFETCH(QString, said);
    QFETCH(QString, focus);
    // The local item fetched above hides the helper of the same name, so the helper is called with
    // its class name.
    TstBomWindows::item(10, QStringLiteral("Soap"));
    TstBomWindows::item(11, QStringLiteral("Oil"));
    bill(1, QStringLiteral("Mine"), 10);
    frmBOM* w = frmBOM::open();
    QString focused;
    int row = 0;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgBOM2&>(dlg);
        steps_.prepend([&](QDialog& l) {
            auto& r = static_cast<dlgBOMRates&>(l);
            r.show();
            r.txtItemName->setTag(item);
            r.txtItemName->setText(QStringLiteral("An item"));
            r.txtQuantity->setText(QStringLiteral("1"));
            r.txtUnit->setText(QStringLiteral("Nos"));
            r.txtInvSign->setText(QStringLiteral("OUT"));
            // Row 1 stays empty and the process goes into row 2, so the test can tell whether the
            // refusal moves to the row at fault or just to the top of the grid.
            r.IG->setCellTag(2, 1, QStringLiteral("1"));
            // A cell never entered stays empty.
            if (!rate.isEmpty()) r.IG->setTextMatrix(2, 4, rate);
            r.cmdSave->click();
            // The focus may be in an inner widget without a name, so the search goes up through
            // its parents to the first one that has a name.
            QWidget* f = r.focusWidget();
            while (f && f->objectName().isEmpty()) f = f->parentWidget();
            focused = f ? f->objectName() : QString();
            row = r.IG->Row();
            r.cmdCancel->click();
            return r.result();
        });
        d.cmdNew->click();
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdEdit->click();
    QCOMPARE(messages(), QStringList{said});
    QCOMPARE(year_.sink().boxes.first().icon, MsgIcon::Critical);
    // While a cell is being edited the focus is in a box whose name starts with "txtEdit"; that
    // counts as being in the grid.
    QVERIFY2(focused == focus || (focus == u"IG" && focused.startsWith(QStringLiteral("txtEdit"))), qPrintable(focused));
    if (focus == u"IG") QCOMPARE(row, 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")) + count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDetRates")), 0);
}

void TstBomWindows::unitListOfAProcess_data()
{
    QTest::addColumn<QString>("lineUnit");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("cell");  // the Unit cell afterwards; "-" when no list was asked
    QTest::newRow("picked") << "Kg" << true << "Gram";
    // The cell starts as "old", so an empty cell afterwards means that cancelling the list clears
    // it and does not keep what was there.
    QTest::newRow("cancelled") << "Kg" << false << "";
    QTest::newRow("no unit") << "" << true << "-";
    // The apostrophe would end a quoted name early if it went into the query unescaped.
    QTest::newRow("apostrophe") << "Kg's" << true << "Gram";
}

void TstBomWindows::unitListOfAProcess()
{
    QFETCH(QString, lineUnit);
    QFETCH(bool, chosen);
    QFETCH(QString, cell);
    // A unit derived from the kilogram, as the unit dialog adds it.
    c().execute(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName, ConvFactor) "
                               "VALUES (3, 'Gram', 'Grams', 'DERIVED', 'WEIGHT', ?, 0.001)"),
                {lineUnit.isEmpty() ? QStringLiteral("Kg") : lineUnit});
    dlgBOMRates d;
    // The dialog is not run here, so its fields are set by hand first and Form_Load is called
    // after them.
    d.flgAdd = true;
    d.BOMID = 1;
    d.BOMDetID = 1;
    d.Form_Load();
    d.txtUnit->setText(lineUnit);
    d.IG->setTextMatrix(1, 3, QStringLiteral("old"));
    pickNext(chosen ? QStringLiteral("3") : QString(), chosen ? QStringLiteral("Gram") : QString());
    // Asks for the list of row 1, column 3, the unit cell, directly and not through a key.
    d.IG_AutoListDemanded(1, 3);
    const QStringList asked = [&] {
        QStringList out;
        for (const FlyListRequest& r : picker_.requests) out << r.strFormName + u'/' + r.strFldName;
        return out;
    }();
    // Without a unit on the line no list is asked for and the cell keeps "old". The return is
    // needed because there is no request to look at below.
    if (cell == u"-") {
        QCOMPARE(asked, QStringList{});
        QCOMPARE(d.IG->TextMatrix(1, 3), QStringLiteral("old"));
        return;
    }
    QCOMPARE(asked, QStringList{"dlgBOMRates/IGUnit"});
    const FlyListRequest& r = picker_.requests.first();
    QVERIFY(r.HidePKCol);
    QCOMPARE(r.intSelColNo, 1);
    QCOMPARE(r.strDefValue, QStringLiteral("old"));
    // The list's own query finds the line's unit and the one made from it.
    QSqlQuery q = c().exec(r.strQuery);
    QStringList units;
    while (q.next()) units << q.value(1).toString();
    // "Kg" is itself a stored unit, so it is found next to Gram, which is derived from it. "Kg's"
    // is not stored as a unit but just named as Gram's base, so Gram stands alone.
    QCOMPARE(units, (lineUnit == u"Kg" ? QStringList{"Gram", "Kg"} : QStringList{"Gram"}));
    QCOMPARE(d.IG->TextMatrix(1, 3), cell);
}

QTEST_MAIN(TstBomWindows)
#include "tst_bomwindows.moc"
