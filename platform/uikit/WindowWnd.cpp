/*
 * CWindowWnd joins a handle of the message layer to a drawing surface and passes every message to
 * the virtual HandleMessage. A process-wide map from handle to object lets FromHandle find
 * windows. Dispatch fills an entry on WM_CREATE, and DestroyNow or the destructor clears it. A
 * second static holds the host kind, which MakeSurface reads at Create time to pick a child, GTK
 * or offscreen surface. Until Create has run there is no surface, and most methods then do nothing
 * or return empty values. OnFinalMessage runs last and may delete the object, so Dispatch and
 * ShowModal look the handle up again before touching members.
 */
#include "platform/uikit/WindowWnd.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/uikit/ColorKey.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

namespace ui {
namespace {

// A function-local static, so the map exists on first use whatever the order of static
// initialisation. It holds pointers it does not own.
std::unordered_map<HWND, CWindowWnd*>& Windows() {
    static std::unordered_map<HWND, CWindowWnd*> windows;
    return windows;
}

// Starts as Auto. SetHostKind affects only windows created afterwards, because the kind is read
// once in MakeSurface.
HostKind& ChosenHostKind() {
    static HostKind kind = HostKind::Auto;
    return kind;
}

// A WS_CHILD window with a registered parent that has a surface asks that parent for a child
// surface first. If the parent returns null, it falls through to a top-level surface. Auto picks
// GTK only when GtkSurface::DisplayAvailable is true, so without a display windows are offscreen.
std::unique_ptr<IWindowSurface> MakeSurface(CWindowWnd& window, CWindowWnd* parent, uint32_t style) {
    if ((style & WS_CHILD) && parent && parent->GetSurface()) {
        if (auto surface = parent->GetSurface()->CreateChildSurface(window)) return surface;
    }
    HostKind kind = ChosenHostKind();
    if (kind == HostKind::Gtk || (kind == HostKind::Auto && GtkSurface::DisplayAvailable()))
        return std::make_unique<GtkSurface>(window);
    return std::make_unique<OffscreenSurface>(window);
}

}  // namespace

CWindowWnd::CWindowWnd() = default;

// Releases the reference taken in SetLayeredImage. If the handle is still live, children go first.
// The map entry is erased and m_hWnd cleared before DestroyWindow, so FromHandle no longer finds
// this object while the handle is being torn down. OnFinalMessage is not called on this path.
CWindowWnd::~CWindowWnd() {
    if (m_layeredImage) cairo_surface_destroy(m_layeredImage);
    ForgetWindowColorKey(*this);
    if (m_hWnd) {
        DestroyChildren();
        HWND hwnd = m_hWnd;
        Windows().erase(hwnd);
        m_hWnd = {};
        win::DestroyWindow(hwnd);
    }
}

void CWindowWnd::SetHostKind(HostKind kind) { ChosenHostKind() = kind; }

HostKind CWindowWnd::GetHostKind() { return ChosenHostKind(); }

// An unset or empty variable is skipped, so an empty DISPLAY lets WAYLAND_DISPLAY be reported. A
// named display that GtkSurface::DisplayAvailable accepts gives an empty result.
std::string CWindowWnd::RefusedDisplay() {
    if (ChosenHostKind() == HostKind::Offscreen) return {};
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            named = value;
            break;
        }
    }
    if (named.empty() || GtkSurface::DisplayAvailable()) return {};
    return named;
}

CWindowWnd* CWindowWnd::FromHandle(HWND hwnd) {
    auto it = Windows().find(hwnd);
    return it == Windows().end() ? nullptr : it->second;
}

HWND CWindowWnd::Create(HWND parent, const std::wstring& name, uint32_t style, uint32_t exStyle, int x, int y, int cx,
                        int cy) {
    // A second Create on a live window returns the existing handle and changes nothing.
    if (m_hWnd) return m_hWnd;
    m_owner = parent;
    m_title = name;
    m_style = style;
    m_exStyle = exStyle;
    // FromHandle gives null for an empty or unknown parent, and MakeSurface then builds a
    // top-level surface even for WS_CHILD.
    m_surface = MakeSurface(*this, FromHandle(parent), style);
    m_surface->SetTitle(name);
    if (IsLayered()) m_surface->SetLayered(true);
    m_surface->SetToolWindow((exStyle & WS_EX_TOOLWINDOW) != 0);
    // Only a non-child window with a registered owner gets that owner's surface as its surface
    // owner.
    if (CWindowWnd* owner = FromHandle(parent); owner && !IsChild()) m_surface->SetOwner(owner->GetSurface());
    // Cleared here so that a DestroyNow run while WM_CREATE is handled can be detected just below.
    m_destroying = false;
    // m_hWnd is set only by Dispatch on WM_CREATE, so it is still empty after this call unless
    // that message arrived.
    win::CreateWindow([this](win::Message& message) { return Dispatch(message); });
    if (!m_hWnd) return {};
    if (m_destroying) {
        // WM_CREATE refused the window; it is gone already.
        return {};
    }
    Size initial = GetInitialSize();
    // A size of zero or less falls back to GetInitialSize. Example: x=100, y=50, cx=cy=0 with the
    // default 400x300 gives {100,50,500,350}.
    MoveWindow({x, y, x + (cx > 0 ? cx : initial.cx), y + (cy > 0 ? cy : initial.cy)});
    if (style & WS_VISIBLE) ShowWindow(true, true);
    return m_hWnd;
}

HWND CWindowWnd::CreateDuiWindow(HWND parent, const std::wstring& name, uint32_t style, uint32_t exStyle) {
    return Create(parent, name, style, exStyle);
}

LRESULT CWindowWnd::Dispatch(win::Message& message) {
    // Registers the handle before HandleMessage runs, so the WM_CREATE handler can already use
    // FromHandle, SendMessage and PostMessage.
    if (!m_hWnd && message.message == WM_CREATE) {
        m_hWnd = message.hwnd;
        Windows()[m_hWnd] = this;
    }
    HWND hwnd = message.hwnd;
    // Saves the outer payload, so a message sent from inside a handler restores the outer one when
    // it returns.
    win::Payload* saved = m_currentPayload;
    m_currentPayload = &message.payload;
    LRESULT result = HandleMessage(message.message, message.wParam, message.lParam);
    // The window may be gone (and the object deleted) by now.
    if (FromHandle(hwnd) == this) {
        // What the paint itself invalidated is painted already.
        if (message.message == WM_PAINT) m_paintPosted = false;
        m_currentPayload = saved;
        // A WM_CREATE result of -1 destroys the window at once. Create then sees m_destroying set
        // and returns an empty handle.
        if (message.message == WM_CREATE && result == -1) DestroyNow();
    }
    return result;
}

void CWindowWnd::ShowWindow(bool show, bool takeFocus) {
    if (m_surface) m_surface->Show(show, takeFocus);
}

UINT CWindowWnd::ShowModal() {
    if (!m_hWnd) return 0;
    HWND self = m_hWnd;
    HWND owner = m_owner;
    CWindowWnd* ownerWnd = FromHandle(owner);
    // Remembered so that an owner that was already disabled stays disabled after the modal loop.
    bool ownerWasEnabled = ownerWnd && ownerWnd->IsWindowEnabled();
    // The disabled owner hears nothing of the pointer until the modal window
    // ends: it lets go of its hover and tool tip now, as if the pointer left.
    if (ownerWnd) {
        // Sent synchronously, so the owner drops its hover and tool tip before it is disabled.
        ownerWnd->SendMessage(WM_MOUSELEAVE);
        ownerWnd->EnableWindow(false);
    }
    ShowWindow(true, true);
    // DefWindowProc's WM_CLOSE hands the value passed to Close to win::EndModal for this handle.
    LRESULT result = win::RunModalLoop(self);
    // `this` may have been deleted by its final message; use only locals.
    if (CWindowWnd* again = FromHandle(owner); again && ownerWasEnabled) again->EnableWindow(true);
    // A negative result, for example -1, becomes 0.
    return result < 0 ? 0 : static_cast<UINT>(result);
}

void CWindowWnd::Close(UINT ret) {
    // Posted rather than sent, so the window closes from the message loop after the caller has
    // returned. `ret` travels as wParam.
    if (m_hWnd) PostMessage(WM_CLOSE, ret, 0);
}

void CWindowWnd::CenterWindow() {
    if (!m_surface) return;
    Rect rc = m_surface->GetBounds();
    Rect area = m_surface->GetWorkArea();
    CWindowWnd* owner = FromHandle(m_owner);
    // Centres over the owner only when the owner is visible and not minimised. Otherwise it
    // centres over the work area. Example: a 400x300 window in area {0,0,1920,1080} goes to
    // (760,390).
    if (owner && owner->IsWindowVisible() && !owner->IsIconic()) area = owner->GetWindowRect();
    int x = area.left + (area.GetWidth() - rc.GetWidth()) / 2;
    int y = area.top + (area.GetHeight() - rc.GetHeight()) / 2;
    MoveWindow({x, y, x + rc.GetWidth(), y + rc.GetHeight()});
}

void CWindowWnd::SetWindowText(const std::wstring& title) {
    m_title = title;
    if (m_surface) m_surface->SetTitle(title);
}

void CWindowWnd::ResizeClient(int cx, int cy) {
    // The client rect is the window's size at (0,0), so cx and cy set the window's whole size and
    // the top-left corner stays where it is.
    Rect rc = GetWindowRect();
    MoveWindow({rc.left, rc.top, rc.left + cx, rc.top + cy});
}

void CWindowWnd::MoveWindow(const Rect& rc, bool bringToTop) {
    if (!m_surface) return;
    m_surface->SetBounds(rc);
    if (bringToTop) m_surface->Raise();
}

Point CWindowWnd::GetClientCursorPos() const { return m_surface ? m_surface->GetCursorPos() : Point{}; }

Rect CWindowWnd::GetWindowRect() const { return m_surface ? m_surface->GetBounds() : Rect{}; }

Rect CWindowWnd::GetClientRect() const {
    Rect rc = GetWindowRect();
    return {0, 0, rc.GetWidth(), rc.GetHeight()};
}

Point CWindowWnd::ClientToScreen(Point pt) const {
    // For a child at (10,10) in a parent at (100,50), the origin is (110,60), so (1,2) maps to
    // (111,62).
    Point origin = m_surface ? m_surface->GetScreenOrigin() : Point{};
    return {pt.x + origin.x, pt.y + origin.y};
}

Point CWindowWnd::ScreenToClient(Point pt) const {
    Point origin = m_surface ? m_surface->GetScreenOrigin() : Point{};
    return {pt.x - origin.x, pt.y - origin.y};
}

// Acts only when WS_EX_LAYERED flips. Dropping the bit frees the layered image. Either way, the
// whole client area is invalidated so the window repaints in the new mode.
void CWindowWnd::SetExStyle(uint32_t exStyle) {
    const bool wasLayered = IsLayered();
    m_exStyle = exStyle;
    if (IsLayered() == wasLayered) return;
    if (!IsLayered() && m_layeredImage) {
        cairo_surface_destroy(m_layeredImage);
        m_layeredImage = nullptr;
    }
    if (m_surface) {
        m_surface->SetLayered(IsLayered());
        m_surface->InvalidateRect(GetClientRect());
    }
}

// A window that is not layered, or that has a colour key, invalidates through its surface. A plain
// layered window gets one posted WM_PAINT instead. Dispatch clears m_paintPosted after handling
// it, so calls made in between coalesce. A failed post leaves the flag false, so the next call
// tries again.
void CWindowWnd::InvalidateRect(const Rect& rc) {
    if (!IsLayered() || WindowColorKey(*this)) {
        if (m_surface) m_surface->InvalidateRect(rc);
        return;
    }
    if (m_paintPosted || !m_hWnd) return;
    m_paintPosted = PostMessage(WM_PAINT);
}

// The new image is referenced before the old one is released, so passing the current image again
// does not free it. Null clears the image.
void CWindowWnd::SetLayeredImage(cairo_surface_t* image) {
    if (image) cairo_surface_reference(image);
    if (m_layeredImage) cairo_surface_destroy(m_layeredImage);
    m_layeredImage = image;
    if (m_surface) m_surface->PresentLayered(image);
}

// Three cases. A window that is not layered paints its client area. A colour-keyed layered window
// paints with alpha or is cut to the key, depending on WindowShowsAlpha. Any other layered window
// copies its image.
void CWindowWnd::PaintWindow(cairo_t* cr, const Rect& rc) {
    const std::optional<uint32_t> key = WindowColorKey(*this);
    if (!IsLayered()) {
        PaintClient(cr, rc);
        return;
    }
    if (key) {
        if (WindowShowsAlpha(*this))
            PaintKeyedClient(*this, cr, rc, *key);
        else
            PaintCutToKey(*this, cr, rc, *key);
        return;
    }
    // SOURCE replaces the destination pixels, alpha included. With no image yet, the area is
    // cleared to transparent. Save and restore keep the operator from leaking into the caller's
    // context.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (m_layeredImage)
        cairo_set_source_surface(cr, m_layeredImage, 0, 0);
    else
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_fill(cr);
    cairo_restore(cr);
}

bool CWindowWnd::IsChild() const { return (m_style & WS_CHILD) && m_surface && m_owner; }

// A parent takes its child windows with it, as their final messages say.
void CWindowWnd::DestroyChildren() {
    // Children are collected first because DestroyNow erases entries from the map, which would
    // break the iteration.
    std::vector<CWindowWnd*> children;
    for (auto& [hwnd, window] : Windows()) {
        if (window != this && window->m_owner == m_hWnd && (window->m_style & WS_CHILD)) children.push_back(window);
    }
    for (CWindowWnd* child : children) {
        // Membership is checked again by pointer before each DestroyNow, since destroying one
        // child runs OnFinalMessage, which can remove or delete others.
        if (std::find_if(Windows().begin(), Windows().end(),
                         [child](const auto& entry) { return entry.second == child; }) != Windows().end())
            child->DestroyNow();
    }
}

bool CWindowWnd::IsWindowVisible() const { return m_surface && m_surface->IsShown(); }

void CWindowWnd::EnableWindow(bool enable) {
    if (m_surface) m_surface->SetEnabled(enable);
}

bool CWindowWnd::IsWindowEnabled() const { return m_surface && m_surface->IsEnabled(); }

bool CWindowWnd::IsZoomed() const { return m_surface && m_surface->IsMaximized(); }

bool CWindowWnd::IsIconic() const { return m_surface && m_surface->IsMinimized(); }

LRESULT CWindowWnd::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return win::SendMessage(m_hWnd, uMsg, wParam, lParam);
}

bool CWindowWnd::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, win::Payload payload) {
    return win::PostMessage(m_hWnd, uMsg, wParam, lParam, std::move(payload));
}

LRESULT CWindowWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(uMsg, wParam, lParam);
}

// WM_CLOSE ends a modal loop with wParam, then destroys the window. SC_CLOSE sends WM_CLOSE with
// 0, so a modal window closed that way returns 0. The low four bits of the system command are
// masked off before matching. Everything else returns 0.
LRESULT CWindowWnd::DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (uMsg) {
        case WM_CLOSE:
            win::EndModal(m_hWnd, static_cast<LRESULT>(wParam));
            DestroyNow();
            return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    return SendMessage(WM_CLOSE, 0, 0);
                case SC_MINIMIZE:
                    m_surface->Minimize();
                    return 0;
                case SC_MAXIMIZE:
                    m_surface->Maximize();
                    return 0;
                case SC_RESTORE:
                    m_surface->Restore();
                    return 0;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

// Guarded against re-entry. Children go first, then hide, destroy the handle, erase the entry and
// drop the surface. OnFinalMessage comes last because it may delete this object; nothing after it
// touches members.
void CWindowWnd::DestroyNow() {
    if (m_destroying || !m_hWnd) return;
    m_destroying = true;
    DestroyChildren();
    HWND hwnd = m_hWnd;
    if (m_surface) m_surface->Show(false, false);
    win::DestroyWindow(hwnd);
    Windows().erase(hwnd);
    m_hWnd = {};
    m_surface.reset();
    OnFinalMessage(hwnd);
}

void CWindowWnd::OnFinalMessage(HWND hWnd) { (void)hWnd; }

void CWindowWnd::PaintClient(cairo_t* cr, const Rect& rc) {
    (void)cr;
    (void)rc;
}

// Acts only with `invert` and a registered window that has a surface.
void FlashWindow(HWND hwnd, bool invert) {
    CWindowWnd* window = CWindowWnd::FromHandle(hwnd);
    if (invert && window && window->GetSurface()) window->GetSurface()->Flash();
}

}  // namespace ui
