#include "Employees.h"
#include "MasterDialogFixture.h"
#include "PickBox.h"
#include "RunState.h"
#include "Catalogue.h"
#include "dlgEmployee.h"
#include "dlgTabCats.h"
#include "frmGroups.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::masters;

class TstEmployeeDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void newEmployeeWithHeads();
    void editShowsEverything();
    void checks_data();
    void checks();
    void allHeadsUnticked();
    void newEmployeeStartsWithoutLinks();
    void escapeWritesNothing();
    void typedCharacterOpensList();
    void listsOfferGroupsKeptInTheGroupsWindow_data();
    void listsOfferGroupsKeptInTheGroupsWindow();

private:
    // Writes straight to the table, past the dialog's checks, and fills only these three columns.
    static void employee(qint64 id, const QString& code, const QString& name)
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_Employees (TabSrNo, EmpCode, EmpName) VALUES (?, ?, ?)"), {id, code, name});
    }
    // Id and add flag must be in place before Form_Load(). The dialog is not shown here; tests
    // that depend on focus show and activate it themselves.
    static std::unique_ptr<dlgEmployee> open(qint64 id, bool add)
    {
        auto d = std::make_unique<dlgEmployee>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    // Turns each row into key, text and a mark if ticked: a ticked head 2 gives "K-2|Provident
    // Fund|x", an unticked one "K-2|Provident Fund".
    static QStringList listed(const dlgEmployee& d)
    {
        QStringList out;
        for (int i = 0; i < d.lvSalHeads->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = d.lvSalHeads->topLevelItem(i);
            out << it->data(0, Qt::UserRole).toString() + u'|' + it->text(0) + (it->checkState(0) == Qt::Checked ? "|x" : "");
        }
        return out;
    }
    // The row is the position in the list, not the id of the head: row 0 is head 2 and row 1 is
    // head 1.
    static void tick(dlgEmployee& d, int row, bool on)
    {
        d.lvSalHeads->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList links(qint64 emp)
    {
        QStringList out;
        for (qint64 h : LinkedSalHeads(cnCompany(), emp)) out << QString::number(h);
        return out;
    }
    MasterDialogFixture f_;
};

void TstEmployeeDialog::init()
{
    f_.init();
    // The code is a QVariant so that head 4 can bind a NULL. Heads 3 and 4 exist to be left out of
    // the list.
    const QList<std::tuple<int, QVariant, QString, QString, QString>> heads{
        {1, "BAS", "Basic", "EARNING", "EMPLOYEE"},
        {2, "PF", "Provident Fund", "DEDUCTION", "EMPLOYEE"},
        {3, "HRA", "House Rent", "EARNING", "GRADE"},
        {4, QVariant(), "Uncoded", "EARNING", "EMPLOYEE"}};
    for (const auto& [id, code, name, type, level] : heads)
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_SalHeads (TabSrNo, Code, HeadName, HeadType, ApplLevel) VALUES (?, ?, ?, ?, ?)"),
                         {id, code, name, type, level});
}

void TstEmployeeDialog::newEmployeeWithHeads()
{
    {
        // The inner scope destroys the dialog before the tables are read, so the checks below see
        // only what was saved.
        auto d = open(1, true);
        // Listed by type; grade heads and heads without a code are not.
        QCOMPARE(listed(*d), (QStringList{"K-2|Provident Fund", "K-1|Basic"}));
        QCOMPARE(d->txtJoinDate->date(), modData::GetSysDateValue());
        QCOMPARE(d->txtJoinDate->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QVERIFY(!d->chkResignDate->isChecked());
        d->txtCode->setText(QStringLiteral("E1"));
        d->txtName->setText(QStringLiteral("Anil O'Brien"));
        d->txtAddress->setPlainText(QStringLiteral("Line 1\nLine 2"));
        d->txtGrade->setText(QStringLiteral("A"));
        // Row 1 is Basic, hence the single link to head 1 at the end.
        tick(*d, 1, true);
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    // The apostrophe and the line break must come back unchanged, and the unticked resign box must
    // be stored as NULL rather than as a date.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT EmpCode, EmpName, Address, Grade, ResignDate FROM TAB_Employees")),
             QStringLiteral("E1|Anil O'Brien|Line 1\nLine 2|A|NULL"));
    const auto e = ReadEmployee(cnCompany(), 1);
    QVERIFY(e && e->joinDate);
    // The join date was never touched, so the system date offered on opening is what gets saved.
    QCOMPARE(*e->joinDate, modData::GetSysDateValue());
    QCOMPARE(links(1), QStringList{QStringLiteral("1")});
}

void TstEmployeeDialog::editShowsEverything()
{
    employee(3, QStringLiteral("E3"), QStringLiteral("Meena"));
    cnCompany().exec(QStringLiteral("UPDATE TAB_Employees SET Department = 'Stores', JoinDate = ?, ResignDate = ? WHERE TabSrNo = 3"),
                     {QDate(2020, 1, 15), QDate(2024, 6, 30)});
    // Head 2 is listed first, so the tick is expected on row 0.
    cnCompany().exec(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (3, 2)"));
    {
        auto d = open(3, false);
        QCOMPARE(d->txtDepartment->text(), QStringLiteral("Stores"));
        QCOMPARE(d->txtJoinDate->date(), QDate(2020, 1, 15));
        QVERIFY(d->chkResignDate->isChecked());
        QCOMPARE(d->txtResignDate->date(), QDate(2024, 6, 30));
        QCOMPARE(listed(*d), (QStringList{"K-2|Provident Fund|x", "K-1|Basic"}));
        // Saved unchanged: the check passes and the links stay.
        d->chkResignDate->setChecked(false);
        d->cmdSave->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(links(3), QStringList{QStringLiteral("2")});
    // Unticking the box must remove the stored date of 30 June 2024, not merely leave it out of
    // the update.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ResignDate FROM TAB_Employees")), QStringLiteral("NULL"));
}

// The cases run against one existing employee, code E2 and name Ravi, that checks() inserts first.
void TstEmployeeDialog::checks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // "": saved
    QTest::addColumn<QString>("focus");
    QTest::newRow("name of another") << "E9" << "Ravi" << "This Employee already exists." << "txtName";
    // Only the name has to be unique: a second employee with code E2 is saved.
    QTest::newRow("code of another") << "E2" << "Kumar" << "" << "";
    // The code is checked before the name, and only the first failure is reported.
    QTest::newRow("both empty") << "" << "" << "Employee Code can not be empty." << "txtCode";
    // Two blanks count as an empty name.
    QTest::newRow("name empty") << "E5" << "  " << "Employee Name can not be empty." << "txtName";
}

void TstEmployeeDialog::checks()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    employee(2, QStringLiteral("E2"), QStringLiteral("Ravi"));
    auto d = open(5, true);
    d->show();
    QApplication::setActiveWindow(d.get());
    // The focus check below asks the application for its focus widget, which needs an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->txtCode->setText(code);
    d->txtName->setText(name);
    d->cmdSave->click();
    if (message.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Ravi and the new employee make two; a refused save leaves Ravi alone.
        QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Employees")), 2);
    } else {
        QCOMPARE(f_.messages(), QStringList{message});
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Employees")), 1);
    }
}

// Clearing the last tick must delete the remaining links; a save that handled only ticked rows
// would leave both in place.
void TstEmployeeDialog::allHeadsUnticked()
{
    employee(3, QStringLiteral("E3"), QStringLiteral("Meena"));
    cnCompany().exec(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (3, 1)"));
    cnCompany().exec(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (3, 2)"));
    auto d = open(3, false);
    tick(*d, 0, false);
    tick(*d, 1, false);
    d->cmdSave->click();
    QVERIFY(links(3).isEmpty());
}

void TstEmployeeDialog::newEmployeeStartsWithoutLinks()
{
    // Left by an employee deleted before the id was given out again.
    cnCompany().exec(QStringLiteral("INSERT INTO EMPSalHeads (EmpID, SalHeadID) VALUES (7, 1)"));
    auto d = open(7, true);
    QCOMPARE(listed(*d), (QStringList{"K-2|Provident Fund", "K-1|Basic"}));
    d->txtCode->setText(QStringLiteral("E7"));
    d->txtName->setText(QStringLiteral("Naveen"));
    d->cmdSave->click();
    // The old link to head 1 must be gone after the save, or the new employee would have a head
    // that nobody ticked.
    QVERIFY(links(7).isEmpty());
}

void TstEmployeeDialog::escapeWritesNothing()
{
    auto d = open(1, true);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->txtCode->setText(QStringLiteral("E1"));
    d->txtName->setText(QStringLiteral("Anil"));
    // The key is sent to the name box, as it would be while typing, and must still close the
    // dialog without saving.
    QTest::keyClick(d->txtName, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Employees")), 0);
    QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
}

void TstEmployeeDialog::typedCharacterOpensList()
{
    cnCompany().exec(QStringLiteral("INSERT INTO TAB_Grades (TabSrNo, GradeName) VALUES (1, 'Senior')"));
    auto d = open(1, true);
    // The picker's answer is set before the key press, since the list opens and returns within it.
    f_.picker.key = QStringLiteral("1");
    f_.picker.text = QStringLiteral("Senior");
    QTest::keyClick(d->txtGrade, Qt::Key_S);
    // One typed character makes exactly one request, and the picked text replaces what was typed.
    QCOMPARE(f_.picker.requests.size(), 1);
    QCOMPARE(f_.picker.requests.first().strFormName, QStringLiteral("dlgEmployee"));
    QCOMPARE(d->txtGrade->text(), QStringLiteral("Senior"));
}

// Pairs a master in the Groups tree with the dialog box whose pick list should offer its groups.
void TstEmployeeDialog::listsOfferGroupsKeptInTheGroupsWindow_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("box");
    QTest::newRow("branch") << "Branches" << "txtBranch";
    QTest::newRow("department") << "Departments" << "txtDepartment";
    QTest::newRow("section") << "Sections" << "txtSection";
    QTest::newRow("designation") << "Designations" << "txtDesignation";
}

void TstEmployeeDialog::listsOfferGroupsKeptInTheGroupsWindow()
{
    QFETCH(QString, master);
    QFETCH(QString, box);
    // A group added under the master in the Groups window ...
    frmGroups* w = frmGroups::open();
    const auto found = w->TreeItems->findItems(master, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    w->TreeItems->setCurrentItem(found.first());
    // The handler is called directly in place of a mouse click; it must run before cmdNew so that
    // the new group lands under this master.
    w->TreeItems_NodeClick();
    // The runner takes the place of the modal loop and must be set before cmdNew is clicked. The
    // cast holds because that button opens a dlgTabCats.
    shell::setDialogRunner([](QDialog& dlg) {
        auto& d = static_cast<dlgTabCats&>(dlg);
        d.txtCatName->setText(QStringLiteral("Head Office"));
        d.cmdSave->click();
        return d.result();
    });
    w->cmdNew->click();
    delete w;
    // ... is what the employee's box offers.
    const auto link = catalogue::pickListLink(cnCompany(), QStringLiteral("dlgEmployee"), box);
    QVERIFY(link.has_value());
    QSqlQuery q = cnCompany().exec(link->query);
    QStringList offered;
    while (q.next()) offered << q.value(1).toString();
    QCOMPARE(offered, QStringList{QStringLiteral("Head Office")});
    // Only a tree of groups: no list window in the menus.
    QVERIFY(!catalogue::masterDef(cnCompany(), master)->visible);
}

QTEST_MAIN(TstEmployeeDialog)
#include "tst_employeedialog.moc"
