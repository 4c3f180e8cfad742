#pragma once

#include "Conversions.h"
#include "OvikError.h"

#include <QString>
#include <exception>
#include <utility>

class QCheckBox;
class QDateEdit;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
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
