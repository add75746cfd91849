// Room settings and notice, manager roles, presence, profiles, chat bans,
// discipline and red envelopes.
#include "channels/ChannelHost.h"
#include "channels/ChannelMessages.h"
#include "channels/ReplyMembers.h"
#include "channels/RoomDispatch.h"
#include "channels/RoomDispatchRecords.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <string>
#include <vector>

namespace {

// The members of a profile change.
struct ProfileFields {
    // Reads every member in the constructor, so a wrong type throws before storeInto touches any
    // user object.
    explicit ProfileFields(const Json::Value& data)
        : userseks(ReadInt(data, "userseks")),
          userheadid(ReadInt(data, "userheadid")),
          city(ReadText(data, "city")),
          username(ReadText(data, "username")),
          province(ReadText(data, "province")),
          birthday(ReadText(data, "birthday")),
          signature(ReadText(data, "signature")) {}

    // The same values go into each copy of the user: the signed-in user, the room list entry and
    // the mic queue entry.
    void storeInto(CUserObj& user) const {
        user.setUserSeks(userseks);
        user.setUserHeadId(userheadid);
        user.setCity(city);
        user.setUserName(username);
        user.setProvince(province);
        user.setBirthday(birthday);
        user.setSignature(signature);
    }

    int userseks, userheadid;
    std::wstring city, username, province, birthday, signature;
};

// Whether the signed-in user still holds some room role once one of his
// roles is taken away.
bool HoldsAnyRole(const CUserObj& self, const CRoomObj& room) {
    // Checks the user's own role flags and the room's vice list and owner. It is used after a
    // removal, so that any remaining role keeps the admin flag set.
    const int id = self.getUserId();
    return self.isRoomManager() || self.isTempManager() || self.isRoomVice() || room.isVice(id) ||
           room.getOwnerId() == id;
}

}  // namespace

void CRoomDispatch::onRoomPropertySet(const Json::Value& data) {
    const int roomid = ReadInt(data, "roomid");
    const std::shared_ptr<CRoomObj> room = currentRoomNamed(roomid);
    if (!room) return;
    // All members, the vice list included, are read before the first setter, so a reply that
    // throws leaves the room unchanged.
    std::wstring roomname = ReadText(data, "roomname");
    std::wstring roomtheme = ReadText(data, "roomtheme");
    std::wstring roompass = ReadText(data, "roompass");
    std::wstring roompubs = ReadText(data, "roompubs");
    const int roomattr = ReadInt(data, "roomattr");
    _tagRoomPropertySetResp record;
    record.roomid = roomid;
    record.userid = ReadInt(data, "userid");
    record.ownerid = ReadInt(data, "ownerid");
    // Zero ids are left out of the record, so [0, 42] becomes {42}; the room's own vice list is
    // not changed here.
    for (const int id : ReadIdList(data["roomvice"])) {
        if (id != 0) record.roomvice.push_back(id);
    }
    room->setRoomName(std::move(roomname));
    room->setRoomTheme(std::move(roomtheme));
    room->setRoomPass(std::move(roompass));
    room->setRoomPubs(std::move(roompubs));
    room->setRoomAttr(roomattr);
    postRecord(WM_ROOM_PROPERTY_SET, std::move(record));
}

void CRoomDispatch::onRoomBroadcastSet(const Json::Value& data) {
    const int roomid = ReadInt(data, "roomid");
    const std::shared_ptr<CRoomObj> room = currentRoomNamed(roomid);
    if (!room) return;
    // The notice picture and text replace the room's own; only the room id is posted.
    std::wstring picture = ReadText(data, "roomnoteimgs");
    std::wstring text = ReadText(data, "roomnotetext");
    room->setRoomImge(std::move(picture));
    room->setRoomNote(std::move(text));
    postValues(WM_ROOM_BROADCAST_SET, ToWParam(roomid), 0);
}

void CRoomDispatch::onAddRoomManager(const Json::Value& data) { onRoomManager(data, WM_ADD_ROOM_MANAGER, true); }

void CRoomDispatch::onDelRoomManager(const Json::Value& data) { onRoomManager(data, WM_DEL_ROOM_MANAGER, false); }

void CRoomDispatch::onRoomManager(const Json::Value& data, win::UINT message, bool add) {
    const int roomid = ReadInt(data, "roomid");
    const std::shared_ptr<CRoomObj> room = currentRoomNamed(roomid);
    if (!room) return;
    const _tagRoomManagerResp record = ReadRoomManagerResp(data);
    const int id = record.toid;
    // manage 0 is the room manager role and 1 the temporary one. Any other value changes nothing,
    // but the record is still posted.
    const bool manager = record.manage == 0;
    if (manager || record.manage == 1) {
        const auto setFlag = manager ? &CUserObj::setRoomManager : &CUserObj::setTempManager;
        // The room's manager lists change only when the user is listed in the room.
        if (const std::shared_ptr<CUserObj> user = room->findUser(id)) {
            ((*user).*setFlag)(add);
            if (manager)
                add ? room->addManager(id) : room->removeManager(id);
            else
                add ? room->addTempManager(id) : room->removeTempManager(id);
        }
        if (const std::shared_ptr<CUserObj> self = selfWithId(id)) {
            ((*self).*setFlag)(add);
            // Granting a role always sets the admin flag. On removal the flag stays set if another
            // role remains; for example, a temporary manager who loses the manager role stays
            // admin.
            self->setRoomAdmin(add || HoldsAnyRole(*self, *room));
        }
        // The mic queue entry is looked up separately from the room list, so it gets the same flag
        // here.
        if (const std::shared_ptr<CUserObj> queued = room->findMicQueue(id)) ((*queued).*setFlag)(add);
    }
    postRecord(message, record);
}

void CRoomDispatch::onUpdateOnline(const Json::Value& data) {
    const int userid = ReadInt(data, "userid");
    const int roomid = ReadInt(data, "roomid");
    const bool online = ReadBool(data, "online");
    const std::shared_ptr<CRoomObj> room = currentRoomNamed(roomid);
    const std::shared_ptr<CUserObj> user = room ? room->findUser(userid) : nullptr;
    // Nothing is posted unless the room matches and the user is listed; the user id travels in
    // lParam.
    if (!user) return;
    user->setOnlineStatus(online);
    if (const std::shared_ptr<CUserObj> self = selfWithId(userid)) self->setOnlineStatus(online);
    postValues(WM_UPDATE_ONLINE, 0, userid);
}

void CRoomDispatch::onUserInfoSetting(const Json::Value& data) {
    const int userid = ReadInt(data, "userid");
    const ProfileFields profile(data);
    // Each of the three copies is updated independently, and the post goes out even outside a
    // room.
    if (const std::shared_ptr<CUserObj> self = selfWithId(userid)) profile.storeInto(*self);
    if (const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom()) {
        if (const std::shared_ptr<CUserObj> user = room->findUser(userid)) profile.storeInto(*user);
        if (const std::shared_ptr<CUserObj> queued = room->findMicQueue(userid)) profile.storeInto(*queued);
    }
    postValues(WM_USER_INFO_SETTING, 0, userid);
}

void CRoomDispatch::onAddBanChat(const Json::Value& data) { onBanChat(data, WM_ADD_BAN_CHAT, true); }

void CRoomDispatch::onDelBanChat(const Json::Value& data) { onBanChat(data, WM_DEL_BAN_CHAT, false); }

void CRoomDispatch::onBanChat(const Json::Value& data, win::UINT message, bool add) {
    const _tagBanChatResp record = ReadBanChatResp(data);
    const std::shared_ptr<CRoomObj> room = currentRoomNamed(record.roomid);
    // Unlike the profile update, a ban for another room is ignored entirely. The room's ban list
    // changes only when the target is listed, while the signed-in user's flag changes regardless.
    if (!room) return;
    if (const std::shared_ptr<CUserObj> user = room->findUser(record.toid)) {
        user->setBanChat(add);
        add ? room->addBanChat(record.toid) : room->removeBanChat(record.toid);
    }
    if (const std::shared_ptr<CUserObj> self = selfWithId(record.toid)) self->setBanChat(add);
    postRecord(message, record);
}

void CRoomDispatch::onKickOutRoom(const Json::Value& data) { postRecord(WM_KICK_OUT_ROOM, ReadKickOutRoomResp(data)); }

void CRoomDispatch::onBlackList(const Json::Value& data) { postRecord(WM_BLACK_LIST, ReadBlackListResp(data)); }

void CRoomDispatch::onForbidUser(const Json::Value& data) { postRecord(WM_FORBID_USER, ReadForbidUserResp(data)); }

void CRoomDispatch::onRedEnvelope(const Json::Value& data) {
    _tagRedEnvelopeResp record = ReadRedEnvelopeResp(data);
    // The record is posted only when it names the current room.
    if (currentRoomNamed(record.roomid)) postRecord(WM_RED_ENVELOPE, std::move(record));
}

void CRoomDispatch::onRedEnvelopeGrab(const Json::Value& data) {
    _tagRedEnvelopeGrabResp record;
    record.roomid = ReadInt(data, "roomid");
    record.respid = ReadInt(data, "respid");
    record.errorid = ReadInt(data, "errorid");
    // Only roomid, respid and errorid are read before this test, so a grab for another room drops
    // out early.
    if (!currentRoomNamed(record.roomid)) return;
    // A failed grab (non-zero errorid) posts the record without reading the grab members, which
    // stay as the record starts.
    if (record.errorid == 0) {
        record.userid = ReadInt(data, "userid");
        record.fromid = ReadInt(data, "fromid");
        record.usermoney = ReadInt64(data, "usermoney");
        // This balance replaces the signed-in grabber's money outright, unlike onUpdateUserMoney,
        // which adds its amount.
        const std::int64_t balance = ReadInt64(data, "userminute");
        record.fromname = ReadText(data, "fromname");
        // "usermoney" is the amount grabbed; "userminute" the grabber's new
        // balance.
        if (const std::shared_ptr<CUserObj> self = selfWithId(record.userid)) self->setUserMoney(balance);
    }
    postRecord(WM_RED_ENVELOPE_GRAB, std::move(record));
}
