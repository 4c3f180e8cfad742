#pragma once

#include "Db.h"

#include <QString>

// The statement a designed report takes its data from, assembled from its
// query rows: RPTQryAR of the year for a saved report, TemplateSource of the
// template store for a template. Both return neutral SQL (bracketed
// aliases) for the caller to map and run, and the empty text when there is
// no visible row or the rows cannot be read (the failure is reported).
namespace modReport {

// Over RPTQryAR on cnCompany.
QString CreateARQry(qint32 RptID);
// Over TemplateSource on the given store connection.
QString CreateARTmplQry(qint32 TemplateID, const ovik::DbConn& conTmp);

}  // namespace modReport
