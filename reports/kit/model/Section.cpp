/*
 * Keeps a section's controls in order and owns them, while their names live in the report's shared
 * set. Adding claims a name there and removing releases it, so list and set must change together.
 * Observers are told after the list has changed.
 */
#include "model/Section.h"

#include "model/Report.h"

namespace rk {

Section::Section(Report* report, int type)
    : LayoutObject(Kind::Section, PropertySchema::forSection(type)), report_(report), type_(type)
{
}

Section::~Section() = default;

Control& Section::add(QStringView cls)
{
    Kind kind;
    if (!kindOfClass(cls, &kind))
        throw KitError::of(err::InvalidPropertyValue, QStringLiteral("unknown control class \"%1\"").arg(cls.toString()));
    std::unique_ptr<Control> c(new Control(kind, this));
    // The type name is the prefix, so the first free number completes it, as in "Field1".
    const QString name = report_->nextFreeName(rk::typeName(kind));
    report_->claimName(name, QString());
    c->setBagDirect(PropId::Name, name);
    controls_.push_back(std::move(c));
    // Sent after the push, so the index count() - 1 already leads to the new control.
    notify(LayoutChange::ControlAdded, PropId::Name, count() - 1);
    return *controls_.back();
}

Control& Section::addCopy(const Control& source)
{
    std::unique_ptr<Control> c(new Control(source.kind(), this));
    c->copyContent(source);
    const QString name = report_->nextFreeName(rk::typeName(source.kind()));
    report_->claimName(name, QString());
    // Replaces the name that copyContent brought from the source, which may still be in use in
    // this report.
    c->setBagDirect(PropId::Name, name);
    controls_.push_back(std::move(c));
    notify(LayoutChange::ControlAdded, PropId::Name, count() - 1);
    return *controls_.back();
}

void Section::move(int from, int to)
{
    // Called for the range checks, before the list is touched.
    item(from);
    item(to);
    if (from == to) return;
    std::unique_ptr<Control> c = std::move(controls_[size_t(from)]);
    controls_.erase(controls_.begin() + from);
    // "to" is the final index, counted after the erase: moving 2 to 0 in A B C gives C A B.
    controls_.insert(controls_.begin() + to, std::move(c));
    notify(LayoutChange::ControlAdded, PropId::Name, to);
}

Control& Section::item(int index) const
{
    if (index < 0 || index >= count())
        throw KitError::of(err::SubscriptOutOfRange, QStringLiteral("control %1 of \"%2\"").arg(index).arg(name()));
    return *controls_[size_t(index)];
}

Control* Section::find(QStringView name) const
{
    for (const auto& c : controls_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Control& Section::item(QStringView name) const
{
    if (Control* c = find(name)) return *c;
    throw KitError::of(err::SubscriptOutOfRange, QStringLiteral("no control \"%1\" in \"%2\"").arg(name.toString(), this->name()));
}

// Compares addresses, not names; a null pointer or a control of another section gives -1.
int Section::indexOf(const Control* control) const
{
    for (size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].get() == control) return int(i);
    return -1;
}

void Section::remove(int index)
{
    Control& c = item(index);
    // The name has to be read before the erase, which destroys the control and leaves c dangling.
    report_->releaseName(c.name());
    controls_.erase(controls_.begin() + index);
    notify(LayoutChange::ControlRemoved, PropId::Name, index);
}

}  // namespace rk
