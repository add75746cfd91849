// A library loaded by the tests at run time, as the client loads the engine:
// it reaches windows only through handles it is given.
#include <cstdint>

#include "platform/win/ScreenRect.h"
#include "platform/win/Window.h"

extern "C" {

bool ProbeIsWindow(std::uint64_t id) { return win::IsWindow(win::HWND(id)); }

bool ProbePost(std::uint64_t id, unsigned message) { return win::PostMessage(win::HWND(id), message); }

int ProbeScreenLeft(std::uint64_t id) {
    const auto rc = win::GetWindowScreenRect(win::HWND(id));
    return rc ? rc->left : -1;
}
}
