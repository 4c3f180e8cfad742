/*
 * Runs Qt tests against a company database opened once and filled by the year template's row
 * script. Some tests provoke inserts and watch for the database's refusal. Others read the column
 * and list definitions back through the catalogue and put them to use, in an item grid or as
 * queries. All of them share one environment and one connection, so rows left by one test are
 * visible to the next, and the tests clear the tables they are about to fill or have just filled.
 */
#include "Catalogue.h"
#include "ColPropLayout.h"
#include "ItemGridModel.h"
#include "OvikError.h"
#include "PickList.h"
#include "TestEnv.h"
#include "Totals.h"
#include "TradeDocKind.h"
#include "YearTemplate.h"

#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::documents;

// The document tables and rows of a new year, on either backend.
class TstDocTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { env_.reset(); }
    // Qt Test calls this before each test function and again for each data row, so the later
    // checks for an empty box list see just the messages of their own run.
    void init() { env_->sink().clear(); }

    void extensionTables();
    void oneNumberPerType_data();
    void oneNumberPerType();
    void invoiceColumns_data();
    void invoiceColumns();
    void invoiceLists_data();
    void invoiceLists();

private:
    // Turns a refusal into a value a test can compare. Only OvikException counts as one; another
    // exception type passes through and fails the test. When it returns false the statement has
    // taken effect, so an accepted row stays in the table.
    bool raises(const QString& sql, const QVariantList& binds = {})
    {
        try {
            c_.exec(sql, binds);
        } catch (const OvikException&) {
            return true;
        }
        return false;
    }
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstDocTables::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    // The column layouts and list links that the invoice tests look up must be in place before the
    // first test, so the script runs here and not in a single test.
    c_.executeBatch(YearTemplate::rowsScript());
}

// One table per kind with the kind's columns, one row per document.
void TstDocTables::extensionTables()
{
    // The two meter-sale variants keep their rows in the vehicle invoice's table.
    QCOMPARE(TradeDocKinds::all().size(), 20);
    for (const TradeDocKind& k : TradeDocKinds::all()) {
        // Naming the columns makes the statement itself fail if one is missing. The list follows a
        // trailing comma, so a kind without any extension column would give invalid SQL.
        const QString columns =
            QStringLiteral("TABSrNo, DocID, ") + k.stored.extensionColumns.join(QStringLiteral(", "));
        // The condition is false for every row, so nothing is fetched, yet the record still
        // describes the columns.
        QSqlQuery q = c_.exec(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + k.stored.extensionTable +
                              QStringLiteral(" WHERE 1 = 0"));
        // The 2 stands for TABSrNo and DocID, which are selected ahead of the kind's own columns.
        QCOMPARE(q.record().count(), k.stored.extensionColumns.size() + 2);
        // The kind's own columns are left out, so the table has to accept a row that gives none of
        // them.
        const QString insert = QStringLiteral("INSERT INTO ") + k.stored.extensionTable + QStringLiteral(" (TABSrNo, DocID) VALUES (?, ?)");
        c_.exec(insert, {1, 40});
        // Id 2 is new and document 40 is taken, so the repeated DocID is what must be refused. The
        // next check turns this round: document 41 is new and id 1 is taken.
        QVERIFY2(raises(insert, {2, 40}), qPrintable(k.stored.extensionTable + QStringLiteral(": a second row of one document")));
        QVERIFY2(raises(insert, {1, 41}), qPrintable(k.stored.extensionTable + QStringLiteral(": a second row of one id")));
        // With both values new the same statement must pass, which shows that the two refusals
        // came from the repeated values.
        c_.exec(insert, {2, 41});
        // Kinds can share a table, and without this the next kind on the same one would fail at
        // its first insert of (1, 40).
        c_.exec(QStringLiteral("DELETE FROM ") + k.stored.extensionTable);
    }
}

void TstDocTables::oneNumberPerType_data()
{
    QTest::addColumn<QString>("columns");  // of both inserts after TABSrNo, DocSName, DocNo
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    QTest::addColumn<bool>("refused");
    // Starts with a comma because it is appended straight after DocNo in the insert's column list.
    const QString parts = QStringLiteral(", DocNoPrefix, DocNoSuffix");
    QTest::newRow("same prefix, number and suffix")
        << parts << QVariantList{"II", "15", "INV", "/26"} << QVariantList{"II", "15", "INV", "/26"} << true;
    // Here the column defaults decide. Were they NULL, a database that treats NULLs as distinct in
    // a unique index would let the second row in.
    QTest::newRow("no prefix or suffix given") << QString() << QVariantList{"II", "15"} << QVariantList{"II", "15"} << true;
    QTest::newRow("empty prefix and suffix")
        << parts << QVariantList{"II", "15", "", ""} << QVariantList{"II", "15", "", ""} << true;
    QTest::newRow("another suffix")
        << parts << QVariantList{"II", "15", "INV", "/26"} << QVariantList{"II", "15", "INV", "/27"} << false;
    QTest::newRow("another type") << QString() << QVariantList{"II", "15"} << QVariantList{"IR", "15"} << false;
}

// The number index refuses a second document of one type with the same
// number, also where prefix and suffix are empty.
void TstDocTables::oneNumberPerType()
{
    QFETCH(QString, columns);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    QFETCH(bool, refused);
    // Earlier data rows leave II 15 behind, which would make the first insert fail instead of the
    // second.
    c_.exec(QStringLiteral("DELETE FROM TAB_DOCHdr"));
    // One mark for each value after TABSrNo: four values give ", ?, ?, ?, ?", five marks with the
    // leading one. Both inserts use this statement, so first and second must be equally long and
    // match the columns.
    const QString marks = QString(QStringLiteral(", ?")).repeated(static_cast<int>(first.size()));
    const QString insert = QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNo") + columns +
                           QStringLiteral(") VALUES (?") + marks + u')';
    c_.exec(insert, QVariantList{1} + first);
    // The ids 1 and 2 differ, so a refusal does not stem from TABSrNo.
    QCOMPARE(raises(insert, QVariantList{2} + second), refused);
    // Left out, prefix and suffix are empty texts.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE DocNoPrefix IS NULL OR DocNoSuffix IS NULL"))
                 .toInt(),
             0);
}

void TstDocTables::invoiceColumns_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("II") << "II";
    QTest::newRow("IR") << "IR";
}

// The seeded invoice types lay their line grid out, and its amount is
// computed from quantity and rate.
void TstDocTables::invoiceColumns()
{
    QFETCH(QString, type);
    const auto rows = catalogue::colPropRows(c_, type);
    QStringList names;
    for (const auto& r : rows) {
        names << r.name;
        QCOMPARE(r.nullAt, -1);
    }
    // The order matters as much as the names, since the positions below serve both as indexes into
    // rows and as grid columns: Quantity is 3, Rate 5 and Amount 6.
    QCOMPARE(names, (QStringList{"SrNo", "Narration", "Batch", "Quantity", "Unit", "Rate", "Amount", "Remark"}));
    QCOMPARE(rows[3].dataType, QStringLiteral("DECIMAL"));
    QCOMPARE(rows[5].dataType, QStringLiteral("AMOUNT"));
    QCOMPARE(rows[6].dataType, QStringLiteral("AMOUNT"));
    QCOMPARE(rows[6].formula.toString(), QStringLiteral("[Quantity]*[Rate]"));
    QCOMPARE(rows[6].lock, 2);
    for (int i : {0, 1, 2, 3, 4, 5, 7}) QVERIFY(rows[i].formula.isNull());

    ItemGridModel IG;
    IG.InitNewGrid();
    // Carries the formula and the locks from the catalogue rows into the grid, so it has to come
    // before the cells are filled and totalled.
    ColPropLayout::applyLineGrid(IG, rows, 123);
    IG.setTextMatrix(1, 1, QStringLiteral("Soap"));
    IG.setTextMatrix(1, 3, QStringLiteral("2.5"));
    // The grouping comma is deliberate: the rate must be read as 1000, so that 2.5 times 1,000
    // gives 2,500.00 in the Amount cell, which the test itself never sets.
    IG.setTextMatrix(1, 5, QStringLiteral("1,000"));
    modData::SetIGTotal(IG, 0);
    // On an empty list value(0) yields a default box, so building the failure text does no harm
    // when no message was shown.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(IG.TextMatrix(1, 6), QStringLiteral("2,500.00"));
    // A row added after the layout was applied must still take over the Amount column's lock.
    IG.AddRow(2);
    QCOMPARE(IG.CellLock(2, 6), 2);
}

void TstDocTables::invoiceLists_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("party");     // the party the list gives
    QTest::addColumn<QString>("regCol");  // the register column it gives
    QTest::addColumn<QString>("priceCat");
    // The expected values pair with the rows inserted in the test: frmII gets those of party type
    // C and tax type Sales, frmIR those of S and Purchase.
    QTest::newRow("frmII") << "frmII" << "Acme Traders" << "VAT 4%" << "Retail";
    QTest::newRow("frmIR") << "frmIR" << "Bolt Makers" << "Input VAT" << "Wholesale";
}

// Every list the invoice forms open is there and runs, giving the rows of
// its side.
void TstDocTables::invoiceLists()
{
    QFETCH(QString, form);
    QFETCH(QString, party);
    QFETCH(QString, regCol);
    QFETCH(QString, priceCat);
    // Rows already in these tables would show up in the lists, which are compared whole in most
    // checks below.
    for (const char* t : {"TAB_Parties", "TAB_AccMst", "PrcCats", "TAB_Locations", "TaxRegisterCols", "TAB_NarrMst",
                          "TAB_ItemMST", "TAB_Units"})
        c_.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // One party for each side, so a list that ignored the party type would return two rows and
    // fail.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (1, 'C', 'Acme Traders', "
                           "'1 Mill Road'), (2, 'S', 'Bolt Makers', '2 Dock Street')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (1, 'Cash', 'Cash'), "
                           "(2, 'Sales', 'Income')"));
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail'), "
                           "(2, 'S', 1, 'Wholesale')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (1, 'Godown')"));
    c_.exec(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName) VALUES ('Sales', 1, 'VAT 4%'), "
                           "('Purchase', 1, 'Input VAT')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (7, 'Bolt', 'I'), "
                           "(8, 'Freight', 'N')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, BaseUnitName, ConvFactor) VALUES (1, 'Nos', NULL, NULL), "
                           "(2, 'Box', 'Nos', 12)"));
    // Ties item 7 to the unit Nos. Box is based on Nos, so both units are expected for 7, while 8
    // has no item row and gets none.
    c_.exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit) VALUES (1, 7, 'Nos')"));

    // Each list's rows: the key and the display column of each.
    auto listed = [&](const QString& fld, const ListParameter& p) {
        const auto link = catalogue::pickListLink(c_, form, fld);
        // A missing link becomes a readable entry in the failed comparison instead of a read from
        // an empty optional.
        if (!link) return QStringList{QStringLiteral("no list")};
        QSqlQuery q = c_.exec(withParameter(link->query, p));
        // The key is found by column name, but the display column is stored as a position counted
        // from zero.
        const int key = q.record().indexOf(link->pkName);
        const int shown = link->selColNo.toInt();
        QStringList rows;
        while (q.next()) rows << q.value(key).toString() + u'=' + q.value(shown).toString();
        return rows;
    };
    // Acme Traders was inserted as id 1 and Bolt Makers as id 2, so the first letter is enough to
    // pick the expected key.
    QCOMPARE(listed(QStringLiteral("txtPartyName"), QString()),
             QStringList{(party.startsWith(u'A') ? QStringLiteral("1=") : QStringLiteral("2=")) + party});
    QCOMPARE(listed(QStringLiteral("txtHeaderAccount"), modData::DocAccountCondition(QStringLiteral("C;"))),
             QStringList{QStringLiteral("1=Cash")});
    // An empty setting puts no limit on the accounts, whereas "C;" above leaves just Cash and "I;"
    // further down just Sales.
    QCOMPARE(listed(QStringLiteral("txtHeaderAccount"), modData::DocAccountCondition(QString())),
             (QStringList{QStringLiteral("1=Cash"), QStringLiteral("2=Sales")}));
    // Compares the name after the equals sign and leaves the key aside. An empty list gives an
    // empty text here and fails.
    QCOMPARE(listed(QStringLiteral("txtPriceCat"), QString()).value(0).section(u'=', 1), priceCat);
    QCOMPARE(listed(QStringLiteral("txtLocation"), QString()), QStringList{QStringLiteral("1=Godown")});
    QCOMPARE(listed(QStringLiteral("txtEditNarration"), QString()),
             (QStringList{QStringLiteral("7=Bolt"), QStringLiteral("8=Freight")}));
    // For units the name is both key and display text. Box comes first although Nos was inserted
    // first, so the order of the list is checked too.
    QCOMPARE(listed(QStringLiteral("txtEditUnitA"), QStringLiteral("7")),
             (QStringList{QStringLiteral("Box=Box"), QStringLiteral("Nos=Nos")}));
    QCOMPARE(listed(QStringLiteral("txtEditUnitA"), QStringLiteral("8")), QStringList());
    QCOMPARE(listed(QStringLiteral("txtEditAccount"), modData::DocAccountCondition(QStringLiteral("I;"))),
             QStringList{QStringLiteral("2=Sales")});
    QCOMPARE(listed(QStringLiteral("txtEditSRegCol"), QString()), QStringList{QStringLiteral("1=") + regCol});
    QVERIFY(catalogue::pickListLink(c_, form, QStringLiteral("txtChargeTmpl")).has_value());

    // The party's address follows its choice.
    const auto fill = catalogue::fillLink(c_, form, QStringLiteral("txtPartyName"), QStringLiteral("txtPartyName"));
    QVERIFY(fill.has_value());
    QCOMPARE(fill->fldList, QStringLiteral("txtPartyAddress"));
    QCOMPARE(fill->valList, QStringLiteral("BAddress"));
    // Party 1 is of type C, yet the query must find it for frmIR as well, so the address goes by
    // id and not by the form's side.
    QCOMPARE(c_.scalar(withParameter(fill->query, QStringLiteral("1"))).toString(), QStringLiteral("1 Mill Road"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TstDocTables)
#include "tst_doctables.moc"
