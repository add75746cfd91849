/*
 * Routes JSON requests from client connections to the room handlers and keeps one Session per
 * connection, naming its user, room and token. handle answers heartbeats and joins directly. It
 * checks every other request against the session, stores the reply type, and dispatches through a
 * name-to-member table; actAs takes the same path for users acting without a connection. Room
 * membership lives in Room::present, and leaveRoom, removeFromRoom, demoLeave and join keep
 * presences, sessions and the mic queue in step. All output goes through the caller's Outbox.
 */
#include "RoomService.h"

#include "JsonRead.h"
#include "WorldJson.h"

#include <algorithm>

namespace services {

RoomService::RoomService(DemoWorld& world, std::uint32_t seed) : m_world(world), m_random(seed) {}

// Built once, on first use. Heartbeat and join requests are absent because handle serves them
// before any session check.
const std::map<std::string, RoomService::Handler>& RoomService::handlers() {
    static const std::map<std::string, Handler> table = {
        {"_msg_exit_room_req", &RoomService::exitRoom},
        {"_msg_user_list_req", &RoomService::userList},
        {"_msg_track_list_req", &RoomService::trackList},
        {"_msg_siege_list_req", &RoomService::siegeList},
        {"_msg_chat_msg_req", &RoomService::chat},
        {"_msg_thank_you_req", &RoomService::thankYou},
        {"_msg_forward_req", &RoomService::forward},
        {"_msg_send_prop_req", &RoomService::sendProp},
        {"_msg_send_mass_req", &RoomService::sendMass},
        {"_msg_red_envelope_req", &RoomService::redEnvelope},
        {"_msg_red_envelope_grab_req", &RoomService::redEnvelopeGrab},
        {"_msg_user_wages_req", &RoomService::userWages},
        {"_msg_room_mic_req", &RoomService::roomMic},
        {"_msg_force_mic_up_req", &RoomService::forceMicUp},
        {"_msg_is_open_audio_mic_req", &RoomService::openAudio},
        {"_msg_is_open_video_mic_req", &RoomService::openVideo},
        {"_msg_room_property_set_req", &RoomService::propertySet},
        {"_msg_room_broadcast_set_req", &RoomService::broadcastSet},
        {"_msg_add_room_manager_req", &RoomService::addManager},
        {"_msg_del_room_manager_req", &RoomService::delManager},
        {"_msg_update_online_req", &RoomService::updateOnline},
        {"_msg_kick_out_room_req", &RoomService::kickOut},
        {"_msg_forbid_user_req", &RoomService::forbidUser},
        {"_msg_black_list_req", &RoomService::blackList},
        {"_msg_add_ban_chat_req", &RoomService::addBanChat},
        {"_msg_del_ban_chat_req", &RoomService::delBanChat},
        {"_msg_user_info_setting_req", &RoomService::userInfoSetting},
    };
    return table;
}

// Turns "_msg_x_req" into "_msg_x_resp". A name without the suffix, or "_req" alone, comes back
// unchanged.
std::string RoomService::replyType(const std::string& requestType) {
    const std::string suffix = "_req";
    if (requestType.size() > suffix.size() && requestType.ends_with(suffix))
        return requestType.substr(0, requestType.size() - suffix.size()) + "_resp";
    return requestType;
}

void RoomService::opened(ConnectionId connection, Outbox& out) {
    // The session keeps the default Session values until a join fills it.
    m_sessions[connection] = Session{};
    out.send(connection, "_msg_connect_room_service_resp", replyData(0));
}

void RoomService::closed(ConnectionId connection, Outbox& out) {
    // Runs before the session is erased because leaveRoom finds the room through it. The leaver is
    // not told, and the others get ExitDisconnected.
    leaveRoom(connection, ExitDisconnected, false, out);
    m_sessions.erase(connection);
}

// Each of the user's connections that is in a room is removed from it and told. leaveRoom only
// changes session fields, so the loop over m_sessions stays valid.
void RoomService::signedInElsewhere(int userid, Outbox& out) {
    for (auto& [connection, session] : m_sessions)
        if (session.userid == userid && session.roomid != 0) leaveRoom(connection, ExitSignedInElsewhere, true, out);
}

void RoomService::handle(ConnectionId connection, const Envelope& received, Outbox& out) {
    // Members of anything but an object read as missing.
    const Envelope request{received.type, received.data.isObject() ? received.data : Json::Value(Json::objectValue)};
    if (request.type == "_msg_room_heart_beat_req") {
        out.send(connection, "_msg_room_heart_beat_resp", replyData(0));
        return;
    }
    // Joins come before the session check since they are what give a session its user and room.
    if (request.type == "_msg_join_room_req") {
        join(connection, request.data, out);
        return;
    }
    auto handler = handlers().find(request.type);
    auto session = m_sessions.find(connection);
    // Unknown request types and connections without a session are dropped without a reply.
    if (handler == handlers().end() || session == m_sessions.end()) return;

    Actor actor;
    actor.connection = connection;
    actor.userid = session->second.userid;
    actor.room = m_world.findRoom(session->second.roomid);
    actor.account = m_world.findAccount(actor.userid);

    const Json::Value& data = request.data;
    // The caller's id comes from "fromid" if present, else "userid", and the token from
    // "fromToken", else "usertoken". The id, the token and "roomid" must all match the session,
    // and the session's room and account must exist.
    const int named = data.isMember("fromid") ? readInt(data, "fromid") : readInt(data, "userid");
    const std::string token = data.isMember("fromToken") ? readText(data, "fromToken") : readText(data, "usertoken");
    const bool sound = actor.room && actor.account && named == actor.userid && token == session->second.token &&
                       readInt(data, "roomid") == actor.room->roomid;
    // Set before refusing or dispatching, because refuse in every handler answers with
    // m_replyType. It is shared state that each new request overwrites.
    m_replyType = replyType(request.type);
    if (!sound) {
        out.send(connection, m_replyType, replyData(Refused));
        return;
    }
    perform(actor, request, out);
}

// Performs a request as a user without a client connection and without a token check. The user
// must have an account and be present in the room, otherwise nothing happens.
void RoomService::actAs(int userid, int roomid, const Envelope& request, Outbox& out) {
    Actor actor;
    actor.userid = userid;
    actor.room = m_world.findRoom(roomid);
    actor.account = m_world.findAccount(userid);
    if (!actor.room || !actor.account || !actor.room->present.count(userid)) return;
    m_replyType = replyType(request.type);
    perform(actor, request, out);
}

void RoomService::perform(const Actor& actor, const Envelope& request, Outbox& out) {
    auto handler = handlers().find(request.type);
    if (handler != handlers().end()) {
        // Non-object data becomes this empty object, so handlers can read members without checks.
        static const Json::Value noMembers(Json::objectValue);
        (this->*handler->second)(actor, request.data.isObject() ? request.data : noMembers, out);
    }
}

void RoomService::reply(const Actor& actor, const std::string& type, const Json::Value& data, Outbox& out) {
    // Presences without a connection, such as demo users, receive nothing.
    if (actor.connection) out.send(actor.connection, type, data);
}

void RoomService::refuse(const Actor& actor, Outbox& out, int code) { reply(actor, m_replyType, replyData(code), out); }

void RoomService::sendToRoom(Room& room, const std::string& type, const Json::Value& data, Outbox& out, int except) {
    // Skips connection-less presences and the user given as except.
    for (const auto& [userid, presence] : room.present)
        if (presence.connection && userid != except) out.send(presence.connection, type, data);
}

void RoomService::sendToUser(Room& room, int userid, const std::string& type, const Json::Value& data, Outbox& out) {
    auto found = room.present.find(userid);
    if (found != room.present.end() && found->second.connection) out.send(found->second.connection, type, data);
}

// An unknown account gives an empty object; a user not present in the room is described with a
// default Presence.
Json::Value RoomService::userOf(const Room& room, int userid) {
    const Account* account = m_world.findAccount(userid);
    auto presence = room.present.find(userid);
    if (!account) return Json::Value(Json::objectValue);
    return userObject(*account, presence == room.present.end() ? Presence{} : presence->second);
}

Json::Value RoomService::queueItems(const Room& room) {
    Json::Value items(Json::arrayValue);
    for (int userid : room.queue) items.append(userOf(room, userid));
    return items;
}

// Gives each queued user state 4 (Queued) and his index as micorders, so after any change
// positions run 0, 1, 2 in queue order. Ids with no presence are skipped.
void RoomService::renumberQueue(Room& room) {
    for (std::size_t at = 0; at < room.queue.size(); ++at) {
        auto presence = room.present.find(room.queue[at]);
        if (presence != room.present.end()) {
            presence->second.micstatus = 4;
            presence->second.micorders = static_cast<int>(at);
        }
    }
}

void RoomService::removeFromRoom(Room& room, int userid) {
    // Checked before leaveMics runs, so the remaining queue can be renumbered afterwards.
    const bool queued = std::find(room.queue.begin(), room.queue.end(), userid) != room.queue.end();
    room.leaveMics(userid);
    room.present.erase(userid);
    if (queued) renumberQueue(room);
    // Clears roomid in every session of this user bound to this room, so a later leaveRoom on
    // those connections returns at once.
    for (auto& [connection, session] : m_sessions)
        if (session.userid == userid && session.roomid == room.roomid) session.roomid = 0;
}

void RoomService::leaveRoom(ConnectionId connection, int exittype, bool tellLeaver, Outbox& out) {
    auto session = m_sessions.find(connection);
    if (session == m_sessions.end() || session->second.roomid == 0) return;
    Room* room = m_world.findRoom(session->second.roomid);
    const int userid = session->second.userid;
    // Cleared before the room lookup, so the session ends up out of the room even when the room or
    // presence is gone.
    session->second.roomid = 0;
    if (!room) return;
    auto presence = room->present.find(userid);
    // A connection replaced by a newer join of the same user leaves the newer presence alone.
    if (presence == room->present.end() || presence->second.connection != connection) return;
    const Account* account = m_world.findAccount(userid);
    Json::Value data = replyData(0);
    data["roomid"] = room->roomid;
    data["userid"] = userid;
    data["exittype"] = exittype;
    data["username"] = account ? account->username : std::string();
    // Sent before removal because, once removed, the leaver is no longer reached by sendToRoom
    // below.
    if (tellLeaver) out.send(connection, "_msg_exit_room_resp", data);
    removeFromRoom(*room, userid);
    // Others see a sign-in elsewhere as an ordinary disconnect.
    data["exittype"] = exittype == ExitSignedInElsewhere ? ExitDisconnected : exittype;
    sendToRoom(*room, "_msg_exit_room_resp", data, out);
    // Refills a seat the leaver may have freed.
    promoteFromQueue(*room, out);
}

// Only for presences without a connection; a connected user leaves through leaveRoom.
void RoomService::demoLeave(Room& room, int userid, Outbox& out) {
    auto presence = room.present.find(userid);
    if (presence == room.present.end() || presence->second.connection) return;
    const Account* account = m_world.findAccount(userid);
    Json::Value data = replyData(0);
    data["roomid"] = room.roomid;
    data["userid"] = userid;
    data["username"] = account ? account->username : std::string();
    data["exittype"] = ExitAsked;
    removeFromRoom(room, userid);
    sendToRoom(room, "_msg_exit_room_resp", data, out);
    promoteFromQueue(room, out);
}

void RoomService::demoArrive(Room& room, int userid, Outbox& out) {
    // Adds a connection-less presence for an existing account not yet in the room and announces it
    // to everyone.
    if (room.present.count(userid) || !m_world.findAccount(userid)) return;
    room.present[userid] = Presence{};
    Json::Value arrived = replyData(0);
    arrived["userinfo"] = userOf(room, userid);
    sendToRoom(room, "_msg_join_room_resp", arrived, out);
}

void RoomService::join(ConnectionId connection, const Json::Value& data, Outbox& out) {
    auto session = m_sessions.find(connection);
    if (session == m_sessions.end()) return;
    // Refusals answer on the join reply type and leave the session and any current room untouched.
    auto refuseJoin = [&](int code) { out.send(connection, "_msg_join_room_resp", replyData(code)); };

    Room* room = m_world.findRoom(readInt(data, "roomid"));
    if (!room) return refuseJoin(RoomClosed);
    const int userid = readInt(data, "userid");
    const std::string token = readText(data, "usertoken");
    Account* account = m_world.findAccount(userid);
    // The token must map to the claimed user, and userid 0 is always refused.
    if (!account || userid == 0 || m_world.userOfToken(token) != userid) return refuseJoin(Refused);
    const auto now = Clock::now();
    // Checks run in order: freeze, blacklist, unexpired kick, then password, which the owner and
    // vice owners skip. Example: kicked for 60 s at time t, a join at t + 30 gets Kicked, while
    // one at t + 61 passes.
    if (account->frozenUntil && *account->frozenUntil > now) return refuseJoin(Frozen);
    if (room->blacklist.count(userid)) return refuseJoin(Blacklisted);
    auto kicked = room->kickedUntil.find(userid);
    if (kicked != room->kickedUntil.end() && kicked->second > now) return refuseJoin(Kicked);
    if (!room->roompass.empty() && !room->isOwnerOrVice(userid) && readText(data, "roompass") != room->roompass)
        return refuseJoin(NeedsPassword);

    // The connection silently leaves whatever room it was in, possibly this one, before entering.
    leaveRoom(connection, ExitAsked, false, out);
    auto earlier = room->present.find(userid);
    // Another connection already holding this user's presence here is told and removed as signed
    // in elsewhere.
    if (earlier != room->present.end() && earlier->second.connection && earlier->second.connection != connection)
        leaveRoom(earlier->second.connection, ExitSignedInElsewhere, true, out);
    room->leaveMics(userid);

    Presence presence;
    presence.connection = connection;
    presence.invisible = readBool(data, "online");
    room->present[userid] = presence;
    session->second = Session{userid, room->roomid, token};
    account->enteredRoom(room->roomid);

    // The joiner gets the full room state; the others get only the new user's info, with the
    // joiner excluded.
    Json::Value joined = replyData(0);
    joined["userinfo"] = userOf(*room, userid);
    joined["roominfo"] = roomObject(*room, userid);
    joined["roomvice"] = idArray(room->vice);
    joined["banschat"] = idArray(room->banChat);
    joined["roommanage"] = idArray(room->managers);
    joined["tempmanage"] = idArray(room->tempManagers);
    out.send(connection, "_msg_join_room_resp", joined);

    Json::Value arrived = replyData(0);
    arrived["userinfo"] = joined["userinfo"];
    sendToRoom(*room, "_msg_join_room_resp", arrived, out, userid);
}

void RoomService::exitRoom(const Actor& actor, const Json::Value&, Outbox& out) {
    leaveRoom(actor.connection, ExitAsked, true, out);
}

void RoomService::userList(const Actor& actor, const Json::Value&, Outbox& out) {
    Json::Value data = replyData(0);
    data["roomid"] = actor.room->roomid;
    Json::Value users(Json::arrayValue);
    for (const auto& [userid, presence] : actor.room->present) users.append(userOf(*actor.room, userid));
    // swap moves the built array in without copying it.
    data["useritems"].swap(users);
    data["micsitems"] = queueItems(*actor.room);
    reply(actor, "_msg_user_list_resp", data, out);
}

void RoomService::trackList(const Actor& actor, const Json::Value&, Outbox& out) {
    // One reply per recorded gift. A missing account or prop yields zero levels and empty names.
    for (const TrackGift& gift : actor.room->track) {
        const Account* from = m_world.findAccount(gift.fromid);
        const Account* to = m_world.findAccount(gift.toid);
        const Prop* prop = m_world.findProp(gift.propid);
        Json::Value data = replyData(0);
        data["toid"] = gift.toid;
        data["fromid"] = gift.fromid;
        data["roomid"] = actor.room->roomid;
        data["propid"] = gift.propid;
        data["propnum"] = gift.propnum;
        data["tolevel"] = to ? to->userlevel : 0;
        data["fromlevel"] = from ? from->userlevel : 0;
        data["sendtype"] = gift.sendtype;
        data["toname"] = to ? to->username : std::string();
        data["fromname"] = from ? from->username : std::string();
        data["roomname"] = actor.room->roomname;
        data["propicon"] = prop ? prop->propicon : std::string();
        data["propunit"] = prop ? prop->propunit : std::string();
        data["propname"] = prop ? prop->propname : std::string();
        data["sendtime"] = gift.sendtime;
        reply(actor, "_msg_track_list_resp", data, out);
    }
}

void RoomService::siegeList(const Actor& actor, const Json::Value&, Outbox& out) {
    const Room& room = *actor.room;
    // Without both a male and a female holder, no reply is sent at all.
    if (!room.sitemaleid || !room.sitefemaleid) return;
    const Account* lord = m_world.findAccount(room.sitemaleid);
    const Account* lady = m_world.findAccount(room.sitefemaleid);
    Json::Value data = replyData(0);
    data["toid"] = room.sitefemaleid;
    data["fromid"] = room.sitemaleid;
    data["roomid"] = room.roomid;
    data["propid"] = m_world.siegePropId;
    data["propnum"] = Json::Int64(1);
    data["toname"] = lady ? lady->username : std::string();
    data["fromname"] = lord ? lord->username : std::string();
    data["sendtime"] = m_world.siegeTime;
    reply(actor, "_msg_siege_list_resp", data, out);
}

void RoomService::chat(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    // Checked before horns are routed, so a barred user cannot horn either.
    if (room.banChat.count(actor.userid)) return refuse(actor, out, ChatBarred);
    const int msgtype = readInt(data, "msgtype");
    if (msgtype == kBigHorn || msgtype == kSmallHorn) return horn(actor, data, out);
    const int toid = readInt(data, "toid");
    const Account* to = m_world.findAccount(toid);
    // toid 0 addresses the whole room; any other target must have an account and be present.
    if (toid != 0 && (!to || !room.present.count(toid))) return refuse(actor, out);

    Json::Value line = replyData(0);
    line["roomid"] = room.roomid;
    line["fromid"] = actor.userid;
    line["fromlevel"] = actor.account->userlevel;
    line["fromdepot"] = actor.account->userdepot;
    line["fromname"] = actor.account->username;
    line["toid"] = toid;
    line["tolevel"] = to ? to->userlevel : 0;
    line["todepot"] = to ? to->userdepot : 0;
    line["toname"] = to ? to->username : std::string();
    line["msgtype"] = msgtype;
    line["content"] = readText(data, "content");
    // Type 1 goes only to the writer and the addressee, once if they are the same user. Other
    // types reach the whole room, even when toid is set.
    if (msgtype == 1) {
        sendToUser(room, actor.userid, "_msg_chat_msg_resp", line, out);
        if (toid != actor.userid) sendToUser(room, toid, "_msg_chat_msg_resp", line, out);
        // A visitor's private words to a demo user wait for the live demo's answer.
        const auto addressee = room.present.find(toid);
        const auto writer = room.present.find(actor.userid);
        // The pair stored is the demo user first, then the writer.
        if (toid != actor.userid && addressee != room.present.end() && addressee->second.connection == 0 &&
            writer != room.present.end() && writer->second.connection != 0)
            room.unanswered.emplace_back(toid, actor.userid);
    } else {
        sendToRoom(room, "_msg_chat_msg_resp", line, out);
    }
}

void RoomService::thankYou(const Actor& actor, const Json::Value& data, Outbox& out) {
    const int toid = readInt(data, "toid");
    // The target needs an account but need not be present; propid and propnum are echoed without
    // checks.
    const Account* to = m_world.findAccount(toid);
    if (!to) return refuse(actor, out);
    Json::Value line = replyData(0);
    line["roomid"] = actor.room->roomid;
    line["fromid"] = actor.userid;
    line["fromlevel"] = actor.account->userlevel;
    line["fromdepot"] = actor.account->userdepot;
    line["fromname"] = actor.account->username;
    line["toid"] = toid;
    line["tolevel"] = to->userlevel;
    line["todepot"] = to->userdepot;
    line["toname"] = to->username;
    line["propid"] = readInt(data, "propid");
    line["propnum"] = readInt(data, "propnum");
    sendToRoom(*actor.room, "_msg_thank_you_resp", line, out);
}

void RoomService::forward(const Actor& actor, const Json::Value& data, Outbox& out) {
    // Relays the given fields to the room unchanged, stamped with the sender's details.
    Json::Value line = replyData(0);
    line["roomid"] = actor.room->roomid;
    line["fromid"] = actor.userid;
    line["fromlevel"] = actor.account->userlevel;
    line["fromdepot"] = actor.account->userdepot;
    line["fromname"] = actor.account->username;
    line["userid"] = readInt(data, "userid");
    line["propid"] = readInt(data, "propid");
    line["propmoney"] = readInt(data, "propmoney");
    line["content"] = readText(data, "content");
    sendToRoom(*actor.room, "_msg_forward_resp", line, out);
}

}  // namespace services
