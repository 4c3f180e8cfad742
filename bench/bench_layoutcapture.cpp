// A report of 5 sections x 100 controls of every captured kind (about
// 17,000 property rows and one picture) captured over its earlier layout,
// beside a bare BulkInsert of the same rows over theirs. Target on SQLite:
// 400 ms a capture, 1.5 times the bare insert.
#include "ARGraber.h"
#include "BenchHarness.h"
#include "BulkInsert.h"
#include "Transaction.h"
#include "YearSchema.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QSqlRecord>
#include <cstdio>

using namespace ovik;

namespace {

// Times ARGraber storing a report over its earlier layout, against BulkInsert writing the same
// rows. design() makes the report in memory, one untimed capture stores it under kReport, read()
// fetches those rows relabelled as kBare, and bareWrite() stores them once untimed. From then on
// both sides replace a full layout on each timed run, each under its own report id in the same
// three tables. The first capture must come before read(), which would otherwise find no rows.
constexpr qint32 kReport = 7, kBare = 8;

std::unique_ptr<rk::Report> design(int perSection)
{
    auto r = rk::Report::emptyForLoading();
    const char* classes[] = {"Barcode", "Field", "Label", "Line", "Shape", "SubReport", "Checkbox", "RichEdit", "Field", "Label"};
    const std::pair<const char*, int> sections[] = {
        {"ReportHeader", rk::ReportHeader}, {"PageHeader", rk::PageHeader}, {"Detail", rk::Detail},
        {"PageFooter", rk::PageFooter}, {"ReportFooter", rk::ReportFooter}};
    for (const auto& [name, type] : sections) {
        rk::Section& s = r->addSection(QLatin1String(name), r->sectionCount(), type);
        for (int i = 0; i < perSection; ++i) {
            const bool image = type == rk::Detail && i == 0;
            // The first Detail control is an Image instead of the Barcode that i = 0 gives
            // elsewhere. The rest cycle through the ten entries, so 100 controls a section include
            // 20 Fields and 20 Labels.
            rk::Control& c = s.add(QStringLiteral("DDActiveReports2.") + QLatin1String(image ? "Image" : classes[i % 10]));
            // Each property is set only where the control has it, so one loop body serves all the
            // classes.
            if (c.has(u"Left")) c.set(u"Left", 144.5 * (i % 10));
            if (c.has(u"Caption")) c.set(u"Caption", QStringLiteral("Party's column %1").arg(i));
            if (c.has(u"DataField")) c.set(u"DataField", QStringLiteral("Column%1").arg(i));
            if (image) {
                QImage img(64, 64, QImage::Format_RGB32);
                img.fill(Qt::darkCyan);
                QByteArray png;
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                img.save(&buf, "PNG");
                c.setPicture(png);
            }
        }
    }
    return r;
}

// Each row starts with the report id, followed by the columns in the order of the BulkInsert lists
// in bareWrite().
struct Rows {
    QList<QVariantList> objects, props, pictures;
};

Rows read(qint32 id, qint32 as)
{
    Rows out;
    const auto take = [&](const char* sql, QList<QVariantList>& into) {
        QSqlQuery q = cnCompany().exec(QLatin1String(sql), {id});
        const int n = q.record().count();
        while (q.next()) {
            // The stored report id is replaced by as, and copying starts at column 1 to skip it: a
            // row that begins 7, 12 becomes one that begins 8, 12.
            QVariantList row{as};
            for (int i = 1; i < n; ++i) row << q.value(i);
            into << row;
        }
    };
    take("SELECT RptID, FLDID, FLDType, FLDSrNo, FLDName, GroupName, LinkRptID FROM RPTFLDsAR WHERE RptID = ?", out.objects);
    take("SELECT RPTID, FLDID, FLDProp, FLDPropVal FROM RPTFLDPropsAR WHERE RPTID = ?", out.props);
    take("SELECT RPTID, FLDID, FLDProp, FLDPropVal, PictureSize FROM RPTFldImgAR WHERE RPTID = ?", out.pictures);
    return out;
}

void bareWrite(const Rows& rows)
{
    const DbConn c = cnCompany();
    TransactionScope tx(c);
    // The one spelling RptID serves all three tables, since unquoted SQL names ignore case.
    for (const char* t : {"RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR"})
        c.exec(QStringLiteral("DELETE FROM %1 WHERE RptID = ?").arg(QLatin1String(t)), {kBare});
    BulkInsert objects(c, QStringLiteral("RPTFLDsAR"),
                       {"RptID", "FLDID", "FLDType", "FLDSrNo", "FLDName", "GroupName", "LinkRptID"});
    for (const auto& r : rows.objects) objects.add(r);
    // Rows that add() may still be holding have to be written before the commit to be part of the
    // transaction.
    objects.flush();
    BulkInsert props(c, QStringLiteral("RPTFLDPropsAR"), {"RPTID", "FLDID", "FLDProp", "FLDPropVal"});
    for (const auto& r : rows.props) props.add(r);
    props.flush();
    BulkInsert pictures(c, QStringLiteral("RPTFldImgAR"), {"RPTID", "FLDID", "FLDProp", "FLDPropVal", "PictureSize"});
    for (const auto& r : rows.pictures) pictures.add(r);
    pictures.flush();
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int perSection = bench::size(100, 10);
    bench::printHeader(QStringLiteral("ARGraber::GrabToDB of 5 sections x %1 controls").arg(perSection));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        // GrabToDB() is handed no connection, and read() and bareWrite() use cnCompany(), so the
        // new database is also opened under kCompanyConnection.
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        const auto original = design(perSection);
        {
            auto first = original->clone();
            ARGraber().GrabToDB(kReport, first);  // the earlier layout each capture replaces
        }
        const Rows rows = read(kReport, kBare);
        bareWrite(rows);
        double capture = 1e9;
        for (int run = 0; run < 5; ++run) {
            // Cloning stays outside the timer; a bench::timeMs() call around both would count it.
            // A fresh clone each run keeps whatever GrabToDB() does to its argument from reaching
            // the next one.
            auto r = original->clone();
            QElapsedTimer t;
            t.start();
            ARGraber().GrabToDB(kReport, r);
            capture = std::min(capture, t.nsecsElapsed() / 1e6);
        }
        const double bare = bench::timeMs([&] { bareWrite(rows); }, 5);
        bench::printFigure(env.backendName(),
                           QStringLiteral("capture, %1 property rows").arg(rows.props.size()), capture, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("the same rows, bare BulkInsert"), bare, QStringLiteral("ms"));
        bench::printRatio(env.backendName(), QStringLiteral("capture / bare insert"), capture / bare);
        // With a bare insert of 200 ms the ratio allows a capture of 300 ms; from about 267 ms
        // upward the 400 ms limit decides.
        if (b == Backend::SQLite)
            bench::printTargets(env.backendName(), QStringLiteral("capture <= 400 ms, ratio <= 1.5"),
                                capture <= 400.0 && capture / bare <= 1.5);
        closeConnection(kCompanyConnection);
    }
    return bench::exitStatus();
}
