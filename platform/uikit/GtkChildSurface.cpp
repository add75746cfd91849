/*
 * Places a child window's drawing area in its parent's GtkOverlay at m_bounds. The overlay's
 * get-child-position signal asks OnChildPosition where the area goes, and SetBounds stores the
 * rectangle, requests the size and makes the overlay lay out again. Pointer events pass the drag
 * handlers first and then reach the child's window through ConnectAreaSignals. Keys, the caret and
 * composition stay with the parent GtkSurface, which the child asks to route them to it. The
 * destructor takes the keyboard back, disconnects its handlers and releases the area.
 */
#include "platform/uikit/GtkChildSurface.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/uikit/GtkAreaEvents.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/WindowWnd.h"
#include "platform/win/TextCodec.h"

namespace ui {

GtkChildSurface::GtkChildSurface(CWindowWnd& window, GtkSurface& parent) : m_window(window), m_parent(parent) {
    m_area = gtk_drawing_area_new();
    // Takes the floating reference, so the area stays alive after the overlay removes it, until
    // the destructor's unref.
    g_object_ref_sink(m_area);
    gtk_widget_add_events(m_area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK);
    gtk_widget_set_halign(m_area, GTK_ALIGN_START);
    gtk_widget_set_valign(m_area, GTK_ALIGN_START);
    // The drag handlers run before the window's own pointer handlers.
    g_signal_connect(m_area, "motion-notify-event", G_CALLBACK(OnDragMotion), this);
    g_signal_connect(m_area, "button-release-event", G_CALLBACK(OnDragRelease), this);
    ConnectAreaSignals(m_area, m_window);
    // Each child connects its own handler to the shared overlay; a handler answers only for its
    // own area and returns FALSE for others, so the next child's handler is asked.
    g_signal_connect(m_parent.GetOverlay(), "get-child-position", G_CALLBACK(OnChildPosition), this);
    gtk_overlay_add_overlay(GTK_OVERLAY(m_parent.GetOverlay()), m_area);
}

GtkChildSurface::~GtkChildSurface() {
    // Runs first, so the parent stops routing keys and the caret to this child before it goes.
    m_parent.TakeKeyboardBackFrom(*this);
    // The overlay and drag handlers were connected with this, and the area's pointer handlers with
    // &m_window, so both are disconnected.
    g_signal_handlers_disconnect_by_data(m_parent.GetOverlay(), this);
    g_signal_handlers_disconnect_by_data(m_area, this);
    g_signal_handlers_disconnect_by_data(m_area, &m_window);
    // The area may already be out of the overlay; removing it drops the overlay's reference, and
    // the unref drops the one taken at construction.
    if (GtkWidget* holder = gtk_widget_get_parent(m_area)) gtk_container_remove(GTK_CONTAINER(holder), m_area);
    g_object_unref(m_area);
}

std::unique_ptr<IWindowSurface> GtkChildSurface::CreateChildSurface(CWindowWnd& child) {
    (void)child;
    return nullptr;
}

gboolean GtkChildSurface::OnChildPosition(GtkOverlay*, GtkWidget* widget, cairo_rectangle_int_t* allocation,
                                          gpointer data) {
    auto* self = static_cast<GtkChildSurface*>(data);
    if (widget != self->m_area) return FALSE;
    allocation->x = self->m_bounds.left;
    allocation->y = self->m_bounds.top;
    // An empty or negative size becomes 1 pixel, as in SetBounds, so the overlay never allocates
    // 0×0.
    allocation->width = std::max(self->m_bounds.GetWidth(), 1);
    allocation->height = std::max(self->m_bounds.GetHeight(), 1);
    return TRUE;
}

void GtkChildSurface::SetBounds(const Rect& rc) {
    Rect old = m_bounds;
    m_bounds = rc;
    gtk_widget_set_size_request(m_area, std::max(rc.GetWidth(), 1), std::max(rc.GetHeight(), 1));
    // The overlay is queued rather than the area, because the overlay places its children through
    // get-child-position.
    gtk_widget_queue_resize(m_parent.GetOverlay());
    // A move sends WM_MOVE with the new left and top in the parent's client coordinates. WM_SIZE
    // follows only when the width or height changed, so a pure move sends no WM_SIZE.
    if (old.left != rc.left || old.top != rc.top) {
        // The caret moved on the screen with the child.
        if (m_inputCaret) SetInputCaret(*m_inputCaret);
        m_window.SendMessage(WM_MOVE, 0, MAKELPARAM(rc.left, rc.top));
    }
    if (old.GetWidth() != rc.GetWidth() || old.GetHeight() != rc.GetHeight())
        m_window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.GetWidth(), rc.GetHeight()));
}

// Adds the child's offset to the parent's screen origin: a child at 30,40 in a parent whose client
// area starts at 100,200 has its origin at 130,240.
Point GtkChildSurface::GetScreenOrigin() const {
    Point origin = m_parent.GetScreenOrigin();
    return {origin.x + m_bounds.left, origin.y + m_bounds.top};
}

void GtkChildSurface::Show(bool show, bool activate) {
    if (show) {
        gtk_widget_show(m_area);
        // A size set while the child was hidden is not measured when it is
        // shown: GTK would keep the size it had before.
        gtk_widget_queue_resize(m_area);
        if (activate) gtk_widget_grab_focus(m_area);
    } else {
        // Before hiding, the parent takes the keyboard back if this child held it.
        m_parent.TakeKeyboardBackFrom(*this);
        gtk_widget_hide(m_area);
    }
    // WM_SHOWWINDOW is sent on both branches, even when the visibility did not change.
    m_window.SendMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
}

// The parent's input method places its candidates from the parent's client
// coordinates.
void GtkChildSurface::SetInputCaret(const Rect& rc) {
    // Kept in the child's own coordinates, so a later move or TakeKeyboard can report it again.
    m_inputCaret = rc;
    // A caret at 5,5 in a child placed at 100,50 reaches the parent as 105,55.
    m_parent.SetChildInputCaret(*this, rc.Offset(m_bounds.left, m_bounds.top));
}

void GtkChildSurface::ResetInputMethod() { m_parent.ResetChildInputMethod(*this); }

void GtkChildSurface::TakeKeyboard() {
    // GiveKeyboard resets composition and forgets the reported caret, so the stored caret is then
    // reported again through the parent.
    m_parent.GiveKeyboard(this);
    if (m_inputCaret) SetInputCaret(*m_inputCaret);
}

bool GtkChildSurface::IsShown() const { return gtk_widget_get_visible(m_area); }

// Position -1 moves the area to the end of the overlay's children, which GtkOverlay draws on top.
void GtkChildSurface::Raise() { gtk_overlay_reorder_overlay(GTK_OVERLAY(m_parent.GetOverlay()), m_area, -1); }

void GtkChildSurface::SetEnabled(bool enabled) { gtk_widget_set_sensitive(m_area, enabled); }

bool GtkChildSurface::IsEnabled() const { return gtk_widget_get_sensitive(m_area); }

void GtkChildSurface::InvalidateRect(const Rect& rc) {
    gtk_widget_queue_draw_area(m_area, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
}

// Presenting only queues a redraw of the whole area, which then paints through the draw handler.
void GtkChildSurface::PresentLayered(cairo_surface_t*) { gtk_widget_queue_draw(m_area); }

Point GtkChildSurface::GetCursorPos() const {
    GdkWindow* window = gtk_widget_get_window(m_area);
    if (!window) return {};
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    int x = 0;
    int y = 0;
    gdk_window_get_device_position(window, gdk_seat_get_pointer(seat), &x, &y, nullptr);
    // The area may share its parent's GDK window: make the point the area's.
    GtkAllocation allocation;
    gtk_widget_get_allocation(m_area, &allocation);
    // A windowless area gets the pointer relative to the shared window: a pointer at 150,90 with
    // the area allocated at 100,50 gives 50,40.
    if (!gtk_widget_get_has_window(m_area)) return {x - allocation.x, y - allocation.y};
    return {x, y};
}

Rect GtkChildSurface::GetWorkArea() const { return m_parent.GetWorkArea(); }

void GtkChildSurface::SetToolTip(const std::wstring& text) {
    // An empty text clears the tip by passing nullptr.
    gtk_widget_set_tooltip_text(m_area, text.empty() ? nullptr : win::WideToUtf8(text).c_str());
}

// Only records the anchor; OnDragMotion moves the child while button 1 stays down.
void GtkChildSurface::BeginMoveDrag(Point clientPt) { m_dragAnchor = clientPt; }

Point GtkChildSurface::KeepInside(Point topLeft, Size size, Size parent) {
    // min runs before max, so a child larger than its parent ends at 0. In a parent 100 wide, x 90
    // with width 30 gives 70, x -5 gives 0, and width 120 gives 0.
    return {std::max(0, std::min(topLeft.x, parent.cx - size.cx)),
            std::max(0, std::min(topLeft.y, parent.cy - size.cy))};
}

gboolean GtkChildSurface::OnDragMotion(GtkWidget*, GdkEventMotion* e, gpointer data) {
    auto* self = static_cast<GtkChildSurface*>(data);
    // With no drag, the motion goes on to the window's own handler.
    if (!self->m_dragAnchor) return FALSE;
    // A motion with button 1 up ends a drag whose release was not seen.
    if (!(e->state & GDK_BUTTON1_MASK)) {
        self->m_dragAnchor.reset();
        return FALSE;
    }
    // Screen coordinates: the area's own window may lag behind a move.
    const Rect& rc = self->m_bounds;
    const Point origin = self->m_parent.GetScreenOrigin();
    // The pointer in the parent's client coordinates: its screen position minus the parent's
    // screen origin.
    Point pointer{int(e->x_root) - origin.x, int(e->y_root) - origin.y};
    Rect parent = self->m_parent.GetBounds();
    // The top-left is the pointer minus the anchor: with anchor 10,5 and pointer at 200,100 it is
    // 190,95, then kept inside the parent.
    Point to = KeepInside({pointer.x - self->m_dragAnchor->x, pointer.y - self->m_dragAnchor->y},
                          {rc.GetWidth(), rc.GetHeight()}, {parent.GetWidth(), parent.GetHeight()});
    // The size stays the same; only the top-left changes.
    self->m_window.MoveWindow({to.x, to.y, to.x + rc.GetWidth(), to.y + rc.GetHeight()});
    return TRUE;
}

gboolean GtkChildSurface::OnDragRelease(GtkWidget*, GdkEventButton* e, gpointer data) {
    auto* self = static_cast<GtkChildSurface*>(data);
    if (!self->m_dragAnchor || e->button != 1) return FALSE;
    self->m_dragAnchor.reset();
    // FALSE lets the release still reach the window as WM_LBUTTONUP.
    return FALSE;
}

}  // namespace ui
