/*
 * Keeps the registered kinds in one list and derives from it the codes marked as listed. Both
 * lists are function-local statics, created at first use, so a table may register during static
 * initialization whatever the order of the source files. add() also installs the settings hook,
 * which looks kinds up through find() when asked.
 */
#include "KindRegistry.h"

#include "Terms.h"

namespace ovik::documents::KindRegistry {

namespace {

QList<KindFacts>& kinds()
{
    static QList<KindFacts> list;
    return list;
}

QStringList& listed()
{
    static QStringList codes;
    return codes;
}

KindFacts* findMutable(const QString& code)
{
    for (KindFacts& k : kinds())
        if (k.code == code) return &k;
    return nullptr;
}

// Rebuilt whole, so replaced facts that change listed take effect without disturbing the order.
void relist()
{
    listed().clear();
    for (const KindFacts& k : kinds())
        if (k.listed) listed() << k.code;
}

// Settings cannot see the documents: it learns which kinds take a terms
// template through its hook, filled with the first registration.
void fillSettingsHook()
{
    static const bool filled = [] {
        settings::setTermsKindCheck([](const QString& code) {
            const KindFacts* k = find(code);
            return k && k->lines == KindLines::Terms;
        });
        return true;
    }();
    (void)filled;
}

}  // namespace

void add(const KindFacts& facts)
{
    fillSettingsHook();
    if (KindFacts* k = findMutable(facts.code))
        *k = facts;
    else
        kinds() << facts;
    relist();
}

void claim(const QString& code, KindFamily family)
{
    // An unregistered code is ignored, so a claim must follow the add() of that code.
    if (KindFacts* k = findMutable(code)) k->family = family;
}

const KindFacts* find(const QString& code)
{
    // The pointer leads into the list; a later add() may move the elements, so do not keep it.
    return findMutable(code);
}

const QList<KindFacts>& all()
{
    return kinds();
}

const QStringList& listedCodes()
{
    return listed();
}

}  // namespace ovik::documents::KindRegistry
