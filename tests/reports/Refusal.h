#pragma once

// An insert the database itself refuses, for the tests of what a failure
// part-way leaves: a trigger on the company connection, per backend.
#include "Db.h"
#include "TestEnv.h"

namespace ovik::test {

inline void refuseWhen(const QString& table, const QString& sqliteWhen, const QString& pgWhen)
{
    if (test::backend() == Backend::SQLite) {
        cnCompany().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON %1 WHEN %2 "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(table, sqliteWhen));
    } else {
        cnCompany().exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE EXCEPTION "
                                        "'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                             .arg(pgWhen));
        cnCompany().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse()").arg(table));
    }
}

inline void dropRefusal(const QString& table)
{
    if (test::backend() == Backend::SQLite) {
        cnCompany().exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
    } else {
        cnCompany().exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse ON %1").arg(table));
        cnCompany().exec(QStringLiteral("DROP FUNCTION IF EXISTS refuse()"));
    }
}

}  // namespace ovik::test
