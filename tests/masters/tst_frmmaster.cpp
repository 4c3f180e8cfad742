/*
 * Checks the master window, a tree of categories beside a list of records, on a small Parts master
 * that init describes in the catalogue tables. Most tests first change those tables or the
 * records, then open the window and read its tree, list and titles, since the window takes its
 * layout from them when it opens. Closing matters too, because that is when column widths and
 * visibility are written back.
 */
#include "CatalogueBuilder.h"
#include "MasterWindows.h"
#include "Masters.h"
#include "Session.h"
#include "FormKit.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "frmMaster.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::masters;

// QObject has to stay the first base class, as moc requires.
class TstFrmMaster : public QObject, private MasterWindows {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void nodeGivesItsRecords_data();
    void nodeGivesItsRecords();
    void treeFollowsTheParentLinks();
    void withoutMasterRowListsEverything();
    void withoutListPropertiesListsNothing();
    void noRowsShowOneBlankRow();
    void widthsStoredAtClose();
    void registered();

private:
    std::unique_ptr<test::TestEnv> env_;
    // Returns the first item with this exact text at any depth, or null. Use it only for texts
    // that occur once: All is both a category here and a fixed node.
    QTreeWidgetItem* node(frmMaster* w, const QString& text) const
    {
        const auto found = w->TreeItems->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
};

void TstFrmMaster::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    test::CatalogueBuilder b(c);
    b.recordTable(QStringLiteral("Parts"), {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Cat nvarchar(25)")});
    b.field({.id = 1, .tab = "Parts", .name = "Name", .type = "TEXT"});
    b.field({.id = 2, .tab = "Parts", .name = "Cat", .type = "TEXT"});
    b.list(QStringLiteral("Parts"), QStringLiteral("TAB_Parts.TabSrNo"));
    b.column({.list = "Parts", .colName = "Name", .fldId = 1, .caption = "Part Name", .colNo = 1, .orderBy = 1});
    b.column({.list = "Parts", .colName = "Cat", .fldId = 2, .caption = "Category", .colNo = 2});
    b.master({.lstName = "Parts", .table = "Parts", .caption = "Spare Parts", .index = 1, .catField = "TAB_Parts.Cat"});
    // Spares lies under Tools. All has the same text as the fixed node that lists everything, and
    // O'Brien brings an apostrophe into the condition.
    const QList<QVariantList> groups = {{1, "Tools", QVariant(), 1, 1}, {2, "Spares", 1, 2, 1}, {3, "All", QVariant(), 1, 2},
                                        {4, "O'Brien", QVariant(), 1, 3}};
    for (const QVariantList& g : groups)
        c.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, GroupName, ParentID, LevelNo, GroupSrNo, MSTName, AbsPos) "
                              "VALUES (?, ?, ?, ?, ?, 'Parts', '')"),
               g);
    // Parts 4 and 5 have no category, one as NULL and one as an empty string, and both belong
    // under Other.
    const QList<QVariantList> parts = {{1, "Hammer", "Tools"}, {2, "Nut", "Spares"}, {3, "X", "All"},
                                       {4, "Y", QVariant()},   {5, "Z", ""},         {6, "Q", "O'Brien"}};
    for (const QVariantList& p : parts) c.exec(QStringLiteral("INSERT INTO TAB_Parts (TabSrNo, Name, Cat) VALUES (?, ?, ?)"), p);
}

void TstFrmMaster::cleanup()
{
    // The windows are closed before the database goes, because closing one stores its column
    // widths.
    closeMasters();
    shell::WindowRegistry::instance().clear();
    env_.reset();
}

void TstFrmMaster::nodeGivesItsRecords_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("expected");
    // The list is ordered by Name: Hammer, Nut, Q, X, Y, Z, hence 1, 2, 6, 3, 4, 5.
    QTest::newRow("All") << "All" << QStringList{"1", "2", "6", "3", "4", "5"};
    QTest::newRow("Other: NULL and empty") << "Other" << QStringList{"4", "5"};
    // Categories carry K and their TabSrNo as key, the fixed nodes a plain word. K3 is therefore
    // the category called All and must list part 3 alone.
    QTest::newRow("a category named All") << "K3" << QStringList{"3"};
    QTest::newRow("O'Brien") << "K4" << QStringList{"6"};
    // Nut belongs to Spares below Tools, so selecting Tools does not list it.
    QTest::newRow("no sub-categories") << "K1" << QStringList{"1"};
}

void TstFrmMaster::nodeGivesItsRecords()
{
    QFETCH(QString, node);
    QFETCH(QStringList, expected);
    frmMaster* w = openMaster();
    QTreeWidgetItem* item = nullptr;
    // Searches by the stored key and not by the text, which would not tell the two All nodes
    // apart.
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == node) item = *it;
    QVERIFY(item);
    w->TreeItems->setCurrentItem(item);
    // Making an item current does not emit itemClicked, so the click is sent separately.
    Q_EMIT w->TreeItems->itemClicked(item, 0);
    QCOMPARE(ids(w), expected);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmMaster::treeFollowsTheParentLinks()
{
    const DbConn c = cnCompany();
    // A child listed before its parent, an orphan and a stored cycle.
    c.exec(QStringLiteral("UPDATE Groups SET LevelNo = 0 WHERE TabSrNo = 2"));
    // Parent 99 does not exist.
    c.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, LevelNo, GroupSrNo) VALUES (7, 'Parts', 'Lost', 99, 2, 1)"));
    // 8 and 9 name each other as parent, so neither can be reached from a top node, and following
    // the links without a stop would never end.
    c.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, LevelNo, GroupSrNo) VALUES (8, 'Parts', 'Ring1', 9, 2, 2)"));
    c.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, LevelNo, GroupSrNo) VALUES (9, 'Parts', 'Ring2', 8, 2, 3)"));
    frmMaster* w = openMaster();
    QStringList top;
    for (int i = 0; i < w->TreeItems->topLevelItemCount(); ++i) top << w->TreeItems->topLevelItem(i)->text(0);
    // The orphan and both members of the cycle appear at the top, so no category gets lost. The
    // second All and Other are the fixed nodes, which come last.
    QCOMPARE(top, (QStringList{"Tools", "All", "O'Brien", "Ring2", "Ring1", "Lost", "All", "Other"}));
    QCOMPARE(node(w, QStringLiteral("Spares"))->parent()->text(0), QStringLiteral("Tools"));
    // The first node is selected and listed.
    QCOMPARE(w->TreeItems->currentItem()->text(0), QStringLiteral("Tools"));
    QCOMPARE(ids(w), QStringList{"1"});
    QCOMPARE(w->windowTitle(), QStringLiteral("Spare Parts"));
    QCOMPARE(w->frMain->title(), QStringLiteral("Spare Parts"));
    QVERIFY(!w->cmdNew->isEnabled());
    QVERIFY(w->ListVals->isColumnHidden(0));
    QCOMPARE(w->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Part Name"));
}

void TstFrmMaster::withoutMasterRowListsEverything()
{
    // Without this row there is no caption and no category field, so the window falls back to its
    // general titles, hides the tree and lists the records unfiltered.
    cnCompany().exec(QStringLiteral("DELETE FROM MSTMST"));
    frmMaster* w = openMaster();
    QCOMPARE(w->windowTitle(), QStringLiteral("Masters"));
    QCOMPARE(w->frMain->title(), QStringLiteral("Category"));
    QVERIFY(w->TreeItems->isHidden());
    QCOMPARE(ids(w), (QStringList{"1", "2", "6", "3", "4", "5"}));
}

void TstFrmMaster::withoutListPropertiesListsNothing()
{
    cnCompany().exec(QStringLiteral("DELETE FROM AutoListPrp"));
    frmMaster* w = openMaster();
    // A missing list definition gives a model without columns, and no message box.
    QCOMPARE(w->model()->columnCount(), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFrmMaster::noRowsShowOneBlankRow()
{
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_Parts"));
    frmMaster* w = openMaster();
    // An empty table still shows one blank row, so rowCount cannot tell whether there are records;
    // hasRecords can.
    QCOMPARE(w->model()->rowCount(), 1);
    QVERIFY(!w->model()->hasRecords());
    QCOMPARE(w->model()->text(0, 1), QString());
}

void TstFrmMaster::widthsStoredAtClose()
{
    frmMaster* w = openMaster();
    // 50 twips is narrow enough to count as hidden by the user: closing stores IsVisible 0 for the
    // column.
    w->ListVals->setColumnWidth(1, twipsToPixels(50));
    w->ListVals->setColumnHidden(2, true);
    w->cmdClose->click();
    QTRY_VERIFY(!w || w->isHidden());
    const DbConn c = cnCompany();
    QCOMPARE(c.scalar(QStringLiteral("SELECT IsVisible FROM AutoLists WHERE ColName = 'Name'")).toInt(), 0);
    // Turning twips into pixels and back can lose a little, so the expected value takes the same
    // way and is not a plain 50.
    QCOMPARE(c.scalar(QStringLiteral("SELECT ColWidth FROM AutoLists WHERE ColName = 'Name'")).toInt(),
             pixelsToTwips(twipsToPixels(50)));
    // A hidden column keeps what it had.
    QCOMPARE(c.scalar(QStringLiteral("SELECT ColWidth FROM AutoLists WHERE ColName = 'Cat'")).toInt(), 1500);
    // Hiding a column in the view is not stored as a choice; here only the narrow width was.
    QCOMPARE(c.scalar(QStringLiteral("SELECT IsVisible FROM AutoLists WHERE ColName = 'Cat'")).toInt(), 1);
    // Next time the narrowed column is gone.
    frmMaster* again = openMaster();
    // Left are the key column and Category, which moves up to column 1.
    QCOMPARE(again->model()->columnCount(), 2);
    QCOMPARE(again->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Category"));
}

void TstFrmMaster::registered()
{
    registerWindows();
    QVERIFY(shell::WindowRegistry::instance().has(keys::frmMaster));
    QVERIFY(flyListPicker() != nullptr);
    // The picker is global and cleanup does not reset it, so it is taken out here.
    setFlyListPicker(nullptr);
}

QTEST_MAIN(TstFrmMaster)
#include "tst_frmmaster.moc"
