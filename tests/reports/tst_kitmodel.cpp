// The report kit's model: the schema's rows per kind, names, control
// classes and type names, deep copies and the layout file, pages dropped on
// a change.
#include "KitControls.h"
#include "model/LayoutFile.h"
#include "model/Report.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace rk;

// Lets Kind be used as the column type in typeNames_data and fetched again by QFETCH in typeNames;
// QTest carries column values through the meta-type system.
Q_DECLARE_METATYPE(rk::Kind)

namespace {

// Runs f and turns its outcome into a number that QCOMPARE can check: the KitError's number, or 0
// when f returns normally. An exception of another type is not caught here and passes on to the
// test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const KitError& e) {
        return e.number;
    }
    return 0;
}

// Makes a small one-colour picture. The tests call it again with the same colour to get the
// expected bytes, so equal colours have to give equal bytes.
QByteArray pngBytes(QRgb colour) { return kittest::png(4, 3, QColor(colour)); }

// A report with a page header, a group, a detail holding every kind of
// control (an image with its picture, a sub-report showing a report of its
// own) and values that test the file: apostrophes, markup, line breaks.
std::unique_ptr<Report> sampleReport()
{
    // newBlank brings the sections PageHeader, Detail and PageFooter, in that order; the indexes
    // worked out below start from there.
    auto r = Report::newBlank();
    // An XML parser reads a raw CR LF as a single LF, so this script comes back equal from the
    // layout file only if the CR is kept in some escaped form. The quotes, the angle bracket and
    // the ampersand test escaping in the same way.
    r->set(u"Script", QStringLiteral("Sub OnFormat()\r\n  x = \"<a & b>\"\r\nEnd Sub"));
    r->set(u"DocumentName", QStringLiteral("Party's Ledger"));
    r->set(u"UserData", QStringLiteral("kept"));
    r->pageSettings().set(u"Orientation", Landscape);
    // A fraction, so that a writer or reader that rounds sizes to whole numbers shows up as a
    // layout difference.
    r->pageSettings().set(u"LeftMargin", 720.5);
    // Detail stands at index 1 in a blank report, so the header is inserted there and pushes
    // Detail to 2.
    Section& gh = r->addSection(QStringLiteral("GroupHeader1"), r->sectionIndex(u"Detail"), GroupHeader);
    gh.set(u"DataField", QStringLiteral("PartyName"));
    gh.set(u"NewPage", NewPageBefore);
    // The index is looked up again because the insert above moved Detail: 2 + 1 = 3 puts the
    // footer directly behind it and in front of the page footer.
    r->addSection(QStringLiteral("GroupFooter1"), r->sectionIndex(u"Detail") + 1, GroupFooter);

    Control& title = r->section(u"PageHeader").add(u"DDActiveReports2.Label");
    title.set(u"Caption", QStringLiteral("Party's <Ledger> & Co"));
    title.set(u"ClassName", QStringLiteral("Heading1"));
    // A whole number here and the fraction 2.5 on Field1 below: a tag can hold any value, so the
    // file has to bring back numbers and not just text.
    title.set(u"Tag", 42);
    Section& detail = r->section(u"Detail");
    // Label is left out because the page header already has one. Each class comes once, so the
    // automatic names end in 1, and the lines below and other tests look controls up by them
    // (Field1, Image1, SubReport1). The order matters too: pagesDroppedOnChange removes item 0,
    // the bar code, and still needs Image1 and RichEdit1 afterwards.
    const char* classes[] = {"Barcode", "Field", "Image", "Line", "Shape", "SubReport", "Checkbox",
                             "RichEdit", "PageBreak", "DataControl", "Frame", "OLE"};
    for (const char* cls : classes) detail.add(QStringLiteral("DDActiveReports2.") + QLatin1String(cls));
    detail.item(u"Field1").set(u"DataField", QStringLiteral("Amount"));
    detail.item(u"Field1").set(u"Left", 1440.5);
    detail.item(u"Field1").set(u"Tag", 2.5);
    detail.item(u"Image1").setPicture(pngBytes(qRgb(10, 20, 30)));
    detail.item(u"RichEdit1").set(u"TextRTF", QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Line\\par two}"));
    detail.item(u"DataControl1").set(u"Source", QStringLiteral("SELECT * FROM T WHERE A = 'x'"));

    // A plain Report already has a Detail section, so the nested report can be filled at once. It
    // is finished before the move below, because the unique_ptr is empty after it and the
    // sub-report control owns the report.
    auto nested = std::make_unique<Report>();
    Control& inner = nested->section(u"Detail").add(u"DDActiveReports2.Field");
    inner.set(u"DataField", QStringLiteral("Qty"));
    nested->section(u"Detail").add(u"DDActiveReports2.Image").setPicture(pngBytes(qRgb(200, 0, 0)));
    Control& sub = detail.item(u"SubReport1");
    sub.setSubReport(std::move(nested));
    sub.setLinkId(9);
    return r;
}

// Counts the calls and keeps the latest change, so a test can check both that something was
// reported and that nothing was. The stored change may point at an object of the report, so it is
// to be read while that object still exists.
struct Counter : ReportObserver {
    int changes = 0;
    LayoutChange last{};
    void layoutChanged(const LayoutChange& c) override
    {
        ++changes;
        last = c;
    }
};

std::shared_ptr<const PageDocument> somePages()
{
    // The model holds pages as an opaque shared document.
    static int token = 0;
    // The deleter does nothing because the address belongs to a static variable; the default one
    // would try to delete it when the last reference goes.
    return std::shared_ptr<const PageDocument>(reinterpret_cast<const PageDocument*>(&token), [](const PageDocument*) {});
}

}  // namespace

// QTest runs every private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Each test builds its own report, so
// they do not depend on their order.
class TstKitModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captureRows_data();
    void captureRows();
    void rowOrder_data();
    void rowOrder();
    void aLineHasNoBox();
    void hiddenRows();
    void refusedValues_data();
    void refusedValues();
    void newObjects();
    void names();
    void classes_data();
    void classes();
    void typeNames_data();
    void typeNames();
    void copiesCompareEqual();
    void layoutFileErrors_data();
    void layoutFileErrors();
    void layoutFileLimits_data();
    void layoutFileLimits();
    void pagesDroppedOnChange();
    void observerTold();
    void paper_data();
    void paper();
    void richContent();
};

// The expected number of schema rows per kind in two separate lists, the capture and the grab. The
// lists can differ in length either way: Label has 34 and 33, Field 41 and 42.
void TstKitModel::captureRows_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("capture");
    QTest::addColumn<int>("grab");
    // The name serves both as the row's tag and as the key for schemaNamed, so it must be one that
    // function can resolve; reports, page settings and sections go through here as well as
    // controls.
    const auto ctl = [](const char* stored, int capture, int grab) {
        QTest::newRow(stored) << QString::fromLatin1(stored) << capture << grab;
    };
    ctl("Barcode", 24, 23);
    ctl("Field", 41, 42);
    ctl("Image", 26, 26);
    ctl("Label", 34, 33);
    ctl("Line", 19, 19);
    ctl("Shape", 22, 22);
    ctl("SubReport", 20, 20);
    ctl("CheckBox", 32, 31);
    ctl("RichText", 34, 33);
    ctl("PageBreak", 4, 4);
    // Zero rows in both lists: the loops in captureRows then have nothing to walk, and only the
    // sizes are checked. hiddenRows shows that its members can still be found by name.
    ctl("DataControl", 0, 0);
    ctl("Report", 13, 0);  // the grab writes no report rows
    ctl("PageSettings", 13, 13);
    ctl("ReportHeader", 8, 8);
    ctl("ReportFooter", 9, 9);
    ctl("PageHeader", 8, 8);
    ctl("PageFooter", 8, 8);
    ctl("GroupHeader", 14, 14);
    ctl("GroupFooter", 11, 11);
    ctl("Detail", 12, 12);
}

// Finds the schema for a name in the tables above, trying the report and the page settings first,
// then the stored names of controls, then the section kinds. These are stored names, such as
// CheckBox and RichText, and not the type names Checkbox and RichEdit that typeNames checks.
const PropertySchema& schemaNamed(const QString& what)
{
    // Left unset on purpose of use: it is read only after kindOfStoredName has returned true.
    Kind k;
    if (what == QLatin1String("Report")) return PropertySchema::forKind(Kind::Report);
    if (what == QLatin1String("PageSettings")) return PropertySchema::forKind(Kind::PageSettings);
    if (kindOfStoredName(what, &k)) return PropertySchema::forKind(k);
    // Relies on the section types being consecutive numbers from ReportHeader to Detail;
    // hiddenRows walks them in the same way.
    for (int st = ReportHeader; st <= Detail; ++st)
        if (sectionKindName(st) == what) return PropertySchema::forSection(st);
    // A misspelt name in a table ends the whole run here. qFatal does not return, so no value is
    // needed after it.
    qFatal("no schema %s", qPrintable(what));
}

void TstKitModel::captureRows()
{
    QFETCH(QString, what);
    QFETCH(int, capture);
    QFETCH(int, grab);
    const PropertySchema& s = schemaNamed(what);
    const auto cap = s.captureRows();
    const auto grb = s.grabRows();
    QCOMPARE(int(cap.size()), capture);
    QCOMPARE(int(grb.size()), grab);
    // The order numbers must run 1, 2, 3 and so on in the sequence returned, so a gap, a duplicate
    // or an unsorted list fails here even when the count is right.
    for (size_t i = 0; i < cap.size(); ++i) QCOMPARE(int(cap[i]->captureOrder), int(i) + 1);
    for (size_t i = 0; i < grb.size(); ++i) QCOMPARE(int(grb[i]->grabOrder), int(i) + 1);
    // Field captures FontName, yet its grab is one row longer (42 against 41), so the grab must
    // hold at least two rows that the capture lacks.
    for (const auto* d : grb) QVERIFY2(QLatin1String(d->name) != QLatin1String("FontName"), "the grab stores no font name");
}

// Spot checks of which property sits at which place. Rows count from 1, like the order numbers in
// the schema.
void TstKitModel::rowOrder_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("grab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    const auto r = [](const char* what, bool grab, int row, const char* name) {
        // The tag joins kind, list and row, for example "Field capture 17", so a failure names the
        // exact place and no two rows share a tag.
        QTest::addRow("%s %s %d", what, grab ? "grab" : "capture", row)
            << QString::fromLatin1(what) << grab << row << QString::fromLatin1(name);
    };
    r("Barcode", false, 8, "FontName");
    r("Barcode", false, 20, "Style");
    r("Field", false, 17, "FontName");
    r("Field", false, 31, "OutputFormat");
    r("Field", false, 41, "WordWrap");
    // The same number means different properties in the two lists: row 31 of Field is OutputFormat
    // in the capture and Style in the grab.
    r("Field", true, 31, "Style");
    r("Field", true, 37, "Tag");
    r("Field", true, 42, "WordWrap");
    r("Image", false, 26, "Width");
    r("Label", false, 14, "FontName");
    // Shows the effect of the missing font name: row 14 of a label is FontName in the capture, and
    // in the grab FontBold stands there instead.
    r("Label", true, 14, "FontBold");
    r("Line", false, 16, "X1");
    r("Line", false, 19, "Y2");
    r("Shape", false, 18, "Shape");
    r("SubReport", false, 16, "ReportName");
    r("CheckBox", false, 30, "Value");
    r("RichText", false, 31, "TextRTF");
    r("PageBreak", false, 1, "Enabled");
    r("Report", false, 1, "DocumentName");
    r("Report", false, 13, "ToolbarVisible");
    r("PageSettings", false, 10, "PaperSize");
    r("GroupHeader", false, 1, "ColumnLayout");
    r("GroupHeader", false, 7, "BackColor");
    r("GroupFooter", false, 3, "ColumnLayout");
    r("Detail", false, 1, "ColumnCount");
    r("Detail", false, 10, "IsRepeating");
    r("ReportFooter", false, 1, "PrintAtBottom");
}

void TstKitModel::rowOrder()
{
    QFETCH(QString, what);
    QFETCH(bool, grab);
    QFETCH(int, row);
    QFETCH(QString, name);
    const PropertySchema& s = schemaNamed(what);
    const auto rows = grab ? s.grabRows() : s.captureRows();
    // A failing QVERIFY leaves the function, so a list that is too short is reported here and the
    // index below is not reached.
    QVERIFY(row <= int(rows.size()));
    QCOMPARE(QString::fromLatin1(rows[size_t(row - 1)]->name), name);
}

// A line is placed by its end points, X1 to Y2, so the usual box and background properties do not
// exist for it. Asking has() is the quiet way to find out; get and set both raise an error for
// such a name.
void TstKitModel::aLineHasNoBox()
{
    Report r;
    Control& line = r.section(0).add(u"DDActiveReports2.Line");
    for (const char* name : {"Left", "Top", "Width", "Height", "BackColor", "BackStyle"}) {
        QVERIFY2(!line.has(QString::fromLatin1(name)), name);
        QCOMPARE(errorOf([&] { line.get(QString::fromLatin1(name)); }), err::InvalidPropertyValue);
        QCOMPARE(errorOf([&] { line.set(QString::fromLatin1(name), 100); }), err::InvalidPropertyValue);
    }
    // An end point is accepted on the same control, which shows that the refusals above depend on
    // the name and not on the value.
    line.set(u"X2", 2880);
    QCOMPARE(line.storedText(u"X2"), QStringLiteral("2880"));
}

// Some properties can be found by name but are kept out of a list. An order of 0 means that the
// row is not captured, since captured rows count from 1.
void TstKitModel::hiddenRows()
{
    const PropDef* userData = PropertySchema::forKind(Kind::Report).find(u"UserData");
    QVERIFY(userData);
    QCOMPARE(userData->category, Category::None);
    QCOMPARE(int(userData->captureOrder), 0);
    // IsRepeating has no category and no build reading in any section kind, but this does not mean
    // it goes unstored: rowOrder_data expects it as capture row 10 of Detail.
    for (int st = ReportHeader; st <= Detail; ++st) {
        const PropDef* rep = PropertySchema::forSection(st).find(u"IsRepeating");
        QVERIFY(rep);
        QCOMPARE(rep->category, Category::None);
        QCOMPARE(rep->build, Reading::None);
    }
    // Members read by name but never stored.
    QCOMPARE(int(PropertySchema::forSection(GroupHeader).find(u"NewPage")->captureOrder), 0);
    QCOMPARE(PropertySchema::forSection(GroupHeader).find(u"NewPage")->build, Reading::None);
    QCOMPARE(int(PropertySchema::forKind(Kind::Label).find(u"ClassName")->captureOrder), 0);
    QCOMPARE(int(PropertySchema::forKind(Kind::DataControl).find(u"ConnectionString")->captureOrder), 0);
    QCOMPARE(int(PropertySchema::forKind(Kind::DataControl).find(u"Source")->captureOrder), 0);
    QCOMPARE(int(PropertySchema::forKind(Kind::Image).find(u"Picture")->captureOrder), 0);
    // Font and border rows are members of the font and the border.
    QVERIFY(PropertySchema::forKind(Kind::Field).find(u"FontSize")->isFont());
    QVERIFY(PropertySchema::forKind(Kind::Field).find(u"BorderShadow")->isBorder());
}

// Values to set on a new control and the error each must raise; 0 means that the value is
// accepted. The cases separate a wrong type, a Null, a number too large for its type and a value
// outside the permitted set, which have different error numbers.
void TstKitModel::refusedValues_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("error");
    const auto r = [](const char* tag, const char* cls, const char* prop, const QVariant& v, int error) {
        QTest::newRow(tag) << QString::fromLatin1(cls) << QString::fromLatin1(prop) << v << error;
    };
    r("letters for a size", "Field", "Left", QStringLiteral("abc"), err::TypeMismatch);
    r("a word for a flag", "Field", "Visible", QStringLiteral("yes"), err::TypeMismatch);
    r("Null for a size", "Field", "Left", QVariant(), err::InvalidUseOfNull);
    r("Null for a text", "Label", "Caption", QVariant(), err::InvalidUseOfNull);
    // A signed 16-bit number ends at 32767, so 40000 is an overflow and not a bad property value.
    r("a 16-bit weight of 40000", "Line", "LineWeight", 40000, err::Overflow);
    // 5,000,000,000 is above 4,294,967,295, the largest number 32 bits can hold.
    r("a colour past 32 bits", "Label", "BackColor", 5e9, err::Overflow);
    r("an alignment of ours only", "Field", "Alignment", 3, err::InvalidPropertyValue);
    r("a negative width", "Field", "Width", -1, err::InvalidPropertyValue);
    r("a name no kind has", "Field", "Colour", 1, err::InvalidPropertyValue);
    // Property names are matched by exact case, unlike class names, which classes_data also
    // accepts in lower case.
    r("a name in the wrong case", "Field", "fontsize", 12, err::InvalidPropertyValue);
    r("no picture bytes", "Image", "Picture", QByteArray("not a picture"), err::InvalidPropertyValue);
    r("an unknown symbology", "Barcode", "Style", 99, err::InvalidPropertyValue);
    // The same Null that Left and Caption refuse is a valid tag.
    r("a tag takes anything", "Field", "Tag", QVariant(), 0);
    // Text is converted when it reads as a number, so "12.5" passes where "abc" is a type
    // mismatch.
    r("a text number for a size", "Field", "Top", QStringLiteral("12.5"), 0);
    r("a date set by code as a field's text", "Field", "Text", QDate(2024, 3, 31), 0);
}

void TstKitModel::refusedValues()
{
    QFETCH(QString, cls);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(int, error);
    Report r;
    Control& c = r.section(0).add(QStringLiteral("DDActiveReports2.") + cls);
    // A name the control does not have, such as Colour, has no stored text to compare, hence the
    // has() test here and again below.
    const QString before = c.has(property) ? c.storedText(property) : QString();
    QCOMPARE(errorOf([&] { c.set(property, value); }), error);
    // A refused value must leave the old one in place, so set has to check and convert before it
    // stores anything.
    if (error && c.has(property)) QCOMPARE(c.storedText(property), before);
}

// What a caller may count on in new objects: a plain Report has a Detail section and nothing else,
// while newBlank adds a page header and footer around it. It also fixes the defaults and the
// automatic names of controls.
void TstKitModel::newObjects()
{
    Report r;
    QCOMPARE(r.sectionCount(), 1);
    QCOMPARE(r.section(0).name(), QStringLiteral("Detail"));
    QCOMPARE(r.section(0).type(), int(Detail));
    auto blank = Report::newBlank();
    QStringList names;
    QList<int> types;
    for (int i = 0; i < blank->sectionCount(); ++i) {
        names << blank->section(i).name();
        types << blank->section(i).type();
    }
    QCOMPARE(names, QStringList({"PageHeader", "Detail", "PageFooter"}));
    QCOMPARE(types, QList<int>({PageHeader, Detail, PageFooter}));

    Control& f = r.section(0).add(u"DDActiveReports2.Field");
    QCOMPARE(f.name(), QStringLiteral("Field1"));
    QCOMPARE(f.get(u"FontName").toString(), QStringLiteral("Arial"));
    QCOMPARE(f.storedText(u"FontSize"), QStringLiteral("10"));
    QCOMPARE(f.get(u"BackStyle").toInt(), int(Transparent));
    QCOMPARE(f.storedText(u"ForeColor"), QStringLiteral("0"));
    // 16777215 is 0xFFFFFF, white; colours are stored as decimal text.
    QCOMPARE(f.storedText(u"BackColor"), QStringLiteral("16777215"));
    QCOMPARE(f.storedText(u"Tag"), QString());
    QCOMPARE(f.font().family(), QStringLiteral("Arial"));
    QCOMPARE(f.font().pointSizeF(), 10.0);
    // The number goes up within the kind: a second field becomes Field2, while the first data
    // control below still starts at 1.
    QCOMPARE(r.section(0).add(u"DDActiveReports2.Field").name(), QStringLiteral("Field2"));
    QCOMPARE(r.section(0).add(u"DDActiveReports2.DataControl").name(), QStringLiteral("DataControl1"));
    // The automatic name follows the kind's type name and not the spelling passed in, so CheckBox
    // gives Checkbox1.
    QCOMPARE(r.section(0).add(u"DDActiveReports2.CheckBox").name(), QStringLiteral("Checkbox1"));
    // A sub-report shows no report until one is given.
    QVERIFY(!r.section(0).add(u"DDActiveReports2.SubReport").subReport());
}

// Controls and sections share one set of names within a report. A name counts as taken whatever
// its case, but looking something up needs the exact case.
void TstKitModel::names()
{
    Report r;
    Section& d = r.section(0);
    Control& a = d.add(u"DDActiveReports2.Field");
    Control& b = d.add(u"DDActiveReports2.Field");
    QCOMPARE(errorOf([&] { b.set(u"Name", QStringLiteral("Field1")); }), err::InvalidPropertyValue);
    // Field1 already exists, so a name that differs only in case is refused.
    QCOMPARE(errorOf([&] { b.set(u"Name", QStringLiteral("FIELD1")); }), err::InvalidPropertyValue);
    QCOMPARE(errorOf([&] { b.set(u"Name", QString()); }), err::InvalidPropertyValue);
    // Detail is the name of the section that holds the control, which blocks it for controls too.
    QCOMPARE(errorOf([&] { b.set(u"Name", QStringLiteral("Detail")); }), err::InvalidPropertyValue);
    QCOMPARE(b.name(), QStringLiteral("Field2"));
    // The lookup is exact: "detail" is not found, although it could not be given to another object
    // either.
    QCOMPARE(errorOf([&] { r.section(u"detail"); }), err::SubscriptOutOfRange);
    QCOMPARE(errorOf([&] { r.section(1); }), err::SubscriptOutOfRange);
    QCOMPARE(errorOf([&] { d.item(u"field1"); }), err::SubscriptOutOfRange);
    // Two controls have the indexes 0 and 1, so 2 is the first one out of range.
    QCOMPARE(errorOf([&] { d.item(2); }), err::SubscriptOutOfRange);
    QCOMPARE(errorOf([&] { r.addSection(QStringLiteral("Field1"), 0, GroupHeader); }), err::InvalidPropertyValue);
    QCOMPARE(errorOf([&] { r.addSection(QString(), 0, GroupHeader); }), err::InvalidPropertyValue);
    // The name is free here; it is the type that is refused, because a report has one Detail
    // section.
    QCOMPARE(errorOf([&] { r.addSection(QStringLiteral("Second"), 0, Detail); }), err::InvalidPropertyValue);
    QCOMPARE(errorOf([&] { r.addSection(QStringLiteral("Far"), 5, GroupHeader); }), err::SubscriptOutOfRange);
    QCOMPARE(errorOf([&] { r.addSection(QStringLiteral("Odd"), 0, 7); }), err::InvalidPropertyValue);
    // None of the refused calls may leave a half-added section behind.
    QCOMPARE(r.sectionCount(), 1);

    // A renamed control frees its name; a section's name is taken like a control's.
    a.set(u"Name", QStringLiteral("txtAmount"));
    // Compares addresses: a rename must keep the same object, so references held by callers stay
    // good.
    QCOMPARE(&d.item(u"txtAmount"), &a);
    // Field1 is free again after the rename and is reused, although Field2 is still in use.
    QCOMPARE(d.add(u"DDActiveReports2.Field").name(), QStringLiteral("Field1"));
    Section& gh = r.addSection(QStringLiteral("GroupHeader1"), 0, GroupHeader);
    gh.set(u"Name", QStringLiteral("grpParty"));
    // Inserting at 0 moved Detail to 1. The reference d is still used further down, so a section
    // must keep its address while others are added and removed in front of it.
    QCOMPARE(r.sectionIndex(u"grpParty"), 0);
    QCOMPARE(r.sectionIndex(u"Detail"), 1);
    QVERIFY(!r.nameTaken(u"GroupHeader1"));
    r.removeSection(0);
    QVERIFY(!r.nameTaken(u"grpParty"));
    // Item 0 is the renamed txtAmount. Field2 and the new Field1 remain, which gives the count of
    // 2 and makes index 2 invalid below.
    d.remove(0);
    QVERIFY(!r.nameTaken(u"txtAmount"));
    QCOMPARE(d.count(), 2);
    QCOMPARE(errorOf([&] { d.remove(2); }), err::SubscriptOutOfRange);
}

void TstKitModel::classes_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("kind");  // -1: refused
    QTest::newRow("bar code of the toolbox") << "DDActiveReports2.Barcode" << int(Kind::Barcode);
    QTest::newRow("bar code of the Insert menu") << "DDActiveReports2.BarCode" << int(Kind::Barcode);
    QTest::newRow("sub-report of the builders") << "DDActiveReports2.SubReport" << int(Kind::SubReport);
    QTest::newRow("sub-report of the designer") << "DDActiveReports2.Subreport" << int(Kind::SubReport);
    QTest::newRow("check box") << "DDActiveReports2.Checkbox" << int(Kind::CheckBox);
    QTest::newRow("check box, upper case") << "DDActiveReports2.CheckBox" << int(Kind::CheckBox);
    QTest::newRow("rich text") << "DDActiveReports2.RichEdit" << int(Kind::RichText);
    // Class names match in any case, prefix included, which is how the different spellings above
    // reach the same kind.
    QTest::newRow("data control") << "ddactivereports2.datacontrol" << int(Kind::DataControl);
    QTest::newRow("frame") << "DDActiveReports2.Frame" << int(Kind::Frame);
    QTest::newRow("OLE object") << "DDActiveReports2.OLE" << int(Kind::OLE);
    QTest::newRow("an unknown class") << "DDActiveReports2.Chart" << -1;
    // The prefix is required; a kind's name alone is refused.
    QTest::newRow("a bare kind") << "Field" << -1;
    QTest::newRow("a report is no control") << "DDActiveReports2.ActiveReport" << -1;
}

void TstKitModel::classes()
{
    QFETCH(QString, cls);
    QFETCH(int, kind);
    Report r;
    if (kind < 0) {
        QCOMPARE(errorOf([&] { r.section(0).add(cls); }), err::InvalidPropertyValue);
        // A refused class must not leave an empty control in the section.
        QCOMPARE(r.section(0).count(), 0);
    } else {
        QCOMPARE(int(r.section(0).add(cls).kind()), kind);
    }
}

// The type name of an object can differ from its kind's stored name: CheckBox reads as Checkbox
// and RichText as RichEdit.
void TstKitModel::typeNames_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("report") << Kind::Report << "ActiveReport";
    QTest::newRow("section") << Kind::Section << "Section";
    QTest::newRow("label") << Kind::Label << "Label";
    QTest::newRow("field") << Kind::Field << "Field";
    QTest::newRow("check box") << Kind::CheckBox << "Checkbox";
    QTest::newRow("bar code") << Kind::Barcode << "Barcode";
    QTest::newRow("image") << Kind::Image << "Image";
    QTest::newRow("line") << Kind::Line << "Line";
    QTest::newRow("shape") << Kind::Shape << "Shape";
    QTest::newRow("sub-report") << Kind::SubReport << "SubReport";
    QTest::newRow("rich text") << Kind::RichText << "RichEdit";
    QTest::newRow("page break") << Kind::PageBreak << "PageBreak";
    QTest::newRow("data control") << Kind::DataControl << "DataControl";
    QTest::newRow("frame") << Kind::Frame << "Frame";
    QTest::newRow("OLE object") << Kind::OLE << "OLE";
}

void TstKitModel::typeNames()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    Report r;
    // Starts at the report itself, which covers Kind::Report; the branches below move it to a
    // section or to a new control. It points into r, which owns the object.
    const LayoutObject* o = &r;
    if (kind == Kind::Section) o = &r.section(0);
    else if (isControl(kind)) o = &r.section(0).add(className(kind));
    QCOMPARE(o->typeName(), name);
}

// Takes the sample report through each way of copying: clone, file, text and loading into an
// existing report. layoutDifference returns an empty string when two layouts match, so that is the
// expected result throughout.
void TstKitModel::copiesCompareEqual()
{
    const auto original = sampleReport();
    const auto copy = original->clone();
    QCOMPARE(layoutDifference(*original, *copy), QString());
    const Control& image = copy->section(u"Detail").item(u"Image1");
    QCOMPARE(image.picture(), pngBytes(qRgb(10, 20, 30)));
    Control& sub = copy->section(u"Detail").item(u"SubReport1");
    QVERIFY(sub.subReport() != original->section(u"Detail").item(u"SubReport1").subReport());
    // The nested report points back at the control that shows it. In a copy this must be the
    // copied control, or changes would be passed on to the original.
    QCOMPARE(sub.subReport()->hostControl(), &sub);

    // The copy is deep: changing its nested report leaves the original's alone.
    sub.subReport()->section(0).item(u"Field1").set(u"DataField", QStringLiteral("Rate"));
    // Guards against a comparison that ignores nested reports: the one change made inside the
    // sub-report has to show up as a difference.
    QVERIFY(!layoutDifference(*original, *copy).isEmpty());
    QCOMPARE(original->section(u"Detail").item(u"SubReport1").subReport()->section(0).item(u"Field1").get(u"DataField").toString(),
             QStringLiteral("Qty"));

    // The layout file and the clipboard text give the same layout back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Customer List.rpx"));
    LayoutFile::save(*original, path);
    const auto loaded = LayoutFile::load(path);
    QCOMPARE(layoutDifference(*original, *loaded), QString());
    // Checks the nested picture directly, two levels down, and so does not rest on
    // layoutDifference alone.
    QCOMPARE(loaded->section(u"Detail").item(u"SubReport1").subReport()->section(0).item(u"Image1").picture(),
             pngBytes(qRgb(200, 0, 0)));
    QCOMPARE(loaded->get(u"Script").toString(), original->get(u"Script").toString());
    QCOMPARE(loaded->section(u"PageHeader").item(u"Label1").get(u"ClassName").toString(), QStringLiteral("Heading1"));
    QCOMPARE(loaded->section(u"PageHeader").item(u"Label1").get(u"Tag"), QVariant(42));
    QCOMPARE(loaded->section(u"Detail").item(u"SubReport1").linkId(), std::optional<qint32>(9));
    const auto pasted = LayoutFile::fromText(LayoutFile::toText(*original));
    QCOMPARE(layoutDifference(*original, *pasted), QString());
    QCOMPARE(LayoutFile::mimeType(), QStringLiteral("application/x-ovik-report"));

    // Loading into a report in place keeps its observer and tells it.
    Report target;
    Counter counter;
    target.setObserver(&counter);
    // This form of load fills an existing report and does not return a new one, so the observer
    // set above has to survive the replacement.
    LayoutFile::load(target, path);
    QCOMPARE(layoutDifference(*original, target), QString());
    // Looks at the latest change alone: whatever is reported while loading, the final message must
    // be that the whole layout was replaced.
    QCOMPARE(counter.last.what, LayoutChange::Replaced);
}

// Broken layout texts, the error number each must give and the line its description must name.
void TstKitModel::layoutFileErrors_data()
{
    QTest::addColumn<QByteArray>("text");  // empty: no file
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("line");     // named in the description
    const QByteArray head = "<?xml version=\"1.0\"?>\n<OvikReport version=\"1\">\n<Report>\n";
    const QByteArray tail = "</Report>\n</OvikReport>\n";
    QTest::newRow("no file") << QByteArray() << int(err::FileNotFound) << QString();
    QTest::newRow("not XML") << QByteArray("just text") << int(err::InvalidPropertyValue) << "line 1";
    QTest::newRow("cut short") << head + "<Section type=\"6\" name=\"Detail\">\n<P n=\"Height\">360"
                               << int(err::InvalidPropertyValue) << "line 5";
    QTest::newRow("letters for a height")
        << head + "<Section type=\"6\" name=\"Detail\">\n<P n=\"Height\">abc</P>\n</Section>\n" + tail
        << int(err::InvalidPropertyValue) << "line 5";
    QTest::newRow("an unknown class")
        << head + "<Section type=\"6\" name=\"Detail\">\n\n<Control class=\"DDActiveReports2.Chart\"/>\n</Section>\n" + tail
        << int(err::InvalidPropertyValue) << "line 6";
    QTest::newRow("two controls of one name")
        << head + "<Section type=\"6\" name=\"Detail\">\n<Control class=\"DDActiveReports2.Field\"><P n=\"Name\">x</P></Control>\n"
                  "<Control class=\"DDActiveReports2.Label\"><P n=\"Name\">x</P></Control>\n</Section>\n" + tail
        << int(err::InvalidPropertyValue) << "line 6";
    // Unknown property names are passed over, while an unknown control class stops the load. This
    // is the one row that loads, and the known properties beside the unknown ones must still
    // arrive.
    QTest::newRow("unknown names skipped")
        << head + "<P n=\"Colour\">red</P>\n<Section type=\"6\" name=\"Detail\">\n<P n=\"Height\">720</P>\n"
                  "<Control class=\"DDActiveReports2.Field\"><P n=\"Flavour\">x</P><P n=\"Left\">15</P></Control>\n</Section>\n" + tail
        << 0 << QString();
}

void TstKitModel::layoutFileErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(int, error);
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.rpx"));
    if (!text.isEmpty()) {
        // The file object goes out of scope at the end of this block, which closes it and writes
        // out its buffer before the load begins.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    try {
        const auto r = LayoutFile::load(path);
        // Reaching this point means that the load succeeded, so a row that expects an error fails
        // here. The values below belong to the one row that loads.
        QCOMPARE(error, 0);
        QCOMPARE(r->section(u"Detail").storedText(u"Height"), QStringLiteral("720"));
        QCOMPARE(r->section(u"Detail").item(0).storedText(u"Left"), QStringLiteral("15"));
    } catch (const KitError& e) {
        QCOMPARE(e.number, error);
        // Every string contains the empty string, so a row without a line number accepts any
        // description.
        QVERIFY2(e.description.contains(line), qPrintable(e.description));
    }
}

void TstKitModel::layoutFileLimits_data()
{
    QTest::addColumn<int>("depth");     // sub-reports nested in the main report
    QTest::addColumn<int>("padding");   // MB of comment in the file
    QTest::addColumn<QString>("error"); // empty: it loads
    QTest::newRow("16 deep") << 16 << 0 << QString();
    QTest::newRow("17 deep") << 17 << 0 << "Invalid property value: line 20: sub-reports nest more than 16 levels deep";
    // The same line as for 17 levels: the reader must stop at the first level too many and not go
    // through the other levels first.
    QTest::newRow("50,000 deep") << 50000 << 0 << "Invalid property value: line 20: sub-reports nest more than 16 levels deep";
    QTest::newRow("40 MB") << 1 << 40
                           << "Invalid property value: line 1: the layout is 40 MB, more than the 32 MB a layout may be";
}

// Nesting and size a file may hold: beyond them it is refused with the
// reader's error, before it can exhaust the stack or the memory.
void TstKitModel::layoutFileLimits()
{
    QFETCH(int, depth);
    QFETCH(int, padding);
    QFETCH(QString, error);
    QByteArray text = "<?xml version=\"1.0\"?>\n<OvikReport version=\"1\">\n<Report>\n";
    const QByteArray open = "<Section type=\"6\" name=\"Detail\"><Control class=\"DDActiveReports2.SubReport\"><Report>\n";
    const QByteArray close = "</Report></Control></Section>\n";
    // Reserves room for all levels, the padding and 200 bytes for the head and the closing tags,
    // so the large texts are not copied again and again as they grow.
    text.reserve(qsizetype(depth) * (open.size() + close.size()) + padding * (1 << 20) + 200);
    // All opening parts come first and all closing parts after them, so the reports sit inside one
    // another and not side by side.
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    if (padding) text += "<!--" + QByteArray(padding * (1 << 20), 'x') + "-->\n";
    text += "</Report>\n</OvikReport>\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.rpx"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The file and the text route must apply the same limits and give the same words, so each row
    // runs through both.
    for (bool fromFile : {true, false}) {
        try {
            const auto r = fromFile ? LayoutFile::load(path) : LayoutFile::fromText(text);
            QCOMPARE(QString(), error);
            const Report* at = r.get();
            int levels = 0;
            // Walks down through the first control of each Detail and counts the steps. The
            // innermost report was written empty, so the walk ends there; for the first row it
            // must count 16.
            while (at && at->sectionCount() > 0 && at->section(0).count() > 0 && at->section(0).item(0).subReport()) {
                at = at->section(0).item(0).subReport();
                ++levels;
            }
            QCOMPARE(levels, depth);
        } catch (const KitError& e) {
            QCOMPARE(e.description, error);
        }
    }
}

// Rendered pages belong to the layout they were made from, so a change to the layout must drop
// them, wherever in the report it happens.
void TstKitModel::pagesDroppedOnChange()
{
    auto r = sampleReport();
    r->attachDocument(somePages());
    QVERIFY(r->document());
    QVERIFY(!r->clone()->document());  // a copy takes the layout, not the pages
    // The new values in this test must differ from the current ones, since setting an equal value
    // counts as no change (see observerTold).
    r->section(u"Detail").set(u"Height", 2000);
    QVERIFY(!r->document());

    // A change inside a sub-report's report drops the pages of the report around it.
    r->attachDocument(somePages());
    // The nested report has no pages of its own here; the change has to travel up through its host
    // control to the outer report.
    Report* nested = r->section(u"Detail").item(u"SubReport1").subReport();
    nested->section(0).item(u"Field1").set(u"Width", 2000);
    QVERIFY(!r->document());

    // The changes run one after another on the same report, so their effects add up. Removing item
    // 0 takes the bar code and removing section 0 the page header, which leaves Detail with the
    // image and the rich text for the last two.
    for (const auto& change : std::vector<std::function<void(Report&)>>{
             [](Report& x) { x.section(u"Detail").add(u"DDActiveReports2.Label"); },
             [](Report& x) { x.section(u"Detail").remove(0); },
             [](Report& x) { x.removeSection(0); },
             [](Report& x) { x.pageSettings().set(u"TopMargin", 100); },
             [](Report& x) { x.section(u"Detail").item(u"Image1").setPicture(QByteArray()); },
             [](Report& x) { x.section(u"Detail").item(u"RichEdit1").set(u"Text", QStringLiteral("plain")); },
         }) {
        // The pages are attached afresh for each change, since the one before has dropped them.
        r->attachDocument(somePages());
        change(*r);
        QVERIFY(!r->document());
    }
}

// The observer hears about real changes and nothing else: what kind of change it was, on which
// object and to which property.
void TstKitModel::observerTold()
{
    Report r;
    Counter counter;
    r.setObserver(&counter);
    Control& f = r.section(0).add(u"DDActiveReports2.Field");
    QCOMPARE(counter.last.what, LayoutChange::ControlAdded);
    f.set(u"Left", 720);
    QCOMPARE(counter.last.what, LayoutChange::Property);
    QCOMPARE(counter.last.object, &f);
    QCOMPARE(counter.last.property, PropId::Left);
    const int before = counter.changes;
    // The text is converted before it is compared, so "720" equals the stored number 720 and no
    // message goes out.
    f.set(u"Left", QStringLiteral("720"));  // the same value: no change
    QCOMPARE(counter.changes, before);
    QCOMPARE(errorOf([&] { f.set(u"Left", QStringLiteral("x")); }), err::TypeMismatch);
    // A refused value must not be announced either.
    QCOMPARE(counter.changes, before);
}

// Paper sizes as set, as read back and as a QPageSize. The value -1 stands for the printer's
// default, which gives no valid page size.
void TstKitModel::paper_data()
{
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<int>("pageSize");  // QPageSize::PageSizeId; -1: none
    QTest::newRow("printer default") << -1 << -1 << -1;
    QTest::newRow("A4") << 9 << 9 << int(QPageSize::A4);
    QTest::newRow("Letter") << 1 << 1 << int(QPageSize::Letter);
    QTest::newRow("Legal") << 5 << 5 << int(QPageSize::Legal);
    // 256 is accepted but reads back as 255, so a caller cannot expect the number it set to be
    // returned.
    QTest::newRow("custom reads back user-defined") << 256 << 255 << int(QPageSize::Custom);
    QTest::newRow("user-defined") << 255 << 255 << int(QPageSize::Custom);
}

void TstKitModel::paper()
{
    QFETCH(int, paperSize);
    QFETCH(int, readBack);
    QFETCH(int, pageSize);
    Report r;
    PageSettings& ps = r.pageSettings();
    // Lengths here are in 1440ths of an inch: 12240 / 1440 = 8.5. They are set for every row, so
    // the named sizes also show that PaperSize takes precedence over a width and height.
    ps.set(u"PaperWidth", 12240);  // 8.5 by 5.5 inches
    ps.set(u"PaperHeight", 7920);
    ps.set(u"PaperSize", paperSize);
    QCOMPARE(ps.get(u"PaperSize").toInt(), readBack);
    const QPageSize page = ps.pageSize();
    QCOMPARE(page.isValid() ? int(page.id()) : -1, pageSize);
    // One point is 20 of these units, so 12240 / 20 = 612 and 7920 / 20 = 396.
    if (pageSize == int(QPageSize::Custom)) QCOMPARE(page.size(QPageSize::Point), QSizeF(612, 396));
}

// The plain text and the RTF are two views of one content: setting either one replaces what the
// other gives back.
void TstKitModel::richContent()
{
    Report r;
    Control& rt = r.section(0).add(u"DDActiveReports2.RichEdit");
    // Braces and the backslash are RTF's own syntax and é is outside ASCII, so the conversion has
    // to escape all of them; the line break has to become a paragraph or line mark and come back
    // as one.
    const QString text = QStringLiteral("Party's {Ledger}\nline two \\ caf\u00e9");
    rt.set(u"Text", text);
    QCOMPARE(rt.get(u"Text").toString(), text);
    QVERIFY(rt.get(u"TextRTF").toString().startsWith(QLatin1String("{\\rtf1")));
    // The later of "Text" and "TextRTF" wins.
    rt.set(u"TextRTF", QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Bold\\b0\\par next}"));
    // The font table and the bold switches leave no trace in the plain text, and \par becomes one
    // line break.
    QCOMPARE(rt.get(u"Text").toString(), QStringLiteral("Bold\nnext"));
    rt.set(u"Text", QStringLiteral("plain again"));
    // After setting Text the content is held as plain text, although RTF was set just before.
    QCOMPARE(rt.richContent().rtf, false);
    QCOMPARE(RichContent::rtfToPlain(RichContent::plainToRtf(text)), text);
}

// Supplies main() and runs the class above. The moc output is included after it because a Q_OBJECT
// class defined in a source file needs its generated code in the same file.
QTEST_MAIN(TstKitModel)
#include "tst_kitmodel.moc"
