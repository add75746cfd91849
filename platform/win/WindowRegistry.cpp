#include "platform/win/WindowRegistry.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace win::detail {
namespace {

// Messages go at default priority, above the toolkit's painting (and input waits its
// turn beside them). A queue that never empties, as when a peer floods the client, would
// keep the windows from ever painting: after this long of delivery without a break, one
// delivery waits below painting.
constexpr auto kBusySlice = std::chrono::milliseconds(8);

// Delivers the oldest queued message of one thread. The next dispatch is
// scheduled before the procedure runs, so a modal loop started by the
// procedure keeps the queue moving.
gboolean DispatchNext(gpointer data) {
    auto& registry = Registry::Instance();
    auto* queue = static_cast<ThreadQueue*>(data);
    std::shared_ptr<WindowRecord> window;
    std::optional<QueuedMessage> item;
    {
        std::lock_guard lock(registry.mutex);
        queue->dispatchScheduled = false;
        if (queue->yieldScheduled) {
            queue->yieldScheduled = false;
            queue->busySince = std::chrono::steady_clock::now();
        }
        if (queue->messages.empty()) {
            queue->busySince = {};
            return G_SOURCE_REMOVE;
        }
        // While the thread waits aside only a cross-thread send, whose
        // sender waits in turn, is delivered; the rest follow the wait.
        auto next = queue->messages.begin();
        if (queue->held > 0) {
            next =
                std::find_if(next, queue->messages.end(), [](const QueuedMessage& m) { return m.waiter != nullptr; });
            if (next == queue->messages.end()) return G_SOURCE_REMOVE;
        }
        item.emplace(std::move(*next));
        queue->messages.erase(next);
        if (!queue->messages.empty())
            registry.ScheduleDispatch(*queue);
        else
            queue->busySince = {};
        window = registry.Find(item->message.hwnd);
    }
    LRESULT result = 0;
    if (window) result = CallFromLoop(*window, item->message);
    if (item->waiter) item->waiter->Complete(result);
    return G_SOURCE_REMOVE;
}

}  // namespace

void SendWaiter::Complete(LRESULT result) {
    std::lock_guard lock(mutex_);
    result_ = result;
    finished_ = true;
    done_.notify_all();
}

LRESULT SendWaiter::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    return result_;
}

Registry& Registry::Instance() {
    // Never destroyed: threads may still post while the process exits.
    static auto* registry = new Registry;
    return *registry;
}

std::shared_ptr<WindowRecord> Registry::Find(HWND hwnd) const {
    const auto found = windows.find(hwnd.id());
    if (found == windows.end() || found->second->destroying) return nullptr;
    return found->second;
}

ThreadQueue& Registry::CurrentThreadQueue() {
    GMainContext* context = g_main_context_ref_thread_default();
    auto& slot = queues[context];
    if (!slot) {
        slot = std::make_unique<ThreadQueue>();
        slot->context = context;  // keeps the reference
    } else {
        g_main_context_unref(context);
    }
    return *slot;
}

void Registry::ScheduleDispatch(ThreadQueue& queue) {
    if (queue.dispatchScheduled) return;
    queue.dispatchScheduled = true;
    const auto now = std::chrono::steady_clock::now();
    if (queue.busySince == std::chrono::steady_clock::time_point{}) queue.busySince = now;
    queue.yieldScheduled = now - queue.busySince > kBusySlice;
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, queue.yieldScheduled ? G_PRIORITY_DEFAULT_IDLE : G_PRIORITY_DEFAULT);
    g_source_set_callback(source, DispatchNext, &queue, nullptr);
    g_source_attach(source, queue.context);
    g_source_unref(source);
}

LRESULT CallFromLoop(WindowRecord& window, Message& message) {
    try {
        return window.proc(message);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window message %u: unhandled exception: %s\n", message.message, error.what());
    } catch (...) {
        std::fprintf(stderr, "window message %u: unhandled exception\n", message.message);
    }
    return 0;
}

}  // namespace win::detail
