#include "model/PropertySchema.h"

#include <algorithm>
#include <memory>

namespace rk {

namespace {

const char* const kNames[] = {
#define RK_NAME_ITEM(n) #n,
    RK_PROPERTY_NAMES(RK_NAME_ITEM)
#undef RK_NAME_ITEM
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == PropCount);

using P = PropId;

VType typeOf(PropId id)
{
    switch (id) {
    case P::AllowSplitters: case P::RulerVisible: case P::ScriptDebuggerEnabled: case P::ShowParameterUI:
    case P::TOCEnabled: case P::TOCVisible: case P::ToolbarVisible: case P::MirrorMargins:
    case P::PrintAtBottom: case P::ColumnLayout: case P::KeepTogether: case P::UnderlayNext:
    case P::CanGrow: case P::CanShrink: case P::IsRepeating: case P::Visible: case P::EnableCheckSum:
    case P::FontBold: case P::FontItalic: case P::FontStrikethrough: case P::FontUnderline:
    case P::BorderShadow: case P::CountNullValues: case P::MultiLine: case P::WordWrap: case P::Value:
    case P::Enabled:
        return VType::Bool;
    case P::MaxPages: case P::Collate: case P::Duplex: case P::Orientation: case P::ColumnCount:
    case P::BulletIndent: case P::MaxLength:
        return VType::Int32;
    case P::PaperBin: case P::PaperSize: case P::BarWidth: case P::FontCharset: case P::FontWeight:
    case P::LineWeight:
        return VType::Int16;
    case P::GrpKeepTogether: case P::Repeat: case P::ColumnDirection: case P::BackStyle: case P::NewPage:
    case P::Alignment: case P::CaptionPosition: case P::BorderBottomStyle: case P::BorderLeftStyle:
    case P::BorderRightStyle: case P::BorderTopStyle: case P::SummaryFunc: case P::SummaryRunning:
    case P::SummaryType: case P::VerticalAlignment: case P::LineStyle: case P::PictureAlignment:
    case P::SizeMode: case P::Shape:
        return VType::Enum;
    case P::BackColor: case P::ForeColor: case P::BorderBottomColor: case P::BorderLeftColor:
    case P::BorderRightColor: case P::BorderTopColor: case P::LineColor:
        return VType::Color;
    case P::PrintWidth: case P::BottomMargin: case P::Gutter: case P::LeftMargin: case P::PaperHeight:
    case P::PaperWidth: case P::RightMargin: case P::TopMargin: case P::ColumnSpacing: case P::Height:
    case P::Left: case P::Top: case P::Width: case P::X1: case P::X2: case P::Y1: case P::Y2:
        return VType::Single;
    case P::FontSize:
        return VType::Currency;
    case P::Tag: case P::Picture:
        return VType::Variant;
    default:
        return VType::Text;
    }
}

Reading readingOf(VType t)
{
    switch (t) {
    case VType::Text: case VType::Variant: return Reading::Text;
    case VType::Bool: return Reading::Flag;
    case VType::Int16: case VType::Int32: case VType::Enum: case VType::Color: return Reading::Whole;
    default: return Reading::Numeric;
    }
}

Category categoryOf(PropId id)
{
    switch (id) {
    case P::UserData: case P::IsRepeating:
        return Category::None;
    case P::Left: case P::Top: case P::Width: case P::Height: case P::X1: case P::X2: case P::Y1: case P::Y2:
    case P::PrintWidth: case P::ColumnCount: case P::ColumnDirection: case P::ColumnSpacing: case P::ColumnLayout:
        return Category::Layout;
    case P::BackColor: case P::BackStyle: case P::ForeColor: case P::LineColor: case P::LineStyle:
    case P::LineWeight: case P::FontName: case P::FontBold: case P::FontCharset: case P::FontItalic:
    case P::FontSize: case P::FontStrikethrough: case P::FontUnderline: case P::FontWeight:
    case P::BorderBottomColor: case P::BorderBottomStyle: case P::BorderLeftColor: case P::BorderLeftStyle:
    case P::BorderRightColor: case P::BorderRightStyle: case P::BorderShadow: case P::BorderTopColor:
    case P::BorderTopStyle: case P::Alignment: case P::VerticalAlignment: case P::ClassName: case P::Style:
    case P::Shape: case P::PictureAlignment: case P::SizeMode: case P::BarWidth: case P::CaptionPosition:
        return Category::Appearance;
    case P::Visible: case P::CanGrow: case P::CanShrink: case P::KeepTogether: case P::GrpKeepTogether:
    case P::NewPage: case P::Repeat: case P::UnderlayNext: case P::PrintAtBottom: case P::MultiLine:
    case P::WordWrap: case P::Enabled: case P::MaxLength: case P::EnableCheckSum: case P::BulletIndent:
    case P::AllowSplitters: case P::RulerVisible: case P::ShowParameterUI: case P::TOCEnabled:
    case P::TOCVisible: case P::ToolbarVisible: case P::MaxPages:
        return Category::Behavior;
    case P::DataField: case P::OutputFormat: case P::Text: case P::TextRTF: case P::Value: case P::Caption:
    case P::ConnectionString: case P::Source: case P::Hyperlink: case P::ReportName: case P::Picture:
        return Category::Data;
    case P::SummaryDistinctField: case P::SummaryDistinctValue: case P::SummaryFunc: case P::SummaryGroup:
    case P::SummaryRunning: case P::SummaryType: case P::CountNullValues:
        return Category::Summary;
    case P::BottomMargin: case P::Collate: case P::Duplex: case P::Gutter: case P::LeftMargin:
    case P::MirrorMargins: case P::Orientation: case P::PaperBin: case P::PaperHeight: case P::PaperSize:
    case P::PaperWidth: case P::RightMargin: case P::TopMargin:
        return Category::Page;
    default:
        return Category::Misc;
    }
}

// A new object's value. Controls: font "Arial" 10, transparent, black on
// white, borders none, lines solid black.
QVariant defaultOf(Kind kind, int sectionType, PropId id)
{
    const auto f = [](float v) { return QVariant::fromValue(v); };
    switch (id) {
    // report
    case P::ScriptLanguage: return QStringLiteral("VBScript");
    case P::ShowParameterUI: case P::ToolbarVisible: case P::TOCEnabled: return true;
    case P::MaxPages: return qint32(0);
    case P::PrintWidth: return f(9360);
    // page settings
    case P::BottomMargin: case P::LeftMargin: case P::RightMargin: case P::TopMargin: return f(1440);
    case P::Collate: return qint32(CollateDefault);
    case P::Duplex: return qint32(DuplexDefault);
    case P::Orientation: return qint32(OrientationDefault);
    case P::PaperSize: return QVariant::fromValue(qint16(PaperPrinterDefault));
    case P::PaperBin: return QVariant::fromValue(qint16(7));
    case P::Gutter: case P::PaperHeight: case P::PaperWidth: return f(0);
    // sections and controls
    case P::BackColor: return qint32(16777215);
    case P::ForeColor: case P::LineColor: case P::BorderBottomColor: case P::BorderLeftColor:
    case P::BorderRightColor: case P::BorderTopColor: return qint32(0);
    case P::Visible: case P::ColumnLayout: case P::WordWrap: case P::Enabled: return true;
    case P::CanGrow: return kind == Kind::Section || kind == Kind::SubReport || kind == Kind::RichText;
    case P::MultiLine: return kind == Kind::RichText;
    case P::ColumnCount: return qint32(1);
    case P::Height:
        if (kind == Kind::Section) return f(sectionType == Detail ? 1440 : 360);
        switch (kind) {
        case Kind::Image: case Kind::OLE: case Kind::SubReport: case Kind::Frame: return f(1440);
        case Kind::Shape: case Kind::Barcode: case Kind::RichText: return f(720);
        default: return f(360);
        }
    case P::Width:
        switch (kind) {
        case Kind::SubReport: return f(4320);
        case Kind::Barcode: case Kind::RichText: case Kind::Frame: return f(2880);
        case Kind::DataControl: return f(360);
        default: return f(1440);
        }
    case P::Left: case P::Top: case P::X1: case P::Y1: case P::Y2: case P::ColumnSpacing: return f(0);
    case P::X2: return f(1440);
    case P::FontName: return QStringLiteral("Arial");
    case P::FontSize: return 10.0;
    case P::FontWeight: return QVariant::fromValue(qint16(400));
    case P::FontCharset: return QVariant::fromValue(qint16(0));
    case P::LineStyle: return qint32(kind == Kind::Image ? LineTransparent : LineSolid);
    case P::LineWeight: return QVariant::fromValue(qint16(1));
    case P::BarWidth: return QVariant::fromValue(qint16(1));
    case P::PictureAlignment: return qint32(PictureCenter);
    case P::Style:
        if (kind == Kind::Barcode) return qint32(Code39);
        return QString();
    case P::Tag: case P::Picture: return QVariant();
    default:
        break;
    }
    switch (typeOf(id)) {
    case VType::Bool: return false;
    case VType::Int16: return QVariant::fromValue(qint16(0));
    case VType::Int32: case VType::Enum: case VType::Color: return qint32(0);
    case VType::Single: return f(0);
    case VType::Double: case VType::Currency: return 0.0;
    case VType::Variant: return QVariant();
    default: return QString();
    }
}

// Builds one kind's table in the capture's order.
class Table {
public:
    Table(Kind k, int st = -1) : kind_(k), st_(st) {}
    Table& cg(PropId id) { return add(id, true, true); }  // captured and grabbed
    Table& c(PropId id) { return add(id, true, false); }  // captured only (a grab leaves "FontName" out)
    Table& g(PropId id) { return add(id, false, true); }  // grabbed only
    Table& x(PropId id) { return add(id, false, false); } // read by name, never stored
    Table& build(Reading r) { rows_.back().build = r; rows_.back().templ = r; return *this; }
    Table& templ(Reading r) { rows_.back().templ = r; return *this; }
    Table& notBuilt() { rows_.back().build = Reading::None; rows_.back().templ = Reading::None; return *this; }
    Table& type(VType t, const QVariant& def)
    {
        rows_.back().type = t;
        rows_.back().defaultValue = def;
        rows_.back().build = rows_.back().templ = readingOf(t);
        return *this;
    }
    Table& store(PropStore s) { rows_.back().store = s; return *this; }

    // Border rows in their stored order.
    Table& border()
    {
        for (PropId id : {P::BorderBottomColor, P::BorderBottomStyle, P::BorderLeftColor, P::BorderLeftStyle,
                          P::BorderRightColor, P::BorderRightStyle, P::BorderShadow, P::BorderTopColor,
                          P::BorderTopStyle})
            cg(id);
        return *this;
    }
    // Font rows: Name, Bold, Charset, Italic, Size, Strikethrough, Underline,
    // Weight. The grab stores no font name and the template builders apply none.
    Table& font()
    {
        c(P::FontName).templ(Reading::None);
        for (PropId id : {P::FontBold, P::FontCharset, P::FontItalic, P::FontSize, P::FontStrikethrough,
                          P::FontUnderline, P::FontWeight})
            cg(id);
        return *this;
    }
    // The template builder of shapes, sub-reports, rich text, check boxes and
    // page breaks gives the tag the stored value as it is.
    Table& tagAsValue()
    {
        for (auto& r : rows_)
            if (r.id == P::Tag) r.templ = Reading::Value;
        return *this;
    }
    std::vector<PropDef> take() { return std::move(rows_); }

private:
    Table& add(PropId id, bool captured, bool grabbed)
    {
        PropDef d{kNames[int(id)], id, typeOf(id), 0, 0, Reading::None, Reading::None, categoryOf(id),
                  PropStore::Bag, defaultOf(kind_, st_, id)};
        if (captured) d.captureOrder = ++cap_;
        if (grabbed) d.grabOrder = ++grab_;
        d.build = d.templ = readingOf(d.type);
        rows_.push_back(std::move(d));
        return *this;
    }
    Kind kind_;
    int st_;
    std::vector<PropDef> rows_;
    quint8 cap_ = 0, grab_ = 0;
};

std::vector<PropDef> reportRows()
{
    Table t(Kind::Report);
    for (PropId id : {P::DocumentName, P::AllowSplitters, P::ExpressionErrorMessage, P::MaxPages, P::PrintWidth,
                      P::RulerVisible, P::Script, P::ScriptDebuggerEnabled, P::ScriptLanguage, P::ShowParameterUI,
                      P::TOCEnabled, P::TOCVisible, P::ToolbarVisible})
        t.c(id);  // the grab writes no report rows
    t.x(P::UserData);
    return t.take();
}

std::vector<PropDef> pageSettingsRows()
{
    Table t(Kind::PageSettings);
    for (PropId id : {P::BottomMargin, P::Collate, P::Duplex, P::Gutter, P::LeftMargin, P::MirrorMargins,
                      P::Orientation, P::PaperBin, P::PaperHeight, P::PaperSize, P::PaperWidth, P::RightMargin,
                      P::TopMargin})
        t.cg(id);
    return t.take();
}

// Sections: the kind's own rows, then the eight common ones. The builders
// read numbers with the numeric reading, flags as flags ("ColumnLayout"
// too: it is a flag, and the numeric reading would lose it), texts as text.
std::vector<PropDef> sectionRows(int st)
{
    Table t(Kind::Section, st);
    const auto own = [&](PropId id) {
        t.cg(id);
        if (typeOf(id) != VType::Bool && typeOf(id) != VType::Text) t.build(Reading::Numeric);
    };
    switch (st) {
    case ReportFooter: own(P::PrintAtBottom); break;
    case GroupHeader:
        for (PropId id : {P::ColumnLayout, P::DataField, P::GrpKeepTogether, P::KeepTogether, P::Repeat, P::UnderlayNext})
            own(id);
        break;
    case GroupFooter:
        for (PropId id : {P::KeepTogether, P::PrintAtBottom, P::ColumnLayout}) own(id);
        break;
    case Detail:
        for (PropId id : {P::ColumnCount, P::ColumnDirection, P::ColumnSpacing, P::KeepTogether}) own(id);
        break;
    default: break;
    }
    for (PropId id : {P::BackColor, P::BackStyle, P::CanGrow, P::CanShrink, P::Height, P::IsRepeating, P::Name, P::Visible}) {
        own(id);
        if (id == P::IsRepeating) t.notBuilt().store(PropStore::Derived);
    }
    if (st != PageHeader && st != PageFooter) t.x(P::NewPage).notBuilt();
    return t.take();
}

std::vector<PropDef> controlRows(Kind k)
{
    Table t(k);
    switch (k) {
    case Kind::Barcode:
        t.cg(P::Alignment).cg(P::BackColor).cg(P::BarWidth).cg(P::Caption).cg(P::CaptionPosition).cg(P::DataField)
            .cg(P::EnableCheckSum).font().cg(P::ForeColor).cg(P::Height).cg(P::Left).cg(P::Name)
            .cg(P::Style).type(VType::Enum, qint32(Code39)).build(Reading::StrictWhole)
            .cg(P::Tag).cg(P::Top).cg(P::Visible).cg(P::Width);
        break;
    case Kind::Field:
        t.cg(P::Alignment).cg(P::BackColor).cg(P::BackStyle).border().cg(P::CanGrow).cg(P::CanShrink)
            .cg(P::CountNullValues).cg(P::DataField).font().cg(P::ForeColor).cg(P::Height).cg(P::Hyperlink)
            .cg(P::Left).cg(P::MultiLine).cg(P::Name).cg(P::OutputFormat).g(P::Style).cg(P::SummaryDistinctField)
            .cg(P::SummaryFunc).cg(P::SummaryGroup).cg(P::SummaryRunning).cg(P::SummaryType).g(P::Tag).cg(P::Top)
            .cg(P::VerticalAlignment).cg(P::Visible).cg(P::Width).cg(P::WordWrap)
            .x(P::SummaryDistinctValue).x(P::Text).notBuilt().x(P::ClassName).notBuilt().store(PropStore::Derived);
        break;
    case Kind::Image:
        t.cg(P::BackColor).cg(P::BackStyle).border().cg(P::DataField).cg(P::ForeColor).cg(P::Height)
            .cg(P::Hyperlink).cg(P::Left).cg(P::LineColor).cg(P::LineStyle).cg(P::LineWeight).cg(P::Name)
            .cg(P::PictureAlignment).cg(P::SizeMode).cg(P::Tag).cg(P::Top).cg(P::Visible).cg(P::Width)
            .x(P::Picture).notBuilt().store(PropStore::Outside);
        break;
    case Kind::Label:
        t.cg(P::Alignment).cg(P::BackColor).cg(P::BackStyle).border().cg(P::Caption).font().cg(P::ForeColor)
            .cg(P::Height).cg(P::Hyperlink).cg(P::Left).cg(P::MultiLine).cg(P::Name).cg(P::Style).cg(P::Tag)
            .cg(P::Top).cg(P::VerticalAlignment).cg(P::Visible).cg(P::Width).cg(P::WordWrap)
            .x(P::ClassName).notBuilt().store(PropStore::Derived);
        break;
    case Kind::Line:
        t.border().cg(P::LineColor).cg(P::LineStyle).cg(P::LineWeight).cg(P::Name).cg(P::Tag).cg(P::Visible)
            .cg(P::X1).cg(P::X2).cg(P::Y1).cg(P::Y2);
        break;
    case Kind::Shape:
        t.cg(P::BackColor).cg(P::BackStyle).border().cg(P::Height).cg(P::Left).cg(P::LineColor).cg(P::LineStyle)
            .cg(P::LineWeight).cg(P::Name).cg(P::Shape).build(Reading::StrictWhole).cg(P::Tag)
            .cg(P::Top).build(Reading::StrictNumeric).cg(P::Visible).cg(P::Width).tagAsValue();
        break;
    case Kind::SubReport:
        t.border().cg(P::CanGrow).cg(P::CanShrink).cg(P::DataField).cg(P::Height).cg(P::Left).cg(P::Name)
            .cg(P::ReportName).cg(P::Tag).cg(P::Top).cg(P::Visible).cg(P::Width).tagAsValue();
        break;
    case Kind::CheckBox:
        t.cg(P::Alignment).cg(P::BackColor).cg(P::BackStyle).border().cg(P::Caption).cg(P::DataField).font()
            .cg(P::ForeColor).cg(P::Height).cg(P::Left).cg(P::Name).cg(P::Style).cg(P::Tag).cg(P::Top)
            .cg(P::Value).cg(P::Visible).cg(P::Width).tagAsValue()
            .x(P::ClassName).notBuilt().store(PropStore::Derived);
        break;
    case Kind::RichText:
        t.cg(P::BackColor).cg(P::BackStyle).border().cg(P::BulletIndent).cg(P::CanGrow).cg(P::CanShrink)
            .cg(P::DataField).font().cg(P::Height).cg(P::Left).cg(P::MaxLength).cg(P::MultiLine).cg(P::Name)
            .cg(P::Tag).cg(P::Text).store(PropStore::Outside).cg(P::TextRTF).store(PropStore::Outside)
            .cg(P::Top).cg(P::Visible).cg(P::Width).tagAsValue();
        break;
    case Kind::PageBreak:
        // "Enabled": "True"/"False" or a number, for both builders.
        t.cg(P::Enabled).build(Reading::FlagOrNumber).cg(P::Name).cg(P::Tag).cg(P::Top).tagAsValue();
        break;
    case Kind::DataControl:
        t.x(P::ConnectionString).notBuilt().x(P::Source).x(P::Name).notBuilt().x(P::Left).notBuilt()
            .x(P::Top).notBuilt().x(P::Width).notBuilt().x(P::Height).notBuilt().x(P::Tag).notBuilt();
        break;
    case Kind::Frame:
    case Kind::OLE: {
        t.x(P::BackColor).x(P::BackStyle);
        for (PropId id : {P::BorderBottomColor, P::BorderBottomStyle, P::BorderLeftColor, P::BorderLeftStyle,
                          P::BorderRightColor, P::BorderRightStyle, P::BorderShadow, P::BorderTopColor,
                          P::BorderTopStyle, P::Height, P::Left})
            t.x(id);
        if (k == Kind::Frame) t.x(P::LineColor).x(P::LineStyle).x(P::LineWeight);
        t.x(P::Name).x(P::Tag).x(P::Top).x(P::Visible).x(P::Width);
        auto rows = t.take();
        for (auto& r : rows) r.build = r.templ = Reading::None;  // never stored
        return rows;
    }
    default:
        break;
    }
    return t.take();
}

struct Registry {
    std::vector<std::unique_ptr<PropertySchema>> kinds;     // by Kind
    std::vector<std::unique_ptr<PropertySchema>> sections;  // by type code
    Registry()
    {
        for (int k = 0; k <= int(Kind::OLE); ++k) {
            const Kind kind = Kind(k);
            std::vector<PropDef> rows;
            if (kind == Kind::Report) rows = reportRows();
            else if (kind == Kind::PageSettings) rows = pageSettingsRows();
            else if (kind == Kind::Section) rows = sectionRows(Detail);
            else rows = controlRows(kind);
            kinds.push_back(std::make_unique<PropertySchema>(kind, kind == Kind::Section ? int(Detail) : -1, std::move(rows)));
        }
        for (int st = ReportHeader; st <= Detail; ++st)
            sections.push_back(std::make_unique<PropertySchema>(Kind::Section, st, sectionRows(st)));
    }
};

const Registry& registry()
{
    static const Registry r;
    return r;
}

struct KindNames {
    Kind kind;
    const char* cls;     // class name after "DDActiveReports2."
    const char* type;    // run-time type name
    const char* stored;  // kind text of a layout row
};
const KindNames kKindNames[] = {
    {Kind::Report, "ActiveReport", "ActiveReport", "Report"},
    {Kind::PageSettings, "PageSettings", "PageSettings", "PageSettings"},
    {Kind::Section, "Section", "Section", ""},
    {Kind::Barcode, "Barcode", "Barcode", "Barcode"},
    {Kind::Field, "Field", "Field", "Field"},
    {Kind::Image, "Image", "Image", "Image"},
    {Kind::Label, "Label", "Label", "Label"},
    {Kind::Line, "Line", "Line", "Line"},
    {Kind::Shape, "Shape", "Shape", "Shape"},
    {Kind::SubReport, "SubReport", "SubReport", "SubReport"},
    {Kind::CheckBox, "Checkbox", "Checkbox", "CheckBox"},
    {Kind::RichText, "RichEdit", "RichEdit", "RichText"},
    {Kind::PageBreak, "PageBreak", "PageBreak", "PageBreak"},
    {Kind::DataControl, "DataControl", "DataControl", "DataControl"},
    {Kind::Frame, "Frame", "Frame", ""},
    {Kind::OLE, "OLE", "OLE", ""},
};
constexpr QLatin1StringView kClassPrefix("DDActiveReports2.");

}  // namespace

bool PropDef::isFont() const { return qstrncmp(name, "Font", 4) == 0; }
bool PropDef::isBorder() const { return qstrncmp(name, "Border", 6) == 0; }

PropertySchema::PropertySchema(Kind kind, int sectionType, std::vector<PropDef> rows)
    : kind_(kind), sectionType_(sectionType), rows_(std::move(rows))
{
    index_.fill(-1);
    names_.reserve(rows_.size());
    for (const auto& r : rows_) names_.push_back(QString::fromLatin1(r.name));
    for (size_t i = 0; i < rows_.size(); ++i) {
        byName_.insert(QStringView(names_[i]), int(i));
        index_[size_t(rows_[i].id)] = qint16(i);
    }
}

const PropertySchema& PropertySchema::forKind(Kind kind) { return *registry().kinds[size_t(kind)]; }

const PropertySchema& PropertySchema::forSection(int sectionType)
{
    if (sectionType < ReportHeader || sectionType > Detail) sectionType = Detail;
    return *registry().sections[size_t(sectionType)];
}

const PropDef* PropertySchema::find(QStringView storedName) const
{
    const auto it = byName_.constFind(storedName);
    return it == byName_.cend() ? nullptr : &rows_[size_t(*it)];
}

std::vector<const PropDef*> PropertySchema::captureRows() const
{
    std::vector<const PropDef*> out;
    for (const auto& r : rows_)
        if (r.captureOrder) out.push_back(&r);
    std::sort(out.begin(), out.end(), [](auto a, auto b) { return a->captureOrder < b->captureOrder; });
    return out;
}

std::vector<const PropDef*> PropertySchema::grabRows() const
{
    std::vector<const PropDef*> out;
    for (const auto& r : rows_)
        if (r.grabOrder) out.push_back(&r);
    std::sort(out.begin(), out.end(), [](auto a, auto b) { return a->grabOrder < b->grabOrder; });
    return out;
}

const char* propertyName(PropId id) { return kNames[int(id)]; }

bool kindOfClass(QStringView cls, Kind* kind)
{
    if (!cls.startsWith(kClassPrefix, Qt::CaseInsensitive)) return false;
    const QStringView rest = cls.mid(kClassPrefix.size());
    for (const auto& k : kKindNames) {
        if (!isControl(k.kind) && k.kind != Kind::Report) continue;
        if (rest.compare(QLatin1StringView(k.cls), Qt::CaseInsensitive) == 0) {
            if (k.kind == Kind::Report) return false;  // a report is no control
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

QString className(Kind kind) { return kClassPrefix + QLatin1StringView(kKindNames[int(kind)].cls); }
QString typeName(Kind kind) { return QString::fromLatin1(kKindNames[int(kind)].type); }
QString storedKindName(Kind kind) { return QString::fromLatin1(kKindNames[int(kind)].stored); }

bool kindOfStoredName(QStringView stored, Kind* kind)
{
    const QStringView s = stored.trimmed();
    for (const auto& k : kKindNames) {
        if (!isControl(k.kind) || !*k.stored) continue;
        if (s.compare(QLatin1StringView(k.stored), Qt::CaseInsensitive) == 0) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

QString sectionKindName(int st)
{
    static const char* const names[] = {"ReportHeader", "ReportFooter", "PageHeader", "PageFooter",
                                        "GroupHeader", "GroupFooter", "Detail"};
    return st >= 0 && st <= Detail ? QString::fromLatin1(names[st]) : QString();
}

}  // namespace rk
