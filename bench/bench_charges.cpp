// Editing one line of a 2,000-line invoice under a stored 20-row charge
// template: the template read once and put into a charge grid, then one
// line changed, its line total and the charges recomputed and the grand
// total read, as a document does when the line is left. Against the same
// formula statements run bare on the base connection: the difference is
// our own work (substitution, guards, grid, rounding).
#include "BenchHarness.h"
#include "Charges.h"
#include "Conversions.h"
#include "Formula.h"
#include "ItemGridModel.h"
#include "MasterSave.h"
#include "Totals.h"
#include "YearSchema.h"

#include <QApplication>
#include <cstdio>

using namespace ovik;
using namespace ovik::settings;

namespace {

const int kLines = bench::size(2000, 100);
// The line in the middle of the grid, 1000 of 2,000 or 50 of 100. Rows count from 1.
const int kEdited = kLines / 2;
const int kPasses = bench::size(20, 2);

// The fields stand in the order used by the initialisers of kTemplate, so a field moved here would
// shift the values there.
struct TemplateRow {
    const char* name;
    const char* type;
    const char* method;
    const char* rate;
    const char* formula;
    const char* roundTo;
    int roundBy;
};

// The order is part of the data: each formula names only rows above it, so one pass from top to
// bottom can work them out. A row's own rate is its name with RATE added: with GOODS at 1,000,
// DISC is 1,000 * 2.5 / 100 = 25. VAT12 ends in *0 and comes to nothing, yet is still a formula to
// evaluate.
const TemplateRow kTemplate[] = {
    {"GOODS", "COLUMNTOTAL", "NONE", "0", "{Amount}", "", 0},
    {"DISC", "DISCOUNT", "PERCENTAGE", "2.5", "[GOODS]*[DISCRATE]/100", "N", 3},
    {"NET", "SUBTOTAL", "NONE", "0", "[GOODS]-[DISC]", "", 0},
    {"PACK", "CHARGE", "PERCENTAGE", "0.75", "ROUND([NET]*[PACKRATE]/100, 2)", "U", 3},
    {"FREIGHT", "FREIGHT", "NONE", "0", "CASE WHEN [NET] > 100000 THEN 0 ELSE 500 END", "", 0},
    {"SUB1", "SUBTOTAL", "NONE", "0", "[NET]+[PACK]+[FREIGHT]", "", 0},
    {"VAT4", "VAT", "PERCENTAGE", "4", "[SUB1]*[VAT4RATE]/100", "N", 3},
    {"VAT12", "VAT", "PERCENTAGE", "12.5", "[SUB1]*[VAT12RATE]/100*0", "N", 3},
    {"SURCH", "VAT", "PERCENTAGE", "10", "[VAT4]*[SURCHRATE]/100", "N", 3},
    {"CESS", "VAT", "PERCENTAGE", "2", "([VAT4]+[SURCH])*[CESSRATE]/100", "N", 3},
    {"SUB2", "SUBTOTAL", "NONE", "0", "[SUB1]+[VAT4]+[VAT12]+[SURCH]+[CESS]", "", 0},
    {"TDS", "DISCOUNT", "PERCENTAGE", "1", "FLOOR([SUB2]*[TDSRATE]/100)", "D", 1},
    {"INS", "CHARGE", "PERCENTAGE", "0.1", "[SUB2]*[INSRATE]/100", "U", 2},
    {"OCT", "CHARGE", "PERCENTAGE", "0.5", "CEILING([SUB2]*[OCTRATE]/100)", "", 0},
    {"HAND", "CHARGE", "NONE", "0", "[TDS]/10", "N", 3},
    {"LOAD", "FREIGHT", "FIXED", "0", "150", "", 0},
    {"ENTRY", "CHARGE", "PERCENTAGE", "1.5", "[SUB2]*[ENTRYRATE]/100", "N", 3},
    {"SPECIAL", "CHARGE", "PERCENTAGE", "3", "([NET]-[DISC])*[SPECIALRATE]/1000", "D", 3},
    {"ROUNDED", "SUBTOTAL", "NONE", "0", "[SUB2]-[TDS]+[INS]+[OCT]+[HAND]+[LOAD]+[ENTRY]+[SPECIAL]", "", 0},
    {"GRAND", "GRANDTOTAL", "NONE", "0", "ROUND([ROUNDED], 0)", "N", 1},
};

// Stores the rows as template 1, numbered 1 to 20 in the order of the array, which is the order
// the formulas need. Stops at the first refusal and returns false.
bool storeTemplate(const DbConn& c)
{
    int srNo = 0;
    for (const TemplateRow& s : kTemplate) {
        ChargeRow r;
        r.tmplId = 1;
        r.srNo = ++srNo;
        r.name = QString::fromLatin1(s.name);
        r.caption = r.name.toLower();
        r.type = QString::fromLatin1(s.type);
        r.method = QString::fromLatin1(s.method);
        // Taken without a test because the rates in kTemplate are all plain decimal numbers; a
        // rate that does not parse must not be added there.
        r.rate = *Decimal::parse(QString::fromLatin1(s.rate));
        r.formula = QString::fromLatin1(s.formula);
        r.roundTo = QString::fromLatin1(s.roundTo);
        r.roundBy = s.roundBy;
        r.sRegCol = r.name;
        r.pRegCol = r.name;
        try {
            SaveChargeRow(c, r, true, {});
        } catch (const masters::SaveRefused& e) {
            // Names the row that was refused, so that a formula the save does not accept can be
            // found in the array.
            std::printf("  row %s refused: %s\n", s.name, qPrintable(e.text));
            return false;
        }
    }
    return true;
}

// The invoice's lines: Quantity, Rate and Amount = [Quantity]*[Rate].
void fillLines(ItemGridModel& g)
{
    g.InitNewGrid();
    g.setCols(4);
    const char* names[] = {"", "Item", "Quantity", "Rate", "Amount"};
    const char* types[] = {"TEXT", "TEXT", "DECIMAL", "AMOUNT", "AMOUNT"};
    for (int c = 1; c <= 4; ++c) {
        // Row 0 is the heading. The column name is set along with the caption because the formula
        // in the heading of column 4 refers to columns as [Quantity] and [Rate].
        g.setTextMatrix(0, c, QString::fromLatin1(names[c]));
        g.setColName(c, QString::fromLatin1(names[c]));
        g.setColDataType(c, QString::fromLatin1(types[c]));
        g.setColDataPrecision(c, QStringLiteral("2"));
    }
    // The line formula is kept once, as the tag of the heading cell, and not in each row.
    g.setCellTag(0, 4, QStringLiteral("[Quantity]*[Rate]"));
    // Starts at 2, since row 1 is written below without being added here.
    for (int r = 2; r <= kLines; ++r) g.AddRow(r);
    for (int r = 1; r <= kLines; ++r) {
        g.setTextMatrix(r, 1, QStringLiteral("Item %1").arg(r));
        // Quantities run from 1 to 7 and rates from 10.50 to 99.50: row 100 gets 1 + 2 = 3 and
        // 20.50.
        g.setTextMatrix(r, 2, QString::number(1 + r % 7));
        g.setTextMatrix(r, 3, QStringLiteral("%1.50").arg(10 + r % 90));
        g.setTextMatrix(r, 4, modData::ToDBAmt(g.TextMatrix(r, 2)).toString());
    }
}

// Sets up only the two amount columns; the rows come later, from FillChargeGrid. Automatic
// numbering is off.
void chargeGrid(ItemGridModel& g)
{
    g.InitNewGrid();
    g.setAutoNumbering(false);
    g.setCols(2);
    for (int c = 1; c <= 2; ++c) {
        g.setColDataType(c, QStringLiteral("AMOUNT"));
        g.setColDataPrecision(c, QStringLiteral("2"));
    }
}

// The statements one pass sends, once the amounts have settled.
QStringList passStatements(const ItemGridModel& lines, const ItemGridModel& charges)
{
    QStringList out;
    // The line total's own statement, with the edited row's quantity and rate written in as
    // numbers. It comes first because a pass works out the line before the charges.
    out << QStringLiteral("Select (%1)*(%2) as FORMULAAMOUNT")
               .arg(modData::ToDBAmt(lines.TextMatrix(kEdited, 2)).toString(1), modData::ToDBAmt(lines.TextMatrix(kEdited, 3)).toString());
    // Gathered for all rows before any formula is filled in, since a formula can name several
    // rows. Each token takes its name from the tag of column 0 and its two figures from columns 1
    // and 2.
    QList<modData::ChargeTokenRow> tokens;
    for (int j = 1; j <= charges.Rows(); ++j)
        tokens.append({charges.CellTag(j, 0), modData::ToDBAmt(charges.TextMatrix(j, 1)), modData::ToDBAmt(charges.TextMatrix(j, 2))});
    for (int i = 1; i <= charges.Rows(); ++i) {
        const QString tag = charges.CellTag(i, 1);
        // The tag holds a type and a formula with # between them: SUBTOTAL#[GOODS]-[DISC] gives
        // [GOODS]-[DISC]. Only the first # parts them.
        const QString formula = tag.mid(tag.indexOf(u'#') + 1);
        // A column total is summed from the lines and an empty formula has nothing to evaluate, so
        // neither adds a statement to the list.
        if (tag.startsWith(QStringLiteral("COLUMNTOTAL#")) || formula.trimmed().isEmpty()) continue;
        out << QStringLiteral("Select ") + modData::ChargeFormulaText(formula, tokens, charges.CellLock(i, 1) != 2) +
                   QStringLiteral(" as FORMULAAMOUNT");
    }
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("One line of a %1-line invoice edited under a %2-row charge template (line total, charges, "
                                      "grand total), best of %3")
                           .arg(kLines)
                           .arg(std::size(kTemplate))
                           .arg(kPasses));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        // Opens the same database a second time under the company name, which is how cnCompany
        // reaches it. The name is used again for the next backend, so each way out of this round
        // closes it first.
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        if (!storeTemplate(cnCompany())) {
            closeConnection(kCompanyConnection);
            continue;
        }
        ItemGridModel lines, charges;
        fillLines(lines);
        chargeGrid(charges);
        // Measured once, reading the stored template and filling the grid together; it is no part
        // of the edit pass.
        const double load = bench::timeMs([&] { FillChargeGrid(charges, ReadChargeTemplate(cnCompany(), 1).rows, ChargeSide::Sales); });
        // The lines come before the charges because the GOODS row adds up the Amount column and
        // the other charges build on it.
        modData::SetIGTotal(lines, 0);
        modData::SetICTotal(lines, charges);
        modData::SetICTotal(lines, charges);  // settled: every pass sends the same statements

        QString grand;
        // Counts the passes so that the edited quantity can change from one to the next.
        int n = 0;
        const double pass = bench::timeMs(
            [&] {
                lines.setTextMatrix(kEdited, 2, QString::number(3 + (n++ % 2)));
                modData::SetIGTotal(lines, kEdited);
                // Must follow the line total and come before the grand total is read, or the
                // charges would rest on the old amount and the total on old charges.
                modData::SetICTotal(lines, charges);
                grand = modData::GetICTotal(charges);
            },
            kPasses);
        // Built after the passes and outside the clock, so the bare figure holds only the running
        // of finished statements.
        const QStringList statements = passStatements(lines, charges);
        const double bare = bench::timeMs(
            [&] {
                // Sent over the first connection, one after the other, with the results thrown
                // away.
                for (const QString& s : statements) c.scalar(s);
            },
            kPasses);
        const QString name = env.backendName();
        bench::printFigure(name, QStringLiteral("template read into the charge grid"), load, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("edit pass (line, charges, total)"), pass, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("the same %1 statements run bare").arg(statements.size()), bare,
                           QStringLiteral("ms"));
        // What remains once the database's share is taken off: a pass of 30 ms with 18 ms of bare
        // statements leaves 12, within the limit.
        bench::printFigure(name, QStringLiteral("our own work (pass - bare), target < 16"), pass - bare, QStringLiteral("ms"));
        // Shows the total of the last pass, so that a change in the calculation can be seen beside
        // the times.
        std::printf("  %-11s grand total %s\n", qPrintable(name), qPrintable(grand));
        bench::printTargets(name, QStringLiteral("our own work < 16 ms"), pass - bare < 16);
        closeConnection(kCompanyConnection);
    }
    return bench::exitStatus();
}
