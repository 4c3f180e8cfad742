#pragma once

#include "Db.h"

#include <QList>
#include <QString>

// The reads and writes of the document management window.
namespace ovik::settings {

// The window's list name (AutoListPrp/AutoLists).
inline const QString kDocMgmtList = QStringLiteral("DocMgmt");

// A column's stored width (twips) and visibility, found by its heading.
struct ListColumnWidth {
    QString caption;
    int width = 0;
    bool visible = true;
};
QList<ListColumnWidth> storedWidths(const DbConn& conn);
// Writes the widths of the shown columns by their headings, in one
// transaction; a column under 100 twips wide is hidden from then on.
void StoreDocListWidths(const DbConn& conn, const QList<ListColumnWidth>& widths);

}  // namespace ovik::settings
