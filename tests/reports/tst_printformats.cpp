// The print formats a new year ships, over a year made as New Company makes
// it: every seeded document type names its kind's format, stored as the
// designer's save stores one and written from the template store today; a
// saved document of each type, printed to a PDF file with Print, shows its
// number and date; a three-line invoice holds the company, the party, its
// lines, the total and the amount in words; a long one runs on to a
// second page.
#include "DesignerFixture.h"
#include "DocumentCommands.h"
#include "PrintFixture.h"
#include "PrintFormats.h"
#include "ReportDocumentPrinter.h"
#include "ReportRuntime.h"
#include "SavedDocuments.h"
#include "SignedInYear.h"
#include "VoucherForm.h"
#include "YearTemplate.h"
#include "modReport.h"

#include <QFile>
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
    void aLongInvoiceRunsOnToASecondPage();

private:
    // The document printed with Print to a PDF file, one text a page.
    QStringList print(qint64 id, const QString& sname);

    std::unique_ptr<test::TestEnv> env_;
    QTemporaryDir dir_;
    ReportDocumentPrinter printer_;
    qint64 partyAcc_ = 0;
};

namespace {

const QDate kDay(2026, 6, 15);
constexpr qint64 kBolt = 7, kNut = 8, kWasher = 9, kParty = 41;
const QString kSelection = QStringLiteral("{V_DocumentHeader.[Document ID]}=<P0>");

test::SavedLine line(const QString& item, qint64 id, const QString& qty, const QString& rate)
{
    return {item, id, qty, u"Nos"_qs, rate, 2};
}

}  // namespace

void TstPrintFormats::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    partyAcc_ = test::makePrintingYear(u"PF"_qs, kDay, {{kBolt, "Bolt"}, {kNut, "Nut"}, {kWasher, "Washer"}}, kParty);
    QVERIFY(partyAcc_ > 0);
    QVERIFY(dir_.isValid());
    documents::setDocumentPrinter(&printer_);
}

void TstPrintFormats::cleanupTestCase()
{
    documents::setDocumentPrinter(nullptr);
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
    QTest::addColumn<bool>("voucher");
    for (const char* k : {"II", "IR", "QI", "QR", "POI", "POR", "CBI", "CBR", "CNBI", "CNBR", "SR", "PR", "EII", "PPSP", "SPSP"})
        QTest::newRow(k) << QString::fromLatin1(k) << false;
    for (const char* k : {"RCT", "PAY", "JV", "CrN", "DrN", "CD", "CW", "CT", "BT"})
        QTest::newRow(k) << QString::fromLatin1(k) << true;
}

// A document of the type saved as its form saves it, then Print: one page
// holding its number and its date.
void TstPrintFormats::aSavedDocumentPrintsItsNumberAndDate()
{
    QFETCH(QString, kind);
    QFETCH(bool, voucher);
    static qint64 nextId = 100;
    const qint64 id = nextId++;
    const DbConn c = cnCompany();
    if (!voucher)
        QVERIFY2(test::saveTrading(c, {.type = kind, .id = id, .partyId = kParty, .accId = partyAcc_,
                                       .lines = {line(u"Bolt"_qs, kBolt, u"2"_qs, u"10"_qs)}, .date = kDay}),
                 qPrintable(env_->sink().texts().join(u'|')));
    else
        QVERIFY2(test::saveVoucherThroughWindow(c, kind, id, partyAcc_, {u"250"_qs}, kDay),
                 qPrintable(env_->sink().texts().join(u'|')));
    const QString number = c.scalar(QStringLiteral("SELECT FDocNo FROM DOCs WHERE TabSrNo = ?"), {id}).toString();
    QVERIFY(!number.isEmpty());
    const QStringList pages = print(id, kind);
    QVERIFY2(pages.size() == 1, qPrintable(env_->sink().texts().join(u'|') + pages.join(u"\n----\n")));
    QVERIFY2(pages[0].contains(number), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains(u"15-Jun-2026"_qs),
             qPrintable(pages[0]));
}

// The sales invoice of three lines, Print to a PDF file: one page with the
// company, the party and its address, each line's item and amount, the
// grand total, the amount in words, "For" the company above the signature
// and "Page 1 of 1".
void TstPrintFormats::aThreeLineInvoiceToAPdfFile()
{
    QVERIFY(test::saveTrading(cnCompany(), {.type = u"II"_qs, .id = 301, .partyId = kParty, .accId = partyAcc_,
                                            .lines = {line(u"Bolt"_qs, kBolt, u"4"_qs, u"25"_qs),
                                                      line(u"Nut"_qs, kNut, u"10"_qs, u"3.50"_qs),
                                                      line(u"Washer"_qs, kWasher, u"100"_qs, u"0.75"_qs)},
                                            .date = kDay}));
    const QStringList pages = print(301, u"II"_qs);
    QVERIFY2(pages.size() == 1, qPrintable(pages.join(u"\n----\n")));
    const QString& page = pages[0];
    for (const QString& s : {u"Ravi's Traders"_qs, u"Acme Traders"_qs, u"12 Mill Road"_qs, u"Bolt"_qs, u"Nut"_qs,
                             u"Washer"_qs, u"100.00"_qs, u"35.00"_qs, u"75.00"_qs, u"210.00"_qs, u"Page 1 of 1"_qs})
        QVERIFY2(page.contains(s), qPrintable(s + u" not in\n"_qs + page));
    // "For" and the company above the signature line.
    QVERIFY2(page.contains(QRegularExpression(u"For +Ravi's Traders"_qs)) && page.contains(u"Authorised Signatory"_qs),
             qPrintable(page));
    QVERIFY2(page.contains(u"Two Hundred"_qs, Qt::CaseInsensitive) && page.contains(u"Ten"_qs, Qt::CaseInsensitive),
             qPrintable(page));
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
