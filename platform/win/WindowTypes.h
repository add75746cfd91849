// Window handles, messages and message procedures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/win/Payload.h"

namespace win {

using UINT = unsigned;
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;

// An opaque window handle. Handles are never reused, so a handle of a
// destroyed window stays invalid for good and is detected as such.
class HWND {
public:
    constexpr HWND() = default;
    constexpr HWND(std::nullptr_t) {}
    constexpr explicit HWND(std::uint64_t id) : id_(id) {}

    constexpr std::uint64_t id() const { return id_; }
    constexpr explicit operator bool() const { return id_ != 0; }
    friend constexpr bool operator==(HWND, HWND) = default;

private:
    std::uint64_t id_ = 0;
};

enum : UINT {
    WM_CREATE = 0x0001,   // sent by CreateWindow once the handle is valid
    WM_DESTROY = 0x0002,  // sent by DestroyWindow while the handle is still valid
    WM_TIMER = 0x0113,    // wParam = the timer id
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

struct Message {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Payload payload;  // freed after the procedure returns unless it took it
};

using WindowProc = std::function<LRESULT(Message&)>;

}  // namespace win

template <>
struct std::hash<win::HWND> {
    std::size_t operator()(win::HWND hwnd) const noexcept { return std::hash<std::uint64_t>()(hwnd.id()); }
};
