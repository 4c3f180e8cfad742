/*
 * Drives the costing windows over a scratch year, opened before each test and closed after it, and
 * checks both what the windows show and what lands in COSTMST, CostDET and TABLOCK. Dialogs are
 * handled by steps queued beforehand: a test appends a lambda to the step list, then clicks the
 * button or opens the window that brings up the dialog, and the lambda fills it in, saves or
 * cancels, and returns its result. The lambdas copy what they see into local variables, and the
 * comparisons follow once the dialog has closed. Picks of a bill are answered by a scripted
 * picker, and message boxes by answers set in the year's sink.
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
#include "Session.h"
#include "ShownMainWindow.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "dlgCosting.h"
#include "frmCosting.h"
#include "frmCostingPrcCats.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::inventory;

// The costings over a year made from the template: the list, the new
// costing and the sheet by price categories. A bill "Soap" (1) consumes
// Oil (11, two lines) and Lye (12) and yields Glycerine (13); the supplier
// categories are "Local" (1) and "Import" (2), the customer one "Retail" (3).
class TstCostings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function and, where there is a _data
    // function, around each of its rows, so no row sees the costings or locks of another.
    void init();
    void cleanup()
    {
        // The list window goes before the year it reads from is closed. Where a test opened none,
        // current() may be null, which delete accepts.
        delete frmCosting::current();
        year_.close();
    }

    void emptyList();
    void asANewUserWould();
    void deleteCosting_data();
    void deleteCosting();
    void headerRefusals_data();
    void headerRefusals();
    void totals_data();
    void totals();
    void movingOffALineTotalsIt();
    void stored_data();
    void stored();
    void amountsKeepTheirLineAndCategory();
    void billGone();

private:
    // Must stay above steps_ and seen_: members are initialised in the order of declaration, and
    // both references point into this one.
    bomfix::DialogSteps dialogs_;
    QList<bomfix::DialogSteps::Step>& steps_ = dialogs_.steps;
    QStringList& seen_ = dialogs_.seen;

    static DbConn c() { return cnCompany(); }
    static int count(const QString& sql) { return bomfix::count(sql); }
    static QStringList rows(const QString& sql) { return bomfix::rows(sql); }
    // One grid line as texts, from column 1 on; column 0 holds the serial number and is left out.
    // Cols() is the index of the last column, not a count, hence the <= here and in the other
    // loops over columns.
    static QStringList gridRow(const ItemGrid* g, int r)
    {
        QStringList cells;
        for (int col = 1; col <= g->Cols(); ++col) cells << g->TextMatrix(r, col);
        return cells;
    }
    // The list as "id|name", one entry per row: "1|March".
    static QStringList listed(const frmCosting& w)
    {
        QStringList out;
        const QAbstractItemModel* m = w.ListVals->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString() + u'|' + m->index(r, 1).data().toString();
        return out;
    }
    // Adds a line to bill 1, the one bill these tests use. The id is what CostDET later refers to
    // as BOMDetID.
    static void line(qint64 id, qint64 itemId, const QString& sign, const QString& quantity, const QString& unit = QStringLiteral("Kg"))
    {
        bomfix::line(id, 1, itemId, sign, unit, {}, quantity);
    }
    // Writes the header alone, tied to bill 1 and with no CostDET rows, so a sheet opened on it
    // starts without stored amounts.
    static void costing(qint64 id, const QString& name)
    {
        c().execute(QStringLiteral("INSERT INTO COSTMST (CostID, CostName, BomID) VALUES (?, ?, 1)"), {id, name});
    }
    // The sheet of costing id, run through step.
    void openSheet(qint64 id, const std::function<void(frmCostingPrcCats&)>& step)
    {
        // The step is copied into the queued lambda, but what it captured by reference belongs to
        // the test; that holds because the sheet runs and closes before open() returns. The cast
        // is unchecked, so steps must be queued in the order in which their dialogs appear.
        steps_ << [step](QDialog& d) {
            auto& s = static_cast<frmCostingPrcCats&>(d);
            step(s);
            // A step that just looks, or whose save was refused, leaves the sheet open; Cancel
            // closes it so that the test can go on.
            if (s.result() != QDialog::Accepted) s.cmdCancel->click();
            return s.result();
        };
        // On failure QVERIFY returns from this helper, not from the test that called it, which
        // then compares variables the step never filled.
        QVERIFY(shell::WindowRegistry::instance().open(keys::frmCostingPrcCats, {{QStringLiteral("strMSTSrNo"), id}, {QStringLiteral("flgAdd"), false}}));
    }
    QStringList messages() const { return year_.messages(); }

    // Declared before picker_, which refers into it.
    bomfix::Year year_;
    test::ScriptedPicker& picker_ = year_.picker;
};

void TstCostings::init()
{
    year_.open(11);
    // The expected texts, such as 20.80 and -5.00, have two decimals to match this scale.
    rs().opt.op_var_AmtScale = 2;
    dialogs_.install(true);
    const DbConn conn = c();
    // Import is inserted ahead of Local although its SrNo is higher, so the Local, Import order
    // expected of the sheet's columns differs from the order of insertion.
    for (const auto& [id, type, order, name] : QList<std::tuple<int, QString, int, QString>>{
             {2, "S", 2, "Import"}, {1, "S", 1, "Local"}, {3, "C", 1, "Retail"}})
        conn.execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, ?, ?, ?)"), {id, type, order, name});
    for (const auto& [id, name] : QList<std::pair<int, QString>>{{10, "Soap"}, {11, "Oil"}, {12, "Lye"}, {13, "Glycerine"}}) bomfix::item(id, name);
    bomfix::bill(1, QStringLiteral("Soap"), 10);
    line(1, 11, kInvOut, QStringLiteral("2"));
    line(2, 12, kInvOut, QStringLiteral("0.5"), QStringLiteral("Nos"));
    line(3, 11, kInvOut, QStringLiteral("1"));
    line(4, 13, kInvIn, QStringLiteral("3"));
    // The items' rates as the item dialog keeps them: Oil per Kg for both
    // suppliers, Lye only per Kg (its line is in Nos), Glycerine for retail
    // and, by mistake, a supplier rate.
    for (const auto& [item, cat, unit, rate] : QList<std::tuple<int, int, QString, QString>>{
             {11, 1, "Kg", "10.40"}, {11, 2, "Kg", "12"}, {12, 1, "Kg", "7"}, {13, 3, "Kg", "4.25"}, {13, 1, "Kg", "9"}})
        conn.execute(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate) VALUES (?, ?, ?, ?)"), {item, cat, unit, rate});
}

void TstCostings::emptyList()
{
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmCosting));
    frmCosting* w = frmCosting::current();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Costing"));
    QVERIFY(w->cmdHelp->isHidden());
    QCOMPARE(listed(*w), QStringList{});
    // With nothing listed there is no costing to act on, so neither button may bring up a dialog
    // or a message.
    QVERIFY(test::clickedQuietly({w->cmdEdit, w->cmdDelete}, dialogs_, year_));
    qint32 id = 0;
    int held = 0;
    steps_ << [&](QDialog& d) {
        id = static_cast<dlgCosting&>(d).strMSTSrNo;
        // Counted while the dialog is still open: the new costing's lock is held from then on, and
        // Cancel has to release it.
        held = count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'COST'"));
        static_cast<dlgCosting&>(d).cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(seen_, QStringList{"dlgCosting"});
    // With COSTMST empty, numbering starts at 1.
    QCOMPARE(id, 1);
    QCOMPARE(held, 1);
    // Counts can't be negative, so a sum of 0 means that both the lock and the costing are gone.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")) + count(QStringLiteral("SELECT COUNT(*) FROM COSTMST")), 0);
}

void TstCostings::asANewUserWould()
{
    MDIMain main;
    QAction* menu = test::shownMenu(main, QStringLiteral("mnuCosting"));
    QVERIFY(menu);
    menu->trigger();
    frmCosting* w = frmCosting::current();
    QVERIFY(w);

    // New: the name and the bill, whose lines are listed under their sign.
    QStringList items;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgCosting&>(dlg);
        d.txtCostName->setText(QStringLiteral("  March  "));
        // The picker's answer has to be in place before the key that opens it, as the pick is made
        // within keyClick.
        picker_.key = QStringLiteral("1");
        picker_.text = QStringLiteral("Soap");
        QTest::keyClick(d.txtBOMName, Qt::Key_A);  // typing opens nothing
        QTest::keyClick(d.txtBOMName, Qt::Key_F12);
        const QAbstractItemModel* m = d.lstItems->model();
        for (int h = 0; h < m->rowCount(); ++h) {
            const QModelIndex head = m->index(h, 0);
            items << u'[' + head.data().toString() + u']';
            for (int r = 0; r < m->rowCount(head); ++r)
                items << m->index(r, 2, head).data().toString() + u'|' + m->index(r, 3, head).data().toString() + u'|' +
                             m->index(r, 4, head).data().toString();
        }
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    // One request for two keys: F12 asked for the pick, the letter did not.
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(items, (QStringList{"[OUT]", "Item 11|2.00|Kg", "Item 12|0.50|Nos", "Item 11|1.00|Kg", "[IN]", "Item 13|3.00|Kg"}));
    // The blanks typed around the name are gone.
    QCOMPARE(listed(*w), QStringList{"1|March"});
    // Saving the header writes no amounts; those come with the first save of the sheet.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CostDET")), 0);

    // Edit: the sheet holds the lines, no amounts yet; a new pick of the
    // bill values them from the item rates; one amount typed over.
    QStringList opened, valued, heads;
    QString igc, igp;
    steps_ << [&](QDialog& dlg) {
        auto& s = static_cast<frmCostingPrcCats&>(dlg);
        for (int col = 0; col <= s.IGC->Cols(); ++col) heads << s.IGC->TextMatrix(0, col);
        heads << QString::number(s.IGP->Cols());
        opened << gridRow(s.IGC, 1).join(u'|') << gridRow(s.IGP, 1).join(u'|');
        picker_.key = QStringLiteral("1");
        picker_.text = QStringLiteral("Soap");
        // On the sheet a letter is enough to pick the bill, unlike in the new costing's dialog.
        QTest::keyClick(s.txtBOMName, Qt::Key_S);
        for (int r = 1; r <= 3; ++r) valued << gridRow(s.IGC, r).join(u'|');
        valued << gridRow(s.IGP, 1).join(u'|');
        s.IGC->setTextMatrix(2, 5, QStringLiteral("3.50"));
        s.SetIGCTotals(2);
        igc = s.txtIGC->text();
        igp = s.txtIGP->text();
        s.cmdSave->click();
        return s.result();
    };
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    // The view's signal is emitted directly in place of a mouse double click; the row must be made
    // current first.
    emit w->ListVals->doubleClicked(w->ListVals->currentIndex());
    QCOMPARE(seen_.last(), QStringLiteral("frmCostingPrcCats"));
    QCOMPARE(heads, (QStringList{"Sr. No", "Narration", "Quantity", "Unit", "Total", "Local", "Import", "5"}));
    QCOMPARE(opened, (QStringList{"Item 11|2.00|Kg|0.00|0.00|0.00", "Item 13|3.00|Kg|0.00|"}));
    // Oil in Kg has both rates, Lye none in Nos; the customer side takes
    // Glycerine's retail rate, its supplier rate has no column there.
    QCOMPARE(valued, (QStringList{"Item 11|2.00|Kg|44.80|20.80|24.00", "Item 12|0.50|Nos|0.00||", "Item 11|1.00|Kg|22.40|10.40|12.00",
                                  "Item 13|3.00|Kg|12.75|12.75"}));
    // 44.80 + 3.50 + 22.40, with the amount typed for Lye counted in.
    QCOMPARE(igc, QStringLiteral("70.70"));
    QCOMPARE(igp, QStringLiteral("12.75"));
    QCOMPARE(messages(), QStringList{});
    // One row per line and category of its side: three OUT lines by two supplier categories and
    // one IN line by one customer category make seven. Lye's blank Import cell is stored as 0.
    QCOMPARE(rows(QStringLiteral("SELECT BOMDetID, ItemID, InvSign, ProcName, Amount FROM CostDET ORDER BY BOMDetID, PrcCatID")),
             (QStringList{"1|11|OUT|Local|20.8", "1|11|OUT|Import|24", "2|12|OUT|Local|3.5", "2|12|OUT|Import|0", "3|11|OUT|Local|10.4",
                          "3|11|OUT|Import|12", "4|13|IN|Retail|12.75"}));

    // Reopened: the stored amounts.
    QStringList again;
    openSheet(1, [&](frmCostingPrcCats& s) {
        again << s.txtCostName->text() << s.txtBOMName->text() << gridRow(s.IGC, 2).join(u'|') << s.txtIGC->text();
    });
    // The blank Import cell comes back as 0.00, since 0 was stored for it.
    QCOMPARE(again, (QStringList{"March", "Soap", "Item 12|0.50|Nos|3.50|3.50|0.00", "70.70"}));

    year_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(messages().last(), QStringLiteral("This will delete this costing.\nDo you want to continue?"));
    QCOMPARE(listed(*w), QStringList{});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COSTMST")) + count(QStringLiteral("SELECT COUNT(*) FROM CostDET")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstCostings::deleteCosting_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("said");  // messages shown
    QTest::addColumn<int>("left");  // costings left
    // The costing has one header and one CostDET row, so "left" serves for both tables and for the
    // list.
    QTest::newRow("answered No") << "no" << 1 << 1;
    // Two messages: the question, answered Yes, and then the notice that the record is locked.
    QTest::newRow("open elsewhere") << "locked" << 2 << 1;
    QTest::newRow("answered Yes") << "yes" << 1 << 0;
}

void TstCostings::deleteCosting()
{
    QFETCH(QString, setup);
    QFETCH(int, said);
    QFETCH(int, left);
    costing(1, QStringLiteral("March"));
    c().execute(QStringLiteral("INSERT INTO CostDET (CostID, ItemID, InvSign, ProcName, Amount, BOMDetID, PrcCatID) VALUES (1, 11, 'OUT', 'Local', 5, 1, 1)"));
    // Another user takes the lock on costing 1 before the delete is tried.
    if (setup == u"locked") QVERIFY(TryLock(c(), QStringLiteral("Ravi"), QStringLiteral("COST"), 1).granted);
    frmCosting* w = frmCosting::open();
    // The second answer is for the locked notice; the other rows never get that far.
    year_.sink().answers = {setup == u"no" ? MsgResult::No : MsgResult::Yes, MsgResult::Ok};
    w->cmdDelete->click();
    QCOMPARE(messages().size(), said);
    QCOMPARE(year_.sink().boxes.first().icon, MsgIcon::None);
    if (setup == u"locked") QCOMPARE(year_.sink().boxes.last().title, QStringLiteral("Record Locked."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COSTMST")), left);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CostDET")), left);
    QCOMPARE(static_cast<int>(listed(*w).size()), left);
    // Edit of one open elsewhere opens nothing either.
    if (setup == u"locked") {
        w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
        w->cmdEdit->click();
        QVERIFY(seen_.isEmpty());
    }
}

void TstCostings::headerRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bill");
    QTest::addColumn<QString>("said");  // "" when saved
    QTest::newRow("empty") << "" << true << "This field can not be empty.";
    QTest::newRow("blank") << "   " << true << "This field can not be empty.";
    QTest::newRow("no bill") << "April" << false << "This field can not be empty.";
    QTest::newRow("another's") << "March" << true << "This Item already exists.";
    // The padding is dropped before names are compared, or " March" would pass as a new one.
    QTest::newRow("another's, padded") << " March" << true << "This Item already exists.";
    QTest::newRow("new") << " April " << true << "";
}

void TstCostings::headerRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, bill);
    QFETCH(QString, said);
    costing(1, QStringLiteral("March"));
    frmCosting* w = frmCosting::open();
    // The new costing and, for the same names, the sheet of the one stored.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgCosting&>(dlg);
        d.txtCostName->setText(name);
        if (bill) {
            d.txtBOMName->setText(QStringLiteral("Soap"));
            // The text shows the bill's name, the tag carries its id. Both are set by hand here in
            // place of a pick.
            d.txtBOMName->setTag(QStringLiteral("1"));
        }
        d.cmdSave->click();
        // A refused save keeps the dialog open, so it has to be cancelled for the click on New to
        // return.
        if (d.result() != QDialog::Accepted) d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    // The whole list is compared, so a refusal must give exactly one message, and a save none.
    QCOMPARE(messages(), (said.isEmpty() ? QStringList{} : QStringList{said}));
    QCOMPARE(rows(QStringLiteral("SELECT CostID, CostName FROM COSTMST ORDER BY CostID")),
             (said.isEmpty() ? QStringList{"1|March", "2|April"} : QStringList{"1|March"}));
    if (!said.isEmpty()) QCOMPARE(year_.sink().boxes.first().icon, MsgIcon::Critical);
}

void TstCostings::totals_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("total");
    QTest::newRow("10.40 twice") << "10.40" << "10.40" << "20.80";
    QTest::newRow("halves") << "0.50" << "0.50" << "1.00";
    // The grouping comma must not cut the number short at 1, and the blank cell counts as nothing.
    QTest::newRow("grouped") << "1,234.50" << "" << "1,234.50";
}

void TstCostings::totals()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, total);
    costing(1, QStringLiteral("March"));
    QString line, grid;
    openSheet(1, [&](frmCostingPrcCats& s) {
        for (int r = 1; r <= 3; ++r)
            for (int col = 5; col <= 6; ++col) s.IGC->setTextMatrix(r, col, QString());
        s.IGC->setTextMatrix(1, 5, a);
        s.IGC->setTextMatrix(1, 6, b);
        s.SetIGCTotals(-1);
        line = s.IGC->TextMatrix(1, 4);
        s.SetIGCTotals(1);
        line += u'/' + s.IGC->TextMatrix(1, 4);
        grid = s.txtIGC->text();
    });
    QCOMPARE(line, QStringLiteral("0.00/") + total);
    QCOMPARE(grid, total);
}

void TstCostings::movingOffALineTotalsIt()
{
    costing(1, QStringLiteral("March"));
    // The line left is totalled, not the one above the line moved to.
    QString third;
    openSheet(1, [&](frmCostingPrcCats& s) {
        s.IGC->SetActiveCell(3, 5);
        s.IGC->setTextMatrix(3, 5, QStringLiteral("7"));
        // The move goes upwards on purpose. Going down from 2 to 3, the line left and the line
        // above the new one would both be 2; going up from 3 to 2 they are 3 and 1. No
        // SetIGCTotals call is made, as the move itself has to do the totalling.
        s.IGC->SetActiveCell(2, 5);
        third = s.IGC->TextMatrix(3, 4) + u'|' + s.txtIGC->text();
    });
    QCOMPARE(third, QStringLiteral("7.00|7.00"));
}

void TstCostings::stored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("reopened");
    QTest::newRow("grouped") << "1,234.50" << "1234.5" << "1,234.50";
    QTest::newRow("empty") << "" << "0" << "0.00";
    QTest::newRow("below zero") << "-5" << "-5" << "-5.00";
}

void TstCostings::stored()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, reopened);
    costing(1, QStringLiteral("March"));
    openSheet(1, [&](frmCostingPrcCats& s) {
        s.IGC->setTextMatrix(1, 5, typed);
        // A line without an item is not stored.
        s.IGC->setTextMatrix(4, 5, QStringLiteral("99"));
        s.cmdSave->click();
    });
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(rows(QStringLiteral("SELECT Amount FROM CostDET WHERE BOMDetID = 1 AND PrcCatID = 1")), QStringList{stored});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CostDET")), 7);
    QString shown;
    openSheet(1, [&](frmCostingPrcCats& s) { shown = s.IGC->TextMatrix(1, 5); });
    QCOMPARE(shown, reopened);
}

void TstCostings::amountsKeepTheirLineAndCategory()
{
    costing(1, QStringLiteral("March"));
    openSheet(1, [&](frmCostingPrcCats& s) {
        // Oil stands on lines 1 and 3.
        s.IGC->setTextMatrix(1, 5, QStringLiteral("1"));
        s.IGC->setTextMatrix(3, 5, QStringLiteral("3"));
        s.IGP->setTextMatrix(1, 5, QStringLiteral("2"));
        s.cmdSave->click();
    });
    // Renamed after the save, while CostDET still has "Local" as its ProcName. The amounts must be
    // found by PrcCatID, and the heading must show the name as it is now.
    c().execute(QStringLiteral("UPDATE PrcCats SET PrcCatName = 'Nearby' WHERE PrcCatID = 1"));
    QStringList shown;
    openSheet(1, [&](frmCostingPrcCats& s) {
        shown << s.IGC->TextMatrix(0, 5) << s.IGC->TextMatrix(1, 5) << s.IGC->TextMatrix(3, 5) << s.IGP->TextMatrix(1, 5);
    });
    QCOMPARE(shown, (QStringList{"Nearby", "1.00", "3.00", "2.00"}));
}

void TstCostings::billGone()
{
    // A bill removed behind the program's back: the costing keeps its name
    // and asks for a bill again.
    costing(1, QStringLiteral("March"));
    // The costing's BomID still says 1, but no bill answers to it.
    c().execute(QStringLiteral("DELETE FROM TAB_BOMMST WHERE TabSrNo = 1"));
    QStringList shown;
    openSheet(1, [&](frmCostingPrcCats& s) {
        shown << s.txtCostName->text() << s.txtBOMName->text() << s.txtBOMName->Tag() << QString::number(s.IGC->Rows())
              << s.IGC->TextMatrix(1, 1) << s.txtIGC->text();
        // Refused, as the bill field came up empty; openSheet then cancels the sheet.
        s.cmdSave->click();
    });
    QCOMPARE(shown, (QStringList{"March", "", "", "11", "", ""}));
    QCOMPARE(messages(), QStringList{"This field can not be empty."});
    // The refused save left the stored row alone, including its reference to the missing bill.
    QCOMPARE(rows(QStringLiteral("SELECT CostName, BomID FROM COSTMST")), QStringList{"March|1"});
}

// Supplies a main() with the QApplication that widgets need. The .moc include below it is there
// because a Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TstCostings)
#include "tst_costings.moc"
