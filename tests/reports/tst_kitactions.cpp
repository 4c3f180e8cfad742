// The design surface's actions by code: their status words and the codes
// told when a word changes, the clipboard, undo of every kind of change,
// alignment, order, locks, fonts, text alignment, borders, sections and
// groups, the script editor, rich-text paragraphs and the refused classes.
// A three-control fixture (a label, a field, a line in "Detail") and a
// grouped report; the model is read back.
#include "FontSubstitutions.h"
#include "SurfaceWindow.h"
#include "engine/ReportRun.h"
#include "model/LayoutFile.h"
#include "widgets/DesignSurface.h"
#include "widgets/PropertyList.h"
#include "render/RtfCodec.h"
#include "widgets/SurfaceActions.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QtTest>

using namespace rk;
using namespace rk::surface;
using namespace surfacetest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Names come out in report order, top to bottom, so one list comparison checks which sections
// exist and how groups nest around "Detail".
QStringList sectionNames(const Report& r)
{
    QStringList out;
    for (int i = 0; i < r.sectionCount(); ++i) out << r.section(i).name();
    return out;
}

// Runs once the next modal dialog is up.
void onDialog(const std::function<void(QDialog*)>& f)
{
    // Must be queued before the action that opens the dialog. The zero timer fires only when an
    // event loop runs, and that is the dialog's own modal loop, while the test's execute() call is
    // still waiting inside it. The function is captured by value because the caller's argument is
    // usually a temporary, gone by the time the timer fires.
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        f(d);
    });
}

}  // namespace

// Drives a real design surface through execute(), status(), keys and mouse, then reads the report
// model back instead of the screen. Each test builds its own window, so reports, selections and
// undo steps do not carry over; the clipboard is the exception, as it belongs to the application.
// Most checks for "nothing changed" clone the report first and expect layoutDifference() to return
// an empty string. Slots ending in _data supply the rows for the slot of the same name.
class TstKitActions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the others, so the substitutions are in place before the
    // first surface is built.
    void initTestCase() { ovik::reports::installFontSubstitutions(); }

    void statusWords_data()
    {
        // The row carries the state's name as text, and statusWords() rebuilds that state from it.
        // Renaming a state here without changing the string tests there would leave the surface in
        // the wrong state.
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("word");
        // Per state: the codes available, and those on.
        struct State {
            const char* name;
            QList<int> available, on;
        };
        // Available whatever is selected. InsertPageHeader is missing because the fixture already
        // has a page header, and ReorderGroups because it has no groups; their rows expect a word
        // of 0.
        const QList<int> always{InsertReportHeader, InsertGroup, FullScreen, CodeEditor};
        // DeleteSection is absent although a control is selected: the label sits in "Detail",
        // which cannot be deleted.
        const QList<int> oneLabel = always + QList<int>{Cut, Copy, DeleteSelection, AlignToGrid, BringToFront, SendToBack,
                                                         LockControls, FontName, FontSize, Bold, Italic, Underline, TextLeft,
                                                         TextCenter, TextRight, TextColor, BackColor, BorderToggle};
        // Two controls keep all that one offers and add the codes that need something to arrange
        // against.
        QList<int> two = oneLabel;
        for (int c : {22, 23, 24, 25, 26, 27, 30, 31, 32, 33, 34, 35, 36, 37, 38}) two << c;
        // TextLeft is the one code that is on, since the fixture's text starts left aligned. The
        // line has neither text nor font, so it loses those codes and gains the two line ones.
        const State states[] = {
            {"nothing selected", always, {}},
            {"one label", oneLabel, {TextLeft}},
            {"label and field", two, {TextLeft}},
            {"label, clipboard full", oneLabel + QList<int>{Paste}, {TextLeft}},
            {"label, after one change", oneLabel + QList<int>{Undo}, {TextLeft}},
            {"the page header", always + QList<int>{DeleteSection}, {}},
            {"the line", {Cut, Copy, DeleteSelection, AlignToGrid, BringToFront, SendToBack, LockControls, surface::LineStyle, LineColor,
                          InsertReportHeader, InsertGroup, FullScreen, CodeEditor}, {}},
        };
        for (const State& s : states)
            for (int code : actionCodes()) {
                // Availability and "on" are separate bits. With one label, TextLeft expects
                // Available | On, Bold expects Available alone, and Paste expects 0.
                const int word = (s.available.contains(code) ? Available : 0) | (s.on.contains(code) ? On : 0);
                QTest::addRow("%s, %d", s.name, code) << QString::fromLatin1(s.name) << code << word;
            }
    }
    void statusWords()
    {
        QFETCH(QString, state);
        QFETCH(int, code);
        QFETCH(int, word);
        SurfaceWindow f(threeControls());
        // The comma in "label," matters: it matches the clipboard and one-change states but leaves
        // "label and field" to the next line.
        if (state.startsWith(u"one label") || state.startsWith(u"label,")) f.surface.setSelection({f.label()});
        if (state == u"label and field") f.surface.setSelection({f.label(), f.field()});
        if (state == u"the page header") f.surface.setSelection({&f.report().section(u"PageHeader")});
        if (state == u"the line") f.surface.setSelection({f.line()});
        if (state.contains(u"clipboard full")) {
            f.surface.execute(Copy);
            // Copying is not a change to the layout, so it must leave no undo step.
            QCOMPARE(f.surface.status(Undo), 0);
        }
        // One arrow key moves the label a grid step, the smallest change that makes Undo
        // available.
        if (state.contains(u"after one change")) QTest::keyClick(f.viewport(), Qt::Key_Right);
        QCOMPARE(f.surface.status(code), word);
    }

    void toldWhenAWordChanges()
    {
        SurfaceWindow f(threeControls());
        f.surface.setSelection({f.label()});
        // The words are recorded before the spy is attached and the selection grows, so the later
        // comparison covers just that one selection change.
        QMap<int, int> before;
        for (int code : actionCodes()) before[code] = f.surface.status(code);
        QSignalSpy told(&f.surface, &DesignSurface::statusChange);
        f.surface.setSelection({f.label(), f.field()});
        QList<int> codes;
        for (const QList<QVariant>& args : told) codes << args.at(0).toInt();
        QList<int> changed;
        for (int code : actionCodes())
            if (f.surface.status(code) != before[code]) changed << code;
        // Guards the comparison below, which would also hold if no word had changed and no signal
        // had come.
        QVERIFY(!changed.isEmpty());
        // Signals may arrive in any order. The changed codes are gathered in the order of
        // actionCodes(), so the comparison counts on that list being ascending.
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, changed);  // each once, and none unchanged
        told.clear();
        // Selecting the same controls again changes no word, so not one signal may be sent.
        f.surface.setSelection({f.label(), f.field()});
        QCOMPARE(told.count(), 0);
    }

    void ignoredCodes_data()
    {
        QTest::addColumn<int>("code");
        // Numbers that are not actions, among them zero and a negative one. Each must report a
        // word of 0 and do nothing when executed.
        for (int c : {0, 1, 2, 3, 15, 19, 29, 42, 59, -4})
            QTest::addRow("%d", c) << c;
    }
    void ignoredCodes()
    {
        QFETCH(int, code);
        SurfaceWindow f(threeControls());
        // Two controls are selected so that a code wrongly taken for an action would have
        // something to act on and show up in the comparison.
        f.surface.setSelection({f.label(), f.field()});
        const auto before = f.report().clone();
        f.surface.execute(code);
        QCOMPARE(f.surface.status(code), 0);
        QCOMPARE(layoutDifference(f.report(), *before), QString());
        // Checked besides the layout, because the changed flag could be raised even when the
        // report stays the same.
        QVERIFY(!f.surface.changed());
    }

    void clipboard()
    {
        SurfaceWindow f(threeControls());
        f.surface.setSelection({f.label()});
        f.surface.execute(Copy);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(LayoutFile::mimeType()));
        // The same copy also carries readable text, here the label's caption, for programs that do
        // not know the layout format.
        QVERIFY(mime->text().contains(u"Party"_s));
        QVERIFY(f.surface.status(Paste) & Available);

        // Into its own section: a free name, a grid step down and right.
        f.surface.execute(Paste);
        // Three fixture controls and the copy. Since "Label1" is still there, the copy takes the
        // next free name.
        QCOMPARE(f.detail().count(), 4);
        Control* copy = f.detail().find(u"Label2");
        QVERIFY(copy);
        QCOMPARE(copy->get(u"Caption").toString(), u"Party"_s);
        QCOMPARE(copy->get(u"Left").toDouble(), 360.0 + 90);
        QCOMPARE(copy->get(u"Top").toDouble(), 180.0 + 90);
        // Paste selects what it added, so a following action works on the copy and not on the
        // original.
        QCOMPARE(f.surface.selection(), QList<LayoutObject*>{copy});

        // Cut the original, paste it into the page header: its own name, where it was.
        f.surface.setSelection({f.label()});
        f.surface.execute(Cut);
        QVERIFY(!f.detail().find(u"Label1"));
        Section& ph = f.report().section(u"PageHeader");
        // The selected section is where the paste goes. Paste then moves the selection to the new
        // control, so the section has to be selected again before each further paste.
        f.surface.setSelection({&ph});
        f.surface.execute(Paste);
        QCOMPARE(ph.count(), 1);
        QCOMPARE(ph.item(0).name(), u"Label1"_s);
        QCOMPARE(ph.item(0).get(u"Left").toDouble(), 360.0);
        QCOMPARE(ph.item(0).get(u"Top").toDouble(), 180.0);
        // Pasted again the name is taken: the kit's next free one.
        f.surface.setSelection({&ph});
        f.surface.execute(Paste);
        // "Label1" is now in the page header and "Label2" in "Detail", so the first free number is
        // 3. Names are unique over the whole report, not per section.
        QCOMPARE(ph.item(1).name(), u"Label3"_s);

        // A cut, undone: the layout exactly as it was.
        SurfaceWindow g(threeControls());
        const auto before = g.report().clone();
        g.surface.setSelection({g.field(), g.line()});
        g.surface.execute(Cut);
        QCOMPARE(g.detail().count(), 1);
        // One Undo brings back both controls that were cut, including their place in the drawing
        // order.
        g.surface.execute(Undo);
        QCOMPARE(layoutDifference(g.report(), *before), QString());

        // The usual keys on the surface.
        g.surface.setSelection({g.label()});
        // Replaces the field and line that the cut above left on the clipboard; otherwise the next
        // key would paste those and no "Label2" would appear.
        QTest::keyClick(g.viewport(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(g.viewport(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(g.detail().find(u"Label2"));
        // Deletes the pasted label and not the original, because the paste left the copy selected.
        QTest::keyClick(g.viewport(), Qt::Key_Delete);
        QVERIFY(!g.detail().find(u"Label2"));
        QTest::keyClick(g.viewport(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(g.detail().find(u"Label2"));
    }

    void refusedPaste()
    {
        SurfaceWindow f(threeControls());
        // The clipboard takes ownership of the data in setMimeData(), so it is not deleted here.
        auto* mime = new QMimeData;
        // The right format name with XML that breaks off inside a tag: the paste is offered the
        // data but cannot parse it.
        mime->setData(LayoutFile::mimeType(), "<OvikReport><Report><Section name=\"X\"");
        QGuiApplication::clipboard()->setMimeData(mime);
        bool told = false;
        // The signal passes a pointer to a flag that the listener may set. Sender and receiver
        // share a thread, so the lambda runs inside execute() and both the pointer and the
        // captured variable are still valid.
        QObject::connect(&f.surface, &DesignSurface::error, &f.surface, [&](bool* cancel) {
            told = true;
            *cancel = true;
        });
        const auto before = f.report().clone();
        f.surface.execute(Paste);
        QVERIFY(told);
        QCOMPARE(layoutDifference(f.report(), *before), QString());
    }

    void undo_data()
    {
        // The number picks the case in undo()'s switch, so rows and case labels must be kept in
        // step.
        QTest::addColumn<int>("change");
        QTest::newRow("align lefts") << 0;
        QTest::newRow("an edit through the property list") << 1;
        QTest::newRow("a dialog's change on report()") << 2;
        QTest::newRow("insert a group pair") << 3;
        QTest::newRow("delete a section") << 4;
        QTest::newRow("a drag of two controls") << 5;
        QTest::newRow("bring to front") << 6;
        QTest::newRow("paste") << 7;
    }
    void undo()
    {
        QFETCH(int, change);
        SurfaceWindow f(threeControls());
        // Declared after the window so that it is destroyed first, while the surface it was given
        // still exists.
        PropertyList plist;
        plist.setSurface(&f.surface);
        const auto before = f.report().clone();
        QCOMPARE(f.surface.status(Undo), 0);
        switch (change) {
        case 0:
            // The order of the selection matters: the first control is the one the others follow.
            // With the field first, the label moves from 360 to the field's 2160; arranges()
            // selects them the other way round.
            f.surface.setSelection({f.field(), f.label()});
            f.surface.execute(AlignLefts);
            QCOMPARE(f.label()->get(u"Left").toDouble(), 2160.0);
            break;
        case 1:
            f.surface.setSelection({f.label()});
            plist.setObjects(f.surface.selection());
            QVERIFY(plist.edit(u"Caption"_s, u"Customer"_s));
            break;
        case 2:
            // Two properties are set straight on the model with no action executed. Both must
            // still be noticed and taken back together by the single Undo below.
            f.report().pageSettings().set(u"TopMargin", 360);
            f.report().set(u"DocumentName", u"Ledger"_s);
            break;
        case 3:
            f.surface.execute(InsertGroup);
            QCOMPARE(f.report().sectionCount(), 5);
            break;
        case 4:
            // The page footer takes its header with it, which leaves one section of the three.
            f.surface.setSelection({&f.report().section(u"PageFooter")});
            f.surface.execute(DeleteSection);
            QCOMPARE(f.report().sectionCount(), 1);
            break;
        case 5:
            f.surface.setSelection({f.label(), f.field()});
            // The drag starts at 500, 300, inside the label (left 360, top 180, 1440 by 270). The
            // field is also selected, so it moves by the same 720 and goes from 2160 to 2880.
            drag(f.viewport(), f.surface.viewportPoint(f.detail(), {500, 300}), f.surface.viewportPoint(f.detail(), {500 + 720, 300}));
            QCOMPARE(f.field()->get(u"Left").toDouble(), 2160.0 + 720);
            break;
        case 6:
            f.surface.setSelection({f.label()});
            f.surface.execute(BringToFront);
            break;
        case 7:
            f.surface.setSelection({f.label(), f.line()});
            // Copy adds no step and the paste of two controls adds one, so a single Undo is enough
            // here as well.
            f.surface.execute(Copy);
            f.surface.execute(Paste);
            QCOMPARE(f.detail().count(), 5);
            break;
        }
        // Without this, a case whose action did nothing would pass the comparison after the Undo.
        QVERIFY(!layoutDifference(f.report(), *before).isEmpty());
        QVERIFY(f.surface.status(Undo) & Available);
        f.surface.setChanged(false);
        QVERIFY(f.surface.status(Undo) & Available);  // clearing the flag keeps the steps
        f.surface.execute(Undo);
        QCOMPARE(layoutDifference(f.report(), *before), QString());
        // Each case must have made exactly one step; a second one would leave Undo available.
        QCOMPARE(f.surface.status(Undo), 0);
        // The selection and the property list hold only what is there.
        for (LayoutObject* o : f.surface.selection()) QVERIFY(f.surface.holds(o));
        // The property list keeps pointers to layout objects. After an undone paste or insert,
        // those objects have left the report and must be gone from the list too.
        for (LayoutObject* o : plist.objects()) QVERIFY(f.surface.holds(o));
    }

    void undoStepsBackOneByOne()
    {
        SurfaceWindow f(threeControls());
        const auto start = f.report().clone();
        f.surface.setSelection({f.label()});
        QTest::keyClick(f.viewport(), Qt::Key_Right);
        // The state between the two changes. The first Undo must stop here, with the bold font
        // gone and the move kept.
        const auto moved = f.report().clone();
        f.surface.execute(Bold);
        QVERIFY(f.label()->get(u"FontBold").toBool());
        f.surface.execute(Undo);
        QCOMPARE(layoutDifference(f.report(), *moved), QString());
        // In place: the same label stays selected.
        QCOMPARE(f.surface.selection(), QList<LayoutObject*>{f.label()});
        f.surface.execute(Undo);
        QCOMPARE(layoutDifference(f.report(), *start), QString());
        // A load or a clear starts again.
        QTest::keyClick(f.viewport(), Qt::Key_Right);
        f.surface.loadFrom(*threeControls());
        QCOMPARE(f.surface.status(Undo), 0);
        // The load replaced the controls, so the label is looked up and selected again before the
        // key can move it.
        f.surface.setSelection({f.label()});
        QTest::keyClick(f.viewport(), Qt::Key_Right);
        f.surface.clear();
        QCOMPARE(f.surface.status(Undo), 0);
    }

    void arranges()
    {
        SurfaceWindow f(threeControls());
        Control* l = f.label();
        Control* fl = f.field();
        // The label comes first and is therefore the reference: every alignment and size below is
        // taken from it, and only the field changes.
        const QList<LayoutObject*> both{l, fl};
        f.surface.setSelection(both);
        f.surface.execute(AlignLefts);
        QCOMPARE(fl->get(u"Left").toDouble(), 360.0);
        QCOMPARE(l->get(u"Left").toDouble(), 360.0);
        f.surface.execute(AlignCenters);
        // The label's centre is 360 + 1440 / 2 = 1080, and the field's centre has to land there
        // whatever its own width is.
        QCOMPARE(fl->get(u"Left").toDouble() + fl->get(u"Width").toDouble() / 2, 360.0 + 720);
        f.surface.execute(AlignTops);
        QCOMPARE(fl->get(u"Top").toDouble(), 180.0);
        f.surface.execute(AlignBottoms);
        // The label ends at 180 + 270 = 450. The field is 360 high, so its top goes up to 90.
        QCOMPARE(fl->get(u"Top").toDouble() + fl->get(u"Height").toDouble(), 180.0 + 270);
        f.surface.execute(SameWidth);
        QCOMPARE(fl->get(u"Width").toDouble(), 1440.0);
        // SameWidth must leave the height alone; only SameSize, next, brings it down to the
        // label's 270.
        QCOMPARE(fl->get(u"Height").toDouble(), 360.0);
        f.surface.execute(SameSize);
        QCOMPARE(fl->get(u"Height").toDouble(), 270.0);

        // Equal vertical spacing of three: the outer two stay, the gaps are equal.
        SurfaceWindow g(threeControls());
        // The field now starts above the label's bottom edge at 450, so the gaps begin at -50 and
        // 500. They share 450, which makes 225 each and puts the field's top at 675.
        g.field()->set(u"Top", 400);
        g.surface.setSelection({g.label(), g.field(), g.line()});
        g.surface.execute(VSpaceEqual);
        const double gap1 = g.field()->get(u"Top").toDouble() - (180 + 270);
        const double gap2 = 1260 - (g.field()->get(u"Top").toDouble() + 360);
        QCOMPARE(gap1, gap2);
        QCOMPARE(g.label()->get(u"Top").toDouble(), 180.0);
        QCOMPARE(g.line()->get(u"Y1").toDouble(), 1260.0);
        g.surface.execute(VSpaceIncrease);
        QCOMPARE(g.field()->get(u"Top").toDouble() - (180 + 270), gap1 + kGridStep);
        // Each gap grows by one grid step, so the shift adds up down the selection: the label
        // stays, the field moves one step and the line two.
        QCOMPARE(g.line()->get(u"Y1").toDouble(), 1260.0 + 2 * kGridStep);
        g.surface.execute(HSpaceEqual);  // lefts 360, 2160, 360: nothing overlaps wrongly, the first stays
        QCOMPARE(g.label()->get(u"Left").toDouble(), 360.0);

        // To the grid: onto the nearest 1/16 inch.
        g.label()->set(u"Left", 400);
        // Rounding goes both ways: 400 is 4.4 steps of 90 and falls to 360, while 140 is 1.6 steps
        // and rises to 180.
        g.label()->set(u"Top", 140);
        g.surface.setSelection({g.label()});
        g.surface.execute(AlignToGrid);
        QCOMPARE(g.label()->get(u"Left").toDouble(), 360.0);
        QCOMPARE(g.label()->get(u"Top").toDouble(), 180.0);
    }

    void frontAndBack()
    {
        SurfaceWindow f(threeControls());
        Control* l = f.label();
        f.surface.setSelection({l});
        f.surface.execute(BringToFront);
        // The last control in the section is the front one and index 0 is the back.
        QCOMPARE(f.detail().indexOf(l), f.detail().count() - 1);
        f.surface.execute(SendToBack);
        QCOMPARE(f.detail().indexOf(l), 0);
        // The order prints: the layout file keeps it.
        const auto back = LayoutFile::fromText(LayoutFile::toText(f.report()));
        QCOMPARE(back->section(u"Detail").item(0).name(), u"Label1"_s);
    }

    void locks()
    {
        SurfaceWindow f(threeControls());
        f.surface.setSelection({f.label(), f.field()});
        QCOMPARE(f.surface.status(LockControls), Available);
        f.surface.execute(LockControls);
        QCOMPARE(f.surface.status(LockControls), Available | On);
        // The same kind of drag that moves both controls in undo(), here also 360 downwards. With
        // the controls locked, neither it nor the arrow key may have an effect.
        drag(f.viewport(), f.surface.viewportPoint(f.detail(), {500, 300}), f.surface.viewportPoint(f.detail(), {500 + 720, 300 + 360}));
        QTest::keyClick(f.viewport(), Qt::Key_Down);
        QCOMPARE(f.label()->get(u"Left").toDouble(), 360.0);
        QCOMPARE(f.label()->get(u"Top").toDouble(), 180.0);
        QCOMPARE(f.field()->get(u"Left").toDouble(), 2160.0);
        // This also shows that locking itself does not count as a change to the layout.
        QVERIFY(!f.surface.changed());
        // With one free control the selection is not locked; the toggle locks both.
        f.surface.setSelection({f.label(), f.line()});
        QCOMPARE(f.surface.status(LockControls), Available);
        // The label is locked and the line is not. A mixed selection counts as unlocked, so the
        // toggle locks the line and leaves the label locked instead of swapping the two.
        f.surface.execute(LockControls);
        f.surface.setSelection({f.line()});
        QCOMPARE(f.surface.status(LockControls), Available | On);
        f.surface.execute(LockControls);
        QCOMPARE(f.surface.status(LockControls), Available);
        QTest::keyClick(f.viewport(), Qt::Key_Down);
        QCOMPARE(f.line()->get(u"Y1").toDouble(), 1260.0 + kGridStep);
    }

    void fonts()
    {
        SurfaceWindow f(threeControls());
        // Makes the selection mixed, with only the second control bold, to show which one decides
        // the word.
        f.field()->set(u"FontBold", true);
        f.surface.setSelection({f.label(), f.field()});
        QCOMPARE(f.surface.status(Bold), Available);  // the label, first, is not bold
        // The new value is the opposite of the first control's and is given to all. The field
        // therefore stays bold here instead of being toggled off by itself.
        f.surface.execute(Bold);
        QVERIFY(f.label()->get(u"FontBold").toBool());
        QVERIFY(f.field()->get(u"FontBold").toBool());
        QCOMPARE(f.surface.status(Bold), Available | On);
        f.surface.execute(Bold);
        QVERIFY(!f.label()->get(u"FontBold").toBool());
        QVERIFY(!f.field()->get(u"FontBold").toBool());
        f.surface.execute(Italic);
        f.surface.execute(Underline);
        QVERIFY(f.field()->get(u"FontItalic").toBool());
        QVERIFY(f.label()->get(u"FontUnderline").toBool());
        QCOMPARE(f.surface.status(Underline), Available | On);
    }

    void textAlignment_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << int(TextLeft) << int(AlignLeft);
        QTest::newRow("centre") << int(TextCenter) << int(AlignCenter);
        QTest::newRow("right") << int(TextRight) << int(AlignRight);
    }
    void textAlignment()
    {
        QFETCH(int, code);
        QFETCH(int, alignment);
        SurfaceWindow f(threeControls());
        // Starts the label away from the value under test; for TextLeft it starts right aligned,
        // as it would otherwise be left aligned already.
        f.label()->set(u"Alignment", code == TextLeft ? AlignRight : AlignLeft);
        f.surface.setSelection({f.label(), f.field()});
        f.surface.execute(code);
        QCOMPARE(f.label()->get(u"Alignment").toInt(), alignment);
        QCOMPARE(f.field()->get(u"Alignment").toInt(), alignment);
        // The three codes exclude one another: the chosen one is on and the other two are only
        // available.
        for (int c : {int(TextLeft), int(TextCenter), int(TextRight)})
            QCOMPARE(f.surface.status(c), Available | (c == code ? On : 0));
    }

    void border()
    {
        SurfaceWindow f(threeControls());
        f.surface.setSelection({f.label(), f.field()});
        f.surface.execute(BorderToggle);
        // One toggle sets all four sides of both controls, and the second toggle takes them off
        // again.
        for (Control* c : {f.label(), f.field()}) {
            const Border b = c->border();
            QCOMPARE(b.topStyle, int(BorderSolid));
            QCOMPARE(b.leftStyle, int(BorderSolid));
            QCOMPARE(b.bottomStyle, int(BorderSolid));
            QCOMPARE(b.rightStyle, int(BorderSolid));
        }
        QCOMPARE(f.surface.status(BorderToggle), Available | On);
        f.surface.execute(BorderToggle);
        QCOMPARE(f.field()->border().topStyle, int(BorderNone));
        QCOMPARE(f.surface.status(BorderToggle), Available);
    }

    void sections()
    {
        SurfaceWindow f(threeControls());
        f.surface.execute(InsertGroup);
        QCOMPARE(sectionNames(f.report()), (QStringList{u"PageHeader"_s, u"GroupHeader1"_s, u"Detail"_s, u"GroupFooter1"_s, u"PageFooter"_s}));
        // A further group goes inside the existing one, next to "Detail", so the footers come out
        // in the reverse order of the headers.
        f.surface.execute(InsertGroup);
        QCOMPARE(sectionNames(f.report()), (QStringList{u"PageHeader"_s, u"GroupHeader1"_s, u"GroupHeader2"_s, u"Detail"_s,
                                                        u"GroupFooter2"_s, u"GroupFooter1"_s, u"PageFooter"_s}));
        QCOMPARE(f.report().section(u"GroupHeader2").type(), int(GroupHeader));
        QCOMPARE(f.report().section(u"GroupFooter1").type(), int(GroupFooter));
        QVERIFY(f.surface.status(InsertReportHeader) & Available);
        f.surface.execute(InsertReportHeader);
        QCOMPARE(f.report().section(0).name(), u"ReportHeader"_s);
        // The report header brings its footer along, as the first and last sections of the report.
        QCOMPARE(f.report().section(f.report().sectionCount() - 1).name(), u"ReportFooter"_s);
        QCOMPARE(f.surface.status(InsertReportHeader), 0);
        // Not available because the page header is already there; the pair can exist only once.
        QCOMPARE(f.surface.status(InsertPageHeader), 0);
        const int count = f.report().sectionCount();
        // Executing an action that is not available must do nothing. The count stays at 9:
        // "Detail" and four pairs.
        f.surface.execute(InsertReportHeader);
        QCOMPARE(f.report().sectionCount(), count);

        // "Detail" is never deleted; a group header takes its footer, a footer its header.
        f.surface.setSelection({&f.detail()});
        QCOMPARE(f.surface.status(DeleteSection), 0);
        f.surface.execute(DeleteSection);
        QCOMPARE(f.report().sectionCount(), count);
        // Removes the outer group only. The inner one keeps the name "GroupHeader2" and is not
        // renumbered.
        f.surface.setSelection({&f.report().section(u"GroupHeader1")});
        f.surface.execute(DeleteSection);
        QCOMPARE(sectionNames(f.report()), (QStringList{u"ReportHeader"_s, u"PageHeader"_s, u"GroupHeader2"_s, u"Detail"_s,
                                                        u"GroupFooter2"_s, u"PageFooter"_s, u"ReportFooter"_s}));
        f.surface.setSelection({&f.report().section(u"GroupFooter2")});
        f.surface.execute(DeleteSection);
        QCOMPARE(sectionNames(f.report()), (QStringList{u"ReportHeader"_s, u"PageHeader"_s, u"Detail"_s, u"PageFooter"_s, u"ReportFooter"_s}));
        // A control selected: its section is the one deleted, with its partner.
        Control& c = f.report().section(u"PageFooter").add(u"DDActiveReports2.Label");
        // The control leaves the report together with its section, so the reference is not used
        // after the deletion.
        f.surface.setSelection({&c});
        f.surface.execute(DeleteSection);
        QCOMPARE(sectionNames(f.report()), (QStringList{u"ReportHeader"_s, u"Detail"_s, u"ReportFooter"_s}));
        QVERIFY(f.surface.status(InsertPageHeader) & Available);
        f.surface.execute(InsertPageHeader);
        QCOMPARE(sectionNames(f.report()), (QStringList{u"ReportHeader"_s, u"PageHeader"_s, u"Detail"_s, u"PageFooter"_s, u"ReportFooter"_s}));
        // The free number after a gap.
        f.surface.execute(InsertGroup);
        // Both groups are gone by now, so number 1 is free again. Index 2 follows the report
        // header and the page header.
        QCOMPARE(f.report().section(2).name(), u"GroupHeader1"_s);
    }

    void reordersGroups()
    {
        SurfaceWindow f(threeControls());
        f.surface.execute(InsertGroup);
        f.surface.execute(InsertGroup);
        // A field name on the header and a control in the footer mark the first group, so the
        // checks can tell moved sections from sections that merely swapped names.
        f.report().section(u"GroupHeader1").set(u"DataField", u"Party"_s);
        f.report().section(u"GroupFooter1").add(u"DDActiveReports2.Field").set(u"Name", u"PartyTotal"_s);
        QVERIFY(f.surface.status(ReorderGroups) & Available);
        onDialog([](QDialog* d) {
            auto* list = d->findChild<QListWidget*>(u"lstGroups"_s);
            QVERIFY(list);
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), u"GroupHeader1"_s);
            list->setCurrentRow(1);
            d->findChild<QPushButton*>(u"cmdUp"_s)->click();
            QCOMPARE(list->item(0)->text(), u"GroupHeader2"_s);
            d->accept();
        });
        // Returns only when the queued function has closed the dialog, so the new order can be
        // read straight away.
        f.surface.execute(ReorderGroups);
        QCOMPARE(sectionNames(f.report()), (QStringList{u"PageHeader"_s, u"GroupHeader2"_s, u"GroupHeader1"_s, u"Detail"_s,
                                                        u"GroupFooter1"_s, u"GroupFooter2"_s, u"PageFooter"_s}));
        // The settings and controls travelled with their sections: the group changed places as a
        // whole.
        QCOMPARE(f.report().section(u"GroupHeader1").get(u"DataField").toString(), u"Party"_s);
        QVERIFY(f.report().section(u"GroupFooter1").find(u"PartyTotal"));
        // Cancel changes nothing.
        const auto before = f.report().clone();
        onDialog([](QDialog* d) {
            d->findChild<QListWidget*>(u"lstGroups"_s)->setCurrentRow(1);
            d->findChild<QPushButton*>(u"cmdUp"_s)->click();
            d->reject();
        });
        f.surface.execute(ReorderGroups);
        QCOMPARE(layoutDifference(f.report(), *before), QString());
        // Steps back the accepted reorder, which shows that the cancelled dialog left no undo step
        // of its own.
        f.surface.execute(Undo);
        QCOMPARE(f.report().section(1).name(), u"GroupHeader1"_s);
    }

    void scriptEditor()
    {
        SurfaceWindow f(threeControls());
        const QString script = u"Sub Detail_Format\n  Kill \"C:\\x\"\nEnd Sub"_s;
        onDialog([&](QDialog* d) {
            QCOMPARE(d->windowTitle(), u"Script Code Editor"_s);
            auto* text = d->findChild<QPlainTextEdit*>(u"txtScript"_s);
            QVERIFY(text);
            // Capturing by reference is fine here because execute() does not return, and the
            // script stays alive, until the dialog is closed.
            text->setPlainText(script);
            d->accept();
        });
        f.surface.execute(CodeEditor);
        QCOMPARE(f.report().get(u"Script").toString(), script);
        QVERIFY(f.surface.changed());
        // Run: the script is kept, never run.
        auto copy = Report::newBlank();
        // The run gets a separate report filled from the surface, so the design being edited is
        // not the one that is run.
        f.surface.saveTo(*copy);
        ReportRun run(*copy);
        run.runToEnd();
        QVERIFY(run.done());
        QCOMPARE(copy->get(u"Script").toString(), script);
    }

    void fullScreen()
    {
        SurfaceWindow f(threeControls());
        QSignalSpy asked(&f.surface, &DesignSurface::toggleFullScreen);
        // The action only asks by signal, once; the surface's owner does the switching.
        f.surface.execute(FullScreen);
        QCOMPARE(asked.count(), 1);
    }

    void refusedClasses_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::newRow("frame") << u"DDActiveReports2.Frame"_s;
        QTest::newRow("OLE object") << u"DDActiveReports2.OLE"_s;
    }
    void refusedClasses()
    {
        QFETCH(QString, cls);
        SurfaceWindow f(threeControls());
        f.surface.setPendingClass(u"DDActiveReports2.Label"_s);
        // A refused class leaves the pending one as it was; it neither replaces it nor clears it.
        f.surface.setPendingClass(cls);
        QCOMPARE(f.surface.pendingClass(), u"DDActiveReports2.Label"_s);
        f.surface.setPendingClass(QString());
        f.surface.setPendingClass(cls);
        QCOMPARE(f.surface.pendingClass(), QString());
        // Draws over an empty part of "Detail", between the label's bottom at 450 and the line at
        // 1260. With no class pending, the drag must not create a control.
        drag(f.viewport(), f.surface.viewportPoint(f.detail(), {360, 720}), f.surface.viewportPoint(f.detail(), {2880, 1080}));
        QCOMPARE(f.detail().count(), 3);
        // One loaded from a layout file stays on show.
        auto r = threeControls();
        // Adding through the model is not refused, only drawing on the surface is. This stands for
        // a file that already holds such a control.
        r->section(u"Detail").add(cls);
        f.surface.loadFrom(*r);
        QCOMPARE(f.detail().count(), 4);
        f.surface.setSelection({&f.detail().item(3)});
        QCOMPARE(f.surface.selection().size(), 1);
    }

    void richParagraphs()
    {
        auto r = threeControls();
        // The first two numbers are top and left: the box starts at 4500 across and 180 down, to
        // the right of the other controls, where the double-click further down hits it.
        Control& rich = kittest::add(r->section(u"Detail"), Kind::RichText, 180, 4500, 2880, 720);
        rich.set(u"Text", u"First\nSecond"_s);
        SurfaceWindow f(std::move(r));
        // The report has moved into the window, so the box is looked up there by the name it was
        // given when added.
        Control* box = f.detail().find(u"RichEdit1");
        f.surface.setSelection({box});
        QCOMPARE(f.surface.status(Bullets), Available);
        // A merge field needs a text cursor, so it is not offered while the box is merely
        // selected.
        QCOMPARE(f.surface.status(MergeField), 0);
        f.surface.execute(Bullets);
        // The box held plain text until now. Paragraph formats need rich content, so the first
        // such action converts it.
        QVERIFY(box->richContent().rtf);
        QTextDocument doc;
        QVERIFY(RtfCodec::read(box->richContent().content, doc));
        // The line break in the plain text became a paragraph break, and with the whole box
        // selected both paragraphs get bullets.
        QCOMPARE(doc.blockCount(), 2);
        QVERIFY(doc.begin().textList());
        QVERIFY(doc.lastBlock().textList());
        f.surface.execute(Indent);
        QVERIFY(RtfCodec::read(box->richContent().content, doc));
        QVERIFY(doc.begin().blockFormat().leftMargin() > 0);
        // Takes the indent back before the bullets go, so the left margin can be expected to be
        // exactly 0 again.
        f.surface.execute(Outdent);
        f.surface.execute(Bullets);
        QVERIFY(RtfCodec::read(box->richContent().content, doc));
        QVERIFY(!doc.begin().textList());
        QCOMPARE(doc.begin().blockFormat().leftMargin(), 0.0);
        f.surface.execute(TextCenter);
        QVERIFY(RtfCodec::read(box->richContent().content, doc));
        // The alignment value can hold vertical flags too, so only the horizontal bits are
        // compared.
        QCOMPARE(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        // Edited in place: the merge field is offered and the actions work on the text being edited.
        QTest::mouseDClick(f.viewport(), Qt::LeftButton, {}, f.surface.viewportPoint(f.detail(), {4600, 300}));
        auto* editor = qobject_cast<QTextEdit*>(f.surface.inPlaceEditor());
        QVERIFY(editor);
        QCOMPARE(f.surface.status(MergeField), Available);
        // Puts the cursor in the first paragraph with nothing selected; the bullets then apply to
        // that paragraph, and Bold must show as on even without selected text.
        editor->moveCursor(QTextCursor::Start);
        f.surface.execute(Bullets);
        QVERIFY(editor->textCursor().block().textList());
        QCOMPARE(f.surface.status(Bullets), Available | On);
        f.surface.execute(Bold);
        QCOMPARE(f.surface.status(Bold), Available | On);
        // Ends the editing and writes the text back to the control. The result is therefore read
        // from the box below, not from the editor.
        f.surface.finishEditing();
        QCOMPARE(f.surface.status(MergeField), 0);
        QVERIFY(RtfCodec::read(box->richContent().content, doc));
        QVERIFY(doc.begin().textList());
    }
};

QTEST_MAIN(TstKitActions)
#include "tst_kitactions.moc"
