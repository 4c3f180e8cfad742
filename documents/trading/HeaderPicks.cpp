/*
 * Turns choices and typed values of the header into fields of the document's header. A picker
 * hands its value to pick and answers whether something was chosen; a party choice goes on to
 * partyPicked, which reads the party's row and then the names belonging to the ids it set.
 * Document date, credit days and due date hang together: the party fill, typed days and a changed
 * date all end in dueFromCreditDays.
 */
#include "HeaderPicks.h"

#include "Conversions.h"
#include "Decimal.h"
#include "Numbering.h"
#include "PickList.h"
#include "StoredValues.h"
#include "TradeDocument.h"

#include <QSqlQuery>
#include <algorithm>

namespace ovik::documents::HeaderPicks {

namespace {

// An empty tag or one that is not a number counts as 0, no choice.
bool nonZero(const QString& tag)
{
    return tag.trimmed().toLongLong() != 0;
}

}  // namespace

bool partyList(TradeDocument& doc, QObject* box, DocumentView& view, const DbConn& conn)
{
    // A cancelled list returns before the fill, so the account, price category and credit days
    // stay as they were.
    if (!pick(doc.header().party, box, QString(), view)) return false;
    partyPicked(doc, doc.header().party.tag, conn);
    return true;
}

void partyPicked(TradeDocument& doc, const QString& key, const DbConn& conn)
{
    DocumentHeader& h = doc.header();
    const DocumentInfo& info = doc.info();
    // Set before the row is read, so the chosen key stays even when no such party is found.
    h.party.tag = key;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT PrcCatID, AccID, CreditDays FROM TAB_Parties WHERE TabSrNo = ?"),
                            {key.trimmed().toLongLong()});
    const PartyFill fill = doc.kind().picks.partyFill;
    if (q.next()) {
        // Emptied first, so that a party without a price category does not inherit the one of the
        // party before it.
        h.priceCat = {};
        // The party's columns hold 0 for none.
        if (const qint64 cat = stored::wholeOf(q.value(0))) h.priceCat.tag = QString::number(cat);
        if (fill != PartyFill::PriceCatOnly) {
            h.headerAccount = {};
            const qint64 acc = stored::wholeOf(q.value(1));
            // A party with account 0 takes the type's default account.
            h.headerAccount.tag = QString::number(acc != 0 ? acc : info.doc.DefAccID);
        }
        if (fill == PartyFill::All) {
            // A NULL in the party's row means 0 days, which makes the due date equal to the
            // document date.
            h.creditDays = QStringLiteral("0");
            if (!q.value(2).isNull()) h.creditDays = Decimal::fromVariant(q.value(2)).toString();
            q.finish();
            creditDaysChanged(doc, h.creditDays);
        }
    } else if (fill != PartyFill::PriceCatOnly) {
        // No name left over from before: it is shown again below only for
        // an account the header may take.
        h.headerAccount.text.clear();
    }
    q.finish();

    if (fill == PartyFill::PriceCatOnly) {
        // The header account is not the party's to set here.
    } else if (nonZero(h.headerAccount.tag) && !info.DocDAccCode.isEmpty()) {
        QSqlQuery a = conn.exec(QStringLiteral("SELECT Name, LedgerType FROM TAB_AccMst WHERE TabSrNo = ?"),
                                {h.headerAccount.id()});
        // An account of a ledger type the header does not take keeps its id in the tag while the
        // name stays empty.
        if (a.next() && modData::IsValidDocAccount(a.value(1).toString(), info.DocHAccCode))
            h.headerAccount.text = a.value(0).toString();
    } else {
        h.headerAccount.text.clear();
    }

    if (!nonZero(h.priceCat.tag)) return;
    QSqlQuery c = conn.exec(QStringLiteral("SELECT PrcCatID, PrcCatName FROM PrcCats WHERE PrcCatID = ?"),
                            {h.priceCat.id()});
    if (c.next()) {
        // NULL columns leave the tag and the text as they are.
        if (!c.value(0).isNull()) h.priceCat.tag = QString::number(stored::wholeOf(c.value(0)));
        if (!c.value(1).isNull()) h.priceCat.text = c.value(1).toString();
    }
}

bool headerAccountList(TradeDocument& doc, QObject* box, DocumentView& view)
{
    return pick(doc.header().headerAccount, box, modData::DocAccountCondition(doc.info().DocHAccCode), view);
}

bool priceCatList(TradeDocument& doc, QObject* box, DocumentView& view)
{
    return pick(doc.header().priceCat, box, QString(), view);
}

bool consigneeList(TradeDocument& doc, QObject* box, DocumentView& view)
{
    DocumentHeader& h = doc.header();
    // The list works on a copy, so a cancelled choice changes neither the id nor the name; after a
    // choice both are written together.
    PickValue consignee{h.kindFields.value(QStringLiteral("ConsineeID")).toString(), h.consineeName};
    if (!pick(consignee, box, QString(), view)) return false;
    h.kindFields.insert(QStringLiteral("ConsineeID"), consignee.id());
    h.consineeName = consignee.text;
    return true;
}

bool locationList(TradeDocument& doc, QObject* box, DocumentView& view)
{
    return pick(doc.header().location, box, QString(), view);
}

bool templateList(TradeDocument& doc, QObject* box, DocumentView& view)
{
    return pick(doc.header().chargeTmpl, box, QString(), view);
}

bool referenceList(const TradeDocument& doc, QObject* box, DocumentView& view)
{
    // The id as a number: the list's query takes it in its text.
    return view.openList(box, QString(), QString::number(doc.header().party.id()), QString(), QString()).picked();
}

void creditDaysChanged(TradeDocument& doc, const QString& text)
{
    DocumentHeader& h = doc.header();
    h.creditDays = text;
    dueFromCreditDays(h);
}

void dueFromCreditDays(DocumentHeader& h)
{
    // A fraction of a day moves the date by the whole days; a number past
    // what the checks take moves it no further.
    const qint64 days = std::clamp<qint64>(modData::ReadAmount(h.creditDays).value_or(Decimal()).toLongLong(), 0, 99999);
    // Without a valid document date there is nothing to count from, and the due date and its NULL
    // mark stay untouched.
    if (!h.docDate.isValid()) return;
    h.dueDate = h.docDate.addDays(days);
    h.dueDateNull = false;
}

int creditDaysKey(const QString& text, int KeyAscii)
{
    // The code 8 is backspace. A second point is refused: with 12.5 in the box, another point
    // returns 0.
    if (KeyAscii >= '0' && KeyAscii <= '9') return KeyAscii;
    if (KeyAscii == 8) return KeyAscii;
    if (KeyAscii == '.' && !text.contains(u'.')) return KeyAscii;
    return 0;
}

void dateChanged(TradeDocument& doc, const QDate& date)
{
    doc.header().docDate = date;
    // The due date follows the date by the credit days; a document without
    // one keeps none.
    if (doc.kind().picks.partyFill == PartyFill::All && !doc.header().dueDateNull) dueFromCreditDays(doc.header());
    // Kinds that do not renumber keep their number whatever the date.
    if (!doc.kind().numbering.renumberOnDate) return;
    const DocInfo& info = doc.info().doc;
    // GetDocNoEx receives sep together with the number box; the separator is then set on the box
    // so that the number is shown with the matching one.
    QString sep;
    modData::GetDocNoEx(doc.DocSName(), info.DocNoPrefixType, info.DocNoType, info.DocNoSuffixType, sep, date,
                        doc.txtDocNo(), doc.DocID());
    doc.txtDocNo().setSeperatorString(sep);
}

}  // namespace ovik::documents::HeaderPicks
