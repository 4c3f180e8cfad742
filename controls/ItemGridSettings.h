#pragma once

#include <QString>
#include <QVariantMap>

// The settings a line-item grid keeps with its host form: the keys of
// ItemGridModel::ReadProperties, values at their default left out.
namespace ItemGridSettings {

// As the system's forms were designed: every grid with "RowHeight" 0 and
// "VerifyLockeBeforeDelete" False, and the charge grids, the item
// dialog's grids and the two fly dialogs' grids with their own columns and
// flags.
QVariantMap designed(const QString& FormName, const QString& GridName);

// What was saved for the grid on the form, else its designed settings.
QVariantMap load(const QString& FormName, const QString& GridName);
// Replaces what was saved for the grid on the form.
void save(const QString& FormName, const QString& GridName, const QVariantMap& Bag);

}  // namespace ItemGridSettings
