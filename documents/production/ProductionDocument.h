#pragma once

#include "Db.h"
#include "DocumentRef.h"
#include "DocumentLines.h"
#include "SaveClock.h"
#include "DocumentView.h"
#include "TradeDocKind.h"
#include "TradeDocument.h"

#include <QDate>
#include <QString>

class ItemGridModel;

namespace ovik::documents {

// What the three kinds of a bill of materials differ in: production (IPR)
// stores its finished item as a line and rescales; unassembly (IUN) puts
// a bill's lines into the other grids and keeps its quantities; the stock
// journal (SJV) shares one pair of layouts, has no batch and offers the
// analysis categories.
struct ProductionKind {
    QString code;
    bool finishedLine = false;  // the header's item is "IN" line 1
    bool swapped = false;       // "IN" bill lines are consumed, "OUT" produced
    bool rescales = false;      // a new quantity rescales every line
    bool batch = false;         // txtBatch
    bool analysisButton = false;
    bool sharedLayouts = false; // "IGC"/"IGP" rather than DocSName + those
    static const ProductionKind& of(const QString& code);
    static bool has(const QString& code);
};

// The header of one production as its form shows it: texts, and the ids
// of the picked masters in their tags.
struct ProductionHeader {
    QDate minDate, maxDate;  // the bounds of the date: the company year
    QDate docDate;
    QString docNo;           // the number, as the box shows it
    bool docNoEnabled = true;
    QString DocNoType;
    qint64 version = 0;      // the version the save writes
    PickValue bill;          // txtBOMName
    PickValue item;          // txtItemName
    QString quantity;        // txtQuantity
    QString baseQuantity;    // the quantity the lines correspond to (its tag)
    PickValue unit;          // txtUnit
    QString batch;           // txtBatch
    QString totalConsumed;   // txtIGC
    QString totalProduced;   // txtIGP
};

// One open production, unassembly or stock journal over the models of its
// two grids, which it reads and writes in place; it owns no widget.
class ProductionDocument : public DocumentBase {
public:
    ProductionDocument(const QString& code, QString DocSName, qint64 DocID, bool flgAdd, ItemGridModel& IGC,
                       ItemGridModel& IGP);

    const TradeDocKind& kindRow() const { return row_; }
    const ProductionKind& kind() const { return kind_; }

    ProductionHeader& header() { return header_; }
    const ProductionHeader& header() const { return header_; }
    ItemGridModel& IGC() { return igc_; }
    const ItemGridModel& IGC() const { return igc_; }
    ItemGridModel& IGP() { return igp_; }
    const ItemGridModel& IGP() const { return igp_; }

    // The layouts of the two grids (COLProp names).
    QString layoutName(bool consumed) const;
    // The bill-line sign that fills each grid.
    QString billSignOf(bool consumed) const;

    // The decimals quantities, amounts and totals are shown with.
    int qtyScale = 4;

private:
    const TradeDocKind& row_;
    const ProductionKind& kind_;
    ItemGridModel& igc_;
    ItemGridModel& igp_;
    ProductionHeader header_;
};

namespace ProductionSave {

// The number as the header stores it: the box's whole number, 0 for none.
qint32 numberOf(const ProductionHeader& h);
// True when the save must stop on the number ("This Item already exists.",
// the focus on the number), or the check could not run.
bool IsDuplicate(const ProductionDocument& doc, DocumentView& view, const DbConn& conn);
// The first required box left empty, "" for none: the bill, the item, the
// quantity (one reading 0 too), the unit, then the number.
QString firstEmptyBox(const ProductionDocument& doc);
// False with "This field can not be empty." and the focus on the first
// empty box.
bool IsValidate(const ProductionDocument& doc, DocumentView& view);
// The header row's values: the number alone, the date, the version, the
// kind row's party columns.
HeaderValues headerValues(const ProductionDocument& doc);
// The stock lines of a save: the finished item first where the kind
// stores it, then the consumed goods "OUT", then the produced goods "IN",
// every one at location 1.
DocumentLines lines(const ProductionDocument& doc);
// The checks, then every write in one transaction; a refusal or failure
// keeps nothing and leaves the document as it was.
SaveResult save(ProductionDocument& doc, DocumentView& view, const DbConn& conn, const QString& user);

}  // namespace ProductionSave

}  // namespace ovik::documents
