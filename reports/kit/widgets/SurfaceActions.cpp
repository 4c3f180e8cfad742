/*
 * Reads and edits the geometry, formatting, stacking and section structure of a report on behalf
 * of the design surface. Arranging goes through controlBox, setControlBox and moveControl, which
 * hide that a line is stored as two end points and a page break as a top alone; align, sameSize
 * and spacing build on them and don't look at the kind's stored values themselves. statusOf
 * answers which action codes can run now, from a state its caller fills in. The section functions
 * pair each header with its footer by partnerOf, and insertPair, deleteSection and reorderGroups
 * depend on that pairing. Copying passes through a small report of its own, and paragraph edits
 * through a QTextDocument written back as RTF.
 */
#include "widgets/SurfaceActions.h"

#include <cmath>
#include <optional>
#include <vector>

namespace rk::surface {

using P = PropId;

namespace {

double num(const Control& c, PropId id) { return c.value(id).toDouble(); }

}  // namespace

bool shown(const Control& c) { return c.kind() != Kind::DataControl; }
bool sizable(const Control& c) { return c.kind() != Kind::PageBreak && c.kind() != Kind::DataControl; }

QRectF controlBox(const Control& c)
{
    switch (c.kind()) {
    case Kind::Line:
        // The end points may lie in either direction, so the box is normalized: a line from (300,
        // 50) to (100, 200) gives left 100, top 50, width 200, height 150. Which end was which is
        // lost here, so code that needs the slope reads X1 to Y2 itself.
        return QRectF(QPointF(num(c, P::X1), num(c, P::Y1)), QPointF(num(c, P::X2), num(c, P::Y2))).normalized();
    case Kind::PageBreak: {
        // A page break stores no width. It takes the report's print width, or 0 when it belongs to
        // no report, and its height is 0, so callers must expect an empty rectangle.
        const Report* r = c.report();
        const double w = r ? r->value(P::PrintWidth).toDouble() : 0;
        return QRectF(0, num(c, P::Top), w, 0);
    }
    default:
        return QRectF(num(c, P::Left), num(c, P::Top), num(c, P::Width), num(c, P::Height));
    }
}

void setControlBox(Control& c, const QRectF& box)
{
    switch (c.kind()) {
    case Kind::Line: {
        // Each end keeps its place in the box, so the line's slope follows a resize.
        const QRectF old = controlBox(c);
        // Scales x by its share of the old width. With old left 100 and width 200, and a new box
        // at 50 with width 400, x = 300 becomes 50 + 200 * 400 / 200 = 450, the new right edge. A
        // vertical line has no width to divide by, so it is only shifted.
        const auto mapX = [&](double x) { return old.width() > 0 ? box.left() + (x - old.left()) * box.width() / old.width() : box.left() + (x - old.left()); };
        const auto mapY = [&](double y) { return old.height() > 0 ? box.top() + (y - old.top()) * box.height() / old.height() : box.top() + (y - old.top()); };
        const double x1 = mapX(num(c, P::X1)), x2 = mapX(num(c, P::X2)), y1 = mapY(num(c, P::Y1)), y2 = mapY(num(c, P::Y2));
        c.setValue(P::X1, x1);
        c.setValue(P::X2, x2);
        c.setValue(P::Y1, y1);
        c.setValue(P::Y2, y2);
        return;
    }
    case Kind::PageBreak:
        // Only the top is taken from the box; a left, width or height given for a page break is
        // dropped.
        c.setValue(P::Top, box.top());
        return;
    default:
        c.setValue(P::Left, box.left());
        c.setValue(P::Top, box.top());
        // A box with a negative width or height is stored as size 0, with its left and top as
        // given.
        c.setValue(P::Width, std::max(0.0, box.width()));
        c.setValue(P::Height, std::max(0.0, box.height()));
    }
}

void moveControl(Control& c, double dx, double dy)
{
    if (c.kind() == Kind::Line) {
        // Both ends take the same shift, so length and slope stay. A zero shift writes nothing to
        // that axis.
        if (dx != 0) {
            c.setValue(P::X1, num(c, P::X1) + dx);
            c.setValue(P::X2, num(c, P::X2) + dx);
        }
        if (dy != 0) {
            c.setValue(P::Y1, num(c, P::Y1) + dy);
            c.setValue(P::Y2, num(c, P::Y2) + dy);
        }
        return;
    }
    // A page break has no Left to change, so a sideways move leaves it alone while the vertical
    // part still applies.
    if (dx != 0 && c.kind() != Kind::PageBreak) c.setValue(P::Left, num(c, P::Left) + dx);
    if (dy != 0) c.setValue(P::Top, num(c, P::Top) + dy);
}

void setEach(const QList<LayoutObject*>& objects, const QList<std::pair<QString, QVariant>>& values)
{
    struct Old {
        LayoutObject* object;
        QString name;
        QVariant value;
        std::optional<RichContent> rich;
    };
    std::vector<Old> done;
    try {
        for (LayoutObject* o : objects)
            for (const auto& [name, value] : values) {
                // The old state is read before the new value is set. For a rich text box the whole
                // content is kept in place of the single value, and restored through
                // setRichContent.
                Old old{o, name, QVariant(), std::nullopt};
                if (o->kind() == Kind::RichText) old.rich = static_cast<Control*>(o)->richContent();
                else old.value = o->get(name);
                o->set(name, value);
                // Recorded only once set has succeeded, so the value that was refused is not among
                // those put back.
                done.push_back(std::move(old));
            }
    } catch (const KitError&) {
        // The values they had were valid, so they go back.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            // A refusal while restoring is swallowed, so the remaining values are still put back
            // and the caller gets the first error, not this one.
            try {
                if (it->rich) static_cast<Control*>(it->object)->setRichContent(*it->rich);
                else it->object->set(it->name, it->value);
            } catch (const KitError&) {
            }
        }
        throw;
    }
}

// With the grid on, the nearest multiple of kGridStep: 100 gives 90, and 135 lies halfway and
// gives 180, as std::round goes away from zero. With it off, lengths are still rounded to whole
// twips.
double snap(double twips, bool grid) { return grid ? std::round(twips / kGridStep) * kGridStep : std::round(twips); }

}  // namespace rk::surface

#include "model/LayoutFile.h"
#include "render/RtfCodec.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

namespace rk::surface {

namespace {

bool textKind(Kind k) { return k == Kind::Label || k == Kind::Field || k == Kind::CheckBox; }

bool all(const QList<Control*>& cs, const std::function<bool(const Control&)>& f)
{
    // An empty list gives false, though std::all_of alone would give true. statusOf relies on
    // this: once all() has held, there is a first control to look at.
    return !cs.isEmpty() && std::all_of(cs.begin(), cs.end(), [&](const Control* c) { return f(*c); });
}

bool hasEdge(const Control& c)
{
    const Border b = c.border();
    return b.topStyle || b.bottomStyle || b.leftStyle || b.rightStyle;
}

int sectionOfType(const Report& r, int type)
{
    for (int i = 0; i < r.sectionCount(); ++i)
        if (r.section(i).type() == type) return i;
    return -1;
}

QList<int> indexesOfType(const Report& r, int type)
{
    QList<int> out;
    for (int i = 0; i < r.sectionCount(); ++i)
        if (r.section(i).type() == type) out << i;
    return out;
}

QString freeName(const Report& r, const QString& base)
{
    // The plain name is tried first, then numbers from 1: PageHeader, PageHeader1, PageHeader2. A
    // report has finitely many names, so the loop ends.
    if (!r.nameTaken(base)) return base;
    for (int n = 1;; ++n)
        if (!r.nameTaken(base + QString::number(n))) return base + QString::number(n);
}

}  // namespace

const QList<int>& actionCodes()
{
    // Built on the first call and shared afterwards. The range 4 to 58 holds 55 codes; without 15
    // to 19, 29 and 42 there are 48.
    static const QList<int> codes = [] {
        QList<int> c;
        for (int i = 4; i <= 58; ++i)
            if (!(i >= 15 && i <= 19) && i != 29 && i != 42) c << i;
        return c;
    }();
    return codes;
}

QList<Control*> controlsOf(const QList<LayoutObject*>& selection)
{
    QList<Control*> out;
    // The kind is tested before the cast, so a selected section or the report itself is left out.
    // The selection's order is kept, which makes the first selected control the measure for align
    // and sameSize.
    for (LayoutObject* o : selection)
        if (isControl(o->kind())) out << static_cast<Control*>(o);
    return out;
}

Section* currentSection(const QList<LayoutObject*>& selection)
{
    // The first selected object alone decides. Null comes back for an empty selection, for an
    // object that is neither section nor control, and for a control outside any section.
    if (selection.isEmpty()) return nullptr;
    LayoutObject* first = selection.front();
    if (first->kind() == Kind::Section) return static_cast<Section*>(first);
    if (isControl(first->kind())) return static_cast<Control*>(first)->section();
    return nullptr;
}

Section* pasteTarget(const Report& report, const QList<LayoutObject*>& selection)
{
    if (Section* s = currentSection(selection)) return s;
    // With no section to be had from the selection, the section is looked up by its name, not its
    // type, and the result is null when no section has that name.
    const int d = report.sectionIndex(u"Detail");
    return d >= 0 ? &report.section(d) : nullptr;
}

int statusOf(int code, const SurfaceState& s)
{
    // The result is a set of bits: 0 for not available, 1 for Available, and 3 for Available with
    // On. On is not returned without Available.
    const QList<Control*> cs = controlsOf(s.selection);
    const qsizetype n = cs.size();
    const Control* first = n ? cs.front() : nullptr;
    const auto avail = [](bool b) { return b ? Available : 0; };
    // The state of a toggle is read from the first control alone, after checking that its schema
    // has the property. toggleFont decides by the same control, so the button and the action
    // agree.
    const auto flag = [&](PropId id) { return first && first->schema().find(id) && first->value(id).toBool(); };
    const auto fontKinds = [&] { return all(cs, [](const Control& c) { return textKind(c.kind()) || c.kind() == Kind::RichText; }); };
    switch (code) {
    case Cut: case Copy: case DeleteSelection: return avail(n >= 1);
    case Paste: return avail(s.clipboard && s.report && pasteTarget(*s.report, s.selection));
    case Undo: return avail(s.canUndo);
    case DeleteSection: {
        const Section* sec = currentSection(s.selection);
        // Matches deleteSection, which refuses the detail section.
        return avail(sec && sec->type() != Detail);
    }
    case InsertReportHeader:
        // Both halves must be absent, as insertPair adds the two together and returns null if
        // either is there.
        return avail(s.report && sectionOfType(*s.report, ReportHeader) < 0 && sectionOfType(*s.report, ReportFooter) < 0);
    case InsertPageHeader:
        return avail(s.report && sectionOfType(*s.report, PageHeader) < 0 && sectionOfType(*s.report, PageFooter) < 0);
    case InsertGroup: return avail(s.report && sectionOfType(*s.report, Detail) >= 0);
    case ReorderGroups: return avail(s.report && groupHeaders(*s.report).size() >= 2);
    case MergeField: return avail(s.rich.active);
    case FullScreen: case CodeEditor: return Available;
    case AlignLefts: case AlignRights: case AlignCenters: case AlignTops: case AlignMiddles: case AlignBottoms:
    case SameWidth: case SameHeight: case SameSize:
    case VSpaceEqual: case VSpaceIncrease: case VSpaceDecrease: case HSpaceEqual: case HSpaceIncrease: case HSpaceDecrease:
        return avail(n >= 2);
    case AlignToGrid: case BringToFront: case SendToBack: return avail(n >= 1);
    case LockControls:
        // The locked callback may be unset and is tested before all() calls it. On needs every
        // selected control to be locked.
        return n >= 1 ? Available | (s.locked && all(cs, s.locked) ? On : 0) : 0;
    case FontName: case FontSize: return avail(all(cs, [](const Control& c) { return c.schema().find(PropId::FontName) != nullptr; }));
    case Bold: case Italic: case Underline: {
        // While rich text is being edited in place, the formats at its cursor answer and the
        // selected controls are not consulted.
        if (s.rich.active)
            return Available | ((code == Bold ? s.rich.bold : code == Italic ? s.rich.italic : s.rich.underline) ? On : 0);
        // Past this test the selection holds at least one control, so first is not null below.
        if (!fontKinds()) return 0;
        return Available | (flag(code == Bold ? PropId::FontBold : code == Italic ? PropId::FontItalic : PropId::FontUnderline) ? On : 0);
    }
    case TextLeft: case TextCenter: case TextRight: {
        const int a = code == TextLeft ? AlignLeft : code == TextCenter ? AlignCenter : AlignRight;
        if (s.rich.active) return Available | (s.rich.alignment == a ? On : 0);
        if (!fontKinds()) return 0;
        const bool on = first->schema().find(PropId::Alignment) && first->value(PropId::Alignment).toInt() == a;
        return Available | (on ? On : 0);
    }
    case TextColor: return avail(all(cs, [](const Control& c) { return textKind(c.kind()); }));
    case BackColor: return avail(all(cs, [](const Control& c) { return c.schema().find(PropId::BackColor) != nullptr; }));
    case LineStyle: return avail(all(cs, [](const Control& c) { return c.schema().find(PropId::LineStyle) != nullptr; }));
    case LineColor: return avail(all(cs, [](const Control& c) { return c.schema().find(PropId::LineColor) != nullptr; }));
    case BorderToggle:
        if (!all(cs, [](const Control& c) { return textKind(c.kind()); })) return 0;
        return Available | (hasEdge(*first) ? On : 0);
    case Bullets: case Indent: case Outdent:
        if (s.rich.active) return Available | (code == Bullets && s.rich.bullet ? On : 0);
        // Outside in-place editing these act on whole boxes, so every selected control must be
        // rich text, and Bullets is then never shown as On.
        return avail(all(cs, [](const Control& c) { return c.kind() == Kind::RichText; }));
    default: return 0;
    }
}

// Arranging -------------------------------------------------------------------------------

void align(const QList<Control*>& cs, int code)
{
    if (cs.isEmpty()) return;
    if (code == AlignToGrid) {
        // Here each control is its own measure, the first included: one at (100, 200) moves by
        // (-10, -20) to (90, 180). Only the position is snapped; the size stays.
        for (Control* c : cs) {
            const QRectF b = controlBox(*c);
            moveControl(*c, snap(b.left(), true) - b.left(), snap(b.top(), true) - b.top());
        }
        return;
    }
    // The first control is the measure and stays where it is. Each case below sets one axis: with
    // the measure's right edge at 500 and another's at 420, dx is 80.
    const QRectF m = controlBox(*cs.front());
    for (qsizetype i = 1; i < cs.size(); ++i) {
        Control& c = *cs[i];
        const QRectF b = controlBox(c);
        double dx = 0, dy = 0;
        switch (code) {
        case AlignLefts: dx = m.left() - b.left(); break;
        case AlignRights: dx = m.right() - b.right(); break;
        case AlignCenters: dx = m.center().x() - b.center().x(); break;
        case AlignTops: dy = m.top() - b.top(); break;
        case AlignMiddles: dy = m.center().y() - b.center().y(); break;
        case AlignBottoms: dy = m.bottom() - b.bottom(); break;
        default: return;
        }
        moveControl(c, dx, dy);
    }
}

void sameSize(const QList<Control*>& cs, int code)
{
    if (cs.isEmpty()) return;
    const QRectF m = controlBox(*cs.front());
    for (qsizetype i = 1; i < cs.size(); ++i) {
        Control& c = *cs[i];
        // A page break has no size to give, so it is passed over; data controls are too.
        if (!sizable(c)) continue;
        // setWidth and setHeight hold the left and top, so a control grows or shrinks at its right
        // and bottom. A line's ends are then scaled into the new box by setControlBox.
        QRectF b = controlBox(c);
        if (code == SameWidth || code == SameSize) b.setWidth(m.width());
        if (code == SameHeight || code == SameSize) b.setHeight(m.height());
        setControlBox(c, b);
    }
}

void spacing(const QList<Control*>& cs, int code)
{
    if (cs.size() < 2) return;
    const bool vertical = code >= VSpaceEqual && code <= VSpaceDecrease;
    QList<Control*> sorted = cs;
    const auto start = [&](const Control* c) { const QRectF b = controlBox(*c); return vertical ? b.top() : b.left(); };
    const auto extent = [&](const Control* c) { const QRectF b = controlBox(*c); return vertical ? b.height() : b.width(); };
    // Works on a sorted copy, so the caller's selection order is untouched. The stable sort keeps
    // selection order for controls that start at the same place.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Control* a, const Control* b) { return start(a) < start(b); });
    std::vector<double> gaps;
    double used = 0;
    // The free space between each neighbouring pair, one fewer than the controls. It is negative
    // where two overlap.
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i) gaps.push_back(start(sorted[i + 1]) - (start(sorted[i]) + extent(sorted[i])));
    for (const Control* c : sorted) used += extent(c);
    // The vertical and horizontal codes follow each other in the same order, three apiece:
    // HSpaceIncrease is 37, and (37 - 33) % 3 = 1.
    const int mode = (code - VSpaceEqual) % 3;  // 0 equal, 1 increase, 2 decrease
    if (mode == 0) {
        // The space left over is shared out evenly. For extents 0–100, 150–250 and 500–600 the
        // span is 600 and 300 is used, so both gaps become 150: the second moves to 250 and the
        // third stays at 500.
        const double span = start(sorted.back()) + extent(sorted.back()) - start(sorted.front());
        const double gap = (span - used) / double(gaps.size());
        std::fill(gaps.begin(), gaps.end(), gap);
    } else {
        // Decreasing stops at 0, so a gap of 50 closes fully, and controls that overlapped are
        // pushed apart until they touch. Increasing adds one grid step even to a negative gap.
        for (double& g : gaps) g = mode == 1 ? g + kGridStep : std::max(0.0, g - kGridStep);
    }
    // The first control stays, and the position runs on from its end. It follows the wanted
    // places, so a shift of one control carries on to all those after it.
    double at = start(sorted.front()) + extent(sorted.front());
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const double want = at + gaps[size_t(i - 1)];
        const double d = want - start(sorted[i]);
        if (d != 0) moveControl(*sorted[i], vertical ? 0 : d, vertical ? d : 0);
        at = want + extent(sorted[i]);
    }
}

void order(const QList<Control*>& cs, bool toFront)
{
    // Each keeps its place among the others moved.
    QList<Control*> list = cs;
    // Each move to the back goes to index 0, so the last one moved ends up lowest. Reversing gives
    // the list order again: moving B and C back in A, B, C does C first and then B, leaving B, C,
    // A.
    if (!toFront) std::reverse(list.begin(), list.end());
    for (Control* c : list) {
        Section* s = c->section();
        if (!s) continue;
        s->move(s->indexOf(c), toFront ? s->count() - 1 : 0);
    }
}

void toggleFont(const QList<Control*>& cs, PropId flag)
{
    if (cs.isEmpty()) return;
    const Control& first = *cs.front();
    // The first control decides for all: if it has the flag, the flag is cleared everywhere,
    // otherwise it is set everywhere. A mixed selection is therefore uniform after one call.
    const bool on = !(first.schema().find(flag) && first.value(flag).toBool());
    for (Control* c : cs)
        if (c->schema().find(flag)) c->setValue(flag, on);
}

void setTextAlignment(const QList<Control*>& cs, int alignment)
{
    for (Control* c : cs) {
        // Rich text holds alignment per paragraph, so all blocks of its document are changed;
        // other kinds have a single property, and those without one are skipped.
        if (c->kind() == Kind::RichText)
            changeParagraphs(*c, [&](QTextDocument& d) { alignBlocks(d, 0, d.blockCount() - 1, alignment); });
        else if (c->schema().find(PropId::Alignment))
            c->setValue(PropId::Alignment, alignment);
    }
}

void toggleBorder(const QList<Control*>& cs)
{
    if (cs.isEmpty()) return;
    // True when the borders are to be removed: one edge on the first control is enough. All four
    // edges of every control then get the same style, and the colours are reset only when borders
    // are added.
    const bool none = hasEdge(*cs.front());
    for (Control* c : cs) {
        if (!c->schema().find(PropId::BorderTopStyle)) continue;
        Border b = c->border();
        b.topStyle = b.bottomStyle = b.leftStyle = b.rightStyle = none ? BorderNone : BorderSolid;
        if (!none) b.topColor = b.bottomColor = b.leftColor = b.rightColor = 0;
        c->setBorder(b);
    }
}

// Sections --------------------------------------------------------------------------------

QList<Section*> groupHeaders(const Report& r)
{
    QList<Section*> out;
    for (int i : indexesOfType(r, GroupHeader)) out << &r.section(i);
    return out;
}

int partnerOf(const Report& r, int i)
{
    switch (r.section(i).type()) {
    case ReportHeader: return sectionOfType(r, ReportFooter);
    case ReportFooter: return sectionOfType(r, ReportHeader);
    case PageHeader: return sectionOfType(r, PageFooter);
    case PageFooter: return sectionOfType(r, PageHeader);
    case GroupHeader: case GroupFooter: {
        // Headers run outer to inner by index and footers inner to outer, so with the footers
        // reversed one level number fits both. For headers at 0 and 1, the detail at 2 and footers
        // at 3 and 4, the reversed footers are 4, 3, and header 1 pairs with footer 3.
        const QList<int> headers = indexesOfType(r, GroupHeader);
        QList<int> footers = indexesOfType(r, GroupFooter);
        std::reverse(footers.begin(), footers.end());  // outer first, as headers
        if (r.section(i).type() == GroupHeader) {
            const qsizetype level = headers.indexOf(i);
            // A report may hold more headers than footers; the levels left over have no partner.
            // The same holds the other way round below.
            return level < footers.size() ? footers[level] : -1;
        }
        const qsizetype level = footers.indexOf(i);
        return level < headers.size() ? headers[level] : -1;
    }
    default: return -1;
    }
}

Section* insertPair(Report& r, int code)
{
    if (code == InsertReportHeader) {
        if (sectionOfType(r, ReportHeader) >= 0 || sectionOfType(r, ReportFooter) >= 0) return nullptr;
        // The reference is returned after another section has been added, so addSection must leave
        // existing sections at their address.
        Section& h = r.addSection(freeName(r, QStringLiteral("ReportHeader")), 0, ReportHeader);
        r.addSection(freeName(r, QStringLiteral("ReportFooter")), r.sectionCount(), ReportFooter);
        return &h;
    }
    if (code == InsertPageHeader) {
        if (sectionOfType(r, PageHeader) >= 0 || sectionOfType(r, PageFooter) >= 0) return nullptr;
        const int rh = sectionOfType(r, ReportHeader);
        // Goes just below the report header. Without one, rh is -1 and the page header lands at
        // index 0.
        Section& h = r.addSection(freeName(r, QStringLiteral("PageHeader")), rh + 1, PageHeader);
        // Looked up only now, because inserting the page header has pushed every later section
        // down by one.
        const int rf = sectionOfType(r, ReportFooter);
        r.addSection(freeName(r, QStringLiteral("PageFooter")), rf >= 0 ? rf : r.sectionCount(), PageFooter);
        return &h;
    }
    if (code == InsertGroup) {
        const int d = sectionOfType(r, Detail);
        if (d < 0) return nullptr;
        // Header and footer share a number, so a number is passed over if either name is taken.
        int n = 1;
        while (r.nameTaken(QStringLiteral("GroupHeader%1").arg(n)) || r.nameTaken(QStringLiteral("GroupFooter%1").arg(n))) ++n;
        // Inside every group there is: the header just above the detail, the footer just below.
        Section& h = r.addSection(QStringLiteral("GroupHeader%1").arg(n), d, GroupHeader);
        // The header took index d and pushed the detail to d + 1, so the footer belongs at d + 2:
        // with the detail at 2, the order is header 2, detail 3, footer 4.
        r.addSection(QStringLiteral("GroupFooter%1").arg(n), d + 2, GroupFooter);
        return &h;
    }
    return nullptr;
}

bool deleteSection(Report& r, Section& s)
{
    if (s.type() == Detail) return false;
    const int i = r.sectionIndex(s.name());
    if (i < 0) return false;
    // The partner must be found before anything is removed, since group levels are counted over
    // all headers and footers.
    const int p = partnerOf(r, i);
    // The higher index goes first, so that the lower one still names the right section. Without a
    // partner p is -1, and this removes the section alone. The caller's reference is dead once
    // this has run.
    r.removeSection(std::max(i, p));
    if (p >= 0) r.removeSection(std::min(i, p));
    return true;
}

void reorderGroups(Report& r, const QStringList& names)
{
    const QList<Section*> headers = groupHeaders(r);
    if (names.size() != headers.size()) return;
    QList<Section*> wanted;
    for (const QString& n : names) {
        const int i = r.sectionIndex(n);
        // The names must list every group header exactly once. A missing, unknown or repeated name
        // returns here, or at the count above, before the report is touched.
        if (i < 0 || r.section(i).type() != GroupHeader || wanted.contains(&r.section(i))) return;
        wanted << &r.section(i);
    }
    // The slots the headers and their footers hold now, filled in the new order.
    QList<Section*> order;
    for (int i = 0; i < r.sectionCount(); ++i) order << &r.section(i);
    QList<int> headerSlots, footerSlots;
    QList<Section*> footers;  // of the wanted order, outer first
    for (Section* h : headers) headerSlots << int(order.indexOf(h));
    for (Section* h : wanted) {
        // Partners are read while the report still has its old order; after a first move, levels
        // would match different footers.
        const int p = partnerOf(r, r.sectionIndex(h->name()));
        if (p >= 0) {
            footers << &r.section(p);
            footerSlots << p;
        }
    }
    std::sort(footerSlots.begin(), footerSlots.end());  // inner first
    for (qsizetype l = 0; l < wanted.size(); ++l) order[headerSlots[l]] = wanted[l];
    // The outermost footer takes the highest slot. From GH1, GH2, Detail, GF2, GF1 with GH2 wanted
    // first, the footers are GF2, GF1 and the slots 3, 4, so GF2 goes to 4 and GF1 to 3.
    for (qsizetype k = 0; k < footers.size(); ++k) order[footerSlots[footers.size() - 1 - k]] = footers[k];
    for (int i = 0; i < order.size(); ++i) {
        // Places are filled from the top and the section's index is looked up anew each time, as
        // earlier moves have shifted it. What lies before i is already right, so a move only comes
        // from further down.
        const int at = r.sectionIndex(order[i]->name());
        if (at != i) r.moveSection(at, i);
    }
}

// The clipboard ---------------------------------------------------------------------------

QByteArray fragment(const QList<Control*>& cs)
{
    auto frag = Report::emptyForLoading();
    for (const Control* c : cs) {
        const Section* from = c->section();
        if (!from) continue;
        const int at = frag->sectionIndex(from->name());
        // Sections are matched by name, so controls from one section gather in one fragment
        // section even if they are not neighbours in the selection. A control outside any section
        // is left out above.
        Section& s = at >= 0 ? frag->section(at) : frag->addSection(from->name(), frag->sectionCount(), from->type());
        // The original name is set on the copy, as paste compares names to decide what can be
        // kept.
        s.addCopy(*c).set(u"Name", c->name());
    }
    return LayoutFile::toText(*frag);
}

QList<Control*> paste(Section& into, const Report& frag)
{
    QList<Control*> out;
    Report& r = *into.report();
    for (int i = 0; i < frag.sectionCount(); ++i) {
        const Section& from = frag.section(i);
        // Compared by name, since the fragment is a separate report and shares no section objects
        // with this one.
        const bool own = from.name() == into.name();
        for (int k = 0; k < from.count(); ++k) {
            const Control& source = from.item(k);
            Control& c = into.addCopy(source);
            // The name is taken over only if nothing in the report has it; otherwise the copy
            // keeps the one addCopy gave it.
            if (!r.nameTaken(source.name())) c.set(u"Name", source.name());
            // In the section they came from, copies would lie exactly over the originals, so they
            // are shifted. In another section they keep their position.
            if (own) moveControl(c, kGridStep, kGridStep);
            out << &c;
        }
    }
    return out;
}

// Rich text paragraphs ----------------------------------------------------------------------

namespace {

template <typename F>
void eachBlock(QTextDocument& d, int first, int last, const F& f)
{
    // Both ends are inclusive. If first names no block, findBlockByNumber gives an invalid one and
    // nothing runs; a last beyond the end stops at the final block.
    for (QTextBlock b = d.findBlockByNumber(first); b.isValid() && b.blockNumber() <= last; b = b.next()) f(b);
}

constexpr double kIndentStep = 24;  // pixels of the document: a quarter inch

}  // namespace

void toggleBullets(QTextDocument& d, int first, int last)
{
    bool listed = true;
    // A full pass comes before any change: bullets are removed only if every block in the range is
    // in a list, and otherwise the blocks without one gain it.
    eachBlock(d, first, last, [&](const QTextBlock& b) { listed = listed && b.textList(); });
    QTextList* list = nullptr;
    eachBlock(d, first, last, [&](const QTextBlock& b) {
        if (listed) {
            b.textList()->remove(b);
            QTextCursor cur(b);
            // The format must be read after remove, which takes the list out of it; an older copy
            // would put the block back. Qt hands the list's indent on to the block, so it is set
            // to 0.
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            cur.setBlockFormat(bf);
        } else if (!b.textList()) {
            if (list) {
                list->add(b);
            } else {
                QTextCursor cur(b);
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(1);
                list = cur.createList(lf);
            }
        } else {
            // A block already in a list makes that list the one later plain blocks join. For
            // plain, listed, plain, the first gets a new list and the third joins the second's.
            list = b.textList();
        }
    });
}

void indentBlocks(QTextDocument& d, int first, int last, int steps)
{
    eachBlock(d, first, last, [&](const QTextBlock& b) {
        QTextCursor cur(b);
        QTextBlockFormat bf = b.blockFormat();
        // Negative steps move the text outwards, and the margin stops at 0: a margin of 24 with
        // steps of -2 gives 0, not -24.
        bf.setLeftMargin(std::max(0.0, bf.leftMargin() + steps * kIndentStep));
        cur.setBlockFormat(bf);
    });
}

void alignBlocks(QTextDocument& d, int first, int last, int alignment)
{
    const Qt::Alignment a = alignment == AlignRight ? Qt::AlignRight : alignment == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    eachBlock(d, first, last, [&](const QTextBlock& b) {
        QTextCursor cur(b);
        QTextBlockFormat bf = b.blockFormat();
        bf.setAlignment(a);
        cur.setBlockFormat(bf);
    });
}

void changeParagraphs(Control& c, const std::function<void(QTextDocument&)>& change)
{
    QTextDocument doc;
    const RichContent rc = c.richContent();
    // Content that is not RTF, or that the codec can't read, is loaded as plain text in the
    // control's font. Either way the result is stored as RTF, so a plain box becomes a rich one
    // after its first change.
    if (!rc.rtf || !RtfCodec::read(rc.content, doc, c.font())) {
        doc.setDefaultFont(c.font());
        doc.setPlainText(rc.text());
    }
    change(doc);
    c.setRichContent(RichContent{RtfCodec::write(doc), true});
}

}  // namespace rk::surface
