#pragma once

#include "model/Report.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <QVariant>
#include <utility>

namespace rk::surface {

// One step of the grid: 1/16 inch.
inline constexpr double kGridStep = 90;

// The box of a control in its section (twips from the body's top-left
// corner): Left, Top, Width and Height; a line's end points' box; a page
// break's top across the print width.
QRectF controlBox(const Control& control);
// Moves or sizes a control to a box; a line's end points follow its box.
void setControlBox(Control& control, const QRectF& box);
void moveControl(Control& control, double dx, double dy);
// Whether the surface shows the control (a data control it does not).
bool shown(const Control& control);
// Whether the kind has a size of its own (a page break has none).
bool sizable(const Control& control);

// Sets each value on each object by its stored name; a refusal puts back
// every value set before it (a rich-text box's content whole) and is raised.
void setEach(const QList<LayoutObject*>& objects, const QList<std::pair<QString, QVariant>>& values);

// A length snapped to the grid when it is on.
double snap(double twips, bool grid);

}  // namespace rk::surface

class QTextDocument;

namespace rk::surface {

// The action codes of the surface.
enum Action : int {
    Cut = 4, Paste = 5, Copy = 6, Undo = 7, DeleteSelection = 8, DeleteSection = 9,
    InsertReportHeader = 10, InsertPageHeader = 11, InsertGroup = 12, ReorderGroups = 13, MergeField = 14,
    FullScreen = 20, CodeEditor = 21,
    AlignLefts = 22, AlignRights = 23, AlignCenters = 24, AlignTops = 25, AlignMiddles = 26, AlignBottoms = 27,
    AlignToGrid = 28,
    SameWidth = 30, SameHeight = 31, SameSize = 32,
    VSpaceEqual = 33, VSpaceIncrease = 34, VSpaceDecrease = 35,
    HSpaceEqual = 36, HSpaceIncrease = 37, HSpaceDecrease = 38,
    BringToFront = 39, SendToBack = 40, LockControls = 41,
    FontName = 43, FontSize = 44, Bold = 45, Italic = 46, TextLeft = 47, TextCenter = 48, TextRight = 49,
    TextColor = 50, BackColor = 51, LineStyle = 52, LineColor = 53, BorderToggle = 54,
    Bullets = 55, Indent = 56, Outdent = 57, Underline = 58,
};
inline constexpr int Available = 1;
inline constexpr int On = 2;

// The 48 codes the surface answers for, in order.
const QList<int>& actionCodes();

// The rich text being edited in place: its formats at the cursor.
struct RichEditing {
    bool active = false;
    bool bold = false, italic = false, underline = false, bullet = false;
    int alignment = AlignLeft;  // enums.h
};

// What the status words are worked out from.
struct SurfaceState {
    const Report* report = nullptr;
    QList<LayoutObject*> selection;
    bool clipboard = false;  // a fragment of ours on the clipboard
    bool canUndo = false;
    RichEditing rich;
    std::function<bool(const Control&)> locked;
};
int statusOf(int code, const SurfaceState& state);

// The selected controls; the section actions act on (the selected one, or
// the first selected control's); where a paste goes (that, else "Detail").
QList<Control*> controlsOf(const QList<LayoutObject*>& selection);
Section* currentSection(const QList<LayoutObject*>& selection);
Section* pasteTarget(const Report& report, const QList<LayoutObject*>& selection);

// Arranging controls (to the first of them where one is the measure).
void align(const QList<Control*>& controls, int code);    // 22–28
void sameSize(const QList<Control*>& controls, int code);  // 30–32
void spacing(const QList<Control*>& controls, int code);   // 33–38
void order(const QList<Control*>& controls, bool toFront); // 39, 40
void toggleFont(const QList<Control*>& controls, PropId flag);  // FontBold, FontItalic, FontUnderline
void setTextAlignment(const QList<Control*>& controls, int alignment);
void toggleBorder(const QList<Control*>& controls);

// Sections. A section's partner: a report, page or group header's footer
// and the other way round (groups pair from the detail outwards); -1 when none.
int partnerOf(const Report& report, int sectionIndex);
QList<Section*> groupHeaders(const Report& report);  // outer to inner
// Inserts a pair (10, 11, 12) and returns its header; deletes a section
// with its partner (never "Detail": false).
Section* insertPair(Report& report, int code);
bool deleteSection(Report& report, Section& section);
// Puts the groups in the order of their headers' names, outer to inner,
// each footer moving with its header.
void reorderGroups(Report& report, const QStringList& headersOuterToInner);

// The clipboard: selected controls as a layout fragment (one section per
// section they come from), and a fragment pasted into a section: names
// kept where free, placed a grid step down and right of the originals in
// their own section. Returns the controls pasted.
QByteArray fragment(const QList<Control*>& controls);
QList<Control*> paste(Section& into, const Report& fragment);

// Paragraphs of rich text: blocks [first, last] of a document.
void toggleBullets(QTextDocument& document, int first, int last);
void indentBlocks(QTextDocument& document, int first, int last, int steps);
void alignBlocks(QTextDocument& document, int first, int last, int alignment);
// A rich-text box's content changed paragraph by paragraph, kept as RTF.
void changeParagraphs(Control& richText, const std::function<void(QTextDocument&)>& change);

}  // namespace rk::surface
