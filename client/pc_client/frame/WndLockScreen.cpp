/*
 * Implements the floating toolbar that serves one chat pane of the hall window. A filter on the
 * hall's paint manager passes each pointer move to wake(), which starts a 100 ms timer; each tick
 * runs track(), and track() calls follow() to place or hide the toolbar, then stops the timer once
 * the toolbar is hidden. The hall is reached only through its handle, so every lookup can come
 * back null. Clicks and option changes go to Notify(), and the window paints itself as a layered
 * image on each WM_PAINT.
 */
#include "frame/WndLockScreen.h"

#include <cairo.h>

#include "controls/HtmlContainerUI.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/LayeredUpdate.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/win/CursorPos.h"

namespace {

// The toolbar's right edge lies this far left of its pane's, its top edge
// this far below the pane's.
constexpr int kRightInset = 10;
constexpr int kTopInset = 2;

}  // namespace

CWndLockScreen::CWndLockScreen(ui::HWND hall, const Setup& setup) : m_hall(hall), m_setup(setup) {}

CWndLockScreen::~CWndLockScreen() {
    // Takes this toolbar's filter off the hall's paint manager, so the hall no longer calls into
    // it. If the handle no longer maps to a window there is nothing to remove.
    if (ui::WindowImplBase* window = hall()) window->GetPaintManager().RemoveMessageFilter(&m_hallPointer);
}

// Any pointer move over the hall wakes the tracking. It returns 0 and leaves the message to the
// hall.
ui::LRESULT CWndLockScreen::HallPointer::MessageHandler(ui::UINT uMsg, ui::WPARAM, ui::LPARAM, bool&) {
    if (uMsg == ui::WM_MOUSEMOVE) m_toolbar.wake();
    return 0;
}

std::wstring CWndLockScreen::GetWindowClassName() const { return m_setup.className; }

std::wstring CWndLockScreen::GetSkinFolder() { return L"skin/"; }

std::wstring CWndLockScreen::GetSkinFile() { return m_setup.skinFile; }

void CWndLockScreen::InitWindow() {
    // Registers the pointer filter, makes the window layered, then posts WM_PAINT so HandleMessage
    // draws the first layered frame.
    if (ui::WindowImplBase* window = hall()) window->GetPaintManager().AddMessageFilter(&m_hallPointer);
    SetExStyle(GetExStyle() | ui::WS_EX_LAYERED);
    PostMessage(ui::WM_PAINT);
}

ui::WindowImplBase* CWndLockScreen::hall() const {
    // Null when the handle maps to no window object, or to one that is not a WindowImplBase.
    return dynamic_cast<ui::WindowImplBase*>(ui::CWindowWnd::FromHandle(m_hall));
}

ui::CControlUI* CWndLockScreen::hallControl(const wchar_t* name) const {
    ui::WindowImplBase* window = hall();
    return window ? window->GetPaintManager().FindControl(name) : nullptr;
}

ui::CHtmlContainerUI* CWndLockScreen::pane() const {
    ui::CControlUI* control = hallControl(m_setup.pane);
    return control ? static_cast<ui::CHtmlContainerUI*>(control->GetInterface(L"HtmlContainer")) : nullptr;
}

ui::COptionUI* CWndLockScreen::option(const wchar_t* name) {
    ui::CControlUI* control = m_PaintManager.FindControl(name);
    return control ? static_cast<ui::COptionUI*>(control->GetInterface(L"Option")) : nullptr;
}

void CWndLockScreen::hide() {
    if (IsWindowVisible()) ShowWindow(false, false);
}

void CWndLockScreen::wake() {
    // The timer is set only when it is not already running, and m_tracking keeps the result of
    // SetTimer.
    if (!m_tracking) m_tracking = SetTimer(TIMER_LOCK_SCREEN, kTrackPeriod);
    track();
}

void CWndLockScreen::track() {
    follow();
    // The timer is stopped only after follow() has left the toolbar hidden; while it still shows,
    // each tick checks the pointer again.
    if (m_tracking && !IsWindowVisible()) {
        KillTimer(TIMER_LOCK_SCREEN);
        m_tracking = false;
    }
}

void CWndLockScreen::follow() {
    ui::WindowImplBase* window = hall();
    if (!window) return hide();
    // When the guard label is missing or hidden, the method returns without hiding, so the toolbar
    // keeps its last state.
    if (m_setup.shownWhile) {
        ui::CControlUI* label = hallControl(m_setup.shownWhile);
        if (!label || !label->IsVisible()) return;
    }
    ui::CControlUI* pages = hallControl(L"btn_tab_pages");
    auto* tabs = pages ? static_cast<ui::CTabLayoutUI*>(pages->GetInterface(L"TabLayout")) : nullptr;
    ui::CControlUI* paneControl = hallControl(m_setup.pane);
    win::POINT cursor;
    // The toolbar hides while the tab layout shows its first page, or when the pane or the pointer
    // position cannot be read.
    if (!tabs || tabs->GetCurSel() == 0 || !paneControl || !win::GetCursorPos(&cursor)) return hide();
    const ui::Rect& at = paneControl->GetPos();
    const ui::Point topLeft = window->ClientToScreen({at.left, at.top});
    // The pane's rectangle is in the hall's client coordinates; its top-left corner is moved to
    // screen coordinates to compare with the pointer.
    const ui::Rect onScreen{topLeft.x, topLeft.y, topLeft.x + at.GetWidth(), topLeft.y + at.GetHeight()};
    if (!onScreen.Contains({cursor.x, cursor.y})) return hide();
    const int width = m_setup.width > 0 ? m_setup.width : GetClientRect().GetWidth();
    // For a pane at client (200,100)-(600,400) with width 105, the toolbar goes to client
    // (485,102), converted to the screen, and is 105 by 26.
    const ui::Point place = window->ClientToScreen({at.right - kRightInset - width, at.top + kTopInset});
    const ui::Rect target{place.x, place.y, place.x + width, place.y + kHeight};
    // The window is moved only when its rectangle differs, so ticks with the pointer still do not
    // move it.
    if (GetWindowRect() != target) MoveWindow(target);
    if (!IsWindowVisible()) ShowWindow(true, false);
}

void CWndLockScreen::Notify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click" && name == m_setup.clearButton) {
        if (ui::CHtmlContainerUI* chat = pane()) chat->clearContent();
        return;
    }
    if (msg.sType != L"selectchanged") return;
    auto* changed = static_cast<ui::COptionUI*>(msg.pSender->GetInterface(L"Option"));
    if (!changed) return;
    if (name == m_setup.lockOption) {
        // A selected lock stops the pane from scrolling to new lines; clearing the lock turns
        // scrolling back on.
        if (ui::CHtmlContainerUI* chat = pane()) chat->setAutoScroll(!changed->IsSelected());
        return;
    }
    onOptionChanged(*changed);
}

void CWndLockScreen::onOptionChanged(ui::COptionUI&) {}

ui::LRESULT CWndLockScreen::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (uMsg == ui::WM_PAINT) paintLayered();
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

ui::LRESULT CWndLockScreen::HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM, bool& bHandled) {
    // Only this toolbar's own timer counts as handled; every other message goes on to the base
    // class.
    bHandled = uMsg == ui::WM_TIMER && wParam == TIMER_LOCK_SCREEN;
    if (bHandled) track();
    return 0;
}

void CWndLockScreen::paintLayered() {
    const ui::Rect client = GetClientRect();
    ui::CControlUI* root = m_PaintManager.GetRoot();
    if (client.IsEmpty() || !root) return;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, client.GetWidth(), client.GetHeight());
    cairo_t* cr = cairo_create(image);
    // The root is placed at the client rectangle before painting, so the skin is laid out to the
    // window's current size.
    root->SetPos(client, false);
    m_PaintManager.Paint(cr, client);
    cairo_destroy(cr);
    // The surface is flushed before its pixels are handed to UpdateLayeredWindow, and it is
    // destroyed only after the window has been updated.
    cairo_surface_flush(image);
    const ui::Rect at = GetWindowRect();
    // Constant alpha is 255, so only the image's own per-pixel alpha makes parts of the toolbar
    // transparent.
    const ui::BLENDFUNCTION blend{ui::AC_SRC_OVER, 0, 255, ui::AC_SRC_ALPHA};
    ui::UpdateLayeredWindow(m_hWnd, {at.left, at.top}, {client.GetWidth(), client.GetHeight()}, image, {0, 0}, blend,
                            ui::ULW_ALPHA);
    cairo_surface_destroy(image);
}
