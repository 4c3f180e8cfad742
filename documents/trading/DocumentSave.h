#pragma once

#include "Db.h"
#include "DocumentView.h"
#include "SaveClock.h"
#include "TradeDocument.h"

#include <QString>
#include <functional>

namespace ovik::documents {

namespace DocumentSave {

// The one road of every trading document's save: recompute when modified,
// the checks, then every write in one transaction. user: whom the
// extension id is reserved for.
// What a kind writes besides the document: before the transaction (ids it
// reserves), then inside it, after the document's own rows.
struct KindWrites {
    std::function<void()> before;
    std::function<void(const DbConn&)> inside;
};
SaveResult save(TradeDocument& doc, DocumentView& view, const DbConn& conn, const QString& user,
                const KindWrites& kindWrites = {});

}  // namespace DocumentSave

}  // namespace ovik::documents
