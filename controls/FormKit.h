#pragma once

#include "Conversions.h"
#include "OvikError.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QCheckBox;
class QDateEdit;
class QDialog;
class QDialogButtonBox;
class QHeaderView;
class QLabel;
class QEvent;
class QLineEdit;
class QKeySequence;
class QListWidget;
class QObject;
class QPushButton;
class QWidget;

// What every form of the program builds alike: its widgets, its sizes,
// its dates and its event handlers' error handling.
namespace ovik {

// Layouts are given in twips; 15 twips make a pixel on a 96 dpi screen.
inline constexpr int kTwipsPerPixel = 15;
// To the nearest pixel.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
// A form's control put where its layout in twips says; the height of a
// one-line box unless given.
void placeTwips(QWidget* w, int x, int y, int width, int height = 315);
template <typename W>
W* place(W* w, int x, int y, int width, int height = 315)
{
    placeTwips(w, x, y, width, height);
    return w;
}
// A label of one line at a place in twips.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width);

// The width in pixels a column's heading needs: its text, the header's
// margins and, where the header shows a sort mark, room for it.
int captionWidth(const QHeaderView* header, int section);
// Every shown column of header at least as wide as its heading needs.
void fitColumnsToCaptions(QHeaderView* header);

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength = 0);
// Blanks at either end go when the box is left, or at every change.
void trimOnLeave(QLineEdit* e);
void trimOnChange(QLineEdit* e);
// A date box with its calendar.
QDateEdit* dateEdit(QWidget* parent, const QString& name, const QString& format = ScreenDateFormat);
QListWidget* listBox(QWidget* parent, const QString& name);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, bool autoDefault = true);
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption);
// "&OK" (the default) and "&Cancel", wired to the dialog's accept and reject.
QDialogButtonBox* okCancel(QDialog* d, QPushButton*& ok);

// Access keys, the letter a caption marks with "&" ("&Save": Alt+S), as a
// window of its own would take them: whether a shown, enabled control of
// form (a button, a label's buddy, a group box, a tab) has key, and pressing
// it. One control: a button is clicked (taking the focus first when it takes
// any), a label's buddy or a group box's first box gets the focus, a tab is
// brought forward. Several: the focus moves on to the next of them. False
// when none has it.
bool hasAccessKey(QWidget* form, const QKeySequence& key);
bool pressAccessKey(QWidget* form, const QKeySequence& key);

// A box the user types or selects text in (a line, a text, a grid's edit
// box), read-only ones too.
bool isTextBox(const QObject* o);

// The keys of a list of records, for its event filter: Enter or Return
// edits, Insert adds, Delete deletes, whatever Shift or Ctrl is held; an
// empty action leaves its key to the list, as it does every other key.
// True when e was a key press that ran an action.
struct ListKeyActions {
    std::function<void()> edit;
    std::function<void()> add;
    std::function<void()> del;
};
bool listKeys(QEvent* e, const ListKeyActions& actions);

// An event handler's body: what fails is reported under the handler's
// location ("frmLogin.cmdOK_Click") and the handler gives fallback.
template <typename F>
void reportingErrors(const QString& location, F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        ErrorIn(location);
    }
}

template <typename F, typename R>
R reportingErrors(const QString& location, F&& f, R fallback)
{
    try {
        return std::forward<F>(f)();
    } catch (...) {
        ErrorIn(location);
        return fallback;
    }
}

// A control's own event handling that must neither stop the form nor show
// a message: what fails there is only logged as a warning for who.
void warnFailure(const QString& who, const std::exception* e);
template <typename F>
void containingErrors(const QString& who, F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        warnFailure(who, &e);
    } catch (...) {
        warnFailure(who, nullptr);
    }
}

}  // namespace ovik
