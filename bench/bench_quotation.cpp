// A stored quotation of 2,000 lines and 30 terms opened into the shown
// quotation form and saved again; the phases of the opening beside the
// bare SELECTs of the same rows, the save's writes beside the same rows
// inserted bare.
#include "BenchHarness.h"
#include "DocumentBench.h"
#include "DocumentSave.h"
#include "ItemGrid.h"
#include "RunState.h"
#include "Terms.h"
#include "TradeDocument.h"
#include "Transaction.h"
#include "frmQuotation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ovik;
using namespace ovik::documents;

namespace {

const int kLines = bench::size(2000, 100);
// Used for the template's rows and for the document's stored terms, so each term has its template
// row.
constexpr int kTerms = 30;
constexpr qint64 kDoc = 500;

// Stores one quotation with all it refers to. The ids tie the rows together: customer 41 and
// template 31 are named in the header, and the lines, the terms and the TAB_QI row carry kDoc.
void fill(const DbConn& c)
{
    bench::addCustomer(c, 41, QStringLiteral("Acme"), QStringLiteral("Road"), QStringLiteral("Dock"));
    bench::addLocation(c, QStringLiteral("Godown"));
    c.exec(QStringLiteral("INSERT INTO TCTmpMST (TmpID, TmpName) VALUES (31, 'Long Terms')"));
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    // Each template row has a default that differs from the value stored with the document: term 5
    // has Default of the term here and Agreed value of term 5 there.
    c.exec(n.arg(kTerms) + QStringLiteral("INSERT INTO TCTmps (TmpID, RowSrNo, RowCaption, RowName, RowDefValue, RowType) "
                                          "SELECT 31, i, 'Term ' || CAST(i AS VARCHAR(10)), 'T' || CAST(i AS VARCHAR(10)), "
                                          "'Default of the term', 'TEXT' FROM n"));
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                          "DocDate, Version, ChargeTmplID, PartyID, DocPrcCatID, ConsineeName, ConsineeAddress, "
                          "PaymentTerms, DeliveryTerms, DeliveredThru, Destination, DueDate, RefDate, RefNo) "
                          "VALUES (?, 'QI', '', '15', '', '/', ?, 1, 31, 41, 0, '', '', '', '', '', '', ?, ?, 'Enq 9')"),
           {kDoc, QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2026, 3, 30)});
    bench::insertLines(c, QStringLiteral("QI"), kDoc, kLines, QString(), QStringLiteral("Nos"), QStringLiteral("As drawn"));
    // RowSrNo runs from 1 to kTerms as in the template, so the two sets of rows pair up by
    // template and row number.
    c.exec(n.arg(kTerms) + QStringLiteral("INSERT INTO DocTCs (DocID, TmpID, RowSrNo, RowType, RowValue) "
                                          "SELECT %1, 31, i, 'TEXT', 'Agreed value of term ' || CAST(i AS VARCHAR(10)) "
                                          "FROM n")
                               .arg(kDoc));
    c.exec(QStringLiteral("INSERT INTO TAB_QI (TABSrNo, DocID) VALUES (1, ?)"), {kDoc});
    // Gives the planner statistics on the freshly filled tables before the reads are timed.
    for (const char* t : {"TAB_DOCHdr", "ColVals", "DocTCs", "TCTmps"})
        c.exec(QStringLiteral("ANALYZE ") + QString::fromLatin1(t));
}

// A table's rows of the document: "table|columns" and the values.
struct StoredRows {
    QString table;
    QStringList columns;
    // Each row has its values in the order of columns; the bare INSERT relies on that.
    QList<QVariantList> rows;
};
// Takes a whole copy of the document's rows in one table, so that they can be deleted and inserted
// again as they were. The table name goes into the SQL text as it is and must be a plain
// identifier of a table with a DocID column.
StoredRows storedRows(const DbConn& c, const char* table)
{
    StoredRows out{QString::fromLatin1(table), {}, {}};
    QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM ") + out.table + QStringLiteral(" WHERE DocID = ?"), {kDoc});
    // The names come from the result itself, so a column added to the table is copied without a
    // change here. They are known before the first row is fetched, even when there is none.
    for (int i = 0; i < q.record().count(); ++i) out.columns << q.record().fieldName(i);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < out.columns.size(); ++i) row << q.value(i);
        out.rows << row;
    }
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Opening and saving a stored quotation of %1 lines, %2 terms").arg(kLines).arg(kTerms));
    // Installed before any form is opened, so that it is in place when terms grids are filled, and
    // taken out again at the end of main.
    setTermsGridFiller(settings::FillTermsFromTemplate);
    bench::workInBenchYear();
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createYear();
        fill(c);
        const QString name = env.backendName();

        // The engine's opening with its phases, into shown grids.
        const LoadPhases best = bench::loadShown(c, QStringLiteral("QI"), kDoc, QSize(800, 600)).best;

        // The form itself, as its opener makes it: members, load, caption,
        // shown; then saved again, the document marked modified.
        int lines = 0, terms = 0;
        // The form is a local of the timed call, so the figure covers building, loading, showing
        // and also destroying it. The row counts are carried out through lines and terms for the
        // printed text.
        const double open = bench::timeMs(
            [&] {
                frmQI f;
                bench::showStored(f, kDoc, QStringLiteral("QI"), QStringLiteral("Editing record to Quotation Issued ..."));
                lines = f.IG->Rows();
                terms = f.IC->Rows();
            },
            3);
        bench::printFigure(name, QStringLiteral("frmQI opened and shown (%1 grid rows, %2 terms)").arg(lines).arg(terms),
                           open, QStringLiteral("ms"));
        bench::printPhases(name, {{QStringLiteral("header"), best.header},
                                  {QStringLiteral("lines read and filled"), best.lines},
                                  {QStringLiteral("terms"), best.charges}});

        // Binds the document's id alone, so each statement given to it must have exactly one
        // placeholder.
        auto bare = [&](const QString& sql) { return bench::bareReadMs(c, sql, {kDoc}, 3); };
        const double bareHeader = bare(QStringLiteral("SELECT * FROM TAB_DOCHdr WHERE TABSrNo = ?"));
        const double bareLines = bare(QStringLiteral("SELECT * FROM ColVals WHERE DocID = ? ORDER BY SrNo"));
        const double bareTerms = bare(QStringLiteral("SELECT * FROM DocTCs WHERE DocID = ? ORDER BY RowSrNo"));
        bench::printBare(name, {{QStringLiteral("header"), bareHeader},
                                {QStringLiteral("lines"), bareLines},
                                {QStringLiteral("terms"), bareTerms}});
        // The whole opening, widgets included, is held against the reading alone; the next ratio
        // compares just the lines phase with its own SELECT.
        bench::printRatio(name, QStringLiteral("form opened / bare SELECTs"), open / (bareHeader + bareLines + bareTerms));
        bench::printRatio(name, QStringLiteral("lines phase / bare lines"), best.lines / bareLines);

        // A second form that stays open for all the saves, as those in the timed opening are gone.
        frmQI f;
        bench::showStored(f, kDoc, QStringLiteral("QI"));
        // A first save through the form itself, untimed; its result still counts, so a refusal
        // here marks the figure and misses the targets.
        bool ok = f.saveDocument();
        double save = -1, writes = 0;
        for (int run = 0; run < 3; ++run) {
            // Raised again for each run, so that the saves do not depend on the flag the one
            // before left.
            f.document()->setModified(true);
            QElapsedTimer t;
            t.start();
            // Called directly instead of through the form, because its result carries writesMs.
            const SaveResult r = DocumentSave::save(*f.document(), f, c, QString());
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            ok = ok && r.ok;
            // writes is taken from the run with the fastest whole save, so the two figures belong
            // to the same run; it need not be the smallest writesMs of the three.
            if (save < 0 || ms < save) {
                save = ms;
                writes = r.writesMs;
            }
        }
        bench::printFigure(name, QStringLiteral("save of the shown quotation%1").arg(ok ? QString() : QStringLiteral(" (REFUSED)")),
                           save, QStringLiteral("ms"));
        bench::printFigure(name, QStringLiteral("  writes, BEGIN to COMMIT"), writes, QStringLiteral("ms"));

        // The same lines and terms inserted bare: one prepared single-row
        // INSERT each, one transaction, after the document's rows went.
        const StoredRows tables[] = {storedRows(c, "ColVals"), storedRows(c, "DocTCs")};
        int bareRows = 0;
        double bareWrites = -1;
        for (int run = 0; run < 3; ++run) {
            // Reset for each run, so that the printed count is that of one run and not of three.
            bareRows = 0;
            QElapsedTimer t;
            t.start();
            // One transaction for both tables: the deletes and inserts share a single COMMIT,
            // which falls within the timed span.
            TransactionScope tx(c);
            for (const StoredRows& s : tables) {
                c.exec(QStringLiteral("DELETE FROM ") + s.table + QStringLiteral(" WHERE DocID = ?"), {kDoc});
                QStringList marks;
                // One mark for each column: three columns give VALUES (?,?,?).
                for (int i = 0; i < s.columns.size(); ++i) marks << QStringLiteral("?");
                // Prepared once a table and run again for each row, so the SQL is not parsed anew
                // for each insert.
                QSqlQuery q = c.prepare(QStringLiteral("INSERT INTO ") + s.table + u'(' + s.columns.join(u',') +
                                        QStringLiteral(") VALUES (") + marks.join(u',') + u')');
                for (const QVariantList& r : s.rows) {
                    QVariantList binds;
                    for (const QVariant& v : r) binds << bindable(v);
                    c.execPrepared(q, binds);
                    ++bareRows;
                }
            }
            tx.commit();
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (bareWrites < 0 || ms < bareWrites) bareWrites = ms;
        }
        bench::printFigure(name, QStringLiteral("  bare: the same %1 rows deleted and inserted one by one").arg(bareRows),
                           bareWrites, QStringLiteral("ms"));
        bench::printRatio(name, QStringLiteral("save's writes / bare inserts"), writes / bareWrites);
        bench::printRatio(name, QStringLiteral("whole save / bare inserts"), save / bareWrites);
        // A refused save misses the targets however quick it was; the limits apply to SQLite
        // alone.
        if (b == Backend::SQLite)
            bench::printTargets(name, QStringLiteral("open < 200 ms, save < 500 ms"), ok && open < 200 && save < 500);
        f.document()->setModified(false);
    }
    // An empty function takes the filler out again.
    setTermsGridFiller({});
    return bench::exitStatus();
}
