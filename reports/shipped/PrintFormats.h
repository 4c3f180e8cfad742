#pragma once

#include "ShippedReports.h"

#include "Db.h"

// The print formats every new year ships: for each form kind, its print
// format from the template store, stored as the designer's save stores a
// print format made from that template (the main report of the kind's
// category, its own copy of each sub-report), and each seeded document type
// of the kind pointed at it (DocRptID, DocRptPrmName) unless the year
// already names one.
namespace ovik::reports::shipped {

// A kind's print format takes the ids from FirstPrintFormatId + 10 x its
// template's id: the main report, then its sub-reports.
inline constexpr qint32 FirstPrintFormatId = FirstShippedId + 1000;

struct PrintFormat {
    QString kind;  // the form kind (FRMs.SName), the format's category
    QString selection;  // DocRptPrmName: the template's default
    QList<ShippedReport> reports;  // the main report first
};

// From the template store: one per form kind that has a print-format
// template, in the order of the templates' ids.
QList<PrintFormat> printFormats(const DbConn& conTmp);

// The row file of the print formats, as templates/formats holds it.
inline const QString PrintFormatsFile = QStringLiteral("27-print-formats.sql");
QString printFormatsScript(const DbConn& conTmp);

}  // namespace ovik::reports::shipped
