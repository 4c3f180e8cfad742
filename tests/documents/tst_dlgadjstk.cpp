/*
 * Drives the stock adjustment dialog and the document save against a real company database set up
 * anew for each test. A test builds a document in a plain grid, offers one of its rows for
 * settlement, and a script plays the user in the dialog that opens. What the dialog accepts stays
 * pending until the document is saved, and only then do rows appear in DOCLinks, which the tests
 * read back as text. The same links are then looked at from the challan's side: what is left of
 * its lines, and which edits to a settled line the save refuses.
 */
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
#include "Transaction.h"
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
    // The id in TAB_NarrMst: 7 or 8, the two items init() adds.
    int item;
    QString qty, unit, batch;
};

// A trading document over plain models, saved through the save road.
struct Doc : documents::test::PlainDocument<documents::test::NoFields> {
    documents::test::AnswersView view;
    // Outcome of the load, kept because a constructor cannot return it; tests that reopen a
    // document check it first.
    bool loaded = true;

    Doc(const DbConn& c, const QString& type, qint64 id, bool add)
    {
        make(c, type, type, id, add);
        // The pairs name the customer by party id 41 and by account id 12, so they have to match
        // the rows init() inserts.
        loaded = load(c, id, add, {QStringLiteral("41"), QStringLiteral("Acme Traders")},
                      {QStringLiteral("12"), QStringLiteral("Acme Traders")});
    }
    int col(const char* name) const { return IG.ColPos(QString::fromLatin1(name)); }
    // Fills one grid row as if it had been typed, adding rows until it exists, so a document can
    // also be extended past its stored lines. Rows are numbered from 1.
    void line(int row, const Line& l)
    {
        while (IG.Rows() < row) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(row, 0, QString::number(row));
        // Only item 7 gets its own name here; any other id is shown as the second item, so a third
        // item would need a name of its own.
        IG.setTextMatrix(row, col("Narration"), l.item == 7 ? QStringLiteral("Bolt") : QStringLiteral("Nut"));
        // The item id travels in the cell's tag, while the text is only its name. Tests that
        // change the item of a line change this tag alone.
        IG.setCellTag(row, col("Narration"), QString::number(l.item));
        IG.setTextMatrix(row, col("Quantity"), l.qty);
        IG.setTextMatrix(row, col("Unit"), l.unit);
        IG.setTextMatrix(row, col("Batch"), l.batch);
        IG.setTextMatrix(row, col("Rate"), QStringLiteral("1"));
        // 401 is the sales account init() creates and gives both items.
        IG.setRowData(row, 401);
        IG.setCellTag(row, 0, QStringLiteral("Sales"));
        doc->setModified(true);
    }
    // Offers the row for settlement under the document's own number, with a fixed date. The dialog
    // this opens is handled by the runner set in init().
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
    void pendingBalances_data();
    void pendingBalances();

private:
    // A challan of the customer saved through the save road.
    void challan(qint64 id, const QList<Line>& lines)
    {
        // The customer's challans are the open lines that the invoices settle. A QVERIFY that
        // fails in here leaves this helper only; the calling test is marked failed but runs on.
        Doc d(c_, QStringLiteral("CBI"), id, true);
        for (int r = 1; r <= lines.size(); ++r) d.line(r, lines[r - 1]);
        QVERIFY(d.save(c_));
    }
    // Sets the script before the offer, because the dialog is run and closed inside the offer
    // call. When this returns, the script has had its turn and its captured references are no
    // longer needed.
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
            // Finds columns by name, so the helper does not depend on their order in the grid.
            auto t = [&](const char* c) { return m.TextMatrix(r, m.ColPos(QString::fromLatin1(c))); };
            // Rows without a line number stand for no document line and are left out.
            if (t("DocSrNo").isEmpty()) continue;
            out << QStringLiteral("%1:%2 %3/%4")
                       .arg(m.CellTag(r, m.ColPos(QStringLiteral("DocNo"))), t("DocSrNo"), t("BalQty"), t("AdjQty"));
        }
        return out;
    }
    static void type(dlgAdjStk& d, int row, const QString& text)
    {
        // Enters the text through the active cell and its edit text, so that the limits on an
        // adjusted quantity apply as they do to typing. Row counts grid rows from 1, in the order
        // rows() lists them.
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
        // Reads the settled total from the view, not from DOCLinks, so the view is tested along
        // with the save. Rounding to 4 places lets it be compared with a plain Decimal.
        return Decimal::fromVariant(
                   c_.scalar(QStringLiteral("SELECT BTotAdjQuantity FROM V_DOCAdj WHERE DocID = ? AND SrNo = ?"), {doc, srNo}))
            .round(4);
    }
    // Formats an expected quantity with the same screen function and 2 places, so comparisons with
    // grid cells do not depend on a hard-coded number format. The literal must parse, as the
    // result is dereferenced unchecked.
    QString bal(const char* q) const { return ToScreenAmt(*Decimal::parse(QString::fromLatin1(q)), 2); }

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    // What to do in the next stock dialog; used once and then emptied.
    std::function<void(dlgAdjStk&)> script_;
    // Number of stock dialogs run since init(). Checks inside a script count for nothing if the
    // dialog never opens, so a test can compare this number to prove that it did.
    int dialogs_ = 0;
};

void TstDlgAdjStk::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    // The ids are given explicitly because Doc and the tests refer to them: account 12 belongs to
    // party 41, and 401 is the sales account of the lines.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (12, 'Acme Traders', 'Customer'), "
                           "(401, 'Sales A/c', 'Sales Account')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, PrcCatID, AccID) VALUES "
                           "(41, 'C', 'Acme Traders', 0, 12)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID) VALUES "
                           "(7, 'Bolt', 'I', 401), (8, 'Nut', 'I', 401)"));
    // A BOX is 12 PCS. CTN and PKT each name the other as base with factors that disagree (1 CTN =
    // 2 PKT, 1 PKT = 3 CTN), so a result shows which of the two rows was used. KG has no row here
    // and serves as the unit without a relation.
    c_.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, BaseUnitName, ConvFactor) VALUES "
                           "(11, 'PCS', NULL, NULL), (13, 'BOX', 'PCS', 12), (14, 'CTN', 'PKT', 2), "
                           "(15, 'PKT', 'CTN', 3)"));
    forms::startSession(c_, documents::test::kSaveDay);
    // Qt Test runs all test functions on one object, so script and count left by the previous test
    // are reset here.
    script_ = {};
    dialogs_ = 0;
    // Takes the place of the modal loop: the script works on the dialog directly, and the result
    // its button clicks set is handed back as if a user had closed it.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* a = qobject_cast<dlgAdjStk*>(&d)) {
            ++dialogs_;
            // The script is moved out before it runs, so a second dialog in the same offer would
            // not replay it, and the one running stays alive in s.
            if (auto s = std::exchange(script_, {})) s(*a);
            return d.result();
        }
        // Any other dialog is answered as cancelled, so a test never waits for input.
        return int(QDialog::Rejected);
    });
}

void TstDlgAdjStk::cleanup()
{
    forms::endSession();
    // The runner captures this object, so it is taken out again after each test.
    shell::setDialogRunner({});
    installAmountSettlement(nullptr);
    // pendingBalances() installs a hook that lives on its own stack. That object is gone once the
    // test function returns, so the installed pointer is cleared before the next test can reach
    // it.
    installStockSettlement(nullptr);
    env_.reset();
}

void TstDlgAdjStk::units_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    // The quantity is 12 in all rows. This pair differs in case and in a leading space, and still
    // counts as one unit.
    QTest::newRow("same, case aside") << "KG" << " kg" << "12";
    QTest::newRow("no relation") << "BOX" << "KG" << "0";
    // Two empty units do not count as the same unit: the result is 0, not 12.
    QTest::newRow("empty") << "" << "" << "0";
    QTest::newRow("to its base") << "BOX" << "PCS" << "144";
    QTest::newRow("from its base") << "PCS" << "BOX" << "1";
    QTest::newRow("from its base, a fraction") << "PCS" << "box" << "1";
    // The relation in the row of the unit converted from wins: 12 CTN x 2 = 24 PKT. Going by the
    // PKT row would give 12 / 3 = 4.
    QTest::newRow("two relations: the unit's own") << "CTN" << "PKT" << "24";
    // Here the PKT row wins: 12 x 3 = 36, where the CTN row would give 12 / 2 = 6.
    QTest::newRow("two relations, the other way") << "PKT" << "CTN" << "36";
}

// The unit rule of the views and queries gives what ConvertQty gives.
void TstDlgAdjStk::units()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    const Decimal q(12);
    // unitRule() returns an SQL expression built from the names of the quantity, the unit it is in
    // and the unit wanted. The one-row subquery Q supplies those names, so the rule is tested
    // without any document tables.
    const QVariant sql = c_.scalar(QStringLiteral("SELECT ") +
                                       settlement::unitRule(QStringLiteral("Q.q"), QStringLiteral("Q.f"), QStringLiteral("Q.t")) +
                                       QStringLiteral(" FROM (SELECT CAST(? AS decimal(19,4)) AS q, ? AS f, ? AS t) Q"),
                                   {QVariant::fromValue(q), from, to});
    const Decimal got = Decimal::fromVariant(sql).round(4);
    QCOMPARE(got.toString(), expected);
    // Besides the literal expectation, both implementations are compared with each other: a change
    // to the conversion has to be made in SQL and in ConvertQty alike.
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
    // Settlement is allowed only where an open line fits: the leading space in the batch does not
    // matter, but an unknown batch or the type POR gives no.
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
        // A refused entry becomes 0 instead of being cut to the limit: 6 against an open 5 does
        // not turn into 5.
        QCOMPARE(d.IG->model().TextMatrix(2, d.IG->model().ColPos(QStringLiteral("AdjQty"))), bal("0"));
        type(d, 2, QStringLiteral("-1"));
        QCOMPARE(d.IG->model().TextMatrix(2, d.IG->model().ColPos(QStringLiteral("AdjQty"))), bal("0"));
        // 9 is within the open 10, so the cell takes it, but it is above the 8 of the invoice
        // line. That limit applies to the total and is checked on Adjust, which reports it and
        // leaves the dialog open for the next entry.
        type(d, 1, QStringLiteral("9"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(env_->sink().texts(),
                 QStringList{"The Total Adjusted Quantity can not be greater than the Item Quantity."});
        type(d, 1, QStringLiteral("8"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    });
    QCOMPARE(dialogs_, 1);
    // Accepting the dialog writes nothing: the link is pending until the document is saved.
    QVERIFY(links().isEmpty());
    QVERIFY(inv.save(c_));
    QCOMPARE(links(), QStringList{"31:1>21:1 7 O'Brien 8 PCS"});
    QCOMPARE(settledOf(21, 1), Decimal(8));

    Doc again(c_, QStringLiteral("II"), 31, false);
    QVERIFY(again.loaded);
    offer(again, 1, [&](dlgAdjStk& d) {
        QCOMPARE(rows(d), (QStringList{"21:1 " + bal("0") + "/" + bal("8"), "21:1 " + bal("2") + "/",
                                       "21:2 " + bal("5") + "/"}));
        // The total is shown with 4 places, unlike the 2 of the grid cells.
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
        // 6 of the 10 on 21:1 are held by the first invoice line, though nothing is saved yet,
        // which leaves 4. With the 5 of 21:2 that covers the 9 of this line exactly.
        QCOMPARE(rows(d), (QStringList{"21:1 " + bal("4") + "/", "21:2 " + bal("5") + "/"}));
        type(d, 1, QStringLiteral("4"));
        type(d, 2, QStringLiteral("5"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    });
    QVERIFY(inv.save(c_));
    QCOMPARE(links(), (QStringList{"31:1>21:1 7 A 6 PCS", "31:2>21:1 7 A 4 PCS", "31:2>21:2 7 A 5 PCS"}));

    Doc again(c_, QStringLiteral("II"), 31, false);
    offer(again, 2, [&](dlgAdjStk& d) {
        // Both challan lines are now settled in full, so only this line's own links are listed and
        // no open rows follow.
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

    // The order matters: the pass that keeps the link leaves it stored for the pass that drops it.
    for (const bool drop : {false, true}) {
        Doc again(c_, QStringLiteral("II"), 31, false);
        // KG and PCS have no relation, so the stored 3 KG cannot be expressed in the line's unit
        // and the row shows 0. An untouched 0 and a typed 0 therefore look alike but must save
        // differently.
        again.IG.setTextMatrix(1, again.col("Unit"), QStringLiteral("PCS"));
        again.doc->setModified(true);
        offer(again, 1, [&](dlgAdjStk& d) {
            // value(0) gives an empty text when there are no rows, so the comparison fails instead
            // of reading past the end.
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
    // The limit is inclusive: 8 left with 8 settled is saved, 3 is not.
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
    // Empties the messages, so that those checked below come from this save alone.
    env_->sink().clear();
    // The stored lines are read before the save, to show after a refusal that none of them was
    // changed.
    const QStringList lines = ovik::test::queryRows(QStringLiteral("SELECT * FROM ColVals ORDER BY DocID, SrNo"));
    QCOMPARE(ch.save(c_), refusal.isEmpty());
    QCOMPARE(links(), QStringList{after});
    if (refusal.isEmpty()) {
        QVERIFY(env_->sink().boxes.isEmpty());
        return;
    }
    // The settled 8 is put in with the number of decimals set for quantities, as the message
    // itself shows it.
    QCOMPARE(env_->sink().texts(), QStringList{refusal.arg(ToScreenAmt(Decimal(8), rs().opt.op_var_QtyScale))});
    QCOMPARE(ovik::test::queryRows(QStringLiteral("SELECT * FROM ColVals ORDER BY DocID, SrNo")), lines);
}

void TstDlgAdjStk::pendingBalances_data()
{
    // Documents saved in turn, "TYPE id: line; line": a line "item qty
    // unit", then "> doc:sr qty, ..." for what it settles (in its unit). A
    // saved document is opened again and its lines replaced by row; "!"
    // first: that save is refused.
    QTest::addColumn<QStringList>("saves");
    QTest::addColumn<QString>("asked");     // "doc:sr ..."
    QTest::addColumn<QString>("balances");  // "doc:sr left unit, ..." by line
    QTest::newRow("no links") << QStringList{"CBI 21: 7 10 PCS"} << "21:1" << "21:1 10 PCS";
    QTest::newRow("same unit, partly settled")
        << QStringList{"CBI 21: 7 10 PCS; 8 5 PCS", "II 31: 7 4 PCS > 21:1 4"} << "21:1 21:2" << "21:1 6 PCS, 21:2 5 PCS";
    QTest::newRow("same unit, settled in full")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 10 PCS > 21:1 10"} << "21:1" << "21:1 0 PCS";
    QTest::newRow("a fraction") << QStringList{"CBI 21: 7 10.25 PCS", "II 31: 7 2.5 PCS > 21:1 2.5"} << "21:1"
                                << "21:1 7.75 PCS";
    QTest::newRow("two lines of one document on one line")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 3 PCS > 21:1 3; 7 2 PCS > 21:1 2"} << "21:1" << "21:1 5 PCS";
    QTest::newRow("one line on two lines")
        << QStringList{"CBI 21: 7 10 PCS; 7 5 PCS", "II 31: 7 9 PCS > 21:1 6, 21:2 3"} << "21:1 21:2"
        << "21:1 4 PCS, 21:2 2 PCS";
    QTest::newRow("settled by two documents")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 3 PCS > 21:1 3", "II 32: 7 5 PCS > 21:1 5"} << "21:1"
        << "21:1 2 PCS";
    // 2 BOX are 24 PCS, so 30 - 24 = 6. What is left is given in the unit of the challan line, not
    // of the link.
    QTest::newRow("a link in another unit, converted")
        << QStringList{"CBI 21: 7 30 PCS", "II 31: 7 2 BOX > 21:1 2"} << "21:1" << "21:1 6 PCS";
    // The link of 6 PCS is divided by 12 to 0.5 BOX, leaving 2 - 0.5 = 1.5.
    QTest::newRow("the line in the larger unit")
        << QStringList{"CBI 21: 7 2 BOX", "II 31: 7 6 PCS > 21:1 6"} << "21:1" << "21:1 1.5 BOX";
    // 2 CTN are 4 PKT by the CTN row, so 10 - 4 = 6.
    QTest::newRow("two relations: the unit's own")
        << QStringList{"CBI 21: 7 10 PKT", "II 31: 7 2 CTN > 21:1 2"} << "21:1" << "21:1 6 PKT";
    QTest::newRow("one unit and another on one line")
        << QStringList{"CBI 21: 7 30 PCS", "II 31: 7 4 PCS > 21:1 4", "II 32: 7 1 BOX > 21:1 1"} << "21:1"
        << "21:1 14 PCS";
    QTest::newRow("the unit in another case")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 4 pcs > 21:1 4"} << "21:1" << "21:1 6 PCS";
    QTest::newRow("the line's unit changed to another case")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 4 PCS > 21:1 4", "CBI 21: 7 10 pcs"} << "21:1" << "21:1 6 pcs";
    QTest::newRow("the line's unit changed to one without a relation: its links count 0")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 4 PCS > 21:1 4", "CBI 21: 7 10 KG"} << "21:1" << "21:1 10 KG";
    QTest::newRow("the line's unit changed to its base")
        << QStringList{"CBI 21: 7 1 BOX", "II 31: 7 6 PCS > 21:1 6", "CBI 21: 7 12 PCS"} << "21:1" << "21:1 6 PCS";
    // Asked out of order and with two lines that do not exist, 21:2 and 23:1. Those get no entry
    // in the answer, rather than a balance of 0.
    QTest::newRow("lines of two documents, one not there")
        << QStringList{"CBI 21: 7 10 PCS", "CBI 22: 7 5 PCS; 8 4 PCS", "II 31: 7 6 PCS > 21:1 4, 22:1 2"}
        << "22:2 21:1 22:1 21:2 23:1" << "21:1 6 PCS, 22:1 3 PCS, 22:2 4 PCS";
    // The first save holds 4 and leaves 6. Settling 10 on the second save works only because the
    // document's own 4 is replaced, not added to.
    QTest::newRow("re-saved: its own links not counted again")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 10 PCS > 21:1 4", "II 31: 7 10 PCS > 21:1 10"} << "21:1"
        << "21:1 0 PCS";
    QTest::newRow("re-saved in another unit")
        << QStringList{"CBI 21: 7 24 PCS", "II 31: 7 12 PCS > 21:1 12", "II 31: 7 2 BOX > 21:1 2"} << "21:1"
        << "21:1 0 PCS";
    QTest::newRow("re-saved above what is left: refused, its links stay")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 11 PCS > 21:1 4", "!II 31: 7 11 PCS > 21:1 11"} << "21:1"
        << "21:1 6 PCS";
    QTest::newRow("another document above what is left: refused")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 4 PCS > 21:1 4", "!II 32: 7 7 PCS > 21:1 7"} << "21:1"
        << "21:1 6 PCS";
    QTest::newRow("a line settling more than its quantity: refused")
        << QStringList{"CBI 21: 7 10 PCS", "!II 31: 7 3 PCS > 21:1 4"} << "21:1" << "21:1 10 PCS";
    // In the second save the first line names no links, which keeps its stored 4; the new line
    // adds 2, leaving 10 - 6 = 4.
    QTest::newRow("re-saved with a line's links kept and another's added")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 4 PCS > 21:1 4", "II 31: 7 4 PCS; 7 2 PCS > 21:1 2"} << "21:1"
        << "21:1 4 PCS";
    // The kept link of 4 is also held against the line's new quantity of 3, though nothing was
    // entered for it in this save.
    QTest::newRow("re-saved with a kept line cut below its links: refused")
        << QStringList{"CBI 21: 7 10 PCS", "II 31: 7 4 PCS > 21:1 4", "!II 31: 7 3 PCS; 7 2 PCS > 21:1 2"} << "21:1"
        << "21:1 6 PCS";
    // The 1 BOX counts as 12 PCS against the 10 left, so the limit is checked after conversion.
    QTest::newRow("another document above what is left, in another unit: refused")
        << QStringList{"CBI 21: 7 30 PCS", "II 31: 7 20 PCS > 21:1 20", "!II 32: 7 1 BOX > 21:1 1"} << "21:1"
        << "21:1 10 PCS";
}

// What is left of pending lines, each in its own unit, after documents
// saved through the save road settle them; the same with their rows
// locked inside a transaction.
void TstDlgAdjStk::pendingBalances()
{
    QFETCH(QStringList, saves);
    QFETCH(QString, asked);
    QFETCH(QString, balances);
    // The hook is installed by the test itself, so that links can be put straight into its store
    // without going through the dialog.
    StockAdjustments hook;
    installStockSettlement(&hook);
    QSet<qint64> stored;
    for (QString spec : saves) {
        const bool refused = spec.startsWith(u'!');
        if (refused) spec.remove(0, 1);
        const QString type = spec.section(u' ', 0, 0);
        const qint64 id = spec.section(u' ', 1, 1).chopped(1).toLongLong();
        // An id seen before is opened from the database, a new one is added; this is what makes a
        // repeated id a re-save.
        Doc d(c_, type, id, !stored.contains(id));
        QVERIFY(d.loaded);
        // Takes everything after the first colon, since the links contain colons as well.
        const QStringList lines = spec.section(u':', 1).split(u';');
        for (int r = 1; r <= lines.size(); ++r) {
            const QStringList parts = lines[r - 1].split(u'>');
            const QStringList l = parts[0].simplified().split(u' ');
            d.line(r, {l[0].toInt(), l[1], l[2], QString()});
            // Nothing is put in the store for a line without ">", so links it already has stay as
            // stored.
            if (parts.size() < 2) continue;
            PendingStock set{l[0].toInt(), QString(), {}};
            for (const QString& a : parts[1].split(u',')) {
                const QStringList to = a.simplified().split(u' ');
                // The quantity is in the unit of the invoice line, also when the settled line has
                // another.
                set.links.append({{to[0].section(u':', 0, 0).toLongLong(), to[0].section(u':', 1).toInt()},
                                  *Decimal::parse(to[1]), l[2], QString()});
            }
            // The store holds pending links by row key, and a new row needs its key before
            // RowKey() can be used. The key stays with the line when its number changes.
            d.doc->keyNewLines();
            hook.store().put(id, d.IG.RowKey(r), set);
        }
        env_->sink().clear();
        QVERIFY2(d.save(c_) != refused, qPrintable(spec));
        // The hook outlives each document in this loop, so what a refused save left pending is
        // thrown away and cannot count in the balances below.
        if (refused) hook.discardPending(id);
        stored << id;
    }
    QList<LineRef> ask;
    for (const QString& a : asked.split(u' '))
        ask.append({a.section(u':', 0, 0).toLongLong(), a.section(u':', 1).toInt()});
    auto shown = [&](const QHash<LineRef, settlement::PendingBalance>& got) {
        // A QHash has no fixed order, so the keys are sorted by document and line before they are
        // joined into one text.
        QList<LineRef> order = got.keys();
        std::sort(order.begin(), order.end(), [](const LineRef& a, const LineRef& b) {
            return a.docId != b.docId ? a.docId < b.docId : a.srNo < b.srNo;
        });
        QStringList out;
        for (const LineRef& r : order)
            out << QStringLiteral("%1:%2 %3 %4").arg(r.docId).arg(r.srNo).arg(got[r].left.toString(), got[r].unit);
        return out.join(QStringLiteral(", "));
    };
    QCOMPARE(shown(settlement::pendingBalances(c_, ask, false)), balances);
    TransactionScope tx(c_);
    // The locking read must give the same balances as the plain one above. The transaction is
    // opened just for it, and nothing is written in it.
    QCOMPARE(shown(settlement::pendingBalances(c_, ask, true)), balances);
}

QTEST_MAIN(TstDlgAdjStk)
#include "tst_dlgadjstk.moc"
