// The report kit's value forms, the builders' readings of stored texts and
// the stored colours. Run under a German locale throughout: stored layouts
// read and write the same whatever the regional settings.
#include "model/KitError.h"
#include "model/OleColor.h"
#include "model/PropertySchema.h"
#include "model/ValueForms.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

using namespace rk;

// Registers VType with Qt's meta-type system, through which the type column travels from
// forms_data to forms. It stands at global scope because the macro specialises a Qt template.
Q_DECLARE_METATYPE(rk::VType)

class TstKitValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // German writes a decimal comma and groups thousands with a point. Code that formatted through
    // the default locale would give "1440,5" for 1440.5, so the rows with fractions catch it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void forms_data();
    void forms();
    void readings_data();
    void readings();
    void colours_data();
    void colours();
};

void TstKitValues::forms_data()
{
    QTest::addColumn<VType>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole twips") << VType::Single << QVariant(1440.0f) << "1440";
    QTest::newRow("half twip") << VType::Single << QVariant(1440.5f) << "1440.5";
    QTest::newRow("quarter") << VType::Single << QVariant(0.25f) << "0.25";
    QTest::newRow("negative half") << VType::Single << QVariant(-0.5f) << "-0.5";
    // A Single keeps seven significant digits. 12345678 has eight, so it is rounded to 1.234568
    // and takes the exponent form.
    QTest::newRow("single past 7 digits") << VType::Single << QVariant(12345678.0f) << "1.234568E+07";
    // Small values switch to the exponent form too, with at least two exponent digits and no
    // trailing zeros: 0.00001 gives "1E-05", while 0.25 stays plain.
    QTest::newRow("hundred-thousandth") << VType::Single << QVariant(0.00001f) << "1E-05";
    QTest::newRow("font size") << VType::Currency << QVariant(8.25) << "8.25";
    QTest::newRow("currency keeps 4 decimals") << VType::Currency << QVariant(8.123456) << "8.1235";
    // In binary the sum is slightly above 0.3 (0.30000000000000004). Rounding to 15 significant
    // digits removes that tail.
    QTest::newRow("double keeps 15 digits") << VType::Double << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("white") << VType::Color << QVariant(qint32(16777215)) << "16777215";
    QTest::newRow("system colour") << VType::Color << QVariant(qint32(-2147483643)) << "-2147483643";
    QTest::newRow("flag") << VType::Bool << QVariant(true) << "True";
    QTest::newRow("flag off") << VType::Bool << QVariant(false) << "False";
    QTest::newRow("text as it is") << VType::Text << QVariant(QStringLiteral("Party's Ledger")) << "Party's Ledger";
    // A Variant takes its form from the value it holds: nothing gives an empty text, a bool
    // "True", 2.5 its number.
    QTest::newRow("tag never set") << VType::Variant << QVariant() << "";
    QTest::newRow("tag holding a flag") << VType::Variant << QVariant(true) << "True";
    QTest::newRow("tag holding a number") << VType::Variant << QVariant(2.5) << "2.5";
}

void TstKitValues::forms()
{
    QFETCH(VType, type);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(ValueForms::write(type, value), expected);
}

void TstKitValues::readings_data()
{
    QTest::addColumn<QString>("kind");      // a control kind's stored name, a section kind or "PageSettings"
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("templateBuilder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // the value read, in its stored form
    QTest::addColumn<int>("error");

    // An error of 0 means the text must be read. Rows that name an error leave expected empty,
    // since readings does not compare it once the read has thrown.
    const auto row = [](const char* tag, const char* kind, const char* prop, bool templ, const char* text,
                        const char* expected, int error = 0) {
        QTest::newRow(tag) << QString::fromLatin1(kind) << QString::fromLatin1(prop) << templ
                           << QString::fromUtf8(text) << QString::fromLatin1(expected) << error;
    };
    row("numeric with a point", "Field", "Left", false, "1440.5", "1440.5");
    // The numeric reading takes the number a text starts with and drops the rest, so "285 twips"
    // gives 285 and letters give 0 without an error.
    row("numeric of letters", "Field", "Left", false, "abc", "0");
    row("numeric of a leading number", "Field", "Height", false, "285 twips", "285");
    row("numeric of an exponent form", "Field", "Width", false, "1.234568E+07", "1.234568E+07");
    // This row and the next belong together: 2.5 to 2 rules out rounding halves up, 3.5 to 4 rules
    // out cutting the fraction off.
    row("whole rounds a half down to even", "Field", "BackColor", false, "2.5", "2");
    row("whole rounds a half up to even", "Field", "BackColor", false, "3.5", "4");
    row("template whole 12.5", "Shape", "BackColor", true, "12.5", "12");
    row("template whole 13.5", "Shape", "BackColor", true, "13.5", "14");
    row("system colour kept", "Label", "ForeColor", false, "-2147483643", "-2147483643");
    // The largest signed 16-bit number is 32767. 40000 must raise Overflow and not wrap round to
    // -25536.
    row("paper size past 16 bits", "PageSettings", "PaperSize", false, "40000", "", err::Overflow);
    row("line weight past 16 bits", "Line", "LineWeight", false, "40000", "", err::Overflow);
    row("flag True", "Field", "Visible", false, "True", "True");
    row("flag false", "Field", "Visible", false, "false", "False");
    // A number other than 0 reads as True and is written back as "True", so the original -1 or 5
    // is not kept. An empty text or a word such as "yes" is a type mismatch.
    row("flag -1", "Field", "Visible", false, "-1", "True");
    row("flag 0", "Field", "Visible", false, "0", "False");
    row("flag 5", "Label", "Visible", true, "5", "True");
    row("flag yes", "Field", "Visible", false, "yes", "", err::TypeMismatch);
    row("flag empty", "Field", "Visible", false, "", "", err::TypeMismatch);
    row("mirror margins -1", "PageSettings", "MirrorMargins", false, "-1", "True");
    // Unlike a Field's Left, a Shape's Top does not turn unreadable text into 0: empty text and
    // letters raise an error.
    row("shape top empty", "Shape", "Top", false, "", "", err::TypeMismatch);
    row("shape top empty, template", "Shape", "Top", true, "", "", err::TypeMismatch);
    row("shape top of letters", "Shape", "Top", false, "abc", "", err::TypeMismatch);
    row("shape kind empty", "Shape", "Shape", true, "", "", err::TypeMismatch);
    row("bar-code style empty", "Barcode", "Style", false, "", "", err::TypeMismatch);
    // The reading depends on the kind and the property as well as the builder: empty text is 0
    // here, but an error for a Shape's Top with the same builder.
    row("sub-report top empty", "SubReport", "Top", true, "", "0");
    row("template height empty", "Shape", "Height", true, "", "0");
    row("German locale, point", "Shape", "Top", false, "1440.5", "1440.5");
    row("German locale, comma is no number", "Shape", "Top", false, "12,5", "", err::TypeMismatch);
    // The numeric reading stops at the comma and keeps 12. A German reading would give 12.5, and
    // the strict reading in the row above refuses the text.
    row("German locale, comma stops the numeric reading", "Shape", "Left", false, "12,5", "12");
    row("font size", "Field", "FontSize", false, "8.25", "8.25");
    row("column layout is a flag", "GroupHeader", "ColumnLayout", false, "True", "True");
    row("section numbers read as numbers", "GroupHeader", "Repeat", false, "1.5", "2");
    row("page break enabled True", "PageBreak", "Enabled", false, "True", "True");
    row("page break enabled True, template", "PageBreak", "Enabled", true, "True", "True");
    row("page break enabled 0, template", "PageBreak", "Enabled", true, "0", "False");
    row("page break enabled 7, template", "PageBreak", "Enabled", true, "7", "True");
    // An unknown word turns a page break off, whereas the same kind of text in a Field's Visible
    // raises TypeMismatch.
    row("page break enabled word", "PageBreak", "Enabled", false, "on", "False");
    row("tag of a template shape as it is", "Shape", "Tag", true, " 12 ", " 12 ");
}

// Looks up the property's definition, reads the text with the reading of the chosen builder, then
// writes the value back by its type. A row therefore depends on both ValueForms::read and
// ValueForms::write.
void TstKitValues::readings()
{
    QFETCH(QString, kind);
    QFETCH(QString, property);
    QFETCH(bool, templateBuilder);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, error);

    const PropertySchema* schema = nullptr;
    Kind k;
    if (kind == QLatin1String("PageSettings")) {
        schema = &PropertySchema::forKind(Kind::PageSettings);
    } else if (kindOfStoredName(kind, &k)) {
        schema = &PropertySchema::forKind(k);
    } else {
        // Section kinds are walked as consecutive integers from ReportHeader to Detail. A name
        // that matches nothing leaves schema null, and the row fails at the check below.
        for (int st = ReportHeader; st <= Detail; ++st)
            if (sectionKindName(st) == kind) schema = &PropertySchema::forSection(st);
    }
    QVERIFY(schema);
    const PropDef* d = schema->find(property);
    QVERIFY(d);
    const Reading r = templateBuilder ? d->templ : d->build;
    QVERIFY(r != Reading::None);
    // Both outcomes are checked: a read that succeeds where an error is expected fails on error
    // against 0, and an unexpected KitError fails in the catch, because its number is not 0.
    try {
        const QVariant v = ValueForms::read(r, text, d->type);
        QCOMPARE(error, 0);
        QCOMPARE(ValueForms::write(d->type, v), expected);
    } catch (const KitError& e) {
        QCOMPARE(e.number, error);
    }
}

// Plain colours hold red in the lowest byte and blue in the third, so 255 is red and 16711680 (255
// * 65536) is blue. Negative numbers are system colours, expected as fixed RGB values.
void TstKitValues::colours_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("window background") << -2147483643 << QColor(255, 255, 255);
    QTest::newRow("button face") << -2147483633 << QColor(212, 208, 200);
    QTest::newRow("window text") << -2147483640 << QColor(0, 0, 0);
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    QTest::newRow("blue") << 16711680 << QColor(0, 0, 255);
    QTest::newRow("white") << 16777215 << QColor(255, 255, 255);
}

void TstKitValues::colours()
{
    QFETCH(int, stored);
    QFETCH(QColor, expected);
    // A dark desktop theme must not reach the paper.
    QPalette dark(Qt::darkRed);
    // Were toQColor to ask the application palette, the window background row would come out black
    // instead of white.
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::Text, Qt::yellow);
    QGuiApplication::setPalette(dark);
    QCOMPARE(OleColor::toQColor(stored), expected);
    // Only plain colours are converted back. A system colour has become plain RGB by then: the
    // window background is white, which returns as 16777215 and not as -2147483643.
    if (stored >= 0) QCOMPARE(OleColor::fromQColor(expected), stored);
}

// The palette set in colours belongs to QGuiApplication, so this test needs a GUI application and
// not just the core one.
QTEST_MAIN(TstKitValues)
#include "tst_kitvalues.moc"
