/*
 * Checks how the text boxes of the master dialogs treat typing, pasting, list keys, double clicks
 * and leaving, with dlgUnit and dlgItem as samples. Key and mouse events go straight to a box of a
 * dialog that is never shown, and the tests then read its text and its Tag, which carries the key
 * of a picked record. Lists are answered by the fixture's picker: a test sets the key and text to
 * return beforehand and counts the requests afterwards.
 */
#include "BoxRules.h"
#include "MasterDialogFixture.h"
#include "PickBox.h"
#include "dlgItem.h"
#include "dlgUnit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace ovik;

class TstMasterBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f_.init(); }
    void cleanup() { f_.cleanup(); }

    void numericFilter_data();
    void numericFilter();
    void pointOverSelectedText();
    void nameFilter_data();
    void nameFilter();
    void pasteIntoNameBox();
    void listKeyFollowsTheOption_data();
    void listKeyFollowsTheOption();
    void noListDefinition();
    void cancelledListKeepsTextAndTag();
    void pickedKeyGoesToTheTag();
    void ctrlDeleteClears();
    void quantityFormattedOnLeaving_data();
    void quantityFormattedOnLeaving();
    void plainBoxTrimmed();

private:
    MasterDialogFixture f_;
};

void TstMasterBoxes::numericFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Keys are judged one at a time: the second point is dropped but the 0 after it is taken, so
    // 12.5.0 gives 12.50.
    QTest::newRow("second point") << "12.5.0" << "12.50";
    QTest::newRow("minus") << "-3" << "3";
    QTest::newRow("comma") << "1,5" << "15";
    QTest::newRow("letters") << "a1b" << "1";
    // A number no column holds would read as 0: its last digit is not taken.
    QTest::newRow("past what a column holds") << "10000000000000000" << "100000000000000";
    QTest::newRow("the largest it holds") << "999999999999999.9999" << "999999999999999.9999";
}

void TstMasterBoxes::numericFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    dlgUnit d;
    d.txtConvFactor->clear();
    QTest::keyClicks(d.txtConvFactor, typed);
    QCOMPARE(d.txtConvFactor->text(), expected);
}

// The point would replace the whole selection, yet it is refused because the text already holds
// one. A refused key must leave the selected text in place, not delete it.
void TstMasterBoxes::pointOverSelectedText()
{
    dlgUnit d;
    d.txtConvFactor->setText(QStringLiteral("0.0000"));
    d.txtConvFactor->selectAll();
    QTest::keyClick(d.txtConvFactor, '.');
    QCOMPARE(d.txtConvFactor->text(), QStringLiteral("0.0000"));
}

void TstMasterBoxes::nameFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("apostrophe") << "'" << "";
    QTest::newRow("ampersand") << "&" << "";
    QTest::newRow("slash and comma") << "a/b,c" << "abc";
    QTest::newRow("allowed") << "Box (12) - x.1" << "Box (12) - x.1";
}

void TstMasterBoxes::nameFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    dlgUnit d;
    QTest::keyClicks(d.txtUnitName, typed);
    QCOMPARE(d.txtUnitName->text(), expected);
}

// Both paste shortcuts are refused outright. If the pasted text were merely filtered like typing,
// the box would hold xy instead of staying empty.
void TstMasterBoxes::pasteIntoNameBox()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("x'y"));
    dlgUnit d;
    QTest::keyClick(d.txtUnitName, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(d.txtUnitName, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(d.txtUnitName->text(), QString());
}

// The option holds a key code: 113 goes with F2 and 123 with F12. A letter opens the list whatever
// the option says.
void TstMasterBoxes::listKeyFollowsTheOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opened");
    QTest::newRow("F2 set, F2") << 113 << int(Qt::Key_F2) << 1;
    QTest::newRow("F2 set, F12") << 113 << int(Qt::Key_F12) << 0;
    QTest::newRow("default, F12") << 123 << int(Qt::Key_F12) << 1;
    QTest::newRow("letter b") << 113 << int(Qt::Key_B) << 1;
}

void TstMasterBoxes::listKeyFollowsTheOption()
{
    QFETCH(int, option);
    QFETCH(int, key);
    QFETCH(int, opened);
    rs().opt.op_var_ListKey = option;
    f_.picker.key = QStringLiteral("1");
    f_.picker.text = QStringLiteral("BASIC");
    dlgUnit d;
    QTest::keyClick(d.txtType, static_cast<Qt::Key>(key), Qt::NoModifier);
    QCOMPARE(int(f_.picker.requests.size()), opened);
    // A typed letter is never entered.
    QCOMPARE(d.txtType->text(), opened ? QStringLiteral("BASIC") : QString());
}

void TstMasterBoxes::noListDefinition()
{
    // The row that defines the list is removed before the dialog is built. Without it the box
    // stays closed to typing as well: neither the list key, a letter nor a double click may change
    // its text or Tag.
    cnCompany().exec(QStringLiteral("DELETE FROM LINKS WHERE FormName = 'dlgUnit' AND FldName = 'txtType'"));
    dlgUnit d;
    d.txtType->setText(QStringLiteral("BASIC"));
    d.txtType->setTag(QStringLiteral("7"));
    QTest::keyClick(d.txtType, Qt::Key_F12);
    QTest::keyClick(d.txtType, Qt::Key_X);
    QTest::mouseDClick(d.txtType, Qt::LeftButton);
    QVERIFY(f_.picker.requests.isEmpty());
    QCOMPARE(d.txtType->text(), QStringLiteral("BASIC"));
    QCOMPARE(d.txtType->Tag(), QStringLiteral("7"));
}

void TstMasterBoxes::cancelledListKeepsTextAndTag()
{
    dlgItem d;
    d.txtSalesAcc->setText(QStringLiteral("Sales"));
    d.txtSalesAcc->setTag(QStringLiteral("4"));
    QTest::keyClick(d.txtSalesAcc, Qt::Key_F12);  // the picker answers nothing: cancelled
    QCOMPARE(int(f_.picker.requests.size()), 1);
    QCOMPARE(d.txtSalesAcc->text(), QStringLiteral("Sales"));
    QCOMPARE(d.txtSalesAcc->Tag(), QStringLiteral("4"));
    // A cursor key is no edit, so it must not reset the Tag either; text and key would otherwise
    // drift apart.
    QTest::keyClick(d.txtSalesAcc, Qt::Key_Left);
    QCOMPARE(d.txtSalesAcc->Tag(), QStringLiteral("4"));
}

void TstMasterBoxes::pickedKeyGoesToTheTag()
{
    dlgItem d;
    f_.picker.key = QStringLiteral("9");
    f_.picker.text = QStringLiteral("Local Sales");
    QTest::mouseDClick(d.txtSalesAcc, Qt::LeftButton);
    QCOMPARE(d.txtSalesAcc->text(), QStringLiteral("Local Sales"));
    QCOMPARE(d.txtSalesAcc->Tag(), QStringLiteral("9"));
    // The register column box opens on no double click.
    QTest::mouseDClick(d.txtSTaxColumn, Qt::LeftButton);
    // The count is still 1 from the first double click, so the second one asked for nothing.
    QCOMPARE(int(f_.picker.requests.size()), 1);
}

// Clearing sets the Tag to 0 together with the text, so no old key stays behind an empty box.
// txtItemCat does not take part and keeps its text.
void TstMasterBoxes::ctrlDeleteClears()
{
    dlgItem d;
    d.txtSalesAcc->setText(QStringLiteral("Sales"));
    d.txtSalesAcc->setTag(QStringLiteral("4"));
    d.txtItemCat->setText(QStringLiteral("Tools"));
    QTest::keyClick(d.txtSalesAcc, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(d.txtItemCat, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(d.txtSalesAcc->text(), QString());
    QCOMPARE(d.txtSalesAcc->Tag(), QStringLiteral("0"));
    QCOMPARE(d.txtItemCat->text(), QStringLiteral("Tools"));
}

void TstMasterBoxes::quantityFormattedOnLeaving_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Digits are grouped by three at the right and then by two, so 1234567 becomes 12,34,567 with
    // four decimals. Text that is no number, or none at all, becomes zero.
    QTest::newRow("grouped") << " 1234567 " << "12,34,567.0000";
    QTest::newRow("not a number") << "abc" << "0.0000";
    QTest::newRow("empty") << "" << "0.0000";
    // Text that is already grouped must be read back with its comma, otherwise a second leaving
    // would turn 1,000.5 into zero.
    QTest::newRow("shown grouped") << "1,000.5000" << "1,000.5000";
}

void TstMasterBoxes::quantityFormattedOnLeaving()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    dlgUnit d;
    d.txtConvFactor->setText(text);
    // The leaving rule is called directly, so the test doesn't depend on a window getting or
    // losing focus.
    d.rules->leave(d.txtConvFactor);
    QCOMPARE(d.txtConvFactor->text(), expected);
}

void TstMasterBoxes::plainBoxTrimmed()
{
    dlgItem d;
    d.txtItemDesc->setPlainText(QStringLiteral("  word  "));
    d.rules->leave(d.txtItemDesc);
    QCOMPARE(d.txtItemDesc->toPlainText(), QStringLiteral("word"));
}

QTEST_MAIN(TstMasterBoxes)
#include "tst_masterboxes.moc"
