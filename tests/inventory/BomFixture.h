#pragma once

#include "BomStore.h"
#include "RecordStore.h"
#include "Session.h"

// Items and bills as their dialogs store them, for the bill tests.
namespace bomfix {

inline void item(qint64 id, const QString& name)
{
    modData::StoreRecord(cnCompany(), QStringLiteral("NarrMst"), id,
                         {{QStringLiteral("ItemName"), name}, {QStringLiteral("NarrType"), QStringLiteral("I")}}, true);
}

// A bill making one "Nos" of itemId.
inline void bill(qint64 id, const QString& name, qint64 itemId)
{
    ovik::inventory::BomHeader h;
    h.id = id;
    h.name = name;
    h.itemId = itemId;
    h.quantity = 1;
    h.unit = QStringLiteral("Nos");
    ovik::inventory::SaveBom(cnCompany(), h, true);
}

}  // namespace bomfix
