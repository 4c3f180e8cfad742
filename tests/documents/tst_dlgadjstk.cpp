#include "AmountSettlement.h"
#include "DocumentFixture.h"
#include "DocumentLoader.h"
#include "DocumentSave.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "LinePicks.h"
#include "RowTexts.h"
#include "RunState.h"
#include "SaveFixture.h"
#include "Settlement.h"
#include "SignedInYear.h"
#include "StockAdjustment.h"
#include "TestEnv.h"
#include "Units.h"
#include "YearTemplate.h"
#include "dlgAdjStk.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
using namespace modData;
namespace forms = ovik::test;

namespace {

// A line as typed: item, quantity, unit, batch.
struct Line {
    int item;
    QString qty, unit, batch;
};

// A trading document over plain models, saved through the save road.
struct Doc : documents::test::PlainDocument<documents::test::NoFields> {
    documents::test::AnswersView view;
    bool loaded = true;

    Doc(const DbConn& c, const QString& type, qint64 id, bool add)
    {
        make(c, type, type, id, add);
        loaded = load(c, id, add, {QStringLiteral("41"), QStringLiteral("Acme Traders")},
                      {QStringLiteral("12"), QStringLiteral("Acme Traders")});
    }
    int col(const char* name) const { return IG.ColPos(QString::fromLatin1(name)); }
    void line(int row, const Line& l)
    {
        while (IG.Rows() < row) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(row, 0, QString::number(row));
        IG.setTextMatrix(row, col("Narration"), l.item == 7 ? QStringLiteral("Bolt") : QStringLiteral("Nut"));
        IG.setCellTag(row, col("Narration"), QString::number(l.item));
        IG.setTextMatrix(row, col("Quantity"), l.qty);
        IG.setTextMatrix(row, col("Unit"), l.unit);
        IG.setTextMatrix(row, col("Batch"), l.batch);
        IG.setTextMatrix(row, col("Rate"), QStringLiteral("1"));
        IG.setRowData(row, 401);
        IG.setCellTag(row, 0, QStringLiteral("Sales"));
        doc->setModified(true);
    }
    void offer(int row) { LinePicks::settlementOffer(*doc, row, QString::number(number.no), QStringLiteral("15/06/2026")); }
    bool save(const DbConn& c) { return DocumentSave::save(*doc, view, c, QStringLiteral("Asha")).ok; }
};

}  // namespace

// Settling invoice lines against open challan lines through "Adjust
// Stock", in a year as New Company makes it with a customer, two items and
// their units added.
class TstDlgAdjStk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void units_data();
    void units();
    void settledSavedAndReopened();
    void eachLineItsOwn();
    void storedLinkKeptOrDropped();
    void challanCutUnderItsLinks_data();
    void challanCutUnderItsLinks();

private:
    // A challan of the customer saved through the save road.
    void challan(qint64 id, const QList<Line>& lines)
    {
        Doc d(c_, QStringLiteral("CBI"), id, true);
        for (int r = 1; r <= lines.size(); ++r) d.line(r, lines[r - 1]);
        QVERIFY(d.save(c_));
    }
    void offer(Doc& d, int row, std::function<void(dlgAdjStk&)> script)
    {
        script_ = std::move(script);
        d.offer(row);
    }
    // The dialog's rows: DocID:SrNo balance/adjusted.
    static QStringList rows(dlgAdjStk& d)
    {
        ItemGridModel& m = d.IG->model();
        QStringList out;
        for (int r = 1; r <= m.Rows(); ++r) {
            auto t = [&](const char* c) { return m.TextMatrix(r, m.ColPos(QString::fromLatin1(c))); };
            if (t("DocSrNo").isEmpty()) continue;
            out << QStringLiteral("%1:%2 %3/%4")
                       .arg(m.CellTag(r, m.ColPos(QStringLiteral("DocNo"))), t("DocSrNo"), t("BalQty"), t("AdjQty"));
        }
        return out;
    }
    static void type(dlgAdjStk& d, int row, const QString& text)
    {
        ItemGridModel& m = d.IG->model();
        m.SetActiveCell(row, m.ColPos(QStringLiteral("AdjQty")));
        m.setEditText(text);
    }
    QStringList links() const
    {
        return forms::rowTexts(c_, QStringLiteral("%1:%2>%3:%4 %5 %6 %7 %8"), "iiiiisds",
                               QStringLiteral("SELECT DocID, DocSrNo, LinkDocID, LinkSrNo, ItemID, Batch, Quantity, Unit "
                                              "FROM DOCLinks ORDER BY DocID, DocSrNo, LinkDocID, LinkSrNo"));
    }
    Decimal settledOf(qint64 doc, int srNo) const
    {
        return Decimal::fromVariant(
                   c_.scalar(QStringLiteral("SELECT BTotAdjQuantity FROM V_DOCAdj WHERE DocID = ? AND SrNo = ?"), {doc, srNo}))
            .round(4);
    }
    QString bal(const char* q) const { return ToScreenAmt(*Decimal::parse(QString::fromLatin1(q)), 2); }

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    std::function<void(dlgAdjStk&)> script_;
    int dialogs_ = 0;
};

void TstDlgAdjStk::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (12, 'Acme Traders', 'Customer'), "
                           "(401, 'Sales A/c', 'Sales Account')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Acme Traders', 0, 12)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID) VALUES "
                           "(7, 'Bolt', 'I', 401), (8, 'Nut', 'I', 401)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, BaseUnitName, ConvFactor) VALUES "
                           "(11, 'PCS', NULL, NULL), (13, 'BOX', 'PCS', 12), (14, 'CTN', 'PKT', 2), "
                           "(15, 'PKT', 'CTN', 3)"));
    forms::startSession(c_, documents::test::kSaveDay);
    script_ = {};
    dialogs_ = 0;
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* a = qobject_cast<dlgAdjStk*>(&d)) {
            ++dialogs_;
            if (auto s = std::exchange(script_, {})) s(*a);
            return d.result();
        }
        return int(QDialog::Rejected);
    });
}

void TstDlgAdjStk::cleanup()
{
    forms::endSession();
    shell::setDialogRunner({});
    installAmountSettlement(nullptr);
    installStockSettlement(nullptr);
    env_.reset();
}

void TstDlgAdjStk::units_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same, case aside") << "KG" << " kg" << "12";
    QTest::newRow("no relation") << "BOX" << "KG" << "0";
    QTest::newRow("empty") << "" << "" << "0";
    QTest::newRow("to its base") << "BOX" << "PCS" << "144";
    QTest::newRow("from its base") << "PCS" << "BOX" << "1";
    QTest::newRow("from its base, a fraction") << "PCS" << "box" << "1";
    QTest::newRow("two relations: the unit's own") << "CTN" << "PKT" << "24";
    QTest::newRow("two relations, the other way") << "PKT" << "CTN" << "36";
}

// The unit rule of the views and queries gives what ConvertQty gives.
void TstDlgAdjStk::units()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    const Decimal q(12);
    const QVariant sql = c_.scalar(QStringLiteral("SELECT ") +
                                       settlement::unitRule(QStringLiteral("Q.q"), QStringLiteral("Q.f"), QStringLiteral("Q.t")) +
                                       QStringLiteral(" FROM (SELECT CAST(? AS decimal(19,4)) AS q, ? AS f, ? AS t) Q"),
                                   {QVariant::fromValue(q), from, to});
    const Decimal got = Decimal::fromVariant(sql).round(4);
    QCOMPARE(got.toString(), expected);
    QCOMPARE(got, masters::ConvertQty(c_, q, from, to, 4));
    if (from == u"PCS") {
        // 5 of the base in its unit: divided, not times a rounded 1/12.
        const QVariant five = c_.scalar(QStringLiteral("SELECT ") +
                                            settlement::unitRule(QStringLiteral("Q.q"), QStringLiteral("Q.f"),
                                                                 QStringLiteral("Q.t")) +
                                            QStringLiteral(" FROM (SELECT CAST(5 AS decimal(19,4)) AS q, ? AS f, ? AS t) Q"),
                                        {from, to});
        QCOMPARE(Decimal::fromVariant(five).round(4), masters::ConvertQty(c_, Decimal(5), from, to, 4));
    }
}

// An invoice line settled against a challan line, saved, opened again:
// the line's link comes first, the challan line shows what is left.
void TstDlgAdjStk::settledSavedAndReopened()
{
    challan(21, {{7, "10", "PCS", "O'Brien"}, {7, "5", "PCS", "O'Brien "}, {8, "4", "PCS", ""}});
    QVERIFY(Allow_dlgAdjStk(c_, QStringLiteral("CBI"), 41, 7, QStringLiteral(" O'Brien"), QStringLiteral("PCS")));
    QVERIFY(!Allow_dlgAdjStk(c_, QStringLiteral("CBI"), 41, 7, QStringLiteral("Other"), QStringLiteral("PCS")));
    QVERIFY(!Allow_dlgAdjStk(c_, QStringLiteral("POR"), 41, 7, QStringLiteral("O'Brien"), QStringLiteral("PCS")));

    Doc inv(c_, QStringLiteral("II"), 31, true);
    inv.line(1, {7, "8", "PCS", "O'Brien"});
    offer(inv, 1, [&](dlgAdjStk& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Adjust Stock"));
        QCOMPARE(d.strAdjType, QStringLiteral("CBI"));
        QCOMPARE(d.iPartyID, 41);
        QCOMPARE(rows(d), (QStringList{"21:1 " + bal("10") + "/", "21:2 " + bal("5") + "/"}));
        // Above the balance, and below 0: 0.
        type(d, 2, QStringLiteral("6"));
        QCOMPARE(d.IG->model().TextMatrix(2, d.IG->model().ColPos(QStringLiteral("AdjQty"))), bal("0"));
        type(d, 2, QStringLiteral("-1"));
        QCOMPARE(d.IG->model().TextMatrix(2, d.IG->model().ColPos(QStringLiteral("AdjQty"))), bal("0"));
        type(d, 1, QStringLiteral("9"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(env_->sink().texts(),
                 QStringList{"The Total Adjusted Quantity can not be greater than the Item Quantity."});
        type(d, 1, QStringLiteral("8"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QCOMPARE(dialogs_, 1);
    QVERIFY(links().isEmpty());
    QVERIFY(inv.save(c_));
    QCOMPARE(links(), QStringList{"31:1>21:1 7 O'Brien 8 PCS"});
    QCOMPARE(settledOf(21, 1), Decimal(8));

    Doc again(c_, QStringLiteral("II"), 31, false);
    QVERIFY(again.loaded);
    offer(again, 1, [&](dlgAdjStk& d) {
        QCOMPARE(rows(d), (QStringList{"21:1 " + bal("0") + "/" + bal("8"), "21:1 " + bal("2") + "/",
                                       "21:2 " + bal("5") + "/"}));
        QCOMPARE(d.txtTotalQty->text(), ToScreenAmt(Decimal(8), 4));
        // Adjust without a change keeps the link.
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QVERIFY(again.save(c_));
    QCOMPARE(links(), QStringList{"31:1>21:1 7 O'Brien 8 PCS"});
}

// Two lines of one item and batch, each adjusted: each holds its own
// links, and the second sees what the first holds pending. Deleting the
// first then moves the second's links with it.
void TstDlgAdjStk::eachLineItsOwn()
{
    challan(21, {{7, "10", "PCS", "A"}, {7, "5", "PCS", "A"}});
    Doc inv(c_, QStringLiteral("II"), 31, true);
    inv.line(1, {7, "6", "PCS", "A"});
    inv.line(2, {7, "9", "PCS", "A"});
    offer(inv, 1, [&](dlgAdjStk& d) {
        type(d, 1, QStringLiteral("6"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    offer(inv, 2, [&](dlgAdjStk& d) {
        QCOMPARE(rows(d), (QStringList{"21:1 " + bal("4") + "/", "21:2 " + bal("5") + "/"}));
        type(d, 1, QStringLiteral("4"));
        type(d, 2, QStringLiteral("5"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    QVERIFY(inv.save(c_));
    QCOMPARE(links(), (QStringList{"31:1>21:1 7 A 6 PCS", "31:2>21:1 7 A 4 PCS", "31:2>21:2 7 A 5 PCS"}));

    Doc again(c_, QStringLiteral("II"), 31, false);
    offer(again, 2, [&](dlgAdjStk& d) {
        QCOMPARE(rows(d), (QStringList{"21:1 " + bal("0") + "/" + bal("4"), "21:2 " + bal("0") + "/" + bal("5")}));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    again.IG.DelRow(1);
    again.doc->setModified(true);
    QVERIFY(again.save(c_));
    QCOMPARE(links(), (QStringList{"31:1>21:1 7 A 4 PCS", "31:1>21:2 7 A 5 PCS"}));
}

// A stored link in a unit the line's unit has no relation with shows 0:
// left untouched it stays as stored; set to 0 it goes.
void TstDlgAdjStk::storedLinkKeptOrDropped()
{
    challan(21, {{8, "4", "KG", ""}});
    Doc inv(c_, QStringLiteral("II"), 31, true);
    inv.line(1, {8, "3", "KG", ""});
    offer(inv, 1, [&](dlgAdjStk& d) {
        type(d, 1, QStringLiteral("3"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    QVERIFY(inv.save(c_));
    const QStringList stored{"31:1>21:1 8  3 KG"};
    QCOMPARE(links(), stored);

    for (const bool drop : {false, true}) {
        Doc again(c_, QStringLiteral("II"), 31, false);
        again.IG.setTextMatrix(1, again.col("Unit"), QStringLiteral("PCS"));
        again.doc->setModified(true);
        offer(again, 1, [&](dlgAdjStk& d) {
            QCOMPARE(rows(d).value(0), "21:1 " + bal("0") + "/" + bal("0"));
            if (drop) type(d, 1, QStringLiteral("0"));
            QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QVERIFY(again.save(c_));
        QCOMPARE(links(), drop ? QStringList{} : stored);
    }
}

void TstDlgAdjStk::challanCutUnderItsLinks_data()
{
    QTest::addColumn<QString>("edit");     // what is done to the challan
    QTest::addColumn<QString>("refusal");  // "" : saved
    QTest::addColumn<QString>("after");    // the invoice's link after
    const QString line2 = QStringLiteral("The quantity of line 2 is already adjusted (%1) by other documents.");
    QTest::newRow("cut to 3") << "qty 3" << line2 << "31:1>21:2 7  8 PCS";
    QTest::newRow("cut to what is settled") << "qty 8" << "" << "31:1>21:2 7  8 PCS";
    QTest::newRow("another item") << "item" << line2 << "31:1>21:2 7  8 PCS";
    QTest::newRow("the settled line taken out") << "delete 2" << line2 << "31:1>21:2 7  8 PCS";
    // The links follow the line to its new number.
    QTest::newRow("the line above taken out") << "delete 1" << "" << "31:1>21:1 7  8 PCS";
}

// A challan line of 10 with 8 settled by an invoice: the challan cannot be
// saved under what the invoice settles of it.
void TstDlgAdjStk::challanCutUnderItsLinks()
{
    QFETCH(QString, edit);
    QFETCH(QString, refusal);
    QFETCH(QString, after);
    challan(21, {{8, "5", "PCS", ""}, {7, "10", "PCS", ""}});
    Doc inv(c_, QStringLiteral("II"), 31, true);
    inv.line(1, {7, "8", "PCS", ""});
    offer(inv, 1, [&](dlgAdjStk& d) {
        type(d, 1, QStringLiteral("8"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    QVERIFY(inv.save(c_));

    Doc ch(c_, QStringLiteral("CBI"), 21, false);
    QVERIFY(ch.loaded);
    if (edit == u"qty 3") ch.IG.setTextMatrix(2, ch.col("Quantity"), QStringLiteral("3"));
    else if (edit == u"qty 8") ch.IG.setTextMatrix(2, ch.col("Quantity"), QStringLiteral("8"));
    else if (edit == u"item") ch.IG.setCellTag(2, ch.col("Narration"), QStringLiteral("8"));
    else ch.IG.DelRow(edit.right(1).toInt());
    ch.doc->setModified(true);
    env_->sink().clear();
    const QStringList lines = ovik::test::queryRows(QStringLiteral("SELECT * FROM ColVals ORDER BY DocID, SrNo"));
    QCOMPARE(ch.save(c_), refusal.isEmpty());
    QCOMPARE(links(), QStringList{after});
    if (refusal.isEmpty()) {
        QVERIFY(env_->sink().boxes.isEmpty());
        return;
    }
    QCOMPARE(env_->sink().texts(), QStringList{refusal.arg(ToScreenAmt(Decimal(8), rs().opt.op_var_QtyScale))});
    QCOMPARE(ovik::test::queryRows(QStringLiteral("SELECT * FROM ColVals ORDER BY DocID, SrNo")), lines);
}

QTEST_MAIN(TstDlgAdjStk)
#include "tst_dlgadjstk.moc"
