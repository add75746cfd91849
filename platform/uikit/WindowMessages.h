// Window message numbers and their parameters as the kit's windows send and
// handle them (the values of the Win32 messages they stand for).
#pragma once

#include <cstdint>

#include "platform/win/WindowTypes.h"

namespace ui {

using win::HWND;
using win::LPARAM;
using win::LRESULT;
using win::UINT;
using win::WM_APP;
using win::WM_CREATE;
using win::WM_DESTROY;
using win::WM_TIMER;
using win::WM_USER;
using win::WPARAM;

enum : UINT {
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    // Sent to a layered window (posted, once until handled) when its content
    // needs presenting anew.
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_SHOWWINDOW = 0x0018,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSCOMMAND = 0x0112,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MOUSEWHEEL = 0x020A,
    // Answered with the focused control's ITextInput, or 0: what the input
    // method composes into.
    WM_IME_REQUEST = 0x0288,
    WM_MOUSELEAVE = 0x02A3,
};

// WM_ACTIVATE states (wParam): the window lost or gained the activation.
enum : WPARAM {
    WA_INACTIVE = 0,
    WA_ACTIVE = 1,
};

// WM_SYSCOMMAND commands.
enum : WPARAM {
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
};

// WM_SIZE kinds.
enum : WPARAM {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// Window styles the kit looks at (others are accepted and ignored).
enum : uint32_t {
    WS_VISIBLE = 0x10000000,
    // A window inside its parent's client area, placed in client coordinates.
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_POPUPWINDOW = 0x80880000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_DLGFRAME = 0x00400000,
};

// Extended window styles.
enum : uint32_t {
    WS_EX_TOOLWINDOW = 0x00000080,
    // The window shows what UpdateLayeredWindow gives it, with its alpha.
    WS_EX_LAYERED = 0x00080000,
};

// Modal results.
enum : UINT {
    IDOK = 1,
    IDCANCEL = 2,
};

// Virtual key codes the kit reacts to.
enum : UINT {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};

// Mouse-message key state (wParam) bits.
enum : WPARAM {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
};

// Coordinates packed as the mouse messages carry them: signed 16-bit x in the
// low word, y in the high word.
constexpr LPARAM MAKELPARAM(int x, int y) {
    return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
constexpr int GET_X_LPARAM(LPARAM lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }
constexpr unsigned LOWORD(uint64_t value) { return static_cast<unsigned>(value & 0xFFFF); }
constexpr unsigned HIWORD(uint64_t value) { return static_cast<unsigned>((value >> 16) & 0xFFFF); }

}  // namespace ui
