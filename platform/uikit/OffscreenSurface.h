// A window surface without a display: the window is drawn into an image on
// request; input reaches it only as messages sent to the window. Child
// surfaces are drawn into their parent's image, clipped to its client area,
// in their stacking order.
#pragma once

#include <vector>

#include "platform/uikit/WindowSurface.h"

namespace ui {

class CWindowWnd;

class OffscreenSurface : public IWindowSurface {
public:
    explicit OffscreenSurface(CWindowWnd& window, OffscreenSurface* parent = nullptr);
    ~OffscreenSurface() override;

    // The screen that offscreen windows are placed on.
    static Rect WorkArea() { return {0, 0, 1600, 1000}; }

    // Paints the whole client area and returns the image; it belongs to the
    // surface and stays valid until the next Render or the surface's end.
    cairo_surface_t* Render();
    void SetCursorPos(Point clientPt) { m_cursor = clientPt; }

    void SetTitle(const std::wstring& title) override { m_title = title; }
    void SetBounds(const Rect& rc) override;
    Rect GetBounds() const override { return m_bounds; }
    Point GetScreenOrigin() const override;
    std::unique_ptr<IWindowSurface> CreateChildSurface(CWindowWnd& child) override;
    // The shown child whose rectangle holds `clientPt`, topmost first, or
    // nullptr.
    CWindowWnd* ChildFromPoint(Point clientPt) const;
    void Show(bool show, bool activate) override;
    bool IsShown() const override { return m_shown; }
    void Raise() override;
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool IsEnabled() const override { return m_enabled; }
    void SetOwner(IWindowSurface* owner) override { (void)owner; }
    void Minimize() override;
    void Maximize() override;
    void Restore() override;
    bool IsMaximized() const override { return m_maximized; }
    bool IsMinimized() const override { return m_minimized; }
    // Every Render paints the whole window, so nothing needs remembering.
    void InvalidateRect(const Rect& rc) override { (void)rc; }
    Point GetCursorPos() const override { return m_cursor; }
    Rect GetWorkArea() const override { return WorkArea(); }
    // Nobody moves the window; the press a move would start from is kept.
    void BeginMoveDrag(Point clientPt) override { m_moveDrags.push_back(clientPt); }
    const std::vector<Point>& GetMoveDrags() const { return m_moveDrags; }
    void SetToolTip(const std::wstring& text) override { m_toolTip = text; }
    const std::wstring& GetToolTip() const { return m_toolTip; }
    void SetToolWindow(bool toolWindow) override { (void)toolWindow; }
    void Flash() override { ++m_flashes; }
    int GetFlashCount() const { return m_flashes; }
    // Every Render draws a layered window's pixels as they are.
    void SetLayered(bool layered) override { (void)layered; }
    void PresentLayered(cairo_surface_t* image) override { (void)image; }

private:
    // Paints this surface's window and its shown children, in its client
    // coordinates.
    void PaintTree(cairo_t* cr, const Rect& rc);

    CWindowWnd& m_window;
    OffscreenSurface* m_parent;
    // Bottom first.
    std::vector<OffscreenSurface*> m_children;
    std::wstring m_title;
    std::wstring m_toolTip;
    std::vector<Point> m_moveDrags;
    Rect m_bounds;
    Rect m_restoreBounds;
    Point m_cursor;
    bool m_shown = false;
    bool m_enabled = true;
    int m_flashes = 0;
    bool m_maximized = false;
    bool m_minimized = false;
    cairo_surface_t* m_image = nullptr;
};

}  // namespace ui
