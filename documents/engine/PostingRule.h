#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>

class ItemGridModel;

namespace ovik::documents {

class DocumentLines;

// The sides a kind posts its rows on; none for kinds that post nothing.
struct PostingRule {
    bool posts = false;
    QString lineSign;      // every line
    QString discountSign;  // a DISCOUNT charge row above 0
    QString chargeSign;    // every other posted charge row above 0
    QString headerSign;    // the header row, SrNo 0
    QString regSign;       // "S" or "P"
    QString lineRegister;  // every line's register column when set
    bool saleRoundOff = true;
    // Only lines above 0 post (the returns); else every line, 0 included.
    bool positiveLinesOnly = false;
};

// One ACCPST row of a document before it is written.
struct PostingRow {
    int SrNo = 0;
    QString ChargeType;  // "" for lines, the header and the round-off; "V" for charges
    qint64 NarrID = 0;
    QString Narration;
    Decimal Amount;
    qint64 AccID = 0;
    QString AccSign;
    QString Remark;
    QString RegColName;
    QString RegSign;
};

// What the party's header row takes: the last GRANDTOTAL row's amount and
// register column; without one, for a kind that posts, the balance of the
// lines and charges it posts. The one reckoning of the document's total, so
// the total shown and the total saved cannot differ.
struct PartyTotal {
    Decimal amount;
    QString RegColName;
    // As the total box shows it: the GRANDTOTAL row's text, the balance as
    // an amount of two places, or empty for a kind without either.
    QString text;
    // The step the GRANDTOTAL row rounds to; 1 when it rounds nothing or
    // there is none. Only a difference below it is the total's rounding.
    Decimal roundingStep = 1;
};
PartyTotal partyTotal(const PostingRule& rule, const DocumentLines& lines);
// Whether the charge rows hold a GRANDTOTAL row.
bool hasGrandTotal(const DocumentLines& lines);

// The postings of a document, built in memory: by a trading kind's rule
// from its lines, or row by row by another kind (a voucher).
class PostingSet {
public:
    QList<PostingRow> rows;
    void add(const PostingRow& row) { rows << row; }
    // The grand total the header row posts; zero when there is none.
    Decimal headerAmount;
    bool hasHeader = false;
    // partyTotal of the document, for every kind.
    PartyTotal party;

    Decimal debits() const;
    Decimal credits() const;
    bool balanced() const { return debits() == credits(); }
    // The first row on account 0, or nullptr.
    const PostingRow* withoutAccount() const;
};

// The rows of the kind's rule: every line (0 included), the charge rows
// but the totals and those at 0 (one below 0 on the other side, for its
// amount without the sign), and the header row on partyTotal's amount and
// register column when that is above 0. No round-off row: the save adds it.
// For a kind that posts nothing, only party.
PostingSet buildPostings(const PostingRule& rule, const DocumentLines& lines, qint64 headerAccount);

// The charge row's kind: its column 1 tag before the first "#", upper case.
QString chargeKindOf(const QString& tag);
// The register column of a charge row's column 2 tag (before its first "#")
// and the rounding rule after it (up to ten characters; "" without "#").
QString chargeRegisterOf(const QString& tag);
QString chargeRoundingOf(const QString& tag);

// The serial number a line is saved under: its column 0 number, or the
// row's number when that cell holds none.
int lineSrNo(const ItemGridModel& IG, int Row);

}  // namespace ovik::documents
