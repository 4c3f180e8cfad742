#pragma once

#include "model/KitError.h"
#include "model/PropertySchema.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace rk {

class LayoutObject;
class Report;

// What changed in a report's layout, for the report's observer.
struct LayoutChange {
    enum What { Property, SectionAdded, SectionRemoved, ControlAdded, ControlRemoved, Content, Replaced };
    What what;
    LayoutObject* object;    // the object changed, or the section or report that gained or lost one
    PropId property;         // for Property
    int index;               // position added or removed, else -1
};

// Told of every change of a report's layout (the designer, dialogs that edit
// a report in place).
class ReportObserver {
public:
    virtual ~ReportObserver() = default;
    virtual void layoutChanged(const LayoutChange& change) = 0;
};

// The report, its page settings, a section or a control: a kind and a bag
// of properties read and written by their stored names through the kind's
// schema. A bad name, a value of the wrong type or out of range raises
// KitError and changes nothing.
class LayoutObject {
public:
    virtual ~LayoutObject();
    LayoutObject(const LayoutObject&) = delete;
    LayoutObject& operator=(const LayoutObject&) = delete;

    Kind kind() const { return kind_; }
    QString typeName() const { return rk::typeName(kind_); }
    const PropertySchema& schema() const { return *schema_; }
    virtual Report* report() const = 0;

    QVariant get(QStringView storedName) const;
    void set(QStringView storedName, const QVariant& value);
    QVariant value(PropId id) const;
    void setValue(PropId id, const QVariant& value);
    bool has(QStringView storedName) const { return schema_->find(storedName) != nullptr; }
    // The value in its stored form ("1440.5", "True", "-2147483643").
    QString storedText(QStringView storedName) const;

    QString name() const;  // the "Name" property; empty for the report and its page settings

protected:
    LayoutObject(Kind kind, const PropertySchema& schema);
    const PropDef& def(QStringView storedName) const;
    const PropDef& def(PropId id) const;
    QVariant valueOf(const PropDef& d) const;
    void assign(const PropDef& d, const QVariant& value);
    virtual QVariant outside(const PropDef& d) const;
    virtual void setOutside(const PropDef& d, const QVariant& value);
    void notify(LayoutChange::What what, PropId property = PropId::Name, int index = -1);
    void copyBag(const LayoutObject& other) { values_ = other.values_; }
    void setBagDirect(PropId id, const QVariant& v) { values_[size_t(schema_->indexOf(id))] = v; }

    std::vector<QVariant> values_;

private:
    friend class Report;
    Kind kind_;
    const PropertySchema* schema_;
};

// A style text's "class" entry: the style name a style box sets.
QString styleClass(const QString& style);
QString withStyleClass(const QString& style, const QString& className);

}  // namespace rk
