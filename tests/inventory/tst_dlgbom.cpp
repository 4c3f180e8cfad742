/*
 * Drives the two-grid bill dialog without a user and checks what it leaves in the bill, line, rate
 * and id-reservation tables. A test hands its step to open(), which parks it in step_ and opens
 * the window by key; the dialog runner installed by init() takes the step out, runs it on the
 * dialog and cancels a dialog the step did not get accepted. Checks follow once open() has
 * returned, on strings the step collected and on rows read back. The year fixture holds the
 * database, messages and picker, so it has to be open before a test adds items, bills or lines.
 */
#include "BomFixture.h"
#include "BomStore.h"
#include "Inventory.h"
#include "ItemGrid.h"
#include "Masters.h"
#include "PickBox.h"
#include "Session.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "dlgBOM.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::inventory;

// The two-grid bill dialog over a year made from the template, opened by
// its key as a bill list would open it.
class TstDlgBom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void linesAtTheirGridPositions();
    void savedLinesKeepTheirRates();
    void copyIntoFilledGrids();
    void finishedItemConsumed();
    void lineRemovedMeanwhileIsWrittenAnew();

private:
    static DbConn c() { return cnCompany(); }
    static int count(const QString& sql) { return bomfix::count(sql); }
    static QStringList rows(const QString& sql) { return bomfix::rows(sql); }
    // Column 1 carries two things: the item's id in the cell tag and its name in the text. The
    // other columns are found by name, so their order in the grid may change.
    static void put(ItemGrid* g, int row, qint64 item, const QString& quantity, const QString& rate)
    {
        g->setCellTag(row, 1, QString::number(item));
        g->setTextMatrix(row, 1, QStringLiteral("Item %1").arg(item));
        g->setTextMatrix(row, g->ColPos(QStringLiteral("Quantity")), quantity);
        g->setTextMatrix(row, g->ColPos(QStringLiteral("Unit")), QStringLiteral("Kg"));
        g->setTextMatrix(row, g->ColPos(QStringLiteral("Rate")), rate);
    }
    // The header of a bill "Soap" making one of item 10.
    static void soapHeader(dlgBOM& d)
    {
        d.txtName->setText(QStringLiteral("Soap"));
        d.txtItem->setTag(QStringLiteral("10"));
        d.txtItem->setText(QStringLiteral("Item 10"));
        d.txtQuantity->setText(QStringLiteral("1"));
    }
    static void line(qint64 id, qint64 bomId, qint64 itemId, const QString& sign, const QString& rate = {})
    {
        bomfix::line(id, bomId, itemId, sign, QStringLiteral("Kg"), rate);
    }
    // Opens the dialog for bill id and runs step in it.
    void open(qint64 id, bool add, const std::function<void(dlgBOM&)>& step)
    {
        // Set before the window opens, because the runner runs the step inside the open() call
        // below.
        step_ = step;
        QVERIFY(shell::WindowRegistry::instance().open(keys::dlgBOM, {{QStringLiteral("strMSTSrNo"), id}, {QStringLiteral("flgAdd"), add}}));
        // The runner empties step_ when it takes the step, so an empty one proves the dialog was
        // really reached.
        QVERIFY(!step_);
    }
    QStringList messages() const { return year_.messages(); }

    std::function<void(dlgBOM&)> step_;
    bomfix::Year year_;
    // Bound to a member of year_, so year_ has to stay declared above it.
    test::ScriptedPicker& picker_ = year_.picker;
};

void TstDlgBom::init()
{
    year_.open(10);
    shell::setDialogRunner([this](QDialog& d) {
        // The cast is unchecked: a test here may open no other kind of dialog through the runner.
        auto& b = static_cast<dlgBOM&>(d);
        // Taken out before it runs, so a second dialog opened meanwhile would not run the same
        // step again.
        const auto step = std::exchange(step_, {});
        if (step) step(b);
        // A refused save leaves the dialog unaccepted; finishedItemConsumed() ends this way and
        // still expects IDRESERVE to be empty.
        if (b.result() != QDialog::Accepted) b.cmdCancel->click();
        return b.result();
    });
    const DbConn conn = c();
    conn.execute(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'B', 1, 'Mixing')"));
    for (int i = 10; i <= 14; ++i) bomfix::item(i, QStringLiteral("Item %1").arg(i));
}

void TstDlgBom::cleanup()
{
    year_.close();
}

void TstDlgBom::linesAtTheirGridPositions()
{
    // Lines a bill given up left under the id go.
    line(1, 1, 14, kInvOut);
    QStringList shown;
    open(1, true, [&](dlgBOM& d) {
        shown << QString::number(d.IGC->Rows()) << QString::number(d.IGP->Rows()) << d.txtStatus->text();
        soapHeader(d);
        put(d.IGC, 1, 11, QStringLiteral("2"), QStringLiteral("5"));
        put(d.IGC, 3, 12, QStringLiteral("1.5"), QStringLiteral("3"));
        put(d.IGP, 2, 13, QStringLiteral("1"), QStringLiteral("4"));
        // A row without an item is no line.
        d.IGP->setTextMatrix(4, d.IGP->ColPos(QStringLiteral("Rate")), QStringLiteral("9"));
        // Called directly because click() on a button does not move the focus, and the totals are
        // wanted before saving.
        d.cmdSave_GotFocus();
        shown << d.txtIGC->text() << d.txtIGP->text();
        d.cmdSave->click();
    });
    QCOMPARE(messages(), QStringList{});
    // The totals are quantity times rate: 2 x 5 + 1.5 x 3 = 14.5 consumed and 1 x 4 = 4 produced.
    // The rate of 9 in the row without an item adds nothing.
    QCOMPARE(shown, (QStringList{"11", "11", "ACTIVE", "14.5000", "4.0000"}));
    // DetSrNo is the grid row, so the gap at row 2 survives the save. Item 14, left over under the
    // id, is gone.
    QCOMPARE(rows(QStringLiteral("SELECT InvSign, DetSrNo, ItemID, Quantity, Rate FROM TAB_BOMDET ORDER BY InvSign DESC, DetSrNo")),
             (QStringList{"OUT|1|11|2|5", "OUT|3|12|1.5|3", "IN|2|13|1|4"}));
    QCOMPARE(rows(QStringLiteral("SELECT BOMName, Version FROM TAB_BOMMST")), QStringList{"Soap|1"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

void TstDlgBom::savedLinesKeepTheirRates()
{
    bomfix::bill(1, QStringLiteral("Soap"), 10);
    line(5, 1, 11, kInvOut, QStringLiteral("10.40"));
    line(6, 1, 12, kInvOut, QStringLiteral("7"));
    line(7, 1, 13, kInvIn, QStringLiteral("2"));
    QStringList shown;
    open(1, false, [&](dlgBOM& d) {
        for (int r = 1; r <= 2; ++r) shown << d.IGC->TextMatrix(r, 1) + u'|' + d.IGC->TextMatrix(r, d.IGC->ColPos(QStringLiteral("Quantity")));
        shown << d.IGP->TextMatrix(1, 1);
        // The first line changed, the second taken out, one added.
        d.IGC->setTextMatrix(1, d.IGC->ColPos(QStringLiteral("Quantity")), QStringLiteral("4"));
        d.IGC->DelRow(2);
        // Written to row 3 after the deletion, so the saved positions are 1 and 3.
        put(d.IGC, 3, 14, QStringLiteral("1"), QStringLiteral("1"));
        d.cmdSave->click();
    });
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(shown, (QStringList{"Item 11|1.0000", "Item 12|1.0000", "Item 13"}));
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, InvSign, DetSrNo, ItemID, Quantity FROM TAB_BOMDET ORDER BY TabSrNo")),
             (QStringList{"5|OUT|1|11|4", "7|IN|1|13|1", "8|OUT|3|14|1"}));
    QCOMPARE(rows(QStringLiteral("SELECT BOMDetID, Rate FROM TAB_BOMDetRates ORDER BY BOMDetID")), (QStringList{"5|10.4", "7|2"}));
    // The bill editor values the kept line from its rates still.
    QCOMPARE(BomTotal(ReadBomLines(c(), 1)).toString(), QStringLiteral("8.4"));
    QCOMPARE(rows(QStringLiteral("SELECT Version FROM TAB_BOMMST")), QStringList{"2"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

void TstDlgBom::copyIntoFilledGrids()
{
    bomfix::bill(2, QStringLiteral("Other"), 10);
    line(1, 2, 11, kInvOut, QStringLiteral("3"));
    line(2, 2, 12, kInvOut);
    QStringList shown;
    open(3, true, [&](dlgBOM& d) {
        put(d.IGC, 1, 14, QStringLiteral("9"), QStringLiteral("1"));
        picker_.key = QStringLiteral("2");
        picker_.text = QStringLiteral("Other");
        // F12 in the name box asks the picker, which answers with bill 2. Its two lines take rows
        // 1 and 2, and the line typed at row 1 turns up at row 3.
        QTest::keyClick(d.txtName, Qt::Key_F12);
        for (int r = 1; r <= 3; ++r) shown << d.IGC->TextMatrix(r, 1);
        shown << d.txtName->text() << d.txtItem->Tag();
        // The copy brought the name "Other" along, which bill 2 holds, so this save is refused and
        // the dialog stays open for a new name.
        d.cmdSave->click();
        shown << messages();
        d.txtName->setText(QStringLiteral("Copy"));
        d.cmdSave->click();
    });
    QCOMPARE(shown, (QStringList{"Item 11", "Item 12", "Item 14", "Other", "10", "This Item already exists."}));
    QCOMPARE(rows(QStringLiteral("SELECT BOMID, DetSrNo, ItemID FROM TAB_BOMDET ORDER BY BOMID, DetSrNo")),
             (QStringList{"2|1|11", "2|2|12", "3|1|11", "3|2|12", "3|3|14"}));
    // The copied bill keeps its own lines and rates.
    QCOMPARE(rows(QStringLiteral("SELECT BOMDetID FROM TAB_BOMDetRates")), QStringList{"1"});
    QCOMPARE(rows(QStringLiteral("SELECT TabSrNo, BOMName FROM TAB_BOMMST ORDER BY TabSrNo")), (QStringList{"2|Other", "3|Copy"}));
}

void TstDlgBom::finishedItemConsumed()
{
    open(1, true, [&](dlgBOM& d) {
        soapHeader(d);
        put(d.IGC, 1, 11, QStringLiteral("1"), QStringLiteral("1"));
        put(d.IGC, 2, 10, QStringLiteral("1"), QStringLiteral("1"));
        // Its by-product is no cycle, its consumption is.
        put(d.IGP, 1, 10, QStringLiteral("1"), QStringLiteral("1"));
        d.cmdSave->click();
    });
    QCOMPARE(messages(), QStringList{"A Bill of Material can not contain its own item."});
    // Counts can not be negative, so a sum of 0 means that neither a header nor a line was
    // written.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMMST")) + count(QStringLiteral("SELECT COUNT(*) FROM TAB_BOMDET")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

void TstDlgBom::lineRemovedMeanwhileIsWrittenAnew()
{
    bomfix::bill(1, QStringLiteral("Soap"), 10);
    line(5, 1, 11, kInvOut);
    line(6, 1, 12, kInvOut);
    open(1, false, [&](dlgBOM& d) {
        // Another user's bill editor takes a line out while this one is open.
        DeleteBomLine(c(), 5);
        put(d.IGC, 3, 14, QStringLiteral("1"), QStringLiteral("1"));
        d.cmdSave->click();
    });
    QCOMPARE(messages(), QStringList{});
    QCOMPARE(rows(QStringLiteral("SELECT DetSrNo, ItemID FROM TAB_BOMDET ORDER BY DetSrNo")), (QStringList{"1|11", "2|12", "3|14"}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

QTEST_MAIN(TstDlgBom)
#include "tst_dlgbom.moc"
