/*
 * Carries out room staff and profile requests. Each handler reads its fields from the request,
 * checks the caller's rank in the room through outranks or Room::rank, changes the room or the
 * account, and announces the change to the room with sendToRoom. A failed check answers only the
 * caller, through refuse. Handlers that remove someone announce first, so the removed user still
 * receives the notice. They then call removeFromRoom and promoteFromQueue, so a freed public seat
 * goes to the head of the mic queue.
 */
#include "RoomService.h"

#include "JsonRead.h"
#include "WorldJson.h"

#include <algorithm>

namespace services {

namespace {

// Ranks of Room::rank.
constexpr int kTempManager = 1;
// Thresholds for the atLeast argument of outranks and for the direct rank checks below.
constexpr int kManager = 2;
constexpr int kViceOwner = 3;

}  // namespace

// True only when the actor acts on someone else, holds at least atLeast, and ranks strictly above
// the target. With atLeast kViceOwner, a manager (2) acting on a temp manager (1) fails because 2
// < 3, and two vice owners can never act on each other.
bool RoomService::outranks(const Room& room, int actor, int target, int atLeast) const {
    const int rank = room.rank(actor);
    return actor != target && rank >= atLeast && rank > room.rank(target);
}

void RoomService::propertySet(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    if (room.rank(actor.userid) < kViceOwner) return refuse(actor, out);
    // Each field falls back to its current value, so a request may change any subset of them.
    room.roomname = readText(data, "roomname", room.roomname);
    room.roomtheme = readText(data, "roomtheme", room.roomtheme);
    room.roompass = readText(data, "roompass", room.roompass);
    room.roompubs = readText(data, "roompubimg", room.roompubs);
    room.roomattr = readInt(data, "roomattr", room.roomattr);
    // Only the owner may hand over ownership or rewrite the vice list. The list is cleared first,
    // so an owner request without a "roomvice" array leaves the room with no vice owners. Ids that
    // are not positive or have no account are dropped.
    if (actor.userid == room.ownerid) {
        const int ownerid = readInt(data, "ownerid", room.ownerid);
        if (ownerid > 0 && m_world.findAccount(ownerid)) room.ownerid = ownerid;
        room.vice.clear();
        if (data["roomvice"].isArray())
            for (const auto& id : data["roomvice"])
                if (id.isInt() && id.asInt() > 0 && m_world.findAccount(id.asInt())) room.vice.push_back(id.asInt());
    }

    Json::Value changed = replyData(0);
    changed["roomid"] = room.roomid;
    changed["roomname"] = room.roomname;
    changed["roomtheme"] = room.roomtheme;
    changed["roompubs"] = room.roompubs;
    changed["userid"] = actor.userid;
    changed["ownerid"] = room.ownerid;
    changed["roomattr"] = room.roomattr;
    changed["roomvice"] = idArray(room.vice);
    // Sent per presence instead of through sendToRoom because the password goes only to the owner
    // and vice owners, judged after any ownership change above. Everyone else gets an empty string
    // in the reused object.
    for (const auto& [userid, presence] : room.present) {
        if (!presence.connection) continue;
        changed["roompass"] = room.isOwnerOrVice(userid) ? room.roompass : std::string();
        out.send(presence.connection, "_msg_room_property_set_resp", changed);
    }
}

void RoomService::broadcastSet(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    // Needs manager rank or higher.
    if (room.rank(actor.userid) < kManager) return refuse(actor, out);
    room.roomimge = readText(data, "roomnoteimgs");
    room.roomnote = readText(data, "roomnotetext");
    Json::Value changed = replyData(0);
    changed["roomid"] = room.roomid;
    changed["roomnoteimgs"] = room.roomimge;
    changed["roomnotetext"] = room.roomnote;
    sendToRoom(room, "_msg_room_broadcast_set_resp", changed, out);
}

void RoomService::addManager(const Actor& actor, const Json::Value& data, Outbox& out) {
    changeManager(actor, data, true, out);
}

void RoomService::delManager(const Actor& actor, const Json::Value& data, Outbox& out) {
    changeManager(actor, data, false, out);
}

// Shared by addManager and delManager. "type" 0 picks the managers set and 1 the temp managers.
// Any other value, an unknown target, or a caller who does not outrank the target at vice-owner
// rank is refused. Adding an existing holder or removing a non-holder leaves the set unchanged but
// is still announced.
void RoomService::changeManager(const Actor& actor, const Json::Value& data, bool add, Outbox& out) {
    Room& room = *actor.room;
    const int toid = readInt(data, "toid");
    const int office = readInt(data, "type");
    if ((office != 0 && office != 1) || !m_world.findAccount(toid) || !outranks(room, actor.userid, toid, kViceOwner))
        return refuse(actor, out);
    std::set<int>& holders = office == 0 ? room.managers : room.tempManagers;
    if (add)
        holders.insert(toid);
    else
        holders.erase(toid);
    Json::Value changed = replyData(0);
    changed["roomid"] = room.roomid;
    changed["toid"] = toid;
    changed["userid"] = actor.userid;
    changed["manage"] = office;
    sendToRoom(room, add ? "_msg_add_room_manager_resp" : "_msg_del_room_manager_resp", changed, out);
}

void RoomService::updateOnline(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    // The "online" flag is stored as invisibility and echoed under the same name.
    const bool invisible = readBool(data, "online");
    room.present[actor.userid].invisible = invisible;
    Json::Value changed = replyData(0);
    changed["userid"] = actor.userid;
    changed["roomid"] = room.roomid;
    changed["online"] = invisible;
    sendToRoom(room, "_msg_update_online_resp", changed, out);
}

void RoomService::kickOut(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    const int toid = readInt(data, "toid");
    // Only users present in the room can be kicked, by anyone from temp manager up who outranks
    // them.
    if (!room.present.count(toid) || !outranks(room, actor.userid, toid, kTempManager)) return refuse(actor, out);
    // Negative kick times become 0, which stores an entry already in the past, so join lets the
    // user straight back in.
    const int seconds = std::max(0, readInt(data, "kicktime"));
    room.kickedUntil[toid] = Clock::now() + std::chrono::seconds(seconds);
    Json::Value kicked = replyData(0);
    kicked["roomid"] = room.roomid;
    kicked["userid"] = actor.userid;
    kicked["toid"] = toid;
    kicked["kicktime"] = seconds;
    kicked["kickwhys"] = readText(data, "kickwhys");
    // Announced before removal so the kicked user is still in present and gets the notice.
    sendToRoom(room, "_msg_kick_out_room_resp", kicked, out);
    removeFromRoom(room, toid);
    promoteFromQueue(room, out);
}

// Kicks on the owner's authority for callers outside a request. It returns true whenever the room
// exists and the target is present, even if kickOut then refuses, for example when the target is
// the owner.
bool RoomService::kickByOwner(int roomid, int toid, int seconds, Outbox& out) {
    Room* room = m_world.findRoom(roomid);
    if (!room || !room->present.count(toid)) return false;
    Json::Value data(Json::objectValue);
    data["toid"] = toid;
    data["kicktime"] = seconds;
    Actor owner;
    owner.userid = room->ownerid;
    owner.room = room;
    kickOut(owner, data, out);
    return true;
}

void RoomService::forbidUser(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    const int toid = readInt(data, "toid");
    Account* target = m_world.findAccount(toid);
    // The target needs an account but need not be in this room; vice-owner rank is required.
    if (!target || !outranks(room, actor.userid, toid, kViceOwner)) return refuse(actor, out);
    const int seconds = readInt(data, "forbidtime");
    // A positive time freezes the account for that many seconds, so 60 gives now + 60 s. Zero or
    // negative freezes it with no end, and join refuses while the freeze lasts.
    target->frozenUntil = seconds > 0 ? Clock::now() + std::chrono::seconds(seconds) : Clock::time_point::max();
    Json::Value frozen = replyData(0);
    frozen["roomid"] = room.roomid;
    frozen["userid"] = actor.userid;
    frozen["toid"] = toid;
    frozen["forbidtime"] = seconds;
    frozen["forbidwhys"] = readText(data, "forbidwhys");
    sendToRoom(room, "_msg_forbid_user_resp", frozen, out);
    // Runs whether or not the target was present in this room.
    removeFromRoom(room, toid);
    promoteFromQueue(room, out);
}

void RoomService::blackList(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    const int toid = readInt(data, "toid");
    if (!m_world.findAccount(toid) || !outranks(room, actor.userid, toid, kManager)) return refuse(actor, out);
    // The blacklist has no expiry here, and join refuses listed users; a manager or above who
    // outranks the target can add them.
    room.blacklist.insert(toid);
    Json::Value listed = replyData(0);
    listed["roomid"] = room.roomid;
    listed["userid"] = actor.userid;
    listed["toid"] = toid;
    sendToRoom(room, "_msg_black_list_resp", listed, out);
    removeFromRoom(room, toid);
    promoteFromQueue(room, out);
}

void RoomService::addBanChat(const Actor& actor, const Json::Value& data, Outbox& out) {
    changeBanChat(actor, data, true, out);
}

void RoomService::delBanChat(const Actor& actor, const Json::Value& data, Outbox& out) {
    changeBanChat(actor, data, false, out);
}

// Shared by addBanChat and delBanChat; temp managers and up who outrank the target may change it.
// "bantime" is only echoed in the notice. The ban itself lasts until removed, and chat refuses
// barred users.
void RoomService::changeBanChat(const Actor& actor, const Json::Value& data, bool add, Outbox& out) {
    Room& room = *actor.room;
    const int toid = readInt(data, "toid");
    if (!m_world.findAccount(toid) || !outranks(room, actor.userid, toid, kTempManager)) return refuse(actor, out);
    if (add)
        room.banChat.insert(toid);
    else
        room.banChat.erase(toid);
    Json::Value changed = replyData(0);
    changed["toid"] = toid;
    changed["fromid"] = actor.userid;
    changed["roomid"] = room.roomid;
    changed["bantime"] = add ? readInt(data, "bantime") : 0;
    sendToRoom(room, add ? "_msg_add_ban_chat_resp" : "_msg_del_ban_chat_resp", changed, out);
}

void RoomService::userInfoSetting(const Actor& actor, const Json::Value& data, Outbox& out) {
    // Any caller may edit his own profile with no rank check. Missing fields keep their old
    // values, and the result goes to everyone in the caller's room.
    Account& account = *actor.account;
    account.userheadid = readInt(data, "photoid", account.userheadid);
    account.userseks = readInt(data, "gender", account.userseks);
    account.username = readText(data, "nickname", account.username);
    account.birthday = readText(data, "birthday", account.birthday);
    account.province = readText(data, "province", account.province);
    account.city = readText(data, "city", account.city);
    account.signature = readText(data, "signature", account.signature);
    Json::Value changed = replyData(0);
    changed["roomid"] = actor.room->roomid;
    changed["userid"] = actor.userid;
    changed["userseks"] = account.userseks;
    changed["userheadid"] = account.userheadid;
    changed["city"] = account.city;
    changed["username"] = account.username;
    changed["province"] = account.province;
    changed["birthday"] = account.birthday;
    changed["signature"] = account.signature;
    sendToRoom(*actor.room, "_msg_user_info_setting_resp", changed, out);
}

}  // namespace services
