/*
 * Tests DocNo, a box that joins a prefix, a number and a suffix into one document number. The
 * parts are filled by typing into the inner edits or through the setters, and FullDocNo puts them
 * together with the separator when it is read. Typing and assigning raise different sets of
 * events, which the record helper logs in order so that sequences can be compared. Focus, greying
 * and the geometry for a given size are checked too. Each test builds its own box, so nothing
 * carries over from one to the next.
 */
#include "DocNo.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Every event the box raises, by name, in order.
QStringList* record(DocNo& box)
{
    // The log belongs to the box: it is deleted when the box emits destroyed, so the caller must
    // not delete it or read it once the box is gone.
    auto* log = new QStringList;
    // The table works because the signals all have the same type, void with no arguments. Its
    // order doesn't matter: the log is filled in the order in which the signals fire.
    const QList<QPair<const char*, void (DocNo::*)()>> signalsOf = {
        {"BeforePrefixChange", &DocNo::BeforePrefixChange},
        {"PrefixChange", &DocNo::PrefixChange},
        {"AfterPrefixChange", &DocNo::AfterPrefixChange},
        {"BeforeDocNoChange", &DocNo::BeforeDocNoChange},
        {"DocNoChange", &DocNo::DocNoChange},
        {"AfterDocNoChange", &DocNo::AfterDocNoChange},
        {"BeforeSuffixChange", &DocNo::BeforeSuffixChange},
        {"SuffixChange", &DocNo::SuffixChange},
        {"AfterSuffixChange", &DocNo::AfterSuffixChange},
        {"BeforeFullDocNoChange", &DocNo::BeforeFullDocNoChange},
        {"FullDocNoChange", &DocNo::FullDocNoChange},
        {"AfterFullDocNoChange", &DocNo::AfterFullDocNoChange},
    };
    for (const auto& [name, sig] : signalsOf) {
        // The lambda outlives this loop, so it captures its own copy of the name.
        const QString n = QString::fromLatin1(name);
        QObject::connect(&box, sig, &box, [log, n] { *log << n; });
    }
    QObject::connect(&box, &QObject::destroyed, [log] { delete log; });
    return log;
}

}  // namespace

class TstDocNo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsEmptyAndEnabled();
    void fullDocNo_data();
    void fullDocNo();
    void numberBoxTyping_data();
    void numberBoxTyping();
    void prefixAndSuffixTakeAnyText();
    void separatorSetsBoth();
    void disabledPartsAreGreyed_data();
    void disabledPartsAreGreyed();
    void eventOrder_data();
    void eventOrder();
    void assignmentRaisesOnlyTheChangePair();
    void focusSelectsTheWholeText();
    void layout_data();
    void layout();
};

void TstDocNo::startsEmptyAndEnabled()
{
    DocNo box;
    QCOMPARE(box.Prefix(), QString());
    QCOMPARE(box.DocNoValue(), 0);
    QCOMPARE(box.Suffix(), QString());
    QCOMPARE(box.SeperatorString(), QStringLiteral("-"));
    QCOMPARE(box.D2->text(), QStringLiteral("-"));
    QVERIFY(box.PrefixEnabled() && box.DocNoEnabled() && box.SuffixEnabled());
    // The separators are already set, but with all parts empty they don't show up in the full
    // number.
    QCOMPARE(box.FullDocNo(), QString());
    QCOMPARE(box.txtPrefix->maxLength(), 10);
    QCOMPARE(box.txtDocNo->maxLength(), 8);
    QCOMPARE(box.txtSuffix->maxLength(), 10);
}

void TstDocNo::fullDocNo_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("number");  // the number box's text
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all three parts") << "CASH" << "1" << "2005" << "-" << "CASH-1-2005";
    // The separator before the number depends on the number alone, so an empty prefix still gives
    // "-12".
    QTest::newRow("empty prefix is not skipped") << "" << "12" << "" << "-" << "-12";
    // Without a number its separator goes too, and the one before the suffix remains: "CASH" +
    // "-2005".
    QTest::newRow("no number: no separator for it") << "CASH" << "" << "2005" << "-" << "CASH-2005";
    QTest::newRow("all empty") << "" << "" << "" << "-" << "";
    QTest::newRow("number as typed, leading zeros kept") << "CASH" << "007" << "" << "-" << "CASH-007";
    QTest::newRow("another separator") << "INV" << "15" << "24" << "/" << "INV/15/24";
    QTest::newRow("no separator") << "A" << "3" << "B" << "" << "A3B";
}

void TstDocNo::fullDocNo()
{
    QFETCH(QString, prefix);
    QFETCH(QString, number);
    QFETCH(QString, suffix);
    QFETCH(QString, sep);
    DocNo box;
    box.setPrefix(prefix);
    // Typed text is set directly, because setDocNo takes a number and couldn't give "007" or an
    // empty box.
    box.txtDocNo->setText(number);
    box.setSuffix(suffix);
    // Set after the parts on purpose: FullDocNo has to use the separator in force when it is read,
    // not the one in force when the parts were filled.
    box.setSeperatorString(sep);
    QTEST(box.FullDocNo(), "expected");
    QCOMPARE(box.property("FullDocNo").toString(), box.FullDocNo());
}

void TstDocNo::numberBoxTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("digits") << "125" << "125" << 125;
    // The refused characters are dropped one by one and typing goes on: 1, 2 and 3 get through.
    QTest::newRow("letters, signs and spaces refused") << "1a-2 +3.x" << "123" << 123;
    // The ninth and tenth digits are refused. Eight digits reach at most 99999999, which fits a
    // 32-bit int.
    QTest::newRow("at most 8 digits") << "1234567890" << "12345678" << 12345678;
    // The text keeps its zeros while the value is 7, so the two can differ; FullDocNo goes by the
    // text.
    QTest::newRow("leading zeros dropped from the number only") << "007" << "007" << 7;
    QTest::newRow("backspace goes through") << "12\b" << "1" << 1;
    QTest::newRow("emptied box gives 0") << "4\b" << "" << 0;
}

void TstDocNo::numberBoxTyping()
{
    QFETCH(QString, typed);
    DocNo box;
    for (QChar c : typed) {
        if (c == u'\b') QTest::keyClick(box.txtDocNo, Qt::Key_Backspace);
        else QTest::keyClicks(box.txtDocNo, QString(c));
    }
    QTEST(box.txtDocNo->text(), "text");
    // QTEST needs the same type as the data column, hence the cast to int.
    QTEST(int(box.DocNoValue()), "number");
    // The property is called DocNo, the getter DocNoValue.
    QCOMPARE(box.property("DocNo").toInt(), box.DocNoValue());
}

void TstDocNo::prefixAndSuffixTakeAnyText()
{
    DocNo box;
    // Thirteen characters are typed; the limit of 10 keeps those up to the A and drops "BCD".
    QTest::keyClicks(box.txtPrefix, QStringLiteral("C-1 x/Y'zABCD"));
    QCOMPARE(box.Prefix(), QStringLiteral("C-1 x/Y'zA"));  // cut at 10
    QTest::keyClicks(box.txtSuffix, QStringLiteral("2005/a"));
    QCOMPARE(box.Suffix(), QStringLiteral("2005/a"));
    // Assigning the number writes it into the edit, where FullDocNo finds it.
    box.setDocNo(42);
    QCOMPARE(box.txtDocNo->text(), QStringLiteral("42"));
}

void TstDocNo::separatorSetsBoth()
{
    DocNo box;
    box.setSeperatorString(QStringLiteral("/"));
    QCOMPARE(box.D1->text(), QStringLiteral("/"));
    QCOMPARE(box.D2->text(), QStringLiteral("/"));
    QCOMPARE(box.SeperatorString(), QStringLiteral("/"));
    // Reading it gives the first label, even when the second was changed.
    box.D2->setText(QStringLiteral("."));
    QCOMPARE(box.SeperatorString(), QStringLiteral("/"));
}

void TstDocNo::disabledPartsAreGreyed_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("prefix") << "Prefix";
    QTest::newRow("number") << "DocNo";
    QTest::newRow("suffix") << "Suffix";
}

void TstDocNo::disabledPartsAreGreyed()
{
    QFETCH(QString, part);
    DocNo box;
    QLineEdit* edit = part == u"Prefix" ? box.txtPrefix : part == u"DocNo" ? box.txtDocNo : box.txtSuffix;
    // Builds the property name from the part, such as "DocNoEnabled".
    const QByteArray property = (part + QStringLiteral("Enabled")).toLatin1();
    // If the two colours were equal, the comparisons below would pass without any greying.
    QVERIFY(DocNo::enabledColor() != DocNo::disabledColor());
    // setProperty returns true only for a declared property, so a wrong name fails here instead of
    // quietly creating a dynamic one.
    QVERIFY(box.setProperty(property, false));
    QVERIFY(!edit->isEnabled());
    QVERIFY(!box.property(property).toBool());
    // The colour a disabled box is actually drawn with.
    QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), DocNo::disabledColor());
    QVERIFY(box.setProperty(property, true));
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), DocNo::enabledColor());
    // The other parts are untouched.
    for (QLineEdit* other : {box.txtPrefix, box.txtDocNo, box.txtSuffix}) QVERIFY(other->isEnabled());
}

void TstDocNo::eventOrder_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("expected");
    // The Before pair comes first, the Change pair when the text has altered, the After pair last.
    // Within each pair the part's own event precedes that of the full number.
    const QStringList changingDigit = {"BeforeDocNoChange", "BeforeFullDocNoChange", "DocNoChange",
                                       "FullDocNoChange",   "AfterDocNoChange",      "AfterFullDocNoChange"};
    // Keys that leave the text as it was raise the Before and After pairs but no Change, so a
    // handler of those can't assume that anything changed.
    const QStringList keyOnly = {"BeforeDocNoChange", "BeforeFullDocNoChange", "AfterDocNoChange",
                                 "AfterFullDocNoChange"};
    QTest::newRow("digit in the number box") << "DocNo" << int(Qt::Key_5) << changingDigit;
    QTest::newRow("refused letter still raises the key events") << "DocNo" << int(Qt::Key_A) << keyOnly;
    QTest::newRow("arrow key changes nothing") << "DocNo" << int(Qt::Key_Left) << keyOnly;
    QTest::newRow("letter in the prefix box")
        << "Prefix" << int(Qt::Key_A)
        << QStringList{"BeforePrefixChange", "BeforeFullDocNoChange", "PrefixChange",
                       "FullDocNoChange",    "AfterPrefixChange",     "AfterFullDocNoChange"};
    QTest::newRow("letter in the suffix box")
        << "Suffix" << int(Qt::Key_A)
        << QStringList{"BeforeSuffixChange", "BeforeFullDocNoChange", "SuffixChange",
                       "FullDocNoChange",    "AfterSuffixChange",     "AfterFullDocNoChange"};
}

void TstDocNo::eventOrder()
{
    QFETCH(QString, part);
    QFETCH(int, key);
    DocNo box;
    QStringList* log = record(box);
    QLineEdit* edit = part == u"Prefix" ? box.txtPrefix : part == u"DocNo" ? box.txtDocNo : box.txtSuffix;
    // One click is a press and a release, and both are needed to see the whole sequence.
    QTest::keyClick(edit, Qt::Key(key));
    QTEST(*log, "expected");
}

void TstDocNo::assignmentRaisesOnlyTheChangePair()
{
    DocNo box;
    QStringList* log = record(box);
    // No key is involved, so there are no Before or After events. Going from 0 to 15 raises the
    // part's change and then that of the full number.
    box.setDocNo(15);
    QCOMPARE(*log, (QStringList{"DocNoChange", "FullDocNoChange"}));
    log->clear();
    box.setDocNo(15);  // no change, no event
    QVERIFY(log->isEmpty());
    box.setPrefix(QStringLiteral("CASH"));
    box.setSuffix(QStringLiteral("2005"));
    QCOMPARE(*log, (QStringList{"PrefixChange", "FullDocNoChange", "SuffixChange", "FullDocNoChange"}));
    log->clear();
    // The full number now reads CASH/15/2005, but no event tells of it; a listener that shows it
    // has to read it again after changing the separator.
    box.setSeperatorString(QStringLiteral("/"));
    QVERIFY(log->isEmpty());
}

void TstDocNo::focusSelectsTheWholeText()
{
    QWidget form;
    auto* other = new QLineEdit(&form);
    auto* box = new DocNo(&form);
    box->setGeometry(0, 30, 300, 20);
    box->setPrefix(QStringLiteral("CASH"));
    box->setDocNo(1234);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The focus starts elsewhere, so that the box really gains it in the next step.
    other->setFocus();
    // QLineEdit selects its text by itself on Tab but not on a mouse click, so the mouse case
    // shows that the box does the selecting.
    box->txtDocNo->setFocus(Qt::MouseFocusReason);
    // Lets pending events run before the selection is read.
    QCoreApplication::processEvents();
    QCOMPARE(box->txtDocNo->selectedText(), QStringLiteral("1234"));
    box->txtPrefix->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(box->txtPrefix->selectedText(), QStringLiteral("CASH"));
}

void TstDocNo::layout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("prefix");
    QTest::addColumn<QRect>("d1");
    QTest::addColumn<QRect>("number");
    QTest::addColumn<QRect>("d2");
    QTest::addColumn<QRect>("suffix");
    // 300 px = 4500 twips: parts of (4500 - 105) / 3 and (4500 - 90) / 3 twips.
    QTest::newRow("usual width") << QSize(300, 20) << QRect(0, 0, 98, 18) << QRect(98, 0, 5, 18)
                                 << QRect(103, 0, 98, 18) << QRect(200, 0, 5, 18) << QRect(205, 0, 98, 18);
    // 5 px are 75 twips, less than the 105 taken off, so the parts would come out negative and are
    // held at 0. The separators keep their 5 px and run past the right edge, to 10.
    QTest::newRow("narrower than the separators") << QSize(5, 20) << QRect(0, 0, 0, 18) << QRect(0, 0, 5, 18)
                                                  << QRect(5, 0, 0, 18) << QRect(5, 0, 5, 18) << QRect(10, 0, 0, 18);
}

void TstDocNo::layout()
{
    QFETCH(QSize, size);
    // layoutFor needs just a size and no box, so the numbers can be checked before a widget is
    // shown.
    const DocNo::Layout l = DocNo::layoutFor(size);
    QCOMPARE(l.pic, QRect(QPoint(0, 0), size));
    QTEST(l.txtPrefix, "prefix");
    QTEST(l.D1, "d1");
    QTEST(l.txtDocNo, "number");
    QTEST(l.D2, "d2");
    QTEST(l.txtSuffix, "suffix");

    // Laid out when shown and again on every resize.
    DocNo box;
    // Starts at a size that differs from both data rows, so the later resize is a real change and
    // has to lay the parts out again.
    box.resize(600, 40);
    box.show();
    // The first layout comes with showing the box, so its geometry is read once the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.txtDocNo->geometry(), DocNo::layoutFor(QSize(600, 40)).txtDocNo);
    box.resize(size);
    QCOMPARE(box.txtDocNo->geometry(), l.txtDocNo);
    QCOMPARE(box.D2->geometry(), l.D2);
    QCOMPARE(box.pic->geometry(), l.pic);
}

QTEST_MAIN(TstDocNo)
#include "tst_docno.moc"
