#pragma once

#include "Db.h"
#include "DocumentView.h"
#include "TradeDocument.h"

#include <QList>
#include <QString>

namespace ovik::documents {

// One thing that keeps a document from being saved, in the order the
// checks find them: the message, where the focus goes, and the list that
// repairs it (none for a header field or a unit).
struct CheckProblem {
    enum class Repair { None, LineAccount, LineRegister, ChargeAccount, ChargeRegister };
    QString message;
    QString focus;       // the control given the focus: a box name, "IG" or "IC"
    QString grid;        // "IG", "IC", or "" for a header field
    int Row = 0;
    int Col = 0;
    Repair repair = Repair::None;
    QString keySuffix;   // the repair list's key suffix ("Account", "SRegCol")
    ListParameter param; // its "$P$"
    QString startText;
    QString caption;
};

namespace DocumentChecks {

// Whether another document of the type holds the number: the same prefix,
// number and suffix, under another id. Any kind's; raises when it cannot
// tell.
bool numberTaken(const DbConn& conn, const DocumentRef& doc, const QString& prefix, qint32 no, const QString& suffix);

// True when the save must stop on the number: another document of the type
// has the same prefix, number and suffix (message shown, focus on the
// number), or the check could not run (reported). The kind's message and
// number box.
bool IsDuplicate(const TradeDocument& doc, DocumentView& view, const DbConn& conn);
// The same of any kind's reference and number parts under the type's
// numbering ("AUTO" is never a duplicate: the save moves on to the next free
// number); failures are reported under where. message: what a kind says
// of a number taken, box: where the focus goes then. A number 0 is none:
// it meets a stored header without one.
bool IsDuplicate(const DocumentRef& doc, const QString& DocNoType, const QString& prefix, qint32 no,
                 const QString& suffix, DocumentView& view, const DbConn& conn, const QString& where,
                 const QString& message = QStringLiteral("This Document Number already exists."),
                 const QString& box = QStringLiteral("txtDocNo"));

// What keeps the document from being saved, in order; the header's first
// failure alone, else every number too large to store (a line's quantity,
// rate or amount, a charge's rate or amount: 10^15 and above), then every
// failing line and then charge. Raises when the checks cannot run.
QList<CheckProblem> problems(const TradeDocument& doc, const DbConn& conn);

// True when the document may be saved; else every problem has been shown
// in turn with its repair list, whose picks are kept for the next save.
bool IsValidate(TradeDocument& doc, DocumentView& view, const DbConn& conn);

}  // namespace DocumentChecks

}  // namespace ovik::documents
