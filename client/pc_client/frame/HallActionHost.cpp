/*
 * Answers the room actions over one hall and one context. Each call looks its part up in the
 * context (the chat renderer, the video side or the popup manager), and when that part is absent
 * it does nothing or returns a neutral value. The host keeps only the hall pointer and the context
 * reference it was built with.
 */
#include "frame/HallActionHost.h"

#include "av/AppVideo.h"
#include "av/WndVideo.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "config/CatalogueItems.h"
#include "frame/AppPopupMgr.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/WindowSurface.h"

CHallActionHost::CHallActionHost(CWndHall* hall, CAppContext& context) : m_hall(hall), m_context(context) {}

CHallActionHost::CHallActionHost()
    : CHallActionHost(g_pMainFrm ? g_pMainFrm->getHall() : nullptr, CAppContext::instance()) {}

void CHallActionHost::showLimitsTip(const std::wstring& text) {
    if (m_context.m_pChatMessage) m_context.m_pChatMessage->showLimitsTip(text);
}

// Returns -1 when there is no video side or no mic window for `window`.
int CHallActionHost::micWindowUser(int window) const {
    CWndVideo* video = m_context.m_pVideo ? m_context.m_pVideo->getMicWindow(window) : nullptr;
    return video ? video->getUserId() : -1;
}

int CHallActionHost::micWindowUserOf(int userId) const {
    CWndVideo* video = m_context.m_pVideo ? m_context.m_pVideo->findMicWindowByUser(userId) : nullptr;
    return video ? video->getUserId() : -1;
}

// True only when the grid window found for the user still shows that same user id.
bool CHallActionHost::gridWindowShows(int userId) const {
    CWndVideo* video = m_context.m_pVideo ? m_context.m_pVideo->findGridWindowByUser(userId) : nullptr;
    return video && video->getUserId() == userId;
}

void CHallActionHost::openGridWindow(std::shared_ptr<CUserObj> user) {
    if (m_context.m_pVideo) m_context.m_pVideo->openGridWindow(user);
}

std::vector<int> CHallActionHost::getMassSelection() const {
    return m_context.m_pPopupMgr ? m_context.m_pPopupMgr->getMassSelection() : std::vector<int>{};
}

int CHallActionHost::showGiftPrompt(const _tagPropItems& gift, int count, int persons) {
    if (!m_context.m_pPopupMgr) return 0;
    // The prompt's owner is the hall's window, or no window when there is no hall; the gift goes
    // by its id.
    return m_context.m_pPopupMgr->showGiftPrompt(m_hall ? m_hall->GetHWND() : win::HWND(), gift.nGiftId, count,
                                                 persons);
}

ui::Point CHallActionHost::cursorInHall() const {
    ui::IWindowSurface* surface = m_hall ? m_hall->GetSurface() : nullptr;
    // (-1, -1) stands for no cursor when there is no hall or no surface.
    return surface ? surface->GetCursorPos() : ui::Point{-1, -1};
}

// The tag is the user the button opens the big gift panel for.
void CHallActionHost::showRunButtonAt(const ui::Rect& button, uintptr_t tag) {
    // The tag goes through unsigned to int before it reaches the popup manager.
    if (m_context.m_pPopupMgr)
        m_context.m_pPopupMgr->showRunButtonAt(button, static_cast<int>(static_cast<unsigned>(tag)), true);
}

void CHallActionHost::hideRunButton() {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showRunButtonAt({}, 0, false);
}
