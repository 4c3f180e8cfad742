/*
 * Keeps the process-wide registries of compiled reports and report libraries, and fills in the two
 * kinds of "<%" marks in query text. resolvePlaceholders handles marks with a bar and
 * bindMasterFields those without; each copies the other's marks through unchanged. Class names are
 * case-folded both when stored and when looked up, so every new access to the maps must fold them
 * too.
 */
#include "engine/ReportRun.h"

#include "engine/Formatter.h"

namespace rk {

PlaceholderResolver::~PlaceholderResolver() = default;

namespace {

// Only the pointer is kept, so the resolver must stay alive until another or null is set.
PlaceholderResolver* g_resolver = nullptr;

QHash<QString, ReportLibraries::Factory>& libraries()
{
    // Made on first use, so a registration from another file's static initialiser finds the map
    // ready.
    static QHash<QString, ReportLibraries::Factory> m;
    return m;
}

QHash<QString, ReportLibraries::LibraryFactory>& libraryObjects()
{
    static QHash<QString, ReportLibraries::LibraryFactory> m;
    return m;
}

}  // namespace

// Placeholders and libraries ----------------------------------------------------

void setPlaceholderResolver(PlaceholderResolver* resolver) { g_resolver = resolver; }
PlaceholderResolver* placeholderResolver() { return g_resolver; }

// Scans from left to right and copies the text between marks as it is. An opening mark without a
// closing one ends the scan, and the rest goes through unchanged. Without a resolver, any
// parameter raises the error.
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
            // For "<% City |a|b%>" the name is "City" and the detail "a|b": only the first bar
            // splits, and only the name is trimmed.
            const QString name = inner.left(bar).trimmed();
            std::optional<QString> v = resolver ? resolver->resolve(name, inner.mid(bar + 1)) : std::nullopt;
            if (!v)
                throw KitError(err::InvalidPropertyValue,
                               QStringLiteral("The report's parameter \"%1\" has no value.").arg(name));
            out += *v;
        }
        // The scan goes on after the mark in the source, so marks inside an inserted value are not
        // expanded.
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
            // The name is passed with any spaces it has. An empty master function counts as
            // lacking every field.
            const std::optional<QVariant> v = master ? master(name) : std::nullopt;
            if (!v)
                throw KitError(err::InvalidPropertyValue,
                               QStringLiteral("The sub-report's query names the field \"%1\", which its master report lacks.").arg(name));
            QString text = isNullValue(*v) ? QString() : Formatter::plain(*v);
            // O'Hara goes in as O''Hara, so the apostrophe does not end a quoted literal around
            // the mark. A null goes in as empty text.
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

// The factory runs on each call; nothing made here is kept.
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

}  // namespace rk
