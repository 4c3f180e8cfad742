#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The one reader of the metadata that describes masters, lists and pick
// lists: FIELDS, AutoForms, AutoListPrp, AutoLists, MSTMST and LINKS. Every
// reader raises on a database failure.
namespace ovik::catalogue {

// One FIELDS row. Texts of NULL columns are null strings.
struct FieldDef {
    int id = 0;
    QString tabName;  // the table without "TAB_"
    QString name;
    QString caption;
    bool required = false;
    bool multiLine = false;
    QString type;
    QVariant scale;   // as stored; NULL stays NULL
    QVariant length;  // as stored; NULL stays NULL
    bool pkey = false;
    QVariant rowHeight;
    QString mst;      // "FLD", or "FOR" for a formula
    QString formula;
};

// Every FIELDS row.
QList<FieldDef> allFields(const DbConn& conn);

// A field that refers to records of another table.
struct FieldRef {
    QString tabName;  // the referring table, without "TAB_"
    QString fldName;  // the referring column
};
// The fields whose FldFKTab names table (with its "TAB_" prefix), the names
// compared without regard to case.
QList<FieldRef> referringFields(const DbConn& conn, const QString& table);

// The fields of a field set (AutoForms.frmName = setName, IncludeString),
// in ColNo order.
QList<FieldDef> formFields(const DbConn& conn, const QString& setName, const QString& includeString);

// The table (without "TAB_") that holds the values of a field set: the
// first by name of its fields' tables; "" when the set has no field.
QString valueTable(const DbConn& conn, const QString& setName);

// The key fields (FldPKEY) of a field set that live in table, in ColNo order.
QList<FieldDef> keyFields(const DbConn& conn, const QString& setName, const QString& includeString,
                          const QString& table);

// A list window's AutoListPrp row.
struct ListDef {
    QString idField;  // the key expression, trimmed
    int maxCount = 0;
};
std::optional<ListDef> listDef(const DbConn& conn, const QString& listName);

// One AutoLists row of a list with its FIELDS row, when it has one.
struct ListColumnDef {
    QString colName;
    QString caption;
    bool visible = false;
    int orderBy = 0;
    QString where1;  // trimmed
    QString where2;  // trimmed
    int colNo = 0;
    int alignment = 0;  // 0 left, 1 right, 2 centre
    int width = 0;      // twips
    std::optional<FieldDef> field;
};
// The columns of a list in ColNo order (then by name).
QList<ListColumnDef> listColumns(const DbConn& conn, const QString& listName);

// The visible columns of a list as its window lays them out, in ColNo order.
struct ListLayoutColumn {
    QString colName;
    QString caption;
    int alignment = 0;  // 0 left, 1 right, 2 centre
    int width = 0;      // twips
};
QList<ListLayoutColumn> listLayout(const DbConn& conn, const QString& listName);

// The visible columns of a list with their values as stored (NULL stays
// NULL) and the type of their field (FIELDS.fldType, else AutoLists.colType;
// null when both are NULL), in ColNo order.
struct ListViewColumn {
    QString colName;
    QVariant caption;
    QVariant alignment;
    QVariant width;
    QString typeTag;
};
QList<ListViewColumn> listViewColumns(const DbConn& conn, const QString& listName);
// A list's definition in one read: its visible columns as listViewColumns
// gives them, and a text of all a list statement is built from (the
// AutoListPrp row, the AutoLists rows but for widths and alignments, their
// FIELDS rows), equal while that is unchanged; empty without an AutoListPrp
// row.
struct ListViewDefinition {
    QString source;
    QList<ListViewColumn> columns;
};
ListViewDefinition listViewDefinition(const DbConn& conn, const QString& listName);

// A master's MSTMST row.
struct MasterDef {
    QString lstName;
    QString tableName;  // without "TAB_"
    QString caption;
    QVariant index;     // MSTIndex as stored; NULL stays NULL
    bool visible = false;
    QString catField;   // the field that groups its records; "" for none
};
std::optional<MasterDef> masterDef(const DbConn& conn, const QString& lstName);
// The master whose caption is caption, compared as the database compares text.
std::optional<MasterDef> masterByCaption(const DbConn& conn, const QString& caption);
// Every MSTMST row, by caption, then MSTIndex.
QList<MasterDef> allMasters(const DbConn& conn);

// One LINKS row: a pick list (no parent) or its dependent fill (parent).
// The flags stay as stored; NULL means the column default.
struct LinkDef {
    QString listCaption;
    QString query;
    QString pkName;
    QVariant hidePk;
    QVariant selColNo;
    QString captionList;
    QString fldList;
    QString valList;
};
// The pick list of fldName on formName.
std::optional<LinkDef> pickListLink(const DbConn& conn, const QString& formName, const QString& fldName);
// The dependent fill of fldName on formName after parentName's choice.
std::optional<LinkDef> fillLink(const DbConn& conn, const QString& formName, const QString& fldName,
                                const QString& parentName);

// One COLProp row: column k of the line grid named docSName (a document
// type or a fixed grid name such as "SPPriority"). A NULL value reads as
// empty or 0; nullAt tells the first one, in the order the layout takes
// them (0 caption, 1 width, 2 name, 3 alignment, 4 type, 5 length,
// 6 decimals, 7 lock; the formula may be NULL), and nullColumn its name.
struct GridColumnDef {
    QString caption;
    int width = 0;  // twips
    QString name;
    int alignment = 0;
    QString dataType;
    QString dataLength;
    int precision = 0;
    QVariant formula;  // NULL: an entered column
    int lock = 0;
    int nullAt = -1;   // -1: every needed value is there
    QString nullColumn;
};
// Every column row of a grid, in ColSrNo order.
QList<GridColumnDef> colPropRows(const DbConn& conn, const QString& gridName);

}  // namespace ovik::catalogue
