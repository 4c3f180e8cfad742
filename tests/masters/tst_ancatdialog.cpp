/*
 * Drives the dialogs dlgAnCat and dlgAnVal through their widgets and checks what reaches the
 * tables AnCatMst and AnCatVals, and which message boxes appear. A typical test seeds rows with
 * the ancat helpers, gets a dialog from open() or anVal(), fills it, clicks a button and reads the
 * tables back as text. The shared fixture f_ collects the message boxes and the pick list
 * requests, so a test can compare them afterwards. Qt Test runs init() and cleanup() around each
 * test and each data row, and the tests count on that: they use the same small ids again and
 * compare whole message lists.
 */
#include "AnCatFixture.h"
#include "AnCats.h"
#include "DbAdmin.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "dlgAnCat.h"
#include "dlgAnVal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

class TstAnCatDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void codes_data();
    void codes();
    void nameFilter_data();
    void nameFilter();
    void nameDuplicates_data();
    void nameDuplicates();
    void newCategory();
    void newNeedsAValueType();
    void pickBoxesTakeOnlyTheirWords_data();
    void pickBoxesTakeOnlyTheirWords();
    void listsOfferTheWords();
    void noListDefinitionDoesNothing();
    void editDisablesLevelAndType();
    void fixedValuesFrame();
    void valueRowsKeepTheirNumbers();
    void valuesInUseAndRenames();
    void valueInUseStaysWhenItsRowGoes();
    void otherTypeLeavesValues();
    void failingStatementChangesNothing();
    void goneCategory();
    void cancelWritesNothing();

    void anValChecks_data();
    void anValChecks();
    void anValSelectsOnEntry();
    void anValSerials();
    void anValCategory();
    void anValOtherMode();
    void anValFailingCheckStops();

private:
    // Categories 1 and 2 of one value type, for no document.
    static void twoCategories(const QString& type, const QString& first, const QString& second)
    {
        // The type list ";" is the stored form of "no document type", as the first row of
        // codes_data() shows.
        ancat::category(1, first, type, QStringLiteral(";"));
        ancat::category(2, second, type, QStringLiteral(";"));
    }
    // Gives a loaded dialog that is not shown; click() works on it all the same. The level is set
    // only for a new category, so with add false the argument is ignored and the stored level
    // stands. The caller owns the dialog, which goes when the pointer leaves the test.
    std::unique_ptr<dlgAnCat> open(qint32 id, bool add, const QString& level = QStringLiteral("HEADER"))
    {
        auto d = std::make_unique<dlgAnCat>();
        // Id and mode are set before Form_Load(), so that the load can tell which category to read
        // and whether there is one.
        d->strMSTSrNo = id;
        d->flgAdd = add;
        d->Form_Load();
        if (add) d->txtLevel->setText(level);
        d->setWindowTitle(add ? QStringLiteral("Adding Category") : QStringLiteral("Editing Category"));
        return d;
    }
    static void check(dlgAnCat& d, const QString& code)
    {
        // Looks for the code under Qt::UserRole, because the visible text is the name. A code that
        // is not in the list checks nothing and raises no failure here.
        for (int i = 0; i < d.lstTxnTypes->count(); ++i)
            if (d.lstTxnTypes->item(i)->data(Qt::UserRole).toString() == code) d.lstTxnTypes->item(i)->setCheckState(Qt::Checked);
    }
    // The row as one text with "|" between the columns, in the order of the SELECT, and NULL
    // written out: "Colour|1|DETAIL|ANY|START|0|;|NULL" has no parent. Changing the column order
    // means changing the expected texts too.
    static QString master(qint64 id)
    {
        return MasterDialogFixture::rowOf(QStringLiteral("SELECT AnCatName, AnCatSrNo, AnCatLevel, AnCatValueType, AnCatAskAt, "
                                                         "AnCatMandetoy, AnCatTXNType, AnCatParentID FROM AnCatMst WHERE AnCatID = ?"),
                                          {id});
    }
    // Here only the mode is set before Form_Load(); the rest follows it. The text comes from the
    // caller for an edit as well, so a test must pass the old name itself if the dialog is to
    // start with it.
    std::unique_ptr<dlgAnVal> anVal(const QString& mode, bool add, qint32 id, qint32 cat, const QString& text = {})
    {
        auto d = std::make_unique<dlgAnVal>();
        d->strType = mode;
        d->Form_Load();
        d->flgAdd = add;
        d->strMSTSrNo = id;
        d->strCatID = cat;
        d->txtValue->setText(text);
        return d;
    }
    MasterDialogFixture f_;
};

void TstAnCatDialog::init()
{
    f_.init();
    rs().opt.op_var_ListKey = 123;
    ancat::heads();
}

void TstAnCatDialog::codes_data()
{
    QTest::addColumn<QString>("stored");  // "": a new category
    QTest::addColumn<QStringList>("check");
    QTest::addColumn<QString>("saved");
    // The stored form starts with a semicolon and puts one after each code: no codes give ";", the
    // codes II and QI give ";II;QI;".
    QTest::newRow("none checked") << "" << QStringList{} << ";";
    // QI is checked first, yet II is saved first: the order of checking has no effect.
    QTest::newRow("two, in the list's order") << "" << QStringList{"QI", "II"} << ";II;QI;";
    // Saving builds the text anew from the offered heads. XX is not among them, so ";II;XX;"
    // becomes ";II;" although nothing was changed in the dialog.
    QTest::newRow("a disabled head drops out") << ";II;XX;" << QStringList{} << ";II;";
}

void TstAnCatDialog::codes()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, check);
    QFETCH(QString, saved);
    const bool add = stored.isEmpty();
    if (!add) ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), stored);
    auto d = open(1, add);
    // Only the enabled heads are offered, by name.
    QCOMPARE(d->lstTxnTypes->count(), 2);
    QCOMPARE(d->lstTxnTypes->item(0)->text(), QStringLiteral("Invoice Issue"));
    // Read before the test checks anything, so this is what the load itself restored from the
    // stored text.
    QCOMPARE(d->checkedCodes(), add ? QStringList{} : QStringList{QStringLiteral("II")});
    // The class name is needed: the local variable check from QFETCH hides the method of that
    // name.
    for (const QString& c : check) TstAnCatDialog::check(*d, c);
    if (add) {
        d->txtCatName->setText(QStringLiteral("Region"));
        d->txtValType->setText(QStringLiteral("ANY"));
    }
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{});
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // The id given to open() is the one the new row is stored under, so the test can ask for
    // category 1 in both modes.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT AnCatTXNType FROM AnCatMst WHERE AnCatID = 1")).toString(), saved);
}

void TstAnCatDialog::nameFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("allowed characters") << "Cash (A)-1.x" << "Cash (A)-1.x";
    // The characters are dropped one by one and the rest of the name is kept, with no message.
    QTest::newRow("apostrophe, comma, slash") << "a'b,c/d" << "abcd";
    QTest::newRow("blanks around") << " x " << "x";
    // The limit is 25 characters: the "z" is lost and the save still succeeds.
    QTest::newRow("26 characters") << "abcdefghijklmnopqrstuvwxyz" << "abcdefghijklmnopqrstuvwxy";
}

void TstAnCatDialog::nameFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    auto d = open(1, true);
    // Sent as key presses, since setText() would pass by key handling and validators.
    QTest::keyClicks(d->txtCatName, typed);
    d->txtValType->setText(QStringLiteral("ANY"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{});
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT AnCatName FROM AnCatMst WHERE AnCatID = 1")).toString(), stored);
}

void TstAnCatDialog::nameDuplicates_data()
{
    QTest::addColumn<qint32>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Category 2 is "Branch". Renaming it to "REGION" meets category 1, "Region", so the
    // comparison must ignore case.
    QTest::newRow("other category, other case") << 2 << "REGION" << "Already exists." << "Dulicate Entry.";
    // The category being edited must be left out of the duplicate check, or no category could be
    // saved under its present name.
    QTest::newRow("own name") << 1 << "Region" << "" << "";
    // Blanks count as empty, and this refusal carries another box title than a duplicate does.
    QTest::newRow("blanks only") << 1 << "   " << "This field can not be empty." << "Ovik";
}

void TstAnCatDialog::nameDuplicates()
{
    QFETCH(qint32, id);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, title);
    twoCategories(QStringLiteral("ANY"), QStringLiteral("Region"), QStringLiteral("Branch"));
    auto d = open(id, false);
    d->txtCatName->setText(name);
    d->cmdSave->click();
    // An empty message marks the row that must succeed. It has to return here, because first()
    // below needs at least one box in the list.
    if (message.isEmpty()) {
        QCOMPARE(f_.messages(), QStringList{});
        QCOMPARE(d->result(), int(QDialog::Accepted));
        return;
    }
    QCOMPARE(f_.messages(), QStringList{message});
    QCOMPARE(f_.sink().boxes.first().icon, MsgIcon::Critical);
    QCOMPARE(f_.sink().boxes.first().title, title);
    QVERIFY(d->isVisible() || d->result() != QDialog::Accepted);
    // After a refusal the table must still hold the name that twoCategories() gave this id.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT AnCatName FROM AnCatMst WHERE AnCatID = ?"), {id}).toString(),
             id == 1 ? QStringLiteral("Region") : QStringLiteral("Branch"));
}

void TstAnCatDialog::newCategory()
{
    auto d = open(1, true, QStringLiteral("DETAIL"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Adding Category"));
    QVERIFY(d->txtRequired->text().isEmpty());
    d->txtCatName->setText(QStringLiteral("Colour"));
    d->txtValType->setText(QStringLiteral("ANY"));
    d->cmdSave->click();
    // Fields left alone get their stored defaults: the empty "required" box becomes 0, no checked
    // type becomes ";", and the parent stays NULL.
    QCOMPARE(master(1), QStringLiteral("Colour|1|DETAIL|ANY|START|0|;|NULL"));
    auto e = open(1, false);
    // The 0 just saved comes back as "NO", although the box was empty while adding.
    QCOMPARE(e->txtRequired->text(), QStringLiteral("NO"));
    QCOMPARE(e->txtLevel->text(), QStringLiteral("DETAIL"));
}

// open() has already set the level and the name is filled in, so the value type is the one thing
// missing. The count of 0 shows that the refusal comes before any insert.
void TstAnCatDialog::newNeedsAValueType()
{
    auto d = open(1, true);
    d->txtCatName->setText(QStringLiteral("Colour"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("Value Type can not be empty.")});
    QCOMPARE(f_.sink().boxes.first().icon, MsgIcon::Critical);
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")), 0);
}

void TstAnCatDialog::pickBoxesTakeOnlyTheirWords_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a level") << "txtLevel" << "DETAIL" << "DETAIL";
    // "HEADER" is what open() put in the box: a refused word leaves the old text and does not
    // clear it.
    QTest::newRow("not a level") << "txtLevel" << "SIDE" << "HEADER";
    QTest::newRow("required") << "txtRequired" << "YES" << "YES";
    QTest::newRow("a value type") << "txtValType" << "TAX GROUPS" << "TAX GROUPS";
    // The comparison respects case, so "fixed" is not "FIXED", and the box stays as empty as it
    // was.
    QTest::newRow("a value type in other case") << "txtValType" << "fixed" << "";
}

void TstAnCatDialog::pickBoxesTakeOnlyTheirWords()
{
    QFETCH(QString, box);
    QFETCH(QString, picked);
    QFETCH(QString, shown);
    auto d = open(1, true);
    auto* b = d->findChild<PickBox*>(box);
    QVERIFY(b);
    // The picker answers each request with this key and text, in place of a user's choice. That
    // lets the test hand the box a word its list would not offer.
    f_.picker.key = QStringLiteral("1");
    f_.picker.text = picked;
    QTest::keyClick(b, Qt::Key_F12);
    QCOMPARE(f_.picker.requests.size(), 1);
    QCOMPARE(f_.picker.requests.first().strFormName, QStringLiteral("dlgAnCat"));
    QCOMPARE(b->text(), shown);
    // A typed character opens the list and never enters the box.
    QTest::keyClick(b, Qt::Key_D);
    // The second request brings the same answer as the first, so the text must equal the first
    // result; an entered letter would make it differ.
    QCOMPARE(f_.picker.requests.size(), 2);
    QCOMPARE(b->text(), shown);
}

void TstAnCatDialog::listsOfferTheWords()
{
    // The expected words come from the same functions the program calls, so a word added there
    // must also be offered by the list query, in the same place.
    const QList<QPair<QString, QStringList>> lists{{QStringLiteral("txtLevel"), AnCatLevels()},
                                                   {QStringLiteral("txtRequired"), {QStringLiteral("YES"), QStringLiteral("NO")}},
                                                   {QStringLiteral("txtValType"), AnCatValueTypes()}};
    for (const auto& [box, words] : lists) {
        const auto r = pickListRequest(cnCompany(), QStringLiteral("dlgAnCat"), box, {}, QString(), {}, {}, {});
        // Must come before r is used, as there may be no request for a box. The box name is
        // printed to tell which of the three failed.
        QVERIFY2(r, qPrintable(box));
        QVERIFY(r->HidePKCol);
        // Column 0 is the hidden key and column 1 the word. The loop below reads column 1 for that
        // reason.
        QCOMPARE(r->intSelColNo, 1);
        QSqlQuery q = runListQuery(cnCompany(), r->strQuery);
        QStringList offered;
        while (q.next()) offered << q.value(1).toString();
        // Compares the order and the number of words as well, not just their presence.
        QCOMPARE(offered, words);
    }
}

void TstAnCatDialog::noListDefinitionDoesNothing()
{
    cnCompany().execute(QStringLiteral("DELETE FROM LINKS WHERE FormName = 'dlgAnCat' AND FldName = 'txtLevel'"));
    auto d = open(1, true, QStringLiteral("DETAIL"));
    // Key, typed character and double click are the three ways tried to open the list. With no
    // definition, each must leave the text alone and raise neither a request nor a message.
    QTest::keyClick(d->txtLevel, Qt::Key_F12);
    QTest::keyClick(d->txtLevel, Qt::Key_H);
    QTest::mouseDClick(d->txtLevel, Qt::LeftButton);
    QVERIFY(f_.picker.requests.isEmpty());
    QCOMPARE(d->txtLevel->text(), QStringLiteral("DETAIL"));
    QCOMPARE(f_.messages(), QStringList{});
}

void TstAnCatDialog::editDisablesLevelAndType()
{
    // The empty QVariant stores NULL as the "required" flag, which is looked at below.
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";"), QStringLiteral("HEADER"), QVariant());
    auto d = open(1, false);
    QVERIFY(!d->txtLevel->isEnabled());
    QVERIFY(!d->txtValType->isEnabled());
    QVERIFY(d->txtRequired->isEnabled());
    // A NULL flag shows "YES".
    QCOMPARE(d->txtRequired->text(), QStringLiteral("YES"));
    QCOMPARE(d->txtValType->text(), QStringLiteral("ANY"));
}

void TstAnCatDialog::fixedValuesFrame()
{
    auto d = open(1, true);
    QVERIFY(!d->FrVals->isEnabled());
    d->txtValType->setText(QStringLiteral("FIXED"));
    // The frame follows the text of the type box at once; no save or change of focus is needed.
    QVERIFY(d->FrVals->isEnabled());
    d->IG->setTextMatrix(1, 1, QStringLiteral("Red"));
    d->txtValType->setText(QStringLiteral("ANY"));
    QVERIFY(!d->FrVals->isEnabled());
    // Leaving FIXED only disables the frame. The typed value stays in the grid, which is why the
    // save has to look at the type and not at whether the grid is empty.
    QCOMPARE(d->IG->TextMatrix(1, 1), QStringLiteral("Red"));
    d->txtCatName->setText(QStringLiteral("Colour"));
    d->cmdSave->click();
    // Values typed under another type are not saved.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatVals")), 0);
}

void TstAnCatDialog::valueRowsKeepTheirNumbers()
{
    auto d = open(1, true);
    d->txtCatName->setText(QStringLiteral("Colour"));
    d->txtValType->setText(QStringLiteral("FIXED"));
    QCOMPARE(d->IG->Cols(), 1);
    // Row 0 of the grid is the heading, so values start at row 1.
    QCOMPARE(d->IG->TextMatrix(0, 1), QStringLiteral("Value"));
    // The grid starts with one row. These two calls make three, and row 2 is left blank on
    // purpose.
    d->IG->AddRow(2);
    d->IG->AddRow(3);
    d->IG->setTextMatrix(1, 1, QStringLiteral("Red"));
    d->IG->setTextMatrix(3, 1, QStringLiteral("Blue "));
    d->cmdSave->click();
    // The texts read id, name, row number. The blank row is not stored but still counts: "Blue" is
    // the second value, with id 2, and keeps row number 3. Its trailing blank is cut off.
    QCOMPARE(ancat::values(1), (QStringList{"1|Red|1", "2|Blue|3"}));
    auto e = open(1, false);
    QVERIFY(e->FrVals->isEnabled());
    // Loading closes the gap: "Blue", stored with number 3, comes up in row 2, and one blank row
    // follows for the next entry.
    QCOMPARE(e->IG->Rows(), 3);
    QCOMPARE(e->IG->TextMatrix(2, 1), QStringLiteral("Blue"));
    QCOMPARE(e->IG->TextMatrix(3, 1), QString());
}

void TstAnCatDialog::valuesInUseAndRenames()
{
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::category(2, QStringLiteral("Size"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::value(5, 1, QStringLiteral("Red"), 1);
    ancat::value(9, 1, QStringLiteral("Blue"), 2);
    ancat::value(8, 2, QStringLiteral("Large"), 1);
    // Document 100 now uses value 5, "Red", which is what locks that row when the dialog loads.
    ancat::docValue(100, 1, 5);
    auto d = open(1, false);
    d->show();
    QApplication::setActiveWindow(d.get());
    // focusWidget() below is null while no window of the program is active, so the test must wait
    // for this.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QCOMPARE(d->IG->CellLock(1, 1), 2);
    QCOMPARE(d->IG->CellLock(2, 1), 0);
    // The grid refuses to delete the row in use.
    d->IG->SetActiveCell(1, 1);
    d->IG->setFocus();
    // Goes to whichever widget holds the focus, as that need not be the grid itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(d->IG->TextMatrix(1, 1), QStringLiteral("Red"));
    // A new row above the kept one with the table's largest id.
    d->IG->setTextMatrix(2, 1, QStringLiteral("Navy"));
    // Inserts above row 2, so "Navy" moves down to row 3 and the new row 2 is free for "Green".
    d->IG->AddRow(2);
    d->IG->setTextMatrix(2, 1, QStringLiteral("Green"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{});
    // Ids stay with their values while row numbers follow the grid: "Navy" keeps id 9, though it
    // was renamed and moved from 2 to 3. "Green" gets 9 + 1 = 10. Were ids dealt out by row,
    // documents would point at the wrong value.
    QCOMPARE(ancat::values(1), (QStringList{"5|Red|1", "10|Green|2", "9|Navy|3"}));
    // Saving one category must not touch the values of another.
    QCOMPARE(ancat::values(2), QStringList{"8|Large|1"});
}

void TstAnCatDialog::valueInUseStaysWhenItsRowGoes()
{
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::value(1, 1, QStringLiteral("Red"), 1);
    ancat::value(2, 1, QStringLiteral("Blue"), 2);
    auto d = open(1, false);
    // Another user's document takes the value after the dialog loaded.
    ancat::docValue(100, 1, 1);
    // The first call removes "Red" and moves "Blue" up to row 1, so the second call removes
    // "Blue".
    d->IG->DelRow(1);
    d->IG->DelRow(1);
    d->cmdSave->click();
    // Use is looked up again while saving; the state at loading is not enough. "Red" is now in a
    // document and stays, while the unused "Blue" is deleted.
    QCOMPARE(ancat::values(1), QStringList{"1|Red|1"});
}

void TstAnCatDialog::otherTypeLeavesValues()
{
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";"));
    ancat::value(4, 1, QStringLiteral("Stray"), 1);
    auto d = open(1, false);
    QVERIFY(!d->FrVals->isEnabled());
    d->txtCatName->setText(QStringLiteral("Area"));
    d->cmdSave->click();
    // For a type other than FIXED the save writes the category row alone. An empty grid must not
    // be taken as an order to delete the stored values.
    QCOMPARE(ancat::values(1), QStringList{"4|Stray|1"});
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT AnCatName FROM AnCatMst WHERE AnCatID = 1")).toString(), QStringLiteral("Area"));
}

void TstAnCatDialog::failingStatementChangesNothing()
{
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::category(2, QStringLiteral("Size"), QStringLiteral("FIXED"), QStringLiteral(";"));
    ancat::value(1, 1, QStringLiteral("Red"), 1);
    // The index covers all categories. "Crimson" keeps number 1 and passes, while "Pink" in row 2
    // meets the 2 of "Large" and fails, after other parts of the save have already gone through.
    ancat::value(2, 2, QStringLiteral("Large"), 2);
    // The second value's row number clashes with a unique index made for the test.
    cnCompany().execute(QStringLiteral("CREATE UNIQUE INDEX UQ_Test_SrNo ON AnCatVals (ValueSrNo)"));
    auto d = open(1, false);
    d->txtCatName->setText(QStringLiteral("Shade"));
    d->IG->setTextMatrix(1, 1, QStringLiteral("Crimson"));
    d->IG->setTextMatrix(2, 1, QStringLiteral("Pink"));
    d->cmdSave->click();
    // One failure must give one box, not a second one from code that carries on.
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QVERIFY(d->result() != QDialog::Accepted);
    // The new name "Shade" and the value "Crimson" are both gone again: the category and its
    // values are saved together or not at all.
    QCOMPARE(master(1), QStringLiteral("Colour|1|HEADER|FIXED|START|0|;II;|NULL"));
    QCOMPARE(ancat::values(1), QStringList{"1|Red|1"});
}

void TstAnCatDialog::goneCategory()
{
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("FIXED"), QStringLiteral(";"));
    auto d = open(1, false);
    // Removes the row between load and save, as another user could.
    cnCompany().execute(QStringLiteral("DELETE FROM AnCatMst WHERE AnCatID = 1"));
    d->IG->setTextMatrix(1, 1, QStringLiteral("North"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Category no longer exists.")});
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")), 0);
    // The value must not be stored either, or it would belong to a category that is not there.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatVals")), 0);
}

void TstAnCatDialog::cancelWritesNothing()
{
    auto d = open(1, true);
    d->txtCatName->setText(QStringLiteral("Colour"));
    d->txtValType->setText(QStringLiteral("ANY"));
    // Without a close button, Escape keeps it open.
    d->show();
    // Needs the dialog shown, since isVisible() would otherwise be false whatever Escape does.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    QVERIFY(d->isVisible());
    d->cmdCancel->click();
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")), 0);
}

void TstAnCatDialog::anValChecks_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("add");
    QTest::addColumn<qint32>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // the row's name afterwards
    // "none" is what rowOf() gives when the query finds no row: id 7 is free, and a refused value
    // leaves it so.
    QTest::newRow("spaces only") << "Val" << true << 7 << "   " << "This field can not be empty." << "none";
    QTest::newRow("26th character") << "Val" << true << 7 << "abcdefghijklmnopqrstuvwxyz" << "" << "abcdefghijklmnopqrstuvwxy";
    // Apostrophe, ampersand and slash are dropped, but both blanks around the ampersand stay,
    // hence the two blanks in "ONeil  Co".
    QTest::newRow("keys filtered") << "Val" << true << 7 << "O'Neil & Co/" << "" << "ONeil  Co";
    QTest::newRow("value of the same category, other case") << "Val" << true << 7 << "RED" << "Already exists." << "none";
    QTest::newRow("own value's name") << "Val" << false << 1 << "Red" << "" << "Red";
    // In the mode "Cat" the name is compared with other categories: "size" meets category 2,
    // "Size", and category 1 remains "Colour".
    QTest::newRow("category of another's name") << "Cat" << false << 1 << "size" << "Already exists." << "Colour";
}

void TstAnCatDialog::anValChecks()
{
    QFETCH(QString, mode);
    QFETCH(bool, add);
    QFETCH(qint32, id);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    twoCategories(QStringLiteral("FIXED"), QStringLiteral("Colour"), QStringLiteral("Size"));
    ancat::value(1, 1, QStringLiteral("Red"), 1);
    ancat::value(2, 2, QStringLiteral("Blue"), 1);
    auto d = anVal(mode, add, id, 1, add ? QString() : (mode == u"Val" ? QStringLiteral("Red") : QStringLiteral("Colour")));
    QCOMPARE(d->Label1->text(), mode == u"Val" ? QStringLiteral("Value") : QStringLiteral("Category"));
    // Without this the typed keys would be added to the old name.
    if (!add) d->txtValue->clear();
    QTest::keyClicks(d->txtValue, typed);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    // The dialog is accepted exactly when no message is expected, so both outcomes are covered by
    // one line.
    QCOMPARE(d->result() == QDialog::Accepted, message.isEmpty());
    const QString sql = mode == u"Val" ? QStringLiteral("SELECT ValueName FROM AnCatVals WHERE ValueID = ?")
                                       : QStringLiteral("SELECT AnCatName FROM AnCatMst WHERE AnCatID = ?");
    QCOMPARE(MasterDialogFixture::rowOf(sql, {id}), stored);
}

void TstAnCatDialog::anValSelectsOnEntry()
{
    auto d = anVal(QStringLiteral("Val"), false, 1, 1, QStringLiteral("Red"));
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    // Moves the focus away first, so that the text box really gains it in the next step.
    d->cmdSave->setFocus();
    d->txtValue->setFocus(Qt::TabFocusReason);
    QCOMPARE(d->txtValue->selectedText(), QStringLiteral("Red"));
}

void TstAnCatDialog::anValSerials()
{
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";"));
    // The temporary dialog lives until the end of the statement, so it is still there during the
    // click and is gone before the next one is made.
    anVal(QStringLiteral("Val"), true, 1, 1, QStringLiteral("Red"))->cmdSave->click();
    ancat::value(2, 1, QStringLiteral("Blue"), 5);
    anVal(QStringLiteral("Val"), true, 3, 1, QStringLiteral("Green"))->cmdSave->click();
    // A new value gets the category's largest row number plus one, not the count plus one: after 1
    // and 5, "Green" gets 6 and not 3.
    QCOMPARE(ancat::values(1), (QStringList{"1|Red|1", "2|Blue|5", "3|Green|6"}));
}

void TstAnCatDialog::anValCategory()
{
    anVal(QStringLiteral("Cat"), true, 4, 0, QStringLiteral("Region"))->cmdSave->click();
    // A category added this way starts as HEADER and ANY, and its parent is 0, where dlgAnCat
    // stores NULL.
    QCOMPARE(master(4), QStringLiteral("Region|4|HEADER|ANY|START|0|;|0"));
    // The new row must also turn up in the list the program reads for its level.
    QCOMPARE(AnCatRows(cnCompany(), QStringLiteral("HEADER")).size(), 1);
}

// A mode other than "Val" and "Cat" shows the category label, and saving closes the dialog as
// accepted without writing or complaining.
void TstAnCatDialog::anValOtherMode()
{
    auto d = anVal(QStringLiteral("Group"), true, 4, 1, QStringLiteral("Region"));
    QCOMPARE(d->Label1->text(), QStringLiteral("Category"));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(f_.messages(), QStringList{});
    // Counts cannot be negative, so a sum of 0 means both tables are empty.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatMst")) + MasterDialogFixture::count(QStringLiteral("AnCatVals")), 0);
}

void TstAnCatDialog::anValFailingCheckStops()
{
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";"));
    // With the table gone, the query that looks for a duplicate name fails.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("DROP TABLE AnCatVals"));
    auto d = anVal(QStringLiteral("Val"), true, 1, 1, QStringLiteral("Red"));
    d->cmdSave->click();
    // The check's error alone: the save did not go on.
    QCOMPARE(f_.sink().boxes.size(), 1);
    // Only the start of the title is compared, which leaves the error number open.
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QVERIFY(d->result() != QDialog::Accepted);
}

// Supplies main() with the QApplication that widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstAnCatDialog)
#include "tst_ancatdialog.moc"
