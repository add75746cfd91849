// What the gift notices need of the room page: which of the optional panes
// is shown (by the labels' own flags, which hold while the hall page is in
// front), the gift track and siege strips, and the user lists.
#include "frame/WndHall.h"

#include "controls/ViewSiegeUI.h"
#include "controls/ViewTrackUI.h"
#include "core/AppContext.h"
#include "frame/AppItems.h"
#include "platform/uikit/ControlUI.h"

bool CWndHall::isGiftPaneShown() { return m_showProp && m_showProp->IsOwnVisible(); }

bool CWndHall::isLuckyPaneShown() { return m_showVte && m_showVte->IsOwnVisible(); }

void CWndHall::addTrack(const _tagTrackShow& track) {
    auto* view = static_cast<CViewTrackUI*>(m_viewTrack ? m_viewTrack->GetInterface(L"ViewTrack") : nullptr);
    if (view)
        view->addTrack(track.propids, track.fromlevel, track.tolevel, track.propnum,
                       std::vector<std::wstring>(track.texts.begin(), track.texts.end()));
}

void CWndHall::showSiegeNotice(const _tagSiegeListResp& record) {
    if (auto* view = static_cast<CViewSiegeUI*>(m_viewSiege ? m_viewSiege->GetInterface(L"ViewSiege") : nullptr))
        view->showNotice(record, nullptr);
}

void CWndHall::refreshUser(std::shared_ptr<CUserObj> user) {
    if (m_context.m_pItems) m_context.m_pItems->updateUser(std::move(user));
}
