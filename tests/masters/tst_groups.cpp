/*
 * Tests how groups of a master are stored, through the dlgTabCats dialog and through direct calls
 * of ReadGroup, PlaceUnder, IsUnderItself and SaveGroup. A test puts rows in with group(), acts,
 * and compares what row() reads back, where path, level and number show the place a group landed
 * in. Message boxes end up in the environment's sink and are read from there. init() sets up a
 * fresh environment, a scripted parent picker and a dialog runner that does not wait, and
 * cleanup() takes them away again, so the tests share no rows.
 */
#include "Groups.h"
#include "RecordStore.h"
#include "SecondUser.h"
#include "Transaction.h"
#include "Session.h"
#include "TestEnv.h"
#include "TestHelpers.h"
#include "YearTemplate.h"
#include "dlgFlyList.h"
#include "dlgTabCats.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QThread>
#include <QtTest>

using namespace ovik;
using namespace ovik::masters;

class TstGroups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstGroupOfAMaster();
    void childTakesItsPlaceUnderTheParent();
    void parentUnderItselfIsRefused_data();
    void parentUnderItselfIsRefused();
    void movedGroupBringsItsSubtree();
    void twoUsersMoveGroupsUnderEachOther();
    void duplicates_data();
    void duplicates();
    void failingSaveLeavesNothing();
    void groupWithoutMasterIsRefused();
    void openerIdIsKept();
    void parentPickedThroughTheRealList();

private:
    // id, master, name, parent (0: none), level, number, path
    void group(qint64 id, const QString& mst, const QString& name, qint64 parent, int level, int srNo, const QString& path);
    // Six cells joined by a bar, in the order master, name, path, parent, level, number. Tests
    // that need one cell take it by position, so the parent is section 3.
    QString row(qint64 id) const;

    // The parent box's pick list, answered with key and text.
    void pickParent(dlgTabCats& d, const QString& key, const QString& text)
    {
        picker_.key = key;
        picker_.text = text;
        // The handler is called directly, without a key press, so the answer has to be in place
        // before it asks.
        d.txtParent_Pick();
    }

    std::unique_ptr<test::TestEnv> env_;
    test::ScriptedPicker picker_;
    // The picker that was installed before the test, not owned here. cleanup() hands it back.
    FlyListPicker* oldPicker_ = nullptr;
};

void TstGroups::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    // The starter rows bring the account groups with ids 1 to 6, which the expected ids below
    // count on.
    c.executeBatch(YearTemplate::rowsScript());
    modData::SetStstUser(QStringLiteral("Admin"), 1);
    oldPicker_ = setFlyListPicker(&picker_);
    // Assigning a fresh value keeps the object's address, so the pointer just installed stays
    // good, while the answers and recorded requests of the test before are dropped.
    picker_ = test::ScriptedPicker{};
    // Gives back the dialog's present result without an event loop. A modal dialog would wait here
    // for a user.
    shell::setDialogRunner([](QDialog& d) { return d.result(); });
}

void TstGroups::cleanup()
{
    // The picker and the runner are set outside this object, so they are taken back here, before
    // the environment goes, and do not reach into the next test.
    setFlyListPicker(oldPicker_);
    shell::setDialogRunner({});
    env_.reset();
}

void TstGroups::group(qint64 id, const QString& mst, const QString& name, qint64 parent, int level, int srNo, const QString& path)
{
    // The row goes in as given, past SaveGroup: nothing derives or checks level, number or path.
    // Parent 0 is stored as NULL, the form of a top-level group.
    cnCompany().exec(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {id, mst, name, path, parent > 0 ? QVariant(parent) : QVariant(), level, srNo});
}

QString TstGroups::row(qint64 id) const
{
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT MSTName, GroupName, AbsPos, ParentID, LevelNo, GroupSrNo FROM Groups "
                                                  "WHERE TabSrNo = ?"),
                                   {id});
    // A missing row gives the word none and an empty cell gives NULL, so neither can be taken for
    // an empty text or a 0.
    if (!q.next()) return QStringLiteral("none");
    QStringList cells;
    for (int i = 0; i < 6; ++i) cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    return cells.join(u'|');
}

// A new group through the dialog: master, name, and an optional parent pick.
static void newGroup(dlgTabCats& d, const QString& mst, const QString& name)
{
    // The add flag and the master are set before Form_Load, and once that has run strMSTSrNo holds
    // the new group's id. The name is entered afterwards. The Tag carries the master beside the
    // box's text.
    d.flgAdd = true;
    d.txtMSTName->setText(mst);
    d.txtMSTName->setProperty("Tag", mst);
    d.Form_Load();
    d.txtCatName->setText(name);
}

void TstGroups::firstGroupOfAMaster()
{
    // A new year holds the account groups 1 to 6: the first group of
    // another master takes the next id and is its master's first.
    {
        // The inner block ends the dialog's life before the count of IDRESERVE below, because the
        // id stays reserved while the dialog exists.
        dlgTabCats d;
        newGroup(d, QStringLiteral("Parts"), QStringLiteral(" Tools "));
        QCOMPARE(d.strMSTSrNo, 7);
        d.cmdSave->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    // The blanks round the name are gone. The path of a top-level group is its id padded to six
    // digits, so 7 gives 000007, with a NULL parent and level 1.
    QCOMPARE(row(7), QStringLiteral("Parts|Tools|000007|NULL|1|1"));
    // The reservation went with the dialog.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstGroups::childTakesItsPlaceUnderTheParent()
{
    group(13, "Parts", "Tools", 0, 1, 1, "000013");
    group(14, "Parts", "Old", 0, 1, 2, "000014");
    // Group 19 sits under 14, not under the parent picked below, yet the new child is numbered
    // after its 4: numbers run on across parents.
    group(19, "Parts", "Deep", 14, 2, 4, "0000140200004");
    dlgTabCats d;
    newGroup(d, QStringLiteral("Parts"), QStringLiteral("Hammers"));
    pickParent(d, QStringLiteral("13"), QStringLiteral("Tools"));
    QCOMPARE(d.txtParent->text(), QStringLiteral("Tools"));
    QCOMPARE(picker_.requests.last().strQuery,
             QStringLiteral("SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = 'Parts' ORDER BY GroupName"));
    d.cmdSave->click();
    // The path is the parent's 000013, then the level 02, then 000005, the number after the 4
    // already on level 2. GroupSrNo is one higher than the number in the path, here 6.
    QCOMPARE(row(d.strMSTSrNo), QStringLiteral("Parts|Hammers|00001302000005|13|2|6"));
}

void TstGroups::parentUnderItselfIsRefused_data()
{
    QTest::addColumn<QString>("parent");
    QTest::newRow("itself") << "11";
    QTest::newRow("a grandchild") << "13";
}

// Group 11 is opened for edit with B below it and C below B, and is then given itself or C as
// parent. Either would close a loop in ParentID. The refusal comes with the pick, before a save,
// and leaves the box and its Tag empty.
void TstGroups::parentUnderItselfIsRefused()
{
    QFETCH(QString, parent);
    group(11, "Parts", "A", 0, 1, 1, "000011");
    group(12, "Parts", "B", 11, 2, 1, "0000110200001");
    group(13, "Parts", "C", 12, 3, 1, "000011020000010300001");
    dlgTabCats d;
    d.flgAdd = false;
    d.strMSTSrNo = 11;
    d.Form_Load();
    pickParent(d, parent, QStringLiteral("X"));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("A group can not be placed under itself or under one of its sub-groups."));
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Invalid Parent."));
    QCOMPARE(d.txtParent->text(), QString());
    QCOMPARE(d.txtParent->property("Tag").toString(), QString());
    // The group comes first, then the proposed parent. 11 under 13 would be a loop, while 13 under
    // 11 is how they already stand.
    QVERIFY(IsUnderItself(cnCompany(), 11, parent.toLongLong()));
    QVERIFY(!IsUnderItself(cnCompany(), 13, 11));
}

void TstGroups::movedGroupBringsItsSubtree()
{
    group(11, "Parts", "A", 0, 1, 1, "000011");
    group(12, "Parts", "B", 11, 2, 1, "00001102000001");
    group(13, "Parts", "C", 12, 3, 7, "0000110200000103000007");
    group(14, "Parts", "D", 0, 1, 2, "000014");
    GroupDetails b = *ReadGroup(cnCompany(), 12);
    b.parentId = 14;
    // PlaceUnder works out level and number for the new parent, and the caller copies them into
    // the details. SaveGroup then writes the paths of the group and of what is below it.
    const ParentPlace p = PlaceUnder(cnCompany(), QStringLiteral("Parts"), 14);
    b.levelNo = p.levelNo;
    b.groupSrNo = p.groupSrNo;
    SaveGroup(cnCompany(), b, false);
    // B's own number 1 is the highest on level 2, so the path gets 2 and GroupSrNo 3. The 7 of C
    // belongs to level 3 and does not count.
    QCOMPARE(row(12), QStringLiteral("Parts|B|00001402000002|14|2|3"));
    // C was not saved by itself. Its path now starts with B's new path 00001402000002 and keeps
    // its own tail 03000007. Its parent, level and number stay as they were.
    QCOMPARE(row(13), QStringLiteral("Parts|C|0000140200000203000007|12|3|7"));
}

// Two users move two groups under each other at once: the second move,
// checked after the first is committed, is refused, and no cycle is stored.
void TstGroups::twoUsersMoveGroupsUnderEachOther()
{
    const DbConn c = cnCompany();
    if (c.backend() != Backend::PostgreSQL) QSKIP("one writer at a time on SQLite");
    group(41, "Parts", "North", 0, 1, 1, "000041");
    group(42, "Parts", "South", 0, 1, 2, "000042");
    // Reading, placing and saving all use the connection passed in, so each user's steps stay on
    // that user's own connection.
    const auto moveUnder = [](const DbConn& conn, qint64 id, qint64 parent) {
        GroupDetails g = *ReadGroup(conn, id);
        g.parentId = parent;
        const ParentPlace p = PlaceUnder(conn, g.mstName, parent);
        g.levelNo = p.levelNo;
        g.groupSrNo = p.groupSrNo;
        SaveGroup(conn, g, false);
    };
    bool saved = false;
    QString refusal;
    // The first user's save, not yet committed; the second one's waits on its rows.
    test::secondUserWaitsOnFirst(c, [&] { moveUnder(c, 41, 42); }, [&](const DbConn& second) {
        // The exception is caught here to keep its description. saved turns true only when
        // moveUnder returns.
        try {
            moveUnder(second, 42, 41);
            saved = true;
        } catch (const OvikException& e) {
            refusal = e.info().description;
        }
    });
    QVERIFY(!saved);
    QCOMPARE(refusal, QStringLiteral("A group can not be placed under itself or under one of its sub-groups."));
    // Section 3 is the parent: 41 is now under 42, and 42 is still at the top.
    QCOMPARE(row(41).section(u'|', 3, 3), QStringLiteral("42"));
    QCOMPARE(row(42).section(u'|', 3, 3), QStringLiteral("NULL"));
}

void TstGroups::duplicates_data()
{
    QTest::addColumn<QString>("mst");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same master, another parent") << "Parts" << true;
    QTest::newRow("another master") << "Tools" << false;
}

// Nuts is stored under A while the new group has no parent, so the refusal shows that a name
// counts once within its master, whatever the parent. Another master may use it too.
void TstGroups::duplicates()
{
    QFETCH(QString, mst);
    QFETCH(bool, refused);
    group(11, "Parts", "A", 0, 1, 1, "000011");
    group(12, "Parts", "Nuts", 11, 2, 1, "00001102000001");
    dlgTabCats d;
    newGroup(d, mst, QStringLiteral("Nuts"));
    d.cmdSave->click();
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE GroupName = 'Nuts'")).toInt(), refused ? 1 : 2);
    if (refused) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This Group for Parts already exists."));
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
    }
    // The unique key backs the check.
    QVERIFY_THROWS_EXCEPTION(OvikException, SaveGroup(cnCompany(), GroupDetails{50, "Parts", "Nuts", 0, 1, 1}, true));
}

// The parent is picked while it exists and deleted before Save, so it is the save that has to find
// it gone. One message is expected, no row, and a dialog still in add mode, ready for a second
// try.
void TstGroups::failingSaveLeavesNothing()
{
    group(11, "Parts", "A", 0, 1, 1, "000011");
    dlgTabCats d;
    newGroup(d, QStringLiteral("Parts"), QStringLiteral("B"));
    pickParent(d, QStringLiteral("11"), QStringLiteral("A"));
    // The parent goes before the save.
    cnCompany().exec(QStringLiteral("DELETE FROM Groups WHERE TabSrNo = 11"));
    d.cmdSave->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE MSTName = 'Parts'")).toInt(), 0);
    QVERIFY(d.flgAdd);
    // Without the parent the second Save adds the one row.
    d.txtParent->clear();
    d.cmdSave->click();
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE MSTName = 'Parts'")).toInt(), 1);
}

void TstGroups::groupWithoutMasterIsRefused()
{
    dlgTabCats d;
    d.flgAdd = true;
    // An id is given here and a name below, so the missing master is what is left to refuse.
    d.strMSTSrNo = 7;
    d.Form_Load();
    d.txtCatName->setText(QStringLiteral("Loose"));
    d.cmdSave->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("Group of can not be empty."));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE GroupName = 'Loose'")).toInt(), 0);
}

void TstGroups::openerIdIsKept()
{
    group(11, "Parts", "A", 0, 1, 1, "000011");
    dlgTabCats d;
    // Set before Form_Load runs, so the dialog finds an id and keeps it instead of taking a new
    // one. The path follows that id, 000040, and the number is 2 because A holds 1.
    d.strMSTSrNo = 40;
    newGroup(d, QStringLiteral("Parts"), QStringLiteral("B"));
    QCOMPARE(d.strMSTSrNo, 40);
    d.cmdSave->click();
    QCOMPARE(row(40), QStringLiteral("Parts|B|000040|NULL|1|2"));
}

void TstGroups::parentPickedThroughTheRealList()
{
    group(11, "Parts", "Tools", 0, 1, 1, "000011");
    group(12, "Parts", "Toys", 0, 1, 2, "000012");
    group(13, "Other", "Tops", 0, 1, 1, "000013");
    // The real list window takes the scripted picker's place for this test.
    FlyListWindow window;
    setFlyListPicker(&window);
    QStringList listed;
    // Plays the user while the list is open. It runs inside the key press on the parent box below,
    // so listed is filled by the time that call returns. A dialog of another type passes straight
    // through.
    shell::setDialogRunner([&](QDialog& dlg) {
        auto* f = qobject_cast<dlgFlyList*>(&dlg);
        if (!f) return dlg.result();
        f->show();
        // The typed "t" opened the list; more narrows it.
        QTest::keyClicks(f->txtVal, QStringLiteral("toy"));
        // Column 1 holds the group name. Tools does not match the typed text and Tops belongs to
        // another master, so Toys alone is left.
        for (int r = 0; r < f->model()->loadedRows(); ++r) listed << f->model()->text(r, 1);
        QTest::keyClick(f->txtVal, Qt::Key_Return);
        return f->result();
    });
    dlgTabCats d;
    newGroup(d, QStringLiteral("Parts"), QStringLiteral("Dolls"));
    QTest::keyClicks(d.txtParent, QStringLiteral("t"));
    QCOMPARE(listed, QStringList{QStringLiteral("Toys")});
    QCOMPARE(d.txtParent->text(), QStringLiteral("Toys"));
    d.cmdSave->click();
    // No group is on level 2 yet, so the path gets number 1 and GroupSrNo 2: 000012, then 02, then
    // 000001.
    QCOMPARE(row(d.strMSTSrNo), QString(QStringLiteral("Parts|Dolls|00001202") + PathDigits(1, 6) + QStringLiteral("|12|2|2")));
    QVERIFY(env_->sink().boxes.isEmpty());
}

QTEST_MAIN(TstGroups)
#include "tst_groups.moc"
