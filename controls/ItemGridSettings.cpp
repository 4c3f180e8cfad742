/*
 * Stores one property bag per form and grid, and falls back on an in-memory table of designed
 * values until a first save. The table must be filled by registerDesigned before a load that is to
 * see the form's values. Once save has set its mark, load returns the stored keys alone and no
 * longer looks at the designed ones.
 */
#include "ItemGridSettings.h"

#include "Settings.h"

#include <QHash>

namespace ItemGridSettings {

namespace {

const QString kSavedMark = QStringLiteral("Saved");

QString group(const QString& form, const QString& grid)
{
    return QStringLiteral("ItemGrid/") + form + u'/' + grid;
}

// Form and grid names are compared without case, as the forms name them.
QString designKey(const QString& form, const QString& grid)
{
    return form.toLower() + u'/' + grid.toLower();
}

QHash<QString, QVariantMap>& registered()
{
    static QHash<QString, QVariantMap> r;
    return r;
}

}  // namespace

void registerDesigned(const QString& form, const QString& grid, const QVariantMap& settings)
{
    registered().insert(designKey(form, grid), settings);
}

QVariantMap designed(const QString& form, const QString& grid)
{
    QVariantMap bag{{QStringLiteral("RowHeight"), 0}, {QStringLiteral("VerifyLockeBeforeDelete"), false}};
    const QVariantMap own = registered().value(designKey(form, grid));
    // Inserting replaces, so a registered RowHeight or VerifyLockeBeforeDelete wins over the two
    // common values.
    for (auto it = own.cbegin(); it != own.cend(); ++it) bag.insert(it.key(), it.value());
    return bag;
}

QVariantMap load(const QString& form, const QString& grid)
{
    auto s = ovik::openSettings();
    s->beginGroup(group(form, grid));
    if (!s->value(kSavedMark).toBool()) return designed(form, grid);
    QVariantMap bag;
    for (const QString& key : s->childKeys())
        if (key != kSavedMark) bag.insert(key, s->value(key));
    return bag;
}

void save(const QString& form, const QString& grid, const QVariantMap& bag)
{
    auto s = ovik::openSettings();
    // Old keys go first: a value back at its default is missing from the bag, and its former entry
    // would otherwise be loaded again.
    s->remove(group(form, grid));
    s->beginGroup(group(form, grid));
    // Marks a grid saved with every value at its default.
    s->setValue(kSavedMark, true);
    for (auto it = bag.cbegin(); it != bag.cend(); ++it) s->setValue(it.key(), it.value());
    s->endGroup();
    s->sync();
}

}  // namespace ItemGridSettings
