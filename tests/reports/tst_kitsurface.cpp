// The report kit's design surface and property list in a window of their
// own, driven by the mouse and the keys as a user drives them: copies in
// and out, the changed flag, drawing with the pending class, selection,
// moves and resizes, drops, the property list's rows and edits, and the
// context menu's targets. Offscreen; the model is read back, no pixels.
#include "FontSubstitutions.h"
#include "SurfaceWindow.h"
#include "engine/DesignLayout.h"
#include "engine/ReportRun.h"
#include "widgets/DesignSurface.h"
#include "widgets/PropertyList.h"

#include <QApplication>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using namespace rk;
using namespace surfacetest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    // Returning false passes the event on, so the widget still paints. Returning true would
    // swallow the paint being counted.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Names come out in the report's own section order, so a comparison checks the order as well as
// the set.
QStringList sectionNames(const Report& r)
{
    QStringList out;
    for (int i = 0; i < r.sectionCount(); ++i) out << r.section(i).name();
    return out;
}

}  // namespace

// Positions are in twips, 1440 to the inch, measured from a section's top left corner, and
// viewportPoint() turns them into pixels. The expected numbers lean on grouped(): Label1 starts at
// Left 360, Top 180 and is 1440 by 270, and the line lies at Y 1260. The arrow keys and drags step
// by 90 twips. Each test builds its own surface, so no test depends on what another left behind.
class TstKitSurface : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the substitutions are in place before any
    // text is laid out.
    void initTestCase() { ovik::reports::installFontSubstitutions(); }

    void copiesInAndOut()
    {
        SurfaceWindow w;
        QVERIFY(w.exposed());
        const auto source = grouped();
        // Kept apart from the source, so that a later comparison can tell whether an edit on the
        // surface reached back into it.
        const auto original = source->clone();
        w.surface.loadFrom(*source);
        QVERIFY(!w.surface.changed());
        // layoutDifference() gives an empty string when two layouts agree. The address check after
        // it rules out the surface simply holding the source.
        QCOMPARE(layoutDifference(w.surface.report(), *source), QString());
        QVERIFY(&w.surface.report() != source.get());

        // A change on the surface stays on the surface.
        Section& d = w.detail();
        // The pointer is into the surface's own report, so it is fetched after loadFrom() has
        // filled that report.
        Control* label = w.label();
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.surface.viewportPoint(d, {400, 200}));
        QCOMPARE(w.surface.selection(), QList<LayoutObject*>{label});
        // One arrow key moves by one grid step: Left goes from 360 to 450.
        QTest::keyClick(w.viewport(), Qt::Key_Right);
        QCOMPARE(label->get(u"Left").toDouble(), 450.0);
        QCOMPARE(layoutDifference(*source, *original), QString());

        auto target = Report::newBlank();
        w.surface.saveTo(*target);
        QCOMPARE(layoutDifference(*target, w.surface.report()), QString());
        // Altering the saved copy must leave the surface's label at 450. If saveTo() shared its
        // controls, the label would now read 0.
        target->section(u"Detail").item(0).set(u"Left", 0);
        QCOMPARE(label->get(u"Left").toDouble(), 450.0);

        // After an edit and a selection, clearing must give the blank layout with its three
        // sections, an unset flag and an empty selection.
        w.surface.clear();
        QCOMPARE(sectionNames(w.surface.report()), (QStringList{u"PageHeader"_s, u"Detail"_s, u"PageFooter"_s}));
        QVERIFY(!w.surface.changed());
        QVERIFY(w.surface.selection().isEmpty());
    }

    void drawsWithTheRunsLayout()
    {
        auto r = Report::newBlank();
        Section& rh = r->addSection(u"ReportHeader"_s, 0, ReportHeader);
        // The numbers after the kind are top, left, width and height, top first. The sub-report
        // below shows it: 1440, 720, 2880, 720 comes back as a box at x 720, y 1440.
        Control& label = kittest::add(rh, Kind::Label, 90, 720, 2880, 270);
        label.set(u"Caption", u"Sales Register"_s);
        label.set(u"Alignment", AlignCenter);
        Control& bound = kittest::add(rh, Kind::Field, 360, 720, 2880, 270);
        bound.set(u"DataField", u"Amount"_s);
        bound.set(u"Text", u"Amount"_s);
        Control& calc = kittest::add(rh, Kind::Field, 720, 720, 2880, 270);
        calc.set(u"DataField", u"=Qty * Rate"_s);
        // Hidden in a run, but the designer must still draw it, or the user could not find it to
        // edit.
        calc.set(u"Visible", false);
        Control& plain = kittest::add(rh, Kind::Field, 1080, 720, 2880, 270);
        plain.set(u"Text", u"Total"_s);
        Control& sub = kittest::add(rh, Kind::SubReport, 1440, 720, 2880, 720);
        sub.setSubReport(Report::newBlank());

        // Keeps just the text items, in drawing order, so frames and lines do not disturb the
        // comparison.
        const auto texts = [](const std::vector<PageItem>& items) {
            QStringList out;
            for (const PageItem& it : items)
                if (it.type == PageItem::Text) out << it.text;
            return out;
        };
        // A field shows its data field (an expression too, and hidden ones are drawn), else its text.
        QCOMPARE(texts(designItems(bound)), QStringList{u"Amount"_s});
        QCOMPARE(texts(designItems(calc)), QStringList{u"=Qty * Rate"_s});
        QCOMPARE(texts(designItems(plain)), QStringList{u"Total"_s});
        // The sub-report holds a blank report, and the designer shows a single rectangle of the
        // control's size in its place.
        const std::vector<PageItem> frame = designItems(sub);
        QCOMPARE(frame.size(), size_t(1));
        QCOMPARE(frame.front().type, PageItem::Rectangle);
        QCOMPARE(frame.front().box, QRectF(720, 1440, 2880, 720));

        // The label as a run lays it out: the same line at the same place in its band.
        const std::vector<PageItem> design = designItems(label);
        QCOMPARE(texts(design), QStringList{u"Sales Register"_s});
        ReportRun run(*r);
        run.runToEnd();
        // The page belongs to the run's document, and the pointer found below points into the
        // page's items, so the run has to stay alive until the last comparison.
        const Page& page = run.document().page(0);
        const PageItem* printed = nullptr;
        for (const PageItem& it : page.items)
            if (it.type == PageItem::Text && it.text == u"Sales Register"_s) printed = &it;
        QVERIFY(printed);
        // The printed item is placed on the page, the design item within its section. The
        // difference between the two box corners is that shift. Taking it off the printed baseline
        // leaves a check that the text sits equally deep in its box in both.
        const QPointF offset = printed->box.topLeft() - design.front().box.topLeft();
        QCOMPARE(printed->baseline - offset, design.front().baseline);
        QCOMPARE(printed->box.size(), design.front().box.size());

        // On the surface the caption is painted inside the label's box.
        DesignSurface surface;
        surface.resize(900, 600);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        // Grid marks inside the label could otherwise be counted as dark pixels of the caption.
        surface.setGrid(false);
        surface.loadFrom(*r);
        Section& shown = surface.report().section(u"ReportHeader");
        // Built from two corners in twips, left 720 and top 90 to right 3600 and bottom 360, each
        // converted to viewport pixels.
        const QRect box(surface.viewportPoint(shown, {720, 90}), surface.viewportPoint(shown, {720 + 2880, 90 + 270}));
        const QImage img = surface.view()->viewport()->grab().toImage();
        int dark = 0;
        // The scan stays two pixels inside the box on each side, so an outline drawn along the
        // edge is not taken for text. Grey below 100 counts as dark, and more than ten such pixels
        // are enough to show a caption without tying the test to a font.
        for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
            for (int x = box.left() + 2; x < box.right() - 1; ++x)
                if (qGray(img.pixel(x, y)) < 100) ++dark;
        QVERIFY(dark > 10);
    }

    void changedFlag()
    {
        SurfaceWindow w(grouped());
        QVERIFY(w.exposed());
        QVERIFY(!w.surface.changed());
        w.surface.setPendingClass(u"DDActiveReports2.Field"_s);
        // With a class pending, a click on the surface draws a control, and that edit must set the
        // flag.
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.surface.viewportPoint(w.surface.report().section(u"Detail"), {180, 1080}));
        QVERIFY(w.surface.changed());
        w.surface.setChanged(false);
        QVERIFY(!w.surface.changed());

        // A dialog changes the report in place: shown again, and changed.
        PaintCounter paints(w.viewport());
        // Lets paints already queued happen before the count is read, so a later rise comes from
        // the margin change.
        QCoreApplication::processEvents();
        const int before = paints.paints;
        w.surface.report().pageSettings().set(u"LeftMargin", 720);
        // Painting is done from the event loop, some time after the property is set, so the check
        // is retried until the count rises.
        QTRY_VERIFY(paints.paints > before);
        QVERIFY(w.surface.changed());
        // A wider print width widens the bands at once.
        w.surface.report().set(u"PrintWidth", 10800);
        // The y is taken from a point 300 twips down the Detail band, which leaves x to decide the
        // outcome: 10700 is inside the band once the width has grown to 10800.
        const double detailY = w.surface.twipsAt(w.surface.viewportPoint(w.surface.report().section(u"Detail"), {0, 300})).y();
        QCOMPARE(w.surface.sectionNameAt(10700, float(detailY)), u"Detail"_s);
    }

    void drawsWithThePendingClass()
    {
        SurfaceWindow w(Report::newBlank());
        QVERIFY(w.exposed());
        // Created before the first drag, so that its count covers just what this test draws.
        QSignalSpy drawn(&w.surface, &DesignSurface::layoutChanged);
        w.surface.setPendingClass(u"DDActiveReports2.Field"_s);
        Section& d = w.detail();
        // Both ends lie on the 90 twip grid, so snapping changes nothing: from 720, 180 to 2880,
        // 540 gives a width of 2160 and a height of 360.
        drag(w.viewport(), w.surface.viewportPoint(d, {720, 180}), w.surface.viewportPoint(d, {2880, 540}));
        QCOMPARE(d.count(), 1);
        Control& f = d.item(0);
        QCOMPARE(f.kind(), Kind::Field);
        QCOMPARE(f.name(), u"Field1"_s);
        QCOMPARE(f.get(u"Left").toDouble(), 720.0);
        QCOMPARE(f.get(u"Top").toDouble(), 180.0);
        QCOMPARE(f.get(u"Width").toDouble(), 2160.0);
        QCOMPARE(f.get(u"Height").toDouble(), 360.0);
        QCOMPARE(w.surface.selection(), QList<LayoutObject*>{&f});
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(drawn.front().at(0).value<LayoutObject*>(), &f);
        QCOMPARE(drawn.front().at(1).toInt(), LayoutChangeDrawn);
        QCOMPARE(w.plist.objects(), QList<LayoutObject*>{&f});
        // The pending class survives a drawing, so the click that follows draws a second field
        // instead of selecting.
        QCOMPARE(w.surface.pendingClass(), u"DDActiveReports2.Field"_s);

        // A click: the kit's default size where it was clicked.
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.surface.viewportPoint(d, {900, 900}));
        QCOMPARE(d.count(), 2);
        const auto fresh = Report::newBlank();
        // The default size is read from a field added to a separate blank report, so the test need
        // not repeat the kit's numbers. The reference is valid as long as that report lives.
        const Control& def = fresh->section(u"Detail").add(u"DDActiveReports2.Field");
        QCOMPARE(d.item(1).name(), u"Field2"_s);
        QCOMPARE(d.item(1).get(u"Left").toDouble(), 900.0);
        QCOMPARE(d.item(1).get(u"Top").toDouble(), 900.0);
        QCOMPARE(d.item(1).get(u"Width"), def.get(u"Width"));
        QCOMPARE(d.item(1).get(u"Height"), def.get(u"Height"));

        // A line runs from where the drag began to where it ended.
        w.surface.setPendingClass(u"DDActiveReports2.Line"_s);
        // Drawn from right to left and upwards on purpose. The ends must keep the drag's
        // direction, with X1 2880 greater than X2 360, and not be sorted as a box's corners would
        // be.
        drag(w.viewport(), w.surface.viewportPoint(d, {2880, 1260}), w.surface.viewportPoint(d, {360, 1080}));
        Control& line = d.item(2);
        QCOMPARE(line.kind(), Kind::Line);
        QCOMPARE(line.get(u"X1").toDouble(), 2880.0);
        QCOMPARE(line.get(u"Y1").toDouble(), 1260.0);
        QCOMPARE(line.get(u"X2").toDouble(), 360.0);
        QCOMPARE(line.get(u"Y2").toDouble(), 1080.0);

        // Back to plain selection: a click selects.
        w.surface.setPendingClass(QString());
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.surface.viewportPoint(d, {1000, 1000}));
        QCOMPARE(d.count(), 3);
        QCOMPARE(w.surface.selection(), QList<LayoutObject*>{&d.item(1)});
    }

    void selects()
    {
        SurfaceWindow w(grouped());
        QVERIFY(w.exposed());
        Report& r = w.report();
        Section& d = w.detail();
        Control* label = w.label();
        Control* field = w.field();
        Control* line = w.line();
        QSignalSpy changes(&w.surface, &DesignSurface::selChange);

        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.at(d, 2500, 800));
        QCOMPARE(w.surface.selection(), QList<LayoutObject*>{field});
        // Shift adds to the selection, and the list keeps the order of clicking: the field comes
        // first although the label precedes it in the section.
        QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::ShiftModifier, w.surface.viewportPoint(d, {400, 300}));
        QCOMPARE(w.surface.selection(), (QList<LayoutObject*>{field, label}));
        QCOMPARE(w.plist.objects(), (QList<LayoutObject*>{field, label}));
        // A line is hit near its stroke.
        QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::ShiftModifier, w.at(d, 3000, 1270));
        QCOMPARE(w.surface.selection(), (QList<LayoutObject*>{field, label, line}));
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.surface.captionPoint(r.section(u"GroupHeader1")));
        QCOMPARE(w.surface.selection(), QList<LayoutObject*>{&r.section(u"GroupHeader1")});
        // 300 twips past the print width is beside the bands, and a click there selects the report
        // itself.
        const QPoint outside = w.surface.viewportPoint(d, {r.get(u"PrintWidth").toDouble() + 300, 300});
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, outside);
        QCOMPARE(w.surface.selection(), QList<LayoutObject*>{&r});
        w.surface.setSelection({line, label});
        QCOMPARE(w.surface.selection(), (QList<LayoutObject*>{line, label}));
        // One signal for each change so far: five clicks and one call to setSelection().
        QCOMPARE(changes.count(), 6);

        // A rubber band over the label and the field, in their order.
        drag(w.viewport(), w.at(d, 200, 60), w.at(d, 4200, 1100));
        QCOMPARE(w.surface.selection(), (QList<LayoutObject*>{label, field}));
    }

    void movesAndResizes()
    {
        SurfaceWindow w(grouped());
        QVERIFY(w.exposed());
        Section& d = w.detail();
        Control* label = w.label();
        Control* line = w.line();
        w.surface.setSelection({label, line});
        QTest::keyClick(w.viewport(), Qt::Key_Down);
        QCOMPARE(label->get(u"Top").toDouble(), 270.0);
        QCOMPARE(line->get(u"Y1").toDouble(), 1350.0);
        QCOMPARE(line->get(u"Y2").toDouble(), 1350.0);
        // Control makes the step a single twip: Left goes from 360 to 359, off the grid.
        QTest::keyClick(w.viewport(), Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(label->get(u"Left").toDouble(), 359.0);
        QCOMPARE(line->get(u"X1").toDouble(), 359.0);

        // A drag of a selected control moves the whole selection by whole grid steps.
        w.surface.setSelection({label});
        // Puts the label back on the grid after the one twip step, so that the drag gives round
        // results: 360 + 1440 = 1800 across, and 270 + 180 = 450 down.
        label->set(u"Left", 360);
        drag(w.viewport(), w.surface.viewportPoint(d, {500, 300}), w.surface.viewportPoint(d, {500 + 1440, 300 + 180}));
        QCOMPARE(label->get(u"Left").toDouble(), 1800.0);
        QCOMPARE(label->get(u"Top").toDouble(), 450.0);

        // The bottom-right handle sizes it.
        const QPointF corner(1800 + 1440, 450 + 270);
        drag(w.viewport(), w.surface.viewportPoint(d, corner), w.surface.viewportPoint(d, corner + QPointF(720, 180)));
        QCOMPARE(label->get(u"Left").toDouble(), 1800.0);
        QCOMPARE(label->get(u"Width").toDouble(), 2160.0);
        QCOMPARE(label->get(u"Height").toDouble(), 450.0);

        // The grip below a body sizes its section.
        const QPoint grip = w.surface.gripPoint(d);
        // This drag is in pixels. At 15 twips to the pixel, 48 pixels are 720 twips, added to the
        // body's 1440.
        drag(w.viewport(), grip, grip + QPoint(0, 48));
        QCOMPARE(d.get(u"Height").toDouble(), 1440.0 + 720.0);
        QVERIFY(w.surface.changed());
    }

    // Qt Test runs drops() once for each row here, with the section's name fetched inside it.
    void drops_data()
    {
        QTest::addColumn<QString>("section");
        QTest::newRow("Detail") << u"Detail"_s;
        QTest::newRow("GroupFooter1, below it") << u"GroupFooter1"_s;
        QTest::newRow("PageHeader, above it") << u"PageHeader"_s;
    }
    void drops()
    {
        SurfaceWindow w;
        QVERIFY(w.exposed());
        auto r = grouped();
        // The heights are set before loading, so that the surface's copy has bands tall enough to
        // hold a drop 300 twips down.
        r->section(u"GroupFooter1").set(u"Height", 720);
        r->section(u"PageHeader").set(u"Height", 720);
        w.surface.loadFrom(*r);
        // The window's drop handler: a field where the drop was, as it writes it.
        QString source, named;
        // Starting values that no expected result matches, so a signal that never came cannot pass
        // for a drop.
        float x = -1, y = -1;
        QObject::connect(&w.surface, &DesignSurface::dragDrop, &w, [&](const QString& s, float dx, float dy) {
            source = s;
            x = dx;
            y = dy;
            // The section is looked up while the signal is being handled, from the very numbers it
            // carried. An empty name means the drop missed the bands, and nothing is added.
            named = w.surface.sectionNameAt(dx, dy);
            if (named.isEmpty()) return;
            Control& f = w.surface.report().section(named).add(u"DDActiveReports2.Field");
            f.set(u"Top", dy);
            f.set(u"Left", dx);
            f.set(u"Height", 285);
        });
        // Onto the row's section.
        QFETCH(QString, section);
        Section& s = w.surface.report().section(section);
        dropAt(w.viewport(), w.surface.viewportPoint(s, {1440, 300}), u"lblDrag"_s);
        QCOMPARE(source, u"lblDrag"_s);
        QCOMPARE(named, section);
        QCOMPARE(x, 1440.0f);
        // The y is counted from the top of the section dropped on: it is 300 in each row, wherever
        // that section lies on the surface.
        QCOMPARE(y, 300.0f);
        // The handler's add() puts the new field at the end of the section, so the last item is
        // the one dropped.
        Control& f = s.item(s.count() - 1);
        QCOMPARE(f.get(u"Left").toDouble(), 1440.0);
        QCOMPARE(f.get(u"Top").toDouble(), 300.0);
        QVERIFY(w.surface.changed());

        // Outside every band: no section.
        const int count = s.count();
        dropAt(w.viewport(), w.surface.viewportPoint(s, {w.surface.report().get(u"PrintWidth").toDouble() + 300, 100}), u"lblDrag"_s);
        // The handler ran again and overwrote the name with an empty one, which shows that the
        // drop was reported even though it hit no section.
        QCOMPARE(named, QString());
        QCOMPARE(s.count(), count);
    }

    void propertyListRows()
    {
        SurfaceWindow w(grouped());
        QVERIFY(w.exposed());
        Control* label = w.label();
        Control* field = w.field();

        w.surface.setSelection({label});
        const QStringList labelRows = w.plist.rows();
        QVERIFY(labelRows.contains(u"Caption"_s));
        QVERIFY(labelRows.contains(u"FontSize"_s));
        QVERIFY(!labelRows.contains(u"DataField"_s));
        // Properties with no category are kept out of the list. UserData is checked below as a
        // name that must not appear.
        for (const QString& n : labelRows) QVERIFY2(label->schema().find(n)->category != Category::None, qPrintable(n));
        // Measures are shown in inches: 360 twips / 1440 = 0.25.
        QCOMPARE(w.plist.valueText(u"Left"_s), u"0.25"_s);
        QCOMPARE(w.plist.valueText(u"Caption"_s), u"Party"_s);
        QCOMPARE(w.plist.valueText(u"Alignment"_s), u"Left"_s);
        QCOMPARE(w.plist.valueText(u"ForeColor"_s), u"#000000"_s);

        w.surface.setSelection({label, field});
        const QStringList both = w.plist.rows();
        QVERIFY(!both.contains(u"Caption"_s));
        QVERIFY(!both.contains(u"DataField"_s));
        QVERIFY(both.contains(u"Top"_s));
        // With several objects selected, a row has to exist on each of them, since an edit is
        // written to them all.
        for (const QString& n : both) QVERIFY(field->has(n) && label->has(n));
        QCOMPARE(w.plist.valueText(u"FontSize"_s), u"10"_s);  // both
        // Differing values show as an empty text, so that one object's value is not taken for
        // everybody's.
        QCOMPARE(w.plist.valueText(u"Top"_s), QString());     // they differ

        // Several: one edit sets each.
        QVERIFY(w.plist.edit(u"Top"_s, u"0.5"_s));
        QCOMPARE(label->get(u"Top").toDouble(), 720.0);
        QCOMPARE(field->get(u"Top").toDouble(), 720.0);

        // Right of the page's width: the report.
        Report& r = w.report();
        QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.surface.viewportPoint(w.detail(), {r.get(u"PrintWidth").toDouble() + 300, 100}));
        QCOMPARE(w.surface.selection(), QList<LayoutObject*>{&r});
        QVERIFY(w.plist.rows().contains(u"DocumentName"_s));
        QVERIFY(!w.plist.rows().contains(u"UserData"_s));
        // Removing a row that is not there must do no harm.
        w.plist.removeRow(u"NoSuchRow"_s);
        w.plist.removeRow(u"DocumentName"_s);
        QVERIFY(!w.plist.rows().contains(u"DocumentName"_s));
    }

    void propertyListEdits()
    {
        SurfaceWindow w(grouped());
        QVERIFY(w.exposed());
        Control* label = w.label();
        w.surface.setSelection({label});
        // The state to compare with after the refused edits: a refusal must leave the layout and
        // the changed flag as they were.
        const auto before = w.surface.report().clone();

        QVERIFY(!w.plist.edit(u"FontSize"_s, u"abc"_s));
        QCOMPARE(layoutDifference(w.surface.report(), *before), QString());
        QVERIFY(!w.surface.changed());
        QVERIFY(!w.plist.message().isEmpty());
        QVERIFY(w.plist.message().contains(u"Type mismatch"_s));
        // A number, so the type is right, but its value is refused. The message differs from the
        // one for text that is no number.
        QVERIFY(!w.plist.edit(u"FontSize"_s, u"-3"_s));
        QVERIFY(w.plist.message().contains(u"Invalid property value"_s));
        QVERIFY(!w.plist.edit(u"Left"_s, u"one inch"_s));
        QCOMPARE(layoutDifference(w.surface.report(), *before), QString());

        PaintCounter paints(w.viewport());
        QCoreApplication::processEvents();
        const int painted = paints.paints;
        QVERIFY(w.plist.edit(u"Left"_s, u"1.5"_s));
        // 1.5 inches are 2160 twips. A successful edit also empties the message left by the
        // refusals above.
        QCOMPARE(label->get(u"Left").toDouble(), 2160.0);
        QVERIFY(w.plist.message().isEmpty());
        QVERIFY(w.surface.changed());
        QTRY_VERIFY(paints.paints > painted);
        QCOMPARE(w.plist.valueText(u"Left"_s), u"1.5"_s);

        // By name: enumerations, colours, flags.
        QVERIFY(w.plist.edit(u"Alignment"_s, u"Center"_s));
        QCOMPARE(label->get(u"Alignment").toInt(), int(AlignCenter));
        QVERIFY(w.plist.edit(u"BackColor"_s, u"Window"_s));
        // The named colour is stored as a signed 32-bit number: 0x80000005 reads as -2147483648 +
        // 5. The list must turn it back into the name.
        QCOMPARE(label->get(u"BackColor").toInt(), -2147483643);
        QCOMPARE(w.plist.valueText(u"BackColor"_s), u"Window"_s);
        QVERIFY(w.plist.edit(u"ForeColor"_s, u"#FF0000"_s));
        // Red is kept in the lowest byte, so #FF0000 is stored as 255 and not as 16711680.
        QCOMPARE(label->get(u"ForeColor").toInt(), 255);
        QVERIFY(w.plist.edit(u"FontBold"_s, u"True"_s));
        QCOMPARE(label->get(u"FontBold").toBool(), true);
        QVERIFY(w.plist.edit(u"FontSize"_s, u"12.5"_s));
        QCOMPARE(label->get(u"FontSize").toDouble(), 12.5);

        // A name taken elsewhere is refused and the label keeps its own.
        QVERIFY(!w.plist.edit(u"Name"_s, u"field1"_s));
        QCOMPARE(label->name(), u"Label1"_s);
        // Two objects, one name: the second is refused, the first puts it back.
        Control* field = w.field();
        w.surface.setSelection({label, field});
        // The label takes the new name first, then the field is refused because the label now has
        // it. The edit has to undo the first step, or one object would be left renamed.
        QVERIFY(!w.plist.edit(u"Name"_s, u"Total"_s));
        QCOMPARE(label->name(), u"Label1"_s);
        QCOMPARE(field->name(), u"Field1"_s);
    }

    void inPlaceEditing()
    {
        SurfaceWindow w(grouped());
        QVERIFY(w.exposed());
        Section& d = w.detail();
        Control* label = w.label();
        QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, w.surface.viewportPoint(d, {400, 300}));
        auto* editor = qobject_cast<QLineEdit*>(w.surface.inPlaceEditor());
        QVERIFY(editor);
        QCOMPARE(w.surface.editedControl(), label);
        editor->selectAll();
        QTest::keyClicks(editor, u"Customer"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor may go away after the key press has returned, so the check waits for it. The
        // editor pointer is not used after this.
        QTRY_VERIFY(!w.surface.inPlaceEditor());
        QCOMPARE(label->get(u"Caption").toString(), u"Customer"_s);

        // A rich-text box: its text, and a right-click in it asks for the rich-text menu.
        Control& rich = kittest::add(d, Kind::RichText, 1080, 360, 2880, 540);
        rich.set(u"Text", u"Terms"_s);
        QSignalSpy menus(&w.surface, &DesignSurface::contextMenuOpen);
        QTest::mouseDClick(w.viewport(), Qt::LeftButton, {}, w.surface.viewportPoint(d, {500, 1200}));
        QVERIFY(w.surface.inPlaceEditor());
        QCOMPARE(w.surface.editedControl(), &rich);
        auto* text = w.surface.inPlaceEditor();
        // Raises the editor's signal by name, which asks for the menu at a point in the text
        // without a real mouse event.
        QMetaObject::invokeMethod(text, "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
        QCOMPARE(menus.count(), 1);
        QCOMPARE(menus.front().at(1).toInt(), int(ContextRichText));
        w.surface.finishEditing();
        // Ending the edit without typing must keep the text.
        QCOMPARE(rich.richContent().text(), u"Terms"_s);
    }

    void contextMenuTargets()
    {
        SurfaceWindow w(grouped());
        QVERIFY(w.exposed());
        Report& r = w.report();
        Section& d = w.detail();
        QList<std::pair<LayoutObject*, int>> seen;
        QObject::connect(&w.surface, &DesignSurface::contextMenuOpen, &w,
                         [&](LayoutObject* t, int kind, bool*) { seen.append({t, kind}); });
        const auto rightClick = [&](const QPoint& p) {
            // The event is sent straight to the viewport and handled before sendEvent() returns,
            // so it may live on the stack and the list is filled by the next line.
            QContextMenuEvent e(QContextMenuEvent::Mouse, p, w.viewport()->mapToGlobal(p));
            QCoreApplication::sendEvent(w.viewport(), &e);
            // The surface reports the request and opens no popup itself. A failure here leaves
            // just the lambda, and the test goes on to the checks below.
            QVERIFY(!QApplication::activePopupWidget());
        };
        rightClick(w.surface.captionPoint(d));
        rightClick(w.at(d, 2500, 800));
        rightClick(w.surface.viewportPoint(d, {r.get(u"PrintWidth").toDouble() + 300, 300}));
        // One entry for each right click, in the order made: the section by its caption, the
        // control under the pointer, and the report for a point beside the bands.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0], (std::pair<LayoutObject*, int>{&d, ContextSection}));
        QCOMPARE(seen[1], (std::pair<LayoutObject*, int>{d.find(u"Field1"), ContextControl}));
        QCOMPARE(seen[2], (std::pair<LayoutObject*, int>{&r, ContextReport}));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the test class is declared in a source file and its generated code needs the full class.
QTEST_MAIN(TstKitSurface)
#include "tst_kitsurface.moc"
