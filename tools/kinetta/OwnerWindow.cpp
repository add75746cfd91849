#include "OwnerWindow.h"

#include <gdk/gdkx.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kinetta {
namespace {

// The root's children are the programs' windows without a window manager,
// its frames with one; a frame holds the program's window a level or two down.
constexpr int kDeepestWindow = 3;

struct Search {
    Display* display;
    Window root;
    Atom pidAtom;
    pid_t owner;
    std::optional<GdkRectangle> best;
};

// The process id a window names, if it names one.
std::optional<pid_t> WindowPid(const Search& search, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(search.display, window, search.pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

// Windows that never take the focus (overlays, popups that leave it where it was) say so in their hints.
bool TakesFocus(const Search& search, Window window) {
    XWMHints* hints = XGetWMHints(search.display, window);
    const bool takes = !hints || !(hints->flags & InputHint) || hints->input;
    if (hints) XFree(hints);
    return takes;
}

void Consider(Search& search, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(search.display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.c_class != InputOutput || !TakesFocus(search, window))
        return;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(search.display, window, search.root, 0, 0, &x, &y, &child)) return;
    const long area = static_cast<long>(attributes.width) * attributes.height;
    if (!search.best || area > static_cast<long>(search.best->width) * search.best->height)
        search.best = GdkRectangle{x, y, attributes.width, attributes.height};
}

void Visit(Search& search, Window window, int depth) {
    if (const std::optional<pid_t> pid = WindowPid(search, window)) {
        if (*pid == search.owner) Consider(search, window);
        return;
    }
    if (depth == kDeepestWindow) return;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(search.display, window, &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) Visit(search, children[i], depth + 1);
    if (children) XFree(children);
}

}  // namespace

std::optional<GdkRectangle> OwnerWindowArea(GdkDisplay* display, pid_t owner) {
    if (!display || !GDK_IS_X11_DISPLAY(display) || owner <= 1) return std::nullopt;
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    const Window root = DefaultRootWindow(xdisplay);
    Search search{xdisplay, root, XInternAtom(xdisplay, "_NET_WM_PID", False), owner, std::nullopt};
    // A window may go while it is looked at: its errors are expected, not fatal.
    gdk_x11_display_error_trap_push(display);
    Visit(search, root, 0);
    gdk_x11_display_error_trap_pop_ignored(display);
    return search.best;
}

}  // namespace kinetta
