#pragma once

#include "model/LayoutObject.h"
#include "model/RichContent.h"

#include <QByteArray>
#include <QFont>
#include <memory>
#include <optional>

namespace rk {

class Report;
class Section;

// The four edges of a control's border.
struct Border {
    qint32 topColor = 0, bottomColor = 0, leftColor = 0, rightColor = 0;
    int topStyle = 0, bottomStyle = 0, leftStyle = 0, rightStyle = 0;
    bool shadow = false;
};

// A control of any kind, made by Section::add from its class name. A new
// control has the kit's defaults: the name of its kind with the next free
// number ("Field1"), font "Arial" 10, transparent, black on white.
class Control : public LayoutObject {
public:
    ~Control() override;
    Section* section() const { return section_; }
    Report* report() const override;

    // The report a sub-report shows (null until one is given) and the
    // stored report it was built from.
    Report* subReport() const { return sub_.get(); }
    void setSubReport(std::unique_ptr<Report> report);
    std::unique_ptr<Report> takeSubReport();
    std::optional<qint32> linkId() const { return linkId_; }
    void setLinkId(std::optional<qint32> id);

    // An image's picture: the bytes of a picture file, as stored; empty
    // when none. Bytes that are no picture are refused.
    QByteArray picture() const { return picture_; }
    void setPicture(const QByteArray& bytes);

    // A rich-text box's content.
    const RichContent& richContent() const { return rich_; }
    void setRichContent(const RichContent& content);

    // The font and border members as one value (kinds without them give the defaults).
    QFont font() const;
    void setFont(const QFont& font);
    Border border() const;
    void setBorder(const Border& border);

protected:
    QVariant outside(const PropDef& d) const override;
    void setOutside(const PropDef& d, const QVariant& value) override;

private:
    friend class Section;
    friend class Report;
    Control(Kind kind, Section* section);
    // Everything of another control but its section: bag, picture,
    // content, link, a copy of its sub-report.
    void copyContent(const Control& other);

    Section* section_;
    std::unique_ptr<Report> sub_;
    std::optional<qint32> linkId_;
    QByteArray picture_;
    RichContent rich_;
};

}  // namespace rk
