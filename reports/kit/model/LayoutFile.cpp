/*
 * Stores a report as XML and builds it again. Writing walks report, sections and controls and
 * leaves out bag values that equal their defaults; reading goes down the same tree and relies on
 * new objects starting from those defaults. A sub-report is a Report element inside its control,
 * so both directions call themselves for it. Failures reach the caller as KitError, and those
 * found while parsing name the line. The size limit is checked before parsing, and saving replaces
 * the file only once all of it is written.
 */
#include "model/LayoutFile.h"

#include "model/Report.h"
#include "model/ValueForms.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace rk {

namespace {

// Written by toText() and demanded by Reader::read(), so another name here would make layouts
// already saved unreadable.
const QString kRoot = QStringLiteral("OvikReport");

// Texts XML cannot carry as they are (control characters, carriage returns)
// go as base64 of their UTF-8.
bool plainXml(const QString& s)
{
    for (const QChar c : s) {
        const ushort u = c.unicode();
        // A parser turns a carriage return into a line feed, so it cannot go as it is. Surrogates
        // are refused even in valid pairs: a text with an emoji goes as base64.
        if ((u < 0x20 && u != '\t' && u != '\n') || u == 0xFFFE || u == 0xFFFF || c.isSurrogate()) return false;
    }
    return true;
}

// Must come right after the start element, since it may still add an attribute, which is
// impossible once characters are written.
void writeText(QXmlStreamWriter& w, const QString& text)
{
    if (plainXml(text)) {
        w.writeCharacters(text);
    } else {
        w.writeAttribute(QStringLiteral("e"), QStringLiteral("b64"));
        w.writeCharacters(QString::fromLatin1(text.toUtf8().toBase64()));
    }
}

QString variantType(const QVariant& v)
{
    // A null value gets no type mark, and the reader then leaves the value invalid.
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.metaType().id()) {
    case QMetaType::Bool: return QStringLiteral("b");
    case QMetaType::Float: return QStringLiteral("f");
    case QMetaType::Double: return QStringLiteral("d");
    case QMetaType::QString: return QStringLiteral("s");
    // Whole numbers end up here and are read back as Int32.
    default: return QStringLiteral("i");
    }
}

void writeBag(QXmlStreamWriter& w, const LayoutObject& o)
{
    for (const auto& d : o.schema().rows()) {
        // Pictures and rich content live outside the bag; writeReport() gives them elements of
        // their own.
        if (d.store != PropStore::Bag) continue;
        // A value left as a new object has it is not written: the reader starts from the same defaults.
        const QVariant v = o.value(d.id);
        // QVariant compares numbers across types, so an integer 1 equals a double 1.0. Comparing
        // the types as well keeps a Variant whose type alone differs from the default.
        if (v == d.defaultValue && v.metaType() == d.defaultValue.metaType()) continue;
        w.writeStartElement(QStringLiteral("P"));
        w.writeAttribute(QStringLiteral("n"), QLatin1StringView(d.name));
        if (d.type == VType::Variant) {
            const QString t = variantType(v);
            if (!t.isEmpty()) w.writeAttribute(QStringLiteral("t"), t);
        }
        writeText(w, ValueForms::write(d.type, v));
        w.writeEndElement();
    }
}

void writeReport(QXmlStreamWriter& w, const Report& r)
{
    w.writeStartElement(QStringLiteral("Report"));
    writeBag(w, r);
    w.writeStartElement(QStringLiteral("PageSettings"));
    writeBag(w, r.pageSettings());
    w.writeEndElement();
    for (int i = 0; i < r.sectionCount(); ++i) {
        const Section& s = r.section(i);
        w.writeStartElement(QStringLiteral("Section"));
        // Type and name are attributes, as is a control's class, because the reader needs them to
        // create the object before it reads what is inside.
        w.writeAttribute(QStringLiteral("type"), QString::number(s.type()));
        w.writeAttribute(QStringLiteral("name"), s.name());
        writeBag(w, s);
        for (int j = 0; j < s.count(); ++j) {
            const Control& c = s.item(j);
            w.writeStartElement(QStringLiteral("Control"));
            w.writeAttribute(QStringLiteral("class"), className(c.kind()));
            if (c.linkId()) w.writeAttribute(QStringLiteral("link"), QString::number(*c.linkId()));
            writeBag(w, c);
            if (!c.picture().isEmpty())
                w.writeTextElement(QStringLiteral("Picture"), QString::fromLatin1(c.picture().toBase64()));
            if (c.kind() == Kind::RichText) {
                w.writeStartElement(QStringLiteral("Content"));
                w.writeAttribute(QStringLiteral("format"), c.richContent().rtf ? QStringLiteral("rtf") : QStringLiteral("text"));
                writeText(w, c.richContent().content);
                w.writeEndElement();
            }
            if (c.subReport()) writeReport(w, *c.subReport());
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Reads the layout by recursive descent over one shared stream. Each element method starts with
// the stream on its start element and must leave it at the matching end element, or the caller's
// loop loses its place. Unknown elements are skipped whole.
class Reader {
public:
    explicit Reader(const QByteArray& text) : x_(text) {}

    std::unique_ptr<Report> read()
    {
        try {
            if (!x_.readNextStartElement() || x_.name() != kRoot) fail(QStringLiteral("not a report layout"));
            std::unique_ptr<Report> report;
            while (x_.readNextStartElement()) {
                if (x_.name() == QLatin1String("Report") && !report) report = readReport();
                else x_.skipCurrentElement();
            }
            // readNextStartElement() gives false at an end element and on an error alike, so
            // broken or cut-off XML just ends the loops and is noticed here.
            if (x_.hasError()) fail(x_.errorString());
            if (!report) fail(QStringLiteral("no report"));
            return report;
        } catch (const KitError& e) {
            if (e.number == err::InvalidPropertyValue && e.description.startsWith(QLatin1String("Invalid property value: line")))
                throw;
            throw KitError::of(err::InvalidPropertyValue,
                               QStringLiteral("line %1: %2").arg(x_.lineNumber()).arg(e.description));
        }
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw KitError::of(err::InvalidPropertyValue, QStringLiteral("line %1: %2").arg(x_.lineNumber()).arg(why));
    }

    // The attribute is looked up before the text is read, because reading moves the stream past
    // the start element and its attributes.
    QString text() { return text(x_.attributes().value(QLatin1String("e")) == QLatin1String("b64")); }
    QString text(bool b64)
    {
        const QString t = x_.readElementText();
        // An element nested inside the text is an error too, not only broken XML.
        if (x_.hasError()) fail(x_.errorString());
        return b64 ? QString::fromUtf8(QByteArray::fromBase64(t.toLatin1())) : t;
    }

    // One <P> of an object: applied by its stored name, skipped when the kind has none.
    void property(LayoutObject& o)
    {
        const QXmlStreamAttributes a = x_.attributes();
        const QString name = a.value(QLatin1String("n")).toString();
        const QString type = a.value(QLatin1String("t")).toString();
        // The text is read before the name is checked, so an unknown property is already consumed
        // when the method returns early.
        const QString value = text(a.value(QLatin1String("e")) == QLatin1String("b64"));
        const PropDef* d = o.schema().find(name);
        if (!d || d->store != PropStore::Bag) return;
        QVariant v;
        // The schema decides how the text is read, not the file; only a Variant depends on the
        // stored type mark.
        switch (d->type) {
        case VType::Text: v = value; break;
        case VType::Bool: v = ValueForms::read(Reading::Flag, value, d->type); break;
        case VType::Int16: case VType::Int32: case VType::Enum: case VType::Color:
            v = ValueForms::read(Reading::StrictWhole, value, d->type);
            break;
        case VType::Single: case VType::Double: case VType::Currency:
            v = ValueForms::read(Reading::StrictNumeric, value, d->type);
            break;
        case VType::Variant:
            if (type == QLatin1String("b")) v = ValueForms::read(Reading::Flag, value, VType::Bool);
            else if (type == QLatin1String("f")) v = ValueForms::read(Reading::StrictNumeric, value, VType::Single);
            else if (type == QLatin1String("d")) v = ValueForms::read(Reading::StrictNumeric, value, VType::Double);
            else if (type == QLatin1String("i")) v = ValueForms::read(Reading::StrictWhole, value, VType::Int32);
            else if (type == QLatin1String("s")) v = value;
            break;
        }
        o.setValue(d->id, v);
    }

    void bagOnly(LayoutObject& o)
    {
        while (x_.readNextStartElement()) {
            if (x_.name() == QLatin1String("P")) property(o);
            else x_.skipCurrentElement();
        }
    }

    std::unique_ptr<Report> readReport()
    {
        // Each sub-report reads its report here again: a depth beyond the
        // limit is refused before it can exhaust the stack.
        if (depth_ > kMaxSubReportDepth)
            fail(QStringLiteral("sub-reports nest more than %1 levels deep").arg(kMaxSubReportDepth));
        ++depth_;
        // Counts down on return and on an exception alike, so sub-reports side by side do not add
        // up; only nesting counts.
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{depth_};
        auto r = Report::emptyForLoading();
        while (x_.readNextStartElement()) {
            if (x_.name() == QLatin1String("P")) property(*r);
            else if (x_.name() == QLatin1String("PageSettings")) bagOnly(r->pageSettings());
            else if (x_.name() == QLatin1String("Section")) readSection(*r);
            else x_.skipCurrentElement();
        }
        return r;
    }

    void readSection(Report& r)
    {
        bool ok = false;
        const int type = x_.attributes().value(QLatin1String("type")).toInt(&ok);
        if (!ok) fail(QStringLiteral("a section without a type"));
        // Adding at the current count appends, which keeps the sections in the order of the file.
        Section& s = r.addSection(x_.attributes().value(QLatin1String("name")).toString(), r.sectionCount(), type);
        while (x_.readNextStartElement()) {
            if (x_.name() == QLatin1String("P")) property(s);
            else if (x_.name() == QLatin1String("Control")) readControl(s);
            else x_.skipCurrentElement();
        }
    }

    void readControl(Section& s)
    {
        Control& c = s.add(x_.attributes().value(QLatin1String("class")));
        if (x_.attributes().hasAttribute(QLatin1String("link"))) {
            bool ok = false;
            const int link = x_.attributes().value(QLatin1String("link")).toInt(&ok);
            if (!ok) fail(QStringLiteral("a link that is no number"));
            c.setLinkId(link);
        }
        while (x_.readNextStartElement()) {
            if (x_.name() == QLatin1String("P")) {
                property(c);
            } else if (x_.name() == QLatin1String("Picture")) {
                // The writer puts no "e" mark on a picture, so text() gives its base64 unchanged
                // and the decoding happens here.
                c.setPicture(QByteArray::fromBase64(text().toLatin1()));
            } else if (x_.name() == QLatin1String("Content")) {
                // The format has to be taken before text() moves the stream on.
                const bool rtf = x_.attributes().value(QLatin1String("format")) == QLatin1String("rtf");
                c.setRichContent(RichContent{text(), rtf});
            } else if (x_.name() == QLatin1String("Report")) {
                c.setSubReport(readReport());
            } else {
                x_.skipCurrentElement();
            }
        }
    }

    QXmlStreamReader x_;
    int depth_ = 0;  // reports being read: the main one, then each sub-report inside
};

}  // namespace

QByteArray LayoutFile::toText(const Report& report)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // The reader steps over the line breaks and indents this puts between elements.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    writeReport(w, report);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

namespace {

[[noreturn]] void tooLarge(qint64 size)
{
    throw KitError::of(err::InvalidPropertyValue,
                       QStringLiteral("line 1: the layout is %1 MB, more than the %2 MB a layout may be")
                           .arg(qRound(double(size) / (1024 * 1024)))
                           .arg(LayoutFile::kMaxBytes / (1024 * 1024)));
}

}  // namespace

std::unique_ptr<Report> LayoutFile::fromText(const QByteArray& text)
{
    if (text.size() > kMaxBytes) tooLarge(text.size());
    return Reader(text).read();
}

std::unique_ptr<Report> LayoutFile::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw KitError::of(err::FileNotFound, path);
    // Refuses an oversized file before any of it is read into memory.
    if (f.size() > kMaxBytes) tooLarge(f.size());
    // The size reported may be too small, as for a pipe or a file still growing. Reading one byte
    // beyond the limit lets fromText() notice that without taking in the rest.
    return fromText(f.read(kMaxBytes + 1));
}

// The file is read completely first, so a failed load throws before the given report is touched.
void LayoutFile::load(Report& into, const QString& path) { into.assign(*load(path)); }

void LayoutFile::save(const Report& report, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target at commit(). A failed write is
    // remembered and makes commit() fail, which is why the result of write() is not checked.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw KitError::of(err::FileNotFound, QStringLiteral("cannot write ") + path);
    f.write(toText(report));
    if (!f.commit()) throw KitError::of(err::FileNotFound, QStringLiteral("cannot write ") + path);
}

}  // namespace rk
