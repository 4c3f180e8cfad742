/*
 * Answers each check with a fixed result, no duplicate, no problems and valid, without reading its
 * arguments.
 */
#include "DocumentChecks.h"

namespace ovik::documents::DocumentChecks {

bool IsDuplicate(const TradeDocument&, DocumentView&, const DbConn&)
{
    return false;
}

QList<CheckProblem> problems(const TradeDocument&, const DbConn&)
{
    return {};
}

bool IsValidate(TradeDocument&, DocumentView&, const DbConn&)
{
    return true;
}

}  // namespace ovik::documents::DocumentChecks
