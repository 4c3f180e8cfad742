#pragma once

#include <QString>
#include <QVariantMap>

// The settings a line-item grid keeps with its host form: the keys of
// ItemGridModel::ReadProperties, values at their default left out.
namespace ItemGridSettings {

// What the form's designer set for its grid beyond what every grid has; the
// form registers it when it registers its window.
void registerDesigned(const QString& form, const QString& grid, const QVariantMap& settings);

// As designed: every grid with "RowHeight" 0 and "VerifyLockeBeforeDelete"
// False, and what its form registered for it.
QVariantMap designed(const QString& form, const QString& grid);

// What was saved for the grid on the form, else its designed settings.
QVariantMap load(const QString& form, const QString& grid);
// Replaces what was saved for the grid on the form.
void save(const QString& form, const QString& grid, const QVariantMap& bag);

}  // namespace ItemGridSettings
