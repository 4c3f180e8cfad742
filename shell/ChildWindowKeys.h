#pragma once

#include <QObject>

class MDIMain;
class QKeyEvent;

namespace ovik::shell {

// The keys of the main window that its child windows share, in one filter
// over the whole application: Ctrl+F4 closes the active child window (which
// may ask first and stay), the active child's access keys come before the
// menus' (a menu keeps its Alt key where no control of the child has it),
// and a text box keeps Ctrl+A to select its text.
class ChildWindowKeys : public QObject {
public:
    explicit ChildWindowKeys(MDIMain* main);
    ~ChildWindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Rule { None, CloseChild, AccessKey, TextBox };
    // What the key does for a control of the main window.
    Rule ruleFor(QObject* receiver, const QKeyEvent& key) const;

    MDIMain* main_;
};

}  // namespace ovik::shell
