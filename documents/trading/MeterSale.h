#pragma once

#include "Db.h"
#include "DocumentSave.h"
#include "Vehicles.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace modData {
class ReservedId;
}

class ItemGridModel;

namespace ovik::documents {
class TradeDocument;
}

// The rules of the meter-sale invoices: a subject (a vehicle or an MDN
// number) read at each sale, its previous sale, and the average of the
// reading per unit sold.
namespace ovik::documents::MeterSale {

// Where a kind keeps its readings: its extension table and the column of
// the subject's number.
struct Subject {
    QString table;   // "TAB_PPSP"
    QString column;  // "VehicleNo"
    masters::MeterKind master = masters::MeterKind::Vehicle;
};

// The subject's sale before this one: the stored invoice of the same number
// with the highest id below id, whatever its kind, its current reading
// (null when NULL) and the quantity of its first line (null when it has
// none, or when its reading is NULL). Its lines are read under its own
// type, or under linesOf when given.
struct PreviousInvoice {
    qint64 docId = 0;
    QString currReading;
    QString firstQuantity;
};
std::optional<PreviousInvoice> previousInvoice(const DbConn& conn, const Subject& subject, const QString& number,
                                               qint64 id, const QString& linesOf = {});

// What the look-up of a subject's number fills besides the header: the
// previous reading and its tag (the previous sale's first-line quantity),
// and the party it took (its tag; empty when it took none). Passed back in,
// that party tells a buyer the last look-up brought from one the user
// picked.
struct Readings {
    QString previous;
    QString previousTag;
    QString partyTaken;
};

// How a kind's look-up differs from the vehicle invoice's.
struct LookUpRules {
    // The previous sale's lines are read under this type ("": its own).
    QString linesOf;
    // What is emptied is emptied whole: a blank number empties the price
    // category's name with its id, an emptied previous reading its
    // quantity.
    bool emptiesWhole = false;
};

// The look-up of number on doc: its owner as the party (else the type's
// default party when it is a customer, else the buyer the invoice has:
// none on a new one, left for the user to pick; a buyer the last look-up
// took goes, with its price category, the header account back to the
// type's),
// the party's price category and, where the kind has one, its account as
// the header account (the type's default when it has none); the previous
// reading from the subject's sale before this one. A blank number empties
// the party, the consignee, the price category's tag and the previous
// reading, nothing else.
void SetFlds(TradeDocument& doc, const Subject& subject, const QString& number, Readings& readings, const DbConn& conn,
             const LookUpRules& rules = {});

// Inside the save's transaction: the subject's master row of number owned
// by the party, created with newId when there is none yet; a blank number
// touches no master.
void keepSubject(const DbConn& conn, const Subject& subject, const QString& number, qint64 partyId, qint64 newId);
// The row that number already has, if any.
std::optional<qint64> subjectRow(const DbConn& conn, const Subject& subject, const QString& number);

// (current - previous) / quantity, each read as an amount, rounded to two
// decimals half away from zero and shown as an amount; none for a quantity
// of 0.
std::optional<QString> average(const QString& current, const QString& previous, const QString& quantity);

// The fill's average: (current - previous) / the previous sale's quantity,
// each read as its leading number, up to 15 significant digits without
// grouping; none unless the previous reading and quantity are both above 0.
std::optional<QString> fillAverage(const QString& current, const QString& previous, const QString& previousQuantity);

// What a kind's save writes of the subject: before the transaction, the
// id of a master row the number needs, reserved for user; inside it, that
// row (or the one on file) owned by the party. held keeps the reservation
// until the caller resets it after the save.
DocumentSave::KindWrites subjectWrites(const Subject& subject, const QString& number, const QString& user,
                                       std::function<qint64()> partyId, std::unique_ptr<modData::ReservedId>& held);

// The invoice time a save writes: the clock's "hh:mm:ss".
QString saveTime();

// The "Quantity" of the grid's first line; none without such a column or
// line.
std::optional<QString> firstLineQuantity(const ItemGridModel& IG);

}  // namespace ovik::documents::MeterSale
