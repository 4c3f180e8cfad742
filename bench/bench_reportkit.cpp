// The report model's copies: the designer clones a report on every tab
// switch and preview, and reads and writes layout files and the clipboard.
// A report of 5 sections with 100 controls each (fields, labels, lines,
// shapes and an image), cloned and round-tripped through a layout file.
// Targets: clone() within 5 ms, save and load within 30 ms. No database.
#include "BenchHarness.h"
#include "model/LayoutFile.h"
#include "model/Report.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

using namespace ovik;

namespace {

// Builds the one report that the clone and the layout file are both measured on. The loop runs to
// sectionCount(), so it fills the sections the blank report came with as well as the two added
// here.
std::unique_ptr<rk::Report> makeReport()
{
    auto r = rk::Report::newBlank();
    r->addSection(QStringLiteral("ReportHeader"), 0, rk::ReportHeader);
    // The Detail index is looked up after the report header went in at 0, since that insertion
    // moves Detail down by one.
    r->addSection(QStringLiteral("GroupHeader1"), r->sectionIndex(u"Detail"), rk::GroupHeader);
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // Picked by i % 5, so the 100 controls of a section are 40 fields and 20 each of labels, lines
    // and shapes.
    const char* classes[] = {"Field", "Label", "Line", "Shape", "Field"};
    for (int s = 0; s < r->sectionCount(); ++s) {
        rk::Section& sec = r->section(s);
        for (int i = 0; i < 100; ++i) {
            rk::Control& c = sec.add(QStringLiteral("DDActiveReports2.") + QLatin1String(classes[i % 5]));
            // Properties are set only where the control has them. Control 37 gets Left 144.5 * 7 =
            // 1011.5 and Top 30 * 3 = 90, as i / 10 drops the remainder.
            if (c.has(u"Left")) {
                c.set(u"Left", 144.5 * (i % 10));
                c.set(u"Top", 30 * (i / 10));
            }
            if (c.has(u"DataField")) c.set(u"DataField", QStringLiteral("Column%1").arg(i));
            if (c.has(u"Caption")) c.set(u"Caption", QStringLiteral("Caption's %1").arg(i));
        }
        sec.add(u"DDActiveReports2.Image").setPicture(png);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Report model: clone and layout file of 5 sections x 100 controls"));
    const auto report = makeReport();
    std::unique_ptr<rk::Report> copy;
    // Assigning over copy also frees the clone of the run before, so that is part of the time. The
    // last clone stays for the comparison below.
    const double cloneMs = bench::timeMs([&] { copy = report->clone(); }, 20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.rpx"));
    std::unique_ptr<rk::Report> loaded;
    const double saveMs = bench::timeMs([&] { rk::LayoutFile::save(*report, path); }, 5);
    const double loadMs = bench::timeMs([&] { loaded = rk::LayoutFile::load(path); }, 5);
    // Timed as one step because the target is on save and load together. The report loaded last is
    // the one compared below.
    const double roundMs = bench::timeMs([&] {
        rk::LayoutFile::save(*report, path);
        loaded = rk::LayoutFile::load(path);
    }, 5);
    // Both comparisons must come back empty. The result goes to the exit status, while the times
    // go to printTargets.
    const bool same = rk::layoutDifference(*report, *copy).isEmpty() && rk::layoutDifference(*report, *loaded).isEmpty();
    bench::printFigure(QStringLiteral("model"), QStringLiteral("clone() (target 5 ms)"), cloneMs, QStringLiteral("ms"));
    bench::printFigure(QStringLiteral("model"), QStringLiteral("layout file save"), saveMs, QStringLiteral("ms"));
    bench::printFigure(QStringLiteral("model"), QStringLiteral("layout file load"), loadMs, QStringLiteral("ms"));
    bench::printFigure(QStringLiteral("model"), QStringLiteral("layout file save + load (target 30 ms)"), roundMs, QStringLiteral("ms"));
    bench::printFigure(QStringLiteral("model"), QStringLiteral("file size"), QFileInfo(path).size() / 1024.0, QStringLiteral("KiB"));
    bench::printTargets(QStringLiteral("model"), QStringLiteral("clone() <= 5 ms, save + load <= 30 ms"),
                        cloneMs <= 5 && roundMs <= 30);
    return bench::exitStatus(!same);
}
