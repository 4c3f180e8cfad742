/*
 * Plays a user working with analysis categories: the list window, the category dialog behind New
 * and Edit, and the dialog that gives a document its values. Dialogs do not wait for input here,
 * because a runner set in init hands each one to the next function queued in steps_, which fills
 * it in and closes it. A test therefore queues its steps first and then clicks. Outcomes are read
 * from the window's grid, the database tables, the dialog titles in seen_ and the message boxes
 * caught by the fixture.
 */
#include "CatalogueBuilder.h"
#include "AnCatFixture.h"
#include "ItemGrid.h"
#include "Locks.h"
#include "MDIMain.h"
#include "Masters.h"
#include "MenuCatalogue.h"
#include "PickBox.h"
#include "ShownMainWindow.h"
#include "WindowKeys.h"
#include "dlgAnCat.h"
#include "dlgFlyAnCat.h"
#include "frmAnCats.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::masters;

class TstFrmAnCats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void columnWidths_data();
    void columnWidths();
    void noCategories();
    void listedBySerial();
    void newOnTheSelectedLevel();
    void newWithTheLockHeld();
    void editTheCurrentRow_data();
    void editTheCurrentRow();
    void deleteAsks();
    void deleteUnderAnotherUsersLock();
    void treeDoubleClickDoesNothing();
    void registeredKeys();
    void documentButtonNeedsADocumentRight();
    void asANewUserWould();

private:
    using Step = std::function<int(QDialog&)>;
    // Used up in the order dialogs open, one per dialog. A step must close its dialog itself and
    // return the result. Steps capture test locals by reference, so they have to run before the
    // test function returns.
    QList<Step> steps_;
    QStringList seen_;  // titles of the dialogs shown

    // Gives one string per row with the hidden ID first, such as 1|1|Region|ANY. A cell without an
    // item counts as empty, so the blank row of an empty list reads |||.
    static QStringList listed(const frmAnCats& w)
    {
        QStringList out;
        for (int r = 0; r < w.ListVals->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << (w.ListVals->item(r, c) ? w.ListVals->item(r, c)->text() : QString());
            out << cells.join(u'|');
        }
        return out;
    }
    // Node 0 is the header level and node 1 the detail level. Setting the current item is not a
    // click, so the handler is called by hand.
    static void selectLevel(frmAnCats& w, int node)
    {
        w.TreeItems->setCurrentItem(w.TreeItems->topLevelItem(node));
        w.TreeItems_NodeClick();
    }
    // Counts lock rows of all users, so a test that takes a lock for someone else must allow for
    // that one too.
    static int locks() { return MasterDialogFixture::count(QStringLiteral("TABLOCK")); }
    MasterDialogFixture f_;
};

void TstFrmAnCats::init()
{
    f_.init();
    // With locking on, New and Edit leave rows in TABLOCK that the tests can count and collide
    // with. The setting is global, so cleanup switches it off again.
    rs().MultiUserLock = true;
    rs().opt.op_var_ListKey = 123;
    ancat::heads();
    registerWindows();
    // Answers with the key and text a test puts into it and opens no window. It is set after
    // registerWindows so that registration cannot leave another picker in its place.
    setFlyListPicker(&f_.picker);
    steps_.clear();
    seen_.clear();
    shell::setDialogRunner([this](QDialog& d) {
        // The title is noted before the step runs, so a dialog that is cancelled at once is still
        // recorded.
        seen_ << d.windowTitle();
        // With no step queued the dialog is cancelled, so a test that expects no dialog, or only
        // wants a cancel, does not hang.
        if (steps_.isEmpty()) {
            if (auto* cancel = d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))) cancel->click();
            return d.result();
        }
        // takeFirst removes the step before it is called, so a dialog opened from inside a step
        // would get the following one.
        return steps_.takeFirst()(d);
    });
    const DbConn c = cnCompany();
    // The analysis categories item of the Administration menu.
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 1, 6, '111')"));
    // The grant above has to be in MODUSRS first, because moduleMenuState reads the rights here
    // and chooseModule works with that result.
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    modData::SetStstUser(QStringLiteral("Admin"), 1);
}

void TstFrmAnCats::cleanup()
{
    // The window goes first, while the session and the database it was opened with are still
    // there. Deleting null is harmless when a test opened none.
    delete frmAnCats::current();
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    rs().MultiUserLock = false;
    f_.cleanup();
}

void TstFrmAnCats::columnWidths_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QList<int>>("widths");
    // The expected figures fit half of what 800 leaves, and 300 less for the last column. For 5801
    // that is 2500.5 and 2200.5, which go to the even 2500 and 2200. For 5803, 2501.5 and 2201.5
    // go up to 2502 and 2202.
    QTest::newRow("a half rounds down to even") << 5801 << QList<int>{0, 800, 2500, 2200};
    QTest::newRow("a half rounds up to even") << 5803 << QList<int>{0, 800, 2502, 2202};
    QTest::newRow("whole") << 5800 << QList<int>{0, 800, 2500, 2200};
    // Half of the remaining 100 is 50. Taking 300 from that would be negative, so the last width
    // stops at 0.
    QTest::newRow("narrow") << 900 << QList<int>{0, 800, 50, 0};
}

void TstFrmAnCats::columnWidths()
{
    QFETCH(int, list);
    QFETCH(QList<int>, widths);
    QCOMPARE(frmAnCats::columnWidths(list), widths);
}

void TstFrmAnCats::noCategories()
{
    frmAnCats* w = frmAnCats::open();
    // A second open returns the window that already exists.
    QCOMPARE(frmAnCats::open(), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Analysis Categories"));
    QCOMPARE(w->TreeItems->topLevelItemCount(), 2);
    QCOMPARE(w->TreeItems->currentItem()->text(0), QStringLiteral("Header Level"));
    QCOMPARE(w->TreeItems->topLevelItem(1)->text(0), QStringLiteral("Detail Level"));
    QCOMPARE(listed(*w), QStringList{"|||"});
    QStringList heads;
    for (int c = 0; c < 4; ++c) heads << w->ListVals->horizontalHeaderItem(c)->text();
    QCOMPARE(heads, (QStringList{"ID", "Sr. No.", "Category Name", "Type"}));
    QVERIFY(w->ListVals->isColumnHidden(0));
    // nearbyint rounds a half to the even number in the default mode, so an odd section size is
    // compared with the same rounding: 1.5 times 21 is 31.5 and gives 32.
    QCOMPARE(w->ListVals->horizontalHeader()->height(),
             static_cast<int>(std::nearbyint(1.5 * w->ListVals->verticalHeader()->minimumSectionSize())));
    // Edit and Delete of the empty row do nothing and say nothing.
    w->cmdEdit->click();
    w->cmdDelete->click();
    w->cmdHelp->click();
    QCOMPARE(f_.messages(), QStringList{});
    QVERIFY(seen_.isEmpty());
}

void TstFrmAnCats::listedBySerial()
{
    // Entered out of order to show the sorting. Size is on the detail level and must stay out of
    // the first list.
    ancat::category(3, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";"));
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";"));
    ancat::category(2, QStringLiteral("Size"), QStringLiteral("FIXED"), QStringLiteral(";"), QStringLiteral("DETAIL"));
    frmAnCats* w = frmAnCats::open();
    QCOMPARE(listed(*w), (QStringList{"1|1|Region|ANY", "3|3|Colour|FIXED"}));
    selectLevel(*w, 1);
    QCOMPARE(listed(*w), QStringList{"2|2|Size|FIXED"});
}

void TstFrmAnCats::newOnTheSelectedLevel()
{
    frmAnCats* w = frmAnCats::open();
    selectLevel(*w, 1);
    qint32 id = 0;
    QString level;
    int held = 0;
    // The checks stand outside the step because the dialog may be gone by then, so id, level and
    // lock count are copied out while it is open.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgAnCat&>(dlg);
        id = d.strMSTSrNo;
        level = d.txtLevel->text();
        held = locks();
        d.txtCatName->setText(QStringLiteral("Size"));
        d.txtValType->setText(QStringLiteral("ANY"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(seen_, QStringList{"Adding Category"});
    QCOMPARE(id, 1);
    QCOMPARE(level, QStringLiteral("DETAIL"));
    // One lock is held while the dialog is open, and none is left after it closes.
    QCOMPARE(held, 1);
    QCOMPARE(locks(), 0);
    QCOMPARE(w->TreeItems->currentItem()->text(0), QStringLiteral("Detail Level"));
    QCOMPARE(listed(*w), QStringList{"1|1|Size|ANY"});
    // The reserved id was given back: a cancelled New takes the next one.
    w->cmdNew->click();
    // The cancelled New had no step, so the runner closed it. Had its id 2 stayed reserved, this
    // call would return 3.
    QCOMPARE(modData::ReserveId(cnCompany(), QStringLiteral("AnCatMst"), QStringLiteral("Admin"), QStringLiteral("AnCatID")), qint64(2));
}

void TstFrmAnCats::newWithTheLockHeld()
{
    frmAnCats* w = frmAnCats::open();
    // Another user at the same id, as two New at the same moment.
    QVERIFY(TryLock(cnCompany(), QStringLiteral("Ravi"), QStringLiteral("AnCatMst"), 1).granted);
    // The table is empty, so New reserves id 1, exactly the one locked above. The refusal has to
    // come before the dialog opens, which is why seen_ stays empty.
    w->cmdNew->click();
    QVERIFY(seen_.isEmpty());
    QCOMPARE(f_.sink().boxes.size(), 1);
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Record Locked."));
    QCOMPARE(listed(*w), QStringList{"|||"});
}

void TstFrmAnCats::editTheCurrentRow_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("button") << "button";
    QTest::newRow("Enter in the list") << "enter";
    QTest::newRow("double click in the list") << "double";
}

// The second row is made current, so an edit that always took the first row would fail on the id
// and rename Region.
void TstFrmAnCats::editTheCurrentRow()
{
    QFETCH(QString, gesture);
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";"));
    ancat::category(2, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";"));
    frmAnCats* w = frmAnCats::open();
    w->ListVals->setCurrentCell(1, 1);
    qint32 id = 0;
    bool add = true;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgAnCat&>(dlg);
        id = d.strMSTSrNo;
        add = d.flgAdd;
        d.txtCatName->setText(QStringLiteral("Shade"));
        d.cmdSave->click();
        return d.result();
    };
    if (gesture == u"button") {
        w->cmdEdit->click();
    } else if (gesture == u"enter") {
        QTest::keyClick(w->ListVals, Qt::Key_Return);
    } else {
        // Emitting the signal avoids working out where the cell lies on the screen.
        emit w->ListVals->cellDoubleClicked(1, 1);
    }
    QCOMPARE(seen_, QStringList{"Editing Category"});
    QCOMPARE(id, 2);
    QVERIFY(!add);
    QCOMPARE(listed(*w), (QStringList{"1|1|Region|ANY", "2|2|Shade|FIXED"}));
    QCOMPARE(locks(), 0);
}

void TstFrmAnCats::deleteAsks()
{
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";"));
    ancat::category(2, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"), QStringLiteral("DETAIL"));
    // Category 1 has a value and a document entry of its own, which must survive when those of
    // category 2 are deleted.
    ancat::value(5, 2, QStringLiteral("Red"), 1);
    ancat::value(6, 1, QStringLiteral("Other's"), 1);
    ancat::docValue(41, 2, 5);
    // A typed null stands for no value id: an ANY category keeps the text itself in the document
    // row.
    ancat::docValue(41, 1, QVariant(QMetaType::fromType<int>()), QStringLiteral("North"));
    frmAnCats* w = frmAnCats::open();
    selectLevel(*w, 1);
    // The first click is answered No and must change nothing. The same button is then used again
    // with Yes.
    f_.sink().answers = {MsgResult::No};
    w->cmdDelete->click();
    QCOMPARE(f_.sink().boxes.size(), 1);
    // Refers into the sink's list, so it is used only before the next click, which can add a box
    // and move the elements.
    const auto& box = f_.sink().boxes.first();
    QCOMPARE(box.text, QStringLiteral("This will delete this Category and its dependent Values.\nDo you want to continue?"));
    QCOMPARE(box.icon, MsgIcon::None);
    QCOMPARE(box.title, AppTitle);
    QCOMPARE(box.buttons, MsgButtons::YesNo);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")), 2);
    QCOMPARE(listed(*w), QStringList{"2|2|Colour|FIXED"});
    f_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")), 1);
    QCOMPARE(ancat::values(2), QStringList{});
    QCOMPARE(ancat::values(1), QStringList{"6|Other's|1"});
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT AnCatID, Value FROM AnCatsDoc")), QStringLiteral("1|North"));
    // After a delete the tree is back on the header level, so the list shows Region although the
    // detail level was selected.
    QCOMPARE(w->TreeItems->currentItem()->text(0), QStringLiteral("Header Level"));
    QCOMPARE(listed(*w), QStringList{"1|1|Region|ANY"});
    QCOMPARE(locks(), 0);
}

void TstFrmAnCats::deleteUnderAnotherUsersLock()
{
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";"));
    frmAnCats* w = frmAnCats::open();
    QVERIFY(TryLock(cnCompany(), QStringLiteral("Ravi"), QStringLiteral("AnCatMst"), 1).granted);
    // Two answers are needed because the question comes first and the lock is tried only after
    // Yes. The second one closes the lock message.
    f_.sink().answers = {MsgResult::Yes, MsgResult::Ok};
    w->cmdDelete->click();
    QCOMPARE(f_.sink().boxes.size(), 2);
    QCOMPARE(f_.sink().boxes.last().title, QStringLiteral("Record Locked."));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")), 1);
}

void TstFrmAnCats::treeDoubleClickDoesNothing()
{
    frmAnCats* w = frmAnCats::open();
    emit w->TreeItems->itemDoubleClicked(w->TreeItems->topLevelItem(0), 0);
    QVERIFY(seen_.isEmpty());
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")) + MasterDialogFixture::count(QStringLiteral("AnCatVals")), 0);
}

void TstFrmAnCats::registeredKeys()
{
    auto& reg = shell::WindowRegistry::instance();
    for (QLatin1String key : {keys::frmAnCats, keys::dlgAnCat, keys::dlgAnVal, keys::dlgFlyAnCat}) {
        // The key is passed as the message so that a failure inside the loop names the window
        // concerned.
        QVERIFY2(reg.keys().contains(QString(key)), key.data());
        QVERIFY2(!reg.requirement(QString(key)).refused, key.data());
    }
    QVERIFY(reg.requirement(QString(keys::dlgFlyAnCat)).transactions);
    // The category dialog through its key, as its opener gives it.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgAnCat&>(dlg);
        d.txtCatName->setText(QStringLiteral("Region"));
        d.txtValType->setText(QStringLiteral("ANY"));
        d.cmdSave->click();
        return d.result();
    };
    // The values are handed over by name, as a caller that knows only the key has to do. Id 3 is
    // used as given even though the table is empty.
    QVERIFY(reg.open(keys::dlgAnCat, {{QStringLiteral("strMSTSrNo"), 3}, {QStringLiteral("flgAdd"), true},
                                      {QStringLiteral("txtLevel"), QStringLiteral("DETAIL")},
                                      {QStringLiteral("caption"), QStringLiteral("Adding Category")}}));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT AnCatID, AnCatLevel FROM AnCatMst")), QStringLiteral("3|DETAIL"));
}

void TstFrmAnCats::documentButtonNeedsADocumentRight()
{
    ancat::category(1, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    ancat::document(41);
    // Queued before the refused call on purpose. That call opens no dialog, so the step is still
    // there for the second one.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgFlyAnCat&>(dlg);
        d.IG->setTextMatrix(1, 1, QStringLiteral("by the button"));
        d.cmdSave->click();
        return d.result();
    };
    // No document type granted yet.
    QVERIFY(!FlyAnCat(41, QStringLiteral("II")));
    QVERIFY(seen_.isEmpty());
    const DbConn c = cnCompany();
    // Clears rows that would clash with the document type added next, by id or by short name.
    c.execute(QStringLiteral("DELETE FROM DOCMST WHERE DocID = 901 OR DocSName = 'TII'"));
    test::CatalogueBuilder(c).docType({.id = 901, .sname = "TII", .start = QVariant(), .txnType = "II", .name = "Test Invoice"});
    c.execute(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, 901, '111')"));
    // The menu state was read in init, before this grant existed, so the module has to be chosen
    // again for the right to count.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    QVERIFY(FlyAnCat(41, QStringLiteral("II")));
    QCOMPARE(seen_, QStringList{"Analysis Categories"});
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT DocID, AnCatID, Value FROM AnCatsDoc")), QStringLiteral("41|1|by the button"));
}

// Goes through the whole life of one category in a real main window: create, edit, use in a
// document, delete. Each stage relies on the rows left by the one before, so the order of the
// blocks matters.
void TstFrmAnCats::asANewUserWould()
{
    MDIMain main;
    QAction* item = test::shownMenu(main, QStringLiteral("mnuAnLinks"));
    QVERIFY(item);
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    // In a text box Ctrl+A selects the box's text and opens nothing.
    auto* box = new QLineEdit(QStringLiteral("some text"));
    QMdiSubWindow* sub = main.mdiArea()->addSubWindow(box);
    sub->show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("some text"));
    // The text box must keep the shortcut for itself. Only when the key goes to the main window,
    // below, may the category window open.
    QVERIFY(!frmAnCats::current());
    sub->close();
    QTest::keyClick(&main, Qt::Key_A, Qt::ControlModifier);
    frmAnCats* w = frmAnCats::current();
    QVERIFY(w);
    QVERIFY(w->parentWidget() && w->parentWidget()->isMaximized());

    // New on "Detail Level": a fixed-value category for II and QI with three values.
    selectLevel(*w, 1);
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgAnCat&>(dlg);
        d.show();
        QTest::keyClicks(d.txtCatName, QStringLiteral("Colour"));
        // The picker has to be loaded before the key or double click that asks for a list, since
        // it answers at once. Its key stays 1 for the second question and only the text changes to
        // YES.
        f_.picker.key = QStringLiteral("1");
        f_.picker.text = QStringLiteral("FIXED");
        QTest::keyClick(d.txtValType, Qt::Key_F12);
        f_.picker.text = QStringLiteral("YES");
        QTest::mouseDClick(d.txtRequired, Qt::LeftButton);
        d.txtAllTXN->click();
        d.IG->setTextMatrix(1, 1, QStringLiteral("Red"));
        // The grid starts with one row to fill, so rows 2 and 3 are added before anything is
        // written to them.
        d.IG->AddRow(2);
        d.IG->setTextMatrix(2, 1, QStringLiteral("Green"));
        d.IG->AddRow(3);
        d.IG->setTextMatrix(3, 1, QStringLiteral("Blue"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(listed(*w), QStringList{"1|1|Colour|FIXED"});
    // YES is stored as 1, and the button for all transaction types yields ;II;QI; with a semicolon
    // at both ends.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT AnCatLevel, AnCatMandetoy, AnCatTXNType FROM AnCatMst")),
             QStringLiteral("DETAIL|1|;II;QI;"));
    QCOMPARE(ancat::values(1), (QStringList{"1|Red|1", "2|Green|2", "3|Blue|3"}));

    // Edit renames a value.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgAnCat&>(dlg);
        d.IG->setTextMatrix(2, 1, QStringLiteral("Lime"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdEdit->click();
    // Renaming keeps the value's id 2 and its place. Documents refer to the value by id, so a new
    // id would cut them off.
    QCOMPARE(ancat::values(1), (QStringList{"1|Red|1", "2|Lime|2", "3|Blue|3"}));

    // A document of kind II gets a value and shows it again.
    ancat::document(41);
    const QVariantMap doc{{QStringLiteral("lnMSTID"), 41}, {QStringLiteral("strTXNType"), QStringLiteral("II")},
                          {QStringLiteral("strSource"), QStringLiteral("DOC HEADER")}};
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgFlyAnCat&>(dlg);
        // 2 is the id that Lime was stored under, as checked above.
        f_.picker.key = QStringLiteral("2");
        f_.picker.text = QStringLiteral("Lime");
        d.IG_AutoListDemanded(1, 1);
        d.cmdSave->click();
        return d.result();
    };
    QString shownAgain;
    // Saves nothing. It only reads back what the first dialog stored for the same document, then
    // cancels.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgFlyAnCat&>(dlg);
        shownAgain = d.IG->TextMatrix(1, 0) + u'=' + d.IG->TextMatrix(1, 1);
        d.cmdCancel->click();
        return d.result();
    };
    // Each call takes one of the two queued steps: the first enters the value, the second reads
    // it.
    dlgFlyAnCat::open(doc);
    dlgFlyAnCat::open(doc);
    QCOMPARE(shownAgain, QStringLiteral("Colour=Lime"));

    // Delete of the category removes its values.
    f_.sink().answers = {MsgResult::Yes};
    selectLevel(*w, 1);
    w->cmdDelete->click();
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")), 0);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatVals")), 0);
    // The document's entry goes together with the category and its values.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatsDoc")), 0);
    QCOMPARE(seen_, (QStringList{"Adding Category", "Editing Category", "Analysis Categories", "Analysis Categories"}));
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This will delete this Category and its dependent Values.\nDo you want to continue?")});
}

QTEST_MAIN(TstFrmAnCats)
#include "tst_frmancats.moc"
