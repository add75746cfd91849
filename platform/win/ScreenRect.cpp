/*
 * Stores and reads each window's screen rectangle in the shared window registry, holding the
 * registry mutex across both the lookup and the access, so threads other than the window's own
 * read whole rectangles.
 */
#include "platform/win/ScreenRect.h"

#include "platform/win/WindowRegistry.h"

namespace win {

using detail::Registry;

bool SetWindowScreenRect(HWND hwnd, const RECT& rc) {
    auto& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    const auto window = registry.Find(hwnd);
    if (!window) return false;
    window->screenRect = rc;
    return true;
}

std::optional<RECT> GetWindowScreenRect(HWND hwnd) {
    auto& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    const auto window = registry.Find(hwnd);
    if (!window) return std::nullopt;
    return window->screenRect;
}

}  // namespace win
