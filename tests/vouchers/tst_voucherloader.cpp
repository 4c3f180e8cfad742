#include "CatalogueBuilder.h"
#include "ItemGridModel.h"
#include "OvikError.h"
#include "PickListForms.h"
#include "TestEnv.h"
#include "VoucherDocument.h"
#include "VoucherLists.h"
#include "VoucherLoader.h"
#include "YearTemplate.h"

#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::vouchers;

namespace {

const QDate kToday(2026, 6, 15);
const QDate kYearStart(2026, 4, 1), kYearEnd(2027, 3, 31);

}  // namespace

// The opening of a voucher into plain models, in a year as New Company
// makes it: the seeded voucher types and their columns, the starter
// ledgers ("Cash" is account 1) and a bank account added.
class TstVoucherLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void newVoucher();
    void defaultAccount_data();
    void defaultAccount();
    void layout_data();
    void layout();
    void lockedColumnInAddedLines();
    void stopsAtANullValue();
    void savedVoucher();
    void savedHeaderValues_data();
    void savedHeaderValues();
    void accountsGone();
    void headerRowGone();
    void stoppedLoadIsReadOnly();

private:
    struct Doc {
        ItemGridModel IG;
        NoFieldRows fields;
        PlainDocNoBox number;
        std::unique_ptr<VoucherDocument> doc;
        bool ok = false;
        int col(const char* name) const { return IG.ColPos(QString::fromLatin1(name)); }
        QString cell(int row, const char* name) const { return IG.TextMatrix(row, col(name)); }
    };
    // Lays out the grid of type DocSName as the form does and loads id.
    std::unique_ptr<Doc> open(qint64 id, bool add, const QString& DocSName = QStringLiteral("PAY"),
                              const QString& kind = QStringLiteral("PAY"));
    // A stored payment from the bank account: header, its narration, lines
    // (srNo, account), a cheque on the lines asked for, the extension row.
    void storePayment(qint64 id, const QList<std::pair<int, qint64>>& lines, const QList<int>& cheques,
                      const QVariant& version = 2, const QVariant& dueDate = QDate(2026, 5, 20));
    QStringList boxes() const { return env_->sink().texts(); }

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
};

void TstVoucherLoader::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'State Bank', 'Asset', 'Bank', 'N', 'ACTIVE', 'Bank Accounts'), "
                           "(7, '', 'Rent', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses'), "
                           "(8, '', 'Steel Mart', 'Liability', 'Supplier', 'N', 'ACTIVE', 'Sundry Creditors')"));
}

void TstVoucherLoader::cleanupTestCase()
{
    env_.reset();
}

void TstVoucherLoader::init()
{
    env_->sink().clear();
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "Cheques", "TAB_PAY"})
        c_.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

std::unique_ptr<TstVoucherLoader::Doc> TstVoucherLoader::open(qint64 id, bool add, const QString& DocSName,
                                                              const QString& kind)
{
    auto d = std::make_unique<Doc>();
    d->IG.InitNewGrid();
    d->doc = std::make_unique<VoucherDocument>(VoucherKinds::get(kind), DocSName, id, add, d->IG, d->fields, d->number);
    SetLists(*d->doc, c_, 123);
    VoucherLoader loader(c_, kToday, kYearStart, kYearEnd);
    d->ok = add ? loader.loadNew(*d->doc) : loader.loadSaved(*d->doc);
    return d;
}

void TstVoucherLoader::storePayment(qint64 id, const QList<std::pair<int, qint64>>& lines, const QList<int>& cheques,
                                    const QVariant& version, const QVariant& dueDate)
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ACCID, DueDate, RefDate, RefNo) "
                           "VALUES (?, 'PAY', 'BK', 7, 'A', '/', ?, ?, 6, ?, ?, 'Bill 12')"),
            {id, QDate(2026, 5, 2), version, dueDate, QDate(2026, 4, 28)});
    auto posting = [&](int srNo, qint64 acc, const char* sign, int narrId, const QString& narration, const char* amount,
                       const QString& remark) {
        c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                               "AccSign, RecnlFlg, Remark) VALUES ('PAY', ?, ?, '', ?, ?, ?, ?, ?, '0', ?)"),
                {id, srNo, narrId, narration, QString::fromLatin1(amount), acc, QString::fromLatin1(sign), remark});
    };
    posting(0, 6, "Cr", 30, QStringLiteral("Paid by cheque"), "600", QString());
    for (const auto& [srNo, acc] : lines) {
        posting(srNo, acc, "Dr", 40 + srNo, QStringLiteral("Line %1").arg(srNo), "100.5", QStringLiteral("r%1").arg(srNo));
        if (cheques.contains(srNo))
            c_.exec(QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, Branch, "
                                   "Amount, DrawnOn, InvSign) VALUES (?, ?, ?, ?, ?, 'State Bank', 'Camp', 100.5, "
                                   "'Pune', 'OUT')"),
                    {id * 100 + srNo, id, srNo, QStringLiteral("00%1").arg(srNo), QDate(2026, 5, 3)});
    }
    c_.exec(QStringLiteral("INSERT INTO TAB_PAY (TABSrNo, DocID) VALUES (?, ?)"), {id + 1000, id});
}

// A new payment: the dates, the number, the default account, four lines
// added to the grid's empty one, version 1.
void TstVoucherLoader::newVoucher()
{
    auto d = open(5, true);
    QVERIFY(d->ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    const VoucherHeader& h = d->doc->header();
    QCOMPARE(h.minDate, kYearStart);
    QCOMPARE(h.maxDate, kYearEnd);
    QCOMPARE(h.docDate, kToday);
    QCOMPARE(h.dueDate, kToday);
    QCOMPARE(h.refDate, kToday);
    QCOMPARE(h.version, 1);
    QCOMPARE(d->number.no, 1);
    QCOMPARE(d->number.sep, QStringLiteral("/"));
    QVERIFY(!d->number.noOn);  // "AUTO"
    QCOMPARE(h.headerAccount.text, QStringLiteral("Cash"));
    QCOMPARE(h.headerAccount.tag, QStringLiteral("1"));
    QCOMPARE(h.customRecordId, 0);
    QCOMPARE(d->IG.Rows(), 5);
    QSet<qint64> keys;
    for (int r = 1; r <= 5; ++r) {
        QVERIFY(d->IG.RowKey(r) < 0);
        keys << d->IG.RowKey(r);
    }
    QCOMPARE(keys.size(), 5);
    QVERIFY(!d->doc->modified());
    QVERIFY(!d->doc->readOnly());
}

void TstVoucherLoader::defaultAccount_data()
{
    QTest::addColumn<QVariant>("DefAccID");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::newRow("set") << QVariant(6) << "State Bank" << "6";
    // The column takes no NULL: the document-type editor writes 0 for none.
    QTest::newRow("none") << QVariant(0) << "" << "";
    QTest::newRow("deleted account") << QVariant(99) << "" << "99";
}

void TstVoucherLoader::defaultAccount()
{
    QFETCH(QVariant, DefAccID);
    QFETCH(QString, text);
    QFETCH(QString, tag);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = ? WHERE DocSName = 'RCT'"), {DefAccID});
    auto d = open(5, true, QStringLiteral("RCT"), QStringLiteral("RCT"));
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 1 WHERE DocSName = 'RCT'"));
    QVERIFY(d->ok);
    QCOMPARE(d->doc->header().headerAccount.text, text);
    QCOMPARE(d->doc->header().headerAccount.tag, tag);
}

// The grid of a type from its own column rows.
void TstVoucherLoader::layout_data()
{
    QTest::addColumn<QString>("DocSName");
    QTest::addColumn<QStringList>("rows");   // the rows of a second payment type: name|type|lock ("-": NULL)
    QTest::addColumn<QStringList>("names");  // column 0 onwards
    QTest::newRow("seeded PAY") << "PAY" << QStringList()
                                << QStringList{"SrNo", "Account", "Narration", "Amount", "Remark", "ChequeNo",
                                               "ChequeDate", "BankName", "Branch", "DrawnOn"};
    QTest::newRow("seeded JV") << "JV" << QStringList()
                               << QStringList{"SrNo", "Account", "Narration", "Amount", "Remark"};
    QTest::newRow("no rows") << "PAY2" << QStringList() << QStringList{"", ""};
    QTest::newRow("one row") << "PAY2" << QStringList{"SrNo|INT|2"} << QStringList{"SrNo", ""};
    QTest::newRow("two types of one kind") << "PAY2" << QStringList{"SrNo|INT|2", "Account|TEXT|1", "Amount|AMOUNT|0"}
                                           << QStringList{"SrNo", "Account", "Amount"};
    QTest::newRow("NULL and out-of-range locks")
        << "PAY2" << QStringList{"SrNo|INT|2", "Account|TEXT|-", "Amount|AMOUNT|7"}
        << QStringList{"SrNo", "Account", "Amount"};
}

void TstVoucherLoader::layout()
{
    QFETCH(QString, DocSName);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, names);
    if (DocSName == u"PAY2") {
        // A second payment type, as the document-type editor adds one.
        ovik::test::CatalogueBuilder(c_).docType({.id = 90, .sname = QStringLiteral("PAY2"), .prefixType = QStringLiteral("MANUAL"),
                                             .noType = QStringLiteral("AUTO"), .suffixType = QStringLiteral("MANUAL"), .prefix = QStringLiteral(""),
                                             .suffix = QStringLiteral(""), .sep = QStringLiteral("/"), .txnType = QStringLiteral("PAY"),
                                             .formType = QStringLiteral("PAY"), .name = QStringLiteral("Bank payment"),
                                             .more = {{"DocInvSign", QStringLiteral("")}, {"DocAccSign", QStringLiteral("")}, {"DocNoRenumber", QStringLiteral("")},
                                                      {"DocEnable", 1}}});
        for (int k = 0; k < rows.size(); ++k) {
            const QStringList v = rows[k].split(u'|');
            c_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                                   "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) "
                                   "VALUES ('PAY2', ?, ?, 900, ?, 0, ?, '20', 2, NULL, ?)"),
                    {k, v[0], v[0], v[1], v[2] == u"-" ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v[2].toInt())});
        }
    }
    auto d = open(5, true, DocSName);
    c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'PAY2'"));
    c_.exec(QStringLiteral("DELETE FROM DOCMST WHERE DocSName = 'PAY2'"));
    QVERIFY(d->ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    QStringList shown;
    for (int c = 0; c <= d->IG.Cols(); ++c) shown << d->IG.ColName(c);
    QCOMPARE(shown, names);
    QCOMPARE(d->IG.RowHeightMin(), 400);
    QCOMPARE(d->IG.RowHeight(0), 100);
    QVERIFY(!d->IG.TraverseAllCells());
    QVERIFY(d->IG.AutoList() && d->IG.AllowAddRow() && d->IG.AutoNumbering());
    QCOMPARE(d->IG.Rows(), 5);
    // Each column's lock as its row says; NULL or out of range: the grid's own.
    for (int k = 0; k < rows.size(); ++k) {
        const QString lock = rows[k].section(u'|', 2);
        QCOMPARE(d->IG.CellLock(1, k), lock == u"-" || lock == u"7" ? 0 : lock.toInt());
    }
    if (DocSName == u"PAY") {
        QCOMPARE(d->IG.CellLock(1, d->col("Account")), 1);
        QCOMPARE(d->IG.ColDataType(d->col("Amount")), QStringLiteral("AMOUNT"));
        QCOMPARE(d->IG.ColDataPrecision(d->col("Amount")), QStringLiteral("2"));
        QCOMPARE(d->IG.ColDataType(d->col("ChequeDate")), QStringLiteral("DATE"));
    }
}

// A column of lock 2: in the heading, the lines at load and every line added
// later.
void TstVoucherLoader::lockedColumnInAddedLines()
{
    c_.exec(QStringLiteral("UPDATE COLProp SET ColLocked = 2 WHERE DocSName = 'JV' AND ColName = 'Remark'"));
    auto d = open(5, true, QStringLiteral("JV"), QStringLiteral("JV"));
    c_.exec(QStringLiteral("UPDATE COLProp SET ColLocked = 0 WHERE DocSName = 'JV' AND ColName = 'Remark'"));
    const int remark = d->col("Remark");
    d->IG.AddRow(3);
    for (int r = 0; r <= d->IG.Rows(); ++r) QCOMPARE(d->IG.CellLock(r, remark), 2);
}

// Any NULL but the lock stops the layout where it is and raises.
void TstVoucherLoader::stopsAtANullValue()
{
    c_.exec(QStringLiteral("UPDATE COLProp SET ColWidth = NULL WHERE DocSName = 'JV' AND ColName = 'Amount'"));
    ItemGridModel IG;
    IG.InitNewGrid();
    NoFieldRows fields;
    PlainDocNoBox number;
    VoucherDocument doc(VoucherKinds::get(QStringLiteral("JV")), QStringLiteral("JV"), 5, true, IG, fields, number);
    QVERIFY_THROWS_EXCEPTION(OvikException, SetLists(doc, c_, 123));
    c_.exec(QStringLiteral("UPDATE COLProp SET ColWidth = 1500 WHERE DocSName = 'JV' AND ColName = 'Amount'"));
    QCOMPARE(IG.ColName(2), QStringLiteral("Narration"));
    QCOMPARE(IG.TextMatrix(0, 3), QStringLiteral("Amount"));  // its caption before the NULL
}

// Lines 1 to 3 in order, a cheque on line 2 only; ids in the row data and
// the narration tags; keys their SrNo.
void TstVoucherLoader::savedVoucher()
{
    storePayment(20, {{3, 8}, {1, 7}, {2, 1}}, {2});
    auto d = open(20, false);
    QVERIFY(d->ok);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(d->IG.Rows(), 4);  // the grid's empty line stays last
    const QList<qint64> accounts{7, 1, 8};
    const QStringList names{"Rent", "Cash", "Steel Mart"};
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(d->IG.TextMatrix(r, 0), QString::number(r));
        QCOMPARE(d->IG.RowKey(r), r);
        QCOMPARE(d->IG.RowData(r), accounts[r - 1]);
        QCOMPARE(d->cell(r, "Account"), names[r - 1]);
        QCOMPARE(d->cell(r, "Narration"), QStringLiteral("Line %1").arg(r));
        QCOMPARE(d->IG.CellTag(r, d->col("Narration")), QString::number(40 + r));
        QCOMPARE(d->cell(r, "Amount"), QStringLiteral("100.50"));
        QCOMPARE(d->cell(r, "Remark"), QStringLiteral("r%1").arg(r));
        const bool cheque = r == 2;
        QCOMPARE(d->cell(r, "ChequeNo"), cheque ? QStringLiteral("002") : QString());
        QCOMPARE(d->cell(r, "ChequeDate"), cheque ? QStringLiteral("03/05/2026") : QString());
        QCOMPARE(d->cell(r, "BankName"), cheque ? QStringLiteral("State Bank") : QString());
        QCOMPARE(d->cell(r, "Branch"), cheque ? QStringLiteral("Camp") : QString());
        QCOMPARE(d->cell(r, "DrawnOn"), cheque ? QStringLiteral("Pune") : QString());
    }
    QCOMPARE(d->IG.RowData(4), 0);
    QCOMPARE(d->cell(4, "Account"), QString());
    const VoucherHeader& h = d->doc->header();
    QCOMPARE(d->number.prefix, QStringLiteral("BK"));
    QCOMPARE(d->number.no, 7);
    QCOMPARE(d->number.suffix, QStringLiteral("A"));
    QCOMPARE(h.docDate, QDate(2026, 5, 2));
    QCOMPARE(h.dueDate, QDate(2026, 5, 20));
    QCOMPARE(h.refDate, QDate(2026, 4, 28));
    QCOMPARE(h.refNo, QStringLiteral("Bill 12"));
    QCOMPARE(h.version, 3);
    QCOMPARE(h.headerAccount.text, QStringLiteral("State Bank"));
    QCOMPARE(h.headerAccount.tag, QStringLiteral("6"));
    QCOMPARE(h.headerNarration.text, QStringLiteral("Paid by cheque"));
    QCOMPARE(h.headerNarration.tag, QStringLiteral("30"));
    QCOMPARE(h.customRecordId, 1020);
    QVERIFY(!d->doc->readOnly());
    QVERIFY(!d->doc->modified());
}

void TstVoucherLoader::savedHeaderValues_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QVariant>("version");
    QTest::addColumn<QVariant>("dueDate");
    QTest::addColumn<bool>("extension");
    QTest::addColumn<qint64>("docVersion");
    QTest::addColumn<QDate>("shownDue");
    const QVariant noDate(QMetaType(QMetaType::QDate));
    QTest::newRow("no lines") << false << QVariant(2) << QVariant(QDate(2026, 5, 20)) << true << qint64(3)
                              << QDate(2026, 5, 20);
    QTest::newRow("version 3") << true << QVariant(3) << QVariant(QDate(2026, 5, 20)) << true << qint64(4)
                               << QDate(2026, 5, 20);
    QTest::newRow("version NULL") << true << QVariant(QMetaType(QMetaType::Int)) << QVariant(QDate(2026, 5, 20)) << true
                                  << qint64(1) << QDate(2026, 5, 20);
    // The due date's default is the working date, copied before the stored
    // voucher date comes in.
    QTest::newRow("due date NULL") << true << QVariant(2) << noDate << true << qint64(3) << kToday;
    QTest::newRow("no extension row") << true << QVariant(2) << QVariant(QDate(2026, 5, 20)) << false << qint64(3)
                                      << QDate(2026, 5, 20);
}

void TstVoucherLoader::savedHeaderValues()
{
    QFETCH(bool, lines);
    QFETCH(QVariant, version);
    QFETCH(QVariant, dueDate);
    QFETCH(bool, extension);
    QFETCH(qint64, docVersion);
    QFETCH(QDate, shownDue);
    storePayment(21, lines ? QList<std::pair<int, qint64>>{{1, 7}} : QList<std::pair<int, qint64>>{}, {}, version,
                 dueDate);
    if (!extension) c_.exec(QStringLiteral("DELETE FROM TAB_PAY"));
    auto d = open(21, false);
    QVERIFY(d->ok);
    QCOMPARE(d->doc->header().version, docVersion);
    QCOMPARE(d->doc->header().dueDate, shownDue);
    QCOMPARE(d->doc->header().docDate, QDate(2026, 5, 2));
    QCOMPARE(d->IG.Rows(), lines ? 2 : 1);
    QCOMPARE(d->IG.RowData(1), lines ? 7 : 0);
    QCOMPARE(d->doc->header().customRecordId, extension ? 1021 : 0);
}

// A deleted header account hides nothing stored; a line whose account is
// gone keeps its values and id.
void TstVoucherLoader::accountsGone()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (60, 'Old Bank', 'Bank'), "
                           "(70, 'Old Rent', 'Expense')"));
    storePayment(22, {{1, 70}, {2, 7}}, {1}, 4);
    c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET ACCID = 60 WHERE TABSrNo = 22"));
    c_.exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE TabSrNo IN (60, 70)"));
    auto d = open(22, false);
    QVERIFY(d->ok);
    const VoucherHeader& h = d->doc->header();
    QCOMPARE(d->number.no, 7);
    QCOMPARE(h.docDate, QDate(2026, 5, 2));
    QCOMPARE(h.version, 5);
    QCOMPARE(h.headerAccount.text, QString());
    QCOMPARE(h.headerAccount.tag, QStringLiteral("60"));
    QCOMPARE(h.headerNarration.text, QStringLiteral("Paid by cheque"));
    QCOMPARE(d->IG.Rows(), 3);
    QCOMPARE(d->IG.RowData(1), 70);
    QCOMPARE(d->cell(1, "Account"), QString());
    QCOMPARE(d->cell(1, "Narration"), QStringLiteral("Line 1"));
    QCOMPARE(d->cell(1, "Amount"), QStringLiteral("100.50"));
    QCOMPARE(d->cell(1, "ChequeNo"), QStringLiteral("001"));
    QCOMPARE(d->cell(2, "Account"), QStringLiteral("Rent"));
}

// No header row: said once, and the voucher is missing; so is one of
// another type.
void TstVoucherLoader::headerRowGone()
{
    auto d = open(23, false);
    QVERIFY(!d->ok);
    QVERIFY(d->doc->missing());
    QCOMPARE(boxes(), QStringList{"This record no longer exists."});

    env_->sink().clear();
    storePayment(24, {{1, 7}}, {});
    auto r = open(24, false, QStringLiteral("RCT"), QStringLiteral("RCT"));
    QVERIFY(!r->ok);
    QVERIFY(r->doc->missing());
    QCOMPARE(boxes(), QStringList{"This document belongs to another document type."});
    QCOMPARE(r->IG.RowData(1), 0);
}

// An error part-way through a saved voucher: reported under the form's
// name, read-only, what was read before it kept. A new one stays editable.
void TstVoucherLoader::stoppedLoadIsReadOnly()
{
    storePayment(25, {{1, 7}}, {});
    c_.exec(QStringLiteral("DROP TABLE TAB_PAY"));
    auto d = open(25, false);
    auto fresh = open(26, true);
    c_.exec(QStringLiteral("CREATE TABLE TAB_PAY (TABSrNo int NOT NULL, DocID int NOT NULL, "
                           "CONSTRAINT PK_TAB_PAY PRIMARY KEY (TABSrNo))"));
    c_.exec(QStringLiteral("CREATE UNIQUE INDEX UQ_TAB_PAY_DocID ON TAB_PAY (DocID)"));
    QVERIFY(!d->ok);
    QVERIFY(d->doc->readOnly());
    QVERIFY(!d->doc->missing());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(boxes()[0].contains(QStringLiteral("TAB_PAY")), qPrintable(boxes()[0]));
    QCOMPARE(d->number.no, 7);
    QCOMPARE(d->IG.RowData(1), 7);
    // A new voucher reads no extension row.
    QVERIFY(fresh->ok);
    QVERIFY(!fresh->doc->readOnly());
}

QTEST_MAIN(TstVoucherLoader)
#include "tst_voucherloader.moc"
