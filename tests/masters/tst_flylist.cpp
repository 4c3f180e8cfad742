/*
 * Drives the real pick list window from the outside and checks what it lists, what it returns and
 * which column widths it stores. A request goes in through pick, the dialog runner set in init
 * shows the dialog and hands it to the test's lambda, and the answer comes back in rs().FlyListKey
 * and rs().FlyListText. The dialog is gone once pick returns, so a lambda copies what it wants to
 * check into locals. Each test starts from a fresh company database with seven rows in TAB_P.
 */
#include "CatalogueBuilder.h"
#include "Session.h"
#include "FormKit.h"
#include "TestEnv.h"
#include "dlgFlyList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>
#include <functional>

using namespace ovik;
using namespace ovik::masters;

class TstFlyList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void narrowing_data();
    void narrowing();
    void emptiedBoxListsNullRows();
    void noMatchGivesEmptyTexts();
    void widths_data();
    void widths();
    void widthsKeptApartByExtraName();
    void captions_data();
    void captions();
    void arrowKeysWrap();
    void enterDoubleClickAndEscape();
    void rowsLoadLazilyEachOnce();

private:
    // Opens the real window for the request; act drives it before it closes.
    void pick(const FlyListRequest& r, const std::function<void(dlgFlyList&)>& act);
    QStringList keys(const dlgFlyList& d) const;

    // Made anew by init, so rows inserted and widths stored by one test, or one data row, never
    // reach the next.
    std::unique_ptr<test::TestEnv> env_;
    FlyListWindow window_;
    // Filled only while pick runs. The runner calls it in place of a user, which is how test code
    // gets to work on a dialog that is otherwise modal.
    std::function<void(dlgFlyList&)> act_;
};

void TstFlyList::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    test::CatalogueBuilder(c).recordTable(QStringLiteral("P"), {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Kind nvarchar(10)"),
                                                                 QStringLiteral("Code nvarchar(10)")});
    // Each name serves a matching rule: 2 starts in lower case, 4 is NULL, 5 holds an apostrophe,
    // and 6 and 7 both fit a%b and a_b as patterns. Code is not filled, so it stays NULL in all
    // rows.
    const QList<QVariantList> rows = {{1, "Apple", "a"},   {2, "apricot", "b"}, {3, "Banana", "a"}, {4, QVariant(), "a"},
                                      {5, "O'Brien", "b"}, {6, "a%b", "b"},     {7, "aXb", "a"}};
    for (const QVariantList& r : rows) c.exec(QStringLiteral("INSERT INTO TAB_P (TabSrNo, Name, Kind) VALUES (?, ?, ?)"), r);
    // The cast is unchecked, so while this runner is installed only a dlgFlyList may be run
    // through the shell. The lambda captures this and must be removed before the test object goes.
    shell::setDialogRunner([this](QDialog& d) -> int {
        auto& f = static_cast<dlgFlyList&>(d);
        f.show();
        if (act_) act_(f);
        // A lambda that leaves the dialog open would otherwise leave it without an answer. Result
        // 0 is QDialog's Rejected, so a test that does not accept ends as a cancel.
        if (f.isVisible() || f.result() == 0) f.cmdCancel->click();
        return f.result();
    });
}

void TstFlyList::cleanup()
{
    shell::setDialogRunner({});
    act_ = {};
    env_.reset();
}

void TstFlyList::pick(const FlyListRequest& r, const std::function<void(dlgFlyList&)>& act)
{
    // The marker values tell an answer of empty strings from no answer at all: a cancel has to
    // overwrite them.
    rs().FlyListKey = QStringLiteral("stale");
    rs().FlyListText = QStringLiteral("stale");
    act_ = act;
    window_.pick(r);
    act_ = {};
}

// Reads column 0 from the model, so it works when the view hides the key. The hasRecords test
// keeps the blank row of an empty result from being returned as an empty key. Rows not yet fetched
// are left out.
QStringList TstFlyList::keys(const dlgFlyList& d) const
{
    QStringList out;
    if (!d.model()->hasRecords()) return out;
    for (int r = 0; r < d.model()->loadedRows(); ++r) out << d.model()->text(r, 0);
    return out;
}

// Form and field name are also the key under which the widths are kept in FLYLIST, so the width
// tests look for 'frmTest' and 'txtPart'.
FlyListRequest request(const QString& query, int selCol = 1)
{
    FlyListRequest r;
    r.strFormName = QStringLiteral("frmTest");
    r.strFldName = QStringLiteral("txtPart");
    r.strQuery = query;
    r.intSelColNo = selCol;
    r.HidePKCol = true;
    return r;
}

// Qt Test runs narrowing once for each row, with init and cleanup around each run.
void TstFlyList::narrowing_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    const QString byKey = QStringLiteral("SELECT TabSrNo, Name FROM TAB_P");
    // The added condition has to apply to the whole OR. Joined with a bare AND it would bind to
    // Kind = 'b' alone, and every row of kind a, such as Banana, would be listed as well.
    QTest::newRow("own OR kept whole") << QStringLiteral("SELECT TabSrNo, Name FROM TAB_P WHERE Kind = 'a' OR Kind = 'b' ORDER BY Name")
                                       << "ap" << QStringList{"1", "2"};
    // The condition must go in front of the ORDER BY. The order ignores case: aXb, apricot, Apple,
    // a%b.
    QTest::newRow("order by only") << QStringLiteral("SELECT TabSrNo, Name FROM TAB_P ORDER BY Name DESC") << "a"
                                   << QStringList{"7", "2", "1", "6"};
    QTest::newRow("neither") << byKey << "b" << QStringList{"3"};
    // Standard SQL does not let WHERE use a select alias, so the filter has to reach Name and not
    // PartName. The capitals show that matching ignores case.
    QTest::newRow("aliased column") << QStringLiteral("SELECT TabSrNo, Name AS PartName FROM TAB_P ORDER BY Name") << "BAN"
                                    << QStringList{"3"};
    // The quoted word must not be taken for the start of the clause when the condition is put in.
    QTest::newRow("where inside a literal") << QStringLiteral("SELECT TabSrNo, Name FROM TAB_P WHERE Kind <> 'where' ORDER BY Name")
                                            << "ban" << QStringList{"3"};
    QTest::newRow("percent is a wildcard") << byKey << "a%b" << QStringList{"6", "7"};
    QTest::newRow("underscore is a wildcard") << byKey << "a_b" << QStringList{"6", "7"};
    QTest::newRow("apostrophe matches itself") << byKey << "o'b" << QStringList{"5"};
    // Seven keys include 4, whose Name is NULL, so this text leads to no filter at all and not to
    // a pattern that matches everything.
    QTest::newRow("angle brackets list all") << byKey << "<x>" << QStringList{"1", "2", "3", "4", "5", "6", "7"};
    QTest::newRow("backslash is plain") << byKey << "a\\" << QStringList{};
}

void TstFlyList::narrowing()
{
    QFETCH(QString, query);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QStringList got;
    QString firstKey;
    pick(request(query), [&](dlgFlyList& d) {
        // The characters arrive one by one, so the list is also narrowed by each shorter text on
        // the way. A half-typed o' that broke the SQL would show up as a message box in the last
        // check.
        QTest::keyClicks(d.txtVal, typed);
        got = keys(d);
        QTest::keyClick(d.txtVal, Qt::Key_Return);
    });
    QCOMPARE(got, expected);
    // Enter takes the first match.
    QCOMPARE(rs().FlyListKey, expected.value(0));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFlyList::emptiedBoxListsNullRows()
{
    FlyListRequest r = request(QStringLiteral("SELECT TabSrNo, Name FROM TAB_P"));
    r.strDefValue = QStringLiteral("ap");
    QStringList opened, emptied;
    pick(r, [&](dlgFlyList& d) {
        QCOMPARE(d.txtVal->text(), QStringLiteral("ap"));
        opened = keys(d);
        // Clearing has to drop the condition. LIKE '%' would still lose row 4, because NULL LIKE
        // anything is not true.
        d.txtVal->clear();
        emptied = keys(d);
    });
    QCOMPARE(opened, (QStringList{"1", "2"}));
    QCOMPARE(emptied, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
}

void TstFlyList::noMatchGivesEmptyTexts()
{
    int rows = -1;
    pick(request(QStringLiteral("SELECT TabSrNo, Name FROM TAB_P ORDER BY Name")), [&](dlgFlyList& d) {
        QTest::keyClicks(d.txtVal, QStringLiteral("zzz"));
        rows = d.model()->rowCount();
        d.cmdOK->click();
    });
    QCOMPARE(rows, 1);  // the header and one blank row
    QCOMPARE(rs().FlyListKey, QString());
    QCOMPARE(rs().FlyListText, QString());
}

void TstFlyList::widths_data()
{
    QTest::addColumn<bool>("hideKey");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("key hidden, OK") << true << false;
    QTest::newRow("key shown, Cancel stores too") << false << true;
}

void TstFlyList::widths()
{
    QFETCH(bool, hideKey);
    QFETCH(bool, cancel);
    const DbConn c = cnCompany();
    // Stored: column 0, -1, 499, empty, 600, and two beyond the columns.
    const QList<QVariant> stored = {3000, -1, 499, QVariant(), 600, 800};
    // The query below has columns 0 to 4, so the row for ColNo 5 matches none of them and is
    // expected to be gone after closing.
    for (int i = 0; i < stored.size(); ++i)
        c.exec(QStringLiteral("INSERT INTO FLYLIST (FormName, CtlName, ColNo, ColWidth) VALUES ('frmTest', 'txtPart', ?, ?)"),
               {i, stored[i]});
    FlyListRequest r = request(QStringLiteral("SELECT TabSrNo, Name, Kind, Code, Name AS N2 FROM TAB_P"));
    r.HidePKCol = hideKey;
    QList<bool> hidden;
    QList<int> widths;
    pick(r, [&](dlgFlyList& d) {
        for (int i = 0; i < 5; ++i) {
            hidden << d.ListVals->isColumnHidden(i);
            widths << d.ListVals->columnWidth(i);
        }
        if (cancel) QTest::keyClick(d.txtVal, Qt::Key_Escape);
        else d.cmdOK->click();
    });
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(hidden, (QList<bool>{hideKey, true, false, false, false}));
    // A hidden column reports width 0 in Qt, so the key's width can be checked only when it is
    // shown. It is then 100 twips, whatever was stored (here 3000).
    if (!hideKey) QCOMPARE(widths[0], twipsToPixels(100));
    // 499 is too narrow to be used and an empty width gives nothing to use, so columns 2 and 3
    // both open at 1500, while 600 is taken as stored.
    QCOMPARE(widths[2], twipsToPixels(1500));
    QCOMPARE(widths[3], twipsToPixels(1500));
    QCOMPARE(widths[4], twipsToPixels(600));
    QSqlQuery q = c.exec(QStringLiteral("SELECT ColNo, ColWidth FROM FLYLIST WHERE FormName = 'frmTest' AND CtlName = 'txtPart' ORDER BY ColNo"));
    QStringList rows;
    while (q.next()) rows << q.value(0).toString() + u'=' + q.value(1).toString();
    // The widths in use are written back, so 499 and NULL turn into 1500. Column 1 keeps its -1
    // and stays hidden next time.
    QCOMPARE(rows, (QStringList{QStringLiteral("0=") + (hideKey ? "0" : "100"), "1=-1", "2=1500", "3=1500", "4=600"}));
    QCOMPARE(cancel, rs().FlyListKey.isEmpty());
}

void TstFlyList::widthsKeptApartByExtraName()
{
    // The extra name is appended to the field name to form CtlName, giving txtPartSupplier and
    // txtPartCustomer. The second run must leave the first one's 200 pixels alone.
    FlyListRequest r = request(QStringLiteral("SELECT TabSrNo, Name FROM TAB_P"));
    r.strExtraFldName = QStringLiteral("Supplier");
    pick(r, [](dlgFlyList& d) { d.ListVals->setColumnWidth(1, 200); });
    r.strExtraFldName = QStringLiteral("Customer");
    pick(r, [](dlgFlyList& d) { d.ListVals->setColumnWidth(1, 50); });
    const DbConn c = cnCompany();
    QCOMPARE(c.scalar(QStringLiteral("SELECT ColWidth FROM FLYLIST WHERE CtlName = 'txtPartSupplier' AND ColNo = 1")).toInt(),
             pixelsToTwips(200));
    QCOMPARE(c.scalar(QStringLiteral("SELECT ColWidth FROM FLYLIST WHERE CtlName = 'txtPartCustomer' AND ColNo = 1")).toInt(),
             pixelsToTwips(50));
}

// Captions are split at semicolons and laid over the headers from column 0. Surplus ones are
// dropped and columns without one keep the query's name. An empty piece blanks its header, but an
// empty list changes nothing.
void TstFlyList::captions_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one caption") << "Value" << QStringList{"Value", "Name", "Kind"};
    QTest::newRow("empty middle piece") << "a;;c" << QStringList{"a", "", "c"};
    QTest::newRow("too many") << "1;2;3;4;5" << QStringList{"1", "2", "3"};
    QTest::newRow("none") << "" << QStringList{"TabSrNo", "Name", "Kind"};
}

void TstFlyList::captions()
{
    QFETCH(QString, list);
    QFETCH(QStringList, expected);
    FlyListRequest r = request(QStringLiteral("SELECT TabSrNo AS \"TabSrNo\", Name AS \"Name\", Kind AS \"Kind\" FROM TAB_P"));
    r.strCaptionList = list;
    QStringList got;
    pick(r, [&](dlgFlyList& d) {
        for (int i = 0; i < 3; ++i) got << d.model()->headerData(i, Qt::Horizontal).toString();
    });
    QCOMPARE(got, expected);
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstFlyList::arrowKeysWrap()
{
    QList<int> rows;
    pick(request(QStringLiteral("SELECT TabSrNo, Name FROM TAB_P")), [&](dlgFlyList& d) {
        rows << d.ListVals->currentIndex().row();
        // Seven rows are loaded, so going up from row 0 lands on row 6.
        QTest::keyClick(d.txtVal, Qt::Key_Up);  // from the first row to the last loaded
        rows << d.ListVals->currentIndex().row();
        d.txtVal->setFocus();
        QTest::keyClick(d.txtVal, Qt::Key_Down);  // empty box: from the last back to the first
        rows << d.ListVals->currentIndex().row();
        QTest::keyClicks(d.txtVal, QStringLiteral("a"));
        QTest::keyClick(d.txtVal, Qt::Key_Down);  // text in the box: only the focus moves
        rows << d.ListVals->currentIndex().row();
        d.cmdOK->click();
    });
    QCOMPARE(rows, (QList<int>{0, 6, 0, 0}));
    QCOMPARE(rs().FlyListKey, QStringLiteral("1"));
    QCOMPARE(rs().FlyListText, QStringLiteral("Apple"));
}

void TstFlyList::enterDoubleClickAndEscape()
{
    const FlyListRequest r = request(QStringLiteral("SELECT TabSrNo, Name FROM TAB_P"));
    pick(r, [](dlgFlyList& d) {
        // Row 2 of the unsorted list is key 3. The current cell is in column 1, yet the key still
        // has to come from column 0 of that row.
        d.ListVals->setCurrentIndex(d.model()->index(2, 1));
        QTest::keyClick(d.ListVals, Qt::Key_Return);
    });
    QCOMPARE(rs().FlyListKey + u'|' + rs().FlyListText, QStringLiteral("3|Banana"));
    pick(r, [](dlgFlyList& d) {
        d.ListVals->setCurrentIndex(d.model()->index(4, 1));
        Q_EMIT d.ListVals->doubleClicked(d.model()->index(4, 1));
    });
    QCOMPARE(rs().FlyListKey + u'|' + rs().FlyListText, QStringLiteral("5|O'Brien"));
    pick(r, [](dlgFlyList& d) { QTest::keyClick(d.ListVals, Qt::Key_Escape); });
    QCOMPARE(rs().FlyListKey + u'|' + rs().FlyListText, QStringLiteral("|"));
}

void TstFlyList::rowsLoadLazilyEachOnce()
{
    const DbConn c = cnCompany();
    // All 250 names are equal, so ORDER BY Name decides nothing between them. Paging that relied
    // on the name alone could repeat or skip rows, which the count of distinct keys at the end
    // would reveal.
    for (int i = 100; i < 350; ++i)
        c.exec(QStringLiteral("INSERT INTO TAB_P (TabSrNo, Name, Kind) VALUES (?, 'same', 'z')"), {i});
    int first = 0;
    QStringList all;
    pick(request(QStringLiteral("SELECT TabSrNo, Name FROM TAB_P WHERE Kind = 'z' ORDER BY Name")), [&](dlgFlyList& d) {
        first = d.model()->loadedRows();
        while (d.model()->canFetchMore({})) d.model()->fetchMore({});
        all = keys(d);
    });
    QCOMPARE(first, PagedModel::kPageSize);
    QCOMPARE(all.size(), 250);
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 250);
}

// The Q_OBJECT class is defined in this source file, so moc's output has to be included after it.
QTEST_MAIN(TstFlyList)
#include "tst_flylist.moc"
