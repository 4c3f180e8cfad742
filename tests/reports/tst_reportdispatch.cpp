// The report dispatch: its rules as tables, then the three procedures on a
// year made as New Company makes it, with designed reports saved as the
// designer saves them (layout rows, query rows, catalogue and link rows),
// the template's compiled-report rows, and recording openers for the
// windows of other folders.
#include "ARGraber.h"
#include "CompanyConnection.h"
#include "Conversions.h"
#include "FinancialYears.h"
#include "FontSubstitutions.h"
#include "Paths.h"
#include "ReportDataProvider.h"
#include "FileChooser.h"
#include "ReportDispatch.h"
#include "ReportDocumentPrinter.h"
#include "ReportIds.h"
#include "ReportRuntime.h"
#include "ReportViewers.h"
#include "NewCompanyYear.h"
#include "RunState.h"
#include "Session.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "Transaction.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "dlgRptParams.h"
#include "engine/ReportRun.h"
#include "frmReportViewerAR.h"
#include "ItemGrid.h"
#include "frmReportViewerTF.h"
#include "modReport.h"
#include "model/Control.h"
#include "model/KitError.h"
#include "model/PropertySchema.h"
#include "render/ReportPrinter.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::dispatch;

// Road is a column type of road_data, so it has to travel through QTest's table as a QVariant. The
// macro specialises a Qt template and therefore stands at global scope with the fully qualified
// name, outside the anonymous namespace below.
Q_DECLARE_METATYPE(ovik::reports::dispatch::Road)

namespace {

// A default-constructed QVariant is invalid. It serves twice: as the stored path in the rows of
// sources_data, and in design() as the bound value when a report has no fixed condition.
const QVariant N;  // NULL

// Runs the external program pdftotext on the file and reads its standard output, which the last
// argument "-" asks for. If the program cannot be started the result is an empty text, so a check
// that a word is absent means something only beside a check that another word is present, as the
// callers pair them.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Collects the report viewers among the application's top-level windows, leaving out the hidden
// ones, so a closed but not yet deleted viewer does not count. Qt gives these windows in no
// particular order, which is why the cases check the count before they take first().
QList<frmReportViewerAR*> viewers()
{
    QList<frmReportViewerAR*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmReportViewerAR*>(w); v && v->isVisible()) out << v;
    return out;
}

// A designed list: one field bound to the column "Account".
std::unique_ptr<rk::Report> accountList()
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 300);
    rk::Control& c = d.add(rk::className(rk::Kind::Field));
    c.set(u"Name", QStringLiteral("txtAccount"));
    c.set(u"Width", 4000);
    c.set(u"Height", 270);
    // This name has to match the caption given to design(), which becomes the FLDCaption of the
    // query row. The cases all pass "Account", whatever the column behind it is called.
    c.set(u"DataField", QStringLiteral("Account"));
    return r;
}

struct Recorded {
    QString key;
    QVariantMap args;
};

// A library that records what it is asked and answers with a run report
// (or none).
struct Asked {
    QString id, params, selection;
    // Counts the calls since init(), so a case can tell one request from two even when both ask
    // for the same report.
    int made = 0;
};
// Kept outside the library because the registered factory makes a new RecordingLibrary on request
// and the caller owns it. What was asked has to outlive that object for the case to look at it
// afterwards. init() sets both globals back before each row.
Asked g_asked;
bool g_libraryAnswers = true;

class RecordingLibrary : public rk::ReportLibrary {
public:
    std::unique_ptr<rk::Report> GetReport(const QString& id, const QString& params, const QString& selection) override
    {
        // The right side is built from the old count before it is assigned, so the first call
        // leaves made at 1 and the second at 2. The request is noted before the answer is decided,
        // so a refused request is recorded too.
        g_asked = {id, params, selection, g_asked.made + 1};
        if (!g_libraryAnswers) return nullptr;
        auto r = rk::Report::newBlank();
        rk::Control& l = r->section(u"Detail").add(rk::className(rk::Kind::Label));
        l.set(u"Caption", QStringLiteral("Compiled"));
        // The report is run here, so the caller receives one whose pages are already made.
        // compiled() depends on this when it reads the page count without waiting. The run refers
        // to the report but ends with this function, while the report itself moves out to the
        // caller.
        rk::ReportRun run(*r);
        run.runToEnd();
        return r;
    }
};

}  // namespace

// QtTest runs initTestCase once, then init and cleanup around every data row, and cleanupTestCase
// at the end. The company year is shared by all cases, while catalogue rows, recorders and the
// print file are set up anew for each row. A slot ending in _data fills the table for the slot of
// the same name without that ending.
class TstReportDispatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The rules.
    void sources_data();
    void sources();
    void splice_data();
    void splice();
    void road_data();
    void road();
    void libraryNamesAndText();
    void resolver();
    void formulas_data();
    void formulas();
    void parameterConversion_data();
    void parameterConversion();

    // The procedures on the year.
    void designedRoads_data();
    void designedRoads();
    void designedReportWithoutTypeOrOption();
    void printWithoutPrinter();
    void selectionKeepsTextsAndNames();
    void placeholders_data();
    void placeholders();
    void compiled();
    void compiledToFile();
    void compiledErrors_data();
    void compiledErrors();
    void textRoads_data();
    void textRoads();
    void graphAndOtherTypes_data();
    void graphAndOtherTypes();
    void foreignFile_data();
    void foreignFile();
    void catalogueReportThroughTheDialog();
    void nothingToDispatch();
    void documents();

private:
    // A designed report as the designer saves it: layout rows, one query
    // row (table.field, caption, from, where; ordered by the field unless it is
    // bracketed), the catalogue row and its link.
    void design(qint32 id, const QString& field, const QString& caption, const QString& from,
                const QString& where = {});
    void record(const QString& key);
    QString logText() const;
    // Held by pointer so that it can be made after the standard paths are switched to test mode
    // and released after the session has signed out, both at fixed points rather than with the
    // test object.
    std::unique_ptr<test::TestEnv> env_;
    QTemporaryDir dir_;
    // The file that stands in for the printer in the current row. The cases read its existence as
    // "something was printed" and its text as what was printed.
    QString sink_;
    // Filled by the openers that record() registers, in the order of the calls. An empty list
    // means that neither a text report nor a graph was asked for.
    QList<Recorded> opened_;
};

void TstReportDispatch::initTestCase()
{
    // Comes before anything that may ask for a standard location, so that Qt answers with its test
    // folders and the user's own settings and data stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    env_ = std::make_unique<test::TestEnv>();
    // The apostrophe in the company name is useful: the name has to come through the database and
    // the session unchanged, and compiled() looks for it in the text handed to the library.
    const qint32 fyid = ovik::test::newCompanyYear(QStringLiteral("RD"), QStringLiteral("Ravi's Traders"));
    QVERIFY(fyid > 0);
    SystemDb::openReportsConnection();
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    shell::Session::instance().signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    shell::YearEntry year;
    year.fyid = fyid;
    shell::Session::instance().openCompany(year);
    rs().opt.op_var_AutoDateUpdate = false;
    // A fixed work date makes the library text predictable: compiled() expects it back as
    // 05-Apr-2026, whatever day the tests run on.
    rs().setWorkDate(QDate(2026, 4, 5));
    QVERIFY(dir_.isValid());
}

void TstReportDispatch::init()
{
    opened_.clear();
    g_asked = {};
    g_libraryAnswers = true;
    sink_ = test::printFileOfCase(*env_, dir_);
    // The registry is built anew for each row: cleared, filled with the windows of the report
    // module, and then given recording openers for the text viewer and the graph viewer. Reports
    // of those two kinds therefore end as entries in opened_ and not as windows.
    shell::WindowRegistry::instance().clear();
    reports::registerWindows();
    record(keys::frmReportViewerTF);
    record(keys::dlgGraphViewer);
    // Registered again for each row because cleanup() and one row of compiledErrors take it away.
    // The key must be what libraryClassName makes of the stored source: OvikRS211004 gives
    // OvikRS211.OvikRS.
    rk::ReportLibraries::addLibrary(QStringLiteral("OvikRS211.OvikRS"), [] { return std::make_unique<RecordingLibrary>(); });
    // Table names cannot be bound as values, so they are put into the statement as text. They come
    // only from the fixed list in this loop.
    for (const char* t : {"RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR", "RPTQryAR", "RPTPRMs"})
        cnCompany().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
    // The cases number their own reports below 200000 (15, 16, 32, 33, 61) and reuse the numbers,
    // so these rows must go before each row. The template's compiled report 211004 lies above the
    // limit and stays, together with its link.
    cnCompany().exec(QStringLiteral("DELETE FROM RPTMST WHERE RPTID < 200000"));
    cnCompany().exec(QStringLiteral("DELETE FROM RPTLinks WHERE RPTID < 200000"));
}

void TstReportDispatch::cleanup()
{
    // QtTest calls cleanup() even when a check has ended the case early, so windows left open by a
    // failed row cannot be counted as viewers of the next one.
    test::closeReportViewers();
    // The runners set by the cases hold references to local variables of those cases. Left in
    // place, such a runner would write into variables that no longer exist.
    shell::setDialogRunner({});
    rk::ReportLibraries::addLibrary(QStringLiteral("OvikRS211.OvikRS"), {});
}

void TstReportDispatch::cleanupTestCase()
{
    // The recording openers hold a pointer to this object, so they are dropped first. The session
    // is then signed out while the environment it was opened in still exists.
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    env_.reset();
}

// Registers an opener that only notes the key and the arguments. The key is captured by value
// because the opener is called long after this function has returned. The requirement is met
// because initTestCase leaves a company open.
void TstReportDispatch::record(const QString& key)
{
    shell::WindowRegistry::instance().add(
        key, [this, key](const QVariantMap& args) { opened_ << Recorded{key, args}; },
        shell::Session::Requirement{.needsCompany = true});
}

QString TstReportDispatch::logText() const
{
    QFile f(Paths::errorLogPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Splits the field at its first dot: "TAB_AccMst.Name" becomes table TAB_AccMst and column Name
// with OrderBy 1, and "A.[Account Name]" becomes table A and column [Account Name] with OrderBy 0.
// The type and option columns of the catalogue row are left out on purpose of the cases that need
// them unset, and its path is the report's own number as text.
void TstReportDispatch::design(qint32 id, const QString& field, const QString& caption, const QString& from,
                               const QString& where)
{
    // The layout, query, catalogue and link rows describe one report and are written in one
    // transaction, which takes effect with the commit at the end.
    TransactionScope tx(cnCompany());
    std::unique_ptr<rk::Report> r = accountList();
    ARGraber().GrabToDB(id, r);
    cnCompany().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, "
                                    "IsVisible, FromTab, Where1) VALUES (?, 1, ?, ?, ?, ?, 1, ?, ?)"),
                     {id, field.section(u'.', 0, 0), field.section(u'.', 1), caption, field.contains(u'[') ? 0 : 1, from,
                      where.isEmpty() ? N : where});
    cnCompany().exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, "
                                    "DefParam, CFPath) VALUES (?, ?, ?, 'Accounts', 'R', 1, NULL, ?)"),
                     {id, QStringLiteral("Report %1").arg(id), caption, QString::number(id)});
    // The pair of form name and link string is how PrintOvikReport is asked for a report:
    // design(15, ...) is reached with "frmReports" and "Rpt15". ProcessPrintOvikReport takes the
    // number itself and is called without this pair.
    cnCompany().exec(QStringLiteral("INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (?, 'frmReports', ?)"),
                     {id, QStringLiteral("Rpt%1").arg(id)});
    tx.commit();
}

// --- the rules ----------------------------------------------------------------

void TstReportDispatch::sources_data()
{
    QTest::addColumn<QVariant>("path");
    // Chooses the function under test: true sends the path to textSource, false to fineSource. The
    // hasLayout column matters only for the latter, and sources() passes 15 as the report's own
    // number.
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("hasLayout");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CFPath NULL") << N << false << true << QString();
    QTest::newRow("own id, layout") << QVariant(u"15"_qs) << false << true << u"15"_qs;
    // The own number counts as a source only while layout rows exist. Without them the source is
    // empty, the state that nothingToDispatch builds with report 16.
    QTest::newRow("own id, no layout") << QVariant(u"15"_qs) << false << false << QString();
    QTest::newRow("another id") << QVariant(u"16"_qs) << false << true << u"16"_qs;
    // A leading backslash marks a path below the program folder, and its separators are turned
    // into slashes: \Reports\x.rpt becomes the program folder followed by /Reports/x.rpt. A path
    // with a drive letter, as in the next row, keeps its backslashes.
    QTest::newRow("under the program") << QVariant(u"\\Reports\\x.rpt"_qs) << false << true
                                       << Paths::programFolder() + u"/Reports/x.rpt"_qs;
    QTest::newRow("as stored") << QVariant(u"C:\\y.rpt"_qs) << false << true << u"C:\\y.rpt"_qs;
    QTest::newRow("compiled") << QVariant(u"OvikRS211004"_qs) << false << true << u"OvikRS211004"_qs;
    QTest::newRow("TFPath NULL") << N << true << true << QString();
    QTest::newRow("TFPath under the program") << QVariant(u"\\a.txt"_qs) << true << true
                                              << Paths::programFolder() + u"/a.txt"_qs;
    QTest::newRow("TFPath as stored") << QVariant(u"b.txt"_qs) << true << true << u"b.txt"_qs;
}

void TstReportDispatch::sources()
{
    QFETCH(QVariant, path);
    QFETCH(bool, text);
    QFETCH(bool, hasLayout);
    QFETCH(QString, expected);
    QCOMPARE(text ? textSource(path) : fineSource(path, 15, hasLayout), expected);
}

void TstReportDispatch::splice_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    // Shows the whole rule in one row. The old statement goes to upper case, the braces around
    // {a.z} fall away, <P0> becomes the 15 passed by splice(), and the selection keeps its own
    // case and goes in front of the old condition. The two blanks after AND are part of the
    // expected text.
    QTest::newRow("where") << "select a.x from a where a.y=1" << "{a.z}=<P0>"
                           << "SELECT A.X FROM A WHERE a.z=15 AND  A.Y=1";
    QTest::newRow("order by") << "select a.x from a order by a.x" << "{a.z}=<P0>"
                              << "SELECT A.X FROM A WHERE a.z=15 ORDER BY A.X";
    QTest::newRow("neither") << "select a.x from a" << "{a.z}=<P0>" << "SELECT A.X FROM A WHERE a.z=15";
    QTest::newRow("empty selection") << "select a.x from a where a.y='b'" << ""
                                     << "SELECT A.X FROM A WHERE A.Y='b'";
    // Only a WHERE of the outer statement counts. The one inside the brackets belongs to the
    // sub-query, so the selection gets a WHERE of its own at the end; joined to the inner one it
    // would name t, which is not known there.
    QTest::newRow("where in a sub-query")
        << "select x from (select x from b where y=1) t" << "{t.x}=2"
        << "SELECT X FROM (SELECT X FROM B WHERE Y=1) T WHERE t.x=2";
    QTest::newRow("sub-query beside a where")
        << "select x from a where x in (select x from b where y=1)" << "z=3"
        << "SELECT X FROM A WHERE z=3 AND  X IN (SELECT X FROM B WHERE Y=1)";
    QTest::newRow("where in a quoted text") << "select x from a where n='where'" << "z=3"
                                            << "SELECT X FROM A WHERE z=3 AND  N='where'";
    // Text in square brackets is a name: it is neither searched for key words nor put in upper
    // case. The selection therefore lands before the real ORDER BY and not inside [Where Used].
    QTest::newRow("where in a bracketed name")
        << "select [Where Used] from a order by [Where Used]" << "z=3"
        << "SELECT [Where Used] FROM A WHERE z=3 ORDER BY [Where Used]";
    QTest::newRow("group by") << "select x, count(*) from a group by x" << "z=3"
                              << "SELECT X, COUNT(*) FROM A WHERE z=3 GROUP BY X";
    // A new WHERE has to stand before GROUP BY, HAVING and ORDER BY, or the statement is not valid
    // SQL. The first of them that is present marks the place.
    QTest::newRow("having without where")
        << "select x from a having count(*) > 1 order by x" << "z=3"
        << "SELECT X FROM A WHERE z=3 HAVING COUNT(*) > 1 ORDER BY X";
    QTest::newRow("where before group by")
        << "select x from a where y=1 group by x" << "z=3"
        << "SELECT X FROM A WHERE z=3 AND  Y=1 GROUP BY X";
    QTest::newRow("names and texts kept")
        << "select a.[Customer Name] from a where a.l = 'Cash'" << "{a.k}='Bank'"
        << "SELECT A.[Customer Name] FROM A WHERE a.k='Bank' AND  A.L = 'Cash'";
    // AND binds more tightly than OR. Without the added brackets, z=3 AND Y=1 OR Y=2 would also
    // let in every row with Y=2, whatever its z.
    QTest::newRow("an old OR") << "select x from a where y=1 or y=2 order by x" << "z=3"
                               << "SELECT X FROM A WHERE z=3 AND  (Y=1 OR Y=2) ORDER BY X";
    // The same rule from the other side: unbracketed, z=3 OR z=4 AND Y=1 would let in rows with
    // z=3 whose Y is not 1.
    QTest::newRow("a selection's OR") << "select x from a where y=1" << "z=3 OR z=4"
                                      << "SELECT X FROM A WHERE (z=3 OR z=4) AND  Y=1";
    // The key word is matched as a whole word, so WHEREVER is a column like any other and the
    // statement still counts as one without a condition.
    QTest::newRow("a word holding where") << "select wherever from a" << "z=3"
                                          << "SELECT WHEREVER FROM A WHERE z=3";
}

void TstReportDispatch::splice()
{
    QFETCH(QString, sql);
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    QCOMPARE(spliceSelection(sql, selection, 15), expected);
}

void TstReportDispatch::road_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("source");
    QTest::addColumn<Road>("expected");
    // The types seen here are 0 for designed and compiled reports, 1 for on-screen, 2 for text and
    // 3 for graph; the destinations are 0 for none, 1 for preview, 2 for printer and 3 for file.
    // For type 0 the source decides further: road() passes report 15, so the source "15" means its
    // own design.
    QTest::newRow("designed, none") << 0 << 0 << "15" << Road::DesignedBuild;
    QTest::newRow("designed, preview") << 0 << 1 << "15" << Road::DesignedShow;
    QTest::newRow("designed, printer") << 0 << 2 << "15" << Road::DesignedPrint;
    QTest::newRow("designed, file") << 0 << 3 << "15" << Road::DesignedFile;
    QTest::newRow("compiled, none") << 0 << 0 << "OvikRS15" << Road::Compiled;
    QTest::newRow("compiled, printer") << 0 << 2 << "OvikRS15" << Road::Compiled;
    QTest::newRow("compiled, file") << 0 << 3 << "OvikRS15" << Road::CompiledFile;
    // A compiled source must carry the report's own number. For report 15, OvikRS15 is its library
    // report, while OvikRS16 is handled like any file that is not ours.
    QTest::newRow("another id's library") << 0 << 1 << "OvikRS16" << Road::ForeignFile;
    QTest::newRow("report file") << 0 << 1 << "C:\\r.rpt" << Road::ForeignFile;
    QTest::newRow("on-screen") << 1 << 1 << "grid" << Road::Nothing;
    QTest::newRow("text, none") << 2 << 0 << "t.txt" << Road::TextValuesOnly;
    QTest::newRow("text, preview") << 2 << 1 << "t.txt" << Road::TextMakeShow;
    QTest::newRow("text, printer") << 2 << 2 << "t.txt" << Road::TextMakePrint;
    QTest::newRow("text, file") << 2 << 3 << "t.txt" << Road::TextUnload;
    QTest::newRow("graph, preview") << 3 << 1 << "g" << Road::Graph;
    // A graph has a road for the preview only. The other destinations lead to nothing, without a
    // message, as graphAndOtherTypes checks on the procedure itself.
    QTest::newRow("graph, printer") << 3 << 2 << "g" << Road::Nothing;
    QTest::newRow("graph, file") << 3 << 3 << "g" << Road::Nothing;
    QTest::newRow("type 7") << 7 << 1 << "15" << Road::Nothing;
}

void TstReportDispatch::road()
{
    QFETCH(int, type);
    QFETCH(int, destination);
    QFETCH(QString, source);
    QFETCH(Road, expected);
    QCOMPARE(roadFor(type, destination, 15, source), expected);
}

void TstReportDispatch::libraryNamesAndText()
{
    // The last three digits number the report within its library and are dropped for the library's
    // name: OvikRS211004 gives OvikRS211. The class name adds .OvikRS to that.
    QCOMPARE(libraryName(u"OvikRS211004"_qs), u"OvikRS211"_qs);
    QCOMPARE(libraryClassName(u"OvikRS211004"_qs), u"OvikRS211.OvikRS"_qs);
    // Filled by position, so the order here must follow the members of CompanyTexts. Each value is
    // different, so two swapped members would show up in the text below.
    CompanyTexts c{u"Ravi's Traders"_qs, u"RD"_qs, u"1 Mill Road"_qs, u"22"_qs, u"23"_qs, u"r@x.in"_qs,
                   u"x.in"_qs, u"TAN1"_qs, u"CST1"_qs, u"SST1"_qs, u"ECC1"_qs, u"PAN1"_qs};
    QCOMPARE(libraryParams(c, QDate(2026, 5, 4)),
             u"<%CompanyName|Ravi's Traders%>;<%CompanySName|RD%>;<%Address|1 Mill Road%>;<%TelNo|22%>;"
             "<%FAXNo|23%>;<%Email|r@x.in%>;<%Web|x.in%>;<%TANNo|TAN1%>;<%CSTNo|CST1%>;<%SSTNo|SST1%>;"
             "<%ECCNo|ECC1%>;<%PANNo|PAN1%>;<%LoginDate|04-May-2026%>;"_qs);
}

void TstReportDispatch::resolver()
{
    // A row holds the parameter's name and then its ready-made literal. The other rows are the
    // ones that must give no value: a single cell without a literal, a name with an empty literal,
    // and a blank row of four empty cells.
    ParamsResolver r({{u"Party"_qs, u"'O''Brien'"_qs}, {u"7"_qs}, {u"Empty"_qs, QString()}, QStringList(4)});
    QCOMPARE(r.resolve(u"Party"_qs, u"Text"_qs), std::optional<QString>(u"'O''Brien'"_qs));
    // Names are compared with their case, so "party" does not find "Party".
    QCOMPARE(r.resolve(u"party"_qs, {}), std::nullopt);
    QCOMPARE(r.resolve(u"7"_qs, {}), std::nullopt);
    QCOMPARE(r.resolve(u"Empty"_qs, {}), std::nullopt);
    // An empty name equals the first cell of the blank row, but the literal there is empty too, so
    // there is still no value.
    QCOMPARE(r.resolve(QString(), {}), std::nullopt);
}

void TstReportDispatch::formulas_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file only") << "{a} = 1 or {b} = 2" << "" << "{a} = 1 or {b} = 2";
    QTest::newRow("given only") << "" << "{c} = 3" << "{c} = 3";
    // Both parts are bracketed before they are joined. Without the brackets the OR of the file's
    // formula would let records through that do not meet {c} = 3.
    QTest::newRow("both") << "{a} = 1 or {b} = 2" << "{c} = 3" << "({a} = 1 or {b} = 2) AND ({c} = 3)";
    QTest::newRow("neither") << "" << "" << "";
}

void TstReportDispatch::formulas()
{
    QFETCH(QString, file);
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QCOMPARE(combineFormulas(file, given), expected);
}

void TstReportDispatch::parameterConversion_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("expected");  // invalid: nothing set
    QTest::addColumn<bool>("fails");
    QTest::newRow("date") << "Apr 01, 2026" << "DATE" << QVariant(QDate(2026, 4, 1)) << false;
    QTest::newRow("text") << " a b " << "TEXT" << QVariant(u" a b "_qs) << false;
    // A whole number arrives as a double. The case compares the type as well as the value, because
    // QVariant can treat 12 and 12.0 as equal.
    QTest::newRow("int as a double") << "12" << "INT" << QVariant(12.0) << false;
    // An unknown type is no error: the conversion returns no value and the parameter stays unset.
    // The next row shows that type names are compared with their case, so "int" is as unknown as
    // "MONEY".
    QTest::newRow("other type") << "12" << "MONEY" << QVariant() << false;
    QTest::newRow("lower-case type") << "12" << "int" << QVariant() << false;
    QTest::newRow("no date") << "soon" << "DATE" << QVariant() << true;
    QTest::newRow("no number") << "twelve" << "INT" << QVariant() << true;
}

void TstReportDispatch::parameterConversion()
{
    QFETCH(QString, value);
    QFETCH(QString, type);
    QFETCH(QVariant, expected);
    QFETCH(bool, fails);
    try {
        const std::optional<QVariant> v = convertParameter(value, type);
        // Reached only when nothing was thrown, so a row that expects a failure fails here. The
        // check in the handler covers the opposite case, an exception in a row that expects a
        // value.
        QVERIFY(!fails);
        QCOMPARE(v.has_value(), expected.isValid());
        if (v) {
            QCOMPARE(v->typeId(), expected.typeId());
            QCOMPARE(*v, expected);
        }
    } catch (const OvikException& e) {
        QVERIFY(fails);
        QCOMPARE(e.info().number, long(err::TypeMismatch));
    }
}

// --- the procedures -------------------------------------------------------------

void TstReportDispatch::designedRoads_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<bool>("filed");
    // Each destination has at most one visible effect, and each row also checks that the other two
    // did not happen.
    QTest::newRow("none") << 0 << 0 << false << false;
    QTest::newRow("preview") << 1 << 1 << false << false;
    QTest::newRow("printer") << 2 << 0 << true << false;
    QTest::newRow("file") << 3 << 0 << false << true;
}

// The accounts of the template's year, printed without a dialog, shown in
// a viewer window of their own, or written to the file the user names.
void TstReportDispatch::designedRoads()
{
    QFETCH(int, destination);
    QFETCH(int, windows);
    QFETCH(bool, printed);
    QFETCH(bool, filed);
    design(15, u"TAB_AccMst.Name"_qs, u"Account"_qs, u"TAB_AccMst"_qs);
    const QString file = dir_.filePath(u"Accounts saved.pdf"_qs);
    // The folder is shared by all cases, so a file left from an earlier row would be taken for the
    // output of this one.
    QFile::remove(file);
    QStringList filters;
    const shell::FileChooser before = shell::setSaveFileChooser([&](const shell::FileRequest& r) {
        filters = r.filters;
        return file;
    });
    modReport::ProcessPrintOvikReport(15, 0, destination, u"Accounts"_qs, u"15"_qs, {}, {},
                                      u"{TAB_AccMst.LedgerType}='Cash'"_qs);
    // Put back before the first check, because a failed check returns at once and the chooser
    // refers to local variables of this case.
    shell::setSaveFileChooser(before);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QCOMPARE(viewers().size(), windows);
    QCOMPARE(QFileInfo::exists(sink_), printed);
    QCOMPARE(QFileInfo::exists(file), filed);
    // The list stays empty when the user was not asked for a name, so value(0) is an empty text
    // and the comparison also proves that only the file destination opens the chooser.
    QCOMPARE(filters.value(0).startsWith(u"Portable Document Format"_qs), filed);
    // Looks at whichever output the row produced. Cash must be there and Sales must not, which
    // shows that the selection reached the query and did not merely leave the list as it was.
    for (const QString& written : {sink_, file}) {
        if (!QFileInfo::exists(written)) continue;
        const QString text = pdfText(written);
        QVERIFY2(text.contains(u"Cash"_qs), qPrintable(text));
        QVERIFY2(!text.contains(u"Sales"_qs), qPrintable(text));
    }
    if (windows) {
        frmReportViewerAR* v = viewers().first();
        QCOMPARE(v->RPTID, 15);
        QCOMPARE(v->DefParam, u"{TAB_AccMst.LedgerType}='Cash'"_qs);
        QCOMPARE(v->windowTitle(), u"Accounts"_qs);
        // The designed report may still be running when the call returns, so the error and the
        // page count are read only once it has stopped. compiled() needs no such wait.
        QTRY_VERIFY_WITH_TIMEOUT(!v->arv->running(), 30000);
        QVERIFY(!v->arv->lastError());
        QCOMPARE(v->arv->pageCount(), 1);
    }
}

// A report the designer saved carries no type and no destination: built,
// neither shown nor printed; the compiled one still opens in the viewer.
void TstReportDispatch::designedReportWithoutTypeOrOption()
{
    design(15, u"TAB_AccMst.Name"_qs, u"Account"_qs, u"TAB_AccMst"_qs);
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt15"_qs, 0, u"Accounts"_qs, {}, {});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QVERIFY(viewers().isEmpty());
    QVERIFY(!QFileInfo::exists(sink_));

    cnCompany().exec(u"UPDATE RPTMST SET RptType = NULL, RptOption = NULL WHERE RPTID = 211004"_qs);
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt211004"_qs, 0, u"Outstanding"_qs, {}, {});
    // Report 211004 belongs to the template and init() does not restore it, so the columns are set
    // back before any check can leave the case; otherwise later cases would find the row without
    // type and option.
    cnCompany().exec(u"UPDATE RPTMST SET RptType = 0, RptOption = 1 WHERE RPTID = 211004"_qs);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QCOMPARE(viewers().size(), 1);
    QCOMPARE(g_asked.id, u"OvikRS211004"_qs);

    // A text report so stored reads as type 0 without a type-0 source.
    cnCompany().exec(u"INSERT INTO RPTMST (RPTID, RptName, TFPath) VALUES (33, 'Text', 'Bill.txt')"_qs);
    cnCompany().exec(u"INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (33, 'frmReports', 'Rpt33')"_qs);
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt33"_qs, 0, u"Text"_qs, {}, {});
    QVERIFY(opened_.isEmpty());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Without a printer and without the print file the print is refused, and
// said so once.
void TstReportDispatch::printWithoutPrinter()
{
    // With a printer installed the refusal could not be seen, and the page would really be
    // printed.
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
    // The variable names the file that takes the place of the printer. Without it the print has
    // nowhere to go on a machine that has no printer.
    qunsetenv("OVIK_PRINT_TO");
    design(15, u"TAB_AccMst.Name"_qs, u"Account"_qs, u"TAB_AccMst"_qs);
    modReport::ProcessPrintOvikReport(15, 0, 2, {}, u"15"_qs, {}, {}, {});
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.endsWith(u"No printer is installed."_qs), qPrintable(env_->sink().boxes[0].text));
    QCOMPARE(env_->sink().boxes[0].title, u"Ovik 2.0 - Error No.= %1"_qs.arg(rk::PrinterError));
}

// Upper case leaves texts and bracketed names as written: 'Cash' still
// finds the cash account, and on PostgreSQL the derived column
// "Account Name" is still found under its own name.
void TstReportDispatch::selectionKeepsTextsAndNames()
{
    // The source is a derived table whose column exists only as [Account Name]. Both that name and
    // the text 'Cash' must survive the upper-casing of the statement, while A.LedgerType may
    // change its case.
    design(15, u"A.[Account Name]"_qs, u"Account"_qs,
           u"(SELECT Name AS [Account Name], LedgerType FROM TAB_AccMst) A"_qs, u"A.LedgerType = 'Cash'"_qs);
    modReport::ProcessPrintOvikReport(15, 0, 2, {}, u"15"_qs, {}, {}, u"{A.[Account Name]} <> 'Bank'"_qs);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    const QString text = pdfText(sink_);
    QVERIFY2(text.contains(u"Cash"_qs), qPrintable(text));
}

void TstReportDispatch::placeholders_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QList<QStringList>>("params");
    QTest::addColumn<QString>("error");  // empty: printed
    // The literal brings its own quotes, and the apostrophe in it is already doubled. It replaces
    // the placeholder as it stands, giving TAB_AccMst.Name <> 'O''Brien'. The blank second row
    // does no harm.
    QTest::newRow("a text") << "TAB_AccMst.Name <> <%Party|Text%>"
                            << QList<QStringList>{{u"Party"_qs, u"'O''Brien'"_qs}, QStringList(4)} << QString();
    // One placeholder can stand for both limits: the condition becomes '2026-04-05' BETWEEN
    // '2026-04-01' AND '2026-04-30'. It is true for every account, so Cash is printed only if the
    // whole literal went in.
    QTest::newRow("a date range") << "'2026-04-05' BETWEEN <%D|Date%>"
                                  << QList<QStringList>{{u"D"_qs, u"'2026-04-01' AND '2026-04-30'"_qs}} << QString();
    // The single cell 42 names no parameter Party, so the placeholder has no value and the message
    // must name it, quotes included.
    QTest::newRow("no row") << "TAB_AccMst.Name <> <%Party|Text%>" << QList<QStringList>{{u"42"_qs}}
                            << u"\"Party\""_qs;
}

// The parameters dialog's literals go in as they are; a parameter without
// one (a document print) stops the report before anything is shown.
void TstReportDispatch::placeholders()
{
    QFETCH(QString, where);
    QFETCH(QList<QStringList>, params);
    QFETCH(QString, error);
    design(15, u"TAB_AccMst.Name"_qs, u"Account"_qs, u"TAB_AccMst"_qs, where);
    modReport::ProcessPrintOvikReport(15, 0, 2, {}, u"15"_qs, params, {}, u"{TAB_AccMst.Name}='Cash'"_qs);
    if (error.isEmpty()) {
        QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
        QVERIFY(pdfText(sink_).contains(u"Cash"_qs));
        return;
    }
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.contains(error), qPrintable(env_->sink().boxes[0].text));
    QVERIFY(!QFileInfo::exists(sink_));
    QVERIFY(logText().contains(u"modReport.ProcessPrintOvikReport"_qs));
}

// Report 211004 of the template: the library made by its class name, asked
// for the report with the company's text; the viewer for any destination but a file.
void TstReportDispatch::compiled()
{
    modReport::ProcessPrintOvikReport(211004, 0, 2, u"Outstanding"_qs, u"OvikRS211004"_qs, {}, {}, u"{X}=1"_qs);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QCOMPARE(g_asked.made, 1);
    QCOMPARE(g_asked.id, u"OvikRS211004"_qs);
    QCOMPARE(g_asked.selection, u"{X}=1"_qs);
    const auto& s = rs();
    // Built from the session's company fields in the same order as in libraryNamesAndText, so the
    // two cases together tie the session to the text the library receives. The count of 13 below
    // is twelve company texts and the date.
    QCOMPARE(g_asked.params,
             libraryParams({s.C_Name, s.C_SName, s.C_Address, s.C_TelNo, s.C_FaxNo, s.C_Email, s.C_Web, s.C_TANNo,
                            s.C_CSTNo, s.C_SSTNo, s.C_ECCNo, s.C_PANNo},
                           QDate(2026, 4, 5)));
    QVERIFY(g_asked.params.startsWith(u"<%CompanyName|Ravi's Traders%>;"_qs));
    QVERIFY(g_asked.params.endsWith(u"<%LoginDate|05-Apr-2026%>;"_qs));
    QCOMPARE(g_asked.params.count(u"%>;"_qs), 13);
    // The call asked for the printer, yet nothing is printed: a compiled report goes to the viewer
    // for that destination too.
    QVERIFY(!QFileInfo::exists(sink_));
    QCOMPARE(viewers().size(), 1);
    frmReportViewerAR* v = viewers().first();
    QCOMPARE(v->RPTID, 211004);
    QCOMPARE(v->DefParam, u"{X}=1"_qs);
    QCOMPARE(v->windowTitle(), u"Outstanding"_qs);
    QCOMPARE(v->arv->pageCount(), 1);  // handed over already run
}

// The destination "File" of a compiled report: the report run by the
// library written where the user says, in the format the name asks for;
// no viewer. Cancelled, nothing.
void TstReportDispatch::compiledToFile()
{
    const QString file = dir_.filePath(u"outstanding.rtf"_qs);
    QFile::remove(file);
    QString answer = file;
    // The chooser reads answer when it is called, so emptying the variable between the two calls
    // turns the same chooser from a user who names a file into one who cancels.
    const shell::FileChooser before = shell::setSaveFileChooser([&](const shell::FileRequest&) { return answer; });
    modReport::ProcessPrintOvikReport(211004, 0, 3, u"Outstanding"_qs, u"OvikRS211004"_qs, {}, {}, {});
    answer.clear();
    modReport::ProcessPrintOvikReport(211004, 0, 3, u"Outstanding"_qs, u"OvikRS211004"_qs, {}, {}, {});
    shell::setSaveFileChooser(before);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    // The cancelled call counts as well: the library is asked for the report even when no file
    // comes of it in the end.
    QCOMPARE(g_asked.made, 2);
    QVERIFY(viewers().isEmpty());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("{\\rtf"));
    QVERIFY(!QFileInfo::exists(sink_));
}

void TstReportDispatch::compiledErrors_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("message");
    QTest::newRow("not registered") << false << "The report library OvikRS211 cannot be created.";
    QTest::newRow("no report") << true << "The report library has no report OvikRS211004.";
}

void TstReportDispatch::compiledErrors()
{
    QFETCH(bool, registered);
    QFETCH(QString, message);
    // An empty factory takes the registration back, so the failure is that of making the library.
    // In the other row the library is made but returns no report, which gives the second message.
    if (!registered) rk::ReportLibraries::addLibrary(QStringLiteral("OvikRS211.OvikRS"), {});
    g_libraryAnswers = false;
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt211004"_qs, 0, u"Outstanding"_qs, {}, {});
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.endsWith(message), qPrintable(env_->sink().boxes[0].text));
    QVERIFY(viewers().isEmpty());
    QVERIFY(logText().contains(u"modReport.ProcessPrintOvikReport"_qs));
}

void TstReportDispatch::textRoads_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<QStringList>("steps");
    // No steps does not mean no window: textRoads() expects one opening for each destination, and
    // here the viewer only receives its values. The file destination passes Unload alone.
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("preview") << 1 << QStringList{u"MakePrintTF"_qs, u"Show"_qs};
    QTest::newRow("printer") << 2 << QStringList{u"MakePrintTF"_qs, u"PrintToPrinterTF"_qs, u"Unload"_qs};
    QTest::newRow("file") << 3 << QStringList{u"Unload"_qs};
}

void TstReportDispatch::textRoads()
{
    QFETCH(int, destination);
    QFETCH(QStringList, steps);
    modReport::ProcessPrintOvikReport(31, 2, destination, u"Bill"_qs, u"Bill.txt"_qs, {}, {}, {});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QCOMPARE(opened_.size(), 1);
    QCOMPARE(opened_[0].key, QString(keys::frmReportViewerTF));
    const QVariantMap& a = opened_[0].args;
    QCOMPARE(a.value(textreports::viewerArgs::RPTID).toString(), u"31"_qs);
    QCOMPARE(a.value(textreports::viewerArgs::strTmplateFileName).toString(), u"Bill.txt"_qs);
    QCOMPARE(a.value(textreports::viewerArgs::strOutputFileName).toString(), u"TF31"_qs);
    // A missing argument would also read as an empty list, so its presence is checked first.
    // Otherwise the row without steps could not tell an empty list from none.
    QVERIFY(a.contains(textreports::viewerArgs::Steps));
    QCOMPARE(a.value(textreports::viewerArgs::Steps).toStringList(), steps);
}

void TstReportDispatch::graphAndOtherTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("destination");
    QTest::addColumn<bool>("shown");
    QTest::newRow("graph, preview") << 3 << 1 << true;
    QTest::newRow("graph, printer") << 3 << 2 << false;
    QTest::newRow("graph, file") << 3 << 3 << false;
    QTest::newRow("on-screen report") << 1 << 1 << false;
    QTest::newRow("type 9") << 9 << 1 << false;
}

void TstReportDispatch::graphAndOtherTypes()
{
    QFETCH(int, type);
    QFETCH(int, destination);
    QFETCH(bool, shown);
    // The source of a graph is a statement and the title its name. Both are expected to reach the
    // graph window unchanged.
    modReport::ProcessPrintOvikReport(40, type, destination, u"Sales by month"_qs, u"SELECT 1"_qs, {}, {}, {});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QVERIFY(viewers().isEmpty());
    QCOMPARE(opened_.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(opened_[0].key, QString(keys::dlgGraphViewer));
        QCOMPARE(opened_[0].args.value(graphViewerArgs::strSource).toString(), u"SELECT 1"_qs);
        QCOMPARE(opened_[0].args.value(graphViewerArgs::strName).toString(), u"Sales by month"_qs);
    }
}

void TstReportDispatch::foreignFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("existing") << true;
    QTest::newRow("missing") << false;
}

// A report file of another reporting program: one refusal naming it,
// through the catalogue row as a user opens it; nothing printed.
void TstReportDispatch::foreignFile()
{
    QFETCH(bool, exists);
    const QString path = dir_.filePath(u"r.rpt"_qs);
    QFile::remove(path);
    if (exists) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not ours");
    }
    // Called directly first, then once more through the catalogue. The count of boxes below covers
    // both calls, so one message in all is allowed. The result is the same whether or not the file
    // exists.
    QVERIFY(!modReport::InitReportFL(path, u"{a}=1"_qs, {}, {}, {}));
    cnCompany().exec(u"INSERT INTO RPTMST (RPTID, RptName, RptCaption, CFPath, RptType, RptOption) VALUES (61, 'Old', 'Old', ?, 0, 2)"_qs,
                     {path});
    cnCompany().exec(u"INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (61, 'frmReports', 'Rpt61')"_qs);
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt61"_qs, 0, u"Old"_qs, {}, {});
    QCOMPARE(env_->sink().boxes.size(), 1);
    const auto& box = env_->sink().boxes[0];
    QCOMPARE(box.title, AppTitle);
    QCOMPARE(box.text, u"This report is a report file of another reporting program and cannot be opened: "_qs + path +
                           u"\nDesign it again in the report designer."_qs);
    QVERIFY(!QFileInfo::exists(sink_));
    QVERIFY(viewers().isEmpty());
}

// The catalogue's road: the parameters dialog with the row's sources, the
// parameter its placeholder names typed in the General grid, OK with Print Preview: the
// report in a viewer window, the value taken as the dialog made it.
void TstReportDispatch::catalogueReportThroughTheDialog()
{
    design(15, u"TAB_AccMst.Name"_qs, u"Account"_qs, u"TAB_AccMst"_qs, u"TAB_AccMst.Name = <%Acc|Text%>"_qs);
    {
        // The report itself brings no parameter row. This one is stored for report 0 and is found
        // by its name, Acc, which the placeholder in the report's condition uses.
        TransactionScope tx(cnCompany());
        cnCompany().exec(u"INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, DataType, "
                         "MultiVals, IsRequired) VALUES (?, 0, 'P', 1, 'Acc', 'Account', 'TEXT', 0, 0)"_qs,
                         {nextParamId(cnCompany())});
        tx.commit();
    }
    QString seenSource;
    // Takes the place of showing the dialog, so the case can act as the user on the finished
    // window. The cast is valid because the parameters dialog is the one this call opens.
    shell::setDialogRunner([&](QDialog& d) {
        auto& p = static_cast<dlgRptParams&>(d);
        seenSource = p.strCFPath;
        p.TabStrip->setCurrentIndex(p.tabIndex(u"General"_qs));
        // The cell has to be clicked before the text is entered, so that the text goes into that
        // cell.
        p.IG->model().clickCell(1, 2);
        p.IG->model().setEditText(u"Cash"_qs);
        p.TabStrip->setCurrentIndex(0);
        p.cmdPrintDest[0]->setChecked(true);
        QTest::mouseClick(p.cmdOK, Qt::LeftButton);
        return d.result();
    });
    // The third argument is 1 here, which brings up the parameters dialog; the calls with 0 go
    // straight to the report.
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt15"_qs, 1, u"Accounts"_qs, {}, {});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QCOMPARE(seenSource, u"15"_qs);
    QCOMPARE(viewers().size(), 1);
    frmReportViewerAR* v = viewers().first();
    QCOMPARE(v->windowTitle(), u"Accounts"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(!v->arv->running(), 30000);
    QVERIFY(!v->arv->lastError());
    QStringList texts;
    for (const rk::PageItem& item : v->arv->pages()->page(0).items) texts << item.text;
    // The typed Cash becomes the literal 'Cash' in the condition, so one account is left, and the
    // layout has one field: the page must hold exactly this one text.
    QCOMPARE(texts, QStringList{u"Cash"_qs});
}

// No link row, no catalogue row, a designed report without layout rows:
// nothing happens and nothing is said.
void TstReportDispatch::nothingToDispatch()
{
    // Four calls without the dialog come first: number 77 has neither link nor catalogue row, and
    // number 16 has both but no layout rows. Each is tried as a report and as a document.
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt77"_qs, 0, {}, {}, {});
    modReport::PrintOvikDocument(u"frmTrans"_qs, u"II"_qs, 2, 77, {}, {}, {});
    cnCompany().exec(u"INSERT INTO RPTMST (RPTID, RptName, CFPath) VALUES (16, 'Bare', '16')"_qs);
    cnCompany().exec(u"INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (16, 'frmReports', 'Rpt16')"_qs);
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt16"_qs, 0, {}, {}, {});
    modReport::PrintOvikDocument(u"frmTrans"_qs, u"II"_qs, 2, 16, {}, {}, {});
    // Starts with a text the dialog cannot have produced by staying away: the empty source
    // expected below proves that the dialog did open and was given no source for a report without
    // a layout.
    QString seenSource = u"unset"_qs;
    shell::setDialogRunner([&](QDialog& d) {
        seenSource = static_cast<dlgRptParams&>(d).strCFPath;
        return int(QDialog::Rejected);
    });
    modReport::PrintOvikReport(u"frmReports"_qs, u"Rpt16"_qs, 1, {}, {}, {});
    QCOMPARE(seenSource, QString());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QVERIFY(viewers().isEmpty());
    QVERIFY(opened_.isEmpty());
    QVERIFY(!QFileInfo::exists(sink_));
}

// The documents' printer the program installs: a designed print format to
// the print file without a dialog, the document's selection put in; a
// format without a CFPath is a text report whatever its type says.
void TstReportDispatch::documents()
{
    design(15, u"TAB_AccMst.Name"_qs, u"Account"_qs, u"TAB_AccMst"_qs);
    // The stored type and option say graph and preview, but the document is still printed as a
    // designed report. Its own path decides the kind, and the call's 2 sends it to the printer.
    cnCompany().exec(u"UPDATE RPTMST SET RptType = 3, RptOption = 1 WHERE RPTID = 15"_qs);
    ReportDocumentPrinter printer;
    printer.PrintOvikDocument(u"frmTrans"_qs, u"II"_qs, 2, 15, u"{TAB_AccMst.TabSrNo}=1"_qs, {1}, {});
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'\n')));
    QVERIFY(viewers().isEmpty());
    const QString text = pdfText(sink_);
    QVERIFY2(text.contains(u"Cash"_qs) && !text.contains(u"Sales"_qs), qPrintable(text));

    cnCompany().exec(u"INSERT INTO RPTMST (RPTID, RptName, CFPath, TFPath, RptType) VALUES (32, 'Bill', NULL, 'Bill.txt', 0)"_qs);
    printer.PrintOvikDocument(u"frmTrans"_qs, u"II"_qs, 2, 32, u"DocID=9"_qs, {9}, {});
    // One entry for the whole case also shows that the first document did not go through these
    // windows. The steps below are those of the printer row in textRoads_data.
    QCOMPARE(opened_.size(), 1);
    QCOMPARE(opened_[0].key, QString(keys::frmReportViewerTF));
    QCOMPARE(opened_[0].args.value(textreports::viewerArgs::strOutputFileName).toString(), u"TF32"_qs);
    QCOMPARE(opened_[0].args.value(textreports::viewerArgs::strTmplateFileName).toString(), u"Bill.txt"_qs);
    QCOMPARE(opened_[0].args.value(textreports::viewerArgs::Steps).toStringList(),
             (QStringList{u"MakePrintTF"_qs, u"PrintToPrinterTF"_qs, u"Unload"_qs}));
}

// Supplies main() with an application object, which the viewer windows need. The moc output is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TstReportDispatch)
#include "tst_reportdispatch.moc"
