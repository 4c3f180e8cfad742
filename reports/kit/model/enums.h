#pragma once

// Every enumeration of the report model in one place. Where the reports that
// use the kit pin a value it is kept; the rest are fixed here once, and only
// our own layouts store them.

#include <QtGlobal>

namespace rk {

// What a layout object is: the report, its page settings, a section, or a
// control of one kind. The control kinds come in the order a control's kind
// is tested when its layout is captured (first match wins), then the two
// kinds that are never captured.
enum class Kind : quint8 {
    Report,
    PageSettings,
    Section,
    Barcode,
    Field,
    Image,
    Label,
    Line,
    Shape,
    SubReport,
    CheckBox,
    RichText,
    PageBreak,
    DataControl,
    Frame,
    OLE,
};
inline constexpr bool isControl(Kind k) { return k >= Kind::Barcode; }

// Section type codes.
enum SectionType : int {
    ReportHeader = 0,
    ReportFooter = 1,
    PageHeader = 2,
    PageFooter = 3,
    GroupHeader = 4,
    GroupFooter = 5,
    Detail = 6,
};

// Types of the stored properties.
enum class VType : quint8 { Text, Bool, Int16, Int32, Enum, Color, Single, Double, Currency, Variant };

// How a stored value text is read back. Numeric: the number at the start of
// the text (0 when none); Whole: that number rounded, halves to even; Flag:
// "True"/"False" in any case or a number, else a type mismatch; FlagOrNumber:
// "True"/"False", else the numeric reading (never an error); StrictWhole and
// StrictNumeric: the whole text as a number, else a type mismatch; Text and
// Value: the text as stored. None: the builder does not apply the row.
enum class Reading : quint8 { None, Text, Value, Numeric, Whole, Flag, FlagOrNumber, StrictWhole, StrictNumeric };

// Property-list grouping; None hides the row.
enum class Category : quint8 { None, Appearance, Behavior, Data, Layout, Misc, Summary, Page };

// Every stored name of every kind, once.
#define RK_PROPERTY_NAMES(X) \
    X(DocumentName) X(AllowSplitters) X(ExpressionErrorMessage) X(MaxPages) X(PrintWidth) X(RulerVisible) \
    X(Script) X(ScriptDebuggerEnabled) X(ScriptLanguage) X(ShowParameterUI) X(TOCEnabled) X(TOCVisible) \
    X(ToolbarVisible) X(UserData) \
    X(BottomMargin) X(Collate) X(Duplex) X(Gutter) X(LeftMargin) X(MirrorMargins) X(Orientation) \
    X(PaperBin) X(PaperHeight) X(PaperSize) X(PaperWidth) X(RightMargin) X(TopMargin) \
    X(PrintAtBottom) X(ColumnLayout) X(DataField) X(GrpKeepTogether) X(KeepTogether) X(Repeat) \
    X(UnderlayNext) X(ColumnCount) X(ColumnDirection) X(ColumnSpacing) X(BackColor) X(BackStyle) \
    X(CanGrow) X(CanShrink) X(Height) X(IsRepeating) X(Name) X(Visible) X(NewPage) \
    X(Alignment) X(BarWidth) X(Caption) X(CaptionPosition) X(EnableCheckSum) X(FontName) X(FontBold) \
    X(FontCharset) X(FontItalic) X(FontSize) X(FontStrikethrough) X(FontUnderline) X(FontWeight) \
    X(ForeColor) X(Left) X(Style) X(Tag) X(Top) X(Width) \
    X(BorderBottomColor) X(BorderBottomStyle) X(BorderLeftColor) X(BorderLeftStyle) X(BorderRightColor) \
    X(BorderRightStyle) X(BorderShadow) X(BorderTopColor) X(BorderTopStyle) \
    X(CountNullValues) X(Hyperlink) X(MultiLine) X(OutputFormat) X(SummaryDistinctField) \
    X(SummaryDistinctValue) X(SummaryFunc) X(SummaryGroup) X(SummaryRunning) X(SummaryType) \
    X(VerticalAlignment) X(WordWrap) X(LineColor) X(LineStyle) X(LineWeight) X(PictureAlignment) \
    X(SizeMode) X(X1) X(X2) X(Y1) X(Y2) X(Shape) X(ReportName) X(BulletIndent) X(MaxLength) X(Text) \
    X(TextRTF) X(Value) X(Enabled) X(ClassName) X(ConnectionString) X(Source) X(Picture)

enum class PropId : quint8 {
#define RK_ENUM_ITEM(n) n,
    RK_PROPERTY_NAMES(RK_ENUM_ITEM)
#undef RK_ENUM_ITEM
    Count_
};
inline constexpr int PropCount = int(PropId::Count_);

// Alignment of text: the page-number pair "Page 3 of 7" reads right only with these.
enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
enum VerticalAlignment : int { AlignTop = 0, AlignMiddle = 1, AlignBottom = 2 };
enum BackStyle : int { Transparent = 0, Opaque = 1 };

// Sections.
enum NewPage : int { NewPageNone = 0, NewPageBefore = 1, NewPageAfter = 2, NewPageBeforeAfter = 3 };
enum ColumnDirection : int { DownAcross = 0, AcrossDown = 1 };
enum GrpKeepTogether : int { KeepNone = 0, KeepFirstDetail = 1, KeepAll = 2 };
enum Repeat : int { RepeatNone = 0, RepeatOnPage = 1, RepeatAll = 2, RepeatOnPageIncludeNoDetail = 3 };

// Summaries of a field. SummaryType 4 is the page count; the others are ours.
enum SummaryType : int { SummaryNone = 0, GrandTotal = 1, PageTotal = 2, SubTotal = 3, PageCount = 4 };
enum SummaryRunning : int { RunningNone = 0, RunningGroup = 1, RunningAll = 2 };
// "D…": over distinct values of SummaryDistinctField.
enum SummaryFunc : int {
    FuncSum = 0, FuncAvg = 1, FuncCount = 2, FuncMin = 3, FuncMax = 4, FuncVar = 5, FuncVarP = 6,
    FuncStdDev = 7, FuncStdDevP = 8, FuncDSum = 9, FuncDAvg = 10, FuncDCount = 11, FuncDVar = 12,
    FuncDVarP = 13, FuncDStdDev = 14, FuncDStdDevP = 15,
};

// Bar-code symbologies (a bar code's "Style").
enum BarcodeStyle : int {
    BarcodeNone = 0,
    Code39 = 1,
    Code39Extended = 2,
    Code128A = 3,
    Code128B = 4,
    Code128C = 5,
    Code128Auto = 6,
    Interleaved2of5 = 7,
    EAN8 = 8,
    EAN13 = 9,
    UPCA = 10,
    UPCE = 11,
    Codabar = 12,
    Code93 = 13,
    QRCode = 14,
};
enum CaptionPosition : int { CaptionNone = 0, CaptionAbove = 1, CaptionBelow = 2 };

// Shapes, lines and borders.
enum ShapeType : int { ShapeRectangle = 0, ShapeEllipse = 1, ShapeRoundRect = 2 };
enum LineStyle : int { LineTransparent = 0, LineSolid = 1, LineDash = 2, LineDot = 3, LineDashDot = 4, LineDashDotDot = 5 };
enum BorderStyle : int {
    BorderNone = 0, BorderSolid = 1, BorderDash = 2, BorderDot = 3, BorderDashDot = 4, BorderDashDotDot = 5,
    BorderDouble = 6, BorderThickSolid = 7, BorderThickDash = 8, BorderThickDot = 9, BorderThickDashDot = 10,
    BorderThickDashDotDot = 11, BorderThickDouble = 12,
};

// Pictures.
enum SizeMode : int { SizeClip = 0, SizeStretch = 1, SizeZoom = 2 };
enum PictureAlignment : int {
    PictureTopLeft = 0, PictureTopRight = 1, PictureCenter = 2, PictureBottomLeft = 3, PictureBottomRight = 4,
};

// Page settings. Paper sizes are the Windows paper numbers (QPageSize::id(int
// windowsId) turns one into a Qt size), besides these three.
enum Orientation : int { OrientationDefault = -1, Portrait = 1, Landscape = 2 };
enum PaperSizeCode : int { PaperPrinterDefault = -1, PaperLetter = 1, PaperA4 = 9, PaperUserDefined = 255, PaperCustom = 256 };
enum Collate : int { CollateDefault = -1, CollateOff = 0, CollateOn = 1 };
enum Duplex : int { DuplexDefault = -1, DuplexSimplex = 1, DuplexVertical = 2, DuplexHorizontal = 3 };

// What the designer reports and asks for.
inline constexpr int LayoutChangeDrawn = 7;  // a control was drawn
enum ContextKind : int { ContextSection = 0, ContextControl = 1, ContextReport = 2, ContextRichText = 3 };
enum ZoomMode : int { ZoomPageWidth = -1, ZoomFullPage = -2 };

}  // namespace rk
