#pragma once

#include <Qt>
#include <optional>

// The page keys of every window with tabs.
namespace ovik::TabKeys {

// The document forms' header tabs: Ctrl+1..9 the page of that number (the
// keypad's digits are other keys), Ctrl+Right the next, wrapping, Ctrl+Left
// the previous, on the first staying there or, with leftWraps, going to the
// last. Pages count from 1; 0 when the key is none of these.
int next(int KeyCode, Qt::KeyboardModifiers Shift, int count, int current, bool leftWraps);

// The dialogs' tab strips: Ctrl+Tab the next page, Ctrl+Shift+Tab (or
// Ctrl+Backtab) the previous, both wrapping. Pages count from 0. Nothing
// when the key is no page key; -1 (no page to show, the key still taken)
// when there are no pages.
std::optional<int> page(int KeyCode, Qt::KeyboardModifiers Shift, int count, int current);

}  // namespace ovik::TabKeys
