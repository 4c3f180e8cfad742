#include "engine/PageDocument.h"

namespace rk {

qint64 PageDocument::byteSize() const
{
    qint64 n = sizeof(*this);
    for (const Page& p : pages_) {
        n += qint64(sizeof(Page) + p.items.capacity() * sizeof(PageItem));
        for (const PageItem& it : p.items)
            n += (it.text.capacity() + it.hyperlink.capacity() + it.controlName.capacity()) * qint64(sizeof(QChar));
    }
    for (const TocEntry& t : toc_) n += qint64(sizeof(TocEntry) + t.text.capacity() * 2);
    return n;
}

QStringList PageDocument::texts(int page) const
{
    QStringList out;
    for (const PageItem& it : pages_.at(size_t(page)).items)
        if (it.type == PageItem::Text) out << it.text;
    return out;
}

}  // namespace rk
