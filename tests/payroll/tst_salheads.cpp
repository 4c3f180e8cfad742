/*
 * Drives the salary head, formula builder and grade dialogs the way a user does and checks what
 * reaches the tables, the message list and the trees. Before each test the init slot opens a new
 * year, installs the dialog hooks and grants the menus; cleanup undoes this, so a test must store
 * whatever rows it relies on. Tests reach a dialog in two ways. Some construct it directly, call
 * Form_Load and click its buttons; others queue a function in steps_ before the action that opens
 * a modal dialog, and that function then works the dialog and returns its result. Refusals are
 * read back from the year's collected messages, in the order they were raised.
 */
#include "Employees.h"
#include "Grades.h"
#include "MDIMain.h"
#include "Payroll.h"
#include "PickBox.h"
#include "SalHeads.h"
#include "SignedInYear.h"
#include "Slabs.h"
#include "MasterDispatch.h"
#include "dlgFormula.h"
#include "dlgGrade.h"
#include "dlgSalHeads.h"
#include "frmMaster.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTreeWidget>
#include <QLabel>
#include <QtTest>

using namespace ovik;
using namespace ovik::payroll;

// Salary heads, the formula builder and grades over a year made from the
// template, through the master list and its dialogs.
class TstSalHeads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void asANewUserWould();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs init, the test
    // and cleanup once for each row it adds.
    void basicKeepsItsNameTypeAndMethod_data();
    void basicKeepsItsNameTypeAndMethod();
    void headSaves_data();
    void headSaves();
    void renameCarriesTheReferences();
    void laterHeadsRefused();
    void basicNoteShown();
    void deleteRefusedOrWithLinks();
    void builderTree();
    void builderCancelAndTest();
    void gradeLinks();
    void gradeRenameDeleteAndFailure();

private:
    // Filled by position in the tests, as code, name, short name, type, method, formula, level,
    // serial. The members share one type, so two swapped values still compile and show up just as
    // wrong rows or messages.
    struct Head {
        QString code, name, shortName, type, method, formula, level, srNo;
    };
    static DbConn c() { return cnCompany(); }
    static int count(const QString& sql) { return test::queryCount(sql); }
    // Gives one string per record with the columns joined by a bar. An empty column leaves two
    // bars side by side, as in "1|BASIC|BASIC||EARNING" for a head without a formula.
    static QStringList rows(const QString& sql) { return test::queryRows(sql); }
    // Sets the fields with setText, so neither a picker nor single key presses are involved. Each
    // listed field is overwritten, including with an empty string, which is how the empty-field
    // cases are made.
    static void fill(dlgSalHeads& d, const Head& h)
    {
        d.txtCode->setText(h.code);
        d.txtName->setText(h.name);
        d.txtSName->setText(h.shortName);
        d.txtHeadType->setText(h.type);
        d.txtCalcMethod->setText(h.method);
        d.txtCalcFormula->setText(h.formula);
        d.txtApLevel->setText(h.level);
        d.txtSrNo->setText(h.srNo);
        d.txtLWPAppl->setText(QStringLiteral("Y"));
    }
    // Writes a head without any dialog, under the id the test chooses. Tests use these ids later
    // as TabSrNo in queries, as SalHeadID in links and in tree keys such as K-2.
    static void store(qint64 id, const Head& h)
    {
        SalHeadDetails d{id, h.code, h.name, h.shortName, h.type, h.method, h.formula, h.level, h.srNo, QStringLiteral("CASH"), QStringLiteral("Y")};
        SaveSalHead(c(), d, true);
    }
    // Opens the dialog as the master list would, but without exec(), so the test can click and
    // inspect it directly. The id, table name and add flag have to be set before Form_Load runs.
    // With add true the id is the one the new row is saved under; with add false it picks the row
    // to edit. The caller owns the dialog.
    static std::unique_ptr<dlgSalHeads> openHead(qint64 id, bool add)
    {
        auto d = std::make_unique<dlgSalHeads>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->strTabName = QStringLiteral("SalHeads");
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    // Same scheme as openHead, for grades: the fields go in before Form_Load, and the caller owns
    // the result.
    static std::unique_ptr<dlgGrade> openGrade(qint64 id, bool add)
    {
        auto d = std::make_unique<dlgGrade>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->strTabName = QStringLiteral("Grades");
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    // Turns the grade's head list into "key|text" strings in display order, with "|x" added for a
    // ticked head, so K-2 ticked reads "K-2|House Rent|x".
    static QStringList listed(const dlgGrade& d)
    {
        QStringList out;
        for (int i = 0; i < d.lvSalHeads->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = d.lvSalHeads->topLevelItem(i);
            out << it->data(0, Qt::UserRole).toString() + u'|' + it->text(0) + (it->checkState(0) == Qt::Checked ? "|x" : "");
        }
        return out;
    }
    // Adds a tick and leaves the other items as they are. A key that is not in the list changes
    // nothing and raises no error, so the stored links have to be checked afterwards.
    static void tick(dlgGrade& d, const QString& key)
    {
        for (int i = 0; i < d.lvSalHeads->topLevelItemCount(); ++i)
            if (d.lvSalHeads->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) d.lvSalHeads->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // The tree as "key|text" lines, children indented.
    static QStringList tree(const QTreeWidget& t)
    {
        QStringList out;
        // Held in a std::function because the lambda calls itself by name. A node with children
        // that is not expanded gets "|closed", so the expected lists, which have no such mark,
        // also assert that the tree opens fully expanded.
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* n, int depth) {
            out << QString(depth * 2, u' ') + n->data(0, Qt::UserRole).toString() + u'|' + n->text(0) + (n->isExpanded() || !n->childCount() ? "" : "|closed");
            for (int i = 0; i < n->childCount(); ++i) walk(n->child(i), depth + 1);
        };
        for (int i = 0; i < t.topLevelItemCount(); ++i) walk(t.topLevelItem(i), 0);
        return out;
    }
    // Returns the first item with the key, parents before children and top to bottom. Keys can
    // repeat: with a head and a slab both named PT, the head would be found, as its branch comes
    // first. Gives null when nothing matches.
    static QTreeWidgetItem* find(const QTreeWidget& t, const QString& key)
    {
        // The iterator takes a non-const tree, hence the cast; the tree is just read here.
        QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&t));
        for (; *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }
    // Opens a master list outside the main window and notes it in open_, so that cleanup deletes
    // it.
    frmMaster* list(const QString& lst)
    {
        frmMaster* w = frmMaster::open({{QStringLiteral("strMSTName"), lst}});
        open_ << w;
        return w;
    }
    // Selects a list row, counted from 0 in display order, as the target of the next edit or
    // delete.
    static void pickIn(frmMaster* w, int row)
    {
        w->ListVals->setCurrentIndex(w->ListVals->model()->index(row, 1));
    }
    QStringList messages() const { return year_.messages(); }

    test::SignedInYear year_;
    test::DialogSteps dialogs_;
    // These two are references into dialogs_, so dialogs_ must stay declared above them: members
    // are initialised in order of declaration.
    QList<test::DialogSteps::Step>& steps_ = dialogs_.steps;
    QStringList& seen_ = dialogs_.seen;
    // QPointer turns null when its window is destroyed elsewhere, as happens when the MDIMain in
    // asANewUserWould goes out of scope with its child windows. Deleting null is harmless, so
    // cleanup cannot delete a window twice.
    QList<QPointer<frmMaster>> open_;
};

// Runs before each test and each data row.
void TstSalHeads::init()
{
    masters::clearDeleteExtras();
    year_.open(13, &payroll::registerWindows);
    dialogs_.install();
    // The payroll masters granted as New Company grants every master.
    for (int index : {20, 21, 22})
        c().exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, ?, '111')"), {index});
    // The menu state is taken after the grant rows are inserted, so that it can reflect them;
    // asANewUserWould needs the Salary Heads and Grades items in the menu.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c(), 1, 1));
    // FormulaResult() is one value shared by the builder and its callers, so text from an earlier
    // test would otherwise carry over.
    FormulaResult().clear();
}

// Also runs when a test stops early at a failed check, so windows and year are released either
// way. The list windows go before the year they were opened in is closed.
void TstSalHeads::cleanup()
{
    for (const QPointer<frmMaster>& w : open_) delete w.data();
    open_.clear();
    year_.close();
    masters::clearDeleteExtras();
}

// One long story in which later parts depend on earlier ones: four heads are added through the
// list, then a grade linked to two of them, then two employees, and at last the grade is renamed.
void TstSalHeads::asANewUserWould()
{
    MDIMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    // Key presses and menus act on the active window, so the test waits until the window system
    // has made it so.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto masterItem = [&](const QString& caption) -> QAction* {
        for (QAction* a : main.menu(QStringLiteral("mnuMasters"))->actions())
            if (a->text() == caption) return a;
        return nullptr;
    };
    QAction* heads = masterItem(QStringLiteral("Salary Heads"));
    QAction* grades = masterItem(QStringLiteral("Grades"));
    QVERIFY(heads && grades);
    // Triggering the menu item should open exactly one list window as a child of the main window.
    heads->trigger();
    QList<frmMaster*> windows = main.findChildren<frmMaster*>();
    QCOMPARE(windows.size(), 1);
    frmMaster* w = windows.first();
    open_ << w;

    // Basic: type and method from their lists.
    steps_ << [&](QDialog& dlg) {
        // The cast is unchecked, so the steps must be queued in the order in which their dialogs
        // appear.
        auto& d = static_cast<dlgSalHeads&>(dlg);
        QTest::keyClicks(d.txtCode, QStringLiteral("BAS"));
        QTest::keyClicks(d.txtName, QStringLiteral("Basic"));
        QTest::keyClicks(d.txtSName, QStringLiteral("BASIC"));
        // The picker's answer is put in place before each F12, because the key press asks for it
        // at once. The two requests are counted after the dialog closes.
        year_.picker.key = QStringLiteral("2501");
        year_.picker.text = QStringLiteral("EARNING");
        QTest::keyClick(d.txtHeadType, Qt::Key_F12);
        year_.picker.key = QStringLiteral("2503");
        year_.picker.text = QStringLiteral("BASIC");
        QTest::keyClick(d.txtCalcMethod, Qt::Key_F12);
        // Method BASIC must switch the formula button off. QVERIFY cannot be used here since it
        // returns without a value, while a step must return an int; returning 0 leaves the head
        // unsaved and the row comparison below then fails.
        if (d.cmdFormula->isEnabled()) return 0;
        d.txtApLevel->setText(QStringLiteral("GRADE"));
        QTest::keyClicks(d.txtSrNo, QStringLiteral("1"));
        d.txtLWPAppl->setText(QStringLiteral("Y"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew_Click();
    QCOMPARE(seen_, QStringList{"Adding record to Salary Head..."});
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(year_.picker.requests.size(), 2);
    QCOMPARE(rows(QStringLiteral("SELECT Code, HeadName, HeadSName, HeadType, CalcMethod, CalcFormula, ApplLevel, SrNo, LWPAppl FROM TAB_SalHeads")),
             QStringList{"BAS|Basic|BASIC|EARNING|BASIC||GRADE|1|Y"});

    // HRA: its formula built by double-clicks in the builder.
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSalHeads&>(dlg);
        fill(d, {"HRA", "House Rent", "HRA", "EARNING", "FORMULA", "", "GRADE", "2"});
        d.cmdFormula->click();
        d.cmdSave->click();
        return d.result();
    };
    steps_ << [&](QDialog& dlg) {
        auto& b = static_cast<dlgFormula&>(dlg);
        // Built piece by piece: the head adds [BASIC], the operator adds * and the typed 0.4
        // completes [BASIC]*0.4, the formula expected in head 2's row below.
        b.tvOptions_DblClick(find(*b.tvOptions, QStringLiteral("BASIC")));
        b.tvOptions_DblClick(find(*b.tvOptions, QStringLiteral("Multiply")));
        QTest::keyClicks(b.txtFormula, QStringLiteral("0.4"));
        b.cmdSave->click();
        return b.result();
    };
    w->cmdNew_Click();
    QCOMPARE(messages(), QStringList{});
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSalHeads&>(dlg);
        fill(d, {"CONV", "Conveyance", "CONV", "EARNING", "FIXED", "1200", "GRADE", "3"});
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew_Click();
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgSalHeads&>(dlg);
        // The level EMPLOYEE matters later: it keeps this head out of the list the grade dialog
        // offers.
        fill(d, {"PF", "Provident Fund", "PF", "DEDUCTION", "FORMULA", "[BASIC]*0.12", "EMPLOYEE", "4"});
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew_Click();
    QCOMPARE(messages(), QStringList{});
    // Ids run 1 to 4 in the order of adding. The empty field in the first row is the formula of
    // the BASIC head.
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, HeadSName, CalcMethod, CalcFormula, HeadType FROM TAB_SalHeads ORDER BY TabSrNo")),
             (QStringList{"1|BASIC|BASIC||EARNING", "2|HRA|FORMULA|[BASIC]*0.4|EARNING", "3|CONV|FIXED|1200|EARNING",
                          "4|PF|FORMULA|[BASIC]*0.12|DEDUCTION"}));
    QCOMPARE(test::listRows(*w->ListVals).size(), 4);
    // No lock row may remain once the dialogs have closed.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);

    // A grade with HRA and CONV; two employees on it.
    grades->trigger();
    frmMaster* g = nullptr;
    // Both lists are frmMaster children of the main window by now, so strMSTName tells them apart.
    for (frmMaster* m : main.findChildren<frmMaster*>())
        if (m->strMSTName == u"Grades") g = m;
    QVERIFY(g);
    open_ << g;
    QStringList offered;
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgGrade&>(dlg);
        // Copied out of the step because the dialog is gone when the comparison below runs.
        offered = listed(d);
        QTest::keyClicks(d.txtCode, QStringLiteral("G1"));
        QTest::keyClicks(d.txtName, QStringLiteral("Staff"));
        // The number in the key is the head's TabSrNo, so ticking K-2 and K-3 must give the links
        // 1|2 and 1|3 for grade 1.
        tick(d, QStringLiteral("K-2"));
        tick(d, QStringLiteral("K-3"));
        d.cmdSave->click();
        return d.result();
    };
    g->cmdNew_Click();
    QCOMPARE(seen_.last(), QStringLiteral("Adding record to Grade..."));
    // Head 4 is missing since its level is EMPLOYEE, not GRADE.
    QCOMPARE(offered, (QStringList{"K-1|Basic", "K-2|House Rent", "K-3|Conveyance"}));
    QCOMPARE(rows(QStringLiteral("SELECT GradeID, SalHeadID FROM GRSalHeads ORDER BY SalHeadID")), (QStringList{"1|2", "1|3"}));
    for (int e = 1; e <= 2; ++e) {
        masters::EmployeeDetails emp;
        emp.id = e;
        emp.code = QStringLiteral("E%1").arg(e);
        emp.name = QStringLiteral("Employee %1").arg(e);
        // An employee holds the grade by its name, not its id. Renaming a grade must therefore
        // rewrite the employee rows too, which the edit below checks.
        emp.grade = QStringLiteral("Staff");
        masters::SaveEmployee(c(), emp, true, {});
    }
    steps_ << [&](QDialog& dlg) {
        auto& d = static_cast<dlgGrade&>(dlg);
        d.txtName->setText(QStringLiteral("Senior Staff"));
        d.cmdSave->click();
        return d.result();
    };
    pickIn(g, 0);
    g->cmdEdit_Click();
    QCOMPARE(seen_.last(), QStringLiteral("Editing record from Grade..."));
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(rows(QStringLiteral("SELECT Grade FROM TAB_Employees ORDER BY TabSrNo")), (QStringList{"Senior Staff", "Senior Staff"}));
    // The edit ticked nothing, so the links survive just because the dialog loaded them as ticks
    // and saved them again.
    QCOMPARE(rows(QStringLiteral("SELECT GradeID, SalHeadID FROM GRSalHeads ORDER BY SalHeadID")), (QStringList{"1|2", "1|3"}));
}

// The lock depends on the exact name: "Basic" freezes the fields, while "basic" and "Basic pay"
// leave them open even though the method is BASIC in each row.
void TstSalHeads::basicKeepsItsNameTypeAndMethod_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Basic") << "Basic" << false;
    QTest::newRow("basic") << "basic" << true;
    QTest::newRow("Basic pay") << "Basic pay" << true;
}

void TstSalHeads::basicKeepsItsNameTypeAndMethod()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    store(1, {"B", name, "BASIC", "EARNING", "BASIC", "", "GRADE", "1"});
    auto d = openHead(1, false);
    QCOMPARE(d->txtName->isEnabled(), enabled);
    QCOMPARE(d->txtCalcMethod->isEnabled(), enabled);
    QCOMPARE(d->txtHeadType->isEnabled(), enabled);
    // Short name and code stay editable in every case, even for the locked head.
    QVERIFY(d->txtSName->isEnabled() && d->txtCode->isEnabled());
    QVERIFY(!d->cmdFormula->isEnabled());
    // setText works on a disabled field too, since disabling stops just user input. This lets one
    // body test the button for the locked and the open rows: FIXED and an empty method enable it,
    // BASIC does not.
    d->txtCalcMethod->setText(QStringLiteral("FIXED"));
    QVERIFY(d->cmdFormula->isEnabled());
    d->txtCalcMethod->setText(QString());
    QVERIFY(d->cmdFormula->isEnabled());
    // Puts the stored method back, so that the save below sees the head as it was loaded.
    d->txtCalcMethod->setText(QStringLiteral("BASIC"));
    // Saved unchanged: its own name is no duplicate.
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(messages(), QStringList{});
}

// Each row is one attempt to add head 4 beside Basic (serial 1), House Rent (short name HRA,
// serial 2) and the slab PT. A non-empty message means refusal and is compared as a prefix, so
// rows giving just the "cannot" text accept whatever reason follows it.
void TstSalHeads::headSaves_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("srNo");
    QTest::addColumn<QString>("message");  // "" : saved
    QTest::addColumn<QString>("stored");   // the new head's row

    const QString cannot = QStringLiteral("The formula can not be evaluated: ");
    QTest::newRow("apostrophe") << "OA" << "O'Neil's Allowance" << "ONEIL" << "FIXED" << "100" << "5" << ""
                                << "OA|O'Neil's Allowance|ONEIL|FIXED|100|5";
    QTest::newRow("apostrophe taken") << "OB" << "O'Neil's Allowance" << "ONEIL2" << "FIXED" << "100" << "" << "This Head already exists." << "";
    // Both faults are present, and the name is reported: the duplicate check runs before the
    // empty-code check. It also ignores case, as "house rent" meets the stored "House Rent".
    QTest::newRow("taken name, empty code") << "" << "house rent" << "X" << "FIXED" << "1" << "" << "This Head already exists." << "";
    QTest::newRow("empty code") << "" << "Bonus" << "BON" << "FIXED" << "1" << "" << "Code can not be empty." << "";
    QTest::newRow("empty name") << "BN" << "" << "BON" << "FIXED" << "1" << "" << "Head Name can not be empty." << "";
    // The serial keeps its leading digits, so "12a" is stored as 12, and an empty serial becomes
    // 0. The amount of a FIXED head is stricter: there "12a" is refused.
    QTest::newRow("serial 12a") << "BN" << "Bonus" << "BON" << "FIXED" << "1" << "12a" << "" << "BN|Bonus|BON|FIXED|1|12";
    QTest::newRow("serial empty") << "BN" << "Bonus" << "BON" << "FIXED" << "1" << "" << "" << "BN|Bonus|BON|FIXED|1|0";
    QTest::newRow("basic drops its formula") << "B2" << "Basic 2" << "BASIC2" << "BASIC" << "[BASIC]*2" << "" << ""
                                             << "B2|Basic 2|BASIC2|BASIC||0";
    QTest::newRow("short name empty") << "BN" << "Bonus" << "" << "FIXED" << "1" << "" << "Short Name can not be empty." << "";
    // Short names clash regardless of case, since "hra" is refused beside HRA.
    QTest::newRow("short name beside HRA") << "BN" << "Bonus" << "hra" << "FIXED" << "1" << "" << "This Head already exists." << "";
    // Refused although no head has this name, so the check covers more than the stored heads. The
    // next row fails for its square brackets, which mark head names inside a formula.
    QTest::newRow("short name LWPS") << "BN" << "Bonus" << "LWPS" << "FIXED" << "1" << "" << "This Short Name can not be used in formulas." << "";
    QTest::newRow("short name A[1]") << "BN" << "Bonus" << "A[1]" << "FIXED" << "1" << "" << "This Short Name can not be used in formulas." << "";
    // [PAYABLE_DAYS] is accepted though no head is called that, whereas [NOPE] below is refused.
    // Braces refer to slabs, so {PT} needs the slab stored by headSaves.
    QTest::newRow("formula") << "DA" << "Dearness" << "DA" << "FORMULA" << "[BASIC]*0.4 + [PAYABLE_DAYS] + {PT}" << "" << ""
                             << "DA|Dearness|DA|FORMULA|[BASIC]*0.4 + [PAYABLE_DAYS] + {PT}|0";
    QTest::newRow("empty formula") << "DA" << "Dearness" << "DA" << "FORMULA" << "" << "" << "" << "DA|Dearness|DA|FORMULA||0";
    QTest::newRow("unknown head") << "DA" << "Dearness" << "DA" << "FORMULA" << "[NOPE]*2" << "" << "" + cannot + "[NOPE] is not the short name of a salary head." << "";
    QTest::newRow("unknown slab") << "DA" << "Dearness" << "DA" << "FORMULA" << "{NOPE}*2" << "" << "" + cannot + "{NOPE} is not the short name of a slab." << "";
    // DA is not stored yet, so the short name typed in the dialog must be compared with the
    // formula; otherwise this would be reported as an unknown head.
    QTest::newRow("own head") << "DA" << "Dearness" << "DA" << "FORMULA" << "[DA]*2" << "" << "The formula can not use its own head." << "";
    // The sheet works a row's heads left to right, by serial number.
    QTest::newRow("a head after it") << "DA" << "Dearness" << "DA" << "FORMULA" << "[HRA]*2" << "1"
                                     << "[HRA] is worked out after this head." << "";
    QTest::newRow("a head before it") << "DA" << "Dearness" << "DA" << "FORMULA" << "[HRA]*2" << "5" << ""
                                      << "DA|Dearness|DA|FORMULA|[HRA]*2|5";
    // The basic pay is exempt from the order rule: Basic has serial 1, the new head has 0, and the
    // formula is still accepted.
    QTest::newRow("the basic pay after it") << "DA" << "Dearness" << "DA" << "FORMULA" << "[BASIC]*2" << "0" << ""
                                            << "DA|Dearness|DA|FORMULA|[BASIC]*2|0";
    QTest::newRow("broken") << "DA" << "Dearness" << "DA" << "FORMULA" << "[BASIC]/" << "" << cannot << "";
    QTest::newRow("server function") << "DA" << "Dearness" << "DA" << "FORMULA" << "pg_sleep(1)" << "" << cannot << "";
    QTest::newRow("fixed 12a") << "DA" << "Dearness" << "DA" << "FIXED" << "12a" << "" << "The fixed amount must be a number." << "";
}

void TstSalHeads::headSaves()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QFETCH(QString, method);
    QFETCH(QString, formula);
    QFETCH(QString, srNo);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    store(1, {"B", "Basic", "BASIC", "EARNING", "BASIC", "", "GRADE", "1"});
    store(2, {"H", "House Rent", "HRA", "EARNING", "FORMULA", "[BASIC]*0.4", "GRADE", "2"});
    store(3, {"O", "O'Neil's Allowance", "ONEIL", "EARNING", "FIXED", "100", "GRADE", "3"});
    SaveSlab(c(), SlabDetails{1, QStringLiteral("Professional Tax"), QStringLiteral("PT"), {{QStringLiteral("[BASIC] > 0"), Decimal(200), 0}}}, true);
    // Removes the allowance again so that its name is free for the "apostrophe" row. The branch
    // below puts it back for the one row that needs it taken.
    c().execute(QStringLiteral("DELETE FROM TAB_SalHeads WHERE TabSrNo = 3"));
    if (QString::fromLatin1(QTest::currentDataTag()) == u"apostrophe taken")
        store(3, {"O", "O'Neil's Allowance", "ONEIL", "EARNING", "FIXED", "100", "GRADE", "3"});
    auto d = openHead(4, true);
    fill(*d, {code, name, shortName, "EARNING", method, formula, "GRADE", srNo});
    d->cmdSave->click();
    const QString columns = QStringLiteral("SELECT Code, HeadName, HeadSName, CalcMethod, CalcFormula, SrNo FROM TAB_SalHeads WHERE TabSrNo = 4");
    if (message.isEmpty()) {
        QCOMPARE(messages(), QStringList{});
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(rows(columns), QStringList{stored});
    } else {
        // Exactly one message: a refused save stops at its first complaint, and no row 4 may exist
        // afterwards.
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().first().startsWith(message), qPrintable(messages().first()));
        QCOMPARE(rows(columns), QStringList{});
    }
}

// C = [D]+1 and D = [C]+1 cannot both be stored: whichever comes second in
// the sheet refuses; the formula builder refuses the same.
void TstSalHeads::laterHeadsRefused()
{
    store(1, {"B", "Basic", "BASIC", "EARNING", "BASIC", "", "GRADE", "1"});
    store(2, {"D", "Dee", "D", "EARNING", "FIXED", "100", "GRADE", "5"});
    // D stands at serial 5. At serial 4, C would be worked out before D, so [D] is refused; at
    // serial 6 it comes after and the same formula is saved from the same open dialog.
    auto c3 = openHead(3, true);
    fill(*c3, {"C", "Cee", "C", "EARNING", "FORMULA", "[D]+1", "GRADE", "4"});
    c3->cmdSave->click();
    QCOMPARE(messages(), QStringList{"[D] is worked out after this head."});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_SalHeads WHERE TabSrNo = 3")), 0);
    c3->txtSrNo->setText(QStringLiteral("6"));
    c3->cmdSave->click();
    QCOMPARE(c3->result(), int(QDialog::Accepted));

    // Now D, at 5, asks for C, at 6, which would close the circle. The order rule alone stops it,
    // and D keeps its stored FIXED amount of 100.
    auto d2 = openHead(2, false);
    d2->txtCalcMethod->setText(QStringLiteral("FORMULA"));
    d2->txtCalcFormula->setText(QStringLiteral("[C]+1"));
    d2->cmdSave->click();
    // Messages pile up over the whole test, so each refusal is read by its position. value() gives
    // an empty string when the message is absent, which fails the comparison without an
    // out-of-range access.
    QCOMPARE(messages().value(1), QStringLiteral("[C] is worked out after this head."));
    QCOMPARE(rows(QStringLiteral("SELECT CalcMethod, CalcFormula FROM TAB_SalHeads WHERE TabSrNo = 2")), QStringList{"FIXED|100"});

    // The builder opened from the head: its test and its Save alike.
    dlgFormula b;
    b.ownShortName = QStringLiteral("D");
    b.ownId = 2;
    // The place is D's serial 5 and its id 2, set by hand because no head dialog opened this
    // builder.
    b.ownPlace = payroll::FormulaCheck::HeadPlace{5, 2};
    b.setFormula(QStringLiteral("[C]+1"));
    b.cmdCheck_Click();
    QCOMPARE(messages().value(2), QStringLiteral("[C] is worked out after this head."));
    // A marker text: if it is still there after the refused save, the builder did not touch the
    // shared result. The valid formula further down replaces it.
    FormulaResult() = QStringLiteral("unchanged");
    b.cmdSave_Click();
    QCOMPARE(messages().value(3), QStringLiteral("[C] is worked out after this head."));
    QCOMPARE(FormulaResult(), QStringLiteral("unchanged"));
    b.txtFormula->setText(QStringLiteral("[BASIC]+1"));
    b.cmdSave_Click();
    QCOMPARE(FormulaResult(), QStringLiteral("[BASIC]+1"));
}

// The basic pay's method says where the sheet takes the basic from.
void TstSalHeads::basicNoteShown()
{
    auto d = openHead(1, true);
    d->txtCalcMethod->setText(QStringLiteral("BASIC"));
    // The dialog is not shown in this test, so isVisible() would be false in any case. isVisibleTo
    // asks whether the label would appear if its dialog were.
    QVERIFY(d->lblBasicNote->isVisibleTo(d.get()));
    QVERIFY(d->lblBasicNote->text().contains(QStringLiteral("short name BASIC")));
    d->txtCalcMethod->setText(QStringLiteral("FORMULA"));
    QVERIFY(!d->lblBasicNote->isVisibleTo(d.get()));
}

void TstSalHeads::renameCarriesTheReferences()
{
    store(1, {"B", "Basic", "BASIC", "EARNING", "BASIC", "", "GRADE", "1"});
    store(2, {"H", "House Rent", "HRA", "EARNING", "FORMULA", "[BASIC]*0.4", "GRADE", "2"});
    // Uses [HRA] twice, so the test notices if the rename replaces just the first occurrence.
    store(3, {"D", "Dearness", "DA", "EARNING", "FORMULA", "[HRA]*2 + [HRA]", "GRADE", "3"});
    SaveSlab(c(), SlabDetails{1, QStringLiteral("Tax"), QStringLiteral("PT"), {{QStringLiteral("[HRA] > 5"), Decimal(1), 0}}}, true);
    // A refused save renames nothing.
    {
        auto d = openHead(2, false);
        // The new short name is free, but the name belongs to head 3, so the save is refused as a
        // whole and the formulas must still say [HRA].
        d->txtSName->setText(QStringLiteral("HRA2"));
        d->txtName->setText(QStringLiteral("Dearness"));
        d->cmdSave->click();
        QCOMPARE(messages(), QStringList{"This Head already exists."});
    }
    QCOMPARE(rows(QStringLiteral("SELECT CalcFormula FROM TAB_SalHeads WHERE TabSrNo = 3")), QStringList{"[HRA]*2 + [HRA]"});
    {
        auto d = openHead(2, false);
        d->txtSName->setText(QStringLiteral("HRA2"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(rows(QStringLiteral("SELECT HeadSName, CalcFormula FROM TAB_SalHeads ORDER BY TabSrNo")),
             (QStringList{"BASIC|", "HRA2|[BASIC]*0.4", "DA|[HRA2]*2 + [HRA2]"}));
    // The rename reaches slab conditions as well as the formulas of other heads.
    QCOMPARE(rows(QStringLiteral("SELECT Condition FROM SLABDET")), QStringList{"[HRA2] > 5"});
}

void TstSalHeads::deleteRefusedOrWithLinks()
{
    store(1, {"B", "Basic", "BASIC", "EARNING", "BASIC", "", "GRADE", "1"});
    store(2, {"H", "House Rent", "HRA", "EARNING", "FORMULA", "[BASIC]*0.4", "GRADE", "2"});
    // Head 2 gets a grade link and an employee link, and the same employee is linked to head 1
    // too. Deleting head 2 must remove the first two and leave the third.
    c().execute(QStringLiteral("INSERT INTO GRSalHeads (GradeID, SalHeadID) VALUES (1, 2)"));
    c().execute(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (1, 2)"));
    c().execute(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (1, 1)"));
    frmMaster* w = list(QStringLiteral("SalHeads"));
    QCOMPARE(test::listRows(*w->ListVals).size(), 2);
    // Answers the confirmation question in advance; it has to be set before the delete is clicked.
    year_.sink().answers = {MsgResult::Yes};
    pickIn(w, 0);  // Basic, named by HRA's formula
    QCOMPARE(w->ListVals->model()->index(0, 2).data().toString(), QStringLiteral("Basic"));
    w->cmdDelete_Click();
    QCOMPARE(messages().last(), kHeadUsed);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_SalHeads")), 2);
    // Drops the messages of the refused delete, so the count below covers the second attempt
    // alone.
    year_.sink().clear();
    year_.sink().answers = {MsgResult::Yes};
    // House Rent is in no formula, so it may go. Links from grades and employees do not prevent a
    // delete, while a reference in a formula does.
    pickIn(w, 1);
    w->cmdDelete_Click();
    QCOMPARE(messages().size(), 1);  // the question alone
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo FROM TAB_SalHeads")), QStringList{"1"});
    QCOMPARE(rows(QStringLiteral("SELECT SalHeadID FROM EMPSalHeads")), QStringList{"1"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRSalHeads")), 0);
}

void TstSalHeads::builderTree()
{
    // The part of the tree that does not depend on stored data, written with two blanks of indent
    // per level. Keys and captions must match the dialog letter for letter, odd spellings
    // included.
    const QStringList fixed{
        "CONSTANTS|CONSTANTS", "  PayPerHr|Pay Per Hour", "  PayPerDay|Pay Per Day", "  PayPerMonth|Pay Per Month",
        "  PresentDays|Present Days", "  PresentHrs|Present Hours", "OPERATORS|OPERATORS", "  ArithOpr|Arithmatic Operators",
        "    Add|Add [+]", "    Substract|Substract [-]", "    Multiply|Multiply [*]", "    Divide|Divide [/]", "    Modulo|Modulo [%]",
        "  CompOpr|Comparison Operators", "    Equals|Equals [=]", "    GtrThan|Greater Than [>]", "    LesThan|Less Than [<]",
        "    GtrEqTo|Greater Than or Equal To [>=]", "    LesEqTo|Less Than or Equal TO [<=]", "    NotEqTo|Not Equal To [!=]",
        "    NotGtrThan|Not Greater Than [!>]", "    NotLesThan|Not Less Than [!<]", "  LogicalOpr|Logical Operators",
        "    Logical_AND|AND [&]", "    Logical_OR|OR []", "    Logical_BETWEEN|BETWEEN []", "    Logical_IN|IN []",
        "    Logical_LIKE|LIKE []", "    Logical_NOT|NOT []", "    Logical_ALL|ALL []", "    Logical_ANY|ANY []",
        "    Logical_SOME|SOME []", "    Logical_EXISTS|EXISTS []", "  UnaryOpr|Unary Operators", "    Unary_Positive|Positive [+]",
        "    Unary_Negative|Negative [-]", "    Unary_Bitwise_NOT|Bitwise NOT [~]", "  StringConcatOpr|String Concatination Operators",
        "    StringConcatOprator|StringConcatOprator [+]", "FUNCTIONS|FUNCTIONS", "  MathematicalFunct|Mathematical Functions",
        "    MathematicalFunct_ABS|ABS", "    MathematicalFunct_ROUND|ROUND", "    MathematicalFunct_FLOOR|FLOOR",
        "    MathematicalFunct_CEILING|CEILING"};
    {
        dlgFormula b;
        // With no heads or slabs stored, both data branches are present but empty.
        QCOMPARE(tree(*b.tvOptions), (QStringList{"SALHEADS|SALARY HEADS", "SLABS|SLABS"} + fixed));
        QCOMPARE(b.tvOptions->currentItem(), b.tvOptions->topLevelItem(0));
    }
    // Keys equal to a fixed key, to a root's and to a slab's stop nothing.
    store(2, {"A", "Addition", "Add", "EARNING", "FIXED", "1", "GRADE", "1"});
    // Saved after head 2 but given id 1, with the same serial. The expected tree lists it first,
    // so the order does not follow the order of saving.
    store(1, {"S", "Slabbed", "SLABS", "EARNING", "FIXED", "1", "GRADE", "1"});
    store(3, {"P", "Tax Head", "PT", "DEDUCTION", "FIXED", "1", "GRADE", "1"});
    SaveSlab(c(), SlabDetails{1, QStringLiteral("Professional Tax"), QStringLiteral("PT"), {}}, true);
    const QStringList full = QStringList{"SALHEADS|SALARY HEADS", "  SLABS|Slabbed  [EARNING]", "  Add|Addition  [EARNING]",
                                         "  PT|Tax Head  [DEDUCTION]", "SLABS|SLABS", "  PT|Professional Tax"} +
                             fixed;
    // Two builders are opened one after the other to show that the second starts from the same
    // tree, with nothing carried over from the first.
    QStringList first, second;
    {
        dlgFormula b;
        first = tree(*b.tvOptions);
    }
    {
        dlgFormula b;
        second = tree(*b.tvOptions);
    }
    QCOMPARE(first, full);
    QCOMPARE(second, full);
    QCOMPARE(messages(), QStringList{});
}

void TstSalHeads::builderCancelAndTest()
{
    store(1, {"B", "Basic", "BASIC", "EARNING", "BASIC", "", "GRADE", "1"});
    store(2, {"H", "House Rent", "HRA", "EARNING", "FORMULA", "[BASIC]*0.4", "GRADE", "2"});
    SaveSlab(c(), SlabDetails{1, QStringLiteral("Tax"), QStringLiteral("PT"), {{QStringLiteral("[BASIC] > 500"), Decimal(200), 0}}}, true);
    // Cancel after edits gives back the formula as opened; the head keeps it.
    auto d = openHead(2, false);
    // Queued before the formula button is clicked below, since that click opens the builder and
    // returns when it has closed.
    steps_ << [&](QDialog& dlg) {
        auto& b = static_cast<dlgFormula&>(dlg);
        if (b.txtFormula->text() != u"[BASIC]*0.4") return 0;
        b.txtFormula->clear();
        b.tvOptions_DblClick(find(*b.tvOptions, QStringLiteral("PT")));
        b.tvOptions_DblClick(find(*b.tvOptions, QStringLiteral("Add")));
        b.tvOptions_DblClick(find(*b.tvOptions, QStringLiteral("MathematicalFunct_ROUND")));
        b.tvOptions_DblClick(find(*b.tvOptions, QStringLiteral("PayPerDay")));
        b.tvOptions_DblClick(find(*b.tvOptions, QStringLiteral("Logical_OR")));
        // Traced through the five double-clicks: the slab gives {PT}, Add gives +, ROUND gives its
        // name with an open bracket, PayPerDay gives nothing, and OR gives the word with a blank
        // on each side.
        if (b.txtFormula->text() != u"{PT}+ROUND( OR ") return 0;
        b.cmdCancel->click();
        return b.result();
    };
    d->cmdFormula->click();
    QCOMPARE(seen_, QStringList{"Formula Builder"});
    QCOMPARE(d->txtCalcFormula->text(), QStringLiteral("[BASIC]*0.4"));
    QCOMPARE(FormulaResult(), QStringLiteral("[BASIC]*0.4"));

    // Test Formula: the sample value, or why not.
    dlgFormula b;
    b.ownShortName = QStringLiteral("HRA");
    b.ownId = 2;
    // The sample 600 fits a basic pay of 1000: 1000 * 0.4 is 400, and the slab adds 200 because
    // its condition [BASIC] > 500 holds.
    b.setFormula(QStringLiteral("[BASIC]*0.4 + {PT}"));
    b.cmdCheck->click();
    // The builder knows its head through ownShortName, so [HRA] counts as a reference to itself
    // even though a head named HRA is stored.
    b.setFormula(QStringLiteral("[HRA] + 1"));
    b.cmdCheck->click();
    QCOMPARE(messages(), (QStringList{"The formula is valid. Sample value: 600", "The formula can not use its own head."}));
}

void TstSalHeads::gradeLinks()
{
    store(1, {"B", "Basic", "BASIC", "EARNING", "BASIC", "", "GRADE", "1"});
    store(2, {"H", "House Rent", "HRA", "EARNING", "FIXED", "1", "GRADE", "2"});
    store(3, {"P", "Provident Fund", "PF", "DEDUCTION", "FIXED", "1", "GRADE", "3"});
    store(4, {"E", "Own Allowance", "OWN", "EARNING", "FIXED", "1", "EMPLOYEE", "4"});
    // Links a deleted grade left under id 1, one to an EMPLOYEE head.
    c().execute(QStringLiteral("INSERT INTO GRSalHeads (GradeID, SalHeadID) VALUES (1, 2)"));
    c().execute(QStringLiteral("INSERT INTO GRSalHeads (GradeID, SalHeadID) VALUES (1, 4)"));
    {
        auto d = openGrade(1, true);
        // By type, then id; EMPLOYEE heads are not offered; nothing ticked.
        QCOMPARE(listed(*d), (QStringList{"K-3|Provident Fund", "K-1|Basic", "K-2|House Rent"}));
        d->txtCode->setText(QStringLiteral("G1"));
        d->txtName->setText(QStringLiteral("Staff"));
        d->txtPayScale->setFocus();
        // The letter and the trailing blank are dropped while typing; digits, the hyphen and the
        // point pass. Real key presses are used because the filter is tested at the keyboard.
        QTest::keyClicks(d->txtPayScale, QStringLiteral("1-2a.5 "));
        QCOMPARE(d->txtPayScale->text(), QStringLiteral("1-2.5"));
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(rows(QStringLiteral("SELECT Code, GradeName, PayScale FROM TAB_Grades")), QStringList{"G1|Staff|1-2.5"});
    // Nothing was ticked, so saving the new grade also clears the two leftover links under its id.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM GRSalHeads")), 0);
    // An unlisted head's link is skipped at load, and Save keeps exactly the ticked.
    c().execute(QStringLiteral("INSERT INTO GRSalHeads (GradeID, SalHeadID) VALUES (1, 4)"));
    c().execute(QStringLiteral("INSERT INTO GRSalHeads (GradeID, SalHeadID) VALUES (1, 2)"));
    {
        auto d = openGrade(1, false);
        // Editing loads links as ticks, unlike adding, where the same kind of rows were ignored.
        // The link to head 4 has no item to tick, so the save drops it.
        QCOMPARE(listed(*d), (QStringList{"K-3|Provident Fund", "K-1|Basic", "K-2|House Rent|x"}));
        tick(*d, QStringLiteral("K-3"));
        d->cmdSave->click();
    }
    QCOMPARE(rows(QStringLiteral("SELECT SalHeadID FROM GRSalHeads ORDER BY SalHeadID")), (QStringList{"2", "3"}));
    // The duplicate check comes first, even before an empty code.
    {
        auto d = openGrade(2, true);
        // Differs from the stored "Staff" in case alone and still counts as a duplicate. The same
        // open dialog is then corrected step by step to reach the next two refusals.
        d->txtName->setText(QStringLiteral("staff"));
        d->cmdSave->click();
        d->txtName->setText(QStringLiteral("Works"));
        d->cmdSave->click();
        d->txtCode->setText(QStringLiteral("W"));
        d->txtName->clear();
        d->cmdSave->click();
    }
    QCOMPARE(messages(), (QStringList{"This Grade already exists.", "Code can not be empty.", "Head Name can not be empty."}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Grades")), 1);
}

void TstSalHeads::gradeRenameDeleteAndFailure()
{
    store(1, {"H", "House Rent", "HRA", "EARNING", "FIXED", "1", "GRADE", "1"});
    // The last argument holds the ids of the linked heads, so both grades start with a link to
    // head 1.
    SaveGrade(c(), GradeDetails{1, QStringLiteral("G1"), QStringLiteral("Staff"), {}, {}}, true, {1});
    SaveGrade(c(), GradeDetails{2, QStringLiteral("G2"), QStringLiteral("Works"), {}, {}}, true, {1});
    for (int e = 1; e <= 2; ++e) {
        masters::EmployeeDetails emp;
        emp.id = e;
        emp.code = QStringLiteral("E%1").arg(e);
        emp.name = QStringLiteral("Employee %1").arg(e);
        // Lower case on purpose, while the grade is "Staff": the check whether a grade is in use
        // must ignore case, or the first delete below would go through.
        emp.grade = QStringLiteral("staff");
        masters::SaveEmployee(c(), emp, true, {});
    }
    frmMaster* w = list(QStringLiteral("Grades"));
    // Used by employees: refused; unused: gone with its links.
    year_.sink().answers = {MsgResult::Yes};
    pickIn(w, 0);
    w->cmdDelete_Click();
    QCOMPARE(messages().last(), kHeadUsed);
    year_.sink().clear();
    year_.sink().answers = {MsgResult::Yes};
    pickIn(w, 1);
    w->cmdDelete_Click();
    QCOMPARE(messages().size(), 1);
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo FROM TAB_Grades")), QStringList{"1"});
    // The link of grade 2 goes with it; the link of grade 1 to the same head stays.
    QCOMPARE(rows(QStringLiteral("SELECT GradeID FROM GRSalHeads")), QStringList{"1"});

    // A save failing at the links writes nothing.
    year_.sink().clear();
    // Moving the link table aside makes the save fail while the grade's own table still works, so
    // a half-done save would leave a row behind. It is renamed back after the dialog is closed.
    c().execute(QStringLiteral("ALTER TABLE GRSalHeads RENAME TO GRSalHeadsAside"));
    {
        auto d = openGrade(3, true);
        d->txtCode->setText(QStringLiteral("G3"));
        d->txtName->setText(QStringLiteral("Trainee"));
        d->cmdSave->click();
        QVERIFY(d->result() != int(QDialog::Accepted));
    }
    c().execute(QStringLiteral("ALTER TABLE GRSalHeadsAside RENAME TO GRSalHeads"));
    QCOMPARE(messages().size(), 1);
    // The one row is grade 1. Trainee must not be there, so the grade and its links have to be
    // saved together or not at all.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_Grades")), 1);
}

// Generates main() with the application object and runs the slots. The moc include that follows is
// needed because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TstSalHeads)
#include "tst_salheads.moc"
