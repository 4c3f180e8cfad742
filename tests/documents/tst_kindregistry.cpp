/*
 * Checks the registry of document kinds with the trading, production and voucher families linked
 * into one program. initTestCase() first asks each family's own table; the tests then compare the
 * listed codes, and the facts of a sample of kinds, with fixed expectations. The same sample
 * checks that settings recognises the kinds that take a terms template.
 */
#include "DocumentForm.h"
#include "KindRegistry.h"
#include "ProductionDocument.h"
#include "Terms.h"
#include "TradeDocKind.h"
#include "VoucherKind.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

// The kinds' registry as the program sees it, every family linked in: what
// each family's table registered, and what the browser and settings read.
class TstKindRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void browserKinds();
    void facts_data();
    void facts();
};

void TstKindRegistry::initTestCase()
{
    // A failure here makes Qt Test skip the other tests, which need the families registered.
    QVERIFY(!TradeDocKinds::all().isEmpty());
    QCOMPARE(ProductionKind::of(QStringLiteral("IPR")).code, QStringLiteral("IPR"));
    QVERIFY(!vouchers::VoucherKinds::all().isEmpty());
}

void TstKindRegistry::browserKinds()
{
    // Both lists are sorted because the set of codes matters here, not the order in which they
    // were registered.
    QStringList kinds = DocumentKinds();
    kinds.sort();
    QStringList expected{"CBI", "CBR", "CNBI", "CNBR", "QR",  "QI",  "IR",   "II",   "POI", "POR",
                         "IPR", "IUN", "SJV",  "PPSP", "SPSP", "EII", "RCT", "PAY", "RCTS", "PAYS",
                         "CD",  "CW",  "CT",   "BT",   "JV",   "CrN", "DrN", "SR",  "PR"};
    expected.sort();
    QCOMPARE(kinds, expected);
    // The 29 codes above plus POS and FSP, which facts_data() marks as not listed.
    QCOMPARE(KindRegistry::all().size(), 31);  // with the two variants no type names
    // Codes are case sensitive: CrN is a kind, crn is not.
    QVERIFY(!IsDocumentKind(QStringLiteral("crn")));
    QVERIFY(!KindRegistry::find(QStringLiteral("MS")));
}

void TstKindRegistry::facts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("ownCaption");
    QTest::addColumn<QString>("analysis");
    QTest::addColumn<bool>("listed");
    // The enums go into the table as int, so the columns need no metatype declaration; facts()
    // casts the registry's values the same way.
    const int T = int(KindFamily::Trading), P = int(KindFamily::Production), V = int(KindFamily::Voucher);
    const int C = int(KindLines::Charges), R = int(KindLines::Terms), N = int(KindLines::None);
    QTest::newRow("II") << "II" << T << C << false << "II" << true;
    // The one sample whose analysis code is another kind's: EII is analysed as II.
    QTest::newRow("EII") << "EII" << T << C << false << "II" << true;
    QTest::newRow("QI") << "QI" << T << R << false << "QI" << true;
    QTest::newRow("QR") << "QR" << T << R << false << "QR" << true;
    QTest::newRow("PPSP") << "PPSP" << T << C << true << "PPSP" << true;
    QTest::newRow("POS") << "POS" << T << C << true << "POS" << false;
    QTest::newRow("FSP") << "FSP" << T << C << false << "FSP" << false;
    QTest::newRow("IPR") << "IPR" << P << N << false << "IPR" << true;
    QTest::newRow("SJV") << "SJV" << P << N << false << "SJV" << true;
    QTest::newRow("PAY") << "PAY" << V << N << false << "PAY" << true;
    QTest::newRow("CrN") << "CrN" << V << N << false << "CrN" << true;
}

void TstKindRegistry::facts()
{
    QFETCH(QString, code);
    QFETCH(int, family);
    QFETCH(int, lines);
    QFETCH(bool, ownCaption);
    QFETCH(QString, analysis);
    QFETCH(bool, listed);
    const KindFacts* k = KindRegistry::find(code);
    // An unknown code gives null, so this check has to come before the fields are read.
    QVERIFY(k);
    QCOMPARE(int(k->family), family);
    QCOMPARE(k->form, QStringLiteral("frm") + code);
    QCOMPARE(int(k->lines), lines);
    QCOMPARE(k->ownCaption, ownCaption);
    QCOMPARE(k->analysisCode(), analysis);
    QCOMPARE(k->listed, listed);
    QCOMPARE(IsDocumentKind(code), listed);
    // Settings learns the terms kinds from the registry; blanks around the
    // stored form type do not count.
    QCOMPARE(settings::TakesTermsTemplate(QStringLiteral(" ") + code + QStringLiteral(" ")), lines == int(KindLines::Terms));
}

QTEST_MAIN(TstKindRegistry)
#include "tst_kindregistry.moc"
