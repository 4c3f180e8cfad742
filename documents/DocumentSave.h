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

}  // namespace DocumentSave

}  // namespace ovik::documents
