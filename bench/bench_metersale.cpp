// The opening of a stored vehicle invoice of 2,000 lines (its vehicle sold
// to 40 times before) into the shown frmPPSP: the engine's phases, the
// kind's own reads (the readings row, the vehicle's previous sale) beside
// their bare SELECTs.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "DocumentLoader.h"
#include "ItemGrid.h"
#include "MeterSale.h"
#include "RunState.h"
#include "frmMeterSale.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kLines = bench::size(2000, 100);
const int kEarlier = bench::size(40, 5);
// Well above the ids of the earlier sales, 101 to 140, so that those count as the ones before it.
constexpr qint64 kDoc = 5000;
const QString kVehicle = QStringLiteral("MH12AB1234");

void fill(const DbConn& c)
{
    bench::addCustomer(c, 41, QStringLiteral("Acme"), QStringLiteral("Road"));
    bench::addLocation(c, QStringLiteral("Pump"));
    // The vehicle's earlier sales, one line each, and this one.
    for (int k = 1; k <= kEarlier + 1; ++k) {
        // The last turn of the loop, k = 41 at full size, makes the invoice to be opened; the
        // turns before it give 101 to 140.
        const qint64 id = k <= kEarlier ? 100 + k : kDoc;
        // All the sales bear the same date, so it is the ids, the numbers and the readings that
        // put them in order, not the date.
        c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                              "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, ConsineeID) "
                              "VALUES (?, 'PPSP', '', ?, '', '/', ?, 1, 1, 1, 41, 0, 41)"),
               {id, QString::number(k), QDate(2026, 4, 1)});
        // The readings form a chain: sale k runs from k * 100 to k * 100 + 100, so sale 40 ends at
        // 4100, where the opened invoice begins. The row's own key is k, while DocID holds the
        // document's id; readers go by DocID.
        c.exec(QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, TransMode, "
                              "VehicleNo, Location, Average) VALUES (?, ?, ?, ?, '10:00:00', 'CASH', ?, 'Pump', 10)"),
               {k, id, QString::number(k * 100), QString::number(k * 100 + 100), kVehicle});
        if (id != kDoc)
            c.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, "
                                  "Rate, InvSign, LocID, Remark) VALUES ('PPSP', ?, 1, 1, 'Diesel', '', 10, 'Ltr', 90, "
                                  "'OUT', ?, '')"),
                   {id, bench::kLocation});
    }
    bench::insertLines(c, QStringLiteral("PPSP"), kDoc, kLines, QStringLiteral("OUT"), QStringLiteral("Ltr"));
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // One posting per line, numbered from 1. The line count fills the %1 of the recursive part and
    // kDoc the one of the INSERT, as each arg is applied before the two texts are joined.
    c.exec(n.arg(kLines) + QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, "
                                          "AccID, AccSign, RecnlFlg, Remark, RegColName, RegSign) SELECT 'PPSP', %1, i, '', "
                                          "1 + i % 300, 'Item', 10, 2, 'Cr', '0', '', 'Gross Amount', 'S' FROM n")
                               .arg(kDoc));
    // Number 0 keeps the grand total's posting apart from those of the lines, which start at 1.
    c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                          "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                          "VALUES ('PPSP', ?, 0, '', 0, 'Grand Total', 1, 1, 'Dr', '0', '', 'Sales', 'S')"),
           {kDoc});
    // The shortest charge section there is to total: row 1 sums the column and row 2 is the grand
    // total, so the opening is mostly the work on the lines.
    for (int r = 1; r <= 2; ++r)
        c.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, "
                              "RegColName, RegSign, RoundOff) VALUES (?, 1, ?, 0, ?, 0, 'Sales', 'S', '')"),
               {kDoc, r, r == 1 ? QStringLiteral("COLUMNTOTAL") : QStringLiteral("GRANDTOTAL")});
    for (const char* t : {"TAB_DOCHdr", "ACCPST", "ColVals", "DocCharges", "TAB_PPSP"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Opening a stored vehicle invoice of %1 lines, its vehicle sold to %2 times before")
                           .arg(kLines)
                           .arg(kEarlier));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        fill(c);
        const QString name = env.backendName();
        bench::workInBenchYear();

        QString average;
        int lines = 0;
        // The form is made, shown and destroyed inside the timed call, so each of the three runs
        // starts from a new form and its destruction is in the time too. The average and the row
        // count leave through references and come from the last run.
        const double open = bench::timeMs(
            [&] {
                frmPPSP f;
                bench::showStored(f, kDoc, QStringLiteral("PPSP"));
                average = f.txtAverage->text();
                lines = f.IG->Rows();
            },
            3);
        bench::printFigure(name, QStringLiteral("frmPPSP opened and shown (%1 rows, average %2)").arg(lines).arg(average),
                           open, QStringLiteral("ms"));

        const MeterSale::Subject subject{QStringLiteral("TAB_PPSP"), QStringLiteral("VehicleNo")};
        // The result is dropped, as only the time is wanted. The invoice's own id is passed so
        // that the search stops short of the invoice itself.
        const double previous = bench::timeMs([&] { MeterSale::previousInvoice(c, subject, kVehicle, kDoc); }, 5);
        auto bare = [&](const QString& sql, const QVariantList& binds) { return bench::bareReadMs(c, sql, binds, 5); };
        const double bareReadings = bare(QStringLiteral("SELECT * FROM TAB_PPSP WHERE DocID = ?"), {kDoc});
        // This reads all 41 sales of the vehicle at full size, the opened one included. It is the
        // yardstick for the search of the previous sale, which needs just one of them.
        const double bareSales = bare(QStringLiteral("SELECT * FROM TAB_PPSP WHERE VehicleNo = ?"), {kVehicle});
        const double bareLines = bare(QStringLiteral("SELECT * FROM ColVals WHERE DocID = ? ORDER BY SrNo"), {kDoc});
        bench::printFigure(name, QStringLiteral("  the vehicle's previous sale and its first line"), previous,
                           QStringLiteral("ms"));
        bench::printBare(name, {{QStringLiteral("the readings row"), bareReadings},
                                {QStringLiteral("every sale of the vehicle"), bareSales},
                                {QStringLiteral("the lines"), bareLines}});
        // Well below 1, the search gets by without reading the vehicle's whole history; near or
        // above 1, it costs as much as reading all of it.
        bench::printRatio(name, QStringLiteral("previous sale / bare sales of the vehicle"), previous / bareSales);
        bench::printRatio(name, QStringLiteral("open / bare lines"), open / bareLines);
        // The limit binds SQLite alone: on another backend the first half is true and the target
        // counts as met whatever the time. On SQLite an opening of 250 ms makes it false.
        const bool ok = b != Backend::SQLite || open < 200;
        bench::printTargets(name, QStringLiteral("open < 200 ms on SQLite"), ok);
        met = met && ok;
    }
    // As || binds tighter than the conditional, a quick run returns 0 whatever the targets say.
    return met || bench::quick() ? 0 : 1;
}
