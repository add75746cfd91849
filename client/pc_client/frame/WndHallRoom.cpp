// The hall window's way in and out of a room: entering, reconnecting,
// exiting and closing. Every attempt is a chain of answers that come later;
// a newer attempt (or the user giving the join up) supersedes the older
// one, whose remaining steps then do nothing.
#include "frame/WndHall.h"

#include <limits>
#include <memory>
#include <string>

#include "av/AppAvModel.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "controls/RoomPictures.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/MainFrm.h"
#include "platform/uikit/DisplayMemory.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/Memory.h"
#include "platform/win/TextCodec.h"
#include "webapi/WebsRecords.h"

void CWndHall::enterRoom(int roomId, bool hidden) {
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!user || !room) return;
    if (roomId == room->getRoomId()) {
        switchView(true);
        return;
    }
    const std::uint64_t chain = newRoomChain();
    m_rejoining = false;
    user->setOnlineStatus(hidden);
    // The exit of a room still being left goes out before its channel closes.
    sendPendingExit();
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->closeRoom();
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (!av) {
        showMessage(kRoomInfoFailed);
        return;
    }
    av->logoutRoom(room->getRoomId(), guarded([this, chain, roomId](int errorCode, const std::string&) {
                       onEnterLogout(chain, roomId, errorCode);
                   }));
}

void CWndHall::onEnterLogout(std::uint64_t chain, int roomId, int errorCode) {
    if (!isCurrentChain(chain)) return;
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (errorCode != 0 || !user || !m_context.m_pSendMsg) {
        showMessage(kRoomInfoFailed);
        return;
    }
    m_context.m_pSendMsg->requestRoomService(user->getUserId(), user->getOnlineStatus(), user->getUserToken(), roomId,
                                             guarded([this, chain, roomId](_msg_room_service_resp*& reply) {
                                                 std::unique_ptr<_msg_room_service_resp> owned(reply);
                                                 reply = nullptr;
                                                 if (owned) onEnterRoomService(chain, roomId, *owned);
                                             }));
}

void CWndHall::onEnterRoomService(std::uint64_t chain, int roomId, _msg_room_service_resp& reply) {
    if (!isCurrentChain(chain)) return;
    if (!isUsableAddress(roomId, reply)) {
        leaveRoom();
        showMessage(kRoomInfoFailed);
        return;
    }
    showRoomPicture(reply.roomimgs);
    leaveRoom();
    takeRoomAddress(reply, true);
    showRoomHint();
    loginAvRoom(chain, roomId, reply, false);
}

void CWndHall::onEnterLogin(std::uint64_t chain, int errorCode, const std::string& host, unsigned short port) {
    if (!isCurrentChain(chain)) return;
    const wchar_t* failure = nullptr;
    if (errorCode != 0)
        failure = kRoomLoginFailed;
    else if (!m_context.m_pSendMsg || !m_context.m_pSendMsg->connectRoom(host.c_str(), port))
        failure = kRoomConnectFailed;
    if (!failure) return;
    // The room whose address was stored is not entered: re-entering it must
    // start anew rather than show a dead page.
    closeRoomHint();
    if (const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom()) room->reset();
    showMessage(failure);
}

// Failures stay silent: the main frame's heart-beat timer tries again.
void CWndHall::reconnectRoom(int roomId, bool online) {
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (!user || !room) return;
    const std::uint64_t chain = newRoomChain();
    m_rejoining = false;
    user->setOnlineStatus(online);
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->closeRoom();
    if (!av) return;
    av->logoutRoom(room->getRoomId(), guarded([this, chain, roomId](int errorCode, const std::string&) {
                       const std::shared_ptr<CUserObj> current = m_context.getCurrentUser();
                       if (!isCurrentChain(chain) || errorCode != 0 || !current || !m_context.m_pSendMsg) return;
                       m_context.m_pSendMsg->requestRoomService(
                           current->getUserId(), current->getOnlineStatus(), current->getUserToken(), roomId,
                           guarded([this, chain, roomId](_msg_room_service_resp*& reply) {
                               std::unique_ptr<_msg_room_service_resp> owned(reply);
                               reply = nullptr;
                               if (owned) onReconnectRoomService(chain, roomId, *owned);
                           }));
                   }));
}

void CWndHall::onReconnectRoomService(std::uint64_t chain, int roomId, _msg_room_service_resp& reply) {
    if (!isCurrentChain(chain) || !isUsableAddress(roomId, reply)) return;
    showRoomPicture(reply.roomimgs);
    // The room keeps its bar and navigation ids across the reset.
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const int barsId = room ? room->getBarsId() : 0;
    const int navsId = room ? room->getNavsId() : 0;
    leaveRoom();
    if (room) {
        room->setBarsId(barsId);
        room->setNavsId(navsId);
    }
    takeRoomAddress(reply, false);
    loginAvRoom(chain, roomId, reply, true);
}

void CWndHall::onReconnectLogin(std::uint64_t chain, int errorCode, const std::string& host, unsigned short port) {
    if (!isCurrentChain(chain) || errorCode != 0 || !m_context.m_pSendMsg) return;
    // The success tip waits for the join that follows the connection.
    if (m_context.m_pSendMsg->connectRoom(host.c_str(), port)) m_rejoining = true;
}

bool CWndHall::isUsableAddress(int roomId, const _msg_room_service_resp& reply) {
    return reply.roomid == roomId && !reply.roomhost.empty() && reply.roomport > 0 &&
           reply.roomport <= std::numeric_limits<unsigned short>::max();
}

void CWndHall::takeRoomAddress(const _msg_room_service_resp& reply, bool withIds) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!room) return;
    if (withIds) {
        room->setBarsId(reply.barsid);
        room->setNavsId(reply.navsid);
    }
    room->setRoomId(reply.roomid);
    room->setRoomPort(reply.roomport);
    room->setRoomHost(reply.roomhost);
}

// The room's picture in the room header: the default one until the room's
// own arrives; a refused or failed picture leaves the default.
void CWndHall::showRoomPicture(const std::wstring& name) {
    if (!m_context.m_pDownload || !m_context.m_pConfig) return;
    const auto show = [this](const std::wstring& path) {
        ui::CControlUI* head = m_PaintManager.FindControl(L"label_room_head");
        if (!head) return;
        head->SetBkImage(path);
        head->Invalidate();
    };
    CRoomPictures pictures(m_context);
    show(pictures.pathFor(name));
    m_roomPicture = pictures.start([show](const std::wstring&, const std::wstring& path) { show(path); });
}

void CWndHall::loginAvRoom(std::uint64_t chain, int roomId, const _msg_room_service_resp& reply, bool reconnect) {
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (!user || !av) return;
    const std::string host = win::WideToAnsi(reply.roomhost);
    const auto port = static_cast<unsigned short>(reply.roomport);
    zego_user avUser{std::to_string(user->getUserId()), win::WideToAnsi(user->getUserName())};
    zego_room_config settings;
    settings.token = win::WideToAnsi(reply.appkey);
    av->loginRoom(roomId, avUser, settings,
                  guarded([this, chain, reconnect, host, port](int errorCode, const std::string&) {
                      if (reconnect)
                          onReconnectLogin(chain, errorCode, host, port);
                      else
                          onEnterLogin(chain, errorCode, host, port);
                  }));
}

// The exit request goes out whatever the audio/video side answers, so that
// the room service never keeps a user the hall has left.
void CWndHall::exitRoom() {
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::uint64_t chain = newRoomChain();
    m_rejoining = false;
    const int roomId = room ? room->getRoomId() : 0;
    if (roomId != 0 && user) m_pendingExit = _msg_exit_room_req{roomId, user->getUserId(), user->getUserToken()};
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (!av) {
        returnToHall(chain);
        return;
    }
    av->logoutRoom(roomId, guarded([this, chain](int, const std::string&) { returnToHall(chain); }));
}

void CWndHall::returnToHall(std::uint64_t chain) {
    if (!isCurrentChain(chain)) return;
    if (g_pMainFrm) g_pMainFrm->stopRoomHeartBeat();
    switchView(false);
    showControl(L"btn_room_return", false);
    sendPendingExit();
    leaveRoom();
    win::ReleaseFreeMemory();
    ui::ReleaseDisplayUploadMemory();
}

void CWndHall::sendPendingExit() {
    if (!m_pendingExit) return;
    _msg_exit_room_req request = std::move(*m_pendingExit);
    m_pendingExit.reset();
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendExitRoom(std::move(request));
}

void CWndHall::closeHall() {
    PostMessage(ui::WM_CLOSE, 1, 0);
    sendPendingExit();
    if (CAppSendMsg* sendMsg = m_context.m_pSendMsg) {
        sendMsg->closeRoom();
        sendMsg->closeLogin();
    }
}

// The user gave the join up in the joining hint: the attempt's remaining
// answers must not connect the room after all.
void CWndHall::abandonJoin() {
    newRoomChain();
    m_rejoining = false;
}
