// What every reader of a date text in the report lane gives for the same
// texts: the selection's parameter dates, the parameters dialog's stored
// entries, a designed report's DATE parameter, a text report's stored
// dates. Each column's answers are those it gave before the readers shared
// one parser.
#include "OvikError.h"
#include "PinnedAnswers.h"
#include "ReportDispatch.h"
#include "SelectionAssembly.h"
#include "TextSections.h"
#include "dlgRptParams.h"

#include <QtTest>

using namespace ovik;

namespace {

// Gives an invalid date a visible word, since Qt would turn it into empty text.
QString shown(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("none");
}

// Runs one text through the four readers and returns their answers in the order of the expected
// column: selection, dialog, DATE parameter, text report. Adding or moving a reader means changing
// every row of the table.
QStringList answers(const QString& text)
{
    QStringList out;
    // This reader and convertParameter raise on text they cannot read, while the other two return
    // an invalid date. Each has its own try, so a raise becomes one answer and the later readers
    // still run.
    try {
        out << shown(reports::readDate(text));
    } catch (const OvikException&) {
        out << QStringLiteral("raised");
    }
    out << shown(reports::readStoredDate(text));
    try {
        const auto v = reports::dispatch::convertParameter(text, QStringLiteral("DATE"));
        // An empty result is kept apart from a raise and from an invalid date. No row expects
        // "nothing", so such a result would fail the case.
        out << (v ? shown(v->toDate()) : QStringLiteral("nothing"));
    } catch (const OvikException&) {
        out << QStringLiteral("raised");
    }
    out << shown(textreports::storedDate(text));
    return out;
}

}  // namespace

class TstDateTexts : public QObject {
    Q_OBJECT
private slots:
    void everyReaderAsBefore_data();
    void everyReaderAsBefore();
};

// In every row the selection and the DATE parameter agree. The dialog accepts only the stored
// form, and the text report only the ISO form, with or without a time.
void TstDateTexts::everyReaderAsBefore_data()
{
    QTest::addColumn<QString>("text");
    // selection | dialog's stored entry | DATE parameter | text report
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QStringLiteral("") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("blanks") << QStringLiteral("   ") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("letters") << QStringLiteral("hello") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("stored") << QStringLiteral("Apr 01, 2026") << QStringList{"2026-04-01", "2026-04-01", "2026-04-01", "none"};
    // The dialog insists on two digits for the day, where the selection and the DATE parameter
    // also take one.
    QTest::newRow("stored one digit day") << QStringLiteral("Apr 1, 2026") << QStringList{"2026-04-01", "none", "2026-04-01", "none"};
    // Blanks around the text are ignored by the selection and the DATE parameter but make the
    // dialog refuse it.
    QTest::newRow("stored blanks around") << QStringLiteral("  Apr 01, 2026 ") << QStringList{"2026-04-01", "none", "2026-04-01", "none"};
    QTest::newRow("stored lower case") << QStringLiteral("apr 01, 2026") << QStringList{"2026-04-01", "2026-04-01", "2026-04-01", "none"};
    QTest::newRow("stored full month") << QStringLiteral("April 01, 2026") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("stored no such day") << QStringLiteral("Feb 30, 2026") << QStringList{"raised", "none", "raised", "none"};
    // The day comes first: 01/04/2026 is 1 April, not 4 January.
    QTest::newRow("screen") << QStringLiteral("01/04/2026") << QStringList{"2026-04-01", "none", "2026-04-01", "none"};
    // The leniency about one-digit days covers the month-name form alone; with slashes, both
    // digits are required.
    QTest::newRow("screen one digit") << QStringLiteral("1/4/2026") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("screen no such day") << QStringLiteral("31/02/2026") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("month name") << QStringLiteral("01-Apr-2026") << QStringList{"2026-04-01", "none", "2026-04-01", "none"};
    QTest::newRow("month name lower") << QStringLiteral("01-apr-2026") << QStringList{"2026-04-01", "none", "2026-04-01", "none"};
    QTest::newRow("iso") << QStringLiteral("2026-04-01") << QStringList{"2026-04-01", "none", "2026-04-01", "2026-04-01"};
    QTest::newRow("iso one digit") << QStringLiteral("2026-4-1") << QStringList{"raised", "none", "raised", "none"};
    // The text report does not trim, so a single leading blank turns a date it would accept into
    // none.
    QTest::newRow("iso blank first") << QStringLiteral(" 2026-04-01") << QStringList{"2026-04-01", "none", "2026-04-01", "none"};
    // Only the text report takes a time after the date, and it keeps just the date. The next three
    // rows show the same with seconds and with three or six decimals.
    QTest::newRow("iso with time") << QStringLiteral("2026-04-01 10:30") << QStringList{"raised", "none", "raised", "2026-04-01"};
    QTest::newRow("iso with seconds") << QStringLiteral("2026-04-01 10:30:15") << QStringList{"raised", "none", "raised", "2026-04-01"};
    QTest::newRow("iso with milliseconds") << QStringLiteral("2026-04-01 10:30:15.250") << QStringList{"raised", "none", "raised", "2026-04-01"};
    QTest::newRow("iso with microseconds") << QStringLiteral("2026-04-01 10:30:15.123456") << QStringList{"raised", "none", "raised", "2026-04-01"};
    // The time must follow a blank; with a T between them even the text report gives none.
    QTest::newRow("iso T time") << QStringLiteral("2026-04-01T10:30:15") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("iso no such day") << QStringLiteral("2026-02-30") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("compact") << QStringLiteral("20260401") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("two digit year") << QStringLiteral("01/04/26") << QStringList{"raised", "none", "raised", "none"};
    QTest::newRow("points") << QStringLiteral("01.04.2026") << QStringList{"raised", "none", "raised", "none"};
    // The text report does not simply cut off the first ten characters: with an x after them it
    // gives none, though a blank and a time are accepted.
    QTest::newRow("trailing text") << QStringLiteral("2026-04-01x") << QStringList{"raised", "none", "raised", "none"};
}

void TstDateTexts::everyReaderAsBefore()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // All four answers are compared as one list, so a change in any single reader fails the row.
    test::compareAnswers(answers(text), expected);
}

// Unlike the guiless variant, this main creates a GUI or widgets application object when those Qt
// modules are in use; one of the readers comes from a dialog's header.
QTEST_MAIN(TstDateTexts)
#include "tst_datetexts.moc"
