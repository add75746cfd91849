// What the video panes and the device settings windows ask of the room
// window. The room actions and the user menu are not part of the program
// yet: their operations do nothing.
#include "frame/WndHall.h"

#include "av/AppVideo.h"
#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "platform/uikit/ControlUI.h"

void CWndHall::attachVideoPanes() {
    if (!m_context.m_pVideo) return;
    m_context.m_pVideo->attachHall(this);
    m_context.m_pVideo->createWindows();
}

void CWndHall::layoutVideoPane(const std::wstring& name, ui::CControlUI* area) {
    static const wchar_t* const kAreas[] = {L"video_pub1", L"video_pub2", L"video_pub3"};
    if (!m_context.m_pVideo || !area) return;
    for (int index = 0; index < 3; ++index) {
        if (name == kAreas[index]) m_context.m_pVideo->layoutMicPane(index, area->GetPos());
    }
}

win::HWND CWndHall::videoParent() const { return m_hWnd; }

bool CWndHall::roomPageVisible() const { return m_roomPageVisible.load(); }

void CWndHall::findUserRow(int userId) { selectUserInList(userId, userListPage()); }

void CWndHall::requestMicQueue(int type, int action, int userId) { applyMicQueue(type, action != 0, userId); }

void CWndHall::forceMicUpQueued(int, int, int) {}

void CWndHall::forceMicUp(int, int, int) {}

std::wstring CWndHall::buildUserMenuXml(int) { return {}; }

void CWndHall::showUserInfo(win::HWND owner, int userId) {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showUserInfo(owner, userId);
}

int CWndHall::showToolTip(win::HWND owner, const std::wstring& text) { return ShowToolTip(owner, text); }

void CWndHall::showPersonal(win::HWND owner, int page) {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showPersonal(owner, page);
}

void CWndHall::showSettingsVideo(win::HWND owner) {
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showSettingsVideo(owner);
}
