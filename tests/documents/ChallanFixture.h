#pragma once

#include "FormFixture.h"
#include "frmChallan.h"

// The challan windows as the browser opens them, and the party of each
// kind's side in the challan tests' year.
namespace ovik::test {

inline const QStringList kChallanKinds{"CBI", "CBR", "CNBI", "CNBR"};

// A customer (41) for CBI and CNBR, a supplier (43) for the other two.
inline QString challanParty(const QString& kind)
{
    return kind == u"CBI" || kind == u"CNBR" ? QStringLiteral("41") : QStringLiteral("43");
}
inline QString challanPartyName(const QString& kind)
{
    return challanParty(kind) == u"41" ? QStringLiteral("Asha Traders") : QStringLiteral("Kiran Mills");
}

// The challan of document type DocSName (its form by the type's kind) as
// the browser opens it; nullptr when refused.
inline documents::ChallanForm* openChallan(const DbConn& c, const QString& DocSName, qint64 id, bool add)
{
    const QString kind = c.scalar(QStringLiteral("SELECT FormType FROM DOCMST WHERE DocSName = ?"), {DocSName}).toString();
    if (kind == u"CBI") return openOfType<documents::frmCBI>(c, kind, DocSName, id, add);
    if (kind == u"CBR") return openOfType<documents::frmCBR>(c, kind, DocSName, id, add);
    if (kind == u"CNBI") return openOfType<documents::frmCNBI>(c, kind, DocSName, id, add);
    return openOfType<documents::frmCNBR>(c, kind, DocSName, id, add);
}

}  // namespace ovik::test
