#include "OvikError.h"
#include "VoucherKind.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;

// The five voucher kinds, every column of each.
class TstVoucherKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRow_data();
    void everyRow();
    void onlyTheFive();
};

void TstVoucherKinds::everyRow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");  // form, caption, number label, table, custom key, signs, cheque, reference
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("keyPreview");
    QTest::addColumn<bool>("narrationInLines");
    QTest::newRow("PAY") << "PAY"
                         << QStringList{"frmPAY", "Payment", "Payment No", "TAB_PAY", "PAY", "Dr", "Cr", "OUT", "Referance "}
                         << true << true << true;
    QTest::newRow("RCT") << "RCT"
                         << QStringList{"frmRCT", "Receipt", "Receipt No", "TAB_RCT", "RCT", "Cr", "Dr", "IN", "Referance "}
                         << true << true << true;
    QTest::newRow("CrN") << "CrN"
                         << QStringList{"frmCrN", "Credit Note", "Document No", "TAB_CrN", "CrN", "Cr", "Dr", "IN", "Referance"}
                         << false << false << false;
    QTest::newRow("DrN") << "DrN"
                         << QStringList{"frmDrN", "Debit Note", "Document No", "TAB_DrN", "DrN", "Cr", "Dr", "IN", "Referance"}
                         << false << false << false;
    QTest::newRow("JV") << "JV"
                        << QStringList{"frmJV", "Journal Voucher", "Document No", "TAB_JV", "JV", "Cr", "Dr", "IN", "Referance"}
                        << false << false << false;
}

void TstVoucherKinds::everyRow()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    QFETCH(bool, maximised);
    QFETCH(bool, keyPreview);
    QFETCH(bool, narrationInLines);
    const VoucherKind& k = VoucherKinds::get(code);
    QCOMPARE(k.code, code);
    QCOMPARE((QStringList{k.formName, k.caption, k.numberLabel, k.extensionTable, k.customFieldKey, k.lineSign,
                          k.headerSign, k.chequeDirection, k.referenceLabel}),
             texts);
    QCOMPARE(k.maximised, maximised);
    QCOMPARE(k.keyPreview, keyPreview);
    QVERIFY(k.renumberOnDate);
    QCOMPARE(k.narrationFrame == NarrationFrame::Lines, narrationInLines);
}

void TstVoucherKinds::onlyTheFive()
{
    QStringList codes;
    for (const VoucherKind& k : VoucherKinds::all()) codes << k.code;
    QCOMPARE(codes, (QStringList{"PAY", "RCT", "CrN", "DrN", "JV"}));
    // Codes are compared exactly.
    QVERIFY(!VoucherKinds::has(QStringLiteral("pay")));
    QVERIFY(!VoucherKinds::has(QStringLiteral("II")));
    QVERIFY_THROWS_EXCEPTION(OvikException, VoucherKinds::get(QStringLiteral("CRN")));
}

QTEST_MAIN(TstVoucherKinds)
#include "tst_voucherkinds.moc"
