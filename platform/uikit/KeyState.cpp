#include "platform/uikit/KeyState.h"

namespace ui {

namespace {

// Key messages are handled on the thread of the window that gets them.
thread_local uint32_t g_modifierKeys = 0;

}  // namespace

uint32_t GetModifierKeys() { return g_modifierKeys; }

void SetModifierKeys(uint32_t keys) { g_modifierKeys = keys; }

}  // namespace ui
