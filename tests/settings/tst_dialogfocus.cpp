// Every master dialog opened New as its list opens it, shown for real: the
// first key typed lands in its first box.
#include "../masters/MasterDialogFixture.h"
#include "CatalogueBuilder.h"
#include "Catalogue.h"
#include "dlgTabCats.h"
#include "MasterDialog.h"
#include "Masters.h"
#include "PickBox.h"
#include "PickList.h"
#include "RunState.h"
#include "SettingsWindows.h"
#include "WindowKeys.h"
#include "dlgChargeTemplate.h"
#include "frmAnCats.h"
#include "frmPrcCats.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using namespace ovik;

// Each data row names a way to open a dialog, the dialog's object name and its first box. The
// dialog runner set in init() does the work while the dialog is up: it shows it, notes the focus,
// types one letter and notes the box's text. The test function then only compares what the runner
// left in these fields.
class TstDialogFocus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstKeyLandsInTheFirstBox_data();
    void firstKeyLandsInTheFirstBox();

private:
    MasterDialogFixture f_;
    QString target_;       // the dialog under test
    QString box_;          // its first box
    QString focused_;      // what had the focus once it was shown
    QString boxText_;      // the first box's text after the key
    // Counts only showings of target_; a dialog passed through on the way does not add to it.
    int shown_ = 0;
    // QPointer, because a window may already be gone by cleanup(); its entry is then null and is
    // skipped.
    QList<QPointer<QWidget>> windows_;

    void signIn();
    void open(const QString& how, const QString& what);
    // Returns the pointer it was given, so that a window can be opened, noted for cleanup() and
    // used in one expression.
    template <class W>
    W* keep(W* w)
    {
        windows_ << w;
        return w;
    }
};

void TstDialogFocus::init()
{
    // Comes first: the registrations and signIn() below work on the environment it sets up.
    f_.init();
    masters::registerWindows();
    settings::registerWindows();
    setFlyListPicker(&f_.picker);
    target_.clear();
    box_.clear();
    // Neither placeholder is a box name or the typed letter, so a dialog that did not come up
    // cannot pass the comparisons.
    focused_ = boxText_ = QStringLiteral("<not shown>");
    shown_ = 0;
    // Shown modal and activated as exec() shows it; the key goes where
    // the keyboard would send it.
    shell::setDialogRunner([this](QDialog& d) {
        d.setAttribute(Qt::WA_ShowModal);
        d.show();
        // Only a warning, since the focus can still be read from a dialog that stays inactive.
        if (!QTest::qWaitForWindowActive(&d)) qWarning() << d.objectName() << "not active";
        // For the row "charge row" the target is dlgCharge, but dlgChargeTemplate comes up first.
        // Its click on cmdAddCharge enters this runner a second time, nested, for dlgCharge; that
        // inner call raises shown_ to 1. Then the outer dialog is rejected.
        if (d.objectName() != target_) {
            // The charge template on the way to a new row.
            if (auto* t = qobject_cast<dlgChargeTemplate*>(&d)) t->cmdAddCharge->click();
            d.reject();
            return int(QDialog::Rejected);
        }
        ++shown_;
        // A dialog over a dialog may stay inactive on the offscreen
        // platform; its own focus widget is where the keyboard goes once
        // it is active.
        QWidget* w = QApplication::activeWindow() == &d ? QApplication::focusWidget() : d.focusWidget();
        // Focus in some other window counts as none, even if that widget had the expected name.
        focused_ = w && d.isAncestorOf(w) ? w->objectName() : QStringLiteral("<none>");
        // The letter goes to the widget with the focus, not to the box by its name: with the focus
        // elsewhere the box stays without it and the test fails.
        QTest::keyClicks(w ? w : &d, QStringLiteral("Q"));
        // The first box may be a one-line or a many-line edit. If neither kind carries the name,
        // the text says so, which reads better in a failure than an empty string.
        if (auto* e = d.findChild<QLineEdit*>(box_)) boxText_ = e->text();
        else if (auto* p = d.findChild<QPlainTextEdit*>(box_)) boxText_ = p->toPlainText();
        else boxText_ = QStringLiteral("<no box %1>").arg(box_);
        d.reject();
        return int(QDialog::Rejected);
    });
    signIn();
}

void TstDialogFocus::cleanup()
{
    // Windows go before the registry is cleared and the session signed out, so they are not left
    // standing without either.
    for (const auto& w : std::as_const(windows_))
        if (w) delete w.data();
    windows_.clear();
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    f_.cleanup();
}

// Every right on every master and Administration item of the module.
void TstDialogFocus::signIn()
{
    const DbConn c = cnCompany();
    QSqlQuery q = c.exec(QStringLiteral("SELECT MSTIndex FROM MSTMST WHERE MSTIndex IS NOT NULL"));
    // The numbers are collected first and the rights written after, so no insert runs while the
    // select is still being read.
    QList<int> masters;
    while (q.next()) masters << q.value(0).toInt();
    // Clears the user's old rights, so that each item ends up with one row from here.
    c.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = 1"));
    // Masters are granted under MenuType 2, the OTHMST items below under MenuType 1.
    for (int no : std::as_const(masters))
        c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, ?, '111')"), {no});
    QSqlQuery o = c.exec(QStringLiteral("SELECT MenuID FROM OTHMST"));
    QList<int> others;
    while (o.next()) others << o.value(0).toInt();
    for (int no : std::as_const(others))
        c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 1, ?, '111')"), {no});
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    // Must follow the inserts: the menu state is worked out from the rights at this moment, and
    // later rows do not reach the session by themselves.
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
}

// A failing QVERIFY in here leaves only this function; the caller goes on and then fails on shown_
// being 0. The same happens for a value of how that no branch knows.
void TstDialogFocus::open(const QString& how, const QString& what)
{
    if (how == QStringLiteral("list")) {
        // frmMaster's New: the id reserved and locked, the dispatch row's dialog.
        QVERIFY(modData::NewMaster(what));
    } else if (how == QStringLiteral("generic")) {
        // A master of the user's own: no dialog of its own in the dispatch.
        test::CatalogueBuilder b(cnCompany());
        b.recordTable(QStringLiteral("Parts"), {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Qty int")});
        // Field ids start 100 above the highest stored one, so they cannot meet an existing id:
        // with a highest id of 250 the two fields get 350 and 351, with an empty table 100 and
        // 101.
        const int first = cnCompany().scalar(QStringLiteral("SELECT COALESCE(MAX(FldID), 0) + 100 FROM FIELDS")).toInt();
        b.field({.id = first, .tab = "Parts", .name = "Name", .type = "TEXT", .caption = "Part Name", .required = true, .pkey = true});
        b.field({.id = first + 1, .tab = "Parts", .name = "Qty", .type = "INT"});
        b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), first, 1);
        b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), first + 1, 2);
        b.list(QStringLiteral("Parts"), QStringLiteral("TAB_Parts.TabSrNo"));
        // Index 90 is the MenuNo granted in the next statement; the two must agree.
        b.master({.lstName = "Parts", .table = "Parts", .caption = "Spare Parts", .index = 90});
        cnCompany().exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, 90, '111')"));
        // The module is chosen again because the choice made in signIn() was worked out before
        // master 90 had its right.
        shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(cnCompany(), 1, 1));
        QVERIFY(modData::NewMaster(QStringLiteral("Parts")));
    } else if (how == QStringLiteral("groups")) {
        // The groups window's New for the chosen master.
        NewGroupOf(what, QStringLiteral("frmGroups.cmdNew_Click"), what);
    } else if (how == QStringLiteral("prccats")) {
        frmPrcCats* w = keep(frmPrcCats::open());
        const auto found = w->TreeItems->findItems(what, Qt::MatchExactly);
        // Checked before first() is called, which needs a list that is not empty.
        QVERIFY(!found.isEmpty());
        w->TreeItems->setCurrentItem(found.first());
        w->cmdNew->click();
    } else if (how == QStringLiteral("ancats")) {
        keep(frmAnCats::open())->cmdNew->click();
    } else if (how == QStringLiteral("within")) {
        // A dialog opened by another one: that one from its list.
        QVERIFY(modData::NewMaster(what));
    } else if (how == QStringLiteral("key")) {
        QVERIFY(shell::WindowRegistry::instance().open(what, {{QStringLiteral("strSrNo"), 2},
                                                              {QStringLiteral("strType"), QStringLiteral("Sales")},
                                                              {QStringLiteral("flgAdd"), true}}));
    }
}

void TstDialogFocus::firstKeyLandsInTheFirstBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("picks");  // a pick-only box: the key opens its list
    QTest::newRow("account") << "list" << "Accounts" << "dlgAccount" << "txtCode" << false;
    QTest::newRow("customer") << "list" << "Customers" << "dlgParty" << "txtCode" << false;
    QTest::newRow("supplier") << "list" << "Suppliers" << "dlgParty" << "txtCode" << false;
    QTest::newRow("item") << "list" << "Items" << "dlgItem" << "txtItemCode" << false;
    QTest::newRow("narration") << "list" << "Narrations" << "dlgNarration" << "txtItemCode" << false;
    QTest::newRow("unit") << "list" << "Units" << "dlgUnit" << "txtUnitName" << false;
    QTest::newRow("employee") << "list" << "Employees" << "dlgEmployee" << "txtCode" << false;
    QTest::newRow("location") << "list" << "Locations" << "dlgLocation" << "txtLocName" << false;
    QTest::newRow("vehicle") << "list" << "Vehicles" << "dlgVehicle" << "txtVehicleNo" << false;
    QTest::newRow("MDN") << "list" << "MDNs" << "dlgMDN" << "txtMDNNo" << false;
    QTest::newRow("charge template") << "list" << "Charges" << "dlgChargeTemplate" << "txtTemplateName" << false;
    QTest::newRow("charge type") << "list" << "ChargeTypes" << "dlgChargeTypes" << "txtChargeName" << false;
    QTest::newRow("generic master") << "generic" << "Parts" << "dlgMaster" << "txtVal" << false;
    QTest::newRow("group") << "groups" << "Items" << "dlgTabCats" << "txtParent" << true;
    QTest::newRow("price category") << "prccats" << "Customer" << "dlgPrcCat" << "txtCatName" << false;
    QTest::newRow("analysis category") << "ancats" << "" << "dlgAnCat" << "txtCatName" << false;
    // The column "what" names the list that is opened, not the dialog under test, which is one
    // step further.
    QTest::newRow("charge row") << "within" << "Charges" << "dlgCharge" << "txtName" << false;
    QTest::newRow("tax column") << "key" << "dlgTaxColumn" << "dlgTaxColumn" << "txtValue" << false;
}

void TstDialogFocus::firstKeyLandsInTheFirstBox()
{
    QFETCH(QString, how);
    QFETCH(QString, what);
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    QFETCH(bool, picks);
    target_ = dialog;
    box_ = box;
    open(how, what);
    // Checked first: 0 means the dialog did not come up, 2 that it came up twice, and the values
    // below would then mislead.
    QCOMPARE(shown_, 1);
    QCOMPARE(focused_, box);
    // A pick-only box does not take the letter as text. It stays empty, and the letter shows up as
    // a list request carrying the box's name.
    if (picks) {
        QCOMPARE(boxText_, QString());
        QVERIFY(!f_.picker.requests.isEmpty());
        QCOMPARE(f_.picker.requests.last().strFldName, box);
    } else {
        QCOMPARE(boxText_, QStringLiteral("Q"));
    }
    QCOMPARE(f_.messages(), QStringList());
}

QTEST_MAIN(TstDialogFocus)
#include "tst_dialogfocus.moc"
