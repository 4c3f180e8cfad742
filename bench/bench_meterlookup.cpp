// The look-up of a vehicle number on a new vehicle invoice, from the number
// to the boxes filled, in a year of many vehicle sales; beside the bare
// indexed SELECTs it stands on, with their plans.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "MeterSale.h"
#include "PickBox.h"
#include "RunState.h"
#include "frmMeterSale.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ovik;
using namespace ovik::documents;

namespace {

// Both pairs of sizes divide to 40 sales per vehicle, so the smaller run looks up a vehicle with
// as long a history as the full one.
const int kSales = bench::size(200000, 20000);
const int kVehicles = bench::size(5000, 500);
constexpr int kParties = 400;
// The vehicle looked up: sold to kSales / kVehicles times (40 at full size).
constexpr int kVehicle = 77;

// Pads the number to five digits, so 77 gives MH12AB00077. The SQL in fill builds the same text by
// its own means; if the two ever differ, the look-up finds no vehicle.
QString vehicleNo(int k) { return QStringLiteral("MH12AB%1").arg(k, 5, 10, QLatin1Char('0')); }

void fill(const DbConn& c)
{
    // Yields the numbers 1 to %1, from which each INSERT below makes its rows in one statement
    // instead of one round trip per row.
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'C', 1, 'Retail')"));
    // The parties get the ids 101 to 500, all in price category 52, which the sales and the last
    // of the bare reads name too.
    c.exec(n.arg(kParties) + QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, PrcCatID, AccID) "
                                            "SELECT 100 + i, 'C', 'Party ' || CAST(i AS VARCHAR(10)), 'Road', 52, 0 FROM n"));
    bench::addLocation(c, QStringLiteral("Pump"));
    // The SUBSTR does the padding: for i = 77 it takes five characters of 000077 from position 2,
    // which gives 00077. The arg at the end belongs to the second literal alone, as a member call
    // binds tighter than +, so each %1 gets its own number. Owners come out as 101 + i % 400,
    // within the party ids above.
    c.exec(n.arg(kVehicles) + QStringLiteral("INSERT INTO TAB_Vehicles (TabSrNo, VehicleNo, OwnerID, VehicleType) "
                                             "SELECT i, 'MH12AB' || SUBSTR('0000' || CAST(i AS VARCHAR(10)), "
                                             "LENGTH(CAST(i AS VARCHAR(10))), 5), 101 + i % %1, '' FROM n")
                                  .arg(kParties));
    // Sale i is of vehicle 1 + i % kVehicles, one line each.
    c.exec(n.arg(kSales) + QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, "
                                          "DocNoSepChar, DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, "
                                          "ConsineeID) SELECT i, 'PPSP', '', CAST(i AS VARCHAR(10)), '', '/', '2026-04-01', "
                                          "1, 1, 1, 101 + i % %1, 52, 0 FROM n")
                               .arg(kParties));
    // DocID equals i, which ties the readings to the header of the same sale. One arg fills both
    // %1, since QString::arg replaces all places of the lowest number. Vehicle 77 has the sales
    // 76, 5076 and so on up to 195076 at full size; the last of them ends at reading 1950810.
    c.exec(n.arg(kSales) + QStringLiteral("INSERT INTO TAB_PPSP (TABSrNo, DocID, PrevReading, CurrReading, InvTime, "
                                          "TransMode, VehicleNo, Location, Average) SELECT i, i, CAST(i * 10 AS VARCHAR(20)), "
                                          "CAST(i * 10 + 50 AS VARCHAR(20)), '10:00:00', 'CASH', 'MH12AB' || "
                                          "SUBSTR('0000' || CAST(1 + i % %1 AS VARCHAR(10)), LENGTH(CAST(1 + i % %1 AS "
                                          "VARCHAR(10))), 5), 'Pump', 5 FROM n")
                               .arg(kVehicles));
    // Each sale has a single line, with a quantity of 10 to 16, filed under the location added
    // above.
    c.exec(n.arg(kSales) + QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, "
                                          "Unit, Rate, InvSign, LocID, Remark) SELECT 'PPSP', i, 1, 1, 'Diesel', '', "
                                          "10 + i % 7, 'Ltr', 90, 'OUT', %1, '' FROM n")
                               .arg(bench::kLocation));
    // The planner gets fresh statistics once the rows are in. Without them the plans printed later
    // could rest on wrong ideas of the table sizes.
    for (const char* t : {"TAB_DOCHdr", "ColVals", "TAB_PPSP", "TAB_Vehicles", "TAB_Parties"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Looking up a vehicle sold to %1 times among %2 sales of %3 vehicles")
                           .arg(kSales / kVehicles)
                           .arg(kSales)
                           .arg(kVehicles));
    bool met = true;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        // Declared after env, so the connection handle is destroyed before the environment that
        // made it when the round ends.
        DbConn c = env.createYear();
        fill(c);
        const QString name = env.backendName();
        bench::workInBenchYear();

        // One above the last stored sale, so that the condition DocID < newId lets in all the
        // sales of the vehicle.
        const qint64 newId = kSales + 1;
        frmPPSP f;
        bench::showForm(f, newId, QStringLiteral("PPSP"), true);
        const QString number = vehicleNo(kVehicle);
        // SetFlds is called directly after the text is set, so the time runs from the number to
        // the filled boxes without a wait for the keyboard or the event loop. All 20 runs look up
        // the same number, and the boxes printed below show what the last one found.
        const double lookUp = bench::timeMs(
            [&] {
                f.txtVechicleNo->setText(number);
                f.SetFlds();
            },
            20);
        bench::printFigure(name,
                           QStringLiteral("SetFlds, number to boxes (party \"%1\", previous reading %2)")
                               .arg(f.txtPartyName->text(), f.txtPrevReading->text()),
                           lookUp, QStringLiteral("ms"));

        // What the look-up reads, each as a bare indexed SELECT.
        const qint64 owner = 101 + kVehicle % kParties;
        // Found before the timing starts, because the bare read of the lines needs this id as its
        // bind: 195076 at full size.
        const qint64 previous = c.scalar(QStringLiteral("SELECT MAX(DocID) FROM TAB_PPSP WHERE VehicleNo = ? AND DocID < ?"),
                                         {number, newId})
                                    .toLongLong();
        // Each statement travels with its own binds, in the order of its question marks. The
        // category read has none, as all parties share category 52.
        const QList<std::pair<QString, QVariantList>> reads{
            {QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_Vehicles WHERE VehicleNo = ?"), {number}},
            {QStringLiteral("SELECT * FROM TAB_Vehicles WHERE TabSrNo = ?"), {kVehicle}},
            {QStringLiteral("SELECT * FROM TAB_Parties WHERE TabSrNo = ?"), {owner}},
            {QStringLiteral("SELECT E.DocID, E.CurrReading, H.DocSName FROM TAB_PPSP E INNER JOIN TAB_DOCHdr H ON "
                            "H.TABSrNo = E.DocID WHERE E.VehicleNo = ? AND E.DocID < ? ORDER BY E.DocID DESC LIMIT 1"),
             {number, newId}},
            {QStringLiteral("SELECT Quantity FROM ColVals WHERE DocSName = 'PPSP' AND DocID = ? ORDER BY SrNo"), {previous}},
            {QStringLiteral("SELECT PrcCatName FROM PrcCats WHERE PrcCatID = 52"), {}},
        };
        double bare = 0;
        for (const auto& [sql, binds] : reads) {
            const double ms = bench::bareReadMs(c, sql, binds, 20);
            // The reads are timed one by one and their times added, so the sum stands for the same
            // reads sent in sequence.
            bare += ms;
            bench::printFigure(name, QStringLiteral("  bare: ") + sql.left(60), ms, QStringLiteral("ms"));
            // The plan is asked for after the timing, so it adds nothing to the figure.
            bench::printPlan(c, sql, binds);
        }
        bench::printFigure(name, QStringLiteral("  bare reads in all"), bare, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("SetFlds / bare reads"), lookUp / bare);
        // Both limits must hold. With bare reads of 3 ms the look-up may take 6; with bare reads
        // of 8 ms the limit of 10 applies, not 16.
        const bool ok = lookUp < 10 && lookUp <= 2 * bare;
        bench::printTargets(name, QStringLiteral("SetFlds < 10 ms and <= 2x its bare reads"), ok);
        // One missed target on one backend decides the result; a later backend that meets its own
        // cannot set it back.
        met = met && ok;
    }
    // Reads as (met || quick) ? 0 : 1, since || binds tighter than the conditional. A quick run
    // therefore exits with 0 even when a target was missed.
    return met || bench::quick() ? 0 : 1;
}
