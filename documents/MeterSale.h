#pragma once

#include "Db.h"

#include <QString>
#include <optional>

class ItemGridModel;

// The rules of the meter-sale invoices: a subject (a vehicle or an MDN
// number) read at each sale, its previous sale, and the average of the
// reading per unit sold.
namespace ovik::documents::MeterSale {

// Where a kind keeps its readings: its extension table and the column of
// the subject's number.
struct Subject {
    QString table;   // "TAB_PPSP"
    QString column;  // "VehicleNo"
};

// The subject's sale before this one: the stored invoice of the same number
// with the highest id below id, its current reading (null when NULL) and
// the quantity of its first line (null when it has none, or when its
// reading is NULL).
struct PreviousInvoice {
    qint64 docId = 0;
    QString currReading;
    QString firstQuantity;
};
std::optional<PreviousInvoice> previousInvoice(const DbConn& conn, const Subject& subject, const QString& number,
                                               qint64 id);

// (current - previous) / quantity, each read as an amount, rounded to two
// decimals half away from zero and shown as an amount; none for a quantity
// of 0.
std::optional<QString> average(const QString& current, const QString& previous, const QString& quantity);

// The "Quantity" of the grid's first line; none without such a column or
// line.
std::optional<QString> firstLineQuantity(const ItemGridModel& IG);

}  // namespace ovik::documents::MeterSale
