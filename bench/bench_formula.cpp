// Computing the charges of a 20-row charge template the way the documents
// do: SetICTotal over a charge grid (tokens substituted, each formula
// evaluated read-only on the guarded companion, each amount rounded, row by
// row). Against the same statements run bare on the base connection, to
// show what the evaluator and its guards cost.
#include "BenchHarness.h"
#include "Formula.h"
#include "LineGrid.h"
#include "Totals.h"

#include <QCoreApplication>
#include <cstdio>

using namespace ovik;

namespace {

struct ChargeRow {
    QString name;
    QString formula;  // empty: the amount stays as it is
    // Governs two things: whether rowText offers the rate tokens to this row's formula, and
    // whether ChargeGrid reports its rate cell as locked.
    bool rateEditable;
    Decimal rate;
    QString roundMode;
    int roundDigits;
    // Zero until computed, except for GOODS, which makeTemplate sets.
    Decimal amount;
};

// Each formula names only rows above its own, so a single pass from top to bottom is enough. Keep
// that order when adding a row, or a formula will read an amount still at zero.
QList<ChargeRow> makeTemplate()
{
    auto row = [](const char* name, const char* formula, bool editable, const char* rate, const char* mode, int digits) {
        // Every rate literal has to parse, as the result is dereferenced at once.
        return ChargeRow{QString::fromLatin1(name), QString::fromLatin1(formula), editable,
                         *Decimal::parse(QString::fromLatin1(rate)), QString::fromLatin1(mode), digits, Decimal()};
    };
    QList<ChargeRow> t = {
        row("GOODS", "", false, "0", "", 0),
        row("DISC", "[GOODS]*[DISCRATE]/100", true, "2.5", "N", 3),
        row("NET", "[GOODS]-[DISC]", false, "0", "", 0),
        row("PACK", "ROUND([NET]*[PACKRATE]/100, 2)", true, "0.75", "U", 3),
        row("FREIGHT", "CASE WHEN [NET] > 100000 THEN 0 ELSE 500 END", false, "0", "", 0),
        row("SUB1", "[NET]+[PACK]+[FREIGHT]", false, "0", "", 0),
        row("VAT4", "[SUB1]*[VAT4RATE]/100", true, "4", "N", 3),
        row("VAT12", "[SUB1]*[VAT12RATE]/100*0", true, "12.5", "N", 3),
        row("SURCH", "[VAT4]*[SURCHRATE]/100", true, "10", "N", 3),
        row("CESS", "([VAT4]+[SURCH])*[CESSRATE]/100", true, "2", "N", 3),
        row("SUB2", "[SUB1]+[VAT4]+[VAT12]+[SURCH]+[CESS]", false, "0", "", 0),
        row("TDS", "-FLOOR([SUB2]*[TDSRATE]/100)", true, "1", "D", 1),
        row("INS", "[SUB2]*[INSRATE]/100", true, "0.1", "U", 2),
        row("OCT", "CEILING([SUB2]*[OCTRATE]/100)", true, "0.5", "", 0),
        row("HAND", "ABS([TDS])/10", false, "0", "N", 3),
        row("LOAD", "150", false, "0", "", 0),
        row("ENTRY", "[SUB2]*[ENTRYRATE]/100", true, "1.5", "N", 3),
        row("SPECIAL", "([NET]-[DISC])*[SPECIALRATE]/1000", true, "3", "D", 3),
        row("ROUNDED", "[SUB2]+[TDS]+[INS]+[OCT]+[HAND]+[LOAD]+[ENTRY]+[SPECIAL]", false, "0", "", 0),
        row("GRAND", "ROUND([ROUNDED], 0)", false, "0", "N", 1),
    };
    // The one given amount, from which the rest follow. NET comes to about 121,875 after the 2.5
    // percent discount, so the FREIGHT case takes its branch above 100000 and yields 0.
    t[0].amount = *Decimal::parse(QStringLiteral("125000.50"));
    return t;
}

// Builds the text to evaluate from the amounts as they stand now, so the rows above must have been
// computed first.
QString rowText(const QList<ChargeRow>& t, qsizetype i)
{
    formula::Replacements r;
    for (const ChargeRow& j : t) {
        // The test is on the row being computed, not on the one named. Brackets keep [VAT4] from
        // matching inside [VAT4RATE], and the parentheses keep a rate one operand: [DISCRATE]
        // becomes (2.5).
        if (t[i].rateEditable)
            r.append({u'[' + j.name + QStringLiteral("RATE]"), u'(' + j.rate.toString() + u')'});
        r.append({u'[' + j.name + u']', formula::amountToken(j.amount)});
    }
    return formula::substitute(t[i].formula, r);
}

// The bare counterpart of SetICTotal, with the evaluator passed in. It needs a non-empty list and
// returns the last row's amount, the grand total.
template <typename Eval>
Decimal computeCharges(QList<ChargeRow>& t, Eval eval)
{
    // Starts at the second row, since GOODS is given.
    for (qsizetype i = 1; i < t.size(); ++i) {
        if (t[i].formula.isEmpty()) continue;
        // The rounded amount is stored before the next row is built, so later formulas work on
        // rounded figures.
        t[i].amount = modData::RoundValue(eval(rowText(t, i)), t[i].roundDigits, t[i].roundMode);
    }
    return t.last().amount;
}

// The charge grid of a document: column 0 the caption, 1 the rate, 2 the
// amount; tag 0 the row name, tag 1 "kind#formula", tag 2 the rounding.
class ChargeGrid : public LineGridAccess {
public:
    explicit ChargeGrid(const QList<ChargeRow>& t) : t_(t)
    {
        // Amounts are copied as text, so computing a grid leaves the template unchanged and every
        // pass starts from the same figures.
        for (const ChargeRow& r : t) amounts_ << r.amount.toString();
    }
    int Rows() const override { return static_cast<int>(t_.size()); }
    // Columns 0 to 2 are in use, so this is the index of the last one, not a count.
    int Cols() const override { return 2; }
    QString TextMatrix(int row, int col) const override
    {
        // Rows count from 1, so row 1 is the first element of the template and row 0 has no text.
        if (row < 1) return {};
        const ChargeRow& r = t_[row - 1];
        return col == 0 ? r.name : col == 1 ? r.rate.toString() : amounts_[row - 1];
    }
    void setTextMatrix(int row, int col, const QString& text) override
    {
        // Only amounts can be written; a write to the caption or the rate is ignored.
        if (row >= 1 && col == 2) amounts_[row - 1] = text;
    }
    QString CellTag(int row, int col) const override
    {
        if (row < 1) return {};
        const ChargeRow& r = t_[row - 1];
        if (col == 0) return r.name;
        if (col == 1) return QStringLiteral("PERCENTAGE#") + r.formula;
        // DISC, with mode N and 3 digits, gives REG#N(3); a row without a mode gives an empty tag.
        return r.roundMode.isEmpty() ? QString() : QStringLiteral("REG#%1(%2)").arg(r.roundMode).arg(r.roundDigits);
    }
    int CellLock(int row, int col) const override { return col == 1 && row >= 1 && !t_[row - 1].rateEditable ? 2 : 0; }
    QString ColName(int) const override { return {}; }
    QString ColDataType(int) const override { return {}; }

private:
    // Held by reference, so the template must outlive the grid; main's tmpl does.
    const QList<ChargeRow>& t_;
    QStringList amounts_;
};

// An item grid without rows, so that the charge rows are all there is to compute.
class NoItems : public LineGridAccess {
public:
    int Rows() const override { return 0; }
    int Cols() const override { return 0; }
    QString TextMatrix(int, int) const override { return {}; }
    void setTextMatrix(int, int, const QString&) override {}
    QString CellTag(int, int) const override { return {}; }
    int CellLock(int, int) const override { return 0; }
    QString ColName(int) const override { return {}; }
    QString ColDataType(int) const override { return {}; }
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int kTemplates = bench::size(50, 5);
    const QList<ChargeRow> tmpl = makeTemplate();
    qsizetype formulas = 0;
    // GOODS alone has no formula, so this comes to 19, the divisor of the per-formula figure.
    for (const ChargeRow& r : tmpl) formulas += r.formula.isEmpty() ? 0 : 1;
    bench::printHeader(QStringLiteral("Charge template of %1 rows (%2 formulas), computed %3 times")
                           .arg(tmpl.size())
                           .arg(formulas)
                           .arg(kTemplates));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        // SetICTotal evaluates on the open year.
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        QString grand;
        NoItems items;
        auto viaEvaluator = [&] {
            for (int n = 0; n < kTemplates; ++n) {
                // A fresh grid for each pass, as the last one already holds computed amounts.
                ChargeGrid g(tmpl);
                modData::SetICTotal(items, g);
                grand = g.TextMatrix(g.Rows(), 2);
            }
        };
        auto viaBareSelect = [&] {
            for (int n = 0; n < kTemplates; ++n) {
                // Copied for the same reason as the grid above, so both sides carry a small set-up
                // cost in their times.
                QList<ChargeRow> t = tmpl;
                computeCharges(t, [&](const QString& f) {
                    return Decimal::fromVariant(
                        c.scalar(QStringLiteral("Select ") + f + QStringLiteral(" as FORMULAAMOUNT")));
                });
            }
        };
        viaEvaluator();  // opens the read-only companion
        // Divided by the number of templates: 400 ms for 50 of them is 8 ms each.
        const double evaluator = bench::timeMs(viaEvaluator, 3) / kTemplates;
        const double bare = bench::timeMs(viaBareSelect, 3) / kTemplates;
        bench::printFigure(env.backendName(), QStringLiteral("SetICTotal, per template"), evaluator, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("SetICTotal, per formula"),
                           evaluator / static_cast<double>(formulas), QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("bare select on the base connection, per template"), bare,
                           QStringLiteral("ms"));
        bench::printRatio(env.backendName(), QStringLiteral("SetICTotal / bare"), evaluator / bare);
        QList<ChargeRow> check = tmpl;
        // Computed once more outside the timing, so that both grand totals can be printed side by
        // side and compared.
        const Decimal bareGrand = computeCharges(check, [&](const QString& f) {
            return Decimal::fromVariant(c.scalar(QStringLiteral("Select ") + f + QStringLiteral(" as FORMULAAMOUNT")));
        });
        std::printf("  %-11s grand total %s (bare %s)\n", qPrintable(env.backendName()), qPrintable(grand),
                    qPrintable(bareGrand.toString()));
        // The next backend opens its own database under this same name, so it has to be released
        // in each round.
        closeConnection(kCompanyConnection);
    }
    return 0;
}
