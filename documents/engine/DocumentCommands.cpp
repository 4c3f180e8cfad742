#include "DocumentCommands.h"

#include "AmountSettlement.h"
#include "DocAnalysis.h"
#include "DocTypes.h"
#include "DocumentBrowser.h"
#include "DocumentPrinter.h"
#include "Locks.h"
#include "Messages.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "Session.h"
#include "StockSettlement.h"
#include "WindowKeys.h"

namespace ovik::documents::DocumentCommands {

namespace {

// Whether the document's header is stored: a new document is stored only
// once a save went through.
bool stored(const DocumentRef& doc, const DbConn& conn)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + kDocHeaderTable + QStringLiteral(" WHERE TABSrNo = ?"),
                       {doc.DocID})
               .toLongLong() > 0;
}

// What an unsaved document leaves behind goes: the analysis values kept
// under a new document's reserved id (the next document given the id would
// inherit them) and the settlements pending for its lines, of stock and of
// amounts. With the server away the window still closes: the analysis
// values go when it is back, before the reserved id is given back (in that
// order).
void dropUnsaved(const DocumentRef& doc, const DbConn& conn)
{
    if (StockSettlement* s = stockSettlement()) s->discardPending(doc.DocID);
    if (AmountSettlement* a = amountSettlement()) a->discardPending(doc.DocID);
    if (!doc.flgAdd) return;
    try {
        if (!stored(doc, conn)) masters::DeleteDocAnalysis(conn, doc.DocID);
    } catch (const OvikException& e) {
        if (!isServerAway(e.info())) throw;
        giveBack(conn,
                 QStringLiteral("DELETE FROM AnCatsDoc WHERE DocID = ? AND NOT EXISTS (SELECT 1 FROM ") + kDocHeaderTable +
                     QStringLiteral(" WHERE TABSrNo = ?)"),
                 {doc.DocID, doc.DocID});
    }
}

}  // namespace

bool print(const DocumentRef& doc, const DbConn& conn, const SaveRoad& save, bool sayWhenNone)
{
    if (!save()) return false;
    // Saved: the form closes whatever the printing does, for a second save
    // of a new document would store it twice.
    printStored(doc, conn, sayWhenNone);
    return true;
}

void printStored(const DocumentRef& doc, const DbConn& conn, bool sayWhenNone)
{
    try {
        const auto type = doctypes::typeBySName(conn, doc.DocSName);
        const qint32 rptId = type ? type->DocRptID : 0;
        // A type without a print format has nothing to print: say so, or the
        // user waits for a page that never comes.
        if (rptId == 0) {
            if (sayWhenNone)
                MsgBox(QStringLiteral("No print format is set for this document type."), MsgIcon::Information);
            return;
        }
        QString selection = type->DocRptPrmName;
        selection.replace(QStringLiteral("<P0>"), QString::number(doc.DocID));
        if (DocumentPrinter* printer = documentPrinter())
            printer->PrintOvikDocument(QStringLiteral("frmTrans"), doc.DocSName, 2, rptId, selection,
                                       {static_cast<qint32>(doc.DocID)}, QString());
    } catch (...) {
        ErrorIn(doc.formName + QStringLiteral(".cmdPrint_Click"));
    }
}

void cancel(const DocumentRef& doc, const DbConn& conn)
{
    dropUnsaved(doc, conn);
}

bool closeRequested(const DocumentRef& doc, bool modified, bool readOnly, const DbConn& conn, const SaveRoad& save)
{
    if (modified && !readOnly) {
        switch (MsgBox(QStringLiteral("Do you want to save the changes to this document?"), MsgIcon::Question,
                       MsgButtons::YesNoCancel, AppTitle)) {
        case MsgResult::Yes: return save();
        case MsgResult::No: break;
        default: return false;
        }
    }
    dropUnsaved(doc, conn);
    return true;
}

bool newItem()
{
    return modData::NewMaster(QStringLiteral("Items"));
}

bool newParty(const QString& partyList)
{
    return modData::NewMaster(partyList);
}

bool analysis(const DocumentRef& doc)
{
    return shell::WindowRegistry::instance().open(keys::dlgFlyAnCat,
                                                  {{QStringLiteral("lnMSTID"), static_cast<qint32>(doc.DocID)},
                                                   {QStringLiteral("strTXNType"), doc.analysisCode()},
                                                   {QStringLiteral("strSource"), QStringLiteral("DOC HEADER")}});
}

}  // namespace ovik::documents::DocumentCommands
