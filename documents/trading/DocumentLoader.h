#pragma once

#include "Db.h"
#include "PhaseClock.h"

#include <QDate>
#include <QHash>

namespace ovik::documents {

class TradeDocument;

// Where the time of a saved document's opening goes, in milliseconds; for
// the benchmarks.
struct LoadPhases {
    double header = 0;    // the type, the number, the header and its masters
    double lines = 0;     // the lines read and put into the grid
    double charges = 0;   // the template and the stored charge rows
    double postings = 0;
    double formulas = 0;  // the lines' formulas
    double totals = 0;    // the charges computed, the grand total
};

// The opening of a document: the defaults of a new one, or the stored
// header, lines, charges and postings of a saved one read back into the
// document's models, with the totals computed. The grids are laid out
// before (SetLists).
class DocumentLoader {
public:
    // conn: the company connection; workingDate the date a new document
    // starts with; the company year bounds the date boxes.
    DocumentLoader(DbConn conn, QDate workingDate, QDate yearStart, QDate yearEnd);

    // False when a failure, reported under the form's name, stopped the
    // load part-way (a new document stays editable).
    bool loadNew(TradeDocument& doc) const;
    // False when the load stopped part-way: the document is then read-only,
    // or, when its header row is gone, missing (said once; the form
    // closes).
    bool loadSaved(TradeDocument& doc) const;

    // Receives the phases of every later loadSaved; nullptr for none.
    void setPhases(LoadPhases* phases) { phases_ = phases; }

private:
    void commonStart(TradeDocument& doc) const;
    // A saved document read in steps, a screen each: the header (false
    // when it is gone or of another type: said), the lines (each line's row
    // by its number), the stored charge rows or terms over the template's,
    // the postings' accounts; then the totals and the extension row.
    void readSaved(TradeDocument& doc) const;
    bool readHeader(TradeDocument& doc, PhaseClock<LoadPhases>& clock, bool& templateThere) const;
    QHash<qint64, int> readLines(TradeDocument& doc) const;
    void readCharges(TradeDocument& doc) const;
    void readTerms(TradeDocument& doc) const;
    void readPostings(TradeDocument& doc, const QHash<qint64, int>& rowOfLine) const;
    // The extension row: its id and the kind's columns into kindFields.
    void readExtension(TradeDocument& doc) const;

    DbConn conn_;
    QDate workingDate_, yearStart_, yearEnd_;
    LoadPhases* phases_ = nullptr;
};

}  // namespace ovik::documents
