/*
 * Gives report code access by name to a row's calculated fields and columns, and to values set on
 * controls. Names map to positions through case-folded keys, while the values live in whichever
 * row is attached at the moment, so the same name reads different data as the run moves on.
 */
#include "engine/ReportRun.h"

namespace rk {

// Calculated fields ---------------------------------------------------------

int CalculatedFields::indexOf(QStringView name) const { return index_.value(name.toString().toCaseFolded(), -1); }

void CalculatedFields::add(const QString& name)
{
    if (contains(name)) return;
    // The index is the count before the name is appended, so a third name gets 2.
    index_.insert(name.toCaseFolded(), int(names_.size()));
    names_ << name;
    if (values_) values_->resize(size_t(names_.size()));
}

// Writing needs both a known name and an attached row and throws otherwise, whereas get returns an
// empty value when no row is attached.
void CalculatedFields::set(QStringView name, const QVariant& value)
{
    const int i = indexOf(name);
    if (i < 0 || !values_) throw KitError::of(err::SubscriptOutOfRange, name.toString());
    // The attached row's values may be fewer than the names, so they are extended before the
    // write.
    if (values_->size() < size_t(names_.size())) values_->resize(size_t(names_.size()));
    (*values_)[size_t(i)] = value;
}

QVariant CalculatedFields::get(QStringView name) const
{
    const int i = indexOf(name);
    if (i < 0) throw KitError::of(err::SubscriptOutOfRange, name.toString());
    return values_ && size_t(i) < values_->size() ? (*values_)[size_t(i)] : QVariant();
}

// Run context -----------------------------------------------------------------

QVariant RunContext::value(QStringView name) const
{
    if (!row_) return QVariant();
    const QString key = name.toString().toCaseFolded();
    const int c = fields_.index_.value(key, -1);
    // A calculated field hides a column of the same name, even when the row has no value for it
    // yet.
    if (c >= 0) return size_t(c) < row_->calc.size() ? row_->calc[size_t(c)] : QVariant();
    const int i = columnIndex_.value(key, -1);
    return i >= 0 && size_t(i) < row_->columns.size() ? row_->columns[size_t(i)] : QVariant();
}

void RunContext::setCaption(const QString& control, const QString& caption) { setValue(control, caption); }

void RunContext::setValue(const QString& control, const QVariant& value)
{
    if (!report_->findControl(control)) throw KitError::of(err::SubscriptOutOfRange, control);
    set_.insert(control, value);
}

std::optional<QVariant> RunContext::valueSet(QStringView control) const
{
    auto it = set_.constFind(control.toString());
    // No entry gives nullopt, which stays distinct from a control that was explicitly set to a
    // null value.
    if (it == set_.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace rk
