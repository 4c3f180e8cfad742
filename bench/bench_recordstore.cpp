// Writing master records field by field through the record store, against
// one bare prepared INSERT per record, both inside one transaction.
#include "BenchHarness.h"
#include "RecordStore.h"
#include "Transaction.h"
#include "YearSchema.h"

#include <QCoreApplication>

using namespace ovik;

namespace {

// Times four ways of putting the same kRecords by kFields values into TAB_Bench, on each backend
// that starts. setUp runs once per backend and makes the table together with its FIELDS rows;
// fieldName, fieldType and value then give the writers identical columns and data. Each writer
// works in a transaction of its own and expects an empty table, since the record number is the
// primary key. main therefore clears the table before each pass, then prints the times and their
// ratios to the bare statements.
const int kRecords = bench::size(10000, 200);
constexpr int kFields = 20;

QString fieldName(int f) { return QStringLiteral("F%1").arg(f); }

// Half text, a quarter money, a quarter whole numbers.
QString fieldType(int f) { return f % 2 == 0 ? QStringLiteral("TEXT") : (f % 4 == 1 ? QStringLiteral("MONEY") : QStringLiteral("INT")); }

// Even fields are text, the others a number as text: record 3, field 1 gives "31". Numbers may
// repeat (record 1, field 11 and record 2, field 1 are both 21), which is harmless because only
// TabSrNo is a key.
QString value(int rec, int f)
{
    if (fieldType(f) == u"TEXT") return QStringLiteral("Value %1 of record %2").arg(f).arg(rec);
    return QString::number(rec * 10 + f);
}

void setUp(const DbConn& c)
{
    YearSchema::apply(c);
    QStringList cols{QStringLiteral("TabSrNo int NOT NULL")};
    for (int f = 1; f <= kFields; ++f) {
        const QString t = fieldType(f);
        // The column type and the FIELDS row come from the same t, so the catalogue and the real
        // table cannot disagree. F1 is money, F2 nvarchar(50), F3 int.
        cols << fieldName(f) + u' ' + (t == u"TEXT" ? QStringLiteral("nvarchar(50)") : t == u"MONEY" ? QStringLiteral("money") : QStringLiteral("int"));
        c.exec(QStringLiteral("INSERT INTO FIELDS (FldID, TabName, fldName, fldType) VALUES (?, 'Bench', ?, ?)"),
               {f, fieldName(f), t});
    }
    DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE TAB_Bench (") + cols.join(QStringLiteral(", ")) +
                               QStringLiteral(", CONSTRAINT PK_TAB_Bench PRIMARY KEY (TabSrNo))"));
}

void viaRecordStore(const DbConn& c)
{
    TransactionScope tx(c);
    // The last argument is true for F1 only, the first call for a record, so the fields of one
    // record must stay together and start at 1.
    for (int r = 1; r <= kRecords; ++r)
        for (int f = 1; f <= kFields; ++f) modData::AddFldVal(c, QStringLiteral("Bench"), r, fieldName(f), value(r, f), f == 1);
    tx.commit();
}

// The record-at-once path a whole-record save takes: one checked INSERT.
void viaSaveRecord(const DbConn& c)
{
    TransactionScope tx(c);
    QList<QPair<QString, QString>> fields;
    for (int r = 1; r <= kRecords; ++r) {
        fields.clear();
        for (int f = 1; f <= kFields; ++f) fields.append({fieldName(f), value(r, f)});
        modData::SaveRecord(c, QStringLiteral("Bench"), r, fields, true);
    }
    tx.commit();
}

void viaPrepared(const DbConn& c)
{
    TransactionScope tx(c);
    // Names and marks both start with the key and grow in step, so the nth mark belongs to the nth
    // column, 21 of each.
    QStringList names{QStringLiteral("TabSrNo")}, marks{QStringLiteral("?")};
    for (int f = 1; f <= kFields; ++f) {
        names << fieldName(f);
        marks << QStringLiteral("?");
    }
    QSqlQuery q = c.prepare(QStringLiteral("INSERT INTO TAB_Bench (") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')');
    QVariantList row;
    for (int r = 1; r <= kRecords; ++r) {
        // The values are bound by position: the key first, then F1 to F20, as in the column list.
        row.clear();
        row << r;
        for (int f = 1; f <= kFields; ++f) row << value(r, f);
        c.execPrepared(q, row);
    }
    tx.commit();
}

// What one field should cost: one prepared UPDATE.
void viaPreparedUpdates(const DbConn& c)
{
    TransactionScope tx(c);
    // A row holding only its key is accepted because the F columns are declared without NOT NULL.
    QSqlQuery ins = c.prepare(QStringLiteral("INSERT INTO TAB_Bench (TabSrNo) VALUES (?)"));
    // One statement per column, as a column name cannot be a bound parameter. Preparing them
    // happens inside the timed pass.
    QList<QSqlQuery> upd;
    for (int f = 1; f <= kFields; ++f)
        upd << c.prepare(QStringLiteral("UPDATE TAB_Bench SET ") + fieldName(f) + QStringLiteral("=? WHERE TabSrNo=?"));
    for (int r = 1; r <= kRecords; ++r) {
        c.execPrepared(ins, {r});
        // The list counts from 0 and the fields from 1; the value is bound before the key, as the
        // marks stand in the UPDATE.
        for (int f = 1; f <= kFields; ++f) c.execPrepared(upd[f - 1], {value(r, f), r});
    }
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bench::printHeader(QStringLiteral("Record store: %1 records of %2 fields in one transaction").arg(kRecords).arg(kFields));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        setUp(c);
        // Called inside each timed pass, so every figure includes deleting the rows left by the
        // pass before it.
        auto reset = [&] { c.exec(QStringLiteral("DELETE FROM TAB_Bench")); };
        const double store = bench::timeMs([&] { reset(); viaRecordStore(c); }, 2);
        const double record = bench::timeMs([&] { reset(); viaSaveRecord(c); }, 2);
        const double prepared = bench::timeMs([&] { reset(); viaPrepared(c); }, 2);
        const double updates = bench::timeMs([&] { reset(); viaPreparedUpdates(c); }, 2);
        // Milliseconds to microseconds per field: 400 ms over 10,000 records of 20 fields is 2 us.
        const double perField = store * 1000.0 / (kRecords * kFields);
        bench::printFigure(env.backendName(), QStringLiteral("AddFldVal, one call per field"), store, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("  per field"), perField, QStringLiteral("us"));
        bench::printFigure(env.backendName(), QStringLiteral("SaveRecord, one call per record"), record, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("bare prepared INSERT per record"), prepared, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("bare prepared UPDATE per field"), updates, QStringLiteral("ms"));
        bench::printRatio(env.backendName(), QStringLiteral("record store / bare INSERT"), store / prepared);
        bench::printRatio(env.backendName(), QStringLiteral("SaveRecord / bare INSERT"), record / prepared);
        bench::printRatio(env.backendName(), QStringLiteral("record store / bare UPDATE per field"), store / updates);
    }
    return 0;
}
