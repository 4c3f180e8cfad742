#pragma once

// Options and stored settings hold Windows key codes (op_var_ListKey = 123
// is F12). This is the one mapping between them and Qt's keys.
namespace modData {

int VkToQtKey(int vk);     // 0 when the code has no Qt key
int QtKeyToVk(int qtKey);  // 0 when the key has no code
// True when a Qt key is the key the code names (the pick-list key test).
bool IsKeyCode(int qtKey, int vk);

}  // namespace modData
