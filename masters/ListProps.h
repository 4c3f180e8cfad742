#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How one list window is shown: its columns' headings, widths, alignment
// and visibility, its sort keys, its selection criteria and record limit,
// and the order of its columns. Each page is read from and written to the
// list's AutoLists and AutoListPrp rows; rows are written by their key
// (lstName, ColName) and each page's write is one transaction.
namespace ovik::masters {

// The message a user without the company right "Modify" gets; "" with it.
QString ListRightRefusal(const QString& compGrant);

// Algorithm of every number the pages read: the leading decimal number of
// the text, 0 when there is none; a whole number rounds half to even.
Decimal LeadingNumber(const QString& text);
int WholeNumber(const QString& text);
// As a number stands in a condition: "-12.5", "20".
QString NumberText(const QString& text);

// Why a page was not written: the message (and its title), the row to show.
struct StoreRefusal {
    QString text;
    QString title;
    int row = -1;
};

// Field Properties: the columns with ColNo above 0, by ColNo, then caption.
struct FieldPropRow {
    QString colName;
    QString caption;  // as loaded
    bool visible = false;
    QString heading;
    QString width;
    QString alignment;  // "0" left, "1" right, "2" centre
};
QList<FieldPropRow> ReadFieldProps(const DbConn& conn, const QString& lstName);
std::optional<StoreRefusal> StoreFieldProps(const DbConn& conn, const QString& lstName, const QList<FieldPropRow>& rows,
                                            const QString& compGrant);

// List Sort Order: the visible columns, unsorted ones and the sort keys in
// their priority.
struct SortEntry {
    QString colName;
    QString caption;
    bool descending = false;
    QString text() const;  // the caption and "(A)" or "(D)"
};
struct SortPage {
    QList<SortEntry> unsorted;
    QList<SortEntry> order;
};
SortPage ReadSortOrder(const DbConn& conn, const QString& lstName);
// Clears every sort place of the list, hidden columns too, then numbers
// the keys; a page without entries writes nothing.
std::optional<StoreRefusal> StoreSortOrder(const DbConn& conn, const QString& lstName, const SortPage& page,
                                           const QString& compGrant);

// Selection Criteria: the columns with a FIELDS row, by caption, each with
// its stored condition; the record limit of the AutoListPrp row.
struct CriteriaRow {
    QString colName;
    int fldId = 0;
    QString caption;    // the field's fldCaption
    QString type;       // the field's fldType
    QString condition;  // as WhereClause2 holds it
};
enum class Direction { None, First, Last };
struct CriteriaPage {
    QList<CriteriaRow> rows;
    bool hasLimit = false;  // the list has its AutoListPrp row
    Direction direction = Direction::None;
    int count = 0;
};
CriteriaPage ReadCriteria(const DbConn& conn, const QString& lstName);
// The limit as stored: n for "First", -n for "Last", 0 for neither.
int RecordLimit(Direction direction, const QString& count);
// A page without rows writes nothing, the limit included.
std::optional<StoreRefusal> StoreCriteria(const DbConn& conn, const QString& lstName, const QList<CriteriaRow>& rows,
                                          Direction direction, const QString& count, const QString& compGrant);

// The criteria in the order the drop-down offers them.
enum class Criterion { AnyValue, EqualTo, NotEqualTo, LessThan, LessOrEqual, GreaterThan, GreaterOrEqual, Between, NotBetween };
QStringList CriterionNames();

// What choosing a criterion does to the value boxes for a field type.
struct CriterionRule {
    bool changes = true;  // false: the boxes stay as they are
    bool refused = false; // "This condition is not for TEXT type fields."; falls back to "any Value"
    bool secondValue = false;
};
CriterionRule RuleFor(const QString& type, Criterion c);
inline const QString kTextOnlyMessage = QStringLiteral("This condition is not for TEXT type fields.");

// Builds the stored condition from the criterion and the typed values; a
// text or date value is quoted, a date as an ISO date literal, anything
// else is the number read from it. Empty refusal: built.
struct BuiltCondition {
    QString condition;
    QString refusal;
};
BuiltCondition BuildCondition(Criterion c, const QString& type, const QString& value1, const QString& value2);

// A stored condition taken apart: the criterion (none when it cannot be
// read) and the values as the boxes show them (dates dd-MMM-yyyy).
struct ParsedCondition {
    std::optional<Criterion> criterion;
    QString value1;
    QString value2;
};
ParsedCondition ParseCondition(const QString& condition, const QString& type);
// The condition as the page lists it: apostrophes doubled, dates dd-MMM-yyyy.
QString ShownCondition(const QString& condition, const QString& type);

// Column Position: the columns with ColNo above 0, by ColNo.
struct ColumnEntry {
    QString colName;
    QString caption;
};
QList<ColumnEntry> ReadColumnPositions(const DbConn& conn, const QString& lstName);
std::optional<StoreRefusal> StoreColumnPositions(const DbConn& conn, const QString& lstName,
                                                 const QList<ColumnEntry>& order, const QString& compGrant);

}  // namespace ovik::masters
