/*
 * Ties a window to its paint manager. OnCreate gives the manager a Host that passes invalidation,
 * timer, cursor, caret and keyboard requests back to the window and its surface; it then builds
 * the skin layout, attaches it, and registers the window for notifications and message filtering.
 * HandleMessage sends lifecycle messages to the On* handlers and lets the derived window claim the
 * rest. What is left goes to caption dragging, then to the paint manager, then to the default
 * procedure. Tool tips follow the hovered control after messages and after paints.
 */
#include "platform/uikit/WindowImplBase.h"

#include <glib.h>

#include <cstdlib>

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Timer.h"

namespace ui {

// What the paint manager needs of this window.
class WindowImplBase::Host : public IUIHost {
public:
    // The host keeps only a reference; the window owns it through m_host, so the host never
    // outlives it.
    explicit Host(WindowImplBase& window) : m_window(window) {}

    void InvalidateRect(const Rect& rc) override { m_window.InvalidateRect(rc); }
    void SetWindowTimer(uint32_t id, uint32_t elapse) override { win::SetTimer(m_window.GetHWND(), id, elapse); }
    void KillWindowTimer(uint32_t id) override { win::KillTimer(m_window.GetHWND(), id); }
    Point ClientToScreen(Point pt) const override { return m_window.ClientToScreen(pt); }
    Point GetCursorPos() const override {
        IWindowSurface* surface = m_window.GetSurface();
        // Without a surface, the pointer is reported at the origin.
        return surface ? surface->GetCursorPos() : Point{};
    }
    HWND GetWindowHandle() const override { return m_window.GetHWND(); }
    void SetInputCaret(const Rect& rc) override {
        if (IWindowSurface* surface = m_window.GetSurface()) surface->SetInputCaret(rc);
    }
    void ResetInputMethod() override {
        if (IWindowSurface* surface = m_window.GetSurface()) surface->ResetInputMethod();
    }
    void TakeKeyboard() override {
        if (IWindowSurface* surface = m_window.GetSurface()) surface->TakeKeyboard();
    }

private:
    WindowImplBase& m_window;
};

// The host is made here so that OnCreate can hand it to the manager; it lives as long as the
// window does.
WindowImplBase::WindowImplBase() : m_host(std::make_unique<Host>(*this)) {}

WindowImplBase::~WindowImplBase() {
    m_PaintManager.RemoveNotifier(this);
    m_PaintManager.RemoveMessageFilter(this);
    // The host goes before the paint manager does.
    m_PaintManager.RemoveAllTimers();
    m_PaintManager.Init(nullptr);
}

void WindowImplBase::Notify(TNotifyUI& msg) { (void)msg; }

CControlUI* WindowImplBase::CreateControl(const std::wstring& pstrClass) {
    (void)pstrClass;
    // By default, unknown element names in a skin build nothing.
    return nullptr;
}

LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    (void)uMsg;
    (void)wParam;
    (void)lParam;
    // By default, the filter lets every message through.
    bHandled = false;
    return 0;
}

Size WindowImplBase::GetInitialSize() const {
    Size size = m_PaintManager.GetInitSize();
    // A skin without a positive size on both axes falls back to the window's default size.
    if (size.cx <= 0 || size.cy <= 0) return CWindowWnd::GetInitialSize();
    return size;
}

bool WindowImplBase::SetTimer(uintptr_t id, unsigned elapse) { return win::SetTimer(m_hWnd, id, elapse); }

bool WindowImplBase::KillTimer(uintptr_t id) { return win::KillTimer(m_hWnd, id); }

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = true;
    m_PaintManager.Init(m_host.get());
    std::wstring folder = GetSkinFolder();
    // Backslashes become slashes. A folder that starts with '/' is then used as it is; any other
    // is added to the instance path, so "skin\main" becomes the instance path plus "skin/main".
    for (wchar_t& c : folder) {
        if (c == L'\\') c = L'/';
    }
    if (!folder.empty() && folder[0] == L'/')
        CPaintManagerUI::SetResourcePath(folder);
    else
        CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + folder);
    CDialogBuilder builder;
    CControlUI* root = builder.Create(GetSkinFile(), this, &m_PaintManager);
    if (!root) {
        m_skinError = builder.GetLastErrorMessage();
        g_warning("window %s: layout not built: %s", win::WideToUtf8(GetWindowClassName()).c_str(),
                  win::WideToUtf8(m_skinError).c_str());
        // -1 is the failing answer to WM_CREATE; the reason stays readable through GetSkinError.
        return -1;
    }
    // The notifier and filter are added only after the root is attached, and InitWindow runs last,
    // so it finds the built controls.
    m_PaintManager.AttachDialog(root);
    m_PaintManager.AddNotifier(this);
    m_PaintManager.AddMessageFilter(this);
    InitWindow();
    return 0;
}

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    // Only the kit timers stop here; the message stays unhandled and goes on to the rest of the
    // chain.
    m_PaintManager.RemoveAllTimers();
    return 0;
}

LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    bHandled = true;
    // The message is claimed but still given to DefWindowProc, whose result is returned.
    return DefWindowProc(uMsg, wParam, lParam);
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    bool handled = true;
    switch (uMsg) {
        case WM_CREATE:
            result = OnCreate(uMsg, wParam, lParam, handled);
            break;
        case WM_CLOSE:
            result = OnClose(uMsg, wParam, lParam, handled);
            break;
        case WM_DESTROY:
            result = OnDestroy(uMsg, wParam, lParam, handled);
            break;
        case WM_SIZE:
            result = OnSize(uMsg, wParam, lParam, handled);
            break;
        case WM_SYSCOMMAND:
            result = OnSysCommand(uMsg, wParam, lParam, handled);
            break;
        default:
            handled = false;
            break;
    }
    // Only a handler that left `handled` true ends the message here; the rest go on like unlisted
    // messages.
    if (handled) return result;
    // The kit's own timers reach the paint manager even when the window's
    // hook claims every timer message, so controls keep ticking.
    bool kitTimer = uMsg == WM_TIMER && m_PaintManager.IsKitTimer(static_cast<uint32_t>(wParam));
    if (kitTimer) m_PaintManager.OnWindowTimer(static_cast<uint32_t>(wParam));
    // The handle is kept because a custom handler may destroy the window; members are touched
    // again only while it still maps to this object.
    HWND self = m_hWnd;
    result = HandleCustomMessage(uMsg, wParam, lParam, handled);
    // A kit timer goes no further than the paint manager's timer handling above.
    if (handled || kitTimer || CWindowWnd::FromHandle(self) != this) return result;
    if (uMsg == WM_SHOWWINDOW && wParam) m_PaintManager.UpdateLayout();
    if (uMsg >= WM_MOUSEMOVE && uMsg <= WM_RBUTTONUP) {
        // Without a display the pointer is where the last mouse message said.
        if (auto* offscreen = dynamic_cast<OffscreenSurface*>(GetSurface()))
            offscreen->SetCursorPos({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    }
    // Caption presses and drags are taken before any control sees them.
    if (HandleCaptionMouse(uMsg, wParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) return 0;
    // The hover is kept from before the manager runs, so a tip is set only when the hover changes,
    // and set empty when nothing is hovered.
    CControlUI* hoverBefore = m_PaintManager.GetHover();
    bool done = m_PaintManager.MessageHandler(uMsg, wParam, lParam, result);
    // The tool tip follows the hover whatever moved it: the pointer leaving
    // for another window (a modal one opened by a click) takes it away.
    if (CWindowWnd::FromHandle(self) != this) return result;
    if (m_PaintManager.GetHover() != hoverBefore && GetSurface()) {
        CControlUI* hover = m_PaintManager.GetHover();
        GetSurface()->SetToolTip(hover ? hover->GetToolTip() : std::wstring());
    }
    // Messages the manager did not finish go to DefWindowProc.
    if (done) return result;
    return DefWindowProc(uMsg, wParam, lParam);
}

// The caption band, outside buttons, acts as a title bar: dragging it moves
// the window and a double click maximises or restores a window that has a
// maximise box. The move starts only once the pointer has left the press by
// a few pixels, so the window still gets the second click of a double click.
bool WindowImplBase::HandleCaptionMouse(UINT uMsg, WPARAM wParam, Point pt) {
    constexpr int kDragThreshold = 4;
    switch (uMsg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // A new press or double click always forgets an earlier press.
            m_captionPress.reset();
            const Rect caption = m_PaintManager.GetCaptionRect();
            const Rect client = GetClientRect();
            // The caption's left and right are insets from the client's sides, while its top and
            // bottom are plain y values: {0,0,0,30} is the top 30 pixels across the whole width.
            const bool inCaption = pt.x >= client.left + caption.left && pt.x < client.right - caption.right &&
                                   pt.y >= caption.top && pt.y < caption.bottom;
            CControlUI* hit = m_PaintManager.FindControl(pt);
            // Buttons in the band keep their clicks, and without a surface nothing could be moved.
            if (!inCaption || (hit && hit->GetInterface(L"Button")) || !GetSurface()) return false;
            if (uMsg == WM_LBUTTONDOWN) {
                m_captionPress = pt;
            } else if (GetStyle() & WS_MAXIMIZEBOX) {
                // A double click in the band sends itself a system command, so OnSysCommand and
                // DefWindowProc do the maximising or restoring.
                SendMessage(WM_SYSCOMMAND, IsZoomed() ? SC_RESTORE : SC_MAXIMIZE);
            }
            return true;
        }
        case WM_MOUSEMOVE: {
            if (!m_captionPress) return false;
            const Point press = *m_captionPress;
            // If the left button is no longer held, the press is dropped and the move goes on to
            // the controls.
            if (!(wParam & MK_LBUTTON)) {
                m_captionPress.reset();
                return false;
            }
            // Within 4 pixels on both axes the move is swallowed. A press at (100,10) moving to
            // (103,12) does nothing; moving to (105,10) starts the drag from the press point.
            if (std::abs(pt.x - press.x) <= kDragThreshold && std::abs(pt.y - press.y) <= kDragThreshold) return true;
            m_captionPress.reset();
            GetSurface()->BeginMoveDrag(press);
            return true;
        }
        case WM_LBUTTONUP: {
            const bool pressed = m_captionPress.has_value();
            m_captionPress.reset();
            // A button release is swallowed only when it ends a caption press.
            return pressed;
        }
        default:
            return false;
    }
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, bool& bHandled) {
    bHandled = false;
    return 0;
}

void WindowImplBase::OnFinalMessage(HWND hWnd) {
    // Unhooks the window from the manager before the base class's final handling.
    m_PaintManager.RemoveNotifier(this);
    m_PaintManager.RemoveMessageFilter(this);
    CWindowWnd::OnFinalMessage(hWnd);
}

// A layout pass may hide the control under the pointer (a page switched
// away); its tool tip goes with it, though the pointer never moved.
void WindowImplBase::PaintClient(cairo_t* cr, const Rect& rc) {
    CControlUI* hoverBefore = m_PaintManager.GetHover();
    m_PaintManager.Paint(cr, rc);
    // A hover that moved to another control keeps its tip here; only losing the hover altogether
    // clears it.
    if (hoverBefore && !m_PaintManager.GetHover() && GetSurface()) GetSurface()->SetToolTip({});
}

}  // namespace ui
