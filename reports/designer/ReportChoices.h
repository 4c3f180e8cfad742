#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QVariant>

// What the Add Report dialog lists of the open year: the document heads
// and their forms, the categories of the catalogue's reports and the
// designed reports of a category or a form. Values bound, rows in a fixed
// order.
namespace ovik::reports::designer {

struct DocHead {
    QString SName, Name;
    QVariant ImageID;  // NULL: the previous head's picture
};
struct FormKind {
    QString TXNType, SName, Name;
};
struct StoredReport {
    qint32 id = 0;
    QString caption;
};

QList<DocHead> docHeads(const DbConn& conn);
QList<FormKind> formKinds(const DbConn& conn);
// The categories of the catalogue reports (CallFrom 'R'), by name.
QStringList storedCategories(const DbConn& conn);
// The designed reports (CFPath their own id) of a catalogue category, or
// of any kind filed under a form's short name, by id.
QList<StoredReport> storedReportsOf(const DbConn& conn, const QString& category);
QList<StoredReport> formReportsOf(const DbConn& conn, const QString& formSName);

}  // namespace ovik::reports::designer
