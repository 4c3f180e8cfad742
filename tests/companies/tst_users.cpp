/*
 * Tests user administration: the list frmUsers, the rights editor dlgUserGrants and the functions
 * beneath them. The system database holds users, company rights (CompGrant) and year access
 * (COMPUSRS); the MODUSRS table of a year holds three-character grant codes for modules (MenuType
 * 0) and menu items. init() signs in user 1 and installs a runner that plays the steps a test put
 * in grants_; other tests hold the editor themselves through editor(). Results are compared as
 * text from rows() and systemRows(), with years read over connections of their own.
 */
#include "ClsDSN.h"
#include "CompanyConnection.h"
#include "CompanyDialogs.h"
#include "FinancialYears.h"
#include "Locks.h"
#include "NewCompanyYear.h"
#include "Paths.h"
#include "Settings.h"
#include "MDIMain.h"
#include "PasswordHash.h"
#include "RunState.h"
#include "Session.h"
#include "SignInCatalogue.h"
#include "ShellDialogs.h"
#include "ShellLogic.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Users.h"
#include "YearTemplate.h"
#include "dlgUserGrants.h"
#include "frmUsers.h"

#include <QSysInfo>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QSqlRecord>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace ovik;
using namespace ovik::companies;

namespace {

// MODUSRS values are UserID, MODID, MenuType, MenuNo, GrantCode. A module's own row has MODID and
// MenuType 0 and the module number in MenuNo, so (1, 0, 0, 2, '111') grants module 2 to user 1.
// That user also holds item 1 of type 1 in module 1; user 2 starts without any row.
const char* const kCatalogueRows =
    "INSERT INTO COMP (C_SName, C_Name) VALUES ('ABC', 'ABC Traders');"
    "INSERT INTO USRS (UserID, UserName, CompGrant, Version) VALUES (1, 'Admin', '111111111', 1);"
    "INSERT INTO USRS (UserID, UserName, CompGrant, Version) VALUES (2, 'User', '000000000', 1);"
    "INSERT INTO MODUSRS VALUES (1, 0, 0, 1, '111');"
    "INSERT INTO MODUSRS VALUES (1, 0, 0, 2, '111');"
    "INSERT INTO MODUSRS VALUES (1, 1, 1, 1, '111')";

// Turns a result into one text that can be compared whole: cells joined with "|", rows with ";",
// as in "1|000;2|000". NULL is written out so that it differs from an empty text, and no rows give
// an empty string. The query needs an ORDER BY for the text to be stable.
QString rows(const DbConn& c, const QString& sql)
{
    QSqlQuery q = c.exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cells.join(u'|');
    }
    return out.join(u';');
}

// Looks a row up by the caption in column 1, since its position depends on what the catalogue
// offers. A cell that was not set has a null item and is passed over; -1 means not found.
int rowOf(QTableWidget* t, const QString& caption)
{
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 1) && t->item(r, 1)->text() == caption) return r;
    return -1;
}

// Reads the tick columns 2 to 4 as a grant code, where any text in a cell counts as a tick: ticks
// in columns 2 and 4 give "101".
QString codeOf(QTableWidget* t, int row)
{
    QString s;
    for (int c = 2; c <= 4; ++c) s += t->item(row, c) && !t->item(row, c)->text().isEmpty() ? u'1' : u'0';
    return s;
}

}  // namespace

class TstUsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newUserSignsInWithTheGrantedMenus();
    void usersListOpensOnceAndEdits();
    void editingOneselfRefreshesTheCompanyMenu();
    void compGrantRoundTrip_data();
    void compGrantRoundTrip();
    void yearAccess_data();
    void yearAccess();
    void marksOfAnotherYearAreNotStored();
    void gridShowsAndStoresCodes_data();
    void gridShowsAndStoresCodes();
    void gridToggles();
    void emptyCatalogueTabEmptiesTheGroup();
    void ticksOfEveryTabModuleAndYearAreStored();
    void resetDropsTheTicksOfEveryTab();
    void failingUpdateClaimsNoSuccess_data();
    void failingUpdateClaimsNoSuccess();
    void updateRefusals_data();
    void updateRefusals();
    void lockedRecordsRefuseNewAndEdit();
    void deleteRefusals();
    void newIds();
    void failingYearStatementStoresNothing();
    void companyStateIsLeftAsItWas_data();
    void companyStateIsLeftAsItWas();
    void deleteRemovesTheUserEverywhere();
    void deleteStopsOnAnUnreachableYear();
    void missingNameIndexIsAdded();

private:
    // A company year registered in the system database, with catalogue
    // rows and the administrator's rights in its database.
    void makeYear(qint32 fyid, const QString& sName, const QString& compName);
    DbConn openYear(qint32 fyid);
    // A year of a new company, made from the shipped template.
    qint32 templateYear(const QString& sName);
    // Toggles one cell of a tab of the grid on screen; the item's id.
    static qint32 tick(dlgUserGrants& g, int tab, int row, int column);
    // The test owns the editor, which goes when the pointer does.
    std::unique_ptr<dlgUserGrants> editor(qint32 userId, bool add = false);
    QString systemRows();

    // Has to outlive main_: cleanup() releases the window first, and members are destroyed in
    // reverse order of declaration.
    std::unique_ptr<test::TestEnv> env_;
    std::unique_ptr<MDIMain> main_;
    // Steps the runner plays in the rights editor before it clicks Close. If empty, the editor is
    // just opened and closed. It must be set before the click that opens the editor, because it
    // runs within that click.
    std::function<void(dlgUserGrants&)> grants_;
    // Typed into the next frmLogin; a test changes them to come back as another user.
    QString loginUser_ = QStringLiteral("Admin"), loginPassword_ = QStringLiteral("secret1");
    // Captions the last frmLogin and dlgSelModule had on offer.
    QStringList loginYears_, modules_;
    // Counts editors that came through the runner. Those made by editor() are shown directly and
    // are not counted.
    int editorsRun_ = 0;
};

void TstUsers::init()
{
    env_ = std::make_unique<test::TestEnv>();
    SystemDb::ensureDatabase(test::server());
    SystemDb::createDataSource();
    SystemDb::openSystemConnection();
    // Record locking is on for these tests; newIds() turns it off for its second half.
    rs().MultiUserLock = true;
    // The users have to be stored before ReadUser() below can find user 1.
    shell::SeedFirstUsers(cnSystem(), QStringLiteral("secret1"));
    // modData and the session each keep the signed-in user, so both are set to the administrator.
    modData::SetStstUser(QStringLiteral("Admin"), 1);
    shell::Session::instance().signIn(shell::ReadUser(cnSystem(), 1));
    registerWindows();
    // The test object is the same for all tests, so what the last one left in these members is put
    // back.
    grants_ = {};
    editorsRun_ = 0;
    loginUser_ = QStringLiteral("Admin");
    loginPassword_ = QStringLiteral("secret1");
    shell::setDialogRunner([this](QDialog& d) -> int {
        d.show();
        if (auto* g = qobject_cast<dlgUserGrants*>(&d)) {
            ++editorsRun_;
            // A QVERIFY that fails in here leaves just this lambda, so Close is still clicked and
            // the editor does not stay open.
            if (grants_) grants_(*g);
            g->cmdClose->click();
        } else if (auto* l = qobject_cast<frmLogin*>(&d)) {
            QTest::keyClicks(l->txtUserName, loginUser_);
            QTest::keyClicks(l->txtPassword, loginPassword_);
            l->dtpWorkDate->setDate(QDate(2026, 6, 15));
            l->cmdOK->click();
            // Read after the first OK, because the years are listed once the name and password are
            // accepted.
            loginYears_.clear();
            for (int i = 0; i < l->lstYears->count(); ++i) loginYears_ << l->lstYears->item(i)->text();
            // A second OK takes the year on offer. A dialog that is still open after that is
            // rejected, so the runner does not return with it open.
            if (l->isVisible() && l->signedIn()) l->cmdOK->click();
            if (l->isVisible()) l->reject();
        } else if (auto* m = qobject_cast<dlgSelModule*>(&d)) {
            modules_.clear();
            for (int i = 0; i < m->lstModules->count(); ++i) modules_ << m->lstModules->item(i)->text();
            m->lstModules->setCurrentRow(0);
            m->cmdOK->click();
        } else {
            d.reject();
        }
        return d.result();
    });
}

void TstUsers::cleanup()
{
    // Some tests open the list without a main window, so it is not left to main_ to delete it.
    // Where no list is open, deleting null does nothing.
    delete frmUsers::current();
    main_.reset();
    shell::setDialogRunner({});
    // Registry and session belong to the process and would pass on to the next test.
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    env_.reset();
}

void TstUsers::makeYear(qint32 fyid, const QString& sName, const QString& compName)
{
    const DbConn sys = cnSystem();
    // COMP has one row for a company and COMPFY one for a year, so a second year under the same
    // short name reuses the company row.
    if (!sys.scalar(QStringLiteral("SELECT 1 FROM COMP WHERE CompSName = ?"), {sName}).isValid())
        sys.exec(QStringLiteral("INSERT INTO COMP VALUES (?, ?)"), {sName, compName});
    sys.exec(QStringLiteral("INSERT INTO COMPFY VALUES (?, ?, '2026-04-01', '2027-03-31', 0, '', 1, 1, 0)"), {fyid, sName});
    // Gives user 1 access to the year and marks it as that user's default.
    sys.exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (?, 1, 1)"), {fyid});
    const QString conn = QStringLiteral("setup%1").arg(fyid);
    // Year 1 lives in "DB1", the name that yearDatabase() and DeleteUser() report.
    DbConn y = env_->createYearDatabase(QStringLiteral("DB") + QString::number(fyid), conn);
    DbAdmin::executeDdl(y, QString::fromLatin1(kCatalogueRows));
    test::signInCatalogue(y);
    // Closed so that no connection is left on the year when a test opens, damages or replaces its
    // database.
    closeConnection(conn);
}

DbConn TstUsers::openYear(qint32 fyid)
{
    // The name is "check1" for year 1. It is separate from the editor's connection, and tests
    // close it by this name before they damage a year.
    return openConnection(QStringLiteral("check%1").arg(fyid), YearConnection(cnSystem(), fyid));
}

qint32 TstUsers::templateYear(const QString& sName)
{
    YearTemplate::installShippedFiles();
    // The id is given out here and not chosen by the caller, so tests build node keys such as
    // "M1A" plus the id from the returned number.
    return test::makeYear(test::newCompanyDetails(sName, sName + QStringLiteral(" Traders")), false);
}

qint32 TstUsers::tick(dlgUserGrants& g, int tab, int row, int column)
{
    // The tab comes first, as it decides which items the grid holds; mshRoles_Click() then acts on
    // the current cell. Columns 2, 3 and 4 are the first, second and third character of the code.
    // A second call for the same cell takes the tick away again.
    g.TabStrip->setCurrentIndex(tab);
    g.mshRoles->setCurrentCell(row, column);
    g.mshRoles_Click();
    return g.mshRoles->item(row, 0) ? g.mshRoles->item(row, 0)->text().toInt() : 0;
}

std::unique_ptr<dlgUserGrants> TstUsers::editor(qint32 userId, bool add)
{
    auto d = std::make_unique<dlgUserGrants>();
    // Mode and user are set before show(), so the dialog has them when it first appears. Neither
    // the list nor the runner takes part, which lets a test look at the editor between its clicks.
    d->flgAdd = add;
    d->strMSTSrNo = userId;
    d->show();
    return d;
}

QString TstUsers::systemRows()
{
    // Users and year access as one text with "#" between the two parts. Equal texts before and
    // after a step mean that it stored nothing in these tables.
    return rows(cnSystem(), QStringLiteral("SELECT UserID, UserName, Password, CompGrant, Version FROM USRS ORDER BY UserID")) +
           u'#' + rows(cnSystem(), QStringLiteral("SELECT FYID, UserID, DefComp FROM COMPUSRS ORDER BY FYID, UserID"));
}

void TstUsers::newUserSignsInWithTheGrantedMenus()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    makeYear(2, QStringLiteral("XYZ"), QStringLiteral("XYZ Stores"));
    main_ = std::make_unique<MDIMain>();
    QVERIFY(main_->signIn());
    QVERIFY(main_->action(QStringLiteral("mnuUsers"))->isEnabled());
    main_->action(QStringLiteral("mnuUsers"))->trigger();
    frmUsers* list = frmUsers::current();
    QVERIFY(list);
    QCOMPARE(list->ListVals->rowCount(), 2);

    // Played by the runner while list->cmdNew->click() is still running below.
    grants_ = [](dlgUserGrants& g) {
        QTest::keyClicks(g.txtUserName, QStringLiteral("Clerk"));
        QTest::keyClicks(g.txtPassword, QStringLiteral("clerk-pw"));
        g.chkImport->setChecked(true);
        // Node keys: "A1" is year 1 and "M2A1" is module 2 in year 1.
        g.node(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
        QTreeWidgetItem* inventory = g.node(QStringLiteral("M2A1"));
        QCOMPARE(inventory->text(0), QStringLiteral("Inventory"));
        inventory->setCheckState(0, Qt::Checked);
        // The grid shows the items of the current node, so the module has to be current before its
        // items are ticked.
        g.TreeComps->setCurrentItem(inventory);
        const int groups = rowOf(g.mshRoles, QStringLiteral("&Groups"));
        QVERIFY(groups >= 0);
        g.mshRoles->setCurrentCell(groups, 2);
        g.mshRoles_Click();
        // The first Update creates the user and the one further down changes the same user from
        // another tab, so there are two messages but one new row in the list.
        g.cmdUpdate->click();
        g.TabStrip->setCurrentIndex(1);
        const int items = rowOf(g.mshRoles, QStringLiteral("Items"));
        QVERIFY(items >= 0);
        g.mshRoles->setCurrentCell(items, 3);
        g.mshRoles_Click();
        g.cmdUpdate->click();
    };
    env_->sink().clear();
    list->cmdNew->click();
    QCOMPARE(editorsRun_, 1);
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("User Roles Updated"));
    QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("User Roles."));
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Information);
    QCOMPARE(list->ListVals->rowCount(), 3);
    QCOMPARE(list->ListVals->item(2, 1)->text(), QStringLiteral("Clerk"));
    // Follows the seeded users 1 and 2.
    const qint32 clerk = list->ListVals->item(2, 0)->text().toInt();
    QCOMPARE(clerk, 3);
    QSqlQuery u = cnSystem().exec(QStringLiteral("SELECT Password, CompGrant, Version FROM USRS WHERE UserID = 3"));
    QVERIFY(u.next());
    QVERIFY(PasswordHash::isHash(u.value(0).toString()));
    QVERIFY(PasswordHash::verify(u.value(0).toString(), QStringLiteral("clerk-pw")));
    // Import is the eighth of the nine rights, so ticking it alone sets the eighth character.
    QCOMPARE(u.value(1).toString(), QStringLiteral("000000010"));
    QCOMPARE(u.value(2).toInt(), 1);
    // The record lock and the reserved id are both given back once the editor has closed.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);

    // Signed in as the clerk, in another case: exactly what was granted.
    loginUser_ = QStringLiteral("clerk");
    loginPassword_ = QStringLiteral("clerk-pw");
    // logOff() runs a new sign-in, which the runner answers with the clerk's name and password.
    QVERIFY(main_->logOff());
    QCOMPARE(shell::Session::instance().user().id, clerk);
    // Year 2 was not ticked for the clerk, so it is not on offer.
    QCOMPARE(loginYears_.size(), 1);
    QVERIFY(loginYears_[0].startsWith(QStringLiteral("ABC Traders")));
    QCOMPARE(modules_, QStringList{QStringLiteral("Inventory")});
    QCOMPARE(modData::GetStstModule().ModName, QStringLiteral("Inventory"));
    // One tick in any column is enough to show an item: &Groups was stored as "100" and Items as
    // "010".
    for (const char* shown : {"mnuImport", "mnuGroups", "mnuItems"})
        QVERIFY2(main_->action(QString::fromLatin1(shown))->isVisible(), shown);
    for (const char* hidden : {"mnuCompNew", "mnuCompModify", "mnuCompanyDetails", "mnuCompStat", "mnuCompDelete", "mnuUsers",
                               "mnuBackup", "mnuRestore", "mnuUpdate", "mnuExport", "mnuRepair", "mnuExciseSlabs",
                               "mnuCosting", "mnuUnits", "mnuCustomers", "mnuTransList", "mnuAllReports"})
        QVERIFY2(!main_->action(QString::fromLatin1(hidden))->isVisible(), hidden);
    QVERIFY(main_->menu(QStringLiteral("mnuAdmin"))->menuAction()->isVisible());
    QVERIFY(main_->menu(QStringLiteral("mnuMasters"))->menuAction()->isVisible());
    for (const char* menu : {"mnuSystem", "mnuTrans", "mnuReports"})
        QVERIFY2(!main_->menu(QString::fromLatin1(menu))->menuAction()->isVisible(), menu);
    // findChildren() gives every action of this name, since the object name is not unique.
    for (QAction* a : main_->findChildren<QAction*>(QStringLiteral("mnuShowMst"))) QVERIFY(!a->isVisible());
}

void TstUsers::usersListOpensOnceAndEdits()
{
    main_ = std::make_unique<MDIMain>();
    QVERIFY(main_->signIn());
    main_->mnuUsers_Click();
    frmUsers* list = frmUsers::current();
    QVERIFY(list);
    // The list is placed inside an MDI sub-window, which is its parent widget.
    auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), main_->mdiArea());
    QVERIFY(sub->isMaximized());
    QCOMPARE(list->windowTitle(), QStringLiteral("Users"));
    QVERIFY(list->ListVals->isColumnHidden(0));
    QCOMPARE(list->ListVals->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
    // A second use only brings it forward.
    cnSystem().exec(QStringLiteral("INSERT INTO USRS (UserID, UserName, CompGrant, Version) VALUES (5, 'Later', '0', 1)"));
    main_->mnuUsers_Click();
    QCOMPARE(frmUsers::current(), list);
    QCOMPARE(main_->mdiArea()->subWindowList().size(), 1);
    // User 5 was added to the table while the list was open, so two rows show that the second use
    // did not reload it.
    QCOMPARE(list->ListVals->rowCount(), 2);

    // Enter and a double-click edit; other keys do nothing. An edit that
    // keeps the name does not reload.
    list->ListVals->setCurrentCell(1, 1);
    QTest::keyClick(list->ListVals, Qt::Key_A);
    QCOMPARE(editorsRun_, 0);
    QTest::keyClick(list->ListVals, Qt::Key_Return);
    QCOMPARE(editorsRun_, 1);
    // Still without user 5: the runner closed the editor with nothing changed.
    QCOMPARE(list->ListVals->rowCount(), 2);
    grants_ = [](dlgUserGrants& g) {
        QCOMPARE(g.txtUserName->text(), QStringLiteral("User"));
        QVERIFY(g.txtPassword->text().isEmpty());
        g.txtUserName->setText(QStringLiteral("Store Keeper"));
        g.cmdUpdate->click();
    };
    list->ListVals->setCurrentCell(1, 1);
    // Emits the grid's signal directly instead of aiming a mouse double-click at a cell.
    emit list->ListVals->cellDoubleClicked(1, 1);
    QCOMPARE(editorsRun_, 2);
    QCOMPARE(list->ListVals->rowCount(), 3);  // renamed: reloaded
    QCOMPARE(list->ListVals->item(1, 1)->text(), QStringLiteral("Store Keeper"));
    // The password stayed as it was (none).
    QVERIFY(cnSystem().scalar(QStringLiteral("SELECT Password FROM USRS WHERE UserID = 2")).isNull());

    list->cmdClose->click();
    // The window may go away in the event loop and not within the click, so the check waits for
    // it.
    QTRY_VERIFY(!frmUsers::current());
    // An empty list: Edit does nothing.
    cnSystem().exec(QStringLiteral("DELETE FROM USRS"));
    main_->mnuUsers_Click();
    QCOMPARE(frmUsers::current()->ListVals->rowCount(), 0);
    frmUsers::current()->cmdEdit->click();
    // The count is still that of the two edits above, so no editor was opened.
    QCOMPARE(editorsRun_, 2);
}

void TstUsers::editingOneselfRefreshesTheCompanyMenu()
{
    main_ = std::make_unique<MDIMain>();
    QVERIFY(main_->signIn());
    QVERIFY(main_->action(QStringLiteral("mnuCompNew"))->isVisible());
    auto g = editor(1);
    // New is the first character of CompGrant, so "111111111" becomes "011111111". As user 1 is
    // also the one signed in, the menu has to follow without a new sign-in.
    g->chkNew->setChecked(false);
    g->cmdUpdate->click();
    QCOMPARE(shell::Session::instance().user().compGrant, QStringLiteral("011111111"));
    QVERIFY(!main_->action(QStringLiteral("mnuCompNew"))->isVisible());
    QVERIFY(main_->action(QStringLiteral("mnuUsers"))->isVisible());
}

void TstUsers::compGrantRoundTrip_data()
{
    QTest::addColumn<QString>("stored");  // "NULL" for NULL
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("after");
    // The zero in front has to survive, so the value must be handled as text and not as a number.
    QTest::newRow("leading zero") << "011111111" << "011111111" << "011111111";
    QTest::newRow("nothing") << "000000000" << "000000000" << "000000000";
    QTest::newRow("NULL") << "NULL" << "000000000" << "000000000";
    // Missing characters count as 0 and are filled in when stored: "1011" ticks New, Delete and
    // User Roles and comes back as "101100000".
    QTest::newRow("shorter text") << "1011" << "101100000" << "101100000";
}

void TstUsers::compGrantRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, boxes);
    QFETCH(QString, after);
    // A QVariant made from a type alone is a null of that type and is bound as SQL NULL, which
    // differs from storing an empty text.
    cnSystem().exec(QStringLiteral("UPDATE USRS SET CompGrant = ? WHERE UserID = 2"),
                    {stored == u"NULL" ? QVariant(QMetaType::fromType<QString>()) : QVariant(stored)});
    auto g = editor(2);
    QString shown;
    // The boxes are listed in the order of the characters in CompGrant, so the text built here can
    // be compared with the stored one.
    for (QCheckBox* c : {g->chkNew, g->chkModify, g->chkDelete, g->chkUserRoles, g->chkBackup, g->chkRestore, g->chkUpdate,
                         g->chkImport, g->chkExport})
        shown += c->isChecked() ? u'1' : u'0';
    QCOMPARE(shown, boxes);
    QCOMPARE(g->TreeComps->topLevelItemCount(), 0);
    // No year at all: the system part is stored all the same.
    g->cmdUpdate->click();
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT CompGrant FROM USRS WHERE UserID = 2")).toString(), after);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstUsers::yearAccess_data()
{
    QTest::addColumn<int>("before");  // -1: no row, else its DefComp
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("after");
    // A row added for a newly ticked year gets DefComp 0. The next two rows show that a DefComp
    // already stored is left alone.
    QTest::newRow("no row, checked") << -1 << true << 0;
    QTest::newRow("default year kept") << 1 << true << 1;
    QTest::newRow("other year kept") << 0 << true << 0;
    // Clearing the tick removes the row, even that of the default year.
    QTest::newRow("withdrawn") << 1 << false << -1;
    QTest::newRow("no row, unchecked") << -1 << false << -1;
}

void TstUsers::yearAccess()
{
    QFETCH(int, before);
    QFETCH(bool, checked);
    QFETCH(int, after);
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    // -1 leaves user 2 without a row for the year.
    if (before >= 0) cnSystem().exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (1, 2, ?)"), {before});
    auto g = editor(2);
    QTreeWidgetItem* year = g->node(QStringLiteral("A1"));
    QCOMPARE(year->text(0), QStringLiteral("ABC Traders  (4/2026 To 3/2027)"));
    // The tick tells whether a row exists, not what its DefComp is: a 0 is shown ticked as well.
    QCOMPARE(year->checkState(0) == Qt::Checked, before >= 0);
    QCOMPARE(g->TreeComps->currentItem(), year);
    year->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    g->cmdUpdate->click();
    QVERIFY(env_->sink().boxes.isEmpty());  // a year node selected: no message
    // scalar() gives an invalid value when there is no row, which is turned into the -1 used by
    // the data table.
    const QVariant def = cnSystem().scalar(QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = 1 AND UserID = 2"));
    QCOMPARE(def.isValid() ? def.toInt() : -1, after);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPUSRS WHERE UserID = 2")).toInt(), after >= 0 ? 1 : 0);
    // The sign-in must offer the year exactly when the row exists.
    QCOMPARE(shell::UserYears(cnSystem(), 2).size(), after >= 0 ? 1 : 0);
    // The module rows of the year in focus were written, in tree order.
    DbConn y = openYear(1);
    // Neither module was ticked, so both get a row with "000" instead of none.
    QCOMPARE(rows(y, QStringLiteral("SELECT MenuNo, GrantCode FROM MODUSRS WHERE UserID = 2 AND MenuType = 0 ORDER BY MenuNo")),
             QStringLiteral("1|000;2|000"));
}

void TstUsers::marksOfAnotherYearAreNotStored()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    makeYear(2, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    const QString before = systemRows();
    auto g = editor(1);
    QCOMPARE(g->TreeComps->topLevelItemCount(), 2);
    // Takes user 1's access and a module mark away in year 2, which is then left for year 1.
    g->node(QStringLiteral("A2"))->setCheckState(0, Qt::Unchecked);
    g->node(QStringLiteral("M1A2"))->setCheckState(0, Qt::Unchecked);
    // The selected node sets the year in focus. Update goes by that year, so the marks cleared in
    // year 2 must have no effect.
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    QCOMPARE(g->yearDatabase(), QStringLiteral("DB1"));
    g->cmdUpdate->click();
    QCOMPARE(systemRows(), before);
    DbConn y2 = openYear(2);
    QCOMPARE(rows(y2, QStringLiteral("SELECT MenuNo, GrantCode FROM MODUSRS WHERE UserID = 1 AND MenuType = 0 ORDER BY MenuNo")),
             QStringLiteral("1|111;2|111"));
}

void TstUsers::gridShowsAndStoresCodes_data()
{
    QTest::addColumn<QString>("code");  // "NULL", "none" for no row
    QTest::addColumn<QString>("shown");
    QTest::newRow("no row") << "none" << "000";
    QTest::newRow("NULL") << "NULL" << "000";
    QTest::newRow("empty") << "" << "000";
    QTest::newRow("101") << "101" << "101";
    // A missing character reads as no tick and the full three are written back, so "1" is stored
    // as "100".
    QTest::newRow("one character") << "1" << "100";
    QTest::newRow("all") << "111" << "111";
}

void TstUsers::gridShowsAndStoresCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, shown);
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    {
        DbConn y = openYear(1);
        // Module 1 holds a partial code and module 2 an empty one, to show that a single "1" is
        // enough for the module's tick.
        y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (2, 0, 0, 1, '010')"));
        y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (2, 0, 0, 2, '000')"));
        if (code != u"none")
            y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (2, 1, 1, 4, ?)"),
                   {code == u"NULL" ? QVariant(QMetaType::fromType<QString>()) : QVariant(code)});
    }
    auto g = editor(2);
    QCOMPARE(g->node(QStringLiteral("M1A1"))->checkState(0), Qt::Checked);    // "010" holds a "1"
    QCOMPARE(g->node(QStringLiteral("M2A1"))->checkState(0), Qt::Unchecked);  // "000"
    QVERIFY(!g->node(QStringLiteral("M3A1")));                                // not enabled
    // Brings the Admin items of module 1 into the grid, as tab 0 is the one on screen.
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    QCOMPARE(g->mshRoles->rowCount(), 3);  // the enabled Admin items, by caption
    const int costing = rowOf(g->mshRoles, QStringLiteral("Costing"));
    QVERIFY(costing >= 0 && costing < rowOf(g->mshRoles, QStringLiteral("Excise Slabs")));
    QCOMPARE(g->mshRoles->item(costing, 0)->text(), QStringLiteral("4"));
    // What the grid shows here is also what Update must store, as nothing is toggled in between.
    QCOMPARE(codeOf(g->mshRoles, costing), shown);
    g->cmdUpdate->click();
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("User Roles Updated"));
    DbConn y = openYear(1);
    // Update writes a row for each item in the grid, unticked ones included: items 1 and 2 had no
    // row before and get "000".
    QCOMPARE(rows(y, QStringLiteral("SELECT MenuNo, GrantCode FROM MODUSRS WHERE UserID = 2 AND MODID = 1 AND MenuType = 1 "
                                    "ORDER BY MenuNo")),
             QStringLiteral("1|000;2|000;4|") + shown);
    // A ticked module is written as "111" whatever it held before; module 1 came in as "010".
    QCOMPARE(rows(y, QStringLiteral("SELECT MenuNo, GrantCode FROM MODUSRS WHERE UserID = 2 AND MenuType = 0 ORDER BY MenuNo")),
             QStringLiteral("1|111;2|000"));
}

void TstUsers::gridToggles()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    auto g = editor(1);
    // A year node selected: the grid is empty and clicks change nothing.
    QCOMPARE(g->TreeComps->currentItem(), g->node(QStringLiteral("A1")));
    g->mshRoles->setCurrentCell(0, 2);
    g->mshRoles_Click();
    // A cell that was not set has a null item, so both null and an empty text count as no tick.
    QVERIFY(!g->mshRoles->item(0, 2) || g->mshRoles->item(0, 2)->text().isEmpty());

    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    const int groups = rowOf(g->mshRoles, QStringLiteral("&Groups"));
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("111"));
    // Columns 0 and 1 do not toggle; space toggles like a click.
    g->mshRoles->setCurrentCell(groups, 1);
    g->mshRoles_Click();
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("111"));
    // Column 3 is the second character, so "111" becomes "101".
    g->mshRoles->setCurrentCell(groups, 3);
    QTest::keyClick(g->mshRoles, Qt::Key_Space);
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("101"));
    // Two clicks on the same cell cancel out.
    g->mshRoles_Click();
    g->mshRoles_Click();
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("101"));
    // Another tab, another module or the year node keep the toggles; Reset
    // brings back what is stored.
    g->TabStrip->setCurrentIndex(1);
    // Menu types count from 1 and tabs from 0, so tab 1 shows type 2.
    QCOMPARE(g->menuTypeOnScreen(), 2);
    g->TabStrip->setCurrentIndex(0);
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("101"));
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M2A1")));
    // The same row under module 2 has its own code; the pending "101" belongs to module 1.
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("000"));
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("A1")));
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("101"));
    g->cmdReset->click();
    QCOMPARE(codeOf(g->mshRoles, groups), QStringLiteral("111"));
    // Close stores nothing and asks nothing.
    g->mshRoles->setCurrentCell(groups, 2);
    g->mshRoles_Click();
    g->cmdClose->click();
    QVERIFY(env_->sink().boxes.isEmpty());
    // User 1 has a single row of type 1 in this year, so the query needs no item number.
    DbConn y = openYear(1);
    QCOMPARE(y.scalar(QStringLiteral("SELECT GrantCode FROM MODUSRS WHERE UserID = 1 AND MODID = 1 AND MenuType = 1")).toString(),
             QStringLiteral("111"));
}

void TstUsers::emptyCatalogueTabEmptiesTheGroup()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    {
        DbConn y = openYear(1);
        // A grant for report 7 of module 1, which the catalogue will not offer in the grid.
        y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (1, 1, 5, 7, '111')"));
    }
    auto g = editor(1);
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    const int rowsBefore = g->mshRoles->rowCount();
    // The report has no CallFrom, so the Reports tab offers nothing.
    g->TabStrip->setCurrentIndex(4);
    QCOMPARE(g->menuTypeOnScreen(), 5);
    // The rows stay and just their texts are emptied, so the captions are checked and not the
    // number of rows.
    QCOMPARE(g->mshRoles->rowCount(), rowsBefore);
    for (int r = 0; r < g->mshRoles->rowCount(); ++r) QVERIFY(!g->mshRoles->item(r, 1) || g->mshRoles->item(r, 1)->text().isEmpty());
    g->cmdUpdate->click();
    DbConn y = openYear(1);
    // Update replaces the group on screen with what the grid holds. That is nothing here, so the
    // stored row of type 5 goes.
    QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 1 AND MenuType = 5")).toInt(), 0);
    // Type 1 was shown but not toggled, and its single row is left alone. Writing that tab would
    // have made a row for each item in it.
    QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 1 AND MenuType = 1")).toInt(), 1);
}

void TstUsers::ticksOfEveryTabModuleAndYearAreStored()
{
    const qint32 a = templateYear(QStringLiteral("ABC")), b = templateYear(QStringLiteral("XYZ"));
    // Key parts are built from the returned ids, since templateYear() decides the numbers.
    const QString yearA = QStringLiteral("A%1").arg(a), m1 = QStringLiteral("M1") + yearA, m2 = QStringLiteral("M2") + yearA;
    auto g = editor(2);
    g->node(yearA)->setCheckState(0, Qt::Checked);
    g->node(m1)->setCheckState(0, Qt::Checked);
    g->node(m2)->setCheckState(0, Qt::Checked);
    g->TreeComps->setCurrentItem(g->node(m1));
    // Tab 1 is menu type 2 and column 2 the first character, so this tick must be stored as "100"
    // under type 2; tab 3 in the next line is type 4. The returned ids are needed for the queries
    // below.
    const qint32 master = tick(*g, 1, 0, 2);
    const qint32 doc = tick(*g, 3, 0, 2);
    g->TabStrip->setCurrentIndex(1);
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("100"));
    g->TreeComps->setCurrentItem(g->node(m2));
    // Column 3 here and column 4 in the other year give "010" and "001", so a tick stored under
    // the wrong module or year would show by its code.
    const qint32 master2 = tick(*g, 1, 1, 3);
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A%1").arg(b)));
    const qint32 masterB = tick(*g, 1, 0, 4);
    g->TreeComps->setCurrentItem(g->node(m1));
    // Back on the first module the tick is still there, though another module and another year
    // have been on screen since.
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("100"));
    g->TabStrip->setCurrentIndex(3);
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("100"));
    // With the year node selected the pending grids are stored, and told.
    g->TreeComps->setCurrentItem(g->node(yearA));
    g->cmdUpdate->click();
    // Four pending grids in two years make one message.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("User Roles Updated"));

    // Reads one stored code for user 2; a missing row gives an empty string.
    auto code = [](const DbConn& y, qint32 mod, int type, qint32 item) {
        return y.scalar(QStringLiteral("SELECT GrantCode FROM MODUSRS WHERE UserID = 2 AND MODID = ? AND MenuType = ? "
                                       "AND MenuNo = ?"),
                        {mod, type, item})
            .toString();
    };
    DbConn ya = openYear(a), yb = openYear(b);
    QCOMPARE(code(ya, 1, 2, master), QStringLiteral("100"));
    QCOMPARE(code(ya, 1, 4, doc), QStringLiteral("100"));
    QCOMPARE(code(ya, 2, 2, master2), QStringLiteral("010"));
    QCOMPARE(code(yb, 1, 2, masterB), QStringLiteral("001"));
    // What the user then meets.
    QCOMPARE(shell::UserYears(cnSystem(), 2).size(), 1);
    QCOMPARE(shell::GrantedModules(ya, 2).size(), 2);
    const shell::ModuleMenuState accounts = shell::moduleMenuState(ya, 2, 1);
    QVERIFY(accounts.masters && accounts.transactions && !accounts.administration);
    // One master was ticked in this module, so the menu state lists one and not the whole
    // catalogue.
    QCOMPARE(accounts.masterItems.size(), 1);
    QCOMPARE(accounts.docItems.size(), 1);
    QCOMPARE(accounts.docItems[0].first, doc);
    const shell::ModuleMenuState inventory = shell::moduleMenuState(ya, 2, 2);
    QVERIFY(inventory.masters && !inventory.transactions);
    QCOMPARE(inventory.masterItems.size(), 1);
    QCOMPARE(shell::moduleMenuState(yb, 2, 1).masterItems.size(), 1);
    QVERIFY(shell::GrantedModules(yb, 2).isEmpty());  // module marks of a year not in focus
    // Stored: Reset shows the same.
    g->TreeComps->setCurrentItem(g->node(m1));
    g->cmdReset->click();
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("100"));
}

void TstUsers::resetDropsTheTicksOfEveryTab()
{
    const qint32 a = templateYear(QStringLiteral("ABC"));
    const QString m1 = QStringLiteral("M1A%1").arg(a), m2 = QStringLiteral("M2A%1").arg(a);
    auto g = editor(2);
    // Ticks are left pending in module 2 first, so that Reset is clicked with module 1 on screen
    // and has to reach further than the grid it shows.
    g->TreeComps->setCurrentItem(g->node(m2));
    tick(*g, 1, 0, 2);
    g->TreeComps->setCurrentItem(g->node(m1));
    tick(*g, 1, 0, 2);
    tick(*g, 3, 0, 3);
    g->cmdReset->click();
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("000"));
    g->TabStrip->setCurrentIndex(1);
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("000"));
    g->TreeComps->setCurrentItem(g->node(m2));
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("000"));
    g->cmdUpdate->click();
    DbConn y = openYear(a);
    // LIKE '%1%' finds a code with a tick in any position.
    QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 2 AND GrantCode LIKE '%1%'")).toInt(), 0);
    // Module 2 is on screen at Update and may be written with "000" codes. Module 1 is not, so its
    // dropped ticks must leave no row at all.
    QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 2 AND MODID = 1")).toInt(), 0);
}

void TstUsers::failingUpdateClaimsNoSuccess_data()
{
    QTest::addColumn<qint32>("fyid");
    QTest::addColumn<bool>("unreachable");  // else its MODUSRS is dropped
    QTest::newRow("year in focus") << 1 << false;
    // The year in focus is intact here and the other one fails, so what was done in the first year
    // has to be undone.
    QTest::newRow("other year") << 2 << false;
    QTest::newRow("other year unreachable") << 2 << true;
}

void TstUsers::failingUpdateClaimsNoSuccess()
{
    QFETCH(qint32, fyid);
    QFETCH(bool, unreachable);
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    makeYear(2, QStringLiteral("XYZ"), QStringLiteral("XYZ Stores"));
    const QString before = systemRows();
    QString yearBefore;
    {
        DbConn y = openYear(1);
        // Taken before the damage, to be compared with year 1 after the failed Update.
        yearBefore = rows(y, QStringLiteral("SELECT * FROM MODUSRS ORDER BY UserID, MODID, MenuType, MenuNo"));
    }
    auto g = editor(2);
    g->chkBackup->setChecked(true);
    g->node(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
    // A tick in each year makes Update write to both. Ending on M1A1 keeps year 1 in focus.
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A2")));
    tick(*g, 0, 0, 2);
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    tick(*g, 0, 0, 2);
    // Closed before the damage, so that this connection doesn't hold the year's database.
    closeConnection(QStringLiteral("check1"));
    if (!unreachable) {
        // Done after the editor has loaded, so the failure comes from Update and not from opening
        // the editor.
        openYear(fyid).exec(QStringLiteral("DROP TABLE MODUSRS"));
        closeConnection(QStringLiteral("check%1").arg(fyid));
    } else if (test::backend() == Backend::SQLite) {
        QFile year(QDir(Paths::programFolder()).filePath(Config::DatabasePrefix() + QStringLiteral("DB%1.sqlite").arg(fyid)));
        QVERIFY(year.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A block of "x" has no SQLite header, so the file exists but can't be read as a database.
        year.write(QByteArray(4096, 'x'));
    } else {
        // Points the year at an address where no server is expected to answer. COMPFY is not part
        // of systemRows(), so this change doesn't disturb the comparison below.
        cnSystem().exec(QStringLiteral("UPDATE COMPFY SET ServerName = '127.0.0.1:1' WHERE FYID = ?"), {fyid});
    }
    g->cmdUpdate->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.")));
    QVERIFY(env_->sink().boxes[0].text != QStringLiteral("User Roles Updated"));
    // The Backup right and the access to year 1 were both pending, and neither may be stored when
    // a year fails.
    QCOMPARE(systemRows(), before);
    // With fyid 1 the table itself was dropped, so there is nothing left to compare.
    if (fyid != 1) {
        DbConn y = openYear(1);
        QCOMPARE(rows(y, QStringLiteral("SELECT * FROM MODUSRS ORDER BY UserID, MODID, MenuType, MenuNo")), yearBefore);
    }
    // The ticks wait for another try.
    QVERIFY(g->isVisible());
    QCOMPARE(codeOf(g->mshRoles, 0), QStringLiteral("100"));
}

void TstUsers::updateRefusals_data()
{
    QTest::addColumn<qint32>("user");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("dropRoles");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // A name of two spaces counts as empty.
    QTest::newRow("empty name") << 2 << false << "  " << "" << false << "User Name can not be empty." << "Ovik";
    // Names are compared without regard to case, so "ADMIN" clashes with the seeded "Admin".
    QTest::newRow("duplicate in other case") << 2 << false << "ADMIN" << "" << false << "This User Name already exists."
                                             << "Dulicate Entry.";
    // A new user needs a password, whereas an existing one may leave the field empty and keep the
    // old one.
    QTest::newRow("new user without password") << 3 << true << "Clerk" << "" << false
                                               << "The password must have at least 4 characters." << "Ovik";
    QTest::newRow("three characters") << 2 << false << "User" << "abc" << false
                                      << "The password must have at least 4 characters." << "Ovik";
    // User 1 is the one seeded user who holds this right, so clearing it would leave nobody to
    // manage users.
    QTest::newRow("last holder of User Roles") << 1 << false << "Admin" << "" << true
                                               << "At least one user must keep the User Roles right." << "Ovik";
}

void TstUsers::updateRefusals()
{
    QFETCH(qint32, user);
    QFETCH(bool, add);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, dropRoles);
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    const QString before = systemRows();
    DbConn y = openYear(1);
    const QString yearBefore = rows(y, QStringLiteral("SELECT * FROM MODUSRS ORDER BY UserID, MODID, MenuType, MenuNo"));
    auto g = editor(user, add);
    g->txtUserName->setText(name);
    QTest::keyClicks(g->txtPassword, password);
    if (dropRoles) g->chkUserRoles->setChecked(false);
    // Good changes are pending along with the bad one, a year tick here and a grid tick below, to
    // show that a refusal stores none of them in either database.
    g->node(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    g->mshRoles->setCurrentCell(0, 2);
    g->mshRoles_Click();
    g->cmdUpdate->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QTEST(env_->sink().boxes[0].text, "message");
    // A box without a title is compared as "Ovik", which is what the data rows give for it.
    QTEST(env_->sink().boxes[0].title.isEmpty() ? QStringLiteral("Ovik") : env_->sink().boxes[0].title, "title");
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(systemRows(), before);
    QCOMPARE(rows(y, QStringLiteral("SELECT * FROM MODUSRS ORDER BY UserID, MODID, MenuType, MenuNo")), yearBefore);
}

void TstUsers::lockedRecordsRefuseNewAndEdit()
{
    frmUsers::open();
    frmUsers* list = frmUsers::current();
    // Own lock on the record being edited: refused like anyone's.
    QVERIFY(modData::LockSYSTab(QStringLiteral("Admin"), QStringLiteral("Users"), 2));
    // Row 1 is user 2, the record locked above.
    list->ListVals->setCurrentCell(1, 1);
    list->cmdEdit->click();
    QCOMPARE(editorsRun_, 0);
    QCOMPARE(env_->sink().boxes.value(0).title, QStringLiteral("Record Locked."));
    QVERIFY(env_->sink().boxes.value(0).text.startsWith(QStringLiteral("Admin on ") + QSysInfo::machineHostName() + QStringLiteral(" is using this record. ")));
    // New: the id it reserved is held by someone else's lock.
    QVERIFY(modData::LockSYSTab(QStringLiteral("Other"), QStringLiteral("Users"), 3));
    env_->sink().clear();
    list->cmdNew->click();
    QCOMPARE(editorsRun_, 0);
    QCOMPARE(env_->sink().boxes.value(0).title, QStringLiteral("Record Locked."));
    // New had reserved id 3, the next one after users 1 and 2, and found it locked. The refusal
    // must give the reservation back.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    // The two locks taken by the test are still there: a refused attempt removes no lock.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 2);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
    // Without the right, nothing opens.
    modData::UnLockSYSTab(QStringLiteral("Admin"), QStringLiteral("Users"), 2);
    // The 0 stands in position 4, the User Roles right.
    shell::Session::instance().signIn(shell::UserRecord{1, QStringLiteral("Admin"), QStringLiteral("111011111")});
    env_->sink().clear();
    list->cmdEdit->click();
    list->cmdDelete->click();
    QCOMPARE(editorsRun_, 0);
    // Edit and Delete are refused one after the other, so there is a message for each.
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("You do not have the rights to open this window."));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
}

void TstUsers::deleteRefusals()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    frmUsers::open();
    frmUsers* list = frmUsers::current();
    // Taken once, as none of the refusals below may change a user or a year's access.
    const QString before = systemRows();
    // Oneself.
    list->ListVals->setCurrentCell(0, 1);
    list->cmdDelete->click();
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("You can not delete the user who is signed in."));
    // The last holder of the User Roles right.
    QCOMPARE(CheckUserDelete(cnSystem(), 1, 2)->text,
             QStringLiteral("This user is the only one who may manage users and can not be deleted."));
    // The user to delete comes before the one signed in: user 1 was refused above with user 2
    // acting, while user 2 may be deleted by user 1. An empty result means no objection.
    QVERIFY(!CheckUserDelete(cnSystem(), 2, 1));
    // No to the question; then a record someone holds.
    env_->sink().clear();
    // Queued before the click, as the question is asked and answered within it.
    env_->sink().answers = {MsgResult::No};
    list->ListVals->setCurrentCell(1, 1);
    list->cmdDelete->click();
    QCOMPARE(env_->sink().boxes.value(0).text, QStringLiteral("Do you want to delete the user User?"));
    QCOMPARE(env_->sink().boxes.value(0).buttons, MsgButtons::YesNo);
    QCOMPARE(env_->sink().boxes.value(0).icon, MsgIcon::Question);
    QVERIFY(modData::LockSYSTab(QStringLiteral("Other"), QStringLiteral("Users"), 2));
    env_->sink().clear();
    list->cmdDelete->click();
    // The question comes first and the lock is tried after it, so the refusal is the second
    // message.
    QCOMPARE(env_->sink().boxes.size(), 2);
    QCOMPARE(env_->sink().boxes[1].title, QStringLiteral("Record Locked."));
    QCOMPARE(systemRows(), before);
    QCOMPARE(list->ListVals->rowCount(), 2);
}

void TstUsers::newIds()
{
    const DbConn sys = cnSystem();
    qint32 a = ReserveUserId(sys, QStringLiteral("Admin"));
    // The next id is one above the highest, here after users 1 and 2.
    QCOMPARE(a, 3);
    // Given back so that this reservation does not count in the next step.
    ReleaseUserId(sys, a);
    sys.exec(QStringLiteral("INSERT INTO USRS (UserID, UserName) VALUES (5, 'Five')"));
    // One above the highest id, 5; the free numbers 3 and 4 are not used.
    QCOMPARE(ReserveUserId(sys, QStringLiteral("Admin")), 6);
    // With locking off, a second New still gets an id of its own.
    rs().MultiUserLock = false;
    // Id 6 is reserved but not yet in USRS, so reservations count as well and the next one is 7.
    QCOMPARE(ReserveUserId(sys, QStringLiteral("Other")), 7);
    sys.exec(QStringLiteral("DELETE FROM IDRESERVE"));
    sys.exec(QStringLiteral("DELETE FROM USRS"));
    // With neither users nor reservations the numbering starts at 1.
    QCOMPARE(ReserveUserId(sys, QStringLiteral("Admin")), 1);
}

void TstUsers::failingYearStatementStoresNothing()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    const QString before = systemRows();
    auto g = editor(2);
    // A new name, a right and a year tick are pending, so the system database has something to
    // store if the failure were not noticed.
    g->txtUserName->setText(QStringLiteral("Renamed"));
    g->chkBackup->setChecked(true);
    g->node(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
    g->TreeComps->setCurrentItem(g->node(QStringLiteral("M1A1")));
    {
        DbConn y = openYear(1);
        // Dropped after the editor has loaded the grid, so that the failure happens during Update.
        y.exec(QStringLiteral("DROP TABLE MODUSRS"));
    }
    g->cmdUpdate->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].title.startsWith(QStringLiteral("Ovik 2.0 - Error No.")));
    QCOMPARE(systemRows(), before);
    // The editor stays open, so nothing the user entered is lost.
    QVERIFY(g->isVisible());
}

void TstUsers::companyStateIsLeftAsItWas_data()
{
    QTest::addColumn<bool>("companyOpen");
    QTest::newRow("no company open") << false;
    QTest::newRow("a company open") << true;
}

void TstUsers::companyStateIsLeftAsItWas()
{
    QFETCH(bool, companyOpen);
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    makeYear(2, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    if (companyOpen) {
        // Opens year 2 as the current company, while the editor will work on year 1.
        QVERIFY(modData::SetCompConnection(QStringLiteral("DB2"), test::server().server, test::backend()));
    }
    // Notes the state of the open company before the editor runs: database name, company tag, the
    // two data sources and the connection's database. Each is compared again afterwards.
    const QString db = rs().CurDBName, tag = modData::GetStstSComp();
    const bool ovik2 = ClsDSN::Exists(QStringLiteral("Ovik2")), sysDsn = ClsDSN::Exists(QStringLiteral("OvikSYS"));
    const QString company = cnCompany().isValid() ? connectionSpecOf(kCompanyConnection).database : QString();
    {
        // The editor lives in this block, so the checks after it also cover what closing and
        // destroying it do.
        auto g = editor(2);
        g->node(QStringLiteral("A1"))->setCheckState(0, Qt::Checked);
        g->TreeComps->setCurrentItem(g->node(QStringLiteral("M2A1")));
        QCOMPARE(g->yearDatabase(), QStringLiteral("DB1"));
        g->cmdUpdate->click();
        g->cmdClose->click();
    }
    QCOMPARE(rs().CurDBName, db);
    QCOMPARE(modData::GetStstSComp(), tag);
    QCOMPARE(ClsDSN::Exists(QStringLiteral("Ovik2")), ovik2);
    QCOMPARE(ClsDSN::Exists(QStringLiteral("OvikSYS")), sysDsn);
    QCOMPARE(cnCompany().isValid(), companyOpen);
    if (companyOpen) {
        QCOMPARE(connectionSpecOf(kCompanyConnection).database, company);
        // Nothing for user 2 may land in the open company, although the editor stored rights in a
        // year at the same time.
        QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 2")).toInt(), 0);
    }
    DbConn y = openYear(1);
    // Shows that Update did its work in year 1: one row for each of the two modules.
    QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 2 AND MenuType = 0")).toInt(), 2);
}

void TstUsers::deleteRemovesTheUserEverywhere()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    makeYear(2, QStringLiteral("XYZ"), QStringLiteral("XYZ Stores"));
    // User 2 gets access to both years and, in the loop, a module row and an item row in each, so
    // there is something to remove in every place.
    cnSystem().exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (1, 2, 1)"));
    cnSystem().exec(QStringLiteral("INSERT INTO COMPUSRS VALUES (2, 2, 0)"));
    for (qint32 fy : {1, 2}) {
        DbConn y = openYear(fy);
        y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (2, 0, 0, 1, '111')"));
        y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (2, 1, 2, 1, '100')"));
    }
    // A registered year whose database is gone is passed over.
    cnSystem().exec(QStringLiteral("INSERT INTO COMPFY VALUES (3, 'XYZ', '2027-04-01', '2028-03-31', 0, '', 1, 1, 0)"));
    frmUsers::open();
    frmUsers* list = frmUsers::current();
    list->ListVals->setCurrentCell(1, 1);
    list->cmdDelete->click();
    QCOMPARE(env_->sink().boxes.size(), 1);  // the question only
    QCOMPARE(list->ListVals->rowCount(), 1);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM USRS WHERE UserID = 2")).toInt(), 0);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPUSRS WHERE UserID = 2")).toInt(), 0);
    // User 1 keeps the access to years 1 and 2 that makeYear() stored.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMPUSRS WHERE UserID = 1")).toInt(), 2);
    // The lock taken for the deletion is given back.
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    for (qint32 fy : {1, 2}) {
        DbConn y = openYear(fy);
        QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 2")).toInt(), 0);
        // A year database has a USRS table of its own, and the user has to go from there too.
        QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM USRS WHERE UserID = 2")).toInt(), 0);
        // The three rows for user 1 from kCatalogueRows are untouched.
        QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 1")).toInt(), 3);
    }
}

void TstUsers::deleteStopsOnAnUnreachableYear()
{
    makeYear(1, QStringLiteral("ABC"), QStringLiteral("ABC Traders"));
    makeYear(2, QStringLiteral("XYZ"), QStringLiteral("XYZ Stores"));
    {
        DbConn y = openYear(1);
        // Gives user 2 a row in the year that can be reached, to see whether it survives.
        y.exec(QStringLiteral("INSERT INTO MODUSRS VALUES (2, 0, 0, 1, '111')"));
    }
    closeConnection(QStringLiteral("check1"));
    if (test::backend() == Backend::SQLite) {
        // A year file that is no database.
        QFile year(QDir(Paths::programFolder()).filePath(Config::DatabasePrefix() + QStringLiteral("DB2.sqlite")));
        // Opening for writing would create a missing file, so a wrong path would leave the real
        // year intact; this check rules that out.
        QVERIFY(year.exists());
        QVERIFY(year.open(QIODevice::WriteOnly | QIODevice::Truncate));
        year.write(QByteArray(4096, 'x'));
    } else {
        cnSystem().exec(QStringLiteral("UPDATE COMPFY SET ServerName = '127.0.0.1:1' WHERE FYID = 2"));
    }
    const QString before = systemRows();
    // Returns the databases that could not be reached, and a name in the list means that nothing
    // was deleted. A year whose database is gone is passed over in the test above; one that exists
    // but can't be opened stops the deletion.
    QCOMPARE(DeleteUser(cnSystem(), 2), QStringList{QStringLiteral("DB2")});
    QCOMPARE(systemRows(), before);
    DbConn y = openYear(1);
    // Year 1 could be reached, yet the user's rows are still in it: the deletion is done in all
    // the years or in none.
    QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM MODUSRS WHERE UserID = 2")).toInt(), 1);
    QCOMPARE(y.scalar(QStringLiteral("SELECT COUNT(*) FROM USRS WHERE UserID = 2")).toInt(), 1);
    // Through the list, the user is told which.
    frmUsers::open();
    frmUsers::current()->ListVals->setCurrentCell(1, 1);
    env_->sink().clear();
    frmUsers::current()->cmdDelete->click();
    // Box 0 is the question whether to delete; the result follows it.
    QCOMPARE(env_->sink().boxes.value(1).text,
             QStringLiteral("The user was not deleted: these years could not be reached: DB2"));
    QCOMPARE(frmUsers::current()->ListVals->rowCount(), 2);
}

void TstUsers::missingNameIndexIsAdded()
{
    // A system database from before the index: the next start adds it.
    const DbConn sys = cnSystem();
    sys.exec(QStringLiteral("DROP INDEX UQ_USRS_UserName"));
    // True means the row went in: without the index, "admin" is accepted beside "Admin".
    QVERIFY(insertUnlessDuplicate(sys, QStringLiteral("INSERT INTO USRS (UserID, UserName) VALUES (7, 'admin')"), {}));
    // The duplicate has to go first, because a unique index can't be created over rows that break
    // it.
    sys.exec(QStringLiteral("DELETE FROM USRS WHERE UserID = 7"));
    SystemDb::createTables(sys);
    // The same kind of insert is now refused although the case differs, so the new index ignores
    // case.
    QVERIFY(!insertUnlessDuplicate(sys, QStringLiteral("INSERT INTO USRS (UserID, UserName) VALUES (7, 'ADMIN')"), {}));
    SystemDb::createTables(sys);  // and again changes nothing
    // The two seeded users are left, so neither call of createTables() touched the rows.
    QCOMPARE(sys.scalar(QStringLiteral("SELECT COUNT(*) FROM USRS")).toInt(), 2);
}

QTEST_MAIN(TstUsers)
#include "tst_users.moc"
