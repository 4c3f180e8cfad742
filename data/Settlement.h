#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// Settlements between documents: amounts of posting lines settled bill by
// bill (DOCAccLinks, each pair stored in both directions) and quantities of
// document lines settled against lines of earlier pending documents
// (DOCLinks). The balance reads, the page reads of what may be settled and
// the pair writes; every statement bound.
namespace ovik::settlement {

// The unit rule as SQL: the quantity expression qty, held in the unit
// expression from, in the unit expression to. The same unit (blanks and
// case aside) keeps the quantity, an empty unit gives 0; else the
// relation of V_UnitConv, the unit's own first, rounded to 4 decimals;
// none gives 0. Each expression is used more than once: pass columns.
QString unitRule(const QString& qty, const QString& from, const QString& to);

// One posting line, by document and serial number.
struct LineRef {
    qint64 docId = 0;
    int srNo = 0;
    friend bool operator==(const LineRef& a, const LineRef& b) { return a.docId == b.docId && a.srNo == b.srNo; }
};
inline size_t qHash(const LineRef& r, size_t seed = 0)
{
    return ::qHash(r.docId, seed) ^ (::qHash(r.srNo, seed) << 1);
}

// A posting of an account, as the amount settlement lists it.
struct AccountPosting {
    LineRef line;
    QDate docDate;
    QString docNo;  // the full number
    Decimal amount;
    Decimal settled;  // the links pointing at it
};
// The postings of the account that are not settled in full, and those of
// keep whatever their balance, documents other than exceptDocId, by
// document date, number, id and serial number: limit from offset.
QList<AccountPosting> accountPostings(const DbConn& conn, qint64 accId, qint64 exceptDocId, const QList<LineRef>& keep,
                                      int offset, int limit);

// A stored amount pair seen from one side: the other line and the amount.
struct AmountLink {
    LineRef link;
    Decimal amount;
};
// The pairs of the document's lines, by the line's serial number.
QHash<int, QList<AmountLink>> amountLinksOf(const DbConn& conn, qint64 docId);

// The line's pairs with postings of the account.
QList<AmountLink> amountLinksOn(const DbConn& conn, const LineRef& line, qint64 accId);

// The pair between the two lines replaced by one of amount: both rows
// deleted, both inserted. Inside the caller's transaction.
void writeAmountPair(const DbConn& conn, const LineRef& line, const LineRef& bill, const Decimal& amount);
// Both rows of every pair of the line.
void deleteAmountPairsOf(const DbConn& conn, const LineRef& line);

// The posting's amount less what is settled of it; nullopt when there is
// no such posting. With lock, inside a transaction, the posting's row
// stays this transaction's until it ends.
std::optional<Decimal> postingBalance(const DbConn& conn, const LineRef& posting, bool lock);
// The same for many postings in few statements: the balance of each that
// exists. With lock the rows of their documents' postings are taken, in
// the order of the documents.
QHash<LineRef, Decimal> postingBalances(const DbConn& conn, const QList<LineRef>& postings, bool lock);
// Pairs written at once, both rows of each, where none is stored yet.
struct AmountPair {
    LineRef line;
    LineRef bill;
    Decimal amount;
};
void insertAmountPairs(const DbConn& conn, const QList<AmountPair>& pairs);

// A posting or line of a document that no longer carries what other
// documents settle of it: its serial number and what they settle.
struct Outgrown {
    int srNo = 0;
    Decimal settled;
};
// The first posting of the document whose pairs it no longer carries, as
// the document now stands: gone while pairs name it (from either side), on
// another account than a line settling it, or settled beyond its amount;
// nullopt when every posting fits.
std::optional<Outgrown> outgrownPosting(const DbConn& conn, qint64 docId);
// The same for the document's lines that later documents settle
// quantities of: gone, of another item than the links, or settled beyond
// the line's quantity (in the line's unit).
std::optional<Outgrown> outgrownLine(const DbConn& conn, qint64 docId);

// An open line of a pending document, as the stock settlement lists it.
struct PendingLine {
    LineRef line;
    QDate docDate;
    QString docNo;
    Decimal quantity;  // as entered, in unit
    QString unit;
    QString batch;
    Decimal balance;  // what is left, in the unit asked for
};
// What the stock settlement looks for: open lines of documents whose
// type's transaction code is type, of the party, item and batch (trimmed,
// case aside), with the balance in unit.
struct OpenLinesAsk {
    QString type;
    qint64 partyId = 0;
    qint64 itemId = 0;
    QString batch;
    QString unit;
    qint64 exceptDocId = 0;
};
QList<PendingLine> openLines(const DbConn& conn, const OpenLinesAsk& ask, int offset, int limit);
bool anyOpenLine(const DbConn& conn, const OpenLinesAsk& ask);

// A stored quantity link of one adjusting line.
struct StockLink {
    LineRef link;  // the pending line
    QDate docDate;
    QString docNo;
    qint64 itemId = 0;
    Decimal quantity;  // as stored, in unit
    QString unit;
    QString batch;
    Decimal inUnit;  // quantity in the unit asked for
};
// The links of the line, with their quantities in unit.
QList<StockLink> stockLinksOf(const DbConn& conn, const LineRef& line, const QString& unit);
// The pending line's quantity less what is settled of it, in unit;
// nullopt when there is no such line. lock as postingBalance.
std::optional<Decimal> pendingBalance(const DbConn& conn, const LineRef& pending, const QString& unit, bool lock);
// The same for many pending lines at once, each in its own unit (BUnit),
// a few statements a chunk of documents; a line not found is missing.
// lock: the lines of those documents are locked, in their order.
struct PendingBalance {
    Decimal left;
    QString unit;
};
QHash<LineRef, PendingBalance> pendingBalances(const DbConn& conn, const QList<LineRef>& lines, bool lock);

}  // namespace ovik::settlement

namespace modData {

// Whether the account has a posting of the narration, of a document other
// than exceptDocID, not settled in full. An error is reported: False.
bool Allow_dlgAdjAcc(const ovik::DbConn& conn, qint64 AccID, qint64 NarrID, qint64 exceptDocID = 0);
// Whether the party has an open line of the item and batch on a document
// whose type's transaction code is TXNType (other than exceptDocID). An
// error is reported: False.
bool Allow_dlgAdjStk(const ovik::DbConn& conn, const QString& TXNType, qint64 PartyID, qint64 ItemID,
                     const QString& Batch, const QString& Unit, qint64 exceptDocID = 0);

}  // namespace modData
