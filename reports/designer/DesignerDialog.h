#pragma once

#include <QColor>
#include <QString>
#include <exception>
#include <utility>

class QDialog;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

// What the designer's dialogs build alike: a fixed modal dialog without a
// help button, and the banner strip at its top (a bold title over a line
// of text); their own error boxes, and the errors they pass on to the
// command that opened them.
namespace ovik::reports::designer {

void prepareDialog(QDialog* dialog, const QString& name, const QString& caption);

struct Banner {
    QWidget* strip = nullptr;
    QLabel* title = nullptr;
    QLabel* text = nullptr;
};
// The strip "picBanner" in the colour, its labels "lblTitle" and textName.
Banner makeBanner(QDialog* dialog, const QColor& back, const QString& title, const QString& text, const QString& textName);

// The title bar of an option page: its text (two leading blanks), bold,
// light on dark, across the page's top.
QLabel* makePageTitle(QWidget* page, const QString& text, const QString& name);

// The frame the report properties, data source and object properties
// dialogs share: the banner, the tree at the left, the page area beside it
// (one page with its title there, unless the title is empty), and "&OK"
// (default) and "&Cancel" at the bottom.
struct TreePageFrame {
    static constexpr int PageLeft = 2400, PageTop = 960, PageWidth = 4935, PageHeight = 3735;  // twips
    Banner banner;
    QTreeWidget* tree = nullptr;
    QWidget* page = nullptr;
    QLabel* pageTitle = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
TreePageFrame makeTreePageFrame(QDialog* dialog, const QString& title, const QString& text, const QString& pageTitle);

// The error being handled as the option dialogs show it: its number, " - "
// and its description (a kit refusal's own number), in a box with an OK
// button titled after the failing operation. Call it from a catch block.
void showErrorBox(const QString& title);
// Runs f; what fails is shown by showErrorBox. False when it failed.
template <typename F>
bool boxingErrors(const QString& title, F&& f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        showErrorBox(title);
        return false;
    }
}

// An option dialog's handlers without an error box of their own: what
// fails there closes the dialog and is raised again, once the dialog is
// closed, at the command that opened it (which reports it).
class PassedOn {
public:
    template <typename F>
    void run(QDialog* dialog, F&& f)
    {
        try {
            std::forward<F>(f)();
        } catch (...) {
            error_ = std::current_exception();
            close(dialog);
        }
    }
    void rethrow()
    {
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    static void close(QDialog* dialog);
    std::exception_ptr error_;
};
// Shows the dialog modally through the shell's dialog runner; what its
// handlers passed on is raised here.
int runPassingOn(QDialog& dialog, PassedOn& passed);

}  // namespace ovik::reports::designer
