/*
 * Drives a DateBox through key clicks, assignments, focus changes and its design properties, and
 * checks the text, the caret and the recorded message boxes. The tests reach the box in two ways:
 * setText on the box reformats a date, while setText on its inner txtVal puts the characters in as
 * they are, which is how half-typed or impossible dates get there. Typing doesn't check that a
 * date exists; that happens when the focus leaves the box. Each test and data row gets its own
 * TestEnv, so the count of message boxes starts afresh.
 */
#include "DateBox.h"
#include "Messages.h"
#include "PickListForms.h"
#include "TestEnv.h"

#include <QLineEdit>
#include <QtTest>

using namespace ovik;

class TstDateBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void deleteEmptiesTheBox();
    void leavingTheBox_data();
    void leavingTheBox();
    void textAndFormat();
    void datePickerForTheDependentFill();
    void designProperties();

private:
    std::unique_ptr<test::TestEnv> env_;
};

void TstDateBox::init()
{
    // No database here: only the recorded message boxes.
    env_ = std::make_unique<test::TestEnv>();
}

void TstDateBox::cleanup()
{
    // Dropped after each run, data rows included, so a message box recorded for one row can't be
    // counted in the next.
    env_.reset();
}

void TstDateBox::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");  // "\b" is Backspace
    QTest::addColumn<QString>("defaultDate");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // The caret sits on the 1, which becomes 3. The result, day 32, is accepted here because keys
    // are judged one at a time.
    QTest::newRow("digit overwrites") << "12/05/2005" << 0 << "3" << "" << "32/05/2005" << 1;
    // At caret 2 stands the slash, so the 7 skips it and replaces the 0 at position 3; the caret
    // ends at 4.
    QTest::newRow("digit before a slash lands after it") << "12/05/2005" << 2 << "7" << "" << "12/75/2005" << 4;
    QTest::newRow("digit at the end is appended") << "12/05" << 5 << "2" << "" << "12/052" << 6;
    QTest::newRow("full box refuses a further digit") << "12/05/2005" << 10 << "1" << "" << "12/05/2005" << 10;
    QTest::newRow("slash ending the text: digit after it") << "12/" << 2 << "7" << "" << "12/7" << 4;
    QTest::newRow("typing a whole date") << "" << 0 << "12/05/2005" << "" << "12/05/2005" << 10;
    // 3 and 1 fill positions 0 and 1, the 0 skips the slash at 2 and lands on 3, and the 5 goes to
    // 4. The year keeps its prompts.
    QTest::newRow("over the prompts") << "__/__/____" << 0 << "3105" << "" << "31/05/____" << 5;
    // The character before the caret is replaced by the prompt, not removed, so the text keeps its
    // length and later digits keep their places.
    QTest::newRow("backspace leaves the prompt") << "12/05" << 5 << "\b" << "" << "12/0_" << 4;
    QTest::newRow("backspace after a slash only moves") << "12/05" << 3 << "\b" << "" << "12/05" << 2;
    QTest::newRow("backspace at the start does nothing") << "12/05" << 0 << "\b" << "" << "12/05" << 0;
    QTest::newRow("separator typed") << "12" << 2 << "/" << "" << "12/" << 3;
    QTest::newRow("minus goes in as slash") << "12" << 2 << "-" << "" << "12/" << 3;
    QTest::newRow("space goes in as slash") << "12/05" << 5 << " " << "" << "12/05/" << 6;
    // Two separators are the limit, since a date has three parts.
    QTest::newRow("third separator refused") << "12/05/" << 6 << "/" << "" << "12/05/" << 6;
    QTest::newRow("other characters refused") << "12/05" << 5 << "x.+" << "" << "12/05" << 5;
    // The default replaces the whole text, wherever the caret was, and the caret goes to the
    // start.
    QTest::newRow("D puts in the default date") << "12/05" << 5 << "D" << "01/04/2024" << "01/04/2024" << 0;
    QTest::newRow("d with no default empties the box") << "12/05" << 5 << "d" << "" << "" << 0;
}

void TstDateBox::keys()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, defaultDate);
    DateBox box;
    box.setDefaultDate(defaultDate);
    // Set on the inner edit, so that the text isn't reformatted before the keys arrive.
    box.txtVal->setText(text);
    box.txtVal->setCursorPosition(caret);
    for (QChar c : typed) {
        // Backspace is sent as a key of its own; the other characters go through keyClicks as
        // typed text.
        if (c == u'\b') QTest::keyClick(box.txtVal, Qt::Key_Backspace);
        else QTest::keyClicks(box.txtVal, QString(c));
    }
    QTEST(box.Text(), "expected");
    QTEST(box.txtVal->cursorPosition(), "expectedCaret");
}

void TstDateBox::deleteEmptiesTheBox()
{
    DateBox box;
    box.setText(QStringLiteral("12/05/2005"));
    // With the caret in the middle, an ordinary line edit would delete one character; here the
    // whole text goes.
    box.txtVal->setCursorPosition(3);
    QTest::keyClick(box.txtVal, Qt::Key_Delete);
    QCOMPARE(box.Text(), QString());
}

void TstDateBox::leavingTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("no such day") << "31/02/2005" << true;
    QTest::newRow("prompts left") << "12/0_/2005" << true;
    QTest::newRow("half a date") << "12/05" << true;
    QTest::newRow("a date") << "28/02/2005" << false;
    // An empty box may be left: no date is accepted, a broken one isn't.
    QTest::newRow("empty") << "" << false;
}

void TstDateBox::leavingTheBox()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QWidget form;
    auto* box = new DateBox(&form);
    box->setGeometry(0, 0, 100, 20);
    auto* other = new QLineEdit(&form);
    other->setGeometry(0, 30, 100, 20);
    form.show();
    // Focus moves between widgets only in an active window, so the test has to wait for it before
    // setting any focus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->txtVal->setFocus();
    box->txtVal->setText(text);
    // Moving the focus away is what sets off the check of the date.
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (refused) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("Invalid Date"));
        QCOMPARE(env_->sink().boxes[0].title, AppTitle);
        QCOMPARE(env_->sink().boxes[0].buttons, MsgButtons::Ok);
        // Polls for a while, because the focus may come back later than the message. The refused
        // text is kept, so that it can be corrected.
        QTRY_VERIFY(box->txtVal->hasFocus());
        QCOMPARE(box->Text(), text);
    } else {
        QVERIFY(env_->sink().boxes.isEmpty());
        QVERIFY(other->hasFocus());
    }
}

void TstDateBox::textAndFormat()
{
    DateBox box;
    QCOMPARE(box.DataFormat(), QStringLiteral("dd/MM/yyyy"));
    // Read day first and padded: 5/1/2024 is 5 January, not 1 May.
    box.setText(QStringLiteral("5/1/2024"));
    QCOMPARE(box.Text(), QStringLiteral("05/01/2024"));
    box.setText(QStringLiteral("   "));  // blank: nothing changes
    QCOMPARE(box.Text(), QStringLiteral("05/01/2024"));
    box.setText(QStringLiteral("soon"));  // no date: as given
    QCOMPARE(box.Text(), QStringLiteral("soon"));

    box.setText(QStringLiteral("05/01/2024"));
    // A new format rewrites the date already shown, not just later ones.
    box.setDataFormat(QStringLiteral("dd-MMM-yyyy"));
    QCOMPARE(box.Text(), QStringLiteral("05-Jan-2024"));  // longer than MaxLength, kept whole
    // An empty format falls back to dd/MM/yyyy.
    box.setDataFormat(QString());
    QCOMPARE(box.DataFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(box.Text(), QStringLiteral("05/01/2024"));  // day and month kept apart

    // With the box empty, setting the format brings in the default date, written in the new
    // format: 01/04/2024, 1 April, becomes 2024-04-01.
    box.txtVal->clear();
    box.setDefaultDate(QStringLiteral("01/04/2024"));
    box.setDataFormat(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(box.Text(), QStringLiteral("2024-04-01"));

    box.setBoxEnabled(false);
    QVERIFY(!box.txtVal->isEnabled());
    QVERIFY(!box.Enabled());
}

void TstDateBox::datePickerForTheDependentFill()
{
    QWidget form;
    // FindInForm is given the form and the name of a child, so the box needs an object name and
    // the form as its parent.
    form.setObjectName(QStringLiteral("frmTry2"));
    auto* box = new DateBox(&form);
    box->setObjectName(QStringLiteral("dtpDue"));
    box->setDate(QDate(2024, 1, 5));
    QCOMPARE(box->Text(), QStringLiteral("05/01/2024"));
    QCOMPARE(box->date(), QDate(2024, 1, 5));
    // The pick list's fill hands over the dates as the database gives them.
    modData::FindInForm(&form, QStringLiteral("dtpDue"), QStringLiteral("2023-12-31"));
    QCOMPARE(box->Text(), QStringLiteral("31/12/2023"));
    // An empty value from the fill clears the box, whereas assigning blanks through setText in
    // textAndFormat changes nothing.
    modData::FindInForm(&form, QStringLiteral("dtpDue"), QString());
    QCOMPARE(box->Text(), QString());
    QVERIFY(!box->date().isValid());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstDateBox::designProperties()
{
    QWidget host;
    QFont hostFont(QStringLiteral("Serif"));
    hostFont.setPointSize(11);
    host.setFont(hostFont);
    auto* box = new DateBox(&host);
    // The box takes its font from the host, so the host's family is what gets written out. The
    // text and the default date are not part of the design.
    const QVariantMap bag = box->WriteProperties();
    QCOMPARE(bag.value("DataFormat").toString(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(bag.value("MaxLength").toInt(), 10);
    QCOMPARE(bag.value("PromptChar").toString(), QStringLiteral("_"));
    QCOMPARE(bag.value("Font").value<QFont>().family(), hostFont.family());
    QVERIFY(!bag.contains("Text") && !bag.contains("DefaultDate"));

    // Loading a design: MaxLength applies at once, the text stays as it is.
    box->txtVal->setText(QStringLiteral("1/2/2024"));
    // Kept for comparison: ReadProperties takes in a font but must leave the one on the edit
    // alone.
    const QFont boxFont = box->txtVal->font();
    box->ReadProperties({{"DataFormat", "dd-MMM-yyyy"}, {"MaxLength", 8}, {"PromptChar", "#"},
                         {"Font", QFont(QStringLiteral("Courier"))}});
    QCOMPARE(box->Text(), QStringLiteral("1/2/2024"));
    QCOMPARE(box->txtVal->font(), boxFont);
    QCOMPARE(box->DataFormat(), QStringLiteral("dd-MMM-yyyy"));
    QCOMPARE(box->PromptChar(), QStringLiteral("#"));
    // "1/2/2024" has 8 characters, so the caret is at the end and the new MaxLength of 8 refuses
    // the 9. Backspace then leaves the new prompt "#".
    box->txtVal->setCursorPosition(8);
    QTest::keyClicks(box->txtVal, QStringLiteral("9"));
    QCOMPARE(box->Text(), QStringLiteral("1/2/2024"));  // 8 characters: full
    QTest::keyClick(box->txtVal, Qt::Key_Backspace);
    QCOMPARE(box->Text(), QStringLiteral("1/2/202#"));

    // Assigning the font gives the box its face only.
    box->setStoredFont(QFont(QStringLiteral("Courier"), 20));
    QCOMPARE(box->txtVal->font().family(), QFont(QStringLiteral("Courier")).family());
    // The edit keeps its old size, while Font() still gives back the 20 points that were assigned.
    QCOMPARE(box->txtVal->font().pointSizeF(), boxFont.pointSizeF());
    QCOMPARE(box->Font().pointSize(), 20);
}

QTEST_MAIN(TstDateBox)
#include "tst_datebox.moc"
