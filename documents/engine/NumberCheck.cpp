#include "NumberCheck.h"

#include "Messages.h"
#include "OvikError.h"

namespace ovik::documents::DocumentChecks {

bool numberTaken(const DbConn& conn, const DocumentRef& doc, const QString& prefix, qint32 no, const QString& suffix)
{
    // No number meets a stored 0 and the empty text a header without one holds.
    const QString number = no == 0 ? QStringLiteral("COALESCE(DocNo, '') IN ('0', '')") : QStringLiteral("DocNo = ?");
    QVariantList binds{doc.DocSName, prefix};
    if (no != 0) binds << QString::number(no);
    binds << suffix << doc.DocID;
    return conn.scalar(QStringLiteral("SELECT 1 FROM TAB_DocHdr WHERE DocSName = ? AND COALESCE(DocNoPrefix, '') = ? AND ") +
                           number + QStringLiteral(" AND COALESCE(DocNoSuffix, '') = ? AND TABSrNo <> ?"),
                       binds)
        .isValid();
}

bool IsDuplicate(const DocumentRef& doc, const QString& DocNoType, const QString& prefix, qint32 no,
                 const QString& suffix, DocumentView& view, const DbConn& conn, const QString& where,
                 const QString& message, const QString& box)
{
    try {
        // The save itself takes the next free number when an automatic one
        // was taken meanwhile; only a number the user typed can clash here.
        if (DocNoType == u"AUTO") return false;
        if (!numberTaken(conn, doc, prefix, no, suffix)) return false;
        MsgBox(message, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
        view.focusControl(box);
        return true;
    } catch (...) {
        // A check that could not run lets no number through.
        ErrorIn(where);
        return true;
    }
}

}  // namespace ovik::documents::DocumentChecks
