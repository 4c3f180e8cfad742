/*
 * Tests the dialog that gives a document its values for analysis categories, together with the
 * functions that list, name and delete them. A category carries a list of document codes such as
 * ";II;QI;", and the dialog shows a grid row for each category that lists the document's code. In
 * that row column 0 holds the name, tagged with id and type, and column 1 the value, tagged with
 * the picked id. Saving writes to AnCatsDoc: a picked value as ValueID, free text as Value. Most
 * tests compare the grid through shown() and the table through stored().
 */
#include "AnCatFixture.h"
#include "DbAdmin.h"
#include "DocAnalysis.h"
#include "ItemGrid.h"
#include "dlgFlyAnCat.h"

#include <QApplication>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

class TstFlyAnCat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void listing_data();
    void listing();
    void gridRows();
    void noCategories();
    void pickSaveReopen();
    void pickRequest();
    void listWithoutChoiceClears();
    void savesWithoutValues();
    void cancelWritesNothing();
    void goneSourceRowShowsEmpty();
    void stoppedLoadKeepsTheRest();
    void untaggedRowSkipped();
    void unlistedCategoryRowsStay();
    void formCallAndCancelOfANewDocument();

private:
    // The document id, its code and the source are set before Form_Load(), which uses them to find
    // the categories and the values already stored.
    static std::unique_ptr<dlgFlyAnCat> open(qint64 doc, const QString& code = QStringLiteral("II"))
    {
        auto d = std::make_unique<dlgFlyAnCat>();
        d->lnMSTID = static_cast<qint32>(doc);
        d->strTXNType = code;
        d->strSource = QStringLiteral("DOC HEADER");
        d->Form_Load();
        return d;
    }
    // Tests that pick open the dialog with shownDialog(), so that the window is active.
    void pick(dlgFlyAnCat& d, int row, const QString& key, const QString& text) { f_.pickInGrid(*d.IG, row, key, text); }
    // Row 0 holds the headings, so reading starts at 1. A row comes out as text and tag of both
    // columns, for example "Colour|1-FIXED|Red|7".
    static QStringList shown(const dlgFlyAnCat& d)
    {
        QStringList out;
        for (int r = 1; r <= d.IG->Rows(); ++r)
            out << d.IG->TextMatrix(r, 0) + u'|' + d.IG->CellTag(r, 0) + u'|' + d.IG->TextMatrix(r, 1) + u'|' + d.IG->CellTag(r, 1);
        return out;
    }
    // NULL is spelled out to keep it apart from an empty text: "2|NULL||DOC HEADER|NULL" has no
    // value id but an empty value. Ordering by category keeps the result stable.
    static QStringList stored(qint64 doc)
    {
        QStringList out;
        QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT AnCatID, ValueID, Value, DocLevel, ColNo FROM AnCatsDoc WHERE DocID = ? ORDER BY AnCatID"), {doc});
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 5; ++i) cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }
    // Only warns when activation fails: QVERIFY returns without a value and so cannot be used in a
    // function that returns a dialog.
    std::unique_ptr<dlgFlyAnCat> shownDialog(qint64 doc)
    {
        auto d = open(doc);
        d->show();
        QApplication::setActiveWindow(d.get());
        if (!QTest::qWaitForWindowActive(d.get())) qWarning("not active");
        return d;
    }
    MasterDialogFixture f_;
};

void TstFlyAnCat::init()
{
    f_.init();
    rs().opt.op_var_ListKey = 123;
    ancat::heads();
}

void TstFlyAnCat::listing_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("listed");
    QTest::newRow("whole code") << ";II;QI;" << "II" << true;
    // ";IIX;" contains "II" but not ";II;", so a plain search for the code would list it wrongly.
    QTest::newRow("longer code") << ";IIX;" << "II" << false;
    QTest::newRow("part of a code") << ";II;QI;" << "Q" << false;
    QTest::newRow("other letter case") << ";II;" << "ii" << false;
    // The underscore stands for any one character in SQL's LIKE, so an unescaped match would find
    // II here.
    QTest::newRow("a wildcard") << ";II;" << "_I" << false;
}

void TstFlyAnCat::listing()
{
    QFETCH(QString, codes);
    QFETCH(QString, code);
    QFETCH(bool, listed);
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), codes);
    QCOMPARE(DocAnCats(cnCompany(), code).size(), listed ? 1 : 0);
}

// The categories are created in reverse to show that the rows come in id order. Category 1 belongs
// to QI only and must be missing.
void TstFlyAnCat::gridRows()
{
    ancat::category(3, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"), QStringLiteral("DETAIL"));
    ancat::category(2, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";QI;II;"));
    ancat::category(1, QStringLiteral("Other"), QStringLiteral("ANY"), QStringLiteral(";QI;"));
    auto d = open(1);
    QCOMPARE(d->IG->TextMatrix(0, 0), QStringLiteral("Category Name"));
    QCOMPARE(d->IG->TextMatrix(0, 1), QStringLiteral("Value"));
    QVERIFY(!d->IG->AutoList());
    QVERIFY(!d->IG->AutoNumbering());
    QCOMPARE(shown(*d), (QStringList{"Region|2-ANY||", "Colour|3-FIXED||"}));
    // Free text can be typed into its cell, while a FIXED value is locked and is filled through
    // the list.
    QCOMPARE(d->IG->CellLock(1, 1), 0);
    QCOMPARE(d->IG->CellLock(2, 1), 1);
}

void TstFlyAnCat::noCategories()
{
    auto d = open(1);
    // Without categories the grid still has one blank row. It has no tag, so saving closes the
    // dialog and writes nothing.
    QCOMPARE(shown(*d), QStringList{"|||"});
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatsDoc")), 0);
}

// Covers four types in one document. FIXED, CUSTOMER PRICE CATEGORY and TAX GROUPS each take an id
// from a different table, and ANY takes text.
void TstFlyAnCat::pickSaveReopen()
{
    const qint64 doc = ancat::document(41);
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::category(2, QStringLiteral("Rate"), QStringLiteral("CUSTOMER PRICE CATEGORY"), QStringLiteral(";II;"));
    ancat::category(3, QStringLiteral("Tax"), QStringLiteral("TAX GROUPS"), QStringLiteral(";II;"));
    ancat::category(4, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    ancat::value(7, 1, QStringLiteral("Red"), 1);
    cnCompany().execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (5, 'C', 1, 'Retail')"));
    // A supplier's category, and below it a group of Items, are there only to be refused by the
    // name lookups at the end.
    cnCompany().execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (6, 'S', 1, 'Local')"));
    // Clears both ids first, so the inserts cannot collide with groups that already exist.
    cnCompany().execute(QStringLiteral("DELETE FROM Groups WHERE TabSrNo IN (61, 62)"));
    cnCompany().execute(QStringLiteral("INSERT INTO Groups (TabSrNo, GroupName, MSTName) VALUES (61, 'VAT', 'Charges')"));
    cnCompany().execute(QStringLiteral("INSERT INTO Groups (TabSrNo, GroupName, MSTName) VALUES (62, 'Hardware', 'Items')"));
    {
        auto d = shownDialog(doc);
        pick(*d, 1, QStringLiteral("7"), QStringLiteral("Red"));
        pick(*d, 2, QStringLiteral("5"), QStringLiteral("Retail"));
        pick(*d, 3, QStringLiteral("61"), QStringLiteral("VAT"));
        // The list key does nothing on free text.
        pick(*d, 4, QStringLiteral("99"), QStringLiteral("Ignored"));
        // Four picks but three requests: the one on the free text row never reached the picker.
        QCOMPARE(f_.picker.requests.size(), 3);
        d->IG->setTextMatrix(4, 1, QStringLiteral(" it's "));
        d->cmdSave->click();
        QCOMPARE(f_.messages(), QStringList{});
    }
    // Picked rows keep only the id and leave Value NULL; the text row does the reverse, with its
    // outer blanks trimmed and its apostrophe kept.
    QCOMPARE(stored(doc), (QStringList{"1|7|NULL|DOC HEADER|NULL", "2|5|NULL|DOC HEADER|NULL", "3|61|NULL|DOC HEADER|NULL",
                                       "4|NULL|it's|DOC HEADER|NULL"}));
    auto e = open(doc);
    QCOMPARE(shown(*e), (QStringList{"Colour|1-FIXED|Red|7", "Rate|2-CUSTOMER PRICE CATEGORY|Retail|5", "Tax|3-TAX GROUPS|VAT|61",
                                     "Note|4-ANY|it's|"}));
    // A stored id read through another type's table shows nothing: price
    // category 6 is a supplier's.
    QVERIFY(!AnCatValueName(cnCompany(), QStringLiteral("CUSTOMER PRICE CATEGORY"), 2, 6));
    // Group 62 belongs to Items, while tax groups are those of Charges, such as 61.
    QVERIFY(!AnCatValueName(cnCompany(), QStringLiteral("TAX GROUPS"), 3, 62));
}

void TstFlyAnCat::pickRequest()
{
    ancat::category(1, QStringLiteral("Region"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    ancat::category(9, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::value(7, 9, QStringLiteral("Red"), 1);
    auto d = shownDialog(1);
    d->IG->setTextMatrix(2, 1, QStringLiteral("Re"));
    pick(*d, 2, QStringLiteral("7"), QStringLiteral("Red"));
    QCOMPARE(f_.picker.requests.size(), 1);
    // Refers into the picker's list of requests, so it is read in full before the next pick adds
    // another.
    const FlyListRequest& r = f_.picker.requests.first();
    QCOMPARE(r.strFormName, QStringLiteral("dlgFlyAnCat"));
    // The field name ends in row and column, 2 and 1. The category's id is 9, so it cannot be the
    // source of the 2.
    QCOMPARE(r.strFldName, QStringLiteral("txtAnCat21"));
    QCOMPARE(r.strExtraFldName, QString());
    // What already stands in the cell is handed to the list as its starting value.
    QCOMPARE(r.strDefValue, QStringLiteral("Re"));
    QVERIFY(r.HidePKCol);
    QCOMPARE(r.intSelColNo, 1);
    // The query has to run as it stands and give the key first and the name second, which fits the
    // hidden key column and selection column 1.
    QSqlQuery q = runListQuery(cnCompany(), r.strQuery);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 7);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Red"));
    // The choice goes to the value column whatever column asked.
    f_.picker.key = QStringLiteral("7");
    f_.picker.text = QStringLiteral("Red");
    d->IG->setTextMatrix(2, 1, QString());
    d->IG_AutoListDemanded(2, 0);
    QCOMPARE(d->IG->TextMatrix(2, 1), QStringLiteral("Red"));
    QCOMPARE(d->IG->CellTag(2, 1), QStringLiteral("7"));
    QCOMPARE(d->IG->TextMatrix(2, 0), QStringLiteral("Colour"));
}

// An empty answer from the list clears both the text and the tag. The save then stores ValueID 0
// over the old 7 and keeps the row.
void TstFlyAnCat::listWithoutChoiceClears()
{
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::value(7, 1, QStringLiteral("Red"), 1);
    ancat::docValue(1, 1, 7);
    auto d = shownDialog(1);
    QCOMPARE(shown(*d), QStringList{"Colour|1-FIXED|Red|7"});
    pick(*d, 1, QString(), QString());
    QCOMPARE(shown(*d), QStringList{"Colour|1-FIXED||"});
    d->cmdSave->click();
    QCOMPARE(stored(1), QStringList{"1|0|NULL|DOC HEADER|NULL"});
}

void TstFlyAnCat::savesWithoutValues()
{
    ancat::category(1, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::category(2, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    ancat::value(7, 1, QStringLiteral("Red"), 1);
    open(1)->cmdSave->click();
    // An untouched row is stored too: a FIXED one with ValueID 0, a free text one with an empty
    // Value and a NULL id.
    QCOMPARE(stored(1), (QStringList{"1|0|NULL|DOC HEADER|NULL", "2|NULL||DOC HEADER|NULL"}));
    auto d = shownDialog(1);
    QCOMPARE(shown(*d), (QStringList{"Colour|1-FIXED||", "Note|2-ANY||"}));
    pick(*d, 1, QStringLiteral("7"), QStringLiteral("Red"));
    d->cmdSave->click();
    // Still two rows, so the second save replaced the first one's rows instead of adding to them.
    QCOMPARE(stored(1), (QStringList{"1|7|NULL|DOC HEADER|NULL", "2|NULL||DOC HEADER|NULL"}));
}

void TstFlyAnCat::cancelWritesNothing()
{
    ancat::category(1, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    auto d = shownDialog(1);
    d->IG->setTextMatrix(1, 1, QStringLiteral("typed"));
    // No close button: Escape keeps it open.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    QVERIFY(d->isVisible());
    d->cmdCancel->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("AnCatsDoc")), 0);
}

// Value id 8 has no price category behind it. The row loads without text or tag, so saving
// replaces the 8 with 0.
void TstFlyAnCat::goneSourceRowShowsEmpty()
{
    ancat::category(1, QStringLiteral("Rate"), QStringLiteral("BOM PRICE CATEGORY"), QStringLiteral(";II;"));
    ancat::docValue(1, 1, 8);
    auto d = open(1);
    QCOMPARE(shown(*d), QStringList{"Rate|1-BOM PRICE CATEGORY||"});
    d->cmdSave->click();
    QCOMPARE(stored(1), QStringList{"1|0|NULL|DOC HEADER|NULL"});
}

void TstFlyAnCat::stoppedLoadKeepsTheRest()
{
    ancat::category(1, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    ancat::category(2, QStringLiteral("Tax"), QStringLiteral("TAX GROUPS"), QStringLiteral(";II;"));
    ancat::category(3, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";II;"));
    ancat::value(7, 3, QStringLiteral("Red"), 1);
    // A null int binds NULL as the value id, which is how a free text row is stored.
    ancat::docValue(1, 1, QVariant(QMetaType::fromType<int>()), QStringLiteral("old"));
    ancat::docValue(1, 2, 61);
    ancat::docValue(1, 3, 7);
    // The groups' table is gone: the load stops at the second row.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("DROP TABLE Groups"));
    auto d = open(1);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QCOMPARE(d->IG->TextMatrix(1, 1), QStringLiteral("old"));
    // The third row was never reached, so it looks empty although 7 is stored for it.
    QCOMPARE(d->IG->TextMatrix(3, 1), QString());
    d->IG->setTextMatrix(1, 1, QStringLiteral("new"));
    d->cmdSave->click();
    // Only the loaded row is written. Had the save treated the other two as empty, 61 and 7 would
    // have become 0.
    QCOMPARE(stored(1), (QStringList{"1|NULL|new|DOC HEADER|NULL", "2|61|NULL|DOC HEADER|NULL", "3|7|NULL|DOC HEADER|NULL"}));
}

void TstFlyAnCat::untaggedRowSkipped()
{
    ancat::category(1, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    auto d = open(1);
    // Inserts a blank row above Note, which moves to row 2. The new row's first cell has no tag to
    // name a category, so its text is not saved.
    d->IG->AddRow(1);
    d->IG->setTextMatrix(1, 1, QStringLiteral("stray"));
    d->IG->setTextMatrix(2, 1, QStringLiteral("kept"));
    d->cmdSave->click();
    QCOMPARE(stored(1), QStringList{"1|NULL|kept|DOC HEADER|NULL"});
}

// Saving must touch only the categories in the grid; deleting the document's rows first and
// writing them anew would lose the other two.
void TstFlyAnCat::unlistedCategoryRowsStay()
{
    ancat::category(1, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    ancat::category(2, QStringLiteral("Colour"), QStringLiteral("FIXED"), QStringLiteral(";QI;"));
    ancat::docValue(1, 2, 7);
    // A category deleted since: its row is not shown and not touched.
    ancat::docValue(1, 3, 9);
    auto d = open(1);
    QCOMPARE(shown(*d), QStringList{"Note|1-ANY||"});
    d->IG->setTextMatrix(1, 1, QStringLiteral("x"));
    d->cmdSave->click();
    QCOMPARE(stored(1), (QStringList{"1|NULL|x|DOC HEADER|NULL", "2|7|NULL|DOC HEADER|NULL", "3|9|NULL|DOC HEADER|NULL"}));
}

void TstFlyAnCat::formCallAndCancelOfANewDocument()
{
    const qint64 saved = ancat::document(41);
    ancat::category(1, QStringLiteral("Note"), QStringLiteral("ANY"), QStringLiteral(";II;"));
    ancat::docValue(saved, 1, QVariant(QMetaType::fromType<int>()), QStringLiteral("kept"));
    // A new document's id, reserved as the browser does.
    const qint64 fresh = modData::ReserveId(cnCompany(), QStringLiteral("TAB_DOCHdr"), QStringLiteral("Admin"));
    // Two different ids are needed to show that the delete below keeps to one document.
    QVERIFY(fresh > saved);
    // Must be set before dlgFlyAnCat::open(), which runs the dialog and would otherwise wait for a
    // user.
    shell::setDialogRunner([](QDialog& dlg) {
        auto& d = static_cast<dlgFlyAnCat&>(dlg);
        d.IG->setTextMatrix(1, 1, QStringLiteral("draft"));
        d.cmdSave->click();
        return d.result();
    });
    // The values are passed by the names of the dialog's public fields, the same three that the
    // helper above sets directly.
    dlgFlyAnCat::open({{QStringLiteral("lnMSTID"), fresh}, {QStringLiteral("strTXNType"), QStringLiteral("II")},
                       {QStringLiteral("strSource"), QStringLiteral("DOC HEADER")}});
    QCOMPARE(stored(fresh), QStringList{"1|NULL|draft|DOC HEADER|NULL"});
    // The form's Cancel of the new document.
    DeleteDocAnalysis(cnCompany(), fresh);
    QCOMPARE(stored(fresh), QStringList{});
    QCOMPARE(stored(saved), QStringList{"1|NULL|kept|DOC HEADER|NULL"});
    // Gives the reserved id back, as no document was stored under it.
    modData::ReleaseId(cnCompany(), QStringLiteral("TAB_DOCHdr"), fresh);
}

QTEST_MAIN(TstFlyAnCat)
#include "tst_flyancat.moc"
