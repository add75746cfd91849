/*
 * A tip window that shows its text in the title control and hides itself when its close timer
 * fires. Two kinds differ in skin, display time and placement: a tool popup centred over the game,
 * and a child window over a fixed rectangle of it.
 */
#include "dialogs/WndGameTip.h"

#include <utility>

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndGameTip::CWndGameTip(CAppContext& context, std::wstring skinFile, unsigned shownFor)
    : CDialogWnd(context, {L"_RotaryTipWnd", std::move(skinFile), false}), m_shownFor(shownFor) {}

void CWndGameTip::InitWindow() { m_title = m_PaintManager.FindControl(L"text_title"); }

void CWndGameTip::setText(const std::wstring& text) {
    m_text = text;
    // Each call re-arms the timer, so a new text gets the full time again.
    SetTimer(kCloseTimer, m_shownFor);
    if (m_title) m_title->SetText(text);
}

void CWndGameTip::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    if (timerId != kCloseTimer) {
        handled = false;
        return;
    }
    // The tip is hidden, not destroyed, so its owner can show it again with a new text.
    ShowWindow(false, false);
    KillTimer(kCloseTimer);
}

CWndRotaryTip::CWndRotaryTip(CAppContext& context) : CWndGameTip(context, L"WndRotaryTip.xml", kShownFor) {}

bool CWndRotaryTip::createOver(win::HWND game) {
    if (!Create(game, L"", ui::WS_POPUP, ui::WS_EX_TOOLWINDOW)) return false;
    CenterWindow();
    return true;
}

CWndLotteryTip::CWndLotteryTip(CAppContext& context) : CWndGameTip(context, L"WndLotteryTip.xml", kShownFor) {}

bool CWndLotteryTip::createIn(win::HWND game) {
    // kPlace gives a width of 1282 - 1 = 1281 and a height of 802 - 41 = 761, relative to the game
    // window.
    return Create(game, L"", ui::WS_CHILD | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN, 0, kPlace.left, kPlace.top,
                  kPlace.right - kPlace.left, kPlace.bottom - kPlace.top) != win::HWND();
}
