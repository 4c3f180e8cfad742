#pragma once

#include "Db.h"
#include "ShellLogic.h"

#include <QString>

// Deleting a financial year: its system rows, its company's row with its
// last year, and its database.
namespace ovik::companies {

enum class DeleteYearResult {
    Done,
    OpenHere,       // the year is open in this run
    OthersWorking,  // another connection is on the year's database
    DatabaseLeft,   // the rows went, the database could not be dropped
};

// The question asked before a year goes.
QString DeleteYearQuestion(const shell::YearEntry& year);
// The message of a refusal; empty for the other results.
QString DeleteYearRefusal(DeleteYearResult r);

// Deletes a year of the user's (a COMPUSRS row of userId names it). Refused
// while openDbName (the database open in this run, empty for none) is the
// year's, or while another connection is on it; nobody can come in from
// that check until the database is dropped. The year's COMPFY and COMPUSRS
// rows, and the company's COMP row with its last year, go in one
// transaction; a user whose default it was gets another of his years as
// the default, the company's latest first. Then the database is dropped;
// when that fails, dropFault receives why and Repair offers the database
// that no year names.
DeleteYearResult DeleteYear(const DbConn& sys, const shell::YearEntry& year, qint32 userId, const QString& openDbName,
                            QString* dropFault = nullptr);

}  // namespace ovik::companies
