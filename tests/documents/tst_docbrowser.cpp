#include "CatalogueBuilder.h"
#include "DbAdmin.h"
#include "DocumentBrowser.h"
#include "DocumentForm.h"
#include "DocumentPrinter.h"
#include "Documents.h"
#include "MasterDialog.h"
#include "PagedQuery.h"
#include "PrintedValues.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "SqlText.h"
#include "ShellLogic.h"
#include "TestEnv.h"
#include "VoucherKind.h"
#include "WindowKeys.h"
#include "frmTrans.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

namespace {

// A document form of a fixture kind: records what its opener did.
class FixtureForm : public DocumentForm {
public:
    // The list is a function-local static, so it outlives each form and collects the loads of
    // every instance in order. init() empties it, otherwise entries of an earlier test would still
    // be there.
    static QStringList& log()
    {
        // Returned by reference: Form_Load() appends to this list and init() clears the same one.
        static QStringList l;
        return l;
    }
    // Writes one line per load, for example "load 5 SI add" for a new document 5 of type SI. The
    // id, the type and the add flag must already be set when the form is loaded, since they are
    // read here.
    void Form_Load() override
    {
        log() << QStringLiteral("load %1 %2 %3").arg(strDocID, strDocName, flgAdd ? "add" : "edit");
        // The meter-sale kind captions itself.
        if (strDocName == u"MS") setWindowTitle(QStringLiteral("1 Adding record in (MS)"));
    }
};

}  // namespace

// QtTest runs the private slots in the order of declaration and calls init() and cleanup() around
// each test and each data row, so no test can rely on rows, locks or windows of another. A slot
// ending in _data supplies the rows for the test of the same name.
class TstDocBrowser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void treeListsOnlyGrantedEnabledTypes();
    void registeredOnceUnderItsKey();
    void listCellsByTag();
    void typeWithoutDefinitionShowsNothing();
    void columnClickSortsByValue();
    void pagesByKeyAreThePagesReadWhole_data();
    void pagesByKeyAreThePagesReadWhole();
    void widthsStoredOnlyGoingToAType_data();
    void widthsStoredOnlyGoingToAType();
    void listPropertiesKeepsTheDialogsWidths();
    void widthSetBackIsStoredToo();
    void activationReadsTheDefinitionAgain();
    void activationShowsEachChangedPart_data();
    void activationShowsEachChangedPart();
    void dateCellTexts_data();
    void dateCellTexts();
    void rightsGateTheCommands_data();
    void rightsGateTheCommands();
    void newReservesAnId_data();
    void newReservesAnId();
    void newClearsLeftoversUnderTheId();
    void newOpensTheFormAndClosingFreesIt();
    void ownCaptionKind();
    void kindWithoutFormOpensTheMasterDialog();
    void unregisteredKindLeavesNothingHeld();
    void editOfAnOpenDocumentIsRefused();
    void promptAnCats_data();
    void promptAnCats();
    void deleteRemovesOnlyTheDocument();
    void deleteAnsweredNoOrLockedKeepsEverything();
    void deleteSkipsTablesTheYearLacks();
    void deleteRefusesAKindThatIsNoName();
    void printHandsTheTypesFormat_data();
    void printHandsTheTypesFormat();
    void repairSparesReservedDocuments();
    void listOfTheYearsFields();
    void activationReadsTheListAgain();
    void keysDriveTheCommands();

private:
    void grant(const QString& sname, const QString& code);
    void doc(int id, const QString& sname, const QString& no, const QVariant& date, const QVariant& total,
             const QVariant& version = 1);
    frmTrans* openBrowser();
    QTreeWidgetItem* node(frmTrans* w, const QString& key) const;
    void click(frmTrans* w, const QString& key);
    QStringList ids(frmTrans* w) const;
    int count(const QString& sql, const QVariantList& binds = {}) const;
    void ensureAnalysisTables();
    void standIns();

    // Owns the temporary databases and the message sink. cleanup() resets it last, after the
    // windows and the session are gone.
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    QList<QVariantMap> masterCalls_, anCatCalls_;
    // The runner and the printer that were installed before the test. Both setters return the
    // former value, and cleanup() puts it back, so a global hook never points into a finished
    // test.
    shell::DialogRunner oldRunner_;
    ovik::test::RecordingPrinter printer_;
    DocumentPrinter* oldPrinter_ = nullptr;
};

void TstDocBrowser::init()
{
    // The stand-in "CrN" is a document kind once the vouchers' table is in.
    QVERIFY(!vouchers::VoucherKinds::all().isEmpty());
    // A fresh environment per test gives fixed ids: the documents added below are 1 to 4, so the
    // next one to be reserved is 5, which many tests expect literally.
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    // Set for every test because some tests switch locking off and the run state is shared.
    rs().MultiUserLock = true;
    FixtureForm::log().clear();
    masterCalls_.clear();
    anCatCalls_.clear();
    printer_.printed.clear();
    oldPrinter_ = setDocumentPrinter(&printer_);
    // A modal dialog would wait for a user for ever. This runner rejects it at once and reports
    // Rejected.
    oldRunner_ = shell::setDialogRunner([](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    });

    // Categories: purchases first by HeadSrNo; a disabled one; one with image 1.
    const QList<QVariantList> heads = {{2, "SALES", "Sales", 1, 1}, {1, "PURCH", "Purchase", 1, 3}, {3, "OFF", "Closed", 0, 4}};
    for (const QVariantList& h : heads)
        c_.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (?, ?, ?, ?, ?)"), h);
    //   id  head    kind    short  name               prompt  enabled
    const QList<QVariantList> types = {
        {1, "SALES", "II", "SI", "Sales Invoice", 0, 1},     {2, "PURCH", "IR", "PI", "Purchase Invoice", 0, 1},
        {3, "SALES", "ir", "SX", "Odd Kind", 0, 1},          {4, "SALES", "PPSP", "MS", "Meter Sale", 0, 1},
        {5, "SALES", "II", "DIS", "Disabled Type", 0, 1},    {6, "OFF", "II", "HID", "Closed Head", 0, 1},
        {7, "PURCH", "IR", "NOG", "Not Granted", 0, 1},      {8, "PURCH", "IR", "ZERO", "Nothing Granted", 0, 1},
        {9, "PURCH", "CrN", "CN", "Credit Note", 1, 1},
    };
    // Each row is read by position: id, head, kind, short name, name, prompt flag, enabled flag.
    // The kinds "IR" and "ir" differ only in case on purpose; SX is the type whose kind gets no
    // form from standIns().
    const test::CatalogueBuilder types_(c_);
    for (const QVariantList& t : types)
        types_.docType({.id = t[0].toInt(),
                        .sname = t[3].toString(),
                        .start = QVariant(),
                        .txnType = t[1],
                        .formType = t[2],
                        .name = t[4],
                        .more = {{"DocAnCatPrompt", t[5]}, {"DocEnable", t[6]}}});
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocEnable = 0 WHERE DocSName = 'DIS'"));
    // The three digits stand for New, Edit and Delete, in that order. NOG is missing from this
    // list, so user 1 has no row for it at all, while ZERO gets a row that grants nothing; the
    // tree must hide both.
    for (const char* t : {"SI", "PI", "SX", "MS", "DIS", "HID", "CN"}) grant(QLatin1String(t), QStringLiteral("111"));
    grant(QStringLiteral("ZERO"), QStringLiteral("000"));
    // Another user's and another module's grants show nothing here.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (2, 1, 4, 7, '111')"));
    // Module 2 for the same user. Together with the row for user 2 above it shows that the tree
    // filters by user and by module, because type 7 (NOG) would otherwise appear.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 2, 4, 7, '111')"));

    // The list of SI: number, date, version, total; newest first.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_DOCHdr ADD Total decimal(19,4)"));
    test::CatalogueBuilder b(c_);
    b.field({.id = 20001, .tab = "DOCHdr", .name = "DocNo", .type = "TEXT"});
    b.field({.id = 20002, .tab = "DOCHdr", .name = "DocDate", .type = "DATE"});
    b.field({.id = 20003, .tab = "DOCHdr", .name = "Version", .type = "INT"});
    // The field has no type of its own. The AMOUNT tag for Total is set on the list column further
    // down, so this column covers the case where the list decides the format.
    b.field({.id = 20004, .tab = "DOCHdr", .name = "Total", .type = QVariant()});
    // PI gets no list although it is granted and has a document;
    // typeWithoutDefinitionShowsNothing() depends on that gap.
    for (const char* l : {"SI", "SX", "MS", "CN"}) {
        const QString list = QLatin1String(l);
        b.list(list, QStringLiteral("TAB_DOCHdr.TABSrNo"));
        b.column({.list = list, .colName = "DocNo", .fldId = 20001, .caption = "Doc. No.", .colNo = 1});
        // An order of -1 sorts by this column downwards, which puts the newest document on top.
        b.column({.list = list, .colName = "DocDate", .fldId = 20002, .caption = "Date", .colNo = 2, .orderBy = -1});
        b.column({.list = list, .colName = "Version", .fldId = 20003, .caption = "Version", .colNo = 3});
        b.column({.list = list, .colName = "Total", .fldId = 20004, .caption = "Total", .colNo = 4});
    }
    // There is no condition on the list name, so the Total column of all four lists gets width 90.
    // The width tests use this 90 as the value that is still stored.
    c_.exec(QStringLiteral("UPDATE AutoLists SET colType = 'AMOUNT', Alignment = 1, ColWidth = 90 WHERE ColName = 'Total'"));
    c_.exec(QStringLiteral("UPDATE AutoLists SET Alignment = 2, ColWidth = 70 WHERE ColName = 'DocDate'"));
    c_.exec(QStringLiteral("UPDATE AutoLists SET ColWidth = 60 WHERE ColName IN ('DocNo', 'Version')"));

    // By date the SI list reads 2, 3, 1 (5, 3 and 2 April). That makes row 0 document 2, row 1
    // document 3 and row 2 document 1 wherever a test picks a row by index.
    doc(1, "SI", "1", QDate(2026, 4, 2), 1234567.5);
    // Total and Version are both NULL here. The explicit QVariant() is needed for Version, since
    // leaving the argument out would store 1.
    doc(2, "SI", "2", QDate(2026, 4, 5), QVariant(), QVariant());
    // Number "10" and total 15 tell value order from text order: as text, "1234567.5" would come
    // before "15".
    doc(3, "SI", "10", QDate(2026, 4, 3), 15);
    doc(4, "PI", "1", QDate(2026, 4, 1), 7);

    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Asha"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    // The menu state is read from the grants at this moment, so it has to come after the MODUSRS
    // rows above. A later change to the rights needs another chooseModule() before the registry
    // goes by it.
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    // openBrowser() goes through the registry, so without this step no test could open the window.
    // cleanup() clears the registry again.
    registerWindows();
}

// Windows are destroyed first, then the hooks are put back, then registry, session and database
// end, so no window outlives what it was built on.
void TstDocBrowser::cleanup()
{
    if (frmTrans* w = frmTrans::current()) delete w;
    // topLevelWidgets() returns a list of its own, so deleting a form here does not disturb the
    // loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<DocumentForm*>(w)) delete w;
    setDocumentPrinter(oldPrinter_);
    shell::setDialogRunner(oldRunner_);
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    env_.reset();
}

// Replaces the right of user 1 in module 1 for one document type. The old row is deleted first so
// that repeated calls leave a single row; rightsGateTheCommands() changes the same type several
// times. Both statements find the type's id through DOCMST, so the type must be stored already:
// for an unknown short name the SELECT yields no row and nothing is inserted.
void TstDocBrowser::grant(const QString& sname, const QString& code)
{
    c_.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = 1 AND MODID = 1 AND MenuType = 4 AND "
                           "MenuNo = (SELECT DocID FROM DOCMST WHERE DocSName = ?)"),
            {sname});
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) "
                           "SELECT 1, 1, 4, DocID, ? FROM DOCMST WHERE DocSName = ?"),
            {code, sname});
}

// Inserts the header row only, with no lines, links or postings. Tests that need those add them
// themselves. The id is given by the caller and bypasses the reservation, which later counts on
// from the highest one stored.
void TstDocBrowser::doc(int id, const QString& sname, const QString& no, const QVariant& date, const QVariant& total,
                        const QVariant& version)
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNo, DocDate, Total, Version) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, sname, no, date, total, version});
}

// Opens the window by its registry key, as the menu would, so the rights rule applies. Returns
// null when the registry refuses; otherwise the single current window, which may be one that was
// open before.
frmTrans* TstDocBrowser::openBrowser()
{
    if (!shell::WindowRegistry::instance().open(keys::frmTrans)) return nullptr;
    return frmTrans::current();
}

// Searches heads and types alike in tree order and returns the first node with this key, or null.
// The comparison is case-sensitive; heads are found by names such as "SALES", types by short names
// such as "SI".
QTreeWidgetItem* TstDocBrowser::node(frmTrans* w, const QString& key) const
{
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
        if ((*it)->data(0, frmTrans::KeyRole).toString() == key) return *it;
    return nullptr;
}

// Does what a mouse click would: makes the node current and then emits itemClicked, because
// setting the current item does not send that signal. If the key is missing, the check fails and
// leaves only this helper; the calling test runs on to its next check.
void TstDocBrowser::click(frmTrans* w, const QString& key)
{
    QTreeWidgetItem* n = node(w, key);
    QVERIFY2(n, qPrintable(key));
    w->TreeItems->setCurrentItem(n);
    Q_EMIT w->TreeItems->itemClicked(n, 0);
}

// Gives the document ids in the order shown, taken from hidden column 0. It covers the rows loaded
// so far, not the whole list, and is empty when a head or a type without a list is selected.
QStringList TstDocBrowser::ids(frmTrans* w) const
{
    QStringList out;
    if (!w->model()->hasRecords()) return out;
    for (int r = 0; r < w->model()->loadedRows(); ++r) out << w->model()->text(r, 0);
    return out;
}

// Returns the first value of the first row as a number, so it serves for stored widths as well as
// for COUNT(*). A NULL comes back as 0.
int TstDocBrowser::count(const QString& sql, const QVariantList& binds) const
{
    return c_.scalar(sql, binds).toInt();
}

// Must run before any statement that names AnCatMst or AnCatsDoc. Each table is created only where
// HasTable() finds none, since CREATE TABLE would fail on an existing one.
void TstDocBrowser::ensureAnalysisTables()
{
    // The analysis categories' own tables, where the year lacks them yet.
    if (!HasTable(c_, QStringLiteral("AnCatMst")))
        DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE AnCatMst (AnCatID int NOT NULL PRIMARY KEY, AnCatName nvarchar(50), "
                                               "AnCatSrNo int, AnCatTXNType nvarchar(255))"));
    if (!HasTable(c_, QStringLiteral("AnCatsDoc")))
        DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE AnCatsDoc (DocID int NOT NULL, AnCatID int NOT NULL, ValueID int, "
                                               "Value nvarchar(255), DocLevel nvarchar(25), ColNo int)"));
}

void TstDocBrowser::standIns()
{
    // The kind "ir" of type SX is left out, so SX still has no form and goes to the master dialog
    // recorded below.
    for (const char* k : {"II", "IR", "PPSP", "CrN"})
        registerDocumentKind(QLatin1String(k), [] { return new FixtureForm; });
    // The handlers only note their arguments and return at once, as if the dialog had been opened
    // and closed immediately. They capture this test object, so they must be gone when the test
    // ends; clearing the registry does that.
    shell::WindowRegistry::instance().add(
        keys::dlgMaster, [this](const QVariantMap& a) { masterCalls_ << a; }, shell::Session::Requirement{.listInArgs = true});
    shell::WindowRegistry::instance().add(
        keys::dlgFlyAnCat, [this](const QVariantMap& a) { anCatCalls_ << a; }, shell::Session::Requirement{.needsCompany = true});
}

// Flattens the tree into one string per head, "head: key=caption/kind, ...", so that a single
// comparison covers order, captions, kinds and missing entries.
void TstDocBrowser::treeListsOnlyGrantedEnabledTypes()
{
    frmTrans* w = openBrowser();
    QVERIFY(w);
    QStringList got;
    for (int h = 0; h < w->TreeItems->topLevelItemCount(); ++h) {
        QTreeWidgetItem* head = w->TreeItems->topLevelItem(h);
        QVERIFY(head->font(0).bold());
        QVERIFY(!head->data(0, frmTrans::TypeNodeRole).toBool());
        QStringList children;
        for (int k = 0; k < head->childCount(); ++k) {
            QTreeWidgetItem* t = head->child(k);
            QVERIFY(t->data(0, frmTrans::TypeNodeRole).toBool());
            children << t->data(0, frmTrans::KeyRole).toString() + u'=' + t->text(0) + u'/' +
                            t->data(0, frmTrans::TagRole).toString();
        }
        got << head->text(0) + QStringLiteral(": ") + children.join(QStringLiteral(", "));
    }
    // Purchase comes first because its HeadSrNo is 1. Five types must be absent, each for its own
    // reason: DIS is disabled, HID sits under a disabled head, NOG has no right for this user and
    // module, and ZERO has the right "000". The tag keeps the case of the kind, "ir" beside "IR".
    QCOMPARE(got, (QStringList{"Purchase: PI=Purchase Invoice/IR, CN=Credit Note/CrN",
                               "Sales: SI=Sales Invoice/II, SX=Odd Kind/ir, MS=Meter Sale/PPSP"}));
    // The first head is selected and the list is empty.
    QCOMPARE(w->TreeItems->currentItem(), w->TreeItems->topLevelItem(0));
    QCOMPARE(w->model()->columnCount(), 0);
    QVERIFY(!w->cmdNew->isEnabled());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::registeredOnceUnderItsKey()
{
    frmTrans* w = openBrowser();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Transactions"));
    // DocID here is the id of a document type, not of a document: type 1 is SI, so its node
    // becomes the current one and its three documents are listed.
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTrans, {{QStringLiteral("DocID"), 1}}));
    QCOMPARE(frmTrans::current(), w);  // one window, brought forward
    QCOMPARE(w->TreeItems->currentItem(), node(w, QStringLiteral("SI")));
    QCOMPARE(w->strListName, QStringLiteral("SI"));
    QCOMPARE(ids(w).size(), 3);
    // Without any granted type the menu item's rule refuses it.
    c_.exec(QStringLiteral("DELETE FROM MODUSRS"));
    // The session works with the menu state handed to it, so the deleted rights count only after
    // the module is chosen again. The window is then deleted, so that the next open() has to make
    // a new one.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    delete w;
    QVERIFY(!shell::WindowRegistry::instance().open(keys::frmTrans));
}

void TstDocBrowser::listCellsByTag()
{
    // Two decimals for amounts; the expected text "12,34,567.50" depends on it.
    rs().opt.op_var_AmtScale = 2;
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    DocumentListModel* m = w->model();
    // The hidden id column plus the four visible columns of the list.
    QCOMPARE(m->columnCount(), 5);
    QVERIFY(w->ListVals->isColumnHidden(0));
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Total"));
    QCOMPARE(ids(w), (QStringList{"2", "3", "1"}));  // newest first
    // Both helpers read through the model's data(), the same way the view does, so they see the
    // formatted text and the alignment of a cell rather than the stored value.
    auto cell = [&](int r, int k) { return m->data(m->index(r, k)).toString(); };
    auto align = [&](int r, int k) { return Qt::Alignment(m->data(m->index(r, k), Qt::TextAlignmentRole).toInt()); };
    QCOMPARE(cell(2, 1), QStringLiteral("1"));
    QCOMPARE(cell(2, 2), modData::ToOvikScreenDate(QDate(2026, 4, 2)));
    QVERIFY(align(2, 2) & Qt::AlignHCenter);
    QCOMPARE(cell(2, 3), QStringLiteral("1"));  // INT shows its value
    // The stored total is 1234567.5. The last three digits form one group and the digits before
    // them groups of two, and the scale of 2 adds the closing zero.
    QCOMPARE(cell(2, 4), QStringLiteral("12,34,567.50"));
    QVERIFY(align(2, 4) & Qt::AlignRight);
    // NULL: empty, default alignment even in a right-aligned column.
    QCOMPARE(cell(0, 4), QString());
    QVERIFY(align(0, 4) & Qt::AlignLeft);
    // Document 2 has no version either, and NULL in an INT column must not turn into 0.
    QCOMPARE(cell(0, 3), QString());
    QCOMPARE(w->ListVals->columnWidth(4), 90);
    // The first row is selected, and a head empties the list again.
    QCOMPARE(w->ListVals->currentIndex().row(), 0);
    click(w, QStringLiteral("SALES"));
    QCOMPARE(m->columnCount(), 0);
    QVERIFY(w->ListVals->updatesEnabled());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// PI does have a stored document (id 4), so the empty list comes from the missing list definition
// and not from a lack of documents. The type still becomes the current list name, and no message
// is shown.
void TstDocBrowser::typeWithoutDefinitionShowsNothing()
{
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("PI"));
    QCOMPARE(w->model()->columnCount(), 0);
    QCOMPARE(w->model()->rowCount(), 0);
    QCOMPARE(w->strListName, QStringLiteral("PI"));
    // A NULL caption shows the column's name; drawing is on again.
    c_.exec(QStringLiteral("UPDATE AutoLists SET ColCaption = NULL WHERE lstName = 'SI' AND ColName = 'Version'"));
    click(w, QStringLiteral("SI"));
    QCOMPARE(w->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Version"));
    QVERIFY(w->ListVals->updatesEnabled());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::columnClickSortsByValue()
{
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    // By the stored date, not its text: 2, 3, 5 April.
    w->ListVals_ColumnClick(2);
    QCOMPARE(ids(w), (QStringList{"1", "3", "2"}));
    w->ListVals_ColumnClick(2);  // never reversed
    QCOMPARE(ids(w), (QStringList{"1", "3", "2"}));
    // Sorting on a column adds one hidden column at the end: id, four visible columns, then the
    // sort value at index 5.
    QCOMPARE(w->model()->columnCount(), 6);
    QVERIFY(w->ListVals->isColumnHidden(5));
    w->ListVals_ColumnClick(4);  // amounts by value; NULL first on SQLite, last on PostgreSQL
    // Document 2 has a NULL total, whose place depends on the database, so it is taken out before
    // comparing. Of the rest, 15 (document 3) comes before 1234567.5 (document 1), which text
    // order would turn round.
    QStringList byTotal = ids(w);
    byTotal.removeAll(QStringLiteral("2"));
    QCOMPARE(byTotal, (QStringList{"3", "1"}));
    // Nothing is stored: the next fill shows the list's order.
    click(w, QStringLiteral("SI"));
    QCOMPARE(ids(w), (QStringList{"2", "3", "1"}));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::pagesByKeyAreThePagesReadWhole_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QString>("filter");
    // Sort column 0 means no clicked column, so the list's own order applies. Column 4 is Total.
    QTest::newRow("list's order") << 0 << QString();
    QTest::newRow("by total, NULLs and ties") << 4 << QString();
    QTest::newRow("filtered by number") << 0 << QStringLiteral("1");
}

// Where a page takes its keys first, every row still shows once, in the
// order and on the page of the statement that reads rows whole.
void TstDocBrowser::pagesByKeyAreThePagesReadWhole()
{
    QFETCH(int, sortColumn);
    QFETCH(QString, filter);
    // With documents 1 to 3 the list has 253 rows, enough for three pages. Every fourth total is
    // NULL and the others repeat 0, 1 and 2, so the pages break inside runs of equal sort values,
    // where an unstable order would repeat or lose rows.
    for (int i = 0; i < 250; ++i)  // three dates and three totals: long runs of ties
        doc(100 + i, "SI", QString::number(1000 + i), QDate(2026, 5, 1 + i % 3), i % 4 == 0 ? QVariant() : QVariant(i % 3));
    masters::PagedQuery byKey = DocumentRows(c_, QStringLiteral("SI"), sortColumn);
    // The copy carries the same statement and order. Only the unique key setting differs, which is
    // what decides whether a page takes its keys first.
    masters::PagedQuery whole = byKey;
    whole.setUniqueKey(false);
    if (!filter.isEmpty()) {
        // Column 1 is the document number. The numbers 1000 to 1249 all begin with 1, so the
        // filtered list still runs over more than one page.
        byKey.setFilter(1, filter);
        whole.setFilter(1, filter);
    }
    QList<QVariantList> a, b;
    // Reads offsets 0, 100 and 200. The last page is a short one: unfiltered it holds 53 rows.
    for (int offset = 0; offset < 300; offset += 100) {
        a += byKey.page(offset, 100);
        b += whole.page(offset, 100);
    }
    QVERIFY(a.size() > 100);
    QCOMPARE(a, b);
    // Equal pages alone would not show a row that both ways repeat, so the ids are also checked
    // for duplicates.
    QSet<qint64> seen;
    for (const QVariantList& r : a) seen.insert(r.first().toLongLong());
    QCOMPARE(seen.size(), a.size());
}

void TstDocBrowser::widthsStoredOnlyGoingToAType_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("stored");
    // Each path is a list of tree keys to click after SI, separated by spaces. Only a direct step
    // to another type stores the new width of 123; over a head, or on Close, the 90 from init()
    // stays.
    QTest::newRow("type A to type B") << "SX" << 123;
    QTest::newRow("A, a head, then B") << "SALES SX" << 90;
    QTest::newRow("Close") << "" << 90;
}

void TstDocBrowser::widthsStoredOnlyGoingToAType()
{
    QFETCH(QString, path);
    QFETCH(int, stored);
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    w->ListVals->setColumnWidth(4, 123);
    // An empty path stands for Close. It splits into no keys, so nothing is clicked on the window
    // after it was closed.
    if (path.isEmpty()) w->cmdClose_Click();
    for (const QString& k : path.split(u' ', Qt::SkipEmptyParts)) click(w, k);
    QCOMPARE(count(QStringLiteral("SELECT ColWidth FROM AutoLists WHERE lstName = 'SI' AND ColName = 'Total'")), stored);
    // The width belongs to the list being left. The list just entered must keep its own 90.
    QCOMPARE(count(QStringLiteral("SELECT ColWidth FROM AutoLists WHERE lstName = 'SX' AND ColName = 'Total'")), 90);
}

void TstDocBrowser::listPropertiesKeepsTheDialogsWidths()
{
    // A stand-in for the properties dialog that sets a width of its own.
    QStringList seen;
    // The handler captures local variables by reference, so it can be used only while this test
    // runs; cleanup() removes it from the registry.
    shell::WindowRegistry::instance().add(
        keys::dlgAutoListProps,
        [&](const QVariantMap& a) {
            seen << a.value(QStringLiteral("strTabName")).toString();
            c_.exec(QStringLiteral("UPDATE AutoLists SET ColWidth = 44 WHERE lstName = 'SI' AND ColName = 'Total'"));
        },
        shell::Session::Requirement{.needsCompany = true});
    frmTrans* w = openBrowser();
    w->cmdLstProp_Click();  // on a head: nothing
    QVERIFY(seen.isEmpty());
    click(w, QStringLiteral("SI"));
    w->ListVals->setColumnWidth(2, 77);
    w->cmdLstProp_Click();
    QCOMPARE(seen, QStringList{"SI"});
    // The width dragged before the call is in the table, so the window stores its widths on the
    // way to the dialog.
    QCOMPARE(count(QStringLiteral("SELECT ColWidth FROM AutoLists WHERE lstName = 'SI' AND ColName = 'DocDate'")), 77);
    // The dialog's own 44 stands. If the window wrote its widths after the dialog, Total would go
    // back to 90.
    QCOMPARE(count(QStringLiteral("SELECT ColWidth FROM AutoLists WHERE lstName = 'SI' AND ColName = 'Total'")), 44);
    QCOMPARE(w->ListVals->columnWidth(4), 44);
}

// The width goes 90, 123, stored, then back to 90. A change has to be judged against the width
// stored last; compared with the 90 first shown, the second change would look like none and 123
// would stay in the table.
void TstDocBrowser::widthSetBackIsStoredToo()
{
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    w->ListVals->setColumnWidth(4, 123);
    click(w, QStringLiteral("SX"));
    click(w, QStringLiteral("SI"));
    QCOMPARE(w->ListVals->columnWidth(4), 123);
    // Back to the width it had when the window first showed it.
    w->ListVals->setColumnWidth(4, 90);
    click(w, QStringLiteral("SX"));
    QCOMPARE(count(QStringLiteral("SELECT ColWidth FROM AutoLists WHERE lstName = 'SI' AND ColName = 'Total'")), 90);
}

void TstDocBrowser::activationReadsTheDefinitionAgain()
{
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    // Changed elsewhere, e.g. in another window's list properties.
    c_.exec(QStringLiteral("UPDATE AutoLists SET ColCaption = 'Issue', ColWidth = 55 WHERE lstName = 'SI' AND ColName = 'Version'"));
    c_.exec(QStringLiteral("UPDATE AutoLists SET IsVisible = 0 WHERE lstName = 'SI' AND ColName = 'DocNo'"));
    w->Form_Activate();
    // Hiding DocNo leaves the id and three columns, so Version moves from column 3 to column 2,
    // and its new caption and width are looked for there.
    QCOMPARE(w->model()->columnCount(), 4);
    QCOMPARE(w->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Issue"));
    QCOMPARE(w->ListVals->columnWidth(2), 55);
    QCOMPARE(ids(w), (QStringList{"2", "3", "1"}));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::activationShowsEachChangedPart_data()
{
    // Column 3 is Version; the row of document 1 is looked up by its id.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"2", "3", "1"};
    QTest::newRow("width and alignment only")
        << QStringList{"UPDATE AutoLists SET ColWidth = 55, Alignment = 1 WHERE lstName = 'SI' AND ColName = 'Version'"}
        << 5 << 55 << true << "1" << all;
    // Changes the field instead of the list column. With two decimals the version 1 becomes
    // "1.00"; the alignment does not follow the type, so the cell stays left-aligned.
    QTest::newRow("the field's type")
        << QStringList{"UPDATE FIELDS SET fldType = 'AMOUNT' WHERE FldID = 20003"} << 5 << 60 << false << "1.00" << all;
    // The column now shows a formula, 1 * 10 for document 1. The alias in brackets repeats the
    // field's name.
    QTest::newRow("the field's formula")
        << QStringList{"UPDATE FIELDS SET fldMST = 'FOR', Formula = '(TAB_DOCHdr.Version * 10) AS [Version]' "
                       "WHERE FldID = 20003"}
        << 5 << 60 << false << "10" << all;
    // The doubled quotes leave the condition <> '10' in the table. Number "10" belongs to document
    // 3, which therefore drops out of the list.
    QTest::newRow("a condition")
        << QStringList{"UPDATE AutoLists SET WhereClause2 = '<> ''10''' WHERE lstName = 'SI' AND ColName = 'DocNo'"}
        << 5 << 60 << false << "1" << QStringList{"2", "1"};
    // With the definition gone there are no columns. The width of -1 is a filler that the test
    // does not read when the column count is 0.
    QTest::newRow("the definition removed")
        << QStringList{"DELETE FROM AutoLists WHERE lstName = 'SI'", "DELETE FROM AutoListPrp WHERE LstName = 'SI'"} << 0
        << -1 << false << QString() << QStringList{};
}

void TstDocBrowser::activationShowsEachChangedPart()
{
    QFETCH(QStringList, changes);
    QFETCH(int, columns);
    rs().opt.op_var_AmtScale = 2;
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    // The type is left for a head and entered again, so the activation follows a second fill of
    // the list and not the first one.
    click(w, QStringLiteral("SALES"));
    click(w, QStringLiteral("SI"));
    for (const QString& sql : changes) c_.exec(sql);
    w->Form_Activate();
    DocumentListModel* m = w->model();
    QCOMPARE(m->columnCount(), columns);
    QTEST(ids(w), "shown");
    // Without columns there is no row for document 1 and no cell to ask for, so the remaining
    // values are checked only for a list that is shown.
    if (columns > 0) {
        QFETCH(int, width);
        QCOMPARE(w->ListVals->columnWidth(3), width);
        // The row is searched by id because the condition case shortens the list: document 1 is at
        // row 2 in the full list and at row 1 there.
        const int row = ids(w).indexOf(QStringLiteral("1"));
        QTEST(m->data(m->index(row, 3)).toString(), "cell");
        QFETCH(bool, rightAligned);
        const auto align = Qt::Alignment(m->data(m->index(row, 3), Qt::TextAlignmentRole).toInt());
        QCOMPARE(bool(align & Qt::AlignRight), rightAligned);
    }
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::dateCellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    const QString april5 = modData::ToOvikScreenDate(QDate(2026, 4, 5));
    // The day comes first in this form: 05/04 is 5 April, not 4 May.
    QTest::newRow("as the list gives it") << QVariant(QStringLiteral("05/04/2026")) << april5;
    QTest::newRow("stored text") << QVariant(QStringLiteral("2026-04-05")) << april5;
    QTest::newRow("with a time") << QVariant(QStringLiteral("2026-04-05 10:30:00")) << april5;
    QTest::newRow("a date") << QVariant(QDate(2026, 4, 5)) << april5;
    // February has no 31st, so the text cannot be read as a date and is shown as it is. The same
    // holds for text that is no date at all.
    QTest::newRow("no such day") << QVariant(QStringLiteral("31/02/2026")) << QStringLiteral("31/02/2026");
    QTest::newRow("not a date") << QVariant(QStringLiteral("soon")) << QStringLiteral("soon");
    QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::QString)) << QString();
}

void TstDocBrowser::dateCellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(DocumentCellText(value, QStringLiteral("DATE"), 2), text);
}

void TstDocBrowser::rightsGateTheCommands_data()
{
    QTest::addColumn<QString>("code");
    // One right per row. That way the form which Edit opens on document 2 never meets a permitted
    // Delete of the same document in this test.
    QTest::newRow("100") << "100";
    QTest::newRow("010") << "010";
    QTest::newRow("001") << "001";
}

void TstDocBrowser::rightsGateTheCommands()
{
    QFETCH(QString, code);
    standIns();
    grant(QStringLiteral("SI"), code);
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    QCOMPARE(w->cmdNew->isEnabled(), code[0] == u'1');
    QCOMPARE(w->cmdEdit->isEnabled(), code[1] == u'1');
    QCOMPARE(w->cmdDelete->isEnabled(), code[2] == u'1');
    // Changed elsewhere: the buttons follow after the window is activated.
    const QString other = QString(code).replace(u'1', u'x').replace(u'0', u'1').replace(u'x', u'0');
    // The swap goes through x so that digits already turned are not turned back: 100 becomes x00,
    // then x11, then 011.
    grant(QStringLiteral("SI"), other);
    w->Form_Activate();
    QCOMPARE(w->cmdNew->isEnabled(), other[0] == u'1');
    grant(QStringLiteral("SI"), code);
    w->Form_Activate();
    QCOMPARE(w->cmdNew->isEnabled(), code[0] == u'1');
    // The handlers check again: each refused command says so and does nothing.
    env_->sink().answers = {MsgResult::Yes};
    // The handlers are called directly, past the disabled buttons, so it is their own check of the
    // rights that is tested. The queued Yes is for Delete, the one command here that asks.
    w->cmdNew_Click();
    w->cmdEdit_Click();
    w->cmdDelete_Click();
    QStringList expected;
    // New gets id 5, the first after the four stored documents. Edit opens document 2, the top row
    // that the fill selected.
    if (code[0] == u'1') expected << QStringLiteral("load 5 SI add");
    if (code[1] == u'1') expected << QStringLiteral("load 2 SI edit");
    QCOMPARE(FixtureForm::log(), expected);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 2")), code[2] == u'1' ? 0 : 1);
    QStringList texts;
    for (const auto& b : env_->sink().boxes) texts << b.text;
    // New and Edit are refused with the same text, so the count is the number of these two rights
    // that are missing: 0 + 1 for the code 100, 1 + 1 for 001. Delete has a text of its own.
    QCOMPARE(texts.count(QStringLiteral("You do not have the rights to open this window.")),
             int(code[0] == u'0') + int(code[1] == u'0'));
    QCOMPARE(texts.contains(QStringLiteral("You do not have the rights to delete this document.")), code[2] != u'1');
}

void TstDocBrowser::newReservesAnId_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("locking");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty year") << true << true << QStringList{"SI"} << QStringList{"load 1 SI add"};
    // Ids are shared by all types, as their headers lie in one table: SI takes 5 and CN goes on
    // with 6.
    QTest::newRow("two types at once")
        << false << true << QStringList{"SI", "CN"}
        << QStringList{"load 5 SI add", "load 6 CN add"};
    // The second New must not get 5 again even with locking off. The first form has stored no
    // document yet, so only the reservation keeps the ids apart.
    QTest::newRow("locking off, one type twice")
        << false << false << QStringList{"SI", "SI"}
        << QStringList{"load 5 SI add", "load 6 SI add"};
}

void TstDocBrowser::newReservesAnId()
{
    QFETCH(bool, empty);
    QFETCH(bool, locking);
    QFETCH(QStringList, types);
    QFETCH(QStringList, expected);
    // Without any header the first id is 1.
    if (empty) c_.exec(QStringLiteral("DELETE FROM TAB_DOCHdr"));
    rs().MultiUserLock = locking;
    standIns();
    frmTrans* w = openBrowser();
    for (const QString& t : types) {
        click(w, t);
        w->cmdNew_Click();
    }
    QCOMPARE(FixtureForm::log(), expected);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::newClearsLeftoversUnderTheId()
{
    ensureAnalysisTables();
    standIns();
    // An abandoned document 5 left links and values; document 3 names it.
    c_.exec(QStringLiteral("INSERT INTO DOCLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, ItemID, Quantity) VALUES (5, 1, 3, 1, 1, 2)"));
    c_.exec(QStringLiteral("INSERT INTO DOCLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, ItemID, Quantity) VALUES (3, 1, 5, 1, 1, 2)"));
    c_.exec(QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, Amount) VALUES (5, 1, 1, 0, 10)"));
    c_.exec(QStringLiteral("INSERT INTO DOCAccLinks (DocID, DocSrNo, LinkDocID, LinkSrNo, Amount) VALUES (1, 0, 5, 1, 10)"));
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, Value) VALUES (5, 1, 'North')"));
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, Value) VALUES (1, 1, 'South')"));
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    w->cmdNew_Click();
    QCOMPARE(FixtureForm::log().size(), 1);
    // New takes id 5, so rows stored under that document id must be gone before the form loads, or
    // the new document would start with another one's links and values.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCLinks WHERE DocID = 5")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCAccLinks WHERE DocID = 5")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")), 0);
    // These rows belong to documents 3 and 1 and merely point at 5. Clearing goes by the owning
    // DocID, so they stay.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCLinks WHERE LinkDocID = 5")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCAccLinks WHERE LinkDocID = 5")), 1);
    // Only the value of document 1 is left.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc")), 1);
}

void TstDocBrowser::newOpensTheFormAndClosingFreesIt()
{
    standIns();
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    w->cmdNew_Click();
    DocumentForm* f = nullptr;
    // Exactly one form is open at this point, so the last match is the one New opened.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DocumentForm*>(t)) f = d;
    QVERIFY(f);
    QCOMPARE(f->strDocID, QStringLiteral("5"));
    QCOMPARE(f->strDocName, QStringLiteral("SI"));
    QVERIFY(f->flgAdd);
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Sales Invoice ..."));
    QCOMPARE(f->lblDocCaption->text(), QStringLiteral("Sales Invoice"));
    QVERIFY(f->isVisible());
    // The two tables name different things: a lock carries the type's short name, a reservation
    // the name of the header table. Both are counted before and after the form is closed.
    const QString held = QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'SI' AND TabSrNo = 5");
    const QString reserved = QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName = 'TAB_DOCHdr' AND TabSrNo = 5");
    QCOMPARE(count(held), 1);
    QCOMPARE(count(reserved), 1);
    // Nothing was stored for id 5, so closing must give back the lock and the reservation
    // together. The pointer is not used after this.
    f->close();
    QCOMPARE(count(held), 0);
    QCOMPARE(count(reserved), 0);
    // Edit reopens a stored document under its lock; closing frees it.
    click(w, QStringLiteral("SI"));
    // Row 2 is document 1, the oldest in the list.
    w->ListVals->setCurrentIndex(w->model()->index(2, 1));
    w->cmdEdit_Click();
    QCOMPARE(FixtureForm::log().last(), QStringLiteral("load 1 SI edit"));
    bool captioned = false;
    // The form closed earlier may still be among the top-level widgets, so every form is looked at
    // and one with the edit caption is enough.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DocumentForm*>(t))
            captioned = captioned || d->windowTitle() == u"Editing record to Sales Invoice ...";
    QVERIFY(captioned);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'SI' AND TabSrNo = 1")), 1);
    // Edit works on an id that is already stored, so it takes a lock but reserves nothing.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DocumentForm*>(t)) d->close();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// FixtureForm sets a window title of its own for MS while loading, and the opener must leave it
// alone. The label inside the form still gets the type's name.
void TstDocBrowser::ownCaptionKind()
{
    standIns();
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("MS"));
    w->cmdNew_Click();
    QCOMPARE(FixtureForm::log(), QStringList{"load 5 MS add"});
    DocumentForm* f = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<DocumentForm*>(t)) f = d;
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("1 Adding record in (MS)"));
    QCOMPARE(f->lblDocCaption->text(), QStringLiteral("Meter Sale"));
}

void TstDocBrowser::kindWithoutFormOpensTheMasterDialog()
{
    standIns();
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SX"));
    w->cmdNew_Click();
    // The kind of SX is "ir". Only "IR" has a form, so kinds are matched by exact case and New
    // falls back to the master dialog, with the reserved id 5 and the type's short name as
    // arguments.
    QCOMPARE(masterCalls_.size(), 1);
    QCOMPARE(masterCalls_[0].value(QStringLiteral("strMSTSrNo")).toInt(), 5);
    QCOMPARE(masterCalls_[0].value(QStringLiteral("strTabName")).toString(), QStringLiteral("SX"));
    QVERIFY(masterCalls_[0].value(QStringLiteral("flgAdd")).toBool());
    QVERIFY(!masterCalls_[0].contains(QStringLiteral("Caption")));  // the dialog's own "Master"
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
    // SX has had no document so far, and Edit needs a selected row. The click after this fills the
    // list again and selects document 6.
    doc(6, "SX", "1", QDate(2026, 4, 9), 1);
    click(w, QStringLiteral("SX"));
    w->cmdEdit_Click();
    QCOMPARE(masterCalls_.size(), 2);
    QCOMPARE(masterCalls_[1].value(QStringLiteral("strMSTSrNo")).toInt(), 6);
    QVERIFY(!masterCalls_[1].value(QStringLiteral("flgAdd")).toBool());
    QCOMPARE(masterCalls_[1].value(QStringLiteral("Caption")).toString(), QStringLiteral("Editing record from SX..."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QVERIFY(FixtureForm::log().isEmpty());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::unregisteredKindLeavesNothingHeld()
{
    // The browser alone: no kind registered.
    shell::WindowRegistry::instance().clear();
    // Registers only the browser, and without a requirement, so it opens although no document kind
    // has a window.
    shell::WindowRegistry::instance().add(keys::frmTrans, [](const QVariantMap& args) { frmTrans::open(args); });
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    w->cmdNew_Click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    // The registry's own message: the kind has no window yet.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    // The open failed after an id was asked for. A reservation left behind here would belong to no
    // form, and nothing would free it on closing.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
    w->cmdEdit_Click();
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstDocBrowser::editOfAnOpenDocumentIsRefused()
{
    standIns();
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    w->cmdEdit_Click();
    QCOMPARE(FixtureForm::log().size(), 1);
    // The lock is refused even to the user who holds it, so one document cannot be open in two
    // forms. The message appears and no second form is loaded.
    w->cmdEdit_Click();  // the same document again
    QCOMPARE(FixtureForm::log().size(), 1);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Record Locked."));
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    // The refused attempt neither adds a lock nor takes away the one of the open form.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'SI' AND TabSrNo = 2")), 1);
}

void TstDocBrowser::promptAnCats_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("categories");
    QTest::addColumn<bool>("asked");
    // The window is offered only when the type's flag is set and at least one category exists;
    // each row leaves out one of the two or has both.
    QTest::newRow("flag 1, no category") << 1 << false << false;
    QTest::newRow("flag 1 with categories") << 1 << true << true;
    QTest::newRow("flag 0") << 0 << true << false;
}

void TstDocBrowser::promptAnCats()
{
    QFETCH(int, flag);
    QFETCH(bool, categories);
    QFETCH(bool, asked);
    ensureAnalysisTables();
    standIns();
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocAnCatPrompt = ? WHERE DocSName = 'CN'"), {flag});
    // Applies to sales only: the window still opens, listing none.
    if (categories)
        c_.exec(QStringLiteral("INSERT INTO AnCatMst (AnCatID, AnCatName, AnCatSrNo, AnCatTXNType) VALUES (1, 'Region', 1, ';SALES;')"));
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("CN"));
    w->cmdNew_Click();
    QCOMPARE(FixtureForm::log().size(), 1);
    QCOMPARE(anCatCalls_.size(), asked ? 1 : 0);
    if (asked) {
        // The window gets the id of the new document and the head of its type: CN lies under
        // PURCH, while the only category applies to SALES. It is still asked for, so whether a
        // category fits the head plays no part.
        QCOMPARE(anCatCalls_[0].value(QStringLiteral("lnMSTID")).toLongLong(), 5);
        QCOMPARE(anCatCalls_[0].value(QStringLiteral("strTXNType")).toString(), QStringLiteral("PURCH"));
        QCOMPARE(anCatCalls_[0].value(QStringLiteral("strSource")).toString(), QStringLiteral("DOC HEADER"));
    }
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::deleteRemovesOnlyTheDocument()
{
    ensureAnalysisTables();
    // Document 3 and its rows everywhere; document 1 beside it; id-0 rows.
    const QStringList rows = {
        "INSERT INTO ColVals (DocSName, DocID, SrNo) VALUES ('SI', ?, 1)",
        "INSERT INTO TAB_II (TABSrNo, DocID) VALUES (?, ?)",
        "INSERT INTO AnCatsDoc (DocID, AnCatID) VALUES (?, 1)",
        "INSERT INTO DOCLinks (DocID, LinkDocID) VALUES (?, 9)",
        "INSERT INTO ACCPST (DocSName, DocID, AccID, AccSign) VALUES ('SI', ?, 1, 'Dr')",
        "INSERT INTO DocCharges (DocID, RowSrNo) VALUES (?, 1)",
        "INSERT INTO DocTCs (DocID, RowSrNo) VALUES (?, 1)",
        "INSERT INTO DOCAccLinks (DocID, LinkDocID) VALUES (?, 9)",
        "INSERT INTO Cheques (ChequeID, DocID) VALUES (?, ?)",
    };
    // Statements with two placeholders take a row id and the document id. Adding 100 keeps the row
    // ids apart: 103, 101 and 100. The others take the document id alone.
    for (int id : {3, 1, 0})
        for (const QString& r : rows) c_.exec(r, r.count(u'?') == 2 ? QVariantList{id + 100, id} : QVariantList{id});
    // Links of the other documents that name 3: the mirrors and the later invoice's.
    c_.exec(QStringLiteral("INSERT INTO DOCAccLinks (DocID, LinkDocID) VALUES (9, 3)"));
    // Document 9 owns this row and the one above it; both point at 3 and must go with it, or they
    // would refer to a document that is no longer there.
    c_.exec(QStringLiteral("INSERT INTO DOCLinks (DocID, LinkDocID) VALUES (9, 3)"));
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    w->ListVals->setCurrentIndex(w->model()->index(1, 1));  // document 3
    env_->sink().answers = {MsgResult::Yes};
    w->cmdDelete_Click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This will delete this document with its lines, charges and postings.\n"
                                                        "Do you want to continue?"));
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::YesNo);
    // The list is read again after the deletion, without another click.
    QCOMPARE(ids(w), (QStringList{"2", "1"}));
    const char* tables[] = {"ColVals", "TAB_II", "AnCatsDoc", "DOCLinks", "ACCPST", "DocCharges", "DocTCs", "DOCAccLinks", "Cheques"};
    for (const char* t : tables) {
        const QString table = QLatin1String(t);
        // Three counts per table: the deleted document's row is gone, the neighbour's is kept, and
        // so is the row with id 0, which belongs to no document.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE DocID = 3")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE DocID = 1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE DocID = 0")), 1);
    }
    // Checked by the link target, which the loop above does not cover since it goes by DocID.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCAccLinks WHERE LinkDocID = 3")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCLinks WHERE LinkDocID = 3")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 3")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstDocBrowser::deleteAnsweredNoOrLockedKeepsEverything()
{
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    env_->sink().answers = {MsgResult::No};
    w->cmdDelete_Click();
    // Three SI documents and one PI document, all still there.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")), 4);
    // Open in another user's form: refused with the lock message, before
    // anything is asked.
    c_.exec(QStringLiteral("INSERT INTO TABLOCK (UserName, TabName, TabSrNo, LockDateTime) VALUES ('Ravi', 'SI', 2, ?)"),
            {QDateTime::currentDateTime()});
    env_->sink().clear();
    // Yes is queued on purpose: if the question were asked, the document would be deleted. The
    // single box with the lock title shows that it was not.
    env_->sink().answers = {MsgResult::Yes};
    w->cmdDelete_Click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Record Locked."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")), 4);
    // The other user's lock must survive the refused command.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 1);
    QCOMPARE(ids(w), (QStringList{"2", "3", "1"}));
}

void TstDocBrowser::deleteSkipsTablesTheYearLacks()
{
    // No TAB_II in this year, as in a year made before the invoice form.
    DbAdmin::executeDdl(c_, QStringLiteral("DROP TABLE TAB_II"));
    QVERIFY(!HasTable(c_, QStringLiteral("TAB_II")));
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo) VALUES ('SI', 2, 1)"));
    // Called directly, without the window: the kind II has its lines in TAB_II, which was dropped
    // above. The header and the column values must still be deleted, and the missing table must
    // cause no error.
    DeleteDocument(c_, 2, QStringLiteral("II"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 2")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ColVals")), 0);
}

void TstDocBrowser::deleteRefusesAKindThatIsNoName()
{
    // A table name cannot be bound as a value, so a kind that is not a plain name must be turned
    // down before anything is deleted. The type is changed before the browser opens, so that the
    // tree already carries this kind.
    c_.exec(QStringLiteral("UPDATE DOCMST SET FormType = 'II; DROP' WHERE DocSName = 'SI'"));
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    env_->sink().answers = {MsgResult::Yes};
    w->cmdDelete_Click();
    QCOMPARE(env_->sink().boxes.size(), 2);  // the question, then the error
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")), 4);
    QCOMPARE(ids(w), (QStringList{"2", "3", "1"}));
    // The lock taken for the deletion has to be freed on the failing path too, or the document
    // would stay blocked.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
}

void TstDocBrowser::printHandsTheTypesFormat_data()
{
    QTest::addColumn<QVariant>("rpt");
    QTest::addColumn<QVariant>("selection");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<int>("expectedRpt");
    QTest::addColumn<QString>("expectedSelection");
    QTest::addColumn<QString>("expectedCaption");
    // Every <P0> gives way to the document's id, here 3. The match is case-sensitive, so the
    // quoted '<p0>' stays as it is.
    QTest::newRow("<P0> twice") << QVariant(12) << QVariant("{DocID} = <P0> or {LinkID} = <P0> and '<p0>'") << QVariant("Sales Invoice")
                                << 12 << "{DocID} = 3 or {LinkID} = 3 and '<p0>'" << "Document Viewer - Sales Invoice";
    QTest::newRow("no format: said") << QVariant(0) << QVariant() << QVariant("Sales Invoice") << 0 << ""
                                     << "Document Viewer - Sales Invoice";
    // A NULL name leaves the part after the dash empty instead of stopping the print.
    QTest::newRow("NULL name") << QVariant(5) << QVariant("x") << QVariant() << 5 << "x" << "Document Viewer - ";
}

void TstDocBrowser::printHandsTheTypesFormat()
{
    QFETCH(QVariant, rpt);
    QFETCH(QVariant, selection);
    QFETCH(QVariant, name);
    QFETCH(int, expectedRpt);
    QFETCH(QString, expectedSelection);
    QFETCH(QString, expectedCaption);
    frmTrans* w = openBrowser();
    w->cmdPrint_Click();  // a head: nothing
    QVERIFY(printer_.printed.isEmpty());
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = ?, DocRptPrmName = ? WHERE DocSName = 'SI'"), {rpt, selection});
    click(w, QStringLiteral("SI"));
    // Changed after the type was clicked. In the NULL row the expected caption ends at the dash
    // although the tree was filled with the old name, so the name is read from DOCMST when
    // printing.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = ? WHERE DocSName = 'SI'"), {name});
    w->ListVals->setCurrentIndex(w->model()->index(1, 1));
    w->cmdPrint_Click();
    // A type without a print format says so, as the form's Print does.
    if (expectedRpt == 0) {
        QVERIFY(printer_.printed.isEmpty());
        QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("No print format is set for this document type.")});
        return;
    }
    QCOMPARE(printer_.printed.size(), 1);
    // Among the values handed over are the type's short name, the format id, the finished
    // selection, the document id 3 and the caption.
    QCOMPARE(ovik::test::printedValues(printer_.printed[0]),
             (QStringList{"frmTrans", "SI", "1", QString::number(expectedRpt), expectedSelection, "3", expectedCaption}));
    // Without a printer installed nothing happens.
    setDocumentPrinter(nullptr);
    w->cmdPrint_Click();
    QCOMPARE(printer_.printed.size(), 1);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::repairSparesReservedDocuments()
{
    ensureAnalysisTables();
    // Takes id 5 as New would, without storing a header. Neither 5 nor 77 has a document, so only
    // the reservation tells them apart.
    const qint64 id = modData::ReserveId(c_, kDocHeaderTable, QStringLiteral("Asha"));
    QCOMPARE(id, 5);
    for (qint64 d : {id, qint64(77)}) {
        c_.exec(QStringLiteral("INSERT INTO DOCLinks (DocID, LinkDocID) VALUES (?, 1)"), {d});
        c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID) VALUES (?, 1)"), {d});
    }
    // Repair removes rows whose document does not exist. It must spare the reserved id, because a
    // form may be entering that document right now.
    shell::RepairCompany(c_);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCLinks WHERE DocID = 5")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCLinks WHERE DocID = 77")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 77")), 0);
}

void TstDocBrowser::listOfTheYearsFields()
{
    // The year's own list fields, in the list a seeded type has: newest first.
    c_.exec(QStringLiteral("DELETE FROM AutoLists WHERE lstName = 'SI'"));
    QFile f(QStringLiteral(":/ovik/templates/rows/11-documents.sql"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // section() cuts off whatever stands before the first INSERT INTO, such as a leading comment,
    // and takes the keyword away too, so it is put back in front. Statements of other kinds are
    // skipped.
    for (const QString& st : splitStatements(QString::fromUtf8(f.readAll())))
        if (st.contains(QStringLiteral("INSERT INTO"))) c_.exec(st.section(QStringLiteral("INSERT INTO"), 1).prepend(QStringLiteral("INSERT INTO")));
    // Columns by position: name, field id, caption, alignment, width, sort order and column
    // number. The loop below picks them in a different sequence.
    const QList<QVariantList> cols = {{"FDocNo", 10001, "Doc. No.", 0, 100, 0, 1},
                                      {"DocDate", 10002, "Date", 2, 80, -1, 2},
                                      {"PartyAccount", 10003, "Party / Account", 0, 220, 0, 3}};
    for (const QVariantList& col : cols)
        test::CatalogueBuilder(c_).column({.list = "SI", .colName = col[0].toString(), .fldId = col[1], .caption = col[2].toString(),
                                           .colNo = col[6].toInt(), .orderBy = col[5].toInt(), .alignment = col[3], .width = col[4]});
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name) VALUES (1, 'C', 'O''Brien & Co')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name) VALUES (1, 'Cash')"));
    // Document 1 shows prefix, separator and number joined as "SI/1". It has an account and no
    // party, so the third column shows the account, "Cash".
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocNoPrefix = 'SI', DocNoSepChar = '/', ACCID = 1 WHERE TABSrNo = 1"));
    // Document 3 has both a party and an account, and the party's name wins. Document 2 has
    // neither and must still be listed, with an empty cell.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET PartyID = 1, ACCID = 1 WHERE TABSrNo = 3"));
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    DocumentListModel* m = w->model();
    QCOMPARE(m->columnCount(), 4);
    QStringList heads;
    // Starts at 1 to leave out the hidden id column.
    for (int k = 1; k < 4; ++k) heads << m->headerData(k, Qt::Horizontal).toString();
    QCOMPARE(heads, (QStringList{"Doc. No.", "Date", "Party / Account"}));
    QStringList rows;
    for (int r = 0; r < m->loadedRows(); ++r)
        rows << QStringList{m->text(r, 0), m->data(m->index(r, 1)).toString(), m->data(m->index(r, 2)).toString(),
                            m->data(m->index(r, 3)).toString()}
                    .join(u'|');
    // Without party or account the document is listed still.
    QCOMPARE(rows, (QStringList{"2|2|" + modData::ToOvikScreenDate(QDate(2026, 4, 5)) + "|", "3|10|" + modData::ToOvikScreenDate(QDate(2026, 4, 3)) + "|O'Brien & Co",
                                "1|SI/1|" + modData::ToOvikScreenDate(QDate(2026, 4, 2)) + "|Cash"}));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDocBrowser::activationReadsTheListAgain()
{
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    // Stored behind the window's back with a later date than the others. Activation must read the
    // rows again even though the list definition has not changed, and the new document then comes
    // first.
    doc(5, "SI", "11", QDate(2026, 4, 9), 1);
    w->Form_Activate();
    QCOMPARE(ids(w), (QStringList{"5", "2", "3", "1"}));
}

void TstDocBrowser::keysDriveTheCommands()
{
    standIns();
    // Needed because document 2 is opened for editing twice while its first form is still open;
    // with locking on, the second attempt would be refused.
    rs().MultiUserLock = false;
    frmTrans* w = openBrowser();
    click(w, QStringLiteral("SI"));
    QTest::keyClick(w->TreeItems, Qt::Key_Return);  // the tree: New
    QTest::keyClick(w->ListVals, Qt::Key_Return);   // the list: Edit
    QTest::keyClick(w->ListVals, Qt::Key_Insert);   // New
    Q_EMIT w->ListVals->doubleClicked(w->model()->index(0, 1));  // Edit
    // New uses ids 5 and 6, as the first form is still open and its id reserved. Both Edits act on
    // document 2 in row 0.
    QCOMPARE(FixtureForm::log(), (QStringList{"load 5 SI add", "load 2 SI edit", "load 6 SI add", "load 2 SI edit"}));
    env_->sink().answers = {MsgResult::No};
    // Delete leads to the question and is answered No, so the test stops at the kind of buttons
    // shown.
    QTest::keyClick(w->ListVals, Qt::Key_Delete);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::YesNo);
    // A head: New does nothing.
    click(w, QStringLiteral("SALES"));
    QTest::keyClick(w->TreeItems, Qt::Key_Return);
    // Still the four entries from before: Return on a head opened no form.
    QCOMPARE(FixtureForm::log().size(), 4);
}

// Provides main() with an application object that can show widgets. The class is declared in this
// source file, so its moc output has to be included at the end.
QTEST_MAIN(TstDocBrowser)
#include "tst_docbrowser.moc"
