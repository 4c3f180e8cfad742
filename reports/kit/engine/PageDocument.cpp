/*
 * Keeps the early pages of a run in memory and moves later ones to a temporary file once a byte
 * budget is used up. pageClosed measures each finished page; past the budget it is encoded through
 * Out, appended to the file, and only its paper, orientation and size stay in pages_. Asking for a
 * stored page decodes it through In, applies texts set since it was written and caches the result.
 * Fonts, colours, names and the like stay in memory tables that the file refers to by number.
 * Pages must be closed in order, since a stored page is found by its distance from the first
 * stored one.
 */
#include "engine/PageDocument.h"

#include <QDataStream>
#include <QDate>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <type_traits>

namespace rk {

namespace {

// One value for all documents of the process. pageClosed consults it until a document has stored
// its first page; from then on a change no longer affects that document.
qint64 g_budget = 16 * 1024 * 1024;
// A reference returned by read survives reads of seven other stored pages; the eighth different
// one evicts its page.
constexpr int kCached = 8;

// Capacities are counted rather than sizes, because reserved storage takes memory too. A text
// shared by several items counts once for each of them, so the result can exceed what is really
// held.
qint64 bytesOf(const Page& p)
{
    qint64 n = qint64(sizeof(Page) + p.items.capacity() * sizeof(PageItem));
    for (const PageItem& it : p.items)
        n += (it.text.capacity() + it.hyperlink.capacity() + it.controlName.capacity()) * qint64(sizeof(QChar));
    return n;
}

// Borders that compare equal here share one table entry, and their items read back with the
// entry's values, so a field left out of the comparison would be lost. It has to stand before
// Table, whose template looks the operator up where it is defined.
bool operator==(const Border& a, const Border& b)
{
    return a.topColor == b.topColor && a.bottomColor == b.bottomColor && a.leftColor == b.leftColor && a.rightColor == b.rightColor
        && a.topStyle == b.topStyle && a.bottomStyle == b.bottomStyle && a.leftStyle == b.leftStyle && a.rightStyle == b.rightStyle
        && a.shadow == b.shadow;
}

// Values met again and again on every page (fonts, colours, pens, names)
// are written once and referred to by number.
template <typename T>
struct Table {
    // Values are only appended, never moved or removed: pages already in the file refer to them by
    // position.
    std::vector<T> values;
    int last = -1;
    int indexOf(const T& v)
    {
        // Neighbouring items often share a font or colour, so the last hit is tried before the
        // linear search.
        if (last >= 0 && values[size_t(last)] == v) return last;
        if constexpr (std::is_same_v<T, QString>) {
            // The items of one control share its name's text: found by
            // where it lies before any comparison of characters.
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i].constData() == v.constData() && values[i].size() == v.size()) return last = int(i);
        }
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] == v) return last = int(i);
        values.push_back(v);
        return last = int(values.size()) - 1;
    }
};

// Each bit says that an optional field follows in the item's record; an absent field keeps the
// default of a new PageItem. A new field needs its own bit, a write in encode and a read at the
// same place in decode.
enum Flag : quint16 {
    HasText = 1 << 0,
    HasBaseline = 1 << 1,
    HasLine = 1 << 2,
    HasLink = 1 << 3,
    HasName = 1 << 4,
    HasControl = 1 << 5,
    HasData = 1 << 6,
    HasRich = 1 << 7,
    HasDeferred = 1 << 8,
    HasValue = 1 << 9,
};

// The byte before a stored value. An item without a value has no HasValue bit and writes no tag at
// all.
enum ValueTag : quint8 { VNone, VDouble, VInt, VLong, VString, VDate, VOther };

// Every item of a stored page goes through here, field by field: plain
// appends to a buffer kept from page to page.
class Out {
public:
    // Writes over b from its start; b keeps its size (and storage) for the
    // next page, so it grows to about the largest page written.
    explicit Out(std::vector<char>& b) : b_(b) {}
    size_t size() const { return at_; }
    // Copies the bytes as they lie in memory, so T must be trivially copyable, and In must read
    // the same type at the same place.
    template <typename T>
    void raw(const T& v)
    {
        append(reinterpret_cast<const char*>(&v), sizeof(T));
    }
    void str(const QString& s)
    {
        raw(qint32(s.size()));
        append(reinterpret_cast<const char*>(s.constData()), size_t(s.size()) * sizeof(QChar));
    }
    void bytes(const QByteArray& a)
    {
        raw(qint32(a.size()));
        append(a.constData(), size_t(a.size()));
    }
    void rect(const QRectF& r)
    {
        raw(r.x());
        raw(r.y());
        raw(r.width());
        raw(r.height());
    }

private:
    void append(const char* p, size_t n)
    {
        // Doubling keeps the number of reallocations low: with 4096 bytes, 4090 of them used and
        // 10 to add, 4100 are needed and the buffer grows to 8192. Bytes beyond at_ may be left
        // from an earlier page, so only size() tells how much is valid.
        if (at_ + n > b_.size()) b_.resize(std::max({b_.size() * 2, at_ + n, size_t(4096)}));
        std::memcpy(b_.data() + at_, p, n);
        at_ += n;
    }
    std::vector<char>& b_;
    size_t at_ = 0;
};

class In {
public:
    In(const char* p, const char* end) : p_(p), end_(end) {}
    template <typename T>
    T raw()
    {
        T v;
        // Fields are packed without padding, so a value may start at any address; copying it out
        // avoids a misaligned access.
        std::memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return v;
    }
    QString str()
    {
        const qint32 n = raw<qint32>();
        // This constructor copies the characters, so the text outlives the buffer it was read
        // from.
        QString s(reinterpret_cast<const QChar*>(p_), n);
        p_ += n * qsizetype(sizeof(QChar));
        return s;
    }
    QByteArray bytes()
    {
        const qint32 n = raw<qint32>();
        QByteArray a(p_, n);
        p_ += n;
        return a;
    }
    QRectF rect()
    {
        // Read in separate declarators because the order in which constructor arguments are
        // evaluated is not fixed.
        const double x = raw<double>(), y = raw<double>(), w = raw<double>(), h = raw<double>();
        return QRectF(x, y, w, h);
    }

private:
    const char* p_;
    const char* end_;
};

}  // namespace

// The pages after the budget: each written at the end of the file, found
// by its place in it, read back into a few cached pages.
class PageStore {
public:
    // A text set after its page was written. It is kept in memory and applied at each decode; the
    // file itself is not rewritten.
    struct Patch {
        int item;
        QString text;
        double x;
    };
    struct Span {
        qint64 offset;
        qint32 size;
    };

    int first = -1;  // the first stored page; the pages stored follow it
    std::vector<Span> spans;
    std::vector<std::vector<Patch>> patches;
    QTemporaryFile file;
    qint64 end = 0;
    bool failed = false;
    Table<QFont> fonts;
    Table<QColor> colors;
    Table<QPen> pens;
    Table<QBrush> brushes;
    Table<Border> borders;
    Table<QString> names;
    // Only the pointers are kept, so the controls must outlive the use of the pages read back.
    Table<const Control*> controls;
    // Runs parallel to rich: entry i here is the address of the document owned by rich[i]. That
    // ownership also keeps an address from being reused for another document while it serves as a
    // key.
    Table<const QTextDocument*> richKeys;
    std::vector<std::shared_ptr<const QTextDocument>> rich;
    // Most recently read last.
    std::vector<std::pair<int, std::unique_ptr<Page>>> cache;

    // With first at 40 and three spans, pages 40 to 42 are held.
    bool holds(int index) const { return first >= 0 && index >= first && index < first + int(spans.size()); }

    bool write(int index, const Page& page)
    {
        if (failed) return false;
        if (!file.isOpen() && !file.open()) return failed = true, false;
        const qint64 size = qint64(encode(page));
        // Reads move the file position, so each write seeks to the end first. The span is recorded
        // and end advanced only after a complete write; a failure is remembered and no later write
        // is tried.
        if (!file.seek(end) || file.write(scratch().data(), size) != size) return failed = true, false;
        if (first < 0) first = index;
        // spans and patches grow together, as both are indexed by the page number less first.
        spans.push_back({end, qint32(size)});
        patches.emplace_back();
        end += size;
        return true;
    }

    // The shell is the emptied page left in pages_; it supplies the paper, orientation and size,
    // which are not in the file.
    const Page& read(int index, const Page& shell)
    {
        for (size_t i = 0; i < cache.size(); ++i)
            if (cache[i].first == index) {
                // Moves the hit to the back as the most recent: reading page 5 from a cache of 3,
                // 5, 9 leaves 3, 9, 5. The pages are held by pointer, so references to them
                // survive the move.
                if (i + 1 != cache.size()) std::rotate(cache.begin() + qsizetype(i), cache.begin() + qsizetype(i) + 1, cache.end());
                return *cache.back().second;
            }
        auto page = std::make_unique<Page>();
        page->paper = shell.paper;
        page->orientation = shell.orientation;
        page->size = shell.size;
        const Span& s = spans[size_t(index - first)];
        // If the seek fails or the read comes up short, the page stays without items, and apply
        // then skips its patches.
        if (file.seek(s.offset)) {
            const QByteArray b = file.read(s.size);
            if (b.size() == s.size) decode(b, *page);
        }
        // Applied in the order they were set, so the last text for an item wins.
        for (const Patch& p : patches[size_t(index - first)]) apply(*page, p);
        if (int(cache.size()) >= kCached) cache.erase(cache.begin());
        cache.emplace_back(index, std::move(page));
        return *cache.back().second;
    }

    // A cached copy is changed at once, because read applies the recorded patches only when it
    // decodes a page.
    void patch(int index, Patch p)
    {
        for (auto& [i, page] : cache)
            if (i == index) apply(*page, p);
        patches[size_t(index - first)].push_back(std::move(p));
    }

    // Only the x of the baseline changes, and deferred goes back to -1 to mark the text as no
    // longer waiting. An item number out of range is ignored.
    static void apply(Page& page, const Patch& p)
    {
        if (p.item < 0 || p.item >= int(page.items.size())) return;
        PageItem& it = page.items[size_t(p.item)];
        it.text = p.text;
        it.baseline.setX(p.x);
        it.deferred = -1;
    }

    // An estimate of the memory held, with a flat figure for fonts, pens and brushes; the bytes in
    // the file are not included.
    qint64 bytes() const
    {
        qint64 n = qint64(sizeof(PageStore) + spans.capacity() * sizeof(Span) + patches.capacity() * sizeof(patches[0]));
        for (const auto& list : patches)
            for (const Patch& p : list) n += qint64(sizeof(Patch) + p.text.capacity() * 2);
        for (const auto& [i, page] : cache) n += bytesOf(*page);
        n += qint64(fonts.values.size() * 64 + colors.values.size() * sizeof(QColor) + pens.values.size() * 64
                    + brushes.values.size() * 64 + borders.values.size() * sizeof(Border));
        for (const QString& s : names.values) n += qint64(sizeof(QString) + s.capacity() * 2);
        return n;
    }

private:
    // The page into the scratch buffer of the thread (pages are written
    // one at a time; the buffer is no part of any document); the bytes it took.
    static std::vector<char>& scratch()
    {
        thread_local std::vector<char> b;
        return b;
    }
    // Fills the scratch buffer, which write must use on the same thread before the next encode
    // overwrites it. An item with no optional field takes 45 bytes: 1 for the type, 2 for the
    // flags, 32 for the box and 10 for five table numbers. The text "Total" adds 14, 4 for its
    // length and 10 for its characters.
    size_t encode(const Page& page)
    {
        Out o(scratch());
        o.raw(qint32(page.items.size()));
        for (const PageItem& it : page.items) {
            quint16 f = 0;
            if (!it.text.isEmpty()) f |= HasText;
            if (!it.baseline.isNull()) f |= HasBaseline;
            if (it.line != QLineF()) f |= HasLine;
            if (!it.hyperlink.isEmpty()) f |= HasLink;
            if (!it.controlName.isEmpty()) f |= HasName;
            if (it.control) f |= HasControl;
            if (!it.data.isNull()) f |= HasData;
            if (it.rich || it.richBlock != -1 || it.richLine != -1 || !it.source.isNull()) f |= HasRich;
            if (it.deferred != -1) f |= HasDeferred;
            if (it.value.isValid()) f |= HasValue;
            o.raw(quint8(it.type));
            o.raw(f);
            o.rect(it.box);
            o.raw(quint16(fonts.indexOf(it.font)));
            o.raw(quint16(colors.indexOf(it.foreColor)));
            o.raw(quint16(pens.indexOf(it.pen)));
            o.raw(quint16(brushes.indexOf(it.brush)));
            o.raw(quint16(borders.indexOf(it.border)));
            if (f & HasText) o.str(it.text);
            if (f & HasBaseline) {
                o.raw(it.baseline.x());
                o.raw(it.baseline.y());
            }
            if (f & HasLine) {
                o.raw(it.line.x1());
                o.raw(it.line.y1());
                o.raw(it.line.x2());
                o.raw(it.line.y2());
            }
            if (f & HasLink) o.str(it.hyperlink);
            if (f & HasName) o.raw(qint32(names.indexOf(it.controlName)));
            if (f & HasControl) o.raw(qint32(controls.indexOf(it.control)));
            if (f & HasData) o.bytes(it.data);
            if (f & HasRich) {
                qint32 r = -1;
                if (it.rich) {
                    // indexOf returns the old size exactly when it has appended a new key. With
                    // three documents known, a new one gets 3 and is pushed to rich, while a known
                    // one gets 0 to 2 and is not.
                    const int before = int(richKeys.values.size());
                    r = richKeys.indexOf(it.rich.get());
                    if (r == before) rich.push_back(it.rich);
                }
                o.raw(r);
                o.rect(it.source);
                o.raw(it.richBlock);
                o.raw(it.richLine);
            }
            if (f & HasDeferred) o.raw(it.deferred);
            if (f & HasValue) value(o, it.value);
        }
        return o.size();
    }

    // Common types get a tag and their bare value, so a double or a date (as its Julian day) takes
    // 9 bytes. Null variants and other types go through QDataStream, which records the type as
    // well.
    static void value(Out& o, const QVariant& v)
    {
        if (!v.isNull()) switch (v.typeId()) {
            case QMetaType::Double: o.raw(quint8(VDouble)); o.raw(v.toDouble()); return;
            case QMetaType::Int: o.raw(quint8(VInt)); o.raw(qint32(v.toInt())); return;
            case QMetaType::LongLong: o.raw(quint8(VLong)); o.raw(v.toLongLong()); return;
            case QMetaType::QString: o.raw(quint8(VString)); o.str(v.toString()); return;
            case QMetaType::QDate: o.raw(quint8(VDate)); o.raw(v.toDate().toJulianDay()); return;
            default: break;
            }
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s << v;
        o.raw(quint8(VOther));
        o.bytes(b);
    }

    static QVariant value(In& in)
    {
        switch (in.raw<quint8>()) {
        case VDouble: return in.raw<double>();
        case VInt: return in.raw<qint32>();
        case VLong: return in.raw<qint64>();
        case VString: return in.str();
        case VDate: return QDate::fromJulianDay(in.raw<qint64>());
        case VOther: {
            const QByteArray b = in.bytes();
            QDataStream s(b);
            QVariant v;
            s >> v;
            return v;
        }
        default: return QVariant();
        }
    }

    // Mirrors encode field by field; any difference in order or type would shift everything read
    // after it.
    void decode(const QByteArray& b, Page& page) const
    {
        In in(b.constData(), b.constData() + b.size());
        const qint32 n = in.raw<qint32>();
        page.items.resize(size_t(n));
        for (PageItem& it : page.items) {
            it.type = PageItem::Type(in.raw<quint8>());
            const quint16 f = in.raw<quint16>();
            it.box = in.rect();
            it.font = fonts.values[in.raw<quint16>()];
            it.foreColor = colors.values[in.raw<quint16>()];
            it.pen = pens.values[in.raw<quint16>()];
            it.brush = brushes.values[in.raw<quint16>()];
            it.border = borders.values[in.raw<quint16>()];
            if (f & HasText) it.text = in.str();
            if (f & HasBaseline) {
                // x is read in a statement of its own so that it surely comes before y; the line's
                // coordinates below are handled the same way.
                const double x = in.raw<double>();
                it.baseline = QPointF(x, in.raw<double>());
            }
            if (f & HasLine) {
                const double x1 = in.raw<double>(), y1 = in.raw<double>(), x2 = in.raw<double>();
                it.line = QLineF(x1, y1, x2, in.raw<double>());
            }
            if (f & HasLink) it.hyperlink = in.str();
            if (f & HasName) it.controlName = names.values[size_t(in.raw<qint32>())];
            if (f & HasControl) it.control = controls.values[size_t(in.raw<qint32>())];
            if (f & HasData) it.data = in.bytes();
            if (f & HasRich) {
                const qint32 r = in.raw<qint32>();
                if (r >= 0) it.rich = rich[size_t(r)];
                it.source = in.rect();
                it.richBlock = in.raw<qint32>();
                it.richLine = in.raw<qint32>();
            }
            if (f & HasDeferred) it.deferred = in.raw<qint32>();
            if (f & HasValue) it.value = value(in);
        }
    }
};

PageDocument::PageDocument() = default;
// A copy duplicates the pages in memory but shares the store and its cache, so reading through one
// copy can evict a page referred to through another.
PageDocument::PageDocument(const PageDocument&) = default;
PageDocument& PageDocument::operator=(const PageDocument&) = default;
PageDocument::~PageDocument() = default;

void PageDocument::setResidentBudget(qint64 bytes) { g_budget = bytes; }
qint64 PageDocument::residentBudget() { return g_budget; }

// For a stored page even this const call reorders the cache and moves the file position, so
// threads using the document or its copies must take turns. An index out of range throws from
// at().
const Page& PageDocument::page(int i) const
{
    const Page& p = pages_.at(size_t(i));
    if (!store_ || !store_->holds(i)) return p;
    return store_->read(i, p);
}

// Once one page is stored, all later ones are sent to the store whatever their size, because the
// stored pages must be consecutive. If a write fails after that, the next index no longer matches
// the end of the spans, and later pages stay in memory.
void PageDocument::pageClosed()
{
    if (pages_.empty()) return;
    Page& last = pages_.back();
    const int index = int(pages_.size()) - 1;
    if (!store_ || store_->first < 0) {
        const qint64 n = bytesOf(last);
        // With a budget of 16,777,216 and 16,000,000 bytes resident, a page of 500,000 stays;
        // another of that size would make 17,000,000 and goes to the file. If the very first write
        // failed, every page stays, whatever the budget.
        if (resident_ + n <= g_budget || (store_ && store_->failed)) {
            resident_ += n;
            return;
        }
    }
    if (!store_) store_ = std::make_shared<PageStore>();
    // A page that cannot be written (no room for the file) stays in memory,
    // and so do the pages after it.
    if (store_->first >= 0 && index != store_->first + int(store_->spans.size())) return;
    if (!store_->write(index, last)) return;
    // clear() destroys the items but keeps their storage, which the move hands to spare_. The page
    // itself remains in pages_, so page numbers and the count do not change.
    last.items.clear();
    spare_ = std::move(last.items);
    last.items = {};
}

// The page may be in memory or already stored, so a waiting text can be filled in after its page
// has left for the file.
void PageDocument::setText(int page, int item, const QString& text, double baselineX)
{
    if (!store_ || !store_->holds(page)) {
        Page& p = pages_.at(size_t(page));
        PageStore::apply(p, {item, text, baselineX});
        return;
    }
    store_->patch(page, {item, text, baselineX});
}

qint64 PageDocument::byteSize() const
{
    qint64 n = sizeof(*this);
    // A stored page counts only as its shell here; a cached copy of it is counted by the store.
    for (int i = 0; i < int(pages_.size()); ++i)
        n += store_ && store_->holds(i) ? qint64(sizeof(Page)) : bytesOf(pages_[size_t(i)]);
    for (const TocEntry& t : toc_) n += qint64(sizeof(TocEntry) + t.text.capacity() * 2);
    if (store_) n += store_->bytes();
    return n;
}

// Only completely written pages count, as end does not advance on a failed write.
qint64 PageDocument::storedBytes() const { return store_ ? store_->end : 0; }
int PageDocument::storedPages() const { return store_ ? int(store_->spans.size()) : 0; }

QStringList PageDocument::texts(int page) const
{
    QStringList out;
    // The parameter hides the method of the same name, hence this->. The reference stays valid
    // through the loop because no other page is read in it.
    for (const PageItem& it : this->page(page).items)
        if (it.type == PageItem::Text) out << it.text;
    return out;
}

}  // namespace rk
