#pragma once

#include "Db.h"

#include <QDate>

namespace ovik::documents {

class TradeDocument;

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

private:
    void commonStart(TradeDocument& doc) const;
    void readSaved(TradeDocument& doc) const;

    DbConn conn_;
    QDate workingDate_, yearStart_, yearEnd_;
};

}  // namespace ovik::documents
