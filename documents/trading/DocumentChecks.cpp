/*
 * Finds what keeps a trade document from being saved and leads the user through it. The findings
 * are gathered first without changing the document: a header failure ends the search, then number
 * sizes are tested, and the kind decides how far lines and charges are examined. IsValidate then
 * shows them one by one, moves the focus and, where a repair is named, opens a list whose answer
 * keepPick writes into the grid. A save that met a problem is refused even if every pick repaired
 * it, so the next attempt checks the document again.
 */
#include "DocumentChecks.h"

#include "Conversions.h"
#include "ItemGridModel.h"
#include "Messages.h"
#include "OvikError.h"
#include "PickList.h"

#include <optional>

namespace ovik::documents::DocumentChecks {

namespace {

const QString kNotEmpty = QStringLiteral("This field can not be empty.");
const QString kUnitNeeded = QStringLiteral("For an Item Unit is necessary. This field can not be empty.");

// The four header checks; the first failure alone, or none.
std::optional<CheckProblem> headerProblem(const TradeDocument& doc)
{
    const TradeDocKind& kind = doc.kind();
    const DocumentHeader& h = doc.header();
    auto problem = [](const QString& focus) {
        CheckProblem p;
        p.message = kNotEmpty;
        p.focus = focus;
        return p;
    };
    // A kind without a party or a header account has no such box to fill.
    if (kind.stored.header.testFlag(HeaderColumn::Party) && !kind.stored.partyNull && h.party.text.isEmpty())
        return problem(QStringLiteral("txtPartyName"));
    // Text and id are tested apart, because a box can hold text while its id is 0; only kinds that
    // ask for the id refuse that.
    if (kind.checks.partyId && h.party.id() <= 0) return problem(QStringLiteral("txtPartyName"));
    if (kind.stored.header.testFlag(HeaderColumn::Account) && h.headerAccount.text.isEmpty())
        return problem(QStringLiteral("txtHeaderAccount"));
    if (kind.checks.headerAccountId && h.headerAccount.id() <= 0) return problem(QStringLiteral("txtHeaderAccount"));
    if (!h.docDate.isValid()) return problem(kind.layout.dateBox);
    if (doc.txtDocNo().DocNoValue() == 0) return problem(kind.numbering.box);
    // Days past these are a slip of the keys (15 typed after 15), not terms.
    if (kind.picks.partyFill == PartyFill::All) {
        // An entry that cannot be read as a number fails like one out of range. Both limits pass:
        // 0 and 9999 are accepted, -1 and 10000 are not.
        const auto days = modData::ReadAmount(h.creditDays);
        if (!days || *days < Decimal() || *days > Decimal(9999)) {
            CheckProblem p = problem(QStringLiteral("txtCrLimitDays"));
            p.message = QStringLiteral("Credit Days must be between 0 and 9999.");
            return p;
        }
    }
    return std::nullopt;
}

// A problem of a grid cell: the focus goes to the grid.
CheckProblem cellProblem(const char* grid, int Row, int Col, const QString& message)
{
    CheckProblem p;
    p.message = message;
    // One name serves as focus target and as grid; a filled grid is what makes IsValidate set the
    // current cell too.
    p.focus = p.grid = QString::fromLatin1(grid);
    p.Row = Row;
    p.Col = Col;
    return p;
}

// The repair list of a problem: its start text is the caption's words in
// angle brackets, closed by close (".>" or ">").
CheckProblem withList(CheckProblem p, CheckProblem::Repair repair, const QString& keySuffix, ListParameter param,
                      const QString& words, const QString& close)
{
    p.repair = repair;
    p.keySuffix = keySuffix;
    p.param = std::move(param);
    // With the words "Rate Diff" and the close ".>" the start text is "<Rate Diff.>" and the
    // caption "Rate Diff.".
    p.startText = u'<' + words + close;
    p.caption = words + u'.';
    return p;
}

// Appends up to three findings for a line, in the order account, register, unit. The account is
// kept in the row data, the register in the row's tag 0 and the item in tag 1. A grid without a
// narration column yields nothing.
void lineProblems(const TradeDocument& doc, QList<CheckProblem>& out)
{
    const ItemGridModel& IG = doc.IG();
    const ValidationWording& w = doc.kind().validation();
    const int narration = IG.ColPos(QStringLiteral("Narration"));
    if (narration < 0) return;
    const int unit = IG.ColPos(QStringLiteral("Unit"));
    for (int r = 1; r <= IG.Rows(); ++r) {
        const QString text = IG.TextMatrix(r, narration);
        // A line the save writes (an item in its tag) is checked even
        // without a text.
        if (text.isEmpty() && IG.CellTag(r, 1).isEmpty()) continue;
        if (IG.RowData(r) == 0)
            out << withList(cellProblem("IG", r, narration, w.lineNoAccount), CheckProblem::Repair::LineAccount,
                            w.accountKey, modData::DocAccountCondition(doc.info().DocDAccCode),
                            w.lineAccountFor + text, QStringLiteral(".>"));
        if (IG.CellTag(r, 0).isEmpty())
            out << withList(cellProblem("IG", r, narration, w.lineNoRegister), CheckProblem::Repair::LineRegister,
                            w.registerKey, QString(), w.registerFor + text, QStringLiteral(".>"));
        // An empty unit is refused only where the cell's lock allows picking alone; under another
        // lock it may stay empty.
        if (unit >= 0 && IG.CellLock(r, unit) == ItemGridModel::LockPickOnly && IG.TextMatrix(r, unit).isEmpty())
            out << cellProblem("IG", r, unit, kUnitNeeded);
    }
}

QString beforeHash(const QString& tag)
{
    // "ABC#2" gives "ABC", "#2" gives an empty text, and a tag without "#" comes back whole.
    const qsizetype hash = tag.indexOf(u'#');
    return hash < 0 ? tag : tag.left(hash);
}

void chargeProblems(const TradeDocument& doc, QList<CheckProblem>& out)
{
    const ItemGridModel& IC = doc.IC();
    const ValidationWording& w = doc.kind().validation();
    if (IC.Cols() < 2) return;  // columns 0 to Cols()
    for (int r = 1; r <= IC.Rows(); ++r) {
        const QString kind = beforeHash(IC.CellTag(r, 1)).toUpper();
        // The kind is in upper case by now, so a tag like "SubTotal#x" is passed over as well.
        // Total rows and rows without a kind need neither account nor register.
        if (kind.isEmpty() || kind == u"COLUMNTOTAL" || kind == u"SUBTOTAL" || kind == u"GRANDTOTAL") continue;
        const QString caption = IC.TextMatrix(r, 0);
        if (IC.RowData(r) == 0)
            out << withList(cellProblem("IC", r, 2, w.chargeNoAccount), CheckProblem::Repair::ChargeAccount,
                            w.accountKey, modData::DocAccountCondition(doc.info().DocDAccCode),
                            w.chargeAccountFor + caption, QStringLiteral(">"));
        // Tag 2 holds the register, then "#" and the round-off. A tag such as "#1" therefore still
        // lacks its register.
        if (beforeHash(IC.CellTag(r, 2)).isEmpty())
            out << withList(cellProblem("IC", r, 2, w.chargeNoRegister), CheckProblem::Repair::ChargeRegister,
                            w.registerKey, QString(), w.registerFor + caption, QStringLiteral(".>"));
    }
}

// Numbers the money columns cannot hold: the save would store them rounded
// (SQLite) or fail on the server's overflow (PostgreSQL).
void sizeProblems(const TradeDocument& doc, QList<CheckProblem>& out)
{
    const ItemGridModel& IG = doc.IG();
    const int narration = IG.ColPos(QStringLiteral("Narration"));
    const QList<QPair<int, QString>> lineCols = {{IG.ColPos(QStringLiteral("Quantity")), QStringLiteral("quantity")},
                                                 {IG.ColPos(QStringLiteral("Rate")), QStringLiteral("rate")},
                                                 {IG.ColPos(QStringLiteral("Amount")), QStringLiteral("amount")}};
    for (int r = 1; r <= IG.Rows(); ++r) {
        // The same test for a used line as in lineProblems, except that a grid without a narration
        // column is still examined for rows that hold an item.
        if (IG.CellTag(r, 1).isEmpty() && (narration < 0 || IG.TextMatrix(r, narration).isEmpty())) continue;
        for (const auto& [col, what] : lineCols)
            if (col >= 0 && !modData::TooLargeNumber(IG.TextMatrix(r, col)).isEmpty())
                out << cellProblem("IG", r, col, QStringLiteral("The %1 of line %2 is too large.").arg(what).arg(r));
    }
    const ItemGridModel& IC = doc.IC();
    if (IC.Cols() < 2) return;
    for (int r = 1; r <= IC.Rows(); ++r) {
        // Total rows are included here, unlike in chargeProblems: a total can be too large
        // although each charge in it fits.
        if (beforeHash(IC.CellTag(r, 1)).isEmpty()) continue;
        for (const auto& [col, what] : {std::pair{1, QStringLiteral("rate")}, std::pair{2, QStringLiteral("amount")}})
            if (!modData::TooLargeNumber(IC.TextMatrix(r, col)).isEmpty())
                out << cellProblem("IC", r, col,
                                   QStringLiteral("The %1 of charge \"%2\" is too large.").arg(what, IC.TextMatrix(r, 0)));
    }
}

// What a repair list gave is kept in the grid; the cell under the list's
// edit box keeps its own text.
void keepPick(TradeDocument& doc, const CheckProblem& p, const QString& shown, const PickResult& picked)
{
    ItemGridModel& grid = p.grid == u"IC" ? doc.IC() : doc.IG();
    switch (p.repair) {
    case CheckProblem::Repair::LineAccount:
    case CheckProblem::Repair::ChargeAccount:
        // A list closed without a pick leaves the row's account as it was.
        if (picked.picked()) grid.setRowData(p.Row, static_cast<qint32>(picked.key.trimmed().toLongLong()));
        break;
    case CheckProblem::Repair::LineRegister:
        // An empty text overwrites nothing of use, since this repair arises only for a line whose
        // register tag is empty.
        grid.setCellTag(p.Row, 0, picked.text);
        break;
    case CheckProblem::Repair::ChargeRegister: {
        const QString old = grid.CellTag(p.Row, 2);
        const qsizetype hash = old.indexOf(u'#');
        // The round-off part survives the repair: an old tag "#1" with the pick "Freight" becomes
        // "Freight#1".
        grid.setCellTag(p.Row, 2, hash < 0 ? picked.text : picked.text + old.mid(hash));
        break;
    }
    case CheckProblem::Repair::None:
        return;
    }
    grid.setTextMatrix(p.Row, p.Col, shown);
    if (picked.picked() || !picked.text.isEmpty()) doc.setModified(true);
}

}  // namespace

bool IsDuplicate(const TradeDocument& doc, DocumentView& view, const DbConn& conn)
{
    // Passes the number's parts to the longer overload of the same name, with the wording and the
    // box taken from the kind's numbering settings.
    return IsDuplicate(doc.ref(), doc.info().doc.DocNoType, doc.numberPrefix(), doc.txtDocNo().DocNoValue(),
                       doc.numberSuffix(), view, conn, doc.where("IsDuplicate"), doc.kind().numbering.duplicateText,
                       doc.kind().numbering.box);
}

QList<CheckProblem> problems(const TradeDocument& doc, const DbConn&)
{
    QList<CheckProblem> out;
    if (auto p = headerProblem(doc)) {
        out << *p;
        return out;
    }
    // Whatever the kind checks, nothing is stored that its columns cannot hold.
    sizeProblems(doc, out);
    if (doc.kind().checks.extent == CheckExtent::Header) return out;
    if (doc.kind().checks.extent == CheckExtent::LineAccounts) {
        // Only a line that posts (its amount above 0) needs an account.
        QList<CheckProblem> lines;
        // Register and unit findings are gathered too and then dropped by the filter below. A line
        // of amount 0 without an account passes, and without an Amount column no account finding
        // is kept. Size findings already in the result stay.
        lineProblems(doc, lines);
        const ItemGridModel& IG = doc.IG();
        const int amount = IG.ColPos(QStringLiteral("Amount"));
        for (const CheckProblem& p : lines)
            if (p.repair == CheckProblem::Repair::LineAccount && amount >= 0 &&
                modData::ToDBAmt(IG.TextMatrix(p.Row, amount)) > Decimal())
                out << p;
        return out;
    }
    lineProblems(doc, out);
    chargeProblems(doc, out);
    return out;
}

bool IsValidate(TradeDocument& doc, DocumentView& view, const DbConn& conn)
{
    try {
        // The list is complete before the first message, so a pick made for one finding does not
        // take later ones out of it.
        const QList<CheckProblem> found = problems(doc, conn);
        for (const CheckProblem& p : found) {
            MsgBox(p.message, MsgIcon::Critical, MsgButtons::Ok, AppTitle);
            if (!p.grid.isEmpty()) view.setCurrentCell(p.grid, p.Row, p.Col);
            view.focusControl(p.focus);
            if (p.repair == CheckProblem::Repair::None) continue;
            // The grid's model stands for the edit box over its current cell.
            ItemGridModel& grid = p.grid == u"IC" ? doc.IC() : doc.IG();
            // Read before the list opens, so that keepPick can write back the text the cell had.
            const QString shown = grid.TextMatrix(p.Row, p.Col);
            keepPick(doc, p, shown, view.openList(&grid, p.keySuffix, p.param, p.startText, p.caption));
        }
        return found.isEmpty();
    } catch (...) {
        // What could not be checked is not saved.
        ErrorIn(doc.where("IsValidate"));
        return false;
    }
}

}  // namespace ovik::documents::DocumentChecks
