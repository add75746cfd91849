// Plain types shared by the kit: rectangles, attribute results, object types.
#pragma once

#include <algorithm>
#include <cstdint>

namespace sui {

struct CRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const CRect&) const = default;
    CRect Union(const CRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    CRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
};

struct CSize {
    int cx = 0, cy = 0;
    bool operator==(const CSize&) const = default;
};

// What SetAttribute answers.
using HRESULT = int;
inline constexpr HRESULT S_OK = 0;        // taken; the window is redrawn
inline constexpr HRESULT S_FALSE = 1;     // taken; nothing to redraw
inline constexpr HRESULT E_FAIL = -1;     // refused: the value stays as it was
inline constexpr HRESULT E_NOTIMPL = -2;  // not an attribute of this object

// How an attribute is being set: read from XML while the object is made, a
// change at run time, or a run-time change that also asks a transformed
// window to redraw the whole area it may cover.
enum class AttrMode { Loading, Runtime, Update };

// Object types the factory manager keys on, beside the class name.
enum ObjectType : int {
    kTypeWindow = 1,
    kTypeSkin = 2,
    kTypeInterpolator = 4,
    kTypeAnimator = 101,
};

// Kit window messages.
inline constexpr unsigned WM_PAINT = 15;
inline constexpr unsigned WM_ERASEBKGND = 20;
inline constexpr unsigned WM_SIZE = 5;
inline constexpr unsigned WM_NCCALCSIZE = 0x83;
inline constexpr unsigned WM_CLOSE = 0x10;
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;

// System commands (WM_SYSCOMMAND's wParam) a host window follows.
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned SC_RESTORE = 0xF120;

// The kit's "no colour" value.
inline constexpr std::uint32_t kColorNone = 0xFFFFFF;

}  // namespace sui
