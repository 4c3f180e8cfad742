/*
 * Writes reports to the layout tables of a company year with ARGraber and checks the rows, what a
 * repeated or failed capture leaves, and that ARBuilder can turn the rows back into the same
 * report. layout() makes a report from short strings, and the query helpers turn rows into lists
 * of text that can be compared whole. GrabToDB() takes the owning pointer and releases the report
 * once it is written, so a test reads what it needs from the report beforehand. The tests share
 * one company connection, whose layout tables init() empties each time.
 */
#include "ARBuilder.h"
#include "ARGraber.h"
#include "CompanyConnection.h"
#include "FinancialYears.h"
#include "NewCompanyYear.h"
#include "RunState.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "YearTemplate.h"
#include "model/KitError.h"
#include "model/PropertySchema.h"
#include "Refusal.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

using namespace ovik;

// Reports of the kit written as layout rows in a year made as New Company
// makes it, on either backend, and read back by the stored-report builder.
class TstARGraber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void numbering_data();
    void numbering();
    void rowsPerKind_data();
    void rowsPerKind();
    void values_data();
    void values();
    void pictures();
    void replace();
    void failure_data();
    void failure();
    void twoWorkstations();
    void roundTrip();

private:
    // Held for the whole class: the year made in initTestCase() lives in this environment.
    std::unique_ptr<test::TestEnv> env_;
};

namespace {

// A report from a list of sections, "Kind[/Name]: Class Class …" each, in order.
std::unique_ptr<rk::Report> layout(const QStringList& sections)
{
    // Starts without any section, so the report has just those listed. As an example,
    // "GroupHeader/ByParty: Field" becomes a section of kind GroupHeader named "ByParty" with one
    // field in it; without the slash the kind serves as the name too.
    auto r = rk::Report::emptyForLoading();
    for (const QString& s : sections) {
        const QString head = s.section(u':', 0, 0).trimmed();
        const QString kind = head.section(u'/', 0, 0), name = head.section(u'/', 1, 1);
        int code = -1;
        // Finds the section code by comparing kind names over the whole range of codes, which runs
        // from ReportHeader to Detail. A kind that is misspelt in a test leaves the code at -1.
        for (int c = rk::ReportHeader; c <= rk::Detail; ++c)
            if (rk::sectionKindName(c) == kind) code = c;
        rk::Section& sec = r->addSection(name.isEmpty() ? kind : name, r->sectionCount(), code);
        for (const QString& c : s.section(u':', 1).split(u' ', Qt::SkipEmptyParts))
            sec.add(QStringLiteral("DDActiveReports2.") + c);
    }
    return r;
}

// Random pixels hardly compress, so the size of the PNG grows with the side: 30 x 30 pixels hold
// 2700 bytes of colour. The seed makes the same picture come out on each run, and the alpha bits
// are set so that every pixel is opaque.
QByteArray picture(int side, quint32 seed)
{
    QImage img(side, side, QImage::Format_RGB32);
    QRandomGenerator g(seed);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) img.setPixel(x, y, g.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// "FLDID FLDType FLDSrNo FLDName GroupName", with " link" when LinkRptID is set.
QStringList objects(qint32 id)
{
    // Trimming drops the blanks an empty group name leaves, so a section reads "2 Detail 1 Detail"
    // and the report "0 Report 1", while a control ends in the name of its section.
    QStringList out;
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT FLDID, FLDType, FLDSrNo, FLDName, GroupName, LinkRptID FROM "
                                                  "RPTFLDsAR WHERE RptID = ? ORDER BY FLDID"),
                                   {id});
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5%6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), q.value(5).isNull() ? QString() : QStringLiteral(" link"))
                   .trimmed();
    return out;
}

// "FLDID|FLDProp|FLDPropVal" ("<NULL>" for NULL), ordered.
QStringList properties(qint32 id, qint32 fld = -1)
{
    // A field id of -1 switches the filter off inside the statement, which is why the id is bound
    // twice. The fixed order lets two lists be compared directly.
    QStringList out;
    QSqlQuery q = cnCompany().exec(
        QStringLiteral("SELECT FLDID, FLDProp, FLDPropVal FROM RPTFLDPropsAR WHERE RPTID = ? AND (FLDID = ? OR ? = -1) "
                       "ORDER BY FLDID, FLDProp"),
        {id, fld, fld});
    while (q.next())
        out << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(),
                                              q.value(2).isNull() ? QStringLiteral("<NULL>") : q.value(2).toString());
    return out;
}

QStringList propNames(qint32 id, qint32 fld)
{
    // Takes the second part of each "id|name|value" text. This stays right when a value contains a
    // bar or a line break, since the name stands before it.
    QStringList out;
    for (const QString& p : properties(id, fld)) out << p.section(u'|', 1, 1);
    return out;
}

QString storedValue(qint32 id, qint32 fld, const QString& prop)
{
    const QVariant v = cnCompany().scalar(
        QStringLiteral("SELECT FLDPropVal FROM RPTFLDPropsAR WHERE RPTID = ? AND FLDID = ? AND FLDProp = ?"), {id, fld, prop});
    return v.isValid() ? (v.isNull() ? QStringLiteral("<NULL>") : v.toString()) : QStringLiteral("<none>");
}

// The pictures: "FLDID FLDProp PictureSize" and the bytes.
QList<std::pair<QString, QByteArray>> pictureRows(qint32 id)
{
    // Ordered by field id, so the first entry belongs to the control captured first.
    QList<std::pair<QString, QByteArray>> out;
    QSqlQuery q = cnCompany().exec(
        QStringLiteral("SELECT FLDID, FLDProp, PictureSize, FLDPropVal FROM RPTFldImgAR WHERE RPTID = ? ORDER BY FLDID"), {id});
    while (q.next())
        out.append({QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()),
                    q.value(3).toByteArray()});
    return out;
}

// Every row of a layout, with the id left out, to compare two layouts.
QStringList allRows(qint32 id)
{
    // Puts the pictures in as base64, so that one list comparison covers objects, properties and
    // picture bytes.
    QStringList out = objects(id) + properties(id);
    for (const auto& [row, bytes] : pictureRows(id)) out << row + u' ' + QString::fromLatin1(bytes.toBase64());
    return out;
}

}  // namespace

// The environment must exist before the year is made in it. The year is made once, since the tests
// need just its connection and its layout tables.
void TstARGraber::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(test::newCompanyYear(QStringLiteral("RT"), QStringLiteral("Ravi's Traders")));
}

void TstARGraber::cleanupTestCase() { env_.reset(); }

// Runs before each data row too. numbering() counts NULL values over the whole property table,
// which means something just because nothing from earlier tests is left there.
void TstARGraber::init()
{
    for (const char* t : {"RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR"})
        cnCompany().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
}

// Field ids run on without gaps: 0 for the report, 1 for the page settings, then each section
// followed by its controls. The serial number is 1 for the report, the page settings and the
// sections; for a control it is its index in the section, counted from 0.
void TstARGraber::numbering_data()
{
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("expected");    // the object rows
    QTest::addColumn<QList<int>>("propCounts");   // property rows per object, in FLDID order
    const QString h = QStringLiteral("0 Report 1"), p = QStringLiteral("1 PageSettings 1");
    QTest::newRow("header label, detail fields, footer")
        << QStringList{"PageHeader: Label", "Detail: Field Field", "PageFooter:"}
        << QStringList{h, p, "2 PageHeader 1 PageHeader", "3 Label 0 Label1 PageHeader", "4 Detail 1 Detail",
                       "5 Field 0 Field1 Detail", "6 Field 1 Field2 Detail", "7 PageFooter 1 PageFooter"}
        << QList<int>{13, 13, 8, 34, 12, 41, 41, 8};
    // The data control gets no row and uses up no field id, yet it keeps its place in the count:
    // the field takes id 3 but serial number 1.
    QTest::newRow("data control before a field")
        << QStringList{"Detail: DataControl Field"} << QStringList{h, p, "2 Detail 1 Detail", "3 Field 1 Field1 Detail"}
        << QList<int>{13, 13, 12, 41};
    QTest::newRow("check box, data control, page break")
        << QStringList{"Detail: Checkbox DataControl PageBreak"}
        << QStringList{h, p, "2 Detail 1 Detail", "3 CheckBox 0 Checkbox1 Detail", "4 PageBreak 2 PageBreak1 Detail"}
        << QList<int>{13, 13, 12, 32, 4};
    // The same with two gaps: the frame at index 0 and the OLE object at index 2 are passed over,
    // which leaves serial numbers 1 and 3 under the consecutive ids 3 and 4.
    QTest::newRow("frame and OLE object pass")
        << QStringList{"Detail: Frame Label OLE Line"}
        << QStringList{h, p, "2 Detail 1 Detail", "3 Label 1 Label1 Detail", "4 Line 3 Line1 Detail"}
        << QList<int>{13, 13, 12, 34, 19};
    // The report and its page settings are written even when there is nothing else.
    QTest::newRow("no sections") << QStringList{} << QStringList{h, p} << QList<int>{13, 13};
    QTest::newRow("two group headers")
        << QStringList{"GroupHeader/Outer:", "GroupHeader/Inner:", "Detail:", "GroupFooter/InnerEnd:", "GroupFooter/OuterEnd:",
                       "ReportFooter:"}
        << QStringList{h, p, "2 GroupHeader 1 Outer", "3 GroupHeader 1 Inner", "4 Detail 1 Detail", "5 GroupFooter 1 InnerEnd",
                       "6 GroupFooter 1 OuterEnd", "7 ReportFooter 1 ReportFooter"}
        << QList<int>{13, 13, 14, 14, 12, 11, 11, 9};
}

// Compares the object rows as a whole, then the number of property rows for each id.
void TstARGraber::numbering()
{
    QFETCH(QStringList, sections);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, propCounts);
    auto r = layout(sections);
    ARGraber().GrabToDB(3, r);
    // A capture that went through has taken the report, and the caller's pointer is empty.
    QVERIFY(!r);
    QCOMPARE(objects(3), expected);
    QList<int> counts;
    // The first word of an expected row is its field id, so the counts follow the same order as
    // the rows.
    for (const QString& o : expected) counts << int(properties(3, o.section(u' ', 0, 0).toInt()).size());
    QCOMPARE(counts, propCounts);
    // Every value a text, never NULL.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM RPTFLDPropsAR WHERE FLDPropVal IS NULL")).toInt(), 0);
}

// Two ways of writing are compared: the capture by GrabToDB() and the grab by AppendGrab(). The
// grab leaves out "FontName", which accounts for counts that are one lower, such as 34 and 33 for
// a label.
void TstARGraber::rowsPerKind_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("type");   // FLDType
    QTest::addColumn<int>("captured");   // property rows of the capture
    QTest::addColumn<int>("grabbed");    // and of the viewer's grab
    QTest::addColumn<QStringList>("has");      // names the capture writes
    QTest::addColumn<QStringList>("hasNot");   // names it never writes
    QTest::addColumn<QStringList>("grabHas");  // names only the grab writes
    QTest::newRow("bar code") << "Barcode" << "Barcode" << 24 << 23 << QStringList{"Style", "Tag", "FontName"}
                              << QStringList{"BorderTopColor", "BackStyle", "WordWrap"} << QStringList{};
    // The one kind where the grab writes more: without "FontName" but with "Style" and "Tag", 41 -
    // 1 + 2 = 42 rows.
    QTest::newRow("field") << "Field" << "Field" << 41 << 42 << QStringList{"FontName", "SummaryType", "WordWrap"}
                           << QStringList{"Style", "Tag", "Caption"} << QStringList{"Style", "Tag"};
    // The picture is not among the properties; the capture stores it in the image table with its
    // size.
    QTest::newRow("image") << "Image" << "Image" << 26 << 26 << QStringList{"SizeMode", "LineWeight"}
                           << QStringList{"Picture", "FontName", "Caption"} << QStringList{};
    QTest::newRow("label") << "Label" << "Label" << 34 << 33 << QStringList{"Caption", "Style", "FontName"}
                           << QStringList{"DataField", "LineColor"} << QStringList{};
    // A line is placed by its two end points, so the four names for position and size are absent.
    QTest::newRow("line") << "Line" << "Line" << 19 << 19 << QStringList{"X1", "Y2", "BorderShadow"}
                          << QStringList{"Left", "Top", "Width", "Height", "BackColor", "BackStyle"} << QStringList{};
    QTest::newRow("shape") << "Shape" << "Shape" << 22 << 22 << QStringList{"Name", "Shape", "Tag"} << QStringList{"X1", "Y2"}
                           << QStringList{};
    QTest::newRow("sub-report") << "SubReport" << "SubReport" << 20 << 20 << QStringList{"ReportName", "CanShrink"}
                                << QStringList{"LineColor", "LineStyle", "LineWeight"} << QStringList{};
    // The class is spelled "Checkbox" but the stored type "CheckBox"; the rich text control
    // likewise goes from "RichEdit" to "RichText".
    QTest::newRow("check box") << "Checkbox" << "CheckBox" << 32 << 31 << QStringList{"Value", "Caption", "FontName"}
                               << QStringList{"WordWrap"} << QStringList{};
    QTest::newRow("rich text") << "RichEdit" << "RichText" << 34 << 33 << QStringList{"Text", "TextRTF", "MaxLength"}
                               << QStringList{"Caption"} << QStringList{};
    QTest::newRow("page break") << "PageBreak" << "PageBreak" << 4 << 4 << QStringList{"Enabled", "Name", "Tag", "Top"}
                                << QStringList{"Visible", "Width", "Left", "Height"} << QStringList{};
}

// Writes one report in both ways, under ids 4 and 5, and compares the names of the properties
// stored for its single control.
void TstARGraber::rowsPerKind()
{
    QFETCH(QString, cls);
    QFETCH(QString, type);
    QFETCH(int, captured);
    QFETCH(int, grabbed);
    QFETCH(QStringList, has);
    QFETCH(QStringList, hasNot);
    QFETCH(QStringList, grabHas);
    auto r = layout({"Detail: " + cls});
    rk::Control& c = r->section(0).item(0);
    // Without a picture the image case would prove nothing: the capture must then store one
    // picture row and the grab none.
    if (c.kind() == rk::Kind::Image) c.setPicture(picture(8, 1));
    // Copied now, because GrabToDB() releases the report and the reference to the control ends
    // with it. For the same reason AppendGrab(), which just borrows the report, is called first.
    const QString name = c.name();
    ARGraber().AppendGrab(5, *r);
    ARGraber().GrabToDB(4, r);

    // Entries 0 to 2 are the report, the page settings and "Detail", so the control is entry 3.
    // value() gives an empty text if the row is missing, which fails the comparison instead of
    // stopping the program.
    QCOMPARE(objects(4).value(3), QStringLiteral("3 %1 0 %2 Detail").arg(type, name));
    const QStringList cap = propNames(4, 3), grab = propNames(5, 3);
    QCOMPARE(cap.size(), captured);
    QCOMPARE(grab.size(), grabbed);
    for (const QString& n : has) QVERIFY2(cap.contains(n), qPrintable(n));
    // The capture must lack each of these names. The grab must lack them too, unless the row lists
    // the name as one that the grab alone writes.
    for (const QString& n : hasNot) QVERIFY2(!cap.contains(n) && (grabHas.contains(n) || !grab.contains(n)), qPrintable(n));
    for (const QString& n : grabHas) QVERIFY2(grab.contains(n), qPrintable(n));
    QVERIFY(!grab.contains(QStringLiteral("FontName")));
    // The grab: no report row, no picture; every link NULL in both.
    QVERIFY(objects(5).value(0).startsWith(QStringLiteral("1 PageSettings")));
    // The report's own properties are absent from the grab as well, not just its object row.
    QVERIFY(propNames(5, 0).isEmpty());
    QVERIFY(pictureRows(5).isEmpty());
    QCOMPARE(pictureRows(4).size(), cls == u"Image" ? 1 : 0);
    for (const QString& o : objects(4) + objects(5)) QVERIFY2(!o.endsWith(QStringLiteral(" link")), qPrintable(o));
}

// Values are stored as text in one fixed form: flags as "True" and "False", colours as signed
// numbers, measures with a decimal point and without needless zeros, so that 360.0 becomes "360".
// Quotes and line breaks must arrive unchanged.
void TstARGraber::values_data()
{
    QTest::addColumn<QString>("target");  // "Report", "Detail" or a control class
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QVariant>("value");  // invalid: left as it is
    QTest::addColumn<QString>("expected");
    QTest::newRow("caption with an apostrophe") << "Label" << "Caption" << QVariant("Party's Ledger") << "Party's Ledger";
    QTest::newRow("script") << "Report" << "Script" << QVariant("Sub Detail_Format()\r\n  x = 'it''s'\r\nEnd Sub")
                            << "Sub Detail_Format()\r\n  x = 'it''s'\r\nEnd Sub";
    QTest::newRow("document name") << "Report" << "DocumentName" << QVariant("O'Brien \"Sales\"") << "O'Brien \"Sales\"";
    // A value that was never set is stored as an empty text and not as NULL, the same as one set
    // to be empty.
    QTest::newRow("tag never set") << "Label" << "Tag" << QVariant() << "";
    QTest::newRow("empty caption") << "Checkbox" << "Caption" << QVariant("") << "";
    QTest::newRow("hidden control") << "Field" << "Visible" << QVariant(false) << "False";
    QTest::newRow("system back colour") << "Label" << "BackColor" << QVariant(qint32(-2147483643)) << "-2147483643";
    QTest::newRow("white") << "Shape" << "BackColor" << QVariant(qint32(16777215)) << "16777215";
    QTest::newRow("height 1440.5") << "Detail" << "Height" << QVariant(1440.5) << "1440.5";
    QTest::newRow("height 360") << "Detail" << "Height" << QVariant(360.0) << "360";
    QTest::newRow("font size 8.25") << "RichEdit" << "FontSize" << QVariant(8.25) << "8.25";
    QTest::newRow("bold") << "Checkbox" << "FontBold" << QVariant(true) << "True";
    QTest::newRow("rich text") << "RichEdit" << "Text" << QVariant("one\ntwo's") << "one\ntwo's";
    QTest::newRow("line end") << "Line" << "Y2" << QVariant(0.25) << "0.25";
}

// Sets one property on the report, the section or a control, captures the report and compares the
// one stored value.
void TstARGraber::values()
{
    QFETCH(QString, target);
    QFETCH(QString, prop);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    const bool control = target != u"Report" && target != u"Detail";
    auto r = layout({control ? "Detail: " + target : QStringLiteral("Detail:")});
    // The casts bring the three branches to their common base, which the conditional operator
    // needs to give one reference.
    rk::LayoutObject& obj = target == u"Report" ? static_cast<rk::LayoutObject&>(*r)
                            : control           ? static_cast<rk::LayoutObject&>(r->section(0).item(0))
                                                : static_cast<rk::LayoutObject&>(r->section(0));
    // An invalid value means that the property is left at its default.
    if (value.isValid()) obj.set(prop, value);
    ARGraber().GrabToDB(6, r);
    // The report is field 0, "Detail" 2 and its only control 3, as the numbering of ids lays down.
    QCOMPARE(storedValue(6, target == u"Report" ? 0 : control ? 3 : 2, prop), expected);
}

void TstARGraber::pictures()
{
    const QByteArray a = picture(30, 7), b = picture(12, 9);
    // Makes sure that the picture is large enough for the test to say something about more than a
    // few bytes.
    QVERIFY(a.size() > 2000);
    // The ids follow as 2 page header, 3 image, 4 detail, 5 image, 6 label, 7 image. Pictures are
    // therefore expected under 3 and 5.
    auto r = layout({"PageHeader: Image", "Detail: Image Label Image"});
    r->section(0).item(0).setPicture(a);
    r->section(1).item(0).setPicture(b);  // the detail's second image has none
    ARGraber().GrabToDB(8, r);
    const auto rows = pictureRows(8);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].first, QStringLiteral("3 Picture %1").arg(a.size()));
    QCOMPARE(rows[0].second, a);
    QCOMPARE(rows[1].first, QStringLiteral("5 Picture %1").arg(b.size()));
    QCOMPARE(rows[1].second, b);
    // The image without a picture has no row in the image table but keeps its object row, with
    // serial number 2 behind the first image and the label.
    QCOMPARE(objects(8).value(7), QStringLiteral("7 Image 2 Image3 Detail"));
}

// A capture under an id in use must replace the layout whole. The first design fills ids 0 to 10
// and the second just 0 to 8, so rows left at 9 and 10 or an old picture would show against the
// same design captured under the fresh id 10.
void TstARGraber::replace()
{
    auto first = layout({"PageHeader: Label Image", "Detail: Field Label Shape", "PageFooter: Label"});
    first->section(0).item(1).setPicture(picture(10, 3));
    ARGraber().GrabToDB(9, first);
    QCOMPARE(pictureRows(9).size(), 1);
    // The second design lost the image and a label.
    const QStringList second{"PageHeader: Label", "Detail: Field Shape", "PageFooter: Label"};
    auto again = layout(second);
    again->section(1).item(1).set(u"Tag", QStringLiteral("second"));
    ARGraber().GrabToDB(9, again);
    auto alone = layout(second);
    alone->section(1).item(1).set(u"Tag", QStringLiteral("second"));
    ARGraber().GrabToDB(10, alone);
    QCOMPARE(allRows(9), allRows(10));
    QVERIFY(pictureRows(9).isEmpty());
}

// Each row names the table whose insert the database refuses and the condition for it, once for
// each backend. The last row places the refusal in a second capture that shares a transaction with
// the first.
void TstARGraber::failure_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sqliteWhen");
    QTest::addColumn<QString>("pgWhen");
    QTest::addColumn<bool>("callersTransaction");  // a second capture in the caller's transaction
    // The condition is tested before the insert, so 499 rows already present mean that the 500th
    // is refused. The large layout of failure() comes to 591 property rows, which puts the refusal
    // well inside its detail section.
    const QString p500s = "(SELECT COUNT(*) FROM RPTFLDPropsAR WHERE RPTID = NEW.RPTID) >= 499";
    const QString p500p = "(SELECT COUNT(*) FROM RPTFLDPropsAR WHERE RPTID = NEW.RPTID) >= 499";
    QTest::newRow("the 500th property row") << "RPTFLDPropsAR" << p500s << p500p << false;
    // Refuses the first picture, whatever its id. PostgreSQL's IF needs a boolean, where SQLite
    // takes 1.
    QTest::newRow("the picture row") << "RPTFldImgAR" << "1" << "TRUE" << false;
    QTest::newRow("the second of two captures in one save")
        << "RPTFLDsAR" << "NEW.RptID = 12" << "NEW.RptID = 12" << true;
}

// A capture that breaks off part-way must leave the layout stored earlier as it was, and the
// report in the caller's hands.
void TstARGraber::failure()
{
    QFETCH(QString, table);
    QFETCH(QString, sqliteWhen);
    QFETCH(QString, pgWhen);
    QFETCH(bool, callersTransaction);
    // Captured before the trigger is set, since its own picture row would be refused as well.
    auto old = layout({"PageHeader: Label", "Detail: Field Image", "PageFooter:"});
    old->section(1).item(1).setPicture(picture(6, 5));
    ARGraber().GrabToDB(11, old);
    const QStringList before = allRows(11);

    auto big = layout({"PageHeader: Label Label Label", "Detail: Field Field Field Field Field Image Label Label Label Label",
                       "PageFooter: Label Label"});
    big->section(1).item(5).setPicture(picture(9, 6));
    auto sub = layout({"Detail: Label"});
    test::refuseWhen(table, sqliteWhen, pgWhen);
    bool raised = false;
    try {
        if (callersTransaction) {
            // The exception from the second capture skips the commit, so leaving this scope has to
            // undo the capture of 11 although that one met no error.
            TransactionScope tx(cnCompany());
            ARGraber().GrabToDB(11, big);
            ARGraber().GrabToDB(12, sub);
            tx.commit();
        } else {
            ARGraber().GrabToDB(11, big);
        }
    } catch (const std::exception&) {
        raised = true;
    }
    // Dropped before anything is checked: a failed check returns at once, and the trigger would go
    // on refusing inserts in later tests.
    test::dropRefusal(table);
    QVERIFY(raised);
    QCOMPARE(allRows(11), before);
    QVERIFY(objects(12).isEmpty());
    // In the shared transaction the first capture succeeded and released its report, and the later
    // rollback does not bring the object back. In the other cases the capture itself failed and
    // the pointer is still set.
    QCOMPARE(bool(big), !callersTransaction);  // released only by a capture that went through
    QVERIFY(sub);
    // An open transaction left on the shared connection would draw the following tests into it.
    QVERIFY(!TransactionScope::active(cnCompany()));
}

// While another connection holds an unfinished capture of the same id, this one must fail after
// its lock wait, keep the report for another try and leave the stored layout unchanged.
void TstARGraber::twoWorkstations()
{
    auto mine = layout({"Detail: Label"});
    ARGraber().GrabToDB(13, mine);
    const QStringList before = allRows(13);
    // Another workstation is capturing the same id and has not finished.
    const QString otherName = QStringLiteral("otherStation");
    // A second connection to the same database, opened from the company connection's own
    // specification. Its delete and insert stay uncommitted and keep their locks until the
    // rollback below.
    const DbConn other = openConnection(otherName, connectionSpecOf(cnCompany().name()));
    other.exec(QStringLiteral("BEGIN"));
    other.exec(QStringLiteral("DELETE FROM RPTFLDsAR WHERE RptID = 13"));
    other.exec(QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName, GroupName) "
                              "VALUES (13, 0, 'Report', 1, '', '')"));
    const bool sqlite = test::backend() == Backend::SQLite;
    // Shortens the wait for a lock to 300 ms on either backend, so that the refusal comes quickly;
    // the wait is set to ten seconds after the attempt.
    cnCompany().exec(sqlite ? QStringLiteral("PRAGMA busy_timeout = 300") : QStringLiteral("SET lock_timeout = '300ms'"));
    auto theirs = layout({"Detail: Field Field"});
    bool raised = false;
    try {
        ARGraber().GrabToDB(13, theirs);
    } catch (const std::exception&) {
        raised = true;
    }
    cnCompany().exec(sqlite ? QStringLiteral("PRAGMA busy_timeout = 10000") : QStringLiteral("SET lock_timeout = '10s'"));
    // The other side lets go before the checks, so a failed one does not leave its locks behind.
    // The rows read at the end are then just what was committed before.
    other.exec(QStringLiteral("ROLLBACK"));
    closeConnection(otherName);
    QVERIFY(raised);
    QVERIFY(theirs);
    QCOMPARE(allRows(13), before);
}

// Captured, built back by the stored-report builder and captured again:
// the same rows.
void TstARGraber::roundTrip()
{
    // The page header stands before the report header here, so the order of sections must be kept
    // as given and not sorted by kind. The data control comes first in "Detail": the capture skips
    // it but counts its place, and the builder puts one of its own there, so the serial numbers of
    // the other controls agree the second time.
    auto r = layout({"PageHeader: Label Line", "ReportHeader: Image", "GroupHeader/ByParty: Field",
                     "Detail: DataControl Barcode Field Image Label Line Shape SubReport Checkbox RichEdit PageBreak",
                     "GroupFooter/PartyEnd: Field", "ReportFooter: Label", "PageFooter: Field"});
    // The values set from here on are those that could change on the way through text:
    // apostrophes, line breaks, fractions such as 720.5 and 8.25, a negative colour and flags that
    // are set away from their usual state.
    r->set(u"DocumentName", QStringLiteral("Party's Ledger"));
    r->set(u"Script", QStringLiteral("' kept\r\nSub x()\r\nEnd Sub"));
    r->pageSettings().set(u"Orientation", 2);
    r->pageSettings().set(u"LeftMargin", 720.5);
    r->section(2).set(u"DataField", QStringLiteral("PARTY"));
    r->section(2).set(u"Repeat", 1);
    r->section(3).set(u"ColumnCount", 2);
    r->section(3).set(u"Height", 1440.5);
    r->section(5).set(u"PrintAtBottom", true);
    r->section(1).item(0).setPicture(picture(20, 11));
    // Item 0 is the data control, so the numbers below start at 1 with the bar code and end at 10
    // with the page break.
    rk::Section& d = r->section(3);
    d.item(1).set(u"Caption", QStringLiteral("12345"));
    d.item(2).set(u"DataField", QStringLiteral("Amount"));
    d.item(2).set(u"OutputFormat", QStringLiteral("#,##0.00"));
    d.item(2).set(u"FontSize", 8.25);
    d.item(2).set(u"BackColor", -2147483643);
    d.item(3).setPicture(picture(16, 12));
    d.item(4).set(u"Caption", QStringLiteral("Party's Ledger"));
    d.item(4).set(u"Tag", QStringLiteral("t"));
    d.item(5).set(u"X2", 2880.25);
    d.item(6).set(u"Shape", 2);
    d.item(7).set(u"ReportName", QStringLiteral("Bills"));
    d.item(8).set(u"Value", true);
    d.item(9).set(u"Text", QStringLiteral("one\ntwo's"));
    d.item(10).set(u"Enabled", false);
    ARGraber().GrabToDB(20, r);

    // A new report object takes the rows of layout 20; the first one was released by its capture.
    // Storing the result under 21 keeps both sets side by side for the comparison.
    auto rebuilt = std::make_unique<rk::Report>();
    ARBuilder().BuildMain(*rebuilt, 20);
    ARGraber().GrabToDB(21, rebuilt);
    QCOMPARE(objects(21), objects(20));
    QCOMPARE(properties(21), properties(20));
    const auto p20 = pictureRows(20), p21 = pictureRows(21);
    // One picture in the report header and one in the detail. The count is checked first, since
    // two empty lists would also be equal.
    QCOMPARE(p21.size(), 2);
    QCOMPARE(p21, p20);
}

// Supplies main() and the application object; the moc output follows because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TstARGraber)
#include "tst_argraber.moc"
