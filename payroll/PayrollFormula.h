#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Payroll formulas (a salary head's amount) and conditions (a slab row's):
// SQL in which tokens stand for one sheet row's values. The tokens are
// replaced here and the database computes the rest.
namespace ovik::payroll {

class SlabSet;

// One head column of the sheet: its short name, the amount shown and the
// amount before proration for leave without pay.
struct PayHeadColumn {
    QString shortName, text, tag;
};

// What a formula reads of one sheet row, as the sheet shows it.
struct PayRowView {
    QString monthDays, presentDays, lwpDays;
    QList<PayHeadColumn> heads;  // in sheet order
};

// The row a formula or a condition is tried on before it is stored: month
// 30, present 26, LWP 2, every head's short name 1000 (but excluded's).
PayRowView SampleRow(const DbConn& conn, qint64 excluded = 0);

// A slab's rows are tried this deep at most.
constexpr int kSlabDepth = 16;

// The text with every token replaced: "[PRESENT_DAYS]", "[LWPS]",
// "[PAYABLE_DAYS]", then the slabs "{name}" left to right, then the heads
// "[short name]" in column order (their tag when ownLwp is "Y", else their
// text). slabs: taken once for a calculation; without it each slab token
// reads its slab. Raises for braces that do not pair and a slab that
// refers to itself; a slab row whose condition fails does not hold.
QString SimplifyFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp,
                        const SlabSet* slabs = nullptr);
// The simplified formula's value; raises when it cannot be evaluated.
Decimal EvaluateFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp,
                        const SlabSet* slabs = nullptr);
// Whether the simplified condition holds; raises when it cannot be
// evaluated.
bool EvaluateCondition(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp,
                       const SlabSet* slabs = nullptr);

// One formula over many rows, as the calculation runs it: a value per row
// (nullopt where it fails) and the first failing row's reason. Conditions
// and formulas go to the database many a statement; results are those of
// EvaluateFormula row by row.
struct FormulaResults {
    QList<std::optional<Decimal>> values;
    QString firstFailure;
};
FormulaResults EvaluateFormulas(const DbConn& conn, const QList<PayRowView>& rows, const QString& text,
                                const QString& ownLwp, const SlabSet& slabs);

// As the payroll sheet runs them: a failure is reported under
// "dlgPayroll." + the name, and gives "", 0 or false.
namespace sheet {
QString SimplifyFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp);
Decimal EvaluateFormula(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp);
bool EvaluateCondition(const DbConn& conn, const PayRowView& row, const QString& text, const QString& ownLwp);
}  // namespace sheet

}  // namespace ovik::payroll
