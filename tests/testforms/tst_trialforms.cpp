/*
 * Opens two list windows through the window registry and compares their table cells with text
 * expected from rows the tests insert by SQL. The data functions give items, headers and lines as
 * bar-separated specs, which the add helpers turn into database rows and rowsOf turns back from
 * the grid into the same kind of text. Rows go in before a window is opened, because opening it
 * fills the grid; only a call of Form_Load2 reads again. The helpers share one session, which init
 * creates and cleanup destroys.
 */
#include "DbAdmin.h"
#include "FormKit.h"
#include "RunState.h"
#include "TestFormsFixture.h"
#include "WindowKeys.h"
#include "frmTrans2.h"
#include "frmTry1.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace ovik;

namespace {

// "~" stands for NULL in the tables below.
QVariant value(const QString& s)
{
    // Anything but "~" is passed on as a string, even for ids such as PartyID.
    return s == u"~" ? QVariant() : QVariant(s);
}

// Reads cells by column index, so a hidden column can be compared too, and joins them in the order
// of cols.
QStringList rowsOf(const QTableWidget* g, const QList<int>& cols)
{
    QStringList rows;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c : cols) cells << (g->item(r, c) ? g->item(r, c)->text() : QStringLiteral("<none>"));
        rows << cells.join(u'|');
    }
    return rows;
}

}  // namespace

// The item movement list and the stock-line trial report over the lines of
// a year's documents.
class TstTrialForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init and cleanup around each data row as well, so rows of one data set never
    // share a session.
    void init();
    void cleanup();
    void itemMovements_data();
    void itemMovements();
    void loadedAgain();
    void failedReadKeepsTheRows();
    void reportColumns();
    void stockLines_data();
    void stockLines();

private:
    void addItem(int id, const QString& name) const;
    // "doc|party|price category", "~" for none.
    void addHeader(const QString& spec) const;
    // "doc|line|item|batch|sign|quantity".
    void addLine(const QString& spec) const;
    // Owns the session; the add helpers need it, so they may run only between init and cleanup.
    std::unique_ptr<test::TestFormsSession> s_;
};

void TstTrialForms::init()
{
    s_ = std::make_unique<test::TestFormsSession>();
    // A customer of a price category, as the master dialogs add them.
    s_->c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail')"));
    // Header specs refer to these ids: "5|41|1" is document 5 for Acme at Retail.
    s_->c.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (41, 'C', 'Acme', 'Road')"));
}

void TstTrialForms::cleanup()
{
    // QtTest calls this after a failed test too, so the old session is gone before the next init
    // makes its own.
    s_.reset();
}

void TstTrialForms::addItem(int id, const QString& name) const
{
    s_->c.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, Status) VALUES (?, ?, ?, 'I', 'ACTIVE')"),
               {id, QStringLiteral("C%1").arg(id), name});
}

void TstTrialForms::addHeader(const QString& spec) const
{
    const QStringList p = spec.split(u'|');
    // All headers share one date, so the row order expected in stockLines cannot come from the
    // date.
    s_->c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                              "DocDate, Version, PartyID, DocPrcCatID) VALUES (?, 'II', '', ?, '', '/', ?, 1, ?, ?)"),
               {p[0].toInt(), p[0], QDate(2026, 4, 10), value(p[1]), value(p[2])});
}

void TstTrialForms::addLine(const QString& spec) const
{
    const QStringList p = spec.split(u'|');
    // The narration is made from the item id. stockLines adds no items and expects this text under
    // Item Name.
    s_->c.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                              "InvSign, LocID, Remark) VALUES ('II', ?, ?, ?, ?, ?, ?, 'Nos', 10, ?, 0, '')"),
               {p[0].toInt(), p[1].toInt(), p[2].toInt(), QStringLiteral("Item %1").arg(p[2]), value(p[3]),
                QVariant::fromValue(*Decimal::parse(p[5])), value(p[4])});
}

void TstTrialForms::itemMovements_data()
{
    QTest::addColumn<QStringList>("items");  // "id|name", in the order added
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");   // "name|IOut|IIn"
    QTest::newRow("no items") << QStringList() << QStringList() << QStringList();
    QTest::newRow("an item without lines") << QStringList{"1|Bolt"} << QStringList() << QStringList{"Bolt||"};
    // Only IN and OUT count: 5 goes to IIn, 2 to IOut, and the NIL line's 9 to neither.
    QTest::newRow("in, out and nil") << QStringList{"1|Bolt"}
                                     << QStringList{"5|1|1|~|IN|5", "6|1|1|~|OUT|2", "7|1|1|~|NIL|9"}
                                     << QStringList{"Bolt|2|5"};
    // Nut sums over documents, 4 + 1.5 = 5.5, while Bolt's 8 has a NULL sign and is left out. A
    // side without lines stays empty instead of showing 0.
    QTest::newRow("two items, by id") << QStringList{"2|Nut", "1|Bolt"}
                                      << QStringList{"5|1|1|~|OUT|3", "5|2|2|~|IN|4", "6|1|2|~|IN|1.5", "7|1|2|~|~|8"}
                                      << QStringList{"Bolt|3|", "Nut||5.5"};
}

void TstTrialForms::itemMovements()
{
    QFETCH(QStringList, items);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    // The name is everything after the first bar.
    for (const QString& i : items) addItem(i.section(u'|', 0, 0).toInt(), i.section(u'|', 1));
    for (const QString& l : lines) addLine(l);
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTry1));
    auto* f = test::shownWindow<frmTry1>();
    QVERIFY(f);
    QVERIFY(f->windowTitle().isEmpty());
    QCOMPARE(f->ListVals->columnCount(), 4);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(f->ListVals->horizontalHeaderItem(k)->text(), QStringList({"TabSrNo", "ItemName", "IOut", "IIn"})[k]);
    QVERIFY(f->ListVals->isColumnHidden(0));
    QCOMPARE(rowsOf(f->ListVals, {1, 2, 3}), rows);
    QVERIFY(s_->env.sink().boxes.isEmpty());
}

void TstTrialForms::loadedAgain()
{
    addItem(1, QStringLiteral("Bolt"));
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTry1));
    auto* f = test::shownWindow<frmTry1>();
    QVERIFY(f);
    addItem(2, QStringLiteral("Nut"));
    addLine(QStringLiteral("5|1|2|~|IN|4"));
    f->Form_Load2();
    // Bolt appears once, so the second load replaces the rows instead of adding to them.
    QCOMPARE(rowsOf(f->ListVals, {0, 1, 2, 3}), QStringList({"1|Bolt||", "2|Nut||4"}));
    // Chosen again, the one window comes forward as it is.
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTry1));
    QCOMPARE(test::shownWindow<frmTry1>(), f);
    f->cmdCancel->click();
    QVERIFY(!test::shownWindow<frmTry1>());
}

void TstTrialForms::failedReadKeepsTheRows()
{
    addItem(1, QStringLiteral("Bolt"));
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTry1));
    auto* f = test::shownWindow<frmTry1>();
    QVERIFY(f);
    // The table goes only after the first load has filled the grid, so just the second read fails
    // and there is a row to keep.
    DbAdmin::executeDdl(s_->c, test::dropStatement(s_->c, QStringLiteral("TABLE ColVals")));
    f->Form_Load2();
    QCOMPARE(s_->env.sink().boxes.size(), 1);
    QCOMPARE(s_->env.sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(test::loggedMethods(), QStringList{"frmTry1.Form_Load2"});
    // This holds only if the old rows are not cleared before the read has succeeded.
    QCOMPARE(rowsOf(f->ListVals, {1, 2, 3}), QStringList{"Bolt||"});
    QVERIFY(f->isVisible());
}

void TstTrialForms::reportColumns()
{
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTrans2));
    auto* f = test::shownWindow<frmTrans2>();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Trial Report"));
    const QStringList headers{"Batch", "Item Name", "Stock", "Document Name", "ID", "Qty", "Unit", "Process", "Party"};
    // The 0 belongs to the hidden ID column. Qt reports width 0 for a hidden column, which would
    // not match the heading's width, so the loop skips it.
    const QList<int> widths{75, 200, 50, 75, 0, 75, 50, 75, 175};
    QCOMPARE(f->GR->columnCount(), headers.size());
    for (int k = 0; k < headers.size(); ++k) {
        QCOMPARE(f->GR->horizontalHeaderItem(k)->text(), headers[k]);
        QVERIFY(f->GR->horizontalHeaderItem(k)->textAlignment() & Qt::AlignLeft);
        // As laid out, or as wide as its heading needs.
        if (k != 4) QCOMPARE(f->GR->columnWidth(k), std::max(widths[k], captionWidth(f->GR->horizontalHeader(), k)));
    }
    QVERIFY(f->GR->isColumnHidden(4));
    QCOMPARE(f->GR->rowCount(), 0);
}

void TstTrialForms::stockLines_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QStringList>("rows");  // "Batch|Item Name|Stock|Document Name|Qty|Unit|Process|Party"
    QTest::newRow("no stock lines") << QStringList{"5|41|1"} << QStringList{"5|1|1|B1|NIL|3"} << 4 << QStringList();
    QTest::newRow("NULL and NIL signs not listed")
        << QStringList{"5|41|1"} << QStringList{"5|1|1|B1|~|3", "5|2|1|B1|NIL|3", "5|3|1|B1|OUT|2"} << 4
        << QStringList{"B1|Item 1|OUT|II|2.0000|Nos|Retail|Acme"};
    // Document 9 has no header at all, yet its line is listed, with Process and Party empty.
    QTest::newRow("no header, no party, no category")
        << QStringList{"5|~|~"} << QStringList{"5|1|1|B1|IN|1", "9|1|2|B2|OUT|1"} << 2
        << QStringList{"B1|Item 1|IN|II|1.00|Nos||", "B2|Item 2|OUT|II|1.00|Nos||"};
    QTest::newRow("quantity at the amounts' scale")
        << QStringList{"5|41|1"} << QStringList{"5|1|1|B1|IN|1500"} << 4
        << QStringList{"B1|Item 1|IN|II|1,500.0000|Nos|Retail|Acme"};
    // One order on both backends: no batch first, then by batch, document
    // and line.
    QTest::newRow("by batch, none first, then document and line")
        << QStringList{"5|41|1", "6|41|1", "7|41|1"}
        << QStringList{"7|1|1|B|IN|1", "6|2|2|A|IN|2", "5|1|3|~|OUT|3", "6|1|4|A|IN|4", "5|2|5|A|IN|5"} << 0
        << QStringList{"|Item 3|OUT|II|3|Nos|Retail|Acme", "A|Item 5|IN|II|5|Nos|Retail|Acme",
                       "A|Item 4|IN|II|4|Nos|Retail|Acme", "A|Item 2|IN|II|2|Nos|Retail|Acme",
                       "B|Item 1|IN|II|1|Nos|Retail|Acme"};
}

void TstTrialForms::stockLines()
{
    QFETCH(QStringList, headers);
    QFETCH(QStringList, lines);
    QFETCH(int, scale);
    QFETCH(QStringList, rows);
    for (const QString& h : headers) addHeader(h);
    for (const QString& l : lines) addLine(l);
    // Set before opening, because the quantities are formatted while the grid fills: 1500 at scale
    // 4 shows as "1,500.0000".
    rs().opt.op_var_AmtScale = scale;
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTrans2));
    auto* f = test::shownWindow<frmTrans2>();
    QVERIFY(f);
    QCOMPARE(rowsOf(f->GR, {0, 1, 2, 3, 5, 6, 7, 8}), rows);
    QVERIFY(s_->env.sink().boxes.isEmpty());
    // Without rows there is no item to ask for its alignment. The item id is taken from the name,
    // "Item 3" giving "3".
    if (!rows.isEmpty()) {
        // The hidden column holds the line's item.
        for (int r = 0; r < rows.size(); ++r) QCOMPARE(f->GR->item(r, 4)->text(), f->GR->item(r, 1)->text().section(u' ', 1));
        const Qt::Alignment a[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                   Qt::AlignRight,   Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft};
        // The mask drops vertical flags, so only the horizontal alignment is compared, on the
        // first row.
        for (int k = 0; k < 9; ++k)
            QCOMPARE(Qt::Alignment(f->GR->item(0, k)->textAlignment()) & Qt::AlignHorizontal_Mask, a[k]);
    }
    f->cmdCancel->click();
    QVERIFY(!test::shownWindow<frmTrans2>());
}

// The class is declared in a .cpp file, so its generated moc code has to be included here.
QTEST_MAIN(TstTrialForms)
#include "tst_trialforms.moc"
