#pragma once

#include "Db.h"
#include "DocumentView.h"
#include "TradeDocument.h"

#include <QString>

namespace ovik::documents {

// How a save ended: ok, or refused (the reason has been shown or reported;
// nothing was kept and the document is as it was before the save).
struct SaveResult {
    bool ok = false;
    QString reason;
};

namespace DocumentSave {

// The one road of every trading document's save: recompute when modified,
// the checks, then every write in one transaction.
SaveResult save(TradeDocument& doc, DocumentView& view, const DbConn& conn);

// Where the time of a save that went through goes, in milliseconds; for
// the benchmarks.
struct SavePhases {
    double prepare = 0;  // recompute, checks, postings in memory, extension id
    double writes = 0;   // BEGIN to COMMIT
};
// Receives the phases of every later save; nullptr for none.
void setSavePhases(SavePhases* phases);

}  // namespace DocumentSave

}  // namespace ovik::documents
