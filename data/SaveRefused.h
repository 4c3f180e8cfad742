#pragma once

#include <QString>
#include <exception>
#include <utility>

// What a save's logic gives a dialog to show: a refusal the user can mend,
// and the first required box left empty. Header only; the dialogs and the
// logic below them share these shapes.
namespace ovik {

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

// The first empty required box: its object name and the message shown.
struct EmptyBox {
    QString box;
    QString message;
};

}  // namespace ovik
