/*
 * Turns the masters of the open year into Tally import messages, sends them one at a time and
 * tallies the answers. Export picks the routine for a kind; the routine reads its rows up front,
 * fills a message struct per row and hands the XML to send. send passes it through the Sender and
 * lets JudgeAnswer decide whether the master was taken. A refusal is only counted and the run goes
 * on, while a missing answer stops the routine and leaves its reason in stop_.
 */
#include "TallyExport.h"

#include "Decimal.h"
#include "OvikError.h"
#include "modTally.h"
#include "modTallyIm.h"

#include <QSqlRecord>
#include <QXmlStreamReader>

namespace ovik::exchange {

namespace {

// Sent with every message, also for a master the peer may already have; JudgeAnswer therefore
// accepts an answer that counts it under ALTERED instead of CREATED.
const QString kAction = QStringLiteral("Create");

// Every row of the statement, read before anything is sent.
QList<QSqlRecord> rowsOf(const DbConn& conn, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q = conn.exec(sql, binds);
    QList<QSqlRecord> rows;
    while (q.next()) rows << q.record();
    return rows;
}

// A column the message cannot go without.
QString required(const QSqlRecord& row, const QString& column)
{
    // A column the row does not have also reads as a null value, so a misspelt name raises here
    // too. An empty string is not null and passes.
    const QVariant v = row.value(column);
    if (v.isNull())
        Raise(err::InvalidUse, QStringLiteral("dlgExportTally"),
              QStringLiteral("Invalid use of Null (%1).").arg(column));
    return v.toString();
}

QString optional(const QSqlRecord& row, const QString& column)
{
    const QVariant v = row.value(column);
    return v.isNull() ? QString() : v.toString();
}

// The inner select looks up the parent's name through ParentID. It yields NULL where no group has
// that id, which is why groups() reads ParentName with optional.
const QString kGroupsQuery = QStringLiteral(
    "Select TabSrNo, MSTName, GroupName, (Select GroupName from Groups where Groups.TabSrNo= II.ParentID) "
    "as ParentName from Groups II where MstName=? Order By AbsPos, TabSrNo");

}  // namespace

// The checks run from the outside in: transport, HTTP status, XML form, error texts, then counts.
// Each relies on the ones before it, and the first that fails supplies the reason.
Verdict JudgeAnswer(const modTally::HttpAnswer& a)
{
    if (!a.answered) return {false, a.error};
    if (a.status != 200) return {false, a.statusLine};
    // The reader finds errors only as it advances, so it is run through the whole body. atEnd()
    // also turns true on an error, which ends the loop.
    QXmlStreamReader check(a.body);
    while (!check.atEnd()) check.readNext();
    if (check.hasError()) return {false, QStringLiteral("The answer of Tally is not well-formed XML.")};
    // Tally's own words, wherever the answer gives them, say why it refused.
    QStringList said;
    // Blank texts are dropped and repeated ones kept once, so the same complaint given for several
    // lines appears a single time in the reason.
    for (const QString& e : modTally::SelectTexts(a.body, QStringLiteral("LINEERROR")))
        if (const QString t = e.trimmed(); !t.isEmpty() && !said.contains(t)) said << t;
    if (!said.isEmpty()) return {false, said.join(QStringLiteral("; "))};
    const QString why = QStringLiteral("Tally did not accept the master.");
    // Adds up every occurrence of the element, so two CREATED elements of 1 and 0 give 1. An
    // absent element, or one whose text is not a number, adds 0.
    auto total = [&](const char* element) {
        qint64 n = 0;
        for (const QString& e : modTally::SelectTexts(a.body, QString::fromLatin1(element))) n += e.trimmed().toLongLong();
        return n;
    };
    if (const qint64 errors = total("ERRORS"); errors > 0)
        return {false, QStringLiteral("Tally reported %1 error(s).").arg(errors)};
    // An answer that names no master made or changed took nothing: an
    // exception, a refused header or an empty result is no success.
    if (total("EXCEPTIONS") > 0 || total("IGNORED") > 0 || modTally::HeaderStatus(a.body) == u"0" ||
        total("CREATED") + total("ALTERED") <= 0)
        return {false, why};
    return {true, {}};
}

QString KindCaption(MasterKind kind)
{
    switch (kind) {
    case MasterKind::Godowns: return QStringLiteral("Godowns");
    case MasterKind::Units: return QStringLiteral("Units");
    case MasterKind::StockGroups: return QStringLiteral("Stock Groups");
    case MasterKind::StockItems: return QStringLiteral("Stock Items");
    case MasterKind::LedgerGroups: return QStringLiteral("Ledger Groups");
    }
    return {};
}

QString KindProcedure(MasterKind kind)
{
    switch (kind) {
    case MasterKind::Godowns: return QStringLiteral("ExportGodowns");
    case MasterKind::Units: return QStringLiteral("ExportUnits");
    case MasterKind::StockGroups: return QStringLiteral("ExportItemGroups");
    case MasterKind::StockItems: return QStringLiteral("ExportItems");
    case MasterKind::LedgerGroups: return QStringLiteral("ExportAccountGroups");
    }
    return {};
}

TallyExporter::TallyExporter(DbConn conn, QString company, Sender sender)
    : conn_(std::move(conn)), company_(std::move(company)), sender_(std::move(sender))
{
    // An empty std::function tests false, so leaving the sender out selects the real exchange.
    if (!sender_) sender_ = [](const QByteArray& body) { return modTally::Exchange(body); };
}

// The counters in result are added to and not reset, so a fresh KindResult is needed for each kind
// if the figures are to stay apart.
bool TallyExporter::Export(MasterKind kind, KindResult& result)
{
    result.kind = kind;
    switch (kind) {
    case MasterKind::Godowns: return godowns(result);
    case MasterKind::Units: return units(result);
    case MasterKind::StockGroups: return groups(QStringLiteral("Items"), false, result);
    case MasterKind::StockItems: return items(result);
    case MasterKind::LedgerGroups: return groups(QStringLiteral("Accounts"), true, result);
    }
    return true;
}

// Returns false only when no answer came, which ends the caller's loop. Such a message is not
// counted, so sent always equals accepted plus refused. firstReason is written at the first
// refusal only and later ones leave it alone.
bool TallyExporter::send(const QString& message, KindResult& r)
{
    const modTally::HttpAnswer a = sender_(message.toUtf8());
    if (!a.answered) {
        stop_ = a.error;
        return false;
    }
    ++r.sent;
    const Verdict v = JudgeAnswer(a);
    if (v.accepted) {
        ++r.accepted;
    } else {
        if (r.refused == 0) r.firstReason = v.reason;
        ++r.refused;
    }
    return true;
}

bool TallyExporter::godowns(KindResult& r)
{
    for (const QSqlRecord& row : rowsOf(conn_, QStringLiteral("Select * from TAB_Locations Order By TabSrNo"))) {
        modTally::TallyGodown g;
        g.Name = required(row, QStringLiteral("LocName"));
        if (!send(modTally::CreateGodownXML(company_, g, kAction), r)) return false;
    }
    return true;
}

bool TallyExporter::units(KindResult& r)
{
    // Every simple unit goes first: a compound one names units the peer
    // must have already.
    const QList<QSqlRecord> rows = rowsOf(conn_, QStringLiteral("Select * from TAB_Units Order By TabSrNo"));
    for (const QSqlRecord& row : rows) {
        modTally::TallyUnit simple;
        simple.Name = required(row, QStringLiteral("UnitName"));
        simple.IsSimpleUnit = QStringLiteral("Yes");
        if (!send(modTally::CreateUnitXML(company_, simple, kAction), r)) return false;
    }
    for (const QSqlRecord& row : rows) {
        // Case does not matter here. A NULL type reads as empty, which is not BASIC, so that row
        // goes on and must have a base unit and a factor.
        if (optional(row, QStringLiteral("UnitType")).toUpper() == u"BASIC") continue;
        // A unit of another type is also sent as so many of its base unit:
        // "Box of 12 Nos" is a Box holding 12 Nos, as the peer reads it.
        const QString unit = required(row, QStringLiteral("UnitName"));
        const QString base = required(row, QStringLiteral("BaseUnitName"));
        // Called only for its NULL check; the text of the factor comes from Decimal on the next
        // line.
        required(row, QStringLiteral("ConvFactor"));
        const QString factor = Decimal::fromVariant(row.value(QStringLiteral("ConvFactor"))).toString();
        // For a Box of 12 Nos, BaseUnits is Box, AdditionalUnits is Nos and Conversion is 12. The
        // message's BaseUnits is thus the row's own unit, and the row's BaseUnitName goes into
        // AdditionalUnits.
        modTally::TallyUnit compound;
        compound.Name = unit + QStringLiteral(" of ") + factor + u' ' + base;
        compound.IsSimpleUnit = QStringLiteral("No");
        compound.BaseUnits = unit;
        compound.AdditionalUnits = base;
        compound.Conversion = factor;
        if (!send(modTally::CreateUnitXML(company_, compound, kAction), r)) return false;
    }
    return true;
}

// Serves both group kinds: master selects the rows by MstName, and ledger chooses between the
// account group and stock group messages, which are separate types.
bool TallyExporter::groups(const QString& master, bool ledger, KindResult& r)
{
    for (const QSqlRecord& row : rowsOf(conn_, kGroupsQuery, {master})) {
        const QString name = required(row, QStringLiteral("GroupName"));
        const QString parent = optional(row, QStringLiteral("ParentName"));
        QString message;
        if (ledger) {
            modTally::TallyGroup g;
            g.Name = name;
            g.Parent = parent;
            g.IsAddable = QStringLiteral("Yes");
            message = modTally::CreateGroupXML(company_, g, kAction);
        } else {
            modTallyIm::TallyStockGroup g;
            g.Name = name;
            g.Parent = parent;
            g.IsAddable = QStringLiteral("Yes");
            message = modTallyIm::CreateStockGroupXML(company_, g, kAction);
        }
        if (!send(message, r)) return false;
    }
    return true;
}

bool TallyExporter::items(KindResult& r)
{
    // Opening stock is not read: no element of the message takes it.
    const QString sql = QStringLiteral(
        "Select TAB_NarrMST.*, TAB_ItemMST.* from TAB_NarrMST, TAB_ItemMST "
        "where TAB_NarrMST.TabSrNo= TAB_ItemMST.ItemID Order By TAB_NarrMST.TabSrNo");
    // The join drops a TAB_NarrMST row that has no TAB_ItemMST partner, so such an item is never
    // sent.
    for (const QSqlRecord& row : rowsOf(conn_, sql)) {
        modTallyIm::TallyStockItem i;
        i.Name = required(row, QStringLiteral("ItemName"));
        i.Parent = optional(row, QStringLiteral("ItemCat"));
        if (!send(modTallyIm::CreateStockItemXML(company_, i, kAction), r)) return false;
    }
    return true;
}

}  // namespace ovik::exchange
