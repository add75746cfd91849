/*
 * Implements window lifetime and message delivery on top of the shared registry. CreateWindow
 * binds a record to the calling thread and its queue. PostMessage and cross-thread SendMessage
 * append to that queue and schedule dispatch, while a same-thread SendMessage calls the procedure
 * directly. DestroyWindow works in two phases: WM_DESTROY first, while the handle still resolves,
 * then, under the lock, removal, timer teardown, stopping of modal frames and extraction of the
 * window's queued messages.
 */
#include "platform/win/Window.h"

#include <algorithm>

#include "platform/win/WindowRegistry.h"

namespace win {

using detail::Registry;

HWND CreateWindow(WindowProc proc) {
    auto& registry = Registry::Instance();
    auto window = std::make_shared<detail::WindowRecord>();
    window->proc = std::move(proc);
    window->thread = std::this_thread::get_id();
    {
        std::lock_guard lock(registry.mutex);
        // Ids only grow from 1, so handle 0 stays null and no handle is reused.
        window->handle = HWND(++registry.lastWindowId);
        window->queue = &registry.CurrentThreadQueue();
        registry.windows.emplace(window->handle.id(), window);
    }
    Message create{window->handle, WM_CREATE, 0, 0, {}};
    // Sent outside the lock after registration, so the procedure may already post or send to its
    // own handle.
    window->proc(create);
    return window->handle;
}

bool DestroyWindow(HWND hwnd) {
    auto& registry = Registry::Instance();
    std::shared_ptr<detail::WindowRecord> window;
    {
        std::lock_guard lock(registry.mutex);
        window = registry.Find(hwnd);
        if (!window) return false;
        // A second call, such as one from the procedure's WM_DESTROY, returns true without sending
        // WM_DESTROY again.
        if (window->destroyNotified) return true;  // destroyed again from WM_DESTROY
        window->destroyNotified = true;
    }
    Message destroy{hwnd, WM_DESTROY, 0, 0, {}};
    window->proc(destroy);

    std::deque<detail::QueuedMessage> dropped;
    {
        std::lock_guard lock(registry.mutex);
        // Makes Find fail even for callers that still hold the shared record.
        window->destroying = true;
        registry.windows.erase(hwnd.id());
        for (auto& [id, timer] : window->timers) {
            g_source_destroy(timer.source);
            g_source_unref(timer.source);
        }
        window->timers.clear();
        for (detail::LoopFrame* frame : window->queue->loops) {
            if (frame->modalWindow == hwnd.id()) frame->stopped = true;
        }
        // Wakes the context so a loop marked stopped notices.
        g_main_context_wakeup(window->queue->context);
        auto& messages = window->queue->messages;
        // stable_partition keeps the other windows' messages in posting order. The dropped ones
        // are moved out so that their payloads are freed after the lock is released.
        auto kept = std::stable_partition(messages.begin(), messages.end(), [hwnd](const detail::QueuedMessage& item) {
            return item.message.hwnd != hwnd;
        });
        std::move(kept, messages.end(), std::back_inserter(dropped));
        messages.erase(kept, messages.end());
    }
    for (auto& item : dropped) {
        // Releases any cross-thread sender blocked on a dropped message, with result 0.
        if (item.waiter) item.waiter->Complete(0);
    }
    return true;
}

bool IsWindow(HWND hwnd) {
    auto& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    return registry.Find(hwnd) != nullptr;
}

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Payload payload) {
    auto& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    const auto window = registry.Find(hwnd);
    if (!window) return false;  // the payload is freed on return
    window->queue->messages.push_back({Message{hwnd, message, wParam, lParam, std::move(payload)}, nullptr});
    registry.ScheduleDispatch(*window->queue);
    return true;
}

std::size_t QueuedMessages(HWND hwnd) {
    auto& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    const auto window = registry.Find(hwnd);
    return window ? window->queue->messages.size() : 0;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Payload payload) {
    auto& registry = Registry::Instance();
    std::shared_ptr<detail::WindowRecord> window;
    std::shared_ptr<detail::SendWaiter> waiter;
    {
        std::lock_guard lock(registry.mutex);
        window = registry.Find(hwnd);
        if (!window) return 0;
        // Only a send from another thread is queued. The waiter is shared between the queue entry
        // and this caller, so it lives until both sides are finished.
        if (window->thread != std::this_thread::get_id()) {
            waiter = std::make_shared<detail::SendWaiter>();
            window->queue->messages.push_back({Message{hwnd, message, wParam, lParam, std::move(payload)}, waiter});
            registry.ScheduleDispatch(*window->queue);
        }
    }
    // Blocks without holding the registry lock, so the owner thread can dispatch the message.
    if (waiter) return waiter->Wait();
    Message direct{hwnd, message, wParam, lParam, std::move(payload)};
    return window->proc(direct);
}

}  // namespace win
