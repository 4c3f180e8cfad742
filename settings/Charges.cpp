/*
 * Loads, checks and stores charge templates and lays their rows out in a document's grid. The
 * reads turn ChargeTmpls rows into ChargeRow values, in the position order that the grid and the
 * formula check rely on. Saving a row first passes its formula through CheckChargeFormula, which
 * merges the row into the stored ones and computes a trial result; the write and the requested
 * changes to earlier documents then follow in the same transaction. Header and rows are stored
 * separately, so rows can exist under a reserved id before their header does. The installed column
 * name check is shared by all callers.
 */
#include "Charges.h"

#include "Formula.h"
#include "ItemGridModel.h"
#include "MasterSave.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "SqlDialect.h"
#include "Totals.h"
#include "Transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::settings {

using masters::Refuse;

namespace {

const QString kDuplicate = QStringLiteral("This Charge Template already exists.");
const QString kGone = QStringLiteral("This record no longer exists.");
const QString kFormulaTitle = QStringLiteral("Invalid Formula.");

// rowOf reads these columns by position, so the order here and the indexes there must change
// together. The trailing space lets each reader append its WHERE.
const QString kRowColumns = QStringLiteral(
    "SELECT TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, RowRoundOffTo, RowRoundOffValue, "
    "RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID FROM ChargeTmpls ");

// NULL text becomes an empty string except in the two register columns, where NULL has to stay
// apart from empty text: FillChargeGrid drops the whole tag for NULL only.
ChargeRow rowOf(const QSqlQuery& q)
{
    auto text = [&](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    auto optText = [&](int i) { return q.value(i).isNull() ? std::optional<QString>() : q.value(i).toString(); };
    ChargeRow r;
    r.tmplId = q.value(0).toLongLong();
    r.srNo = q.value(1).toInt();
    r.name = text(2);
    r.caption = text(3);
    r.type = text(4);
    r.method = text(5);
    r.rate = Decimal::fromVariant(q.value(6));
    r.roundTo = text(7);
    r.roundBy = Decimal::fromVariant(q.value(8));
    r.formula = text(9);
    r.sRegCol = optText(10);
    r.pRegCol = optText(11);
    r.sAccId = Decimal::fromVariant(q.value(12)).toLongLong();
    r.pAccId = Decimal::fromVariant(q.value(13)).toLongLong();
    return r;
}

// Holds the one installed check. As a local static it is created on first use, so
// setColumnNameCheck works whatever the order in which files are initialised; the reference lets
// the setter replace the stored function itself.
ColumnNameCheck& columnNameCheck()
{
    static ColumnNameCheck check;
    return check;
}

// The tables of the year, by lower-case name: PostgreSQL folds them.
bool hasTable(const DbConn& conn, const QString& table)
{
    const QStringList tables = conn.dialect().tables(conn);
    for (const QString& t : tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The template's rows as this row's save would leave them.
QList<ChargeRow> rowsWith(const ChargeRow& row, const QList<ChargeRow>& others)
{
    // others must be in ascending srNo order. Saving position 3 beside stored 1, 2, 4 gives 1, 2,
    // 3, 4, while saving position 2 replaces the stored 2.
    QList<ChargeRow> rows;
    bool placed = false;
    for (const ChargeRow& o : others) {
        if (o.srNo == row.srNo) {
            rows << row;
            placed = true;
        } else {
            // The first greater position marks the gap where a new row belongs; placed keeps it
            // from going in again before each later row.
            if (!placed && o.srNo > row.srNo) {
                rows << row;
                placed = true;
            }
            rows << o;
        }
    }
    // Nothing is stored at or after this position, so the row goes last; an empty template ends up
    // here too.
    if (!placed) rows << row;
    return rows;
}

// Trial amounts and rates: none zero, no two rows alike, the rates whole so
// that they are written as a document writes a whole rate.
QList<modData::ChargeTokenRow> trialTokens(const QList<ChargeRow>& rows)
{
    // From the first row on, rates run 3, 4, 5 and amounts 1000.25, 1037.25, 1074.25, so dividing
    // by a single token does not fail on zero. The text given to parse is always a plain number,
    // hence the dereference without a test.
    QList<modData::ChargeTokenRow> tokens;
    for (qsizetype i = 0; i < rows.size(); ++i)
        tokens.append({rows[i].name, Decimal(static_cast<int>(i) + 3),
                       *Decimal::parse(QStringLiteral("%1.25").arg(1000 + 37 * i))});
    return tokens;
}

// Asks for the error being handled, so it belongs inside a catch block, where CheckChargeFormula
// calls it. The detail stands in when there is no description.
QString databaseReason()
{
    const ErrorInfo e = currentError();
    return e.description.isEmpty() ? e.detail : e.description;
}

}  // namespace

// Has to agree with the rate lock in FillChargeGrid: CheckChargeFormula relies on this to decide
// whether a row's formula may read rates.
bool ChargeRow::rateEditable() const
{
    return srNo > 1 && method != u"FIXED" && method != u"NONE";
}

std::optional<ChargeHeader> ReadChargeHeader(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc FROM TAB_Charges WHERE TabSrNo = ?"), {id});
    if (!q.next()) return std::nullopt;
    ChargeHeader h;
    h.id = id;
    h.name = q.value(0).toString();
    // A NULL status stays unset here; SaveChargeHeader writes ACTIVE for an unset one.
    if (!q.value(1).isNull()) h.status = q.value(1).toString();
    h.saleRoundOffAcc = Decimal::fromVariant(q.value(2)).toLongLong();
    h.purRoundOffAcc = Decimal::fromVariant(q.value(3)).toLongLong();
    return h;
}

QList<ChargeRow> ReadChargeRows(const DbConn& conn, qint64 tmplId)
{
    QList<ChargeRow> rows;
    QSqlQuery q = conn.exec(kRowColumns + QStringLiteral("WHERE TmplID = ? ORDER BY RowSrNo"), {tmplId});
    while (q.next()) rows << rowOf(q);
    return rows;
}

std::optional<ChargeRow> ReadChargeRow(const DbConn& conn, qint64 tmplId, int srNo)
{
    QSqlQuery q = conn.exec(kRowColumns + QStringLiteral("WHERE TmplID = ? AND RowSrNo = ?"), {tmplId, srNo});
    if (!q.next()) return std::nullopt;
    return rowOf(q);
}

ChargeTemplate ReadChargeTemplate(const DbConn& conn, qint64 id)
{
    // The two reads are independent, so a template whose header is not saved yet comes back with
    // no header but with its rows.
    return ChargeTemplate{ReadChargeHeader(conn, id), ReadChargeRows(conn, id)};
}

int CountChargeRows(const DbConn& conn, qint64 tmplId)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ChargeTmpls WHERE TmplID = ?"), {tmplId}).toInt();
}

std::optional<QString> AccountName(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?"), {id});
    if (!q.next()) return std::nullopt;
    // A NULL name gives an empty string, so a result without a value means only that the id has no
    // account.
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

void FillChargeGrid(ItemGridModel& IC, const QList<ChargeRow>& rows, ChargeSide side)
{
    IC.ClearRows();
    if (IC.Cols() < 2) IC.setCols(2);
    IC.setTextMatrix(0, 0, QStringLiteral("Charges"));
    IC.setTextMatrix(0, 1, QStringLiteral("%"));
    IC.setTextMatrix(0, 2, QStringLiteral("Amount"));
    // Rows first: a grid that numbers its rows renumbers column 0 as rows come.
    for (int r = 2; r <= rows.size(); ++r) IC.AddRow(r);
    // Grid row 1 is there after ClearRows, so three charges add only rows 2 and 3. Row 0 holds the
    // headings, which puts rows[0] in grid row 1.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ChargeRow& c = rows[i];
        const int r = static_cast<int>(i) + 1;
        IC.setTextMatrix(r, 0, c.caption);
        IC.setTextMatrix(r, 1, c.rate.toString());
        const bool first = r == 1;
        // FIXED leaves only the amount open, PERCENTAGE only the rate, NONE neither, and another
        // method both. The first row is locked in both cells whatever its method.
        const bool rateLocked = first || c.method == u"FIXED" || c.method == u"NONE";
        const bool amountLocked = first || c.method == u"PERCENTAGE" || c.method == u"NONE";
        IC.setCellLock(r, 1, rateLocked ? ItemGridModel::LockFixed : ItemGridModel::LockOpen);
        IC.setCellLock(r, 2, amountLocked ? ItemGridModel::LockFixed : ItemGridModel::LockOpen);
        IC.setCellTag(r, 0, c.name);
        IC.setCellTag(r, 1, c.type + u'#' + c.formula);
        const std::optional<QString>& reg = side == ChargeSide::Sales ? c.sRegCol : c.pRegCol;
        // Register column VAT with roundTo U and roundBy 1 gives the tag VAT#U(1). An empty but
        // non-NULL column still carries the rounding part, as in #U(1).
        IC.setCellTag(r, 2, reg ? *reg + u'#' + c.roundTo + u'(' + c.roundBy.toString() + u')' : QString());
        IC.setRowData(r, static_cast<qint32>(side == ChargeSide::Sales ? c.sAccId : c.pAccId));
    }
}

bool IsDuplicateTemplate(const DbConn& conn, const QString& name, qint64 id)
{
    // Leaving out the record's own id lets an edit keep its name; an id not stored yet is compared
    // with every template.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Charges WHERE TemplateName = ? AND TabSrNo <> ?"),
                       {name.trimmed(), id})
               .toInt() > 0;
}

void SaveChargeHeader(const DbConn& conn, const ChargeHeader& h, bool add)
{
    const QString name = h.name.trimmed();
    const QString box = QStringLiteral("txtTemplateName");
    masters::refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicateTemplate(conn, name, h.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), box);
            // An unset status is stored as ACTIVE and a given one in capitals, so "inactive"
            // becomes INACTIVE.
            modData::StoreRecord(conn, QStringLiteral("Charges"), h.id,
                                 {{QStringLiteral("TemplateName"), name},
                                  {QStringLiteral("TmplStatus"), h.status.value_or(QStringLiteral("ACTIVE")).trimmed().toUpper()},
                                  {QStringLiteral("SaleRoundOffAcc"), QString::number(h.saleRoundOffAcc)},
                                  {QStringLiteral("PurRoundOffAcc"), QString::number(h.purRoundOffAcc)}},
                                 add);
            tx.commit();
        },
        [&] { return IsDuplicateTemplate(conn, name, h.id); }, kDuplicate, box);
}

void DiscardUnsavedTemplate(const DbConn& conn, qint64 id)
{
    TransactionScope tx(conn);
    // An existing header means the template was saved; without this test its stored rows would be
    // deleted.
    if (!ReadChargeHeader(conn, id))
        conn.execute(QStringLiteral("DELETE FROM ChargeTmpls WHERE TmplID = ?"), {id});
    tx.commit();
}

void setColumnNameCheck(ColumnNameCheck check)
{
    columnNameCheck() = std::move(check);
}

// Works in stages and returns the first reason found. An empty formula passes, a COLUMNTOTAL
// formula is judged by its column name and never computed, and other formulas have their tokens
// matched to rows before a trial computation.
QString CheckChargeFormula(const DbConn& conn, const ChargeRow& row, const QList<ChargeRow>& others)
{
    const QString formula = row.formula.trimmed();
    if (formula.isEmpty()) return {};

    // Takes one non-empty name in a single pair of braces: {Amount} matches, while {}, {Amount}*2
    // and {[Amount]} do not.
    static const QRegularExpression columnToken(QStringLiteral("^\\{([^{}\\[\\]]+)\\}$"));
    if (row.type == u"COLUMNTOTAL") {
        const QRegularExpressionMatch m = columnToken.match(formula);
        if (!m.hasMatch())
            return QStringLiteral("A COLUMNTOTAL row totals one item column: its formula is the column's name in "
                                  "braces, such as {Amount}, and nothing else.");
        // An empty std::function means that no check is installed, and calling it would throw, so
        // it is tested first.
        const ColumnNameCheck& check = columnNameCheck();
        if (check && !check(conn, m.captured(1)))
            return QStringLiteral("The item grid has no column %1.").arg(formula);
        return {};
    }
    static const QRegularExpression braces(QStringLiteral("\\{[^{}]*\\}"));
    if (const QRegularExpressionMatch m = braces.match(formula); m.hasMatch())
        return QStringLiteral("%1 totals an item column: only a COLUMNTOTAL row may use it.").arg(m.captured(0));

    // The names are checked as the template will have them after the save: a new VAT row with an
    // editable rate can read its own [VATRATE], and the old name of a renamed row no longer
    // counts.
    const QList<ChargeRow> rows = rowsWith(row, others);
    const bool rateTokens = row.rateEditable();
    static const QRegularExpression bracketed(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    for (auto it = bracketed.globalMatch(formula); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        bool known = false, rateOfRow = false;
        for (const ChargeRow& r : rows) {
            // A nameless row must match nothing; otherwise [] would pass as its name and [RATE] as
            // its rate.
            if (r.name.isEmpty()) continue;
            if (r.name == name) known = true;
            if (name == r.name + QStringLiteral("RATE")) rateOfRow = true;
        }
        // A row's name wins over the rate reading: with rows VAT and VATRATE, [VATRATE] names the
        // second row and passes even where rates may not be read.
        if (known || (rateOfRow && rateTokens)) continue;
        if (rateOfRow)
            return QStringLiteral("%1 is the rate of a row, which only a row whose own rate can be changed may read "
                                  "(the method not \"FIXED\" or \"NONE\", and not the first row).")
                .arg(m.captured(0));
        return QStringLiteral("%1 names no row of this template (names are matched with their case).").arg(m.captured(0));
    }

    const QList<modData::ChargeTokenRow> tokens = trialTokens(rows);
    Decimal plain;
    // An exception from building or computing the formula becomes the refusal reason instead of
    // leaving this function.
    try {
        plain = modData::EvalFormula(modData::ChargeFormulaText(formula, tokens, rateTokens), conn);
    } catch (...) {
        return QStringLiteral("The formula can not be computed: %1").arg(databaseReason());
    }
    // The second computation differs only in how the rates are written, so it is needed only where
    // the formula may read them.
    if (rateTokens) {
        Decimal pointed;
        try {
            pointed = modData::EvalFormula(modData::ChargeFormulaText(formula, tokens, rateTokens, true), conn);
        } catch (...) {
            return QStringLiteral("The formula can not be computed: %1").arg(databaseReason());
        }
        // Take GOODS as first row (amount 1000.25) and VAT as second (rate 4).
        // [VATRATE]/100*[GOODS] gives 0 in whole-number division but 40.01 with a decimal rate, so
        // it is refused; [GOODS]*[VATRATE]/100 gives 40.01 both ways and passes. Rounding to 4
        // places keeps small differences in division precision from counting.
        if (plain.round(4) != pointed.round(4))
            return QStringLiteral("The formula divides whole numbers, which drops the decimals (a rate of 4 over 100 "
                                  "gives 0). Multiply by the rate before dividing, as in [GOODS]*[VATRATE]/100, or "
                                  "divide by 100.0.");
    }
    return {};
}

void SaveChargeRow(const DbConn& conn, const ChargeRow& row, bool add, const ChargeRewrites& rewrites)
{
    // A rewrite without a value would blank that account or column in saved documents, so these
    // four tests come before anything is read or written.
    if (rewrites.sAcc && row.sAccId == 0)
        Refuse(QStringLiteral("Select account for this Charge."), QString(), QStringLiteral("txtSAcc"));
    if (rewrites.pAcc && row.pAccId == 0)
        Refuse(QStringLiteral("Select account for this Charge."), QString(), QStringLiteral("txtPAcc"));
    if (rewrites.sRegCol && row.sRegCol.value_or(QString()).trimmed().isEmpty())
        Refuse(QStringLiteral("Select Sales Register Column for this Charge."), QString(), QStringLiteral("txtSRColumn"));
    if (rewrites.pRegCol && row.pRegCol.value_or(QString()).trimmed().isEmpty())
        Refuse(QStringLiteral("Select Purchase Register Column for this Charge."), QString(), QStringLiteral("txtPRColumn"));

    // The stored rows are read in the transaction that writes this one, and a refused formula
    // leaves before the commit.
    TransactionScope tx(conn);
    const QString reason = CheckChargeFormula(conn, row, ReadChargeRows(conn, row.tmplId));
    if (!reason.isEmpty()) Refuse(reason, kFormulaTitle, QStringLiteral("txtFormula"));

    // These twelve values follow the column order of both statements below. The INSERT puts the
    // template id before them and the position after; the UPDATE needs both at the end for its
    // WHERE. A new column has to go into all three lists at the same place.
    const QVariantList values{row.name.trimmed(),
                              row.caption.trimmed(),
                              row.type.trimmed(),
                              row.method.trimmed(),
                              QVariant::fromValue(row.rate),
                              row.roundTo.left(1),
                              QVariant::fromValue(row.roundBy),
                              row.formula.trimmed(),
                              row.sRegCol.value_or(QString()).trimmed(),
                              row.pRegCol.value_or(QString()).trimmed(),
                              row.sAccId,
                              row.pAccId};
    if (add) {
        conn.execute(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowName, RowCaption, RowType, RowMethod, RowRate, "
                                    "RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID, "
                                    "RowSrNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList{row.tmplId} + values + QVariantList{row.srNo});
    } else {
        const int changed = conn.execute(
            QStringLiteral("UPDATE ChargeTmpls SET RowName = ?, RowCaption = ?, RowType = ?, RowMethod = ?, RowRate = ?, "
                           "RowRoundOffTo = ?, RowRoundOffValue = ?, RowFormula = ?, RowSRCol = ?, RowPRCol = ?, "
                           "RowSAccID = ?, RowPAccID = ? WHERE TmplID = ? AND RowSrNo = ?"),
            values + QVariantList{row.tmplId, row.srNo});
        // No row is at this position any more. Refusing here also keeps the rewrites below from
        // running for it.
        if (changed == 0) Refuse(kGone, QString(), QString());
    }

    // Earlier documents: their charge row at this position (by the template
    // it was saved with) and its posting (by the document's template).
    const bool charges = hasTable(conn, QStringLiteral("DocCharges"));
    // The posting updates find their documents through TAB_DOCHdr, so they run only where that
    // table exists.
    const bool headers = hasTable(conn, QStringLiteral("TAB_DOCHdr"));
    const QString postings = QStringLiteral(
        " WHERE ChargeType = 'V' AND RegSign = ? AND SrNo = ? AND DocID IN "
        "(SELECT TabSrNo FROM TAB_DOCHdr WHERE ChargeTmplID = ?)");
    // The last two values are in opposite order in the two statements: template then position for
    // DocCharges, position then template for ACCPST.
    auto rewriteColumn = [&](const QString& column, const QString& sign) {
        if (charges)
            conn.execute(QStringLiteral("UPDATE DocCharges SET RegColName = ? WHERE RegSign = ? AND TmplID = ? AND RowSrNo = ?"),
                         {column, sign, row.tmplId, row.srNo});
        if (headers)
            conn.execute(QStringLiteral("UPDATE ACCPST SET RegColName = ?") + postings, {column, sign, row.srNo, row.tmplId});
    };
    // An account is carried into the postings alone; DocCharges is not touched.
    auto rewriteAccount = [&](qint64 account, const QString& sign) {
        if (headers) conn.execute(QStringLiteral("UPDATE ACCPST SET AccID = ?") + postings, {account, sign, row.srNo, row.tmplId});
    };
    // Each rewrite reaches only its own side, S or P. The columns have a value here because a
    // requested rewrite without one was refused at the start.
    if (rewrites.sRegCol) rewriteColumn(row.sRegCol->trimmed(), QStringLiteral("S"));
    if (rewrites.pRegCol) rewriteColumn(row.pRegCol->trimmed(), QStringLiteral("P"));
    if (rewrites.sAcc) rewriteAccount(row.sAccId, QStringLiteral("S"));
    if (rewrites.pAcc) rewriteAccount(row.pAccId, QStringLiteral("P"));
    tx.commit();
}

}  // namespace ovik::settings
