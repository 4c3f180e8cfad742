/*
 * Checks the doctypes reader against a company database that init opens and fills with four known
 * types before each test. The rows differ in the points the tests ask about: one is disabled, one
 * carries optional columns, and names sort differently from ids. Most tests compare whole ordered
 * lists, so a change of sort order fails as surely as a missing row. grantedTypes runs once for
 * each row of its data function and adds its own grants on top of the same four types.
 */
#include "CatalogueBuilder.h"
#include "DocTypes.h"
#include "TestEnv.h"

#include <QtTest>

using namespace ovik;

// The reader of the document types.
class TstDocTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rowAsStored();
    void typesOfACategoryByName();
    void categoriesByName();
    void grantedTypes_data();
    void grantedTypes();

private:
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstDocTypes::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    const test::CatalogueBuilder b(c_);
    const QList<QPair<QString, QVariant>> on{{"DocEnable", 1}};
    // The ids go in as 3, 1, 2, 4, an order that matches neither the ids nor the names, so
    // insertion order cannot pass for either sort.
    b.docType({.id = 3, .sname = "SI", .start = QVariant(), .txnType = "II", .name = "Sales", .more = on});
    b.docType({.id = 1, .sname = "EX", .start = QVariant(), .txnType = "II", .formType = "EII", .name = "Excise", .more = on});
    // The disabled type: allTypes must list it, enabledTypes and grantedTypes must not.
    b.docType({.id = 2,
               .sname = "OLD",
               .start = QVariant(),
               .txnType = "PAY",
               .formType = "PAY",
               .name = "Abandoned",
               .more = {{"DocEnable", 0}}});
    b.docType({.id = 4,
               .sname = "SX",
               .start = 7,
               .txnType = "II",
               .name = "Cash sales",
               .more = {{"DocEnable", 1}, {"DocRptID", 12}, {"DocInvSign", "OUT"}, {"DocHAccCode", "B;C;"}}});
}

void TstDocTypes::cleanup()
{
    // The connection is let go before the environment that opened it is destroyed.
    c_ = DbConn();
    env_.reset();
}

void TstDocTypes::rowAsStored()
{
    const auto bare = doctypes::typeBySName(c_, QStringLiteral("ex"));  // names compare as the database does
    QVERIFY(bare);
    QCOMPARE(bare->DocID, 1);
    QCOMPARE(bare->FormType, QStringLiteral("EII"));
    // A NULL start number has to stay apart from a real number, hence the empty optional, while
    // the account left unset reads as plain 0.
    QVERIFY(!bare->DocNoStart);
    QCOMPARE(bare->DocInvSign, QString());
    QCOMPARE(bare->DefAccID, 0);
    QVERIFY(bare->DocEnable);

    const auto full = doctypes::typeById(c_, 4);
    QVERIFY(full);
    QCOMPARE(full->DocSName, QStringLiteral("SX"));
    QCOMPARE(full->DocNoStart, std::optional<qint32>(7));
    QCOMPARE(full->DocRptID, 12);
    QCOMPARE(full->DocHAccCode, QStringLiteral("B;C;"));
    QVERIFY(!doctypes::typeById(c_, 99));
    QVERIFY(!doctypes::typeBySName(c_, QStringLiteral("NONE")));
}

void TstDocTypes::typesOfACategoryByName()
{
    QStringList names;
    for (const doctypes::DocType& t : doctypes::typesOfCategory(c_, QStringLiteral("II"))) names << t.DocName;
    // By name the ids would run 4, 1, 3.
    QCOMPARE(names, QStringList({"Cash sales", "Excise", "Sales"}));
    QVERIFY(doctypes::typesOfCategory(c_, QStringLiteral("JV")).isEmpty());

    QList<qint32> ids;
    for (const doctypes::DocTypeName& t : doctypes::allTypes(c_)) ids << t.DocID;
    // Ids and short names (EX, OLD, SI, SX) sort alike here, so this list does not tell which of
    // the two orders it. The enabled list below goes by full name.
    QCOMPARE(ids, QList<qint32>({1, 2, 3, 4}));
    ids.clear();
    for (const doctypes::DocTypeName& t : doctypes::enabledTypes(c_)) ids << t.DocID;
    QCOMPARE(ids, QList<qint32>({4, 1, 3}));
}

void TstDocTypes::categoriesByName()
{
    c_.executeBatch(QStringLiteral(
        "INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (1, 'PAY', 'Payments', 1, 3);"
        "INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (2, NULL, 'Loose', 0, 4);"
        "INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (3, 'BT', 'Bank Transfers', 1, 5)"));
    QStringList got;
    for (const doctypes::DocCategory& c : doctypes::categoriesByName(c_))
        got << QStringLiteral("%1 %2 %3 %4").arg(c.HeadSrNo).arg(c.SName, c.Name).arg(c.Enable ? c.ImageID : -1);
    QCOMPARE(got, QStringList({"3 BT Bank Transfers 5", "2  Loose -1", "1 PAY Payments 3"}));
}

void TstDocTypes::grantedTypes_data()
{
    QTest::addColumn<QString>("grants");  // DocID=GrantCode for user 5 in module 1
    QTest::addColumn<QString>("listed");
    QTest::newRow("none") << "" << "";
    // One digit other than 0, at whatever place, is enough to list the type; a row holding 000
    // counts as no grant.
    QTest::newRow("edit only") << "3=010" << "SI";
    QTest::newRow("nothing granted") << "3=000" << "";
    QTest::newRow("by name") << "3=100 1=001" << "EX SI";
    QTest::newRow("inactive type") << "2=111" << "";
}

void TstDocTypes::grantedTypes()
{
    QFETCH(QString, grants);
    QFETCH(QString, listed);
    // Without SkipEmptyParts an empty text would give one empty part, and p[1] below would be out
    // of range.
    for (const QString& g : grants.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList p = g.split(u'=');
        c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (5, 1, 4, ?, ?)"),
                {p[0].toInt(), p[1]});
    }
    // Another user's and another module's grants count for nobody here.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (6, 1, 4, 4, '111')"));
    // Both stray grants are for type 4, which none of the data rows grants, so a missing filter on
    // user or module would show up as SX.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (5, 2, 4, 4, '111')"));
    QStringList got;
    for (const doctypes::DocTypeName& t : doctypes::grantedTypes(c_, 5, 1)) got << t.DocSName;
    QCOMPARE(got.join(u' '), listed);
}

QTEST_MAIN(TstDocTypes)
#include "tst_doctypes.moc"
