/*
 * Looks up what a metered sale needs to know about its subject and writes that subject's master
 * row on save. SetFlds takes the party from the number's master row or the type's default, then
 * the previous reading through previousInvoice, then the names of account and price category. The
 * caller keeps Readings between look-ups, because the party noted there decides how the next one
 * treats the buyer. On save, subjectWrites splits the work in two: an id is reserved before the
 * transaction, and keepSubject uses it inside. The averages are plain calculations on the text of
 * the boxes.
 */
#include "MeterSale.h"

#include "Conversions.h"
#include "DocTypes.h"
#include "PickList.h"
#include "StoredValues.h"
#include "TradeDocument.h"
#include "Decimal.h"
#include "ItemGridModel.h"
#include "RecordStore.h"
#include "SqlText.h"

#include <QSqlQuery>
#include <QTime>

namespace ovik::documents::MeterSale {

// The strict comparison also leaves out the invoice being edited: with sales 5, 9 and 14 of one
// number, a look-up on 14 reads 9 and a look-up on 9 reads 5. No earlier sale gives nullopt, which
// differs from an earlier sale whose reading is NULL.
std::optional<PreviousInvoice> previousInvoice(const DbConn& conn, const Subject& subject, const QString& number,
                                               qint64 id, const QString& linesOf)
{
    // Table and column names cannot be bound as parameters and are spliced into the SQL text, so
    // both must pass as identifiers first. The number and id are bound.
    requireIdentifier(subject.table, QStringLiteral("MeterSale"));
    requireIdentifier(subject.column, QStringLiteral("MeterSale"));
    // Below this one's id: an older invoice being edited must not read a
    // later sale of the same subject. Only invoices whose header is there.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT E.DocID, E.CurrReading, H.DocSName FROM %1 E "
                                           "INNER JOIN TAB_DOCHdr H ON H.TABSrNo = E.DocID "
                                           "WHERE E.%2 = ? AND E.DocID < ? ORDER BY E.DocID DESC LIMIT 1")
                                .arg(subject.table, subject.column),
                            {number, id});
    if (!q.next()) return std::nullopt;
    PreviousInvoice p;
    p.docId = q.value(0).toLongLong();
    const bool reading = !q.value(1).isNull();
    p.currReading = stored::valueText(q.value(1));
    // Its lines are under its own type's name unless the kind says which.
    const QString sname = linesOf.isEmpty() ? q.value(2).toString() : linesOf;
    // The row's values can no longer be read after finish, so the reading, its null state and the
    // type name are copied before it.
    q.finish();
    if (!reading) return p;
    QSqlQuery l = conn.exec(
        QStringLiteral("SELECT Quantity FROM ColVals WHERE DocSName = ? AND DocID = ? ORDER BY SrNo"), {sname, p.docId});
    // Only the line with the lowest SrNo counts. An invoice without lines leaves firstQuantity
    // null while its reading is still returned.
    if (l.next()) p.firstQuantity = stored::valueText(l.value(0));
    return p;
}

namespace {

// A 0 in priceCat or account means the party has none, since NULL columns are read as 0.
struct PartyRow {
    qint64 id = 0;
    QString name, address;
    qint64 priceCat = 0, account = 0;
};

// The where text is appended as it stands, so values belong in binds, in the order of its
// placeholders.
std::optional<PartyRow> partyRow(const DbConn& conn, const QString& where, const QVariantList& binds)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, Name, BAddress, PrcCatID, AccID FROM TAB_Parties ") + where,
                            binds);
    if (!q.next()) return std::nullopt;
    auto whole = [&q](int c) { return q.value(c).isNull() ? 0 : Decimal::fromVariant(q.value(c)).toLongLong(); };
    return PartyRow{whole(0), q.value(1).toString(), q.value(2).toString(), whole(3), whole(4)};
}

// The party taken into the header: its name and address (a NULL one
// empties the box, so nothing of the party before stays), its price
// category or none.
void takeParty(DocumentHeader& h, const PartyRow& p)
{
    h.party = {QString::number(p.id), p.name};
    h.partyAddress = p.address;
    // Tag and text both go, so no category name of the party before remains. The tag stays empty
    // rather than "0" for a party without a category, because SetFlds tests it for emptiness
    // before it reads the name.
    h.priceCat = {};
    if (p.priceCat != 0) h.priceCat.tag = QString::number(p.priceCat);
}

}  // namespace

void SetFlds(TradeDocument& doc, const Subject& subject, const QString& number, Readings& readings, const DbConn& conn,
             const LookUpRules& rules)
{
    DocumentHeader& h = doc.header();
    const DocumentInfo& info = doc.info();
    const bool account = doc.kind().stored.header.testFlag(HeaderColumn::Account);
    // A buyer still the one the last look-up took is no pick of the user's.
    const bool buyerLookedUp = !readings.partyTaken.isEmpty() && h.party.tag == readings.partyTaken;
    // Copied before the header's party is overwritten, for the case below where no party is found.
    // If the last look-up took party 12 and the header still holds 12, the copy is empty; if the
    // user has since picked 15, that buyer is kept.
    const PickValue buyer = buyerLookedUp ? PickValue{} : h.party;
    const QString buyerAddress = buyerLookedUp ? QString() : h.partyAddress;
    // Cleared ahead of the blank-number return too, so that a look-up which takes nobody leaves no
    // tag for the next one to match.
    readings.partyTaken.clear();
    h.party.tag = QStringLiteral("0");
    if (number.trimmed().isEmpty()) {
        h.kindFields.insert(QStringLiteral("ConsineeID"), qint64(0));
        h.consineeName.clear();
        h.consineeAddress.clear();
        h.priceCat.tag.clear();
        if (rules.emptiesWhole) h.priceCat.text.clear();
        h.party = {};
        h.partyAddress.clear();
        readings.previous.clear();
        if (rules.emptiesWhole) readings.previousTag.clear();
        return;
    }

    // The party taken, and on a kind with a header account the party's
    // own, else the type's default: a party without an account of its own
    // leaves the default in place.
    auto take = [&](const PartyRow& p) {
        // Only the id is set here, with an empty name; the name is read from the account master
        // further down.
        if (account) h.headerAccount = {QString::number(p.account > 0 ? p.account : info.doc.DefAccID), {}};
        takeParty(h, p);
        readings.partyTaken = h.party.tag;
    };
    // Stays false for a number not on file, a master row without an owner and an owner without a
    // party row. All three go on to the default party.
    bool found = false;
    if (const auto row = masters::FindOtherNumber(conn, subject.master, number, 0)) {
        const auto rec = masters::ReadMeterRecord(conn, subject.master, *row);
        if (rec && rec->ownerId != 0) {
            if (const auto p = partyRow(conn, QStringLiteral("WHERE TabSrNo = ?"), {rec->ownerId})) {
                take(*p);
                found = true;
            }
        }
    }
    if (!found) {
        // The type's default party when it is a customer; without one the
        // buyer stays as the invoice has it, on a new invoice empty for the
        // user to pick: the first party by name may be a supplier.
        const auto type = doctypes::typeBySName(conn, doc.DocSName());
        const qint64 def = type ? type->DefPartyID : 0;
        const auto p = def != 0 ? partyRow(conn, QStringLiteral("WHERE TabSrNo = ? AND PartyType = 'C'"), {def})
                                : std::nullopt;
        if (p) {
            take(*p);
        } else {
            h.party = buyer;
            h.partyAddress = buyerAddress;
            // The price category and account came with the party that is now gone, so they go with
            // it. Beside a buyer the user picked they stay untouched.
            if (buyerLookedUp) {
                h.priceCat = {};
                if (account) h.headerAccount = {QString::number(info.doc.DefAccID), {}};
            }
        }
    }

    if (const auto before = previousInvoice(conn, subject, number, doc.DocID(), rules.linesOf)) {
        if (!before->currReading.isNull()) {
            readings.previous = before->currReading;
            if (!before->firstQuantity.isNull()) readings.previousTag = before->firstQuantity;
        }
    } else {
        readings.previous.clear();
        if (rules.emptiesWhole) readings.previousTag.clear();
    }

    if (account && h.headerAccount.id() != 0 && !info.DocDAccCode.isEmpty()) {
        QSqlQuery a = conn.exec(QStringLiteral("SELECT Name, LedgerType FROM TAB_AccMst WHERE TabSrNo = ?"),
                                {h.headerAccount.id()});
        if (a.next() && modData::IsValidDocAccount(a.value(1).toString(), info.DocHAccCode))
            h.headerAccount.text = a.value(0).toString();
    }
    if (!h.priceCat.tag.isEmpty()) {
        QSqlQuery c = conn.exec(QStringLiteral("SELECT PrcCatName FROM PrcCats WHERE PrcCatID = ?"), {h.priceCat.id()});
        if (c.next() && !c.value(0).isNull()) h.priceCat.text = c.value(0).toString();
    }
}

std::optional<qint64> subjectRow(const DbConn& conn, const Subject& subject, const QString& number)
{
    return masters::FindOtherNumber(conn, subject.master, number, 0);
}

// The number is looked up again on the transaction's own connection, so a row that has appeared
// since the id was reserved is updated, not added twice. newId is used only when a row is created.
void keepSubject(const DbConn& conn, const Subject& subject, const QString& number, qint64 partyId, qint64 newId)
{
    if (number.trimmed().isEmpty()) return;
    const masters::MeterDef& m = masters::meterDef(subject.master);
    if (const auto row = subjectRow(conn, subject, number)) {
        requireIdentifier(m.tabName, QStringLiteral("MeterSale"));
        conn.execute(QStringLiteral("UPDATE TAB_%1 SET OwnerID = ? WHERE TabSrNo = ?").arg(m.tabName), {partyId, *row});
        return;
    }
    masters::MeterRecord r;
    r.id = newId;
    r.number = number;
    r.ownerId = partyId;
    masters::SaveMeterRecord(conn, subject.master, r, true, {});
}

std::optional<QString> average(const QString& current, const QString& previous, const QString& quantity)
{
    const Decimal q = modData::ToDBAmt(quantity);
    // Tested before the division, which has no result for 0. Readings 1500 and 1200 with quantity
    // 40 give 7.5; 1300 and 1200 with quantity 3 give 33.33.
    if (q.isZero()) return std::nullopt;
    const Decimal a = (modData::ToDBAmt(current) - modData::ToDBAmt(previous)).divide(q).round(2);
    return modData::ToScreenAmt(a, 2);
}

std::optional<QString> fillAverage(const QString& current, const QString& previous, const QString& previousQuantity)
{
    const double prev = modData::ToDBAmt(previous).toDouble();
    const double quantity = modData::ToDBAmt(previousQuantity).toDouble();
    if (!(prev > 0) || !(quantity > 0)) return std::nullopt;
    // Unlike average, this does not round to two decimals: readings 1300 and 1200 with quantity 3
    // give 33.3333333333333, and a result of 7.5 shows no trailing zeros.
    return QString::number((modData::ToDBAmt(current).toDouble() - prev) / quantity, 'g', 15);
}

// Both steps capture held by reference, so the caller's pointer must outlive the returned writes.
// The other arguments are kept by value.
DocumentSave::KindWrites subjectWrites(const Subject& subject, const QString& number, const QString& user,
                                       std::function<qint64()> partyId, std::unique_ptr<modData::ReservedId>& held)
{
    DocumentSave::KindWrites w;
    w.before = [&held, subject, number, user] {
        // Drops a reservation left from an earlier save attempt before deciding whether this one
        // needs any.
        held.reset();
        // A number not on file gets its master row, its id reserved first.
        if (number.trimmed().isEmpty() || subjectRow(cnCompany(), subject, number)) return;
        const QString table = QStringLiteral("TAB_") + masters::meterDef(subject.master).tabName;
        held = std::make_unique<modData::ReservedId>(cnCompany(), table, user);
    };
    // partyId is called only when this step runs, so it gives the party as of the write. Without a
    // reservation 0 is passed, which updating an existing row does not read.
    w.inside = [&held, subject, number, partyId = std::move(partyId)](const DbConn& conn) {
        keepSubject(conn, subject, number, partyId(), held ? held->id() : 0);
    };
    return w;
}

QString saveTime()
{
    // Without an AM/PM mark in the format the hours run from 00 to 23, as in "15:04:09".
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

std::optional<QString> firstLineQuantity(const ItemGridModel& IG)
{
    // A negative position means the grid has no such column. Lines are counted from 1 here.
    const int c = IG.ColPos(QStringLiteral("Quantity"));
    if (c < 0 || IG.Rows() < 1) return std::nullopt;
    return IG.TextMatrix(1, c);
}

}  // namespace ovik::documents::MeterSale
