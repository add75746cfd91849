// The room channel's results about the room itself: connection, heart beat,
// joins and exits, the user list, room settings and discipline. The room's
// windows (user lists, video panes, chat) take their part once they exist;
// the main frame keeps the room model right meanwhile.
#include "frame/MainFrm.h"

#include "channels/ChannelRecords.h"
#include "core/AppContext.h"
#include "core/RoomObj.h"
#include "core/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/WndHall.h"

namespace {

template <class Record>
std::unique_ptr<Record> TakeRecord(win::Payload* payload)
{
    return payload ? payload->Take<Record>() : nullptr;
}

// What a refused join tells the user, by "serviceCode"; empty for codes that
// show nothing.
std::wstring JoinRefusalText(int serviceCode)
{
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

std::wstring CWndMainFrm::disciplineText(UINT message, const std::wstring& managerName, int managerId)
{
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

bool CWndMainFrm::isCurrentRoom(int roomid) const
{
    const auto room = m_context.getCurrentRoom();
    return room && room->getRoomId() == roomid;
}

bool CWndMainFrm::isSignedInUser(int userid) const
{
    const auto user = m_context.getCurrentUser();
    return user && user->getUserId() == userid;
}

void CWndMainFrm::sendJoinRoom()
{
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
    request.userid = user->getUserId();
    request.usertoken = user->getUserToken();
    m_context.m_pSendMsg->sendJoinRoom(std::move(request));
}

// Leaving the room on the service's word: the hall goes back to its hall
// view when it exists, the model and the room channel are reset in any case.
void CWndMainFrm::leaveRoom()
{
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

ui::LRESULT CWndMainFrm::onConnectRoomService(UINT, WPARAM, LPARAM, bool&)
{
    stopTimer(TIMER_ROOM_HEART_BEAT);
    m_roomBeatMisses = 0;
    sendJoinRoom();
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomHeartBeat(UINT, WPARAM, LPARAM, bool&)
{
    m_roomBeatMisses = 0;
    return 0;
}

// A room that asks for a password is left as well until the password window
// exists.
ui::LRESULT CWndMainFrm::onJoinRoom(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    const int serviceCode = static_cast<int>(lParam);
    const int userid = static_cast<int>(wParam);
    if (serviceCode == 0) {
        if (!isSignedInUser(userid)) {
            return 0;
        }
        if (m_hall) {
            m_hall->switchView(true);
        }
        startTimer(TIMER_ROOM_HEART_BEAT, kHeartBeatPeriodMs);
        sendUserList();
        return 0;
    }
    const std::wstring refusal = JoinRefusalText(serviceCode);
    if (serviceCode != 2 && refusal.empty()) {
        return 0;
    }
    if (const auto room = m_context.getCurrentRoom()) {
        room->reset();
    }
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->closeRoom();
    }
    if (!refusal.empty()) {
        showToolTip(m_hall ? m_hall->GetHWND() : ui::HWND(), refusal);
    }
    return 0;
}

void CWndMainFrm::sendUserList()
{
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

ui::LRESULT CWndMainFrm::onExitRoom(UINT, WPARAM, LPARAM, bool&)
{
    const auto exit = TakeRecord<_tagExitRoomResp>(GetCurrentPayload());
    if (!exit) {
        return 0;
    }
    if (isSignedInUser(exit->userid)) {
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
    if (room && room->findUser(exit->userid)) {
        room->removeUser(exit->userid);
        room->removeTempManager(exit->userid);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserList(UINT, WPARAM, LPARAM lParam, bool&)
{
    const auto user = m_context.getCurrentUser();
    const auto room = m_context.getCurrentRoom();
    if (lParam != 0 || !m_context.m_pSendMsg || !user || !room) {
        return 0;
    }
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
    return 0;
}

ui::LRESULT CWndMainFrm::onUpdateOnline(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onUserInfoSetting(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomPropertySet(UINT, WPARAM, LPARAM, bool&)
{
    const auto settings = TakeRecord<_tagRoomPropertySetResp>(GetCurrentPayload());
    const auto room = m_context.getCurrentRoom();
    if (!settings || !room) {
        return 0;
    }
    if (settings->ownerid != room->getOwnerId()) {
        room->setOwnerId(settings->ownerid);
    }
    for (int vice : room->getViceList()) {
        if (const auto user = room->findUser(vice)) {
            user->setRoomVice(false);
        }
    }
    room->clearViceList();
    for (int vice : settings->roomvice) {
        room->addVice(vice);
        if (const auto user = room->findUser(vice)) {
            user->setRoomVice(true);
        }
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onAddRoomManager(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onDelRoomManager(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onKickOutRoom(UINT uMsg, WPARAM, LPARAM, bool&)
{
    if (const auto kick = TakeRecord<_tagKickOutRoomResp>(GetCurrentPayload())) {
        putOutOfRoom(uMsg, kick->roomid, kick->userid, kick->toid);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onBlackList(UINT uMsg, WPARAM, LPARAM, bool&)
{
    if (const auto black = TakeRecord<_tagBlackListResp>(GetCurrentPayload())) {
        putOutOfRoom(uMsg, black->roomid, black->userid, black->toid);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onForbidUser(UINT uMsg, WPARAM, LPARAM, bool&)
{
    if (const auto forbid = TakeRecord<_tagForbidUserResp>(GetCurrentPayload())) {
        putOutOfRoom(uMsg, forbid->roomid, forbid->userid, forbid->toid);
    }
    return 0;
}

// The signed-in user put out leaves the room even when the acting manager
// is no longer listed in it: the service has put him out all the same.
void CWndMainFrm::putOutOfRoom(UINT message, int roomid, int managerId, int targetId)
{
    const auto room = m_context.getCurrentRoom();
    if (!room || room->getRoomId() != roomid || !room->findUser(targetId)) {
        return;
    }
    if (!isSignedInUser(targetId)) {
        room->removeUser(targetId);
        return;
    }
    const auto manager = room->findUser(managerId);
    const std::wstring text = disciplineText(message, manager ? manager->getUserName() : L"", managerId);
    leaveRoom();
    showToolTip(m_hall ? m_hall->GetHWND() : ui::HWND(), text);
}

ui::LRESULT CWndMainFrm::onAddBanChat(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onDelBanChat(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onRoomReserved(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}
