#include "ItemGridSettings.h"

#include "Settings.h"

#include <QStringList>

namespace ItemGridSettings {

namespace {

const QString kSavedMark = QStringLiteral("Saved");

QString group(const QString& form, const QString& grid)
{
    return QStringLiteral("ItemGrid/") + form + u'/' + grid;
}

bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QVariantMap designed(const QString& FormName, const QString& GridName)
{
    QVariantMap bag{{QStringLiteral("RowHeight"), 0}, {QStringLiteral("VerifyLockeBeforeDelete"), false}};
    const bool chargeGrid =
        (GridName.compare(QLatin1String("IC"), Qt::CaseInsensitive) == 0 &&
         isOneOf(FormName, {"frmII", "frmIR", "frmIIACH", "frmPPSP", "frmSPSP", "frmFSP", "frmPOS", "frmQI", "frmQR",
                            "frmEII", "dlgEstimate"})) ||
        (GridName.compare(QLatin1String("IA"), Qt::CaseInsensitive) == 0 &&
         FormName.compare(QLatin1String("frmEII"), Qt::CaseInsensitive) == 0);
    if (chargeGrid) {
        bag.insert(QStringLiteral("Cols"), 3);
        bag.insert(QStringLiteral("AutoNumbering"), false);
    }
    if (FormName.compare(QLatin1String("dlgItem"), Qt::CaseInsensitive) == 0 && isOneOf(GridName, {"IGS", "IGP"}))
        bag.insert(QStringLiteral("Cols"), 5);
    if (isOneOf(FormName, {"dlgFlyAnCat", "dlgFlyPays"}) && GridName.compare(QLatin1String("IG"), Qt::CaseInsensitive) == 0) {
        bag.insert(QStringLiteral("AutoList"), false);
        bag.insert(QStringLiteral("AutoNumbering"), false);
    }
    return bag;
}

QVariantMap load(const QString& FormName, const QString& GridName)
{
    auto s = ovik::openSettings();
    s->beginGroup(group(FormName, GridName));
    if (!s->value(kSavedMark).toBool()) return designed(FormName, GridName);
    QVariantMap bag;
    for (const QString& key : s->childKeys())
        if (key != kSavedMark) bag.insert(key, s->value(key));
    return bag;
}

void save(const QString& FormName, const QString& GridName, const QVariantMap& Bag)
{
    auto s = ovik::openSettings();
    s->remove(group(FormName, GridName));
    s->beginGroup(group(FormName, GridName));
    // Marks a grid saved with every value at its default.
    s->setValue(kSavedMark, true);
    for (auto it = Bag.cbegin(); it != Bag.cend(); ++it) s->setValue(it.key(), it.value());
    s->endGroup();
    s->sync();
}

}  // namespace ItemGridSettings
