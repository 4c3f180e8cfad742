/*
 * Drives the document management window against a fresh company database filled with a new year's
 * rows. A test adds its own rows through c_, opens the window through the registry and works its
 * tree, list and buttons. Modal dialogs do not block: a runner set by the test receives the
 * editor, reads or fills it and returns the result. Message boxes are recorded by the
 * environment's sink, which also supplies the answers, and picks come from picker_. Outcomes are
 * checked both in the list and in DOCMST. Rows must be stored before the window opens, as it shows
 * later changes only after a reload.
 */
#include "CatalogueBuilder.h"
#include "PickBox.h"
#include "RunState.h"
#include "Session.h"
#include "SettingsWindows.h"
#include "ShellLogic.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "FormKit.h"
#include "dlgDocProp.h"
#include "frmDocMgmt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;

// The document management window over a year's document types.
class TstDocMgmt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newUserCreatesAndEditsAType();
    void treeAndListOfACategory();
    void editTakesTheRowWhateverTheColumn();
    void lockedTypeIsRefused();
    void deleteRemovesNothing_data();
    void deleteRemovesNothing();
    void emptyCategoryOffersNothing();
    void listKeys_data();
    void listKeys();
    void doubleClickOnTheTreeOpensANewType();
    void oneWindowStoringItsWidths();
    void listPropertiesOnTheWindowsList();
    void editorOpensUnderTheDocSettingsRight();

private:
    void signIn();
    void threeTypes();
    frmDocMgmt* openWindow();
    QTreeWidgetItem* node(const QString& name) const;
    // Reads by column index, hidden columns included, which is how the ids in column 0 are
    // checked.
    QStringList column(int col) const;

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    test::ScriptedPicker picker_;
    // The picker in force before the test, put back in cleanup() because picker_ belongs to this
    // object.
    FlyListPicker* oldPicker_ = nullptr;
    // Becomes null by itself when the window is closed and deleted, so cleanup() does not delete
    // it twice.
    QPointer<frmDocMgmt> w_;
};

void TstDocMgmt::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    // The tests count on these rows: 24 categories, 29 document types and the ledger "Cash" with
    // id 1.
    c_.executeBatch(YearTemplate::rowsScript());
    picker_ = test::ScriptedPicker{};
    oldPicker_ = setFlyListPicker(&picker_);
    settings::registerWindows();
    // Needs c_ and the year's rows, so it comes last.
    signIn();
}

void TstDocMgmt::cleanup()
{
    // The window goes first, while the session, the picker and the database it was opened with are
    // still there.
    if (w_) delete w_.data();
    // The runners capture locals of the test by reference; once the test has returned they must
    // not be called again.
    shell::setDialogRunner({});
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    setFlyListPicker(oldPicker_);
    // A setting shared by the whole program: lockedTypeIsRefused() turns it on, and the next test
    // would start with it.
    rs().MultiUserLock = false;
    // The connection handle is let go before the environment that opened it.
    c_ = DbConn();
    env_.reset();
}

void TstDocMgmt::signIn()
{
    // The Document Settings item of the System menu, granted in the module.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 0, 1, '111')"));
    // This MenuType 3 row is the right that opens the window and its editor;
    // editorOpensUnderTheDocSettingsRight() takes it away and both are refused.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, 9, '111')"));
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    modData::SetStstUser(QStringLiteral("Admin"), 1);
}

// Together with the year's own "Bank transfer" (24) the list, sorted by name, reads 42 Account
// move, 24 Bank transfer, 43 Moves abroad, 41 Zonal transfer. The tests that pick a row by number
// rely on this: row 0 is 42, row 1 is 24, row 2 is 43.
void TstDocMgmt::threeTypes()
{
    // Three more types under the bank transfers, stored out of name order.
    for (const auto& [id, sname, name, start] :
         {std::tuple{41, "BT3", "Zonal transfer", 5}, std::tuple{42, "BT2", "Account move", 7},
          std::tuple{43, "BT4", "Moves abroad", 9}})
        test::CatalogueBuilder(c_).docType({.id = id,
                                            .sname = QString::fromLatin1(sname),
                                            .start = start,
                                            .txnType = "BT",
                                            .formType = "BT",
                                            .name = QString::fromLatin1(name)});
}

// Gives null when the registry refuses to open it. A second call while the window is up returns
// the same one.
frmDocMgmt* TstDocMgmt::openWindow()
{
    if (!shell::WindowRegistry::instance().open(keys::frmDocMgmt)) return nullptr;
    w_ = frmDocMgmt::current();
    return w_;
}

QTreeWidgetItem* TstDocMgmt::node(const QString& name) const
{
    // Without the recursive flag findItems() looks at top-level nodes only, which is where the
    // categories are.
    const QList<QTreeWidgetItem*> found = w_->TreeItems->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList TstDocMgmt::column(int col) const
{
    QStringList out;
    // Each cell must have an item, since its text is read without a check.
    for (int r = 0; r < w_->ListVals->rowCount(); ++r) out << w_->ListVals->item(r, col)->text();
    return out;
}

// Walks the whole path: a type is made in the editor, appears in the list, is edited from there,
// and the stored row holds what both visits entered.
void TstDocMgmt::newUserCreatesAndEditsAType()
{
    // The new year's ledger "Cash" (1) is the default account picked.
    c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption, Category, CFPath, DefParam) "
                           "VALUES (31, 'Receipt slip', 'RCTS', '31', 'x=<P0>')"));
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->TreeItems->topLevelItemCount(), 24);
    QCOMPARE(w->TreeItems->topLevelItem(0)->text(0), QStringLiteral("Bank Transfers"));
    QTreeWidgetItem* receipts = node(QStringLiteral("Receipts"));
    QVERIFY(receipts);
    w->TreeItems->setCurrentItem(receipts);
    // setCurrentItem() sends no click signal, so the click handler is called directly.
    w->TreeItems_NodeClick();
    QCOMPARE(column(1), QStringList({"Receipt voucher", "Single-entry receipt"}));

    int opened = 0;
    // Runs twice: flgAdd is set on the visit from New and clear on the one from Edit. The counter
    // proves that both took place.
    shell::setDialogRunner([&](QDialog& dlg) {
        auto& d = static_cast<dlgDocProp&>(dlg);
        ++opened;
        if (d.flgAdd) {
            d.txtDocName->setText(QStringLiteral("Counter receipt"));
            d.txtDocSName->setText(QStringLiteral("CRC"));
            // key and text are what the picker hands back at the next F12, so they are set anew
            // before each box. The category comes before the form kind and that before the print
            // format, because each list is narrowed by the pick before it.
            picker_.key = QStringLiteral("17");
            picker_.text = QStringLiteral("Receipts");
            QTest::keyClick(d.txtTXNType, Qt::Key_F12);
            picker_.key = QStringLiteral("19");
            picker_.text = QStringLiteral("Single-entry receipt");
            QTest::keyClick(d.txtFormType, Qt::Key_F12);
            picker_.key = QStringLiteral("31");
            picker_.text = QStringLiteral("Receipt slip");
            QTest::keyClick(d.txtPrnFormat, Qt::Key_F12);
            picker_.key = QStringLiteral("1");
            picker_.text = QStringLiteral("Cash");
            // A typed letter opens the list just as F12 does. The box then holds the pick "Cash",
            // not the letter.
            QTest::keyClicks(d.txtDefAcc, QStringLiteral("c"));
            d.chkDocNoType->setChecked(true);
            QTest::keyClicks(d.txtDocNoStart, QStringLiteral("100"));
            d.lstHAccCode->findItems(QStringLiteral("Cash"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        } else {
            // QCOMPARE leaves the enclosing function with a bare return, which a lambda returning
            // int does not allow. The inner lambda returns nothing; a failure is still recorded
            // and the runner carries on.
            [&] { QCOMPARE(d.txtFormType->text(), QStringLiteral("Single-entry receipt")); }();
            d.txtDocName->setText(QStringLiteral("Counter receipts"));
            d.lstHAccCode->findItems(QStringLiteral("Bank"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
        }
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        return d.result();
    });
    w->cmdNew->click();
    QCOMPARE(column(1), QStringList({"Counter receipt", "Receipt voucher", "Single-entry receipt"}));
    // The editor was given only the format's id; the parameter was taken from DefParam of RPTMST
    // row 31.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT DocRptPrmName FROM DOCMST WHERE DocSName = 'CRC'")).toString(),
             QStringLiteral("x=<P0>"));
    // "Counter receipt" sorts first, so row 0 is the new type. The column does not matter for
    // Edit.
    w->ListVals->setCurrentCell(0, 2);
    w->cmdEdit->click();
    QCOMPARE(opened, 2);
    QCOMPARE(column(1).first(), QStringLiteral("Counter receipts"));
    QSqlQuery q = c_.exec(QStringLiteral("SELECT DocID, TXNType, FormType, DocNoType, DocNoStart, DefAccID, DocRptID, "
                                         "DocHAccCode, DocEnable FROM DOCMST WHERE DocSName = 'CRC'"));
    QVERIFY(q.next());
    // The next id after the 29 types of the year.
    QCOMPARE(q.value(0).toInt(), 30);
    QCOMPARE(q.value(1).toString(), QStringLiteral("RCT"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("RCTS"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("AUTO"));
    QCOMPARE(q.value(4).toInt(), 100);
    QCOMPARE(q.value(5).toInt(), 1);
    QCOMPARE(q.value(6).toInt(), 31);
    // "Cash" was ticked on the first visit and "Bank" on the second, yet B comes first: codes are
    // stored in the order of the list, each closed by a semicolon.
    QCOMPARE(q.value(7).toString(), QStringLiteral("B;C;"));
    QCOMPARE(q.value(8).toInt(), 1);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocMgmt::treeAndListOfACategory()
{
    threeTypes();
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    QTreeWidgetItem* bt = w->TreeItems->topLevelItem(0);
    QCOMPARE(bt->text(0), QStringLiteral("Bank Transfers"));
    QCOMPARE(bt->data(0, frmDocMgmt::KeyRole).toString(), QStringLiteral("K24"));
    QCOMPARE(bt->data(0, frmDocMgmt::TagRole).toString(), QStringLiteral("BT"));
    // The first category is chosen on opening, so its types are listed without a click.
    QCOMPARE(w->TreeItems->currentItem(), bt);
    // The three comparisons read the same rows: row 0 is "Account move", id 42, start 7. The order
    // is that of the names; by id it would begin with 24.
    QCOMPARE(column(1), QStringList({"Account move", "Bank transfer", "Moves abroad", "Zonal transfer"}));
    QCOMPARE(column(0), QStringList({"42", "24", "43", "41"}));
    QCOMPARE(column(5), QStringList({"7", "1", "9", "5"}));
    QVERIFY(w->ListVals->isColumnHidden(0));
    QCOMPARE(w->ListVals->columnCount(), 11);
    QCOMPARE(w->ListVals->horizontalHeaderItem(6)->text(), QStringLiteral("Seperator Char"));
    QCOMPARE(w->ListVals->horizontalHeaderItem(10)->text(), QStringLiteral("Active"));
    // The mask drops the vertical part of the alignment, so only left, right or centre is
    // compared.
    QCOMPARE(w->ListVals->item(0, 5)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    QCOMPARE(w->ListVals->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
    QCOMPARE(w->ListVals->horizontalHeader()->height(), twipsToPixels(500));
    QCOMPARE(w->ListVals->verticalHeader()->minimumSectionSize(), twipsToPixels(250));
    QCOMPARE(w->windowTitle(), QStringLiteral("Document Management"));
    QCOMPARE(w->frMain->title(), QStringLiteral("Category"));
    // Focus on the list leaves the hidden column.
    w->ListVals->setFocus();
    // The event is sent by hand because setFocus() alone brings none while the window is not
    // active.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(w->ListVals, &focusIn);
    QCOMPARE(w->ListVals->currentColumn(), 1);
}

void TstDocMgmt::editTakesTheRowWhateverTheColumn()
{
    threeTypes();
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    // Both start with the wrong answer, so a runner that was not called fails the checks below.
    qint32 id = -1;
    bool add = true;
    shell::setDialogRunner([&](QDialog& dlg) {
        auto& d = static_cast<dlgDocProp&>(dlg);
        id = d.strMSTSrNo;
        add = d.flgAdd;
        [&] { QCOMPARE(d.txtDocName->text(), QStringLiteral("Moves abroad")); }();
        return int(QDialog::Rejected);
    });
    // Row 2 is type 43; column 5 holds its start number 9, which must not be taken for the id.
    w->ListVals->setCurrentCell(2, 5);
    w->cmdEdit->click();
    QCOMPARE(id, 43);
    QVERIFY(!add);
    // The lock went with the editor.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

void TstDocMgmt::lockedTypeIsRefused()
{
    threeTypes();
    rs().MultiUserLock = true;
    // Type 42 is held by another user, and MultiUserLock above makes the window heed it.
    c_.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Ravi', 'DOCMST', 42, '01-Jan-2026 10:00')"));
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    bool opened = false;
    shell::setDialogRunner([&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    w->ListVals->setCurrentCell(0, 1);
    w->cmdEdit->click();
    QVERIFY(!opened);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Record Locked."));
    QVERIFY(env_->sink().boxes[0].text.startsWith(QStringLiteral("Ravi is using this record.")));
    // Another type is free.
    w->ListVals->setCurrentCell(1, 1);
    w->cmdEdit->click();
    QVERIFY(opened);
    // Ravi's row is the one left. The lock taken for type 24 was given back when its editor was
    // rejected.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 1);
}

void TstDocMgmt::deleteRemovesNothing_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Delete asks first but keeps every type. After Yes a second box says so and the list is loaded
// again; after No nothing more happens.
void TstDocMgmt::deleteRemovesNothing()
{
    QFETCH(bool, yes);
    threeTypes();
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    // Changed behind the window: a reload shows it.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Abroad' WHERE DocID = 43"));
    // Answers the question that the click on Delete brings up, so it must be in place before the
    // click.
    env_->sink().answers = {yes ? MsgResult::Yes : MsgResult::No};
    w->ListVals->setCurrentCell(2, 1);
    w->cmdDelete->click();
    QCOMPARE(env_->sink().boxes.size(), yes ? 2 : 1);
    QCOMPARE(env_->sink().boxes[0].text,
             QStringLiteral("This will delete this Item and its dependent records in the Masters.\nDo you want to continue?"));
    QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::YesNo);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::None);
    if (yes) QCOMPARE(env_->sink().boxes[1].text, QStringLiteral("Document types are not deleted."));
    // The year's 29 types and the three added ones, whichever answer was given.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST")).toInt(), 32);
    // The new name reaches the list only through a reload, so finding it after Yes and not after
    // No shows when the reload ran.
    QCOMPARE(column(1).contains(QStringLiteral("Abroad")), yes);
}

void TstDocMgmt::emptyCategoryOffersNothing()
{
    // The name sorts before "Bank Transfers", so this category is the one chosen on opening. No
    // document type has its code NEW.
    c_.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (30, 'NEW', 'Aaa empty', 1, 1)"));
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->TreeItems->currentItem()->text(0), QStringLiteral("Aaa empty"));
    QCOMPARE(w->ListVals->rowCount(), 0);
    bool opened = false;
    shell::setDialogRunner([&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    });
    // With no row to act on, neither button opens an editor, asks a question or shows a message.
    w->cmdEdit->click();
    w->cmdDelete->click();
    QVERIFY(!opened);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocMgmt::listKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");  // "new", "edit" or "delete"
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "edit";
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "edit";
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << "new";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "delete";
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << "delete";
}

void TstDocMgmt::listKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    threeTypes();
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    // Stays as it is when no editor opens, which is what the Delete rows expect.
    QString seen = QStringLiteral("nothing");
    shell::setDialogRunner([&](QDialog& dlg) {
        seen = static_cast<dlgDocProp&>(dlg).flgAdd ? QStringLiteral("new") : QStringLiteral("edit");
        return int(QDialog::Rejected);
    });
    // No keeps the Delete rows to one box; Yes would add the second one.
    env_->sink().answers = {MsgResult::No};
    w->ListVals->setCurrentCell(1, 1);
    QTest::keyClick(w->ListVals, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (action == u"delete") {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(seen, QStringLiteral("nothing"));
    } else {
        QCOMPARE(seen, action);
    }
    // The key does not move the list, and its reload keeps the row.
    QCOMPARE(w->ListVals->currentRow(), 1);
}

// By the time the editor opens, the list already shows the chosen category: the runner counts the
// two types of "Payments".
void TstDocMgmt::doubleClickOnTheTreeOpensANewType()
{
    threeTypes();
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    int rowsSeen = -1;
    shell::setDialogRunner([&](QDialog& dlg) {
        rowsSeen = w->ListVals->rowCount();
        return static_cast<dlgDocProp&>(dlg).flgAdd ? int(QDialog::Rejected) : -1;
    });
    QTreeWidgetItem* pay = node(QStringLiteral("Payments"));
    w->TreeItems->setCurrentItem(pay);
    // The signal is sent directly instead of a double click at the node's position.
    emit w->TreeItems->itemDoubleClicked(pay, 0);
    QCOMPARE(rowsSeen, 2);
}

void TstDocMgmt::oneWindowStoringItsWidths()
{
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    // Opening it again must bring back the window that is up, not a second one.
    QVERIFY(openWindow() == w);
    // Widths are stored at 15 twips a pixel: 5 pixels make 75 and 200 pixels make 3000.
    w->ListVals->setColumnWidth(2, 5);    // 75 twips, under 100: hidden from then on
    w->ListVals->setColumnWidth(1, 200);  // 3000 twips
    const QPointer<frmDocMgmt> closed = w;
    w->cmdClose->click();
    // Close unloads it: the next choice loads a window afresh.
    QTRY_VERIFY(closed.isNull());
    QVERIFY(!frmDocMgmt::current());
    // Sorted by ColNo, so the first row read is column 1, wide and visible, and the second is
    // column 2, hidden but with its 75 twips kept.
    QSqlQuery q = c_.exec(QStringLiteral("SELECT ColCaption, ColWidth, IsVisible FROM AutoLists WHERE lstName = 'DocMgmt' "
                                         "AND ColNo IN (1, 2) ORDER BY ColNo"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toInt(), 3000);
    QCOMPARE(q.value(2).toInt(), 1);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Short Name"));
    QCOMPARE(q.value(1).toInt(), 75);
    QCOMPARE(q.value(2).toInt(), 0);
    // A fresh window takes them.
    frmDocMgmt* again = openWindow();
    QVERIFY(again);
    QVERIFY(again->ListVals->isColumnHidden(2));
    // 3000 stored twips turn back into the 200 pixels set before closing.
    QCOMPARE(again->ListVals->columnWidth(1), 200);
}

void TstDocMgmt::listPropertiesOnTheWindowsList()
{
    QString listName;
    // Stands in for the list properties dialog: notes which list it was opened for and hides one
    // column in the stored list, as a user might.
    shell::WindowRegistry::instance().add(
        keys::dlgAutoListProps,
        [&](const QVariantMap& a) {
            listName = a.value(QStringLiteral("strTabName")).toString();
            c_.exec(QStringLiteral("UPDATE AutoLists SET IsVisible = 0 WHERE lstName = 'DocMgmt' AND ColName = 'DocNoRenumber'"));
        },
        shell::Session::Requirement{.needsCompany = true});
    frmDocMgmt* w = openWindow();
    QVERIFY(w);
    QVERIFY(!w->ListVals->isColumnHidden(7));
    w->cmdLstProp->click();
    QCOMPARE(listName, QStringLiteral("DocMgmt"));
    // Column 7 is DocNoRenumber. It was visible before the click, so the window must have read
    // AutoLists again afterwards.
    QVERIFY(w->ListVals->isColumnHidden(7));
    // The year's "Bank transfer" alone, as this test adds no types: the rows survive the new
    // layout.
    QCOMPARE(w->ListVals->rowCount(), 1);
}

void TstDocMgmt::editorOpensUnderTheDocSettingsRight()
{
    QString shown;
    shell::setDialogRunner([&](QDialog& dlg) {
        shown = static_cast<dlgDocProp&>(dlg).txtDocName->text();
        return int(QDialog::Rejected);
    });
    // Opened by its key without the window, so the registry itself must pass on the id and check
    // the right.
    QVERIFY(shell::WindowRegistry::instance().open(keys::dlgDocProp, {{QStringLiteral("strMSTSrNo"), 24},
                                                                      {QStringLiteral("flgAdd"), false}}));
    QCOMPARE(shown, QStringLiteral("Bank transfer"));

    // Without the right neither the editor nor the window opens.
    shown.clear();
    c_.exec(QStringLiteral("DELETE FROM MODUSRS WHERE MenuType = 3"));
    // Choosing the module again makes the session take notice of the deleted right.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    env_->sink().clear();
    QVERIFY(!shell::WindowRegistry::instance().open(keys::dlgDocProp, {{QStringLiteral("strMSTSrNo"), 24}}));
    QVERIFY(!shell::WindowRegistry::instance().open(keys::frmDocMgmt));
    QVERIFY(shown.isEmpty());
}

QTEST_MAIN(TstDocMgmt)
#include "tst_docmgmt.moc"
