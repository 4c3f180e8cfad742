// The report designer's window over a stored report of 200 controls (about
// 6,000 property rows) with two sub-reports and 60 query rows: the window's
// start-up, File Open by key to the surface shown with its tabs and field
// list, a tab switch each way; the save of that set, first and again (one
// transaction each); the field list of 500 fields. Targets on SQLite:
// start-up <= 150 ms, open <= 200 ms, a tab switch <= 50 ms, a first save
// <= 300 ms, an update save <= 200 ms, the field list <= 50 ms.
#include "ARGraber.h"
#include "BenchHarness.h"
#include "DesignerStore.h"
#include "FontSubstitutions.h"
#include "ReportSave.h"
#include "Transaction.h"
#include "frmRptDesignerAR.h"
#include "widgets/DesignSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

namespace {

// Measures the report designer from the user's side: starting the window, opening a stored report,
// switching tabs, filling the field list and saving a set. The helpers build designs in memory,
// store them as layout and catalogue rows, and add query rows and a template. main stores one main
// report linked to two sub-reports, drives a real window over them, then times saves of a new set
// and of the stored one. The ids here tie it all together: the helpers, the links, the tab keys
// and the save requests must use the same ones. Each figure is the best of several passes.
constexpr qint32 kMain = 5, kSubA = 12, kSubB = 15, kFields = 77, kTemplate = 900, kFirst = 1000;

// Controls are dealt to the sections in turn while their class goes round a list of five. Two
// designs made with the same arguments are alike, so each pass saves the same content.
std::unique_ptr<rk::Report> design(int controls, const QString& prefix, bool subReports)
{
    auto r = rk::Report::newBlank();
    // The header takes Detail's index and pushes Detail down by one, which is why the index is
    // looked up again for the footer. With Detail at 1, the header goes to 1, Detail moves to 2
    // and the footer goes to 3.
    r->addSection(QStringLiteral("GroupHeader1"), r->sectionIndex(u"Detail"), rk::GroupHeader);
    r->addSection(QStringLiteral("GroupFooter1"), r->sectionIndex(u"Detail") + 1, rk::GroupFooter);
    const char* classes[] = {"Label", "Field", "Field", "Line", "Label"};
    for (int i = 0; i < controls; ++i) {
        rk::Section& s = r->section(i % r->sectionCount());
        rk::Control& c = s.add(QStringLiteral("DDActiveReports2.") + QLatin1StringView(classes[i % 5]));
        c.set(u"Name", QStringLiteral("%1%2").arg(prefix).arg(i));
        // A property is set only where the class has it, since the classes differ in theirs. Left
        // starts again after 40 controls: control 45 is at 150 * 5 = 750.
        if (c.has(u"Left")) c.set(u"Left", 150.0 * (i % 40));
        if (c.has(u"Caption")) c.set(u"Caption", QStringLiteral("Column %1").arg(i));
        if (c.has(u"DataField")) c.set(u"DataField", QStringLiteral("Field%1").arg(i % 60));
    }
    // These two names and their sections are relied on elsewhere: main links the sub-reports by
    // the names, and the tab keys in request() name the sections.
    if (subReports) {
        r->section(u"Detail").add(u"DDActiveReports2.SubReport").set(u"Name", u"subA"_qs);
        r->section(u"GroupHeader1").add(u"DDActiveReports2.SubReport").set(u"Name", u"subB"_qs);
    }
    return r;
}

// Stores the layout and its catalogue row in one transaction, so a report is never left with only
// one of them. The id also goes into CFPath as text.
void storeLayout(qint32 id, std::unique_ptr<rk::Report> r, const QString& callFrom)
{
    const DbConn c = cnCompany();
    TransactionScope tx(c);
    ARGraber().GrabToDB(id, r);
    c.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, IsVisible, Category, CallFrom, CFPath) "
                          "VALUES (?, ?, ?, 1, 'Stock', ?, ?)"),
           {id, QStringLiteral("Report %1").arg(id), QStringLiteral("Report %1").arg(id), callFrom, QString::number(id)});
    tx.commit();
}

// Spreads the fields over 12 groups by i % 12: 60 rows make 12 groups of 5, and 500 rows make
// groups of 41 or 42. Captions run from Field1 upwards.
void queryRows(qint32 id, int count)
{
    const DbConn c = cnCompany();
    TransactionScope tx(c);
    for (int i = 1; i <= count; ++i)
        c.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FldGroup, TableName, FLDName, FLDCaption, IsVisible) "
                              "VALUES (?, ?, ?, 'T', ?, ?, 1)"),
               {id, i, QStringLiteral("Group %1").arg(i % 12), QStringLiteral("f%1").arg(i), QStringLiteral("Field%1").arg(i)});
    tx.commit();
}

// A template of 60 query rows in the store, for the first save to copy.
void storeTemplate()
{
    // Must come first: the store has to exist before its file is opened by path.
    DesignerStore::ensure();
    ScopedConnection s(ConnectionSpec::sqliteFile(DesignerStore::path()));
    // The store is shared by all backends and outlives a single call, so a template already there
    // is kept and not inserted twice.
    if (s->scalar(QStringLiteral("SELECT COUNT(*) FROM TemplateMaster WHERE TemplateID = ?"), {kTemplate}).toInt() > 0) return;
    TransactionScope tx(s.conn());
    s->exec(QStringLiteral("INSERT INTO TemplateMaster (TemplateID, TemplateName, TemplateCategory, TemplateType) "
                           "VALUES (?, 'Bench', 'General', 'R')"),
            {kTemplate});
    for (int i = 1; i <= 60; ++i)
        s->exec(QStringLiteral("INSERT INTO TemplateSource (TemplateID, FieldID, FieldGroup, TableName, FieldName, "
                               "FieldCaption, OrderBy, IsVisible) VALUES (?, ?, 'Bench', 'T', ?, ?, 0, 1)"),
                {kTemplate, i, QStringLiteral("f%1").arg(i), QStringLiteral("Field%1").arg(i)});
    tx.commit();
}

// Deletes the ids from first to first + count - 1, so (1000, 3) clears 1000, 1001 and 1002: a main
// report and its two sub-reports.
void dropSet(qint32 first, int count)
{
    const DbConn c = cnCompany();
    TransactionScope tx(c);
    // The tables a saved set is cleared from. A table missing here would keep its rows into the
    // next pass, and that save would no longer be a first one.
    for (const char* t : {"RPTMST", "RPTQryAR", "RPTPRMs", "RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR", "RPTLinks"})
        c.exec(QStringLiteral("DELETE FROM %1 WHERE RPTID BETWEEN ? AND ?").arg(QLatin1StringView(t)), {first, first + count - 1});
    tx.commit();
}

// Builds either a new set under kFirst, whose three reports all name the template, or an update of
// the stored set under its own ids. The lists rpt, rptProp, tabCaptions and tabKeys run in
// parallel: 0 is the main report, 1 is subA, 2 is subB.
SaveRequest request(bool first)
{
    SaveRequest r;
    r.lRPTID = first ? kFirst : kMain;
    r.sReportType = QStringLiteral("R");
    // Always 200 controls, also in a quick run, where the stored report has only 20.
    r.rpt.push_back(design(200, u"c"_qs, true));
    r.rpt.push_back(design(20, u"a"_qs, false));
    r.rpt.push_back(design(20, u"b"_qs, false));
    r.rptProp = first ? QStringList{QString::number(kTemplate), QString::number(kTemplate), QString::number(kTemplate)}
                      : QStringList{QString::number(kMain), QString::number(kSubA), QString::number(kSubB)};
    r.tabCaptions = {u"Main"_qs, u"subA"_qs, u"subB"_qs};
    // A key is "2-" and the report id; for a sub-report the section that holds it follows.
    // "2-12-Detail" is report 12, placed in Detail by design().
    r.tabKeys = {u"2-5"_qs, u"2-12-Detail"_qs, u"2-15-GroupHeader1"_qs};
    r.AddAsNew = first;
    r.name = first ? u"Bench copy"_qs : u"Report 5"_qs;
    r.caption = r.name;
    r.category = u"Stock"_qs;
    r.visible = true;
    return r;
}

}  // namespace

// The order of the measurements matters: the update save rewrites the stored reports, so start-up,
// opening, tabs and field list all come before it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    reports::installFontSubstitutions();
    frmRptDesignerAR::setCommandLine({});
    const int controls = bench::size(200, 20);
    const int runs = bench::quick() ? 1 : 5;
    bench::printHeader(QStringLiteral("Report designer: a report of %1 controls with two sub-reports").arg(controls));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        env.createYear();
        const QString name = env.backendName();
        {
            auto main = design(controls, u"c"_qs, true);
            storeLayout(kSubA, design(20, u"a"_qs, false), u"X"_qs);
            storeLayout(kSubB, design(20, u"b"_qs, false), u"X"_qs);
            storeLayout(kMain, std::move(main), u"R"_qs);
            // Can only run once the main layout is stored, because it updates the rows of the subA
            // and subB controls that storeLayout has just written.
            cnCompany().exec(QStringLiteral("UPDATE RPTFLDsAR SET LinkRptID = ? WHERE RptID = ? AND FLDName = 'subA'"), {kSubA, kMain});
            cnCompany().exec(QStringLiteral("UPDATE RPTFLDsAR SET LinkRptID = ? WHERE RptID = ? AND FLDName = 'subB'"), {kSubB, kMain});
            queryRows(kMain, 60);
            // This id has query rows but no layout: it serves the field list measurement alone.
            queryRows(kFields, bench::size(500, 50));
            storeTemplate();
        }
        const int propRows = cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM RPTFLDPropsAR WHERE RPTID = ?"), {kMain}).toInt();

        // The window's start-up, the store there already.
        double startUp = 1e9;
        // One pass more than is counted. The first one carries one-time loading and is left out by
        // the i > 0 test below.
        for (int i = 0; i < runs + 1; ++i) {
            QElapsedTimer t;
            t.start();
            frmRptDesignerAR* w = frmRptDesignerAR::open();
            // Lets pending events, such as the first paint, run inside the timing.
            QCoreApplication::processEvents();
            if (i > 0) startUp = std::min(startUp, t.nsecsElapsed() / 1e6);
            w->close();
            // main never enters an event loop, so deletions put off by close() are carried out
            // here; otherwise closed windows could pile up from pass to pass.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        frmRptDesignerAR* w = frmRptDesignerAR::open();
        w->resize(1280, 900);
        QCoreApplication::processEvents();
        double openMs = 1e9;
        for (int i = 0; i < runs; ++i) {
            // Each open starts with the surface marked unchanged, so the passes begin alike.
            w->ard->setChanged(false);
            QElapsedTimer t;
            t.start();
            w->FileOpen(QStringLiteral("2-%1").arg(kMain));
            // repaint() draws at once, while update() would only queue the drawing and leave it
            // out of the time.
            w->ard->repaint();
            openMs = std::min(openMs, t.nsecsElapsed() / 1e6);
        }
        // Three tabs mean that the main report and both linked sub-reports were opened. A fast
        // open that lost one would fail the target through this flag.
        const bool opened = w->tcMain->count() == 3 && w->tv->topLevelItemCount() > 0;
        double toSub = 1e9, toMain = 1e9;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            w->tcMain->setCurrentIndex(1);
            w->ard->repaint();
            toSub = std::min(toSub, t.nsecsElapsed() / 1e6);
            t.restart();
            w->tcMain->setCurrentIndex(0);
            w->ard->repaint();
            toMain = std::min(toMain, t.nsecsElapsed() / 1e6);
        }
        double fields = 1e9;
        for (int i = 0; i < runs; ++i)
            fields = std::min(fields, bench::timeMs([&] { w->FillFieldList(QStringLiteral("2-%1").arg(kFields), w->conTmp); }));
        // Counts the fields under the group nodes, not the groups themselves, so 500 query rows in
        // 12 groups should give 500.
        const int fieldNodes = [&] {
            int n = 0;
            for (int g = 0; g < w->tv->topLevelItemCount(); ++g) n += w->tv->topLevelItem(g)->childCount();
            return n;
        }();

        double firstSave = 1e9, updateSave = 1e9;
        for (int i = 0; i < runs; ++i) {
            // Built before the clock starts, so making the three designs is not charged to the
            // save.
            const SaveRequest first = request(true);
            QElapsedTimer t;
            t.start();
            SaveReportSet(cnCompany(), w->conTmp, first);
            firstSave = std::min(firstSave, t.nsecsElapsed() / 1e6);
            // Between the two timings: it removes the new set so that the next pass again saves
            // under ids that are not in use.
            dropSet(kFirst, 3);
            const SaveRequest update = request(false);
            t.restart();
            // Writes over reports 5, 12 and 15. From the second pass on, it replaces what the pass
            // before it saved.
            SaveReportSet(cnCompany(), DbConn(), update);
            updateSave = std::min(updateSave, t.nsecsElapsed() / 1e6);
        }
        // Clears the changed mark before closing, as the window is closed here with nobody to
        // answer a question.
        w->ard->setChanged(false);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        bench::printFigure(name, QStringLiteral("start-up of the window"), startUp, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("File Open of the report (%1 property rows), tabs, field list, shown").arg(propRows),
                           openMs, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("tab switch to a sub-report"), toSub, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("tab switch back to the main report"), toMain, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("first save of the set, 60 query rows each"), firstSave, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("update save of the set"), updateSave, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("field list of %1 fields").arg(fieldNodes), fields, QStringLiteral("ms"));
        if (b == Backend::SQLite) {
            // Both tab switches must meet the limit, so the slower one is compared.
            const bool ok = opened && startUp <= 150 && openMs <= 200 && std::max(toSub, toMain) <= 50 && firstSave <= 300 &&
                            updateSave <= 200 && fields <= 50;
            bench::printTargets(name,
                                QStringLiteral("start-up <= 150 ms, open <= 200 ms, tab switch <= 50 ms, first save <= 300 ms, "
                                               "update save <= 200 ms, field list <= 50 ms"),
                                ok);
            met = met && ok;
        }
    }
    // The test is (met or quick) ? 0 : 1, so a quick run returns 0 even when a time was over its
    // target.
    return met || bench::quick() ? 0 : 1;
}
