/*
 * Keeps a report's sections, page settings and the lower-cased name set that sections and controls
 * share. Section edits test their arguments first, then update names and list together, and end in
 * changed(), which drops attached pages and passes the message outwards through enclosing reports.
 * Copying takes another path: copyLayout rebuilds sections and controls directly and takes over
 * the finished name set. layoutDifference walks two layouts in parallel and stops at the first
 * mismatch.
 */
#include "model/Report.h"

#include "model/ValueForms.h"

#include <QSizeF>

namespace rk {

PageSettings::PageSettings(Report* report)
    : LayoutObject(Kind::PageSettings, PropertySchema::forKind(Kind::PageSettings)), report_(report)
{
}

QPageSize PageSettings::pageSize() const
{
    const int code = value(PropId::PaperSize).toInt();
    if (code == PaperUserDefined || code == PaperCustom) {
        // Twips divided by 20 are points: 12240 by 15840 twips becomes 612 by 792 points.
        const double w = value(PropId::PaperWidth).toDouble() / 20.0, h = value(PropId::PaperHeight).toDouble() / 20.0;
        if (w <= 0 || h <= 0) return QPageSize();
        return QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch);
    }
    if (code <= 0) return QPageSize();
    // Qt answers Custom for a paper number it does not know, which becomes an invalid size below.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
}

Report::Report(NoDetail)
    : LayoutObject(Kind::Report, PropertySchema::forKind(Kind::Report)), pageSettings_(new PageSettings(this))
{
}

// The added section ends in changed(), which reaches nobody here because observer and host are
// still null.
Report::Report() : Report(NoDetail{}) { addSection(QStringLiteral("Detail"), 0, Detail); }

Report::~Report()
{
    // Controls and sections go before the page settings and names they refer to.
    observer_ = nullptr;
    // Members are destroyed in reverse order of declaration, so without this names_ would go
    // before sections_.
    sections_.clear();
}

std::unique_ptr<Report> Report::newBlank()
{
    auto r = std::make_unique<Report>();
    // Inserting at 0 pushes Detail to index 1; the footer then goes in at sectionCount(), which is
    // 2.
    r->addSection(QStringLiteral("PageHeader"), 0, PageHeader);
    r->addSection(QStringLiteral("PageFooter"), r->sectionCount(), PageFooter);
    return r;
}

Section& Report::section(int index) const
{
    if (index < 0 || index >= sectionCount())
        throw KitError::of(err::SubscriptOutOfRange, QStringLiteral("section %1").arg(index));
    return *sections_[size_t(index)];
}

int Report::sectionIndex(QStringView name) const
{
    for (size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i]->name() == name) return int(i);
    return -1;
}

Section& Report::section(QStringView name) const
{
    const int i = sectionIndex(name);
    if (i < 0) throw KitError::of(err::SubscriptOutOfRange, QStringLiteral("no section \"%1\"").arg(name.toString()));
    return *sections_[size_t(i)];
}

Section& Report::addSection(const QString& name, int position, int typeCode)
{
    if (typeCode < ReportHeader || typeCode > Detail)
        throw KitError::of(err::InvalidPropertyValue, QStringLiteral("section type %1").arg(typeCode));
    // A position equal to the count is valid and appends.
    if (position < 0 || position > sectionCount())
        throw KitError::of(err::SubscriptOutOfRange, QStringLiteral("section position %1").arg(position));
    if (typeCode == Detail)
        for (const auto& s : sections_)
            if (s->type() == Detail)
                throw KitError::of(err::InvalidPropertyValue, QStringLiteral("a report has one detail section"));
    // The last test that can refuse the section, made before the list is touched, so a name in use
    // leaves the report as it was.
    claimName(name, QString());
    std::unique_ptr<Section> s(new Section(this, typeCode));
    s->setBagDirect(PropId::Name, name);
    // The reference stays good after the move below, because the vector holds pointers and the
    // section itself does not move.
    Section& added = *s;
    sections_.insert(sections_.begin() + position, std::move(s));
    changed(LayoutChange{LayoutChange::SectionAdded, this, PropId::Name, position});
    return added;
}

void Report::removeSection(int position)
{
    // Throws on a bad position before a name is released. The names must be read before the erase,
    // which destroys the section and its controls.
    Section& s = section(position);
    for (int i = 0; i < s.count(); ++i) releaseName(s.item(i).name());
    releaseName(s.name());
    sections_.erase(sections_.begin() + position);
    changed(LayoutChange{LayoutChange::SectionRemoved, this, PropId::Name, position});
}

void Report::moveSection(int from, int to)
{
    // Both calls serve as range checks; their results are not needed.
    section(from);
    section(to);
    if (from == to) return;
    std::unique_ptr<Section> s = std::move(sections_[size_t(from)]);
    sections_.erase(sections_.begin() + from);
    // The index counts in the list already shortened by the erase, so the section ends up exactly
    // at "to": moving 0 to 2 in A B C leaves B C, then gives B C A.
    sections_.insert(sections_.begin() + to, std::move(s));
    changed(LayoutChange{LayoutChange::SectionAdded, this, PropId::Name, to});
}

// Searches this report's own sections in order; controls inside nested reports are not visited.
Control* Report::findControl(QStringView name) const
{
    for (const auto& s : sections_)
        if (Control* c = s->find(name)) return c;
    return nullptr;
}

bool Report::nameTaken(QStringView name) const { return names_.contains(name.toString().toLower()); }

// Swaps a name in the shared set; an empty oldName means a new object. Both refusals come before
// the set is changed, so a failed rename keeps the old name claimed.
void Report::claimName(const QString& newName, const QString& oldName)
{
    if (newName.trimmed().isEmpty())
        throw KitError::of(err::InvalidPropertyValue, QStringLiteral("a name cannot be empty"));
    const QString key = newName.toLower();
    const QString oldKey = oldName.toLower();
    // A rename that differs in case alone, "Field1" to "FIELD1", has the same key; without this
    // return the object would collide with itself.
    if (key == oldKey && !oldName.isEmpty()) return;
    if (names_.contains(key))
        throw KitError::of(err::InvalidPropertyValue, QStringLiteral("the name \"%1\" is already in use").arg(newName));
    if (!oldName.isEmpty()) names_.remove(oldKey);
    names_.insert(key);
}

void Report::releaseName(const QString& name) { names_.remove(name.toLower()); }

// Counts up from 1 to the first gap: with "Field1" and "Field3" taken the answer is "Field2". The
// name is not reserved, so the caller has to claim it before asking again.
QString Report::nextFreeName(const QString& prefix) const
{
    for (int n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!names_.contains(candidate.toLower())) return candidate;
    }
}

void Report::changed(const LayoutChange& change)
{
    // Dropped before the observer is called, so an observer that asks for the pages finds none.
    document_.reset();
    if (observer_) observer_->layoutChanged(change);
    // A change in a nested report also alters what its host shows, so the outer report drops its
    // pages and tells its observer too, level by level.
    if (host_)
        if (Report* outer = host_->report()) outer->changed(change);
}

// Replaces bag, page settings and sections without sending a change message of its own; assign()
// sends one afterwards. References to the old sections and controls are dead once the list is
// cleared.
void Report::copyLayout(const Report& other)
{
    copyBag(other);
    pageSettings_->copyBag(*other.pageSettings_);
    sections_.clear();
    sections_.reserve(other.sections_.size());
    for (const auto& os : other.sections_) {
        std::unique_ptr<Section> s(new Section(this, os->type()));
        s->copyBag(*os);
        s->controls_.reserve(os->controls_.size());
        for (const auto& oc : os->controls_) {
            std::unique_ptr<Control> c(new Control(oc->kind(), s.get()));
            c->copyContent(*oc);
            s->controls_.push_back(std::move(c));
        }
        sections_.push_back(std::move(s));
    }
    // The sections and controls were built without claimName, so the set is taken over whole to
    // match the copied names.
    names_ = other.names_;
}

std::unique_ptr<Report> Report::clone() const
{
    std::unique_ptr<Report> r(new Report(NoDetail{}));
    r->copyLayout(*this);
    return r;
}

void Report::assign(const Report& other)
{
    // Copying a report onto itself would clear the sections before they were read.
    if (&other == this) return;
    copyLayout(other);
    changed(LayoutChange{LayoutChange::Replaced, this, PropId::Name, -1});
}

namespace {

QString objectLabel(const LayoutObject& o)
{
    return o.name().isEmpty() ? o.typeName() : o.typeName() + QLatin1Char(' ') + o.name();
}

QString bagDifference(const LayoutObject& a, const LayoutObject& b)
{
    // Schemas are compared by address. Past this test both objects share one table, so each id
    // from a's rows is valid for b as well.
    if (a.kind() != b.kind() || &a.schema() != &b.schema())
        return QStringLiteral("%1 against %2").arg(objectLabel(a), objectLabel(b));
    for (const auto& d : a.schema().rows()) {
        const QVariant va = a.value(d.id), vb = b.value(d.id);
        // QVariant can call values of different numeric types equal, such as int 1 and double 1.0,
        // so the types are compared too.
        if (va != vb || va.metaType() != vb.metaType())
            return QStringLiteral("%1.%2: %3 against %4")
                .arg(objectLabel(a), QLatin1StringView(d.name), ValueForms::write(d.type, va), ValueForms::write(d.type, vb));
    }
    return QString();
}

}  // namespace

QString layoutDifference(const Report& a, const Report& b)
{
    QString d = bagDifference(a, b);
    if (d.isEmpty()) d = bagDifference(a.pageSettings(), b.pageSettings());
    if (!d.isEmpty()) return d;
    // Equal counts are settled first, so the loop below can use one index for both reports without
    // going out of range.
    if (a.sectionCount() != b.sectionCount())
        return QStringLiteral("%1 sections against %2").arg(a.sectionCount()).arg(b.sectionCount());
    for (int i = 0; i < a.sectionCount(); ++i) {
        const Section& sa = a.section(i);
        const Section& sb = b.section(i);
        if (sa.type() != sb.type()) return QStringLiteral("section %1: type %2 against %3").arg(i).arg(sa.type()).arg(sb.type());
        if (!(d = bagDifference(sa, sb)).isEmpty()) return d;
        if (sa.count() != sb.count())
            return QStringLiteral("%1: %2 controls against %3").arg(sa.name()).arg(sa.count()).arg(sb.count());
        for (int j = 0; j < sa.count(); ++j) {
            const Control& ca = sa.item(j);
            const Control& cb = sb.item(j);
            if (!(d = bagDifference(ca, cb)).isEmpty()) return d;
            if (ca.picture() != cb.picture()) return objectLabel(ca) + QStringLiteral(": pictures differ");
            if (!(ca.richContent() == cb.richContent())) return objectLabel(ca) + QStringLiteral(": contents differ");
            if (ca.linkId() != cb.linkId()) return objectLabel(ca) + QStringLiteral(": links differ");
            // Past this line both controls have a nested report or neither has, so the next line
            // may dereference both.
            if (bool(ca.subReport()) != bool(cb.subReport())) return objectLabel(ca) + QStringLiteral(": one has no report");
            // Recurses into the nested layouts; the host's label is put in front at each level, so
            // the message reads as a path from outer to inner.
            if (ca.subReport() && !(d = layoutDifference(*ca.subReport(), *cb.subReport())).isEmpty())
                return objectLabel(ca) + QStringLiteral(" > ") + d;
        }
    }
    return QString();
}

}  // namespace rk
