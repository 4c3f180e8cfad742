#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Facts about the open year for the statistics: its details, its
// information rows, the records of each master and the documents of each
// type. Everything here only reads.
namespace ovik::companies {

// The year's COMP row; a NULL column is nullopt (its box keeps its text).
struct YearFacts {
    std::optional<QString> name, sName, fyFrom, fyTo, address, telNo, email, web, templateName;
};
// nullopt when the year has no COMP row.
std::optional<YearFacts> ReadYearFacts(const DbConn& company);

// The info rows titled exactly "Update Version" and "Backed Up On"; the
// last of a title wins.
struct InfoFacts {
    std::optional<QString> updateVersion, backedUpOn;
};
InfoFacts ReadInfoFacts(const DbConn& company);

// The year's enabled modules.
int EnabledModules(const DbConn& company);
// The users who may open the year.
int YearUsers(const DbConn& sys, qint32 fyid);

// Every master list's caption, by caption.
QStringList MasterCaptions(const DbConn& company);

// The counts of one master list: its rows whose category is set, those
// with a category and those with an empty one. A master without a
// category field has no categories: total is its rows, the others nullopt.
struct MasterCounts {
    qint64 total = 0;
    std::optional<qint64> grouped, ungrouped;
};
// Raises when the list has no table, or its table is not there.
MasterCounts CountMaster(const DbConn& company, const QString& caption);

struct DocTypeCount {
    QString docName;
    QString docSName;
    qint64 entries = 0;
};
// One row per document type; 0 for all while the year has no document headers.
QList<DocTypeCount> DocumentCounts(const DbConn& company);
qint64 DocumentCount(const DbConn& company, const QString& docSName);

}  // namespace ovik::companies
