// A child window on the display: a drawing area of its own in the parent's
// overlay, placed in the parent's client coordinates, clipped by it, stacked
// among its siblings, with its own pointer input. A caption drag moves it
// inside the parent's client area. Its keys and input method are its
// parent's, which hands them on while an edit of the child has the focus.
#pragma once

#include <optional>

#include "platform/uikit/WindowSurface.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventMotion GdkEventMotion;
typedef struct _GdkEventButton GdkEventButton;
#include <cairo.h>
typedef struct _GtkOverlay GtkOverlay;
typedef void* gpointer;
typedef int gboolean;

namespace ui {

class GtkSurface;

class GtkChildSurface : public IWindowSurface {
public:
    GtkChildSurface(CWindowWnd& window, GtkSurface& parent);
    ~GtkChildSurface() override;

    void SetTitle(const std::wstring& title) override { (void)title; }
    void SetBounds(const Rect& rc) override;
    Rect GetBounds() const override { return m_bounds; }
    Point GetScreenOrigin() const override;
    // Children of children are not needed: none.
    std::unique_ptr<IWindowSurface> CreateChildSurface(CWindowWnd& child) override;
    void Show(bool show, bool activate) override;
    bool IsShown() const override;
    void Raise() override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void SetOwner(IWindowSurface* owner) override { (void)owner; }
    void Minimize() override {}
    void Maximize() override {}
    void Restore() override {}
    bool IsMaximized() const override { return false; }
    bool IsMinimized() const override { return false; }
    void InvalidateRect(const Rect& rc) override;
    Point GetCursorPos() const override;
    Rect GetWorkArea() const override;
    void SetToolTip(const std::wstring& text) override;
    void SetToolWindow(bool toolWindow) override { (void)toolWindow; }
    void BeginMoveDrag(Point clientPt) override;
    // Only top-level windows carry the urgency hint.
    void Flash() override {}
    // A child draws over its parent's pixels as they are: only its new
    // pixels need showing.
    void SetLayered(bool layered) override { (void)layered; }
    void PresentLayered(cairo_surface_t* image) override;
    void SetInputCaret(const Rect& rc) override;
    void ResetInputMethod() override;
    void TakeKeyboard() override;

    CWindowWnd& Window() const { return m_window; }

    // Where a child of `size` dragged to `topLeft` stays: wholly inside a
    // parent client area of `parent` where it fits, else at its left or top.
    static Point KeepInside(Point topLeft, Size size, Size parent);

private:
    static gboolean OnChildPosition(GtkOverlay*, GtkWidget* widget, cairo_rectangle_int_t* allocation, gpointer data);
    static gboolean OnDragMotion(GtkWidget*, GdkEventMotion* e, gpointer data);
    static gboolean OnDragRelease(GtkWidget*, GdkEventButton* e, gpointer data);

    CWindowWnd& m_window;
    GtkSurface& m_parent;
    GtkWidget* m_area = nullptr;
    Rect m_bounds;
    // The point of the child held by the pointer while a drag runs.
    std::optional<Point> m_dragAnchor;
    // The caret of the child's focused edit, in the child's client
    // coordinates.
    std::optional<Rect> m_inputCaret;
};

}  // namespace ui
