/*
 * Keeps what a control holds beside its property bag: picture, rich content, sub-report and link.
 * Access by property reaches the picture and the rich content through outside() and setOutside(),
 * which go to the same setters as the typed calls, so checks and change notices are the same
 * either way. Font and border have no storage here; they are put together from single properties
 * and taken apart again.
 */
#include "model/Control.h"

#include "model/Report.h"
#include "model/Section.h"
#include "model/ValueForms.h"

#include <QBuffer>
#include <QImageReader>

namespace rk {

using P = PropId;

Control::Control(Kind kind, Section* section) : LayoutObject(kind, PropertySchema::forKind(kind)), section_(section) {}

Control::~Control() = default;

void Control::copyContent(const Control& other)
{
    copyBag(other);
    picture_ = other.picture_;
    rich_ = other.rich_;
    linkId_ = other.linkId_;
    if (other.sub_) {
        sub_ = other.sub_->clone();
        // The copy has to name this control as its host, just as setSubReport() arranges for a
        // report it is given.
        sub_->host_ = this;
    }
}

Report* Control::report() const { return section_ ? section_->report() : nullptr; }

void Control::setSubReport(std::unique_ptr<Report> report)
{
    // The old report is detached before the next line destroys it. A null report just removes the
    // present one.
    if (sub_) sub_->host_ = nullptr;
    sub_ = std::move(report);
    if (sub_) {
        sub_->host_ = this;
        // A report that becomes a sub-report gives up the document it had of its own.
        sub_->document_.reset();
    }
    notify(LayoutChange::Content);
}

// Hands ownership to the caller, with the link back to this control cleared. Gives null when there
// was no sub-report; the notice goes out even then.
std::unique_ptr<Report> Control::takeSubReport()
{
    if (sub_) sub_->host_ = nullptr;
    auto r = std::move(sub_);
    notify(LayoutChange::Content);
    return r;
}

void Control::setLinkId(std::optional<qint32> id)
{
    if (linkId_ == id) return;
    linkId_ = id;
    notify(LayoutChange::Content);
}

void Control::setPicture(const QByteArray& bytes)
{
    // The check comes before the assignment, so refused bytes leave the old picture in place.
    // Empty bytes skip it and clear the picture.
    if (!bytes.isEmpty()) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (!reader.canRead()) throw KitError::of(err::InvalidPropertyValue, QStringLiteral("not a picture"));
    }
    picture_ = bytes;
    notify(LayoutChange::Content, P::Picture);
}

void Control::setRichContent(const RichContent& content)
{
    if (rich_ == content) return;
    rich_ = content;
    notify(LayoutChange::Content, P::Text);
}

QVariant Control::outside(const PropDef& d) const
{
    switch (d.id) {
    case P::Picture: return picture_;
    case P::Text: return rich_.text();
    case P::TextRTF: return rich_.textRtf();
    default: return QVariant();
    }
}

void Control::setOutside(const PropDef& d, const QVariant& value)
{
    switch (d.id) {
    case P::Picture:
        // A null value clears the picture. Nothing is converted: a string is refused with a type
        // mismatch.
        if (!value.isValid() || value.isNull()) setPicture(QByteArray());
        else if (value.metaType().id() == QMetaType::QByteArray) setPicture(value.toByteArray());
        else throw KitError::of(err::TypeMismatch);
        return;
    case P::Text:
    case P::TextRTF:
        // Both properties write the one content and differ only in the rtf flag, so the one set
        // last wins.
        setRichContent(RichContent{ValueForms::coerce(VType::Text, value).toString(), d.id == P::TextRTF});
        return;
    default:
        LayoutObject::setOutside(d, value);
    }
}

QFont Control::font() const
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    // FontName stands for the whole group: a kind without it gets Arial 10.
    if (!schema().find(P::FontName)) return f;
    f.setFamily(value(P::FontName).toString());
    f.setPointSizeF(value(P::FontSize).toDouble());
    // QFont weights run from 1 to 1000; a stored 0 becomes 1.
    const int weight = qBound(1, int(value(P::FontWeight).toInt()), 1000);
    f.setWeight(QFont::Weight(weight));
    // Only true is passed on, because setBold(false) would reset the weight to normal and lose a
    // stored 300. True replaces the weight with that of bold.
    if (value(P::FontBold).toBool()) f.setBold(true);
    f.setItalic(value(P::FontItalic).toBool());
    f.setUnderline(value(P::FontUnderline).toBool());
    f.setStrikeOut(value(P::FontStrikethrough).toBool());
    return f;
}

void Control::setFont(const QFont& f)
{
    setValue(P::FontName, f.family());
    // A font sized in pixels reports -1 points; the stored size then stays.
    if (f.pointSizeF() > 0) setValue(P::FontSize, f.pointSizeF());
    setValue(P::FontBold, f.bold());
    setValue(P::FontWeight, int(f.weight()));
    setValue(P::FontItalic, f.italic());
    setValue(P::FontUnderline, f.underline());
    setValue(P::FontStrikethrough, f.strikeOut());
}

Border Control::border() const
{
    Border b;
    if (!schema().find(P::BorderTopColor)) return b;
    b.topColor = value(P::BorderTopColor).toInt();
    b.bottomColor = value(P::BorderBottomColor).toInt();
    b.leftColor = value(P::BorderLeftColor).toInt();
    b.rightColor = value(P::BorderRightColor).toInt();
    b.topStyle = value(P::BorderTopStyle).toInt();
    b.bottomStyle = value(P::BorderBottomStyle).toInt();
    b.leftStyle = value(P::BorderLeftStyle).toInt();
    b.rightStyle = value(P::BorderRightStyle).toInt();
    b.shadow = value(P::BorderShadow).toBool();
    return b;
}

void Control::setBorder(const Border& b)
{
    setValue(P::BorderTopColor, b.topColor);
    setValue(P::BorderBottomColor, b.bottomColor);
    setValue(P::BorderLeftColor, b.leftColor);
    setValue(P::BorderRightColor, b.rightColor);
    setValue(P::BorderTopStyle, b.topStyle);
    setValue(P::BorderBottomStyle, b.bottomStyle);
    setValue(P::BorderLeftStyle, b.leftStyle);
    setValue(P::BorderRightStyle, b.rightStyle);
    setValue(P::BorderShadow, b.shadow);
}

}  // namespace rk
