// A payroll month of 5,000 employees and 20 heads (BASIC prorated, four
// FIXED, ten FORMULA of which two name a slab, by grade and own heads,
// ERNTOTAL, DEDTOTAL) through the real sheet: opened new, filled,
// calculated and saved; beside the bare multi-row INSERTs of its rows and
// the bare evaluation of the calculation's formula texts.
#include "BenchHarness.h"
#include "BulkInsert.h"
#include "Formula.h"
#include "Grades.h"
#include "ItemGrid.h"
#include "PayrollFormula.h"
#include "SalHeads.h"
#include "Slabs.h"
#include "Transaction.h"
#include "dlgPayroll.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::payroll;

namespace {

const int kEmployees = bench::size(5000, 50);
// Must match the heads that fill creates: the employees' own heads run from 16 to kHeads, and the
// number of saved rows is checked against it.
constexpr int kHeads = 20;

void fill(const DbConn& c)
{
    // The char pointers are turned into QStrings during the call, so the temporary behind a
    // qPrintable argument lives long enough.
    auto head = [&](qint64 id, const char* sname, const char* type, const char* method, const QString& formula, const char* lwp) {
        SaveSalHead(c, SalHeadDetails{id, QString::fromLatin1(sname), QStringLiteral("Head %1").arg(id), QString::fromLatin1(sname),
                                      QString::fromLatin1(type), QString::fromLatin1(method), formula, QStringLiteral("GRADE"),
                                      QString::number(id), QStringLiteral("BANK"), QString::fromLatin1(lwp)},
                    true);
    };
    // The limits run from 5,000 to 25,000 with amounts 0, 50, 100, 150 and 200. The conditions
    // overlap: a BASIC of 4,037 meets all five, one of 12,000 the last three, and from 25,000 up
    // none holds.
    SlabDetails pt{1, QStringLiteral("Professional Tax"), QStringLiteral("PT"), {}};
    for (int i = 0; i < 5; ++i) pt.rows.append({QStringLiteral("[BASIC] < %1").arg(5000 * (i + 1)), Decimal(50 * i), 0});
    SaveSlab(c, pt, true);
    head(1, "BASIC", "EARNING", "BASIC", {}, "Y");
    for (int i = 0; i < 4; ++i) head(2 + i, qPrintable(QStringLiteral("FX%1").arg(i)), "EARNING", "FIXED", QString::number(500 * (i + 1)), i % 2 ? "Y" : "N");
    // Entry i becomes head F plus i with id 6 + i, so the names inside the texts depend on the
    // order of this list. [F1] in entry 4 and [F0] and [F2] in entry 9 refer to earlier heads;
    // entries 6 and 7 name the slab.
    const QStringList formulas{"[BASIC]*0.4", "[BASIC]*0.1 + [FX0]", "[BASIC]*0.05", "ROUND([BASIC]/[PAYABLE_DAYS], 2)", "[F1]*2",
                               "[BASIC]*0.12", "{PT}", "{PT} + [FX1]", "[PRESENT_DAYS]*10", "[F0] + [F2]"};
    for (int i = 0; i < 10; ++i)
        head(6 + i, qPrintable(QStringLiteral("F%1").arg(i)), i < 5 ? "EARNING" : "DEDUCTION", "FORMULA", formulas[i], i % 3 ? "N" : "Y");
    head(16, "ERN", "EARNING", "ERNTOTAL", {}, "N");
    head(17, "DED", "DEDUCTION", "DEDTOTAL", {}, "N");
    head(18, "FX4", "EARNING", "FIXED", QStringLiteral("100"), "N");
    head(19, "F10", "EARNING", "FORMULA", QStringLiteral("[BASIC]*0.02"), "Y");
    head(20, "F11", "DEDUCTION", "FORMULA", QStringLiteral("[BASIC]*0.01"), "N");
    // Heads 1 to 15 come with the grade, 16 to 20 from the own heads added below, so the two sets
    // do not overlap and together make 20. The employees' Grade column holds the grade's name,
    // Staff.
    QList<qint64> gradeHeads;
    for (int i = 1; i <= 15; ++i) gradeHeads << i;
    SaveGrade(c, GradeDetails{1, QStringLiteral("G1"), QStringLiteral("Staff"), {}, {}}, true, gradeHeads);
    TransactionScope tx(c);
    BulkInsert emp(c, QStringLiteral("TAB_Employees"), {"TabSrNo", "EmpCode", "EmpName", "Address", "Grade"});
    BulkInsert own(c, QStringLiteral("EMPSalHeads"), {"EmpID", "SalHeadID"});
    for (int e = 1; e <= kEmployees; ++e) {
        emp.add({e, QStringLiteral("E%1").arg(e), QStringLiteral("Employee %1").arg(e), QStringLiteral("Street %1").arg(e), QStringLiteral("Staff")});
        for (int h = 16; h <= kHeads; ++h) own.add({e, h});
    }
    // Rows still held in the batches must reach the database before the commit.
    emp.flush();
    own.flush();
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Remembers a month that was not saved while the remaining backends still run.
    int rc = 0;
    bench::printHeader(QStringLiteral("Payroll month: %1 employees x %2 heads through dlgPayroll").arg(kEmployees).arg(kHeads));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        fill(c);
        const QString n = env.backendName();
        dlgPayroll d;
        // The handlers are called directly, without running the dialog. The add flag and the
        // number must be set before Form_Load opens the month.
        const double open = bench::timeMs([&] {
            d.flgAdd = true;
            d.strMSTSrNo = 1;
            d.Form_Load();
        });
        // Row 1 gets 21 in column 3, 1 in column 4 and a BASIC of 4,037. With 5,000 employees
        // BASIC spreads between 4,000 and 33,999, below and above the slab's limits.
        const double typed = bench::timeMs([&] {
            d.txtDocDate->setDate(QDate(2026, 4, 1));
            const int basic = d.IGP->ColPos(QStringLiteral("BASIC"));
            for (int r = 1; r <= d.IGP->Rows(); ++r) {
                d.IGP->setTextMatrix(r, 3, QString::number(20 + r % 7));
                d.IGP->setTextMatrix(r, 4, QString::number(r % 4));
                d.IGP->setTextMatrix(r, basic, QString::number(4000 + (r * 37) % 30000));
            }
        });
        // The order is fixed: Calculate needs the typed days and BASIC, and Save stores its
        // results.
        const double calc = bench::timeMs([&] { d.cmdCalculate_Click(); });
        const double save = bench::timeMs([&] { d.cmdSave_Click(); });
        // One header row and kHeads detail rows are expected per employee: 5,000 * 21 = 105,000.
        // Whole tables can be counted because the year is new for each backend and fill writes no
        // payroll rows.
        const int written = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PayDET")).toInt() + c.scalar(QStringLiteral("SELECT COUNT(*) FROM PayHED")).toInt();
        if (d.result() != QDialog::Accepted || written != kEmployees * (kHeads + 1)) {
            std::fprintf(stderr, "the month was not saved: %d rows\n", written);
            rc = 1;
        }

        // The same rows, bare.
        QList<QVariantList> hedRows, detRows;
        {
            // The loop bound 13 is the number of columns selected, in the order in which the bulk
            // insert below names them. PayID becomes 2 so that the copies do not fall on the month
            // just saved.
            QSqlQuery h = c.exec(QStringLiteral("SELECT PayID, EmpID, EmpName, EmpCode, Address, Branch, Department, EmpSection, Designation, Grade, "
                                                "DaysPresent, LWP, Leaves FROM PayHED"));
            while (h.next()) {
                QVariantList r;
                for (int i = 0; i < 13; ++i) r << h.value(i);
                r[0] = 2;
                hedRows << r;
            }
            QSqlQuery t = c.exec(QStringLiteral("SELECT PayID, EmpID, SrNo, SalHeadID, HeadName, HeadSName, HeadType, Amount, FullAmount FROM PayDET"));
            while (t.next()) {
                QVariantList r;
                for (int i = 0; i < 9; ++i) r << t.value(i);
                r[0] = 2;
                detRows << r;
            }
        }
        // The rows are already in memory, so only the inserts, the flushes and the commit are
        // timed.
        const double bareInsert = bench::timeMs([&] {
            TransactionScope tx(c);
            BulkInsert hed(c, QStringLiteral("PayHED"), {"PayID", "EmpID", "EmpName", "EmpCode", "Address", "Branch", "Department", "EmpSection",
                                                         "Designation", "Grade", "DaysPresent", "LWP", "Leaves"});
            BulkInsert det(c, QStringLiteral("PayDET"), {"PayID", "EmpID", "SrNo", "SalHeadID", "HeadName", "HeadSName", "HeadType", "Amount",
                                                         "FullAmount"});
            for (const QVariantList& r : hedRows) hed.add(r);
            for (const QVariantList& r : detRows) det.add(r);
            hed.flush();
            det.flush();
            tx.commit();
        });

        // The calculation's formula texts, simplified, evaluated bare.
        QStringList plain;
        {
            // The slabs are read once and shared by all the texts, outside the timed part.
            const SlabSet slabs = SlabSet::read(c);
            const QList<int> cols{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20};
            for (int r = 1; r <= d.IGP->Rows(); ++r) {
                // The view is built from the grid after Calculate, so a reference such as [F1]
                // finds its finished amount and the texts no longer depend on each other's order.
                PayRowView v{d.txtMonthDays->text(), d.IGP->TextMatrix(r, 3), d.IGP->TextMatrix(r, 4), {}};
                for (int col = dlgPayroll::kFirstHead; col <= d.IGP->Cols(); ++col)
                    v.heads.append({d.IGP->ColName(col), d.IGP->TextMatrix(r, col), d.IGP->CellTag(r, col)});
                // fill creates twelve formula heads, F0 to F11, so 5,000 employees give 60,000
                // texts.
                for (const PayHeadCol& h : d.heads())
                    if (h.method == u"FORMULA") plain << SimplifyFormula(c, v, h.formula, h.lwp.left(1), &slabs);
            }
        }
        const double bareEval = bench::timeMs([&] { modData::EvalFormulas(plain, c); });

        bench::printFigure(n, QStringLiteral("open a new month"), open, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("fill days and basic"), typed, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("Calculate"), calc, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("Save (%1 rows)").arg(written), save, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("bare multi-row INSERTs of the rows"), bareInsert, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("bare EvalFormulas of %1 texts").arg(plain.size()), bareEval, QStringLiteral("ms"));
        const double total = open + typed + calc + save;
        bench::printFigure(n, QStringLiteral("open, fill, Calculate, Save"), total, QStringLiteral("ms"));
        // A bare time of 0 would be a division by zero, so the ratio is then printed as 0.
        bench::printRatio(n, QStringLiteral("Save / bare INSERTs"), bareInsert > 0 ? save / bareInsert : 0);
        bench::printRatio(n, QStringLiteral("Calculate / bare EvalFormulas"), bareEval > 0 ? calc / bareEval : 0);
        // The total holds the four steps through the dialog, not the bare runs, and is judged for
        // SQLite alone.
        if (b == Backend::SQLite)
            bench::printTargets(n, QStringLiteral("all < 2 s, Save <= 1.5 x bare, Calculate <= 2 x bare"),
                                total < 2000 && save <= 1.5 * bareInsert && calc <= 2 * bareEval);
    }
    // An unsaved month is reported here as well, apart from the time targets.
    return bench::exitStatus(rc != 0);
}
