/*
 * Stands in for a window's display. Surfaces form a tree that follows the window tree: a child
 * lists itself in its parent's children, bottom first, and unlinks itself when destroyed. `Render`
 * clears an owned image and paints the window, then each shown child clipped and translated into
 * its bounds, recursively. Changes of bounds, showing and size state are reported to the window as
 * the usual move, size and show messages.
 */
#include "platform/uikit/OffscreenSurface.h"

#include <algorithm>

#include "platform/uikit/ScreenRecord.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {

OffscreenSurface::OffscreenSurface(CWindowWnd& window, OffscreenSurface* parent) : m_window(window), m_parent(parent) {
    if (m_parent) m_parent->m_children.push_back(this);
}

OffscreenSurface::~OffscreenSurface() {
    if (m_parent) std::erase(m_parent->m_children, this);
    // Orphaned children become top-level, so their bounds are then read as screen coordinates.
    for (OffscreenSurface* child : m_children) child->m_parent = nullptr;
    if (m_image) cairo_surface_destroy(m_image);
}

std::unique_ptr<IWindowSurface> OffscreenSurface::CreateChildSurface(CWindowWnd& child) {
    return std::make_unique<OffscreenSurface>(child, this);
}

Point OffscreenSurface::GetScreenOrigin() const {
    // Bounds are relative to the parent's client area. A child at (10,20) in a parent at (100,50)
    // is at (110,70) on screen.
    if (!m_parent) return {m_bounds.left, m_bounds.top};
    Point origin = m_parent->GetScreenOrigin();
    return {origin.x + m_bounds.left, origin.y + m_bounds.top};
}

void OffscreenSurface::Raise() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // The end of the list is the top, so this surface is painted last and hit first.
    siblings.push_back(this);
}

CWindowWnd* OffscreenSurface::ChildFromPoint(Point clientPt) const {
    // Searching from the end finds the topmost child first.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const Rect& rc = (*it)->m_bounds;
        if ((*it)->m_shown && rc.Contains(clientPt)) return &(*it)->m_window;
    }
    return nullptr;
}

void OffscreenSurface::PaintTree(cairo_t* cr, const Rect& rc) {
    m_window.PaintWindow(cr, rc);
    for (OffscreenSurface* child : m_children) {
        const Rect& bounds = child->m_bounds;
        // Hidden or empty children are skipped. The rest are clipped to their bounds and moved, so
        // each paints in its own client coordinates.
        if (!child->m_shown || bounds.GetWidth() <= 0 || bounds.GetHeight() <= 0) continue;
        cairo_save(cr);
        cairo_rectangle(cr, bounds.left, bounds.top, bounds.GetWidth(), bounds.GetHeight());
        cairo_clip(cr);
        cairo_translate(cr, bounds.left, bounds.top);
        child->PaintTree(cr, {0, 0, bounds.GetWidth(), bounds.GetHeight()});
        cairo_restore(cr);
    }
}

cairo_surface_t* OffscreenSurface::Render() {
    // The image is at least 1x1 and is only reallocated when the size changes.
    int width = std::max(m_bounds.GetWidth(), 1);
    int height = std::max(m_bounds.GetHeight(), 1);
    if (!m_image || cairo_image_surface_get_width(m_image) != width ||
        cairo_image_surface_get_height(m_image) != height) {
        if (m_image) cairo_surface_destroy(m_image);
        m_image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    cairo_t* cr = cairo_create(m_image);
    // Clears to transparent first, since the image is reused between renders.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    PaintTree(cr, {0, 0, width, height});
    cairo_destroy(cr);
    cairo_surface_flush(m_image);
    return m_image;
}

void OffscreenSurface::SetBounds(const Rect& rc) {
    Rect old = m_bounds;
    m_bounds = rc;
    RecordScreenRect(m_window.GetHWND(), rc);
    // A move is reported only when the origin changes, and a size change only when width or height
    // does. The size kind follows the maximized flag.
    if (old.left != rc.left || old.top != rc.top) m_window.SendMessage(WM_MOVE, 0, MAKELPARAM(rc.left, rc.top));
    if (old.GetWidth() != rc.GetWidth() || old.GetHeight() != rc.GetHeight()) {
        WPARAM kind = m_maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        m_window.SendMessage(WM_SIZE, kind, MAKELPARAM(rc.GetWidth(), rc.GetHeight()));
    }
}

void OffscreenSurface::Show(bool show, bool activate) {
    (void)activate;
    // Showing again, or hiding again, sends no message. Showing ends the minimized state.
    if (m_shown == show) return;
    m_shown = show;
    if (show) m_minimized = false;
    m_window.SendMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
}

void OffscreenSurface::Minimize() {
    m_minimized = true;
    m_window.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
}

void OffscreenSurface::Maximize() {
    if (m_maximized) return;
    // The bounds before maximizing are kept, and `Restore` puts them back only when the surface is
    // maximized.
    m_restoreBounds = m_bounds;
    m_maximized = true;
    m_minimized = false;
    SetBounds(WorkArea());
}

void OffscreenSurface::Restore() {
    m_minimized = false;
    if (!m_maximized) return;
    m_maximized = false;
    SetBounds(m_restoreBounds);
}

}  // namespace ui
