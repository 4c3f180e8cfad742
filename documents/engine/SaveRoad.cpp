/*
 * Runs a save's steps in a fixed order and stops at the first that refuses. The checks come before
 * the transaction, and the form and the version change only after the commit. Only recompute may
 * be left empty; the other steps are called without a test.
 */
#include "SaveRoad.h"

#include "OvikError.h"
#include "Transaction.h"

namespace ovik::documents::DocumentSave {

SaveResult runSave(DocumentBase& doc, const DbConn& conn, const SaveSteps& steps)
{
    // From its checks on: the server going away is told as keeping what was typed.
    const SaveUnderWay saving;
    auto refused = [](const QString& reason) { return SaveResult{false, reason}; };
    if (doc.readOnly()) return refused(QStringLiteral("The document opened read-only."));
    SaveClock clock;
    if (steps.recompute)
        if (const QString reason = steps.recompute(); !reason.isEmpty()) return refused(reason);
    if (steps.isDuplicate()) return refused(steps.duplicateReason);
    if (!steps.isValid()) return refused(steps.invalidReason);

    SaveResult result{true, {}};
    SavedIds saved;
    try {
        if (const QString reason = steps.prepare(); !reason.isEmpty()) return refused(reason);
        clock.writing();
        {
            TransactionScope tx(conn);
            // A reason returned here leaves the block before commit, so the transaction is never
            // committed.
            if (const QString reason = steps.write(conn, saved); !reason.isEmpty()) return refused(reason);
            tx.commit();
        }
        clock.finish(result);
    } catch (...) {
        return failed(steps.where, steps.failure, steps.refusalView);
    }

    // Only a save that went through changes what the form shows.
    steps.showSaved(saved);
    // A new document's version stays as it is; an edited one at 4 goes to 5.
    if (!doc.flgAdd()) ++*steps.version;
    doc.setModified(false);
    return result;
}

void showSaved(DocNoBox& txtDocNo, qint64& customRecordId, const SavedIds& saved)
{
    if (saved.number != txtDocNo.DocNoValue()) txtDocNo.setDocNo(saved.number);
    customRecordId = saved.extensionId;
}

}  // namespace ovik::documents::DocumentSave
