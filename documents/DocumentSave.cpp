#include "DocumentSave.h"

namespace ovik::documents::DocumentSave {

SaveResult save(TradeDocument&, DocumentView&, const DbConn&)
{
    return {false, QStringLiteral("The save is not built yet.")};
}

}  // namespace ovik::documents::DocumentSave
