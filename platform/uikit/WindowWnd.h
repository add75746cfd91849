// A top-level window: a handle of the message layer, a surface (GTK or
// offscreen) and a message procedure.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/WindowMessages.h"
#include "platform/uikit/WindowSurface.h"
#include "platform/win/Payload.h"

namespace ui {

enum class HostKind {
    Auto,  // GTK when a display can be opened, else offscreen
    Gtk,
    Offscreen,
};

class CWindowWnd {
public:
    CWindowWnd();
    virtual ~CWindowWnd();
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    // Chooses the surface kind of windows created from now on.
    static void SetHostKind(HostKind kind);
    static HostKind GetHostKind();
    // The display the environment names ($DISPLAY, else $WAYLAND_DISPLAY)
    // when windows would go on a display but it cannot be opened; empty when
    // none is named, it opens, or windows are offscreen by choice.
    static std::string RefusedDisplay();
    // The window object of a handle, or nullptr.
    static CWindowWnd* FromHandle(HWND hwnd);

    HWND GetHWND() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    IWindowSurface* GetSurface() const { return m_surface.get(); }

    virtual std::wstring GetWindowClassName() const = 0;

    // Creates the window; a width or height of 0 takes the size the window
    // asks for itself (its layout's size). Returns the handle, or an empty
    // handle when creation failed.
    HWND Create(HWND parent, const std::wstring& name, uint32_t style = 0, uint32_t exStyle = 0, int x = 0, int y = 0,
                int cx = 0, int cy = 0);
    HWND CreateDuiWindow(HWND parent, const std::wstring& name, uint32_t style = 0, uint32_t exStyle = 0);

    void ShowWindow(bool show = true, bool takeFocus = true);
    // Runs a nested loop until Close; the owner takes no input meanwhile.
    // Returns the value given to Close (0 when the window ended otherwise).
    UINT ShowModal();
    // Ends the window with `ret` (the modal result).
    void Close(UINT ret = IDOK);
    void CenterWindow();
    void SetWindowText(const std::wstring& title);
    const std::wstring& GetWindowText() const { return m_title; }
    void ResizeClient(int cx, int cy);
    // Places the window (screen coordinates; a child window: its parent's
    // client coordinates), on top of the others when `bringToTop`.
    void MoveWindow(const Rect& rc, bool bringToTop = false);
    // Where the window lies: on the screen, or for a child window in its
    // parent's client area.
    Rect GetWindowRect() const;
    Rect GetClientRect() const;
    Point ClientToScreen(Point pt) const;
    Point ScreenToClient(Point pt) const;
    // Where the pointer is, in client coordinates.
    Point GetClientCursorPos() const;
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    bool IsZoomed() const;
    bool IsIconic() const;
    // The owner, or a child window's parent.
    HWND GetOwner() const { return m_owner; }
    // Created with WS_CHILD inside its parent.
    bool IsChild() const;
    // The WS_ style bits the window was created with.
    uint32_t GetStyle() const { return m_style; }
    // The WS_EX_ style bits. Adding WS_EX_LAYERED makes the window show only
    // what UpdateLayeredWindow gives it, alpha included; taking it away
    // lets the window paint itself again.
    uint32_t GetExStyle() const { return m_exStyle; }
    void SetExStyle(uint32_t exStyle);
    bool IsLayered() const { return (m_exStyle & WS_EX_LAYERED) != 0; }
    // Marks part of the client area as needing paint. A layered window gets
    // WM_PAINT for it: posted once, and not again until it was handled.
    void InvalidateRect(const Rect& rc);
    // The pixels of a layered window (ARGB32, premultiplied, the window's
    // size), as UpdateLayeredWindow gave them; the window keeps a reference.
    // Null until then.
    void SetLayeredImage(cairo_surface_t* image);
    cairo_surface_t* GetLayeredImage() const { return m_layeredImage; }

    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0, win::Payload payload = {});
    // The heap record of the message being handled, or nullptr.
    win::Payload* GetCurrentPayload() const { return m_currentPayload; }

    // The window procedure. The default destroys the window on WM_CLOSE and
    // carries out WM_SYSCOMMAND.
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Runs after the window is gone; the object may delete itself here.
    virtual void OnFinalMessage(HWND hWnd);
    // Paints the window's client area; called by the surface.
    virtual void PaintClient(cairo_t* cr, const Rect& rc);
    // What the surface calls to draw the window: a layered window's pixels,
    // or the client area painted.
    void PaintWindow(cairo_t* cr, const Rect& rc);

protected:
    // What the kit does with a message nobody handled.
    LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The size the window takes when created with no size.
    virtual Size GetInitialSize() const { return {400, 300}; }

    HWND m_hWnd;
    HWND m_owner;
    std::unique_ptr<IWindowSurface> m_surface;

private:
    LRESULT Dispatch(win::Message& message);
    void DestroyNow();
    void DestroyChildren();

    std::wstring m_title;
    uint32_t m_style = 0;
    uint32_t m_exStyle = 0;
    bool m_paintPosted = false;
    cairo_surface_t* m_layeredImage = nullptr;
    win::Payload* m_currentPayload = nullptr;
    bool m_destroying = false;
};

// With `invert`, draws the user's attention to the window once; the hint
// ends by itself when the window is activated, so without it nothing happens.
void FlashWindow(HWND hwnd, bool invert);

}  // namespace ui
