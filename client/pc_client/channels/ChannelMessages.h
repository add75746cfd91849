// The window messages that the login and room channels post to the main
// frame, one number per result, in one block from 12125 to 12171.
//
// A result record or text travels as the message's payload (win::Payload),
// which frees it on every path; wParam and lParam carry plain values only (an
// id, an amount, a level or a "serviceCode") and are 0 where the message
// carries a record. Plain values keep their full width: 64-bit reply members
// ("minute", "payprice", "usermoney") arrive whole.
#pragma once

#include "platform/win/WindowTypes.h"

enum : win::UINT {
    // Login channel.
    WM_CONNECT_LOGIN_SERVICE = 12125,  // payload _tagConnectLoginServiceResp
    WM_LOGIN_HEART_BEAT = 12126,
    WM_WECHAT_CODE = 12127,         // payload std::wstring: "codeUrl"
    WM_USER_LOGIN_SUCCESS = 12128,  // lParam user id
    WM_USER_LOGIN_ERROR = 12129,    // lParam "serviceCode"

    // Room channel.
    WM_CONNECT_ROOM_SERVICE = 12130,  // wParam the room channel's connection serial
    WM_ROOM_HEART_BEAT = 12131,
    WM_JOIN_ROOM = 12132,     // wParam joining user's id (0 on failure), lParam "serviceCode"
    WM_EXIT_ROOM = 12133,     // payload _tagExitRoomResp
    WM_USER_LIST = 12134,     // lParam "serviceCode"
    WM_CHAT_MSG = 12135,      // payload _tagChatMsgResp
    WM_THANK_YOU = 12136,     // payload _tagThankYouResp
    WM_FORWARD = 12137,       // payload _tagForwardResp
    WM_SEND_PROP = 12138,     // success: payload _tagSendPropResp; failure: wParam "serviceCode", no payload
    WM_TRACK_LIST = 12139,    // payload _tagTrackListResp
    WM_SIEGE_LIST = 12140,    // payload _tagSiegeListResp
    WM_LUCKY_PROP = 12141,    // payload _tagLuckyPropResp
    WM_LOTTERY_PROP = 12142,  // payload _tagLotteryPropResp
    WM_UPDATE_USER_SCORE_MINUTE = 12143,  // wParam "toid", lParam "minute"
    WM_UPDATE_USER_SCORE_VALUE = 12144,   // wParam "toid", lParam "minute"
    WM_UPDATE_USER_MONEY = 12145,         // wParam "payprice", lParam "usermoney"
    WM_UPDATE_USER_LEVEL = 12146,         // wParam "userid", lParam "userlevel"
    WM_ROOM_MIC = 12147,                  // payload _tagRoomMicResp
    WM_ROOM_PROPERTY_SET = 12148,         // payload _tagRoomPropertySetResp
    WM_ROOM_BROADCAST_SET = 12149,        // wParam "roomid"
    WM_ADD_ROOM_MANAGER = 12150,          // payload _tagRoomManagerResp
    WM_DEL_ROOM_MANAGER = 12151,          // payload _tagRoomManagerResp
    WM_UPDATE_ONLINE = 12152,             // lParam "userid"
    WM_IS_OPEN_AUDIO_MIC = 12153,         // wParam "roomid", lParam "userid"
    WM_IS_OPEN_VIDEO_MIC = 12154,         // wParam "roomid", lParam "userid"
    WM_KICK_OUT_ROOM = 12155,             // payload _tagKickOutRoomResp
    WM_BLACK_LIST = 12156,                // payload _tagBlackListResp
    WM_FORBID_USER = 12157,               // payload _tagForbidUserResp
    WM_FORCE_MIC_UP = 12158,              // payload _tagRoomMicResp
    WM_USER_REPAIR_MICROP = 12159,        // payload _tagRoomMicResp
    WM_USER_SEIZE_MICROP = 12160,         // payload _tagRoomMicResp
    WM_USER_INFO_SETTING = 12161,         // lParam "userid"
    WM_ADD_BAN_CHAT = 12162,              // payload _tagBanChatResp
    WM_DEL_BAN_CHAT = 12163,              // payload _tagBanChatResp
    WM_ROOM_RESERVED = 12164,             // never posted; the main frame answers it with 0
    WM_RESPONSE_INVITE = 12165,           // payload _tagResponseInviteResp
    WM_EXIT_USER_CHAT = 12166,            // payload _tagExitUserChatResp
    WM_RED_ENVELOPE = 12167,              // payload _tagRedEnvelopeResp
    WM_RED_ENVELOPE_GRAB = 12168,         // payload _tagRedEnvelopeGrabResp
    WM_USER_WAGES = 12169,                // payload _tagUserWagesResp
    WM_START_ROTARY = 12170,              // payload _tagStartRotaryResp
    WM_ROOM_BROADCAST = 12171,            // payload std::wstring: "content"
};

// The login channel could not serve the sign-in: wParam an ELoginFailure,
// lParam the ELoginReply that could not be read (Unreadable only). Outside
// the block above, which the services' results fill, and apart from it.
inline constexpr win::UINT WM_LOGIN_SERVICE_FAILED = 12200;

// The open room connection ended from the room service's side (closed or
// dropped); no payload. The client's own closes do not post it.
inline constexpr win::UINT WM_ROOM_SERVICE_DROPPED = 12201;

enum ELoginFailure : int {
    LoginFailureNoServer = 1,    // no login server answered the probe
    LoginFailureConnect = 2,     // the connection attempt failed
    LoginFailureDropped = 3,     // the open connection ended (closed, dropped, message too long)
    LoginFailureUnreadable = 4,  // a reply of a known type could not be read
};

enum ELoginReply : int {
    LoginReplyGreeting = 1,
    LoginReplyWechatCode = 2,
    LoginReplySignIn = 3,  // success or refusal
};

inline constexpr win::UINT kFirstChannelMessage = WM_CONNECT_LOGIN_SERVICE;
inline constexpr win::UINT kLastChannelMessage = WM_ROOM_BROADCAST;

// A 64-bit reply member as a plain message value, bit for bit.
inline win::WPARAM ToWParam(std::int64_t value) { return static_cast<win::WPARAM>(value); }
