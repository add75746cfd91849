// The room channel's results about the room itself: connection, heart beat,
// joins and exits, the user list, room settings and discipline.
#include "frame/MainFrm.h"

#include "channels/ChannelRecords.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "av/AppAvModel.h"
#include "av/AppVideo.h"
#include "av/WndVideo.h"
#include "chat/AppChatMessage.h"
#include "frame/AppItems.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"

namespace {

template <class Record>
std::unique_ptr<Record> TakeRecord(win::Payload* payload) {
    return payload ? payload->Take<Record>() : nullptr;
}

// What a refused join tells the user, by "serviceCode"; empty for codes that
// end the join silently.
std::wstring JoinRefusalText(int serviceCode) {
    switch (serviceCode) {
        case 3:
            return L"对不起，该房间还未开启服务器...";
        case 5:
            return L"对不起，您已被管理员请出了该房间";
        case 6:
            return L"对不起，您已被管理员加入了房间黑名单";
        case 7:
            return L"对不起，您的账号已被管理员冻结";
        case 10:
            return L"对不起，您登录的账号数量超过最大限制";
        default:
            return L"";
    }
}

}  // namespace

std::wstring CWndMainFrm::disciplineText(UINT message, const std::wstring& managerName, int managerId) {
    const std::wstring manager = managerName + L"(" + std::to_wstring(managerId) + L")";
    switch (message) {
        case WM_KICK_OUT_ROOM:
            return L"您已被管理员" + manager + L"请出了房间";
        case WM_BLACK_LIST:
            return L"您的账号已被" + manager + L"加入房间黑名单";
        default:
            return L"您的账号已被" + manager + L"冻结";
    }
}

bool CWndMainFrm::isCurrentRoom(int roomid) const {
    const auto room = m_context.getCurrentRoom();
    return room && room->getRoomId() == roomid;
}

bool CWndMainFrm::isSignedInUser(int userid) const {
    const auto user = m_context.getCurrentUser();
    return user && user->getUserId() == userid;
}

void CWndMainFrm::sendJoinRoom(const std::wstring& password) {
    const auto user = m_context.getCurrentUser();
    const auto room = m_context.getCurrentRoom();
    if (!m_context.m_pSendMsg || !user || !room) {
        return;
    }
    _msg_join_room_req request;
    request.barsid = room->getBarsId();
    request.navsid = room->getNavsId();
    request.roomid = room->getRoomId();
    request.online = user->getOnlineStatus();
    request.roompass = password;
    request.userid = user->getUserId();
    request.usertoken = user->getUserToken();
    m_context.m_pSendMsg->sendJoinRoom(std::move(request));
}

// Leaving the room on the service's word: the hall goes back to its hall
// view when it exists, the model and the room channel are reset in any case.
void CWndMainFrm::leaveRoom() {
    stopRoomHeartBeat();
    if (m_hall) {
        m_hall->exitRoom();
    }
    if (const auto room = m_context.getCurrentRoom()) {
        room->reset();
    }
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->closeRoom();
    }
}

// A rejoin after missed beats keeps the beat running until the room answers
// the join: a join that is never answered then counts as missed beats, and
// the reconnect goes on. Only the first greeting of the current connection
// joins: a repeated one, or one of a connection since replaced, is ignored.
ui::LRESULT CWndMainFrm::onConnectRoomService(UINT, WPARAM wParam, LPARAM, bool&) {
    const auto connection = static_cast<std::uint64_t>(wParam);
    if (!m_context.m_pSendMsg || connection != m_context.m_pSendMsg->roomConnection() ||
        connection == m_greetedRoomConnection) {
        return 0;
    }
    m_greetedRoomConnection = connection;
    m_roomBeatMisses = 0;
    stopTimer(TIMER_ROOM_HEART_BEAT);
    sendJoinRoom(L"");
    m_joinPending = m_hall && m_hall->isRejoining();
    if (m_joinPending) {
        startTimer(TIMER_ROOM_HEART_BEAT, kHeartBeatPeriodMs);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomHeartBeat(UINT, WPARAM, LPARAM, bool&) {
    if (!m_joinPending) {
        m_roomBeatMisses = 0;
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onJoinRoom(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    const int serviceCode = static_cast<int>(lParam);
    const int userid = static_cast<int>(wParam);
    if (serviceCode == 0) {
        if (isSignedInUser(userid)) {
            joinedRoom();
        } else {
            otherUserJoined(userid);
        }
        return 0;
    }
    m_joinPending = false;
    if (serviceCode == 2) {
        askRoomPassword();
        return 0;
    }
    endRefusedJoin(JoinRefusalText(serviceCode));
    return 0;
}

void CWndMainFrm::joinedRoom() {
    m_joinPending = false;
    if (m_hall) {
        m_hall->switchView(true);
        m_hall->showRoom();
    }
    startTimer(TIMER_ROOM_HEART_BEAT, kHeartBeatPeriodMs);
    if (m_context.m_pPopupMgr) {
        m_context.m_pPopupMgr->closeRoomHint();
    }
    sendUserList();
}

void CWndMainFrm::otherUserJoined(int userid) {
    const auto room = m_context.getCurrentRoom();
    const auto user = room ? room->findUser(userid) : nullptr;
    if (!user) {
        return;
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->addUser(user);
        m_context.m_pItems->refreshViews(true);
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showUserEnter(user, 0);
    }
}

// The typed password goes out once and is wiped; a closed prompt ends the
// join like a refusal, silently.
void CWndMainFrm::askRoomPassword() {
    if (m_context.m_pPopupMgr) {
        m_context.m_pPopupMgr->closeRoomHint();
    }
    std::wstring password;
    const int result = m_context.m_pPopupMgr
                           ? m_context.m_pPopupMgr->showRoomPasswd(m_hall ? m_hall->GetHWND() : ui::HWND(), password)
                           : kPasswordClosed;
    if (result == kPasswordClosed) {
        endRefusedJoin(L"");
    } else {
        sendJoinRoom(password);
    }
    password.assign(password.size(), L'\0');
}

// A refused join leaves the audio/video room; once it answered, whatever
// it says, the room is reset, its channel closed and the refusal shown. An
// answer that comes after the user started another entry changes nothing.
void CWndMainFrm::endRefusedJoin(const std::wstring& refusal) {
    const auto room = m_context.getCurrentRoom();
    const auto av = m_context.getAvModel();
    const std::uint64_t chain = m_hall ? m_hall->roomChain() : 0;
    auto end = [this, alive = std::weak_ptr<int>(m_alive), chain, refusal](int, const std::string&) {
        if (!alive.lock() || (m_hall && m_hall->roomChain() != chain)) {
            return;
        }
        if (const auto current = m_context.getCurrentRoom()) {
            current->reset();
        }
        if (m_context.m_pSendMsg) {
            m_context.m_pSendMsg->closeRoom();
        }
        if (m_context.m_pPopupMgr) {
            m_context.m_pPopupMgr->closeRoomHint();
        }
        if (!refusal.empty()) {
            showToolTip(m_hall ? m_hall->GetHWND() : ui::HWND(), refusal);
        }
    };
    if (av) {
        av->logoutRoom(room ? room->getRoomId() : 0, std::move(end));
    } else {
        end(0, std::string());
    }
}

void CWndMainFrm::sendUserList() {
    const auto user = m_context.getCurrentUser();
    const auto room = m_context.getCurrentRoom();
    if (!m_context.m_pSendMsg || !user || !room) {
        return;
    }
    _msg_user_list_req request;
    request.roomid = room->getRoomId();
    request.userid = user->getUserId();
    request.usertoken = user->getUserToken();
    m_context.m_pSendMsg->sendUserList(std::move(request));
}

ui::LRESULT CWndMainFrm::onExitRoom(UINT, WPARAM, LPARAM, bool&) {
    const auto exit = TakeRecord<_tagExitRoomResp>(GetCurrentPayload());
    if (!exit) {
        return 0;
    }
    if (isSignedInUser(exit->userid)) {
        if (m_hall) {
            m_hall->setMicButtons(0);
        }
        if (m_context.m_pSendMsg) {
            m_context.m_pSendMsg->closeRoom();
        }
        if (exit->exittype == 2 && m_hall) {
            m_hall->exitRoom();
            showToolTip(m_hall->GetHWND(), L"危险，您的账号在别处登陆！");
        }
        return 0;
    }
    const auto room = m_context.getCurrentRoom();
    const auto user = room ? room->findUser(exit->userid) : nullptr;
    if (!user) {
        return 0;
    }
    room->removeUser(exit->userid);
    room->removeTempManager(exit->userid);
    if (m_hall) {
        m_hall->removeChatTarget(exit->userid);
        m_hall->removeGiftTarget(exit->userid);
    }
    if (m_context.m_pVideo) {
        m_context.m_pVideo->closeMicWindow(user);
        m_context.m_pVideo->closeGridWindow(user);
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->removeFromMicQueue(exit->userid);
    }
    // Gone from the room means gone from its mic queue too.
    room->removeMicQueue(exit->userid);
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showUserLeave(user);
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->removeUser(exit->userid);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserList(UINT, WPARAM, LPARAM lParam, bool&) {
    const auto user = m_context.getCurrentUser();
    const auto room = m_context.getCurrentRoom();
    if (lParam != 0 || !user || !room) {
        return 0;
    }
    if (m_hall) {
        m_hall->applyChatPaneOptions();
    }
    if (m_context.m_pSendMsg) {
        _msg_track_list_req track;
        track.roomid = room->getRoomId();
        track.userid = user->getUserId();
        track.usertoken = user->getUserToken();
        m_context.m_pSendMsg->sendTrackList(std::move(track));
        _msg_siege_list_req siege;
        siege.roomid = room->getRoomId();
        siege.userid = user->getUserId();
        siege.usertoken = user->getUserToken();
        m_context.m_pSendMsg->sendSiegeList(std::move(siege));
    }
    // The users are handled outside the room's locks: starting a stream
    // waits for the video side, whose frame thread looks users up in the room.
    std::vector<std::shared_ptr<CUserObj>> listed;
    room->forEachUser([&listed](const std::shared_ptr<CUserObj>& user) {
        if (user) {
            listed.push_back(user);
        }
    });
    if (m_context.m_pItems) {
        m_context.m_pItems->addUsers(listed);
    }
    // A crowd's notices are one burst: the pane keeps only its last lines.
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->beginBurst();
    }
    for (const auto& user : listed) {
        addListedUser(user);
    }
    std::vector<std::shared_ptr<CUserObj>> queued;
    room->forEachMicQueue([&queued](const std::shared_ptr<CUserObj>& user) { queued.push_back(user); });
    for (const auto& user : queued) {
        addQueuedUser(user);
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->endBurst();
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->refreshViews(true);
        m_context.m_pItems->refreshViews(false);
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showUserEnter(user, 0);
    }
    return 0;
}

// A user of the list, once the lists hold him: his notices and mic panes.
void CWndMainFrm::addListedUser(const std::shared_ptr<CUserObj>& user) {
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showMicQueueTip(user);
        m_context.m_pChatMessage->showUserEnter(user, 1);
    }
    const int status = user->getMicStatus();
    if ((status == 1 || status == 7) && m_context.m_pVideo) {
        m_context.m_pVideo->openMicWindow(user);
        m_context.m_pVideo->setUserAudioState(user);
        m_context.m_pVideo->setUserVideoState(user);
    }
}

void CWndMainFrm::addQueuedUser(const std::shared_ptr<CUserObj>& user) {
    if (!user) {
        return;
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->addToMicQueue(user);
    }
    if (isSignedInUser(user->getUserId())) {
        const auto signedIn = m_context.getCurrentUser();
        signedIn->setMicOrders(user->getMicOrders());
        signedIn->setMicStatus(4);
        if (m_hall) {
            m_hall->setMicButtons(4);
        }
    }
}

ui::LRESULT CWndMainFrm::onUpdateOnline(UINT, WPARAM, LPARAM lParam, bool&) {
    const auto room = m_context.getCurrentRoom();
    const auto user = room ? room->findUser(static_cast<int>(lParam)) : nullptr;
    if (user && m_context.m_pItems) {
        m_context.m_pItems->updateUser(user);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserInfoSetting(UINT, WPARAM, LPARAM lParam, bool&) {
    const int userid = static_cast<int>(lParam);
    if (isSignedInUser(userid) && m_hall) {
        m_hall->setupTrayIcon();
        m_hall->refreshRoomHeader();
        m_hall->updateTitle();
    }
    const auto room = m_context.getCurrentRoom();
    const auto user = room ? room->findUser(userid) : nullptr;
    if (!user) {
        return 0;
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->updateUser(user);
    }
    if (!m_context.m_pVideo) {
        return 0;
    }
    CWndVideo* pane = nullptr;
    const int status = user->getMicStatus();
    if (status == 1) {
        pane = m_context.m_pVideo->findMicWindowByUser(userid);
    } else if (status == 2 || status == 3) {
        pane = m_context.m_pVideo->findGridWindowByUser(userid);
    }
    if (pane && pane->getUserId() == userid) {
        pane->setUser(user);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomPropertySet(UINT, WPARAM, LPARAM, bool&) {
    const auto settings = TakeRecord<_tagRoomPropertySetResp>(GetCurrentPayload());
    const auto room = m_context.getCurrentRoom();
    if (!settings || !room) {
        return 0;
    }
    // Roles decide a row's look and place: every user whose role changed is
    // refreshed in the lists, the former owner as well.
    const auto refresh = [&](int userid, const std::function<void(CUserObj&)>& change) {
        const auto user = room->findUser(userid);
        if (!user) {
            return;
        }
        if (change) {
            change(*user);
        }
        if (m_context.m_pItems) {
            m_context.m_pItems->updateUser(user);
        }
    };
    const int formerOwner = room->getOwnerId();
    if (settings->ownerid != formerOwner) {
        room->setOwnerId(settings->ownerid);
        refresh(settings->ownerid, nullptr);
        refresh(settings->userid, nullptr);
        if (formerOwner != settings->userid) {
            refresh(formerOwner, nullptr);
        }
    }
    for (int vice : room->getViceList()) {
        refresh(vice, [](CUserObj& user) { user.setRoomVice(false); });
    }
    room->clearViceList();
    for (int vice : settings->roomvice) {
        room->addVice(vice);
        refresh(vice, [](CUserObj& user) { user.setRoomVice(true); });
    }
    // The channel stored the new name and background: the header shows them.
    if (m_hall) {
        m_hall->refreshRoomHeader();
        m_hall->updateTitle();
    }
    return 0;
}

// The channel has changed the roles in the room model already: the user's
// rows move and the notice follows.
ui::LRESULT CWndMainFrm::onAddRoomManager(UINT, WPARAM, LPARAM, bool&) {
    if (const auto manager = TakeRecord<_tagRoomManagerResp>(GetCurrentPayload())) {
        roleChanged(manager->toid, true, [&](CAppChatMessage& chat) { chat.showManagerAdded(*manager); });
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onDelRoomManager(UINT, WPARAM, LPARAM, bool&) {
    if (const auto manager = TakeRecord<_tagRoomManagerResp>(GetCurrentPayload())) {
        roleChanged(manager->toid, true, [&](CAppChatMessage& chat) { chat.showManagerRemoved(*manager); });
    }
    return 0;
}

void CWndMainFrm::roleChanged(int userid, bool managers, const std::function<void(CAppChatMessage&)>& notice) {
    const auto room = m_context.getCurrentRoom();
    const auto user = room ? room->findUser(userid) : nullptr;
    if (!user) {
        return;
    }
    if (m_context.m_pItems) {
        if (managers) {
            m_context.m_pItems->rebuildMicQueue();
        }
        m_context.m_pItems->updateUser(user);
    }
    if (m_context.m_pChatMessage) {
        notice(*m_context.m_pChatMessage);
    }
}

ui::LRESULT CWndMainFrm::onKickOutRoom(UINT uMsg, WPARAM, LPARAM, bool&) {
    if (const auto kick = TakeRecord<_tagKickOutRoomResp>(GetCurrentPayload())) {
        putOutOfRoom(uMsg, kick->roomid, kick->userid, kick->toid, [&] {
            if (m_context.m_pChatMessage) m_context.m_pChatMessage->showUserKicked(*kick);
        });
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onBlackList(UINT uMsg, WPARAM, LPARAM, bool&) {
    if (const auto black = TakeRecord<_tagBlackListResp>(GetCurrentPayload())) {
        putOutOfRoom(uMsg, black->roomid, black->userid, black->toid, [&] {
            if (m_context.m_pChatMessage) m_context.m_pChatMessage->showUserBlacklisted(*black);
        });
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onForbidUser(UINT uMsg, WPARAM, LPARAM, bool&) {
    if (const auto forbid = TakeRecord<_tagForbidUserResp>(GetCurrentPayload())) {
        putOutOfRoom(uMsg, forbid->roomid, forbid->userid, forbid->toid, [&] {
            if (m_context.m_pChatMessage) m_context.m_pChatMessage->showUserBanned(*forbid);
        });
    }
    return 0;
}

// The signed-in user put out leaves the room even when the acting manager
// is no longer listed in it: the service has put him out all the same.
void CWndMainFrm::putOutOfRoom(UINT message, int roomid, int managerId, int targetId,
                               const std::function<void()>& notice) {
    const auto room = m_context.getCurrentRoom();
    const auto target = room && room->getRoomId() == roomid ? room->findUser(targetId) : nullptr;
    if (!target) {
        return;
    }
    if (!isSignedInUser(targetId)) {
        if (m_hall) {
            m_hall->removeChatTarget(targetId);
            m_hall->removeGiftTarget(targetId);
        }
        notice();
        if (m_context.m_pItems) {
            m_context.m_pItems->removeUser(targetId);
            m_context.m_pItems->removeFromMicQueue(targetId);
        }
        if (m_context.m_pVideo) {
            // A public or linked mic shows in a mic pane, a private one in
            // the grid.
            const int mic = target->getMicStatus();
            if (mic == 1 || mic == 7) {
                m_context.m_pVideo->closeMicWindow(target);
            }
            m_context.m_pVideo->closeGridWindow(target);
        }
        // No exit follows a put-out: he leaves every list of the room here.
        room->removeUser(targetId);
        room->removeTempManager(targetId);
        room->removeMicQueue(targetId);
        return;
    }
    // A manager no longer in the room, or without a nick name, is named by
    // his id, as the target combos name such a user.
    const auto manager = room->findUser(managerId);
    std::wstring name = manager ? manager->getUserName() : L"";
    if (name.empty()) {
        name = std::to_wstring(managerId);
    }
    const std::wstring text = disciplineText(message, name, managerId);
    leaveRoom();
    showToolTip(m_hall ? m_hall->GetHWND() : ui::HWND(), text);
}

// The channel has set or cleared the user's chat ban already.
ui::LRESULT CWndMainFrm::onAddBanChat(UINT, WPARAM, LPARAM, bool&) {
    if (const auto ban = TakeRecord<_tagBanChatResp>(GetCurrentPayload())) {
        roleChanged(ban->toid, false, [&](CAppChatMessage& chat) { chat.showChatBanned(*ban); });
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onDelBanChat(UINT, WPARAM, LPARAM, bool&) {
    if (const auto ban = TakeRecord<_tagBanChatResp>(GetCurrentPayload())) {
        roleChanged(ban->toid, false, [&](CAppChatMessage& chat) { chat.showChatUnbanned(*ban); });
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomReserved(UINT, WPARAM, LPARAM, bool&) { return 0; }
