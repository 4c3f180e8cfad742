#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The reads and writes of the report parameters dialog: parameter
// definitions (RPTPRMs on the year), the placeholders of a designed
// report's statement and the dialog's entries (CHKLST on cnReports).
namespace ovik::reports {

struct ParamDef {
    qint32 ParamID = 0;
    QString ParamName, Caption, DataType, ParamType, QSource;
    bool MultiVals = false;
    bool IsRequired = false;
};

// The report's own definitions of one kind (MultiVals), by PrmSrNo.
QList<ParamDef> ownParams(const DbConn& conn, qint32 RptID, bool multiVals);
// The shared definition (RptID 0) of a placeholder's name, if any.
std::optional<ParamDef> sharedParam(const DbConn& conn, const QString& ParamName);
std::optional<ParamDef> paramById(const DbConn& conn, qint32 ParamID);
// The report's required parameters, by ParamName.
QList<ParamDef> requiredParams(const DbConn& conn, qint32 RptID);

// The parameter names of "<%" name "|" … "%>" placeholders, each once, at
// its first place. A "<%" without "|" before its "%>" (a master field of a
// sub-report) or without "%>" names no parameter.
QStringList placeholderNames(const QString& sql);

// The dialog's entries on cnReports.
void clearEntries(const DbConn& reportsConn, qint32 RptID);
bool hasEntry(const DbConn& reportsConn, qint32 RptID, const QString& ParamName);
// One General-grid value: the parameter's rows replaced by an "IG" row
// ("=") when the value is not empty.
struct GeneralValue {
    QString ParamName, DataType, ParamType, Value;
};
void storeGeneral(const DbConn& reportsConn, qint32 RptID, const QList<GeneralValue>& values);

}  // namespace ovik::reports
