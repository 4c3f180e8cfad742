#pragma once

#include "Db.h"
#include "PagedQuery.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// What the document browser reads and writes: the granted categories and
// types, the list of a type's documents with its columns and widths, what a
// new document clears, the delete of a document and what its print needs.
namespace ovik::documents {

// The table the document ids are reserved in.
inline const QString kDocHeaderTable = QStringLiteral("TAB_DOCHdr");

struct DocHead {
    QString sname;
    QString name;
    QVariant imageId;
};
struct DocTypeNode {
    qint32 docId = 0;
    QString sname;
    QString name;
    QString formType;
    QString txnType;
};
// The enabled categories holding an enabled type the user holds any right
// on in the module, by HeadSrNo; those types, by DocID.
QList<DocHead> GrantedHeads(const DbConn& conn, qint32 userId, qint32 modId);
QList<DocTypeNode> GrantedTypes(const DbConn& conn, qint32 userId, qint32 modId);

// A shown column of a type's list: caption (ColName when NULL), alignment
// code (0 left, 1 right, 2 centre; left when NULL), width in pixels (-1:
// the list's default) and the type tag of its cells.
struct DocListColumn {
    QString caption;
    int alignment = 0;
    int width = -1;
    QString tag;
};
QList<DocListColumn> DocumentListColumns(const DbConn& conn, const QString& DocSName);

// The documents of a type as its list definition shows them: the id, then
// the visible columns; ordered by visible column sortColumn (from 1) when
// given, then by id. Invalid when the type has no list definition.
masters::PagedQuery DocumentRows(const DbConn& conn, const QString& DocSName, int sortColumn = 0);
// The statement of those rows; empty when the type has no list definition.
QString DocumentRowsSql(const DbConn& conn, const QString& DocSName, int sortColumn = 0);
// The text of a cell by its column's tag: AMOUNT with amtScale decimals,
// DATE in the screen date picture, the rest as delivered; NULL is empty.
QString DocumentCellText(const QVariant& value, const QString& tag, int amtScale);

// A type's list as the browser shows it: its columns and its rows; rows is
// invalid when the type has no list definition.
struct DocumentList {
    QList<DocListColumn> columns;
    masters::PagedQuery rows;
};

// The lists a window has shown, by type and sort column: a definition is
// read and its statement built once, not on every click. The window clears
// it wherever it reads the list afresh (activation, List Properties); the
// definition is then read again, in one statement, and the statements kept
// while what they were built from is unchanged.
class DocumentListCache {
public:
    // Read at the first call; a type without a definition is read each
    // time, as it may have got one since.
    DocumentList list(const DbConn& conn, const QString& DocSName, int sortColumn = 0);
    // Stores the widths that differ from the ones kept for the type, which
    // then keeps them.
    void storeWidths(const DbConn& conn, const QString& DocSName, const QList<QPair<QString, int>>& widths);
    void clear();

private:
    struct Entry {
        QString definition;  // what its statements were built from
        QList<DocListColumn> columns;
        QHash<int, masters::PagedQuery> rows;  // by sort column
        bool current = true;  // false: its definition is read again first
    };
    QString connection_;
    QHash<QString, Entry> types_;
    // The statements read so far with their columns: a definition changed
    // back, or changed only in what the statement does not show, is not
    // probed again.
    QHash<QString, masters::PagedQuery> statements_;
};

// Stores shown widths (pixels) by caption in the type's list definition;
// a width of 0 or less and a caption the definition lacks are skipped.
void StoreDocumentListWidths(const DbConn& conn, const QString& DocSName, const QList<QPair<QString, int>>& widths);

// True when the year has the table (any letter case).
bool HasTable(const DbConn& conn, const QString& table);

// Removes what an abandoned document left under the id: its amount and
// quantity links and its analysis values, in one transaction. Rows that
// only name the id as LinkDocID stay.
void ClearLeftovers(const DbConn& conn, qint64 DocID);

// Whether a new or opened document of the type asks for its analysis
// values: the type's DocAnCatPrompt is 1 and there is a category at all.
struct AnCatPrompt {
    bool wanted = false;
    QString txnType;
};
AnCatPrompt AnCatPromptFor(const DbConn& conn, const QString& DocSName);

// Removes the document and every row that carries its id, in one
// transaction: its header, lines, extension row (TAB_ + formType), analysis
// values, links either way, postings, charges, terms and cheques. Tables
// the year lacks are skipped; formType must be a plain name. Raises, and
// removes nothing, on a failure.
void DeleteDocument(const DbConn& conn, qint64 DocID, const QString& formType);

// What printing a document of the type hands the printer.
struct DocumentPrintArgs {
    qint32 rptId = 0;
    QString selection;  // every "<P0>" replaced by the id
    QString caption;    // "Document Viewer - " + the type's name
};
DocumentPrintArgs DocumentPrintRequest(const DbConn& conn, const QString& DocSName, qint32 DocID);

// The analysis-category prompt after a document is opened (the browser and
// the report catalogue): dlgFlyAnCat over the document when its type asks.
void PromptAnCats(const QString& DocSName, qint64 DocID);

// The number at the start of a list's id cell, 0 when it has none.
qint64 IdCellNumber(const QString& text);

}  // namespace ovik::documents
