/*
 * Holds the designer's whole menu tree as one flat table and answers two questions about it by
 * scanning. Each row names its parent, so the tree exists only through these name references, and
 * the order of rows gives the order of siblings. The small builders at the top turn each row's
 * last part into a MenuCommand, which says what a click runs without running it. The table is
 * built once and shared by reference; both lookups read that same list, so what they report
 * follows from the rows alone.
 */
#include "DesignerCommands.h"

namespace ovik::reports::designer {

namespace {

using C = MenuCommand;
// Used for menu heads and separators alike, so kind None does not tell one from the other:
// miVToolbars opens a submenu and miISep1 is a line, yet both carry it. The "-" caption marks the
// separator, and isSubmenu finds the entries that have children.
constexpr C none{};
// Carries no code and no class, because the handler is found from the entry's name. Renaming an
// entry with this command therefore also changes the handler it asks for: miFNew leads to
// miFNew_Click.
constexpr C own{C::Own};
// Runs whether or not the surface has the focus. The code is not a key to one entry: act(10)
// stands in both miIReportHF and miCSIReportHF.
constexpr C act(int code) { return C{C::Action, code}; }
// Differs from act() in the kind only; the code means the same action. The Edit menu uses it for
// codes 4 to 8, while the entries of the control context menu reach codes 4, 5, 6 and 8 through
// act() and so carry no focus condition.
constexpr C focused(int code) { return C{C::FocusAction, code}; }
// Leaves the code at 0 and stores the bare pointer, not a copy of the text. Pass a string literal
// or something else that lives as long as the table, since the rows are read for the rest of the
// run.
constexpr C arm(const char* className) { return C{C::Pending, 0, className}; }

}  // namespace

// Rules for changing the table: a parent stands above its children, so one pass from top to bottom
// can build the menus. Names must stay unique, because menuEntry stops at the first match;
// captions may repeat, as "&Delete" does. Separators have names too, and a new one needs its own.
// A child's parent text must match the parent's name exactly, case included, or the child hangs
// under nothing. StatusRule and ContextRule also refer to entries by name, so a rename has to be
// carried over to their lists.
const QList<MenuEntry>& menuEntries()
{
    // Built on the first call and kept until the program ends, which is what lets callers hold
    // pointers into it. A row that stops after the command gets flags 0: enabled and not
    // checkable. Flags combine as bits, so miVTStandard has Checkable | Checked, 1 + 2 = 3, and
    // starts ticked, while miVRuler has 1 and starts without a tick. The children of miVToolbars
    // sit between rows of mnuView; miVRuler after them goes back to mnuView simply by naming it as
    // parent.
    static const QList<MenuEntry> entries{
        {"mnuFile", "&File", "", none},
        {"miFNew", "&New", "mnuFile", own},
        {"miFOpen", "&Open...", "mnuFile", own},
        {"miFSave", "&Save", "mnuFile", own},
        {"miFSaveAs", "Save &As...", "mnuFile", own},
        {"miFSaveAsTemplate", "Save &As Template...", "mnuFile", own},
        {"miFExport", "Exp&ort", "mnuFile", own},
        {"miFSep1", "-", "mnuFile", none},
        {"miFPrint", "&Print", "mnuFile", own},
        {"miFPrintPreview", "Print Pre&view", "mnuFile", own},
        {"miFPrinterSetup", "Printer Se&tup...", "mnuFile", own},
        {"miFSep2", "-", "mnuFile", none},
        {"miFReportProperties", "Report P&roperties", "mnuFile", own},
        {"miFSep3", "-", "mnuFile", none},
        {"miFExit", "E&xit", "mnuFile", own},

        {"mnuEdit", "&Edit", "", none},
        {"miEUndo", "&Undo", "mnuEdit", focused(7)},
        {"miESep1", "-", "mnuEdit", none},
        {"miECut", "C&ut", "mnuEdit", focused(4)},
        {"miECopy", "&Copy", "mnuEdit", focused(6)},
        {"miECopyPage", "Copy Pa&ge", "mnuEdit", own},
        {"miEPaste", "&Paste", "mnuEdit", focused(5)},
        {"miESep2", "-", "mnuEdit", none},
        {"miEDelete", "&Delete", "mnuEdit", focused(8)},
        {"miEDeleteSection", "Delete &Section", "mnuEdit", act(9)},
        {"miESep3", "-", "mnuEdit", none},
        {"miEFind", "&Find...", "mnuEdit", own},
        {"miESep4", "-", "mnuEdit", none},
        {"miEReorderGroups", "Re&order Groups...", "mnuEdit", act(13)},
        {"miEProperties", "&Properties...", "mnuEdit", none},
        {"miESep5", "-", "mnuEdit", none},
        {"miEOptions", "&Options...", "mnuEdit", own},

        {"mnuView", "&View", "", none},
        {"miVDesignView", "&Design View", "mnuView", own},
        {"miVPrintPreview", "Print Pre&view", "mnuView", own},
        {"miVSep1", "-", "mnuView", none},
        {"miVPropertiesList", "&Properties List", "mnuView", own, Checkable | Checked},
        {"miVDataSource", "Data So&urce", "mnuView", own},
        {"miVFieldList", "&Field List", "mnuView", own},
        {"miVSortingAndGrouping", "&Sorting and Grouping", "mnuView", own},
        {"miVEditor", "&Code Editor", "mnuView", own},
        {"miVSep2", "-", "mnuView", none},
        {"miVFullScreen", "&Full Screen", "mnuView", own},
        {"miVSep3", "-", "mnuView", none},
        {"miVGrid", "&Grid", "mnuView", own},
        {"miVToolbars", "&Toolbars", "mnuView", none},
        {"miVTStandard", "&Standard", "miVToolbars", own, Checkable | Checked},
        {"miVTFormat", "&Format", "miVToolbars", own, Checkable | Checked},
        {"miVTToolbox", "&Toolbox", "miVToolbars", own, Checkable | Checked},
        {"miVRuler", "R&uler", "mnuView", own, Checkable},
        {"miVTOC", "Ta&ble of Contents", "mnuView", own, Checkable},
        {"miVStatusBar", "&Status Bar", "mnuView", none},

        {"mnuInsert", "&Insert", "", none},
        {"miIReportHF", "&Report Header/Footer", "mnuInsert", act(10)},
        {"miIPageHF", "&Page Header/Footer", "mnuInsert", act(11)},
        {"miIGroupHF", "&Group Header/Footer", "mnuInsert", act(12)},
        {"miISep1", "-", "mnuInsert", none},
        {"miILabel", "&Label", "mnuInsert", arm("DDActiveReports2.Label")},
        {"miITextbox", "&Textbox", "mnuInsert", arm("DDActiveReports2.Field")},
        {"miICheckbox", "&Checkbox", "mnuInsert", arm("DDActiveReports2.Checkbox")},
        {"miIBarcode", "&Barcode", "mnuInsert", arm("DDActiveReports2.BarCode")},
        {"miILine", "&Line", "mnuInsert", arm("DDActiveReports2.Line")},
        {"miIShape", "&Shape", "mnuInsert", arm("DDActiveReports2.Shape")},
        {"miIImage", "&Image", "mnuInsert", arm("DDActiveReports2.Image")},
        {"miIRichtext", "&Rich Text", "mnuInsert", arm("DDActiveReports2.RichEdit")},
        // Frames and OLE objects are never stored: a saved report would lose them.
        {"miIFrame", "&Frame", "mnuInsert", arm("DDActiveReports2.Frame"), Disabled},
        {"miISubreport", "&Subreport", "mnuInsert", arm("DDActiveReports2.Subreport")},
        {"miIPageBreak", "&Page Break", "mnuInsert", arm("DDActiveReports2.PageBreak")},
        {"miIOLEObject", "&OLE Object", "mnuInsert", arm("DDActiveReports2.OLE"), Disabled},
        {"miSep2", "-", "mnuInsert", none},
        {"miICustom", "C&ustom", "mnuInsert", none},
        {"miICalculatedField", "&Calculated Field", "miICustom", own},
        {"miISummaryField", "&Summary Field", "miICustom", none},
        {"miIDateTime", "&Date / Time", "miICustom", none},
        {"miIPageNumbers", "Page &Numbers", "miICustom", own},

        {"mnuFormat", "F&ormat ", "", none},
        {"miFoAlign", "&Align", "mnuFormat", none},
        {"miFoALefts", "&Lefts", "mnuFormat", act(22)},
        {"miFoACenters", "&Centers", "mnuFormat", act(24)},
        {"miFoARights", "&Rights", "mnuFormat", act(23)},
        {"miFoASep1", "-", "mnuFormat", none},
        {"miFoATops", "&Tops", "mnuFormat", act(25)},
        {"miFoAMiddles", "&Middles", "mnuFormat", act(26)},
        {"miFoABottoms", "&Bottoms", "mnuFormat", act(27)},
        {"miFoASep2", "-", "mnuFormat", none},
        {"miFoAToGrid", "to &Grid", "mnuFormat", act(28)},
        {"miFoSize", "&Size", "mnuFormat", none},
        {"miFoSWidth", "Same &Width", "miFoSize", act(30)},
        {"miFoSHeight", "Same &Height", "miFoSize", act(31)},
        {"miFoSBoth", "&Both", "miFoSize", act(32)},
        {"miFoHSpacing", "&Horizontal Spacing", "mnuFormat", none},
        {"miFoHSEqual", "&Equal", "miFoHSpacing", act(36)},
        {"miFoHSIncrease", "&Increase", "miFoHSpacing", act(37)},
        {"miFoHSDecrease", "&Decrease", "miFoHSpacing", act(38)},
        {"miFoVSpacing", "&Vertical Spacing", "mnuFormat", none},
        {"miFoVSEqual", "&Equal", "miFoVSpacing", act(33)},
        {"miFoVSIncrease", "&Increase", "miFoVSpacing", act(34)},
        {"miFoVSDecrease", "&Decrease", "miFoVSpacing", act(35)},
        {"miFoSep1", "-", "mnuFormat", none},
        {"miFoBringToFront", "Bring to &front", "mnuFormat", act(39)},
        {"miFoSendToBack", "Send to &Back", "mnuFormat", act(40)},
        {"miFoSep3", "-", "mnuFormat", none},
        {"miFoLockControls", "&Lock Controls", "mnuFormat", act(41)},

        {"mnuHelp", "&Help", "", none},
        {"miHAbout", "&About", "mnuHelp", own},

        {"mnuContext", "&Context Menu", "", none},
        {"mnuCControl", "Control", "mnuContext", none},
        {"miCCCut", "C&ut", "mnuCControl", act(4)},
        {"miCCCopy", "&Copy", "mnuCControl", act(6)},
        {"miCCPaste", "&Paste", "mnuCControl", act(5)},
        {"miCCDelete", "&Delete", "mnuCControl", act(8)},
        {"miCSep1", "-", "mnuCControl", none},
        {"miCCProperties", "P&roperties", "mnuCControl", own},
        {"mnuCSection", "Section", "mnuContext", none},
        {"miCSPaste", "&Paste", "mnuCSection", act(5)},
        {"miCSInsert", "&Insert", "mnuCSection", none},
        {"miCSIReportHF", "&Report Header/Footer", "miCSInsert", act(10)},
        {"miCSIPageHF", "&Page Header/Footer", "miCSInsert", act(11)},
        {"miCSIGroupHF", "&Group Header/Footer", "miCSInsert", act(12)},
        {"miCSReorderGroups", "&Reorder Groups", "miCSInsert", act(13)},
        {"miCSSep1", "-", "miCSInsert", none},
        {"miCSProperties", "&Properties", "miCSInsert", own},
        {"miCSDelete", "&Delete", "mnuCSection", act(9)},
        {"mnuCReport", "&Report", "mnuContext", none},
        {"miCRProperties", "&Properties", "mnuCReport", own},
        {"mnuCRichEdit", "Rich &Edit", "mnuContext", none},
        {"miCReCut", "C&ut", "mnuCRichEdit", none},
        {"miCReCopy", "&Copy", "mnuCRichEdit", none},
        {"miCRePaste", "&Paste", "mnuCRichEdit", none},
        {"miCReSep1", "-", "mnuCRichEdit", none},
        {"miCReDelete", "&Delete", "mnuCRichEdit", none},
        {"miCReSelectAll", "Select &All", "mnuCRichEdit", none},
        {"miCReSep2", "-", "mnuCRichEdit", none},
        {"miCReMergeField", "Merge &Field", "mnuCRichEdit", none},
        {"miCReProperties", "&Properties", "mnuCRichEdit", none},
        {"mnuCFrameControl", "&Frame Control", "mnuContext", none},
        {"miCFCut", "C&ut", "mnuCFrameControl", none},
        {"miCFCopy", "&Copy", "mnuCFrameControl", none},
        {"miCFPaste", "&Paste", "mnuCFrameControl", none},
        {"miCFDelete", "&Delete", "mnuCFrameControl", none},
        {"miCFSep1", "-", "mnuCFrameControl", none},
        {"miCFVSplit", "Split &Vetically", "mnuCFrameControl", none},
        {"miCFHSplit", "Split &Horizontally", "mnuCFrameControl", none},
        {"miCFSep2", "-", "mnuCFrameControl", none},
        {"miCFPaneProperties", "&Pane Properties...", "mnuCFrameControl", none},
        {"miCFProperties", "&Properties...", "mnuCFrameControl", own},
        {"mnuCSubReport", "&SubReport", "mnuContext", none},
        {"miCSRCut", "&Cut", "mnuCSubReport", act(4)},
        {"miCSRCopy", "&Copy", "mnuCSubReport", act(6)},
        {"miCSRPaste", "&Paste", "mnuCSubReport", act(5)},
        {"miCSRDelete", "&Delete", "mnuCSubReport", act(8)},
        {"miCSRSep1", "-", "mnuCSubReport", none},
        {"miCSROpen", "&Open", "mnuCSubReport", own},
    };
    // Hands out the one shared list, so an entry's address is the same on every call.
    return entries;
}

// Compares names exactly, case included, from the top of the table. The pointer refers to the
// shared row itself: it stays valid while the table lives and must not be deleted.
const MenuEntry* menuEntry(const QString& name)
{
    for (const MenuEntry& e : menuEntries())
        if (name == QLatin1StringView(e.name)) return &e;
    // An unknown name ends here, so callers test for null before reading the row.
    return nullptr;
}

// Looks at the parent column and not at the entry's own row, so the answer changes as soon as the
// first child is added or the last one is removed. For "miICustom" it is true, since
// miICalculatedField names it as parent; for "miVGrid" no row does, and the loop runs to the end.
bool isSubmenu(const QString& name)
{
    for (const MenuEntry& e : menuEntries())
        if (name == QLatin1StringView(e.parent)) return true;
    // Also the answer for a name that is not in the table, so false does not prove that the entry
    // exists.
    return false;
}

}  // namespace ovik::reports::designer
