#pragma once

#include "Db.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// The one road of every statement taken from stored report data: designed
// and sub-report queries, text-template sources, quick-look pages, the
// parameter dialog's value lists, graph sources and the compiled reports'
// queries. Nothing else runs on the report companion.
namespace ovik {

// Runs sql on the report companion of conn (reportCompanion) and hands back
// its rows:
// - one statement only: a text holding a second (a ";" not at its end, as
//   the backend reads quotes and comments) is refused before it reaches the
//   server, the refusal naming `report`;
// - on PostgreSQL inside BEGIN READ ONLY ... ROLLBACK with SET LOCAL
//   statement_timeout of the report limit, so nothing it calls can write,
//   and whatever setting it changes (set_config, the session's limit or
//   read-only default) is undone before the next statement. The rows are
//   read whole first; the transaction is gone when this returns.
// - on SQLite on the companion as it is (read-only, its statements timed).
// A statement stopped by the limit raises "The report ... took longer
// than ..."; other failures raise the database's own error.
QSqlQuery reportQuery(const DbConn& conn, const QString& sql, const QString& report, const QVariantList& binds = {});

// Whether the text is at most one statement as the backend reads it: a
// ";" outside its literals, quoted names and comments may only end it.
bool isOneStatement(const QString& sql, Backend backend);

}  // namespace ovik
