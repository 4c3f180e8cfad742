#pragma once

#include "Db.h"
#include "OvikError.h"
#include "SaveRefused.h"

#include <QString>

// What the master dialogs' saves share: a refusal the dialog shows in its
// own words, and the duplicate that a unique key caught after the check.
namespace ovik::masters {

// The refusal and the empty box live in data/ (SaveRefused.h), where the
// dialog base reaches them too.
using ovik::EmptyBox;
using ovik::Refuse;
using ovik::SaveRefused;

// Runs write (which holds its own transaction). When another user's save
// took the same name between the check and the write, the unique key
// refuses it: after the rollback, stillDuplicate() tells, and the refusal
// becomes the dialog's duplicate message.
template <typename W, typename D>
void refusingDuplicates(const DbConn& conn, W&& write, D&& stillDuplicate, const QString& text, const QString& box)
{
    try {
        write();
    } catch (const OvikException& e) {
        const bool clash = e.info().number == err::DuplicateKey || conn.dialect().isUniqueViolation(e.info());
        if (clash && stillDuplicate()) Refuse(text, QStringLiteral("Dulicate Entry."), box);
        throw;
    }
}

}  // namespace ovik::masters
