/*
 * Fills the rest of a document line once an item or unit is chosen on it, and hands the line to
 * the stock settlement. An item pick sets the line's account in the row data, its register column
 * in the tag of column 0 and the locks of unit and quantity, then goes on to the default unit and
 * rate. Returns take a shorter way that asks the user nothing. Columns are found by name, and a
 * layout may lack some of them.
 */
#include "LinePicks.h"

#include "Decimal.h"
#include "ItemGridModel.h"
#include "PickList.h"
#include "SqlText.h"
#include "StoredValues.h"
#include "TradeDocument.h"

#include <QSqlQuery>

namespace ovik::documents {

namespace {

using stored::wholeOf;

// Writes the cell and its lock where the grid has the column.
void put(ItemGridModel& IG, int Row, int Col, const QString& text, std::optional<int> lock = std::nullopt)
{
    // A column the layout does not have comes in as a negative position and is passed over, so
    // callers need not test for it. Without a lock given, the cell's present lock stays.
    if (Col < 0) return;
    IG.setTextMatrix(Row, Col, text);
    if (lock) IG.setCellLock(Row, Col, *lock);
}

}  // namespace

namespace LinePicks {

// No value means that no unit list opens at this cell; otherwise the text is the item's id for the
// list.
std::optional<QString> unitListParam(const TradeDocument& doc, int Row, int Col)
{
    const ItemGridModel& IG = doc.IG();
    const int unit = IG.ColPos(QStringLiteral("Unit"));
    if (unit < 0 || Col != unit || Row < 1 || Row > IG.Rows()) return std::nullopt;
    // Unless the kind allows units on any line, the cell must be pick-only, the lock that
    // itemPicked gives the unit of an item of type I.
    if (!doc.kind().picks.unitListOnAnyLine && IG.CellLock(Row, unit) != ItemGridModel::LockPickOnly)
        return std::nullopt;
    const int item = IG.ColPos(QStringLiteral("Narration"));
    const QString id = QString::number(item < 0 ? 0 : IG.CellTag(Row, item).trimmed().toLongLong());
    // Some kinds pass the id with a leading blank: item 42 goes to the list as 42 with one space
    // before it.
    return doc.kind().picks.unitParamBlank ? u' ' + id : id;
}

void unitList(TradeDocument& doc, int Row, int Col, QObject* editBox, DocumentView& view)
{
    if (const auto param = unitListParam(doc, Row, Col))
        view.openList(editBox, QStringLiteral("UnitA"), *param, QString(), QString());
}

void itemPicked(TradeDocument& doc, int Row, int Col, const QString& key, QObject* editBox, DocumentView& view,
                const DbConn& conn)
{
    ItemGridModel& IG = doc.IG();
    const int item = IG.ColPos(QStringLiteral("Narration"));
    // A cancelled pick has an empty key and changes nothing on the line.
    if (item < 0 || Col != item || key.isEmpty()) return;
    if (Row < 1 || Row > IG.Rows()) return;
    const int unit = IG.ColPos(QStringLiteral("Unit"));
    const int rate = IG.ColPos(QStringLiteral("Rate"));
    const int qty = IG.ColPos(QStringLiteral("Quantity"));
    const qint64 id = key.trimmed().toLongLong();
    const QString& codes = doc.info().DocDAccCode;
    const ValidationWording& words = doc.kind().validation();

    const bool full = doc.kind().picks.item == ItemPick::Full;
    // When the type has no account codes, this whole part is skipped and the line goes straight to
    // its default unit and rate.
    if (full && !codes.isEmpty()) {
        // The kind's own account and register columns of the item.
        const QString& accountCol = doc.kind().postings.itemAccount;
        const QString& registerCol = doc.kind().postings.itemRegister;
        requireIdentifier(accountCol, doc.kind().formName);
        requireIdentifier(registerCol, doc.kind().formName);
        // The left join still returns an item whose account is gone, with NULL in the last two
        // columns; that tells a missing account from a missing item.
        const QString sql = QStringLiteral("SELECT n.NarrType, n.%1, n.%2, a.TabSrNo, a.LedgerType "
                                           "FROM TAB_NarrMst n LEFT JOIN TAB_AccMst a ON n.%1 = a.TabSrNo "
                                           "WHERE n.TabSrNo = ?")
                                .arg(accountCol, registerCol);
        QSqlQuery q = conn.exec(sql, {id});
        // No such item: the unit is emptied and the rate set to 0, while the locks and the account
        // stay as they were.
        if (!q.next()) {
            put(IG, Row, unit, QString());
            put(IG, Row, rate, QStringLiteral("0"));
        } else {
            const QString type = q.value(0).toString();
            if (type == u"N") {
                put(IG, Row, unit, QString(), ItemGridModel::LockFixed);
                put(IG, Row, qty, QStringLiteral("1"), ItemGridModel::LockFixed);
            } else if (type == u"I") {
                put(IG, Row, unit, QString(), ItemGridModel::LockPickOnly);
                put(IG, Row, qty, QString(), ItemGridModel::LockOpen);
            }
            // The values are copied out before the query is finished, since the lists below may
            // open and wait for the user.
            const qint64 account = wholeOf(q.value(1));
            const QString reg = q.value(2).toString();
            const bool accountFound = !q.value(3).isNull();
            const QString ledgerType = q.value(4).toString();
            q.finish();
            const QString itemText = IG.TextMatrix(Row, item);
            bool asked = false;
            // An account that is gone is no account the line may take; the
            // kind says whether it is asked for then.
            const bool none =
                account == 0 || (doc.kind().picks.goneAccountAsks && (!accountFound || ledgerType.isEmpty()));
            if (!none) {
                // An existing account whose ledger type does not fit the codes is not taken, and
                // the user is not asked for another.
                if (accountFound && modData::IsValidDocAccount(ledgerType, codes))
                    IG.setRowData(Row, static_cast<qint32>(account));
            } else {
                asked = true;
                const PickResult p = view.openList(
                    editBox, words.accountKey, modData::DocAccountCondition(codes),
                    u'<' + words.lineAccountFor + itemText + QStringLiteral(".>"), words.lineAccountFor + itemText + u'.');
                // When the list is cancelled, the row data stays unchanged.
                if (p.picked()) IG.setRowData(Row, static_cast<qint32>(p.key.trimmed().toLongLong()));
            }
            // The tag is cleared first so that the register column of the item picked before
            // cannot remain; an item without one leads to the question below.
            IG.setCellTag(Row, 0, QString());
            if (!reg.isEmpty()) IG.setCellTag(Row, 0, reg);
            if (IG.CellTag(Row, 0).isEmpty()) {
                asked = true;
                const PickResult p = view.openList(editBox, words.registerKey, QString(),
                                                   u'<' + words.registerFor + itemText + QStringLiteral(".>"),
                                                   words.registerFor + itemText + u'.');
                IG.setCellTag(Row, 0, p.text);
            }
            // A list opened on the edit box wrote its choice there: the item
            // cell keeps the item's text.
            if (asked) IG.setTextMatrix(Row, item, itemText);
        }
    }

    // The account and register column are the item's own; only its default
    // rate needs a price category, which a new company has none of.
    if (doc.header().priceCat.tag.isEmpty() && !doc.kind().picks.ratesWithoutPriceCat) return;
    defaultUnitAndRate(doc, Row, id, conn);
}

// Unlike itemPicked, this opens no list and leaves the locks and the register tag alone.
void returnItemPicked(TradeDocument& doc, int Row, int Col, const QString& key, const DbConn& conn)
{
    ItemGridModel& IG = doc.IG();
    const int item = IG.ColPos(QStringLiteral("Narration"));
    if (item < 0 || Col != item || key.isEmpty()) return;
    if (Row < 1 || Row > IG.Rows()) return;
    const qint64 id = key.trimmed().toLongLong();
    // The line posts on its item's account of the side, an account that
    // exists; 0 leaves it to the save's check.
    const QString& column = doc.kind().postings.itemAccount;
    requireIdentifier(column, doc.kind().formName);
    // The inner join gives no value when the account does not exist, so a dead account id never
    // reaches the line.
    const QVariant account = conn.scalar(QStringLiteral("SELECT n.%1 FROM TAB_NarrMst n INNER JOIN TAB_AccMst a "
                                                        "ON a.TabSrNo = n.%1 WHERE n.TabSrNo = ?")
                                             .arg(column),
                                         {id});
    // The account is written even when it is 0, so one from an earlier item does not stay;
    // itemAccounts tries the lines at 0 again during the save.
    IG.setRowData(Row, static_cast<qint32>(account.isValid() ? wholeOf(account) : 0));
    if (doc.header().priceCat.tag.isEmpty()) return;
    defaultUnitAndRate(doc, Row, id, conn);
}

void defaultUnitAndRate(TradeDocument& doc, int Row, qint64 id, const DbConn& conn)
{
    ItemGridModel& IG = doc.IG();
    const int unit = IG.ColPos(QStringLiteral("Unit"));
    const int rate = IG.ColPos(QStringLiteral("Rate"));
    // A narration's unit, fixed by the full pick, stays.
    const bool full = doc.kind().picks.item == ItemPick::Full;
    // If an item has several default rates in the category, the first by unit name is taken. An
    // empty category tag reads as category 0.
    QSqlQuery r = conn.exec(QStringLiteral("SELECT UnitName, Rate FROM ITEMRates WHERE ItemID = ? AND PrcCatID = ? "
                                           "AND DefaultFlag = 'Y' ORDER BY UnitName"),
                            {id, doc.header().priceCat.tag.trimmed().toLongLong()});
    // Without a default rate the old values must not stay beside the new item, so the unit is
    // emptied and the rate becomes 0. The locks are not touched.
    if (!r.next()) {
        put(IG, Row, unit, QString());
        put(IG, Row, rate, QStringLiteral("0"));
        return;
    }
    // Under the full pick, a unit fixed for type N stays as it is; the rate is still filled in
    // below.
    if (unit >= 0 && (!full || IG.CellLock(Row, unit) != ItemGridModel::LockFixed))
        put(IG, Row, unit, r.value(0).toString());
    put(IG, Row, rate, Decimal::fromVariant(r.value(1)).toString());
}

// No value is returned for a kind that settles against nothing, a row outside the grid or a line
// without item text.
std::optional<SettlementLine> settlementLine(const TradeDocument& doc, int Row, const QString& fullDocNo,
                                             const QString& docDateText)
{
    const ItemGridModel& IG = doc.IG();
    const int item = IG.ColPos(QStringLiteral("Narration"));
    if (doc.kind().postings.settleAgainst.isEmpty() || item < 0 || Row < 1 || Row > IG.Rows()) return std::nullopt;
    if (IG.TextMatrix(Row, item).isEmpty()) return std::nullopt;
    // A layout without one of the columns gives an empty text for it.
    auto text = [&](const char* name) {
        const int c = IG.ColPos(QString::fromLatin1(name));
        return c < 0 ? QString() : IG.TextMatrix(Row, c);
    };
    SettlementLine l;
    l.adjType = doc.kind().postings.settleAgainst;
    l.partyId = doc.header().party.id();
    l.itemId = IG.CellTag(Row, item).trimmed().toLongLong();
    l.batch = text("Batch");
    l.unit = text("Unit");
    // The line number is read from the text of column 0, while the row key below identifies the
    // line independently of that text.
    l.srNo = IG.TextMatrix(Row, 0).trimmed().toLongLong();
    l.docNo = fullDocNo;
    l.docId = QString::number(doc.DocID());
    l.docDate = docDateText;
    l.itemText = IG.TextMatrix(Row, item);
    l.quantity = text("Quantity");
    l.rowKey = IG.RowKey(Row);
    return l;
}

void settlementOffer(TradeDocument& doc, int Row, const QString& fullDocNo, const QString& docDateText)
{
    // With no settlement service there is nothing to offer, and the new lines are not keyed here
    // either.
    StockSettlement* s = stockSettlement();
    if (!s) return;
    // Must come before the line is read, because settlementLine copies the row's key into what is
    // offered.
    doc.keyNewLines();
    const auto line = settlementLine(doc, Row, fullDocNo, docDateText);
    // The service is asked whether it allows the line before it offers anything for it.
    if (line && s->allowed(*line)) s->offer(*line);
}

}  // namespace LinePicks

}  // namespace ovik::documents
