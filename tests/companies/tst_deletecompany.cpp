/*
 * Creates financial years, deletes them along the path the menu takes, and then checks what is
 * left in three places: the rows of the system database, the year's own database and the messages
 * shown. A runner set through setDialogRunner plays the user in the chooser, and answers queued in
 * the sink reply to the questions. The session, the window registry and the runner are shared by
 * the whole process, so init and cleanup reset them around each data row.
 */
#include "CompanyDialogs.h"
#include "DeleteYear.h"
#include "FinancialYears.h"
#include "MDIMain.h"
#include "NewCompanyYear.h"
#include "Paths.h"
#include "RunState.h"
#include "Session.h"
#include "ShellDialogs.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearTemplate.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::companies;
using namespace ovik::shell;

// Delete Company: the chooser, the question, the refusals while someone is
// in the year, and what goes with the year.
class TstDeleteCompany : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void deletesAClosedYear_data();
    void deletesAClosedYear();
    void refusedWhileTheYearIsInUse_data();
    void refusedWhileTheYearIsInUse();
    void databaseLeftByAFailedDropIsOfferedByRepair();
    void openedOnlyWithTheRight_data();
    void openedOnlyWithTheRight();

private:
    // A year as New Company makes it: the first of its company adds the
    // company; each becomes the user's default when asked.
    qint32 newYear(const QString& sName, const QString& name, int year, bool makeDefault)
    {
        YearDetails d = test::newCompanyDetails(sName, name, QDate(year, 4, 1), QDate(year + 1, 3, 31));
        // Only the first year of a company adds the company row, so the name given with a later
        // year does not replace it.
        d.addCompany = !count(QStringLiteral("SELECT COUNT(*) FROM COMP WHERE CompSName = ?"), {sName});
        return test::makeYear(d, makeDefault);
    }
    // Runs Delete Company as the menu does, choosing the year, and answers
    // the question.
    bool deleteThroughTheMenu(qint32 fyid, MsgResult answer = MsgResult::Yes)
    {
        bool chosen = false;
        setDialogRunner([&](QDialog& d) -> int {
            auto* c = qobject_cast<dlgSelComp*>(&d);
            if (!c) return QDialog::Rejected;
            c->show();
            for (int r = 0; r < c->lstYears->count(); ++r) {
                c->lstYears->setCurrentRow(r);
                // The row number says nothing about the id, so each row is made current and
                // selected() tells which year it stands for. If none matches, the chooser is
                // rejected and chosen stays false.
                if (c->selected() && c->selected()->fyid == fyid) {
                    chosen = true;
                    c->cmdOK->click();
                    return c->result();
                }
            }
            return QDialog::Rejected;
        });
        env_->sink().answers = {answer};
        const bool opened = WindowRegistry::instance().open(keys::dlgDeleteCompany);
        // True means that the window opened and the year was found in the list, not that it was
        // deleted: a No or a refusal also gives true.
        return opened && chosen;
    }
    static int count(const QString& sql, const QVariantList& binds = {})
    {
        return cnSystem().scalar(sql, binds).toInt();
    }
    // The logical name, DB7 for year 7; the name the backend uses comes from
    // physicalDatabaseName().
    static QString db(qint32 fyid) { return QStringLiteral("DB") + QString::number(fyid); }
    // A year counts as present only with both its COMPFY row and its database, so a half-done
    // deletion fails the check.
    bool yearIsThere(qint32 fyid) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM COMPFY WHERE FYID = ?"), {fyid}) == 1 &&
               env_->admin().exists(db(fyid));
    }
    std::unique_ptr<test::TestEnv> env_;
};

void TstDeleteCompany::init()
{
    env_ = std::make_unique<test::TestEnv>();
    test::prepareNewCompany();
    Session::instance().signIn({3, QStringLiteral("Admin"), QStringLiteral("111111111")});
    WindowRegistry::instance().clear();
    registerWindows();
}

void TstDeleteCompany::cleanup()
{
    setDialogRunner({});
    WindowRegistry::instance().clear();
    Session::instance().signOut();
    env_.reset();
}

void TstDeleteCompany::deletesAClosedYear_data()
{
    QTest::addColumn<QString>("otherCompany");  // of the year that stays
    QTest::addColumn<bool>("deletedIsDefault");
    QTest::newRow("the default of two years") << "RT" << true;
    QTest::newRow("the other of two years") << "RT" << false;
    QTest::newRow("the last year of its company") << "XY" << true;
}

void TstDeleteCompany::deletesAClosedYear()
{
    QFETCH(QString, otherCompany);
    QFETCH(bool, deletedIsDefault);
    const qint32 stays = newYear(otherCompany, QStringLiteral("Other Traders"), 2026, !deletedIsDefault);
    const qint32 goes = newYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders"), 2027, deletedIsDefault);
    if (otherCompany != QStringLiteral("RT"))
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COMP")), 2);
    // Another user may open the year as well.
    cnSystem().exec(QStringLiteral("INSERT INTO COMPUSRS (FYID, UserID, DefComp) VALUES (?, 5, 0)"), {goes});

    QVERIFY(deleteThroughTheMenu(goes));
    // With RT for both years, the first call added the company as Other Traders and the second did
    // not add it again, so the question shows the first name. With XY, RT is new at the second
    // call and is named Ravi's Traders.
    const QString name = otherCompany == QStringLiteral("RT") ? QStringLiteral("Other Traders")
                                                               : QStringLiteral("Ravi's Traders");
    QCOMPARE(env_->sink().texts(),
             QStringList{QStringLiteral("Do you want to delete the financial year 01-Apr-2027 to 31-Mar-2028 of %1? "
                                        "Its data cannot be recovered.")
                             .arg(name)});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COMPFY WHERE FYID = ?"), {goes}), 0);
    // Reaches 0 only if the row of user 3 and the one added above for user 5 have both gone.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COMPUSRS WHERE FYID = ?"), {goes}), 0);
    QVERIFY(!env_->admin().exists(db(goes)));
    if (test::backend() == Backend::SQLite) {
        // No journal is left behind for a later year of the same name.
        const QString phys = env_->admin().dialect().physicalDatabaseName(db(goes));
        // The pattern takes in the database file and longer names built on it, such as SQLite's
        // -journal companion.
        QCOMPARE(QDir(Paths::programFolder()).entryList({phys + QStringLiteral(".*")}, QDir::Files), QStringList());
    }
    // The company goes with its last year only.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COMP WHERE CompSName = 'RT'")),
             otherCompany == QStringLiteral("RT") ? 1 : 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COMP WHERE CompSName = ?"), {otherCompany}), 1);
    // The year that stays is the default, and the only one.
    QVERIFY(yearIsThere(stays));
    const QList<shell::YearEntry> years = UserYears(cnSystem(), 3);
    QCOMPARE(years.size(), 1);
    // If the deleted year was the default, the mark has to pass to the one that stays; otherwise
    // it must not move. Either way user 3 ends with exactly one default.
    QVERIFY(years[0].isDefault);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COMPUSRS WHERE UserID = 3 AND DefComp = 1")), 1);
    // Nothing is left for Repair.
    QVERIFY(SystemDb::unregisteredYears(cnSystem(), env_->admin()).isEmpty());
}

void TstDeleteCompany::refusedWhileTheYearIsInUse_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("open here") << "here" << "This company year is open. Close it, then delete it.";
    QTest::newRow("open in another run")
        << "another run" << "Other users are working in this company year. Delete it when they have closed it.";
    // No refusal follows a No, so the empty text means that the question is the only message.
    QTest::newRow("the question answered No") << "declined" << QString();
}

void TstDeleteCompany::refusedWhileTheYearIsInUse()
{
    QFETCH(QString, use);
    QFETCH(QString, refusal);
    const qint32 other = newYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders"), 2026, false);
    const qint32 id = newYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders"), 2027, true);
    {
        // Declared outside the branches so that the second connection stays open through the
        // attempt; the end of the block closes it before the year is deleted for good.
        std::unique_ptr<ScopedConnection> anotherRun;
        if (use == QStringLiteral("here")) {
            // The connection and CurDBName together put this run in the state of having the year
            // open; both are undone below.
            openConnection(kCompanyConnection, env_->admin().connectionTo(db(id)));
            rs().CurDBName = db(id);
        } else if (use == QStringLiteral("another run")) {
            anotherRun = std::make_unique<ScopedConnection>(env_->admin().connectionTo(db(id)));
            QCOMPARE((*anotherRun)->scalar(QStringLiteral("SELECT COUNT(*) FROM COMP")).toInt(), 1);
        }
        QVERIFY(deleteThroughTheMenu(id, use == QStringLiteral("declined") ? MsgResult::No : MsgResult::Yes));
        // The first message is taken over as it came, so only what follows it is checked here. If
        // there was none, value(0) yields an empty box and the comparison fails without reading
        // out of range.
        QStringList expected{env_->sink().boxes.value(0).text};
        if (!refusal.isEmpty()) expected << refusal;
        QCOMPARE(env_->sink().texts(), expected);
        QVERIFY(yearIsThere(id));
        QCOMPARE(count(QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = ? AND UserID = 3"), {id}), 1);
        // Whoever was in it goes on, and others still come in.
        if (anotherRun)
            QCOMPARE((*anotherRun)->scalar(QStringLiteral("SELECT COUNT(*) FROM COMP")).toInt(), 1);
        {
            // A refusal must leave the database open to new connections. This one closes at the
            // end of its own block, so it cannot hold up the final deletion.
            ScopedConnection later(env_->admin().connectionTo(db(id)));
            QCOMPARE(later->scalar(QStringLiteral("SELECT COUNT(*) FROM COMP")).toInt(), 1);
        }
        if (use == QStringLiteral("here")) {
            closeConnection(kCompanyConnection);
            rs().CurDBName.clear();
        }
    }
    // Once the year is free it goes.
    env_->sink().clear();
    QVERIFY(deleteThroughTheMenu(id));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(!env_->admin().exists(db(id)));
    QVERIFY(yearIsThere(other));
}

void TstDeleteCompany::databaseLeftByAFailedDropIsOfferedByRepair()
{
    const qint32 stays = newYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders"), 2026, true);
    const qint32 goes = newYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders"), 2027, false);
    const DbAdmin admin = env_->admin();
    if (test::backend() == Backend::PostgreSQL) {
        // The server refuses to drop a template database.
        const QString phys = admin.dialect().physicalDatabaseName(db(goes));
        // Connects to the postgres database, not to the year's own, and closes again on return, so
        // the helper leaves no connection that could itself block the drop.
        auto setTemplate = [&](bool on) {
            ScopedConnection m(ConnectionSpec{test::server(), QStringLiteral("postgres"), false, true});
            m->exec(QStringLiteral("ALTER DATABASE \"%1\" WITH IS_TEMPLATE %2").arg(phys, on ? "true" : "false"));
        };
        setTemplate(true);
        QVERIFY(deleteThroughTheMenu(goes));
        QCOMPARE(env_->sink().boxes.size(), 2);
        // The question comes first and this message second. Only its start is compared, which
        // leaves room for a cause after it.
        QVERIFY2(env_->sink().boxes[1].text.startsWith(
                     QStringLiteral("The financial year is deleted, but its database \"%1\" could not be removed; "
                                    "Repair offers to delete it.")
                         .arg(db(goes))),
                 qPrintable(env_->sink().boxes[1].text));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM COMPFY WHERE FYID = ?"), {goes}), 0);
        // Left closed to connections; the cause mended, Repair can take it.
        QVERIFY_THROWS_EXCEPTION(OvikException, ScopedConnection(admin.connectionTo(db(goes))));
        // The mark is lifted before Repair runs, or its own drop would be refused too.
        setTemplate(false);
    } else {
        // A file the program may not remove cannot be made for a test run
        // as root: the state a failed drop leaves, the year's rows gone and
        // its file kept, is made by hand.
        cnSystem().exec(QStringLiteral("DELETE FROM COMPUSRS WHERE FYID = ?"), {goes});
        cnSystem().exec(QStringLiteral("DELETE FROM COMPFY WHERE FYID = ?"), {goes});
    }
    QVERIFY(admin.exists(db(goes)));

    // Repair, in the year that stays.
    MDIMain main;
    openConnection(kCompanyConnection, admin.connectionTo(db(stays)));
    rs().CurDBName = db(stays);
    // Only the year that stays is left in the list, so value(0) is that year; the connection,
    // CurDBName and the session must all agree on it.
    Session::instance().openCompany(UserYears(cnSystem(), 3).value(0));
    env_->sink().clear();
    env_->sink().answers = {MsgResult::Yes};
    main.mnuRepair_Click();
    QCOMPARE(env_->sink().texts(),
             (QStringList{QStringLiteral("The database \"%1\" belongs to no financial year. Do you want to delete it?")
                              .arg(db(goes)),
                          QStringLiteral("Repair is complete.")}));
    QVERIFY(!admin.exists(db(goes)));
    QVERIFY(yearIsThere(stays));
}

void TstDeleteCompany::openedOnlyWithTheRight_data()
{
    QTest::addColumn<QString>("compGrant");
    QTest::addColumn<bool>("opens");
    // Right n is the nth character counted from 1: in 001000000 only the third is set.
    QTest::newRow("right 3") << "001000000" << true;
    QTest::newRow("every right but 3") << "110111111" << false;
}

void TstDeleteCompany::openedOnlyWithTheRight()
{
    QFETCH(QString, compGrant);
    QFETCH(bool, opens);
    const qint32 id = newYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders"), 2026, true);
    Session::instance().signIn({3, QStringLiteral("Admin"), compGrant});
    QCOMPARE(WindowRegistry::instance().requirement(keys::dlgDeleteCompany).companyRight, 3);
    QStringList shown;
    // Records the dialog and rejects it, so the test sees whether the chooser came up without
    // deleting anything. Without the right the runner must not be called at all.
    setDialogRunner([&](QDialog& d) -> int {
        shown << d.objectName();
        return QDialog::Rejected;
    });
    QCOMPARE(WindowRegistry::instance().open(keys::dlgDeleteCompany), opens);
    QCOMPARE(shown, opens ? QStringList{QStringLiteral("dlgSelComp")} : QStringList());
    QVERIFY(yearIsThere(id));
}

QTEST_MAIN(TstDeleteCompany)
#include "tst_deletecompany.moc"
