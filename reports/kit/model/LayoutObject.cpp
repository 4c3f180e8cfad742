#include "model/LayoutObject.h"

#include "model/Report.h"
#include "model/ValueForms.h"

namespace rk {

namespace {

using P = PropId;

// The values an enumeration takes; false when the property is no enumeration of ours.
bool enumRange(PropId id, int* lo, int* hi)
{
    switch (id) {
    case P::Alignment: case P::VerticalAlignment: case P::CaptionPosition: case P::SizeMode:
    case P::SummaryRunning: case P::GrpKeepTogether: case P::Shape:
        *lo = 0; *hi = 2; return true;
    case P::BackStyle: case P::ColumnDirection: *lo = 0; *hi = 1; return true;
    case P::LineStyle: *lo = LineTransparent; *hi = LineDashDotDot; return true;
    case P::BorderBottomStyle: case P::BorderLeftStyle: case P::BorderRightStyle: case P::BorderTopStyle:
        *lo = BorderNone; *hi = BorderThickDouble; return true;
    case P::PictureAlignment: *lo = PictureTopLeft; *hi = PictureBottomRight; return true;
    case P::SummaryType: *lo = SummaryNone; *hi = PageCount; return true;
    case P::SummaryFunc: *lo = FuncSum; *hi = FuncDStdDevP; return true;
    case P::Repeat: case P::NewPage: *lo = 0; *hi = 3; return true;
    case P::Collate: *lo = -1; *hi = 1; return true;
    case P::Duplex: *lo = -1; *hi = 3; return true;
    case P::Orientation: *lo = -1; *hi = 2; return true;
    default: return false;
    }
}

bool notNegative(PropId id)
{
    switch (id) {
    case P::Width: case P::Height: case P::ColumnSpacing: case P::PaperWidth: case P::PaperHeight:
    case P::BottomMargin: case P::LeftMargin: case P::RightMargin: case P::TopMargin: case P::Gutter:
    case P::PrintWidth: case P::LineWeight: case P::BarWidth: case P::MaxLength: case P::MaxPages:
    case P::BulletIndent:
        return true;
    default:
        return false;
    }
}

void checkRange(const PropDef& d, const QVariant& v)
{
    const auto refuse = [&] {
        throw KitError::of(err::InvalidPropertyValue,
                           QStringLiteral("%1 = %2").arg(QLatin1StringView(d.name), ValueForms::write(d.type, v)));
    };
    int lo = 0, hi = 0;
    if (d.type == VType::Enum && enumRange(d.id, &lo, &hi)) {
        const int i = v.toInt();
        if (i < lo || i > hi || (d.id == P::Orientation && i == 0) || (d.id == P::Duplex && i == 0)) refuse();
    }
    if (d.id == P::Style && d.type == VType::Enum && (v.toInt() < BarcodeNone || v.toInt() > QRCode)) refuse();
    if (notNegative(d.id) && v.toDouble() < 0) refuse();
    if (d.id == P::ColumnCount && v.toInt() < 1) refuse();
    if (d.id == P::FontSize && (v.toDouble() <= 0 || v.toDouble() > 2048)) refuse();
}

}  // namespace

LayoutObject::LayoutObject(Kind kind, const PropertySchema& schema) : kind_(kind), schema_(&schema)
{
    values_.reserve(size_t(schema.count()));
    for (const auto& r : schema.rows()) values_.push_back(r.defaultValue);
}

LayoutObject::~LayoutObject() = default;

const PropDef& LayoutObject::def(QStringView storedName) const
{
    if (const PropDef* d = schema_->find(storedName)) return *d;
    throw KitError::of(err::InvalidPropertyValue,
                       QStringLiteral("%1 has no property \"%2\"").arg(typeName(), storedName.toString()));
}

const PropDef& LayoutObject::def(PropId id) const
{
    if (const PropDef* d = schema_->find(id)) return *d;
    return def(QString::fromLatin1(propertyName(id)));
}

QVariant LayoutObject::get(QStringView storedName) const { return valueOf(def(storedName)); }
void LayoutObject::set(QStringView storedName, const QVariant& value) { assign(def(storedName), value); }
QVariant LayoutObject::value(PropId id) const { return valueOf(def(id)); }
void LayoutObject::setValue(PropId id, const QVariant& value) { assign(def(id), value); }

QString LayoutObject::storedText(QStringView storedName) const
{
    const PropDef& d = def(storedName);
    return ValueForms::write(d.type, valueOf(d));
}

QString LayoutObject::name() const
{
    const int i = schema_->indexOf(PropId::Name);
    return i < 0 ? QString() : values_[size_t(i)].toString();
}

QVariant LayoutObject::valueOf(const PropDef& d) const
{
    switch (d.store) {
    case PropStore::Outside: return outside(d);
    case PropStore::Derived:
        if (d.id == P::ClassName) return styleClass(value(P::Style).toString());
        if (d.id == P::IsRepeating) {
            const int i = schema_->indexOf(P::Repeat);
            return i >= 0 && values_[size_t(i)].toInt() != RepeatNone;
        }
        return QVariant();
    case PropStore::Bag: break;
    }
    return values_[size_t(schema_->indexOf(d.id))];
}

void LayoutObject::assign(const PropDef& d, const QVariant& value)
{
    if (d.store == PropStore::Outside) {
        setOutside(d, value);
        return;
    }
    if (d.store == PropStore::Derived) {
        if (d.id == P::ClassName) {
            const QString cls = ValueForms::coerce(VType::Text, value).toString();
            setValue(P::Style, withStyleClass(this->value(P::Style).toString(), cls));
            return;
        }
        throw KitError::of(err::InvalidPropertyValue, QStringLiteral("%1 is read-only").arg(QLatin1StringView(d.name)));
    }
    QVariant v = ValueForms::coerce(d.type, value);
    checkRange(d, v);
    // A custom paper size set reads back as a user-defined one.
    if (d.id == P::PaperSize && v.toInt() == PaperCustom) v = QVariant::fromValue(qint16(PaperUserDefined));
    QVariant& slot = values_[size_t(schema_->indexOf(d.id))];
    if (slot == v && slot.metaType() == v.metaType()) return;
    if (d.id == P::Name) report()->claimName(v.toString(), slot.toString());
    slot = v;
    notify(LayoutChange::Property, d.id);
}

QVariant LayoutObject::outside(const PropDef&) const { return QVariant(); }

void LayoutObject::setOutside(const PropDef& d, const QVariant&)
{
    throw KitError::of(err::InvalidPropertyValue, QLatin1StringView(d.name));
}

void LayoutObject::notify(LayoutChange::What what, PropId property, int index)
{
    if (Report* r = report()) r->changed(LayoutChange{what, this, property, index});
}

// Style texts are "name: value" entries joined by ";"; the style box's name is the "class" entry.
QString styleClass(const QString& style)
{
    for (const QString& entry : style.split(QLatin1Char(';'))) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon > 0 && entry.left(colon).trimmed().compare(QLatin1String("class"), Qt::CaseInsensitive) == 0)
            return entry.mid(colon + 1).trimmed();
    }
    return QStringLiteral("Normal");
}

QString withStyleClass(const QString& style, const QString& className)
{
    QStringList kept;
    for (const QString& entry : style.split(QLatin1Char(';'))) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (entry.trimmed().isEmpty()) continue;
        if (colon > 0 && entry.left(colon).trimmed().compare(QLatin1String("class"), Qt::CaseInsensitive) == 0) continue;
        kept << entry.trimmed();
    }
    kept << QStringLiteral("class: ") + className.trimmed();
    return kept.join(QStringLiteral("; "));
}

}  // namespace rk
