#pragma once

#include "Db.h"
#include "Decimal.h"
#include "MeterSale.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The meter-sale invoice on paper: the fixed-column text page for a
// character printer, and the staging of one invoice into the report
// database for a report laid out on it.
namespace modPrintInv {

// What the text page shows, each value as it is printed (before fitting).
struct TextInvoice {
    QString date;  // "dd/MM/yyyy"
    QString transMode, docNo, time, location;
    QString party, vehicle, address, currReading, prevReading;
    ovik::Decimal average;
    struct Line {
        QString narration;
        QVariant quantity, rate;  // null: an empty field
    };
    QList<Line> lines;
    QList<ovik::Decimal> discounts;  // ChargeValue of each "Discounts" row
};

// The page: every field fitted by Padding to its place, CR LF after each
// line but the last, the total line followed by a form feed. The total sums
// the amounts as printed (each rounded to two decimals).
QString PlainTextInvoice(const TextInvoice& invoice);

// The invoice as the text page reads it: header and party, number, the
// readings row of subject's table (its number in the vehicle field), the
// lines under DocSName, the "Discounts" charge rows.
TextInvoice ReadTextInvoice(const ovik::DbConn& conn, qint64 DocID, const QString& DocSName, const QString& TransMode,
                            const ovik::Decimal& Average, const QString& Location,
                            const ovik::documents::MeterSale::Subject& subject);

// Reads and builds the page and writes it as "PPSP<id>.txt" to the print
// folder; the page, or none when anything failed (reported). The viewer
// the form shows it in prints it under the same name.
std::optional<QString> PrintPPSPTXT(const ovik::DbConn& conn, qint64 DocID, const QString& DocSName,
                                   const QString& TransMode, const ovik::Decimal& Average, const QString& Location,
                                   const ovik::documents::MeterSale::Subject& subject = {QStringLiteral("TAB_PPSP"),
                                                                                   QStringLiteral("VehicleNo")});
// The page's file name without its ".txt": "PPSP" and the id.
QString textPageName(qint64 DocID);

// Empties DocHeader and DocDetail of the report database and stages the
// invoice there, in one transaction: its lines, then a "Less Discount" row
// per "Discounts" charge row, and one header row. False when it failed
// (reported; both tables as they were).
bool PrintPPSP(const ovik::DbConn& company, const ovik::DbConn& reports, qint64 DocID, const QString& DocSName,
               const ovik::Decimal& Average, const QString& Location,
               const ovik::documents::MeterSale::Subject& subject = {QStringLiteral("TAB_PPSP"),
                                                               QStringLiteral("VehicleNo")});

}  // namespace modPrintInv
