/*
 * Keeps owned windows stacked above their owner on X11 windows for which WindowManagerActivates is
 * false, and reports keyboard focus for such windows. KeepOwnedAbove gathers the mapped toplevels
 * whose transient-for chain reaches the owner, keyed by X window id. It then walks the root's
 * children in server stacking order and raises each match. HoldsKeyboard asks the X server for the
 * focus window on the same kind of windows and otherwise uses GTK's active flag. Builds without
 * X11 do nothing in KeepOwnedAbove.
 */
#include "platform/uikit/OwnedStacking.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

#include <unordered_map>

#include "platform/uikit/GtkActivation.h"

namespace ui {
namespace {

#ifdef GDK_WINDOWING_X11
GdkWindow* UnmanagedX11Window(GtkWindow* window) {
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    if (!surface || !GDK_IS_X11_WINDOW(surface) || WindowManagerActivates(GTK_WIDGET(window))) return nullptr;
    return surface;
}

bool OwnedBy(GtkWindow* window, GtkWindow* owner) {
    // The whole transient-for chain is walked, so a box owned by a tool window that the owner owns
    // also counts.
    for (GtkWindow* up = gtk_window_get_transient_for(window); up; up = gtk_window_get_transient_for(up)) {
        if (up == owner) return true;
    }
    return false;
}
#endif

}  // namespace

void KeepOwnedAbove(GtkWindow* owner) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* surface = UnmanagedX11Window(owner);
    if (!surface) return;
    // Keyed by X id so the children XQueryTree returns can be matched directly.
    std::unordered_map<Window, GdkWindow*> owned;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        auto* window = static_cast<GtkWindow*>(item->data);
        GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
        if (gdkWindow && gtk_widget_get_mapped(GTK_WIDGET(window)) && OwnedBy(window, owner))
            owned.emplace(GDK_WINDOW_XID(gdkWindow), gdkWindow);
    }
    g_list_free(toplevels);
    // With nothing owned and shown, the server query is skipped.
    if (owned.empty()) return;
    // The server lists the root's children from the bottom up: raising the
    // owned ones in that order keeps their order.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // If the query fails, nothing is raised and there is no list to free.
    if (!XQueryTree(GDK_WINDOW_XDISPLAY(surface), GDK_ROOT_WINDOW(), &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        // Raising in bottom-up order keeps the relative order: with A below B, A is raised first
        // and B last, so B ends on top and both end above the owner.
        if (auto found = owned.find(children[i]); found != owned.end()) gdk_window_raise(found->second);
    }
    if (children) XFree(children);
#else
    (void)owner;
#endif
}

bool HoldsKeyboard(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
    if (GdkWindow* surface = UnmanagedX11Window(window)) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(GDK_WINDOW_XDISPLAY(surface), &focus, &revert);
        // Only the window's own X id counts as holding the keyboard.
        return focus == GDK_WINDOW_XID(surface);
    }
#endif
    // Used for managed or non-X11 windows, and for every window in builds without X11.
    return gtk_window_is_active(window);
}

}  // namespace ui
