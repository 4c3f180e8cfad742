#pragma once

#include "Db.h"
#include "Settings.h"

#include <QString>
#include <functional>

namespace modData {

// The company log-in: points the data source "Ovik2" at the year's
// database, opens cnCompany through it, sets CurDBName and the "Comp" Tag,
// loads the company's options and details, and empties the lock table when
// record locking is off. Reports a failure and returns false; the state is
// then as before.
bool SetCompConnection(const QString& DBName, const QString& ServerName, ovik::Backend DBType);

// What a year's database goes through before the company log-in reads it
// (the schema upgrade, installed at start), on the connection about to
// become cnCompany. False: the year is not opened; the check has told why.
using YearOpening = std::function<bool(const ovik::DbConn& year, const QString& DBName)>;
void setYearOpening(YearOpening check);

// Reads the year's option rows into the run-time state over the defaults.
void LoadCompanyOptions(const ovik::DbConn& conn);
// Reads the company-details row of the year database.
void LoadCompanyDetails(const ovik::DbConn& conn);
// Closes cnCompany and clears what belongs to the open year.
void CloseCompConnection();

}  // namespace modData
