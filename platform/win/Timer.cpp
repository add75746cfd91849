/*
 * Drives window timers with GLib timeout sources attached to the context of the window's thread
 * queue. Each source carries a TimerTag holding the handle, id and serial. SetTimer stores a fresh
 * serial in the window's TimerEntry, so a tick whose tag no longer matches removes its own source
 * instead of delivering WM_TIMER. Registry state is only touched under the registry mutex, which
 * is released before the procedure runs.
 */
#include "platform/win/Timer.h"

#include <algorithm>

#include "platform/win/WindowRegistry.h"

namespace win {
namespace {

constexpr unsigned kMinimumInterval = 10;

struct TimerTag {
    HWND window;
    std::uintptr_t id = 0;
    std::uint64_t serial = 0;
};

gboolean FireTimer(gpointer data) {
    auto& registry = detail::Registry::Instance();
    const auto* tag = static_cast<const TimerTag*>(data);
    std::shared_ptr<detail::WindowRecord> window;
    {
        std::lock_guard lock(registry.mutex);
        window = registry.Find(tag->window);
        if (!window) return G_SOURCE_REMOVE;
        const auto timer = window->timers.find(tag->id);
        // A missing entry or an older serial means the timer was killed or restarted since this
        // source was made.
        if (timer == window->timers.end() || timer->second.serial != tag->serial) return G_SOURCE_REMOVE;
    }
    Message message{tag->window, WM_TIMER, tag->id, 0, {}};
    // The lock is already released here, so the procedure may call SetTimer or KillTimer from its
    // WM_TIMER.
    detail::CallFromLoop(*window, message);
    return G_SOURCE_CONTINUE;
}

void DeleteTag(gpointer data) { delete static_cast<TimerTag*>(data); }

}  // namespace

bool SetTimer(HWND hwnd, std::uintptr_t timerId, unsigned milliseconds) {
    auto& registry = detail::Registry::Instance();
    std::lock_guard lock(registry.mutex);
    const auto window = registry.Find(hwnd);
    if (!window) return false;
    auto& entry = window->timers[timerId];
    if (entry.source != nullptr) {
        g_source_destroy(entry.source);
        g_source_unref(entry.source);
    }
    // The serial counter is shared by all windows, so a tag from an earlier timer with the same id
    // never matches the new entry.
    entry.serial = ++registry.lastTimerSerial;
    // Example: 3 ms becomes 10 ms, while 50 ms stays 50 ms.
    entry.source = g_timeout_source_new(std::max(milliseconds, kMinimumInterval));
    // A procedure that runs a modal loop from its WM_TIMER keeps receiving ticks.
    g_source_set_can_recurse(entry.source, TRUE);
    g_source_set_priority(entry.source, G_PRIORITY_DEFAULT);
    g_source_set_callback(entry.source, FireTimer, new TimerTag{hwnd, timerId, entry.serial}, DeleteTag);
    // The entry keeps the creation reference; SetTimer and KillTimer destroy the source and then
    // drop it.
    g_source_attach(entry.source, window->queue->context);
    return true;
}

bool KillTimer(HWND hwnd, std::uintptr_t timerId) {
    auto& registry = detail::Registry::Instance();
    std::lock_guard lock(registry.mutex);
    const auto window = registry.Find(hwnd);
    if (!window) return false;
    const auto timer = window->timers.find(timerId);
    if (timer == window->timers.end()) return false;
    g_source_destroy(timer->second.source);
    g_source_unref(timer->second.source);
    window->timers.erase(timer);
    return true;
}

}  // namespace win
