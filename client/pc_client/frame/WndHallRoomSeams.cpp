// What leaving a room stops (the gift track and siege strips, the toasts'
// pending amounts), and the window's own timers, fonts and joining hint.
#include "frame/WndHall.h"

#include "controls/ViewSiegeUI.h"
#include "controls/ViewTrackUI.h"
#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "platform/win/FontNames.h"

void CWndHall::clearTrackAndSiege() {
    if (auto* track = static_cast<CViewTrackUI*>(m_viewTrack ? m_viewTrack->GetInterface(L"ViewTrack") : nullptr))
        track->clearTracks();
    if (auto* siege = static_cast<CViewSiegeUI*>(m_viewSiege ? m_viewSiege->GetInterface(L"ViewSiege") : nullptr))
        siege->stop();
}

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
