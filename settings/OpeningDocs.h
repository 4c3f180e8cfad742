#pragma once

#include "Db.h"
#include "Decimal.h"
#include "Settlement.h"

#include <QDate>
#include <QList>
#include <QString>

// Matching a party's open debits and credits after the fact, one pair at a
// time, as the settlement of amounts stores its pairs.
namespace ovik::settings {

using settlement::LineRef;

// A customer ("C") or supplier ("S") of the party tree.
struct OpeningParty {
    qint64 id = 0;
    QString name;
    QString type;
    qint64 accId = 0;
};
// Every customer and supplier by type, then name; other kinds left out.
QList<OpeningParty> OpeningParties(const DbConn& conn);

// One posting of the party's account as the lists show it.
struct OpenDoc {
    LineRef line;
    QDate date;
    QString docNo;
    Decimal amount;
    Decimal balance;  // amount less what is settled of it
};
enum class OpenSide { Debits, Credits };
// The party's debits (header rows of the types of its direction: 'IN' for
// a customer, 'OUT' for a supplier) or credits (lines posted 'Cr' for a
// customer, 'Dr' for a supplier), newest first by date, number, id and
// serial number: limit from offset.
QList<OpenDoc> OpenDocs(const DbConn& conn, qint64 accId, bool supplier, OpenSide side, int offset, int limit);

// The amount offered for a pair: the smaller balance, the credit's on
// equality; and an amount typed, lowered to it.
Decimal PrefillAmount(const Decimal& debit, const Decimal& credit);
Decimal ClampAmount(const Decimal& typed, const Decimal& debit, const Decimal& credit);

enum class AdjustOutcome { Written, Nothing, Refused };
// Stores the pair between credit and debit (the credit on the first row's
// DocID side) with the amount, lowered to the smaller balance shown: 0 or
// below writes nothing. In one transaction the two balances are read
// again (their rows locked): an amount above the smaller refuses, nothing
// written.
AdjustOutcome AdjustOpening(const DbConn& conn, const LineRef& credit, const LineRef& debit, const Decimal& amount,
                            const Decimal& debitShown, const Decimal& creditShown);

}  // namespace ovik::settings
