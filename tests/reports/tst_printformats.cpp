// The print formats a new year ships, over a year made as New Company makes
// it: every seeded document type names its kind's format, stored as the
// designer's save stores one and written from the template store today; a
// saved document of each type, printed to a PDF file with Print, shows its
// number, date and type's name (a stock document its item and its consumed
// and produced lines); a three-line invoice holds the company, the party,
// its lines, its charges, the grand total and the amount in words; a
// quotation its terms, a bank receipt its cheque; a long invoice runs on to
// a second page.
#include "Accounts.h"
#include "BomStore.h"
#include "DesignerFixture.h"
#include "DocumentCommands.h"
#include "FinancialYears.h"
#include "PrintFixture.h"
#include "PrintFormats.h"
#include "ProductionForm.h"
#include "ReportDocumentPrinter.h"
#include "ReportRuntime.h"
#include "SavedDocuments.h"
#include "SignedInYear.h"
#include "SingleVoucherForm.h"
#include "VoucherForm.h"
#include "YearTemplate.h"
#include "modReport.h"

#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;

class TstPrintFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void shippedRowsAreAFreshCapture();
    void everySeededTypeNamesItsKindsFormat();
    void aSavedDocumentPrintsItsNumberAndDate_data();
    void aSavedDocumentPrintsItsNumberAndDate();
    void aThreeLineInvoiceToAPdfFile();
    void aQuotationItsTermsABankReceiptItsCheque();
    void aLongInvoiceRunsOnToASecondPage();

private:
    // The document printed with Print to a PDF file, one text a page.
    QStringList print(qint64 id, const QString& sname);
    // A production, unassembly or stock journal of the kit's bill through
    // its window; a single-entry voucher of 250 on the party through its
    // window. True when Save closed it.
    bool saveStockDocument(const QString& kind, qint64 id);
    bool saveSingleVoucher(const QString& kind, qint64 id, qint64 header = 1, const QString& headerName = u"Cash"_qs,
                           const QString& chequeNo = {});

    std::unique_ptr<test::TestEnv> env_;
    QTemporaryDir dir_;
    ReportDocumentPrinter printer_;
    qint64 partyAcc_ = 0;
    test::QueuedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
};

namespace {

const QDate kDay(2026, 6, 15);
constexpr qint64 kBolt = 7, kNut = 8, kWasher = 9, kKit = 10, kParty = 41;
const QString kSelection = QStringLiteral("{V_DocumentHeader.[Document ID]}=<P0>");

test::SavedLine line(const QString& item, qint64 id, const QString& qty, const QString& rate)
{
    return {item, id, qty, u"Nos"_qs, rate, 2};
}

}  // namespace

void TstPrintFormats::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    partyAcc_ = test::makePrintingYear(u"PF"_qs, kDay, {{kBolt, "Bolt"}, {kNut, "Nut"}, {kWasher, "Washer"}, {kKit, "Kit"}},
                                       kParty);
    QVERIFY(partyAcc_ > 0);
    QVERIFY(test::grantDocTypes(cnCompany(), {u"IPR"_qs, u"IUN"_qs, u"SJV"_qs, u"RCTS"_qs, u"PAYS"_qs}));
    // A kit of two bolts and a nut, as the bill dialog saves it.
    const auto part = [](int pos, qint64 item, const char* name, const char* qty) {
        return inventory::BomGridLine{.invSign = u"OUT"_qs, .detSrNo = pos, .itemId = item,
                                      .narration = QString::fromLatin1(name), .quantity = QString::fromLatin1(qty),
                                      .unit = u"Nos"_qs};
    };
    inventory::SaveBomGrid(cnCompany(), {.id = 1, .name = u"Kit Bill"_qs, .itemId = kKit, .quantity = *Decimal::parse(u"1"_qs),
                                         .unit = u"Nos"_qs},
                           true, {part(1, kBolt, "Bolt", "2"), part(2, kNut, "Nut", "1")}, u"Asha"_qs);
    oldPicker_ = setFlyListPicker(&picker_);
    // The company's address and tax numbers, as its details window saves them.
    const qint32 fyid = cnSystem().scalar(QStringLiteral("SELECT FYID FROM COMPFY WHERE CompSName = 'PF'")).toInt();
    companies::YearDetails d = companies::ReadYearDetails(fyid);
    QCOMPARE(d.sCompName, u"Ravi's Traders"_qs);
    d.address = u"5 Market Street"_qs;
    d.sstNo = u"SST-2911"_qs;
    d.panNo = u"AAAPR1234K"_qs;
    companies::EditYear(fyid, d);
    QVERIFY(dir_.isValid());
    documents::setDocumentPrinter(&printer_);
}

void TstPrintFormats::cleanupTestCase()
{
    documents::setDocumentPrinter(nullptr);
    setFlyListPicker(oldPicker_);
    closeConnection(DesignerStore::ConnectionName);
    test::endSession();
    env_.reset();
}

QStringList TstPrintFormats::print(qint64 id, const QString& sname)
{
    static int n = 0;
    const QString pdf = dir_.filePath(QStringLiteral("doc%1.pdf").arg(++n));
    qputenv("OVIK_PRINT_TO", pdf.toLocal8Bit());
    documents::DocumentCommands::printStored({.DocID = id, .DocSName = sname, .kindCode = sname, .formName = u"frm"_qs + sname},
                                             cnCompany(), true);
    qunsetenv("OVIK_PRINT_TO");
    if (!env_->sink().boxes.isEmpty() || !QFile::exists(pdf)) return {};
    QProcess text;
    text.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
    if (!text.waitForFinished(30000)) return {};
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

bool TstPrintFormats::saveStockDocument(const QString& kind, qint64 id)
{
    auto* f = test::openOfType<documents::ProductionForm>(cnCompany(), kind, kind, id, true);
    if (!f) return false;
    f->txtDocDate->setDate(kDay);
    picker_.answers = {{u"1"_qs, u"Kit Bill"_qs}};
    QTest::keyClick(f->txtBOMName, Qt::Key_F12);
    return test::saveClosesWindow(f);
}

bool TstPrintFormats::saveSingleVoucher(const QString& kind, qint64 id, qint64 header, const QString& headerName,
                                        const QString& chequeNo)
{
    auto* f = test::openOfType<vouchers::SingleVoucherForm>(cnCompany(), kind, kind, id, true);
    if (!f) return false;
    f->txtDocDate->setDate(kDay);
    picker_.answers = {{QString::number(header), headerName}};
    QTest::keyClick(f->txtHeaderAccount, Qt::Key_F12);
    picker_.answers = {{QString::number(partyAcc_), u"Acme Traders"_qs}};
    QTest::keyClick(f->txtDetailAccount, Qt::Key_F12);
    f->txtAmount->setFocus();
    f->txtAmount->selectAll();
    QTest::keyClicks(f->txtAmount, u"250"_qs);
    f->txtAmount_Validate();
    if (!chequeNo.isEmpty()) {
        if (!f->frCheque->isVisibleTo(f)) return false;
        QTest::keyClicks(f->txtChqNo, chequeNo);
        QTest::keyClicks(f->txtBankName, u"SBI"_qs);
        QTest::keyClicks(f->txtBranch, u"Fort"_qs);
    }
    return test::saveClosesWindow(f);
}

// What the year template ships is what the template store's print formats
// give today: a changed template is shipped by making the file again.
void TstPrintFormats::shippedRowsAreAFreshCapture()
{
    const QString fresh = shipped::printFormatsScript(DesignerStore::open());
    QCOMPARE(fresh, YearTemplate::printFormatsScript().chopped(1));
}

// Each of the 29 seeded types names a print format of its own form kind,
// stored as the designer's save stores one: its category the kind, its
// CFPath its id, its selection on the document id; its sub-report a report
// of the catalogue with a layout.
void TstPrintFormats::everySeededTypeNamesItsKindsFormat()
{
    const DbConn c = cnCompany();
    // Read whole first: the checks query the same connection.
    const QStringList types = test::queryRows(
        QStringLiteral("SELECT D.DocSName, D.FormType, D.DocRptPrmName, M.CallFrom, M.Category, M.CFPath, M.DefParam, "
                       "M.RPTID FROM DOCMST D LEFT JOIN RPTMST M ON M.RPTID = D.DocRptID ORDER BY D.DocID"));
    QCOMPARE(types.size(), 29);
    for (const QString& row : types) {
        const QStringList v = row.split(u'|');
        const QString& what = v[0];
        const qint32 id = v[7].toInt();
        QVERIFY2(id > 0, qPrintable(what));
        QCOMPARE(v[2], kSelection);
        QCOMPARE(v[3], u"D"_qs);
        QCOMPARE(v[4], v[1]);
        QCOMPARE(v[5], QString::number(id));
        QCOMPARE(v[6], kSelection);
        QVERIFY2(modReport::HasARLayout(id), qPrintable(what));
        const qint32 sub = c.scalar(QStringLiteral("SELECT LinkRptID FROM RPTFLDsAR WHERE RptID = ? AND FLDType = 'SubReport'"),
                                    {id})
                               .toInt();
        QCOMPARE(c.scalar(QStringLiteral("SELECT CallFrom FROM RPTMST WHERE RPTID = ?"), {sub}).toString(), u"X"_qs);
        QVERIFY2(modReport::HasARLayout(sub), qPrintable(what));
    }
}

void TstPrintFormats::aSavedDocumentPrintsItsNumberAndDate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");  // trading, voucher, stock or single
    for (const char* k : {"II", "IR", "QI", "QR", "POI", "POR", "CBI", "CBR", "CNBI", "CNBR", "SR", "PR", "EII", "PPSP", "SPSP"})
        QTest::newRow(k) << QString::fromLatin1(k) << u"trading"_qs;
    for (const char* k : {"RCT", "PAY", "JV", "CrN", "DrN", "CD", "CW", "CT", "BT"})
        QTest::newRow(k) << QString::fromLatin1(k) << u"voucher"_qs;
    for (const char* k : {"IPR", "IUN", "SJV"}) QTest::newRow(k) << QString::fromLatin1(k) << u"stock"_qs;
    for (const char* k : {"RCTS", "PAYS"}) QTest::newRow(k) << QString::fromLatin1(k) << u"single"_qs;
}

// A document of the type saved as its form saves it, then Print: one page
// holding its number and its date.
void TstPrintFormats::aSavedDocumentPrintsItsNumberAndDate()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    static qint64 nextId = 100;
    const qint64 id = nextId++;
    const DbConn c = cnCompany();
    bool saved = false;
    if (how == u"trading")
        saved = test::saveTrading(c, {.type = kind, .id = id, .partyId = kParty, .accId = partyAcc_,
                                      .lines = {line(u"Bolt"_qs, kBolt, u"2"_qs, u"10"_qs)}, .date = kDay});
    else if (how == u"voucher") saved = test::saveVoucherThroughWindow(c, kind, id, partyAcc_, {u"250"_qs}, kDay);
    else if (how == u"stock") saved = saveStockDocument(kind, id);
    else saved = saveSingleVoucher(kind, id);
    QVERIFY2(saved, qPrintable(env_->sink().texts().join(u'|')));
    const QString number = c.scalar(QStringLiteral("SELECT FDocNo FROM DOCs WHERE TabSrNo = ?"), {id}).toString();
    QVERIFY(!number.isEmpty());
    const QStringList pages = print(id, kind);
    QVERIFY2(pages.size() == 1, qPrintable(env_->sink().texts().join(u'|') + pages.join(u"\n----\n")));
    QVERIFY2(pages[0].contains(number), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains(u"15-Jun-2026"_qs),
             qPrintable(pages[0]));
    // The type's name as the title.
    QVERIFY2(pages[0].contains(test::docTypeName(c, kind)), qPrintable(pages[0]));
    if (how != u"stock") return;
    // The item made, taken apart or moved and its quantity; the lines
    // consumed (going out), then those produced (coming in).
    const QString& page = pages[0];
    QVERIFY2(page.contains(QRegularExpression(u"Item +Kit +Quantity +1 Nos"_qs)), qPrintable(page));
    const qsizetype consumed = page.indexOf(u"Consumed"_qs), produced = page.indexOf(u"Produced"_qs);
    QVERIFY2(consumed > 0 && produced > consumed, qPrintable(page));
    const QString out = page.mid(consumed, produced - consumed), in = page.mid(produced);
    const bool apart = kind == u"IUN";
    QCOMPARE(out.contains(QRegularExpression(u"Bolt +2.00"_qs)), !apart);
    QCOMPARE(in.contains(QRegularExpression(u"Bolt +2.00"_qs)), apart);
    QCOMPARE(in.contains(QRegularExpression(u"Kit +1.00"_qs)), kind == u"IPR");
}

// The sales invoice of three lines on the "Standard" charge template, to a
// consignee and due on a day, Print to a PDF file: one page with the
// company, its address and tax numbers, the type's name as the title, the
// party and its address, the consignee, the due date, each line's item and
// amount, each charge row with its caption and amount (the goods 210.40),
// the grand total rounded by the template (210.00), the amount in words,
// "For" the company above the signature and "Page 1 of 1".
void TstPrintFormats::aThreeLineInvoiceToAPdfFile()
{
    QVERIFY2(test::saveTrading(cnCompany(), {.type = u"II"_qs, .id = 301, .partyId = kParty, .accId = partyAcc_,
                                             .lines = {line(u"Bolt"_qs, kBolt, u"4"_qs, u"25"_qs),
                                                       line(u"Nut"_qs, kNut, u"10"_qs, u"3.54"_qs),
                                                       line(u"Washer"_qs, kWasher, u"100"_qs, u"0.75"_qs)},
                                             .date = kDay, .dueDate = QDate(2026, 7, 15), .keepDue = false,
                                             .withTemplate = true, .consignee = u"Kiran Stores"_qs,
                                             .consigneeAddress = u"4 Dock Lane"_qs}),
             qPrintable(env_->sink().texts().join(u'|')));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges WHERE DocID = 301")).toInt(), 2);
    const QStringList pages = print(301, u"II"_qs);
    QVERIFY2(pages.size() == 1, qPrintable(pages.join(u"\n----\n")));
    const QString& page = pages[0];
    for (const QString& s : {u"Ravi's Traders"_qs, u"5 Market Street"_qs, u"SST No SST-2911"_qs, u"PAN No AAAPR1234K"_qs,
                             test::docTypeName(cnCompany(), u"II"_qs), u"Acme Traders"_qs, u"12 Mill Road"_qs,
                             u"Kiran Stores 4 Dock Lane"_qs, u"15-Jul-2026"_qs, u"Bolt"_qs, u"Nut"_qs, u"Washer"_qs,
                             u"100.00"_qs, u"35.40"_qs, u"75.00"_qs, u"Page 1 of 1"_qs})
        QVERIFY2(page.contains(s), qPrintable(s + u" not in\n"_qs + page));
    // The charge rows, then the grand total.
    QVERIFY2(page.contains(QRegularExpression(u"Goods +210.40"_qs)), qPrintable(page));
    QVERIFY2(page.contains(QRegularExpression(u"Grand Total +210.00"_qs)), qPrintable(page));
    QVERIFY2(page.indexOf(u"Goods"_qs) < page.indexOf(u"Grand Total"_qs), qPrintable(page));
    // "For" and the company above the signature line.
    QVERIFY2(page.contains(QRegularExpression(u"For +Ravi's Traders"_qs)) && page.contains(u"Authorised Signatory"_qs),
             qPrintable(page));
    QVERIFY2(page.contains(u"Two Hundred"_qs, Qt::CaseInsensitive) && page.contains(u"Ten"_qs, Qt::CaseInsensitive),
             qPrintable(page));
}

// A quotation on the "Standard Terms" template prints each term with its
// text; a receipt into a bank account prints its cheque's number, date,
// bank and amount.
void TstPrintFormats::aQuotationItsTermsABankReceiptItsCheque()
{
    const DbConn c = cnCompany();
    QVERIFY(test::saveTrading(c, {.type = u"QI"_qs, .id = 303, .partyId = kParty, .accId = partyAcc_,
                                  .lines = {line(u"Bolt"_qs, kBolt, u"2"_qs, u"10"_qs)}, .date = kDay,
                                  .withTemplate = true, .templateId = 1}));
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DocTCs WHERE DocID = 303")).toInt(), 4);
    const QStringList quotation = print(303, u"QI"_qs);
    QVERIFY2(quotation.size() == 1, qPrintable(quotation.join(u"\n----\n")));
    for (const char* term : {"Validity +30 days from the date of quotation", "Payment +30 days from delivery",
                             "Delivery +Within 2 weeks of order", "Taxes +Extra as applicable"})
        QVERIFY2(quotation[0].contains(QRegularExpression(QString::fromLatin1(term))), qPrintable(term + u" not in\n"_qs + quotation[0]));

    // A bank account as the account dialog saves it, under the id it reserves.
    constexpr qint64 bank = 900;
    masters::SaveAccount(c, {.id = bank, .name = u"State Bank"_qs, .ledgerType = u"Bank"_qs, .group = u"Cash-in-Hand"_qs},
                         true, {});
    QVERIFY2(saveSingleVoucher(u"RCTS"_qs, 304, bank, u"State Bank"_qs, u"000123"_qs),
             qPrintable(env_->sink().texts().join(u'|')));
    const QStringList receipt = print(304, u"RCTS"_qs);
    QVERIFY2(receipt.size() == 1, qPrintable(receipt.join(u"\n----\n")));
    QVERIFY2(receipt[0].contains(QRegularExpression(u"Cheque No 000123 +15-Jun-2026 +SBI Fort +250.00"_qs)), qPrintable(receipt[0]));
}

// Sixty lines do not fit a page: the invoice runs on to a second, its
// header (the company, the number, the party) repeated there, each page
// numbered of the two, every line printed once, the total on the last.
void TstPrintFormats::aLongInvoiceRunsOnToASecondPage()
{
    QList<test::SavedLine> lines;
    for (int i = 1; i <= 60; ++i) lines << line(u"Bolt"_qs, kBolt, QString::number(i), u"1"_qs);
    QVERIFY(test::saveTrading(cnCompany(), {.type = u"II"_qs, .id = 302, .partyId = kParty, .accId = partyAcc_,
                                            .lines = lines, .date = kDay}));
    const QStringList pages = print(302, u"II"_qs);
    QVERIFY2(pages.size() == 2, qPrintable(pages.join(u"\n----\n")));
    const QString number = cnCompany().scalar(QStringLiteral("SELECT FDocNo FROM DOCs WHERE TabSrNo = 302")).toString();
    for (int p = 0; p < pages.size(); ++p)
        for (const QString& s : {u"Ravi's Traders"_qs, u"Acme Traders"_qs, number, QStringLiteral("Page %1 of 2").arg(p + 1)})
            QVERIFY2(pages[p].contains(s), qPrintable(s + u" not in\n"_qs + pages[p]));
    QCOMPARE(pages.join(u'\n').count(u"Bolt"_qs), 60);
    QVERIFY2(pages[1].contains(u"1,830.00"_qs) || pages[1].contains(u"1830.00"_qs), qPrintable(pages[1]));
}

QTEST_MAIN(TstPrintFormats)
#include "tst_printformats.moc"
