/*
 * Keeps one queue of work per UiQueue and runs it on the GLib main context that was thread-default
 * when the queue was built. Posting appends under a mutex and, when no drain is pending, attaches
 * one idle source that holds a shared_ptr to the queue state, so that state lives until the source
 * has run or been destroyed, even past the UiQueue. The drain takes items one at a time and runs
 * each with the mutex released. dropEvents removes only the items posted as events, so results
 * still run.
 */
#include "platform/rtc/UiQueue.h"

#include <glib.h>

#include <deque>
#include <mutex>

namespace rtc {

struct UiQueue::Inner {
    struct Item {
        bool event;
        std::function<void()> work;
    };

    // The context is fixed at construction, not at posting time, so work posted from any thread
    // runs on the constructing thread's context. The matching unref is in the destructor.
    GMainContext* context = g_main_context_ref_thread_default();
    std::mutex mutex;
    std::deque<Item> items;
    bool scheduled = false;

    ~Inner() { g_main_context_unref(context); }

    void post(std::shared_ptr<Inner> self, bool event, std::function<void()> work) {
        std::lock_guard<std::mutex> lock(mutex);
        items.push_back({event, std::move(work)});
        // At most one idle source is pending. `scheduled` is cleared only by drain, under the
        // lock, once the deque is empty, so a concurrent post either lands before that check or
        // schedules a new source.
        if (scheduled) {
            return;
        }
        scheduled = true;
        GSource* source = g_idle_source_new();
        // Idle sources default to idle priority. Default priority keeps the queue from waiting
        // behind other default-priority sources.
        g_source_set_priority(source, G_PRIORITY_DEFAULT);
        g_source_set_callback(source, &Inner::Dispatch, new std::shared_ptr<Inner>(std::move(self)),
                              [](gpointer data) { delete static_cast<std::shared_ptr<Inner>*>(data); });
        g_source_attach(source, context);
        g_source_unref(source);
    }

    void drain() {
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (items.empty()) {
                    scheduled = false;
                    return;
                }
                work = std::move(items.front().work);
                items.pop_front();
            }
            // Run outside the lock, so that work can post or call dropEvents without deadlocking.
            // Items posted meanwhile are picked up by this same loop.
            work();
        }
    }

    static gboolean Dispatch(gpointer data) {
        (*static_cast<std::shared_ptr<Inner>*>(data))->drain();
        // One dispatch drains everything, then the source goes. Its destroy function deletes the
        // heap copy of the shared_ptr.
        return G_SOURCE_REMOVE;
    }
};

UiQueue::UiQueue() : m_inner(std::make_shared<Inner>()) {}

void UiQueue::postEvent(std::function<void()> work) { m_inner->post(m_inner, true, std::move(work)); }

void UiQueue::postResult(std::function<void()> work) { m_inner->post(m_inner, false, std::move(work)); }

void UiQueue::dropEvents() {
    std::lock_guard<std::mutex> lock(m_inner->mutex);
    std::erase_if(m_inner->items, [](const Inner::Item& item) { return item.event; });
}

// Each call makes its own one-shot source at idle priority, outside any queue, so dropEvents never
// affects it. The source owns a heap copy of `work`, which its destroy function deletes.
void UiQueue::PostToCallingThread(std::function<void()> work) {
    GMainContext* context = g_main_context_ref_thread_default();
    GSource* source = g_idle_source_new();
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(work)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    g_source_attach(source, context);
    g_source_unref(source);
    g_main_context_unref(context);
}

}  // namespace rtc
