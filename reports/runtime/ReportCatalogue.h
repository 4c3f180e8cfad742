#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the report catalogue window reads of the catalogue and the user's
// report rights, and the one delete of a designed report.
namespace ovik::reports {

// A report of a category's list.
struct CatalogueReport {
    qint32 RPTID = 0;
    QString RPTName;
    QString RptCaption;
};

// The tree's text for the reports filed under no category.
inline const QString NoCategoryText = QStringLiteral("(no category)");

// The categories, in order, of the visible catalogue reports ('R') the user
// holds a right for in the module (a '1' in the GrantCode of the report's
// own row). Reports without a category come as an empty category.
QStringList ReadCategories(const DbConn& conn, qint32 userId, qint32 modId);

// The visible reports of the category, of any kind but document print
// formats ('D'), that the user holds a right for in the module, in RPTName
// order. An empty category: the reports filed under none.
QList<CatalogueReport> ReadCategoryReports(const DbConn& conn, const QString& category, qint32 userId, qint32 modId);

// Whether the report is one of the designer's (its CFPath its own id, an
// id below the compiled reports'); false when there is no such report.
bool IsDesignedReport(const DbConn& conn, qint32 rptId);

// Why the user may not delete the report, in the words the window shows;
// empty when nothing stands in the way: a designed report, the Delete
// character of the user's grant on it in the module, no document type
// printing with it.
QString DeleteRefusal(const DbConn& conn, qint32 rptId, qint32 userId, qint32 modId);

// Removes a designed report whole, in one transaction: its catalogue row,
// its query rows, parameters, layout, links and report rights, with its
// sub-reports ('X' reports its layout links to, at any depth) that no
// other report's layout shows. Refuses (SaveRefused) what is not a
// designed report and a document type's print format; raises what the
// database raises, with nothing removed.
void DeleteDesignedReport(const DbConn& conn, qint32 rptId);

}  // namespace ovik::reports
