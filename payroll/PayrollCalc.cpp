/*
 * Works out a month's pay sheet, head by head from left to right, for all rows or for one. Each
 * cell has two values: tag holds the amount before proration and text the amount shown, and
 * formulas are given both. CheckCalculation refuses sheets that cannot be worked out in that
 * order; Calculate does not call it, so the caller must do so first. Calculate and CalculateRow
 * share run(), which sends a column's formulas off together or evaluates them row by row. A
 * formula that fails does not stop the run but ends up in the returned reports.
 */
#include "PayrollCalc.h"

#include "Conversions.h"
#include "FormulaCheck.h"
#include "ListProps.h"
#include "OvikError.h"
#include "PayrollFormula.h"
#include "SalHeads.h"
#include "Slabs.h"

#include <QSqlQuery>

namespace ovik::payroll {

namespace {

const QString kBasicColumn = QStringLiteral("BASIC");

// The row as a formula reads it: only the columns it can name (c).
PayRowView viewOf(const CalcSheet& sheet, const CalcSheet::Row& r, const QList<qsizetype>& columns)
{
    PayRowView v{sheet.monthDays, r.present, r.lwp, {}};
    v.heads.reserve(columns.size());
    for (qsizetype c : columns) v.heads.append({sheet.heads[c].shortName, r.text.value(c), r.tag.value(c)});
    return v;
}

// The columns whose token the formula or a slab's condition names; the
// others cannot change its value.
QList<qsizetype> namedColumns(const CalcSheet& sheet, const QString& formula, const QString& conditions)
{
    // Looks for the token with its brackets, so HRA is not found inside "[HRA2]". Conditions of
    // all slabs count, not just of those the formula uses: with "[BASIC] * 0.1" and a condition on
    // [DA], both columns are passed on.
    QList<qsizetype> out;
    for (qsizetype c = 0; c < sheet.heads.size(); ++c) {
        const QString& s = sheet.heads[c].shortName;
        if (s.isEmpty()) continue;
        const QString token = u'[' + s + u']';
        if (formula.contains(token) || conditions.contains(token)) out << c;
    }
    return out;
}

// One entry per head with failed formulas: its name, the first message and the number of rows.
struct Failures {
    QString name, first;
    int count = 0;
};

// The columns left to right over the rows named; batch: the formulas of a
// column go to the database for all those rows at once.
QStringList run(const DbConn& conn, CalcSheet& sheet, const QList<int>& which, bool batch)
{
    const Applicability who = Applicability::read(conn);
    const SlabSet slabs = SlabSet::read(conn);
    // The line break keeps the end of one condition from joining the start of the next into a
    // token.
    QString conditions;
    for (const SlabDetails& slab : slabs.slabs())
        for (const SlabRow& r : slab.rows) conditions += r.condition + u'\n';
    const int days = masters::WholeNumber(sheet.monthDays);
    QList<Failures> failed;
    // The column order matters: a formula reads what this same loop has already written to its
    // left.
    for (qsizetype c = 0; c < sheet.heads.size(); ++c) {
        const PayHeadCol& h = sheet.heads[c];
        // Heads no longer current keep the amounts they have.
        if (!h.current) continue;
        const bool prorate = h.lwp.startsWith(u'Y');
        const QString method = h.method;
        // Writes both values of a cell. With a full amount of 3000, 30 days and 2 days LWP, tag
        // becomes "3000" and a prorated text "2800.00". Without proration text is the full amount
        // rounded to two places, while tag stays unrounded.
        auto put = [&](CalcSheet::Row& r, const Decimal& full) {
            r.tag[c] = full.toString();
            r.text[c] = (prorate ? Prorated(full, days, masters::WholeNumber(r.lwp)) : full.round(2)).toString(2);
        };
        // Employees the head does not apply to get 0 whatever its method, so an amount typed there
        // earlier does not stay.
        QList<int> applying;
        for (int i : which) {
            CalcSheet::Row& r = sheet.rows[i];
            if (who.applies(r.empId, h.id)) {
                applying << i;
            } else {
                r.tag[c] = QStringLiteral("0");
                r.text[c] = QStringLiteral("0");
            }
        }
        const QString formula = h.formula.trimmed();
        if (method == kBasicMethod) {
            // The basic pay is taken from tag, not text, since put() overwrites text with the
            // prorated amount.
            for (int i : applying) put(sheet.rows[i], modData::ToDBAmt(sheet.rows[i].tag[c]));
        } else if (method == u"FIXED") {
            // The amount before proration stays in the tag, for formulas to see.
            const Decimal full = masters::LeadingNumber(h.formula);
            for (int i : applying) put(sheet.rows[i], full);
        } else if (method == u"FORMULA") {
            // An empty formula gives Decimal() without being evaluated, and is not reported as a
            // failure.
            if (formula.isEmpty()) {
                for (int i : applying) put(sheet.rows[i], Decimal());
                continue;
            }
            const QList<qsizetype> named = namedColumns(sheet, formula, conditions);
            QList<std::optional<Decimal>> values;
            QString first;
            // Both ways fill values in the order of applying, so values[k] belongs to row
            // applying[k]; the loop below relies on that.
            if (batch) {
                QList<PayRowView> views;
                views.reserve(applying.size());
                for (int i : applying) views << viewOf(sheet, sheet.rows[i], named);
                FormulaResults res = EvaluateFormulas(conn, views, formula, h.lwp.left(1), slabs);
                values = res.values;
                first = res.firstFailure;
            } else {
                for (int i : applying) {
                    try {
                        values << EvaluateFormula(conn, viewOf(sheet, sheet.rows[i], named), formula, h.lwp.left(1), &slabs);
                    } catch (...) {
                        // The place is still filled, to keep values in step with applying, and the
                        // other rows go on. Only the first message is kept.
                        values << std::nullopt;
                        if (first.isEmpty()) first = currentError().description;
                    }
                }
            }
            int n = 0;
            for (qsizetype k = 0; k < applying.size(); ++k) {
                if (!values[k]) ++n;
                // A failed row gets Decimal() in place of its old amount, so heads further right
                // do not work from a stale one.
                put(sheet.rows[applying[k]], values[k].value_or(Decimal()));
            }
            if (n > 0) failed << Failures{h.name, first, n};
        }
        // ERNTOTAL, DEDTOTAL and other methods keep what was typed.
    }
    QStringList reports;
    for (const Failures& f : failed)
        reports << QStringLiteral("The formula of ") + f.name + QStringLiteral(" could not be evaluated for ") + QString::number(f.count) +
                       QStringLiteral(" employees: ") + f.first;
    return reports;
}

}  // namespace

// Loads the links in three queries, so that applies() can be asked for each row and head without
// going to the database. Grades are matched by name, and an employee whose grade matches none gets
// no entry in gradesOf.
Applicability Applicability::read(const DbConn& conn)
{
    Applicability a;
    // The grade's heads once, not once per employee of the grade.
    QSqlQuery e = conn.exec(QStringLiteral("SELECT e.TabSrNo, t.TabSrNo FROM TAB_Employees e JOIN TAB_Grades t ON e.Grade = t.GradeName"));
    while (e.next()) a.gradesOf[e.value(0).toLongLong()] << e.value(1).toLongLong();
    QSqlQuery g = conn.exec(QStringLiteral("SELECT GradeID, SalHeadID FROM GRSalHeads"));
    while (g.next()) a.gradeHeads.insert({g.value(0).toLongLong(), g.value(1).toLongLong()});
    QSqlQuery o = conn.exec(QStringLiteral("SELECT EmpID, SalHeadID FROM EMPSalHeads"));
    while (o.next()) a.own.insert({o.value(0).toLongLong(), o.value(1).toLongLong()});
    return a;
}

Decimal Prorated(const Decimal& full, int monthDays, int lwpDays)
{
    // Avoids a division by zero. Otherwise it multiplies first and rounds last: 10000 with 2 of 31
    // days unpaid is 290000 / 31, which gives 9354.84.
    if (monthDays <= 0) return Decimal();
    return (full * Decimal(monthDays - lwpDays)).divide(Decimal(monthDays)).round(2);
}

// Returns the first refusal found, or nullopt when the sheet can be calculated. The sheet is not
// changed.
std::optional<CalcRefusal> CheckCalculation(const CalcSheet& sheet)
{
    const int days = masters::WholeNumber(sheet.monthDays);
    if (days <= 0) return CalcRefusal{QStringLiteral("Month Days can not be empty."), QStringLiteral("txtMonthDays")};
    // LWP may equal the month's days, which prorates to zero; one day more would make the amount
    // negative. The refusal carries the row but no column (-1).
    for (int i = 0; i < sheet.rows.size(); ++i)
        if (masters::WholeNumber(sheet.rows[i].lwp) > days)
            return CalcRefusal{QStringLiteral("LWP can not be more than the days in month."), QString(), i, -1};
    // A row's heads are worked out left to right: a formula that names a
    // head at or after its own column would read that head's old amount
    // (a typed basic pay's is there from the start).
    QSet<QString> later;
    // Goes from right to left, so that at column c the set holds the names from c onwards. With
    // BASIC, HRA, DA, a formula of HRA naming [DA] is refused, and so is one naming [HRA], because
    // the own name is added before the test.
    for (qsizetype c = sheet.heads.size() - 1; c >= 0; --c) {
        const PayHeadCol& h = sheet.heads[c];
        if (!h.shortName.isEmpty() && h.method != kBasicMethod) later.insert(h.shortName);
        // A head that is not current still counts as later for the others, but its own formula is
        // not tested, since run() skips it.
        if (!h.current || h.method != u"FORMULA") continue;
        if (const QString t = FormulaCheck::firstTokenOf(h.formula, later); !t.isEmpty())
            return CalcRefusal{QStringLiteral("The formula of %1 names [%2], which is worked out after it.").arg(h.name, t)};
    }
    for (const PayHeadCol& h : sheet.heads)
        if (h.shortName == kBasicColumn) return std::nullopt;
    return CalcRefusal{QStringLiteral("No salary head has the short name BASIC.")};
}

QStringList Calculate(const DbConn& conn, CalcSheet& sheet)
{
    qsizetype basic = -1;
    for (qsizetype c = 0; c < sheet.heads.size(); ++c)
        if (sheet.heads[c].shortName == kBasicColumn) {
            basic = c;
            break;
        }
    QList<int> all;
    for (int i = 0; i < sheet.rows.size(); ++i) {
        // The basic pay in text is taken as the full amount and moved to tag before run() replaces
        // text with the prorated one.
        if (basic >= 0) sheet.rows[i].tag[basic] = modData::ToDBAmt(sheet.rows[i].text[basic]).toString();
        all << i;
    }
    return run(conn, sheet, all, true);
}

QStringList CalculateRow(const DbConn& conn, CalcSheet& sheet, int row)
{
    // Unlike Calculate, this leaves tag as it stands, so the full basic pay must already be there.
    // The row must be a valid index into sheet.rows.
    return run(conn, sheet, {row}, false);
}

}  // namespace ovik::payroll
