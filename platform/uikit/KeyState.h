// The modifier keys held while the current key message is handled, as the
// window's host saw them (UIKEY_* bits); controls ask for it where a Windows
// control would call GetKeyState.
#pragma once

#include <cstdint>

namespace ui {

uint32_t GetModifierKeys();
void SetModifierKeys(uint32_t keys);

// Sets the modifier keys for one key message and clears them afterwards.
class ModifierKeysScope {
public:
    explicit ModifierKeysScope(uint32_t keys) { SetModifierKeys(keys); }
    ~ModifierKeysScope() { SetModifierKeys(0); }
    ModifierKeysScope(const ModifierKeysScope&) = delete;
    ModifierKeysScope& operator=(const ModifierKeysScope&) = delete;
};

}  // namespace ui
