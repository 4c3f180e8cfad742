// Charge templates as documents use them: stored rows read into a charge
// grid for a side and computed there by the charge computation; the check a
// row's formula passes at save; a row's save with the rewrites of earlier
// documents.
#include "Charges.h"
#include "Formula.h"
#include "ItemGridModel.h"
#include "ItemGridSettings.h"
#include "MasterSave.h"
#include "TestEnv.h"
#include "Totals.h"
#include "YearTemplate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>
#include <tuple>

using namespace ovik;
using namespace ovik::settings;

namespace {

// "name|type|method|rate|formula|round letter|round value|sales column"; an
// absent sales column is NULL.
ChargeRow parseRow(qint64 tmpl, int srNo, const QString& text)
{
    // Empty parts are kept, so trailing bars matter. "FRT|FREIGHT|FIXED|0||||" gives eight parts
    // and an empty but present sales column, while "A|SUBTOTAL|NONE|0|12.345|D|3" gives seven and
    // leaves the column NULL. One bar more or less in a test row changes which case is tested.
    const QStringList v = text.split(u'|');
    ChargeRow r;
    r.tmplId = tmpl;
    r.srNo = srNo;
    r.name = v.value(0);
    // The caption differs from the name ("VAT" gets "vat"), so a test can tell which of the two
    // landed in a grid cell.
    r.caption = v.value(0).isEmpty() ? QStringLiteral("(no name)") : v.value(0).toLower();
    r.type = v.value(1);
    r.method = v.value(2);
    // The parse result is dereferenced directly, so a rate or round value in a test row must be
    // numeric text; only an empty one is replaced by 0.
    r.rate = *Decimal::parse(v.value(3, QStringLiteral("0")).isEmpty() ? QStringLiteral("0") : v.value(3));
    r.formula = v.value(4);
    r.roundTo = v.value(5);
    r.roundBy = *Decimal::parse(v.value(6).isEmpty() ? QStringLiteral("0") : v.value(6));
    if (v.size() > 7) r.sRegCol = v.value(7);
    // A parsed row has a purchase column whatever its text says; a test that wants it NULL or
    // blank sets that on the result.
    r.pRegCol = QStringLiteral("P col");
    return r;
}

// A row stored as it is, unchecked: as earlier versions and other programs
// may have left it.
void storeRaw(const ChargeRow& r)
{
    // Going past SaveChargeRow lets the compute tests store formulas that the save check refuses,
    // such as [VATRATE] on a NONE row. An absent register column is bound as a null value, which
    // keeps it apart from an empty string.
    cnCompany().execute(
        QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, RowRoundOffTo, "
                       "RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.tmplId, r.srNo, r.name, r.caption, r.type, r.method, QVariant::fromValue(r.rate), r.roundTo,
         QVariant::fromValue(r.roundBy), r.formula, r.sRegCol ? QVariant(*r.sRegCol) : QVariant(QMetaType(QMetaType::QString)),
         r.pRegCol ? QVariant(*r.pRegCol) : QVariant(QMetaType(QMetaType::QString)), r.sAccId, r.pAccId});
}

// A row's place in the list becomes its stored position, counted from 1. Formulas see the rows in
// that order, so reordering a list changes the results.
void storeTemplate(qint64 tmpl, const QStringList& rows)
{
    for (int i = 0; i < rows.size(); ++i) storeRaw(parseRow(tmpl, i + 1, rows[i]));
}

// An invoice's line grid: column 4 "Amount" holding the given amounts.
void itemGrid(ItemGridModel& m, const QStringList& amounts)
{
    m.InitNewGrid();
    m.setCols(4);
    m.setColName(4, QStringLiteral("Amount"));
    m.setColDataType(4, QStringLiteral("AMOUNT"));
    m.setColDataPrecision(4, QStringLiteral("2"));
    for (int r = 1; r <= amounts.size(); ++r) {
        // Row 1 is expected to be there after InitNewGrid, so rows are added from the second
        // amount on.
        if (r > 1) m.AddRow(r);
        m.setTextMatrix(r, 1, QStringLiteral("item%1").arg(r));
        m.setTextMatrix(r, 4, amounts[r - 1]);
    }
}

// A sales invoice's charge grid, as designed.
void chargeGrid(ItemGridModel& m)
{
    // The designed properties are read before the columns are set up, so the column count, types
    // and precision given here are the ones that stand. Column 1 takes the rate and column 2 the
    // amount, both with four decimals.
    m.InitNewGrid();
    m.ReadProperties(ItemGridSettings::designed(QStringLiteral("frmII"), QStringLiteral("IC")));
    m.setCols(2);
    for (int c = 1; c <= 2; ++c) {
        m.setColDataType(c, QStringLiteral("AMOUNT"));
        m.setColDataPrecision(c, QStringLiteral("4"));
    }
}

// The cell text goes through ToDBAmt, so expected lists hold plain numbers such as 1000 or 12.4,
// whatever number of decimals the grid shows. Row 0 holds the headings and is left out.
QStringList amountsOf(const ItemGridModel& g)
{
    QStringList out;
    for (int r = 1; r <= g.Rows(); ++r) out << modData::ToDBAmt(g.TextMatrix(r, 2)).toString();
    return out;
}

}  // namespace

// Qt Test runs init and cleanup around each test function and, for data-driven ones, around each
// data row. Every case therefore starts with its own environment, and template numbers such as 3
// or 7 can be used again without rows of an earlier case in the way.
class TstCharges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void gridFilledForEitherSide();
    void templateReadOnce();
    void loadedTemplatesCompute_data();
    void loadedTemplatesCompute();
    void tokensAsSent();
    void formulaCheck_data();
    void formulaCheck();
    void columnNamesOnceKnown();
    void rowSaveStoresEveryField();
    void rowGoneSavesNothing();
    void rewritesOnlyThatRowOfThatTemplate();
    void rewriteRefusedOrFailingKeepsNothing_data();
    void rewriteRefusedOrFailingKeepsNothing();
    void rewritesWithoutDocumentTables();
    void unsavedTemplateTakesItsRows();

private:
    // Lives from init to cleanup. Its sink collects the message boxes, which the tests count, so
    // the count starts anew with each case.
    std::unique_ptr<test::TestEnv> env_;
    void makeDocumentTables(bool withRegColumn = true);
};

// The environment has to exist before the company is opened, and the company before the script can
// run on it. The column name check is set through a free function and not held by env_, so it is
// cleared separately.
void TstCharges::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    c.executeBatch(YearTemplate::rowsScript());
    setColumnNameCheck({});
}

// Qt Test calls this after a failed comparison too, so the check installed by columnNamesOnceKnown
// can not reach the next test.
void TstCharges::cleanup()
{
    setColumnNameCheck({});
    env_.reset();
}

void TstCharges::makeDocumentTables(bool withRegColumn)
{
    if (withRegColumn) return;  // the year's own
    // A charge table the rewrite cannot write: its register column is missing.
    const DbConn c = cnCompany();
    // The table must be dropped first, since the CREATE below uses the same name. Without
    // RegColName, a rewrite of the register column in DocCharges ends in a database error, which
    // is the failure the "broken" case needs.
    DbAdmin::executeDdl(c, test::dropStatement(c, QStringLiteral("TABLE DocCharges")));
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE DocCharges (DocID int NOT NULL, TmplID int, RowSrNo int NOT NULL, "
                                          "RowType nvarchar(25), RegSign nvarchar(1))"));
}

void TstCharges::gridFilledForEitherSide()
{
    storeRaw(parseRow(11, 1, QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||Goods")));
    ChargeRow vat = parseRow(11, 2, QStringLiteral("VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|N|1|VAT 4%"));
    // The accounts differ by side, and only the purchase column is NULL, so a fill that mixed up
    // the sides would show in the account and in the tag.
    vat.sAccId = 21;
    vat.pAccId = 31;
    vat.pRegCol.reset();
    storeRaw(vat);
    // Position 3 is missing: the row stored as 4 is the third.
    storeRaw(parseRow(11, 4, QStringLiteral("FRT|FREIGHT|FIXED|0||||")));
    // A row of another template, which must not be among the three read for template 11.
    storeRaw(parseRow(12, 1, QStringLiteral("OTHER|SUBTOTAL|NONE|0|1|||")));

    const QList<ChargeRow> rows = ReadChargeRows(cnCompany(), 11);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[2].srNo, 4);
    QVERIFY(!ReadChargeRow(cnCompany(), 11, 3));

    ItemGridModel g;
    chargeGrid(g);
    // Grid rows follow the order of the list, not the stored position: the row stored as 4 lands
    // in grid row 3.
    FillChargeGrid(g, rows, ChargeSide::Sales);
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("Charges"));
    QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("%"));
    QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("Amount"));
    QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("vat"));
    QCOMPARE(modData::ToDBAmt(g.TextMatrix(2, 1)).toString(), QStringLiteral("4"));
    // The cell tags carry what SetICTotal later needs, since it is given the grids and not the
    // stored rows. Column 0 holds the name, column 1 the type and formula around a "#", and column
    // 2 the register column with the round letter and value. VAT with N and 1 gives "VAT 4%#N(1)";
    // GOODS, without a letter, gives "Goods#(0)".
    QCOMPARE(g.CellTag(3, 0), QStringLiteral("FRT"));
    QCOMPARE(g.CellTag(2, 1), QStringLiteral("VAT#[GOODS]*[VATRATE]/100"));
    QCOMPARE(g.CellTag(2, 2), QStringLiteral("VAT 4%#N(1)"));
    QCOMPARE(g.CellTag(1, 2), QStringLiteral("Goods#(0)"));
    QCOMPARE(g.RowData(2), 21);
    // Locks: the first row both; PERCENTAGE the amount; FIXED the rate.
    QCOMPARE(g.CellLock(1, 1), int(ItemGridModel::LockFixed));
    QCOMPARE(g.CellLock(1, 2), int(ItemGridModel::LockFixed));
    QCOMPARE(g.CellLock(2, 1), int(ItemGridModel::LockOpen));
    QCOMPARE(g.CellLock(2, 2), int(ItemGridModel::LockFixed));
    QCOMPARE(g.CellLock(3, 1), int(ItemGridModel::LockFixed));
    QCOMPARE(g.CellLock(3, 2), int(ItemGridModel::LockOpen));

    // The purchase side: its account, and no rounding where its column is NULL.
    FillChargeGrid(g, rows, ChargeSide::Purchase);
    // The same grid is filled a second time: still three rows, so a fill replaces the earlier
    // content and does not add to it.
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.RowData(2), 31);
    // With the purchase column NULL the whole tag is empty, so the stored N and 1 are not passed
    // on for this side.
    QCOMPARE(g.CellTag(2, 2), QString());
    QCOMPARE(g.CellTag(1, 2), QStringLiteral("P col#(0)"));

    // A template without rows leaves one empty row, no charge.
    FillChargeGrid(g, {}, ChargeSide::Sales);
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.CellTag(1, 1), QString());
    // The row left over must also lose the account of the fill before, or an empty row would still
    // point to 31.
    QCOMPARE(g.RowData(1), 0);
}

void TstCharges::templateReadOnce()
{
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc) "
                                       "VALUES (5, 'Local sale', NULL, 3, 0)"));
    storeTemplate(5, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}||"), QStringLiteral("TOTAL|GRANDTOTAL|NONE|0|[GOODS]||")});
    const ChargeTemplate t = ReadChargeTemplate(cnCompany(), 5);
    QVERIFY(t.header);
    QCOMPARE(t.header->name, QStringLiteral("Local sale"));
    // A NULL status is read as absent, not as an empty string.
    QVERIFY(!t.header->status);
    QCOMPARE(t.header->saleRoundOffAcc, 3);
    QCOMPARE(t.rows.size(), 2);
    // Without a header record the header is absent. The rows do not depend on it:
    // loadedTemplatesCompute reads a template that has rows only.
    QVERIFY(!ReadChargeTemplate(cnCompany(), 6).header);
}

void TstCharges::loadedTemplatesCompute_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("amounts");  // after one pass
    QTest::addColumn<int>("errors");
    QTest::addColumn<QStringList>("settled");  // after a second pass; empty: as after one

    const QStringList none;
    // The round value sets the unit: 0 is tens, 1 whole numbers, 2 tenths, 3 hundredths. U goes
    // away from zero, so 12.34 becomes 12.4 and -12.34 becomes -12.4, while 12.3 is already a full
    // tenth and stays.
    QTest::newRow("upwards to tenths") << QStringList{"A|SUBTOTAL|NONE|0|12.34|U|2|R", "B|SUBTOTAL|NONE|0|-12.34|U|2|R",
                                                      "C|SUBTOTAL|NONE|0|12.3|U|2|R"}
                                       << QStringList{"12.4", "-12.4", "12.3"} << 0 << none;
    // Halves go away from zero on both sides: 12.5 gives 13 and -12.5 gives -13. Rounding halves
    // to the even number would give 12.
    QTest::newRow("nearest whole") << QStringList{"A|SUBTOTAL|NONE|0|12.5|N|1|R", "B|SUBTOTAL|NONE|0|-12.5|N|1|R",
                                                  "C|SUBTOTAL|NONE|0|12.49|N|1|R"}
                                   << QStringList{"13", "-13", "12"} << 0 << none;
    // D cuts off: 127 in tens is 120, and 12.345 in hundredths is 12.34.
    QTest::newRow("downwards to tens and to hundredths")
        << QStringList{"A|SUBTOTAL|NONE|0|127|D|0|R", "B|SUBTOTAL|NONE|0|12.345|D|3|R"} << QStringList{"120", "12.34"} << 0 << none;
    QTest::newRow("nearest without a value rounds to tens")
        << QStringList{"A|SUBTOTAL|NONE|0|127|N|0|R"} << QStringList{"130"} << 0 << none;
    // The text has seven parts, so the sales column is NULL and, as on the purchase side in
    // gridFilledForEitherSide, D and 3 have no effect.
    QTest::newRow("no rounding where the register column is NULL")
        << QStringList{"A|SUBTOTAL|NONE|0|12.345|D|3"} << QStringList{"12.345"} << 0 << none;
    QTest::newRow("percentage of the goods")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|||"}
        << QStringList{"1000", "40"} << 0 << none;
    // [VATRATE] is not replaced on a NONE row, so the formula can not be computed and one message
    // box appears. TOTAL would be 1001 on its own but stays 0, because the pass ends at the
    // failing row.
    QTest::newRow("rate token on a NONE row stays and stops the pass")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "VAT|VAT|NONE|4|[GOODS]*[VATRATE]/100|||",
                       "TOTAL|GRANDTOTAL|NONE|0|[GOODS]+1|||"}
        << QStringList{"1000", "0", "0"} << 1 << none;
    QTest::newRow("column name with the wrong case")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{amount}|||"} << QStringList{"0"} << 1 << none;
    // Rows are computed from the top. In the first pass A reads B before B is computed, so 0*2 =
    // 0, and B then becomes 1005. The second pass gives A 1005*2 = 2010.
    QTest::newRow("a row below is read as it was")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "A|SUBTOTAL|NONE|0|[B]*2|||", "B|SUBTOTAL|NONE|0|[GOODS]+5|||"}
        << QStringList{"1000", "0", "1005"} << 0 << QStringList{"1000", "2010", "1005"};
    // T is 1000+100 = 1100; had the later VAT row taken the token, it would be 1050.
    QTest::newRow("two rows of one name: the earlier takes the token")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "VAT|VAT|NONE|0|[GOODS]/10|||", "VAT|VAT|NONE|0|[GOODS]/20|||",
                       "T|GRANDTOTAL|NONE|0|[GOODS]+[VAT]|||"}
        << QStringList{"1000", "100", "50", "1100"} << 0 << none;
    QTest::newRow("a token with the wrong case stops the pass")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "VAT|VAT|NONE|0|[GOODS]/10|||", "T|GRANDTOTAL|NONE|0|[GOODS]+[vat]|||"}
        << QStringList{"1000", "100", "0"} << 1 << none;
    // The rate is sent as the whole number 4, so 4/100 is divided as whole numbers and gives 0,
    // and 0 times the goods stays 0. No message appears, which is why the save check refuses this
    // form.
    QTest::newRow("rate divided first computes 0")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "VAT|VAT|PERCENTAGE|4|[VATRATE]/100*[GOODS]|||"}
        << QStringList{"1000", "0"} << 0 << none;
    QTest::newRow("a row without a name is computed")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "|SUBTOTAL|NONE|0|[GOODS]/4|||"} << QStringList{"1000", "250"} << 0
        << none;
}

void TstCharges::loadedTemplatesCompute()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, amounts);
    QFETCH(int, errors);
    QFETCH(QStringList, settled);
    storeTemplate(7, rows);
    ItemGridModel items;
    itemGrid(items, {QStringLiteral("600"), QStringLiteral("300"), QStringLiteral("100")});
    ItemGridModel charges;
    chargeGrid(charges);
    // The grid is filled from what the database gives back, so a value lost in storing or reading
    // would show in the amounts.
    FillChargeGrid(charges, ReadChargeTemplate(cnCompany(), 7).rows, ChargeSide::Sales);
    modData::SetICTotal(items, charges);
    QCOMPARE(amountsOf(charges), amounts);
    QCOMPARE(env_->sink().boxes.size(), errors);
    // A second pass over the same grid must give the same amounts, unless the case names others in
    // "settled". Cases that raise a message are computed once only.
    if (errors == 0) {
        modData::SetICTotal(items, charges);
        QCOMPARE(amountsOf(charges), settled.isEmpty() ? amounts : settled);
    }
}

void TstCharges::tokensAsSent()
{
    const QList<modData::ChargeTokenRow> rows{{QStringLiteral("GOODS"), Decimal(0), Decimal(1000)},
                                              {QStringLiteral("VAT"), Decimal(4), Decimal()},
                                              {QStringLiteral("HALF"), Decimal(0), *Decimal::parse(QStringLiteral("0.5"))},
                                              {QStringLiteral("ODD"), Decimal(0), *Decimal::parse(QStringLiteral("1234.5"))}};
    // Amounts are written with four decimals and a whole rate without any. Multiplying first keeps
    // the sum decimal: 1000.0000*4/100 is 40.
    QCOMPARE(modData::ChargeFormulaText(QStringLiteral("[GOODS]*[VATRATE]/100"), rows, true), QStringLiteral("(1000.0000)*(4)/100"));
    // With the third argument false the amount tokens are still replaced, but the rate token stays
    // in the text.
    QCOMPARE(modData::ChargeFormulaText(QStringLiteral("[GOODS]*[VATRATE]/100"), rows, false), QStringLiteral("(1000.0000)*[VATRATE]/100"));
    // Amounts below 1 are written without a leading zero, so 0.5 becomes .5000.
    QCOMPARE(modData::ChargeFormulaText(QStringLiteral("[HALF]+[ODD]"), rows, true), QStringLiteral("(.5000)+(1234.5000)"));
    // The fourth argument writes a whole rate with a decimal, 4.0, so a division by 100 no longer
    // drops the fraction.
    QCOMPARE(modData::ChargeFormulaText(QStringLiteral("[VATRATE]"), rows, true, true), QStringLiteral("(4.0)"));
}

void TstCharges::formulaCheck_data()
{
    // The stored rows of the template, then the row saved (at position 3
    // unless its text starts with "@n "), and a part of the refusal ("" passes).
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("refusal");

    // These two rows take positions 1 and 2, which is why a checked row without "@n " is put at 3.
    const QStringList base{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "DISC|DISCOUNT|PERCENTAGE|2|[GOODS]*[DISCRATE]/100|||"};
    QTest::newRow("percentage of the goods") << base << "VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|||" << "";
    QTest::newRow("another row's rate") << base << "VAT|VAT|PERCENTAGE|4|[GOODS]*[DISCRATE]/100.0|||" << "";
    // Only the method differs from the first case, which passes. The refusal names the token, so
    // the user can find it in the formula.
    QTest::newRow("rate token on a NONE row") << base << "VAT|VAT|NONE|4|[GOODS]*[VATRATE]/100|||" << "[VATRATE]";
    QTest::newRow("rate token on a FIXED row") << base << "VAT|VAT|FIXED|4|[GOODS]*[VATRATE]/100|||" << "[VATRATE]";
    // In the first row the rate token is refused even with PERCENTAGE; in the grid both cells of
    // that row are locked as well.
    QTest::newRow("rate token in the first row") << QStringList{} << "@1 VAT|VAT|PERCENTAGE|4|1000*[VATRATE]/100|||" << "[VATRATE]";
    QTest::newRow("no such row") << base << "VAT|VAT|PERCENTAGE|4|[GOOD]*[VATRATE]/100|||" << "[GOOD]";
    QTest::newRow("names keep their case")
        << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "VAT|VAT|NONE|0|[GOODS]/10|||", "VAT|VAT|NONE|0|[GOODS]/20|||"}
        << "@4 T|GRANDTOTAL|NONE|0|[GOODS]+[vat]|||" << "[vat]";
    // 4/100 in whole numbers is 0, so the charge would be 0 without any message. The next case
    // passes because 100.0 makes the division decimal: 0.04 times the goods.
    QTest::newRow("whole rate divided first") << base << "VAT|VAT|PERCENTAGE|4|[VATRATE]/100*[GOODS]|||" << "divides whole numbers";
    QTest::newRow("whole rate over a decimal") << base << "VAT|VAT|PERCENTAGE|4|[VATRATE]/100.0*[GOODS]|||" << "";
    QTest::newRow("syntax") << base << "VAT|VAT|PERCENTAGE|4|[GOODS]*|||" << "can not be computed";
    // [DISC]-[DISC] is 0 for any amount of DISC, so the case does not depend on the values the
    // check puts in for the tokens.
    QTest::newRow("division by zero") << base << "VAT|VAT|PERCENTAGE|4|[GOODS]/([DISC]-[DISC])|||" << "can not be computed";
    QTest::newRow("unknown function") << base << "VAT|VAT|PERCENTAGE|4|NOSUCHFN([GOODS])|||" << "can not be computed";
    QTest::newRow("a column token elsewhere") << base << "VAT|VAT|PERCENTAGE|4|{Amount}*[VATRATE]/100|||" << "{Amount}";
    // No column name check is set here, so {Quantity} passes without being looked up;
    // columnNamesOnceKnown covers the other case.
    QTest::newRow("a column total") << base << "G2|COLUMNTOTAL|NONE|0|{Quantity}|||" << "";
    // A COLUMNTOTAL formula must be one column token and nothing else, neither a sum with it nor a
    // row token as in the next case.
    QTest::newRow("a column total and more") << base << "G2|COLUMNTOTAL|NONE|0|{Quantity}+1|||" << "COLUMNTOTAL";
    QTest::newRow("a column total of a row") << base << "G2|COLUMNTOTAL|NONE|0|[GOODS]|||" << "COLUMNTOTAL";
    // The row being saved stands in for the stored row at its position. Saved at 2 under the name
    // VAT it may use [VATRATE], and the stored name OLD no longer counts, as the next case shows.
    QTest::newRow("its own new name") << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "OLD|VAT|PERCENTAGE|4||||"}
                                      << "@2 VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|||" << "";
    QTest::newRow("its old name is gone") << QStringList{"GOODS|COLUMNTOTAL|NONE|0|{Amount}|||", "OLD|VAT|PERCENTAGE|4||||"}
                                          << "@2 VAT|VAT|PERCENTAGE|4|[GOODS]*[OLDRATE]/100|||" << "[OLDRATE]";
    QTest::newRow("a row not in the template") << base << "@2 DISC|DISCOUNT|PERCENTAGE|2|[NET]*[DISCRATE]/100|||" << "[NET]";
    QTest::newRow("without a name") << base << "|SUBTOTAL|NONE|0|[GOODS]-[DISC]|||" << "";
    QTest::newRow("no formula") << base << "FRT|FREIGHT|FIXED|0||||" << "";
}

void TstCharges::formulaCheck()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, row);
    QFETCH(QString, refusal);
    storeTemplate(3, stored);
    int srNo = 3;
    if (row.startsWith(u'@')) {
        // For "@4 T|GRANDTOTAL" the first blank is at index 2, so the one character after "@"
        // gives position 4 and the row text starts at index 3. Later blanks in the text do no
        // harm.
        srNo = row.mid(1, row.indexOf(u' ') - 1).toInt();
        row = row.mid(row.indexOf(u' ') + 1);
    }
    // The list still holds the stored version of the row when its position is taken, so the check
    // has to tell the two apart by position.
    const QString got = CheckChargeFormula(cnCompany(), parseRow(3, srNo, row), ReadChargeRows(cnCompany(), 3));
    if (refusal.isEmpty()) QCOMPARE(got, QString());
    else QVERIFY2(got.contains(refusal), qPrintable(got));
    // A refusal comes back as text only; the check itself must not show a message box.
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstCharges::columnNamesOnceKnown()
{
    // Stands in for a lookup of real column names. It compares with case, so "Amount" is known and
    // "amount" is not.
    setColumnNameCheck([](const DbConn&, const QString& name) { return name == u"Amount"; });
    const ChargeRow ok = parseRow(3, 1, QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||"));
    QCOMPARE(CheckChargeFormula(cnCompany(), ok, {}), QString());
    const ChargeRow wrong = parseRow(3, 1, QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{amount}|||"));
    QVERIFY(CheckChargeFormula(cnCompany(), wrong, {}).contains(QStringLiteral("{amount}")));
}

void TstCharges::rowSaveStoresEveryField()
{
    ChargeRow r = parseRow(4, 1, QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||"));
    // GOODS is saved first because the formula of the second row refers to it and would be refused
    // otherwise. The flag true adds a row; with false the row must already exist.
    SaveChargeRow(cnCompany(), r, true, {});
    ChargeRow vat = parseRow(4, 2, QStringLiteral("VAT|VAT|PERCENTAGE|12.5|[GOODS]*[VATRATE]/100|N|3|VAT 12.5%"));
    // The apostrophe would end a quoted SQL string, so the caption comes back whole only if the
    // value is handled as data.
    vat.caption = QStringLiteral("O'Brien's VAT");
    vat.sAccId = 8;
    SaveChargeRow(cnCompany(), vat, true, {});
    const auto back = ReadChargeRow(cnCompany(), 4, 2);
    QVERIFY(back);
    QCOMPARE(back->caption, QStringLiteral("O'Brien's VAT"));
    QCOMPARE(back->rate.toString(), QStringLiteral("12.5"));
    QCOMPARE(back->roundTo, QStringLiteral("N"));
    QCOMPARE(back->roundBy.toString(), QStringLiteral("3"));
    QCOMPARE(back->formula, QStringLiteral("[GOODS]*[VATRATE]/100"));
    QCOMPARE(*back->sRegCol, QStringLiteral("VAT 12.5%"));
    QCOMPARE(back->sAccId, 8);

    // A refused formula stores nothing.
    ChargeRow bad = vat;
    bad.srNo = 3;
    // The formula is kept while the method becomes NONE, so its [VATRATE] is now refused.
    bad.method = QStringLiteral("NONE");
    bool refused = false;
    try {
        SaveChargeRow(cnCompany(), bad, true, {});
    } catch (const masters::SaveRefused& e) {
        refused = true;
        // The refusal names the input box it concerns besides giving the text.
        QCOMPARE(e.box, QStringLiteral("txtFormula"));
        QVERIFY(e.text.contains(QStringLiteral("[VATRATE]")));
    }
    // The flag is checked after the try block, as a save that went through would never reach the
    // comparisons in the handler.
    QVERIFY(refused);
    QCOMPARE(CountChargeRows(cnCompany(), 4), 2);
}

void TstCharges::rowGoneSavesNothing()
{
    storeTemplate(4, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||")});
    // The formula is valid, as GOODS is stored, so the only reason left to refuse is that there is
    // no row at position 3 to update.
    ChargeRow r = parseRow(4, 3, QStringLiteral("X|SUBTOTAL|NONE|0|[GOODS]|||"));
    bool refused = false;
    try {
        SaveChargeRow(cnCompany(), r, false, {});
    } catch (const masters::SaveRefused& e) {
        refused = e.text == u"This record no longer exists.";
    }
    QVERIFY(refused);
    QCOMPARE(CountChargeRows(cnCompany(), 4), 1);
}

void TstCharges::rewritesOnlyThatRowOfThatTemplate()
{
    makeDocumentTables();
    storeTemplate(11, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||G"), QStringLiteral("VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|||Old")});
    storeTemplate(12, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||G"), QStringLiteral("VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|||Old")});
    const DbConn c = cnCompany();
    // Template 11: sale 10 and purchase 11; template 12: sale 20.
    for (const auto& [doc, tmpl, side] : QList<std::tuple<int, int, const char*>>{{10, 11, "S"}, {11, 11, "P"}, {20, 12, "S"}}) {
        const QString sign = QString::fromLatin1(side);
        c.execute(QStringLiteral("INSERT INTO TAB_DOCHdr (TabSrNo, DocSName, DocNo, ChargeTmplID) VALUES (?, 'II', ?, ?)"), {doc, doc, tmpl});
        // Each document gets both charge positions with equal values, so only the position tells
        // the row to rewrite from its neighbour.
        for (int pos : {1, 2})
            c.execute(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, RowType, RegColName, RegSign) VALUES (?, ?, ?, 'VAT', 'Old', ?)"),
                      {doc, tmpl, pos, sign});
        // Line, total, round-off and charge postings share the same column and account at first.
        // Positions overlap too: SrNo 2 is used by a line and by a charge, so a rewrite that went
        // by SrNo alone would also change the line.
        auto post = [&](int srNo, const char* type) {
            c.execute(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, Amount, AccID, AccSign, RegColName, RegSign) "
                                     "VALUES ('II', ?, ?, ?, 10, 5, 'Cr', 'Old', ?)"),
                      {doc, srNo, QString::fromLatin1(type), sign});
        };
        post(2, "");    // a line
        post(0, "");    // the grand total
        post(999, "");  // the round-off
        post(2, "V");
        post(1, "V");
    }
    ChargeRow vat = parseRow(11, 2, QStringLiteral("VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|||New"));
    vat.sAccId = 77;
    ChargeRewrites w;
    // Only the two sales rewrites are asked for, so purchase document 11 must keep its old values
    // although it uses the same template.
    w.sRegCol = true;
    w.sAcc = true;
    SaveChargeRow(c, vat, false, w);

    // Returns each result row as its cells joined with "|", so a whole result can be compared at
    // once and an extra row makes the comparison fail.
    auto rows = [&](const QString& sql) {
        QStringList out;
        QSqlQuery q = c.exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    };
    QCOMPARE(rows(QStringLiteral("SELECT DocID, RowSrNo, RegSign FROM DocCharges WHERE RegColName = 'New' ORDER BY DocID, RowSrNo")),
             QStringList{QStringLiteral("10|2|S")});
    // The condition on AccID also finds a posting whose account was changed while its column was
    // not.
    QCOMPARE(rows(QStringLiteral("SELECT DocID, SrNo, ChargeType, RegSign, AccID FROM ACCPST WHERE RegColName = 'New' OR AccID <> 5 "
                                 "ORDER BY DocID, SrNo")),
             QStringList{QStringLiteral("10|2|V|S|77")});
    // Three documents with five postings each make 15; one was rewritten, so 14 must still have
    // both old values.
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE RegColName = 'Old' AND AccID = 5")), QStringList{QStringLiteral("14")});
}

void TstCharges::rewriteRefusedOrFailingKeepsNothing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("sales account") << "sAcc" << "Select account for this Charge.";
    QTest::newRow("purchase account") << "pAcc" << "Select account for this Charge.";
    QTest::newRow("sales column") << "sRegCol" << "Select Sales Register Column for this Charge.";
    QTest::newRow("purchase column") << "pRegCol" << "Select Purchase Register Column for this Charge.";
    // An empty message stands for a failure that is not a refusal: the save must throw an
    // OvikException from the database write.
    QTest::newRow("a failing write") << "broken" << "";
}

void TstCharges::rewriteRefusedOrFailingKeepsNothing()
{
    QFETCH(QString, which);
    QFETCH(QString, message);
    makeDocumentTables(which != u"broken");
    storeTemplate(11, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||G"), QStringLiteral("VAT|VAT|PERCENTAGE|4|[GOODS]*[VATRATE]/100|||Old")});
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_DOCHdr (TabSrNo, DocSName, DocNo, ChargeTmplID) VALUES (10, 'II', '10', 11)"));
    cnCompany().execute(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, Amount, AccID, AccSign, RegColName, RegSign) "
                                       "VALUES ('II', 10, 2, 'V', 40, 5, 'Cr', 'Old', 'S')"));
    // The row is also renamed, with the formula following the new name, so a row stored in spite
    // of the failure would show in its name.
    ChargeRow vat = parseRow(11, 2, QStringLiteral("VAT2|VAT|PERCENTAGE|4|[GOODS]*[VAT2RATE]/100|||New"));
    vat.sAccId = 9;
    vat.pAccId = 9;
    ChargeRewrites w;
    // The comma joins both assignments into one statement, so the condition covers the missing
    // value and the rewrite that needs it. A missing value is refused only in connection with its
    // rewrite.
    if (which == u"sAcc") vat.sAccId = 0, w.sAcc = true;
    if (which == u"pAcc") vat.pAccId = 0, w.pAcc = true;
    if (which == u"sRegCol") vat.sRegCol = QString(), w.sRegCol = true;
    // A single blank counts as no column, just as the empty text does in the sales case.
    if (which == u"pRegCol") vat.pRegCol = QStringLiteral(" "), w.pRegCol = true;
    if (which == u"broken") w.sRegCol = w.sAcc = true;
    bool refused = false, failed = false;
    try {
        SaveChargeRow(cnCompany(), vat, false, w);
    } catch (const masters::SaveRefused& e) {
        refused = true;
        QCOMPARE(e.text, message);
    } catch (const OvikException&) {
        failed = true;
    }
    // Exactly one of the two outcomes is expected, depending on whether the case has a message.
    QCOMPARE(refused, !message.isEmpty());
    QCOMPARE(failed, message.isEmpty());
    // The save is all or nothing: the template row, the register column and the account must all
    // be as before, even when the error comes in the middle of the rewrites.
    QCOMPARE(ReadChargeRow(cnCompany(), 11, 2)->name, QStringLiteral("VAT"));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT RegColName FROM ACCPST WHERE DocID = 10")).toString(), QStringLiteral("Old"));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT AccID FROM ACCPST WHERE DocID = 10")).toInt(), 5);
}

void TstCharges::rewritesWithoutDocumentTables()
{
    // A year made before the document tables has no earlier documents to rewrite.
    const DbConn c = cnCompany();
    DbAdmin::executeDdl(c, test::dropStatement(c, QStringLiteral("VIEW DOCs")));
    DbAdmin::executeDdl(c, test::dropStatement(c, QStringLiteral("TABLE DocCharges")));
    DbAdmin::executeDdl(c, test::dropStatement(c, QStringLiteral("TABLE TAB_DOCHdr")));
    storeTemplate(11, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||G")});
    ChargeRow r = parseRow(11, 1, QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||Goods"));
    r.sAccId = 4;
    ChargeRewrites w;
    // Both rewrites are asked for with a valid column and account, so nothing is refused and the
    // save has to cope with the absent tables.
    w.sRegCol = w.sAcc = true;
    SaveChargeRow(cnCompany(), r, false, w);
    QCOMPARE(*ReadChargeRow(cnCompany(), 11, 1)->sRegCol, QStringLiteral("Goods"));
}

void TstCharges::unsavedTemplateTakesItsRows()
{
    storeTemplate(11, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||")});
    storeTemplate(12, {QStringLiteral("GOODS|COLUMNTOTAL|NONE|0|{Amount}|||"), QStringLiteral("T|GRANDTOTAL|NONE|0|[GOODS]|||")});
    // Only template 11 gets a header. That is what decides in the calls below: its row stays,
    // while both rows of template 12 are removed.
    SaveChargeHeader(cnCompany(), {11, QStringLiteral("Kept"), QStringLiteral("ACTIVE"), 0, 0}, true);
    DiscardUnsavedTemplate(cnCompany(), 11);
    DiscardUnsavedTemplate(cnCompany(), 12);
    QCOMPARE(CountChargeRows(cnCompany(), 11), 1);
    QCOMPARE(CountChargeRows(cnCompany(), 12), 0);
}

// The Q_OBJECT class is declared in this source file, so the moc output has to be included after
// it for the test slots to be found and linked.
QTEST_MAIN(TstCharges)
#include "tst_charges.moc"
