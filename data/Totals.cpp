#include "Totals.h"

#include "Conversions.h"
#include "Db.h"
#include "FieldType.h"
#include "Formula.h"
#include "OvikError.h"
#include "SqlText.h"
#include "Transaction.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace modData {

using namespace ovik;

Decimal RoundValue(const Decimal& Value, int Digits, const QString& Mode)
{
    // Multiples of 1/10^(Digits - 1) are the numbers of Digits - 1 decimals.
    const int decimals = Digits - 1;
    if (Mode == u"U") return Value.round(decimals, Decimal::RoundMode::AwayFromZero);
    if (Mode == u"N") return Value.round(decimals, Decimal::RoundMode::HalfAwayFromZero);
    if (Mode == u"D") return Value.round(decimals, Decimal::RoundMode::TowardZero);
    return Value;
}

std::optional<RoundOffPosting> RoundOffRow(const Decimal& Dr, const Decimal& Cr, qlonglong ChargeTmplID, bool IsSale,
                                           const DbConn& conn)
{
    if (Dr == Cr) return std::nullopt;
    RoundOffPosting row;
    QSqlQuery t = conn.exec(QStringLiteral("SELECT SaleRoundOffAcc, PurRoundOffAcc FROM TAB_Charges WHERE TabSrNo = ?"),
                            {ChargeTmplID});
    if (t.next()) {
        const QVariant acc = t.value(IsSale ? 0 : 1);
        row.AccID = acc.isNull() ? 0 : Decimal::fromVariant(acc).toLongLong();
        row.RegSign = IsSale ? QStringLiteral("S") : QStringLiteral("P");
    }
    const bool crGreater = Cr > Dr;
    row.AccSign = crGreater ? QStringLiteral("Dr") : QStringLiteral("Cr");
    row.Amount = crGreater ? Cr - Dr : Dr - Cr;
    return row;
}

bool PostRoundOff(qlonglong DocID, const QString& DocSName, qlonglong ChargeTmplID, bool IsSale)
{
    try {
        const DbConn c = cnCompany();
        TransactionScope tx(c);
        // Summed here as exact decimals: SQLite keeps money as doubles, and
        // its SUM of 0.1 and 0.2 is not 0.3.
        Decimal dr, cr;
        QSqlQuery q = c.exec(QStringLiteral("SELECT AccSign, Amount FROM ACCPST WHERE DocID = ? AND "
                                            "(AccSign = 'Dr' OR AccSign = 'Cr')"),
                             {DocID});
        while (q.next()) {
            if (q.value(1).isNull()) continue;
            const Decimal amount = Decimal::fromVariant(q.value(1));
            if (q.value(0).toString().compare(QStringLiteral("Dr"), Qt::CaseInsensitive) == 0) dr += amount;
            else cr += amount;
        }
        q.finish();

        const std::optional<RoundOffPosting> row = RoundOffRow(dr, cr, ChargeTmplID, IsSale, c);
        if (!row) {
            tx.commit();
            return true;
        }
        c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                              "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {DocSName, DocID, 999, QStringLiteral(""), 0, QStringLiteral("Roundoff differance adjusted."),
                QVariant::fromValue(row->Amount), row->AccID, row->AccSign, 0, QStringLiteral(""),
                QStringLiteral("Round Off"), row->RegSign});
        tx.commit();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("PostRoundOff"));
        return false;
    }
}

namespace {

constexpr long kSubscriptOutOfRange = 9;

// The numeric column types of a line grid, however the host spelt them: a
// "Money" column's grouped text spliced raw into a select list would read
// as two columns and give a wrong total without any error.
enum class CellKind { Text, Flag, Whole, Decimal };
CellKind cellKind(const QString& type)
{
    const FieldType t = fieldTypeOf(type, TypeSpelling::Loose, TypeAliases::ColumnTypes);
    if (t == FieldType::Int) return CellKind::Whole;
    if (isFraction(t)) return CellKind::Decimal;
    if (t == FieldType::Bit || t == FieldType::YesNo) return CellKind::Flag;
    return CellKind::Text;
}

// The number of a cell as the column totals read it: false for a cell that
// is neither empty nor a number. The usual shapes (an optional minus,
// digits with grouping commas, a decimal part) are read in one pass; the
// rest goes the long way, with the same answer.
bool cellNumber(const QString& text, Decimal& value)
{
    QString digits;
    digits.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text[i] == u'-') digits += text[i++];
    const qsizetype first = i;
    bool point = false, any = false, simple = true;
    for (; i < n && simple; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits += c;
            any = true;
        } else if (c == u',' && !point && i > first) {
            continue;
        } else if (c == u'.' && !point) {
            point = true;
            digits += c;
        } else {
            simple = false;
        }
    }
    if (simple && any) {
        if (const auto d = Decimal::parse(digits)) {
            value = *d;
            return true;
        }
    }
    if (!IsNumeric(text)) return false;
    value = ToDBAmt(text);
    return true;
}

// A text or check cell outside a quoted literal of the formula stands for a
// number, never for SQL: empty is 0, a check cell's Y/N or True/False is
// 1/0; nullopt for any other text that is no number.
std::optional<QString> cellAsNumber(CellKind kind, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    if (kind == CellKind::Flag) {
        for (const char* yes : {"Y", "YES", "TRUE"})
            if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return QStringLiteral("1");
        for (const char* no : {"N", "NO", "FALSE"})
            if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return QStringLiteral("0");
    }
    Decimal v;
    if (!cellNumber(t, v)) return std::nullopt;
    return formula::numberToken(v);
}

// The part of a "kind#formula" tag before its first "#"; the whole tag
// when it has none.
QString chargeKind(const QString& tag)
{
    const qsizetype hash = tag.indexOf(u'#');
    return hash < 0 ? tag : tag.left(hash);
}

// "register column#N(1)": the letter after the first "#" and the number in
// the parentheses after it. No "#", or nothing after it: no rounding.
void chargeRounding(const QString& tag, QString& mode, int& digits)
{
    mode.clear();
    digits = 0;
    const qsizetype hash = tag.indexOf(u'#');
    if (hash < 0 || hash + 1 >= tag.size()) return;
    mode = tag.mid(hash + 1, 1);
    const QString rest = tag.mid(hash + 2).trimmed();
    if (!rest.startsWith(u'(')) return;
    const qsizetype close = rest.indexOf(u')');
    const auto value = Decimal::parse(rest.mid(1, close < 0 ? -1 : close - 1).trimmed());
    if (value) digits = static_cast<int>(value->round(0).toLongLong());
}

}  // namespace

Decimal RoundingStep(const QString& RegisterTag)
{
    QString mode;
    int digits = 0;
    chargeRounding(RegisterTag, mode, digits);
    if (mode != u"U" && mode != u"N" && mode != u"D") return {};
    // Kept within what an amount can hold.
    const int decimals = std::clamp(digits - 1, -18, Decimal::MaxScale);
    return Decimal::parse(QStringLiteral("1e%1").arg(-decimals)).value_or(Decimal(1));
}

Decimal GetIGTotal(const LineGridAccess& Grid, int Col, int StartRow)
{
    Decimal sum;
    try {
        if (Col < 0 || Col > Grid.Cols())
            Raise(kSubscriptOutOfRange, QStringLiteral("modData"),
                  QStringLiteral("The grid has no column %1 to total.").arg(Col));
        const int rows = Grid.Rows();
        for (int r = StartRow; r <= rows; ++r) {
            const QString text = Grid.TextMatrix(r, Col);
            if (text.trimmed().isEmpty()) continue;
            Decimal v;
            if (!cellNumber(text, v)) return Decimal();
            sum += v;
        }
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetIGTotal"));
    }
    return sum;
}

void SetIGTotal(LineGridAccess& LineGrid, int Row, const LineFormulaRule& rule)
{
    try {
        const int cols = LineGrid.Cols();
        QStringList tokens;
        QList<CellKind> kinds;
        for (int k = 0; k <= cols; ++k) {
            const QString name = k == 0 && !rule.serialIsToken ? QString() : LineGrid.ColName(k);
            tokens << (name.isEmpty() ? QString() : u'[' + name + u']');
            kinds << cellKind(LineGrid.ColDataType(k));
        }
        for (int c = 0; c <= cols; ++c) {
            const QString formula = LineGrid.CellTag(0, c);
            if (formula.trimmed().isEmpty()) continue;
            const int first = Row == 0 ? 1 : Row;
            const int last = Row == 0 ? LineGrid.Rows() : Row;
            // The column's formulas of every line go to the database
            // together; a line whose cells cannot be read stops the pass
            // there, after the lines before it were written.
            QStringList expressions;
            QList<int> rowsOf;
            std::exception_ptr stopped;
            try {
                for (int r = first; r <= last; ++r) {
                    if (LineGrid.TextMatrix(r, 1).trimmed().isEmpty()) continue;
                    QList<formula::CellToken> cells;
                    for (int k = 0; k <= cols; ++k) {
                        if (tokens[k].isEmpty()) continue;
                        const QString text = LineGrid.TextMatrix(r, k);
                        if (kinds[k] == CellKind::Text || kinds[k] == CellKind::Flag) {
                            // As one literal no text of the cell can leave.
                            if (rule.textAsLiteral) cells.append({tokens[k], text, u'\'' + literalText(text) + u'\''});
                            else cells.append({tokens[k], text, cellAsNumber(kinds[k], text)});
                            continue;
                        }
                        // A locked quantity is a line without one (a service, a charge).
                        const bool unitQuantity = rule.lockedQuantityIsOne && LineGrid.ColName(k) == u"Quantity" &&
                                                  LineGrid.CellLock(r, k) == 2;
                        const Decimal value = unitQuantity ? Decimal(1) : ToDBAmt(text);
                        // A decimal cell keeps its point: 21.00*10/100 is 2.10, where
                        // the whole 21*10/100 would divide as integers and give 2.
                        const int decimals = kinds[k] == CellKind::Decimal ? std::max(1, value.scale()) : -1;
                        cells.append({tokens[k], text, formula::numberToken(value, decimals)});
                    }
                    expressions << formula::substituteCells(formula, cells);
                    rowsOf << r;
                }
            } catch (...) {
                stopped = std::current_exception();
            }
            formula::evalEach(expressions, cnCompany(), [&](qsizetype i, const Decimal& value) {
                LineGrid.setTextMatrix(rowsOf[i], c, value.toString());
            });
            if (stopped) std::rethrow_exception(stopped);
        }
    } catch (...) {
        if (rule.reportAs.isEmpty()) ErrorIn(QStringLiteral("modData"), QStringLiteral("SetIGTotal"));
        else ErrorIn(rule.reportAs);
    }
}

int GetIGColPos(const LineGridAccess& Grid, const QString& Text)
{
    try {
        const int cols = Grid.Cols();
        for (int c = 0; c <= cols; ++c)
            if (u'{' + Grid.ColName(c) + u'}' == Text) return c;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetIGColPos"));
    }
    return -1;
}

QString ChargeFormulaText(const QString& Formula, const QList<ChargeTokenRow>& Rows, bool rateTokens, bool pointedRates)
{
    formula::Replacements rep;
    rep.reserve(Rows.size() * 2);
    for (const ChargeTokenRow& r : Rows) {
        if (r.name.isEmpty()) continue;
        if (rateTokens) {
            QString rate = r.rate.toString();
            if (pointedRates && !rate.contains(u'.')) rate += QStringLiteral(".0");
            rep.append({u'[' + r.name + QStringLiteral("RATE]"), u'(' + rate + u')'});
        }
        rep.append({u'[' + r.name + u']', formula::amountToken(r.amount)});
    }
    return formula::substitute(Formula, rep);
}

void SetICTotal(const LineGridAccess& ItemGrid, LineGridAccess& ChargeGrid)
{
    try {
        const int rows = ChargeGrid.Rows();
        for (int i = 1; i <= rows; ++i) {
            const QString kindTag = ChargeGrid.CellTag(i, 1);
            // An untagged row is no charge: the one empty row of a document
            // without a template.
            if (kindTag.isEmpty()) continue;
            const qsizetype hash = kindTag.indexOf(u'#');
            if (hash < 0)
                Raise(err::BadArgument, QStringLiteral("modData"),
                      QStringLiteral("Charge row %1 has no \"kind#formula\" tag.").arg(i));
            const QString kind = kindTag.left(hash);
            const QString formula = kindTag.mid(hash + 1);
            QString mode;
            int digits = 0;
            chargeRounding(ChargeGrid.CellTag(i, 2), mode, digits);

            Decimal amount;
            bool write = true;
            if (kind == u"COLUMNTOTAL") {
                // An unknown column is reported by the total, which then gives 0.
                amount = GetIGTotal(ItemGrid, GetIGColPos(ItemGrid, formula));
            } else if (!formula.trimmed().isEmpty()) {
                const bool rateEditable = ChargeGrid.CellLock(i, 1) != 2;
                QList<ChargeTokenRow> tokens;
                tokens.reserve(rows);
                for (int j = 1; j <= rows; ++j)
                    tokens.append({ChargeGrid.CellTag(j, 0), ToDBAmt(ChargeGrid.TextMatrix(j, 1)),
                                   ToDBAmt(ChargeGrid.TextMatrix(j, 2))});
                amount = EvalFormula(ChargeFormulaText(formula, tokens, rateEditable));
            } else {
                // A typed or loaded amount is rewritten only when its rule rounds it.
                amount = ToDBAmt(ChargeGrid.TextMatrix(i, 2));
                write = mode == u"U" || mode == u"N" || mode == u"D";
            }
            amount = RoundValue(amount, digits, mode);
            if (write) ChargeGrid.setTextMatrix(i, 2, amount.toString());
        }
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SetICTotal"));
    }
}

QString GetICTotal(const LineGridAccess& ChargeGrid)
{
    try {
        QString total;
        const int rows = ChargeGrid.Rows();
        for (int i = 1; i <= rows; ++i)
            if (chargeKind(ChargeGrid.CellTag(i, 1)) == u"GRANDTOTAL") total = ChargeGrid.TextMatrix(i, 2);
        return total;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetICTotal"));
        return {};
    }
}

}  // namespace modData
