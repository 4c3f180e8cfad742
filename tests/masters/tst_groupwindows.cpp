/*
 * Works the frmGroups and frmPrcCats windows through their trees, lists and buttons: a master or
 * type is chosen in TreeItems, a row is selected, and New, Edit or Delete is clicked. The dialogs
 * that open go to a runner the test installs, which fills them in and looks at the locks while
 * they are still open. Afterwards the tests check the tables, the messages and the tree shown, and
 * that no row is left in TABLOCK. Each window exists once at a time, so cleanup() deletes both
 * before the fixture is cleaned up.
 */
#include "DbAdmin.h"
#include "GroupTree.h"
#include "MasterDialogFixture.h"
#include "Paths.h"
#include "PickBox.h"
#include "dlgPrcCat.h"
#include "dlgTabCats.h"
#include "frmGroups.h"
#include "frmPrcCats.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::masters;

// The Groups window and the price-category window.
class TstGroupWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void oneWindowEach();
    void threeLevelsInAnyOrder();
    void orphanAndCycleAtTheTop();
    void deleteParentRefusedLeafDeleted();
    void editHoldsTheGroupAndRefusesADescendant();
    void nothingSelectedDoesNothing();
    void newPrcCat_data();
    void newPrcCat();
    void deleteUsedPrcCatRefused();
    void prcCatRowWithoutIdDoesNothing();
    void newIdNotGivenBackIsLoggedUnderTheWindow_data();
    void newIdNotGivenBackIsLoggedUnderTheWindow();

private:
    static void group(qint64 id, const QString& mst, const QString& name, QVariant parent, int level, int srNo)
    {
        // AbsPos is left out, so the tree has no stored path to go by. A null QVariant makes a
        // top-level group. The parent is not checked here, which lets a test store orphans and
        // loops.
        cnCompany().exec(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, LevelNo, GroupSrNo) VALUES (?, ?, ?, ?, ?, ?)"),
                         {id, mst, name, parent, level, srNo});
    }
    // The account groups of a new year, as the tree shows them.
    static QString starterTree()
    {
        // Has to match the names and the order of the starter rows. The tests number their own
        // top-level account groups from 7 up, so these come first in the expected trees.
        return QStringLiteral("Sundry Debtors,Sundry Creditors,Cash-in-Hand,Sales Accounts,Purchase Accounts,Indirect Expenses");
    }
    // The group tree as "name(child,child)" from the top.
    static QString shape(QTreeWidget* t)
    {
        // A lambda can not name itself, so it is held in a std::function that it captures by
        // reference. An item without children is written bare: Assets with the one child Cash
        // reads Assets(Cash).
        std::function<QString(QTreeWidgetItem*)> of = [&](QTreeWidgetItem* i) {
            QStringList kids;
            for (int c = 0; c < i->childCount(); ++c) kids << of(i->child(c));
            return i->text(0) + (kids.isEmpty() ? QString() : u'(' + kids.join(u',') + u')');
        };
        QStringList top;
        for (int i = 0; i < t->topLevelItemCount(); ++i) top << of(t->topLevelItem(i));
        return top.join(u',');
    }
    static frmGroups* groupsOf(const QString& caption)
    {
        // The selection is followed by a direct call of the click handler, as no mouse event takes
        // place. If no master has this caption, the window comes back with nothing chosen by this
        // helper.
        frmGroups* w = frmGroups::open();
        const auto found = w->TreeItems->findItems(caption, Qt::MatchExactly);
        if (found.isEmpty()) return w;
        w->TreeItems->setCurrentItem(found.first());
        w->TreeItems_NodeClick();
        return w;
    }
    static void select(QTreeWidget* t, const QString& name)
    {
        // The recursive match reaches groups below the top level. The first match is taken, so a
        // test has to keep its group names apart.
        const auto found = t->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        t->setCurrentItem(found.first());
    }
    MasterDialogFixture f_;
};

void TstGroupWindows::init()
{
    f_.init();
}

void TstGroupWindows::cleanup()
{
    // The windows go before the fixture's own cleanup, so the next test opens new ones. A test may
    // have opened just one of the two, and deleting a null pointer does nothing.
    delete frmGroups::current();
    delete frmPrcCats::current();
    f_.cleanup();
}

void TstGroupWindows::oneWindowEach()
{
    frmGroups* g = frmGroups::open();
    QCOMPARE(frmGroups::open(), g);
    frmPrcCats* p = frmPrcCats::open();
    QCOMPARE(frmPrcCats::open(), p);
}

void TstGroupWindows::threeLevelsInAnyOrder()
{
    // Stored out of order, with levels that do not sort parents first; after
    // the new year's groups.
    group(15, "Accounts", "Cash in hand", 12, 1, 8);
    group(12, "Accounts", "Current Assets", 17, 1, 7);
    group(17, "Accounts", "Assets", QVariant(), 1, 8);
    group(13, "Accounts", "Liabilities", QVariant(), 1, 7);
    group(19, "Accounts", "Bank", 12, 3, 7);
    group(14, "Items", "Tools", QVariant(), 1, 1);
    frmGroups* w = groupsOf(QStringLiteral("Accounts"));
    // Siblings follow GroupSrNo, not id or level: Liabilities with 7 stands before Assets with 8,
    // and Bank with 7 before Cash in hand with 8, though Bank has the higher id and level. Cash in
    // hand is stored with level 1 and still lands under its parent 12. Tools belongs to the master
    // Items and is not shown.
    QCOMPARE(shape(w->tvVals), starterTree() + QStringLiteral(",Liabilities,Assets(Current Assets(Bank,Cash in hand))"));
    select(w->tvVals, QStringLiteral("Bank"));
    // The item's user data is the group's id, which ties a line of the tree to its record.
    QCOMPARE(w->tvVals->currentItem()->data(0, Qt::UserRole).toLongLong(), qint64(19));
    QVERIFY(w->tvVals->currentItem()->parent()->isExpanded());
}

// Built downwards from the top, a tree would lose groups that no top-level group leads to. Here 11
// names the parent 109, which is not stored, 12 and 13 name each other, and 15 names itself. They
// are all expected at the top, in the order of their numbers. Under A keeps its place, because its
// parent 12 is shown.
void TstGroupWindows::orphanAndCycleAtTheTop()
{
    group(11, "Accounts", "Orphan", 109, 2, 7);
    group(12, "Accounts", "Loop A", 13, 2, 8);
    group(13, "Accounts", "Loop B", 12, 2, 9);
    group(14, "Accounts", "Under A", 12, 3, 7);
    group(15, "Accounts", "Self", 15, 2, 10);
    frmGroups* w = groupsOf(QStringLiteral("Accounts"));
    QCOMPARE(shape(w->tvVals), starterTree() + QStringLiteral(",Orphan,Loop A(Under A),Loop B,Self"));
}

// A Yes is queued before each click as the answer to a question. Even so Assets is refused while
// Cash is below it. Cash has nothing below it and goes.
void TstGroupWindows::deleteParentRefusedLeafDeleted()
{
    group(11, "Accounts", "Assets", QVariant(), 1, 7);
    group(12, "Accounts", "Cash", 11, 2, 7);
    frmGroups* w = groupsOf(QStringLiteral("Accounts"));
    f_.sink().answers << MsgResult::Yes;
    select(w->tvVals, QStringLiteral("Assets"));
    w->cmdDelete->click();
    QCOMPARE(f_.messages().last(), QStringLiteral("This Group has sub-groups. Delete or move them first."));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("Groups")), MasterDialogFixture::kStarterGroups + 2);
    f_.sink().answers << MsgResult::Yes;
    select(w->tvVals, QStringLiteral("Cash"));
    w->cmdDelete->click();
    // Ids 1 to 6 are the starter groups, so above them just Assets may be left.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT GroupName FROM Groups WHERE TabSrNo > 6")), QStringLiteral("Assets"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("Groups")), MasterDialogFixture::kStarterGroups + 1);
    QCOMPARE(shape(w->tvVals), starterTree() + QStringLiteral(",Assets"));
    // The refused delete and the completed one both have to give their lock back.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

void TstGroupWindows::editHoldsTheGroupAndRefusesADescendant()
{
    group(11, "Accounts", "Assets", QVariant(), 1, 7);
    group(12, "Accounts", "Cash", 11, 2, 7);
    frmGroups* w = groupsOf(QStringLiteral("Accounts"));
    QString lock, master;
    // Runs while the edit dialog is open, which is when the lock row can be seen. It then picks
    // Cash, the child, as parent of Assets and saves.
    shell::setDialogRunner([&](QDialog& dlg) {
        // The cast is not checked at run time. It holds because Edit in this window opens
        // dlgTabCats.
        auto& d = static_cast<dlgTabCats&>(dlg);
        lock = MasterDialogFixture::rowOf(QStringLiteral("SELECT TabName, TabSrNo FROM TABLOCK"));
        master = d.txtMSTName->text();
        f_.picker.key = QStringLiteral("12");
        f_.picker.text = QStringLiteral("Cash");
        d.txtParent_Pick();
        d.cmdSave->click();
        return d.result();
    });
    select(w->tvVals, QStringLiteral("Assets"));
    w->cmdEdit->click();
    QCOMPARE(lock, QStringLiteral("Groups|11"));
    QCOMPARE(master, QStringLiteral("Accounts"));
    QCOMPARE(f_.messages().first(), QStringLiteral("A group can not be placed under itself or under one of its sub-groups."));
    // The refused pick left no parent behind, so Save went on without one and Assets stayed at the
    // top with Cash below it.
    QCOMPARE(shape(w->tvVals), starterTree() + QStringLiteral(",Assets(Cash)"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ParentID FROM Groups WHERE TabSrNo = 11")), QStringLiteral("NULL"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

// Edit and Delete are clicked with a master chosen but no group, and New after the list of masters
// is emptied, when there is no master to add to. No dialog, message, row or lock may come of it.
void TstGroupWindows::nothingSelectedDoesNothing()
{
    group(11, "Accounts", "Assets", QVariant(), 1, 7);
    frmGroups* w = groupsOf(QStringLiteral("Accounts"));
    bool opened = false;
    shell::setDialogRunner([&](QDialog& d) {
        opened = true;
        return d.result();
    });
    QVERIFY(!w->tvVals->currentItem());
    w->cmdEdit->click();
    w->cmdDelete->click();
    w->TreeItems->clear();
    w->cmdNew->click();
    QVERIFY(!opened);
    QVERIFY(f_.sink().boxes.isEmpty());
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("Groups")), MasterDialogFixture::kStarterGroups + 1);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

void TstGroupWindows::newPrcCat_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("stored");   // "type|order" of other rows first, ";"-separated
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("partyType");
    QTest::newRow("empty table") << "Customer" << "" << 1 << "1" << "C";
    // The stored rows take ids 1 and 2, so the new id is 3. None of them is of type C, so the
    // order starts at 1.
    QTest::newRow("only other types") << "Customer" << "S|4;B|2" << 3 << "1" << "C";
    // The new id is 3 again, but the highest order of type B is 4, so 5 follows. The C row does
    // not count.
    QTest::newRow("BOM after its own") << "BOM" << "B|4;C|1" << 3 << "5" << "B";
}

void TstGroupWindows::newPrcCat()
{
    QFETCH(QString, type);
    QFETCH(QString, stored);
    QFETCH(int, id);
    QFETCH(QString, order);
    QFETCH(QString, partyType);
    int n = 0;
    // An empty text gives no parts and so no rows. The counter serves as id, from 1 up, and keeps
    // the names apart.
    for (const QString& s : stored.split(u';', Qt::SkipEmptyParts)) {
        ++n;
        cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, ?, ?, ?)"),
                         {n, s.section(u'|', 0, 0), s.section(u'|', 1, 1).toInt(), QStringLiteral("Cat %1").arg(n)});
    }
    frmPrcCats* w = frmPrcCats::open();
    // The type has to be in the tree, since first() may not be called on an empty list.
    w->TreeItems->setCurrentItem(w->TreeItems->findItems(type, Qt::MatchExactly).first());
    w->TreeItems_NodeClick();
    qint32 shownId = 0;
    QString shownOrder, lock;
    shell::setDialogRunner([&](QDialog& dlg) {
        auto& d = static_cast<dlgPrcCat&>(dlg);
        shownId = d.strMSTSrNo;
        shownOrder = d.txtOrder->text();
        // The new id is locked while the dialog is open, although no row of PrcCats has it yet.
        lock = MasterDialogFixture::rowOf(QStringLiteral("SELECT TabName, TabSrNo FROM TABLOCK"));
        d.txtCatName->setText(QStringLiteral("Wholesale"));
        d.cmdSave->click();
        return d.result();
    });
    w->cmdNew->click();
    QCOMPARE(shownId, id);
    QCOMPARE(shownOrder, order);
    QCOMPARE(lock, QStringLiteral("PrcCats|%1").arg(id));
    // The window shows the type in words, Customer or BOM, while the table keeps the one letter, C
    // or B.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT PartyType, SrNo FROM PrcCats WHERE PrcCatName = 'Wholesale'")),
             partyType + u'|' + order);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

void TstGroupWindows::deleteUsedPrcCatRefused()
{
    cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail')"));
    cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (2, 'C', 2, 'Trade')"));
    // A rate for category 1 is enough to hold Retail. Trade has no rate and can go.
    cnCompany().exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate) VALUES (5, 1, 'Pcs', 3)"));
    frmPrcCats* w = frmPrcCats::open();
    // The customer categories are listed as the window opens, without a click on a type.
    QCOMPARE(w->ListVals->rowCount(), 2);
    // One Yes for each of the two Delete clicks.
    f_.sink().answers << MsgResult::Yes << MsgResult::Yes;
    w->ListVals->setCurrentCell(0, 1);
    w->cmdDelete->click();
    QCOMPARE(f_.messages().last(), QStringLiteral("Can not Delete. Already Used in Other Masters"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("PrcCats")), 2);
    w->ListVals->setCurrentCell(1, 1);
    w->cmdDelete->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT PrcCatName FROM PrcCats")), QStringLiteral("Retail"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

// No category is stored, so row 2 has no id behind it. Edit and Delete have to stop before they
// open a dialog or ask a question.
void TstGroupWindows::prcCatRowWithoutIdDoesNothing()
{
    frmPrcCats* w = frmPrcCats::open();
    bool opened = false;
    shell::setDialogRunner([&](QDialog& d) {
        opened = true;
        return d.result();
    });
    w->ListVals->setCurrentCell(2, 1);
    w->cmdEdit->click();
    w->cmdDelete->click();
    QVERIFY(!opened);
    QVERIFY(f_.sink().boxes.isEmpty());
}

QTEST_MAIN(TstGroupWindows)
void TstGroupWindows::newIdNotGivenBackIsLoggedUnderTheWindow_data()
{
    QTest::addColumn<bool>("group");
    // The command name expected in the error log.
    QTest::addColumn<QString>("method");
    QTest::newRow("group") << true << "frmGroups.cmdNew_Click";
    QTest::newRow("price category") << false << "frmPrcCats.cmdNew_Click";
}

// The reservations' table is away when the new record's dialog ends: the
// lock is given back, the id stays reserved, and the failure is logged
// under the window's command without a box.
void TstGroupWindows::newIdNotGivenBackIsLoggedUnderTheWindow()
{
    QFETCH(bool, group);
    QFETCH(QString, method);
    const DbConn c = cnCompany();
    qint32 id = 0;
    shell::setDialogRunner([&](QDialog& dlg) {
        // Both dialogs keep the new id in a member of the same name but are separate types, so the
        // flag decides the cast. The id is kept to look up its reservation at the end.
        id = group ? static_cast<dlgTabCats&>(dlg).strMSTSrNo : static_cast<dlgPrcCat&>(dlg).strMSTSrNo;
        // With the table renamed, giving the id back fails once the dialog has ended, while
        // TABLOCK can still be written.
        DbAdmin::executeDdl(c, QStringLiteral("ALTER TABLE IDRESERVE RENAME TO IDRESERVE_AWAY"));
        dlg.reject();
        return dlg.result();
    });
    if (group) {
        groupsOf(QStringLiteral("Accounts"))->cmdNew->click();
    } else {
        frmPrcCats* w = frmPrcCats::open();
        w->TreeItems->setCurrentItem(w->TreeItems->findItems(QStringLiteral("Customer"), Qt::MatchExactly).first());
        w->TreeItems_NodeClick();
        w->cmdNew->click();
    }
    // The table has to be back before its rows are counted at the end.
    DbAdmin::executeDdl(c, QStringLiteral("ALTER TABLE IDRESERVE_AWAY RENAME TO IDRESERVE"));
    QVERIFY(id > 0);
    QFile f(Paths::errorLogPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    // Counting the label shows that a single failure was logged. The next check ties it to the
    // command, and the line break in it rules out a longer name that merely starts the same way.
    QCOMPARE(log.count(QStringLiteral("Method      : ")), 1);
    QVERIFY2(log.contains(QStringLiteral("Method      : ") + method + u'\n'), qPrintable(log));
    QVERIFY(f_.sink().boxes.isEmpty());
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabSrNo = ?"), {id}).toInt(), 1);
}

#include "tst_groupwindows.moc"
