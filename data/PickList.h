#pragma once

#include "Db.h"

#include <QString>
#include <QSqlQuery>
#include <functional>
#include <optional>
#include <variant>

namespace ovik {
class ListCondition;
}
namespace modData {
// The condition of an account pick list for a document's ledger-type codes
// ("B;C;" gives LedgerType='Bank' OR LedgerType='Cash').
ovik::ListCondition DocAccountCondition(const QString& CodeList);
// The code of a ledger-type name (letter case aside); another name comes
// back in upper case.
QString GetLedgerTypeCode(const QString& LedgerType);
// The ledger-type name of a code (as stored, letter case counts); another
// code stands for itself.
QString GetLedgerTypeName(const QString& Code);
// Whether an account of the ledger type may stand where a document's code
// list allows: asset, bank, cash, customer, customer-supplier, expense,
// income, liability, overdraft and supplier accounts only when their own
// code ends a piece of the list; any other type when the list names any.
bool IsValidDocAccount(const QString& LedgerType, const QString& CodeList);
}

namespace ovik {

// A condition that stands for "$P$" in a list query. Only data/ builds
// one (DocAccountCondition), so no caller's text becomes SQL this way.
class ListCondition {
public:
    const QString& sql() const { return sql_; }

private:
    explicit ListCondition(QString sql) : sql_(std::move(sql)) {}
    friend ListCondition modData::DocAccountCondition(const QString&);
    QString sql_;
};

// What stands for "$P$" in a list or fill query: a value (callers pass it
// raw; it goes in as a text literal, or escaped inside one), or a
// condition. An empty value is the empty text; an empty condition no
// restriction.
using ListParameter = std::variant<QString, ListCondition>;
QString withParameter(const QString& query, const ListParameter& parameter);

// Runs a list query: it passes the formula scanner (one statement, allowed
// calls), then runs on the read-only companion, or on conn itself while a
// transaction is open there (the list must see its uncommitted rows).
QSqlQuery runListQuery(const DbConn& conn, const QString& sql);

// What the pick-list window is told before it opens. Every opening starts
// from these initial values.
struct FlyListRequest {
    QString strFldName;       // the asking control; with strExtraFldName, the key of the remembered widths
    QString strExtraFldName;  // tells apart several lists of one control
    QString strDefValue;      // start text of the search box
    QString strFormName;      // the asking form
    QString strPKeyName;      // the key column as the caller knows it
    QString strCaptionList;   // column headings, ";"-separated
    QString strQuery;         // the rows listed; column 0 is the key
    bool HidePKCol = false;
    qint32 intSelColNo = 0;   // the column returned as the text, counted from 0
    QString strListCaption;   // the window title when not empty
};

// The pick-list window. pick() shows the list modally and leaves the chosen
// row in rs().FlyListKey / rs().FlyListText ("" for both when nothing was
// chosen).
class FlyListPicker {
public:
    virtual ~FlyListPicker() = default;
    virtual void pick(const FlyListRequest& request) = 0;
};

// Installs the window; returns the one installed before. With none, every
// list ends as if cancelled.
FlyListPicker* setFlyListPicker(FlyListPicker* picker);
FlyListPicker* flyListPicker();

// The request for the pick list that LINKS defines for the control
// controlName (+ the trimmed keySuffix) on formName; nullopt when there is
// none. NULL or empty caption and query take the defaults; parameter
// stands for every "$P$" of the query. The query has passed the scanner;
// the window runs it through runListQuery. strDefValue is startValue.
std::optional<FlyListRequest> pickListRequest(const DbConn& conn, const QString& formName, const QString& controlName,
                                              const QString& keySuffix, const ListParameter& parameter,
                                              const QString& defaultQuery, const QString& startValue,
                                              const QString& defaultCaption);

// The dependent fill of formName's LINKS row (fieldName, parentName): runs
// its query with "$P$" standing for the value key and hands each named control of the
// list its column of the first row, in the list's order. Raises when a
// column is not in the result.
void fillValues(const DbConn& conn, const QString& formName, const QString& fieldName, const QString& parentName,
                const QString& key, const std::function<void(const QString& control, const QString& value)>& put);

}  // namespace ovik
