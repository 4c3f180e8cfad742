#include "AmountAdjustment.h"
#include "AmountSettlement.h"
#include "CatalogueBuilder.h"
#include "DbAdmin.h"
#include "DocNo.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "Masters.h"
#include "PickBox.h"
#include "RunState.h"
#include "Settlement.h"
#include "TestEnv.h"
#include "VoucherForm.h"
#include "VoucherWindows.h"
#include "Vouchers.h"
#include "dlgAccount.h"
#include "dlgAdjAcc.h"
#include "dlgFlyAnCat.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;
using documents::AmountLine;
namespace forms = ovik::test;

namespace {

// The seeded contra grids: serial, account, narration, amount, remark.
constexpr int cAccount = 1, cNarration = 2, cAmount = 3, cRemark = 4;

// The settlement as the adjustments subsystem decides it (the open bills
// of the line's account and narration), its offers recorded.
class RecordingAmounts : public documents::AmountSettlement {
public:
    bool allowed(const AmountLine& l) override
    {
        asked << l;
        return modData::Allow_dlgAdjAcc(cnCompany(), l.accId, l.narrId, l.docId.toLongLong());
    }
    void offer(const AmountLine& l) override { offers << l; }
    void writePending(const DbConn&, qint64, const documents::LineKeys&) override {}
    void discardPending(qint64) override {}
    QList<AmountLine> asked, offers;
};

// A line as entered: account id (0 for none), amount, narration.
struct Line {
    qint64 acc;
    QString amount;
    QString narration = {};
};

}  // namespace

// The contra vouchers (cash deposit, withdrawal, transfer, bank transfer)
// as a user enters them, in a year as New Company makes it with two bank
// accounts, a second cash account and a customer added through the account
// dialog, and the first bank's details as a row of its own.
class TstFrmContra : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void cashDepositAsAUserMakesIt();
    void withdrawalAndTransfer();
    void posts_data();
    void posts();
    void newVoucher_data();
    void newVoucher();
    void storedVoucher();
    void storedGone_data();
    void storedGone();
    void bankBoxes_data();
    void bankBoxes();
    void settle_data();
    void settle();
    void bankTransferSettledAgainstABill();
    void analysisOfItsKind();
    void duplicate_data();
    void duplicate();
    void checks_data();
    void checks();
    void customFields_data();
    void customFields();
    void failure_data();
    void failure();

private:
    VoucherForm* open(const QString& kind, qint64 id, bool add, const QString& DocSName = {})
    {
        return forms::openOfType<VoucherForm>(c_, kind, DocSName.isEmpty() ? kind : DocSName, id, add);
    }
    qint64 addAccount(const QString& name, const QString& ledgerType) { return accounts_.add(c_, name, ledgerType); }
    QString accountName(qint64 id) const
    {
        return c_.scalar(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?"), {id}).toString();
    }
    // The list key on the header account with one answer (-1: Cancel).
    void pickHeader(VoucherForm* f, qint64 key)
    {
        picker_.answers = {{key < 0 ? QString() : QString::number(key), key < 0 ? QString() : accountName(key)}};
        QTest::keyClick(f->txtHeaderAccount, Qt::Key_F12);
    }
    // A line picked and typed as the user does: the account from its list,
    // the amount and narration typed.
    void enterLine(VoucherForm* f, int row, const Line& l)
    {
        ItemGridModel& IG = f->IG->model();
        while (IG.Rows() < row) IG.AddRow(IG.Rows() + 1);
        f->IG->SetActiveCell(row, cAccount);
        picker_.answers = {{QString::number(l.acc), accountName(l.acc)}};
        IG.keyDown(Qt::Key_F12, Qt::NoModifier);
        f->IG->SetActiveCell(row, cAmount);
        IG.setEditText(l.amount);
        f->IG->SetActiveCell(row, cNarration);
        IG.setEditText(l.narration);
        f->IG->SetActiveCell(row, cRemark);
    }
    // Lines set by code, as the grid holds them.
    void fill(VoucherForm* f, qint64 header, const QList<Line>& lines)
    {
        f->txtHeaderAccount->setText(accountName(header));
        f->txtHeaderAccount->setTag(QString::number(header));
        ItemGridModel& IG = f->IG->model();
        for (int r = 1; r <= lines.size(); ++r) {
            if (r > IG.Rows()) IG.AddRow(IG.Rows() + 1);
            const Line& l = lines[r - 1];
            IG.setRowData(r, qint32(l.acc));
            IG.setTextMatrix(r, cAccount, l.acc == 0 ? QString() : accountName(l.acc));
            IG.setTextMatrix(r, cAmount, l.amount);
            IG.setTextMatrix(r, cNarration, l.narration);
        }
        f->document()->setModified(true);
    }
    bool save(VoucherForm* f) { return forms::saveClosesWindow(f); }
    // "SrNo:AccID:Sign:Amount" of each posting of the voucher.
    QStringList postings(qint64 id) const
    {
        return forms::rowTexts(c_, QStringLiteral("%1:%2:%3:%4"), "iisd",
                               QStringLiteral("SELECT SrNo, AccID, AccSign, Amount FROM ACCPST WHERE DocID = ? ORDER BY SrNo, AccID"),
                               {id});
    }
    QString p(int srNo, qint64 acc, const char* sign, const char* amount) const
    {
        return QStringLiteral("%1:%2:%3:%4").arg(srNo).arg(acc).arg(QString::fromLatin1(sign), QString::fromLatin1(amount));
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return c_.scalar(sql, binds).toInt(); }
    QStringList boxes() const { return env_->sink().texts(); }
    QStringList listed(const QString& sql) const { return forms::listShows(c_, sql); }
    QStringList bank(VoucherForm* f) const
    {
        return {f->txtBankName->text(), f->txtBranch->text(), f->txtBankAccNo->text()};
    }
    // A stored voucher as a save writes it: header on account, the header
    // narration, lines (srNo, account) given out of order, its extension
    // row keyed as the kind keys it.
    void store(const QString& kind, qint64 id, qint64 header, const QList<std::pair<int, qint64>>& lines,
               const QVariant& version, const QDate& date = QDate(2026, 5, 2))
    {
        const VoucherKind& k = VoucherKinds::get(kind);
        c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                               "DocDate, Version, ACCID, DueDate, RefDate, RefNo) "
                               "VALUES (?, ?, '', 4, '', '/', ?, ?, ?, ?, ?, 'Slip 12')"),
                {id, kind, date, version, header, QDate(2026, 5, 20), QDate(2026, 4, 28)});
        auto posting = [&](int srNo, qint64 acc, const QString& sign, int narrId, const QString& narration,
                           const QString& amount) {
            c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                   "AccID, AccSign, RecnlFlg, Remark) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, '0', ?)"),
                    {kind, id, srNo, narrId, narration, amount, acc, sign, QStringLiteral("r%1").arg(srNo)});
        };
        for (auto it = lines.crbegin(); it != lines.crend(); ++it)
            posting(it->first, it->second, k.lineSign, 40 + it->first, QStringLiteral("Line %1").arg(it->first),
                    QStringLiteral("100.5"));
        posting(0, header, k.headerSign, 30, QStringLiteral("Deposited"), QString::number(100.5 * lines.size()));
        c_.exec(QStringLiteral("INSERT INTO ") + k.extensionTable + QStringLiteral(" (TABSrNo, DocID) VALUES (?, ?)"),
                {k.extensionKeyIsDocId ? id : id + 1000, id});
    }
    // The customer's bill: payment 11 from cash, its line 1,000 on the
    // customer with the narration 30.
    void customersBill()
    {
        VoucherForm* f = open(QStringLiteral("PAY"), 11, true);
        QVERIFY(f);
        fill(f, 1, {{gopal_, "1000", "Bill settled"}});
        f->IG->model().setCellTag(1, f->IG->model().ColPos(QStringLiteral("Narration")), QStringLiteral("30"));
        QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    }
    // A custom field "Colour" of the kind's set, as the field editor adds it.
    void colourField(const QString& kind)
    {
        DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE TAB_") + kind + QStringLiteral(" ADD Colour nvarchar(50)"));
        const test::CatalogueBuilder catalogue(c_);
        catalogue.field({9101, kind, QStringLiteral("Colour"), QStringLiteral("TEXT"), QVariant(), 50});
        catalogue.member(kind, kind, 9101, 1);
    }

    RecordingAmounts amounts_;
    forms::AccountsByDialog accounts_;
    QStringList analysis_;
    std::function<void(dlgAdjAcc&)> adjust_;
    qint64 sbi_ = 0, union_ = 0, petty_ = 0, gopal_ = 0;  // the accounts added
};

void TstFrmContra::init()
{
    openYear();
    // Asha may add and edit the contra types and payments, and add accounts.
    forms::grantVoucherForms(c_, {QStringLiteral("CD"), QStringLiteral("CW"), QStringLiteral("CT"), QStringLiteral("BT"),
                                  QStringLiteral("PAY")});
    forms::grantAccounts(c_);
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, ItemCat, Status) VALUES "
                           "(30, 'N1', 'Bill settled', 'N', '', 'ACTIVE')"));
    startForms(forms::kVoucherDay, [this] { forms::registerVoucherWindows(c_, true); });
    analysis_.clear();
    adjust_ = {};
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* an = qobject_cast<dlgFlyAnCat*>(&d)) {
            analysis_ << an->strTXNType + u'|' + an->strSource + u'|' + QString::number(an->lnMSTID);
            return int(QDialog::Rejected);
        }
        if (auto* a = qobject_cast<dlgAccount*>(&d)) return accounts_.fill(*a);
        if (auto* adj = qobject_cast<dlgAdjAcc*>(&d)) {
            if (auto s = std::exchange(adjust_, {})) s(*adj);
            return d.result();
        }
        return int(QDialog::Rejected);
    });
    sbi_ = addAccount(QStringLiteral("State Bank"), QStringLiteral("Bank"));
    union_ = addAccount(QStringLiteral("Union Bank"), QStringLiteral("Bank"));
    petty_ = addAccount(QStringLiteral("Petty Cash"), QStringLiteral("Cash"));
    gopal_ = addAccount(QStringLiteral("Gopal Traders"), QStringLiteral("Customer"));
    QVERIFY(sbi_ > 5 && union_ > sbi_ && petty_ > union_ && gopal_ > petty_);
    c_.exec(QStringLiteral("INSERT INTO TAB_Banks (AccountID, BankName, Branch, AccountNo) VALUES (?, 'State Bank of "
                           "India', 'Camp', '0011-22')"),
            {sbi_});
    env_->sink().clear();
    amounts_ = RecordingAmounts();
    documents::installAmountSettlement(&amounts_);
}

void TstFrmContra::cleanup()
{
    documents::installAmountSettlement(nullptr);
    shell::setDialogRunner({});
    closeForms();
}

// A cash deposit into the bank with its details, two cash lines; saved,
// opened again, a line changed and saved once more.
void TstFrmContra::cashDepositAsAUserMakesIt()
{
    VoucherForm* f = open(QStringLiteral("CD"), 5, true);
    QVERIFY(f);
    QCOMPARE(f->objectName(), QStringLiteral("frmCD"));
    QCOMPARE(bank(f), (QStringList{"", "", ""}));
    pickHeader(f, sbi_);
    // Only the bank accounts are offered for a deposit's header.
    QCOMPARE(listed(picker_.requests.last().strQuery), (QStringList{"State Bank", "Union Bank"}));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("State Bank"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QString::number(sbi_));
    QCOMPARE(bank(f), (QStringList{"State Bank of India", "Camp", "0011-22"}));
    enterLine(f, 1, {1, "1,000.00", "Counter"});
    // The lines take cash accounts.
    QCOMPARE(listed(picker_.requests.last().strQuery), (QStringList{"Cash", "Petty Cash"}));
    enterLine(f, 2, {petty_, "250"});
    f->txtReferance->setText(QStringLiteral("Slip 7"));
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), (QStringList{p(0, sbi_, "Dr", "1250"), p(1, 1, "Cr", "1000"), p(2, petty_, "Cr", "250")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5 AND DocSName = 'CD' AND ACCID = ? "
                                  "AND PartyID IS NULL AND Version = 1 AND DocPrcCatID IS NULL AND ConsineeName IS NULL "
                                  "AND Destination IS NULL AND RefNo = 'Slip 7'"),
                   {sbi_}),
             1);
    // Keyed by the document id; no cheques for a bank header.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_CD WHERE TABSrNo = 5 AND DocID = 5")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Cheques")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);

    f = open(QStringLiteral("CD"), 5, false);
    QVERIFY(f);
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(bank(f), (QStringList{"State Bank of India", "Camp", "0011-22"}));
    QCOMPARE(f->IG->TextMatrix(1, cAccount), QStringLiteral("Cash"));
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("1,000.00"));
    QCOMPARE(f->IG->TextMatrix(2, cAccount), QStringLiteral("Petty Cash"));
    QCOMPARE(f->document()->header().version, 2);
    f->IG->SetActiveCell(2, cAmount);
    f->IG->model().setEditText(QStringLiteral("300"));
    f->IG->SetActiveCell(2, cRemark);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), (QStringList{p(0, sbi_, "Dr", "1300"), p(1, 1, "Cr", "1000"), p(2, petty_, "Cr", "300")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5 AND DocSName = 'CD' AND Version = 2")),
             1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = 5 AND RecnlFlg <> '0'")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_CD")), 1);
}

// A withdrawal from the bank into cash, and a transfer between two cash
// accounts, each through its own window and lists.
void TstFrmContra::withdrawalAndTransfer()
{
    VoucherForm* f = open(QStringLiteral("CW"), 5, true);
    QVERIFY(f);
    QCOMPARE(f->objectName(), QStringLiteral("frmCW"));
    pickHeader(f, union_);
    QCOMPARE(picker_.requests.last().strFormName, QStringLiteral("frmCW"));
    // No details kept for this bank: the boxes stay empty.
    QCOMPARE(bank(f), (QStringList{"", "", ""}));
    enterLine(f, 1, {1, "500"});
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), (QStringList{p(0, union_, "Cr", "500"), p(1, 1, "Dr", "500")}));

    f = open(QStringLiteral("CT"), 6, true);
    QVERIFY(f);
    pickHeader(f, petty_);
    QCOMPARE(listed(picker_.requests.last().strQuery), (QStringList{"Cash", "Petty Cash"}));
    enterLine(f, 1, {1, "75"});
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(6), (QStringList{p(0, petty_, "Dr", "75"), p(1, 1, "Cr", "75")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_CW WHERE TABSrNo = 5 AND DocID = 5")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_CT WHERE TABSrNo = 6 AND DocID = 6")), 1);
}

void TstFrmContra::posts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QStringList>("posted");  // SrNo:sign:amount, the header row first; accounts below
    const QList<Line> deposit{{1, "100"}, {-1, "25"}};
    QTest::newRow("CD") << "CD" << deposit << QStringList{"0:Dr:125", "1:Cr:100", "2:Cr:25"};
    QTest::newRow("CW") << "CW" << deposit << QStringList{"0:Cr:125", "1:Dr:100", "2:Dr:25"};
    QTest::newRow("CT") << "CT" << deposit << QStringList{"0:Dr:125", "1:Cr:100", "2:Cr:25"};
    QTest::newRow("BT") << "BT" << QList<Line>{{1, "100"}, {-1, "250"}} << QStringList{"0:Dr:350", "1:Cr:100", "2:Cr:250"};
    // A line without an account posts nothing and counts for nothing.
    QTest::newRow("line without account") << "CD" << QList<Line>{{1, "100"}, {0, "50"}, {-1, "25"}}
                                          << QStringList{"0:Dr:125", "1:Cr:100", "3:Cr:25"};
    // A cell that is no number posts its leading number; the header the
    // sum of what the lines post.
    QTest::newRow("no number") << "BT" << QList<Line>{{1, "100"}, {-1, "12abc"}}
                               << QStringList{"0:Dr:112", "1:Cr:100", "2:Cr:12"};
    QTest::newRow("two lines one account") << "CT" << QList<Line>{{1, "10"}, {1, "20"}}
                                           << QStringList{"0:Dr:30", "1:Cr:10", "2:Cr:20"};
    QTest::newRow("no lines") << "CW" << QList<Line>{} << QStringList{"0:Cr:0"};
}

// Every kind posts its lines with the line sign and the header for their
// sum with the other; the extension row is keyed as the kind keys it.
void TstFrmContra::posts()
{
    QFETCH(QString, kind);
    QFETCH(QList<Line>, lines);
    QFETCH(QStringList, posted);
    for (Line& l : lines)
        if (l.acc < 0) l.acc = petty_;
    VoucherForm* f = open(kind, 5, true);
    QVERIFY(f);
    // A layout whose amount is plain text holds what code puts there.
    if (QByteArray(QTest::currentDataTag()) == "no number") f->IG->model().setColDataType(cAmount, QStringLiteral("TEXT"));
    fill(f, sbi_, lines);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QStringList got;
    QSqlQuery q = c_.exec(QStringLiteral("SELECT SrNo, AccSign, Amount, AccID, RecnlFlg FROM ACCPST WHERE DocID = 5 "
                                         "ORDER BY SrNo"));
    while (q.next()) {
        got << QStringLiteral("%1:%2:%3").arg(q.value(0).toInt()).arg(q.value(1).toString(),
                                                                       Decimal::fromVariant(q.value(2)).toString());
        const int srNo = q.value(0).toInt();
        QCOMPARE(q.value(3).toLongLong(), srNo == 0 ? sbi_ : lines[srNo - 1].acc);
        QCOMPARE(q.value(4).toInt(), 0);
    }
    QCOMPARE(got, posted);
    const VoucherKind& k = VoucherKinds::get(kind);
    // A bank transfer's row takes an id of its own (the first: 1).
    QCOMPARE(c_.scalar(QStringLiteral("SELECT TABSrNo FROM ") + k.extensionTable + QStringLiteral(" WHERE DocID = 5")).toInt(),
             kind == u"BT" ? 1 : 5);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Cheques")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
}

void TstFrmContra::newVoucher_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("defaultAccount");
    QTest::newRow("CD with a default") << "CD" << true;
    QTest::newRow("BT with a default") << "BT" << true;
    QTest::newRow("CW without") << "CW" << false;
}

// A new voucher: the type's default account without its bank details
// (they come with a pick), five lines, version 1; the withdrawal's custom
// fields page an empty grid.
void TstFrmContra::newVoucher()
{
    QFETCH(QString, kind);
    QFETCH(bool, defaultAccount);
    if (defaultAccount) c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ? WHERE DocSName = ?"), {sbi_, kind});
    VoucherForm* f = open(kind, 5, true);
    QVERIFY(f);
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to ") +
                                   c_.scalar(QStringLiteral("SELECT DocName FROM DOCMST WHERE DocSName = ?"), {kind}).toString() +
                                   QStringLiteral(" ..."));
    QCOMPARE(f->txtHeaderAccount->text(), defaultAccount ? QStringLiteral("State Bank") : QString());
    QCOMPARE(f->txtHeaderAccount->Tag(), defaultAccount ? QString::number(sbi_) : QString());
    QCOMPARE(bank(f), (QStringList{"", "", ""}));
    QVERIFY(f->txtBankName->isReadOnly() && f->txtBranch->isReadOnly() && f->txtBankAccNo->isReadOnly());
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(f->document()->header().version, 1);
    QCOMPARE(f->IG->model().ColName(cAmount), QStringLiteral("Amount"));
    QCOMPARE(f->IG->model().ColDataType(cAmount), QStringLiteral("AMOUNT"));
    // The header narration is beside the lines, on either page.
    QCOMPARE(f->txtHeaderNarration->parentWidget(), f->Frame2);
    QCOMPARE(f->grCustom->Rows(), 1);
    QCOMPARE(f->grCustom->TextMatrix(0, 1), QString());
    QCOMPARE(f->cmdNewAccount->toolTip(), QStringLiteral("New Account"));
}

// A stored deposit: lines in SrNo order with their ids, the header
// narration, the bank's details, the version one above the stored.
void TstFrmContra::storedVoucher()
{
    store(QStringLiteral("CD"), 9, sbi_, {{1, 1}, {2, petty_}, {3, 1}}, 3);
    VoucherForm* f = open(QStringLiteral("CD"), 9, false);
    QVERIFY(f);
    QVERIFY2(boxes().isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(f->txtDocNo->DocNoValue(), 4);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 5, 2));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 20));
    QCOMPARE(f->txtRefDate->date(), QDate(2026, 4, 28));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Slip 12"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("State Bank"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QString::number(sbi_));
    QCOMPARE(bank(f), (QStringList{"State Bank of India", "Camp", "0011-22"}));
    QCOMPARE(f->txtHeaderNarration->toPlainText(), QStringLiteral("Deposited"));
    QCOMPARE(f->headerNarrationTag(), QStringLiteral("30"));
    QCOMPARE(f->document()->header().version, 4);
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(IG.Rows(), 4);
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(IG.TextMatrix(r, 0), QString::number(r));
        QCOMPARE(IG.RowData(r), r == 2 ? petty_ : 1);
        QCOMPARE(IG.TextMatrix(r, cAccount), r == 2 ? QStringLiteral("Petty Cash") : QStringLiteral("Cash"));
        QCOMPARE(IG.TextMatrix(r, cNarration), QStringLiteral("Line %1").arg(r));
        QCOMPARE(IG.CellTag(r, cNarration), QString::number(40 + r));
        QCOMPARE(IG.TextMatrix(r, cAmount), QStringLiteral("100.50"));
        QCOMPARE(IG.TextMatrix(r, cRemark), QStringLiteral("r%1").arg(r));
    }
    QVERIFY(f->cmdSave->isEnabled());
}

void TstFrmContra::storedGone_data()
{
    QTest::addColumn<QString>("gone");  // "header", "line", "year"
    QTest::newRow("header account gone") << "header";
    QTest::newRow("line account gone") << "line";
    QTest::newRow("dated out of the year") << "year";
}

// What a stored voucher shows when its accounts went, and one dated
// outside the open year, which the date box cannot hold: read-only.
void TstFrmContra::storedGone()
{
    QFETCH(QString, gone);
    store(QStringLiteral("BT"), 9, sbi_, {{1, petty_}, {2, 1}}, 1,
          gone == u"year" ? QDate(2026, 3, 31) : QDate(2026, 5, 2));
    if (gone == u"header") c_.exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE TabSrNo = ?"), {sbi_});
    if (gone == u"line") c_.exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE TabSrNo = ?"), {petty_});
    VoucherForm* f = open(QStringLiteral("BT"), 9, false);
    QVERIFY(f);
    QCOMPARE(boxes(), gone == u"year"
                          ? QStringList{"This voucher is dated outside the financial year. It opens read-only."}
                          : QStringList());
    QCOMPARE(f->cmdSave->isEnabled(), gone != u"year");
    QCOMPARE(f->txtDocNo->DocNoValue(), 4);
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Slip 12"));
    QCOMPARE(f->headerNarrationTag(), QStringLiteral("30"));
    QCOMPARE(f->txtHeaderAccount->text(), gone == u"header" ? QString() : QStringLiteral("State Bank"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QString::number(sbi_));
    // The bank row of a deleted account shows nothing.
    QCOMPARE(bank(f), gone == u"header" ? (QStringList{"", "", ""})
                                        : (QStringList{"State Bank of India", "Camp", "0011-22"}));
    const ItemGridModel& IG = f->IG->model();
    QCOMPARE(IG.Rows(), 3);
    QCOMPARE(IG.RowData(1), petty_);
    QCOMPARE(IG.TextMatrix(1, cAccount), gone == u"line" ? QString() : QStringLiteral("Petty Cash"));
    QCOMPARE(IG.TextMatrix(1, cAmount), QStringLiteral("100.50"));
    QCOMPARE(f->document()->header().version, 2);
    if (gone != u"year") return;
    // Saving is refused: nothing of the stored voucher changes.
    f->document()->setModified(true);
    f->cmdSave_Click();
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 9")).toInt(), 1);
}

void TstFrmContra::bankBoxes_data()
{
    QTest::addColumn<QString>("steps");  // accounts picked in turn: A (details), B (none), N (NULL branch), C (Cancel)
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("account");
    const QStringList full{"State Bank of India", "Camp", "0011-22"};
    QTest::newRow("A") << "A" << full << "State Bank";
    QTest::newRow("A then B") << "AB" << QStringList{"", "", ""} << "Union Bank";
    QTest::newRow("B then A") << "BA" << full << "State Bank";
    QTest::newRow("A with a NULL branch") << "N" << QStringList{"State Bank of India", "", "0011-22"} << "State Bank";
    QTest::newRow("A then Cancel") << "AC" << full << "State Bank";
}

// Picking the header account shows its bank details, emptied first; a
// cancelled list changes nothing.
void TstFrmContra::bankBoxes()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, shown);
    QFETCH(QString, account);
    if (steps.contains(u'N')) c_.exec(QStringLiteral("UPDATE TAB_Banks SET Branch = NULL"));
    VoucherForm* f = open(QStringLiteral("BT"), 5, true);
    QVERIFY(f);
    for (const QChar s : steps) {
        f->document()->setModified(false);
        pickHeader(f, s == u'B' ? union_ : s == u'C' ? -1 : sbi_);
        QCOMPARE(f->document()->modified(), s != u'C');
    }
    QCOMPARE(bank(f), shown);
    QCOMPARE(f->txtHeaderAccount->text(), account);
    QCOMPARE(picker_.requests.last().strFormName, QStringLiteral("frmBT"));
    QVERIFY(boxes().isEmpty());
}

void TstFrmContra::settle_data()
{
    QTest::addColumn<QString>("narration");
    QTest::addColumn<bool>("bill");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("offered");
    QTest::newRow("empty narration") << "" << true << 0 << 0;
    QTest::newRow("no open bill") << "Bill settled" << false << 1 << 0;
    QTest::newRow("open bill") << "Bill settled" << true << 1 << 1;
}

// Leaving a line by Tab offers its settlement, with the line's values in
// the dialog's order, only when its account has an open bill.
void TstFrmContra::settle()
{
    QFETCH(QString, narration);
    QFETCH(bool, bill);
    QFETCH(int, asked);
    QFETCH(int, offered);
    if (bill) customersBill();
    if (QTest::currentTestFailed()) return;
    VoucherForm* f = open(QStringLiteral("BT"), 12, true);
    QVERIFY(f);
    fill(f, sbi_, {{gopal_, "12,500.00", narration}});
    ItemGridModel& IG = f->IG->model();
    IG.setCellTag(1, cNarration, QStringLiteral("30"));
    IG.SetActiveCell(1, IG.Cols());
    IG.tabKey(false);
    QCOMPARE(amounts_.asked.size(), asked);
    QCOMPARE(amounts_.offers.size(), offered);
    if (offered) {
        const AmountLine& l = amounts_.offers[0];
        QCOMPARE(l.accId, gopal_);
        QCOMPARE(l.srNo, 1);
        QCOMPARE(l.docNo, f->txtDocNo->FullDocNo());
        QCOMPARE(l.docId, QStringLiteral("12"));
        QCOMPARE(l.docDate, QStringLiteral("15/06/2026"));
        QCOMPARE(l.accTag, QString::number(gopal_));
        QCOMPARE(l.accName, QStringLiteral("Gopal Traders"));
        QCOMPARE(l.amount, QStringLiteral("12,500.00"));
        QCOMPARE(l.narrId, 30);
    }
    QVERIFY(boxes().isEmpty());
}

// A bank transfer whose line settles a customer's bill through the
// "Adjust Amount" dialog: the pair is written with the voucher's save.
void TstFrmContra::bankTransferSettledAgainstABill()
{
    documents::AmountAdjustments hook;
    documents::installAmountSettlement(&hook);
    customersBill();
    if (QTest::currentTestFailed()) return;

    VoucherForm* f = open(QStringLiteral("BT"), 12, true);
    QVERIFY(f);
    pickHeader(f, sbi_);
    fill(f, sbi_, {{gopal_, "600", "Bill settled"}});
    ItemGridModel& IG = f->IG->model();
    IG.setCellTag(1, cNarration, QStringLiteral("30"));
    int dialogs = 0;
    adjust_ = [&](dlgAdjAcc& d) {
        ++dialogs;
        QCOMPARE(d.iAccID, gopal_);
        QCOMPARE(d.iSrNo, 1);
        QCOMPARE(d.txtAmount->text(), QStringLiteral("600.00"));
        ItemGridModel& m = d.IG->model();
        QCOMPARE(m.Rows(), 1);
        m.SetActiveCell(1, m.ColPos(QStringLiteral("AdjAmount")));
        m.setEditText(QStringLiteral("600"));
        QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
    };
    IG.SetActiveCell(1, IG.Cols());
    IG.tabKey(false);
    QCOMPARE(dialogs, 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DOCAccLinks")), 0);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(12), (QStringList{p(0, sbi_, "Dr", "600"), p(1, gopal_, "Cr", "600")}));
    QCOMPARE(forms::accountLinks(c_), (QStringList{"11:1>12:1=600", "12:1>11:1=600"}));
    documents::installAmountSettlement(&amounts_);
}

// A document type of its own on the deposit's window: its analysis
// categories are the kind's, not the type's name.
void TstFrmContra::analysisOfItsKind()
{
    ovik::test::CatalogueBuilder(c_).docType({.id = 60, .sname = QStringLiteral("CASHDEP"), .prefixType = QStringLiteral("MANUAL"),
                                         .noType = QStringLiteral("AUTO"), .suffixType = QStringLiteral("MANUAL"), .prefix = QStringLiteral(""),
                                         .suffix = QStringLiteral(""), .sep = QStringLiteral("/"), .txnType = QStringLiteral("CD"),
                                         .formType = QStringLiteral("CD"), .name = QStringLiteral("Branch deposit"),
                                         .more = {{"DocInvSign", QStringLiteral("")}, {"DocAccSign", QStringLiteral("")}, {"DocNoRenumber", QStringLiteral("")},
                                                  {"DocEnable", 1}}});
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, 60, '111')"));
    VoucherForm* f = open(QStringLiteral("CD"), 5, true, QStringLiteral("CASHDEP"));
    QVERIFY(f);
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QCOMPARE(analysis_, QStringList{"CD|DOC HEADER|5"});
    QVERIFY(f->isVisible());
}

void TstFrmContra::duplicate_data()
{
    QTest::addColumn<QString>("other");  // the stored voucher: type and separator
    QTest::addColumn<bool>("own");       // the stored voucher is the one edited
    QTest::addColumn<bool>("refused");
    QTest::newRow("same type, prefix, number, suffix") << "CD/" << false << true;
    QTest::newRow("separator only") << "CD-" << false << true;
    QTest::newRow("another type") << "CT/" << false << false;
    QTest::newRow("own") << "CD/" << true << false;
}

// A typed number another voucher of the type holds is refused, whatever
// the separator; another type's, or the voucher's own, is not.
void TstFrmContra::duplicate()
{
    QFETCH(QString, other);
    QFETCH(bool, own);
    QFETCH(bool, refused);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName IN ('CD', 'CT')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, DocDate, "
                           "Version, ACCID) VALUES (9, ?, '', 7, '', ?, ?, 1, ?)"),
            {other.left(2), other.mid(2), QDate(2026, 5, 2), sbi_});
    c_.exec(QStringLiteral("INSERT INTO TAB_CD (TABSrNo, DocID) VALUES (9, 9)"));
    VoucherForm* f = open(QStringLiteral("CD"), own ? 9 : 5, !own);
    QVERIFY(f);
    fill(f, sbi_, {{1, "10"}});
    f->txtDocNo->setDocNo(7);
    env_->sink().clear();
    QCOMPARE(save(f), !refused);
    QCOMPARE(boxes(), refused ? QStringList{"This Document Number already exists."} : QStringList());
    if (refused) QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
    const qint64 id = own ? 9 : 5;
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID = ?"), {id}), refused ? 0 : 2);
}

void TstFrmContra::checks_data()
{
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("customPage");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty account and a taken number") << true << false << "This Document Number already exists.";
    QTest::newRow("empty account on Custom Fields") << false << true << "This field can not be empty.";
}

// The number is checked before the header; an empty header account is
// refused also while its page is hidden, and nothing is written.
void TstFrmContra::checks()
{
    QFETCH(bool, taken);
    QFETCH(bool, customPage);
    QFETCH(QString, message);
    if (taken) forms::numberSevenTaken(c_, QStringLiteral("CT"), QDate(2026, 5, 2), QStringLiteral("/"));
    VoucherForm* f = open(QStringLiteral("CT"), 5, true);
    QVERIFY(f);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    fill(f, 1, {{petty_, "10"}});
    f->txtHeaderAccount->setText(QString());
    f->txtHeaderAccount->setTag(QString());
    if (taken) f->txtDocNo->setDocNo(7);
    if (customPage) {
        QTest::mouseClick(f->TabHead, Qt::LeftButton, {}, f->TabHead->tabRect(1).center());
        QVERIFY(!f->txtHeaderAccount->isVisible());
    }
    env_->sink().clear();
    QVERIFY(!save(f));
    QCOMPARE(boxes(), QStringList{message});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID > 0")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_CT")), 0);
}

void TstFrmContra::customFields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("rowGone");  // the extension row deleted before the edit
    QTest::newRow("CD") << "CD" << false;
    QTest::newRow("CT") << "CT" << false;
    QTest::newRow("BT") << "BT" << false;
    QTest::newRow("BT without its row") << "BT" << true;
    QTest::newRow("CD without its row") << "CD" << true;
}

// A custom field of the kind's set lands in the voucher's own extension
// row, shows again, and an edit stores its change in the same one row; an
// edit whose row went makes it again.
void TstFrmContra::customFields()
{
    QFETCH(QString, kind);
    QFETCH(bool, rowGone);
    colourField(kind);
    // Another voucher's row first, so that ids and keys differ.
    c_.exec(QStringLiteral("INSERT INTO TAB_") + kind + QStringLiteral(" (TABSrNo, DocID, Colour) VALUES (3, 3, 'Red')"));
    VoucherForm* f = open(kind, 5, true);
    QVERIFY(f);
    QCOMPARE(f->grCustom->Rows(), 1);
    QCOMPARE(f->grCustom->TextMatrix(0, 1), QStringLiteral("Colour"));
    f->grCustom->setTextMatrix(0, 10, QStringLiteral(" O'Brien "));
    fill(f, sbi_, {{1, "10"}});
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    const QString table = QStringLiteral("TAB_") + kind;
    const int key = kind == u"BT" ? 4 : 5;
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Colour FROM ") + table + QStringLiteral(" WHERE TABSrNo = ? AND DocID = 5"),
                       {key})
                 .toString(),
             QStringLiteral("O'Brien"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Colour FROM ") + table + QStringLiteral(" WHERE DocID = 3")).toString(),
             QStringLiteral("Red"));
    if (rowGone) c_.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE DocID = 5"));

    f = open(kind, 5, false);
    QVERIFY(f);
    QCOMPARE(f->grCustom->TextMatrix(0, 10), rowGone ? QString() : QStringLiteral("O'Brien"));
    f->grCustom->setTextMatrix(0, 10, QStringLiteral("Green"));
    f->document()->setModified(true);
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Colour FROM ") + table + QStringLiteral(" WHERE DocID = 5")).toString(),
             QStringLiteral("Green"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 2);
    if (kind != u"BT") QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE TABSrNo = 5")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);

    f = open(kind, 5, false);
    QVERIFY(f);
    QCOMPARE(f->grCustom->TextMatrix(0, 10), QStringLiteral("Green"));
}

void TstFrmContra::failure_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("CD") << "CD";
    QTest::newRow("BT") << "BT";
}

// A failure at the first line's posting keeps nothing of the save: the
// form stays open with its entries and the next Save goes through.
void TstFrmContra::failure()
{
    QFETCH(QString, kind);
    VoucherForm* f = open(kind, 5, true);
    QVERIFY(f);
    fill(f, sbi_, {{1, "100"}, {petty_, "25"}});
    {
        forms::RefusedPosting refuse(c_, 1);
        env_->sink().clear();
        QVERIFY(!save(f));
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_") + kind), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocID > 0")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")), 0);
        QCOMPARE(f->IG->TextMatrix(2, cAmount), QStringLiteral("25.00"));
        QVERIFY(f->document()->modified());
    }
    QVERIFY2(save(f), qPrintable(boxes().join(u'\n')));
    QCOMPARE(postings(5), (QStringList{p(0, sbi_, "Dr", "125"), p(1, 1, "Cr", "100"),
                                       p(2, petty_, "Cr", "25")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TAB_") + kind), 1);
}

QTEST_MAIN(TstFrmContra)
#include "tst_frmcontra.moc"
