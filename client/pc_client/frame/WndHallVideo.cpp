// What the video panes and the device settings windows ask of the room
// window.
#include "frame/WndHall.h"

#include "av/AppVideo.h"
#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallActionHost.h"
#include "frame/RoomActions.h"
#include "frame/UserMenu.h"
#include "model/RoomObj.h"
#include "platform/uikit/ControlUI.h"

// The video model is given the hall before it creates its windows; without a video model nothing
// is done.
void CWndHall::attachVideoPanes() {
    if (!m_context.m_pVideo) return;
    m_context.m_pVideo->attachHall(this);
    m_context.m_pVideo->createWindows();
}

// The pane's name chooses the mic index: "video_pub2" lays out index 1. Any other name is ignored,
// and the area's current position is passed on.
void CWndHall::layoutVideoPane(const std::wstring& name, ui::CControlUI* area) {
    static const wchar_t* const kAreas[] = {L"video_pub1", L"video_pub2", L"video_pub3"};
    if (!m_context.m_pVideo || !area) return;
    for (int index = 0; index < 3; ++index) {
        if (name == kAreas[index]) m_context.m_pVideo->layoutMicPane(index, area->GetPos());
    }
}

win::HWND CWndHall::videoParent() const { return m_hWnd; }

// Returns the value switchView stored last, not a new check of the tab layout.
bool CWndHall::roomPageVisible() const { return m_roomPageVisible.load(); }

// Searches the user-list page that is currently shown.
void CWndHall::findUserRow(int userId) { selectUserInList(userId, userListPage()); }

// Any nonzero action becomes true here and then 1 in applyMicQueue, so an action of 2 is sent as
// 1.
void CWndHall::requestMicQueue(int type, int action, int userId) { applyMicQueue(type, action != 0, userId); }

void CWndHall::forceMicUpQueued(int type, int action, int userId) {
    CHallActionHost host(this, m_context);
    ForceMicUpQueued(host, type, action, userId);
}

void CWndHall::forceMicUp(int type, int userId, int position) {
    CHallActionHost host(this, m_context);
    ForceMicUp(host, type, userId, position);
}

// Returns an empty string when there is no current room or the user is not in it; otherwise the
// menu is built through a host for this window.
std::wstring CWndHall::buildUserMenuXml(int userId) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    if (!user) return {};
    CHallActionHost host(this, m_context);
    return BuildUserMenuXml(host, user);
}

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
