/*
 * Tests the payroll list and its monthly sheet against a year database: the tests save heads,
 * grades and employees, type days and Basic into the grid, click Calculate and Save, and compare
 * cells and stored rows. Saving fills three tables: PayMST with the month, PayHED with a row for
 * each employee, PayDET with a row for each employee and head. A calculated cell shows the amount
 * after the cut for LWP, and its tag keeps the amount before it. sheet() opens the dialog
 * directly, while tests that go through the list queue their work in steps_ before the click that
 * opens the dialog.
 */
#include "Employees.h"
#include "Grades.h"
#include "ItemGrid.h"
#include "Locks.h"
#include "MDIMain.h"
#include "Payroll.h"
#include "PayrollCalc.h"
#include "PayrollMonth.h"
#include "SalHeads.h"
#include "ShownMainWindow.h"
#include "SignedInYear.h"
#include "Slabs.h"
#include "Transaction.h"
#include "dlgPayroll.h"
#include "frmPayroll.h"

#include <QSysInfo>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace ovik;
using namespace ovik::payroll;

// The payroll list and the monthly sheet over a year made from the
// template, heads, grades and employees saved as their dialogs save them.
class TstPayroll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void asANewUserWould();
    void layout();
    void savesWhatTheSheetShows();
    void oneMonthOnce();
    void failedSaveWritesNothing();
    void reopenedAfterHeadsChanged();
    void calculation_data();
    void calculation();
    void calculationRefusals_data();
    void calculationRefusals();
    void daysOverTheMonthRefused();
    void failingFormulaReportedOnce();
    void wholeSheetAsRowByRow();
    void listPrintDeleteAndLock();

private:
    static DbConn c() { return cnCompany(); }
    static int count(const QString& sql) { return test::queryCount(sql); }
    static QStringList rows(const QString& sql) { return test::queryRows(sql); }
    // The short name is passed for two fields of the details, and srNo goes in as text. lwp is "Y"
    // for a head that LWP reduces and "N" for one that gets no cut of its own.
    static void head(qint64 id, const QString& name, const QString& sname, const QString& type, const QString& method,
                     const QString& formula, const QString& lwp, int srNo)
    {
        SaveSalHead(c(), SalHeadDetails{id, sname, name, sname, type, method, formula, QStringLiteral("GRADE"), QString::number(srNo),
                                        QStringLiteral("BANK"), lwp},
                    true);
    }
    // The code comes from the id, 3 giving "E3". The grade is linked by its name, and a name that
    // no grade has is accepted, as calculation() uses it.
    static void employee(qint64 id, const QString& name, const QString& grade, const QString& address = {})
    {
        masters::EmployeeDetails e;
        e.id = id;
        e.code = QStringLiteral("E%1").arg(id);
        e.name = name;
        e.grade = grade;
        e.address = address;
        masters::SaveEmployee(c(), e, true, {});
    }
    // Four heads, one grade with all of them, three employees on it.
    static void standard()
    {
        // The heads differ in how they get their amount: Basic is typed, House Rent is 40% of it
        // and cut for LWP, Conveyance is a fixed 1200 without a cut, and Provident Fund is 12% of
        // the Basic shown, so it falls with LWP although its own flag is "N".
        head(1, QStringLiteral("Basic"), QStringLiteral("BASIC"), QStringLiteral("EARNING"), QStringLiteral("BASIC"), {}, QStringLiteral("Y"), 1);
        head(2, QStringLiteral("House Rent"), QStringLiteral("HRA"), QStringLiteral("EARNING"), QStringLiteral("FORMULA"), QStringLiteral("[BASIC]*0.4"),
             QStringLiteral("Y"), 2);
        head(3, QStringLiteral("Conveyance"), QStringLiteral("CONV"), QStringLiteral("EARNING"), QStringLiteral("FIXED"), QStringLiteral("1200"),
             QStringLiteral("N"), 3);
        head(4, QStringLiteral("Provident Fund"), QStringLiteral("PF"), QStringLiteral("DEDUCTION"), QStringLiteral("FORMULA"),
             QStringLiteral("[BASIC]*0.12"), QStringLiteral("N"), 4);
        SaveGrade(c(), GradeDetails{1, QStringLiteral("G1"), QStringLiteral("Staff"), {}, {}}, true, {1, 2, 3, 4});
        employee(1, QStringLiteral("Anil"), QStringLiteral("Staff"), QStringLiteral("Pune"));
        employee(2, QStringLiteral("Bina"), QStringLiteral("Staff"));
        employee(3, QStringLiteral("Chetan"), QStringLiteral("Staff"));
    }
    // Mode, id and close flag go in before Form_Load(), which builds the grid from them. The
    // dialog is not shown or run here; setting cells and clicking its buttons is enough.
    static std::unique_ptr<dlgPayroll> sheet(qint64 id, bool add, const QString& flag = QStringLiteral("N"))
    {
        auto d = std::make_unique<dlgPayroll>();
        d->flgAdd = add;
        d->strMSTSrNo = static_cast<qint32>(id);
        d->strCloseFlag = flag;
        d->Form_Load();
        return d;
    }
    // Columns are found by name, a head's by its short name, because their number depends on the
    // heads. Row 0 holds the headings, so employees start at row 1.
    static QString cellOf(const dlgPayroll& d, int row, const QString& col) { return d.IGP->TextMatrix(row, d.IGP->ColPos(col)); }
    static QString tagOf(const dlgPayroll& d, int row, const QString& col) { return d.IGP->CellTag(row, d.IGP->ColPos(col)); }
    static void type(dlgPayroll& d, int row, const QString& col, const QString& text) { d.IGP->setTextMatrix(row, d.IGP->ColPos(col), text); }
    // Basic, present days and LWP typed into each row.
    static void typeDays(dlgPayroll& d, const QStringList& basics, const QString& lwp = QStringLiteral("0"))
    {
        // Rows count from 1 and the list from 0. The 26 present days leave room for LWP in the
        // months used: in February, 26 + 2 just fill the 28 days.
        for (int r = 1; r <= basics.size(); ++r) {
            type(d, r, QStringLiteral("PresentDays"), QStringLiteral("26"));
            type(d, r, QStringLiteral("LWP"), lwp);
            type(d, r, QStringLiteral("BASIC"), basics[r - 1]);
        }
    }
    // A NULL comes back as the text NULL, which tells a full amount never worked out from a stored
    // 0.
    static QStringList amounts(qint64 pay)
    {
        return rows(QStringLiteral("SELECT EmpID, SrNo, SalHeadID, HeadName, HeadSName, HeadType, Amount, FullAmount FROM PayDET WHERE PayID = %1 "
                                   "ORDER BY EmpID, SrNo")
                        .arg(pay));
    }
    QStringList messages() const { return year_.messages(); }

    test::SignedInYear year_;
    test::DialogSteps dialogs_;
    // This reference and the next point into dialogs_, so dialogs_ has to be declared before them:
    // members are initialised in the order of declaration.
    QList<test::DialogSteps::Step>& steps_ = dialogs_.steps;
    QStringList& seen_ = dialogs_.seen;
};

void TstPayroll::init()
{
    year_.open(13, &payroll::registerWindows);
    dialogs_.install();
    setPaySlipPrinter({});
}

void TstPayroll::cleanup()
{
    // The list window goes before the year it reads from is closed. Deleting a null pointer does
    // nothing, which covers the tests that opened no window.
    delete frmPayroll::current();
    // The printer set by listPrintDeleteAndLock() writes to a local list of that test, so it must
    // not outlive the test.
    setPaySlipPrinter({});
    year_.close();
}

void TstPayroll::asANewUserWould()
{
    standard();
    MDIMain main;
    QAction* menu = test::shownMenu(main, QStringLiteral("mnuPayrollProc"));
    QVERIFY(menu);
    menu->trigger();
    frmPayroll* w = frmPayroll::current();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Payroll"));

    // April: calculated, one cell corrected, saved.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgPayroll&>(dlg);
        d.txtDocDate->setDate(QDate(2026, 4, 17));
        // QVERIFY returns without a value and can't be used in a function that returns int. The
        // step returns 0 instead, the sheet closes unsaved, and the checks after the click fail.
        if (d.txtMonthDays->text() != u"30" || d.IGP->Rows() != 3) return 0;
        typeDays(d, {"15000", "20000", "10000"});
        type(d, 2, QStringLiteral("LWP"), QStringLiteral("3"));
        d.cmdCalculate->click();
        if (d.cmdCalculate->isEnabled()) return 0;
        // Changed after Calculate: Save must take what the cell shows, 1000, and not work out 1200
        // again.
        type(d, 3, QStringLiteral("CONV"), QStringLiteral("1000"));
        d.cmdSave->click();
        return d.result();
    };
    // The click comes back after the dialog has closed, so the step has to be queued before it. A
    // step still in the queue means that no dialog opened.
    w->cmdNew->click();
    QVERIFY2(steps_.isEmpty(), "the sheet did not open");
    QCOMPARE(seen_, QStringList{"Payroll Calculation Parameters"});
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(test::listRows(*w->ListVals), QStringList{"1|Apr/2026|N"});
    QCOMPARE(rows(QStringLiteral("SELECT PayID, PayFor, DaysInMonth, CloseFlag FROM PayMST")).size(), 1);
    // PayMST has one row, as just checked, so each count is at most 1 and the sum is 2 when that
    // row meets both conditions. The picker stood on 17 April, yet the first of the month is
    // stored.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayMST WHERE PayFor = '2026-04-01'")) +
                 count(QStringLiteral("SELECT COUNT(*) FROM PayMST WHERE DaysInMonth = 30")),
             2);
    // Three of 30 days are unpaid: 20000 * 27 / 30 = 18000. House Rent is 20000 * 0.4 = 8000, cut
    // to 7200. Provident Fund is 18000 * 0.12 = 2160.
    QCOMPARE(rows(QStringLiteral("SELECT Amount FROM PayDET WHERE EmpID = 2 ORDER BY SrNo")), (QStringList{"18000", "7200", "1200", "2160"}));
    QCOMPARE(rows(QStringLiteral("SELECT Amount FROM PayDET WHERE EmpID = 3 AND SrNo = 3")), QStringList{"1000"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);

    // Reopened: calculated already; Reset, LWP 3 -> 4, Calculate, Save.
    QString reopened;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgPayroll&>(dlg);
        // Collected as text and compared after the click, because the compare macros can't be used
        // in here. The cell shows 18,000.00 while its tag has kept 20000.
        reopened = cellOf(d, 2, QStringLiteral("BASIC")) + u'|' + tagOf(d, 2, QStringLiteral("BASIC")) + u'|' +
                   (d.cmdCalculate->isEnabled() ? "on" : "off") + u'|' + (d.cmdReset->isEnabled() ? "on" : "off");
        // Reset puts the amounts before the cut back. Calculating from the 18000 shown would give
        // 15600 for 26 of 30 days; from 20000 it gives the 17333.33 expected below.
        d.cmdReset->click();
        type(d, 2, QStringLiteral("LWP"), QStringLiteral("4"));
        d.cmdCalculate->click();
        d.cmdSave->click();
        return d.result();
    };
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    w->cmdEdit->click();
    QCOMPARE(reopened, QStringLiteral("18,000.00|20000|off|on"));
    QCOMPARE(messages(), QStringList{});
    // Saving again replaces the rows: 3 employees and 3 * 4 = 12 amounts, not twice as many.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayHED")), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayDET")), 12);
    QCOMPARE(rows(QStringLiteral("SELECT Amount FROM PayDET WHERE EmpID = 2 ORDER BY SrNo")), (QStringList{"17333.33", "6933.33", "1200", "2080"}));
    QCOMPARE(rows(QStringLiteral("SELECT LWP FROM PayHED WHERE EmpID = 2")), QStringList{"4"});

    // Deleted.
    year_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(messages(), QStringList{"This will delete this Payroll and its dependents.\nDo you want to continue?"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayMST")) + count(QStringLiteral("SELECT COUNT(*) FROM PayHED")) +
                 count(QStringLiteral("SELECT COUNT(*) FROM PayDET")),
             0);
    QCOMPARE(test::listRows(*w->ListVals), QStringList{});
}

void TstPayroll::layout()
{
    standard();
    {
        auto d = sheet(1, true);
        // Rows() and Cols() leave out row 0 and column 0, so they are also the last valid index.
        // Columns 0 to 4 are fixed and the heads start at 5: four heads end at column 8.
        QCOMPARE(d->IGP->Rows(), 3);
        QCOMPARE(d->IGP->Cols(), 8);
        QStringList headers, tags;
        for (int col = 0; col <= 8; ++col) headers << d->IGP->TextMatrix(0, col);
        for (int col = 5; col <= 8; ++col) tags << d->IGP->CellTag(0, col);
        QCOMPARE(headers, (QStringList{"Sr No", "Code", "Employee name", "Present Days", "LWP", "Basic (E)", "House Rent (E)", "Conveyance (E)",
                                       "Provident Fund (D)"}));
        // A heading's tag joins head id, LWP flag, method and formula with '#'. Basic has no
        // formula, so its tag ends in '#'.
        QCOMPARE(tags, (QStringList{"1#Y#BASIC#", "2#Y#FORMULA#[BASIC]*0.4", "3#N#FIXED#1200", "4#N#FORMULA#[BASIC]*0.12"}));
        QCOMPARE(d->IGP->CellTag(2, 1), QStringLiteral("2"));
        QCOMPARE(d->IGP->TextMatrix(2, 2), QStringLiteral("Bina"));
        QVERIFY(d->cmdCalculate->isEnabled() && d->cmdSave->isEnabled());
    }
    // 25 heads: every column keeps its tags.
    for (int id = 5; id <= 25; ++id)
        head(id, QStringLiteral("Head %1").arg(id), QStringLiteral("H%1").arg(id), QStringLiteral("EARNING"), QStringLiteral("FIXED"),
             QString::number(id), QStringLiteral("N"), id);
    {
        auto d = sheet(1, true);
        // The heads follow column 4, so 25 of them end at 4 + 25 = 29. The last column must hold
        // tags as well, both the heading's and a cell's.
        QCOMPARE(d->IGP->Cols(), 29);
        QCOMPARE(d->IGP->CellTag(0, 29), QStringLiteral("25#N#FIXED#25"));
        d->IGP->setCellTag(3, 29, QStringLiteral("77"));
        QCOMPARE(d->IGP->CellTag(3, 29), QStringLiteral("77"));
    }
    // A closed month: the heads stored with it, nothing to calculate or save.
    c().execute(QStringLiteral("INSERT INTO PayMST (PayID, CloseFlag, PayFor, DaysInMonth, WeeklyOffs, PaidHolidays) VALUES (9, 'Y', ?, 31, 4, 0)"),
                {QDate(2026, 3, 1)});
    c().execute(QStringLiteral("INSERT INTO PayHED (PayID, EmpID, EmpName, EmpCode, DaysPresent, LWP, Leaves) VALUES (9, 1, 'Anil', 'E1', 27, 0, 0)"));
    c().execute(QStringLiteral("INSERT INTO PayDET (PayID, EmpID, SrNo, SalHeadID, HeadName, HeadSName, HeadType, Amount) "
                               "VALUES (9, 1, 1, 1, 'Basic', 'BASIC', 'EARNING', 12000)"));
    // Head 40 isn't among the saved heads, so its column can be built from the PayDET row alone.
    c().execute(QStringLiteral("INSERT INTO PayDET (PayID, EmpID, SrNo, SalHeadID, HeadName, HeadSName, HeadType, Amount) "
                               "VALUES (9, 1, 2, 40, 'Old Bonus', 'OLDB', 'EARNING', 500)"));
    auto d = sheet(9, false, QStringLiteral("Y"));
    QCOMPARE(d->IGP->Cols(), 6);
    QCOMPARE(d->IGP->TextMatrix(0, 6), QStringLiteral("Old Bonus (E)"));
    QCOMPARE(d->IGP->CellTag(0, 6), QStringLiteral("40"));
    QCOMPARE(d->IGP->TextMatrix(1, 6), QStringLiteral("500.00"));
    QCOMPARE(d->txtMonthDays->text(), QStringLiteral("31"));
    QVERIFY(!d->cmdCalculate->isEnabled() && !d->cmdReset->isEnabled() && !d->cmdSave->isEnabled());
}

// Saves without Calculate. The typed Basic goes in as it stands, Tax becomes 0 although its head
// is fixed at 200, and FullAmount stays NULL because no full amount was worked out.
void TstPayroll::savesWhatTheSheetShows()
{
    head(12, QStringLiteral("Basic"), QStringLiteral("BASIC"), QStringLiteral("EARNING"), QStringLiteral("BASIC"), {}, QStringLiteral("Y"), 1);
    head(13, QStringLiteral("Tax"), QStringLiteral("TAX"), QStringLiteral("DEDUCTION"), QStringLiteral("FIXED"), QStringLiteral("200"), QStringLiteral("N"), 2);
    employee(1, QStringLiteral("O'Brien"), {}, QStringLiteral("Pune"));
    employee(2, QStringLiteral("Bina"), {});
    auto d = sheet(5, true);
    d->txtDocDate->setDate(QDate(2026, 4, 30));
    typeDays(*d, {"15000", "1,234.5"});
    QCOMPARE(cellOf(*d, 1, QStringLiteral("BASIC")), QStringLiteral("15,000.00"));
    d->cmdSave->click();
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(rows(QStringLiteral("SELECT PayID, CloseFlag, DaysInMonth, WeeklyOffs, PaidHolidays FROM PayMST")), QStringList{"5|N|30|0|0"});
    QCOMPARE(rows(QStringLiteral("SELECT EmpID, EmpName, EmpCode, Address, DaysPresent, LWP, Leaves FROM PayHED ORDER BY EmpID")),
             (QStringList{"1|O'Brien|E1|Pune|26|0|0", "2|Bina|E2||26|0|0"}));
    QCOMPARE(amounts(5), (QStringList{"1|1|12|Basic|BASIC|EARNING|15000|NULL", "1|2|13|Tax|TAX|DEDUCTION|0|NULL",
                                      "2|1|12|Basic|BASIC|EARNING|1234.5|NULL", "2|2|13|Tax|TAX|DEDUCTION|0|NULL"}));
}

// A payroll is unique by month and not by date: 17 and 30 April clash. The same sheet can then be
// moved to May and saved.
void TstPayroll::oneMonthOnce()
{
    standard();
    {
        auto d = sheet(1, true);
        d->txtDocDate->setDate(QDate(2026, 4, 17));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    auto d = sheet(2, true);
    d->txtDocDate->setDate(QDate(2026, 4, 30));
    d->cmdSave->click();
    QCOMPARE(messages(), QStringList{"This Payroll already exists."});
    QCOMPARE(year_.sink().boxes.last().title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayMST")), 1);
    // The calendar moves the month: the days follow.
    d->txtDocDate->setDate(QDate(2026, 5, 30));
    QCOMPARE(d->txtMonthDays->text(), QStringLiteral("31"));
    d->txtWeeklyOffs->clear();
    d->cmdSave->click();
    QCOMPARE(messages().last(), QStringLiteral("Weekly Offs can not be empty."));
    d->txtWeeklyOffs->setText(QStringLiteral("4"));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(rows(QStringLiteral("SELECT PayID, DaysInMonth, WeeklyOffs FROM PayMST ORDER BY PayID")), (QStringList{"1|30|0", "2|31|4"}));
}

void TstPayroll::failedSaveWritesNothing()
{
    standard();
    // 130 employees with 4 heads make 520 detail rows. The trigger lets 499 in and stops the
    // 500th, so the save fails with most of its rows already written.
    for (int e = 4; e <= 130; ++e) employee(e, QStringLiteral("Employee %1").arg(e), QStringLiteral("Staff"));
    if (test::backend() == Backend::SQLite) {
        c().execute(QStringLiteral("CREATE TRIGGER PayDET500 BEFORE INSERT ON PayDET WHEN (SELECT COUNT(*) FROM PayDET) >= 499 "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    } else {
        c().execute(QStringLiteral("CREATE FUNCTION paydet500() RETURNS trigger AS $$ BEGIN IF (SELECT COUNT(*) FROM PayDET) >= 499 THEN "
                                   "RAISE EXCEPTION 'disk full'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        c().execute(QStringLiteral("CREATE TRIGGER PayDET500 BEFORE INSERT ON PayDET FOR EACH ROW EXECUTE FUNCTION paydet500()"));
    }
    auto d = sheet(1, true);
    d->txtDocDate->setDate(QDate(2026, 4, 1));
    d->cmdSave->click();
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().contains(QStringLiteral("disk full")), qPrintable(messages().first()));
    QVERIFY(d->result() != int(QDialog::Accepted));
    // The three tables must be empty, so the whole save has to be one transaction.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayMST")) + count(QStringLiteral("SELECT COUNT(*) FROM PayHED")) +
                 count(QStringLiteral("SELECT COUNT(*) FROM PayDET")),
             0);
    c().execute(QStringLiteral("DROP TRIGGER PayDET500") + (test::backend() == Backend::SQLite ? QString() : QStringLiteral(" ON PayDET")));
    // The same sheet saves once the cause is gone: the failed attempt must not leave a transaction
    // open or the sheet in a half-saved state.
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayDET")), 520);
}

void TstPayroll::reopenedAfterHeadsChanged()
{
    standard();
    {
        auto d = sheet(1, true);
        d->txtDocDate->setDate(QDate(2026, 4, 1));
        typeDays(*d, {"15000", "20000", "10000"});
        d->cmdCalculate->click();
        d->cmdSave->click();
    }
    // HRA renamed, CONV removed.
    auto hra = ReadSalHead(c(), 2);
    hra->shortName = QStringLiteral("HRA2");
    hra->name = QStringLiteral("Rent");
    SaveSalHead(c(), *hra, false);
    c().execute(QStringLiteral("DELETE FROM PayDET WHERE SalHeadID = 3 AND EmpID = 0"));
    // Deleted with SQL, so the amounts stored for head 3 stay in PayDET.
    c().execute(QStringLiteral("DELETE FROM TAB_SalHeads WHERE TabSrNo = 3"));
    auto d = sheet(1, false);
    QCOMPARE(d->IGP->Cols(), 8);
    QCOMPARE(d->IGP->TextMatrix(0, 6), QStringLiteral("Rent (E)"));
    // The amount stored under HRA is found under HRA2, so it is matched by head id and not by
    // short name. The heading above follows the head's present name too.
    QCOMPARE(cellOf(*d, 1, QStringLiteral("HRA2")), QStringLiteral("6,000.00"));
    // The removed head keeps a column at the end, with what it stored.
    QCOMPARE(d->IGP->TextMatrix(0, 8), QStringLiteral("Conveyance (E)"));
    QCOMPARE(d->IGP->CellTag(0, 8), QStringLiteral("3"));
    QCOMPARE(d->IGP->TextMatrix(2, 8), QStringLiteral("1,200.00"));
    d->cmdSave->click();
    QCOMPARE(messages(), QStringList{});
    // SrNo follows the columns of the sheet: Provident Fund moves up to 3 and the removed
    // Conveyance goes last as 4. The renamed head is stored with its new names.
    QCOMPARE(rows(QStringLiteral("SELECT SrNo, SalHeadID, HeadName, HeadSName, Amount FROM PayDET WHERE EmpID = 2 ORDER BY SrNo")),
             (QStringList{"1|1|Basic|BASIC|20000", "2|2|Rent|HRA2|8000", "3|4|Provident Fund|PF|2400", "4|3|Conveyance|CONV|1200"}));
}

// With LWP 3 in April 27 of 30 days are paid, with LWP 1 in May 30 of 31. The shown columns expect
// the amount after the cut, the tag columns the one before it.
void TstPayroll::calculation_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("basicLwp");
    QTest::addColumn<QString>("headLwp");
    QTest::addColumn<QString>("month");  // the picker's date
    QTest::addColumn<QString>("lwp");
    QTest::addColumn<QString>("basicShown");
    QTest::addColumn<QString>("basicTag");
    QTest::addColumn<QString>("headShown");
    QTest::addColumn<QString>("headTag");
    QTest::newRow("basic prorated") << "FIXED" << "0" << "Y" << "N" << "2026-04-01" << "3" << "13,500.00" << "15000" << "0.00" << "0";
    QTest::newRow("basic whole") << "FIXED" << "0" << "N" << "N" << "2026-04-01" << "3" << "15,000.00" << "15000" << "0.00" << "0";
    QTest::newRow("formula prorated") << "FORMULA" << "[BASIC]*0.4" << "Y" << "Y" << "2026-04-01" << "3" << "13,500.00" << "15000" << "5,400.00" << "6000";
    // Without its own cut, the head works from the Basic shown: 13500 * 0.4 = 5400, which is then
    // its full amount too. The row above works from 15000, and its 6000 is cut to 5400.
    QTest::newRow("formula on the shown") << "FORMULA" << "[BASIC]*0.4" << "Y" << "N" << "2026-04-01" << "3" << "13,500.00" << "15000" << "5,400.00"
                                          << "5400";
    // 15000 * 30 / 31 = 14516.129 and 1200 * 30 / 31 = 1161.290, rounded to two places.
    QTest::newRow("fixed prorated") << "FIXED" << "1200" << "Y" << "Y" << "2026-05-01" << "1" << "14,516.13" << "15000" << "1,161.29" << "1200";
    // Calculate leaves a head with this method alone, so the 77 typed by the test stays; its tag
    // isn't compared.
    QTest::newRow("typed total kept") << "ERNTOTAL" << "" << "N" << "N" << "2026-04-01" << "0" << "15,000.00" << "15000" << "77.00" << "";
}

// Both employees must come out alike although they get their heads in two ways: one through the
// grade, the other through EMPSalHeads.
void TstPayroll::calculation()
{
    QFETCH(QString, method);
    QFETCH(QString, formula);
    QFETCH(QString, basicLwp);
    QFETCH(QString, headLwp);
    QFETCH(QString, month);
    QFETCH(QString, lwp);
    QFETCH(QString, basicShown);
    QFETCH(QString, basicTag);
    QFETCH(QString, headShown);
    QFETCH(QString, headTag);
    head(1, QStringLiteral("Basic"), QStringLiteral("BASIC"), QStringLiteral("EARNING"), QStringLiteral("BASIC"), {}, basicLwp, 1);
    head(2, QStringLiteral("Other"), QStringLiteral("OTHER"), QStringLiteral("EARNING"), method, formula, headLwp, 2);
    head(3, QStringLiteral("Not Given"), QStringLiteral("NG"), QStringLiteral("EARNING"), QStringLiteral("FIXED"), QStringLiteral("500"), QStringLiteral("N"), 3);
    SaveGrade(c(), GradeDetails{1, QStringLiteral("G1"), QStringLiteral("Staff"), {}, {}}, true, {1, 2});
    employee(1, QStringLiteral("Anil"), QStringLiteral("Staff"));
    // No grade of that name, the heads given to the employee.
    employee(2, QStringLiteral("Bina"), QStringLiteral("Nobody"));
    c().execute(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (2, 1), (2, 2)"));
    auto d = sheet(1, true);
    d->txtDocDate->setDate(QDate::fromString(month, Qt::ISODate));
    typeDays(*d, {"15000", "15000"}, lwp);
    for (int r = 1; r <= 2; ++r) {
        // Typed so that Calculate has something to overwrite: NG belongs to neither employee and
        // must end at 0.00.
        type(*d, r, QStringLiteral("OTHER"), QStringLiteral("77"));
        type(*d, r, QStringLiteral("NG"), QStringLiteral("9"));
    }
    d->cmdCalculate->click();
    QCOMPARE(messages(), QStringList{});
    for (int r = 1; r <= 2; ++r) {
        QCOMPARE(cellOf(*d, r, QStringLiteral("BASIC")), basicShown);
        QCOMPARE(tagOf(*d, r, QStringLiteral("BASIC")), basicTag);
        QCOMPARE(cellOf(*d, r, QStringLiteral("OTHER")), headShown);
        if (method != u"ERNTOTAL") QCOMPARE(tagOf(*d, r, QStringLiteral("OTHER")), headTag);
        QCOMPARE(cellOf(*d, r, QStringLiteral("NG")), QStringLiteral("0.00"));
    }
    QVERIFY(!d->cmdCalculate->isEnabled());
    d->cmdReset->click();
    QVERIFY(d->cmdCalculate->isEnabled());
    // Reset brings back the amount before the cut, so a Basic of 13,500.00 becomes 15,000.00
    // again.
    QCOMPARE(cellOf(*d, 1, QStringLiteral("BASIC")), QStringLiteral("15,000.00"));
}

void TstPayroll::calculationRefusals_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("present");  // the second row's
    QTest::addColumn<QString>("lwp");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<bool>("later");  // the second head's formula names a head after it
    QTest::addColumn<QString>("message");
    QTest::newRow("days 0") << "0" << "" << "0" << true << false << "Month Days can not be empty.";
    QTest::newRow("days empty") << "" << "" << "0" << true << false << "Month Days can not be empty.";
    QTest::newRow("LWP 40 of 30") << "30" << "" << "40" << true << false << "LWP can not be more than the days in month.";
    // Each figure fits into 31 days; the sum of 34 does not.
    QTest::newRow("present 31 and LWP 3 of 31") << "31" << "31" << "3" << true << false
                                                << "Present Days and LWP of row 2 are more than the days in month.";
    QTest::newRow("no BASIC") << "30" << "" << "0" << false << false << "No salary head has the short name BASIC.";
    // Stored so by an older year, or by a reordering of the heads.
    QTest::newRow("a formula naming a later head")
        << "30" << "" << "0" << true << true << "The formula of Fixed names [LATE], which is worked out after it.";
}

void TstPayroll::calculationRefusals()
{
    QFETCH(QString, days);
    QFETCH(QString, present);
    QFETCH(QString, lwp);
    QFETCH(bool, basic);
    QFETCH(bool, later);
    QFETCH(QString, message);
    // Without the short name BASIC the sheet can't be calculated, even though the head still has
    // the method BASIC.
    head(1, QStringLiteral("Basic"), basic ? QStringLiteral("BASIC") : QStringLiteral("BAS"), QStringLiteral("EARNING"), QStringLiteral("BASIC"), {},
         QStringLiteral("Y"), 1);
    if (later)
        head(2, QStringLiteral("Fixed"), QStringLiteral("FX"), QStringLiteral("EARNING"), QStringLiteral("FORMULA"), QStringLiteral("[LATE]*2"),
             QStringLiteral("N"), 2);
    else
        head(2, QStringLiteral("Fixed"), QStringLiteral("FX"), QStringLiteral("EARNING"), QStringLiteral("FIXED"), QStringLiteral("100"), QStringLiteral("N"), 2);
    head(3, QStringLiteral("Late"), QStringLiteral("LATE"), QStringLiteral("EARNING"), QStringLiteral("FIXED"), QStringLiteral("100"), QStringLiteral("N"), 3);
    SaveGrade(c(), GradeDetails{1, QStringLiteral("G1"), QStringLiteral("Staff"), {}, {}}, true, {1, 2, 3});
    employee(1, QStringLiteral("Anil"), QStringLiteral("Staff"));
    employee(2, QStringLiteral("Bina"), QStringLiteral("Staff"));
    auto d = sheet(1, true);
    d->txtMonthDays->setText(days);
    for (int r = 1; r <= 2; ++r) type(*d, r, basic ? QStringLiteral("BASIC") : QStringLiteral("BAS"), QStringLiteral("15000"));
    type(*d, 2, QStringLiteral("LWP"), lwp);
    type(*d, 2, QStringLiteral("PresentDays"), present);
    d->cmdCalculate->click();
    QCOMPARE(messages(), QStringList{message});
    // Column 6 is the second head. It is empty even in row 1, whose days are in order, so the
    // checks come before the first amount is written.
    QCOMPARE(d->IGP->TextMatrix(1, 6), QString());
    QVERIFY(d->cmdCalculate->isEnabled());
    // A refusal over one row's days makes that row current; the other refusals concern the whole
    // sheet.
    if (lwp != u"0") QCOMPARE(d->IGP->Row(), 2);
}

// A month's days hold each row's present days and LWP: more is refused on
// Save, naming the row, and nothing is stored; as many is saved.
void TstPayroll::daysOverTheMonthRefused()
{
    standard();
    auto d = sheet(1, true);
    d->txtDocDate->setDate(QDate(2026, 5, 15));
    typeDays(*d, {"15000", "12000", "9000"});
    // 31 + 3 = 34 days in a month of 31; with 28 present below, the sum is exactly 31 and is
    // accepted.
    type(*d, 2, QStringLiteral("PresentDays"), QStringLiteral("31"));
    type(*d, 2, QStringLiteral("LWP"), QStringLiteral("3"));
    d->cmdSave->click();
    QCOMPARE(messages(), QStringList{"Present Days and LWP of row 2 are more than the days in month."});
    QCOMPARE(year_.sink().boxes.last().icon, MsgIcon::Critical);
    QVERIFY(d->result() != int(QDialog::Accepted));
    QCOMPARE(d->IGP->Row(), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayMST")) + count(QStringLiteral("SELECT COUNT(*) FROM PayHED")), 0);
    type(*d, 2, QStringLiteral("PresentDays"), QStringLiteral("28"));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(rows(QStringLiteral("SELECT DaysPresent, LWP FROM PayHED WHERE EmpID = 2")), QStringList{"28|3"});
}

void TstPayroll::failingFormulaReportedOnce()
{
    head(1, QStringLiteral("Basic"), QStringLiteral("BASIC"), QStringLiteral("EARNING"), QStringLiteral("BASIC"), {}, QStringLiteral("N"), 1);
    // Saved with a valid formula first; the update then puts in one that divides by 0 whatever the
    // Basic.
    head(2, QStringLiteral("Broken"), QStringLiteral("BRK"), QStringLiteral("EARNING"), QStringLiteral("FORMULA"), QStringLiteral("1"), QStringLiteral("N"), 2);
    // Stored before formulas were checked.
    c().execute(QStringLiteral("UPDATE TAB_SalHeads SET CalcFormula = '[BASIC]/0' WHERE TabSrNo = 2"));
    SaveGrade(c(), GradeDetails{1, QStringLiteral("G1"), QStringLiteral("Staff"), {}, {}}, true, {1, 2});
    const int n = 300;
    {
        TransactionScope tx(c());
        for (int e = 1; e <= n; ++e)
            c().execute(QStringLiteral("INSERT INTO TAB_Employees (TabSrNo, EmpCode, EmpName, Grade) VALUES (?, ?, ?, 'Staff')"),
                        {e, QStringLiteral("E%1").arg(e), QStringLiteral("Employee %1").arg(e)});
        tx.commit();
    }
    auto d = sheet(1, true);
    for (int r = 1; r <= n; ++r) type(*d, r, QStringLiteral("BASIC"), QStringLiteral("1000"));
    // Row 5 alone gets a figure in the failing head. It must end as 0.00, so that no old amount
    // passes for a calculated one.
    type(*d, 5, QStringLiteral("BRK"), QStringLiteral("55"));
    d->cmdCalculate->click();
    // One message for the head, not one for each of the 300 employees.
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith(QStringLiteral("The formula of Broken could not be evaluated for %1 employees: ").arg(n)),
             qPrintable(messages().first()));
    QCOMPARE(cellOf(*d, 5, QStringLiteral("BRK")), QStringLiteral("0.00"));
    QCOMPARE(cellOf(*d, n, QStringLiteral("BRK")), QStringLiteral("0.00"));
}

// Calculate over the whole sheet and SetSalHeadTotals() row by row must give the same texts and
// tags. Both sheets may use id 1, as neither is saved.
void TstPayroll::wholeSheetAsRowByRow()
{
    standard();
    SaveSlab(c(), SlabDetails{1, QStringLiteral("Tax"), QStringLiteral("PT"),
                              {{QStringLiteral("[BASIC] < 12000"), Decimal(100), 0}, {QStringLiteral("1=1"), Decimal(200), 0}}},
             true);
    // {PT} names the slab and [CONV] a head. For a Basic of 20000 the slab's first condition fails
    // and the second gives 200, Conveyance adds 1200 / 100 = 12 and the payable days 28 - 2 = 26:
    // together 238, cut to 238 * 26 / 28 = 221.
    head(5, QStringLiteral("Prof Tax"), QStringLiteral("PTAX"), QStringLiteral("DEDUCTION"), QStringLiteral("FORMULA"),
         QStringLiteral("{PT} + [CONV]/100 + [PAYABLE_DAYS]"), QStringLiteral("Y"), 5);
    // These heads come on top of the grade's. Employee 1 isn't listed, so Prof Tax stays 0.00
    // there.
    c().execute(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (2, 5), (3, 5)"));
    auto whole = sheet(1, true);
    auto byRow = sheet(1, true);
    for (dlgPayroll* d : {whole.get(), byRow.get()}) {
        d->txtDocDate->setDate(QDate(2026, 2, 1));
        typeDays(*d, {"11000", "20000", "9000.50"}, QStringLiteral("2"));
    }
    whole->cmdCalculate->click();
    for (int r = 1; r <= 3; ++r) {
        // Column 5 is Basic. Its tag stands for the full amount, so the typed figure is put there
        // before the row is worked out.
        byRow->IGP->setCellTag(r, 5, byRow->IGP->TextMatrix(r, 5));
        byRow->SetSalHeadTotals(r);
    }
    QCOMPARE(messages(), QStringList{});
    for (int r = 1; r <= 3; ++r)
        for (int col = 5; col <= whole->IGP->Cols(); ++col) {
            QCOMPARE(whole->IGP->TextMatrix(r, col), byRow->IGP->TextMatrix(r, col));
            QCOMPARE(whole->IGP->CellTag(r, col), byRow->IGP->CellTag(r, col));
        }
    QCOMPARE(cellOf(*whole, 2, QStringLiteral("PTAX")), QStringLiteral("221.00"));  // 238 of 28 days, 26 paid
    QCOMPARE(cellOf(*whole, 1, QStringLiteral("PTAX")), QStringLiteral("0.00"));
}

void TstPayroll::listPrintDeleteAndLock()
{
    standard();
    frmPayroll* w = frmPayroll::open();
    QStringList printed;
    setPaySlipPrinter([&](const QString& form, const QString& link, int show, const QString& header, const QString& group, const QString& sel) {
        printed << form + u'|' + link + u'|' + QString::number(show) + u'|' + header + u'|' + group + u'|' + sel;
    });
    // Empty: Print does nothing, New offers id 1 with "N".
    w->extraButtons.first()->click();
    QCOMPARE(printed, QStringList{});
    QStringList opened;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgPayroll&>(dlg);
        opened << QString::number(d.strMSTSrNo) + u'|' + d.strCloseFlag + u'|' + (d.flgAdd ? "new" : "edit");
        d.txtDocDate->setDate(QDate(2026, 4, 30));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(opened, QStringList{"1|N|new"});
    c().execute(QStringLiteral("UPDATE PayMST SET CloseFlag = 'Y'"));
    // The flag was changed behind the list, which still shows the old one until it is loaded
    // again.
    w->Form_Load2();
    w->ListVals->setCurrentIndex(w->ListVals->model()->index(0, 1));
    w->extraButtons.first()->click();
    QCOMPARE(printed.size(), 1);
    // The condition's value is left out here; it is tested by running the condition as a query
    // below, which must find the one payroll.
    QVERIFY(printed.first().startsWith(QStringLiteral("frmPayroll|PaySlip|0|||PAYMST.PayFor = ")));
    const QString selection = printed.first().section(u'|', 5);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PAYMST WHERE ") + selection), 1);
    // A closed month opens with "Y".
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgPayroll&>(dlg);
        opened << QString::number(d.strMSTSrNo) + u'|' + d.strCloseFlag + u'|' + (d.flgAdd ? "new" : "edit");
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdEdit->click();
    QCOMPARE(opened.last(), QStringLiteral("1|Y|edit"));
    // Another user's lock refuses Edit and Delete.
    QVERIFY(modData::LockTab(QStringLiteral("Other"), QStringLiteral("Payroll"), 1));
    year_.sink().clear();
    w->cmdEdit->click();
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().startsWith(QStringLiteral("Other on ") + QSysInfo::machineHostName() + QStringLiteral(" is using this record.")));
    // Released again, or Delete would be refused as well.
    modData::UnLockTab(QStringLiteral("Other"), QStringLiteral("Payroll"), 1);
    // A closed month is deleted like an open one.
    year_.sink().clear();
    year_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PayMST")) + count(QStringLiteral("SELECT COUNT(*) FROM PayDET")), 0);
}

QTEST_MAIN(TstPayroll)
#include "tst_payroll.moc"
