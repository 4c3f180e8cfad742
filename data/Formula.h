#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Formulas (charge rows, line columns, salary heads) and conditions (slab
// rows) are master data in the SQL of a select list and of a WHERE clause.
// The database computes them; these are the one way every caller runs them.
namespace ovik::formula {

// The text that stands for a number in a formula: plain decimal digits
// (rounded to `decimals` when that is not negative), a negative number in
// parentheses, so that "[A]-[B]" with B = -5 reads 10-(-5) and not the
// comment 10--5.
QString numberToken(const Decimal& value, int decimals = -1);
// A charge row's amount as the charge formulas take it: "(" + four
// decimals without a leading zero + ")", so 0.5 reads (.5000).
QString amountToken(const Decimal& value);
// A text for the inside of a quoted token ('[Unit]'): apostrophes doubled,
// so that a typed apostrophe cannot end the literal.
QString textToken(const QString& text);

using Replacements = QList<QPair<QString, QString>>;
// Replaces every exact, case-sensitive occurrence of each token in turn, so
// a later token also meets what an earlier replacement brought in. Empty
// tokens are skipped.
QString substitute(QString text, const Replacements& replacements);

// A line cell as a formula's token "[ColName]" takes it: inside a quoted
// literal ('[Unit]') its text, apostrophes doubled; anywhere else its number,
// and a cell with no number (nullopt) is refused there with a message. One
// pass over the formula: what a cell puts in is never read for tokens again.
struct CellToken {
    QString token;
    QString text;
    std::optional<QString> number;
};
QString substituteCells(const QString& formula, const QList<CellToken>& cells);

// The statement that runs for a formula or a condition on the backend, or a
// raise when the text is not one expression the evaluator accepts.
QString formulaStatement(const QString& expression, const SqlDialect& dialect);
QString conditionStatement(const QString& condition, const SqlDialect& dialect);
// Raises unless sql is one statement of the shape formulas have (closed
// literals, no second statement, only allowed calls, none of the server's
// own tables). List and fill queries pass it before they run.
void checkQuery(const QString& sql, const SqlDialect& dialect);
// The query as checkQuery passes it, written anew for a statement that keeps
// it as written (a view): without comments, its texts and operators kept.
QString checkedQuery(const QString& sql, const SqlDialect& dialect);

}  // namespace ovik::formula

namespace modData {

// Runs "Select " + expression + " as FORMULAAMOUNT" read-only on conn's
// database and gives FORMULAAMOUNT; 0 when no row comes back. Raises when
// the text is refused or the database cannot evaluate it, and when the
// result is NULL (SQLite gives NULL for a division by zero) or no number.
ovik::Decimal EvalFormula(const QString& expression, const ovik::DbConn& conn = cnCompany());
// Runs "Select 1 as RetVal where " + condition the same way: true when a
// row comes back. A condition that is neither true nor false (NULL, as a
// division by zero gives on SQLite) raises.
bool EvalCondition(const QString& condition, const ovik::DbConn& conn = cnCompany());

// The results of many formulas, in their order, as EvalFormula gives each:
// up to 500 a statement ("Select (e1) as F1, (e2) as F2 ..."), an expression
// that comes twice evaluated once. When a statement fails its formulas run
// one by one, so the error raised is that of the first failing formula.
QList<ovik::Decimal> EvalFormulas(const QStringList& expressions, const ovik::DbConn& conn = cnCompany());

}  // namespace modData

namespace ovik::formula {

// EvalFormulas handing each result to take as soon as it is known, in the
// expressions' order, so a caller keeps what came before a failure.
void evalEach(const QStringList& expressions, const DbConn& conn,
              const std::function<void(qsizetype index, const Decimal& value)>& take);

// One formula over many rows of numbers, compiled once: `shape` holds the
// tokens (as "[BASIC]"), each row gives for each token the number text a
// substitution would put there (numberToken's form). Only where the backend
// reads such rows as a table whose values keep each literal's own type, as
// the substituted text would (SQLite); elsewhere, or when a token does not
// stand alone in the shape, false and nothing is taken. take gets each
// settled row's value; a row not given to take (NULL, no number, its part
// of the statement refused) is the caller's to evaluate as text, which
// gives its own error.
bool evalOverRows(const QString& shape, const QStringList& tokens, const QList<QStringList>& rows, const DbConn& conn,
                  const std::function<void(qsizetype row, const Decimal& value)>& take);

}  // namespace ovik::formula
