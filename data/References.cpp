#include "References.h"

#include "Catalogue.h"
#include "Messages.h"
#include "OvikError.h"
#include "SqlText.h"

namespace modData {

using namespace ovik;

std::optional<Reference> FindReference(const DbConn& conn, const QString& table, qint64 id)
{
    for (const catalogue::FieldRef& f : catalogue::referringFields(conn, table)) {
        requireIdentifier(f.tabName, AppTitle);
        requireIdentifier(f.fldName, AppTitle);
        // The id as text: both backends compare it with a number or a text
        // column alike. One row is enough.
        const QVariant hit = conn.scalar(QStringLiteral("SELECT 1 FROM TAB_") + f.tabName + QStringLiteral(" WHERE ") +
                                             f.fldName + QStringLiteral(" = ? LIMIT 1"),
                                         {QString::number(id)});
        if (hit.isValid()) return Reference{f.tabName, f.fldName};
    }
    return std::nullopt;
}

bool ValidToDelete(const DbConn& conn, const QString& table, qint64 id)
{
    if (!FindReference(conn, table, id)) return true;
    MsgBox(QStringLiteral("Can not Delete. Already Used in Other Masters"), MsgIcon::Critical, MsgButtons::Ok, AppTitle);
    return false;
}

}  // namespace modData
