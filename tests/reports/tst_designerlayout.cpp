#include "DesignerLayout.h"

#include <QtTest>

using namespace ovik::reports::designer;

// The design pane of the report designer laid out from the splitter's
// place, step by step, as a table of pane sizes and expected places.
class TstDesignerLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeControls_data();
    void sizeControls();
    void failingStepsKeepTheirPlaces();
    void resizeAndDrag_data();
    void resizeAndDrag();
};

namespace {

// A pane of 9000 x 6000 twips, view selector 300, bands 600, splitter 75.
PaneSizes pane(float width = 9000, bool tree = true, bool list = true)
{
    PaneSizes p;
    p.innerWidth = width;
    p.outerWidth = width;
    p.innerHeight = 6000;
    p.bottomHeight = 300;
    p.coolBarHeight = 600;
    p.splitterWidth = 75;
    p.fieldListVisible = tree;
    p.propertyListVisible = list;
    return p;
}

// The surface's place before the call: the field list's height reads it.
PaneLayout before()
{
    PaneLayout l;
    l.ard = QRectF(0, 1225, 100, 100);
    return l;
}

QString rect(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

}  // namespace

void TstDesignerLayout::sizeControls_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<bool>("tree");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("clamped");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QString>("ard");
    QTest::addColumn<QString>("plist");
    QTest::addColumn<QString>("tv");
    // Bands end at 900: tab strip from 900, surface from 1225, tree from 1275.
    QTest::newRow("splitter 800 raised to 1500") << 9000.f << true << 800.f << 1500.f << true
                                                 << "2025,1225 -625x4675" << "1575,1225 6700x100" << "75,1275 2000x4650";
    QTest::newRow("tree shown") << 9000.f << true << 6000.f << 6000.f << true << "2025,1225 3875x4675"
                                << "6075,1225 2925x4675" << "75,1275 2000x4650";
    QTest::newRow("tree hidden") << 9000.f << false << 6000.f << 6000.f << true << "25,1225 5875x4675"
                                 << "6075,1225 2925x4675" << "75,1275 0x4650";
    QTest::newRow("7500 keeps the list") << 9000.f << false << 7500.f << 7500.f << true << "25,1225 7375x4675"
                                         << "7575,1225 1425x4675" << "75,1275 0x4650";
    QTest::newRow("7501 hides the list") << 9000.f << false << 7501.f << 9000.f << false << "25,1225 8875x4675"
                                         << "0,0 0x0" << "75,1275 0x4650";
}

void TstDesignerLayout::sizeControls()
{
    QFETCH(float, width);
    QFETCH(bool, tree);
    QFETCH(float, left);
    QFETCH(float, clamped);
    QFETCH(bool, listShown);
    QFETCH(QString, ard);
    QFETCH(QString, plist);
    QFETCH(QString, tv);
    const PaneLayout l = SizeControls(left, pane(width, tree), before());
    QCOMPARE(left, clamped);
    QCOMPARE(l.propertyListVisible, listShown);
    QCOMPARE(l.fieldsButtonPressed, tree);
    QCOMPARE(rect(l.cbARD), QStringLiteral("0,300 %1x600").arg(width));
    QCOMPARE(rect(l.tcMain), QStringLiteral("0,900 %1x5100").arg(clamped));
    QCOMPARE(rect(l.tv), tv);
    // A negative width (the surface at 1500 with the tree) is passed over:
    // the surface stays, and the splitter takes its top and height.
    const QString surface = ard.startsWith(u"2025,1225 -") ? rect(before().ard) : ard;
    QCOMPARE(rect(l.ard), surface);
    QCOMPARE(rect(l.imgSplitter), QStringLiteral("%1,1225 75x%2").arg(clamped).arg(l.ard.height()));
    QCOMPARE(rect(l.plist), plist);
}

// A step that would give a negative size leaves its part where it was; the
// others still run.
void TstDesignerLayout::failingStepsKeepTheirPlaces()
{
    PaneLayout old = before();
    old.plist = QRectF(10, 10, 10, 10);
    old.tv = QRectF(75, 100, 2000, 50);
    PaneSizes tiny = pane(1000);
    tiny.innerHeight = 800;
    float left = 400;
    const PaneLayout l = SizeControls(left, tiny, old);
    QCOMPARE(left, 1000.f);  // raised to 1500, then past the edge: the list goes
    QVERIFY(!l.propertyListVisible);
    QCOMPARE(rect(l.tcMain), rect(old.tcMain));  // 800 - 900 high
    QCOMPARE(rect(l.tv), rect(old.tv));
    QCOMPARE(rect(l.ard), rect(old.ard));
    QCOMPARE(rect(l.plist), rect(old.plist));
    QCOMPARE(rect(l.cbARD), QStringLiteral("0,300 1000x600"));
}

void TstDesignerLayout::resizeAndDrag_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<float>("resized");
    QTest::addColumn<float>("mouse");
    QTest::addColumn<float>("dragged");
    QTest::newRow("list shown, drag inside") << true << 6425.f << -2000.f << 4425.f;
    QTest::newRow("list hidden, past the left bound") << false << 9000.f << -8950.f << 100.f;
    QTest::newRow("past the right bound") << true << 6425.f << 5000.f << 8900.f;
}

// The pane's resize gives a shown property list 2500 again; the drag bar
// stays 100 twips inside the window.
void TstDesignerLayout::resizeAndDrag()
{
    QFETCH(bool, list);
    QFETCH(float, resized);
    QFETCH(float, mouse);
    QFETCH(float, dragged);
    const PaneSizes p = pane(9000, true, list);
    float left = resizedSplitterLeft(p);
    QCOMPARE(left, resized);
    const PaneLayout l = SizeControls(left, p, before());
    if (list) QCOMPARE(l.plist.width(), 2500.);
    QCOMPARE(splitterDragLeft(left, mouse, 9000), dragged);
}

QTEST_GUILESS_MAIN(TstDesignerLayout)
#include "tst_designerlayout.moc"
