/*
 * Checks the price matrix model, the SQL behind it and its window. The matrix shows items as
 * groups, with one line per unit and one column per price category of the chosen party type.
 * item() and rate() write the data, while shown() and headers() turn the model into text to
 * compare. The larger tests hold the model's page by page reading against the full result.
 */
#include "Conversions.h"
#include "Decimal.h"
#include "MasterDialogFixture.h"
#include "PriceMatrix.h"
#include "RunState.h"
#include "Transaction.h"
#include "frmPriceMatrix.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using namespace ovik;
using namespace ovik::masters;

class TstPriceMatrix : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void typeWithoutCategories();
    void groupAcrossPages();
    void pagesGiveTheStatementsRows();
    void windowOpensOnCustomers();
    void partyTypeList_data();
    void partyTypeList();
    void openedOnceBroughtForward();

private:
    // Type "I" makes the row an item; "N" makes it a narration, which the matrix has to leave out.
    static void item(qint64 id, const QString& name, const QString& type = QStringLiteral("I"))
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (?, ?, ?)"), {id, name, type});
    }
    // The party type of a rate follows from its category: 1 and 2 belong to customers, 3 to
    // suppliers.
    static void rate(qint64 item, qint64 cat, const QString& unit, const QString& r)
    {
        cnCompany().exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate) VALUES (?, ?, ?, ?)"), {item, cat, unit, r});
    }
    // Each group as "name: unit|rate|rate; …"; rows without a group as "-".
    static QStringList shown(const QAbstractItemModel& m)
    {
        QStringList out;
        for (int g = 0; g < m.rowCount(); ++g) {
            const QModelIndex gi = m.index(g, 0);
            QStringList lines;
            for (int l = 0; l < m.rowCount(gi); ++l) {
                QStringList cells;
                // Starts at 1 because column 0 carries the group's name, which is written once in
                // front of the lines.
                for (int c = 1; c < m.columnCount(); ++c) cells << m.index(l, c, gi).data().toString();
                lines << cells.join(u'|');
            }
            out << (m.rowCount(gi) == 0 ? QStringLiteral("-") : gi.data().toString() + QStringLiteral(": ") + lines.join(QStringLiteral("; ")));
        }
        return out;
    }
    static QStringList headers(const QAbstractItemModel& m)
    {
        QStringList h;
        for (int c = 0; c < m.columnCount(); ++c) h << m.headerData(c, Qt::Horizontal).toString();
        return h;
    }
    MasterDialogFixture f_;
};

void TstPriceMatrix::init()
{
    f_.init();
    // Trade has the lower id but the higher serial number, so a matrix ordered by id would show
    // its columns the wrong way round.
    for (const auto& [id, type, sr, name] : QList<std::tuple<int, QString, int, QString>>{
             {1, "C", 2, "Trade"}, {2, "C", 1, "Retail"}, {3, "S", 1, "Local"}})
        cnCompany().exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (?, ?, ?, ?)"), {id, type, sr, name});
}

void TstPriceMatrix::cleanup()
{
    // open() hands back a window that still exists, so one left over would carry its party type
    // into the next test.
    if (frmPriceMatrix* w = frmPriceMatrix::current()) delete w;
    f_.cleanup();
}

void TstPriceMatrix::rows_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected");
    // An item without rates still gets one line, with a blank unit and zeros.
    QTest::newRow("item without rates") << "bare" << QStringList{"Bolt: |0.0000|0.0000"};
    // Lines are sorted by unit, Box before Pcs, and rates stand as Retail, then Trade. The
    // supplier rate of 99 must not appear.
    QTest::newRow("two units") << "units" << QStringList{"Bolt: Box|1,250.5000|0.0000; Pcs|10.0000|12,34,567.0000"};
    // Box is priced for suppliers alone, yet the customers' matrix lists the unit, with zeros.
    QTest::newRow("unit of another party type only") << "other"
                                                     << QStringList{"Bolt: Box|0.0000|0.0000; Pcs|10.0000|0.0000"};
    QTest::newRow("two items") << "two" << QStringList{"Bolt: Pcs|10.0000|0.0000", "Nut: |0.0000|0.0000"};
    QTest::newRow("narration") << "narration" << QStringList{"Bolt: |0.0000|0.0000"};
    // Without items the model holds three groups that have no lines.
    QTest::newRow("no rows") << "none" << QStringList{"-", "-", "-"};
}

void TstPriceMatrix::rows()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);
    if (setup != QStringLiteral("none")) item(1, QStringLiteral("Bolt"));
    if (setup == QStringLiteral("units")) {
        rate(1, 2, QStringLiteral("Pcs"), QStringLiteral("10"));
        rate(1, 1, QStringLiteral("Pcs"), QStringLiteral("1234567"));
        rate(1, 2, QStringLiteral("Box"), QStringLiteral("1250.5"));
        rate(1, 3, QStringLiteral("Pcs"), QStringLiteral("99"));
    }
    if (setup == QStringLiteral("other")) {
        rate(1, 2, QStringLiteral("Pcs"), QStringLiteral("10"));
        rate(1, 3, QStringLiteral("Box"), QStringLiteral("5"));
    }
    if (setup == QStringLiteral("two")) {
        item(2, QStringLiteral("Nut"));
        rate(1, 2, QStringLiteral("Pcs"), QStringLiteral("10"));
    }
    if (setup == QStringLiteral("narration")) item(2, QStringLiteral("Paid by cheque"), QStringLiteral("N"));
    PriceMatrixModel m;
    // The last argument sets the decimals shown: 4 gives 0.0000 here, 2 gives 0.00 in
    // groupAcrossPages().
    m.load(cnCompany(), QStringLiteral("C"), 4);
    m.fetchAll();
    // Categories in serial order.
    QCOMPARE(headers(m), (QStringList{"", "Unit Name", "Retail", "Trade"}));
    QCOMPARE(shown(m), expected);
    if (m.rowCount(m.index(0, 0)) > 0)
        QCOMPARE(m.index(0, 2, m.index(0, 0)).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    QVERIFY(f_.sink().boxes.isEmpty());
}

void TstPriceMatrix::typeWithoutCategories()
{
    item(1, QStringLiteral("Bolt"));
    PriceMatrixModel m;
    // Type B has no categories, so the two fixed columns are left, and the item keeps its line
    // with a blank unit.
    m.load(cnCompany(), QStringLiteral("B"), 4);
    m.fetchAll();
    QCOMPARE(headers(m), (QStringList{"", "Unit Name"}));
    QCOMPARE(shown(m), QStringList{QStringLiteral("Bolt: ")});
}

void TstPriceMatrix::groupAcrossPages()
{
    const int n = PriceMatrixModel::kPage;
    {
        TransactionScope tx(cnCompany());
        // Zero padding makes the names sort as the ids do, which holds while kPage stays below
        // 10000. Z sorts after them and so falls past the first page.
        for (int i = 1; i <= n; ++i) item(i, QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')));
        item(n + 1, QStringLiteral("Z"));
        for (const char* u : {"U1", "U2", "U3"}) rate(n + 1, 2, QLatin1String(u), QStringLiteral("1"));
        tx.commit();
    }
    PriceMatrixModel m;
    m.load(cnCompany(), QStringLiteral("C"), 2);
    // Only the first page is read at open.
    QCOMPARE(m.rowCount(), n);
    QVERIFY(m.canFetchMore({}));
    m.fetchAll();
    QVERIFY(!m.canFetchMore({}));
    QCOMPARE(m.rowCount(), n + 1);
    QCOMPARE(shown(m).first(), QStringLiteral("A0001: |0.00|0.00"));
    // The three units of Z have to arrive in one group, none lost or split off by the paging.
    QCOMPARE(shown(m).last(), QStringLiteral("Z: U1|1.00|0.00; U2|1.00|0.00; U3|1.00|0.00"));
}

void TstPriceMatrix::pagesGiveTheStatementsRows()
{
    // Three pages of items whose names do not follow their ids, narrations
    // among them, units in one or both party types, none, or in two cases.
    const int n = PriceMatrixModel::kPage * 5 + 100;
    int lines = 0;
    {
        TransactionScope tx(cnCompany());
        for (int i = 1; i <= n; ++i) {
            const bool narration = i % 11 == 0;
            // The multiplication scatters the names: id 1 becomes Item 7919, id 2 Item 5831. As
            // 10007 is prime, no two items share a name while n stays below it.
            item(i, QStringLiteral("Item %1").arg(i * 7919 % 10007), narration ? QStringLiteral("N") : QStringLiteral("I"));
            // Counts the lines the customers' matrix should have. Item 21 has three, for Pcs, Box
            // and Kg; item 25 has one with a blank unit, since multiples of five get no rates.
            if (!narration) lines += i % 5 == 0 ? 1 : 1 + (i % 3 == 0) + (i % 7 == 0);
            if (i % 5 == 0) continue;
            rate(i, 2, QStringLiteral("Pcs"), QString::number(i));
            if (i % 3 == 0) rate(i, 3, QStringLiteral("Box"), QStringLiteral("7.5"));
            if (i % 7 == 0) {
                rate(i, 1, QStringLiteral("Kg"), QStringLiteral("0.25"));
                rate(i, 2, QStringLiteral("Kg"), QStringLiteral("1234567.891"));
            }
        }
        // Another spelling of a unit that item 1 already has must join its Pcs line, so it is not
        // counted in lines: Retail 1 and Trade 3 stand side by side in the last check.
        rate(1, 1, QStringLiteral("PCS"), QStringLiteral("3"));
        tx.commit();
    }
    PriceMatrixModel m;
    m.load(cnCompany(), QStringLiteral("C"), 2);
    m.fetchAll();
    // Units compare as the database groups them, without regard to case.
    QStringList paged;
    for (int g = 0; g < m.rowCount(); ++g) {
        const QModelIndex gi = m.index(g, 0);
        for (int l = 0; l < m.rowCount(gi); ++l) {
            QStringList cells{gi.data().toString()};
            for (int c = 1; c < m.columnCount(); ++c) cells << m.index(l, c, gi).data().toString().toLower();
            paged << cells.join(u'|');
        }
    }
    const QList<PrcCat> cats = PrcCatsOf(cnCompany(), QStringLiteral("C"));
    // Both shapes of the statement read the matrix in one go and have to match the pages line for
    // line, order included.
    for (MatrixShape shape : {MatrixShape::JoinThenGroup, MatrixShape::GroupThenJoin}) {
        QStringList whole;
        QSqlQuery q = cnCompany().exec(PriceMatrixSql(cats, shape));
        while (q.next()) {
            QStringList cells{q.value(1).toString(), q.value(2).toString().toLower()};
            // Rates start at column 3 in the order of cats, and get the same two decimals as the
            // model.
            for (int k = 0; k < cats.size(); ++k) cells << modData::ToScreenAmt(Decimal::fromVariant(q.value(3 + k)), 2);
            whole << cells.join(u'|');
        }
        QCOMPARE(paged, whole);
    }
    // Pages and statements could agree and still both lack a line, so the count made while
    // inserting is checked as well.
    QCOMPARE(paged.size(), lines);
    QVERIFY(paged.contains(QStringLiteral("Item 7919|pcs|1.00|3.00")));
}

void TstPriceMatrix::windowOpensOnCustomers()
{
    item(1, QStringLiteral("Bolt"));
    frmPriceMatrix* w = frmPriceMatrix::open();
    QCOMPARE(w->txtDocType->text(), QStringLiteral("CUSTOMERS"));
    QCOMPARE(w->property("Tag").toString(), QStringLiteral("PriceMatrix"));
    // The window may sit inside a frame, and then it is the frame that is maximized.
    QVERIFY(w->isMaximized() || (w->parentWidget() && w->parentWidget()->isMaximized()));
    // Two fixed columns and the customers' two categories.
    QCOMPARE(w->matrix->columnCount(), 4);
    QVERIFY(w->lstItems->isExpanded(w->matrix->index(0, 0)));
    QVERIFY(w->cmdSave->isHidden());
}

void TstPriceMatrix::partyTypeList_data()
{
    QTest::addColumn<int>("how");  // 0 list key, 1 typed "s", 2 double click
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("defValue");  // the box's own text unless a character was typed
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("columns");
    QTest::newRow("F12, suppliers") << 0 << "SUPPLIERS" << "CUSTOMERS" << "SUPPLIERS" << 3;
    // A typed character opens the list too and is passed on as its default in place of the box's
    // own text.
    QTest::newRow("typed s") << 1 << "SUPPLIERS" << "s" << "SUPPLIERS" << 3;
    // Cancelling keeps the text CUSTOMERS but leaves just the two fixed columns.
    QTest::newRow("double click, cancelled") << 2 << "" << "CUSTOMERS" << "CUSTOMERS" << 2;
}

void TstPriceMatrix::partyTypeList()
{
    QFETCH(int, how);
    QFETCH(QString, picked);
    QFETCH(QString, defValue);
    QFETCH(QString, type);
    QFETCH(int, columns);
    // The list key is a setting; with 123 it has to be F12 that opens the list.
    rs().opt.op_var_ListKey = 123;
    item(1, QStringLiteral("Bolt"));
    frmPriceMatrix* w = frmPriceMatrix::open();
    f_.picker.key = picked.isEmpty() ? QString() : QStringLiteral("2");
    f_.picker.text = picked;
    if (how == 0) QTest::keyClick(w->txtDocType, Qt::Key_F12);
    else if (how == 1) QTest::keyClick(w->txtDocType, Qt::Key_S);
    else QTest::mouseDClick(w->txtDocType, Qt::LeftButton);
    QCOMPARE(f_.picker.requests.size(), 1);
    QCOMPARE(f_.picker.requests.first().strFormName, QStringLiteral("frmPriceMatrix"));
    QCOMPARE(f_.picker.requests.first().strDefValue, defValue);
    QCOMPARE(w->txtDocType->text(), type);
    QCOMPARE(w->matrix->columnCount(), columns);
    // A cancelled list leaves the matrix empty.
    QCOMPARE(w->matrix->rowCount() == 0, picked.isEmpty());
}

void TstPriceMatrix::openedOnceBroughtForward()
{
    frmPriceMatrix* w = frmPriceMatrix::open();
    // The changed text shows that the second open() neither makes a new window nor resets the old
    // one to CUSTOMERS.
    w->txtDocType->setText(QStringLiteral("SUPPLIERS"));
    QCOMPARE(frmPriceMatrix::open(), w);
    QCOMPARE(w->txtDocType->text(), QStringLiteral("SUPPLIERS"));
}

QTEST_MAIN(TstPriceMatrix)
#include "tst_pricematrix.moc"
