#pragma once

#include "model/Control.h"
#include "model/LayoutObject.h"

#include <memory>
#include <vector>

namespace rk {

class Report;

// A band of the report: its type code (0 report header … 6 detail), its
// name, unique in the report, and its controls in order.
class Section : public LayoutObject {
public:
    ~Section() override;
    Report* report() const override { return report_; }
    int type() const { return type_; }

    // Adds a control of a class ("DDActiveReports2.Field"; the class name in
    // any case); an unknown class is refused.
    Control& add(QStringView className);
    int count() const { return int(controls_.size()); }
    Control& item(int index) const;             // error 9 when out of range
    Control& item(QStringView name) const;      // exact name; error 9 when none
    Control* find(QStringView name) const;      // exact name; null when none
    int indexOf(const Control* control) const;  // -1 when not here
    void remove(int index);
    // A copy of a control of any report (its properties, picture, content,
    // link and sub-report), appended with the kit's next free name.
    Control& addCopy(const Control& source);
    // Moves a control to another place in the order (printing follows it);
    // told as added at its new place.
    void move(int from, int to);

private:
    friend class Report;
    Section(Report* report, int type);

    Report* report_;
    int type_;
    std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace rk
