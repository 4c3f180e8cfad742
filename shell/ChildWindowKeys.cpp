/*
 * Gives the keys picked by ruleFor() to the active child window or text box ahead of the main
 * window's shortcuts. Such a key comes twice: accepting its ShortcutOverride keeps Qt from firing
 * a shortcut, and the KeyPress that follows does the work.
 */
#include "ChildWindowKeys.h"

#include "FormKit.h"
#include "MDIMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ovik::shell {

ChildWindowKeys::ChildWindowKeys(MDIMain* main) : QObject(main), main_(main)
{
    qApp->installEventFilter(this);
}

ChildWindowKeys::~ChildWindowKeys()
{
    qApp->removeEventFilter(this);
}

ChildWindowKeys::Rule ChildWindowKeys::ruleFor(QObject* receiver, const QKeyEvent& key) const
{
    auto* w = qobject_cast<QWidget*>(receiver);
    // A dialog is a window of its own and an open menu is a popup, so both keep their keys.
    if (!w || w->window() != main_ || QApplication::activePopupWidget()) return Rule::None;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (mods == Qt::ControlModifier && k == Qt::Key_A && isTextBox(w)) return Rule::TextBox;
    QMdiSubWindow* child = main_->mdiArea()->activeSubWindow();
    if (!child) return Rule::None;
    if (mods == Qt::ControlModifier && k == Qt::Key_F4) return Rule::CloseChild;
    // Character keys lie between these two values. Alt+F4, or Alt by itself, falls outside and is
    // left alone.
    if (mods == Qt::AltModifier && k > Qt::Key_Space && k < Qt::Key_Escape &&
        hasAccessKey(child->widget(), QKeySequence(Qt::ALT | Qt::Key(k))))
        return Rule::AccessKey;
    return Rule::None;
}

bool ChildWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    const Rule rule = ruleFor(watched, key);
    if (rule == Rule::None) return false;
    // Taken from the shortcuts: the key comes to the control as a key press.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // A text box selects by itself.
    if (rule == Rule::TextBox) return false;
    // Not null here, since CloseChild and AccessKey are given only when a child is active.
    QMdiSubWindow* child = main_->mdiArea()->activeSubWindow();
    reportingErrors(QStringLiteral("MDIMain.Form_KeyDown"), [&] {
        if (rule == Rule::CloseChild) child->close();
        else pressAccessKey(child->widget(), QKeySequence(Qt::ALT | Qt::Key(key.key())));
    });
    return true;
}

}  // namespace ovik::shell
