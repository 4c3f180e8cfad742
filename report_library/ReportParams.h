#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ovik::report_library {

// What the library keeps from its requests: the latest record selection
// and the values of the known parameter keys. One set per calling thread,
// empty at first; a request replaces only the keys it carries.
struct ReportParams {
    QString selection;
    QHash<QString, QString> values;

    QString value(const QString& key) const { return values.value(key); }
};

// This thread's kept values.
ReportParams& reportParams();

// The keys a parameter text may set (compared exactly).
const QStringList& knownParamKeys();

// Reads items "<%" key "|" value "%>;" into this thread's values, each
// value's escapes ("%7C" ..., LibraryParamText.h) turned back. A known key
// without "|", or an item empty once its markers are gone, raises error 9;
// the keys read before it stay.
void ReadParams(const QString& strParams);

// The report's query as a derived table, filtered by the kept selection
// (its braces removed, in the kept text too) and ordered. A selection
// holding ";" outside quoted text is refused, so no second statement runs.
QString WrapQuery(const QString& query, const QString& ordering);

}  // namespace ovik::report_library
