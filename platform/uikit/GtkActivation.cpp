#include "platform/uikit/GtkActivation.h"

#include "platform/uikit/OwnedStacking.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

namespace ui {
namespace {

bool OnX11(GdkDisplay* display) {
#ifdef GDK_WINDOWING_X11
    return display && GDK_IS_X11_DISPLAY(display);
#else
    (void)display;
    return false;
#endif
}

bool ManagedScreen(GdkScreen* screen) {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_SCREEN(screen))
        return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"));
#endif
    (void)screen;
    return true;
}

// Without a window manager the server takes a focus request only when its
// time is not older than the last change of focus; a change made at the
// server's current time (a window that went) would refuse the time of the
// click that came before it. Nobody else competes for the focus here, so
// the request takes the server's current time. The request raises the
// window, and nobody else puts the windows it owns back above it.
void FocusNow(GtkWindow* window) {
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    if (!surface || ManagedScreen(gdk_window_get_screen(surface))) return;
    gdk_window_focus(surface, GDK_CURRENT_TIME);
    KeepOwnedAbove(window);
}

#ifdef GDK_WINDOWING_X11
// A click on the desktop: the keyboard leaves our windows, as a window
// manager's desktop takes it.
GdkFilterReturn OnRootEvent(GdkXEvent* xevent, GdkEvent*, gpointer) {
    auto* event = static_cast<XEvent*>(xevent);
    if (event->type == ButtonPress)
        XSetInputFocus(event->xbutton.display, PointerRoot, RevertToPointerRoot, CurrentTime);
    return GDK_FILTER_CONTINUE;
}
#endif

}  // namespace

bool WindowManagerActivates(GtkWidget* widget) { return ManagedScreen(gtk_widget_get_screen(widget)); }

void WatchDesktopClicks() {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (!OnX11(display) || ManagedScreen(gdk_display_get_default_screen(display))) return;
    GdkWindow* root = gdk_get_default_root_window();
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    const Window xroot = GDK_WINDOW_XID(root);
    // The core event, asked of the server directly: GDK would ask for its
    // input-extension form. Only one client may hear the root window's
    // clicks; when another does, the server refuses, and the desktop keeps
    // whatever it does.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(xdisplay, xroot, &attributes)) return;
    gdk_x11_display_error_trap_push(display);
    XSelectInput(xdisplay, xroot, attributes.your_event_mask | ButtonPressMask);
    gdk_x11_display_error_trap_pop_ignored(display);
    gdk_window_add_filter(root, OnRootEvent, nullptr);
#endif
}

void Activate(GtkWindow* window) {
    gtk_window_present(window);
    FocusNow(window);
}

void ActivateOnClick(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (!GTK_IS_WINDOW(top)) return;
    GtkWindow* window = GTK_WINDOW(top);
    if (gtk_window_is_active(window) || !gtk_window_get_accept_focus(window)) return;
    FocusNow(window);
}

// Focus moves before the window goes: the server would otherwise give it to
// the root window, where no window of ours hears keys. A window that lost
// the keyboard meanwhile (to a box opened while it went) keeps it from its
// owner.
void HandKeyboardToOwner(GtkWindow* window) {
    if (!HoldsKeyboard(window)) return;
    GtkWindow* owner = gtk_window_get_transient_for(window);
    if (!owner || !gtk_widget_get_visible(GTK_WIDGET(owner))) return;
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(owner));
    if (!surface || (gdk_window_get_state(surface) & GDK_WINDOW_STATE_ICONIFIED)) return;
    if (ManagedScreen(gdk_window_get_screen(surface)))
        gdk_window_focus(surface, gtk_get_current_event_time());
    else
        FocusNow(owner);
}

}  // namespace ui
