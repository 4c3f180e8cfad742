#pragma once

#include "Db.h"
#include "DocumentBase.h"
#include "DocumentView.h"
#include "Numbering.h"
#include "SaveClock.h"

#include <QString>
#include <functional>

namespace ovik::documents {

// What a save wrote: the number the header took (the next free one when an
// automatic number was taken meanwhile) and the extension row's id.
struct SavedIds {
    qint32 number = 0;
    qint64 extensionId = 0;
};

// One family's steps of a save, run in order by runSave. A step that
// refuses returns the reason (its message shown, its box focused); an
// empty reason goes on.
struct SaveSteps {
    QString where;    // a failure is reported under it ("frmII.cmdSave_Click")
    QString failure;  // the reason of a save that failed otherwise
    // A refusal raised inside the writes focuses its box on this view.
    DocumentView* refusalView = nullptr;
    // Before the checks: the amounts recomputed, what the checks read.
    std::function<QString()> recompute;
    // True when another document holds the number (shown).
    std::function<bool()> isDuplicate;
    QString duplicateReason;
    // True when the document may be saved; else shown.
    std::function<bool()> isValid;
    QString invalidReason;
    // The values in memory and the ids reserved outside the transaction.
    std::function<QString()> prepare;
    // Every write, inside the one transaction; fills what it wrote.
    std::function<QString(const DbConn&, SavedIds&)> write;
    // After the commit, what the form shows: the number written, the
    // extension row's id, the version the next save writes.
    std::function<void(const SavedIds&)> showSaved;
    qint64* version = nullptr;
};

namespace DocumentSave {

// The one road of every save: the read-only check, the number, the checks,
// the values and ids, every write in one transaction, then what the form
// shows. Nothing is kept of a save that did not go through.
SaveResult runSave(DocumentBase& doc, const DbConn& conn, const SaveSteps& steps);
// What a form with a number box shows of a save that went through: the
// number written, the extension row's id as its custom fields' key.
void showSaved(DocNoBox& txtDocNo, qint64& customRecordId, const SavedIds& saved);

}  // namespace DocumentSave

}  // namespace ovik::documents
