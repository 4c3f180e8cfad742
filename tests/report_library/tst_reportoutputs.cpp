// Every compiled report over one year made as New Company makes it, its
// documents saved as their forms save them, printed through the kit's text
// export and compared with the expected output beside this test
// (expected/<id>.txt, one row per registered report). A changed output
// fails with the difference. Where a backend prints otherwise by a rule of
// the report (a value without output format as the database gives it, rows
// the ordering leaves tied) its own file, expected/<id>.postgresql.txt,
// holds its output. To write the files anew from the reports as they are
// (a report added or deliberately changed), on SQLite, then PostgreSQL:
//   OVIK_WRITE_EXPECTED=1 OVIK_TEST_BACKEND=sqlite build/tests/report_library/tst_reportoutputs
//   OVIK_WRITE_EXPECTED=1 OVIK_TEST_BACKEND=postgresql build/tests/report_library/tst_reportoutputs
// (the second with the throwaway server of scripts/pg-server.sh running),
// then read the diff before committing it.
#include "FormFixture.h"
#include "LibraryFixture.h"
#include "SavedDocuments.h"

#include "CompiledReports.h"
#include "OvikRS.h"
#include "ReportDispatch.h"
#include "ReportParams.h"
#include "Settlement.h"
#include "Transaction.h"
#include "export/TextExport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ovik;
using namespace ovik::report_library;
namespace forms = ovik::test;

namespace {

const QDate kWorkDate(2026, 9, 30);
const QString kCompany = QStringLiteral("Ravi's Traders");
const QString kExpectedDir = QStringLiteral(OVIK_EXPECTED_DIR);

QString runtimeParams()
{
    reports::dispatch::CompanyTexts c;
    c.CompanyName = kCompany;
    c.CompanySName = QStringLiteral("RO");
    return reports::dispatch::libraryParams(c, kWorkDate);
}

// The text export of the pages, the texts of a line apart, the print date
// (the clock's) left out.
QByteArray outputOf(const rk::PageDocument& pages)
{
    rk::PageDocument doc = pages;
    for (rk::Page& p : doc.pages_)
        for (rk::PageItem& it : p.items)
            if (it.controlName == u"txtPrnDate") it.text = QStringLiteral("<print date>");
    rk::TextExport text;
    text.textDelimiter = QStringLiteral(" | ");
    return text.text(doc).toUtf8();
}

// The lines that differ, as diff shows them.
QString differences(const QString& expectedPath, const QByteArray& got)
{
    QTemporaryDir dir;
    QFile actual(dir.filePath(u"actual.txt"_qs));
    if (!actual.open(QIODevice::WriteOnly) || actual.write(got) != got.size()) return u"(the output could not be written)"_qs;
    actual.close();
    QProcess diff;
    diff.start(u"diff"_qs, {u"-u"_qs, u"--strip-trailing-cr"_qs, expectedPath, actual.fileName()});
    if (!diff.waitForFinished(10000)) return u"(diff did not run)"_qs;
    return QString::fromUtf8(diff.readAllStandardOutput()).left(6000);
}

}  // namespace

class TstReportOutputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void outputs_data();
    void outputs();

private:
    void invoice(qint64 id, qint64 party, qint64 acc, const QList<forms::SavedLine>& lines, const QDate& date)
    {
        QVERIFY2(forms::saveTrading(c_, {.type = u"II"_qs, .id = id, .partyId = party, .accId = acc, .lines = lines,
                                         .date = date, .dueDate = date.addDays(30), .keepDue = false}),
                 qPrintable(env_->sink().texts().join(u'|')));
    }
    // A receipt into Cash or the bank; with a bill, it settles that invoice's bill by its amount.
    void receipt(qint64 id, qint64 headerAcc, const QString& headerName, const QString& narration, qint64 partyAcc,
                 const QString& amount, const QDate& date, qint64 bill = 0)
    {
        QVERIFY2(forms::saveReceipt(c_, id, headerAcc, headerName, narration, partyAcc, amount, date),
                 qPrintable(env_->sink().texts().join(u'|')));
        if (!bill) return;
        TransactionScope tx(c_);
        settlement::writeAmountPair(c_, {id, 1}, {bill, 0}, *Decimal::parse(amount));
        tx.commit();
    }
    forms::SavedLine bolt(const QString& qty, const QString& rate)
    {
        return {u"Bolt"_qs, kBolt, qty, u"Nos"_qs, rate, 2, u"VAT4"_qs};
    }
    forms::SavedLine nut(const QString& qty, const QString& rate)
    {
        return {u"Nut"_qs, kNut, qty, u"Nos"_qs, rate, 2, u"VAT12"_qs};
    }

    static constexpr qint64 kBolt = 7, kNut = 8, kBank = 60;
    std::unique_ptr<forms::TestEnv> env_;
    DbConn c_;
};

void TstReportOutputs::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    env_ = std::make_unique<forms::TestEnv>();
    QCOMPARE(forms::openLibraryYear(u"RO"_qs, kCompany, QDate(2026, 4, 1), QDate(2027, 3, 31), kWorkDate), 1);
    c_ = cnCompany();

    forms::saveCustomerGroups(c_);
    forms::saveRegisterItems(c_, kBolt, kNut);
    forms::saveBank(c_, kBank);
    const qint64 acme = forms::saveCustomer(c_, 41, u"C1"_qs, u"Acme Traders"_qs, u"Dealers"_qs, 1, u"SST-41"_qs);
    const qint64 bharat = forms::saveCustomer(c_, 42, u"C2"_qs, u"Bharat Stores"_qs, u"Dealers"_qs, 0, u"SST-42"_qs);
    const qint64 chetan = forms::saveCustomer(c_, 43, u"C3"_qs, u"Chetan Mart"_qs, u"Town"_qs);
    const qint64 dinesh = forms::saveCustomer(c_, 44, u"C4"_qs, u"Dinesh & Co"_qs, u"Town"_qs);

    // Paise, lakhs, a long invoice over a page, one dated after the working
    // date, one settled in full, one in part.
    invoice(31, 41, acme, {bolt(u"2"_qs, u"100.25"_qs), nut(u"1"_qs, u"49.50"_qs)}, QDate(2026, 5, 2));
    invoice(33, 42, bharat, {bolt(u"1"_qs, u"1234567.50"_qs), nut(u"1"_qs, u"0.50"_qs)}, QDate(2026, 5, 3));
    invoice(34, 41, acme, {bolt(u"3"_qs, u"10"_qs)}, QDate(2026, 6, 4));
    QList<forms::SavedLine> many;
    for (int i = 0; i < 60; ++i) many.append(nut(u"1"_qs, u"1"_qs));
    invoice(35, 44, dinesh, many, QDate(2026, 7, 5));
    invoice(36, 43, chetan, {bolt(u"1"_qs, u"40"_qs)}, QDate(2026, 10, 5));
    invoice(37, 43, chetan, {nut(u"1"_qs, u"15"_qs)}, QDate(2026, 4, 20));
    receipt(40, 1, u"Cash"_qs, u"Shop"_qs, acme, u"100"_qs, QDate(2026, 5, 10), 31);
    receipt(41, kBank, u"State Bank"_qs, QString(), bharat, u"50"_qs, QDate(2026, 5, 11));
    receipt(42, 1, u"Cash"_qs, QString(), bharat, u"20"_qs, QDate(2026, 5, 12), 33);
    receipt(43, 1, u"Cash"_qs, QString(), chetan, u"15"_qs, QDate(2026, 5, 20), 37);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
}

void TstReportOutputs::cleanupTestCase()
{
    forms::closeReportViewers();
    forms::endSession();
    c_ = DbConn();
    env_.reset();
}

void TstReportOutputs::outputs_data()
{
    QTest::addColumn<QString>("id");
    for (const CompiledReport& r : CompiledReports::all()) QTest::newRow(qPrintable(r.id)) << r.id;
}

void TstReportOutputs::outputs()
{
    QFETCH(QString, id);
    env_->sink().clear();
    reportParams() = {};
    const std::unique_ptr<rk::Report> r = OvikRS().GetReport(id, runtimeParams(), {});
    QVERIFY(r && r->document());
    const QByteArray got = outputOf(*r->document());
    const QString shared = kExpectedDir + u'/' + id + u".txt"_qs;
    const QString own = kExpectedDir + u'/' + id + u".postgresql.txt"_qs;
    const bool postgres = test::backend() == Backend::PostgreSQL;
    if (qEnvironmentVariableIsSet("OVIK_WRITE_EXPECTED")) {
        // SQLite writes the shared file; PostgreSQL a file of its own only where it differs.
        QString path = shared;
        if (postgres) {
            QFile f(shared);
            if (f.open(QIODevice::ReadOnly) && f.readAll() == got) {
                QFile::remove(own);
                return;
            }
            path = own;
        }
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(got) == got.size(), qPrintable(path));
        qInfo("written %s", qPrintable(path));
        return;
    }
    const QString path = postgres && QFile::exists(own) ? own : shared;
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly),
             qPrintable(u"No expected output %1: write it with OVIK_WRITE_EXPECTED=1 (see the top of this test)"_qs.arg(path)));
    const QByteArray expected = f.readAll();
    if (expected != got) QFAIL(qPrintable(u"%1 prints otherwise than expected:\n"_qs.arg(id) + differences(path, got)));
}

QTEST_MAIN(TstReportOutputs)
#include "tst_reportoutputs.moc"
