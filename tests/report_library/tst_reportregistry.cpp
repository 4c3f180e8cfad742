// The compiled reports' registry against the catalogue of a year made from
// the template: every registered id has its RPTMST row and its link under
// "frmReports", every row whose CFPath names the library has a report, and
// every parameter a report reads is one the runtime sends.
#include "CompiledReports.h"
#include "ReportDispatch.h"
#include "ReportParams.h"
#include "NewCompanyYear.h"

#include "Db.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::report_library;

namespace {

// A catalogue row as the registry is held against it.
struct CatalogueRow {
    qint32 RPTID = 0;
    QString CFPath;
    bool linked = false;  // its RPTLinks row under frmReports, "Rpt" and the id
};

// What does not match, each naming the id or row: empty when all do.
QStringList mismatches(const QStringList& compiled, const QList<CatalogueRow>& rows)
{
    QStringList out;
    for (const QString& id : compiled) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const CatalogueRow& r) {
            return r.CFPath == id && reports::dispatch::isCompiledSource(r.RPTID, r.CFPath);
        });
        if (row == rows.end()) out << u"the compiled report %1 has no RPTMST row"_qs.arg(id);
        else if (!row->linked) out << u"the compiled report %1 has no RPTLinks row under frmReports"_qs.arg(id);
    }
    for (const CatalogueRow& r : rows) {
        if (!r.CFPath.startsWith(u"OvikRS")) continue;
        if (!reports::dispatch::isCompiledSource(r.RPTID, r.CFPath))
            out << u"the RPTMST row %1 names %2, not its own id"_qs.arg(r.RPTID).arg(r.CFPath);
        else if (!compiled.contains(r.CFPath))
            out << u"the RPTMST row %1 names %2, which no file registers"_qs.arg(r.RPTID).arg(r.CFPath);
    }
    return out;
}

QStringList registeredIds()
{
    QStringList ids;
    for (const CompiledReport& r : CompiledReports::all()) ids << r.id;
    return ids;
}

}  // namespace

class TstReportRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void registryMatchesTheTemplate();
    void mismatchesNamed_data();
    void mismatchesNamed();
    void reportsNeedWhatTheRuntimeSends();

private:
    std::unique_ptr<test::TestEnv> env_;
};

void TstReportRegistry::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(ovik::test::newCompanyYear(u"RR"_qs, u"Registry Traders"_qs));
}

void TstReportRegistry::cleanupTestCase() { env_.reset(); }

// Ids unique, each one's row and link in the year's catalogue, each row of
// the library's a registered report.
void TstReportRegistry::registryMatchesTheTemplate()
{
    const QStringList ids = registeredIds();
    QVERIFY(!ids.isEmpty());
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    QList<CatalogueRow> rows;
    QSqlQuery q = cnCompany().exec(
        u"SELECT RPTMST.RPTID, RPTMST.CFPath, (SELECT COUNT(*) FROM RPTLinks WHERE RPTLinks.RPTID = RPTMST.RPTID AND "
        "RPTLinks.FormName = 'frmReports' AND RPTLinks.LinkString = 'Rpt' || CAST(RPTMST.RPTID AS VARCHAR(12))) "
        "FROM RPTMST WHERE CFPath IS NOT NULL"_qs);
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() > 0});
    const QStringList wrong = mismatches(ids, rows);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
}

// The check names what is missing on either side.
void TstReportRegistry::mismatchesNamed_data()
{
    QTest::addColumn<QStringList>("compiled");
    QTest::addColumn<QString>("rowPath");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("a compiled id without a row") << QStringList{u"OvikRS211001"_qs, u"OvikRS211099"_qs} << "OvikRS211001"
                                                 << QStringList{u"the compiled report OvikRS211099 has no RPTMST row"_qs};
    QTest::newRow("a row without a report") << QStringList{} << "OvikRS211001"
                                            << QStringList{u"the RPTMST row 211001 names OvikRS211001, which no file registers"_qs};
    QTest::newRow("a row naming another id") << QStringList{u"OvikRS211002"_qs} << "OvikRS211002"
                                             << QStringList{u"the compiled report OvikRS211002 has no RPTMST row"_qs,
                                                            u"the RPTMST row 211001 names OvikRS211002, not its own id"_qs};
    QTest::newRow("a designed report's row") << QStringList{} << "211001" << QStringList{};
}
void TstReportRegistry::mismatchesNamed()
{
    QFETCH(QStringList, compiled);
    QFETCH(QString, rowPath);
    QFETCH(QStringList, named);
    QCOMPARE(mismatches(compiled, {{211001, rowPath, true}}), named);
}

// Every key a report reads is a known key the runtime's parameter text carries.
void TstReportRegistry::reportsNeedWhatTheRuntimeSends()
{
    ReadParams(reports::dispatch::libraryParams({}, QDate(2026, 6, 15)));
    for (const CompiledReport& r : CompiledReports::all())
        for (const QString& key : r.needs) {
            QVERIFY2(knownParamKeys().contains(key), qPrintable(r.id + u" reads "_qs + key));
            QVERIFY2(reportParams().values.contains(key), qPrintable(r.id + u" reads "_qs + key + u", which the runtime never sends"_qs));
        }
}

QTEST_MAIN(TstReportRegistry)
#include "tst_reportregistry.moc"
