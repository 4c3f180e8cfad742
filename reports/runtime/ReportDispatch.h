#pragma once

#include "engine/ReportRun.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The rules of the report dispatch, without a window or a database: where
// a catalogue row's report comes from, which road a report takes by type
// and destination, the edit of a designed report's statement, the names
// and the parameter text of the compiled report library, the placeholder
// values of a run, and what stays of the report files of another
// reporting program.
namespace ovik::reports::dispatch {

// Report types and destinations as the catalogue stores them.
enum ReportType : qint32 { FineReport = 0, OnScreenReport = 1, TextReport = 2, GraphReport = 3 };
enum Destination : qint32 { NoDestination = 0, Preview = 1, Printer = 2, ToFile = 3 };

// The type-0 source of a catalogue row: CFPath NULL gives ""; the row's
// own id gives the id when the report has layout rows, else ""; a path
// opening with "\" lies under the program folder; anything else as stored.
QString fineSource(const QVariant& CFPath, qint32 RptID, bool hasLayout);
// TFPath: NULL gives "", "\" the program folder, else as stored.
QString textSource(const QVariant& TFPath);
// A text's leading whole number (blanks before it skipped); 0 when it opens
// with no digit.
qint64 leadingNumber(const QString& text);

// Where a report goes.
enum class Road {
    Nothing,
    DesignedBuild,    // built, neither shown nor printed
    DesignedShow,     // a new viewer window
    DesignedPrint,    // run and printed without a dialog
    DesignedFile,     // run and written to a file the user names
    Compiled,         // the library's report in a new viewer window, for any destination but a file
    CompiledFile,     // the library's report written to a file the user names
    ForeignFile,      // a report file of another reporting program: refused
    TextValuesOnly,   // the text viewer's values set, nothing made
    TextMakeShow,
    TextMakePrint,    // made, printed and the viewer closed
    TextUnload,       // the viewer closed, nothing made
    Graph,            // the modal graph viewer
};
Road roadFor(qint32 RptType, qint32 Destination, qint32 RptID, const QString& Source);
bool isDesignedSource(qint32 RptID, const QString& Source);
bool isCompiledSource(qint32 RptID, const QString& Source);

// The source PrintOvikReport hands on without the dialog, by type: 0 the
// type-0 source, 1 the grid source, 2 the text template, 3 the graph
// source, any other type "".
QString sourceByType(qint32 RptType, const QString& fine, const QString& grid, const QString& text,
                     const QString& graph);

// The record selection as a statement takes it: every "<P0>" the report
// id, the braces of field references removed.
QString selectionCondition(const QString& RecordSelection, qint32 RptID);
// A designed report's statement with the selection put in: upper case
// outside quoted texts, bracketed and quoted names and comments; the
// selection joins the top-level WHERE ("WHERE " + selection + " AND " + the
// old condition; either side with a top-level OR in parentheses), else a
// WHERE goes before the first top-level GROUP BY, HAVING or ORDER BY, else
// at the end. Sub-queries, quoted texts and names are left as they are.
QString spliceSelection(const QString& sql, const QString& RecordSelection, qint32 RptID);

// The compiled report library: its name ("OvikRS" and the first three
// digits of the report id, the source's first nine characters) and class.
QString libraryName(const QString& Source);
QString libraryClassName(const QString& Source);

// What the library's parameter text tells of the company.
struct CompanyTexts {
    QString CompanyName, CompanySName, Address, TelNo, FAXNo, Email, Web, TANNo, CSTNo, SSTNo, ECCNo, PANNo;
};
// The thirteen items "<%" key "|" value "%>;" in their order, each value
// escaped (paramTextValue), so a "|", "%>" or "<%" in a company's text
// reads back whole; LoginDate "dd-MMM-yyyy" with English month names.
QString libraryParams(const CompanyTexts& company, const QDate& LoginDate);

// The parameter array a dispatch is given: for a designed report rows of a
// parameter name and its SQL literal (made by the parameters dialog), for a
// document print its ids alone, for a report file rows of name, value and
// type.
using ParamRows = QList<QStringList>;

// A run's placeholder values: "<%" name "|" … "%>" becomes the literal of
// the row of that name, unchanged; a row without a name or without a
// literal column gives nothing.
class ParamsResolver : public rk::PlaceholderResolver {
public:
    explicit ParamsResolver(ParamRows rows) : rows_(std::move(rows)) {}
    std::optional<QString> resolve(const QString& name, const QString& detail) override;

private:
    ParamRows rows_;
};
// Every parameter placeholder of the report's data controls, nested
// reports' included, replaced through the resolver; KitError naming the
// first parameter without a value. Master-field references stay.
void resolveReportPlaceholders(rk::Report& report, rk::PlaceholderResolver& resolver);
// A designed report made ready to run: its placeholders resolved, the
// selection put into the main query ("DataControl1" of "Detail"), and the
// bracketed names of every data control's query, the sub-reports' too,
// written as the backend reads them.
void prepareDesignedRun(rk::Report& report, rk::PlaceholderResolver& resolver, const QString& RecordSelection,
                        qint32 RptID);

// Report files of another reporting program: the refusal's text, and what
// stays of their preparation.
QString foreignFileRefusal(const QString& path);
// The file's formula and the given one: "(a) AND (b)" when both are there,
// the one that is, "" when neither.
QString combineFormulas(const QString& fromFile, const QString& given);
// A parameter row's value by its type: "DATE" a date, "TEXT" the text,
// "INT" a double; none for any other type. A value that does not convert
// raises "Type mismatch".
std::optional<QVariant> convertParameter(const QString& value, const QString& type);

}  // namespace ovik::reports::dispatch
