// Where a window's pixels go and where its input comes from. A GTK surface
// shows the window on the display; an offscreen surface draws it into an
// image, for tests and for running without a display. Both turn their input
// into window messages for the window's procedure and ask the window to
// paint; the painting code is the same for both.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/uikit/UIBase.h"

namespace ui {

class CWindowWnd;

class IWindowSurface {
public:
    virtual ~IWindowSurface() = default;

    virtual void SetTitle(const std::wstring& title) = 0;
    // Outer rectangle in screen coordinates (a child's: in its parent's
    // client coordinates); the client area fills it.
    virtual void SetBounds(const Rect& rc) = 0;
    virtual Rect GetBounds() const = 0;
    // Where the client area's top-left corner lies on the screen.
    virtual Point GetScreenOrigin() const {
        Rect rc = GetBounds();
        return {rc.left, rc.top};
    }
    // A surface for `child` inside this one's client area, clipped to it and
    // drawn above it; nullptr when this surface cannot hold children. The
    // child must go before this surface does.
    virtual std::unique_ptr<IWindowSurface> CreateChildSurface(CWindowWnd& child) = 0;
    virtual void Show(bool show, bool activate) = 0;
    // Puts the window above the others (a child: above its siblings) without
    // giving it the focus.
    virtual void Raise() = 0;
    virtual bool IsShown() const = 0;
    // A disabled window takes no input (its owner while a modal window runs).
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // Keeps the window above its owner.
    virtual void SetOwner(IWindowSurface* owner) = 0;
    virtual void Minimize() = 0;
    virtual void Maximize() = 0;
    virtual void Restore() = 0;
    virtual bool IsMaximized() const = 0;
    virtual bool IsMinimized() const = 0;
    virtual void InvalidateRect(const Rect& rc) = 0;
    // The pointer in client coordinates.
    virtual Point GetCursorPos() const = 0;
    // The usable part of the screen the window is on.
    virtual Rect GetWorkArea() const = 0;
    // The tip shown while the pointer rests on the window (empty: none).
    virtual void SetToolTip(const std::wstring& text) = 0;
    // A tool window stays out of the task bar.
    virtual void SetToolWindow(bool toolWindow) = 0;
    // Lets the user move the window with the pointer (caption drag); a child
    // moves within its parent's client area.
    virtual void BeginMoveDrag(Point clientPt) = 0;
    // Draws the user's attention to the window (the urgency hint); it ends
    // when the window is activated.
    virtual void Flash() = 0;
    // A layered window shows its pixels with their alpha (where the display
    // composites; elsewhere it is cut to its drawn pixels).
    virtual void SetLayered(bool layered) = 0;
    // A layered window has new pixels (null: none): show them.
    virtual void PresentLayered(cairo_surface_t* image) = 0;
    // The caret of the edit that has the keyboard, in client coordinates:
    // where the input method opens its candidates.
    virtual void SetInputCaret(const Rect& rc) { (void)rc; }
    // Ends the input method's composition, dropping its text.
    virtual void ResetInputMethod() {}
    // Cuts a top-level window on a display that shows no alpha to `shape`
    // (not null), in client coordinates; other surfaces show alpha and keep
    // their form.
    virtual void SetShape(const cairo_region_t* shape) { (void)shape; }
    // A control that takes text has the focus: the keys and the input method
    // go to this window (a child takes them from its parent).
    virtual void TakeKeyboard() {}
};

}  // namespace ui
