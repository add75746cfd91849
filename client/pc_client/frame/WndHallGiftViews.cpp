// What the gift notices need of the room page: which of the optional panes
// is shown (by the labels' own flags, which hold while the hall page is in
// front), the gift track and siege views, and the user lists.
#include "frame/WndHall.h"

#include "core/AppContext.h"
#include "frame/AppItems.h"
#include "platform/uikit/ControlUI.h"

bool CWndHall::isGiftPaneShown() { return m_showProp && m_showProp->IsOwnVisible(); }

bool CWndHall::isLuckyPaneShown() { return m_showVte && m_showVte->IsOwnVisible(); }

// The track and siege views come with their own feature; until then their
// entries are dropped.
void CWndHall::addTrack(const _tagTrackShow&) {}

void CWndHall::showSiegeNotice(const _tagSiegeListResp&) {}

void CWndHall::refreshUser(std::shared_ptr<CUserObj> user) {
    if (m_context.m_pItems) m_context.m_pItems->updateUser(std::move(user));
}
