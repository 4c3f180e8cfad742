#include "OvikError.h"
#include "VoucherKind.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;

// The voucher kinds, every column of each.
class TstVoucherKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRow_data();
    void everyRow();
    void oneLine_data();
    void oneLine();
    void onlyThese();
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
    // The contra kinds carry no cheques; a cash withdrawal no custom fields.
    QTest::newRow("CD") << "CD"
                        << QStringList{"frmCD", "Cash Deposit", "Document No", "TAB_CD", "CD", "Cr", "Dr", "", "Referance "}
                        << false << true << true;
    QTest::newRow("CW") << "CW"
                        << QStringList{"frmCW", "Cash Withdrawals", "Document No", "TAB_CW", "", "Dr", "Cr", "", "Referance "}
                        << false << true << true;
    QTest::newRow("CT") << "CT"
                        << QStringList{"frmCT", "Cash Transfer", "Document No", "TAB_CT", "CT", "Cr", "Dr", "", "Referance "}
                        << false << true << true;
    QTest::newRow("BT") << "BT"
                        << QStringList{"frmBT", "Bank Transfer", "Document No", "TAB_BT", "BT", "Cr", "Dr", "", "Referance "}
                        << false << true << true;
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
    QCOMPARE(k.analysisCode, code);
    QVERIFY(!k.oneLine);
    QVERIFY(k.referenceDateShown);
    // What the contra kinds differ in: no cheques, the bank details, the
    // extension row keyed by the document id (the bank transfer's by an id
    // of its own), the trading columns named NULL.
    const bool contra = QStringList{"CD", "CW", "CT", "BT"}.contains(code);
    QCOMPARE(k.cheques, !contra);
    QCOMPARE(k.bankBoxes, contra);
    QCOMPARE(k.extensionKeyIsDocId, contra && code != u"BT");
    QCOMPARE(k.tradingColumnsNull, contra);
}

void TstVoucherKinds::oneLine_data()
{
    QTest::addColumn<QString>("code");
    // form, caption, number label, detail label, table, custom fields,
    // detail and header signs, cheque, analysis
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("referenceDate");
    QTest::addColumn<int>("chequeNoLength");
    QTest::newRow("RCTS") << "RCTS"
                          << QStringList{"frmRCTS", "Reciept", "Receipt No", "Received From", "TAB_RCTS", "RCTS", "Cr",
                                         "Dr", "IN", "RCT"}
                          << true << 50;
    QTest::newRow("PAYS") << "PAYS"
                          << QStringList{"frmPAYS", "Payment", "Payment No", "Pay To", "TAB_PAYS", "", "Dr", "Cr", "OUT",
                                         "PAY"}
                          << false << 25;
}

// The receipt and payment of one counter-account.
void TstVoucherKinds::oneLine()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    QFETCH(bool, referenceDate);
    QFETCH(int, chequeNoLength);
    const VoucherKind& k = VoucherKinds::get(code);
    QCOMPARE((QStringList{k.formName, k.caption, k.numberLabel, k.detailLabel, k.extensionTable, k.customFieldKey,
                          k.lineSign, k.headerSign, k.chequeDirection, k.analysisCode}),
             texts);
    QVERIFY(k.oneLine);
    QVERIFY(k.keyPreview);
    QVERIFY(!k.maximised);
    QVERIFY(!k.renumberOnDate);
    QCOMPARE(k.referenceDateShown, referenceDate);
    QCOMPARE(k.chequeNoLength, chequeNoLength);
    QCOMPARE(k.narrationFrame, NarrationFrame::HeaderAccount);
    QVERIFY(k.cheques);
    QVERIFY(!k.bankBoxes);
    QVERIFY(!k.extensionKeyIsDocId);
    QVERIFY(k.tradingColumnsNull);
}

void TstVoucherKinds::onlyThese()
{
    QStringList codes;
    for (const VoucherKind& k : VoucherKinds::all()) codes << k.code;
    QCOMPARE(codes, (QStringList{"PAY", "RCT", "CrN", "DrN", "JV", "RCTS", "PAYS", "CD", "CW", "CT", "BT"}));
    // Codes are compared exactly.
    QVERIFY(!VoucherKinds::has(QStringLiteral("pay")));
    QVERIFY(!VoucherKinds::has(QStringLiteral("II")));
    QVERIFY_THROWS_EXCEPTION(OvikException, VoucherKinds::get(QStringLiteral("CRN")));
}

QTEST_MAIN(TstVoucherKinds)
#include "tst_voucherkinds.moc"
