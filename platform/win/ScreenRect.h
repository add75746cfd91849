// Where each window is on the screen, readable from any thread.
//
// The window's surface (the UI kit's GTK or offscreen surface) records the
// outer rectangle whenever the window is placed, moved or resized; other
// threads (the animation engine, which follows a window of the client) read
// it without calling into the window's thread. The record lives and dies
// with the window.
#pragma once

#include <optional>

#include "platform/win/WindowTypes.h"

namespace win {

// Screen coordinates; right and bottom are one past the last pixel.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const RECT&, const RECT&) = default;
};

// Records the window's outer rectangle. False (nothing recorded) for a
// handle that is not a live window.
bool SetWindowScreenRect(HWND hwnd, const RECT& rc);

// The last rectangle recorded for a live window; empty for a handle that is
// not a live window and for one never placed.
std::optional<RECT> GetWindowScreenRect(HWND hwnd);

}  // namespace win
