#pragma once

#include "Db.h"
#include "DocumentView.h"
#include "NumberCheck.h"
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

// True when the save must stop on the number: another document of the type
// has the same prefix, number and suffix (message shown, focus on the
// number), or the check could not run (reported). The kind's message and
// number box.
bool IsDuplicate(const TradeDocument& doc, DocumentView& view, const DbConn& conn);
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
