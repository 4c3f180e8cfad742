/*
 * Loads an item's stored rates into a grid of units by price categories, works out the value of an
 * edited cell, and writes the grids back. In a RateLine, position i of rates belongs to position i
 * of the sheet's cats, and both reading and writing depend on that pairing. Saving calls
 * CheckRates first and WriteRates later, inside the transaction. Units are compared without regard
 * to case throughout.
 */
#include "ItemRates.h"

#include "Conversions.h"
#include "MasterSave.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace ovik::masters {

RateSheet ReadRates(const DbConn& conn, qint64 itemId, const QString& partyType, const QString& grid)
{
    RateSheet s;
    s.partyType = partyType;
    s.grid = grid;
    s.cats = PrcCatsOf(conn, partyType);
    QHash<qint64, int> column;
    for (int i = 0; i < s.cats.size(); ++i) column.insert(s.cats[i].id, i);
    // One query for the grid, keyed by the categories' ids.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT r.UnitName, r.PrcCatID, r.Rate, r.DefaultFlag FROM ITEMRates r "
                                           "INNER JOIN PrcCats c ON c.PrcCatID = r.PrcCatID "
                                           "WHERE r.ItemID = ? AND c.PartyType = ? ORDER BY r.UnitName, r.PrcCatID"),
                            {itemId, partyType});
    QHash<QString, int> lineOf;
    // Runs parallel to s.lines: the rightmost column seen so far for each line, or -1 for none.
    QList<int> flagColumn;
    while (q.next()) {
        const QString unit = q.value(0).toString();
        const auto col = column.constFind(q.value(1).toLongLong());
        // A category that PrcCatsOf did not list has no column to go to.
        if (col == column.constEnd()) continue;
        // "Box" and "box" share one line, which keeps the spelling met first.
        const QString k = unit.toCaseFolded();
        auto it = lineOf.constFind(k);
        int line;
        if (it == lineOf.constEnd()) {
            line = static_cast<int>(s.lines.size());
            lineOf.insert(k, line);
            s.lines << RateLine{unit, QString(), QList<Decimal>(s.cats.size())};
            flagColumn << -1;
        } else {
            line = *it;
        }
        s.lines[line].rates[*col] = Decimal::fromVariant(q.value(2));
        // Rows arrive by PrcCatID, which need not be the order of the columns, so the column index
        // decides. The rightmost row wins even if its flag is NULL, which then gives an empty
        // flag.
        if (*col > flagColumn[line]) {
            flagColumn[line] = *col;
            s.lines[line].defFlag = q.value(3).isNull() ? QString() : q.value(3).toString();
        }
    }
    return s;
}

Decimal RateOfCell(const QString& shown, const QString& stored, int decimals)
{
    if (!stored.isEmpty()) {
        const auto exact = Decimal::parse(stored);
        // Keeps a save from rounding untouched rates: a stored 12.5004 shown as 12.50 comes back
        // as 12.5004, while an edited cell gives what was typed.
        if (exact && modData::ToScreenAmt(*exact, decimals) == shown.trimmed()) return *exact;
    }
    return modData::ToDBAmt(shown);
}

void CheckRates(const QList<RateSheet>& sheets)
{
    for (const RateSheet& s : sheets) {
        // A new set for each sheet, so the same unit may stand in both the sales and the purchase
        // grid.
        QSet<QString> seen;
        for (const RateLine& l : s.lines) {
            const QString unit = l.unit.trimmed();
            if (unit.isEmpty()) continue;
            if (seen.contains(unit.toCaseFolded()))
                Refuse(QStringLiteral("This Unit is entered twice."), QStringLiteral("Dulicate Entry."), s.grid);
            seen.insert(unit.toCaseFolded());
        }
    }
}

namespace {

constexpr int kRateColumns = 5;
constexpr int kRowsPerInsert = 64;  // 320 values, under SQLite's oldest limit of 999

// The INSERT of n rows at once; kept per n, and n only a power of two, so
// that a connection keeps a handful of them.
QString insertOfRows(int n)
{
    QStringList rows;
    for (int i = 0; i < n; ++i) rows << QStringLiteral("(?, ?, ?, ?, ?)");
    return QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES ") +
           rows.join(QStringLiteral(", "));
}

}  // namespace

void WriteRates(const DbConn& conn, qint64 itemId, const QList<RateSheet>& sheets)
{
    // Clears the rates of every party type, so the sheets passed in must be the item's complete
    // set: a grid left out loses its rates. Only the caller's transaction brings them back if an
    // insert fails.
    conn.executeKept(QStringLiteral("DELETE FROM ITEMRates WHERE ItemID = ?"), {itemId});
    QVariantList values;
    for (const RateSheet& s : sheets) {
        // A party type without categories has nothing to store.
        for (const RateLine& l : s.lines) {
            const QString unit = l.unit.trimmed();
            if (unit.isEmpty()) continue;
            // Every category gets a row, with rate 0 where the line has fewer rates than the sheet
            // has categories.
            for (int i = 0; i < s.cats.size(); ++i)
                values << itemId << s.cats[i].id << unit << (i < l.rates.size() ? l.rates[i].toVariant() : QVariant(0))
                       << l.defFlag.trimmed();
        }
    }
    // The rows in as few statements as the sizes allow: 64, 32, ... 1 rows.
    qsizetype done = 0;
    // For example, 150 rows go in as 64, 64, 16, 4 and 2. Each size that is too large for the
    // remainder is skipped, and size 1 takes the last odd row.
    for (int n = kRowsPerInsert; n > 0; n /= 2) {
        while ((values.size() - done) / kRateColumns >= n) {
            conn.executeKept(insertOfRows(n), values.mid(done, n * kRateColumns));
            done += n * kRateColumns;
        }
    }
}

}  // namespace ovik::masters
