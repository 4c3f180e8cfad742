// The text report viewer with a finished report of 20,000 lines of 80
// columns (about 1.6 MB, a page of 60 lines ended by a form feed): the
// text put in the viewer, the viewer shown until its text first paints,
// and the report written as a print file. Nothing of it touches a
// database. "--quick" runs 2,000 lines. Runs on the offscreen platform
// unless another is set.
#include "BenchHarness.h"
#include "FontSubstitutions.h"
#include "TextPrint.h"
#include "frmReportViewerTF.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

using namespace ovik;

namespace {

QString report(int lines)
{
    QString text;
    text.reserve(lines * 83 + lines / 60);
    for (int i = 1; i <= lines; ++i) {
        text += QStringLiteral("%1 Item number %2").arg(i, 6).arg(i, -20).leftJustified(70, u' ');
        text += QStringLiteral("%1\r\n").arg(i * 12.5, 10, 'f', 2);
        if (i % 60 == 0) text += u'\f';
    }
    return text;
}

// Flags the first paint of a widget.
class PaintProbe : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = bench::size(20000, 2000);
    reports::installFontSubstitutions();
    const QString text = report(lines);
    bench::printHeader(QStringLiteral("Text report viewer: a report of %1 lines (%2 MB)")
                           .arg(lines)
                           .arg(static_cast<double>(text.size()) / 1e6, 0, 'f', 1));
    bench::BenchEnv env(Backend::SQLite);  // a home folder of its own; no database
    if (!env.ok()) return 1;
    const QString what = QStringLiteral("no database");

    double setMs = -1, paintMs = -1;
    for (int run = 0; run < 3; ++run) {
        frmReportViewerTF& w = frmReportViewerTF::load();
        QElapsedTimer t;
        t.start();
        w.setViewerText(text);
        const double set = static_cast<double>(t.nsecsElapsed()) / 1e6;
        PaintProbe probe;
        w.rt->viewport()->installEventFilter(&probe);
        t.restart();
        w.showViewer();
        while (!probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double paint = static_cast<double>(t.nsecsElapsed()) / 1e6;
        w.rt->viewport()->removeEventFilter(&probe);
        if (setMs < 0 || set < setMs) setMs = set;
        if (paintMs < 0 || paint < paintMs) paintMs = paint;
        frmReportViewerTF::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bench::printFigure(what, QStringLiteral("report text put in the viewer"), setMs, QStringLiteral("ms"));
    bench::printFigure(what, QStringLiteral("viewer shown to its first paint (goal 300 ms)"), paintMs, QStringLiteral("ms"));

    bool ok = true;
    const double printMs = bench::timeMs(
        [&] { ok = reports::PrintTextFile(QStringLiteral("TF1.txt"), text, QStringLiteral("bench_textviewer")) && ok; }, 3);
    bench::printFigure(what, QStringLiteral("PrintTextFile to the print folder (goal 100 ms)"), printMs, QStringLiteral("ms"));
    return ok ? 0 : 1;
}
