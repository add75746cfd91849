// Basic value types of the UI kit: geometry, colours, notifications, events.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int GetWidth() const { return right - left; }
    int GetHeight() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    bool Intersects(const Rect& other) const { return !Intersect(other).IsEmpty(); }
    Rect Intersect(const Rect& other) const;
    Rect Union(const Rect& other) const;
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect Deflate(const Rect& by) const { return {left + by.left, top + by.top, right - by.right, bottom - by.bottom}; }
    bool operator==(const Rect&) const = default;
};

// 0xAARRGGBB, as the skins write colours ("#FFRRGGBB").
using Color = uint32_t;

class CControlUI;

// A notification from a control to the window's listeners.
struct TNotifyUI {
    std::wstring sType;
    std::wstring sVirtualWnd;
    CControlUI* pSender = nullptr;
    uint64_t dwTimestamp = 0;
    Point ptMouse;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

enum EventType {
    UIEVENT_MOUSEMOVE = 1,
    UIEVENT_MOUSELEAVE,
    UIEVENT_MOUSEENTER,
    UIEVENT_MOUSEHOVER,
    UIEVENT_BUTTONDOWN,
    UIEVENT_BUTTONUP,
    UIEVENT_RBUTTONDOWN,
    UIEVENT_DBLCLICK,
    UIEVENT_CONTEXTMENU,
    UIEVENT_SCROLLWHEEL,
    UIEVENT_KEYDOWN,
    UIEVENT_KEYUP,
    UIEVENT_CHAR,
    UIEVENT_SETFOCUS,
    UIEVENT_KILLFOCUS,
    UIEVENT_TIMER,
    // The middle button went down (pastes the primary selection in edits).
    UIEVENT_MBUTTONDOWN,
};

// An input or timer event delivered to one control.
struct TEventUI {
    EventType Type = UIEVENT_MOUSEMOVE;
    CControlUI* pSender = nullptr;
    uint64_t dwTimestamp = 0;
    Point ptMouse;
    wchar_t chKey = 0;
    uint32_t wKeyState = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Key-state bits of TEventUI::wKeyState.
enum : uint32_t {
    UIKEY_CONTROL = 1,
    UIKEY_SHIFT = 2,
    UIKEY_ALT = 4,
};

// Text alignment and wrapping flags for painted text.
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_TOP = 0x0,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_END_ELLIPSIS = 0x8000,
    // The kit's own: a line wider than its box is drawn smaller, whole.
    DT_SHRINKTOFIT = 0x10000,
};

// Milliseconds of a monotonic clock, as event timestamps carry them.
uint64_t TickCount();

}  // namespace ui
