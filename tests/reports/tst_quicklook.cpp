#include "FormKit.h"
#include "Groups.h"
#include "Items.h"
#include "Parties.h"
#include "QuickLook.h"
#include "QuickLookDriver.h"
#include "SavedDocuments.h"
#include "SignedInYear.h"
#include "WindowKeys.h"
#include "charts/ChartPanel.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::quicklook;

// Reports › Quick Look over a year made from the template: groups,
// parties and items saved through their logic, the shipped pages.
class TstQuickLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void placeholders_data();
    void placeholders();
    void formatString_data();
    void formatString();
    void layout_data();
    void layout();
    void cellOrder_data();
    void cellOrder();

    void customersTreeAndTabs();
    void ledgerOfAMember();
    void groupNodeRunsNothing();
    void headerSort();
    void otherKindRebuilds();
    void itemWindowOnAGroup();
    void summaryAndOtherFixedPages();
    void refusedAndWritingQueries();
    void splitter();
    void closedThenBuiltAfresh();
    void nameWithApostropheAndExtraColumn();
    void shippedPagesRun_data();
    void shippedPagesRun();
    void customerOfNoGroup();

private:
    static frmFolderParty* openParty(const QString& kind) { return test::openQuickLookParty(kind); }
    // The customers' window on the member's page; null when it did not open.
    static frmFolderParty* customerPage(const QString& member, const QString& page)
    {
        frmFolderParty* w = openParty(QStringLiteral("Customer"));
        if (!w) return nullptr;
        click(w, member);
        tab(w, page);
        return w;
    }
    // A page of the folder as the folder table holds it; no query or format: NULL.
    static void addPage(const QString& folder, int srNo, const QString& caption, const QString& type,
                        const QVariant& query = {}, const QVariant& format = {})
    {
        cnCompany().exec(QStringLiteral("INSERT INTO FOLDMST (FolderName, Enabled, Srno, MenuCaption, MenuType, Query, "
                                        "FormatString) VALUES (?, 1, ?, ?, ?, ?, ?)"),
                         {folder, srNo, caption, type, query, format});
    }
    static QTreeWidgetItem* node(QTreeWidget* t, const QString& key) { return test::quickLookNode(t, key); }
    static void click(QuickLookWindow* w, const QString& key) { test::clickQuickLookNode(w, key); }
    static void tab(QuickLookWindow* w, const QString& caption) { test::clickQuickLookTab(w, caption); }
    static QStringList tabs(QuickLookWindow* w)
    {
        QStringList out;
        for (int i = 0; i < w->TabOpt->count(); ++i) out << w->TabOpt->tabText(i) + u':' + w->TabOpt->tabData(i).toString();
        return out;
    }
    static QStringList tree(QuickLookWindow* w)
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
            out << QString((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->data(0, QuickLookWindow::KeyRole).toString() +
                       u' ' + (*it)->text(0) + u'|' + (*it)->data(0, QuickLookWindow::TagRole).toString();
        return out;
    }
    static QStringList grid(QuickLookWindow* w, int column)
    {
        QStringList out;
        const PageModel& m = w->pageModel();
        for (int r = 0; r < m.rowCount(); ++r) out << m.index(r, column).data().toString();
        return out;
    }

    static QString acc(qint64 party)
    {
        return cnCompany().scalar(QStringLiteral("SELECT AccID FROM TAB_Parties WHERE TabSrNo = ?"), {party}).toString();
    }

    test::SignedInYear year_;
    qint64 acme_ = 0;
};

void TstQuickLook::init()
{
    year_.open(15, [] {
        for (int menu : {16, 17})
            cnCompany().exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, ?, '111')"),
                             {menu});
        quicklook::registerWindows();
    });
    const DbConn c = cnCompany();
    int id = 20;
    for (auto [mst, name] : {std::pair{"Customers", "Dealers"}, std::pair{"Customers", "Retail"},
                             std::pair{"Suppliers", "Mills"}, std::pair{"Items", "Spares"}, std::pair{"Accounts", "Dealers2"}})
        masters::SaveGroup(c, {.id = ++id, .mstName = QString::fromLatin1(mst), .name = QString::fromLatin1(name), .levelNo = 1,
                               .groupSrNo = id},
                           true);
    auto party = [&](qint64 pid, const char* kind, const char* name, const char* group, bool credit, const char* opening) {
        masters::PartyDetails p;
        p.id = pid;
        p.kind = QString::fromLatin1(kind);
        p.name = QString::fromLatin1(name);
        p.group = QString::fromLatin1(group);
        p.credit = credit;
        p.opening = *Decimal::parse(QString::fromLatin1(opening));
        return masters::SaveParty(c, p, true, {}, QStringLiteral("Admin"));
    };
    acme_ = party(41, "Customer", "Acme", "Dealers", true, "300");
    party(42, "Customer", "O'Neil", "Dealers", false, "0");
    party(43, "Customer", "Zed", "Retail", true, "0");
    party(44, "Supplier", "Mill One", "Mills", true, "0");
    // A customer in a group of another master is not listed.
    party(45, "Customer", "Stray", "Dealers2", true, "0");
    masters::ItemDetails bolt;
    bolt.id = 7;
    bolt.name = QStringLiteral("Bolt");
    bolt.group = QStringLiteral("Spares");
    bolt.stockUnit = QStringLiteral("Nos");
    masters::SaveItem(c, bolt, true, {}, {});
}

void TstQuickLook::cleanup()
{
    delete frmFolderParty::current();
    delete frmFolderItem::current();
    year_.close();
}

void TstQuickLook::placeholders_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("party");
    QTest::addColumn<QString>("filled");
    const QString q = QStringLiteral("<P0>,'<P1>',0<T0>,<P0>");
    QTest::newRow("member") << "P12" << "Acme" << "7" << true << "12,'Acme',07,12";
    QTest::newRow("apostrophe") << "P3" << "O'Neil" << "" << true << "3,'O''Neil',0,3";
    QTest::newRow("item group") << "K5" << "Spares" << "" << false << "0,'Spares',0<T0>,0";
    QTest::newRow("digits then text") << "P4x" << "A" << "9" << true << "4,'A',09,4";
    Q_UNUSED(q);
}

// "<P0>" and "<T0>" are digits, never quoted; "<P1>" doubles apostrophes.
void TstQuickLook::placeholders()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(bool, party);
    QFETCH(QString, filled);
    QCOMPARE(FillPlaceholders(QStringLiteral("<P0>,'<P1>',0<T0>,<P0>"), key, text, tag, party), filled);
}

void TstQuickLook::formatString_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("aligned") << "<Date|>Amount|^Type" << QStringList{"Date:L", "Amount:R", "Type:C"};
    QTest::newRow("row header part") << "Name|>Qty;Row" << QStringList{"Name:L", "Qty:R"};
    QTest::newRow("none") << "" << QStringList{};
}

void TstQuickLook::formatString()
{
    QFETCH(QString, format);
    QFETCH(QStringList, columns);
    QStringList got;
    for (const FormatColumn& c : ReadFormatString(format))
        got << c.header + u':' + (c.align == Qt::AlignRight ? u'R' : c.align == Qt::AlignHCenter ? u'C' : u'L');
    QCOMPARE(got, columns);
}

void TstQuickLook::layout_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("clamped");
    QTest::newRow("as designed") << 2610 << 12000 << 2610;
    QTest::newRow("far left") << 0 << 12000 << 1500;
    QTest::newRow("far right") << 11900 << 12000 << 10500;
    QTest::newRow("too narrow: the upper bound last") << 1600 << 2000 << 500;
}

// The layout as a function of twips: the tree takes the splitter's place,
// the tab strip the rest, the page inside it.
void TstQuickLook::layout()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, clamped);
    const Layout l = SizeControls(x, width, 8000, 300);
    QCOMPARE(l.x, clamped);
    QCOMPARE(l.tree, (Rect{0, 400, clamped, 7600}));
    QCOMPARE(l.tabs, (Rect{clamped + 40, 400, width - (clamped + 200), 7600}));
    QCOMPARE(l.page, (Rect{clamped + 140, 800, width - (clamped + 200) - 200, 7100}));
    QCOMPARE(l.grab, (Rect{clamped, 400, 150, 7600}));
    QCOMPARE(DragBarLeft(100, width), 500);
    QCOMPARE(DragBarLeft(width, width), width - 500);
    QCOMPARE(ResizedWidth(2000, true), 3000);
    QCOMPARE(ResizedWidth(2000, false), 2000);
}

void TstQuickLook::cellOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("less");
    QTest::newRow("numbers as numbers") << "9" << "10" << true;
    QTest::newRow("decimals") << "10.50" << "10.5" << false;
    QTest::newRow("texts as texts") << "b" << "A" << false;
    QTest::newRow("dates as texts") << "2026-05-02" << "2026-10-01" << true;
}

void TstQuickLook::cellOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, less);
    QCOMPARE(CellLess(a, b), less);
}

// Groups of the master, expanded, members by name under them; a party
// without an account has no tag; the shipped pages as tabs.
void TstQuickLook::customersTreeAndTabs()
{
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quick Look Customer"));
    QCOMPARE(w->lblCaption->text(), QStringLiteral("Quick Look Customer"));
    QCOMPARE(tabs(w), (QStringList{"Summary Information:FIX", "Ledger:RPT", "Bills:RPT", "Outstanding:RPT"}));
    QCOMPARE(tree(w), (QStringList{"K21 Dealers|", QStringLiteral("  P41 Acme|%1").arg(acme_), "  P42 O'Neil|", "K22 Retail|",
                                   QStringLiteral("  P43 Zed|%1").arg(acc(43))}));
    QVERIFY(w->TreeItems->topLevelItem(0)->isExpanded());
    // The first node, a group, is selected and shows no page.
    QCOMPARE(w->TreeItems->currentItem()->text(0), QStringLiteral("Dealers"));
    QVERIFY(!w->ListVals->isVisibleTo(w));
    // Chosen again: the same window as it is.
    QCOMPARE(openParty(QStringLiteral("Customer")), w);
    QVERIFY(year_.messages().isEmpty());
}

// A member and a report tab: the page's query with its placeholders, its
// format string over the result's names; the first row selected.
void TstQuickLook::ledgerOfAMember()
{
    frmFolderParty* w = customerPage(QStringLiteral("P41"), QStringLiteral("Ledger"));
    QVERIFY(w);
    QVERIFY(w->ListVals->isVisibleTo(w));
    const PageModel& m = w->pageModel();
    QCOMPARE(m.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Debit"));
    QCOMPARE(m.alignment(3), Qt::AlignRight);
    QCOMPARE(grid(w, 2), QStringList{"Opening Balance"});
    QCOMPARE(grid(w, 3), QStringList{"300.00"});
    QCOMPARE(w->ListVals->selectionModel()->selectedRows().value(0).row(), 0);
    tab(w, QStringLiteral("Outstanding"));
    QCOMPARE(m.rowCount(), 1);
    // O'Neil has no account: the page runs and lists nothing.
    click(w, QStringLiteral("P42"));
    QVERIFY(w->ListVals->isVisibleTo(w));
    QCOMPARE(m.rowCount(), 0);
    QVERIFY2(year_.messages().isEmpty(), qPrintable(year_.messages().join(u'|')));
}

// A group node in the party window: a report tab shows an empty grid and
// runs nothing; the chart hides, the page stays.
void TstQuickLook::groupNodeRunsNothing()
{
    frmFolderParty* w = customerPage(QStringLiteral("P41"), QStringLiteral("Ledger"));
    QVERIFY(w);
    QCOMPARE(w->pageModel().rowCount(), 1);
    click(w, QStringLiteral("K21"));
    QVERIFY(!w->RMCSummary->isVisibleTo(w));
    QCOMPARE(w->pageModel().rowCount(), 1);
    tab(w, QStringLiteral("Ledger"));
    QVERIFY(w->ListVals->isVisibleTo(w));
    QCOMPARE(w->pageModel().rowCount(), 0);
}

// Header clicks sort ascending, descending, ascending; numbers as numbers.
void TstQuickLook::headerSort()
{
    addPage(QStringLiteral("Customer"), 9, QStringLiteral("Numbers"), QStringLiteral("RPT"),
            QStringLiteral("SELECT 9 AS N, 'b' AS T UNION ALL SELECT 10, 'a' UNION ALL SELECT 2, 'c' UNION ALL SELECT 100000, 'd'"),
            QStringLiteral(">N|T"));
    frmFolderParty* w = customerPage(QStringLiteral("P41"), QStringLiteral("Numbers"));
    QVERIFY(w);
    QHeaderView* h = w->ListVals->horizontalHeader();
    // A column the format aligns right, all numbers, shows as amounts and
    // sorts by their values.
    Q_EMIT h->sectionClicked(0);
    QCOMPARE(grid(w, 0), (QStringList{"2.00", "9.00", "10.00", "1,00,000.00"}));
    Q_EMIT h->sectionClicked(0);
    QCOMPARE(grid(w, 0), (QStringList{"1,00,000.00", "10.00", "9.00", "2.00"}));
    Q_EMIT h->sectionClicked(0);
    QCOMPARE(grid(w, 0), (QStringList{"2.00", "9.00", "10.00", "1,00,000.00"}));
    Q_EMIT h->sectionClicked(1);
    QCOMPARE(grid(w, 1), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(w->ListVals->selectionModel()->selectedRows().value(0).row(), 0);
}

// Supplier chosen while the customers' window is up: rebuilt for the
// suppliers, never their pages over the customers' ids.
void TstQuickLook::otherKindRebuilds()
{
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    QCOMPARE(openParty(QStringLiteral("Supplier")), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quick Look Supplier"));
    QCOMPARE(tree(w), (QStringList{"K23 Mills|", QStringLiteral("  P44 Mill One|%1").arg(acc(44))}));
    QCOMPARE(w->TreeItems->topLevelItem(0)->child(0)->data(0, QuickLookWindow::PictureRole).toInt(), 5);
    QCOMPARE(w->folder(), QStringLiteral("Supplier"));
}

// The item window runs a report page for a group too: "<P0>" 0.
void TstQuickLook::itemWindowOnAGroup()
{
    addPage(QStringLiteral("Item"), 9, QStringLiteral("Echo"), QStringLiteral("RPT"),
            QStringLiteral("SELECT <P0> AS Id, '<P1>' AS Name"));
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmFolderItem, {{QStringLiteral("menuKey"), QStringLiteral("FolderItem")}}));
    frmFolderItem* w = frmFolderItem::current();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quick Look Item"));
    QCOMPARE(tree(w), (QStringList{"K24 Spares|", "  P7 Bolt|"}));
    click(w, QStringLiteral("K24"));
    tab(w, QStringLiteral("Echo"));
    QCOMPARE(grid(w, 0), QStringList{"0"});
    QCOMPARE(grid(w, 1), QStringList{"Spares"});
    // No format: the result's names.
    QCOMPARE(w->pageModel().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().toLower(), QStringLiteral("name"));
    click(w, QStringLiteral("P7"));
    QCOMPARE(grid(w, 0), QStringList{"7"});
}

// "Summary Information" shows the frame and draws for a member; another
// fixed page (the captions are unique letter case aside, so the other
// case is never stored), or a page whose row has gone, shows nothing.
void TstQuickLook::summaryAndOtherFixedPages()
{
    addPage(QStringLiteral("Customer"), 8, QStringLiteral("Summary"), QStringLiteral("FIX"));
    addPage(QStringLiteral("Customer"), 9, QStringLiteral("Gone"), QStringLiteral("RPT"));
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    click(w, QStringLiteral("P41"));
    const int before = w->summaryDraws();
    tab(w, QStringLiteral("Summary Information"));
    QVERIFY(w->frSummary->isVisibleTo(w));
    QVERIFY(w->summaryDraws() > before);
    tab(w, QStringLiteral("Summary"));
    QVERIFY(!w->frSummary->isVisibleTo(w));
    QVERIFY(!w->ListVals->isVisibleTo(w));
    cnCompany().exec(QStringLiteral("DELETE FROM FOLDMST WHERE MenuCaption = 'Gone'"));
    tab(w, QStringLiteral("Gone"));
    QVERIFY(w->ListVals->isVisibleTo(w));
    QCOMPARE(w->pageModel().rowCount(), 0);
    QVERIFY(year_.messages().isEmpty());
}

// A page the database refuses is reported, the grid left empty; a page
// that would write runs on the read-only connection and writes nothing.
void TstQuickLook::refusedAndWritingQueries()
{
    addPage(QStringLiteral("Customer"), 8, QStringLiteral("Broken"), QStringLiteral("RPT"),
            QStringLiteral("SELECT Missing FROM NoSuchTable"));
    addPage(QStringLiteral("Customer"), 9, QStringLiteral("Writer"), QStringLiteral("RPT"), QStringLiteral("DELETE FROM TAB_Parties"));
    frmFolderParty* w = customerPage(QStringLiteral("P41"), QStringLiteral("Broken"));
    QVERIFY(w);
    QCOMPARE(year_.messages().size(), 1);
    QVERIFY2(year_.messages().value(0).contains(QStringLiteral("nosuchtable"), Qt::CaseInsensitive),
             qPrintable(year_.messages().value(0)));
    QVERIFY(w->ListVals->isVisibleTo(w));
    QCOMPARE(w->pageModel().rowCount(), 0);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    tab(w, QStringLiteral("Writer"));
    QCOMPARE(year_.messages().size(), 2);
    QCOMPARE(test::queryCount(QStringLiteral("SELECT COUNT(*) FROM TAB_Parties")), 5);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// The drag bar stays within 500 .. width - 500; the release lays out
// with it, clamped to 1500 .. width - 1500.
void TstQuickLook::splitter()
{
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    w->resize(twipsToPixels(12000), twipsToPixels(8000));
    w->imgSplitter_MouseDown();
    QVERIFY(w->picSplitter->isVisibleTo(w));
    w->imgSplitter_MouseMove(-100000);
    w->imgSplitter_MouseUp();
    QVERIFY(!w->picSplitter->isVisibleTo(w));
    QCOMPARE(w->splitterAt(), 1500);
    w->imgSplitter_MouseDown();
    w->imgSplitter_MouseMove(100000);
    w->imgSplitter_MouseUp();
    QVERIFY(qAbs(w->splitterAt() - (12000 - 1500)) <= 30);
}

// Closing unloads: the next choice builds afresh. A folder without an
// enabled page offers no tabs, and its tree is built all the same.
void TstQuickLook::closedThenBuiltAfresh()
{
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    QPointer<frmFolderParty> first(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!frmFolderParty::current());
    cnCompany().exec(QStringLiteral("UPDATE FOLDMST SET Enabled = 0 WHERE FolderName = 'Customer'"));
    w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    QCOMPARE(w->TabOpt->count(), 0);
    QCOMPARE(w->TreeItems->topLevelItemCount(), 2);
    click(w, QStringLiteral("P41"));
    QVERIFY(!w->ListVals->isVisibleTo(w));
    QVERIFY(!w->frSummary->isVisibleTo(w));
}

// "<P1>" doubles the apostrophe, so a page quoting it stays valid; a
// result column past the format keeps its name, aligned left.
void TstQuickLook::nameWithApostropheAndExtraColumn()
{
    addPage(QStringLiteral("Customer"), 9, QStringLiteral("Name"), QStringLiteral("RPT"),
            QStringLiteral("SELECT '<P1>' AS N, <P0> AS Extra"), QStringLiteral(">Who"));
    frmFolderParty* w = customerPage(QStringLiteral("P42"), QStringLiteral("Name"));
    QVERIFY(w);
    QCOMPARE(grid(w, 0), QStringList{"O'Neil"});
    QCOMPARE(grid(w, 1), QStringList{"42"});
    const PageModel& m = w->pageModel();
    QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Who"));
    QCOMPARE(m.alignment(0), Qt::AlignRight);
    QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().toLower(), QStringLiteral("extra"));
    QCOMPARE(m.alignment(1), Qt::AlignLeft);
    QVERIFY(year_.messages().isEmpty());
}

void TstQuickLook::shippedPagesRun_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("headers");
    QTest::newRow("customer ledger") << "Customer" << "P41" << "Ledger" << "Date|Document No|Type|Debit|Credit|Narration";
    QTest::newRow("customer bills") << "Customer" << "P41" << "Bills" << "Date|Bill No|Type|Amount|Settled|Balance";
    QTest::newRow("customer outstanding") << "Customer" << "P41" << "Outstanding" << "Date|Bill No|Amount|Settled|Balance";
    QTest::newRow("supplier ledger") << "Supplier" << "P44" << "Ledger" << "Date|Document No|Type|Debit|Credit|Narration";
    QTest::newRow("supplier outstanding") << "Supplier" << "P44" << "Outstanding" << "Date|Bill No|Amount|Settled|Balance";
    QTest::newRow("item sales") << "Item" << "P7" << "Sales" << "Date|Document No|Party|Quantity|Unit|Rate|Amount";
    QTest::newRow("item purchases") << "Item" << "P7" << "Purchases" << "Date|Document No|Party|Quantity|Unit|Rate|Amount";
}

// Every page the year ships with runs on both backends and heads its
// columns by its format string.
void TstQuickLook::shippedPagesRun()
{
    QFETCH(QString, kind);
    QFETCH(QString, member);
    QFETCH(QString, page);
    QFETCH(QString, headers);
    QuickLookWindow* w = nullptr;
    if (kind == u"Item") {
        QVERIFY(shell::WindowRegistry::instance().open(keys::frmFolderItem, {{QStringLiteral("menuKey"), QStringLiteral("FolderItem")}}));
        w = frmFolderItem::current();
    } else {
        w = openParty(kind);
    }
    QVERIFY(w);
    click(w, member);
    tab(w, page);
    QVERIFY2(year_.messages().isEmpty(), qPrintable(year_.messages().join(u'|')));
    QStringList got;
    for (int c = 0; c < w->pageModel().columnCount(); ++c)
        got << w->pageModel().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(got.join(u'|'), headers);
}

// A new year's customer in no group (the year has no customer group):
// at the tree's root after the groups, its pages running; the ledger's
// dates and amounts as the screens show them.
void TstQuickLook::customerOfNoGroup()
{
    const DbConn c = cnCompany();
    masters::PartyDetails p;
    p.id = 46;
    p.kind = QStringLiteral("Customer");
    p.name = QStringLiteral("Walk-in Buyer");
    p.credit = true;
    const qint64 acc = masters::SaveParty(c, p, true, {}, QStringLiteral("Admin"));
    QVERIFY(test::saveTrading(c, {.type = QStringLiteral("II"), .id = 90, .partyId = 46, .accId = acc,
                                  .lines = {{QStringLiteral("Bolt"), 7, QStringLiteral("1"), QStringLiteral("Nos"),
                                             QStringLiteral("4211"), 2}},
                                  .date = QDate(2026, 5, 10)}));
    frmFolderParty* w = openParty(QStringLiteral("Customer"));
    QVERIFY(w);
    QCOMPARE(tree(w).last(), QStringLiteral("P46 Walk-in Buyer|%1").arg(acc));
    click(w, QStringLiteral("P46"));
    tab(w, QStringLiteral("Ledger"));
    // The opening balance (none), then the invoice.
    QCOMPARE(grid(w, 0), (QStringList{"", "10/05/2026"}));
    QCOMPARE(grid(w, 2), (QStringList{"Opening Balance", "Sales invoice (invoice issued)"}));
    QCOMPARE(grid(w, 3), (QStringList{"0.00", "4,211.00"}));
    QCOMPARE(grid(w, 4), (QStringList{"", ""}));
    tab(w, QStringLiteral("Outstanding"));
    QCOMPARE(grid(w, 0), QStringList{"10/05/2026"});
    QCOMPARE(grid(w, 2), QStringList{"4,211.00"});
    QVERIFY2(year_.messages().isEmpty(), qPrintable(year_.messages().join(u'|')));
}

QTEST_MAIN(TstQuickLook)
#include "tst_quicklook.moc"
