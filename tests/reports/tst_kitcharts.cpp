// The report kit's chart control: where regions stand in the drawing
// (one framed region, the 2 x 2 summary layout 6 px apart), the bar kinds
// and the pie, lists split at "*", axes and colours, and a region without
// data still framed and captioned.
#include "charts/ChartPanel.h"
#include "model/KitError.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QtTest>

namespace {

// Sizes are stored as given, 0 and negative ones included; they are worked out against the drawing
// size when the panel draws. The reference points into the panel, so each test finishes with it
// before adding another region and asks region(n) again for later changes.
rk::ChartRegion& regionAt(rk::ChartPanel& p, int left, int top, int width, int height)
{
    rk::ChartRegion& r = p.addRegion();
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    return r;
}

// Takes the first axis of that orientation and casts it. Null stands both for no axis and for an
// axis of another class, so a QVERIFY on the result checks presence and type at once.
template <class A>
A* axisOf(QChart* c, Qt::Orientation o)
{
    const QList<QAbstractAxis*> axes = c->axes(o);
    return axes.isEmpty() ? nullptr : qobject_cast<A*>(axes.first());
}

}  // namespace

// QTest pairs a slot with its "_data" slot by name and runs it once for each row. Tests that draw
// build a panel of their own, so neither rows nor tests pass state on to one another.
class TstKitCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void regionRects_data();
    void regionRects();
    void summaryLayout();
    void splitLists_data();
    void splitLists();
    void barKinds_data();
    void barKinds();
    void pieOfTwoSlices();
    void regionWithoutData();
    void valueAxis_data();
    void valueAxis();
    void coloursAndLabels();
    void regionIndexAndReset();
    void relayoutMovesWhatIsDrawn();
    void legendOfMany();
    void valueLabelsWhereReadable_data();
    void valueLabelsWhereReadable();
};

void TstKitCharts::regionRects_data()
{
    QTest::addColumn<QRect>("region");  // left, top, width, height as set
    QTest::addColumn<QSize>("drawing");
    QTest::addColumn<QRect>("expected");
    // A negative size is a distance from the far edge: 600 - 5 puts the right edge at 595 and 400
    // - 5 the bottom at 395. QRect's corner is the last pixel inside, hence 594 and 394, a region
    // of 590 x 385.
    QTest::newRow("margins from the far edges") << QRect(5, 10, -5, -5) << QSize(600, 400) << QRect(QPoint(5, 10), QPoint(594, 394));
    QTest::newRow("to the edges") << QRect(0, 0, 0, 0) << QSize(600, 400) << QRect(0, 0, 600, 400);
    QTest::newRow("own size") << QRect(20, 30, 100, 50) << QSize(600, 400) << QRect(20, 30, 100, 50);
    // The right edge would fall at 600 - 200 = 400, left of the region's own left at 500, so the
    // width stops at 0 instead of going negative. The height of 0 still reaches the bottom: 400 -
    // 10 = 390.
    QTest::newRow("beyond the drawing: nothing") << QRect(500, 10, -200, 0) << QSize(600, 400) << QRect(500, 10, 0, 390);
}

void TstKitCharts::regionRects()
{
    QFETCH(QRect, region);
    QFETCH(QSize, drawing);
    QFETCH(QRect, expected);
    rk::ChartPanel p;
    p.setDrawingSize(drawing);
    // QRect serves here as a carrier of four numbers: it does not normalise itself, so width() and
    // height() hand back the negative sizes of the rows unchanged.
    regionAt(p, region.x(), region.y(), region.width(), region.height());
    QVERIFY(p.draw());
    // Regions and charts are numbered from 1. The rectangle the panel reports and the geometry of
    // the chart itself have to agree, while the scene keeps the full drawing size however small
    // the region is.
    QCOMPARE(p.drawnRect(1).toRect(), expected);
    QCOMPARE(p.chart(1)->geometry().toRect(), expected);
    QCOMPARE(p.scene()->sceneRect().size().toSize(), drawing);
}

// Four regions 6 px apart, 3 on either side of the middle lines; a width
// or height of 0 reaches the edge.
void TstKitCharts::summaryLayout()
{
    rk::ChartPanel p;
    p.setDrawingSize(QSize(601, 401));
    const int W = p.drawingSize().width(), H = p.drawingSize().height();
    // An odd size makes the rounding count: 300.5 gives hw = 301 and 200.5 gives hh = 201. The
    // left regions are then 298 wide and the right ones start at 304 with 601 - 304 = 297, so the
    // halves differ by a pixel but the gap does not.
    const int hw = qRound(W / 2.0), hh = qRound(H / 2.0);
    regionAt(p, 0, 0, hw - 3, hh - 3);
    regionAt(p, hw + 3, 0, 0, hh - 3);
    regionAt(p, 0, hh + 3, hw - 3, 0);
    regionAt(p, hw + 3, hh + 3, 0, 0);
    QVERIFY(p.draw());
    QCOMPARE(p.drawnRect(1), QRectF(0, 0, hw - 3, hh - 3));
    QCOMPARE(p.drawnRect(2), QRectF(hw + 3, 0, W - hw - 3, hh - 3));
    QCOMPARE(p.drawnRect(3), QRectF(0, hh + 3, hw - 3, H - hh - 3));
    QCOMPARE(p.drawnRect(4), QRectF(hw + 3, hh + 3, W - hw - 3, H - hh - 3));
    // QRectF::right() is left plus width, without QRect's offset of one, so 304 - 298 gives the
    // whole gap of 6.
    QCOMPARE(p.drawnRect(2).left() - p.drawnRect(1).right(), 6.0);
    QCOMPARE(p.drawnRect(3).top() - p.drawnRect(1).bottom(), 6.0);
}

void TstKitCharts::splitLists_data()
{
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<double>>("values");
    // An empty string has to give an empty list, where QString::split would give one empty item; a
    // series made from it then has no values rather than a single 0.
    QTest::newRow("empty: none") << QString() << QStringList() << QList<double>();
    QTest::newRow("one") << "12.5" << QStringList{"12.5"} << QList<double>{12.5};
    // Empty and unreadable items become 0 instead of being dropped, so a value keeps the position
    // of its text in the list: -4 stays third here.
    QTest::newRow("empty between two") << "3**-4" << QStringList{"3", "", "-4"} << QList<double>{3, 0, -4};
    QTest::newRow("text is 0") << "a*7" << QStringList{"a", "7"} << QList<double>{0, 7};
    QTest::newRow("trailing star") << "1*" << QStringList{"1", ""} << QList<double>{1, 0};
}

void TstKitCharts::splitLists()
{
    QFETCH(QString, joined);
    QFETCH(QStringList, texts);
    QFETCH(QList<double>, values);
    QCOMPARE(rk::splitChartList(joined), texts);
    QCOMPARE(rk::splitChartValues(joined), values);
}

void TstKitCharts::barKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("seriesType");
    // The last two columns tell two counts apart: "series" is the number of bar series put into
    // the region, "seriesType" the class of the one Qt series that holds them. Single and side by
    // side share a class and differ in how many sets it has.
    QTest::newRow("single, vertical") << int(rk::BarKind::Single) << false << 1 << int(QAbstractSeries::SeriesTypeBar);
    QTest::newRow("single, horizontal") << int(rk::BarKind::Single) << true << 1 << int(QAbstractSeries::SeriesTypeHorizontalBar);
    QTest::newRow("side by side") << int(rk::BarKind::SideBySide) << false << 2 << int(QAbstractSeries::SeriesTypeBar);
    QTest::newRow("stacked to 100, horizontal") << int(rk::BarKind::Stacked100) << true << 2
                                                << int(QAbstractSeries::SeriesTypeHorizontalPercentBar);
    QTest::newRow("stacked to 100, vertical") << int(rk::BarKind::Stacked100) << false << 2
                                              << int(QAbstractSeries::SeriesTypePercentBar);
}

void TstKitCharts::barKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, horizontal);
    QFETCH(int, series);
    QFETCH(int, seriesType);
    rk::ChartPanel p;
    p.setDrawingSize(QSize(400, 300));
    rk::ChartRegion& r = regionAt(p, 0, 0, 0, 0);
    // The label axis stands at the foot of the bars, on the left when they lie down and at the
    // bottom when they stand up; the value axis below takes the other side.
    r.labelAxis = rk::ChartLabelAxis{.count = 5, .placement = horizontal ? Qt::AlignLeft : Qt::AlignBottom,
                                     .labels = rk::splitChartList(u"30*60*90"_qs)};
    r.valueAxis = rk::ChartValueAxis{.placement = horizontal ? Qt::AlignBottom : Qt::AlignLeft, .maximum = 100};
    r.legend = rk::ChartLegend{.texts = rk::splitChartList(u"Recovered*Outstanding"_qs)};
    // The series differ in their first value, 10 for the first and 20 for the second, so the check
    // on barSets().first() also shows that the order of adding is kept.
    for (int i = 0; i < series; ++i)
        r.bars << rk::ChartBarSeries{.kind = rk::BarKind(kind), .horizontal = horizontal, .data = {10.0 * (i + 1), 20, 30}};
    QVERIFY(p.draw());
    QChart* c = p.chart(1);
    // Two bar series still make a single Qt series with one bar set for each; that is what lets Qt
    // place them side by side or stack them to 100.
    QCOMPARE(c->series().size(), 1);
    auto* s = qobject_cast<QAbstractBarSeries*>(c->series().first());
    QVERIFY(s);
    QCOMPARE(int(s->type()), seriesType);
    QCOMPARE(s->count(), series);
    QCOMPARE(s->barSets().first()->at(0), 10.0);
    // Bar sets take their names from the legend's texts by position. With one series the second
    // text simply has no bar set to name.
    QCOMPARE(s->barSets().first()->label(), u"Recovered"_qs);
    // The label count pads the labels given.
    auto* labels = axisOf<QBarCategoryAxis>(c, horizontal ? Qt::Vertical : Qt::Horizontal);
    QVERIFY(labels);
    QCOMPARE(labels->count(), 5);
    QCOMPARE(labels->at(2), u"90"_qs);
    QVERIFY(axisOf<QValueAxis>(c, horizontal ? Qt::Horizontal : Qt::Vertical));
}

void TstKitCharts::pieOfTwoSlices()
{
    rk::ChartPanel p;
    p.setDrawingSize(QSize(600, 400));
    rk::ChartRegion& r = regionAt(p, 5, 10, -5, -5);
    r.legend = rk::ChartLegend{.alignment = Qt::AlignRight, .texts = rk::splitChartList(u"This Party*Other Parties"_qs)};
    r.caption = rk::ChartCaption{.text = u"Share in Total Sale"_qs, .fontSize = 12, .bold = true};
    // Colours are keyed by the slice's index from 0, so key 1 blackens the second slice, the 750.
    // Slice 0 has no entry, and its colour is left unchecked.
    r.pie = rk::ChartPieSeries{.valueLabels = true, .colors = {{1, QColor(0, 0, 0)}}, .data = rk::splitChartValues(u"250*750"_qs)};
    QVERIFY(p.draw());
    QChart* c = p.chart(1);
    QCOMPARE(c->title(), u"Share in Total Sale"_qs);
    QVERIFY(c->titleFont().bold());
    QCOMPARE(c->titleFont().pointSize(), 12);
    auto* pie = qobject_cast<QPieSeries*>(c->series().value(0));
    QVERIFY(pie);
    QCOMPARE(pie->count(), 2);
    QCOMPARE(pie->slices().at(0)->value(), 250.0);
    QCOMPARE(pie->slices().at(1)->value(), 750.0);
    QCOMPARE(pie->slices().at(1)->color(), QColor(0, 0, 0));
    // The label is the value itself, not its share of the total, which would be 25 %.
    QCOMPARE(pie->slices().at(0)->label(), u"250"_qs);
    QVERIFY(pie->slices().at(0)->isLabelVisible());
    QCOMPARE(p.legendTexts(1), (QStringList{"This Party", "Other Parties"}));
    // On the right, the pie kept out of its strip.
    QVERIFY(c->margins().right() > 40);
    QList<QGraphicsRectItem*> marks;
    // The legend's colour marks are rectangles placed straight in the scene, while rectangles
    // belonging to a chart have a parent item; the parent test keeps those out. rect() is in the
    // item's own coordinates, so the comparison below needs marks placed by their rectangle and
    // not by setPos().
    for (QGraphicsItem* it : p.scene()->items())
        if (auto* m = dynamic_cast<QGraphicsRectItem*>(it); m && !m->parentItem()) marks << m;
    QCOMPARE(marks.size(), 2);
    // 450 is three quarters of the 600 px width: the marks stand in the strip at the right edge
    // that the margin checked above keeps free.
    for (QGraphicsRectItem* m : marks) QVERIFY(m->rect().left() > 450);
}

// Nothing to show: the frame and the caption all the same.
void TstKitCharts::regionWithoutData()
{
    rk::ChartPanel p;
    p.setDrawingSize(QSize(300, 200));
    rk::ChartRegion& r = regionAt(p, 0, 0, 0, 0);
    // The caption is a single blank and has to come back as one: the title is neither trimmed nor
    // treated as missing.
    r.caption = rk::ChartCaption{.text = u" "_qs};
    r.footer = u"no bills"_qs;
    r.valueAxis = rk::ChartValueAxis{.maximum = 100};
    r.labelAxis = rk::ChartLabelAxis{.count = 6, .labels = rk::splitChartList(u"30*60*90*120*150*>150"_qs)};
    r.bars << rk::ChartBarSeries{.horizontal = true, .data = rk::splitChartValues(QString())};
    QVERIFY(p.draw());
    QChart* c = p.chart(1);
    QVERIFY(c);
    QCOMPARE(c->title(), u" "_qs);
    QVERIFY(c->backgroundPen().style() != Qt::NoPen);
    // An empty list still makes a series with one bar set, of no values, so the axes have
    // something to belong to and the six categories appear.
    QCOMPARE(qobject_cast<QAbstractBarSeries*>(c->series().value(0))->barSets().first()->count(), 0);
    // The label axis goes by its placement, not by the way the bars lie. No placement is set here,
    // and the axis is found horizontal although the bars are horizontal too.
    QCOMPARE(axisOf<QBarCategoryAxis>(c, Qt::Horizontal)->count(), 6);
    bool footer = false;
    for (QGraphicsItem* it : p.scene()->items())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(it)) footer |= t->text() == u"no bills"_qs;
    QVERIFY(footer);

    rk::ChartRegion& unframed = p.region(1);
    unframed.border = false;
    // Changing a region does not touch what is already drawn; the border goes with the next draw.
    // The chart is asked for again afterwards instead of using the earlier pointer.
    QVERIFY(p.draw());
    QCOMPARE(p.chart(1)->backgroundPen().style(), Qt::NoPen);
}

void TstKitCharts::valueAxis_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("shownMax");
    QTest::addColumn<QString>("format");
    // "ticks" counts the intervals and QValueAxis::tickCount() the marks, both ends included: 10
    // intervals of 11 from 0 to 110 need 11 marks, hence the ticks + 1 in the test.
    QTest::newRow("0 to 110, 10 ticks") << 0.0 << 110.0 << 10 << 0 << QString() << 110.0 << "%.0f";
    // Equal ends would leave an axis without extent, so the maximum is moved one above the
    // minimum: 0 to 0 is shown as 0 to 1.
    QTest::newRow("no width: one unit") << 0.0 << 0.0 << 10 << 0 << QString() << 1.0 << "%.0f";
    // The label format follows printf, where a literal percent sign is written twice: with one
    // decimal, 20 is shown as "20.0%".
    QTest::newRow("percent") << 0.0 << 100.0 << 5 << 1 << "%" << 100.0 << "%.1f%%";
}

void TstKitCharts::valueAxis()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, ticks);
    QFETCH(int, decimals);
    QFETCH(QString, unit);
    QFETCH(double, shownMax);
    QFETCH(QString, format);
    rk::ChartPanel p;
    rk::ChartRegion& r = regionAt(p, 0, 0, 0, 0);
    r.valueAxis = rk::ChartValueAxis{.minimum = min, .maximum = max, .ticks = ticks, .textColor = QColor(255, 0, 0),
                                     .lineColor = QColor(0xFF, 0xFF, 0x99), .lineStyle = Qt::DotLine,
                                     .decimals = decimals, .unit = unit, .caption = u"No. of Bills"_qs};
    r.bars << rk::ChartBarSeries{.data = {1, 2}};
    QVERIFY(p.draw());
    auto* a = axisOf<QValueAxis>(p.chart(1), Qt::Vertical);
    QVERIFY(a);
    QCOMPARE(a->min(), min);
    QCOMPARE(a->max(), shownMax);
    QCOMPARE(a->tickCount(), ticks + 1);
    QCOMPARE(a->labelFormat(), format);
    QCOMPARE(a->titleText(), u"No. of Bills"_qs);
    QCOMPARE(a->labelsBrush().color(), QColor(255, 0, 0));
    QCOMPARE(a->gridLinePen().color(), QColor(0xFF, 0xFF, 0x99));
    QCOMPARE(a->gridLinePen().style(), Qt::DotLine);
}

// -2 takes the palette's colour; own colours stay; translucent bars show
// through; the plot background as given.
void TstKitCharts::coloursAndLabels()
{
    QCOMPARE(rk::chartColor(-2).isValid(), false);
    // The number reads as alpha, red, green, blue: FF, then F5 = 245, FF = 255 and FA = 250.
    QCOMPARE(rk::chartColor(0xFFF5FFFA), QColor(245, 255, 250));
    // As a signed 32-bit number this is -16776961. A negative sign alone therefore does not mean
    // the palette; opaque colours arrive negative as well.
    QCOMPARE(rk::chartColor(qint32(0xFF0000FF)), QColor(0, 0, 255));

    rk::ChartPanel p;
    rk::ChartRegion& r = regionAt(p, 0, 0, 0, 0);
    r.plotBackground = rk::chartColor(0xFFF5FFFA);
    r.bars << rk::ChartBarSeries{.kind = rk::BarKind::SideBySide, .color = rk::chartColor(-2), .translucent = true,
                                 .valueLabels = true, .data = {1, 2}}
           << rk::ChartBarSeries{.kind = rk::BarKind::SideBySide, .color = QColor(0, 255, 0), .data = {3, 4}};
    QVERIFY(p.draw());
    QChart* c = p.chart(1);
    QCOMPARE(c->plotAreaBackgroundBrush().color(), QColor(245, 255, 250));
    QVERIFY(c->isPlotAreaBackgroundVisible());
    auto* s = qobject_cast<QAbstractBarSeries*>(c->series().first());
    // Qt switches labels for a whole bar series, and both of these share one, so the first series
    // asking for labels turns them on. Translucency belongs to the single set: the second keeps
    // its green at full alpha.
    QVERIFY(s->isLabelsVisible());
    QVERIFY(s->barSets().at(0)->color().alpha() < 255);
    QVERIFY(s->barSets().at(0)->color().isValid());
    QCOMPARE(s->barSets().at(1)->color(), QColor(0, 255, 0));
    // No legend asked for: none shown.
    QVERIFY(!c->legend()->isVisible());
    QVERIFY(p.legendTexts(1).isEmpty());
}

void TstKitCharts::regionIndexAndReset()
{
    rk::ChartPanel p;
    p.setWatermark(u"Draft"_qs);
    p.setFontName(u"Tahoma"_qs);
    p.setChartStyle(3);
    regionAt(p, 0, 0, 0, 0);
    QCOMPARE(p.regionCount(), 1);
    // With one region, 0 and 2 are the nearest numbers on either side of the valid range. QFAIL
    // leaves the test at once if region() returns instead of throwing.
    for (int bad : {0, 2}) {
        try {
            p.region(bad);
            QFAIL("no error");
        } catch (const rk::KitError& e) {
            QCOMPARE(e.number, rk::err::SubscriptOutOfRange);
        }
    }
    QVERIFY(p.draw());
    QVERIFY(p.chart(1));
    p.reset();
    QCOMPARE(p.regionCount(), 0);
    // chart() answers null for a region that is gone, where region() throws for a number out of
    // range. With no regions left, draw() below reports false.
    QCOMPARE(p.chart(1), nullptr);
    QVERIFY(p.watermark().isEmpty());
    QCOMPARE(p.chartStyle(), 0);
    QVERIFY(p.scene()->items().isEmpty());
    QVERIFY(!p.draw());
}

// A new size moves the charts drawn, built once; their legends and the
// watermark follow, and nothing piles up in the scene. Without a draw of
// the regions there are, nothing moves.
void TstKitCharts::relayoutMovesWhatIsDrawn()
{
    rk::ChartPanel p;
    QVERIFY(!p.relayout());
    p.setDrawingSize(QSize(400, 300));
    p.setWatermark(u"Draft"_qs);
    rk::ChartRegion& a = regionAt(p, 0, 0, 197, 0);
    a.legend = rk::ChartLegend{.texts = {u"Sale"_qs}};
    a.bars = {rk::ChartBarSeries{.data = {1, 2}}};
    regionAt(p, 203, 0, 0, 0).footer = u"Page"_qs;
    QVERIFY(p.draw());
    // The pointer is kept to show that relayout() moves this very chart; a rebuilt one would fail
    // the comparison below. The item count and the margins serve the same end: a legend laid out
    // twice would add items or widen the margin.
    QChart* first = p.chart(1);
    const qsizetype items = p.scene()->items().size();
    const QMargins margins = first->margins();
    p.setDrawingSize(QSize(600, 500));
    // relayout() reads the regions as they are now, so they are changed first. The new middle line
    // is 300: 297 ends 3 px before it, 303 starts 3 px after it, and the open width gives 600 -
    // 303 = 297.
    p.region(1).width = 297;
    p.region(2).left = 303;
    QVERIFY(p.relayout());
    QCOMPARE(p.chart(1), first);
    QCOMPARE(p.drawnRect(1), QRectF(0, 0, 297, 500));
    QCOMPARE(p.drawnRect(2), QRectF(303, 0, 297, 500));
    QCOMPARE(first->geometry(), QRectF(0, 0, 297, 500));
    QCOMPARE(first->margins(), margins);
    QCOMPARE(p.legendTexts(1), QStringList{u"Sale"_qs});
    QCOMPARE(p.scene()->items().size(), items);
    QCOMPARE(p.scene()->sceneRect(), QRectF(0, 0, 600, 500));
    // A third region has no chart yet, so there is nothing to move for it; relayout() refuses
    // until draw() has built one.
    p.addRegion();
    QVERIFY(!p.relayout());
}

// A legend shows what it has room for: as many lines as the region's
// height holds, or one row along the bottom.
void TstKitCharts::legendOfMany()
{
    rk::ChartPanel p;
    p.setDrawingSize(QSize(600, 200));
    QStringList texts;
    QList<double> values;
    for (int i = 1; i <= 1000; ++i) {
        texts << QStringLiteral("Item %1").arg(i);
        values << i;
    }
    rk::ChartRegion& r = regionAt(p, 0, 0, 0, 0);
    r.legend = rk::ChartLegend{.alignment = Qt::AlignRight, .texts = texts};
    r.pie = rk::ChartPieSeries{.data = values};
    rk::ChartRegion& bars = regionAt(p, 0, 0, 0, 0);
    bars.legend = rk::ChartLegend{.alignment = Qt::AlignBottom, .texts = rk::splitChartList(u"Sale*Recovery"_qs)};
    bars.bars << rk::ChartBarSeries{.kind = rk::BarKind::SideBySide, .data = {1, 2}}
              << rk::ChartBarSeries{.kind = rk::BarKind::SideBySide, .data = {3, 4}};
    QVERIFY(p.draw());
    const QStringList shown = p.legendTexts(1);
    // The bounds are loose because the line height depends on the font: 200 px hold some lines,
    // far fewer than 1000. What is shown has to be an unbroken run from the first text, so the cut
    // falls at the end.
    QVERIFY(shown.size() > 5 && shown.size() < 20);
    QCOMPARE(shown.first(), u"Item 1"_qs);
    QCOMPARE(shown, texts.mid(0, shown.size()));
    QCOMPARE(p.legendTexts(2), (QStringList{"Sale", "Recovery"}));
    QVERIFY(p.chart(2)->margins().bottom() > 15);
}

void TstKitCharts::valueLabelsWhereReadable_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("labelled");
    // Upright bars share the 300 px width: 25 leave 12 px each and keep their labels, 26 leave
    // about 11.5 and lose them. Bars lying down share the 400 px height, where 26 still have about
    // 15.
    QTest::newRow("25 bars in 300 px") << 25 << false << true;
    QTest::newRow("26 bars in 300 px") << 26 << false << false;
    QTest::newRow("26 bars across 400 px") << 26 << true << true;
}

// Labels a bar or slice cannot hold are left out; the others stay.
void TstKitCharts::valueLabelsWhereReadable()
{
    QFETCH(int, bars);
    QFETCH(bool, horizontal);
    QFETCH(bool, labelled);
    rk::ChartPanel p;
    p.setDrawingSize(QSize(300, 400));
    rk::ChartRegion& r = regionAt(p, 0, 0, 0, 0);
    // Parentheses, not braces: this is the value 5.0 repeated "bars" times, where braces would
    // mean a list of two numbers.
    r.bars << rk::ChartBarSeries{.horizontal = horizontal, .valueLabels = true, .data = QList<double>(bars, 5.0)};
    QVERIFY(p.draw());
    QCOMPARE(qobject_cast<QAbstractBarSeries*>(p.chart(1)->series().first())->isLabelsVisible(), labelled);

    rk::ChartRegion& pie = p.addRegion();
    // Of 101 in all, the 1 takes 360 / 101, about 3.6 degrees, and the 0 takes none. The empty
    // slice is still made, so the slices keep the positions of their values.
    pie.pie = rk::ChartPieSeries{.valueLabels = true, .data = {100, 1, 0}};
    QVERIFY(p.draw());
    const QList<QPieSlice*> slices = qobject_cast<QPieSeries*>(p.chart(2)->series().first())->slices();
    QCOMPARE(slices.at(0)->isLabelVisible(), true);
    QCOMPARE(slices.at(1)->isLabelVisible(), false);  // 3.6 degrees
    QCOMPARE(slices.at(2)->isLabelVisible(), false);
}

// QTEST_MAIN supplies main() with the application object that charts and their scene need. The
// .moc file has to be included below because the Q_OBJECT class is declared in a source file, not
// in a header.
QTEST_MAIN(TstKitCharts)
#include "tst_kitcharts.moc"
