/*
 * Runs the library's SQL on one named connection, writes the value table, and conducts the pick
 * list and messages. The connection name, the last pick result and the two hooks are state shared
 * by the whole module. SetConnection has to come before any query, since database looks the name
 * up afresh for each statement and raises when it is not open. Run and InTransaction use that same
 * connection, so statements run inside the callback belong to its transaction.
 */
#include "modData.h"

#include "TrellowError.h"
#include "frmPickList.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

namespace Trellow::modData {

namespace {

QString cnData;
QVariant pickKey;
QString pickText;
PickListHook pickHook;
MessageHook messageHook;

QSqlDatabase database()
{
    // The false keeps Qt from opening a closed connection by itself; opening it is left to the
    // host.
    QSqlDatabase db = cnData.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(cnData, false);
    if (!db.isValid() || !db.isOpen())
        Raise(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return db;
}

[[noreturn]] void refused(const QSqlError& e)
{
    const QString text = e.text().trimmed();
    Raise(err::Database, text.isEmpty() ? QStringLiteral("The database refused the statement.") : text,
          e.driverText().isEmpty() ? QStringLiteral("Trellow") : e.driverText());
}

}  // namespace

void SetConnection(const QString& connectionName)
{
    cnData = connectionName;
}

QString Connection()
{
    return cnData;
}

QSqlQuery Run(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(database());
    // Has to be set before the statement is executed. Callers can then read the rows once, from
    // first to last, with next.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) refused(q.lastError());
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec()) refused(q.lastError());
    return q;
}

void AddTabVal(const QString& TabName, qint16 TABSrNo, const QString& FldName, const QString& LnNo,
               const QString& FldValue, qint16 Version)
{
    if (FldValue.isEmpty()) return;
    Run(QStringLiteral("INSERT INTO TABVALs (TabName, TABSrNo, FldName, LnNo, FldValue, Version) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {TabName, int(TABSrNo), FldName, LnNo, FldValue, int(Version)});
}

// With an empty value the delete still runs and AddTabVal adds nothing, so the field ends up
// without a row. The two statements have no transaction of their own; save supplies one around
// them.
void ReplaceTabVal(const QString& TabName, qint16 TABSrNo, const QString& FldName, const QString& LnNo,
                   const QString& FldValue, qint16 Version)
{
    Run(QStringLiteral("DELETE FROM TABVALs WHERE TabName = ? AND FldName = ? AND TABSrNo = ?"),
        {TabName, FldName, int(TABSrNo)});
    AddTabVal(TabName, TABSrNo, FldName, LnNo, FldValue, Version);
}

bool ShowPickList(const QString& strFormName, const QString& strCtlName, const QString& strQuery,
                  const QString& strPKeyName, bool HidePKCol, const QString& strDefValue, qint16 intSelColNo,
                  QWidget* box)
{
    frmPickList w(box ? box->window() : nullptr);
    w.strCtlName = strCtlName;
    w.strDefValue = strDefValue;
    w.strFormName = strFormName;
    w.strPKeyName = strPKeyName;
    w.strQuery = strQuery;
    w.HidePKCol = HidePKCol;
    w.intSelColNo = intSelColNo;
    // Cleared before load, so that neither a cancelled list nor a failing query leaves the
    // previous choice behind.
    SetPickResult({}, {});
    w.load();
    if (pickHook) pickHook(w);
    else w.exec();
    if (!w.chosen()) return false;
    // Without a box the choice is still there to read through PickKey and PickText.
    if (box) {
        box->setProperty("Tag", pickKey.toString());
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(pickText);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setPlainText(pickText);
    }
    return true;
}

QVariant PickKey()
{
    return pickKey;
}

QString PickText()
{
    return pickText;
}

void SetPickResult(const QVariant& key, const QString& text)
{
    pickKey = key;
    pickText = text;
}

void SetPickListHook(PickListHook hook)
{
    pickHook = std::move(hook);
}

void SetMessageHook(MessageHook hook)
{
    messageHook = std::move(hook);
}

// The hook takes the text first and the title second; QMessageBox wants them the other way round.
void ShowMessage(const QString& text, const QString& title)
{
    if (messageHook) messageHook(text, title);
    else QMessageBox::critical(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

void RequirePlainName(const QString& name)
{
    // Compiled once, at the first call. The + demands at least one character, so an empty name
    // raises as well: "ITEM_01" passes, "ITEM-01" does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(name).hasMatch())
        Raise(err::BadArgument, QStringLiteral("\"%1\" is not a plain name (letters, digits and \"_\").").arg(name));
}

void InTransaction(const std::function<void()>& f)
{
    QSqlDatabase db = database();
    if (!db.transaction()) refused(db.lastError());
    try {
        // Whatever f throws, of any type, leads to a rollback and is then thrown on unchanged.
        f();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        // The commit error is copied first, because the rollback can replace the connection's last
        // error.
        const QSqlError e = db.lastError();
        db.rollback();
        refused(e);
    }
}

}  // namespace Trellow::modData
