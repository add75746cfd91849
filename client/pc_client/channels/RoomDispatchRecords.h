// Result records filled from a room reply's members, each field from the
// member of its name. A missing member leaves its field 0 or empty; a member
// of the wrong JSON type throws the library's error.
#pragma once

#include "channels/ChannelRecords.h"

#include <json/value.h>

_tagExitRoomResp ReadExitRoomResp(const Json::Value& data);
_tagChatMsgResp ReadChatMsgResp(const Json::Value& data);
_tagThankYouResp ReadThankYouResp(const Json::Value& data);
_tagForwardResp ReadForwardResp(const Json::Value& data);
_tagSendPropResp ReadSendPropResp(const Json::Value& data);
_tagTrackListResp ReadTrackListResp(const Json::Value& data);
_tagSiegeListResp ReadSiegeListResp(const Json::Value& data);
// Without `fromname`; "items" merged by rate, in order of first appearance.
_tagLuckyPropResp ReadLuckyPropResp(const Json::Value& data);
_tagLotteryPropResp ReadLotteryPropResp(const Json::Value& data);
// The six numbers only; a seize names only its actor and room.
_tagRoomMicResp ReadRoomMicResp(const Json::Value& data, bool seize);
_tagRoomManagerResp ReadRoomManagerResp(const Json::Value& data);
_tagKickOutRoomResp ReadKickOutRoomResp(const Json::Value& data);
_tagBlackListResp ReadBlackListResp(const Json::Value& data);
_tagForbidUserResp ReadForbidUserResp(const Json::Value& data);
_tagBanChatResp ReadBanChatResp(const Json::Value& data);
_tagResponseInviteResp ReadResponseInviteResp(const Json::Value& data);
_tagExitUserChatResp ReadExitUserChatResp(const Json::Value& data);
_tagRedEnvelopeResp ReadRedEnvelopeResp(const Json::Value& data);
_tagUserWagesResp ReadUserWagesResp(const Json::Value& data);
_tagStartRotaryResp ReadStartRotaryResp(const Json::Value& data);

// a + b, held at the ends of the type's range instead of wrapping.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
int SaturatingAdd(int a, int b);
