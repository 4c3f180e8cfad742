// The designed reports the year template ships, over a year made as New
// Company makes it: the shipped rows are a fresh capture of their code,
// every one builds back from the year's rows to the same layout, their
// value lists run on the report path, their maker may run them and nobody
// else until granted; the writer of the rows refuses what no row file can
// hold.
#include "ARBuilder.h"
#include "ARGraber.h"
#include "ARQuery.h"
#include "OvikError.h"
#include "ReportCatalogue.h"
#include "ReportQuery.h"
#include "NewCompanyYear.h"
#include "RptParamsData.h"
#include "Statements.h"
#include "Transaction.h"
#include "modReport.h"
#include "FontSubstitutions.h"
#include "engine/Formatter.h"
#include "engine/TextMeasure.h"
#include "model/Control.h"
#include "model/Section.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::shipped;

namespace {

// The year's maker, as test::newCompanyYear signs in.
constexpr qint32 kMaker = 3;

// The layout rows as text, one a row, without the report id.
QStringList rowTexts(const ARGraber::Rows& rows)
{
    QStringList out;
    for (const QVariantList& o : rows.objects) {
        QStringList v;
        for (int i = 1; i < o.size(); ++i) v << (o[i].isNull() ? u"NULL"_qs : o[i].toString());
        out << v.join(u'|');
    }
    for (const QVariantList& p : rows.properties) out << p[1].toString() + u'|' + p[2].toString() + u'=' + p[3].toString();
    return out;
}

QString firstDifference(const QString& a, const QString& b)
{
    const QStringList la = a.split(u'\n'), lb = b.split(u'\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return QStringLiteral("line %1:\n  code:    %2\n  shipped: %3").arg(i + 1).arg(la.value(i).left(200), lb.value(i).left(200));
    return {};
}

}  // namespace

class TstShippedReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void shippedRowsAreAFreshCapture();
    void eachBuildsBackToItsLayout();
    void theirValueListsRun();
    void figuresFitTheirFields();
    void grantedToTheMakerOnly();
    void rowsTheWriterRefuses_data();
    void rowsTheWriterRefuses();
    void aSubReportKeepsItsLink();

private:
    std::unique_ptr<test::TestEnv> env_;
};

void TstShippedReports::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    QVERIFY(ovik::test::newCompanyYear(u"SR"_qs, u"Ravi's Traders"_qs) > 0);
}

void TstShippedReports::cleanupTestCase()
{
    env_.reset();
}

// What the year template ships is what the code writes today; a change to
// a statement, or to the properties the kit stores, is shipped by making
// the file again.
void TstShippedReports::shippedRowsAreAFreshCapture()
{
    QFile f(QStringLiteral(":/ovik/templates/rows/") + StatementsFile);
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(f.fileName()));
    const QString shipped = QString::fromUtf8(f.readAll());
    const QString fresh = statementsScript();
    QVERIFY2(fresh == shipped, qPrintable(u"templates/rows/"_qs + StatementsFile +
                                          u" is not what the code writes (cmake --build build --target "
                                          "shipped_report_rows makes it again); "_qs +
                                          firstDifference(fresh, shipped)));
}

// Built from the year's rows as the dispatch builds it, each report
// captures to the rows of its code: nothing of the layout is lost on the
// way. Its statement reads back whole, its placeholders in the order the
// dialog asks for them, each with a shared definition.
void TstShippedReports::eachBuildsBackToItsLayout()
{
    const DbConn c = cnCompany();
    const QHash<qint32, QStringList> placeholders{{AccountLedgerId, {u"Account"_qs, u"FromDate"_qs, u"ToDate"_qs}},
                                                  {TrialBalanceId, {u"AsOnDate"_qs}},
                                                  {StockSummaryId, {u"AsOnDate"_qs}}};
    QCOMPARE(statements().size(), placeholders.size());
    for (const ShippedReport& r : statements()) {
        rk::Report built;
        ARBuilder().BuildMain(built, r.RptID);
        const QStringList back = rowTexts(ARGraber().CaptureRows(r.RptID, built));
        const QStringList code = rowTexts(ARGraber().CaptureRows(r.RptID, *r.layout()));
        QCOMPARE(back, code);
        const QString sql = modReport::CreateARQry(r.RptID);
        QVERIFY2(sql.startsWith(u"Select "_qs), qPrintable(sql));
        QCOMPARE(placeholderNames(sql), placeholders.value(r.RptID));
        for (const QString& name : placeholderNames(sql)) QVERIFY2(sharedParam(c, name), qPrintable(name));
        // The dialog asks for every one of them.
        QStringList required;
        for (const ParamDef& d : requiredParams(c, r.RptID)) required << d.ParamName;
        required.sort();
        QStringList names = placeholders.value(r.RptID);
        names.sort();
        QCOMPARE(required, names);
        QCOMPARE(c.scalar(QStringLiteral("SELECT CFPath FROM RPTMST WHERE RPTID = ?"), {r.RptID}).toString(),
                 QString::number(r.RptID));
        QVERIFY(modReport::HasARLayout(r.RptID));
    }
}

// The lists the dialog's list key offers, on the report path.
void TstShippedReports::theirValueListsRun()
{
    const DbConn c = cnCompany();
    QSqlQuery q = c.exec(QStringLiteral("SELECT ParamName, QSource FROM RPTPRMs WHERE ParamID >= ? ORDER BY ParamID"),
                         {FirstShippedId});
    int n = 0;
    while (q.next()) {
        ++n;
        QSqlQuery rows = reportQuery(c, q.value(1).toString(), q.value(0).toString());
        QVERIFY2(rows.next(), qPrintable(q.value(0).toString()));
        QVERIFY(!rows.value(0).toString().isEmpty());
    }
    QCOMPARE(n, 4 + 3 + 1 + 1);
}

// Every field holds its widest figure on one line, Indian grouping: a
// crore of rupees with its side, a date, a lakh of a quantity.
void TstShippedReports::figuresFitTheirFields()
{
    reports::installFontSubstitutions();
    const rk::Formatter::Grouping before = rk::Formatter::digitGrouping();
    rk::Formatter::setDigitGrouping(rk::Formatter::Grouping::Indian);
    int checked = 0;
    for (const ShippedReport& r : statements()) {
        const std::unique_ptr<rk::Report> rpt = r.layout();
        for (int s = 0; s < rpt->sectionCount(); ++s) {
            const rk::Section& sec = rpt->section(s);
            for (int i = 0; i < sec.count(); ++i) {
                const rk::Control& c = sec.item(i);
                if (c.kind() != rk::Kind::Field) continue;
                const QString format = c.get(u"OutputFormat").toString();
                if (format.isEmpty()) continue;
                const QVariant widest = format.startsWith(u'#') ? QVariant(u"-12345678.99"_qs) : QVariant(QDate(2026, 12, 31));
                const QString text = rk::Formatter::format(widest, format);
                const double width = rk::TextMeasure(c.font()).width(text);
                QVERIFY2(width <= c.get(u"Width").toDouble(),
                         qPrintable(u"%1 of %2: \"%3\" takes %4 of %5"_qs.arg(c.name(), r.RptName, text).arg(width).arg(
                             c.get(u"Width").toDouble())));
                ++checked;
            }
        }
    }
    rk::Formatter::setDigitGrouping(before);
    QVERIFY(checked >= 19);
}

// The new year grants its maker every report of its catalogue, the
// statements with them: "&All Reports" lists them under their categories.
// A user without their right does not see them, nor their categories when
// he holds no report right at all; a grant of any character lists one.
void TstShippedReports::grantedToTheMakerOnly()
{
    const DbConn c = cnCompany();
    const auto captions = [&](const QString& category, qint32 user) {
        QStringList out;
        for (const CatalogueReport& r : ReadCategoryReports(c, category, user, 1)) out << r.RptCaption;
        return out;
    };
    QVERIFY(ReadCategories(c, kMaker, 1).contains(u"Accounts"_qs));
    QVERIFY(ReadCategories(c, kMaker, 1).contains(u"Stock"_qs));
    QCOMPARE(captions(u"Accounts"_qs, kMaker), QStringList({u"Account Ledger"_qs, u"Trial Balance"_qs}));
    QCOMPARE(captions(u"Stock"_qs, kMaker), QStringList{u"Stock Summary"_qs});

    constexpr qint32 other = 5;
    QVERIFY(ReadCategories(c, other, 1).isEmpty());
    QVERIFY(captions(u"Accounts"_qs, other).isEmpty());
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (?, 1, 5, ?, '000')"),
           {other, TrialBalanceId});
    QVERIFY(captions(u"Accounts"_qs, other).isEmpty());
    c.exec(QStringLiteral("UPDATE MODUSRS SET GrantCode = '100' WHERE UserID = ? AND MenuNo = ?"), {other, TrialBalanceId});
    QCOMPARE(captions(u"Accounts"_qs, other), QStringList{u"Trial Balance"_qs});
    QVERIFY(captions(u"Stock"_qs, other).isEmpty());
    c.exec(QStringLiteral("DELETE FROM MODUSRS WHERE UserID = ?"), {other});
}

void TstShippedReports::rowsTheWriterRefuses_data()
{
    QTest::addColumn<qint32>("id");
    QTest::addColumn<qint32>("paramId");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("narration");
    QTest::newRow("an id of the user's") << 12 << 0 << false << QString() << QString();
    QTest::newRow("a compiled report's id") << FirstLibraryId << 0 << false << QString() << QString();
    QTest::newRow("a parameter of the user's") << FirstShippedId + 50 << 7 << false << QString() << QString();
    QTest::newRow("a picture") << FirstShippedId + 50 << 0 << true << QString() << QString();
    QTest::newRow("a link to no control") << FirstShippedId + 50 << 0 << false << u"SubReport9"_qs << QString();
    QTest::newRow("a line break") << FirstShippedId + 50 << 0 << false << QString() << u"two\nlines"_qs;
}

void TstShippedReports::rowsTheWriterRefuses()
{
    QFETCH(qint32, id);
    QFETCH(qint32, paramId);
    QFETCH(bool, picture);
    QFETCH(QString, link);
    QFETCH(QString, narration);
    ShippedReport r;
    r.RptID = id;
    r.RptName = r.RptCaption = u"Odd"_qs;
    r.query = {{u"TAB_AccMst"_qs, u"Name"_qs, u"Account"_qs}};
    if (paramId) r.parameters = {{paramId, 0, u"Account"_qs, u"Account"_qs, u"TEXT"_qs}};
    r.layout = [=] {
        auto rpt = rk::Report::newBlank();
        rk::Control& l = rpt->section(u"Detail").add(rk::className(picture ? rk::Kind::Image : rk::Kind::Label));
        if (picture) l.setPicture(QByteArray("GIF89a"));
        else l.set(u"Caption", narration.isEmpty() ? u"Odd"_qs : narration);
        return rpt;
    };
    if (!link.isEmpty()) r.links = {{link, u"Detail"_qs, FirstShippedId + 51}};
    QVERIFY_THROWS_EXCEPTION(OvikException, rowsScript(u"Odd"_qs, {}, {r}));
    // The same report twice.
    r.RptID = FirstShippedId + 50;
    r.parameters.clear();
    r.links.clear();
    if (!picture && narration.isEmpty()) {
        QVERIFY(!rowsScript(u"Odd"_qs, {}, {r}).isEmpty());
        QVERIFY_THROWS_EXCEPTION(OvikException, rowsScript(u"Odd"_qs, {}, {r, r}));
    }
}

// A sub-report control names the report it shows, as the designer's save
// links it; the rows load into a year and build with the sub-report in.
void TstShippedReports::aSubReportKeepsItsLink()
{
    const qint32 main = FirstShippedId + 60, sub = FirstShippedId + 61;
    ShippedReport s;
    s.RptID = sub;
    s.RptName = u"Sub-"_qs + QString::number(sub);
    s.RptCaption = u"Lines"_qs;
    s.CallFrom = u"X"_qs;
    s.IsVisible = false;
    s.query = {{u"TAB_AccMst"_qs, u"Name"_qs, u"Account"_qs, 1, u"TAB_AccMst"_qs}};
    s.layout = [] {
        auto rpt = rk::Report::newBlank();
        rk::Control& f = rpt->section(u"Detail").add(rk::className(rk::Kind::Field));
        f.set(u"DataField", u"Account"_qs);
        return rpt;
    };
    ShippedReport m;
    m.RptID = main;
    m.RptName = m.RptCaption = u"With Lines"_qs;
    m.query = s.query;
    m.layout = [] {
        auto rpt = rk::Report::newBlank();
        rk::Control& c = rpt->section(u"PageHeader").add(rk::className(rk::Kind::SubReport));
        c.set(u"Name", u"subLines"_qs);
        return rpt;
    };
    m.links = {{u"subLines"_qs, u"PageHeader"_qs, sub}};
    const QString script = rowsScript(u"Linked"_qs, {}, {s, m});
    QVERIFY(!script.contains(u"RPTLinks (RPTID, FormName, LinkString) VALUES (%1"_qs.arg(sub)));
    QVERIFY(script.contains(u"'Rpt%1'"_qs.arg(main)));
    const DbConn c = cnCompany();
    TransactionScope tx(c);  // left without commit: rolled back
    c.executeBatch(script);
    QCOMPARE(c.scalar(QStringLiteral("SELECT LinkRptID FROM RPTFLDsAR WHERE RptID = ? AND FLDType = 'SubReport'"), {main}).toInt(),
             sub);
    rk::Report built;
    ARBuilder().BuildMain(built, main);
    rk::Control& shown = built.section(u"PageHeader").item(u"subLines");
    QCOMPARE(shown.linkId().value_or(0), sub);
    QVERIFY(shown.subReport());
}

QTEST_MAIN(TstShippedReports)
#include "tst_shippedreports.moc"
