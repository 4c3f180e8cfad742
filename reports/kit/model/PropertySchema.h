#pragma once

#include "model/enums.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <span>
#include <vector>

namespace rk {

// Where a property's value lives.
enum class PropStore : quint8 {
    Bag,      // in the object's property bag
    Derived,  // computed from other properties (ClassName from Style, IsRepeating from Repeat)
    Outside,  // kind data kept beside the bag (a picture, rich content)
};

// One stored name of one kind of object, as the layouts store it.
struct PropDef {
    const char* name;      // exactly as stored: "FontBold", "BorderTopColor", "X1"
    PropId id;
    VType type;
    quint8 captureOrder;   // 1-based row of the capture table; 0: not captured
    quint8 grabOrder;      // row of the viewer's grab variant; 0: not grabbed
    Reading build;         // reading of the stored-report builder; None: not applied
    Reading templ;         // reading of the template builder; None: not applied
    Category category;     // property-list group; None: never shown
    PropStore store;
    QVariant defaultValue; // a new object's value
    bool isFont() const;   // a member of the control's font ("Font…")
    bool isBorder() const; // a member of the control's border ("Border…")
};

// The properties of one kind of object (one table per control kind, per
// section type, the report and its page settings), in the order of the
// capture tables; rows no capture writes follow them.
class PropertySchema {
public:
    static const PropertySchema& forKind(Kind kind);  // not Kind::Section
    static const PropertySchema& forSection(int sectionType);

    Kind kind() const { return kind_; }
    int sectionType() const { return sectionType_; }
    std::span<const PropDef> rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    const PropDef& row(int i) const { return rows_[size_t(i)]; }
    const PropDef* find(QStringView storedName) const;  // exact case; null when the kind has no such name
    int indexOf(PropId id) const { return index_[size_t(id)]; }  // -1 when absent
    const PropDef* find(PropId id) const { int i = indexOf(id); return i < 0 ? nullptr : &rows_[size_t(i)]; }

    // The rows a capture or a grab writes, in their order.
    std::vector<const PropDef*> captureRows() const;
    std::vector<const PropDef*> grabRows() const;

    PropertySchema(Kind kind, int sectionType, std::vector<PropDef> rows);

private:
    Kind kind_;
    int sectionType_;
    std::vector<PropDef> rows_;
    std::vector<QString> names_;
    QHash<QStringView, int> byName_;  // views of names_
    std::array<qint16, PropCount> index_;
};

const char* propertyName(PropId id);

// Control classes and type names.
// Kind of a control class ("DDActiveReports2.Field"), matched without regard
// to case; false when the class is unknown.
bool kindOfClass(QStringView className, Kind* kind);
QString className(Kind kind);  // "DDActiveReports2.Field", the report's "DDActiveReports2.ActiveReport"
QString typeName(Kind kind);   // run-time type name: "ActiveReport", "Section", "Checkbox", ...
// The kind text of a layout row ("Field", "CheckBox", "RichText"; sections by type code).
QString storedKindName(Kind kind);
bool kindOfStoredName(QStringView storedName, Kind* kind);  // blanks trimmed, any case; controls only
QString sectionKindName(int sectionType);                   // "ReportHeader" … "Detail"

}  // namespace rk
