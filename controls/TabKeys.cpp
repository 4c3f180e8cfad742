#include "TabKeys.h"

namespace ovik::TabKeys {

int next(int KeyCode, Qt::KeyboardModifiers Shift, int count, int current, bool leftWraps)
{
    if (count <= 0) return 0;
    // A keypad digit is another key; an arrow is one wherever it sits.
    const bool keypad = Shift.testFlag(Qt::KeypadModifier);
    if ((Shift & ~Qt::KeypadModifier) != Qt::ControlModifier) return 0;
    if (KeyCode >= Qt::Key_1 && KeyCode <= Qt::Key_9) {
        const int tab = KeyCode - Qt::Key_0;
        return !keypad && tab <= count ? tab : 0;
    }
    if (KeyCode == Qt::Key_Right) return current >= count ? 1 : current + 1;
    if (KeyCode == Qt::Key_Left) return current <= 1 ? (leftWraps ? count : 1) : current - 1;
    return 0;
}

std::optional<int> page(int KeyCode, Qt::KeyboardModifiers Shift, int count, int current)
{
    if (!(Shift & Qt::ControlModifier) || (KeyCode != Qt::Key_Tab && KeyCode != Qt::Key_Backtab)) return std::nullopt;
    if (count <= 0) return -1;
    const bool back = KeyCode == Qt::Key_Backtab || (Shift & Qt::ShiftModifier);
    return back ? (current - 1 + count) % count : (current + 1) % count;
}

}  // namespace ovik::TabKeys
