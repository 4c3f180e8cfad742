#pragma once

#include "Db.h"

#include <QString>
#include <functional>
#include <optional>

namespace ovik {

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
// none. NULL or empty caption and query take the defaults; paramValue is
// SQL put in place of every "$P$" of the query, as given (an empty one
// leaves "$P$"). strDefValue is startValue.
std::optional<FlyListRequest> pickListRequest(const DbConn& conn, const QString& formName, const QString& controlName,
                                              const QString& keySuffix, const QString& paramValue,
                                              const QString& defaultQuery, const QString& startValue,
                                              const QString& defaultCaption);

// The dependent fill of formName's LINKS row (fieldName, parentName): runs
// its query with "$P$" replaced by key and hands each named control of the
// list its column of the first row, in the list's order. Raises when a
// column is not in the result.
void fillValues(const DbConn& conn, const QString& formName, const QString& fieldName, const QString& parentName,
                const QString& key, const std::function<void(const QString& control, const QString& value)>& put);

}  // namespace ovik
