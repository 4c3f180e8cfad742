/*
 * Builds the kit's exception, with the same message in description and in what().
 */
#include "model/KitError.h"

namespace rk {

KitError::KitError(int n, const QString& d) : std::runtime_error(d.toStdString()), number(n), description(d) {}

KitError KitError::of(int number, const QString& detail)
{
    QString text;
    switch (number) {
    case err::Overflow: text = QStringLiteral("Overflow"); break;
    case err::SubscriptOutOfRange: text = QStringLiteral("Subscript out of range"); break;
    case err::TypeMismatch: text = QStringLiteral("Type mismatch"); break;
    case err::FileNotFound: text = QStringLiteral("File not found"); break;
    case err::InvalidUseOfNull: text = QStringLiteral("Invalid use of Null"); break;
    case err::InvalidPropertyValue: text = QStringLiteral("Invalid property value"); break;
    case err::CannotCreateObject: text = QStringLiteral("Can't create object"); break;
    // Numbers without a text of their own land here: DataFailed gives "Error 3146".
    default: text = QStringLiteral("Error %1").arg(number); break;
    }
    // FileNotFound with the detail "a.xml" reads "File not found: a.xml". Reader::read() in
    // LayoutFile.cpp matches the start of such a joined text, separator included.
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return KitError(number, text);
}

}  // namespace rk
