/*
 * Turns user and room objects from service replies into field structs and writes them onto the
 * client's user and room objects. A user object is read in one pass over its members, through a
 * static table from member name to field. The room object is read member by member.
 * CRoomModelUpdate fetches the current room and signed-in user from the host on each call.
 * addUserFromJson builds a new user, sets its role flags from the room's lists and its level data
 * from the config, and hands it to a sink. updateSelfFromJson rewrites the signed-in user and
 * works out owner roles from the room's owner id, and the four list appliers add ids to the room
 * and flag the signed-in user. New users take their role flags from the lists already in the room,
 * so lists applied later do not reach users already added.
 */
#include "channels/RoomModelUpdate.h"

#include "channels/ChannelHost.h"
#include "channels/ReplyMembers.h"
#include "config/AppConfig.h"
#include "config/CatalogueItems.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Where one member of a user object goes: a number, a flag or a text field.
struct UserMember {
    // Each table entry sets exactly one of these three pointers; the reader tries them in this
    // order.
    int RoomUserFields::*number = nullptr;
    bool RoomUserFields::*flag = nullptr;
    std::wstring RoomUserFields::*text = nullptr;
};

// Member names differ enough in length and outer letters for a cheap hash.
struct MemberNameHash {
    // Names of the same length and outer letters, such as "userlevel" and "userlabel", share a
    // hash; the map's equality test on the whole name still tells them apart.
    std::size_t operator()(std::string_view name) const noexcept {
        if (name.empty()) return 0;
        return name.size() * 961 + static_cast<unsigned char>(name.front()) * 31 +
               static_cast<unsigned char>(name.back());
    }
};

using UserMemberTable = std::unordered_map<std::string_view, UserMember, MemberNameHash>;

const UserMemberTable& UserMembers() {
    // Built once on first use; the keys view string literals, which live for the whole program.
    static const UserMemberTable members = {
        {"carid", {&RoomUserFields::carid}},
        {"userid", {&RoomUserFields::userid}},
        {"userhost", {&RoomUserFields::userhost}},
        {"userseks", {&RoomUserFields::userseks}},
        {"micstatus", {&RoomUserFields::micstatus}},
        {"micorders", {&RoomUserFields::micorders}},
        {"userlevel", {&RoomUserFields::userlevel}},
        {"userdepot", {&RoomUserFields::userdepot}},
        {"userheadid", {&RoomUserFields::userheadid}},
        {"isrobot", {nullptr, &RoomUserFields::isrobot}},
        {"carstart", {nullptr, &RoomUserFields::carstart}},
        {"openaudio", {nullptr, &RoomUserFields::openaudio}},
        {"openvideo", {nullptr, &RoomUserFields::openvideo}},
        {"onlinestatus", {nullptr, &RoomUserFields::onlinestatus}},
        {"city", {nullptr, nullptr, &RoomUserFields::city}},
        {"carname", {nullptr, nullptr, &RoomUserFields::carname}},
        {"username", {nullptr, nullptr, &RoomUserFields::username}},
        {"province", {nullptr, nullptr, &RoomUserFields::province}},
        {"birthday", {nullptr, nullptr, &RoomUserFields::birthday}},
        {"signature", {nullptr, nullptr, &RoomUserFields::signature}},
        {"userlabel", {nullptr, nullptr, &RoomUserFields::userlabel}},
        {"userimages", {nullptr, nullptr, &RoomUserFields::userimages}},
        {"occupation", {nullptr, nullptr, &RoomUserFields::occupation}},
        {"userheadurl", {nullptr, nullptr, &RoomUserFields::userheadurl}},
    };
    return members;
}

// Sets the user fields in the order the windows expect them; texts are
// moved out of an expiring `fields`.
template <typename Fields>
void StoreUserFields(Fields&& fields, CUserObj& user) {
    // For the const overload the forwarded members are lvalues; for an expiring object they are
    // rvalues, so the text setters may take them over. Each member is forwarded at most once, and
    // the int and bool fields are read directly.
    user.setCarId(fields.carid);
    user.setUserId(fields.userid);
    user.setUserName(std::forward<Fields>(fields).username);
    user.setUserSeks(fields.userseks);
    user.setUserHost(fields.userhost);
    user.setUserLevel(fields.userlevel);
    user.setUserDepot(fields.userdepot);
    user.setUserLabel(std::forward<Fields>(fields).userlabel);
    user.setMicStatus(fields.micstatus);
    user.setMicOrders(fields.micorders);
    user.setUserImages(std::forward<Fields>(fields).userimages);
    user.setUserHeadId(fields.userheadid);
    user.setUserHeadUrl(std::forward<Fields>(fields).userheadurl);
    user.setCity(std::forward<Fields>(fields).city);
    user.setCarName(std::forward<Fields>(fields).carname);
    user.setRobot(fields.isrobot);
    user.setProvince(std::forward<Fields>(fields).province);
    user.setBirthday(std::forward<Fields>(fields).birthday);
    user.setSignature(std::forward<Fields>(fields).signature);
    user.setCarStart(fields.carstart);
    user.setOccupation(std::forward<Fields>(fields).occupation);
    user.setOpenAudio(fields.openaudio);
    user.setOpenVideo(fields.openvideo);
    user.setOnlineStatus(fields.onlinestatus);
}

}  // namespace

// Fields whose member is absent keep their defaults.
RoomUserFields::RoomUserFields(const Json::Value& user) {
    if (!user.isObject()) {
        // Null names nobody; any other type throws the library's error, as
        // reading a member of it does.
        if (!user.isNull()) ReadInt(user, "userid");
        return;
    }
    // One pass over the members the service sent, each read as its field's
    // type; a user object has fewer members than there are fields.
    const auto& members = UserMembers();
    const auto end = user.end();
    for (auto it = user.begin(); it != end; ++it) {
        const char* nameEnd = nullptr;
        // memberName reports the end pointer as well, so the name's length comes from the pointers
        // rather than a terminator.
        const char* name = it.memberName(&nameEnd);
        const auto found = members.find(std::string_view(name, static_cast<std::size_t>(nameEnd - name)));
        // Members not in the table are skipped.
        if (found == members.end()) continue;
        const UserMember& member = found->second;
        if (member.number)
            this->*member.number = (*it).asInt();
        else if (member.flag)
            this->*member.flag = (*it).asBool();
        else
            this->*member.text = ReadTextValue(*it);
    }
}

// Copies, leaving the caller's fields intact, as updateSelfFromJson needs.
void RoomUserFields::storeInto(CUserObj& user) const& { StoreUserFields(*this, user); }

// Used by addUserFromJson, which owns its fields by value.
void RoomUserFields::storeInto(CUserObj& user) && { StoreUserFields(std::move(*this), user); }

// The owner id comes from the room object's "userid" member.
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
    if (!users.isArray()) return read;
    // Reserves for every element, including those skipped below.
    read.reserve(users.size());
    // An element that is not an object describes nobody: it would otherwise
    // become an empty user under id 0.
    for (const Json::Value& user : users) {
        if (user.isObject()) read.emplace_back(user);
    }
    return read;
}

std::vector<int> ReadIdList(const Json::Value& ids) {
    std::vector<int> read;
    if (!ids.isArray()) return read;
    read.reserve(ids.size());
    // asInt throws for an id it cannot convert, and the whole list is lost with it.
    for (const Json::Value& id : ids) read.push_back(id.asInt());
    return read;
}

CRoomModelUpdate::CRoomModelUpdate(IChannelHost& host) : m_host(host) {}

// Every call builds a new user object; the sink decides where it is stored and does any locking.
void CRoomModelUpdate::addUserFromJson(RoomUserFields fields, const UserSink& sink) const {
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    // The ids and levels are copied first because fields is moved into the user below.
    const int userid = fields.userid;
    const int userlevel = fields.userlevel;
    const int userdepot = fields.userdepot;
    UserPtr user = std::make_shared<CUserObj>();
    std::move(fields).storeInto(*user);
    // Without a current room, the ban, manager and temporary-manager flags keep the new object's
    // defaults.
    if (room) {
        user->setBanChat(room->isBanChat(userid));
        user->setRoomManager(room->isManager(userid));
        user->setTempManager(room->isTempManager(userid));
    }
    CAppConfig& config = m_host.getConfig();
    // The level's sort is applied first; a depot of type 1 overrides it below.
    _tagLevelItems level = config.findUserLevel(userlevel);
    user->setSort(level.sort);
    user->setLevelName(std::move(level.name));
    user->setLevelColor(std::move(level.color));
    // A depot of 0 means none, so the user gets no depot name and keeps the level's sort.
    if (userdepot != 0) {
        _tagPipeLevelItems pipe = config.findPipeLevel(userdepot);
        user->setDepotName(std::move(pipe.name));
        if (pipe.type == 1) user->setSort(pipe.sort);
    }
    // Only ever set to true, never cleared.
    if (room && room->isVice(userid)) user->setRoomVice(true);
    sink(user);
}

void CRoomModelUpdate::updateSelfFromJson(const RoomUserFields& fields) const {
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_host.getCurrentUser();
    // With no signed-in user, nothing is stored, not even the owner's manager entry.
    if (!self) return;
    fields.storeInto(*self);
    // All three roles are cleared before the owner check, so only the owner test here restores
    // them; the list appliers must run afterwards to grant the others.
    self->setRoomAdmin(false);
    self->setRoomManager(false);
    self->setTempManager(false);
    if (room && room->getOwnerId() == fields.userid) {
        self->setRoomAdmin(true);
        self->setRoomManager(true);
        // The owner joins the room's manager list as well as getting the flags.
        room->addManager(fields.userid);
    }
}

void CRoomModelUpdate::updateRoomFromJson(const RoomInfoFields& fields) const {
    if (const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom()) fields.storeInto(*room);
}

namespace {

// Adds each id to the room and, for the signed-in user's own id, flags him.
template <typename RoomUpdate, typename SelfUpdate>
void ApplyIds(IChannelHost& host, const std::vector<int>& ids, RoomUpdate updateRoom, SelfUpdate updateSelf) {
    const std::shared_ptr<CUserObj> self = host.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = host.getCurrentRoom();
    // With no signed-in user, the id is 0, and the self check below still guards it.
    const int selfId = self ? self->getUserId() : 0;
    for (const int id : ids) {
        // Every id reaches the room, including the signed-in user's own.
        if (room) updateRoom(*room, id);
        if (self && id == selfId) updateSelf(*self);
    }
}

}  // namespace

void CRoomModelUpdate::applyRoomViceList(const std::vector<int>& ids) const {
    ApplyIds(
        m_host, ids,
        [](CRoomObj& room, int id) {
            // A vice is recorded in both the vice and manager lists.
            room.addVice(id);
            room.addManager(id);
        },
        [](CUserObj& self) {
            // The signed-in user on the vice list gets the admin and manager flags but not the
            // vice flag.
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
            // Gives the same flags to the signed-in user as the vice list, without adding a vice
            // entry.
            self.setRoomAdmin(true);
            self.setRoomManager(true);
        });
}

void CRoomModelUpdate::applyTempManageList(const std::vector<int>& ids) const {
    ApplyIds(
        m_host, ids, [](CRoomObj& room, int id) { room.addTempManager(id); },
        [](CUserObj& self) {
            // Marks the signed-in user as admin and temporary manager, but not as manager.
            self.setRoomAdmin(true);
            self.setTempManager(true);
        });
}
