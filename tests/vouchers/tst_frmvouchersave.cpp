/*
 * Drives voucher windows through Save and close, then reads the database to see what was stored,
 * refused or rolled back. Each test opens a window with open(), puts its values in with fill(),
 * and ends it with save() or a plain close; postings() and balanced() then read ACCPST back as
 * short texts and a sum. A RecordingAmounts object is installed in init() as the settlement hook
 * and taken out in cleanup(), so the tests can see which lines the save handed over and can make
 * the save fail from inside. The tests share the connection, the message sink and that recorder,
 * and init() sets them up anew for every data row.
 */
#include "AmountSettlement.h"
#include "CatalogueBuilder.h"
#include "DbAdmin.h"
#include "Grid.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "OvikError.h"
#include "PickBox.h"
#include "RunState.h"
#include "TestEnv.h"
#include "VoucherForm.h"
#include "VoucherWindows.h"
#include "Vouchers.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;
namespace forms = ovik::test;

namespace {


// What the adjustments subsystem would be: records what the save hands it,
// and raises when told to (a bill settled meanwhile).
class RecordingAmounts : public documents::AmountSettlement {
public:
    // With false here no line is offered for settlement, so the hook matters to these tests only
    // through writePending and discardPending.
    bool allowed(const documents::AmountLine&) override { return false; }
    void offer(const documents::AmountLine&) override {}
    void writePending(const DbConn& conn, qint64 DocID, const documents::LineKeys& keys) override
    {
        // A write of its own: kept or dropped with the save's.
        conn.execute(QStringLiteral("UPDATE TAB_AccMst SET Code = 'SETTLED' WHERE TabSrNo = 7"));
        // Recorded before the raise below, so a failed save leaves an entry too: settlement()
        // counts two entries after one failure and one success.
        written << keys;
        // The exchange clears the flag as it reads it, so just one save fails and a second Save on
        // the same window can succeed.
        if (std::exchange(fail, false)) Raise(err::BadArgument, "settle", QStringLiteral("The bill was settled meanwhile."));
        (void)DocID;
    }
    void discardPending(qint64 DocID) override { discarded << DocID; }
    bool fail = false;
    // One entry for each call of writePending, holding the keys of that save. An empty list means
    // the save stopped before it reached the hook.
    QList<documents::LineKeys> written;
    QList<qint64> discarded;
};

// One line as typed: account id and name, amount, cheque number and date.
struct Line {
    // 0 stands for a row with no account on it.
    int acc;
    // Kept as text, since the cells hold text: an amount may carry separators, be empty or be no
    // number at all.
    QString amount, chequeNo, chequeDate;
};

}  // namespace

// The save of the voucher windows as a user makes it, in a year as New
// Company makes it, a bank account and an expense ledger added.
class TstFrmVoucherSave : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void postsEachKind_data();
    void postsEachKind();
    void paymentFromTheBank();
    void refused_data();
    void refused();
    void postsWhatItMeans_data();
    void postsWhatItMeans();
    void settlement();
    void takenMeanwhile();
    void customFields();
    void close_data();
    void close();

private:
    // With add true the id is given to a new voucher; with false the stored voucher of that id is
    // loaded.
    VoucherForm* open(const QString& DocSName, qint64 id, bool add) { return forms::openVoucher<VoucherForm>(c_, DocSName, id, add); }
    // Looks the column up by name because the layout decides which columns exist and where. A
    // column missing from the layout gives a negative position, and column 0 is the serial.
    int col(VoucherForm* f, const char* name) const { return f->IG->model().ColPos(QString::fromLatin1(name)); }
    // Fills the window through its setters, not by keys, so no list opens. An account id other
    // than 6 gets the name Cash. Columns the layout lacks are skipped silently, so a test that
    // depends on one must check for it first.
    void fill(VoucherForm* f, int headerAcc, const QList<Line>& lines)
    {
        f->txtHeaderAccount->setText(headerAcc == 6 ? QStringLiteral("State Bank") : QStringLiteral("Cash"));
        f->txtHeaderAccount->setTag(QString::number(headerAcc));
        ItemGridModel& IG = f->IG->model();
        for (int r = 1; r <= lines.size(); ++r) {
            // Rows count from 1 and the list from 0. One added row per pass is enough, because r
            // grows by one each time.
            if (r > IG.Rows()) IG.AddRow(IG.Rows() + 1);
            const Line& l = lines[r - 1];
            IG.setTextMatrix(r, 0, QString::number(r));
            // The account id lives in the row data and the cell holds just a name. The name is
            // Rent even for a line on account 1, so a test that turns on the account shows that
            // the save goes by the id.
            IG.setRowData(r, l.acc);
            IG.setTextMatrix(r, col(f, "Account"), l.acc == 0 ? QString() : QStringLiteral("Rent"));
            if (col(f, "Amount") > 0) IG.setTextMatrix(r, col(f, "Amount"), l.amount);
            // The apostrophe would end a string literal if the text were pasted into SQL, and the
            // row number tells the lines apart.
            if (col(f, "Narration") > 0) IG.setTextMatrix(r, col(f, "Narration"), QStringLiteral("O'Brien %1").arg(r));
            // The blanks around the word let postsEachKind() see the trimming: " note " must be
            // stored as "note".
            if (col(f, "Remark") > 0) IG.setTextMatrix(r, col(f, "Remark"), QStringLiteral(" note "));
            if (col(f, "ChequeNo") > 0) IG.setTextMatrix(r, col(f, "ChequeNo"), l.chequeNo);
            if (col(f, "ChequeDate") > 0) IG.setTextMatrix(r, col(f, "ChequeDate"), l.chequeDate);
        }
        // Marks the voucher as changed whatever the setters above did. A test that wants another
        // state must set it after fill(), as close() does.
        f->document()->setModified(true);
    }
    // "SrNo:AccID:Sign:Amount" of each posting of the voucher.
    QStringList postings(qint64 id) const
    {
        // SrNo 0 is the header's posting and sorts first. A payment of 1000 and 500 from Cash
        // reads "0:1:Cr:1500", "1:7:Dr:1000", "2:7:Dr:500".
        return forms::rowTexts(c_, QStringLiteral("%1:%2:%3:%4"), "iisf",
                               QStringLiteral("SELECT SrNo, AccID, AccSign, Amount FROM ACCPST WHERE DocID = ? ORDER BY SrNo"),
                               {id});
    }
    bool balanced(qint64 id) const
    {
        // Debits count up and credits down, so -1500 + 1000 + 500 gives 0. With no postings the
        // sum is NULL and reads as 0 too, so the tests compare postings() as well.
        return c_.scalar(QStringLiteral("SELECT SUM(CASE WHEN AccSign = 'Dr' THEN Amount ELSE -Amount END) FROM ACCPST "
                                        "WHERE DocID = ?"),
                         {id})
                   .toDouble() == 0;
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return c_.scalar(sql, binds).toInt(); }
    // Save clicked: whether the window went.
    bool save(VoucherForm* f) { return forms::saveClosesWindow(f); }
    QStringList boxes() const { return env_->sink().texts(); }

    // Installed by address, so it has to outlive the installation: cleanup() takes the pointer out
    // while this object still exists.
    RecordingAmounts amounts_;
};

void TstFrmVoucherSave::init()
{
    openYear();
    forms::grantVoucherForms(c_, {QStringLiteral("PAY"), QStringLiteral("RCT"), QStringLiteral("CrN"), QStringLiteral("DrN"),
                                  QStringLiteral("JV"), QStringLiteral("CD"), QStringLiteral("CW"), QStringLiteral("CT"),
                                  QStringLiteral("BT")});
    // Ids 6 and 7 are used as literals throughout the tests, next to Cash, which is 1. Rent starts
    // with an empty Code, which is what settlement() expects to find again after a rollback.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'State Bank', 'Asset', 'Bank', 'N', 'ACTIVE', 'Bank Accounts'), "
                           "(7, '', 'Rent', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses')"));
    startForms(forms::kVoucherDay, [this] { forms::registerVoucherWindows(c_, false); });
    // Assigning a fresh value drops the records and the fail flag of the previous test, while the
    // address handed to the hook stays the same.
    amounts_ = RecordingAmounts();
    documents::installAmountSettlement(&amounts_);
}

void TstFrmVoucherSave::cleanup()
{
    // Taken out before the forms close, so that windows a failed test left open do not report to
    // the recorder.
    documents::installAmountSettlement(nullptr);
    closeForms();
}

void TstFrmVoucherSave::postsEachKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<QString>("dropped");  // the layout's columns taken out
    QTest::addColumn<QString>("texts");    // narration and remark of line 1
    // The first amount has a thousands separator and decimals, and must be read as 1000 for the
    // header to come to 1500.
    const QList<Line> two{{7, "1,000.00", {}, {}}, {7, "500", {}, {}}};
    // One row per kind, with the signs taken from the kind itself. Kinds of one line are left out,
    // as the expected result has two lines.
    for (const VoucherKind& k : VoucherKinds::all())
        if (!k.oneLine)
            QTest::newRow(qPrintable(k.code)) << k.code << two
                                          << QStringList{"0:1:" + k.headerSign + ":1500", "1:7:" + k.lineSign + ":1000",
                                                         "2:7:" + k.lineSign + ":500"}
                                          << "" << "O'Brien 1|note";
    // A row without an account posts nothing and counts for nothing; an
    // amount that is no number posts 0.
    QTest::newRow("row without account") << "PAY" << QList<Line>{{7, "1000", {}, {}}, {0, "300", {}, {}}, {7, "500", {}, {}}}
                                         << QStringList{"0:1:Cr:1500", "1:7:Dr:1000", "3:7:Dr:500"} << ""
                                         << "O'Brien 1|note";
    QTest::newRow("empty and no number") << "PAY" << QList<Line>{{7, "", {}, {}}, {7, "abc", {}, {}}}
                                         << QStringList{"0:1:Cr:0", "1:7:Dr:0", "2:7:Dr:0"} << ""
                                         << "O'Brien 1|note";
    // Without an Amount column fill() cannot enter 1,000.00 and 500, so the lines post 0, though
    // they still post. Narration and remark come back empty, which leaves the bare separator.
    QTest::newRow("no amount, narration, remark")
        << "PAY" << two << QStringList{"0:1:Cr:0", "1:7:Dr:0", "2:7:Dr:0"} << "Amount,Narration,Remark" << "|";
    QTest::newRow("no lines") << "JV" << QList<Line>{} << QStringList{"0:1:Dr:0"} << "" << "";
}

void TstFrmVoucherSave::postsEachKind()
{
    QFETCH(QString, kind);
    QFETCH(QList<Line>, lines);
    QFETCH(QStringList, posted);
    QFETCH(QString, dropped);
    QFETCH(QString, texts);
    // Done before the window opens, so that its grid is built without these columns.
    for (const QString& c : dropped.split(u',', Qt::SkipEmptyParts))
        c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = ? AND ColName = ?"), {kind, c});
    VoucherForm* f = open(kind, 5, true);
    QVERIFY(f);
    fill(f, 1, lines);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    // A window that closed but also showed a message would pass the check above, so the messages
    // are checked on their own.
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), posted);
    QVERIFY(balanced(5));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5 AND DocSName = ? AND ACCID = 1 "
                                  "AND PartyID IS NULL AND Version = 1"),
                   {kind}),
             1);
    // Each kind has its own extension table, and a save must leave exactly one row there for the
    // voucher.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + VoucherKinds::get(kind).extensionTable +
                   QStringLiteral(" WHERE DocID = 5")),
             1);
    // Apostrophes as typed, narration and remark trimmed.
    if (!lines.isEmpty())
        QCOMPARE(c_.scalar(QStringLiteral("SELECT Narration || '|' || Remark FROM ACCPST WHERE DocID = 5 AND SrNo = 1"))
                     .toString(),
                 texts);
    // A cash header writes no cheques.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Cheques")), 0);
    // After a save neither the voucher's lock nor a reserved id may stay behind, the ids taken
    // during the save included.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

// From the bank with three lines and cheques; reopened, line 2 removed,
// saved again; then the header moved to cash.
void TstFrmVoucherSave::paymentFromTheBank()
{
    VoucherForm* f = open(QStringLiteral("PAY"), 5, true);
    QVERIFY(f);
    // fill() skips missing columns, so without this check a layout without cheque numbers would
    // fail much later and less clearly.
    QVERIFY(col(f, "ChequeNo") > 0);
    // The second line has neither number nor date. It still gets a cheque row, with an empty
    // number and a NULL date.
    fill(f, 6, {{7, "100", "001", "03/05/2026"}, {7, "200", "", ""}, {7, "300", "003", "04/05/2026"}});
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), (QStringList{"0:6:Cr:600", "1:7:Dr:100", "2:7:Dr:200", "3:7:Dr:300"}));
    auto cheques = [this] {
        return forms::rowTexts(c_, QStringLiteral("%1:%2:%3:%4:%5"), "isDfs",
                               QStringLiteral("SELECT SrNo, ChequeNo, ChequeDate, Amount, InvSign FROM Cheques "
                                              "WHERE DocID = 5 ORDER BY SrNo"));
    };
    QCOMPARE(cheques(), (QStringList{"1:001:2026-05-03:100:OUT", "2::NULL:200:OUT", "3:003:2026-05-04:300:OUT"}));
    // Three cheques need three ids of their own, not one shared by the voucher.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT ChequeID) FROM Cheques")), 3);

    f = open(QStringLiteral("PAY"), 5, false);
    QVERIFY(f);
    QCOMPARE(f->IG->model().TextMatrix(3, col(f, "ChequeNo")), QStringLiteral("003"));
    f->IG->model().DelRow(2);
    f->document()->setModified(true);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QVERIFY(balanced(5));
    QCOMPARE(postings(5), (QStringList{"0:6:Cr:400", "1:7:Dr:100", "2:7:Dr:300"}));
    QCOMPARE(cheques(), (QStringList{"1:001:2026-05-03:100:OUT", "2:003:2026-05-04:300:OUT"}));
    // The version goes up by one with each save: 1 when new, 2 here, 3 after the next one.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5 AND Version = 2")), 1);

    // An edit whose extension row went: the save makes it again.
    c_.exec(QStringLiteral("DELETE FROM TAB_PAY WHERE DocID = 5"));
    f = open(QStringLiteral("PAY"), 5, false);
    QVERIFY(f);
    // Text and tag are set together, since the name is what is shown and the tag is the id that
    // gets posted.
    f->txtHeaderAccount->setText(QStringLiteral("Cash"));
    f->txtHeaderAccount->setTag(QStringLiteral("1"));
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    // Cash writes no cheques, so the two stored for the bank have to go with this save.
    QCOMPARE(cheques(), QStringList());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5 AND Version = 3")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_PAY WHERE DocID = 5")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

void TstFrmVoucherSave::refused_data()
{
    // Text and tag are joined by a colon and split again in refused(). ":" gives an empty name and
    // an empty tag.
    QTest::addColumn<QString>("header");    // account text, tag
    QTest::addColumn<QString>("chequeDate");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addRow("empty header account") << ":" << "" << false << "This field can not be empty." << "txtHeaderAccount";
    // A name on its own is not an account: with id 0 the field counts as empty, though it shows
    // State Bank.
    QTest::addRow("name without an id") << "State Bank:0" << "" << false << "This field can not be empty."
                                        << "txtHeaderAccount";
    QTest::addRow("cheque date no date") << "State Bank:6" << "31/02/2026" << false
                                         << "The Cheque Date is not a valid date." << "IG";
    QTest::addRow("typed number taken") << "State Bank:6" << "" << true << "This Document Number already exists."
                                        << "txtDocNo";
}

void TstFrmVoucherSave::refused()
{
    QFETCH(QString, header);
    QFETCH(QString, chequeDate);
    QFETCH(bool, duplicate);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    // The number is taken before the window opens and entered again below as a typed one. A typed
    // number is refused, whereas an automatic one moves on, as takenMeanwhile() shows.
    if (duplicate) forms::numberSevenTaken(c_, QStringLiteral("PAY"), forms::kVoucherDay);
    VoucherForm* f = open(QStringLiteral("PAY"), 5, true);
    QVERIFY(f);
    // The focus is checked after the save, and only a window that is really on screen can hold it.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // A layout whose cheque date column is plain text lets any text in.
    if (!chequeDate.isEmpty()) f->IG->model().setColDataType(col(f, "ChequeDate"), QStringLiteral("TEXT"));
    // fill() sets a valid header account, so the header under test has to be written after it.
    fill(f, 6, {{7, "100", "1", chequeDate}});
    const QStringList h = header.split(u':');
    f->txtHeaderAccount->setText(h[0]);
    f->txtHeaderAccount->setTag(h[1]);
    if (duplicate) f->txtDocNo->setDocNo(7);
    // Leaves only what the save itself reports for the comparison below.
    env_->sink().clear();
    QVERIFY(!save(f));
    QCOMPARE(boxes(), QStringList{message});
    // The focus is in the box (the number box's own part of it).
    QVERIFY2(forms::focusIn(focus), qPrintable(forms::focusedName()));
    // For a fault in a line the focus on the grid is not enough: the active cell must be in the
    // faulty column.
    if (focus == u"IG") QCOMPARE(f->IG->model().Col(), col(f, "ChequeDate"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST")), 0);
    // The refusal comes before the hook is called, not by undoing its work.
    QVERIFY(amounts_.written.isEmpty());
}

void TstFrmVoucherSave::postsWhatItMeans_data()
{
    QTest::addColumn<int>("header");
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<int>("precision");   // of the layout's Amount column; 0: as it comes
    QTest::addColumn<QString>("message");  // "": saved
    QTest::addColumn<QStringList>("posted");
    // The sum is 1000000000000001, one digit longer than the larger line.
    QTest::newRow("total past the limit") << 1 << QList<Line>{{7, "999999999999999", {}, {}}, {7, "2", {}, {}}} << 0
                                          << "The total of this voucher is too large." << QStringList{};
    // 200 - 500 makes -300.
    QTest::newRow("total below 0") << 1 << QList<Line>{{7, "200", {}, {}}, {7, "-500", {}, {}}} << 0
                                   << "The total of this document cannot be below 0." << QStringList{};
    QTest::newRow("line on the header account") << 1 << QList<Line>{{7, "200", {}, {}}, {1, "100", {}, {}}} << 0
                                                << "A line cannot post to the header account." << QStringList{};
    // Each line as ACCPST keeps it, the header their sum.
    QTest::newRow("six decimals typed") << 1 << QList<Line>{{7, "0.333350", {}, {}}, {7, "0.333350", {}, {}}} << 6 << ""
                                        << QStringList{"0:1:Cr:0.6668", "1:7:Dr:0.3334", "2:7:Dr:0.3334"};
}

// What a voucher posts is what it means: a total the amounts hold, not
// below 0, no line on the header's own account, the header the sum of the
// lines as stored.
void TstFrmVoucherSave::postsWhatItMeans()
{
    QFETCH(int, header);
    QFETCH(QList<Line>, lines);
    QFETCH(int, precision);
    QFETCH(QString, message);
    QFETCH(QStringList, posted);
    // Six decimals let 0.333350 stand in the cell. Each line is stored as 0.3334 and the header
    // must be 0.6668; rounding the raw sum 0.6667 instead would leave the voucher 0.0001 out of
    // balance.
    if (precision > 0)
        c_.exec(QStringLiteral("UPDATE COLProp SET ColPrecision = ? WHERE DocSName = 'PAY' AND ColName = 'Amount'"), {precision});
    VoucherForm* f = open(QStringLiteral("PAY"), 5, true);
    QVERIFY(f);
    fill(f, header, lines);
    env_->sink().clear();
    // An empty message means the save must go through; otherwise the window must stay open.
    QCOMPARE(save(f), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(boxes(), QStringList{message});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST")), 0);
        return;
    }
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), posted);
    QVERIFY(balanced(5));
}

// The hook writes inside the transaction with the posted lines' keys; what
// it raises rolls the save back, and the next Save goes through.
void TstFrmVoucherSave::settlement()
{
    VoucherForm* f = open(QStringLiteral("RCT"), 5, true);
    QVERIFY(f);
    // Row 2 has an amount but no account, so it gets neither a posting nor a key, and its 5 is not
    // in the total.
    fill(f, 1, {{7, "100", {}, {}}, {0, "5", {}, {}}, {7, "200", {}, {}}});
    // Read before the save, since the window and its grid are gone after a successful one.
    const qint64 key1 = f->IG->model().RowKey(1), key3 = f->IG->model().RowKey(3);
    amounts_.fail = true;
    QVERIFY(!save(f));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_RCT")), 0);
    // The hook's own update was made on the save's connection, so it must vanish with the rest:
    // the Code is empty again.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Code FROM TAB_AccMst WHERE TabSrNo = 7")).toString(), QString());
    // After the failure the window still holds its changes, so the same window can be saved again.
    QVERIFY(f->document()->modified());
    QVERIFY(save(f));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Code FROM TAB_AccMst WHERE TabSrNo = 7")).toString(), QStringLiteral("SETTLED"));
    QCOMPARE(amounts_.written.size(), 2);
    const documents::LineKeys& keys = amounts_.written.last();
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys[0].rowKey, key1);
    QCOMPARE(keys[0].srNo, 1);
    QCOMPARE(keys[0].accId, 7);
    QCOMPARE(keys[1].rowKey, key3);
    // The key carries the grid row's number, 3 and not 2, and so matches the SrNo of the posting.
    // The row without an account leaves a gap.
    QCOMPARE(keys[1].srNo, 3);
    QCOMPARE(postings(5), (QStringList{"0:1:Dr:300", "1:7:Cr:100", "3:7:Cr:200"}));
}

// An automatic number another user took meanwhile moves on to the next
// free one; an edit another user saved first is refused and keeps nothing.
void TstFrmVoucherSave::takenMeanwhile()
{
    VoucherForm* f = open(QStringLiteral("PAY"), 5, true);
    QVERIFY(f);
    const qint32 no = f->txtDocNo->DocNoValue();
    QVERIFY(no > 0);
    // Another voucher takes the very number this window shows, with the same prefix and suffix,
    // after the window picked it.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, Version) "
                           "VALUES (9, 'PAY', ?, ?, ?, ?, 1)"),
            {f->txtDocNo->Prefix(), no, f->txtDocNo->Suffix(), forms::kVoucherDay});
    fill(f, 1, {{7, "100", {}, {}}});
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT DocNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), no + 1);

    f = open(QStringLiteral("PAY"), 5, false);
    QVERIFY(f);
    // The window loaded version 1. Raising the stored version behind its back is what another
    // user's save would do.
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET Version = 2 WHERE TABSrNo = 5"));
    f->IG->model().setTextMatrix(1, col(f, "Amount"), QStringLiteral("999"));
    f->document()->setModified(true);
    env_->sink().clear();
    QVERIFY(!save(f));
    QCOMPARE(boxes(), QStringList{"Another user changed this document. Close it and open it again."});
    // The 999 typed here reached no table: line and header still hold 100.
    QCOMPARE(postings(5), (QStringList{"0:1:Cr:100", "1:7:Dr:100"}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5 AND Version = 2")), 1);
    // The refused save left the window open with changes. Deleting a widget sends no close event,
    // so the question about saving does not come up.
    delete f;
}

// A custom field the user added to payments, stored trimmed with its
// apostrophe, and kept by the next save; the reference as typed.
void TstFrmVoucherSave::customFields()
{
    // The column, the field and its membership in the type must all exist before the window opens,
    // since the custom grid is expected to show the field at once.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_PAY ADD Colour nvarchar(50)"));
    const test::CatalogueBuilder catalogue(c_);
    catalogue.field({9101, QStringLiteral("PAY"), QStringLiteral("Colour"), QStringLiteral("TEXT"), QVariant(), 50});
    catalogue.member(QStringLiteral("PAY"), QStringLiteral("PAY"), 9101, 1);
    VoucherForm* f = open(QStringLiteral("PAY"), 5, true);
    QVERIFY(f);
    QCOMPARE(f->grCustom->Rows(), 1);
    QCOMPARE(f->grCustom->TextMatrix(0, 1), QStringLiteral("Colour"));
    // In the custom grid rows count from 0; column 1 holds the field's name and column 10 its
    // value.
    f->grCustom->setTextMatrix(0, 10, QStringLiteral(" O'Brien "));
    f->txtReferance->setText(QStringLiteral(" O'Brien's bill "));
    fill(f, 6, {{7, "100", {}, {}}});
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Colour FROM TAB_PAY WHERE DocID = 5")).toString(), QStringLiteral("O'Brien"));
    // Unlike the custom field, the reference keeps its outer blanks.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT RefNo FROM TAB_DOCHdr WHERE TABSrNo = 5")).toString(),
             QStringLiteral(" O'Brien's bill "));
    f = open(QStringLiteral("PAY"), 5, false);
    QVERIFY(f);
    QCOMPARE(f->grCustom->TextMatrix(0, 10), QStringLiteral("O'Brien"));
    // Nothing is edited: the second save has to write back the value it loaded, and into the same
    // row instead of a second one.
    f->document()->setModified(true);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Colour FROM TAB_PAY WHERE DocID = 5")).toString(), QStringLiteral("O'Brien"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_PAY")), 1);
}

void TstFrmVoucherSave::close_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::addRow("Yes") << true << int(MsgResult::Yes) << true << true;
    QTest::addRow("No") << true << int(MsgResult::No) << true << false;
    QTest::addRow("Cancel") << true << int(MsgResult::Cancel) << false << false;
    // The Yes is queued but must never be asked for: no message appears and nothing is saved. The
    // close still counts as unsaved, so pending settlements are dropped.
    QTest::addRow("unmodified") << false << int(MsgResult::Yes) << true << false;
}

void TstFrmVoucherSave::close()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    VoucherForm* f = open(QStringLiteral("JV"), 5, true);
    QVERIFY(f);
    fill(f, 1, {{7, "100", {}, {}}});
    // Has to follow fill(), which marks the voucher as modified.
    f->document()->setModified(modified);
    // Queued before the close, because the question is asked and answered inside close().
    env_->sink().answers = {MsgResult(answer)};
    QPointer<VoucherForm> alive(f);
    f->close();
    QTest::qWait(0);
    // A window that deletes itself later goes only when its deferred delete is delivered, so it is
    // delivered here before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(boxes(), modified ? QStringList{"Do you want to save the changes to this document?"} : QStringList());
    QCOMPARE(alive.isNull() || !alive->isVisible(), closed);
    // Two postings when saved: the header and the one line.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = 5")), saved ? 2 : 0);
    if (closed) QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    // A new voucher closed unsaved drops what waited for its save.
    QCOMPARE(amounts_.discarded.contains(5), closed && !saved);
    // After Cancel the window is still there, so the test removes it itself.
    if (alive) delete alive.data();
}

QTEST_MAIN(TstFrmVoucherSave)
#include "tst_frmvouchersave.moc"
