/*
 * Builds the room service's requests: each libRoomSocket send method copies its record's fields
 * into a Json::Value under members of the same names, wraps that with WriteRequest under its
 * message type, and returns what send reports. Two helpers fill the opening members most requests
 * share: RoomUserData for requests that name the user as userid with usertoken, and RoomSenderData
 * for those that use fromid with fromToken. The heartbeat, join and chat-bar requests fit neither
 * helper and set their members by hand. Nothing is checked or retried, and a false return only
 * says that send refused the text, for example with no client or a closed connection.
 */
#include "channels/Request.h"
#include "channels/RoomSocket.h"

#include <json/value.h>

namespace {

// The members that name the sender and his room, which most room requests open with.
template <typename Request>
Json::Value RoomUserData(const Request& request) {
    Json::Value data;
    data["roomid"] = request.roomid;
    data["userid"] = request.userid;
    // The token goes through AnsiText, as sendJoinRoom's usertoken does, so every request built on
    // this helper carries it the same way.
    data["usertoken"] = AnsiText(request.usertoken);
    return data;
}

// Requests that name their sender as "fromid" with his token.
template <typename Request>
Json::Value RoomSenderData(const Request& request) {
    Json::Value data;
    data["roomid"] = request.roomid;
    data["fromid"] = request.fromid;
    // The token member is spelled "fromToken" with a capital T, unlike "usertoken" in RoomUserData
    // and in the chat-bar requests; keep that spelling when a new request uses this helper.
    data["fromToken"] = AnsiText(request.fromToken);
    return data;
}

}  // namespace

bool libRoomSocket::sendRoomHeartBeat() {
    Json::Value data;
    // The heartbeat carries only serviceCode 0 and no room, user or token, which is why it takes
    // no record.
    data["serviceCode"] = 0;
    return send(WriteRequest("_msg_room_heart_beat_req", data));
}

bool libRoomSocket::sendJoinRoom(_msg_join_room_req request) {
    // Join sets its members by hand because it adds barsid, navsid, online and roompass to the
    // identity members; roompass goes through AnsiText like the token.
    Json::Value data;
    data["barsid"] = request.barsid;
    data["navsid"] = request.navsid;
    data["roomid"] = request.roomid;
    data["online"] = request.online;
    data["roompass"] = AnsiText(request.roompass);
    data["userid"] = request.userid;
    data["usertoken"] = AnsiText(request.usertoken);
    return send(WriteRequest("_msg_join_room_req", data));
}

bool libRoomSocket::sendExitRoom(_msg_exit_room_req request) {
    // Exit and the three list requests (user, track, siege) send nothing beyond the three members
    // of RoomUserData.
    Json::Value data = RoomUserData(request);
    return send(WriteRequest("_msg_exit_room_req", data));
}

bool libRoomSocket::sendUserList(_msg_user_list_req request) {
    Json::Value data = RoomUserData(request);
    return send(WriteRequest("_msg_user_list_req", data));
}

bool libRoomSocket::sendTrackList(_msg_track_list_req request) {
    Json::Value data = RoomUserData(request);
    return send(WriteRequest("_msg_track_list_req", data));
}

bool libRoomSocket::sendSiegeList(_msg_siege_list_req request) {
    Json::Value data = RoomUserData(request);
    return send(WriteRequest("_msg_siege_list_req", data));
}

bool libRoomSocket::sendChatMsg(_msg_chat_msg_req request) {
    Json::Value data = RoomSenderData(request);
    data["toid"] = request.toid;
    // The chat content goes through Utf8Text, while toid and msgtype are copied as the window set
    // them.
    data["content"] = Utf8Text(request.content);
    data["msgtype"] = request.msgtype;
    return send(WriteRequest("_msg_chat_msg_req", data));
}

bool libRoomSocket::sendThankYou(_msg_thank_you_req request) {
    Json::Value data = RoomSenderData(request);
    data["toid"] = request.toid;
    data["propid"] = request.propid;
    data["propnum"] = request.propnum;
    return send(WriteRequest("_msg_thank_you_req", data));
}

bool libRoomSocket::sendForward(_msg_forward_req request) {
    Json::Value data = RoomSenderData(request);
    // Forward carries both the sender as fromid and a separate userid member, and its content goes
    // through AnsiText rather than Utf8Text.
    data["userid"] = request.userid;
    data["propid"] = request.propid;
    data["content"] = AnsiText(request.content);
    data["propmoney"] = request.propmoney;
    return send(WriteRequest("_msg_forward_req", data));
}

bool libRoomSocket::sendSendProp(_msg_send_prop_req request) {
    Json::Value data = RoomSenderData(request);
    data["toid"] = request.toid;
    data["propid"] = request.propid;
    data["propnum"] = request.propnum;
    data["sendtype"] = request.sendtype;
    data["rucksack"] = request.rucksack;
    return send(WriteRequest("_msg_send_prop_req", data));
}

bool libRoomSocket::sendSendMass(_msg_send_mass_req request) {
    Json::Value data = RoomSenderData(request);
    // IdList turns the vector of recipient ids into the "useritems" member; the other members
    // match sendSendProp, which has a single toid instead.
    data["useritems"] = IdList(request.useritems);
    data["propid"] = request.propid;
    data["propnum"] = request.propnum;
    data["sendtype"] = request.sendtype;
    data["rucksack"] = request.rucksack;
    return send(WriteRequest("_msg_send_mass_req", data));
}

bool libRoomSocket::sendRoomMic(_msg_room_mic_req request) {
    Json::Value data = RoomSenderData(request);
    data["toid"] = request.toid;
    data["type"] = request.type;
    data["action"] = request.action;
    return send(WriteRequest("_msg_room_mic_req", data));
}

bool libRoomSocket::sendRoomPropertySet(_msg_room_property_set_req request) {
    Json::Value data = RoomUserData(request);
    // The owner is sent as ownerid apart from the acting userid, and roomvice goes through IdList
    // like the mass gift's recipients; the name and theme use Utf8Text, the password and public
    // image AnsiText.
    data["ownerid"] = request.ownerid;
    data["roomvice"] = IdList(request.roomvice);
    data["roomattr"] = request.roomattr;
    data["roomname"] = Utf8Text(request.roomname);
    data["roompass"] = AnsiText(request.roompass);
    data["roompubimg"] = AnsiText(request.roompubimg);
    data["roomtheme"] = Utf8Text(request.roomtheme);
    return send(WriteRequest("_msg_room_property_set_req", data));
}

bool libRoomSocket::sendRoomBroadcastSet(_msg_room_broadcast_set_req request) {
    Json::Value data = RoomUserData(request);
    // Both the broadcast's image list and its text go through Utf8Text.
    data["roomnoteimgs"] = Utf8Text(request.roomnoteimgs);
    data["roomnotetext"] = Utf8Text(request.roomnotetext);
    return send(WriteRequest("_msg_room_broadcast_set_req", data));
}

bool libRoomSocket::sendAddRoomManager(_msg_add_room_manager_req request) {
    Json::Value data = RoomUserData(request);
    // Adding and removing a manager build identical data and differ only in the message type they
    // are written under.
    data["type"] = request.type;
    data["toid"] = request.toid;
    return send(WriteRequest("_msg_add_room_manager_req", data));
}

bool libRoomSocket::sendDelRoomManager(_msg_del_room_manager_req request) {
    Json::Value data = RoomUserData(request);
    data["type"] = request.type;
    data["toid"] = request.toid;
    return send(WriteRequest("_msg_del_room_manager_req", data));
}

bool libRoomSocket::sendUpdateOnline(_msg_update_online_req request) {
    Json::Value data = RoomUserData(request);
    data["online"] = request.online;
    return send(WriteRequest("_msg_update_online_req", data));
}

bool libRoomSocket::sendIsOpenAudioMic(_msg_is_open_audio_mic_req request) {
    Json::Value data = RoomUserData(request);
    // The audio and video requests share this shape too; only the message type tells them apart.
    data["toid"] = request.toid;
    data["status"] = request.status;
    return send(WriteRequest("_msg_is_open_audio_mic_req", data));
}

bool libRoomSocket::sendIsOpenVideoMic(_msg_is_open_video_mic_req request) {
    Json::Value data = RoomUserData(request);
    data["toid"] = request.toid;
    data["status"] = request.status;
    return send(WriteRequest("_msg_is_open_video_mic_req", data));
}

bool libRoomSocket::sendKickOutRoom(_msg_kick_out_room_req request) {
    Json::Value data = RoomUserData(request);
    data["toid"] = request.toid;
    // Kick and forbid have the same shape: a target, a reason through Utf8Text and a time, each
    // under its own member names.
    data["kickwhys"] = Utf8Text(request.kickwhys);
    data["kicktime"] = request.kicktime;
    return send(WriteRequest("_msg_kick_out_room_req", data));
}

bool libRoomSocket::sendForbidUser(_msg_forbid_user_req request) {
    Json::Value data = RoomUserData(request);
    data["toid"] = request.toid;
    data["forbidwhys"] = Utf8Text(request.forbidwhys);
    data["forbidtime"] = request.forbidtime;
    return send(WriteRequest("_msg_forbid_user_req", data));
}

bool libRoomSocket::sendBlackList(_msg_black_list_req request) {
    Json::Value data = RoomUserData(request);
    data["toid"] = request.toid;
    return send(WriteRequest("_msg_black_list_req", data));
}

bool libRoomSocket::sendForceMicUp(_msg_force_mic_up_req request) {
    // Like sendRoomMic, the forced mic move names the actor through RoomSenderData, and micpos
    // adds the seat or the place in the mic line.
    Json::Value data = RoomSenderData(request);
    data["toid"] = request.toid;
    data["type"] = request.type;
    data["action"] = request.action;
    data["micpos"] = request.micpos;
    return send(WriteRequest("_msg_force_mic_up_req", data));
}

bool libRoomSocket::sendUserInfoSetting(_msg_user_info_setting_req request) {
    Json::Value data = RoomUserData(request);
    data["photoid"] = request.photoid;
    data["gender"] = request.gender;
    data["nickname"] = Utf8Text(request.nickname);
    // The birthday goes through AnsiText while the other profile texts use Utf8Text; photoid and
    // gender are copied unchecked.
    data["birthday"] = AnsiText(request.birthday);
    data["country"] = Utf8Text(request.country);
    data["province"] = Utf8Text(request.province);
    data["city"] = Utf8Text(request.city);
    data["signature"] = Utf8Text(request.signature);
    return send(WriteRequest("_msg_user_info_setting_req", data));
}

bool libRoomSocket::sendAddBanChat(_msg_add_ban_chat_req request) {
    // Neither helper fits the chat bar: the actor is "fromid" but his token is "usertoken", so the
    // members are set by hand; sendDelBanChat repeats them without bantime.
    Json::Value data;
    data["roomid"] = request.roomid;
    data["fromid"] = request.fromid;
    data["usertoken"] = AnsiText(request.usertoken);
    data["toid"] = request.toid;
    data["bantime"] = request.bantime;
    return send(WriteRequest("_msg_add_ban_chat_req", data));
}

bool libRoomSocket::sendDelBanChat(_msg_del_ban_chat_req request) {
    Json::Value data;
    data["roomid"] = request.roomid;
    data["fromid"] = request.fromid;
    data["usertoken"] = AnsiText(request.usertoken);
    data["toid"] = request.toid;
    return send(WriteRequest("_msg_del_ban_chat_req", data));
}

bool libRoomSocket::sendRedEnvelope(_msg_red_envelope_req request) {
    Json::Value data = RoomUserData(request);
    // The explicit Json::Int64 selects the 64-bit Json::Value constructor, so a total above the
    // int range is stored whole rather than narrowed.
    data["price"] = Json::Int64(request.price);
    data["number"] = request.number;
    data["types"] = request.types;
    data["status"] = request.status;
    data["sendmsg"] = Utf8Text(request.sendmsg);
    return send(WriteRequest("_msg_red_envelope_req", data));
}

bool libRoomSocket::sendRedEnvelopeGrab(_msg_red_envelope_grab_req request) {
    Json::Value data = RoomUserData(request);
    // The grab names only the envelope by respid on top of the identity members.
    data["respid"] = request.respid;
    return send(WriteRequest("_msg_red_envelope_grab_req", data));
}

bool libRoomSocket::sendUserWages(_msg_user_wages_req request) {
    // The wages request carries just the room, the user and his token.
    Json::Value data = RoomUserData(request);
    return send(WriteRequest("_msg_user_wages_req", data));
}
