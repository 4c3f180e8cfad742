// The master import of 10,000 customers into an empty year, then of the
// same file again as updates, against bare INSERTs of the same account and
// party rows: prepared, one transaction per customer as the import commits,
// and (for comparison) all in one transaction.
#include "BenchHarness.h"
#include "ImportFile.h"
#include "Paths.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "YearTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace ovik;
using namespace ovik::exchange;

namespace {

// Times the customer import on each available backend and sets it against hand-written INSERTs.
// customer() is the one source of row values, so the file from writeFile() and the rows from
// bareInserts() hold the same data. Each pass of main() builds a fresh year, notes its highest
// ledger id as base, runs the two bare variants with clearMasters() after each, and then imports
// the file twice. Nothing may be cleared between the two imports, because the second has to meet
// the customers the first one added.
const int kCustomers = bench::size(10000, 300);

// The values stand in the order of the INSERT in writeFile(), and bareInserts() picks them by
// index, so all three have to change together. For i = 1234 the code is C1234, the telephone
// 9800001234, the credit limit 234.50 and the credit days 64. The apostrophe in the name breaks
// SQL text that takes it in unescaped instead of binding it.
QVariantList customer(int i)
{
    return {QStringLiteral("C%1").arg(i), QStringLiteral("Customer's %1").arg(i), QStringLiteral("Contact %1").arg(i),
            QStringLiteral("%1, Main Road").arg(i), QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0')),
            QStringLiteral("c%1@example.com").arg(i), QStringLiteral("%1.50").arg(i % 1000), i % 90, QStringLiteral("ACTIVE")};
}

void writeFile(const QString& path)
{
    // An earlier run's file would still hold its Customers table, and CREATE TABLE would then
    // fail.
    QFile::remove(path);
    Paths::makeFolder(QFileInfo(path).absolutePath());
    ScopedConnection f(ConnectionSpec::sqliteFile(path));
    // With a rollback journal no WAL file is left beside the database. SQLite can't change into or
    // out of WAL inside a transaction, so this comes before the TransactionScope.
    f->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    f->exec(QStringLiteral("CREATE TABLE Customers (") + ImportColumns(ImportTable::Customers).join(QStringLiteral(", ")) + u')');
    TransactionScope tx(f.conn());
    QSqlQuery q = f->prepare(QStringLiteral("INSERT INTO Customers (Code, Name, ContactPerson, BillingAddress, Telephone, Email, "
                                            "CreditLimitRs, CreditDays, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kCustomers; ++i) f->execPrepared(q, customer(i));
    tx.commit();
}

// The customers and their accounts; the year's own ledgers (ids up to
// base) stay.
void clearMasters(const DbConn& c, qint64 base)
{
    // Parties go first because their AccID points at the accounts deleted next.
    c.exec(QStringLiteral("DELETE FROM TAB_Parties"));
    c.exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE TabSrNo > ?"), {base});
}

// The two rows of each customer, as plain prepared INSERTs.
void bareInserts(const DbConn& c, bool transactionPerCustomer, qint64 base)
{
    QSqlQuery acc = c.prepare(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, "
                                             "Status) VALUES (?, '', ?, 'Asset', 'Customer', 'N', 'ACTIVE')"));
    QSqlQuery party = c.prepare(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyCode, Name, PartyType, PartyGroup, PrcCatID, "
                                               "ConPerson, BAddress, TelNo, Email, CreditLimit, CreditDays, Status, AccID, LedgerAcc) "
                                               "VALUES (?, ?, ?, 'C', '', 0, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"));
    // Account ids continue after the year's ledgers while party ids start at 1, and AccID ties the
    // two: with base = 40, customer 3 gets account 43 and party 3 with AccID 43.
    auto write = [&](int i) {
        const QVariantList v = customer(i);
        c.execPrepared(acc, {base + i, v[1]});
        c.execPrepared(party, {i, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], base + i});
    };
    if (transactionPerCustomer) {
        for (int i = 1; i <= kCustomers; ++i) {
            TransactionScope tx(c);
            write(i);
            tx.commit();
        }
        return;
    }
    TransactionScope tx(c);
    for (int i = 1; i <= kCustomers; ++i) write(i);
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Import of %1 customers, added and then updated, against bare INSERTs").arg(kCustomers));
    int rc = 0;
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        YearSchema::apply(c);
        c.executeBatch(YearTemplate::rowsScript());
        // The accounts after the new year's ledgers.
        const qint64 base = c.scalar(QStringLiteral("SELECT MAX(TabSrNo) FROM TAB_AccMst")).toLongLong();
        const QString path = ImportFilePath();
        writeFile(path);

        const double barePerRow = bench::timeMs([&] { bareInserts(c, true, base); });
        clearMasters(c, base);
        const double bareOne = bench::timeMs([&] { bareInserts(c, false, base); });
        clearMasters(c, base);

        ImportCounts added, updated;
        auto run = [&](ImportCounts& counts) {
            // The file is opened inside the timed call, so the import figures include the cost of
            // opening it.
            ImportConnection file(path);
            ImportRows(file.conn(), ImportTable::Customers, c, QStringLiteral("Bench"), counts);
        };
        const double add = bench::timeMs([&] { run(added); });
        const double update = bench::timeMs([&] { run(updated); });
        // Each customer has to count as added the first time and as updated the second, or the
        // timings cover a different amount of work. The figures are still printed, and rc stays 1
        // whatever later backends do.
        if (added.added != kCustomers || updated.updated != kCustomers) {
            rc = 1;
            std::fprintf(stderr, "unexpected outcome: %lld added, %lld updated, %lld + %lld failed\n", added.added, updated.updated,
                         added.failed, updated.failed);
        }

        const QString n = env.backendName();
        bench::printFigure(n, QStringLiteral("bare INSERTs, a transaction per customer"), barePerRow, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("bare INSERTs, one transaction"), bareOne, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("import into an empty year"), add, QStringLiteral("ms"));
        bench::printFigure(n, QStringLiteral("import again, as updates"), update, QStringLiteral("ms"));
        bench::printRatio(n, QStringLiteral("added / bare, a transaction per customer"), add / barePerRow);
        bench::printRatio(n, QStringLiteral("updated / bare, a transaction per customer"), update / barePerRow);
        bench::printRatio(n, QStringLiteral("added / bare, one transaction"), add / bareOne);
        bench::printRatio(n, QStringLiteral("updated / bare, one transaction"), update / bareOne);
    }
    return rc;
}
