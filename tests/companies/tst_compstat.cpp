/*
 * Opens the statistics dialog over a small company database and compares its widgets with rows of
 * known content. init seeds that database and the system database, signs a user in and opens year
 * 1; this comes before a test builds dlgCompStat, because the dialog takes its figures from there.
 * The tests then work the widgets as a user would and read the boxes back. Errors inside the
 * dialog arrive as message boxes gathered in the environment's sink, so the tests check the sink
 * as well.
 */
#include "CatalogueBuilder.h"
#include "CompanyStats.h"
#include "MDIMain.h"
#include "Session.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "dlgCompStat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::companies;

// Qt Test finds the private slots by name: init and cleanup run around each data row, and a _data
// slot supplies the rows for its namesake.
class TstCompStat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void companyDetails();
    void heading_data();
    void heading();
    void infoTitles_data();
    void infoTitles();
    void masterCounts();
    void masterErrorsKeepTheBoxes();
    void documentsWithoutHeaders();
    void documentCounts();
    void failingQueryStopsTheFill();
    void tabKeysWrap();
    void tabImages();

private:
    // Emits activated by hand, because setCurrentIndex does not send that signal when called from
    // code. It goes out even if the entry was already current, so a repeated choice reaches the
    // dialog too. A failed QVERIFY2 leaves only this helper; the calling test carries on.
    void choose(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    QStringList masterBoxes(const dlgCompStat& d) const
    {
        return {d.txtMSTEntries->text(), d.txtMSTGr->text(), d.txtMSTUnGr->text()};
    }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

// The order matters: the system database and its data source come before the system connection,
// which cnSystem() below relies on.
void TstCompStat::init()
{
    env_ = std::make_unique<test::TestEnv>();
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    c_ = env_->openCompany();
    // Rows with edge cases: a quote in the name, a NULL web address, one module of three with flag
    // 0, and Items with two empty categories, one NULL and two filled. TAB_Units gains a Category
    // column but no rows.
    DbAdmin::executeDdl(c_, QStringLiteral(
        "INSERT INTO COMP (C_Name, C_SName, C_FYStart, C_FYEnd, C_Address, C_TelNo, C_Email, C_Web, C_Template) "
        "VALUES ('Ravi''s Traders', 'RT', '2026-04-01', '2027-03-31', '12 M.G. Road', '020-1234', 'a@ravi.example', "
        "NULL, 'File => Standard');"
        "INSERT INTO MODs VALUES (1, 'Accounts', 1);"
        "INSERT INTO MODs VALUES (2, 'Inventory', 1);"
        "INSERT INTO MODs VALUES (3, 'Payroll', 0);"
        "CREATE TABLE TAB_Items (TabSrNo int NOT NULL, Name nvarchar(50), Category nvarchar(50));"
        "INSERT INTO TAB_Items VALUES (1, 'a', '');"
        "INSERT INTO TAB_Items VALUES (2, 'b', '');"
        "INSERT INTO TAB_Items VALUES (3, 'c', NULL);"
        "INSERT INTO TAB_Items VALUES (4, 'd', 'Tools');"
        "INSERT INTO TAB_Items VALUES (5, 'e', 'Paint');"
        "ALTER TABLE TAB_Units ADD Category nvarchar(50);"
        "CREATE TABLE TAB_Notes (TabSrNo int NOT NULL);"
        "INSERT INTO TAB_Notes VALUES (1); INSERT INTO TAB_Notes VALUES (2); INSERT INTO TAB_Notes VALUES (3)"));
    // choose() goes by the caption, which can differ from the table name. Notes has no category
    // field, and the last three are broken in different ways: Gone names a table not created here,
    // Bare names no table, and Odd names a field that Items lacks.
    const test::CatalogueBuilder b(c_);
    b.master({.lstName = "Items", .table = "Items", .caption = "Items", .catField = "Category"});
    b.master({.lstName = "Units", .table = "Units", .caption = "Units", .catField = "Category"});
    b.master({.lstName = "Notes", .table = "Notes", .caption = "Narrations"});
    b.master({.lstName = "Gone", .table = "Gone", .caption = "Brands", .catField = "Category"});
    b.master({.lstName = "Bare", .caption = "Colours", .catField = "Category"});
    b.master({.lstName = "Odd", .table = "Items", .caption = "Odd", .catField = "NoField"});
    for (const auto& [id, sname, name] :
         QList<std::tuple<int, QString, QString>>{{1, "II", "Sales Invoice"}, {2, "PAY", "Payment"}, {3, "QT", "Quotation"}})
        b.docType({.id = id, .sname = sname, .start = QVariant(), .txnType = QVariant(), .formType = QVariant(), .name = name});
    DbConn sys = cnSystem();
    // Two users belong to year 1 and one to year 2, so the dialog must show 2, not 3.
    sys.exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (1, 1, 1)"));
    sys.exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (1, 2, 0)"));
    sys.exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (2, 3, 1)"));
    shell::YearEntry y;
    y.fyid = 1;
    shell::Session::instance().signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    shell::Session::instance().openCompany(y);
}

// Goes backwards through init: the session ends, then c_ gives up its connection, and only then
// does the environment go, so c_ never outlives it.
void TstCompStat::cleanup()
{
    shell::Session::instance().signOut();
    c_ = DbConn();
    env_.reset();
}

void TstCompStat::companyDetails()
{
    dlgCompStat dlg;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Statistics"));
    QCOMPARE(dlg.TabStat->currentIndex(), 0);
    QCOMPARE(dlg.TabStat->tabText(1), QStringLiteral("Masters"));
    QCOMPARE(dlg.TabStat->tabBar()->tabData(2).toString(), QStringLiteral("Transactions"));
    QCOMPARE(dlg.txtFYStart->text(), QStringLiteral("01/04/2026"));
    QCOMPARE(dlg.txtFYEnd->text(), QStringLiteral("31/03/2027"));
    QCOMPARE(dlg.txtAddress->toPlainText(), QStringLiteral("12 M.G. Road"));
    QCOMPARE(dlg.txtTelNo->text(), QStringLiteral("020-1234"));
    QCOMPARE(dlg.txtEmail->text(), QStringLiteral("a@ravi.example"));
    QCOMPARE(dlg.txtWebURL->text(), QString());
    QCOMPARE(dlg.txtTemplate->text(), QStringLiteral("File => Standard"));
    QCOMPARE(dlg.txtModules->text(), QStringLiteral("2"));
    QCOMPARE(dlg.txtUsers->text(), QStringLiteral("2"));
    QCOMPARE(dlg.cmbMasters->count(), 6);
    // Items was added first, yet Brands heads the list, so the order is not that of insertion.
    QCOMPARE(dlg.cmbMasters->itemText(0), QStringLiteral("Brands"));
    QCOMPARE(dlg.cmbMasters->currentIndex(), -1);
    QVERIFY(env_->sink().boxes.isEmpty());
    dlg.cmdClose->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TstCompStat::heading_data()
{
    QTest::addColumn<QVariant>("sName");
    QTest::addColumn<QString>("heading");
    QTest::newRow("short name") << QVariant(QStringLiteral("RT")) << "Ravi's Traders (RT)";
    QTest::newRow("empty short name") << QVariant(QString()) << "Ravi's Traders";
    QTest::newRow("NULL short name") << QVariant() << "Ravi's Traders";
}

void TstCompStat::heading()
{
    QFETCH(QVariant, sName);
    if (sName.isNull()) c_.exec(QStringLiteral("UPDATE COMP SET C_SName = NULL"));
    else c_.exec(QStringLiteral("UPDATE COMP SET C_SName = ?"), {sName.toString()});
    dlgCompStat dlg;
    dlg.show();
    QTEST(dlg.txtCompName->text(), "heading");
}

void TstCompStat::infoTitles_data()
{
    QTest::addColumn<QStringList>("rows");  // title, value, …
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("backup");
    QTest::newRow("both") << QStringList{"Update Version", "3", "Other", "x", "Backed Up On", "01/01/2027"} << "3"
                          << "01/01/2027";
    QTest::newRow("none") << QStringList{} << "" << "";
    // Titles match by exact case, so these rows leave both boxes empty.
    QTest::newRow("other case") << QStringList{"update version", "3", "BACKED UP ON", "01/01/2027"} << "" << "";
    QTest::newRow("the later wins") << QStringList{"Update Version", "3", "Update Version", "4"} << "4" << "";
}

void TstCompStat::infoTitles()
{
    QFETCH(QStringList, rows);
    // Takes the list in pairs, with the index of the title as SrNo. For the repeated title, 3 is
    // stored under 0 and 4 under 2, and 4 is shown.
    for (qsizetype i = 0; i + 1 < rows.size(); i += 2)
        c_.exec(QStringLiteral("INSERT INTO info (iTitle, iValue, SrNo) VALUES (?, ?, ?)"),
                {rows[i], rows[i + 1], int(i)});
    dlgCompStat dlg;
    dlg.show();
    QTEST(dlg.txtUpdate->text(), "update");
    QTEST(dlg.txtBackupOn->text(), "backup");
}

void TstCompStat::masterCounts()
{
    dlgCompStat dlg;
    dlg.show();
    // Of the five Items rows, two have a category and two an empty one. The NULL row counts in no
    // box, so the total is 4.
    const QStringList items{"4", "2", "2"};
    choose(dlg.cmbMasters, QStringLiteral("Items"));
    QCOMPARE(masterBoxes(dlg), items);
    // Choosing the same master again must replace the figures, not add up to 8, 4, 4.
    choose(dlg.cmbMasters, QStringLiteral("Items"));
    QCOMPARE(masterBoxes(dlg), items);
    choose(dlg.cmbMasters, QStringLiteral("Units"));  // an empty master
    QCOMPARE(masterBoxes(dlg), (QStringList{"0", "0", "0"}));
    choose(dlg.cmbMasters, QStringLiteral("Narrations"));  // no categories
    // Without a category field the other two boxes are blank, not 0, so the zeros left by Units
    // must be cleared.
    QCOMPARE(masterBoxes(dlg), (QStringList{"3", "", ""}));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Each broken master must give one message and leave the figures of Items standing. Odd is the
// telling case: its table can be counted and only the category field fails, so no box may change
// before all figures are in.
void TstCompStat::masterErrorsKeepTheBoxes()
{
    dlgCompStat dlg;
    dlg.show();
    choose(dlg.cmbMasters, QStringLiteral("Items"));
    for (const char* caption : {"Brands", "Colours", "Odd"}) {
        env_->sink().clear();
        choose(dlg.cmbMasters, QString::fromLatin1(caption));
        QCOMPARE(env_->sink().boxes.size(), 1);
        QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
        QCOMPARE(masterBoxes(dlg), (QStringList{"4", "2", "2"}));
    }
}

void TstCompStat::documentsWithoutHeaders()
{
    dlgCompStat dlg;
    dlg.show();
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(dlg.ListDocs->rowCount(), 3);
    for (int r = 0; r < 3; ++r) QCOMPARE(dlg.ListDocs->item(r, 1)->text(), QStringLiteral("0"));
    choose(dlg.cmbDocuments, QStringLiteral("Payment"));
    QCOMPARE(dlg.txtDocEntries->text(), QStringLiteral("0"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstCompStat::documentCounts()
{
    // OLD belongs to no document type, so it must not show up as a row of the list.
    DbAdmin::executeDdl(c_, QStringLiteral(
        "INSERT INTO TAB_DocHdr (TABSrNo, DocSName, DocNo) VALUES (1, 'II', '1');"
        "INSERT INTO TAB_DocHdr (TABSrNo, DocSName, DocNo) VALUES (2, 'II', '2');"
        "INSERT INTO TAB_DocHdr (TABSrNo, DocSName, DocNo) VALUES (3, 'PAY', '1');"
        "INSERT INTO TAB_DocHdr (TABSrNo, DocSName, DocNo) VALUES (4, 'OLD', '1')"));
    dlgCompStat dlg;
    dlg.show();
    QCOMPARE(dlg.ListDocs->horizontalHeaderItem(0)->text(), QStringLiteral("Document Name"));
    QCOMPARE(dlg.ListDocs->horizontalHeaderItem(1)->text(), QStringLiteral("Total Entries"));
    QStringList got;
    for (int r = 0; r < dlg.ListDocs->rowCount(); ++r)
        got << dlg.ListDocs->item(r, 0)->text() + u'=' + dlg.ListDocs->item(r, 1)->text();
    QCOMPARE(got, (QStringList{"Sales Invoice=2", "Payment=1", "Quotation=0"}));
    QVERIFY(dlg.ListDocs->item(0, 1)->textAlignment() & Qt::AlignRight);
    QCOMPARE(dlg.cmbDocuments->count(), 3);
    QCOMPARE(dlg.cmbDocuments->itemData(1).toString(), QStringLiteral("PAY"));
    choose(dlg.cmbDocuments, QStringLiteral("Sales Invoice"));
    QCOMPARE(dlg.txtDocEntries->text(), QStringLiteral("2"));
    choose(dlg.cmbDocuments, QStringLiteral("Quotation"));
    QCOMPARE(dlg.txtDocEntries->text(), QStringLiteral("0"));
}

// Pins the order of the fill: company details and users, then masters, then documents. With MSTMST
// gone the masters fail, what was filled earlier stays, and the documents are not reached, so
// there is a single message.
void TstCompStat::failingQueryStopsTheFill()
{
    c_.exec(QStringLiteral("DROP TABLE MSTMST"));
    dlgCompStat dlg;
    dlg.show();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QCOMPARE(dlg.txtCompName->text(), QStringLiteral("Ravi's Traders (RT)"));
    QCOMPARE(dlg.txtUsers->text(), QStringLiteral("2"));
    QCOMPARE(dlg.cmbMasters->count(), 0);
    QCOMPARE(dlg.ListDocs->rowCount(), 0);
}

void TstCompStat::tabKeysWrap()
{
    dlgCompStat dlg;
    dlg.show();
    QCOMPARE(dlg.TabStat->currentIndex(), 0);
    // Ctrl+Shift+Tab normally arrives as Backtab. Stepping back from tab 0 wraps to 2 and puts the
    // focus on the tab bar.
    QTest::keyClick(dlg.cmdClose, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dlg.TabStat->currentIndex(), 2);
    QCOMPARE(dlg.focusWidget(), static_cast<QWidget*>(dlg.TabStat->tabBar()));
    QTest::keyClick(dlg.txtFYStart, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(dlg.TabStat->currentIndex(), 0);
    // A plain text edit takes Tab as text by default, so Ctrl+Tab is tried from one as well.
    QTest::keyClick(dlg.txtAddress, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(dlg.TabStat->currentIndex(), 1);
    QTest::keyClick(dlg.cmbMasters, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(dlg.TabStat->currentIndex(), 2);
    QTest::keyClick(dlg.TabStat->tabBar(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(dlg.TabStat->currentIndex(), 1);
    // A plain Tab moves the focus, not the tab.
    QTest::keyClick(dlg.cmbMasters, Qt::Key_Tab);
    QCOMPARE(dlg.TabStat->currentIndex(), 1);
}

// Equal cache keys mean that the icons share the same image data, not just that they look alike.
// The dialog is not shown, so its icons must be set during construction.
void TstCompStat::tabImages()
{
    MDIMain main;
    dlgCompStat dlg;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(dlg.TabStat->tabIcon(i).cacheKey(), main.ilsIcons().at(i).cacheKey());
}

QTEST_MAIN(TstCompStat)
#include "tst_compstat.moc"
