#pragma once

#include "Db.h"

#include <QtGlobal>

// The ids of the report catalogue. Designed reports and their sub-reports
// take ids below 200000; 211001 to 211013 are the compiled report library's.
// Every new report id (the viewer's grab, the designer's new report and
// its save) is taken here.
namespace ovik::reports {

inline constexpr qint32 DesignedIdLimit = 200000;
// The designed reports the year template ships (and their parameters) take
// ids from here to DesignedIdLimit - 1; a year's own reports count up from
// 1 below them. A later build brings its shipped rows into older years by
// their ids, so no id of this block is ever handed out to a user's report.
inline constexpr qint32 FirstShippedId = 190000;
inline constexpr qint32 FirstLibraryId = 211001;
inline constexpr qint32 LastLibraryId = 211013;

// The first of count free ids for designed reports: one more than the
// largest id below the shipped block in RPTMST or RPTFLDsAR (a grabbed
// layout has no catalogue row), whenEmpty when neither holds one (1 when
// whenEmpty itself is a shipped or a compiled report's). Ids of deleted
// reports are not handed out again. Read inside the caller's open
// transaction, whose inserts the keys guard; a block that would reach the
// shipped block is refused.
qint32 nextFreeBlock(const DbConn& conn, qint32 count, qint32 whenEmpty = 1);
// The next free ParamID of RPTPRMs below the shipped block (1 on a table
// without such), inside the caller's open transaction.
qint32 nextParamId(const DbConn& conn);

}  // namespace ovik::reports
