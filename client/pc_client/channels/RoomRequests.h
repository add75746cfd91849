// The room service's requests, one record per message type, named like the
// type they are sent as. Each field fills the "data" member of its name.
// Texts travel in the ANSI code page, except the free texts that users type
// or read (chat lines, room names and themes, broadcasts, reasons, greetings,
// profile texts), which travel in UTF-8. Nothing is checked here: the windows
// fill the records and the room service decides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Entering the room; roompass empty unless the room asked for its password.
struct _msg_join_room_req {
    int barsid = 0;
    int navsid = 0;
    int roomid = 0;
    bool online = false;
    std::wstring roompass;
    int userid = 0;
    std::wstring usertoken;
};

// Leaving the room, and the three lists that fill the room window: the
// callers fill roomid with the current room, userid and usertoken with the
// signed-in user.
struct _msg_exit_room_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
};

struct _msg_user_list_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
};

struct _msg_track_list_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
};

struct _msg_siege_list_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
};

// A chat line: toid 0 for the whole room; msgtype 0 ordinary, 1 private,
// 2 broadcast. Chat, gift and mic records carry the sender as fromid and
// fromToken.
struct _msg_chat_msg_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring fromToken;
    int toid = 0;
    std::wstring content;
    int msgtype = 0;
};

// The two answers that a gift line in the chat offers.
struct _msg_thank_you_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring fromToken;
    int toid = 0;
    int propid = 0;
    int propnum = 0;
};

struct _msg_forward_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring fromToken;
    int userid = 0;
    int propid = 0;
    std::wstring content;
    int propmoney = 0;
};

// Gifts to one user, or to several (useritems; null on the wire when empty).
struct _msg_send_prop_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring fromToken;
    int toid = 0;
    int propid = 0;
    int propnum = 0;
    int sendtype = 0;
    bool rucksack = false;
};

struct _msg_send_mass_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring fromToken;
    std::vector<int> useritems;
    int propid = 0;
    int propnum = 0;
    int sendtype = 0;
    bool rucksack = false;
};

// The sender's own mic operations. "type": 2 private mic, 4 public mic,
// 6/7 the two sides of a private-mic invitation; action 0 take, ask for,
// invite or accept, 1 leave, cancel or refuse.
struct _msg_room_mic_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring fromToken;
    int toid = 0;
    int type = 0;
    int action = 0;
};

// The room's settings; roomvice lists the vice owners in order.
struct _msg_room_property_set_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int ownerid = 0;
    std::vector<int> roomvice;
    int roomattr = 0;
    std::wstring roomname;
    std::wstring roompass;
    std::wstring roompubimg;
    std::wstring roomtheme;
};

struct _msg_room_broadcast_set_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    std::wstring roomnoteimgs;
    std::wstring roomnotetext;
};

// "type": 0 room manager, 1 temporary manager.
struct _msg_add_room_manager_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int type = 0;
    int toid = 0;
};

struct _msg_del_room_manager_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int type = 0;
    int toid = 0;
};

// online true makes the signed-in user invisible in the room.
struct _msg_update_online_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    bool online = false;
};

// status true opens the user's audio (video) on his mic.
struct _msg_is_open_audio_mic_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int toid = 0;
    bool status = false;
};

struct _msg_is_open_video_mic_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int toid = 0;
    bool status = false;
};

// Discipline; the times are in seconds.
struct _msg_kick_out_room_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int toid = 0;
    std::wstring kickwhys;
    int kicktime = 0;
};

struct _msg_forbid_user_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int toid = 0;
    std::wstring forbidwhys;
    int forbidtime = 0;
};

struct _msg_black_list_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int toid = 0;
};

// A manager moving a user onto (action 0) or off (1) a mic: "type" as in
// _msg_room_mic_req or 1 a public seat; micpos the seat 0-2 or the place
// in the mic line.
struct _msg_force_mic_up_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring fromToken;
    int toid = 0;
    int type = 0;
    int action = 0;
    int micpos = 0;
};

// The signed-in user's profile; gender 1 male, 2 female.
struct _msg_user_info_setting_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int photoid = 0;
    int gender = 0;
    std::wstring nickname;
    std::wstring birthday;
    std::wstring country;
    std::wstring province;
    std::wstring city;
    std::wstring signature;
};

// The chat bar: the acting user is fromid, his token usertoken.
struct _msg_add_ban_chat_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring usertoken;
    int toid = 0;
    int bantime = 0;
};

struct _msg_del_ban_chat_req {
    int roomid = 0;
    int fromid = 0;
    std::wstring usertoken;
    int toid = 0;
};

// A red envelope: price its total (full 64 bits), number its shares,
// types 1 luck or 0 ordinary, status the chosen index of the personnel list.
struct _msg_red_envelope_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    std::int64_t price = 0;
    int number = 0;
    int types = 0;
    int status = 0;
    std::wstring sendmsg;
};

// respid: the envelope as announced in the chat.
struct _msg_red_envelope_grab_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
    int respid = 0;
};

struct _msg_user_wages_req {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
};
