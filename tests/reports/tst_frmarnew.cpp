/*
 * Drives the real frmARNew dialog against a freshly made company year and reads the answer back
 * from a shared DesignerDocument. A test opens the dialog for one open type, makes a tree node
 * current, compares the listed items as flat strings, then clicks OK or Cancel. The helpers
 * node(), listed() and click() work on dlg_, so a test must assign the result of open() to it
 * before calling them. The company year and main window last for the whole run, while the document
 * and the template connection are renewed around every test function and data row.
 */
#include "DesignerDocument.h"
#include "DesignerFixture.h"
#include "MDIMain.h"
#include "frmARNew.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;
namespace store = ovik::reports::DesignerStore;

// The Add Report dialog over a year made as New Company makes it and the
// template store the program makes: its pages, the tree of heads, forms
// and categories, what a node lists and what OK answers.
class TstFrmARNew : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newPageTree();
    void newPageLists_data();
    void newPageLists();
    void openPage();
    void recentAndCancel();
    void orphanForm();

private:
    std::unique_ptr<frmARNew> open(int type);
    QTreeWidgetItem* node(const QString& text) const;
    QStringList listed() const;
    void click(const QString& text);

    // Members are destroyed in reverse order, so the dialog goes before the document it was built
    // on, and the main window before the environment.
    std::unique_ptr<test::TestEnv> env_;
    std::unique_ptr<MDIMain> main_;
    DesignerDocument doc_;
    DbConn conTmp_;
    std::unique_ptr<frmARNew> dlg_;
};

void TstFrmARNew::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(ovik::test::newCompanyYear(u"RT"_qs, u"Ravi's Traders"_qs));
    main_ = std::make_unique<MDIMain>();
}

void TstFrmARNew::cleanupTestCase()
{
    // The main window was made inside the environment, so it has to go first.
    main_.reset();
    env_.reset();
}

void TstFrmARNew::init()
{
    // Assigned in place, so doc_ keeps its address; the reset also gives recentAndCancel() the
    // empty mRPTID it checks for.
    doc_ = DesignerDocument();
    conTmp_ = store::open();
}

void TstFrmARNew::cleanup()
{
    // The dialog was handed conTmp_, so it is destroyed before that connection is closed.
    dlg_.reset();
    closeConnection(store::ConnectionName);
    // Removes the rows 5 to 8 that openPage() adds; catalogue rows from 200000 up stay, and their
    // categories are part of what that test expects.
    cnCompany().exec(QStringLiteral("DELETE FROM RPTMST WHERE RPTID < 200000"));
}

std::unique_ptr<frmARNew> TstFrmARNew::open(int type)
{
    auto d = std::make_unique<frmARNew>(doc_);
    auto blank = rk::Report::newBlank();
    d->SetReport(blank.get(), conTmp_);
    // Set before Form_Load(), which builds the pages from it: 1 gives "New", 2 gives "Open" and
    // "Recent". Form_Load() is called by hand because the dialog is never shown.
    d->lOpenType = type;
    d->Form_Load();
    return d;
}

QTreeWidgetItem* TstFrmARNew::node(const QString& text) const
{
    // The match is exact, so a form must be named with its leading blank, as in " Receipt
    // voucher"; a head or category has none. Among equal texts the first found wins.
    const QList<QTreeWidgetItem*> found = dlg_->tv->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList TstFrmARNew::listed() const
{
    QStringList out;
    for (int i = 0; i < dlg_->lv->count(); ++i) {
        const QListWidgetItem* it = dlg_->lv->item(i);
        // Flattened to key|text|tag, for example "R5|Ravi's Dues|Ravi's", so that one list
        // comparison covers order, ids and categories.
        out << frmARNew::itemKey(it) + u'|' + it->text() + u'|' + frmARNew::itemTag(it);
    }
    return out;
}

void TstFrmARNew::click(const QString& text)
{
    QTreeWidgetItem* n = node(text);
    // A failed check here returns from click() alone; the calling test is marked failed but runs
    // on.
    QVERIFY2(n, qPrintable(text));
    // Making the node current stands in for the mouse click. Qt signals nothing if the node is
    // current already.
    dlg_->tv->setCurrentItem(n);
}

// Page "New": the roots, every head with its forms under it in the
// tables' order, the report categories of the templates.
void TstFrmARNew::newPageTree()
{
    dlg_ = open(1);
    QCOMPARE(dlg_->windowTitle(), u"Add Report"_qs);
    QCOMPARE(dlg_->lblTitle->text(), u"Add Report"_qs);
    QVERIFY(dlg_->lblTitle->font().bold());
    QCOMPARE(dlg_->TabHead->count(), 1);
    QCOMPARE(dlg_->TabHead->tabText(0), u"New"_qs);
    QCOMPARE(dlg_->lblPageTitle->text(), u"  New"_qs);
    QCOMPARE(dlg_->tv->topLevelItemCount(), 2);
    QTreeWidgetItem* docs = dlg_->tv->topLevelItem(0);
    QTreeWidgetItem* reports = dlg_->tv->topLevelItem(1);
    // Key and text are compared joined: "D" and "Documents" give "DDocuments".
    QCOMPARE(frmARNew::nodeKey(docs) + docs->text(0), u"DDocuments"_qs);
    QCOMPARE(frmARNew::nodeKey(reports) + reports->text(0), u"RReports"_qs);
    QVERIFY(docs->font(0).bold() && docs->isExpanded() && reports->isExpanded());
    QCOMPARE(docs->childCount(), 24);
    QCOMPARE(docs->child(0)->text(0), u"Sales Invoices"_qs);
    QVERIFY(docs->child(0)->font(0).bold());
    QStringList invoices;
    for (int i = 0; i < docs->child(0)->childCount(); ++i)
        invoices << frmARNew::nodeKey(docs->child(0)->child(i)) + u'|' + docs->child(0)->child(i)->text(0) + u'|' +
                        frmARNew::nodeTag(docs->child(0)->child(i));
    // A form's key is "D-" plus its short name, its tag the short name alone, and its text starts
    // with a blank.
    QCOMPARE(invoices, (QStringList{"D-II| Sales invoice (invoice issued)|II",
                                     "D-PPSP| Meter-reading sale invoice to a vehicle's owner|PPSP",
                                     "D-SPSP| Sale against an MDN number|SPSP", "D-EII| Excise invoice|EII"}));
    QStringList categories;
    for (int i = 0; i < reports->childCount(); ++i) categories << reports->child(i)->text(0);
    QCOMPARE(categories, store::templateCategories(conTmp_));
    QVERIFY(categories.contains(u"Customers"_qs));
    QVERIFY(listed().isEmpty());
}

void TstFrmARNew::newPageLists_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("category");  // whose templates it lists
    // What a listed key carries before the template id; its first letter is also the report type
    // OK answers. Empty marks a node that lists nothing.
    QTest::addColumn<QString>("prefix");
    QTest::newRow("category Customers: its own") << "Customers" << "Customers" << "R";
    QTest::newRow("category General") << "General" << "General" << "R";
    QTest::newRow("the sales invoice's form") << " Sales invoice (invoice issued)" << "II" << "D-";
    QTest::newRow("a voucher's form") << " Receipt voucher" << "RCT" << "D-";
    QTest::newRow("a head: none filed without a category") << "Sales Invoices" << "" << "";
}

// A node lists the templates of its category or form, OK answers with
// the chosen one (the first when none is chosen).
void TstFrmARNew::newPageLists()
{
    QFETCH(QString, node);
    QFETCH(QString, category);
    QFETCH(QString, prefix);
    dlg_ = open(1);
    click(node);
    QStringList expected;
    if (!prefix.isEmpty())
        for (const store::TemplateName& t : store::templatesOf(conTmp_, category))
            expected << prefix + QString::number(t.id) + u'|' + t.name + u'|' + category;
    QCOMPARE(listed(), expected);
    // Cleared so that a 1 found later can only come from OK.
    doc_.lAction = 0;
    if (expected.isEmpty()) {
        dlg_->cmdOK->click();
        QCOMPARE(doc_.lAction, 0);
        return;
    }
    QVERIFY(!expected.isEmpty());
    // None chosen: the first; then the last, chosen.
    dlg_->cmdOK->click();
    QCOMPARE(dlg_->result(), int(QDialog::Accepted));
    const qint32 first = store::templatesOf(conTmp_, category).first().id;
    QCOMPARE(doc_.lAction, 1);
    QCOMPARE(doc_.sReportType, prefix.left(1));
    QCOMPARE(doc_.sReportCategory, category);
    // The answer is the open type, a dash and the id, so template 12 would give "1-12"; the "Open"
    // page answers "2-" and the report's id.
    QCOMPARE(doc_.mRPTID, QStringLiteral("1-%1").arg(first));
    // The first dialog has already been accepted, so the second choice needs a new one.
    dlg_ = open(1);
    click(node);
    dlg_->lv->item(dlg_->lv->count() - 1)->setSelected(true);
    dlg_->cmdOK->click();
    QCOMPARE(doc_.mRPTID, QStringLiteral("1-%1").arg(store::templatesOf(conTmp_, category).last().id));
}

// Page "Open": the stored categories; a category lists its designed
// reports only, a form its print formats of any kind; bold nodes nothing.
void TstFrmARNew::openPage()
{
    const DbConn c = cnCompany();
    // Reports 5 and 6 share category, CallFrom and visibility, but only 5 has its own id in
    // CFPath, and only 5 is listed. Rows 7 and 8 are invisible and differ in CallFrom, yet both
    // appear under their form.
    c.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, CFPath) VALUES "
                          "(5, 'Dues', 'Ravi''s Dues', 'Ravi''s', 'R', 1, '5'), "
                          "(6, 'Old', 'Old Dues', 'Ravi''s', 'R', 1, 'OvikRS211004'), "
                          "(7, 'Bill', 'Bill', 'II', 'D', 0, '7'), (8, 'Sub-8', 'Sub-Bill', 'II', 'X', 0, '8')"));
    dlg_ = open(2);
    QCOMPARE(dlg_->TabHead->count(), 2);
    QCOMPARE(dlg_->TabHead->tabText(0) + dlg_->TabHead->tabText(1), u"OpenRecent"_qs);
    QCOMPARE(dlg_->TabHead->currentIndex(), 0);
    QCOMPARE(dlg_->lblPageTitle->text(), u"  Open"_qs);
    QStringList categories;
    for (int i = 0; i < dlg_->tv->topLevelItem(1)->childCount(); ++i) categories << dlg_->tv->topLevelItem(1)->child(i)->text(0);
    // "II" is missing although rows 7 and 8 carry it: their CallFrom is 'D' and 'X', not 'R'.
    QCOMPARE(categories, (QStringList{"Customers", "Other", "Ravi's", "Receivables", "Sales"}));
    click(u"Ravi's"_qs);
    QCOMPARE(listed(), QStringList{"R5|Ravi's Dues|Ravi's"});
    click(u" Sales invoice (invoice issued)"_qs);
    QCOMPARE(listed(), (QStringList{"D-7|Bill|II", "D-8|Sub-Bill|II"}));
    dlg_->cmdOK->click();
    // No item was chosen, so OK takes the first, "D-7".
    QCOMPARE(doc_.mRPTID, u"2-7"_qs);
    QCOMPARE(doc_.sReportType, u"D"_qs);
    dlg_ = open(2);
    click(u"Sales Invoices"_qs);
    QVERIFY(listed().isEmpty());
    click(u"Reports"_qs);
    QVERIFY(listed().isEmpty());
}

// "Recent" lists nothing and OK there answers nothing; Cancel answers 0.
void TstFrmARNew::recentAndCancel()
{
    dlg_ = open(2);
    dlg_->TabHead->setCurrentIndex(1);
    QCOMPARE(dlg_->lblPageTitle->text(), u"  Recent"_qs);
    QCOMPARE(dlg_->tv->topLevelItem(1)->childCount(), 0);
    doc_.lAction = 0;
    dlg_->cmdOK->click();
    QCOMPARE(doc_.lAction, 0);
    QVERIFY(doc_.mRPTID.isEmpty());
    dlg_ = open(1);
    click(u"General"_qs);
    // Preset to 1 so that the 0 below proves Cancel wrote it.
    doc_.lAction = 1;
    dlg_->cmdCancel->click();
    QCOMPARE(doc_.lAction, 0);
    QCOMPARE(dlg_->result(), int(QDialog::Rejected));
}

// A form whose category names no head still gets a node, under
// "Documents".
void TstFrmARNew::orphanForm()
{
    const DbConn c = cnCompany();
    c.exec(QStringLiteral("INSERT INTO FRMs (FormSrNo, Name, TXNType, SName) VALUES (30, 'Gate pass', 'GP', 'GP')"));
    dlg_ = open(1);
    QTreeWidgetItem* docs = dlg_->tv->topLevelItem(0);
    QCOMPARE(docs->childCount(), 25);
    // The 24 heads fill indexes 0 to 23, so the extra form is the last child, at 24.
    QCOMPARE(frmARNew::nodeKey(docs->child(24)), u"D-GP"_qs);
    QCOMPARE(docs->child(24)->text(0), u" Gate pass"_qs);
    // QIcon has no equality operator; equal cache keys show that the head's icon is the main
    // window's own.
    QCOMPARE(docs->child(0)->icon(0).cacheKey(), main_->ilsIcons().at(2).cacheKey());
    // cleanup() clears RPTMST alone, so this form would otherwise stay in the tree of every later
    // dialog.
    c.exec(QStringLiteral("DELETE FROM FRMs WHERE SName = 'GP'"));
}

// Supplies the QApplication that widgets need; the moc file is included after it because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TstFrmARNew)
#include "tst_frmarnew.moc"
