/*
 * Connects a drawing area's GTK signals to handlers that send Windows-style messages to a
 * CWindowWnd. Pointer motion, leaving, button presses and releases, and wheel turns become mouse
 * messages at the pointer's place in the area, and each draw becomes one or more PaintWindow calls
 * over the rectangles of the clip. Every handler returns TRUE, so no handler connected after them
 * runs for the event; handlers connected earlier, such as a child's drag handlers, still see it
 * first.
 */
#include "platform/uikit/GtkAreaEvents.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/uikit/GtkActivation.h"
#include "platform/uikit/PaintAreas.h"
#include "platform/uikit/WheelStep.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {
namespace {

CWindowWnd& WindowOf(gpointer data) { return *static_cast<CWindowWnd*>(data); }

// Only the left and right buttons, Shift and Control are carried; the middle button and Alt are
// dropped.
WPARAM MouseKeys(guint state) {
    WPARAM keys = 0;
    if (state & GDK_BUTTON1_MASK) keys |= MK_LBUTTON;
    if (state & GDK_BUTTON3_MASK) keys |= MK_RBUTTON;
    if (state & GDK_SHIFT_MASK) keys |= MK_SHIFT;
    if (state & GDK_CONTROL_MASK) keys |= MK_CONTROL;
    return keys;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer data) {
    // Coordinates are truncated toward zero before they are packed into the low and high words.
    WindowOf(data).SendMessage(WM_MOUSEMOVE, MouseKeys(e->state), MAKELPARAM(int(e->x), int(e->y)));
    return TRUE;
}

gboolean OnLeave(GtkWidget*, GdkEventCrossing*, gpointer data) {
    WindowOf(data).SendMessage(WM_MOUSELEAVE);
    return TRUE;
}

gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* e, gpointer data) {
    // Before any message, the top-level may take the keyboard on a bare X server, and the area
    // takes GTK focus so that keys reach it.
    ActivateOnClick(widget);
    gtk_widget_grab_focus(widget);
    LPARAM at = MAKELPARAM(int(e->x), int(e->y));
    WPARAM keys = MouseKeys(e->state);
    // GDK delivers a plain press before each double press, so a double click sends WM_LBUTTONDOWN
    // and then WM_LBUTTONDBLCLK; a triple press sends nothing.
    if (e->button == 1 && (e->type == GDK_BUTTON_PRESS || e->type == GDK_2BUTTON_PRESS)) {
        UINT msg = e->type == GDK_2BUTTON_PRESS ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        // The state GDK reports is from before this press, so the pressed button is added by hand.
        WindowOf(data).SendMessage(msg, keys | MK_LBUTTON, at);
    } else if (e->button == 2 && e->type == GDK_BUTTON_PRESS) {
        WindowOf(data).SendMessage(WM_MBUTTONDOWN, keys, at);
    } else if (e->button == 3 && e->type == GDK_BUTTON_PRESS) {
        WindowOf(data).SendMessage(WM_RBUTTONDOWN, keys | MK_RBUTTON, at);
    }
    return TRUE;
}

gboolean OnButtonRelease(GtkWidget*, GdkEventButton* e, gpointer data) {
    LPARAM at = MAKELPARAM(int(e->x), int(e->y));
    // Only left and right releases are sent; a middle release sends no message.
    if (e->button == 1)
        WindowOf(data).SendMessage(WM_LBUTTONUP, MouseKeys(e->state), at);
    else if (e->button == 3)
        WindowOf(data).SendMessage(WM_RBUTTONUP, MouseKeys(e->state), at);
    return TRUE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer data) {
    // A smooth scroll moves as far as its share of a notch.
    int delta = 0;
    // Up is a positive delta and down a negative one. A smooth delta_y of 0.5 (downward) gives
    // minus half a notch, and values are clamped to 100 notches either way.
    if (e->direction == GDK_SCROLL_UP)
        delta = kWheelNotch;
    else if (e->direction == GDK_SCROLL_DOWN)
        delta = -kWheelNotch;
    else if (e->direction == GDK_SCROLL_SMOOTH)
        delta = static_cast<int>(std::lround(std::clamp(-e->delta_y, -100.0, 100.0) * kWheelNotch));
    // Left and right scrolls, and smooth scrolls with no vertical part, stop here.
    if (delta == 0) return TRUE;
    // The delta goes in the high word as a 16-bit two's-complement value, and the key flags go in
    // the low word.
    WPARAM wParam = (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | MouseKeys(e->state);
    WindowOf(data).SendMessage(WM_MOUSEWHEEL, wParam, MAKELPARAM(int(e->x), int(e->y)));
    return TRUE;
}

// At most this many areas are painted one by one in a frame.
constexpr std::size_t kMaxPaintedAreas = 16;

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    // The list has an error status when the clip is not a union of rectangles, and it is destroyed
    // at the end in either case.
    cairo_rectangle_list_t* areas = cairo_copy_clip_rectangle_list(cr);
    std::vector<Rect> painted;
    if (areas->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < areas->num_rectangles; ++i) {
            const cairo_rectangle_t& area = areas->rectangles[i];
            // Fractional edges round outward so that no partly covered pixel is missed: x 10.5
            // with width 3 gives left 10 and right 14.
            painted.push_back({int(std::floor(area.x)), int(std::floor(area.y)), int(std::ceil(area.x + area.width)),
                               int(std::ceil(area.y + area.height))});
        }
        painted = PaintAreas(std::move(painted), kMaxPaintedAreas);
    } else {
        double x1, y1, x2, y2;
        // Fallback: one rectangle around the whole clip, where adding 0.999 before truncating
        // rounds the far edges up.
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        painted.push_back({int(x1), int(y1), int(x2 + 0.999), int(y2 + 0.999)});
    }
    // Each area is painted through the same cairo context, whose clip still limits what is drawn.
    for (const Rect& area : painted) WindowOf(data).PaintWindow(cr, area);
    cairo_rectangle_list_destroy(areas);
    return TRUE;
}

}  // namespace

void ConnectAreaSignals(GtkWidget* area, CWindowWnd& window) {
    // The window is passed by address; GtkSurface and GtkChildSurface disconnect these handlers by
    // that same pointer before the window can go.
    gpointer data = &window;
    g_signal_connect(area, "draw", G_CALLBACK(OnDraw), data);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), data);
    g_signal_connect(area, "leave-notify-event", G_CALLBACK(OnLeave), data);
    g_signal_connect(area, "button-press-event", G_CALLBACK(OnButtonPress), data);
    g_signal_connect(area, "button-release-event", G_CALLBACK(OnButtonRelease), data);
    g_signal_connect(area, "scroll-event", G_CALLBACK(OnScroll), data);
}

}  // namespace ui
