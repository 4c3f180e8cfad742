#pragma once

#include "TrellowExport.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QWidget;

namespace Trellow {

class frmPickList;

// The library's module: the one connection every query runs on, the two
// writers of the value table, the pick list and its result.
namespace modData {

// The name of an open QSqlDatabase connection of the host (cnData).
TRELLOW_EXPORT void SetConnection(const QString& connectionName);
TRELLOW_EXPORT QString Connection();

// Runs one statement on cnData, values bound in order to its "?"
// placeholders. Raises when the connection is not open or the statement
// is refused.
TRELLOW_EXPORT QSqlQuery Run(const QString& sql, const QVariantList& binds = {});

// Adds one row to TABVALs; an empty value adds nothing.
TRELLOW_EXPORT void AddTabVal(const QString& TabName, qint16 TABSrNo, const QString& FldName, const QString& LnNo,
                              const QString& FldValue, qint16 Version);
// Replaces the rows of one value of a record by one row.
TRELLOW_EXPORT void ReplaceTabVal(const QString& TabName, qint16 TABSrNo, const QString& FldName,
                                  const QString& LnNo, const QString& FldValue, qint16 Version);

// Lists strQuery in the pick-list window, modally. When a row was chosen
// the box (a QLineEdit or QPlainTextEdit) takes PickText as its text and
// PickKey as its "Tag" property, and the result is true; a cancelled list
// leaves the box as it was.
TRELLOW_EXPORT bool ShowPickList(const QString& strFormName, const QString& strCtlName, const QString& strQuery,
                                 const QString& strPKeyName, bool HidePKCol, const QString& strDefValue,
                                 qint16 intSelColNo, QWidget* box);
// What the last pick list left: the chosen row's key and display text
// (both empty after a cancelled list).
TRELLOW_EXPORT QVariant PickKey();
TRELLOW_EXPORT QString PickText();

// Answers the pick-list window in place of the user: called with the window
// loaded, instead of its modal show; it chooses a row or leaves it
// cancelled. An empty hook restores the window.
using PickListHook = std::function<void(frmPickList&)>;
TRELLOW_EXPORT void SetPickListHook(PickListHook hook);

// Shows the library's two messages (critical, OK only). An empty hook
// restores the message box.
using MessageHook = std::function<void(const QString& text, const QString& title)>;
TRELLOW_EXPORT void SetMessageHook(MessageHook hook);
TRELLOW_EXPORT void ShowMessage(const QString& text, const QString& title);

// Names that go into a statement's text (a view, a column): letters,
// digits and "_" only. Raises otherwise.
TRELLOW_EXPORT void RequirePlainName(const QString& name);

// Runs f in one transaction on cnData: committed when f returns, rolled
// back when it raises (the error goes on to the caller).
TRELLOW_EXPORT void InTransaction(const std::function<void()>& f);

// Internal: the pick list leaves its choice here.
void SetPickResult(const QVariant& key, const QString& text);

}  // namespace modData
}  // namespace Trellow
