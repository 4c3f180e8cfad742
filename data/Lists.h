#pragma once

#include "Db.h"

#include <QString>

namespace modData {

// The SELECT of a list window, built from the list's AutoListPrp row and
// its AutoLists rows joined to FIELDS. Column 0 is the key, aliased "ID";
// the visible columns follow by ColNo under their captions. Gives "" when
// the list has no AutoListPrp row, no key expression or no visible column,
// and after an error (reported), also when the statement is not one the
// formula scanner accepts (a second statement in a criterion). Runs through
// runListQuery (data/PickList.h). ExtraCondition is SQL of data/ or of a
// logic file, never typed text, and is added to the list's own conditions.
QString CreateListQry(const QString& ListName, const QString& ExtraCondition = {});
QString CreateListQry(const ovik::DbConn& conn, const QString& ListName, const QString& ExtraCondition = {});
// The same rows ordered by the value of visible column SortColumn (from 1),
// which comes as a last column named kSortAlias; the list's own order when
// SortColumn names no column. A list limited to its first n rows keeps them.
inline constexpr QLatin1String kSortAlias{"ovik_sort"};
QString CreateSortedListQry(const ovik::DbConn& conn, const QString& ListName, const QString& ExtraCondition,
                            int SortColumn);

}  // namespace modData
