/*
 * Runs blocking work on a helper thread while the caller's GLib context keeps iterating, and keeps
 * a per-queue hold count so that dispatch meanwhile delivers only cross-thread sends. SetHeld
 * changes the count and reschedules dispatch when the hold is lifted with messages waiting. It
 * tells the toolkit's handler only when the held state flips.
 */
#include "platform/win/WaitAside.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

#include "platform/win/WindowRegistry.h"

namespace win {
namespace {

std::function<void(bool)>& InputHoldHandler() {
    // Allocated on the heap and never freed, so the handler outlives static destruction.
    static auto* handler = new std::function<void(bool)>;
    return *handler;
}

void NotifyInputHold(bool hold) {
    if (InputHoldHandler()) InputHoldHandler()(hold);
}

}  // namespace

namespace detail {

void SetHeld(ThreadQueue& queue, int held) {
    auto& registry = Registry::Instance();
    bool before = false;
    {
        std::lock_guard lock(registry.mutex);
        before = queue.held > 0;
        queue.held = held;
        if (held == 0 && !queue.messages.empty()) registry.ScheduleDispatch(queue);
    }
    if (before != (held > 0)) NotifyInputHold(held > 0);
}

}  // namespace detail

void RunAside(const std::function<void()>& work) {
    GMainContext* context = g_main_context_ref_thread_default();
    // Only the thread that owns the context waits aside; on any other thread the work runs inline.
    const bool inLoop = g_main_context_is_owner(context);
    g_main_context_unref(context);
    if (!inLoop) {
        work();
        return;
    }
    auto& registry = detail::Registry::Instance();
    detail::ThreadQueue* queue = nullptr;
    int held = 0;
    {
        std::lock_guard lock(registry.mutex);
        queue = &registry.CurrentThreadQueue();
        held = queue->held;
    }
    // Nested calls stack: each one restores the count it found, so the handler fires only around
    // the outermost wait.
    detail::SetHeld(*queue, held + 1);
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Wakes the blocking iteration so the loop rechecks done.
        g_main_context_wakeup(queue->context);
    });
    while (!done) g_main_context_iteration(queue->context, TRUE);
    worker.join();
    detail::SetHeld(*queue, held);
    // An exception from the work is carried back and rethrown on the caller's thread after the
    // hold is released.
    if (failure) std::rethrow_exception(failure);
}

bool IsWaitingAside() {
    auto& registry = detail::Registry::Instance();
    std::lock_guard lock(registry.mutex);
    return registry.CurrentThreadQueue().held > 0;
}

void SetInputHoldHandler(std::function<void(bool hold)> handler) { InputHoldHandler() = std::move(handler); }

}  // namespace win
