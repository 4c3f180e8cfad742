#include "ARBuilder.h"
#include "DesignerDocument.h"
#include "DesignerFixture.h"
#include "DocTypeEditor.h"
#include "Refusal.h"
#include "SignedInYear.h"
#include "frmARSave.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;
namespace store = ovik::reports::DesignerStore;

// The Save Report dialog and the save of a report set over a year made as
// New Company makes it, documents made from templates of the store as the
// designer's New makes them: the rows of a first save and of an update,
// the ids, the links, all or nothing, the checks and the values.
class TstFrmARSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstSaveWithoutSubReports();
    void firstSaveWithSubReports();
    void idsTakenMeanwhile();
    void noRoomForTheBlock();
    void updateUnderStoredIds();
    void allOrNothing();
    void savedTwiceThenAgain();
    void checks_data();
    void checks();
    void printFormat();
    void cancel();
    void updateOfAReportNeverStored();

private:
    // The designer's New from a template, the id read as N.
    DesignerDocument newDocument(qint32 templateId, const QString& type, const QString& category, qint32 N);
    // The designer's Save: the dialog given the document's set.
    std::unique_ptr<frmARSave> dialogFor(DesignerDocument& doc);
    // OK clicked with the boxes filled, lAction cleared first; the dialog.
    std::unique_ptr<frmARSave> clickOK(DesignerDocument& doc, const QString& name, const QString& caption,
                                       bool visible = true);
    // The same; the document follows a save that went through.
    bool ok(DesignerDocument& doc, const QString& name, const QString& caption, bool visible = true);

    std::unique_ptr<test::TestEnv> env_;
    DbConn conTmp_;
};

namespace {

DbConn c()
{
    return cnCompany();
}

QString row(qint32 id)
{
    const QStringList r = test::queryRows(
        QStringLiteral("SELECT RptName, RptCaption, IsVisible, Category, CallFrom, CFPath, DefParam FROM RPTMST "
                       "WHERE RPTID = %1").arg(id));
    return r.value(0, QStringLiteral("<none>"));
}

QStringList queryRowsOf(qint32 id)
{
    return test::queryRows(QStringLiteral("SELECT FldID, FldGroup, TableName, FLDName, FLDCaption, OrderBy, IsVisible, "
                                          "FromTab, Where1, Where2, Formula FROM RPTQryAR WHERE RptID = %1 ORDER BY FldID")
                               .arg(id));
}

QStringList paramsOf(qint32 id)
{
    return test::queryRows(QStringLiteral("SELECT ParamType, PrmSrNo, ParamName, Caption, DataType, Length, Scale, "
                                          "QSource, MultiVals, IsVisible, IsRequired FROM RPTPRMs WHERE RptID = %1 "
                                          "ORDER BY PrmSrNo").arg(id));
}

// "control=link" for a report's sub-report controls.
QStringList links(qint32 id)
{
    return test::queryRows(QStringLiteral("SELECT FLDName, GroupName, LinkRptID FROM RPTFLDsAR WHERE RptID = %1 AND "
                                          "FLDType = 'SubReport' ORDER BY FLDName").arg(id));
}

int count(const QString& sql)
{
    return test::queryCount(sql);
}

int designedRows()
{
    int n = 0;
    for (const char* t : {"RPTMST WHERE RPTID < 200000", "RPTQryAR", "RPTPRMs WHERE RptID <> 0", "RPTFLDsAR",
                          "RPTFLDPropsAR", "RPTLinks WHERE RPTID < 200000"})
        n += count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1StringView(t)));
    return n;
}

}  // namespace

void TstFrmARSave::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(ovik::test::newCompanyYear(u"RT"_qs, u"Ravi's Traders"_qs));
}

void TstFrmARSave::cleanupTestCase()
{
    env_.reset();
}

void TstFrmARSave::init()
{
    for (const char* t : {"RPTMST WHERE RPTID < 200000", "RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR", "RPTQryAR",
                          "RPTPRMs WHERE RptID <> 0", "RPTLinks WHERE RPTID < 200000"})
        c().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
    test::emptyTemplateStore();
    // 1: a customer list with two query rows and two parameters.
    test::writeTemplate(1, u"Party List"_qs, u"Customers"_qs, u"R"_qs, {}, *test::layoutOf({"Field:txtName@Detail"}),
                        {{u"Party"_qs, u"TAB_Parties"_qs, u"Name"_qs, u"Name"_qs, true, u"TAB_Parties"_qs,
                          u"TAB_Parties.PartyType = 'C'"_qs, QString(), QString(), 1},
                         {QString(), u"TAB_Parties"_qs, u"TelNo"_qs, u"Phone"_qs, false}});
    test::writeParameter(1, 1, u"AsOn"_qs, u"As on"_qs, u"DATE"_qs, {}, {}, false, true);
    test::writeParameter(1, 2, u"Party"_qs, u"Party's"_qs, u"TEXT"_qs, 50, u"SELECT Name FROM TAB_Parties"_qs, true, false,
                         u"R"_qs);
    // 2: a statement with subA in Detail (template 3) and subB in
    // GroupHeader1 (template 4), each with a query row, 4 with a parameter.
    test::writeTemplate(3, u"Lines"_qs, u"Lines"_qs, u"S"_qs, {}, *test::layoutOf({"Field:txtLine@Detail"}),
                        {{u"Line"_qs, u"ColVals"_qs, u"Narration"_qs, u"Item"_qs}});
    test::writeTemplate(4, u"Totals"_qs, u"Lines"_qs, u"S"_qs, u"x=<P0>"_qs, *test::layoutOf({"Field:txtTotal@Detail"}),
                        {{u"Total"_qs, u"ACCPST"_qs, u"Amount"_qs, u"Amount"_qs}});
    test::writeParameter(4, 1, u"Upto"_qs, u"Up to"_qs, u"DATE"_qs, {}, {}, false, false);
    test::writeTemplate(2, u"Statement"_qs, u"Sales"_qs, u"R"_qs, {},
                        *test::layoutOf({"SubReport:subB@GroupHeader1", "SubReport:subA@Detail"}, {"GroupHeader1"}),
                        {{u"Head"_qs, u"DOCs"_qs, u"FDocNo"_qs, u"No"_qs}}, {{u"subA"_qs, 3}, {u"subB"_qs, 4}});
    // 5: a sales invoice's print format.
    test::writeTemplate(5, u"Bill"_qs, u"II"_qs, u"D"_qs, u"{V_DocumentHeader.[Document ID]}=<P0>"_qs,
                        *test::layoutOf({"Field:txtNo@Detail"}),
                        {{u"Head"_qs, u"V_DocumentHeader"_qs, u"[Full Document No]"_qs, u"No"_qs}});
    conTmp_ = store::open();
}

void TstFrmARSave::cleanup()
{
    test::dropRefusal(u"RPTPRMs"_qs);
    closeConnection(store::ConnectionName);
    env_->sink().boxes.clear();
}

DesignerDocument TstFrmARSave::newDocument(qint32 templateId, const QString& type, const QString& category, qint32 N)
{
    DesignerDocument doc;
    doc.mRPTID = QStringLiteral("1-%1").arg(templateId);
    doc.sReportType = type;
    doc.sReportCategory = category;
    doc.CurrentRptID = N;
    doc.startMain(doc.mRPTID, templateId);
    auto built = std::make_unique<rk::Report>();
    ARTemplate().BuildMain(*built, templateId, conTmp_);
    doc.setMain(std::move(built), u"0"_qs);
    doc.LoadSubReports(doc.mRPTID, conTmp_);
    doc.DesignState = 1;
    return doc;
}

std::unique_ptr<frmARSave> TstFrmARSave::dialogFor(DesignerDocument& doc)
{
    doc.prepareSave();
    auto d = std::make_unique<frmARSave>(doc);
    d->SetReport(doc.CurrentRptID, doc.mRPTID, doc.sReportType, doc.sReportCategory, doc.slotCopies(), doc.sourceIds(),
                 doc.DesignState == 1);
    d->Form_Load();
    return d;
}

std::unique_ptr<frmARSave> TstFrmARSave::clickOK(DesignerDocument& doc, const QString& name, const QString& caption,
                                                 bool visible)
{
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    d->txtName->setText(name);
    d->txtCaption->setText(caption);
    d->chkVisible->setChecked(visible);
    doc.lAction = 0;
    d->btnOK->click();
    return d;
}

bool TstFrmARSave::ok(DesignerDocument& doc, const QString& name, const QString& caption, bool visible)
{
    std::unique_ptr<frmARSave> d = clickOK(doc, name, caption, visible);
    if (doc.lAction != 1) return false;
    doc.becomeStored(d->savedIds());
    return true;
}

// One catalogue row N with its template's query and parameter rows (NULL
// texts empty, NULL numbers NULL, flags 1/0), its layout, the catalogue's
// link; no control to link.
void TstFrmARSave::firstSaveWithoutSubReports()
{
    DesignerDocument doc = newDocument(1, u"R"_qs, u"Customers"_qs, 58);
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    QVERIFY(d->addAsNew());
    QCOMPARE(d->sourceIds(), QStringList{"1"});
    QVERIFY(d->txtName->text().isEmpty() && !d->chkVisible->isChecked());
    QCOMPARE(d->txtCategory->text(), u"Customers"_qs);
    QVERIFY(d->txtCategory->isVisibleTo(d.get()) && d->txtCategory->isEnabled());
    QVERIFY(ok(doc, u"Party's List"_qs, u"Ravi's Parties"_qs));
    QCOMPARE(row(58), u"Party's List|Ravi's Parties|1|Customers|R|58|"_qs);
    QCOMPARE(queryRowsOf(58), (QStringList{"1|Party|TAB_Parties|Name|Name|1|1|TAB_Parties|TAB_Parties.PartyType = 'C'||",
                                           "2||TAB_Parties|TelNo|Phone|0|0||||"}));
    QCOMPARE(paramsOf(58), (QStringList{"P|1|AsOn|As on|DATE|NULL|NULL||0|1|1", "R|2|Party|Party's|TEXT|50|NULL|SELECT Name FROM TAB_Parties|1|1|0"}));
    QVERIFY(count(u"SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = 58"_qs) > 3);
    QCOMPARE(test::queryRows(u"SELECT FormName, LinkString FROM RPTLinks WHERE RPTID = 58"_qs), QStringList{"frmReports|Rpt58"});
    QVERIFY(IsDuplicateName(c(), u"Party's List"_qs, 59));
    QCOMPARE(doc.DesignState, 2);
    QCOMPARE(doc.mRPTID, u"2-58"_qs);
}

// Rows N, N + 1, N + 2, each sub-report's of its own template, each
// control linked to its own report.
void TstFrmARSave::firstSaveWithSubReports()
{
    DesignerDocument doc = newDocument(2, u"R"_qs, u"Sales"_qs, 20);
    QCOMPARE(doc.tabKeys(), (QStringList{"1-2", "1-2-Detail", "1-2-GroupHeader1"}));
    QVERIFY(ok(doc, u"Statement"_qs, u"Sales Statement"_qs, false));
    QCOMPARE(row(20), u"Statement|Sales Statement|0|Sales|R|20|"_qs);
    QCOMPARE(row(21), u"Sub-21|Sub-Sales Statement|0||X|21|"_qs);
    QCOMPARE(row(22), u"Sub-22|Sub-Sales Statement|0||X|22|x=<P0>"_qs);
    QCOMPARE(links(20), (QStringList{"subA|Detail|21", "subB|GroupHeader1|22"}));
    QCOMPARE(queryRowsOf(21).value(0).section(u'|', 4, 4), u"Item"_qs);
    QCOMPARE(queryRowsOf(22).value(0).section(u'|', 4, 4), u"Amount"_qs);
    QCOMPARE(paramsOf(21), QStringList{});
    QCOMPARE(paramsOf(22).size(), 1);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTLinks WHERE RPTID IN (21, 22)"_qs), 0);
    // The stored set reads back: each control builds its own report.
    rk::Report back;
    ARBuilder().BuildMain(back, 20);
    QVERIFY(back.findControl(u"subA")->subReport()->findControl(u"txtLine"));
    QVERIFY(back.findControl(u"subB")->subReport()->findControl(u"txtTotal"));
    QCOMPARE(doc.tabKeys(), (QStringList{"2-20", "2-21-Detail", "2-22-GroupHeader1"}));
    QCOMPARE(doc.sourceIds(), (QStringList{"20", "21", "22"}));
}

// Another designer took N + 1 meanwhile: the set goes to the next free
// block, and the document follows it.
void TstFrmARSave::idsTakenMeanwhile()
{
    DesignerDocument doc = newDocument(2, u"R"_qs, u"Sales"_qs, 20);
    test::storeLayout(21, test::layoutOf({"Label:lblOther@Detail"}), u"R"_qs, u"Someone else's"_qs);
    QVERIFY(ok(doc, u"Statement"_qs, u"Statement"_qs));
    QCOMPARE(doc.CurrentRptID, 22);
    QCOMPARE(row(22).section(u'|', 0, 0), u"Statement"_qs);
    QCOMPARE(row(21).section(u'|', 0, 0), u"Someone else's"_qs);
    QCOMPARE(links(22), (QStringList{"subA|Detail|23", "subB|GroupHeader1|24"}));
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = 20"_qs), 0);
}

// A block that would reach the shipped reports (past 189999) is refused
// and reported; nothing is written and the dialog stays.
void TstFrmARSave::noRoomForTheBlock()
{
    test::storeLayout(189998, test::layoutOf({}), u"R"_qs, u"Last"_qs);
    DesignerDocument doc = newDocument(2, u"R"_qs, u"Sales"_qs, 189998);
    const int before = designedRows();
    std::unique_ptr<frmARSave> d = clickOK(doc, u"Statement"_qs, u"Statement"_qs);
    QCOMPARE(doc.lAction, 0);
    QCOMPARE(designedRows(), before);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.contains(u"189999"));
}

// Report 5 shows reports 12 and 15 (its links set otherwise than N + k):
// an update rewrites 5, 12 and 15, leaves 6 and 7; a tab opened from a
// control's menu takes a free id and a catalogue row of its own.
void TstFrmARSave::updateUnderStoredIds()
{
    test::storeLayout(6, test::layoutOf({"Label:lblSix@Detail"}), u"R"_qs, u"Six"_qs);
    test::storeLayout(7, test::layoutOf({"Label:lblSeven@Detail"}), u"R"_qs, u"Seven"_qs);
    test::storeLayout(12, test::layoutOf({"Label:lblTwelve@Detail"}));
    test::storeLayout(15, test::layoutOf({"Label:lblFifteen@Detail"}));
    test::storeLayout(5, test::layoutOf({"SubReport:subA@Detail", "SubReport:subB@GroupHeader1", "SubReport:subC@Detail"},
                                        {"GroupHeader1"}),
                      u"R"_qs, u"Five"_qs);
    test::linkControl(5, u"subA"_qs, 12);
    test::linkControl(5, u"subB"_qs, 15);
    c().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption) VALUES (12, 1, 'T', 'a', 'A')"));
    const QStringList six = test::layoutRows(c(), 6, false), seven = test::layoutRows(c(), 7, false);

    DesignerDocument doc;
    doc.mRPTID = u"2-5"_qs;
    doc.sReportType = u"R"_qs;
    doc.sReportCategory = u"Stock"_qs;
    doc.CurrentRptID = 5;
    doc.startMain(doc.mRPTID, 5);
    auto built = std::make_unique<rk::Report>();
    ARBuilder().BuildMain(*built, 5);
    doc.setMain(std::move(built), doc.mRPTID);
    doc.LoadSubReports(doc.mRPTID, DbConn());
    doc.DesignState = 2;
    // subC shows nothing yet: its tab has no source; its slot is changed.
    QCOMPARE(doc.tabKeys(), (QStringList{"2-5", "2-12-Detail", "2-15-GroupHeader1", "2--Detail"}));
    doc.slotReport(1).section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblAdded"_qs);
    doc.slotReport(3).section(u"Detail").add(u"DDActiveReports2.Field").set(u"Name", u"txtNew"_qs);
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    QVERIFY(!d->addAsNew());
    QCOMPARE(d->txtName->text(), u"Five"_qs);
    QVERIFY(ok(doc, u"Five"_qs, u"Stock Five"_qs));
    QCOMPARE(row(5), u"Five|Stock Five|1|Stock|R|5|NULL"_qs);
    QCOMPARE(row(12), u"Sub-12|Sub-Stock Five|0||X|12|NULL"_qs);
    QCOMPARE(row(15).section(u'|', 0, 1), u"Sub-15|Sub-Stock Five"_qs);
    QCOMPARE(row(16), u"Sub-16|Sub-Stock Five|0||X|16|"_qs);
    QCOMPARE(links(5), (QStringList{"subA|Detail|12", "subB|GroupHeader1|15", "subC|Detail|16"}));
    QCOMPARE(test::layoutRows(c(), 6, false), six);
    QCOMPARE(test::layoutRows(c(), 7, false), seven);
    QCOMPARE(row(6).section(u'|', 0, 0), u"Six"_qs);
    rk::Report twelve;
    ARBuilder().BuildMain(twelve, 12);
    QVERIFY(twelve.findControl(u"lblAdded"));
    QCOMPARE(queryRowsOf(12).size(), 1);
    QCOMPARE(queryRowsOf(16).size(), 0);
    QCOMPARE(doc.tabKeys(), (QStringList{"2-5", "2-12-Detail", "2-15-GroupHeader1", "2-16-Detail"}));
    QCOMPARE(test::queryRows(u"SELECT LinkString FROM RPTLinks WHERE RPTID = 5"_qs), QStringList{"Rpt5"});
}

// A failure at slot 2's parameters leaves no row of any slot; OK again,
// once the cause is gone, stores the set once.
void TstFrmARSave::allOrNothing()
{
    DesignerDocument doc = newDocument(2, u"R"_qs, u"Sales"_qs, 20);
    test::refuseWhen(u"RPTPRMs"_qs, u"NEW.RptID = 22"_qs, u"NEW.RptID = 22"_qs);
    const int before = designedRows();
    std::unique_ptr<frmARSave> d = clickOK(doc, u"Statement"_qs, u"Statement"_qs);
    QCOMPARE(doc.lAction, 0);
    QCOMPARE(designedRows(), before);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].title.isEmpty(), false);
    test::dropRefusal(u"RPTPRMs"_qs);
    d->btnOK->click();
    QCOMPARE(doc.lAction, 1);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTMST WHERE RPTID IN (20, 21, 22)"_qs), 3);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTQryAR WHERE RptID = 20"_qs), 1);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTPRMs WHERE RptID = 22"_qs), 1);
}

// A new report saved twice: the second an update, no second set of rows;
// an update rewrites the five columns and the layout and leaves the query
// and parameter rows.
void TstFrmARSave::savedTwiceThenAgain()
{
    DesignerDocument doc = newDocument(1, u"R"_qs, u"Customers"_qs, 30);
    QVERIFY(ok(doc, u"List"_qs, u"List"_qs));
    c().exec(QStringLiteral("UPDATE RPTMST SET DefParam = 'kept', CallFrom = 'R' WHERE RPTID = 30"));
    c().exec(QStringLiteral("UPDATE RPTQryAR SET FLDCaption = 'Kept' WHERE RptID = 30 AND FldID = 1"));
    doc.slotReport(0).section(u"Detail").add(u"DDActiveReports2.Label").set(u"Name", u"lblSecond"_qs);
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    QVERIFY(!d->addAsNew());
    QCOMPARE(d->txtName->text() + d->txtCaption->text(), u"ListList"_qs);
    QVERIFY(d->chkVisible->isChecked());
    QVERIFY(ok(doc, u"Party List"_qs, u"Parties"_qs, false));
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTMST WHERE RPTID < 200000"_qs), 1);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTQryAR"_qs), 2);
    QCOMPARE(row(30), u"Party List|Parties|0|Customers|R|30|kept"_qs);
    QCOMPARE(queryRowsOf(30).value(0).section(u'|', 4, 4), u"Kept"_qs);
    QCOMPARE(paramsOf(30).size(), 2);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = 30 AND FLDName = 'lblSecond'"_qs), 1);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTLinks WHERE RPTID = 30"_qs), 1);
}

void TstFrmARSave::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");  // "" when stored
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("another report's name") << "Six" << "Any" << "This Report Name already exists." << "Dulicate Entry."
                                           << "txtName";
    QTest::newRow("a sub-report's name") << "Sub-7" << "Any" << "This Report Name already exists." << "Dulicate Entry."
                                         << "txtName";
    QTest::newRow("own name") << "Five" << "Five" << "" << "" << "";
    QTest::newRow("taken name, empty caption") << "Six" << "" << "This Report Name already exists." << "Dulicate Entry."
                                               << "txtName";
    QTest::newRow("both empty") << "" << "" << "Name can not be empty." << "Ovik" << "txtName";
    QTest::newRow("caption empty") << "Five" << "" << "Caption can not be empty." << "Ovik" << "txtCaption";
    QTest::newRow("blanks are a name") << "   " << "   " << "" << "" << "";
    QTest::newRow("apostrophes") << "Ravi's" << "O'Brien's" << "" << "" << "";
}

// The two checks of OK against a stored report 5, other reports 6 and 7.
void TstFrmARSave::checks()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    test::storeLayout(5, test::layoutOf({}), u"R"_qs, u"Five"_qs);
    test::storeLayout(6, test::layoutOf({}), u"R"_qs, u"Six"_qs);
    test::storeLayout(7, test::layoutOf({}));
    DesignerDocument doc;
    doc.mRPTID = u"2-5"_qs;
    doc.sReportType = u"R"_qs;
    doc.CurrentRptID = 5;
    doc.startMain(doc.mRPTID, 5);
    doc.DesignState = 2;
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    d->show();
    d->txtName->setText(name);
    d->txtCaption->setText(caption);
    doc.lAction = 0;
    d->btnOK->click();
    if (message.isEmpty()) {
        QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
        QCOMPARE(doc.lAction, 1);
        QCOMPARE(row(5).section(u'|', 0, 1), name + u'|' + caption);
        QVERIFY(IsDuplicateName(c(), name, 6));
        return;
    }
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, message);
    QCOMPARE(env_->sink().boxes[0].title, title);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(doc.lAction, 0);
    QCOMPARE(d->focusWidget()->objectName(), focus);
    QCOMPARE(row(5).section(u'|', 0, 0), u"Five"_qs);
}

// A print format: the category box hidden, the form's category stored,
// CallFrom "D", no catalogue link; the document types of its form offer it.
void TstFrmARSave::printFormat()
{
    DesignerDocument doc = newDocument(5, u"D"_qs, u"II"_qs, 40);
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    QVERIFY(!d->txtCategory->isVisibleTo(d.get()) && !d->lblCat->isVisibleTo(d.get()) && !d->txtCategory->isEnabled());
    QCOMPARE(d->txtCategory->text(), u"II"_qs);
    QVERIFY(ok(doc, u"Bill"_qs, u"Our Bill"_qs, false));
    QCOMPARE(row(40), u"Bill|Our Bill|0|II|D|40|{V_DocumentHeader.[Document ID]}=<P0>"_qs);
    QCOMPARE(count(u"SELECT COUNT(*) FROM RPTLinks WHERE RPTID = 40"_qs), 0);
    QString offered = settings::editorList(settings::EditorList::PrintFormat).query;
    offered.replace(u"$P$"_qs, u"'II'"_qs);
    QCOMPARE(test::queryRows(offered), QStringList{"40|Our Bill"});
    offered.replace(u"'II'"_qs, u"'IR'"_qs);
    QCOMPARE(test::queryRows(offered), QStringList{});
}

// Cancel right away writes nothing and answers 0.
void TstFrmARSave::cancel()
{
    DesignerDocument doc = newDocument(2, u"R"_qs, u"Sales"_qs, 20);
    const int before = designedRows();
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    doc.lAction = 1;
    d->btnCancel->click();
    QCOMPARE(doc.lAction, 0);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(designedRows(), before);
    d = dialogFor(doc);
    d->show();
    doc.lAction = 1;
    d->close();
    QCOMPARE(doc.lAction, 0);
}

// Save before any report was made or opened: the dialog is given id 0, no
// key, the source "0" and no first save; its OK refuses, writing nothing.
void TstFrmARSave::updateOfAReportNeverStored()
{
    DesignerDocument doc;
    std::unique_ptr<frmARSave> d = dialogFor(doc);
    QCOMPARE(d->reportId(), 0);
    QCOMPARE(d->reportKey(), QString());
    QCOMPARE(d->sourceIds(), QStringList{"0"});
    QVERIFY(!d->addAsNew());
    d->txtName->setText(u"Loose"_qs);
    d->txtCaption->setText(u"Loose"_qs);
    d->btnOK->click();
    QCOMPARE(doc.lAction, 0);
    QCOMPARE(designedRows(), 0);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.contains(u"not in the catalogue"));
}

QTEST_MAIN(TstFrmARSave)
#include "tst_frmarsave.moc"
