#pragma once

#include "Db.h"
#include "DocumentRef.h"
#include "DocumentView.h"

#include <QString>

namespace ovik::documents::DocumentChecks {

// Whether another document of the type holds the number: the same prefix,
// number and suffix, under another id. Any kind's; raises when it cannot
// tell.
bool numberTaken(const DbConn& conn, const DocumentRef& doc, const QString& prefix, qint32 no, const QString& suffix);

// True when the save must stop on the number: any kind's reference and
// number parts under the type's numbering ("AUTO" is never a duplicate: the
// save moves on to the next free number); failures are reported under where. message: what a kind says
// of a number taken, box: where the focus goes then. A number 0 is none:
// it meets a stored header without one.
bool IsDuplicate(const DocumentRef& doc, const QString& DocNoType, const QString& prefix, qint32 no,
                 const QString& suffix, DocumentView& view, const DbConn& conn, const QString& where,
                 const QString& message = QStringLiteral("This Document Number already exists."),
                 const QString& box = QStringLiteral("txtDocNo"));

}  // namespace ovik::documents::DocumentChecks
