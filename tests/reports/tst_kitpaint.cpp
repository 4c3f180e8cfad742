// The report kit's painter: texts at their measured points at any
// resolution and never broken again, colours from the fixed palette, pens
// by style, shapes, pictures by size mode and alignment, kinds it does not
// know and the painted area. Paint calls are recorded by a paint engine
// that keeps what each call drew and where; no pixels are compared.
#include "FontSubstitutions.h"
#include "engine/ReportRun.h"
#include "engine/TextMeasure.h"
#include "model/OleColor.h"
#include "render/PagePainter.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QtTest>

using namespace rk;

namespace {

// One paint call: what it drew, in device pixels.
struct Call {
    // Doubles as the key that only() filters by, so each draw override below must pass one of
    // these words.
    QString op;  // "text", "rect", "ellipse", "path", "line", "image"
    QString text;
    QPointF pos;
    // Left empty for a text, which is placed by pos alone.
    QRectF rect;
    Qt::PenStyle penStyle = Qt::NoPen;
    // An invalid QColor stands for no fill.
    QColor brush;
    QRectF clip;  // empty when none
};

// Stands in for a real output device. QPainter calls the draw overrides, and each of them adds a
// Call through add(), which reads pen, brush, clip and transform from the painter at that moment.
class RecordingEngine : public QPaintEngine {
public:
    // With all features claimed, QPainter emulates nothing and hands shapes over in logical
    // coordinates. That is why add() has to map them to device pixels itself.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<Call> calls;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is kept from state changes, since add() asks the painter for the state when a call
    // is made.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { add(u"image"_qs, r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { add(u"image"_qs, r); }
    void drawRects(const QRectF* rects, int n) override
    {
        // A batch is split into one Call a shape, so the tests can count shapes however the
        // painter groups them.
        for (int i = 0; i < n; ++i) add(u"rect"_qs, rects[i]);
    }
    void drawEllipse(const QRectF& r) override { add(u"ellipse"_qs, r); }
    void drawPath(const QPainterPath& path) override { add(u"path"_qs, path.boundingRect()); }
    void drawLines(const QLineF* lines, int n) override
    {
        // A level or upright line gives a rect with no height or no width, so the tests tell lines
        // by op and pen style rather than by size.
        for (int i = 0; i < n; ++i) add(u"line"_qs, QRectF(lines[i].p1(), lines[i].p2()));
    }
    void drawPolygon(const QPointF* pts, int n, PolygonDrawMode) override { add(u"path"_qs, QPolygonF(QList<QPointF>(pts, pts + n)).boundingRect()); }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        // The reference points into calls and holds only until the next add(), so it is filled in
        // at once.
        Call& c = add(u"text"_qs, QRectF());
        c.text = ti.text();
        c.pos = painter()->transform().map(p);
    }

private:
    Call& add(const QString& op, const QRectF& r)
    {
        const QTransform t = painter()->transform();
        Call c;
        c.op = op;
        c.rect = t.mapRect(r);
        c.penStyle = painter()->pen().style();
        // A brush with no style still reports a colour, black by default, so the style is checked
        // first to keep "no fill" apart from a black fill.
        c.brush = painter()->brush().style() == Qt::NoBrush ? QColor() : painter()->brush().color();
        // clipBoundingRect() is in logical coordinates, so it takes the same mapping as the shape
        // and can be compared with it.
        if (painter()->hasClipping()) c.clip = t.mapRect(painter()->clipBoundingRect());
        calls.push_back(c);
        return calls.back();
    }
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingEngine engine;
    // paintEngine() is const in QPaintDevice but must return an engine that can be changed, hence
    // the cast.
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        // Large enough for a whole page at 1440 dpi, the finest the tests use: 20000 pixels are
        // then nearly 14 inches.
        case PdmWidth: case PdmHeight: return 20000;
        case PdmWidthMM: case PdmHeightMM: return 5000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// Paints one page onto a fresh device and returns the calls in the order they were made. The tests
// that leave area out expect the whole page to be painted.
std::vector<Call> record(const Page& page, qreal dpi, const QRectF& area = QRectF())
{
    RecordingDevice dev;
    {
        // The inner block ends the painter before the calls are copied out and before the device
        // it paints on is destroyed.
        QPainter p(&dev);
        PagePainter::paint(p, page, dpi, area);
    }
    return dev.engine.calls;
}

std::vector<Call> only(const std::vector<Call>& calls, const QString& op)
{
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

// Builds a text item by hand, measured at 10 points. Only the left, top and width of box are used:
// the height comes from the font's line height, so callers pass 0.
PageItem textItem(const QString& text, const QRectF& box, const QString& family = u"Arial"_qs)
{
    const TextMeasure tm(QFont(family, 10));
    PageItem it;
    it.type = PageItem::Text;
    it.text = text;
    it.font = tm.font();
    it.foreColor = Qt::black;
    it.box = QRectF(box.left(), box.top(), box.width(), tm.lineHeight());
    // Texts are drawn from the baseline, so the point lies one ascent below the top of the box.
    it.baseline = QPointF(box.left(), box.top() + tm.ascent());
    return it;
}

QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    // A QImage made by size has undefined pixels until it is filled.
    img.fill(Qt::red);
    img.setDotsPerMeterX(0);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

class ListProvider : public DataProvider {
public:
    // Gives the same rows whatever the data control asks for, so the paint test needs no database.
    std::unique_ptr<RecordCursor> open(const DataControlSpec&) override
    {
        std::vector<QVariantList> rows;
        // The names are long on purpose: in a field 900 twips wide they must wrap. Row 4 has the
        // amount 4 * 12.5 = 50.
        for (int i = 1; i <= 120; ++i) rows.push_back({QStringLiteral("Party %1 of the northern hills").arg(i), i * 12.5});
        return std::make_unique<ListCursor>(QStringList{u"Party"_qs, u"Amount"_qs}, rows);
    }
};

}  // namespace

class TstKitPaint : public QObject {
    Q_OBJECT
private slots:
    // Must come before the first font is measured, so that measuring and painting work with the
    // same substitutes.
    void initTestCase() { ovik::reports::installFontSubstitutions(); }

    // A run's page, with a wrapped text, a right-aligned total and page numbers.
    void textsAtTheirPoints_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::newRow("screen") << qreal(96);
        QTest::newRow("high") << qreal(144);
        QTest::newRow("printer") << qreal(600);
    }
    void textsAtTheirPoints()
    {
        QFETCH(qreal, dpi);
        auto r = Report::newBlank();
        Section& d = r->section(u"Detail");
        d.set(u"Height", 250);
        Control& party = d.add(u"DDActiveReports2.Field");
        party.set(u"DataField", u"Party"_qs);
        party.set(u"Width", 900);
        party.set(u"Height", 250);
        party.set(u"WordWrap", true);
        party.set(u"CanGrow", true);
        Control& amount = d.add(u"DDActiveReports2.Field");
        amount.set(u"DataField", u"Amount"_qs);
        amount.set(u"Left", 3000);
        amount.set(u"Width", 1500);
        amount.set(u"Alignment", int(AlignRight));
        Control& pf = r->section(u"PageFooter").add(u"DDActiveReports2.Field");
        // The number of pages is known only when the run is over, so this text shows whether the
        // total was filled in afterwards.
        pf.set(u"DataField", u"=\"Page \" & rpt.PageNumber & \" of \" & rpt.PageCount"_qs);
        pf.set(u"Width", 3000);
        d.add(className(Kind::DataControl)).set(u"Source", u"rows"_qs);
        // Declared before the run, which holds a pointer to it, so that it is destroyed after the
        // run.
        ListProvider provider;
        ReportRun run(*r, nullptr, &provider);
        run.runToEnd();
        const Page& page = r->document()->page(0);
        const std::vector<Call> texts = only(record(page, dpi), u"text"_qs);
        QStringList expected, drawn;
        std::vector<QPointF> points;
        for (const PageItem& it : page.items)
            if (it.type == PageItem::Text && !it.text.isEmpty()) {
                expected << it.text;
                // Twips to device pixels, 1440 to the inch: a baseline at 720 twips lies at 48
                // pixels at 96 dpi and at 300 at 600 dpi.
                points.push_back(it.baseline * dpi / 1440);
            }
        QVERIFY(!expected.filter(QRegularExpression(u"^Page 1 of [1-9]"_qs)).isEmpty());
        // The word standing alone as an item shows that the run had already broken the name into
        // lines, each an item of its own.
        QVERIFY(expected.contains(u"northern"_qs));  // a wrapped line
        QVERIFY(expected.size() > 60);
        for (const Call& c : texts) drawn << c.text;
        // Compares number, order and wording at once. A text broken again by the painter would add
        // entries, and equal sizes keep the index loop below within points.
        QCOMPARE(drawn, expected);
        for (size_t i = 0; i < texts.size(); ++i) {
            QVERIFY2(std::abs(texts[i].pos.x() - points[i].x()) < 0.01 && std::abs(texts[i].pos.y() - points[i].y()) < 0.01,
                     qPrintable(texts[i].text));
        }
    }

    void wideTextIsCutNotBroken()
    {
        Page page;
        page.items.push_back(textItem(u"A long party name that does not fit its box"_qs, QRectF(720, 720, 1000, 0)));
        page.items.push_back(textItem(u"Fits"_qs, QRectF(720, 1440, 3000, 0)));
        // At 1440 dpi a device pixel is one twip, so recorded rects can be compared with the
        // items' boxes directly.
        const std::vector<Call> texts = only(record(page, 1440), u"text"_qs);
        QCOMPARE(texts.size(), size_t(2));
        QCOMPARE(texts[0].text, page.items[0].text);
        QCOMPARE(texts[0].clip, page.items[0].box);
        // A text that fits must be drawn with no clip set at all.
        QVERIFY(texts[1].clip.isEmpty());
    }

    void strokesFillsShapesPictures_data()
    {
        QTest::addColumn<int>("case_");
        QTest::newRow("system back colour") << 0;
        QTest::newRow("dashed border") << 1;
        QTest::newRow("ellipse") << 2;
        QTest::newRow("picture zoomed, centred") << 3;
        QTest::newRow("picture clipped, bottom right") << 4;
        QTest::newRow("picture stretched") << 5;
    }
    void strokesFillsShapesPictures()
    {
        QFETCH(int, case_);
        auto r = Report::newBlank();  // owns the picture's control
        Page page;
        PageItem it;
        it.box = QRectF(1440, 1440, 1500, 1500);
        if (case_ == 0) {
            it.type = PageItem::Rectangle;
            // In hex this is 0x80000005: the high bit marks a system colour and the low part, 5,
            // is the window entry of the palette.
            it.brush = QBrush(OleColor::toQColor(-2147483643));
        } else if (case_ == 1) {
            it.type = PageItem::Rectangle;
            it.border.topStyle = it.border.bottomStyle = it.border.leftStyle = it.border.rightStyle = BorderDash;
        } else if (case_ == 2) {
            it.type = PageItem::Ellipse;
            it.pen = QPen(Qt::black, 15);
        } else {
            Control& c = r->section(u"Detail").add(u"DDActiveReports2.Image");
            c.setPicture(png(200, 100));  // 3000 x 1500 twips at 96 dpi
            c.set(u"SizeMode", case_ == 3 ? int(SizeZoom) : case_ == 4 ? int(SizeClip) : int(SizeStretch));
            c.set(u"PictureAlignment", case_ == 4 ? int(PictureBottomRight) : int(PictureCenter));
            it.type = PageItem::Image;
            // The item only points to the control, so the report must live until the page has been
            // recorded.
            it.control = &c;
            it.data = c.picture();
        }
        page.items.push_back(it);
        const std::vector<Call> calls = record(page, 1440);
        // The checks below read calls[0], which must exist.
        QVERIFY(!calls.empty());
        switch (case_) {
        case 0:
            QCOMPARE(calls[0].op, u"rect"_qs);
            QCOMPARE(calls[0].brush, QColor(255, 255, 255));  // the window colour of the classic palette
            break;
        case 1: {
            const auto lines = only(calls, u"line"_qs);
            QCOMPARE(lines.size(), size_t(4));
            for (const Call& l : lines) QCOMPARE(l.penStyle, Qt::DashLine);
            break;
        }
        case 2:
            QCOMPARE(calls[0].op, u"ellipse"_qs);
            QCOMPARE(calls[0].rect, it.box);
            break;
        case 3:
            // 3000 x 1500 twips fit a box 1500 wide at half size, giving 1500 x 750. The 750 left
            // over in height is split, 375 above and 375 below.
            QCOMPARE(calls[0].rect, QRectF(1440, 1440 + 375, 1500, 750));
            break;
        case 4:
            // The box ends at 1440 + 1500 = 2940 both ways, so the picture runs from -60 to 2940
            // across. It is rounded because PNG keeps its resolution in whole dots per metre,
            // where 96 dpi is not exact.
            QCOMPARE(calls[0].rect.toRect(), QRect(2940 - 3000, 2940 - 1500, 3000, 1500));  // 96 dpi as the file gives it
            QCOMPARE(calls[0].clip, it.box);
            break;
        case 5:
            QCOMPARE(calls[0].rect, it.box);
            break;
        }
    }

    void unknownKindsSkipped()
    {
        Page page;
        PageItem elsewhere;
        elsewhere.type = PageItem::Barcode;
        elsewhere.box = QRectF(0, 0, 1000, 1000);
        page.items.push_back(elsewhere);
        PageItem strange = elsewhere;
        strange.type = PageItem::Type(77);
        page.items.push_back(strange);
        // Placed last, to show that a skipped item does not stop the rest of the page.
        page.items.push_back(textItem(u"After"_qs, QRectF(720, 720, 3000, 0)));
        std::vector<Call> calls = record(page, 96);
        QCOMPARE(calls.size(), size_t(1));
        QCOMPARE(calls[0].text, u"After"_qs);
        // A kind drawn elsewhere gets its painter, in twips.
        QRectF seen;
        PagePainter::setItemPainter(PageItem::Barcode, [&](QPainter& p, const PageItem& i) {
            // The box of 1000 twips maps to 1000 * 144 / 1440 = 100 pixels, which proves the
            // painter was scaled before the call.
            seen = p.transform().mapRect(i.box);
        });
        calls = record(page, 144);
        // Taken out before the checks, since a failing QCOMPARE leaves the function at once. The
        // lambda refers to the local variable seen and must not stay registered after it is gone.
        PagePainter::setItemPainter(PageItem::Barcode, nullptr);
        QCOMPARE(seen, QRectF(0, 0, 100, 100));
        QCOMPARE(calls.size(), size_t(1));
    }

    void onlyThePaintedArea()
    {
        Page page;
        page.items.push_back(textItem(u"Top"_qs, QRectF(720, 720, 3000, 0)));
        page.items.push_back(textItem(u"Bottom"_qs, QRectF(720, 14000, 3000, 0)));
        PageItem line;
        line.type = PageItem::Line;
        // A level line has no height, and QRectF::intersects() finds no overlap for an empty rect,
        // so this item tests the area check harder than a text does.
        line.line = QLineF(0, 10000, 8000, 10000);
        line.pen = QPen(Qt::black, 15);
        page.items.push_back(line);
        QStringList ops;
        // The area is in twips: 9000 to 11000 down the page holds the line at 10000 but neither
        // text, at 720 and 14000.
        for (const Call& c : record(page, 96, QRectF(0, 9000, 12000, 2000))) ops << c.op + c.text;
        QCOMPARE(ops, QStringList{u"line"_qs});
        ops.clear();
        for (const Call& c : record(page, 96, QRectF(0, 0, 12000, 2000))) ops << c.op + c.text;
        QCOMPARE(ops, QStringList{u"textTop"_qs});
    }
};

QTEST_MAIN(TstKitPaint)
#include "tst_kitpaint.moc"
