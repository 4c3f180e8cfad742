#include "engine/ReportRun.h"

#include "engine/Expression.h"
#include "engine/Formatter.h"
#include "engine/Paginator.h"
#include "engine/RichLayout.h"
#include "engine/TextMeasure.h"
#include "model/OleColor.h"
#include "render/Barcodes.h"
#include "render/RtfCodec.h"

#include <QBuffer>
#include <QImageReader>

#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>

namespace rk {

ReportHooks::~ReportHooks() = default;
PlaceholderResolver::~PlaceholderResolver() = default;

namespace {

template <typename T>
T prop(const LayoutObject& o, PropId id, T fallback)
{
    if (!o.schema().find(id)) return fallback;
    const QVariant v = o.value(id);
    return v.isValid() && !v.isNull() ? v.value<T>() : fallback;
}

PlaceholderResolver* g_resolver = nullptr;

QHash<QString, ReportLibraries::Factory>& libraries()
{
    static QHash<QString, ReportLibraries::Factory> m;
    return m;
}

QHash<QString, ReportLibraries::LibraryFactory>& libraryObjects()
{
    static QHash<QString, ReportLibraries::LibraryFactory> m;
    return m;
}

constexpr size_t kMaxNesting = 8;

std::vector<ReportRun*>& runs()
{
    static std::vector<ReportRun*> r;
    return r;
}

}  // namespace

// Calculated fields ---------------------------------------------------------

int CalculatedFields::indexOf(QStringView name) const { return index_.value(name.toString().toCaseFolded(), -1); }

void CalculatedFields::add(const QString& name)
{
    if (contains(name)) return;
    index_.insert(name.toCaseFolded(), int(names_.size()));
    names_ << name;
    if (values_) values_->resize(size_t(names_.size()));
}

void CalculatedFields::set(QStringView name, const QVariant& value)
{
    const int i = indexOf(name);
    if (i < 0 || !values_) throw KitError::of(err::SubscriptOutOfRange, name.toString());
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
    if (it == set_.constEnd()) return std::nullopt;
    return *it;
}

// Placeholders and libraries ----------------------------------------------------

void setPlaceholderResolver(PlaceholderResolver* resolver) { g_resolver = resolver; }
PlaceholderResolver* placeholderResolver() { return g_resolver; }

QString resolvePlaceholders(const QString& source, PlaceholderResolver* resolver)
{
    QString out;
    qsizetype at = 0;
    for (;;) {
        const qsizetype b = source.indexOf(QLatin1String("<%"), at);
        if (b < 0) break;
        const qsizetype e = source.indexOf(QLatin1String("%>"), b + 2);
        if (e < 0) break;
        const QString inner = source.mid(b + 2, e - b - 2);
        const qsizetype bar = inner.indexOf(u'|');
        out += source.mid(at, b - at);
        if (bar < 0) {  // a master field reference, not a parameter
            out += source.mid(b, e + 2 - b);
        } else {
            const QString name = inner.left(bar).trimmed();
            std::optional<QString> v = resolver ? resolver->resolve(name, inner.mid(bar + 1)) : std::nullopt;
            if (!v)
                throw KitError(err::InvalidPropertyValue,
                               QStringLiteral("The report's parameter \"%1\" has no value.").arg(name));
            out += *v;
        }
        at = e + 2;
    }
    return out + source.mid(at);
}

QString bindMasterFields(const QString& query, const MasterFields& master)
{
    QString out;
    qsizetype at = 0;
    for (;;) {
        const qsizetype b = query.indexOf(QLatin1String("<%"), at);
        if (b < 0) break;
        const qsizetype e = query.indexOf(QLatin1String("%>"), b + 2);
        if (e < 0) break;
        const QString name = query.mid(b + 2, e - b - 2);
        out += query.mid(at, b - at);
        if (name.contains(u'|')) {  // a parameter: the resolver's
            out += query.mid(b, e + 2 - b);
        } else {
            const std::optional<QVariant> v = master ? master(name) : std::nullopt;
            if (!v)
                throw KitError(err::InvalidPropertyValue,
                               QStringLiteral("The sub-report's query names the field \"%1\", which its master report lacks.").arg(name));
            QString text = isNullValue(*v) ? QString() : Formatter::plain(*v);
            out += text.replace(u'\'', QLatin1String("''"));
        }
        at = e + 2;
    }
    return out + query.mid(at);
}

void ReportLibraries::add(const QString& className, Factory factory)
{
    libraries().insert(className.toCaseFolded(), std::move(factory));
}

bool ReportLibraries::contains(const QString& className) { return libraries().contains(className.toCaseFolded()); }

ReportInstance ReportLibraries::create(const QString& className)
{
    auto it = libraries().constFind(className.toCaseFolded());
    if (it == libraries().constEnd()) throw KitError::of(err::CannotCreateObject, className);
    return (*it)();
}

ReportLibrary::~ReportLibrary() = default;

void ReportLibraries::addLibrary(const QString& className, LibraryFactory factory)
{
    if (factory) libraryObjects().insert(className.toCaseFolded(), std::move(factory));
    else libraryObjects().remove(className.toCaseFolded());
}

bool ReportLibraries::containsLibrary(const QString& className)
{
    return libraryObjects().contains(className.toCaseFolded());
}

std::unique_ptr<ReportLibrary> ReportLibraries::createLibrary(const QString& className)
{
    auto it = libraryObjects().constFind(className.toCaseFolded());
    if (it == libraryObjects().constEnd()) throw KitError::of(err::CannotCreateObject, className);
    return (*it)();
}

// The run ------------------------------------------------------------------------

namespace {

using Row = std::vector<QVariant>;

struct Binding {
    enum Kind { None, Column, Calc, Expr, Missing } kind = None;
    int index = -1;
    Expression expr;
};

struct ControlPlan {
    Control* c = nullptr;
    Kind kind;
    double left = 0, top = 0, width = 0, height = 0;
    Binding bind;
    QString format;
    int summaryType = 0;
    int accum = -1;
    std::shared_ptr<TextMeasure> tm;
    bool canGrow = false, canShrink = false, wrap = true;
    int align = 0, valign = 0;
    QColor fore, back;
    bool opaque = false;
    Border border;
    bool hasBorder = false;
    QString hyperlink;
    QPen line;  // an image's frame
    // Rich text and bar codes.
    RichOptions rich;
    int barStyle = 0, captionPosition = 0;
    bool checksum = false;
    double barWidth = 0;
};

struct SectionPlan {
    Section* s = nullptr;
    std::vector<ControlPlan> controls;
    double height = 0;
    bool canGrow = true, canShrink = false, keepTogether = false, printAtBottom = false, underlayNext = false;
    int newPage = 0, grpKeep = 0, repeat = 0;
    Binding key;
    int level = -1;  // a group's level, outer 0
};

struct Accum {
    int func = FuncSum;
    bool countNull = false;
    Binding value, distinct;
    int resetLevel = -1;  // sub-totals: the group that resets it
    bool page = false;    // page totals: reset on every page
    double sum = 0, sumsq = 0, mn = 0, mx = 0;
    qint64 n = 0;
    bool any = false;
    QSet<QString> seen;
    void reset() { sum = sumsq = mn = mx = 0; n = 0; any = false; seen.clear(); }
};

}  // namespace

struct ReportRun::Impl : PaginatorClient {
    ReportRun* self;
    Report& report;
    ReportHooks* hooks;
    DataProvider* provider;
    RunContext ctx;
    std::shared_ptr<PageDocument> doc = std::make_shared<PageDocument>();
    std::unique_ptr<Paginator> pag;
    std::unique_ptr<RecordCursor> cursor;
    enum Phase { Begin, Rows, End, Done } phase = Begin;
    bool cancelled = false, failed = false;

    std::vector<SectionPlan> plans;
    int rh = -1, rf = -1, ph = -1, pf = -1, detail = -1;
    std::vector<int> headers, footers;  // by level
    std::vector<Accum> accums;
    QHash<QString, std::shared_ptr<TextMeasure>> measures;
    int columnCount = 0;
    std::vector<QString> currentKeys, nextKeys;

    RunContext::Row current, next;
    std::vector<std::optional<Band>> repeatBands;
    std::vector<Band> hold;
    int holdLevel = -1, holdMode = 0;

    struct Deferred {
        const ControlPlan* plan;
        Expression expr;
        bool pageCount;
        RunContext::Row row;
    };
    std::vector<Deferred> deferred;
    std::vector<std::pair<int, int>> waiting;  // (page, item) needing the page count

    // A nested run lays its bands one below the other into strip, without
    // pages; its reports and links on the run stack guard against recursion.
    std::vector<PageItem>* strip = nullptr;
    double stripY = 0;
    std::vector<const Report*> reportStack;
    std::vector<qint32> linkStack;
    std::optional<QString> sourceOverride;

    Impl(ReportRun* s, Report& r, ReportHooks* h, DataProvider* p) : self(s), report(r), hooks(h), provider(p) {}

    struct Scope : ExpressionScope {
        const Impl* run;
        const RunContext::Row* row;
        int page = 0, count = 0;
        QVariant field(const QString& name) const override
        {
            RunContext& c = const_cast<RunContext&>(run->ctx);
            RunContext::Row* keep = c.row_;
            c.row_ = const_cast<RunContext::Row*>(row);
            QVariant v = c.value(name);
            c.row_ = keep;
            return v;
        }
        int pageNumber() const override { return page; }
        int pageCount() const override { return count; }
    };

    Binding bindingOf(const QString& dataField)
    {
        Binding b;
        const QString f = dataField.trimmed();
        if (f.isEmpty()) return b;
        if (f.startsWith(u'=')) {
            b.kind = Binding::Expr;
            b.expr = Expression::parse(f);
            return b;
        }
        const QString key = f.toCaseFolded();
        int i = ctx.fields_.index_.value(key, -1);
        if (i >= 0) { b.kind = Binding::Calc; b.index = i; return b; }
        i = ctx.columnIndex_.value(key, -1);
        if (i >= 0) { b.kind = Binding::Column; b.index = i; return b; }
        b.kind = Binding::Missing;
        return b;
    }

    QVariant valueOf(const Binding& b, const RunContext::Row& row, bool* failedOut = nullptr) const
    {
        switch (b.kind) {
        case Binding::Column: return size_t(b.index) < row.columns.size() ? row.columns[size_t(b.index)] : QVariant();
        case Binding::Calc: return size_t(b.index) < row.calc.size() ? row.calc[size_t(b.index)] : QVariant();
        case Binding::Expr: {
            Scope sc;
            sc.run = this;
            sc.row = &row;
            try {
                return b.expr.evaluate(sc);
            } catch (const KitError&) {
                if (failedOut) *failedOut = true;
                return QVariant();
            }
        }
        default: return QVariant();
        }
    }

    QString errorMessage() const
    {
        const QString m = report.value(PropId::ExpressionErrorMessage).toString();
        return m.isEmpty() ? QStringLiteral("#Error") : m;
    }

    std::shared_ptr<TextMeasure> measureFor(const QFont& f)
    {
        const QString k = f.key();
        auto it = measures.constFind(k);
        if (it != measures.constEnd()) return *it;
        auto m = std::make_shared<TextMeasure>(f);
        measures.insert(k, m);
        return m;
    }

    void plan()
    {
        doc->name_ = report.value(PropId::DocumentName).toString();
        for (int i = 0; i < report.sectionCount(); ++i) {
            Section& s = report.section(i);
            SectionPlan sp;
            sp.s = &s;
            sp.height = prop(s, PropId::Height, 0.0);
            sp.canGrow = prop(s, PropId::CanGrow, true);
            sp.canShrink = prop(s, PropId::CanShrink, false);
            sp.keepTogether = prop(s, PropId::KeepTogether, false);
            sp.printAtBottom = prop(s, PropId::PrintAtBottom, false);
            sp.underlayNext = prop(s, PropId::UnderlayNext, false);
            sp.newPage = prop(s, PropId::NewPage, 0);
            sp.grpKeep = prop(s, PropId::GrpKeepTogether, 0);
            sp.repeat = prop(s, PropId::Repeat, 0);
            const int idx = int(plans.size());
            switch (s.type()) {
            case ReportHeader: rh = idx; break;
            case ReportFooter: rf = idx; break;
            case PageHeader: ph = idx; break;
            case PageFooter: pf = idx; break;
            case Detail: detail = idx; break;
            case GroupHeader: sp.level = int(headers.size()); headers.push_back(idx); break;
            case GroupFooter: footers.push_back(idx); break;
            }
            plans.push_back(std::move(sp));
        }
        // Footers pair with headers from the detail outwards.
        std::reverse(footers.begin(), footers.end());
        footers.resize(headers.size(), -1);
        for (size_t l = 0; l < footers.size(); ++l)
            if (footers[l] >= 0) plans[size_t(footers[l])].level = int(l);
        repeatBands.resize(headers.size());
    }

    int groupOfName(const QString& name) const
    {
        for (size_t l = 0; l < headers.size(); ++l)
            if (plans[size_t(headers[l])].s->name().compare(name, Qt::CaseInsensitive) == 0) return int(l);
        return -1;
    }

    void planControls()
    {
        for (SectionPlan& sp : plans) {
            if (sp.s->type() == GroupHeader) sp.key = bindingOf(prop(*sp.s, PropId::DataField, QString()));
            for (int i = 0; i < sp.s->count(); ++i) {
                Control& c = sp.s->item(i);
                ControlPlan p;
                p.c = &c;
                p.kind = c.kind();
                p.left = prop(c, PropId::Left, 0.0);
                p.top = prop(c, PropId::Top, 0.0);
                p.width = prop(c, PropId::Width, 0.0);
                p.height = prop(c, PropId::Height, 0.0);
                p.format = prop(c, PropId::OutputFormat, QString());
                p.canGrow = prop(c, PropId::CanGrow, false);
                p.canShrink = prop(c, PropId::CanShrink, false);
                p.wrap = prop(c, PropId::WordWrap, true);
                p.align = prop(c, PropId::Alignment, 0);
                p.valign = prop(c, PropId::VerticalAlignment, 0);
                p.fore = OleColor::toQColor(prop(c, PropId::ForeColor, 0));
                p.back = OleColor::toQColor(prop(c, PropId::BackColor, 16777215));
                p.opaque = prop(c, PropId::BackStyle, 0) == Opaque;
                p.hyperlink = prop(c, PropId::Hyperlink, QString());
                if (c.schema().find(PropId::BorderTopStyle)) {
                    p.border = c.border();
                    p.hasBorder = p.border.topStyle || p.border.bottomStyle || p.border.leftStyle || p.border.rightStyle;
                }
                if (c.schema().find(PropId::FontName)) p.tm = measureFor(c.font());
                if (p.kind == Kind::Image) {
                    const int style = prop(c, PropId::LineStyle, int(LineTransparent));
                    if (style != LineTransparent) {
                        p.line = QPen(OleColor::toQColor(prop(c, PropId::LineColor, 0)));
                        p.line.setWidthF(std::max(1, prop(c, PropId::LineWeight, 1)) * 15.0);
                        p.line.setStyle(style == LineDash ? Qt::DashLine : style == LineDot ? Qt::DotLine : style == LineDashDot ? Qt::DashDotLine
                                        : style == LineDashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
                    } else {
                        p.line = QPen(Qt::NoPen);
                    }
                } else if (p.kind == Kind::RichText) {
                    p.rich.font = c.font();
                    p.rich.width = p.width;
                    p.rich.maxLength = prop(c, PropId::MaxLength, 0);
                    p.rich.multiLine = prop(c, PropId::MultiLine, true);
                    p.rich.bulletIndent = prop(c, PropId::BulletIndent, 0.0);
                } else if (p.kind == Kind::Barcode) {
                    p.barStyle = c.value(PropId::Style).toInt();
                    p.checksum = prop(c, PropId::EnableCheckSum, false);
                    p.barWidth = prop(c, PropId::BarWidth, 0);
                    p.captionPosition = prop(c, PropId::CaptionPosition, 0);
                }
                if (c.schema().find(PropId::DataField)) p.bind = bindingOf(prop(c, PropId::DataField, QString()));
                p.summaryType = prop(c, PropId::SummaryType, 0);
                if (p.kind == Kind::Field && (p.summaryType == GrandTotal || p.summaryType == PageTotal || p.summaryType == SubTotal)) {
                    Accum a;
                    a.func = prop(c, PropId::SummaryFunc, 0);
                    a.countNull = prop(c, PropId::CountNullValues, false);
                    a.value = p.bind;
                    const QString df = prop(c, PropId::SummaryDistinctField, QString());
                    if (a.func >= FuncDSum && !df.isEmpty()) a.distinct = bindingOf(df);
                    // Running over the whole report: a sub-total or page total that never resets.
                    const bool runningAll = prop(c, PropId::SummaryRunning, 0) == RunningAll;
                    a.page = p.summaryType == PageTotal && !runningAll;
                    if (p.summaryType == SubTotal && !runningAll) {
                        a.resetLevel = groupOfName(prop(c, PropId::SummaryGroup, QString()));
                        if (a.resetLevel < 0) a.resetLevel = sp.level;
                    }
                    p.accum = int(accums.size());
                    accums.push_back(std::move(a));
                }
                sp.controls.push_back(std::move(p));
            }
        }
    }

    void open()
    {
        RunContext::Row seed;
        ctx.fields_.values_ = &seed.calc;
        ctx.row_ = &seed;
        if (hooks) hooks->dataInitialize(ctx);
        Control* dc = nullptr;
        if (detail >= 0) {
            Section& d = *plans[size_t(detail)].s;
            for (int i = 0; i < d.count() && !dc; ++i)
                if (d.item(i).kind() == Kind::DataControl) dc = &d.item(i);
        }
        if (dc) {
            DataControlSpec spec;
            spec.connectionString = dc->value(PropId::ConnectionString).toString();
            spec.source = resolvePlaceholders(sourceOverride ? *sourceOverride : dc->value(PropId::Source).toString(), g_resolver);
            spec.report = report.value(PropId::DocumentName).toString();
            DataProvider* p = provider ? provider : dataProvider();
            if (!p) throw KitError(err::InvalidPropertyValue, QStringLiteral("No data provider is installed."));
            cursor = p->open(spec);
        }
        // A nested report without data prints its bands once.
        if (!dc && strip) cursor = std::make_unique<ListCursor>(QStringList{}, std::vector<QVariantList>{QVariantList{}});
        ctx.cursor_ = cursor.get();
        if (cursor) {
            const QStringList cols = cursor->columns();
            columnCount = int(cols.size());
            for (int i = 0; i < cols.size(); ++i)
                if (!ctx.columnIndex_.contains(cols[i].toCaseFolded())) ctx.columnIndex_.insert(cols[i].toCaseFolded(), i);
        }
        planControls();
        seed.calc.resize(size_t(ctx.fields_.count()));
        current = seed;
        pag = std::make_unique<Paginator>(report, *doc, *this);
    }

    bool fetch(RunContext::Row& into, const RunContext::Row& previous)
    {
        into.calc = previous.calc;
        into.calc.resize(size_t(ctx.fields_.count()));
        const bool has = cursor && cursor->next();
        into.columns.clear();
        if (has) {
            const int n = columnCount;
            into.columns.reserve(size_t(n));
            for (int i = 0; i < n; ++i) into.columns.push_back(cursor->value(i));
        }
        ctx.row_ = &into;
        ctx.fields_.values_ = &into.calc;
        ctx.eof_ = !has;
        if (hooks) hooks->fetchData(ctx, !has);
        return has;
    }

    QString keyOf(int level, const RunContext::Row& row) const
    {
        const QVariant v = valueOf(plans[size_t(headers[size_t(level)])].key, row);
        if (isNullValue(v)) return QStringLiteral("\x01");
        return Formatter::plain(v);
    }

    // Accumulating -------------------------------------------------------------
    void add(Accum& a, const RunContext::Row& row)
    {
        if (a.distinct.kind != Binding::None) {
            const QString k = Formatter::plain(valueOf(a.distinct, row));
            if (a.seen.contains(k)) return;
            a.seen.insert(k);
        }
        const QVariant v = valueOf(a.value, row);
        const bool null = !v.isValid() || v.isNull();
        if (null) {
            if (a.countNull) ++a.n;
            return;
        }
        double d = 0;
        if (!toNumber(v, &d)) {
            if (a.func == FuncCount || a.func == FuncDCount) ++a.n;
            return;
        }
        ++a.n;
        a.sum += d;
        a.sumsq += d * d;
        if (!a.any || d < a.mn) a.mn = d;
        if (!a.any || d > a.mx) a.mx = d;
        a.any = true;
    }

    static QVariant result(const Accum& a)
    {
        const int f = a.func >= FuncDSum ? a.func - FuncDSum : a.func;
        const double n = double(a.n);
        switch (f) {
        case FuncSum: return a.sum;
        case FuncAvg: return a.n ? QVariant(a.sum / n) : QVariant(0.0);
        case FuncCount: return double(a.n);
        case FuncMin: return a.any ? QVariant(a.mn) : nullValue();
        case FuncMax: return a.any ? QVariant(a.mx) : nullValue();
        default: {
            // Variances and deviations: 5/12 Var, 6/13 VarP, 7/14 StdDev, 8/15 StdDevP.
            const int k = a.func >= FuncDSum ? a.func - FuncDSum + FuncSum : a.func;
            const bool pop = k == FuncVarP || k == FuncStdDevP || k == FuncDVarP - FuncDSum || k == FuncDStdDevP - FuncDSum;
            const double denom = pop ? n : n - 1;
            if (denom <= 0) return 0.0;
            const double var = std::max(0.0, (a.sumsq - a.sum * a.sum / n) / denom);
            const bool dev = k == FuncStdDev || k == FuncStdDevP || k == FuncDStdDev - FuncDSum || k == FuncDStdDevP - FuncDSum;
            return dev ? std::sqrt(var) : var;
        }
        }
    }

    void accumulate(const RunContext::Row& row, bool pageTotals)
    {
        for (Accum& a : accums)
            if (a.page == pageTotals) add(a, row);
    }

    // Formatting ---------------------------------------------------------------
    void addShape(std::vector<PageItem>& out, const ControlPlan& p)
    {
        PageItem it;
        const int shape = prop(*p.c, PropId::Shape, 0);
        it.type = shape == ShapeEllipse ? PageItem::Ellipse : shape == ShapeRoundRect ? PageItem::RoundRectangle : PageItem::Rectangle;
        it.box = QRectF(p.left, p.top, p.width, p.height);
        const int style = prop(*p.c, PropId::LineStyle, 1);
        if (style != LineTransparent) {
            QPen pen(OleColor::toQColor(prop(*p.c, PropId::LineColor, 0)));
            pen.setWidthF(prop(*p.c, PropId::LineWeight, 1) * 15.0);
            pen.setStyle(style == LineDash ? Qt::DashLine : style == LineDot ? Qt::DotLine : style == LineDashDot ? Qt::DashDotLine
                         : style == LineDashDotDot ? Qt::DashDotDotLine : Qt::SolidLine);
            it.pen = pen;
        }
        if (p.opaque) it.brush = QBrush(p.back);
        it.controlName = p.c->name();
        it.control = p.c;
        out.push_back(std::move(it));
    }

    // Pictures, rich text, bar codes, sub-reports ---------------------------------
    PageItem boxItem(PageItem::Type type, const ControlPlan& p, double height) const
    {
        PageItem it;
        it.type = type;
        it.box = QRectF(p.left, p.top, p.width, height);
        it.hyperlink = p.hyperlink;
        it.controlName = p.c->name();
        it.control = p.c;
        it.border = p.border;
        return it;
    }

    void addBackground(std::vector<PageItem>& out, const ControlPlan& p, double height) const
    {
        if (!p.opaque && !p.hasBorder) return;
        PageItem bg;
        bg.type = PageItem::Rectangle;
        bg.box = QRectF(p.left, p.top, p.width, height);
        if (p.opaque) bg.brush = QBrush(p.back);
        bg.border = p.border;
        bg.controlName = p.c->name();
        out.push_back(std::move(bg));
    }

    void addImage(std::vector<PageItem>& out, const ControlPlan& p, const RunContext::Row& row)
    {
        PageItem it = boxItem(PageItem::Image, p, p.height);
        QByteArray bytes = p.c->picture();
        if (p.bind.kind == Binding::Column || p.bind.kind == Binding::Calc) {
            const QVariant v = valueOf(p.bind, row);
            bytes = isNullValue(v) ? QByteArray() : v.toByteArray();
        }
        it.pen = p.line;
        if (!bytes.isEmpty()) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            if (QImageReader(&buffer).canRead()) {
                it.data = bytes;
            } else if (it.pen.style() == Qt::NoPen) {
                // Bytes that are no picture: the frame shows where it should be.
                it.pen = QPen(p.fore);
                it.pen.setWidthF(15);
            }
        }
        if (p.opaque) it.brush = QBrush(p.back);
        out.push_back(std::move(it));
    }

    double addRich(std::vector<PageItem>& out, const ControlPlan& p, const RunContext::Row& row)
    {
        QString content;
        bool rtf = false;
        if (p.bind.kind == Binding::Column || p.bind.kind == Binding::Calc || p.bind.kind == Binding::Expr) {
            content = Formatter::plain(valueOf(p.bind, row));
            rtf = RtfCodec::isRtf(content);
        } else if (const std::optional<QVariant> set = ctx.set_.isEmpty() ? std::nullopt : ctx.valueSet(p.c->name())) {
            content = Formatter::plain(*set);
            rtf = RtfCodec::isRtf(content);
        } else {
            content = p.c->richContent().content;
            rtf = p.c->richContent().rtf;
        }
        const RichLayout layout = layoutRichText(content, rtf, p.rich);
        double h = p.height;
        if (p.canGrow && layout.height > h) h = layout.height;
        if (p.canShrink && layout.height < h) h = layout.height;
        addBackground(out, p, h);
        for (const RichLayout::Line& l : layout.lines) {
            if (l.rect.bottom() > h + 0.5) break;  // cut at the box
            PageItem it = boxItem(PageItem::RichText, p, l.rect.height());
            it.box.moveTop(p.top + l.rect.top());
            it.source = QRectF(0, l.rect.top(), std::max(p.width, l.rect.right()), l.rect.height());
            it.rich = layout.document;
            it.richBlock = l.block;
            it.richLine = l.line;
            it.text = l.text;
            it.border = Border{};
            out.push_back(std::move(it));
        }
        return h;
    }

    void addBarcode(std::vector<PageItem>& out, const ControlPlan& p, const RunContext::Row& row)
    {
        const QString value = p.bind.kind != Binding::None ? Formatter::plain(valueOf(p.bind, row)) : prop(*p.c, PropId::Caption, QString());
        addBackground(out, p, p.height);
        PageItem head = boxItem(PageItem::Barcode, p, p.height);
        head.text = value;
        head.border = Border{};
        out.push_back(head);
        const TextMeasure& tm = *p.tm;
        const auto textLine = [&](const QString& text, double top) {
            PageItem t;
            t.type = PageItem::Text;
            t.text = text;
            t.font = tm.font();
            t.foreColor = p.fore;
            t.box = QRectF(p.left, top, p.width, tm.lineHeight());
            t.baseline = QPointF(p.left + alignOffset(p, tm.width(text)), top + tm.ascent());
            t.controlName = p.c->name();
            out.push_back(std::move(t));
        };
        const BarcodeSymbol sym = Barcodes::encode(p.barStyle, value, p.checksum);
        if (!sym.ok) {
            PageItem frame = boxItem(PageItem::Rectangle, p, p.height);
            frame.pen = QPen(p.fore);
            frame.pen.setWidthF(15);
            frame.control = nullptr;
            frame.border = Border{};
            out.push_back(std::move(frame));
            const QString text = QStringLiteral("Invalid bar code data: ") + value;
            const QStringList lines = tm.breakLines(text, p.width, true);
            for (int i = 0; i < lines.size() && (i + 1) * tm.lineHeight() <= p.height + 0.5; ++i)
                textLine(lines[i], p.top + i * tm.lineHeight());
            return;
        }
        QRectF bars(p.left, p.top, p.width, p.height);
        const bool caption = p.captionPosition != CaptionNone && sym.linear;
        if (caption) {
            const double lh = std::min(tm.lineHeight(), p.height / 2);
            if (p.captionPosition == CaptionAbove) {
                textLine(value, p.top);
                bars.setTop(p.top + lh);
            } else {
                bars.setBottom(p.top + p.height - lh);
                textLine(value, bars.bottom());
            }
        }
        for (const QRectF& r : Barcodes::layout(sym, bars, p.barWidth, p.align)) {
            PageItem b;
            b.type = PageItem::Rectangle;
            b.box = r;
            b.brush = QBrush(p.fore);
            b.controlName = p.c->name();
            b.control = p.c;
            out.push_back(std::move(b));
        }
    }

    // The nested report of a sub-report, run for this row into the control's box.
    double addSubReport(std::vector<PageItem>& out, const ControlPlan& p, const RunContext::Row& row)
    {
        Report* sub = p.c->subReport();
        if (!sub) return p.height;
        const std::optional<qint32> link = p.c->linkId();
        const bool again = std::find(reportStack.begin(), reportStack.end(), sub) != reportStack.end() ||
                           (link && std::find(linkStack.begin(), linkStack.end(), *link) != linkStack.end());
        // The stack holds the top report and each nested one: eight levels of nesting at most.
        if (again || reportStack.size() > kMaxNesting)
            throw KitError(err::InvalidPropertyValue, QStringLiteral("A sub-report shows the report that contains it."));
        Control* dc = nullptr;
        for (int i = 0; i < sub->sectionCount() && !dc; ++i) {
            const Section& s = sub->section(i);
            if (s.type() != Detail) continue;
            for (int k = 0; k < s.count() && !dc; ++k)
                if (s.item(k).kind() == Kind::DataControl) dc = &s.item(k);
        }
        std::vector<PageItem> items;
        ReportRun nested(*sub, nullptr, provider);
        Impl& n = *nested.d;
        n.strip = &items;
        n.reportStack = reportStack;
        n.reportStack.push_back(sub);
        n.linkStack = linkStack;
        if (link) n.linkStack.push_back(*link);
        n.measures = measures;
        if (dc) {
            n.sourceOverride = bindMasterFields(dc->value(PropId::Source).toString(), [&](const QString& name) -> std::optional<QVariant> {
                const QString key = name.toCaseFolded();
                int i = ctx.fields_.index_.value(key, -1);
                if (i >= 0) return size_t(i) < row.calc.size() ? row.calc[size_t(i)] : QVariant();
                i = ctx.columnIndex_.value(key, -1);
                if (i >= 0) return size_t(i) < row.columns.size() ? row.columns[size_t(i)] : QVariant();
                return std::nullopt;
            });
        }
        nested.runToEnd();
        for (auto it = n.measures.constBegin(); it != n.measures.constEnd(); ++it) measures.insert(it.key(), it.value());
        const double content = n.stripY;
        double h = p.height;
        if (p.canGrow && content > h) h = content;
        if (p.canShrink && content < h) h = content;
        for (PageItem& it : items) {
            const double bottom = it.type == PageItem::Line ? std::max(it.line.y1(), it.line.y2()) : it.box.bottom();
            if (bottom > h + 0.5) continue;  // cut at the box
            it.box.translate(p.left, p.top);
            it.baseline += QPointF(p.left, p.top);
            it.line.translate(p.left, p.top);
            out.push_back(std::move(it));
        }
        return h;
    }

    // The text lines of a control; returns the height it takes.
    double addText(std::vector<PageItem>& out, const ControlPlan& p, const QString& text, int deferredId)
    {
        const TextMeasure& tm = *p.tm;
        const double lh = tm.lineHeight();
        std::vector<double> widths;
        QStringList lines = deferredId >= 0 ? QStringList{QString()} : tm.breakLines(text, p.width, p.wrap, &widths);
        if (text.isEmpty() && deferredId < 0) lines = {};
        const double needed = double(lines.size()) * lh;
        double h = p.height;
        if (p.canGrow && needed > h) h = needed;
        if (p.canShrink && needed < h) h = needed;
        int fit = int(lines.size());
        if (needed > h + 0.5) fit = std::max(1, int(std::floor((h + 0.5) / lh)));
        const double used = std::min(needed, double(fit) * lh);
        const double off = h > used ? (p.valign == AlignMiddle ? (h - used) / 2 : p.valign == AlignBottom ? h - used : 0) : 0;
        if (p.opaque || p.hasBorder) {
            PageItem bg;
            bg.type = PageItem::Rectangle;
            bg.box = QRectF(p.left, p.top, p.width, h);
            if (p.opaque) bg.brush = QBrush(p.back);
            bg.border = p.border;
            bg.controlName = p.c->name();
            out.push_back(std::move(bg));
        }
        for (int i = 0; i < fit; ++i) {
            PageItem it;
            it.type = PageItem::Text;
            it.text = lines[i];
            it.font = tm.font();
            it.foreColor = p.fore;
            it.box = QRectF(p.left, p.top + off + i * lh, p.width, lh);
            const double w = deferredId >= 0 || size_t(i) >= widths.size() ? 0 : widths[size_t(i)];
            it.baseline = QPointF(p.left + alignOffset(p, w), it.box.top() + tm.ascent());
            it.hyperlink = p.hyperlink;
            it.controlName = p.c->name();
            it.deferred = deferredId;
            out.push_back(std::move(it));
        }
        return h;
    }

    static double alignOffset(const ControlPlan& p, double w)
    {
        if (p.align == AlignRight) return std::max(0.0, p.width - w);
        if (p.align == AlignCenter) return std::max(0.0, (p.width - w) / 2);
        return 0;
    }

    // The text of a field or label, or a deferred id through *deferredId.
    QString textOf(const ControlPlan& p, const RunContext::Row& row, int* deferredId, QVariant* raw)
    {
        *deferredId = -1;
        const std::optional<QVariant> set = ctx.set_.isEmpty() ? std::nullopt : ctx.valueSet(p.c->name());
        if (p.kind == Kind::Label || p.kind == Kind::CheckBox) {
            if (set) return Formatter::plain(*set);
            return prop(*p.c, PropId::Caption, QString());
        }
        if (set) return Formatter::format(*raw = *set, p.format);
        if (p.summaryType == PageCount) {
            *deferredId = int(deferred.size());
            deferred.push_back({&p, Expression(), true, {}});
            return QString();
        }
        if (p.accum >= 0) return Formatter::format(*raw = result(accums[size_t(p.accum)]), p.format);
        if (p.bind.kind == Binding::Expr) {
            if (p.bind.expr.usesPageNumber() || p.bind.expr.usesPageCount()) {
                *deferredId = int(deferred.size());
                deferred.push_back({&p, p.bind.expr, false, row});
                return QString();
            }
            bool bad = false;
            const QVariant v = valueOf(p.bind, row, &bad);
            if (bad) return errorMessage();
            return Formatter::format(*raw = v, p.format);
        }
        if (p.bind.kind == Binding::None) return prop(*p.c, PropId::Text, QString());
        return Formatter::format(*raw = valueOf(p.bind, row), p.format);
    }

    Band format(int planIndex, RunContext::Row& row)
    {
        SectionPlan& sp = plans[size_t(planIndex)];
        ctx.row_ = &row;
        ctx.fields_.values_ = &row.calc;
        if (hooks) hooks->format(ctx, *sp.s);
        Band band;
        band.section = sp.s;
        band.sectionType = sp.s->type();
        band.keepTogether = sp.keepTogether;
        band.newPage = sp.newPage;
        band.printAtBottom = sp.printAtBottom;
        band.underlayNext = sp.underlayNext;
        struct Placed {
            double top, bottom, delta;
            size_t first, last;
        };
        std::vector<Placed> placed;
        for (const ControlPlan& p : sp.controls) {
            if (!prop(*p.c, PropId::Visible, true)) continue;
            const size_t first = band.items.size();
            double h = p.height;
            switch (p.kind) {
            case Kind::Field: case Kind::Label: case Kind::CheckBox: {
                int id = -1;
                QVariant raw;
                const QString t = textOf(p, row, &id, &raw);
                const size_t at = band.items.size();
                h = addText(band.items, p, t, id);
                if (p.kind == Kind::Field && raw.isValid() && !raw.isNull())
                    for (size_t k = at; k < band.items.size(); ++k)
                        if (band.items[k].type == PageItem::Text) {
                            const int type = raw.metaType().id();
                            // A number column's exact decimals may come as text (PostgreSQL).
                            bool decimal = false;
                            if (type == QMetaType::QString && p.bind.kind == Binding::Column && cursor && cursor->isNumber(p.bind.index))
                                raw.toString().toDouble(&decimal);
                            const bool number = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double ||
                                                type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float || decimal;
                            const bool date = type == QMetaType::QDate || type == QMetaType::QDateTime;
                            if (number || date) band.items[k].value = raw;
                            break;
                        }
                break;
            }
            case Kind::Line: {
                PageItem it;
                it.type = PageItem::Line;
                it.line = QLineF(prop(*p.c, PropId::X1, 0.0), prop(*p.c, PropId::Y1, 0.0), prop(*p.c, PropId::X2, 0.0),
                                 prop(*p.c, PropId::Y2, 0.0));
                it.box = QRectF(it.line.p1(), it.line.p2()).normalized();
                QPen pen(OleColor::toQColor(prop(*p.c, PropId::LineColor, 0)));
                pen.setWidthF(prop(*p.c, PropId::LineWeight, 1) * 15.0);
                it.pen = pen;
                it.controlName = p.c->name();
                band.items.push_back(std::move(it));
                break;
            }
            case Kind::Shape: addShape(band.items, p); break;
            case Kind::Image: addImage(band.items, p, row); break;
            case Kind::RichText: h = addRich(band.items, p, row); break;
            case Kind::Barcode: addBarcode(band.items, p, row); break;
            case Kind::SubReport: h = addSubReport(band.items, p, row); break;
            case Kind::PageBreak: band.breaks.push_back(p.top); break;
            default: continue;
            }
            placed.push_back({p.top, p.top + p.height, h - p.height, first, band.items.size()});
        }
        // Controls below one that grew or shrank move with it.
        std::vector<size_t> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].top < placed[b].top; });
        std::vector<double> shift(placed.size(), 0.0);
        double maxOrig = 0, grown = 0;
        for (size_t oi = 0; oi < order.size(); ++oi) {
            const size_t i = order[oi];
            // Growth above pushes it down; else it follows the nearest
            // control above it up when that one shrank.
            double push = 0, pull = 0, nearest = -1;
            for (size_t oj = 0; oj < oi; ++oj) {
                const size_t j = order[oj];
                if (placed[j].bottom > placed[i].top + 0.5) continue;
                const double moved = shift[j] + placed[j].delta;
                push = std::max(push, moved);
                if (placed[j].bottom > nearest + 0.5) {
                    nearest = placed[j].bottom;
                    pull = moved;
                } else if (placed[j].bottom > nearest - 0.5) {
                    pull = std::max(pull, moved);
                }
            }
            shift[i] = push > 0 ? push : std::min(0.0, pull);
            maxOrig = std::max(maxOrig, placed[i].bottom);
            grown = std::max(grown, placed[i].bottom + shift[i] + placed[i].delta);
            if (shift[i] != 0)
                for (size_t k = placed[i].first; k < placed[i].last; ++k) {
                    band.items[k].box.translate(0, shift[i]);
                    band.items[k].baseline.ry() += shift[i];
                    band.items[k].line.translate(0, shift[i]);
                }
        }
        band.height = sp.height;
        if (grown > maxOrig && sp.canGrow) band.height += grown - maxOrig;
        if (grown < maxOrig && sp.canShrink) band.height = std::max(0.0, band.height - (maxOrig - grown));
        return band;
    }

    // Placing ---------------------------------------------------------------------
    bool place(Band b)
    {
        if (strip) {
            for (PageItem& it : b.items) {
                it.box.translate(0, stripY);
                it.baseline.ry() += stripY;
                it.line.translate(0, stripY);
                // Page numbers belong to pages, which a nested run has none of.
                if (it.deferred >= 0) resolve(it, 0, 0);
                strip->push_back(std::move(it));
            }
            stripY += b.height;
            return true;
        }
        if (!pag->place(std::move(b))) return false;
        return true;
    }

    void release()
    {
        if (hold.empty()) return;
        Band merged = std::move(hold.front());
        for (size_t i = 1; i < hold.size(); ++i) merged.append(std::move(hold[i]));
        hold.clear();
        holdMode = 0;
        holdLevel = -1;
        merged.keepTogether = true;
        place(std::move(merged));
    }

    void emitBand(Band b, bool isDetail)
    {
        if (holdMode == 0) { place(std::move(b)); return; }
        hold.push_back(std::move(b));
        if (holdMode == GrpKeepTogether::KeepFirstDetail && isDetail) release();
    }

    void updateRepeat()
    {
        std::vector<Band> r;
        for (const auto& b : repeatBands)
            if (b) r.push_back(*b);
        pag->setRepeat(std::move(r));
    }

    void openLevel(int level)
    {
        SectionPlan& sp = plans[size_t(headers[size_t(level)])];
        for (Accum& a : accums)
            if (!a.page && a.resetLevel == level) a.reset();
        for (size_t l = size_t(level); l < repeatBands.size(); ++l) repeatBands[l].reset();
        updateRepeat();
        if (!prop(*sp.s, PropId::Visible, true)) return;
        Band b = format(headers[size_t(level)], current);
        if (report.value(PropId::TOCEnabled).toBool()) {
            TocEntry t;
            t.text = Formatter::plain(valueOf(sp.key, current));
            t.level = level;
            b.toc.push_back(t);
        }
        b.columnar = prop(*sp.s, PropId::ColumnLayout, true);
        if (sp.repeat != RepeatNone) repeatBands[size_t(level)] = b;
        if (holdMode == 0 && sp.grpKeep != KeepNone) {
            holdMode = sp.grpKeep;
            holdLevel = level;
        }
        emitBand(std::move(b), false);
        updateRepeat();
    }

    void closeLevel(int level)
    {
        const int f = footers[size_t(level)];
        if (f >= 0 && prop(*plans[size_t(f)].s, PropId::Visible, true)) {
            Band b = format(f, current);
            b.columnar = prop(*plans[size_t(f)].s, PropId::ColumnLayout, true);
            emitBand(std::move(b), false);
        }
        if (holdMode && holdLevel == level) release();
        repeatBands[size_t(level)].reset();
        updateRepeat();
    }

    void emitDetail()
    {
        if (detail < 0 || !prop(*plans[size_t(detail)].s, PropId::Visible, true)) {
            accumulate(current, true);
            return;
        }
        Band b = format(detail, current);
        b.columnar = true;
        emitBand(std::move(b), true);
        accumulate(current, true);
    }

    void advance()
    {
        if (pag && pag->stopped()) { finishRun(); return; }
        switch (phase) {
        case Begin: {
            open();
            const RunContext::Row seed = current;
            const bool has = fetch(next, seed);
            std::swap(current, next);
            if (rh >= 0 && prop(*plans[size_t(rh)].s, PropId::Visible, true)) emitBand(format(rh, current), false);
            if (has) {
                for (int l = 0; l < int(headers.size()); ++l) openLevel(l);
                phase = Rows;
            } else {
                phase = End;
            }
            break;
        }
        case Rows: {
            accumulate(current, false);
            emitDetail();
            const bool has = fetch(next, current);
            int level = int(headers.size());
            if (!has) level = 0;
            else {
                if (currentKeys.size() != headers.size()) {
                    currentKeys.clear();
                    for (int l = 0; l < int(headers.size()); ++l) currentKeys.push_back(keyOf(l, current));
                }
                nextKeys.clear();
                for (int l = 0; l < int(headers.size()); ++l) nextKeys.push_back(keyOf(l, next));
                for (int l = 0; l < int(headers.size()); ++l)
                    if (currentKeys[size_t(l)] != nextKeys[size_t(l)]) { level = l; break; }
                std::swap(currentKeys, nextKeys);
            }
            for (int l = int(headers.size()) - 1; l >= level; --l) closeLevel(l);
            if (!has) { phase = End; break; }
            std::swap(current, next);
            ctx.row_ = &current;
            ctx.fields_.values_ = &current.calc;
            for (int l = level; l < int(headers.size()); ++l) openLevel(l);
            break;
        }
        case End:
            release();
            if (rf >= 0 && prop(*plans[size_t(rf)].s, PropId::Visible, true)) emitBand(format(rf, current), false);
            release();
            finishRun();
            break;
        case Done: break;
        }
    }

    void finishRun()
    {
        if (strip) {
            cursor.reset();
            ctx.cursor_ = nullptr;
            phase = Done;
            return;
        }
        pag->finish();
        const int count = doc->pageCount();
        for (const auto& [page, item] : waiting) resolve(doc->pages_[size_t(page)].items[size_t(item)], page + 1, count);
        waiting.clear();
        cursor.reset();
        ctx.cursor_ = nullptr;
        phase = Done;
        report.attachDocument(doc);
    }

    void resolve(PageItem& it, int pageNumber, int pageCount)
    {
        const Deferred& d = deferred[size_t(it.deferred)];
        QString text;
        if (d.pageCount) {
            text = Formatter::format(double(pageCount), d.plan->format);
        } else {
            Scope sc;
            sc.run = this;
            sc.row = &d.row;
            sc.page = pageNumber;
            sc.count = pageCount;
            try {
                text = Formatter::format(d.expr.evaluate(sc), d.plan->format);
            } catch (const KitError&) {
                text = errorMessage();
            }
        }
        it.text = text;
        it.baseline.setX(it.box.left() + alignOffset(*d.plan, d.plan->tm->width(text)));
        it.deferred = -1;
    }

    // PaginatorClient
    Band pageBand(int sectionType, int pageIndex) override
    {
        const int i = sectionType == PageHeader ? ph : pf;
        if (i < 0 || !prop(*plans[size_t(i)].s, PropId::Visible, true)) return Band{};
        ctx.pageNumber_ = pageIndex + 1;
        Band b = format(i, current);
        ctx.pageNumber_ = 0;
        return b;
    }
    void pageStarted(int) override
    {
        for (Accum& a : accums)
            if (a.page) a.reset();
    }
    void placed(PageItem& item, int pageIndex, int itemIndex) override
    {
        const Deferred& d = deferred[size_t(item.deferred)];
        if (d.pageCount || d.expr.usesPageCount()) {
            // A copy (a repeated header) needs its own entry: items are resolved once each.
            waiting.emplace_back(pageIndex, itemIndex);
            return;
        }
        resolve(item, pageIndex + 1, 0);
    }
};

ReportRun::ReportRun(Report& report, ReportHooks* hooks, DataProvider* provider)
    : d(std::make_unique<Impl>(this, report, hooks, provider))
{
    d->ctx.report_ = &report;
    d->reportStack.push_back(&report);
    d->plan();
    if (hooks) hooks->initialize(report);
    runs().push_back(this);
}

ReportRun::~ReportRun()
{
    auto& r = runs();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool ReportRun::step(int maxPages)
{
    if (d->phase == Impl::Done) return false;
    try {
        if (d->phase == Impl::Begin) d->advance();
        const int target = maxPages > 0 ? d->pag->closedPages() + maxPages : INT_MAX;
        while (d->phase != Impl::Done && d->pag->closedPages() < target) d->advance();
    } catch (...) {
        d->failed = true;
        d->phase = Impl::Done;
        d->cursor.reset();
        auto& r = runs();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
        throw;
    }
    if (d->phase == Impl::Done) {
        auto& r = runs();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    return d->phase != Impl::Done;
}

void ReportRun::cancel()
{
    if (d->phase == Impl::Done) return;
    d->cancelled = true;
    d->phase = Impl::Done;
    d->cursor.reset();
    d->ctx.cursor_ = nullptr;
    auto& r = runs();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool ReportRun::done() const { return d->phase == Impl::Done; }
bool ReportRun::cancelled() const { return d->cancelled; }
const PageDocument& ReportRun::document() const { return *d->doc; }
RunContext& ReportRun::context() { return d->ctx; }
std::vector<ReportRun*> ReportRun::activeRuns() { return runs(); }

}  // namespace rk
