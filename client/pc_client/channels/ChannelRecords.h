// The result records that the channels post to the main frame (see
// ChannelMessages.h for which message carries which). Plain structures: each
// field is named after the reply member that fills it; a member that is
// missing leaves its field 0 or empty. Deleting a record frees everything it
// holds, the users of a mic list included (unless the main frame has taken
// them into the room model).
#pragma once

#include "config/ConnectLoginServiceResp.h"
#include "model/UserObj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _tagExitRoomResp {
    int exittype = 0;
    int roomid = 0;
    int userid = 0;  // the user who left
    std::wstring username;
};

struct _tagChatMsgResp {
    int roomid = 0;
    int fromid = 0;     // the sender
    int fromlevel = 0;  // the sender's user level
    int fromdepot = 0;  // the sender's pipe level
    std::wstring fromname;
    int toid = 0;  // the addressee
    int tolevel = 0;
    int todepot = 0;
    std::wstring toname;
    int msgtype = 0;
    std::wstring content;
};

struct _tagThankYouResp {
    int roomid = 0;
    int fromid = 0;
    int fromlevel = 0;
    int fromdepot = 0;
    std::wstring fromname;
    int toid = 0;
    int tolevel = 0;
    int todepot = 0;
    std::wstring toname;
    int propid = 0;
    int propnum = 0;
};

struct _tagForwardResp {
    int roomid = 0;
    int fromid = 0;
    int fromlevel = 0;
    int fromdepot = 0;
    std::wstring fromname;
    int userid = 0;
    int propid = 0;
    int propmoney = 0;
    std::wstring content;
};

struct _tagSendPropResp {
    int roomid = 0;
    int propid = 0;   // the gift
    int propnum = 0;  // the count sent
    int propprice = 0;
    int toid = 0;    // the receiver
    int fromid = 0;  // the sender
    int sendtype = 0;
    int rucksack = 0;  // sent from the backpack
    std::int64_t oldsnum = 0;
    std::wstring propname;
    std::wstring propunit;
    std::wstring propicon;
};

// One gift of the room's gift track.
struct _tagTrackListResp {
    int toid = 0;
    int fromid = 0;
    int roomid = 0;
    int propid = 0;
    int propnum = 0;
    int tolevel = 0;
    int fromlevel = 0;
    int sendtype = 0;
    std::wstring toname;
    std::wstring fromname;
    std::wstring roomname;
    std::wstring propicon;
    std::wstring propunit;
    std::wstring propname;
    std::wstring sendtime;
};

// One siege gift.
struct _tagSiegeListResp {
    int toid = 0;
    int fromid = 0;
    int roomid = 0;
    int propid = 0;
    std::int64_t propnum = 0;
    // "propid" non-zero: the sender becomes the castle lord and the receiver
    // the castle lady.
    bool captured = false;
    std::wstring toname;
    std::wstring fromname;
    std::wstring sendtime;
};

struct _tagLuckyPropItems {
    int rate = 0;
    int count = 0;
    std::int64_t money = 0;
};

// The result of a lucky gift.
struct _tagLuckyPropResp {
    int roomid = 0;
    int fromid = 0;  // the sender of the lucky gift
    int propid = 0;
    std::int64_t usermoney = 0;  // the money won
    std::wstring fromname;       // the sender's name as the room knows it
    std::wstring propicon;
    std::wstring propunit;
    std::wstring propname;
    std::vector<_tagLuckyPropItems> items;  // one entry per rate
};

struct _tagLotteryPropResp {
    int roomid = 0;
    int propid = 0;
    int fromid = 0;
    int fromlevel = 0;
    int fromdepot = 0;
    int rate = 0;
    int count = 0;
    std::int64_t money = 0;
    std::wstring fromname;
    std::wstring propname;
};

// A change of mic state, with the mic queue as the service lists it. The
// users in `micsitems` are new objects, not part of the room model until the
// main frame puts them into the mic queue.
struct _tagRoomMicResp {
    int toid = 0;    // the user whose mic state changes
    int fromid = 0;  // the user who acted
    int roomid = 0;
    int micstatus = 0;  // the target's new mic state
    int action = 0;
    int micorders = 0;  // the target's mic-queue position
    std::vector<std::shared_ptr<CUserObj>> micsitems;
};

struct _tagRoomPropertySetResp {
    int roomid = 0;
    int userid = 0;             // who changed the settings
    int ownerid = 0;            // the owner after the change
    std::vector<int> roomvice;  // the vice owners after the change
};

struct _tagRoomManagerResp {
    int toid = 0;    // the user made or unmade manager
    int userid = 0;  // who acted
    int manage = 0;  // 0 manager, 1 temporary manager
};

struct _tagKickOutRoomResp {
    int roomid = 0;
    int userid = 0;  // who acted
    int toid = 0;    // the user put out
    int kicktime = 0;
    std::wstring kickwhys;  // the reason
};

struct _tagBlackListResp {
    int roomid = 0;
    int userid = 0;  // who acted
    int toid = 0;    // the user blacklisted
};

struct _tagForbidUserResp {
    int roomid = 0;
    int userid = 0;  // who acted
    int toid = 0;    // the user frozen
    int forbidtime = 0;
    std::wstring forbidwhys;
};

struct _tagBanChatResp {
    int toid = 0;    // the user barred or freed
    int fromid = 0;  // who acted
    int roomid = 0;
    int bantime = 0;
};

struct _tagResponseInviteResp {
    int toid = 0;
    int fromid = 0;
    int roomid = 0;
    int micstatus = 0;
    bool action = false;  // the invitation accepted
};

struct _tagExitUserChatResp {
    int toid = 0;
    int fromid = 0;
    int roomid = 0;
    int micstatus = 0;
};

struct _tagRedEnvelopeResp {
    int status = 0;
    int roomid = 0;
    int respid = 0;  // the envelope
    int userid = 0;  // the sender
    std::wstring sendmsg;
};

// Who grabbed how much of a red envelope. When `errorid` is not 0 (8 the
// envelope is empty, 9 already grabbed) only roomid and respid are set.
struct _tagRedEnvelopeGrabResp {
    int roomid = 0;
    int respid = 0;  // the envelope
    int userid = 0;  // the grabber
    int fromid = 0;  // the envelope's sender
    int errorid = 0;
    std::int64_t usermoney = 0;  // the amount grabbed
    std::wstring fromname;
};

struct _tagUserWagesResp {
    std::int64_t pastwages = 0;
    std::int64_t canswages = 0;
    std::int64_t todaywages = 0;
    int is_status = 0;
    int onlinetime = 0;
    int todaystime = 0;
    int moneywages = 0;
    std::wstring onlinedate;
};

struct _tagRotaryPropItems {
    int propid = 0;
    int number = 0;
    std::wstring propname;
};

// The turntable's result.
struct _tagStartRotaryResp {
    int userid = 0;
    int number = 0;
    int propid = 0;
    int userlevel = 0;
    std::wstring username;
    std::vector<_tagRotaryPropItems> items;
};
