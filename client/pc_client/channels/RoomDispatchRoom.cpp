// Connection, heart beat, broadcast line, joins, exits and the user list.
#include "channels/ChannelHost.h"
#include "channels/ChannelMessages.h"
#include "channels/ReplyMembers.h"
#include "channels/RoomDispatch.h"
#include "channels/RoomDispatchRecords.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Everything a join reply carries, read before the model is touched.
struct JoinReply {
    explicit JoinReply(const Json::Value& data)
        : user(data["userinfo"]),
          roomvice(ReadIdList(data["roomvice"])),
          banschat(ReadIdList(data["banschat"])),
          roommanage(ReadIdList(data["roommanage"])),
          tempmanage(ReadIdList(data["tempmanage"])) {
        // A reply without a readable room object leaves the room as it is.
        const Json::Value& roominfo = data["roominfo"];
        if (roominfo.isObject()) room.emplace(roominfo);
    }

    RoomUserFields user;
    std::optional<RoomInfoFields> room;
    std::vector<int> roomvice, banschat, roommanage, tempmanage;
};

}  // namespace

void CRoomDispatch::onConnectRoomService(const Json::Value&) { postValues(WM_CONNECT_ROOM_SERVICE, 0, 0); }

void CRoomDispatch::onRoomHeartBeat(const Json::Value&) { postValues(WM_ROOM_HEART_BEAT, 0, 0); }

void CRoomDispatch::onRoomBroadcast(const Json::Value& data) {
    postRecord(WM_ROOM_BROADCAST, ReadText(data, "content"));
}

void CRoomDispatch::onJoinRoom(const Json::Value& data) {
    const int code = ReadInt(data, "serviceCode");
    if (code != 0) {
        postValues(WM_JOIN_ROOM, 0, code);
        return;
    }
    // A reply without a user object, with one that holds no user id, or with
    // members of the wrong type names nobody: nothing is added, and the main
    // frame still hears back.
    std::optional<JoinReply> reply;
    if (data["userinfo"].isObject()) {
        try {
            reply.emplace(data);
        } catch (const Json::Exception&) {
            reply.reset();
        }
    }
    if (!reply || reply->user.userid == 0) {
        postValues(WM_JOIN_ROOM, 0, 0);
        return;
    }
    const int userid = reply->user.userid;
    if (selfWithId(userid)) {
        // The owner id must be in place before the signed-in user's roles
        // are worked out from it.
        if (reply->room) m_model.updateRoomFromJson(*reply->room);
        m_model.updateSelfFromJson(reply->user);
        m_model.applyRoomViceList(reply->roomvice);
        m_model.applyBanChatList(reply->banschat);
        m_model.applyRoomManageList(reply->roommanage);
        m_model.applyTempManageList(reply->tempmanage);
    } else {
        const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
        if (room) {
            m_model.addUserFromJson(std::move(reply->user),
                                    [&room, userid](std::shared_ptr<CUserObj>& user) { room->addUser(userid, user); });
        }
    }
    postValues(WM_JOIN_ROOM, ToWParam(userid), 0);
}

void CRoomDispatch::onExitRoom(const Json::Value& data) { postRecord(WM_EXIT_ROOM, ReadExitRoomResp(data)); }

void CRoomDispatch::onUserList(const Json::Value& data) {
    const int code = ReadInt(data, "serviceCode");
    if (code != 0) {
        postValues(WM_USER_LIST, 0, code);
        return;
    }
    const int roomid = ReadInt(data, "roomid");
    const std::shared_ptr<CRoomObj> room = currentRoomNamed(roomid);
    if (room) {
        std::vector<RoomUserFields> users = ReadRoomUsers(data["useritems"]);
        std::vector<RoomUserFields> queued = ReadRoomUsers(data["micsitems"]);
        for (RoomUserFields& fields : users) {
            m_model.addUserFromJson(std::move(fields), [this, &room](std::shared_ptr<CUserObj>& user) {
                const std::lock_guard<std::recursive_mutex> lock(m_listMutex);
                room->addUser(user->getUserId(), user);
            });
        }
        for (RoomUserFields& fields : queued) {
            m_model.addUserFromJson(std::move(fields), [this, &room](std::shared_ptr<CUserObj>& user) {
                const std::lock_guard<std::recursive_mutex> lock(m_listMutex);
                room->addMicQueue(user->getUserId(), user);
            });
        }
    }
    postValues(WM_USER_LIST, 0, 0);
}
