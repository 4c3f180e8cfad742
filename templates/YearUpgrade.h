#pragma once

#include "Db.h"
#include "SchemaUpgrade.h"

#include <QString>

// The schema upgrade of a year database made by an earlier build: the
// year template of this build is what the year is brought to.
namespace ovik::YearUpgrade {

// This build's year schema version. Raise it when a change to the year
// template must not be opened by an earlier build; every other change is
// found by the stamp, the fingerprint of the schema and catalogue sources.
inline constexpr int kVersion = 3;
schema::Version buildVersion();
// A year without a version row: 2 with the run heartbeat table, else 1.
int inferVersion(const DbConn& year);

// The year template as an upgrade compares with it: every table and view
// of the schema, and the catalogue rows (the template's rows without the
// starter set, which is the user's to change).
schema::Reference reference();

// The company log-in's look at a year before it reads it
// (modData::setYearOpening): one version read when the year is current;
// an older one is upgraded, a newer one refused. False: the year is not
// opened, and the user has been told why.
bool openingCheck(const DbConn& year, const QString& DBName);

}  // namespace ovik::YearUpgrade
