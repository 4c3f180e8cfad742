// Analysis categories: the category dialog loading a "FIXED" category of
// 1,000 values over 1,000,000 document values, and a document's values
// dialog loading and saving 20 categories, each beside its bare queries.
#include "AnCats.h"
#include "BenchHarness.h"
#include "DocAnalysis.h"
#include "ItemGrid.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "dlgAnCat.h"
#include "dlgFlyAnCat.h"

#include <QApplication>
#include <QSqlQuery>

using namespace ovik;
using namespace ovik::masters;

namespace {

const int kValues = bench::size(1000, 100);
const int kDocValues = bench::size(1000000, 5000);
// Spread over four value types, five categories of each.
constexpr int kDocCategories = 20;
// Must stay below 1001, where the numbers of the bulk documents begin, so that this document holds
// just the values given to it one by one.
constexpr qint64 kDoc = 5;
const int kRuns = bench::size(20, 2);

// The opening of a statement that reads n(i) for i = 1 to to. The first row comes before the test,
// so a count below 1 still yields one row.
QString series(int to)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(to);
}

// Category 1 "FIXED" with its values; every document a value of it, a
// third of them of no value of the category; 20 categories of mixed types
// for "II", the probe document holding a value of each.
void setUp(const DbConn& c)
{
    YearSchema::apply(c);
    // One transaction for the whole fill, so that the single INSERTs of the loop don't each
    // commit. Without the commit() at the end, the scope would roll everything back.
    TransactionScope tx(c);
    // Its type list ';QI;' leaves out II, so this category stays out of the 20 that the document's
    // dialog has to list.
    c.exec(QStringLiteral("INSERT INTO AnCatMst (AnCatID, AnCatName, AnCatSrNo, AnCatLevel, AnCatValueType, AnCatAskAt, "
                          "AnCatMandetoy, AnCatTXNType) VALUES (1, 'Colour', 1, 'HEADER', 'FIXED', 'START', 0, ';QI;')"));
    c.exec(series(kValues) + QStringLiteral("INSERT INTO AnCatVals (ValueID, AnCatID, ValueName, ValueSrNo) "
                                            "SELECT i, 1, 'Value ' || CAST(i AS VARCHAR(10)), i FROM n"));
    // Value numbers run 1 to 1500 whatever the size: i = 1499 gives 1500, i = 1500 gives 1 again.
    // At full size 1 to 1000 are values of the category, each of them in use, and 1001 to 1500 are
    // not.
    c.exec(series(kDocValues) + QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel) "
                                               "SELECT i + 1000, 1, (i % 1500) + 1, NULL, 'DOC HEADER' FROM n"));
    const QStringList types{QStringLiteral("FIXED"), QStringLiteral("ANY"), QStringLiteral("CUSTOMER PRICE CATEGORY"),
                            QStringLiteral("TAX GROUPS")};
    c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail')"));
    c.exec(QStringLiteral("INSERT INTO Groups (TabSrNo, GroupName, MSTName) VALUES (900001, 'VAT', 'Charges')"));
    for (int k = 0; k < kDocCategories; ++k) {
        // Serves as both the category's number and its place in the order, 100 to 119, clear of
        // category 1. For k = 6 it is 106, of type CUSTOMER PRICE CATEGORY.
        const qint64 id = 100 + k;
        const QString type = types[k % types.size()];
        c.exec(QStringLiteral("INSERT INTO AnCatMst (AnCatID, AnCatName, AnCatSrNo, AnCatLevel, AnCatValueType, AnCatAskAt, "
                              "AnCatMandetoy, AnCatTXNType) VALUES (?, ?, ?, 'HEADER', ?, 'START', 0, ';QI;II;')"),
               {id, QStringLiteral("Category %1").arg(k), id, type});
        // Both start as NULLs that carry their column's kind of type, and the branches below set
        // exactly one: Value for ANY, ValueID for the others.
        QVariant valueId = QVariant(QMetaType::fromType<int>());
        QVariant value = QVariant(QMetaType::fromType<QString>());
        if (type == u"FIXED") {
            // Numbered from 10000, clear of the 1 to 1500 used by the bulk rows.
            c.exec(QStringLiteral("INSERT INTO AnCatVals (ValueID, AnCatID, ValueName, ValueSrNo) VALUES (?, ?, 'Own', 1)"),
                   {10000 + k, id});
            valueId = 10000 + k;
        } else if (type == u"ANY") {
            value = QStringLiteral("typed");
        } else {
            // Points at the rows put into Groups and PrcCats above, which must therefore exist
            // under these numbers.
            valueId = type == u"TAX GROUPS" ? 900001 : 1;
        }
        c.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel) VALUES (?, ?, ?, ?, 'DOC HEADER')"),
               {kDoc, id, valueId, value});
    }
    tx.commit();
    if (c.backend() == Backend::PostgreSQL)
        for (const char* t : {"AnCatMst", "AnCatVals", "AnCatsDoc", "PrcCats", "Groups"}) c.exec(QStringLiteral("ANALYZE ") + QLatin1String(t));
}

// Takes the quickest of kRuns separate runs, which keeps a one-off delay out of the figure. With
// no runs it would return 1e9.
double best(const std::function<void()>& f)
{
    double b = 1e9;
    for (int r = 0; r < kRuns; ++r) b = std::min(b, bench::timeMs(f));
    return b;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Has to come before the QApplication, which picks its platform when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Analysis categories: %1 values over %2 document values; %3 categories of a document")
                           .arg(kValues)
                           .arg(kDocValues)
                           .arg(kDocCategories));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        setUp(c);

        // Each run makes, loads and destroys a dialog of its own. The members are set first
        // because Form_Load() takes no arguments and has to find them there.
        const double catDialogMs = best([&] {
            dlgAnCat d;
            d.strMSTSrNo = 1;
            d.flgAdd = false;
            d.Form_Load();
            // The grid has one row more than there are values. A wrong count ends the program, so
            // that a failed load can't be reported as a fast one.
            if (d.IG->Rows() != kValues + 1) qFatal("values not loaded");
        });
        // EXISTS can stop at the first document using a value, so the query needn't count all its
        // uses.
        const double catBareMs = best([&] {
            QSqlQuery v = c.exec(QStringLiteral("SELECT v.ValueID, v.ValueName, v.ValueSrNo, CASE WHEN EXISTS "
                                                "(SELECT 1 FROM AnCatsDoc d WHERE d.ValueID = v.ValueID) THEN 1 ELSE 0 END "
                                                "FROM AnCatVals v WHERE v.AnCatID = 1 ORDER BY v.ValueSrNo"));
            while (v.next()) {}
        });

        const double flyLoadMs = best([&] {
            dlgFlyAnCat d;
            d.lnMSTID = kDoc;
            d.strTXNType = QStringLiteral("II");
            d.Form_Load();
            if (d.IG->Rows() != kDocCategories) qFatal("categories not listed");
        });
        // Covers the load as well as the Save, as the dialog must be filled before it can save.
        // Nothing is edited in between.
        const double flySaveMs = best([&] {
            dlgFlyAnCat d;
            d.lnMSTID = kDoc;
            d.strTXNType = QStringLiteral("II");
            d.Form_Load();
            d.cmdSave_Click();
        });
        const double flyBareMs = best([&] {
            // The semicolons around II make it match as a whole entry: ';QI;II;' is found, ';QI;'
            // is not.
            QSqlQuery q = c.exec(QStringLiteral("SELECT AnCatID, AnCatName, AnCatValueType FROM AnCatMst WHERE AnCatTXNType LIKE '%;II;%' ORDER BY AnCatSrNo"));
            QList<qint64> ids;
            while (q.next()) ids << q.value(0).toLongLong();
            QSqlQuery s = c.exec(QStringLiteral("SELECT AnCatID, ValueID, Value FROM AnCatsDoc WHERE DocID = ?"), {kDoc});
            while (s.next()) {}
            TransactionScope tx(c);
            // Sets ValueID to itself, so that rows are written while the data stays the same for
            // the next run. Prepared once and run for each of the 20 categories.
            QSqlQuery up = c.prepare(QStringLiteral("UPDATE AnCatsDoc SET ValueID = ValueID WHERE DocID = ? AND AnCatID = ?"));
            for (qint64 id : ids) c.execPrepared(up, {kDoc, id});
            // Inside the timed part, so the cost of committing counts.
            tx.commit();
        });

        const QString be = env.backendName();
        bench::printFigure(be, QStringLiteral("category dialog, %1 values (Form_Load)").arg(kValues), catDialogMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("bare: the values with their use, one query"), catBareMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("document values dialog, 20 categories (Form_Load)"), flyLoadMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("the same, load and Save"), flySaveMs, QStringLiteral("ms"));
        bench::printFigure(be, QStringLiteral("bare: the categories, the values, 20 UPDATEs"), flyBareMs, QStringLiteral("ms"));
        // Only the dialogs' own times are held to a limit; the bare figures are printed for
        // comparison.
        bench::printTargets(be, QStringLiteral("category dialog at most 100 ms, document values load and Save at most 50 ms"),
                            catDialogMs <= 100 && flySaveMs <= 50);
    }
    return bench::exitStatus();
}
