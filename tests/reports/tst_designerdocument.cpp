/*
 * Each test calls DesignerDocument, the key functions, fieldRows or FieldTree directly and
 * compares the tabs, keys, numbers and rows that come back. One company year made by initTestCase
 * serves the whole run; init empties its report tables and the template store before every test
 * and data row, so report ids such as 5, 8 and 12 can be reused. The tests that load sub-reports
 * store layouts and links first, then call startMain and LoadSubReports, which reads what was
 * stored. A key's first character decides where a report lives: 2 for the company year, 1 for the
 * template store, which needs a connection of its own.
 */
#include "ARBuilder.h"
#include "DesignerDocument.h"
#include "DesignerFixture.h"
#include "FieldList.h"
#include "model/KitError.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;
namespace store = ovik::reports::DesignerStore;

// The designer's document without its window: report keys, the tabs of a
// stored report's or a template's sub-reports with their report copies,
// the tab of a control's menu, the document after a save, and the field
// list's rows and tree; over a year made as New Company makes it.
class TstDesignerDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void storedSubReportTabs();
    void templateSubReportTabs();
    void subReportsThatCannotBeBuilt();
    void menuTabAndStoredDocument();
    void fieldTree_data();
    void fieldTree();
    void fieldRowsOfBothKinds();

private:
    std::unique_ptr<test::TestEnv> env_;
};

namespace {

// Asked for at each call and not kept in a static, because there is no company year to connect to
// until initTestCase has made one.
DbConn c()
{
    return cnCompany();
}

}  // namespace

// If the check here fails, Qt Test runs none of the test functions, so they may rely on the year
// being there.
void TstDesignerDocument::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(ovik::test::newCompanyYear(u"RT"_qs, u"Ravi's Traders"_qs));
}

void TstDesignerDocument::cleanupTestCase()
{
    env_.reset();
}

// The strings are pasted whole behind DELETE FROM, which is why the first can carry its own WHERE
// clause: RPTMST loses only the rows with an id below 200000, while the other four tables are
// emptied.
void TstDesignerDocument::init()
{
    for (const char* t : {"RPTMST WHERE RPTID < 200000", "RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR", "RPTQryAR"})
        c().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
    test::emptyTemplateStore();
}

// Runs after the test function has returned, also when it failed, so a test's local conTmp is
// already gone when the named connection is closed. The next test then opens the store afresh.
void TstDesignerDocument::cleanup()
{
    closeConnection(store::ConnectionName);
}

// A key is kind, id and section, split at the first two hyphens only: "1-7-Group-A" gives 1, 7 and
// "Group-A", its last hyphen staying in the section. An empty id reads as 0, and "Main", having no
// hyphen, gives its first letter as the kind, 0 and no section.
void TstDesignerDocument::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("section");
    QTest::newRow("template") << "1-7" << "1" << 7 << "";
    QTest::newRow("stored sub-report") << "2-15-GroupHeader1" << "2" << 15 << "GroupHeader1";
    QTest::newRow("section with a hyphen") << "1-7-Group-A" << "1" << 7 << "Group-A";
    QTest::newRow("no link yet") << "2--Detail" << "2" << 0 << "Detail";
    QTest::newRow("initial tab") << "Main" << "M" << 0 << "";
}

void TstDesignerDocument::keys()
{
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(int, id);
    QFETCH(QString, section);
    QCOMPARE(keyKind(key), kind);
    QCOMPARE(keyId(key), id);
    QCOMPARE(keySection(key), section);
}

// Report 5's controls subB (GroupHeader1, linking 15) and subA (Detail,
// 12): tabs by name, each slot the linked report built, the main kept.
void TstDesignerDocument::storedSubReportTabs()
{
    // Each linked layout holds one control whose name occurs nowhere else, so finding that control
    // later proves which report a slot was built from.
    test::storeLayout(12, test::layoutOf({"Label:lblTwelve@Detail"}));
    test::storeLayout(15, test::layoutOf({"Field:txtFifteen@Detail"}));
    // subB is stored before subA on purpose of the check below: the tabs come out as subA, subB,
    // which layout order alone would not give.
    test::storeLayout(5, test::layoutOf({"SubReport:subB@GroupHeader1", "SubReport:subA@Detail"}, {"GroupHeader1"}), u"R"_qs);
    test::linkControl(5, u"subA"_qs, 12);
    test::linkControl(5, u"subB"_qs, 15);

    DesignerDocument d;
    QCOMPARE(d.tabCaptions(), QStringList{"Design"});
    QCOMPARE(d.tab(1).key, u"Main"_qs);
    // The field list's key is the first two characters of the tab's key followed by the tab's
    // number, so "Main" with number 0 gives "Ma0", and a tab "1-7-Detail" with number 9 gives
    // "1-9".
    QCOMPARE(fieldListKey(d.tab(1)), u"Ma0"_qs);
    d.startMain(u"2-5"_qs, 5);
    auto main = std::make_unique<rk::Report>();
    ARBuilder().BuildMain(*main, 5);
    // Ownership of the built report moves into the document, and the second argument becomes the
    // source id of slot 0. The local pointer is empty from here on.
    d.setMain(std::move(main), u"2-5"_qs);
    // An empty connection is enough for a stored report, whose sub-reports come from the company
    // year and not from the template store.
    d.LoadSubReports(u"2-5"_qs, DbConn());
    QCOMPARE(d.tabCaptions(), (QStringList{"Main", "subA", "subB"}));
    QCOMPARE(d.tabKeys(), (QStringList{"2-5", "2-12-Detail", "2-15-GroupHeader1"}));
    QCOMPARE(d.tab(2).number, 12);
    QCOMPARE(d.tab(3).number, 15);
    QCOMPARE(d.tab(3).image, SubReportTabImage);
    QCOMPARE(d.sourceIds(), (QStringList{"2-5", "12", "15"}));
    // Slots count from 0 and tabs from 1, so TabReports(1) belongs to tab(2). With three tabs the
    // last slot is 2, and asking for slot 3 must throw.
    QVERIFY(d.TabReports(0)->findControl(u"subA"));
    QVERIFY(d.TabReports(1)->findControl(u"lblTwelve"));
    QVERIFY(d.TabReports(2)->findControl(u"txtFifteen"));
    QVERIFY_THROWS_EXCEPTION(rk::KitError, d.slotReport(3));

    // Without sub-reports nothing changes.
    DesignerDocument plain;
    plain.startMain(u"2-12"_qs, 12);
    plain.LoadSubReports(u"2-12"_qs, DbConn());
    QCOMPARE(plain.tabCount(), 1);
}

// Template 7 with two sub-reports in Detail, linking templates 8 and 9:
// both tabs keyed by the parent, numbered by their own, and their field
// lists read from their own templates.
void TstDesignerDocument::templateSubReportTabs()
{
    test::writeTemplate(8, u"Lines"_qs, u"Lines"_qs, u"S"_qs, {}, *test::layoutOf({"Field:txtItem@Detail"}),
                        {{u"Line"_qs, u"V_DocumentColumnValues"_qs, u"Narration"_qs, u"Item"_qs}});
    test::writeTemplate(9, u"Charges"_qs, u"Lines"_qs, u"S"_qs, {}, *test::layoutOf({"Label:lblCharge@Detail"}),
                        {{QString(), u"DocCharges"_qs, u"ChargeValue"_qs, u"Charge"_qs}});
    // Both sub-reports sit in the same section, so their tabs get the same key "1-7-Detail". A key
    // alone can't tell them apart; the tab's number, 9 or 8, does.
    test::writeTemplate(7, u"Invoice"_qs, u"II"_qs, u"D"_qs, {},
                        *test::layoutOf({"SubReport:subLines@Detail", "SubReport:subCharges@Detail"}), {},
                        {{u"subLines"_qs, 8}, {u"subCharges"_qs, 9}});
    const DbConn conTmp = store::open();
    DesignerDocument d;
    d.startMain(u"1-7"_qs, 7);
    d.LoadSubReports(u"1-7"_qs, conTmp);
    QCOMPARE(d.tabCaptions(), (QStringList{"Main", "subCharges", "subLines"}));
    QCOMPARE(d.tabKeys(), (QStringList{"1-7", "1-7-Detail", "1-7-Detail"}));
    QCOMPARE(fieldListKey(d.tab(2)), u"1-9"_qs);
    QCOMPARE(fieldListKey(d.tab(3)), u"1-8"_qs);
    // The first entry is skipped because this test never calls setMain, so slot 0 has no source
    // worth comparing.
    QCOMPARE(d.sourceIds().mid(1), (QStringList{"9", "8"}));
    QVERIFY(d.TabReports(1)->findControl(u"lblCharge"));
    QVERIFY(d.TabReports(2)->findControl(u"txtItem"));
    // One row, and not two, shows that the list follows the tab's number and takes nothing from
    // template 8.
    const QList<FieldRow> rows = fieldRows(fieldListKey(d.tab(2)), conTmp, cnCompany());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].caption, u"Charge"_qs);
}

// A control that shows no report yet gets an empty slot; a sub-report
// that links back to its parent is refused, the tabs made so far kept.
void TstDesignerDocument::subReportsThatCannotBeBuilt()
{
    test::storeLayout(6, test::layoutOf({"SubReport:back@Detail"}));
    test::storeLayout(5, test::layoutOf({"SubReport:subA@Detail", "SubReport:subB@Detail"}), u"R"_qs);
    test::linkControl(5, u"subB"_qs, 6);
    // This closes the loop 5, 6, 5. Building the slot for subB starts at report 6, goes on to 5
    // and there meets the link to 6 again, hence the order of the numbers in the message.
    test::linkControl(6, u"back"_qs, 5);
    DesignerDocument d;
    d.startMain(u"2-5"_qs, 5);
    try {
        d.LoadSubReports(u"2-5"_qs, DbConn());
        QFAIL("the loop was built");
    } catch (const rk::KitError& e) {
        QCOMPARE(e.description, u"Report 5 links back to report 6 as a sub-report."_qs);
    }
    // The last key belongs to the refused sub-report: its tab is added before its report is built.
    // The unlinked subA has no id in its key, number 0 and a report of one section without
    // controls.
    QCOMPARE(d.tabKeys(), (QStringList{"2-5", "2--Detail", "2-6-Detail"}));
    QCOMPARE(d.tab(2).number, 0);
    QCOMPARE(d.TabSourceIDs(1), QString());
    QCOMPARE(d.TabReports(1)->sectionCount(), 1);
    QCOMPARE(d.TabReports(1)->section(0).count(), 0);
}

// A tab opened from a control's menu goes with a slot of its own; after a
// save the document is the stored report, keys and numbers by stored id.
void TstDesignerDocument::menuTabAndStoredDocument()
{
    DesignerDocument d;
    d.startMain(u"1-7"_qs, 7);
    d.setMain(rk::Report::newBlank(), u"0"_qs);
    // The result is the new tab's position counted from 1, the main tab being 1.
    QCOMPARE(d.addSubReportTab(u"subNotes"_qs, u"GroupHeader1"_qs), 2);
    QCOMPARE(d.tab(2).key, u"1-7-GroupHeader1"_qs);
    QCOMPARE(d.tab(2).number, 0);
    QCOMPARE(d.slotReport(1).sectionCount(), 3);  // made blank when needed
    // The ids go by tab order: 58 to the main report, 61 to subNotes. The kind changes from 1 to
    // 2, and the sub-report's key now holds its own id in place of the parent's, so
    // "1-7-GroupHeader1" becomes "2-61-GroupHeader1".
    d.becomeStored({58, 61});
    QCOMPARE(d.DesignState, 2);
    QCOMPARE(d.CurrentRptID, 58);
    QCOMPARE(d.mRPTID, u"2-58"_qs);
    QCOMPARE(d.tabKeys(), (QStringList{"2-58", "2-61-GroupHeader1"}));
    QCOMPARE(d.tab(1).caption, u"Main"_qs);
    QCOMPARE(d.tab(2).number, 61);
    QCOMPARE(d.sourceIds(), (QStringList{"58", "61"}));
    QCOMPARE(fieldListKey(d.tab(2)), u"2-61"_qs);
}

// A node's key is the group's text without blanks, and the first text seen stays as its caption:
// "A B" and "AB" share the key AB, shown as "A B". Fields without a group go under Other, which is
// there as soon as there is one row. Keys keep letter case, so "other" is a node apart from Other,
// though sorting ignores case.
void TstDesignerDocument::fieldTree_data()
{
    QTest::addColumn<QStringList>("rows");    // "group|caption", in caption order
    QTest::addColumn<QStringList>("tree");    // "key:text=field,field"
    QTest::newRow("no rows") << QStringList{} << QStringList{};
    QTest::newRow("all grouped, Other stays childless") << QStringList{"Party|Name", "Bill|No"}
                                                        << QStringList{"Bill:Bill=No", "Other:Other=", "Party:Party=Name"};
    QTest::newRow("a group with blanks") << QStringList{"Sales Data|Amount", "|Code", "Sales Data|Rate"}
                                         << QStringList{"Other:Other=Code", "SalesData:Sales Data=Amount,Rate"};
    QTest::newRow("groups differing in blanks share a node") << QStringList{"A B|One", "AB|Two", "A B|Three"}
                                                             << QStringList{"AB:A B=One,Two,Three", "Other:Other="};
    QTest::newRow("a group named like a caption") << QStringList{"|Amount", "Amount|Total", "Amount|Value"}
                                                  << QStringList{"Amount:Amount=Total,Value", "Other:Other=Amount"};
    QTest::newRow("groups by text, letter case aside") << QStringList{"beta|x", "Alpha|y", "other|z"}
                                                       << QStringList{"Alpha:Alpha=y", "beta:beta=x", "Other:Other=",
                                                                      "other:other=z"};
}

void TstDesignerDocument::fieldTree()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, tree);
    QList<FieldRow> in;
    // The second part takes everything after the first bar, and "|Code" gives an empty group.
    for (const QString& r : rows) in << FieldRow{r.section(u'|', 0, 0), r.section(u'|', 1)};
    QStringList out;
    for (const FieldTree::Group& g : FieldTree::fill(in).sortedGroups())
        out << g.key + u':' + g.text + u'=' + g.fields.join(u',');
    QCOMPARE(out, tree);
}

// Only visible rows, in caption order whatever the database's collation:
// a template's through the store, a stored report's from the year.
void TstDesignerDocument::fieldRowsOfBothKinds()
{
    // Rows go in against caption order, here and in the INSERT below, so the expected lists can't
    // come from insertion order. The false marks the row that must stay out.
    test::writeTemplate(8, u"Lines"_qs, u"Lines"_qs, u"S"_qs, {}, *test::layoutOf({}),
                        {{u"Line"_qs, u"T"_qs, u"b"_qs, u"beta"_qs},
                         {u"Line"_qs, u"T"_qs, u"h"_qs, u"Hidden"_qs, false},
                         {QString(), u"T"_qs, u"a"_qs, u"Alpha"_qs}});
    // Report 6's row checks that the list is limited to one report, and the NULL group must read
    // as an empty one.
    c().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FldGroup, TableName, FLDName, FLDCaption, IsVisible) VALUES "
                            "(5, 1, 'Bill', 'T', 'n', 'zeta', 1), (5, 2, NULL, 'T', 'm', 'Gamma', 1), "
                            "(5, 3, 'Bill', 'T', 'o', 'Off', 0), (6, 1, 'X', 'T', 'q', 'Other report', 1)"));
    const DbConn conTmp = store::open();
    const auto text = [](const QList<FieldRow>& rows) {
        QStringList out;
        for (const FieldRow& r : rows) out << r.group + u'|' + r.caption;
        return out;
    };
    QCOMPARE(text(fieldRows(u"1-8"_qs, conTmp, c())), (QStringList{"|Alpha", "Line|beta"}));
    QCOMPARE(text(fieldRows(u"2-5"_qs, conTmp, c())), (QStringList{"|Gamma", "Bill|zeta"}));
    // Kind M names neither database, so the result is an empty list and not an error.
    QCOMPARE(text(fieldRows(u"Main"_qs, conTmp, c())), QStringList{});
    QVERIFY(FieldTree::fill({}).isEmpty());
}

QTEST_MAIN(TstDesignerDocument)
#include "tst_designerdocument.moc"
