#pragma once

#include "Db.h"
#include "OvikError.h"

#include <QString>
#include <exception>

// What the master dialogs' saves share: a refusal the dialog shows in its
// own words, and the duplicate that a unique key caught after the check.
namespace ovik::masters {

// A save refused for a reason the user can mend: text and title of the
// critical message, and the box that gets the focus. Nothing was written.
struct SaveRefused : std::exception {
    QString text;
    QString title;
    QString box;  // object name; "" for none
    SaveRefused(QString t, QString ti, QString b) : text(std::move(t)), title(std::move(ti)), box(std::move(b)) {}
    const char* what() const noexcept override { return "save refused"; }
};

[[noreturn]] inline void Refuse(const QString& text, const QString& title, const QString& box = {})
{
    throw SaveRefused(text, title, box);
}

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
