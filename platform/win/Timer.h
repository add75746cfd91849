// Window timers: WM_TIMER (wParam = the timer id) delivered to the window's
// procedure on its thread, every `milliseconds`, until killed.
#pragma once

#include <cstdint>

#include "platform/win/WindowTypes.h"

namespace win {

// Starts the timer, or restarts it with the new interval when the window
// already has one with this id. Intervals below 10 ms are raised to 10 ms.
// False for a handle that is not a live window.
bool SetTimer(HWND hwnd, std::uintptr_t timerId, unsigned milliseconds);

// False when the window has no timer with this id. Destroying the window
// kills its timers.
bool KillTimer(HWND hwnd, std::uintptr_t timerId);

}  // namespace win
