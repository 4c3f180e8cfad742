#pragma once

#include "Db.h"
#include "Items.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Narrations: the rows of TAB_NarrMst with NarrType 'N' (named lines
// without stock) and their custom fields.
namespace ovik::masters {

// A narration is the shared row alone.
struct NarrationDetails : NarrRow {};

// The narration (an item's row is none: nullopt).
std::optional<NarrationDetails> ReadNarration(const DbConn& conn, qint64 id);

// The first other narration (never an item) whose code, or name, is the
// whole trimmed value, letter case aside; nullopt for an empty value.
enum class NarrationKey { Code, Name };
std::optional<qint64> FindOtherNarration(const DbConn& conn, NarrationKey key, const QString& value, qint64 id);

// Writes the narration (a new row when add) and its custom fields in one
// transaction. Refuses (SaveRefused) a name any other row, item or
// narration, has: "This Item already exists."; an edit of a narration that
// is gone raises "This record no longer exists."; nothing is kept of a
// failed save.
void SaveNarration(const DbConn& conn, const NarrationDetails& d, bool add, const QList<QPair<QString, QString>>& custom);

}  // namespace ovik::masters
