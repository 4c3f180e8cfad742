#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// Which dialog New and Edit of a master list open, with what: one row per
// list name (compared exactly, case included, first match from the top);
// the last row, with an empty name, stands for every other list.
namespace ovik::masters {

// A setting applied after loading, beside the caption.
struct DispatchSetting {
    QString name;                 // MasterDialog argument: txtType, txtAccountNameEnabled, txtMSTName
    bool onNew = false;
    bool onEdit = false;
    bool beforeCaption = false;   // applied before the caption, else after it
    QVariant value;               // a fixed value, unless read is given
    // The value read from the record being opened (edit).
    QVariant (*read)(const DbConn& conn, qint64 id) = nullptr;
};

struct DispatchRow {
    QString lstName;              // "" : any other list
    QString key;                  // the dialog's window key
    bool listOnNew = true;        // strTabName given on New
    bool listOnEdit = true;       // strTabName given on Edit
    QString captionNew;           // "%1" stands for the list name
    QString captionEdit;
    QList<DispatchSetting> settings;
};

// Every row, in the order they are tried.
const QList<DispatchRow>& dispatchTable();
// The row for the list: the first whose name equals it exactly, else the
// last one.
const DispatchRow& dispatchFor(const QString& lstName);

// The arguments that open the row's dialog for the record (MasterDialog.h):
// members, caption, settings and their order. Edit reads what the
// settings read from the record.
QVariantMap dialogArgs(const DbConn& conn, const DispatchRow& row, const QString& lstName, qint64 id, bool flgAdd);

// What a list adds to Delete, beside the reference check and the record's
// own row(s): a check of its own and the dependent rows it takes along. Both
// run in the delete's transaction; check returns the refusal's message
// ("" allows), deleteRows raises on failure, which undoes the whole delete.
struct DeleteExtras {
    std::function<QString(const DbConn& conn, qint64 id)> check;
    std::function<void(const DbConn& conn, qint64 id)> deleteRows;
};
// Adds to what the list already has (each check and each deleteRows runs,
// in the order they were added).
void addDeleteExtras(const QString& lstName, DeleteExtras extras);
QList<DeleteExtras> deleteExtras(const QString& lstName);
void clearDeleteExtras();

}  // namespace ovik::masters
