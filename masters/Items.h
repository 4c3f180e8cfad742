#pragma once

#include "Db.h"
#include "Decimal.h"
#include "ItemRates.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

// Stock items: the item row of TAB_NarrMst (NarrType 'I'), its stock row
// of TAB_ItemMST, its rates and its custom fields; reading, looking up and
// saving them without a window.
class QSqlQuery;

namespace ovik::masters {

// The fields of a TAB_NarrMst row that items and narrations share.
struct NarrRow {
    qint64 id = 0;
    QString code;
    QString name;
    QString desc;
    QString group;
    QString sRegCol;
    QString pRegCol;
    bool active = true;
    qint64 sAccId = 0;  // 0: none
    qint64 pAccId = 0;
};

struct ItemDetails : NarrRow {
    QString stockUnit;
    Decimal minimumQty;
};

// The item (a narration's row is no item: nullopt). An item without a stock
// row reads an empty unit and 0.
std::optional<ItemDetails> ReadItem(const DbConn& conn, qint64 id);
// The name of a ledger account; "" when there is none.
QString AccountName(const DbConn& conn, qint64 accId);

// The first other item (not a narration) whose code, or name, is the
// value, letter case aside; nullopt when there is none.
enum class ItemKey { Code, Name };
std::optional<qint64> FindOtherItem(const DbConn& conn, ItemKey key, const QString& value, qint64 id);
// True when another row of TAB_NarrMst, item or narration, has the name.
bool IsDuplicateItemName(const DbConn& conn, const QString& name, qint64 id);

// A new item's reserved id may carry supplier priorities of an earlier,
// cancelled dialog: they go.
void ClearSupplierPriorities(const DbConn& conn, qint64 id);

// Writes the item (new rows when add), its stock row (made when missing),
// its rates and its custom fields (name, value) in one transaction.
// Refuses (SaveRefused) a name in use and a unit twice in a sheet; an edit
// of an item that is gone raises "This record no longer exists."; other
// failures raise; nothing is kept of a failed save.
// Writes the TAB_NarrMst row of an item ('I') or a narration ('N'); an
// edit whose row has gone raises for source.
void WriteNarrRow(const DbConn& conn, const NarrRow& d, bool add, const QString& narrType, const QString& source);
// The save of such a row in one transaction: a name any other row has is
// refused ("This Item already exists.", also when another user's save took
// it meanwhile), then the row, then more (the item's own rows), then the
// custom fields.
void SaveNarrRow(const DbConn& conn, const NarrRow& d, bool add, const QString& narrType, const QString& source,
                 const QList<QPair<QString, QString>>& custom, const std::function<void()>& more = {});
// The shared fields from the query's columns first to first + 8: Code,
// ItemName, NarrDesc, ItemCat, SRegCol, PRegCol, Status, SAccID, PAccID.
void ReadNarrRow(const QSqlQuery& q, int first, NarrRow& d);

void SaveItem(const DbConn& conn, const ItemDetails& d, bool add, const QList<RateSheet>& rates,
              const QList<QPair<QString, QString>>& custom);

}  // namespace ovik::masters
