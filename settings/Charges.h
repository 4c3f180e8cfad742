#pragma once

#include "Db.h"
#include "Decimal.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ItemGridModel;

// Charge templates: the header (TAB_Charges, through the record store) and
// its rows (ChargeTmpls), the check of a row's formula and the filling of
// a document's charge grid.
namespace ovik::settings {

struct ChargeHeader {
    qint64 id = 0;
    QString name;
    std::optional<QString> status;  // as stored; none for NULL
    qint64 saleRoundOffAcc = 0;
    qint64 purRoundOffAcc = 0;
};

struct ChargeRow {
    qint64 tmplId = 0;
    int srNo = 0;
    QString name;
    QString caption;
    QString type;
    QString method;
    Decimal rate;
    QString roundTo;  // "U", "N", "D" or ""
    Decimal roundBy;
    QString formula;
    std::optional<QString> sRegCol;  // none: NULL, so documents do not round the row
    std::optional<QString> pRegCol;
    qint64 sAccId = 0;
    qint64 pAccId = 0;

    // Whether a document lets the user type the rate: not for the first
    // row, nor for the methods "FIXED" and "NONE".
    bool rateEditable() const;
};

struct ChargeTemplate {
    std::optional<ChargeHeader> header;
    QList<ChargeRow> rows;  // in RowSrNo order
};

std::optional<ChargeHeader> ReadChargeHeader(const DbConn& conn, qint64 id);
QList<ChargeRow> ReadChargeRows(const DbConn& conn, qint64 tmplId);
// The row at position srNo; none when the template has no row there.
std::optional<ChargeRow> ReadChargeRow(const DbConn& conn, qint64 tmplId, int srNo);
// What a document loads: the header and the rows, read once.
ChargeTemplate ReadChargeTemplate(const DbConn& conn, qint64 id);
int CountChargeRows(const DbConn& conn, qint64 tmplId);
// The name and id of an account; none when there is no such account.
std::optional<QString> AccountName(const DbConn& conn, qint64 id);

enum class ChargeSide { Sales, Purchase };

// Puts the rows into a document's charge grid for one side: headings
// "Charges", "%", "Amount"; per row the caption and the rate, the cells
// locked by the method (the first row both), the tags (the name;
// "type#formula"; "register column#letter(value)", none when that side's
// register column is NULL) and the side's account as row data. No rows
// leave the grid one empty row.
void FillChargeGrid(ItemGridModel& IC, const QList<ChargeRow>& rows, ChargeSide side);

// True when another template has the trimmed name.
bool IsDuplicateTemplate(const DbConn& conn, const QString& name, qint64 id);
// Writes the header's four fields at once in one transaction (the status
// as given, "ACTIVE" or "INACTIVE"). Refuses (SaveRefused) a name in use:
// "This Charge Template already exists."; an edit of a template that is
// gone raises "This record no longer exists.".
void SaveChargeHeader(const DbConn& conn, const ChargeHeader& h, bool add);
// A new template given up before its header was saved: the rows stored
// under its reserved id go, in one transaction (the next new template is
// given the same id). Nothing happens once the header exists.
void DiscardUnsavedTemplate(const DbConn& conn, qint64 id);

// Which item-grid column names a document type offers a "COLUMNTOTAL"
// row; until one is installed every name passes.
using ColumnNameCheck = std::function<bool(const DbConn& conn, const QString& columnName)>;
void setColumnNameCheck(ColumnNameCheck check);

// The reason a row's formula is refused at save, "" when it passes.
// others: the template's stored rows (this row's stored version among them
// is replaced by row).
QString CheckChargeFormula(const DbConn& conn, const ChargeRow& row, const QList<ChargeRow>& others);

// Which saved documents a row's save carries its new value into.
struct ChargeRewrites {
    bool sRegCol = false;
    bool pRegCol = false;
    bool sAcc = false;
    bool pAcc = false;
};

// Saves the row and the checked rewrites of earlier documents in one
// transaction: its formula checked first (refused with its reason, box
// "txtFormula"), a rewrite without its account or column refused, an edit
// of a row that is gone refused with "This record no longer exists.".
// Rewrites touch only the document tables the year has.
void SaveChargeRow(const DbConn& conn, const ChargeRow& row, bool add, const ChargeRewrites& rewrites);

}  // namespace ovik::settings
