// The report designer's surface and property list, offscreen at 1280 x 900,
// over a report of 200 controls in 6 sections (labels, fields, lines,
// shapes and two sub-report frames): loadFrom and the first paint, select
// all with the property list showing them, a drag-move of all 200 by about
// 100 twips with its one repaint, and saveTo. Targets: 100, 50, 30 and 20 ms.
// Then the actions: align lefts of all 200 and its undo (30 ms each), copy
// and paste of 100 controls (50 ms), the status words of all 48 codes after
// a selection change (5 ms). No database.
#include "BenchHarness.h"
#include "FontSubstitutions.h"
#include "widgets/DesignSurface.h"
#include "widgets/PropertyList.h"
#include "widgets/SurfaceActions.h"

#include <QApplication>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QTest>

using namespace ovik;

namespace {

// The grid loop stops at 198 controls, and the two sub-report frames bring the total to 200.
// Detail asks for 34 and the other sections for 33 each, one more than needed over six sections,
// so the last section ends up one short.
std::unique_ptr<rk::Report> makeReport()
{
    auto r = rk::Report::newBlank();
    r->addSection(QStringLiteral("ReportHeader"), 0, rk::ReportHeader);
    // Detail's index is looked up again for each insertion, because every section put in front of
    // it moves it along. Inserting at its index places the group header just before it, and index
    // + 1 places the footer just after.
    r->addSection(QStringLiteral("GroupHeader1"), r->sectionIndex(u"Detail"), rk::GroupHeader);
    r->addSection(QStringLiteral("GroupFooter1"), r->sectionIndex(u"Detail") + 1, rk::GroupFooter);
    const char* classes[] = {"Label", "Field", "Line", "Shape", "Field", "Label"};
    int made = 0;
    for (int s = 0; s < r->sectionCount(); ++s) {
        rk::Section& sec = r->section(s);
        sec.set(u"Height", 1440);
        const int count = s == r->sectionIndex(u"Detail") ? 34 : 33;
        for (int i = 0; i < count && made < 198; ++i, ++made) {
            rk::Control& c = sec.add(QStringLiteral("DDActiveReports2.") + QLatin1String(classes[i % 6]));
            // Controls stand ten to a row: number 23 goes to left 2700, top 540. The lowest row
            // starts at 810 and is 250 high, so it ends at 1060, inside the section height of
            // 1440.
            const double left = 900.0 * (i % 10), top = 270.0 * (i / 10);
            // A line is set by its two end points and not by a box. Equal Y values make it
            // horizontal, and the box properties below are skipped.
            if (c.kind() == rk::Kind::Line) {
                c.set(u"X1", left);
                c.set(u"X2", left + 720);
                c.set(u"Y1", top + 200);
                c.set(u"Y2", top + 200);
                continue;
            }
            c.set(u"Left", left);
            c.set(u"Top", top);
            c.set(u"Width", 860);
            c.set(u"Height", 250);
            if (c.has(u"DataField")) c.set(u"DataField", QStringLiteral("Column%1").arg(i));
            if (c.has(u"Caption")) c.set(u"Caption", QStringLiteral("Caption %1").arg(i));
        }
    }
    // The frames start at 1000 and end at 1400, which still fits in Detail. Each holds a blank
    // report of its own.
    for (int k = 0; k < 2; ++k) {
        rk::Control& sub = r->section(u"Detail").add(u"DDActiveReports2.SubReport");
        sub.set(u"Left", 4500.0 * k);
        sub.set(u"Top", 1000);
        sub.set(u"Height", 400);
        sub.setSubReport(rk::Report::newBlank());
    }
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    reports::installFontSubstitutions();
    bench::printHeader(QStringLiteral("Design surface and property list, 1280 x 900: 200 controls in 6 sections"));
    const auto report = makeReport();
    const int runs = bench::quick() ? 1 : 5;

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    rk::DesignSurface surface;
    rk::PropertyList plist;
    layout->addWidget(&surface, 3);
    layout->addWidget(&plist, 1);
    plist.setSurface(&surface);
    window.resize(1280, 900);
    window.show();
    // Until the window is exposed a repaint may draw nothing, and the paint times would mean
    // little.
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    QWidget* viewport = surface.view()->viewport();

    double loadOnly = 1e9;
    for (int i = 0; i < runs; ++i) {
        surface.clear();
        // The emptied surface is painted before the timer starts, so clearing is not charged to
        // the load. repaint() draws at once, where update() would leave the painting until after
        // the timer was read.
        viewport->repaint();
        QElapsedTimer t;
        t.start();
        surface.loadFrom(*report);
        viewport->repaint();
        loadOnly = std::min(loadOnly, t.nsecsElapsed() / 1e6);
    }

    // These pointers lead into the surface's own report, not the one it was loaded from, so they
    // are gathered after the last load. Every later step uses them again and relies on them
    // staying valid through the moves and undos.
    QList<rk::LayoutObject*> all;
    for (int s = 0; s < surface.report().sectionCount(); ++s)
        for (int i = 0; i < surface.report().section(s).count(); ++i) all << &surface.report().section(s).item(i);
    double selectMs = 1e9;
    for (int i = 0; i < runs; ++i) {
        // Selection and property list are emptied first, so each run pays for the full change from
        // nothing to 200 objects.
        surface.setSelection({});
        plist.clear();
        QElapsedTimer t;
        t.start();
        surface.setSelection(all);
        plist.setObjects(surface.selection());
        selectMs = std::min(selectMs, t.nsecsElapsed() / 1e6);
    }

    // A drag of the whole selection by one of its labels, grid off.
    surface.setGrid(false);
    surface.setSelection(all);
    plist.setObjects(surface.selection());
    rk::Section& detail = surface.report().section(u"Detail");
    rk::Control* first = &detail.item(0);
    double moveMs = 1e9;
    double moved = 0;
    for (int i = 0; i < runs; ++i) {
        // The label moves in each run, so its place is read again. The press lands 100 twips
        // inside its corner, well within its 860 by 250.
        const double before = first->get(u"Left").toDouble();
        const QPoint from = surface.viewportPoint(detail, {before + 100, first->get(u"Top").toDouble() + 100});
        // An inch is 1440 twips, so at 96 dpi a pixel is 15 twips. The 100 twips become 6.67
        // pixels, rounded to 7, which is a move of about 105.
        const QPoint to = from + QPoint(int(std::lround(100 / (1440.0 / viewport->logicalDpiX()))), 0);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        viewport->repaint();
        moveMs = std::min(moveMs, t.nsecsElapsed() / 1e6);
        // Only the grabbed label is measured. A positive distance shows that the mouse events did
        // start a drag, as a press that missed would give a fine time and move nothing.
        moved = first->get(u"Left").toDouble() - before;
    }

    // Align lefts of all 200 (one step) and its undo, each with its repaint.
    double alignMs = 1e9, undoMs = 1e9;
    bool undone = true;
    for (int i = 0; i < runs; ++i) {
        surface.setSelection(all);
        // The copy is taken before aligning, so an empty difference after the undo proves that the
        // layout came back whole. One failed run is enough to leave undone false.
        const auto before = surface.report().clone();
        QElapsedTimer t;
        t.start();
        surface.execute(rk::surface::AlignLefts);
        viewport->repaint();
        alignMs = std::min(alignMs, t.nsecsElapsed() / 1e6);
        t.restart();
        surface.execute(rk::surface::Undo);
        viewport->repaint();
        undoMs = std::min(undoMs, t.nsecsElapsed() / 1e6);
        undone = undone && rk::layoutDifference(surface.report(), *before).isEmpty();
    }

    // Copy and paste of 100 controls.
    double clipMs = 1e9;
    for (int i = 0; i < runs; ++i) {
        surface.setSelection(all.mid(0, 100));
        QElapsedTimer t;
        t.start();
        surface.execute(rk::surface::Copy);
        surface.execute(rk::surface::Paste);
        viewport->repaint();
        clipMs = std::min(clipMs, t.nsecsElapsed() / 1e6);
        // The pasted controls are taken out again after the timer is read. Otherwise each run
        // would start with 100 more, and the saveTo measured later would have a larger report to
        // write.
        surface.execute(rk::surface::Undo);
    }

    // The 48 status words after a selection change (one label to all 200).
    double statusMs = 1e9;
    int sum = 0;
    for (int i = 0; i < runs; ++i) {
        // Going from one label to all 200 makes the selection really change before the words are
        // asked for. Their sum is kept so that the targets can require at least some of them to be
        // non-zero.
        surface.setSelection({first});
        surface.setSelection(all);
        QElapsedTimer t;
        t.start();
        for (int code : rk::surface::actionCodes()) sum += surface.status(code);
        statusMs = std::min(statusMs, t.nsecsElapsed() / 1e6);
    }

    auto target = rk::Report::newBlank();
    const double saveMs = bench::timeMs([&] { surface.saveTo(*target); }, runs);
    // Saving must lose nothing: the target has to match the surface's report after the last run.
    const bool same = rk::layoutDifference(*target, surface.report()).isEmpty();

    const QString name = QStringLiteral("surface");
    bench::printFigure(name, QStringLiteral("loadFrom and the first paint (target 100 ms)"), loadOnly, QStringLiteral("ms"));
    bench::printFigure(name, QStringLiteral("select all 200, property list set (target 50 ms)"), selectMs, QStringLiteral("ms"));
    bench::printFigure(name, QStringLiteral("drag-move of all 200, one repaint (target 30 ms)"), moveMs, QStringLiteral("ms"));
    bench::printFigure(name, QStringLiteral("  moved by"), moved, QStringLiteral("twips"));
    bench::printFigure(name, QStringLiteral("saveTo (target 20 ms)"), saveMs, QStringLiteral("ms"));
    bench::printFigure(name, QStringLiteral("align lefts of all 200, repainted (target 30 ms)"), alignMs, QStringLiteral("ms"));
    bench::printFigure(name, QStringLiteral("its undo, repainted (target 30 ms)"), undoMs, QStringLiteral("ms"));
    bench::printFigure(name, QStringLiteral("copy and paste of 100 controls (target 50 ms)"), clipMs, QStringLiteral("ms"));
    bench::printFigure(name, QStringLiteral("48 status words after a selection change (target 5 ms)"), statusMs, QStringLiteral("ms"));
    // The times count only together with the results: the drag moved, the undo restored, the saved
    // layout matched and the status words were not all zero.
    const bool met = loadOnly <= 100 && selectMs <= 50 && moveMs <= 30 && saveMs <= 20 && moved > 0 && same && alignMs <= 30 &&
                     undoMs <= 30 && undone && clipMs <= 50 && statusMs <= 5 && sum > 0;
    bench::printTargets(name, QStringLiteral("load and paint <= 100 ms, select all <= 50 ms, move <= 30 ms, saveTo <= 20 ms, "
                                             "align and undo <= 30 ms each, copy and paste <= 50 ms, status words <= 5 ms"),
                        met);
    return met || bench::quick() ? 0 : 1;
}
