/*
 * Translates between Windows key codes and Qt keys in both directions. Each direction first works
 * out the contiguous runs (digits, letters, function keys) by offset, then searches one shared
 * table of single pairs. IsKeyCode builds on the Qt-to-Windows direction.
 */
#include "KeyCodes.h"

#include <Qt>
#include <utility>

namespace modData {

namespace {

// Searched from both sides, so a code or a key entered twice would give only its first pair.
constexpr std::pair<int, int> kFixed[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},       {12, Qt::Key_Clear},   {13, Qt::Key_Return},
    {16, Qt::Key_Shift},    {17, Qt::Key_Control},  {18, Qt::Key_Alt},     {19, Qt::Key_Pause},
    {20, Qt::Key_CapsLock}, {27, Qt::Key_Escape},   {32, Qt::Key_Space},   {33, Qt::Key_PageUp},
    {34, Qt::Key_PageDown}, {35, Qt::Key_End},      {36, Qt::Key_Home},    {37, Qt::Key_Left},
    {38, Qt::Key_Up},       {39, Qt::Key_Right},    {40, Qt::Key_Down},    {44, Qt::Key_Print},
    {45, Qt::Key_Insert},   {46, Qt::Key_Delete},   {47, Qt::Key_Help},    {93, Qt::Key_Menu},
    {106, Qt::Key_Asterisk}, {107, Qt::Key_Plus},   {109, Qt::Key_Minus},  {110, Qt::Key_Period},
    {111, Qt::Key_Slash},   {144, Qt::Key_NumLock}, {145, Qt::Key_ScrollLock},
};

}  // namespace

int VkToQtKey(int vk)
{
    if (vk >= 0x30 && vk <= 0x39) return Qt::Key_0 + (vk - 0x30);
    if (vk >= 0x41 && vk <= 0x5A) return Qt::Key_A + (vk - 0x41);
    if (vk >= 96 && vk <= 105) return Qt::Key_0 + (vk - 96);  // number pad digits
    if (vk >= 112 && vk <= 135) return Qt::Key_F1 + (vk - 112);
    for (const auto& [code, key] : kFixed)
        if (code == vk) return key;
    return 0;
}

int QtKeyToVk(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x30 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 0x41 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Enter) return 13;
    // Qt reports Shift+Tab as a key of its own; it shares the Tab code.
    if (qtKey == Qt::Key_Backtab) return 9;
    for (const auto& [code, key] : kFixed)
        if (key == qtKey) return code;
    return 0;
}

bool IsKeyCode(int qtKey, int vk)
{
    // QtKeyToVk gives 0 for a key it does not know, so without the first test a code of 0 would
    // match each such key.
    return vk != 0 && QtKeyToVk(qtKey) == vk;
}

}  // namespace modData
