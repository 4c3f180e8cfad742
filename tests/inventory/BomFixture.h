#pragma once

#include "BomStore.h"
#include "Inventory.h"
#include "Masters.h"
#include "RecordStore.h"
#include "SignedInYear.h"

#include <QDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

// Items and bills as their dialogs store them, and a year as a signed-in
// user has it, for the bill and costing tests.
namespace bomfix {

inline void item(qint64 id, const QString& name)
{
    modData::StoreRecord(cnCompany(), QStringLiteral("NarrMst"), id,
                         {{QStringLiteral("ItemName"), name}, {QStringLiteral("NarrType"), QStringLiteral("I")}}, true);
}

// A bill making one "Nos" of itemId: its header row as Save writes it,
// before any line (as a year made before bills needed a line holds it);
// the lines follow as the line dialog stores them.
inline void bill(qint64 id, const QString& name, qint64 itemId)
{
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_BOMMST (BOMName, BOMDate, ItemID, Quantity, Unit, BOMStatus, BOMRemark, "
                                       "TabSrNo, Version, BOMTaxTmplID) VALUES (?, NULL, ?, 1, 'Nos', 'ACTIVE', '', ?, 1, 0)"),
                        {name, itemId, id});
}

// A line as the line dialog stores it, with one process (1) when a rate
// is given.
inline void line(qint64 id, qint64 bomId, qint64 itemId, const QString& sign, const QString& unit, const QString& rate = {},
                 const QString& quantity = QStringLiteral("1"))
{
    ovik::inventory::BomLineDetails l;
    l.id = id;
    l.bomId = bomId;
    l.invSign = sign;
    l.itemId = itemId;
    l.itemName = QStringLiteral("Item %1").arg(itemId);
    l.quantity = quantity;
    l.unit = unit;
    if (!rate.isEmpty()) l.rates << ovik::inventory::BomRateRow{1, QString(), QStringLiteral("1"), unit, rate};
    ovik::inventory::SaveBomLine(cnCompany(), l, true, 0);
}

inline int count(const QString& sql)
{
    return ovik::test::queryCount(sql);
}

inline QStringList rows(const QString& sql)
{
    return ovik::test::queryRows(sql);
}

using DialogSteps = ovik::test::DialogSteps;

// A year as a signed-in user has it, the bill windows registered.
struct Year : ovik::test::SignedInYear {
    void open(int menuId) { SignedInYear::open(menuId, &ovik::inventory::registerWindows); }
};

}  // namespace bomfix
