/*
 * Builds reports from stored layout rows with ARBuilder and ARTemplate and checks that both give
 * the same sections, controls and values, apart from the differences the tests name. The flag
 * templ picks the table set and connection in write() and the builder in build(). A test stores
 * rows under an id with write(), has build() turn that id into a report, and reads it back by
 * section, control name or stored text. The company year and the template store are shared by the
 * whole class, so init() empties their layout tables before each test. Layouts that must be
 * refused are expected to throw rk::KitError.
 */
#include "ARBuilder.h"
#include "ARQuery.h"
#include "CompanyConnection.h"
#include "DbAdmin.h"
#include "DesignerFile.h"
#include "FinancialYears.h"
#include "KitControls.h"
#include "NewCompanyYear.h"
#include "RunState.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearTemplate.h"
#include "model/KitError.h"
#include "model/OleColor.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QtTest>

using namespace ovik;

// Stored layout rows, written as the capture writes them, turned back into
// the kit's report by the stored-report builder (the year, on either
// backend) and by the template builder (a template store).
class TstARBuilder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these by name: initTestCase() and cleanupTestCase() run once around the whole
    // class, init() before each test function and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void emptyLayout_data();
    void emptyLayout();
    void sections();
    void rows_data();
    void rows();
    void pictures();
    void links();
    void nestingDepth();
    void trimAndDetailIndex();
    void connectionString();

private:
    // One row of the object table. The tests fill it by position, so the order of the members
    // matters; a link left out stays an invalid QVariant and is bound as NULL.
    struct Obj {
        qint32 fld;
        QString type;
        QVariant srNo, name, group, link;
    };
    // One property row, tied to its object by fld. The value is a QVariant so that NULL can be
    // stored as well as a text, the empty text included.
    struct Prop {
        qint32 fld;
        QString prop;
        QVariant val;
    };
    // Writes one layout in the year (templ false) or the store (templ true).
    void write(bool templ, qint32 id, const QList<Obj>& objs, const QList<Prop>& props,
               const QList<std::pair<qint32, QVariant>>& images = {});
    // Valid for templates only between initTestCase() and cleanupTestCase(), while store_ holds an
    // open connection.
    DbConn conn(bool templ) const { return templ ? store_->conn() : cnCompany(); }
    std::unique_ptr<rk::Report> build(bool templ, qint32 id);
    std::unique_ptr<test::TestEnv> env_;
    // Declared after env_ and so destroyed before it: the store's database file lies in the home
    // directory of env_.
    std::unique_ptr<ScopedConnection> store_;
};

namespace {
const QVariant N;  // NULL

QByteArray png(QRgb colour) { return kittest::png(4, 3, QColor(colour)); }

QStringList sectionNames(const rk::Report& r)
{
    QStringList out;
    for (int i = 0; i < r.sectionCount(); ++i) out << r.section(i).name();
    return out;
}

// Goes through subdirectories too, so pictures() notices a file left at any depth. A directory
// that does not exist gives an empty list.
QStringList filesUnder(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    return out;
}
}  // namespace

// The environment comes first, because the company year is made within it and the store file is
// placed in its home directory.
void TstARBuilder::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(test::newCompanyYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders")));
    store_ = std::make_unique<ScopedConnection>(ConnectionSpec::sqliteFile(env_->home() + QStringLiteral("/cases.dat")));
    // The store starts as an empty SQLite file whichever backend the year uses; the designer
    // file's own schema script gives it the tables that write() and init() need.
    DbAdmin::executeDdl(store_->conn(), DesignerFile::schemaScript());
}

// The reverse of initTestCase(): the store's connection is given up before the environment that
// holds its file.
void TstARBuilder::cleanupTestCase()
{
    store_.reset();
    env_.reset();
}

// Clears recorded message boxes and the rows of both table sets, so that ids can be used again
// from test to test. write() deletes nothing itself; without this the data rows of rows(), which
// use id 8 throughout, would pile up in one layout.
void TstARBuilder::init()
{
    env_->sink().clear();
    for (const char* t : {"RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR", "RPTQryAR"})
        cnCompany().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
    for (const char* t : {"TemplateFields", "FieldProperties", "FieldImage", "TemplateSource"})
        store_->conn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
}

// Inserts objects, properties and pictures in one transaction, with the same parameters in the
// same order for either table set. Rows are added to what the id already has: links() relies on
// this when it extends layouts 9 and 12, so a second call for one id must use field ids that are
// still free.
void TstARBuilder::write(bool templ, qint32 id, const QList<Obj>& objs, const QList<Prop>& props,
                         const QList<std::pair<qint32, QVariant>>& images)
{
    const DbConn c = conn(templ);
    TransactionScope tx(c);
    const QString o = templ ? QStringLiteral("INSERT INTO TemplateFields (TemplateID, FieldID, FieldType, FieldSrNo, "
                                             "FieldName, GroupName, LinkReportID) VALUES (?, ?, ?, ?, ?, ?, ?)")
                            : QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName, GroupName, "
                                             "LinkRptID) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const Obj& r : objs) c.exec(o, {id, r.fld, r.type, r.srNo, r.name, r.group, r.link});
    const QString p = templ ? QStringLiteral("INSERT INTO FieldProperties (TemplateID, FieldID, FieldProperty, "
                                             "FieldPropertyValue) VALUES (?, ?, ?, ?)")
                            : QStringLiteral("INSERT INTO RPTFLDPropsAR (RPTID, FLDID, FLDProp, FLDPropVal) VALUES (?, ?, ?, ?)");
    for (const Prop& r : props) c.exec(p, {id, r.fld, r.prop, r.val});
    const QString i = templ ? QStringLiteral("INSERT INTO FieldImage (TemplateID, FieldID, FieldProperty, "
                                             "FieldPropertyValue, PictureSize) VALUES (?, ?, 'Picture', ?, ?)")
                            : QStringLiteral("INSERT INTO RPTFldImgAR (RPTID, FLDID, FLDProp, FLDPropVal, PictureSize) "
                                             "VALUES (?, ?, 'Picture', ?, ?)");
    for (const auto& [fld, bytes] : images) {
        // A NULL picture is bound as a null of type QByteArray, so the parameter keeps its binary
        // type, and its size is stored as NULL instead of 0.
        QVariant b = bytes.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : bytes;
        c.exec(i, {id, fld, b, bytes.isNull() ? N : QVariant(qint32(bytes.toByteArray().size()))});
    }
    tx.commit();
}

// Starts from a blank report and lets the chosen builder fill it. The template builder is handed
// the store's connection, the other one just the id. A KitError from the builder passes through to
// the caller.
std::unique_ptr<rk::Report> TstARBuilder::build(bool templ, qint32 id)
{
    auto r = rk::Report::newBlank();
    if (templ) ARTemplate().BuildMain(*r, id, store_->conn());
    else ARBuilder().BuildMain(*r, id);
    return r;
}

void TstARBuilder::emptyLayout_data()
{
    QTest::addColumn<bool>("templ");
    QTest::addColumn<bool>("withQuery");
    QTest::newRow("report, no query") << false << false;
    QTest::newRow("report with a query") << false << true;
    QTest::newRow("template, no query") << true << false;
    QTest::newRow("template with a query") << true << true;
}

// Layout 7 has no object or property rows at all, and a build must still give a "Detail" section
// holding one data control. The optional query row decides whether that control has a source.
void TstARBuilder::emptyLayout()
{
    QFETCH(bool, templ);
    QFETCH(bool, withQuery);
    if (withQuery) {
        if (templ)
            store_->conn().exec(QStringLiteral("INSERT INTO TemplateSource (TemplateID, FieldID, TableName, FieldName, "
                                               "FieldCaption, OrderBy, IsVisible, FromTable) VALUES (7, 1, 'TAB_Parties', "
                                               "'Name', 'Party', 0, 1, 'TAB_Parties')"));
        else
            cnCompany().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, "
                                            "IsVisible, FromTab) VALUES (7, 1, 'TAB_Parties', 'Name', 'Party', 0, 1, "
                                            "'TAB_Parties')"));
    }
    const auto r = build(templ, 7);
    QCOMPARE(sectionNames(*r), QStringList{QStringLiteral("Detail")});
    const rk::Section& d = r->section(u"Detail");
    QCOMPARE(d.count(), 1);
    const rk::Control& dc = d.item(0);
    QCOMPARE(dc.kind(), rk::Kind::DataControl);
    QCOMPARE(dc.name(), QStringLiteral("DataControl1"));
    // The expected text comes from the function that writes the query, so this checks that the
    // builder passes it on unchanged. The next line keeps two empty texts from passing as a match
    // when a query row was stored.
    const QString q = templ ? modReport::CreateARTmplQry(7, store_->conn()) : modReport::CreateARQry(7);
    QCOMPARE(q.isEmpty(), !withQuery);
    QCOMPARE(dc.value(rk::PropId::Source).toString(), q);
    // Negative on both axes, which puts the data control above and to the left of the section's
    // own area.
    QCOMPARE(dc.value(rk::PropId::Top).toDouble(), -1000.0);
    QCOMPARE(dc.value(rk::PropId::Left).toDouble(), -1000.0);
}

void TstARBuilder::sections()
{
    for (bool templ : {false, true}) {
        // Two group levels as the capture writes them.
        write(templ, 3,
              {{0, "Report", 1, "", ""}, {2, "GroupHeader", 1, "A", ""}, {3, "GroupHeader", 1, "B", ""},
               {4, "Detail", 1, "Detail", ""}, {5, "GroupFooter", 1, "B'", ""}, {6, "GroupFooter", 1, "A'", ""}},
              {});
        // Sections come out in the order of their field ids, with the inner group "B" closed
        // before the outer "A". The footers have names of their own, so a mix-up of levels would
        // show.
        QCOMPARE(sectionNames(*build(templ, 3)), (QStringList{"A", "B", "Detail", "B'", "A'"}));
        // Three report footers make one; a page header without rows goes.
        write(templ, 4,
              {{2, "ReportFooter", 1, "ReportFooter", ""}, {3, "ReportFooter", 2, "ReportFooter", ""},
               {4, "ReportFooter", 3, "ReportFooter", ""}, {5, "Detail", 1, "Detail", ""}},
              {{5, "Height", "500"}});
        // The three footer rows differ in serial number but share one name, and one section
        // results. The height row belongs to field id 5, so reading 500 from "Detail" shows that a
        // property finds its section through the id.
        const auto r = build(templ, 4);
        QCOMPARE(sectionNames(*r), (QStringList{"Detail", "ReportFooter"}));
        QCOMPARE(r->section(u"Detail").storedText(u"Height"), QStringLiteral("500"));
        // A section row under a name the report lacks is the report's error.
        write(templ, 5, {{2, "PageHeader", 1, "Top band", ""}}, {{2, "Height", "100"}});
        // QFAIL leaves the function if the build goes through, so the comparison in the handler is
        // reached just when a KitError was thrown; another exception type would end the test as an
        // error.
        try {
            build(templ, 5);
            QFAIL("built");
        } catch (const rk::KitError& e) {
            QCOMPARE(e.number, rk::err::SubscriptOutOfRange);
        }
    }
}

void TstARBuilder::rows_data()
{
    QTest::addColumn<bool>("templ");
    QTest::addColumn<QString>("kind");     // FLDType of the object
    QTest::addColumn<QList<QStringList>>("props");  // name, value ("<NULL>" for NULL)
    QTest::addColumn<QString>("check");    // stored name read back
    QTest::addColumn<QString>("expected"); // its stored text, or "error N"
    using L = QList<QStringList>;
    for (bool t : {false, true}) {
        const QString b = t ? "template: " : "report: ";
        // Begins a data row with the builder flag already streamed in, so the lines below give
        // four more values each. The prefix keeps the names of the two passes apart, as in
        // "template: flag yes".
        const auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(b + name)) << t; };
        row("kind in any case, with blanks") << " field " << L{{"Left", "1440.5"}} << "Left" << "1440.5";
        row("Visible with a blank applied") << "Field" << L{{"Visible ", "False"}} << "Visible" << "False";
        // Unlike the kind, a property name must match in case: "height" is passed over and the
        // field keeps its default of 360.
        row("height in lower case ignored") << "Field" << L{{"height", "99"}} << "Height" << "360";
        row("NULL value unchanged") << "Field" << L{{"Width", "<NULL>"}} << "Width" << "1440";
        row("the later of two rows wins") << "Field" << L{{"Width", "100"}, {"Width ", "200"}} << "Width" << "200";
        // A flag takes "True", "False" and numbers such as -1; "yes" and the empty text end the
        // build with an error instead of counting as False.
        row("flag yes") << "Label" << L{{"Visible", "yes"}} << "Visible" << "error 13";
        row("flag empty") << "Label" << L{{"Visible", ""}} << "Visible" << "error 13";
        row("flag -1") << "Label" << L{{"Visible", "-1"}} << "Visible" << "True";
        // A number too large for the property is refused, not clamped or wrapped. LineWeight below
        // behaves alike.
        row("PaperSize 40000") << "PageSettings" << L{{"PaperSize", "40000"}} << "PaperSize" << "error 6";
        row("MirrorMargins 0") << "PageSettings" << L{{"MirrorMargins", "0"}} << "MirrorMargins" << "False";
        // The bar code has no such property and the row must do no harm. Reading the default width
        // shows that the build went through.
        row("border on a bar code ignored") << "Barcode" << L{{"BorderTopStyle", "3"}} << "Width" << "2880";
        row("FontSize with blanks") << "Field" << L{{" FontSize ", "14"}} << "FontSize" << "14";
        row("DataField shown") << "Field" << L{{"DataField", "Amount"}} << "Text" << "Amount";
        row("BackColor white") << "Label" << L{{"BackColor", "16777215"}} << "BackColor" << "16777215";
        // The colour 0x80000005 read as a signed 32-bit number: -2147483648 + 5 = -2147483643. The
        // sign has to survive, since the high bit marks a system colour.
        row("BackColor system") << "Label" << L{{"BackColor", "-2147483643"}} << "BackColor" << "-2147483643";
        // Ends as 2; rounding halves upwards would give 3.
        row("BackColor 2.5") << "Shape" << L{{"BackColor", "2.5"}} << "BackColor" << "2";
        row("line ends") << "Line" << L{{"X1", "10"}, {"Y1", "20"}, {"X2", "30"}, {"Y2", "40.5"}} << "Y2" << "40.5";
        row("LineWeight 40000") << "Line" << L{{"LineWeight", "40000"}} << "LineWeight" << "error 6";
        row("Left of letters") << "Label" << L{{"Left", "abc"}} << "Left" << "0";
        // The same property with the same empty text has two outcomes: an error on a shape, 0 on a
        // sub-report. The two kinds must not be brought onto one conversion.
        row("shape Top empty") << "Shape" << L{{"Top", ""}} << "Top" << "error 13";
        row("sub-report Top empty") << "SubReport" << L{{"Top", ""}} << "Top" << "0";
        row("report UserData") << "Report" << L{{"UserData", "kept"}} << "UserData" << "kept";
        row("page break True") << "PageBreak" << L{{"Enabled", "True"}} << "Enabled" << "True";
        row("page break -1") << "PageBreak" << L{{"Enabled", "-1"}} << "Enabled" << "True";
        row("page break 0") << "PageBreak" << L{{"Enabled", "0"}} << "Enabled" << "False";
        row("backcolor in lower case ignored") << "CheckBox" << L{{"backcolor", "255"}} << "BackColor" << "16777215";
        row("Left with blanks") << "CheckBox" << L{{" Left ", "720"}} << "Left" << "720";
        row("rich text MaxLength") << "RichText" << L{{"MaxLength", "100"}} << "MaxLength" << "100";
        // The template builder applies no font name.
        row("FontName on a field") << "Field" << L{{"FontName", "Courier New"}} << "FontName"
                                   << (t ? "Arial" : "Courier New");
        row("FontName on a check box") << "CheckBox" << L{{"FontName", "Courier New"}} << "FontName"
                                       << (t ? "Arial" : "Courier New");
        row("FontName on rich text") << "RichText" << L{{"FontName", "Courier New"}} << "FontName"
                                     << (t ? "Arial" : "Courier New");
        // A stored data control: a second one, with its "Source" alone.
        row("further data control Source") << "DataControl" << L{{"Source", "SELECT 1"}, {"Top", "5"}} << "Source"
                                           << "SELECT 1";
        // The top of 5 is not applied and the default 0 is read back.
        row("further data control Top") << "DataControl" << L{{"Top", "5"}} << "Top" << "0";
        // rows() builds under a German default locale, where the point is not the decimal sign; a
        // conversion that followed the locale would not give 12.5.
        row("decimal point under any locale") << "Shape" << L{{"Top", "12.5"}} << "Top" << "12.5";
    }
}

void TstARBuilder::rows()
{
    QFETCH(bool, templ);
    QFETCH(QString, kind);
    QFETCH(QList<QStringList>, props);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    const QString k = kind.trimmed();
    // Field id 0 is the report and 1 its page settings; 2 is taken by "Detail" below, so a control
    // gets 3. The kind is trimmed for this choice alone and stored with its blanks, since handling
    // them is the builder's task.
    const qint32 fld = k == u"Report" ? 0 : k == u"PageSettings" ? 1 : 3;
    QList<Obj> objs{{0, "Report", 1, "", ""}, {2, "Detail", 1, "Detail", ""}};
    // For the report nothing is added, as its row with id 0 is already in the list.
    if (fld) objs << Obj{fld, kind, 1, "Ctl", "Detail"};
    QList<Prop> rows;
    for (const QStringList& p : props) rows << Prop{fld, p[0], p[1] == u"<NULL>" ? N : QVariant(p[1])};
    write(templ, 8, objs, rows);
    // A default-constructed QLocale is a copy of the current default, kept here to be put back
    // after the build.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // a decimal comma
    std::unique_ptr<rk::Report> r;
    QString got;
    // The error is turned into text instead of leaving the function, so the locale is restored on
    // both paths. The comparison waits until then, because a failed QCOMPARE returns at once and
    // would leave the German locale to the next rows.
    try {
        r = build(templ, 8);
        // Item 1 and not 0: the builder puts its own data control first in "Detail", and the
        // stored control follows it.
        const rk::LayoutObject* o = fld == 0 ? static_cast<rk::LayoutObject*>(r.get())
                                  : fld == 1 ? static_cast<rk::LayoutObject*>(&r->pageSettings())
                                             : &r->section(u"Detail").item(1);
        got = o->storedText(check);
    } catch (const rk::KitError& e) {
        got = QStringLiteral("error %1").arg(e.number);
    }
    QLocale::setDefault(saved);
    QCOMPARE(got, expected);
    // Holds for a white that was stored and for one that is the default: 16777215 is 0xFFFFFF and
    // must also convert to Qt's white.
    if (expected == u"16777215" && check == u"BackColor")
        QCOMPARE(rk::OleColor::toQColor(r->section(u"Detail").item(1).value(rk::PropId::BackColor).toInt()),
                 QColor(Qt::white));
}

// Checks that pictures reach their controls by report and field id and that building leaves no
// file beside the program or in the working directory.
void TstARBuilder::pictures()
{
    const QByteArray red = png(qRgb(255, 0, 0)), blue = png(qRgb(0, 0, 255));
    const QStringList before = filesUnder(QCoreApplication::applicationDirPath()) + filesUnder(QDir::currentPath());
    for (bool templ : {false, true}) {
        // Report 1 object 23 and report 12 object 3: the old work file "123" for both.
        write(templ, 1,
              {{2, "Detail", 1, "Detail", ""}, {23, "Image", 1, "P", "Detail"}, {24, "Image", 2, "Q", "Detail"},
               {25, "Image", 3, "R", "Detail"}},
              {{23, "Name", "P"}, {24, "Name", "Q"}, {25, "Name", "R"}}, {{23, red}, {24, QVariant()}});
        write(templ, 12, {{2, "Detail", 1, "Detail", ""}, {3, "Image", 1, "S", "Detail"}}, {{3, "Name", "S"}},
              {{3, blue}});
        // Both reports are built before either is looked at. Id 1 with field 23 and id 12 with
        // field 3 both join to "123", so with storage under the joined number the blue picture
        // would replace the red one.
        const auto a = build(templ, 1);
        const auto b = build(templ, 12);
        QVERIFY(a->findControl(u"P") && a->findControl(u"Q") && a->findControl(u"R") && b->findControl(u"S"));
        QCOMPARE(a->findControl(u"P")->picture(), red);
        QVERIFY(a->findControl(u"Q")->picture().isEmpty());  // NULL picture
        QVERIFY(a->findControl(u"R")->picture().isEmpty());  // no row
        QCOMPARE(b->findControl(u"S")->picture(), blue);
    }
    QCOMPARE(filesUnder(QCoreApplication::applicationDirPath()) + filesUnder(QDir::currentPath()), before);
}

// Checks that a sub-report control gets the report its link names, that a NULL link gives a blank
// one, and that a circle of links is refused.
void TstARBuilder::links()
{
    for (bool templ : {false, true}) {
        // The first control links to 12 and the second to 9, against the order of the ids, so
        // links handed out by position or sorted by id would be noticed.
        write(templ, 5,
              {{2, "Detail", 1, "Detail", ""}, {3, "SubReport", 1, "SubB", "Detail", 12},
               {4, "SubReport", 2, "SubA", "Detail", 9}, {5, "SubReport", 3, "SubN", "Detail", N}},
              {{3, "Name", "SubB"}, {4, "Name", "SubA"}, {5, "Name", "SubN"}});
        write(templ, 9, {{2, "PageHeader", 1, "PageHeader", ""}, {3, "Detail", 1, "Detail", ""},
                         {4, "Label", 1, "Nine", "PageHeader"}},
              {{4, "Name", "Nine"}});
        write(templ, 12, {{2, "Detail", 1, "Detail", ""}, {3, "Label", 1, "Twelve", "Detail"}}, {{3, "Name", "Twelve"}});
        const auto r = build(templ, 5);
        const rk::Control* subA = r->findControl(u"SubA");
        const rk::Control* subB = r->findControl(u"SubB");
        const rk::Control* subN = r->findControl(u"SubN");
        QVERIFY(subA && subB && subN);
        QVERIFY(subA->subReport() && subB->subReport() && subN->subReport());
        QCOMPARE(subA->linkId(), std::optional<qint32>(9));
        QCOMPARE(sectionNames(*subA->subReport()), (QStringList{"PageHeader", "Detail"}));
        QVERIFY(subA->subReport()->findControl(u"Nine"));
        QVERIFY(subA->subReport()->findControl(u"DataControl1"));
        QCOMPARE(subB->linkId(), std::optional<qint32>(12));
        QVERIFY(subB->subReport()->findControl(u"Twelve"));
        // A NULL link still gives the control a sub-report, but a bare one: just "Detail", without
        // the data control that a build adds.
        QVERIFY(!subN->linkId());
        QCOMPARE(sectionNames(*subN->subReport()), QStringList{"Detail"});
        QCOMPARE(subN->subReport()->section(0).count(), 0);
        // 9 → 12 → 9 is refused, naming both.
        write(templ, 12, {{4, "SubReport", 2, "Back", "Detail", 9}}, {});
        write(templ, 9, {{5, "SubReport", 2, "On", "Detail", 12}}, {});
        try {
            build(templ, 9);
            QFAIL("built");
        } catch (const rk::KitError& e) {
            QCOMPARE(e.description, templ ? QStringLiteral("Template 12 links back to template 9 as a sub-report.")
                                          : QStringLiteral("Report 12 links back to report 9 as a sub-report."));
        }
        // The refusal reaches the caller as an exception alone; no message box was shown on the
        // way.
        QVERIFY(env_->sink().boxes.isEmpty());
    }
}

// A chain of sub-reports, each the next report's, builds 16 levels deep
// and is refused at the 17th, before the stack can run out.
void TstARBuilder::nestingDepth()
{
    for (bool templ : {false, true}) {
        init();
        for (qint32 id = 100; id <= 118; ++id)
            write(templ, id, {{2, "Detail", 1, "Detail", ""}, {3, "SubReport", 1, "Sub", "Detail", id + 1}},
                  {{3, "Name", "Sub"}});
        write(templ, 119, {{2, "Detail", 1, "Detail", ""}}, {});
        // Layouts 100 to 118 each link to the next and 119 ends the chain. From 103 that makes 119
        // - 103 = 16 links, which is just allowed; from 102 it makes 17.
        const auto r = build(templ, 103);
        int levels = 0;
        for (const rk::Report* at = r.get(); at->findControl(u"Sub"); at = at->findControl(u"Sub")->subReport()) ++levels;
        QCOMPARE(levels, 16);
        try {
            build(templ, 102);
            QFAIL("built");
        } catch (const rk::KitError& e) {
            QCOMPARE(e.description, templ ? QStringLiteral("Template 102 nests sub-reports more than 16 levels deep.")
                                          : QStringLiteral("Report 102 nests sub-reports more than 16 levels deep."));
        }
    }
}

void TstARBuilder::trimAndDetailIndex()
{
    // Each header is inserted at index 0, so the last one added comes first: group header, page
    // header, report header, "Detail", then the three footers in the order added. That puts
    // "Detail" at index 3.
    rk::Report r;  // "Detail"
    for (int code : {rk::ReportHeader, rk::PageHeader, rk::GroupHeader})
        r.addSection(rk::sectionKindName(code), 0, code);
    for (int code : {rk::GroupFooter, rk::PageFooter, rk::ReportFooter})
        r.addSection(rk::sectionKindName(code), r.sectionCount(), code);
    QCOMPARE(ARBuilder::GetDetailIndex(r), 3);
    // Trimming takes away the empty page and report bands and leaves the group bands, though they
    // are empty too. One section then stands before "Detail", hence index 1.
    ARTemplate::TrimReport(r);
    QCOMPARE(sectionNames(r), (QStringList{"GroupHeader", "Detail", "GroupFooter"}));
    QCOMPARE(ARTemplate::DetailIndex(r), 1);
    // Without a detail section the answer is 0, the same as for a detail in first place, so a
    // caller cannot tell the two apart by the index.
    r.removeSection(1);
    QCOMPARE(ARTemplate::DetailIndex(r), 0);
    // The new section stands at index 1 but is called "detail" in lower case. The answer stays 0,
    // which shows that the search goes by the exact name and not by the section's kind.
    r.addSection(QStringLiteral("detail"), 1, rk::Detail);
    QCOMPARE(ARTemplate::DetailIndex(r), 0);
}

// Both builders must give their data control the same connection string, ending in the current
// database name and free of the user's password, even when the run state holds one.
void TstARBuilder::connectionString()
{
    rs().DBUserPassword = QStringLiteral("Secret1");
    // Layout 2 has no rows in either table set; the builders add "DataControl1" all the same, and
    // that is all this needs.
    const auto a = build(false, 2), b = build(true, 2);
    const QString sa = a->findControl(u"DataControl1")->value(rk::PropId::ConnectionString).toString();
    const QString sb = b->findControl(u"DataControl1")->value(rk::PropId::ConnectionString).toString();
    QCOMPARE(sa, sb);
    QVERIFY2(!sa.contains(u"pwd", Qt::CaseInsensitive) && !sa.contains(u"Secret1"), qPrintable(sa));
    QVERIFY2(sa.endsWith(QStringLiteral(";database=") + rs().CurDBName), qPrintable(sa));
}

// Supplies main() with the application object the tests need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstARBuilder)
#include "tst_arbuilder.moc"
