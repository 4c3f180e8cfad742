/*
 * Reads the SQL scripts of the year schema from the program's embedded resources and runs them on
 * a connection inside one transaction, so a failing script leaves no part of the schema behind.
 */
#include "YearSchema.h"

#include "DbAdmin.h"
#include "OvikError.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>

namespace ovik::YearSchema {

QList<QPair<QString, QString>> scripts()
{
    QList<QPair<QString, QString>> out;
    const QDir dir(QStringLiteral(":/ovik/templates/schema"));
    // File name order is the order of execution and of hashing for the version stamps, so a rename
    // that reorders scripts changes both.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            Raise(err::FileError, AppTitle, QStringLiteral("The year schema \"%1\" cannot be read.").arg(name));
        out.append({name, QString::fromUtf8(f.readAll())});
    }
    return out;
}

void apply(const DbConn& conn)
{
    TransactionScope tx(conn);
    for (const auto& s : scripts()) DbAdmin::executeDdl(conn, s.second);
    tx.commit();
}

}  // namespace ovik::YearSchema
