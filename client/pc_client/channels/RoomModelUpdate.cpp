#include "channels/RoomModelUpdate.h"

#include "channels/ChannelHost.h"
#include "channels/ReplyMembers.h"
#include "core/AppConfig.h"
#include "core/CatalogueItems.h"
#include "core/RoomObj.h"
#include "core/UserObj.h"

RoomUserFields::RoomUserFields(const Json::Value& user)
    : carid(ReadInt(user, "carid")),
      userid(ReadInt(user, "userid")),
      userhost(ReadInt(user, "userhost")),
      userseks(ReadInt(user, "userseks")),
      micstatus(ReadInt(user, "micstatus")),
      micorders(ReadInt(user, "micorders")),
      userlevel(ReadInt(user, "userlevel")),
      userdepot(ReadInt(user, "userdepot")),
      userheadid(ReadInt(user, "userheadid")),
      isrobot(ReadBool(user, "isrobot")),
      carstart(ReadBool(user, "carstart")),
      openaudio(ReadBool(user, "openaudio")),
      openvideo(ReadBool(user, "openvideo")),
      onlinestatus(ReadBool(user, "onlinestatus")),
      city(ReadText(user, "city")),
      carname(ReadText(user, "carname")),
      username(ReadText(user, "username")),
      province(ReadText(user, "province")),
      birthday(ReadText(user, "birthday")),
      signature(ReadText(user, "signature")),
      userlabel(ReadText(user, "userlabel")),
      userimages(ReadText(user, "userimages")),
      occupation(ReadText(user, "occupation")),
      userheadurl(ReadText(user, "userheadurl")) {}

void RoomUserFields::storeInto(CUserObj& user) const {
    user.setCarId(carid);
    user.setUserId(userid);
    user.setUserName(username);
    user.setUserSeks(userseks);
    user.setUserHost(userhost);
    user.setUserLevel(userlevel);
    user.setUserDepot(userdepot);
    user.setUserLabel(userlabel);
    user.setMicStatus(micstatus);
    user.setMicOrders(micorders);
    user.setUserImages(userimages);
    user.setUserHeadId(userheadid);
    user.setUserHeadUrl(userheadurl);
    user.setCity(city);
    user.setCarName(carname);
    user.setRobot(isrobot);
    user.setProvince(province);
    user.setBirthday(birthday);
    user.setSignature(signature);
    user.setCarStart(carstart);
    user.setOccupation(occupation);
    user.setOpenAudio(openaudio);
    user.setOpenVideo(openvideo);
    user.setOnlineStatus(onlinestatus);
}

RoomInfoFields::RoomInfoFields(const Json::Value& room)
    : sitemaleid(ReadInt(room, "sitemaleid")),
      sitefemaleid(ReadInt(room, "sitefemaleid")),
      ownerid(ReadInt(room, "userid")),
      roomid(ReadInt(room, "roomid")),
      roomname(ReadText(room, "roomname")),
      roomnote(ReadText(room, "roomnote")),
      roomtheme(ReadText(room, "roomtheme")),
      roompass(ReadText(room, "roompass")),
      roompubs(ReadText(room, "roompubs")),
      roomimge(ReadText(room, "roomimge")),
      roomattr(ReadInt(room, "roomattr")),
      isreward(ReadInt(room, "isreward")) {}

void RoomInfoFields::storeInto(CRoomObj& room) const {
    room.setSiteMaleId(sitemaleid);
    room.setSiteFemaleId(sitefemaleid);
    room.setOwnerId(ownerid);
    room.setRoomId(roomid);
    room.setRoomName(roomname);
    room.setRoomNote(roomnote);
    room.setRoomTheme(roomtheme);
    room.setRoomPass(roompass);
    room.setRoomPubs(roompubs);
    room.setRoomImge(roomimge);
    room.setRoomAttr(roomattr);
    room.setIsReward(isreward);
}

std::vector<RoomUserFields> ReadRoomUsers(const Json::Value& users) {
    std::vector<RoomUserFields> read;
    if (!users.isArray())
        return read;
    read.reserve(users.size());
    // An element that is not an object describes nobody: it would otherwise
    // become an empty user under id 0.
    for (const Json::Value& user : users) {
        if (user.isObject())
            read.emplace_back(user);
    }
    return read;
}

std::vector<int> ReadIdList(const Json::Value& ids) {
    std::vector<int> read;
    if (!ids.isArray())
        return read;
    read.reserve(ids.size());
    for (const Json::Value& id : ids)
        read.push_back(id.asInt());
    return read;
}

CRoomModelUpdate::CRoomModelUpdate(IChannelHost& host) : m_host(host) {}

void CRoomModelUpdate::addUserFromJson(const RoomUserFields& fields, const UserSink& sink) const {
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    UserPtr user = std::make_shared<CUserObj>();
    fields.storeInto(*user);
    if (room) {
        user->setBanChat(room->isBanChat(fields.userid));
        user->setRoomManager(room->isManager(fields.userid));
        user->setTempManager(room->isTempManager(fields.userid));
    }
    CAppConfig& config = m_host.getConfig();
    const _tagLevelItems level = config.findUserLevel(fields.userlevel);
    user->setSort(level.sort);
    user->setLevelName(level.name);
    user->setLevelColor(level.color);
    if (fields.userdepot != 0) {
        const _tagPipeLevelItems pipe = config.findPipeLevel(fields.userdepot);
        user->setDepotName(pipe.name);
        if (pipe.type == 1)
            user->setSort(pipe.sort);
    }
    if (room && room->isVice(fields.userid))
        user->setRoomVice(true);
    sink(user);
}

void CRoomModelUpdate::updateSelfFromJson(const RoomUserFields& fields) const {
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_host.getCurrentUser();
    if (!self)
        return;
    fields.storeInto(*self);
    self->setRoomAdmin(false);
    self->setRoomManager(false);
    self->setTempManager(false);
    if (room && room->getOwnerId() == fields.userid) {
        self->setRoomAdmin(true);
        self->setRoomManager(true);
        room->addManager(fields.userid);
    }
}

void CRoomModelUpdate::updateRoomFromJson(const RoomInfoFields& fields) const {
    if (const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom())
        fields.storeInto(*room);
}

namespace {

// Adds each id to the room and, for the signed-in user's own id, flags him.
template <typename RoomUpdate, typename SelfUpdate>
void ApplyIds(IChannelHost& host, const std::vector<int>& ids, RoomUpdate updateRoom, SelfUpdate updateSelf) {
    const std::shared_ptr<CUserObj> self = host.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = host.getCurrentRoom();
    const int selfId = self ? self->getUserId() : 0;
    for (const int id : ids) {
        if (room)
            updateRoom(*room, id);
        if (self && id == selfId)
            updateSelf(*self);
    }
}

}  // namespace

void CRoomModelUpdate::applyRoomViceList(const std::vector<int>& ids) const {
    ApplyIds(
        m_host, ids,
        [](CRoomObj& room, int id) {
            room.addVice(id);
            room.addManager(id);
        },
        [](CUserObj& self) {
            self.setRoomAdmin(true);
            self.setRoomManager(true);
        });
}

void CRoomModelUpdate::applyBanChatList(const std::vector<int>& ids) const {
    ApplyIds(
        m_host, ids, [](CRoomObj& room, int id) { room.addBanChat(id); },
        [](CUserObj& self) { self.setBanChat(true); });
}

void CRoomModelUpdate::applyRoomManageList(const std::vector<int>& ids) const {
    ApplyIds(
        m_host, ids, [](CRoomObj& room, int id) { room.addManager(id); },
        [](CUserObj& self) {
            self.setRoomAdmin(true);
            self.setRoomManager(true);
        });
}

void CRoomModelUpdate::applyTempManageList(const std::vector<int>& ids) const {
    ApplyIds(
        m_host, ids, [](CRoomObj& room, int id) { room.addTempManager(id); },
        [](CUserObj& self) {
            self.setRoomAdmin(true);
            self.setTempManager(true);
        });
}
