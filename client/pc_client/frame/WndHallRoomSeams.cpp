// What leaving a room stops (the gift track and siege strips, the toasts'
// pending amounts), and the window's own timers, fonts and joining hint.
#include "frame/WndHall.h"

#include <initializer_list>

#include "controls/ViewSiegeUI.h"
#include "controls/ViewTrackUI.h"
#include "core/AppContext.h"
#include "dialogs/WndShowMinute.h"
#include "dialogs/WndShowMoeny.h"
#include "dialogs/WndShowValue.h"
#include "frame/AppPopupMgr.h"
#include "platform/win/FontNames.h"

void CWndHall::clearTrackAndSiege() {
    if (auto* track = static_cast<CViewTrackUI*>(m_viewTrack ? m_viewTrack->GetInterface(L"ViewTrack") : nullptr))
        track->clearTracks();
    if (auto* siege = static_cast<CViewSiegeUI*>(m_viewSiege ? m_viewSiege->GetInterface(L"ViewSiege") : nullptr))
        siege->stop();
}

// Gains of the room left behind are not shown in the next one.
void CWndHall::dropToastNotices() {
    for (CWndShowAmount* toast : std::initializer_list<CWndShowAmount*>{m_moneyToast, m_valueToast, m_minuteToast}) {
        if (!toast) continue;
        toast->clear();
        toast->ShowWindow(false, false);
    }
}

void CWndHall::startHallTimer(ui::WPARAM id, ui::UINT milliseconds) { SetTimer(id, milliseconds); }

void CWndHall::stopHallTimer(ui::WPARAM id) { KillTimer(id); }

std::vector<std::wstring> CWndHall::installedFontNames() const { return win::FontFamilyNames(); }

void CWndHall::showRoomHint() {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showRoomHint(m_hWnd);
}

void CWndHall::closeRoomHint() {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->closeRoomHint();
}
