/*
 * Holds the report designer's command tables and the small rules that decide what its bars and
 * boxes show. The tables are tied together by key and by number: a status rule names a button by
 * its key, which toolButton looks up in the bands, and a context rule carries a number that
 * statusRule may find. The tables are built on first use and never change, so references and
 * pointers into them stay good while the program runs. The remaining functions work from their
 * arguments alone and keep no state.
 */
#include "CommandState.h"

#include <cmath>

namespace ovik::reports::designer {

namespace {

using B = ToolButton;

// The three makers of ordinary buttons differ in where the number goes: plain and toggle put it in
// code, tagged puts it in tag and leaves code at 0. Code reading one of the two must not expect
// the other to be filled.
B plain(const char* key, const char* text, const char* tip, int code = 0)
{
    return B{key, text, tip, B::Plain, code};
}
B tagged(const char* key, const char* text, const char* tip, int tag, bool checkable = false)
{
    B b{key, text, tip, B::Plain, 0, tag};
    b.checkable = checkable;
    return b;
}
B toggle(const char* key, const char* text, const char* tip, int code = 0)
{
    B b{key, text, tip, B::Plain, code};
    b.checkable = true;
    return b;
}
// A separator has an empty key, so toolButton can never return one.
B sep()
{
    return B{"", "", "", B::Separator};
}
// Reserves a place of the given width in the band instead of a button. It needs a key only if it
// is to be found again; one in "tbViewer" has none.
B holder(const char* key, int width)
{
    B b{key, "", "", B::Placeholder};
    b.width = width;
    return b;
}
// The tip serves as the caption as well. pending is the class name that goes with the tool and is
// empty for "tbxSelect".
B tool(const char* key, const char* tip, const char* pending, bool enabled = true)
{
    B b{key, tip, tip, B::Group};
    b.pending = pending;
    b.enabled = enabled;
    b.checkable = true;
    return b;
}

}  // namespace

// Bands and buttons stand in list order. Captions repeat ("Back" is in three bands), so a button
// is told apart by its key. The nonzero codes and the tags given here agree with the numbers in
// statusRules, and a change to one table has to be carried into the other.
const QList<ToolBand>& toolBands()
{
    static const QList<ToolBand> bands{
        {"tbStandard",
         {plain("tFNewReport", "New", "New"), plain("tFNewReportWizard", "Wizard", "Report Wizard"),
          plain("tFAccessImport", "Import", "Import Access Report"), sep(), plain("tFOpen", "Open", "Open"),
          plain("tFSave", "Save", "Save"), plain("tFSaveAs", "Save As", "Save As"), sep(),
          plain("tFPrintSetup", "Setup", "Printer Setup"), plain("tFPrint", "Print", "Print"), sep(),
          plain("tEUndo", "Undo", "Undo", 7), plain("tECut", "Cut", "Cut", 4), plain("tECopy", "Copy", "Copy", 6),
          plain("tEPaste", "Paste", "Paste", 5), plain("tEDelete", "Delete", "Delete", 8), sep(),
          plain("tEReorderGroups", "Groups", "", 13)}},
        {"tbView",
         {toggle("tVDesign", "Design", "Report Design View"), toggle("tVPreview", "Preview", "Report Preview"), sep(),
          plain("tVFullScreen", "Full Screen", "Full Screen"), sep(),
          toggle("tVPropertiesList", "Properties", "Properties Listbox"), toggle("tVToolbox", "Toolbox", "Toolbox"),
          toggle("tVFieldsList", "Fields", "Field List"),
          plain("tVSortingAndGrouping", "Sorting", "Sorting and Grouping Options"),
          plain("tVCodeEditor", "Script", "Script Code Editor"), plain("tVStatusBar", "Status Bar", "Status Bar"),
          toggle("tVGrid", "Grid", "Grid")}},
        {"tbFormat",
         {holder("tfoFont", 4700), sep(), tagged("tFoBold", "B", "Bold", 45, true),
          tagged("tFoItalic", "I", "Italic", 46, true), tagged("tFoUnderline", "U", "Underline", 58, true),
          plain("tFoFontDialog", "Font", "Font Settings"), sep(), tagged("tFoAlignLeft", "Left", "Left Align", 47, true),
          tagged("tFoAlignCenter", "Center", "Center Align", 48, true),
          tagged("tFoAlignRight", "Right", "Right Align", 49, true), sep(),
          tagged("tFoBullets", "Bullets", "Bulleted List", 55, true), tagged("tFoOutdent", "Outdent", "Outdent", 57),
          tagged("tFoIndent", "Indent", "Indent", 56), sep(), plain("tFoBackColor", "Back", "Back Color"),
          plain("tFoForeColor", "Text", "Text Color"), plain("tFoLineColor", "Line", "Line Color"),
          plain("tFoLineStyle", "Style", "Line Style"), toggle("tFoBorder", "Border", "", 54)}},
        {"tbToolbox",
         {tool("tbxSelect", "Select", ""), tool("tbxLabel", "Label", "DDActiveReports2.Label"),
          tool("tbxField", "Field", "DDActiveReports2.Field"), tool("tbxCheckbox", "Checkbox", "DDActiveReports2.Checkbox"),
          tool("tbxImage", "Image", "DDActiveReports2.Image"), tool("tbxLine", "Line", "DDActiveReports2.Line"),
          tool("tbxShape", "Shape", "DDActiveReports2.Shape"), tool("tbxRichedit", "Rich Text", "DDActiveReports2.RichEdit"),
          // Frames and OLE objects are never stored: a saved report would lose them.
          tool("tbxFrame", "Frame", "DDActiveReports2.Frame", false),
          tool("tbxSubreport", "Charge Structure", "DDActiveReports2.Subreport"),
          tool("tbxPageBreak", "Page Break", "DDActiveReports2.PageBreak"),
          tool("tbxOLE", "OLE Object", "DDActiveReports2.OLE", false),
          tool("tbxBarcode", "Barcode", "DDActiveReports2.Barcode"), sep(),
          plain("tbxCalculatedField", "Calculated", "Calculated Field"),
          plain("tbxSummaryField", "Summary", "Summary Field"), sep(), plain("tbxDateTime", "Date", "Date and Time"),
          plain("tbxPagenumber", "Page No.", "Page Numbers")}},
        {"tbAlign",
         {tagged("tFoBringToFront", "Front", "Bring to Front", 39), tagged("tFoSendToBack", "Back", "Send to Back", 40),
          sep(), tagged("tFoALefts", "Lefts", "Align Lefts", 22), tagged("tFoACenters", "Centers", "Align Centers", 24),
          tagged("tFoARights", "Rights", "Align Rights", 23), sep(), tagged("tFoATops", "Tops", "Align Tops", 25),
          tagged("tFoAMiddles", "Middles", "Align Middles", 26), tagged("tFoABottoms", "Bottoms", "Align Bottoms", 27),
          sep(), tagged("tFoAToGrid", "Grid", "Align to Grid", 28), sep(),
          tagged("tFoSWidths", "Widths", "Size to Same Width", 30),
          tagged("tFoSHeights", "Heights", "Size to Same Height", 31),
          tagged("tFoSBoth", "Both", "Size to Same Width and Height", 32), sep(),
          tagged("tFoLockControls", "Lock", "Lock Controls", 41, true)}},
        {"tbViewer",
         {plain("tvuOpen", "Open", ""), plain("tvuSave", "Save", ""), plain("tvuExport", "Export", ""), sep(),
          plain("tvuPrint", "Print", ""), sep(), toggle("tvuTOC", "Contents", ""), toggle("tvuRuler", "Ruler", ""), sep(),
          holder("", 1440), plain("tvuFind", "Find", ""), plain("tvuCopyPage", "Copy Page", ""), sep(),
          toggle("tvuSinglePage", "Single Page", ""), toggle("tvuMultiPage", "Multiple Pages", ""),
          plain("tvuZoomIn", "Zoom In", ""), holder("tvuZoom", 1400), plain("tvuZoomOut", "Zoom Out", ""), sep(),
          plain("tvuPageFirst", "First", ""), plain("tvuPageUp", "Previous", ""), holder("tvuPageNumber", 1000),
          plain("tvuPageDown", "Next", ""), plain("tvuPageLast", "Last", ""), sep(), plain("tvuBack", "Back", ""),
          plain("tvuForward", "Forward", ""), sep(), plain("tvuOptions", "Options", "")}},
    };
    return bands;
}

// Compares keys exactly, case included: "tfoFont" is found, "tFoFont" is not. The result points
// into the shared table and must not be deleted; an unknown key gives null.
const ToolButton* toolButton(const QString& key)
{
    // Without this test an empty key, as many status rules carry, would match the first separator.
    if (key.isEmpty()) return nullptr;
    for (const ToolBand& band : toolBands())
        for (const ToolButton& b : band.buttons)
            if (key == QLatin1StringView(b.key)) return &b;
    return nullptr;
}

// Each rule has a number, then the key of a menu entry and the key of a tool button, either of
// them empty where there is none; rule 44 has neither. A number stands here once, which statusRule
// relies on. Some buttons named here are built without their number: rule 43 names
// "tFoFontDialog", whose code is 0, so the way from rule to button is the key.
const QList<StatusRule>& statusRules()
{
    static const QList<StatusRule> rules{
        {4, "miECut", "tECut"},          {5, "miEPaste", "tEPaste"},        {6, "miECopy", "tECopy"},
        {7, "miEUndo", "tEUndo"},        {8, "miEDelete", "tEDelete"},      {9, "miEDeleteSection", ""},
        {13, "miEReorderGroups", ""},    {14, "miCReMergeField", ""},       {22, "miFoALefts", "tFoALefts"},
        {23, "miFoARights", "tFoARights"}, {24, "miFoACenters", "tFoACenters"}, {25, "miFoATops", "tFoATops"},
        {26, "miFoAMiddles", "tFoAMiddles"}, {27, "miFoABottoms", "tFoABottoms"}, {28, "miFoAToGrid", "tFoAToGrid"},
        {30, "", "tFoSWidths"},          {31, "", "tFoSHeights"},           {32, "", "tFoSBoth"},
        {39, "", "tFoBringToFront"},     {40, "", "tFoSendToBack"},         {41, "", "tFoLockControls"},
        {43, "", "tFoFontDialog"},       {44, "", ""},                      {45, "", "tFoBold"},
        {46, "", "tFoItalic"},           {47, "", "tFoAlignLeft"},          {48, "", "tFoAlignCenter"},
        {49, "", "tFoAlignRight"},       {50, "", "tFoForeColor"},          {51, "", "tFoBackColor"},
        {52, "", "tFoLineStyle"},        {53, "", "tFoLineColor"},          {54, "", "tFoBorder"},
        {55, "", "tFoBullets"},          {56, "", "tFoIndent"},             {57, "", "tFoOutdent"},
        {58, "", "tFoUnderline"},
    };
    return rules;
}

// Null is an ordinary answer: the context rules use 0, 10, 11 and 12, which have no status rule.
const StatusRule* statusRule(int code)
{
    for (const StatusRule& r : statusRules())
        if (r.code == code) return &r;
    return nullptr;
}

// Several entries may share a number, as the three copy entries share 6, so a search by number has
// to go through the whole list. The entries with 0 have no status rule behind them.
const QList<ContextRule>& contextRules()
{
    static const QList<ContextRule> rules{
        {"miCCCopy", 6},       {"miCCCut", 4},      {"miCCDelete", 8},      {"miCCPaste", 5},     {"miCSDelete", 9},
        {"miCSIGroupHF", 12},  {"miCSIPageHF", 11}, {"miCSIReportHF", 10},  {"miCSPaste", 5},     {"miCReCopy", 6},
        {"miCReCut", 4},       {"miCReDelete", 8},  {"miCRePaste", 5},      {"miCReMergeField", 14},
        {"miCSRCopy", 6},      {"miCSRCut", 4},     {"miCSRDelete", 8},     {"miCSRPaste", 5},
        {"miCCProperties", 0}, {"miCSProperties", 0}, {"miCRProperties", 0}, {"miCReProperties", 0}, {"miCSROpen", 0},
    };
    return rules;
}

// Looks for the name as a piece of the list's text, with case: "Line" is found in "Label Line
// Shape". The empty name is ruled out first because any text contains it.
bool inKindList(QStringView list, const QString& typeName)
{
    return !typeName.isEmpty() && list.contains(typeName, Qt::CaseSensitive);
}

const QStringList& styleNames()
{
    static const QStringList names{QStringLiteral("Normal"), QStringLiteral("Heading1"), QStringLiteral("Heading2"),
                                   QStringLiteral("Heading3")};
    return names;
}

// Sizes of one digit carry a leading blank, so an exact search needs " 8", not "8". leadingNumber
// passes over the blank and reads 8.
const QStringList& fontSizes()
{
    static const QStringList sizes{QStringLiteral(" 8"), QStringLiteral(" 9"), QStringLiteral("10"), QStringLiteral("11"),
                                   QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                   QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                   QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
    return sizes;
}

// Tells how a zoom box should show a zoom: a positive one as text, 100 giving " 100%", and -1 and
// -2 as the entries at index 8 and 9. For 0 and other negative numbers the result stays as
// ZoomShown starts out. The number is cut to 16 bits first, so 65535 counts as -1.
ZoomShown zoomShown(int zoom)
{
    // The viewer's zoom is a 16-bit number.
    const qint16 z = qint16(zoom);
    ZoomShown s;
    if (z > 0) {
        s.what = ZoomShown::Text;
        s.text = u' ' + QString::number(z) + u'%';
    } else if (z == -1 || z == -2) {
        s.what = ZoomShown::Entry;
        s.index = z == -1 ? 8 : 9;
    }
    return s;
}

// Reads the number a text starts with and ignores the rest: "12 of 40" gives 12. A text without
// one gives 0, so a caller cannot tell it from a written "0".
double leadingNumber(const QString& text)
{
    // Blanks are passed over, then a sign, digits, a point and its digits,
    // an exponent; the first character that fits none ends the number.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    bool digits = false;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps to 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // At least one digit is needed before or after the point, so "-" and "." end here.
    if (!digits) return 0;
    // The number ends before the exponent unless digits follow the "e": "12e" gives 12, "3e2x"
    // gives 300.
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        const qsizetype expStart = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) ++j;
        if (j > expStart) end = j;
    }
    bool ok = false;
    const double v = text.mid(start, end - start).toDouble(&ok);
    // A number too large for a double, such as "1e999", also gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

// Turns the page number typed in the box, counted from 1, into an index from 0. With 12 pages "12"
// gives 11, while "13" and an empty text give no page; with no pages nothing is accepted.
std::optional<int> pageIndexFromBox(const QString& text, int pageCount)
{
    // Under the default rounding "2.5" and "3.5" both give index 2.
    const double i = std::nearbyint(leadingNumber(text) - 1);  // halves to the even one
    // Tested while still a double, so a huge entry never reaches the conversion to int.
    if (i < 0 || i > pageCount - 1) return std::nullopt;
    return int(i);
}

// Works out which preview buttons can be used. c is tested as an index from 0 among n pages: with
// c = 0 and n = 3 only down and last are on of the four page buttons, and with n = 0 and c = 0 all
// four are off.
PreviewButtons previewButtons(int c, int n, int h, int p)
{
    PreviewButtons b;
    b.first = b.up = c > 0;
    b.down = b.last = c < n - 1;
    // p is tested as a position among h entries: h = 3 and p = 2 allow back but not forward. The
    // test on h matters when there are none, as p = 0 differs from h - 1 = -1 and would switch
    // forward on.
    b.back = p != 0 && h > 0;
    b.forward = p != h - 1 && h > 0;
    b.withPages = n > 0;
    return b;
}

}  // namespace ovik::reports::designer
