#pragma once

#include "DbAdmin.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Financial years: the template entries of the year dialog, the overlap
// test, and the save that builds a new year database from a template or
// rewrites the details of an existing one.
namespace ovik::companies {

// A template entry as the year dialog lists it: " " (none), "File => name"
// or "Year => dd/mm/yyyy To dd/mm/yyyy … - id".
struct TemplateEntry {
    enum Kind { None, File, Year };
    Kind kind = None;
    QString fileName;  // without ".tmpl"
    qint32 yearId = 0;
};
TemplateEntry DecodeTemplateEntry(const QString& entry);
QString FileEntry(const QString& fileName);
QString YearEntry(const QDate& from, const QDate& to, qint32 fyid);
// The blank entry, one per ".tmpl" file of the Templates folder, one per
// year of the company (ids up to 999: the entry holds three digits).
// compName receives the company's name when a year names it.
QStringList TemplateEntries(const DbConn& sys, const QString& sName, QString* compName = nullptr);

// What the year dialog hands to the save.
struct YearDetails {
    QString sName;
    QString sCompName;
    QString sDBName;  // edit: as the year's details row stores it
    QDate fyStart;
    QDate fyEnd;
    QString address, telNo, email, web, cstNo, sstNo, vatNo, panNo, tanNo, eccNo;
    QString templateEntry;
    bool addCompany = false;  // a new company: its COMP row goes with the year's rows
};

// True when the range overlaps a year of the company: either end inside an
// existing year, an existing year inside the range, or a start after the end.
bool OverlapsExistingYear(const DbConn& sys, const QString& sName, const QDate& start, const QDate& end);

// The id of a new year: past the largest registered id and past every
// database "DB" + id the server holds. Raises above 32767.
qint32 NextYearId(const DbConn& sys, const DbAdmin& admin);

// Builds the new year's database from the template, writes its details
// and its users row, grants its creator every module and menu item, and
// registers it in the system database for the signed-in user. askDefault
// says whether the new year becomes the user's default one. Raises on
// failure, after taking back whatever it made.
qint32 CreateYear(const YearDetails& d, const std::function<bool()>& askDefault);
// Rewrites the company-details row of an existing year and its dates.
void EditYear(qint32 fyid, const YearDetails& d);
// The details stored in a year's database, for editing.
YearDetails ReadYearDetails(qint32 fyid);

// A TABS row as the replay reads it.
struct ScriptRow {
    QString name, qType, qry;
    QVariant scope;
};
// The rows of a TABS, in replay order: QType, then SrNo.
QList<ScriptRow> ReadScripts(const DbConn& holder);
// Runs each script in turn (rows without one are skipped); after a table's
// script, tableMade may fill it.
void ReplayScripts(const DbConn& to, const QList<ScriptRow>& rows,
                   const std::function<void(const ScriptRow&)>& tableMade = {});

// Where a year's database is: its COMPFY server, or the settings' one.
ServerSpec YearServer(const DbConn& sys, qint32 fyid);

}  // namespace ovik::companies
