#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The figures of the quick look's summary page: what the four charts of a
// party or an item show, read from the year on the report connection. No
// widgets: the windows pass the connection, the subject and the working
// date.
namespace ovik::quicklook {

// One drawing's outputs, handed to each figure procedure in turn: lists
// joined by "*", the value axis's limits and the number of categories.
// lAxisMax comes into each call as the previous one left it.
struct FigureSet {
    QString strLabels;
    QString strSeries1;
    QString strSeries2;
    qint64 lAxisMin = 0;
    qint64 lAxisMax = 0;
    qint64 lTickCount = 0;
    friend bool operator==(const FigureSet&, const FigureSet&) = default;
};

// Whose figures: the member's id (the node's key without its "P"s, its
// leading digits; 0 for none) and a party's ledger account (the node's
// tag; 0 for none).
struct FigureSubject {
    qint64 memberId = 0;
    qint64 accId = 0;
    static FigureSubject of(const QString& key, const QString& tag);
};

// The nearest whole number, a half going to the even neighbour.
qint64 MadeWhole(const Decimal& value);
// value plus a tenth of it, made whole (15 gives 16, 25 gives 28).
qint64 AddTenth(qint64 value);
// Items joined by "*", none after the last.
QString JoinList(const QStringList& items);
// "Apr" .. "Mar", the order of the monthly charts.
QStringList MonthLabels();
// Where month (1 = January) stands in MonthLabels(); -1 outside 1 .. 12.
int MonthPlace(qint64 month);
// The bucket of a bill's age in days: 1 for 1-30 ... 5 for 121-150, 6
// above 150; 0 for an age of 0 or less.
int AgeBucket(qint64 days);

// The statements behind the procedures, in the neutral SQL with bracketed
// names: each takes the member's (or the party's account's) id as its
// value, the party's monthly one twice. For what measures the procedures
// against them.
struct FigureStatements {
    QString partyMonthly, partyDues, partyShare, partyBills;
    QString itemMonthly, itemShare, itemBuyers;
};
const FigureStatements& figureStatements();

// The party window's four procedures. Each reports its own failure under
// "frmFolderParty.<procedure>" and returns; what it had set stays set.
class PartyFigures {
public:
    PartyFigures(DbConn conn, FigureSubject subject, QDate workDate)
        : conn_(std::move(conn)), subject_(subject), workDate_(workDate) {}

    // Sale and recovery by month, April to March.
    void GetMonthlySale(FigureSet& f) const;
    // The party's sales bills counted by age: strSeries1, lAxisMin, lAxisMax.
    void GetDuesRcvd(FigureSet& f) const;
    // "this party's sale*all other parties' sale" in strSeries1.
    void GetTotalShare(FigureSet& f) const;
    // The five sales bills with the largest balance: numbers, settled
    // and outstanding amounts.
    void GetBillwiseOS(FigureSet& f) const;

private:
    DbConn conn_;
    FigureSubject subject_;
    QDate workDate_;
};

// The item window's four procedures, reported under "frmFolderItem.<...>".
class ItemFigures {
public:
    ItemFigures(DbConn conn, FigureSubject subject) : conn_(std::move(conn)), subject_(subject) {}

    // Quantity bought and sold by month, April to March: its purchase and
    // sales invoices, in its stock unit.
    void GetMonthlySale(FigureSet& f) const;
    // The item's ageing chart is a placeholder: nothing is read or set.
    void GetDuesRcvd(FigureSet&) const {}
    // "this item's sale*all other items' sale" (quantity times rate).
    void GetTotalShare(FigureSet& f) const;
    // The five parties that bought the most of it, by quantity.
    void GetPartywiseSale(FigureSet& f) const;

private:
    DbConn conn_;
    FigureSubject subject_;
};

}  // namespace ovik::quicklook
