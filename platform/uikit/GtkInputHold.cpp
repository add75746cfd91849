/*
 * Installs a GDK event handler that copies input events into a queue while the hold callback
 * reports a wait, instead of dispatching them. When the wait ends, it puts the copies back on
 * GDK's queue in arrival order. Every other event is dispatched by gtk_main_do_event as usual.
 */
#include "platform/uikit/GtkInputHold.h"

#include <gtk/gtk.h>

#include <atomic>
#include <vector>

#include "platform/win/WaitAside.h"

namespace ui {
namespace {

bool g_holding = false;
// Mirrors the queue's size and is atomic, so HeldInputCount can be read from any thread.
std::atomic<int> g_heldCount{0};

std::vector<GdkEvent*>& Kept() {
    // Allocated and never freed, so the queue outlives static destruction.
    static auto* kept = new std::vector<GdkEvent*>;
    return *kept;
}

// What the user does to a window, closing it included.
bool IsInput(GdkEventType type) {
    switch (type) {
        case GDK_MOTION_NOTIFY:
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_BUTTON_RELEASE:
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE:
        case GDK_ENTER_NOTIFY:
        case GDK_LEAVE_NOTIFY:
        case GDK_SCROLL:
        case GDK_DELETE:
        case GDK_TOUCH_BEGIN:
        case GDK_TOUCH_UPDATE:
        case GDK_TOUCH_END:
        case GDK_TOUCH_CANCEL:
            return true;
        default:
            return false;
    }
}

void FilterEvent(GdkEvent* event, gpointer) {
    if (g_holding && IsInput(event->type)) {
        // A copy is kept because GDK frees the event it passed once the handler returns.
        Kept().push_back(gdk_event_copy(event));
        g_heldCount = static_cast<int>(Kept().size());
        return;
    }
    gtk_main_do_event(event);
}

void OnInputHold(bool hold) {
    g_holding = hold;
    if (hold) return;
    std::vector<GdkEvent*> kept;
    // The queue is emptied first. gdk_event_put copies each event, so every kept copy is freed
    // right after it is put back.
    kept.swap(Kept());
    g_heldCount = 0;
    for (GdkEvent* event : kept) {
        gdk_event_put(event);
        gdk_event_free(event);
    }
}

}  // namespace

void HoldInputWhileWaitingAside() {
    // The static initialiser installs the handler and the hold callback once, however often this
    // is called.
    static const bool installed = [] {
        gdk_event_handler_set(FilterEvent, nullptr, nullptr);
        win::SetInputHoldHandler(OnInputHold);
        return true;
    }();
    (void)installed;
}

int HeldInputCount() { return g_heldCount; }

}  // namespace ui
