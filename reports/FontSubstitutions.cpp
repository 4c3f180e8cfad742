/*
 * Points the font names used by the layouts to free substitutes in Qt's process-wide table, and
 * builds the font of the plain-text reports, whose "Courier" goes through that table too.
 */
#include "FontSubstitutions.h"

#include <QStringList>

namespace ovik::reports {

void installFontSubstitutions()
{
    struct Row {
        const char* family;
        const char* substitute;
    };
    static const Row table[] = {
        {"Courier", "Liberation Mono"},     {"Courier New", "Liberation Mono"},
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
        {"Tahoma", "DejaVu Sans"},          {"Verdana", "DejaVu Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const Row& r : table) {
        const QString family = QString::fromLatin1(r.family);
        // insertSubstitution adds to the family's list, so clearing it first leaves this table's
        // choice as the only one.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, QString::fromLatin1(r.substitute));
    }
}

QFont textReportFont()
{
    QFont f(QStringLiteral("Courier"));
    f.setPointSizeF(9.75);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

}  // namespace ovik::reports
