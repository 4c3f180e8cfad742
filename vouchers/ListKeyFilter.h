#pragma once

#include "KeyCodes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

namespace ovik::vouchers {

// The list of a box that is typed in (a narration, a cheque number): the
// list key in any shift state, and a double click where asked; every other
// key edits the box. Installed on the box (and on its viewport, where the
// box has one, for the double click).
class ListKeyFilter : public QObject {
public:
    ListKeyFilter(QObject* parent, std::function<int()> listKey, std::function<void(Qt::KeyboardModifiers)> onList,
                  bool doubleClick)
        : QObject(parent), listKey_(std::move(listKey)), onList_(std::move(onList)), doubleClick_(doubleClick)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!modData::IsKeyCode(k->key(), listKey_())) return false;
            onList_(k->modifiers());
            return true;
        }
        if (doubleClick_ && e->type() == QEvent::MouseButtonDblClick) {
            onList_(Qt::NoModifier);
            return true;
        }
        return false;
    }

private:
    std::function<int()> listKey_;
    std::function<void(Qt::KeyboardModifiers)> onList_;
    bool doubleClick_;
};

}  // namespace ovik::vouchers
