// The hall window's pages and its way in and out of a room: switching between
// the hall and the room page, entering, leaving, reconnecting and closing.
#include "frame/WndHall.h"

#include <memory>

#include "controls/HtmlContainerUI.h"
#include "core/AppContext.h"
#include "core/GiftTally.h"
#include "core/RoomObj.h"
#include "core/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/MainFrm.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"

namespace {

// Room timers of the hall window.
constexpr ui::WPARAM TIMER_HALL_TIP_HIDE = 1003;
constexpr ui::WPARAM TIMER_HALL_GIFT_QUEUE = 1004;
constexpr ui::WPARAM TIMER_HALL_ROOM_BROADCAST = 1007;
constexpr ui::WPARAM TIMER_HALL_WEALTH_REFRESH = 1008;

}  // namespace

void CWndHall::switchView(bool room) {
    hideToasts();
    if (room) {
        showControl(L"btn_room_return", false);
        std::shared_ptr<CRoomObj> current = m_context.getCurrentRoom();
        if (m_tabPages && current && current->getRoomId() != 0) m_tabPages->SelectItem(1);
    } else {
        showControl(L"btn_room_return", true);
        if (m_tabPages) m_tabPages->SelectItem(0);
    }
    m_roomPageVisible.store(isRoomPageShown());
}

// Entering a room (its service address, the room channel, the room page)
// is not part of this build: the hall stays as it is.
void CWndHall::enterRoom(int, bool) {}

void CWndHall::leaveRoom() {
    for (ui::CHtmlContainerUI* pane : {m_pubChat, m_priChat, m_vteChat, m_hornChat}) {
        if (pane) pane->clearContent();
    }
    if (m_richSend) m_richSend->SetText(L"");
    if (m_propChat) m_propChat->clearContent();
    for (ui::WPARAM timer : {TIMER_HALL_ROOM_BROADCAST, TIMER_HALL_TIP_HIDE, TIMER_HALL_GIFT_QUEUE,
                             TIMER_HALL_WEALTH_REFRESH})
        KillTimer(timer);
    if (m_context.m_pFontNames) m_context.m_pFontNames->clear();
    if (std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom()) room->reset();
    if (m_context.m_pGiftTally) m_context.m_pGiftTally->clear();
    showControl(L"btn_menu_upper", true);
    if (m_closeInput) m_closeInput->Selected(true);
    showControl(L"btn_lower_mic", false);
    showControl(L"btn_leave_mic", false);
}

// Without an audio/video room to leave first, the exit goes straight to the
// room service. The room is always left and reset, so that the hall never
// keeps a room whose exit was not sent.
void CWndHall::exitRoom() {
    if (g_pMainFrm) g_pMainFrm->stopRoomHeartBeat();
    switchView(false);
    showControl(L"btn_room_return", false);
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!room || room->getRoomId() == 0) return;
    if (m_context.m_pSendMsg && user)
        m_context.m_pSendMsg->sendExitRoom({room->getRoomId(), user->getUserId(), user->getUserToken()});
    leaveRoom();
}

// The room channel is connected anew to the address the web service names
// for the room; failures stay silent, the next heart-beat tick tries again.
void CWndHall::reconnectRoom(int roomid, bool online) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !room || !sendMsg) return;
    user->setOnlineStatus(online);
    sendMsg->closeRoom();
    sendMsg->requestRoomService(
        user->getUserId(), user->getOnlineStatus(), user->getUserToken(), roomid,
        [this, room, sendMsg](_msg_room_service_resp*& reply) {
            std::unique_ptr<_msg_room_service_resp> owned(reply);
            reply = nullptr;
            leaveRoom();
            room->setRoomId(owned->roomid);
            room->setRoomPort(owned->roomport);
            room->setRoomHost(owned->roomhost);
            const std::string host = win::WideToAnsi(owned->roomhost);
            sendMsg->connectRoom(host.c_str(), static_cast<unsigned short>(owned->roomport));
        });
}

void CWndHall::closeHall() {
    PostMessage(ui::WM_CLOSE, 1, 0);
    if (CAppSendMsg* sendMsg = m_context.m_pSendMsg) {
        sendMsg->closeRoom();
        sendMsg->closeLogin();
    }
}
