#pragma once

#include "ReportIds.h"
#include "model/Report.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The designed reports the year template ships, described in code and
// written as the rows the designer's save stores for a designed report:
// the catalogue row (CFPath its own id), the catalogue's link, the query
// rows, the parameter rows and the layout rows of the capture. The rights
// follow from the catalogue: a new year grants its maker every report.
// The rows go into templates/rows/ through mkshippedreports; a test holds
// the shipped file to a fresh capture.
namespace ovik::reports::shipped {

// One row of RPTQryAR: a column of the statement, or only a part of its
// FROM, WHERE or ORDER BY (rank OrderBy: 1 first, negative descending).
struct QueryField {
    QString TableName, FLDName, FLDCaption;
    qint32 OrderBy = 0;
    QString FromTab = {}, Where1 = {}, Where2 = {}, Formula = {};
    QString FldGroup = {};
    bool IsVisible = true;
    qint32 FldID = 0;  // 0: the next after the row before
};

// One row of RPTPRMs. RptID 0: a definition shared by placeholder name,
// which the parameters dialog lays out for a designed report.
struct Parameter {
    qint32 ParamID = 0;
    qint32 RptID = 0;
    QString ParamName, Caption, DataType;
    qint32 PrmSrNo = 1;
    QString QSource = {};
    bool MultiVals = false;
    bool IsRequired = false;
    QString ParamType = QStringLiteral("P");
};

// A sub-report control of a layout (its name and section) and the report
// it shows.
struct Link {
    QString control, section;
    qint32 rptId = 0;
};

struct ShippedReport {
    qint32 RptID = 0;  // in the shipped block (FirstShippedId ...)
    QString RptName, RptCaption, Category;
    QString CallFrom = QStringLiteral("R");  // 'R' catalogue, 'D' print format, 'X' sub-report
    bool IsVisible = true;
    QString DefParam = {};
    QList<QueryField> query;
    QList<Parameter> parameters;  // the report's own rows
    std::function<std::unique_ptr<rk::Report>()> layout;
    QList<Link> links = {};
};

// The SQL statements of the shared parameter definitions, then of each
// report: RPTMST, RPTLinks (a catalogue report's "frmReports" link),
// RPTQryAR, RPTPRMs, and RPTFLDsAR with each object's RPTFLDPropsAR rows
// after it. One statement a line, values as literals; the same text for
// the same reports on every run. Raises on an id outside the shipped
// block, a duplicate id, a picture (no text form) or a link to no control.
QString rowsScript(const QString& heading, const QList<Parameter>& shared, const QList<ShippedReport>& reports);

// A value as a literal of a row file: NULL, a number, or a quoted text
// (apostrophes doubled). Raises on a line break.
QString sqlLiteral(const QVariant& v);

}  // namespace ovik::reports::shipped
