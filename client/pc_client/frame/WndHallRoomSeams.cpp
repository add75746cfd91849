// The room page's parts that other features of the window fill in (chat and
// gift targets, chat font, track and siege, toasts), and the window's own
// timers, fonts and joining hint.
#include "frame/WndHall.h"

#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "platform/win/FontNames.h"

void CWndHall::resetChatTargets() {}

void CWndHall::resetGiftTargets() {}

void CWndHall::removeChatTarget(int) {}

void CWndHall::removeGiftTarget(int) {}

void CWndHall::applyChatPaneOptions() {}

void CWndHall::applyChatFont() {}

void CWndHall::clearTrackAndSiege() {}

void CWndHall::dropToastNotices() {}

void CWndHall::startHallTimer(ui::WPARAM id, ui::UINT milliseconds) { SetTimer(id, milliseconds); }

void CWndHall::stopHallTimer(ui::WPARAM id) { KillTimer(id); }

std::vector<std::wstring> CWndHall::installedFontNames() const { return win::FontFamilyNames(); }

void CWndHall::showRoomHint() {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showRoomHint(m_hWnd);
}

void CWndHall::closeRoomHint() {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->closeRoomHint();
}
