// A stored report of 5 sections x 100 controls (about 3,500 property rows
// and one picture) built back into the kit's report, beside the bare reads
// of its three layout tables. Target on SQLite: 150 ms a build, 3 times the
// bare reads.
#include "ARBuilder.h"
#include "BenchHarness.h"
#include "Transaction.h"
#include "YearSchema.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QSqlRecord>
#include <cstdio>

using namespace ovik;

namespace {

// Times ARBuilder building a stored report against plain reads of the same rows, once per
// available backend. writeLayout() stores one synthetic report in the layout tables, and main()
// then opens that database again under kCompanyConnection, because BuildMain() is handed no
// connection and the bare reads go through cnCompany(). That connection is closed at the end of
// each pass so that the next backend can take the name. Only SQLite is held to the targets.
constexpr qint32 kReport = 7;

// Ids run on through the whole report: 0 is the report, 1 the page settings, and from 2 each
// section is followed by its controls. With 100 controls a section, the sections get 2, 103, 204,
// 305 and 406 and the last control 506. A control belongs to its section through GroupName, which
// holds the section's name.
void writeLayout(const DbConn& c, int perSection)
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    TransactionScope tx(c);
    QSqlQuery obj = c.prepare(QStringLiteral(
        "INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName, GroupName) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery prop = c.prepare(QStringLiteral("INSERT INTO RPTFLDPropsAR (RPTID, FLDID, FLDProp, FLDPropVal) VALUES (?, ?, ?, ?)"));
    c.execPrepared(obj, {kReport, 0, QStringLiteral("Report"), 1, QString(), QString()});
    c.execPrepared(prop, {kReport, 0, QStringLiteral("DocumentName"), QStringLiteral("Bench")});
    c.execPrepared(obj, {kReport, 1, QStringLiteral("PageSettings"), 1, QString(), QString()});
    c.execPrepared(prop, {kReport, 1, QStringLiteral("TopMargin"), QStringLiteral("720")});
    const char* kinds[] = {"Field", "Label", "Line", "Shape", "Field"};
    qint32 id = 2;
    for (const char* s : {"ReportHeader", "PageHeader", "Detail", "PageFooter", "ReportFooter"}) {
        const QString section = QLatin1String(s);
        c.execPrepared(obj, {kReport, id, section, 1, section, QString()});
        c.execPrepared(prop, {kReport, id, QStringLiteral("Height"), QStringLiteral("2880")});
        ++id;
        for (int i = 0; i < perSection; ++i, ++id) {
            // The first Detail control becomes the report's only picture and takes the place of a
            // Field.
            const bool image = section == u"Detail" && i == 0;
            const QString kind = image ? QStringLiteral("Image") : QLatin1String(kinds[i % 5]);
            const QString name = kind + QString::number(id);
            c.execPrepared(obj, {kReport, id, kind, i + 1, name, section});
            // Seven property rows a control make 3,500 for 500 controls. Positions fall on a grid
            // ten wide: i = 23 gives Left 433.5 and Top 60.
            const QList<std::pair<const char*, QString>> rows{
                {"Name", name}, {"Left", QString::number(144.5 * (i % 10))}, {"Top", QString::number(30 * (i / 10))},
                {"Width", QStringLiteral("1440")}, {"Height", QStringLiteral("300")}, {"Visible", QStringLiteral("True")},
                {kind == u"Label" ? "Caption" : "DataField", QStringLiteral("Column%1").arg(i)}};
            for (const auto& [p, v] : rows) c.execPrepared(prop, {kReport, id, QLatin1String(p), v});
            // The picture is binary, so it goes with its byte count to a table of its own and not
            // among the text properties.
            if (image)
                c.exec(QStringLiteral("INSERT INTO RPTFldImgAR (RPTID, FLDID, FLDProp, FLDPropVal, PictureSize) "
                                      "VALUES (?, ?, 'Picture', ?, ?)"),
                       {kReport, id, png, qint32(png.size())});
        }
    }
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    // This has to precede the application object, which picks its platform plugin as it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int perSection = bench::size(100, 10);
    bench::printHeader(QStringLiteral("ARBuilder::BuildMain of 5 sections x %1 controls").arg(perSection));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        writeLayout(c, perSection);
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        int controls = 0;
        const double build = bench::timeMs([&] {
            auto r = rk::Report::newBlank();
            ARBuilder().BuildMain(*r, kReport);
            // Reset on each run, so that the printed count is that of one build and not the sum of
            // all runs.
            controls = 0;
            for (int i = 0; i < r->sectionCount(); ++i) controls += r->section(i).count();
        }, 5);
        const double bare = bench::timeMs([&] {
            for (const char* sql : {"SELECT * FROM RPTFLDsAR WHERE RptID = ? ORDER BY FLDID, FLDSrNo",
                                    "SELECT * FROM RPTFLDPropsAR WHERE RPTID = ? ORDER BY FLDID",
                                    "SELECT * FROM RPTFldImgAR WHERE RPTID = ? ORDER BY FLDID"}) {
                QSqlQuery q = cnCompany().exec(QLatin1String(sql), {kReport});
                const int columns = q.record().count();
                // Each value is fetched, so the bare figure includes the driver's cost of handing
                // over the columns and not just of stepping through rows.
                while (q.next())
                    for (int i = 0; i < columns; ++i) q.value(i);
            }
        }, 5);
        bench::printFigure(env.backendName(), QStringLiteral("build, %1 controls").arg(controls), build, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("the three tables, bare"), bare, QStringLiteral("ms"));
        bench::printRatio(env.backendName(), QStringLiteral("build / bare reads"), build / bare);
        // Both limits must hold: a build of 120 ms passes against bare reads of 45 ms (about 2.7)
        // but not against 30 ms (4).
        if (b == Backend::SQLite)
            bench::printTargets(env.backendName(), QStringLiteral("build <= 150 ms, ratio <= 3"),
                                build <= 150.0 && build / bare <= 3.0);
        closeConnection(kCompanyConnection);
    }
    return bench::exitStatus();
}
