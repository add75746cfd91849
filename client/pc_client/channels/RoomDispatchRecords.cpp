/*
 * Copies a room reply's named members into its record struct, one reader per record kind, and adds
 * counts without wrapping. Scalars come from ReadInt, ReadInt64, ReadBool and ReadText, so each
 * field keeps its own width. The readers that carry lists read "items" only when it is an array
 * and otherwise return the record with its list empty and its other fields set. The lucky-prop
 * reader merges entries that share a rate through the saturating adds, and the room-mic reader
 * stops after the actor and room when it reads a seize.
 */
#include "channels/RoomDispatchRecords.h"

#include "channels/ReplyMembers.h"

#include <limits>
#include <unordered_map>

// Example: max - 1 plus 5 gives max; min + 1 plus -3 gives min.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // The builtin stores the wrapped sum and returns true on overflow, so only a fitting sum is
    // returned here.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow can only run in b's direction, so b's sign alone picks the end: a positive b can
    // only overshoot the top.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Same rule for int counts, e.g. INT_MAX - 1 plus 5 gives INT_MAX.
int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

_tagExitRoomResp ReadExitRoomResp(const Json::Value& data) {
    _tagExitRoomResp r;
    r.exittype = ReadInt(data, "exittype");
    r.roomid = ReadInt(data, "roomid");
    r.userid = ReadInt(data, "userid");
    r.username = ReadText(data, "username");
    return r;
}

_tagChatMsgResp ReadChatMsgResp(const Json::Value& data) {
    _tagChatMsgResp r;
    // The sender and the receiver each carry id, level, depot and name.
    r.roomid = ReadInt(data, "roomid");
    r.fromid = ReadInt(data, "fromid");
    r.fromlevel = ReadInt(data, "fromlevel");
    r.fromdepot = ReadInt(data, "fromdepot");
    r.fromname = ReadText(data, "fromname");
    r.toid = ReadInt(data, "toid");
    r.tolevel = ReadInt(data, "tolevel");
    r.todepot = ReadInt(data, "todepot");
    r.toname = ReadText(data, "toname");
    r.msgtype = ReadInt(data, "msgtype");
    r.content = ReadText(data, "content");
    return r;
}

_tagThankYouResp ReadThankYouResp(const Json::Value& data) {
    _tagThankYouResp r;
    r.roomid = ReadInt(data, "roomid");
    r.fromid = ReadInt(data, "fromid");
    r.fromlevel = ReadInt(data, "fromlevel");
    r.fromdepot = ReadInt(data, "fromdepot");
    r.fromname = ReadText(data, "fromname");
    r.toid = ReadInt(data, "toid");
    r.tolevel = ReadInt(data, "tolevel");
    r.todepot = ReadInt(data, "todepot");
    r.toname = ReadText(data, "toname");
    // Prop id and count describe what was given, alongside both parties.
    r.propid = ReadInt(data, "propid");
    r.propnum = ReadInt(data, "propnum");
    return r;
}

_tagForwardResp ReadForwardResp(const Json::Value& data) {
    _tagForwardResp r;
    r.roomid = ReadInt(data, "roomid");
    r.fromid = ReadInt(data, "fromid");
    r.fromlevel = ReadInt(data, "fromlevel");
    r.fromdepot = ReadInt(data, "fromdepot");
    r.fromname = ReadText(data, "fromname");
    r.userid = ReadInt(data, "userid");
    r.propid = ReadInt(data, "propid");
    r.propmoney = ReadInt(data, "propmoney");
    r.content = ReadText(data, "content");
    return r;
}

_tagSendPropResp ReadSendPropResp(const Json::Value& data) {
    _tagSendPropResp r;
    r.roomid = ReadInt(data, "roomid");
    r.propid = ReadInt(data, "propid");
    r.propnum = ReadInt(data, "propnum");
    r.propprice = ReadInt(data, "propprice");
    r.toid = ReadInt(data, "toid");
    r.fromid = ReadInt(data, "fromid");
    r.sendtype = ReadInt(data, "sendtype");
    r.rucksack = ReadInt(data, "rucksack");
    // The only 64-bit member of this record.
    r.oldsnum = ReadInt64(data, "oldsnum");
    r.propname = ReadText(data, "propname");
    r.propunit = ReadText(data, "propunit");
    r.propicon = ReadText(data, "propicon");
    return r;
}

_tagTrackListResp ReadTrackListResp(const Json::Value& data) {
    _tagTrackListResp r;
    r.toid = ReadInt(data, "toid");
    r.fromid = ReadInt(data, "fromid");
    r.roomid = ReadInt(data, "roomid");
    r.propid = ReadInt(data, "propid");
    r.propnum = ReadInt(data, "propnum");
    r.tolevel = ReadInt(data, "tolevel");
    r.fromlevel = ReadInt(data, "fromlevel");
    r.sendtype = ReadInt(data, "sendtype");
    r.toname = ReadText(data, "toname");
    r.fromname = ReadText(data, "fromname");
    r.roomname = ReadText(data, "roomname");
    r.propicon = ReadText(data, "propicon");
    r.propunit = ReadText(data, "propunit");
    r.propname = ReadText(data, "propname");
    r.sendtime = ReadText(data, "sendtime");
    return r;
}

_tagSiegeListResp ReadSiegeListResp(const Json::Value& data) {
    _tagSiegeListResp r;
    r.toid = ReadInt(data, "toid");
    r.fromid = ReadInt(data, "fromid");
    r.roomid = ReadInt(data, "roomid");
    r.propid = ReadInt(data, "propid");
    // Read as 64-bit here, while the other prop counts are plain int.
    r.propnum = ReadInt64(data, "propnum");
    r.captured = ReadBool(data, "propid");
    r.toname = ReadText(data, "toname");
    r.fromname = ReadText(data, "fromname");
    r.sendtime = ReadText(data, "sendtime");
    return r;
}

_tagLuckyPropResp ReadLuckyPropResp(const Json::Value& data) {
    _tagLuckyPropResp r;
    r.fromid = ReadInt(data, "fromid");
    r.roomid = ReadInt(data, "roomid");
    r.propid = ReadInt(data, "propid");
    r.usermoney = ReadInt64(data, "usermoney");
    r.propname = ReadText(data, "propname");
    r.propunit = ReadText(data, "propunit");
    r.propicon = ReadText(data, "propicon");
    // A missing or non-array "items" leaves the list empty; the members read above stay set.
    const Json::Value& items = data["items"];
    if (!items.isArray()) return r;
    // Index of each rate's entry, so that long lists merge in linear time.
    std::unordered_map<int, std::size_t> entryOfRate;
    // Example: items of rate 2 (count 1, money 10), rate 5 (count 2, money 20) and rate 2 (count
    // 3, money 30) give two entries, rate 2 with count 4 and money 40 first, then rate 5.
    for (const Json::Value& item : items) {
        const int rate = ReadInt(item, "rate");
        const int count = ReadInt(item, "count");
        const std::int64_t money = ReadInt64(item, "money");
        // The index stored is the list's size before push_back, which is exactly where the new
        // entry lands; a rate seen before keeps its first index.
        const auto [entry, added] = entryOfRate.try_emplace(rate, r.items.size());
        if (added) {
            r.items.push_back({rate, count, money});
        } else {
            _tagLuckyPropItems& same = r.items[entry->second];
            // Counts and money are summed with the saturating adds, so a long list of large values
            // stops at the type's limit instead of wrapping.
            same.count = SaturatingAdd(same.count, count);
            same.money = SaturatingAdd(same.money, money);
        }
    }
    return r;
}

_tagLotteryPropResp ReadLotteryPropResp(const Json::Value& data) {
    _tagLotteryPropResp r;
    r.roomid = ReadInt(data, "roomid");
    r.propid = ReadInt(data, "propid");
    r.fromid = ReadInt(data, "fromid");
    r.fromlevel = ReadInt(data, "fromlevel");
    r.fromdepot = ReadInt(data, "fromdepot");
    r.rate = ReadInt(data, "rate");
    r.count = ReadInt(data, "count");
    r.money = ReadInt64(data, "money");
    r.fromname = ReadText(data, "fromname");
    r.propname = ReadText(data, "propname");
    return r;
}

_tagRoomMicResp ReadRoomMicResp(const Json::Value& data, bool seize) {
    _tagRoomMicResp r;
    r.fromid = ReadInt(data, "fromid");
    r.roomid = ReadInt(data, "roomid");
    // For a seize, toid, micstatus, action and micorders keep their defaults.
    if (seize) return r;
    r.toid = ReadInt(data, "toid");
    r.micstatus = ReadInt(data, "micstatus");
    r.action = ReadInt(data, "action");
    r.micorders = ReadInt(data, "micorders");
    return r;
}

_tagRoomManagerResp ReadRoomManagerResp(const Json::Value& data) {
    _tagRoomManagerResp r;
    r.toid = ReadInt(data, "toid");
    r.userid = ReadInt(data, "userid");
    r.manage = ReadInt(data, "manage");
    return r;
}

_tagKickOutRoomResp ReadKickOutRoomResp(const Json::Value& data) {
    _tagKickOutRoomResp r;
    r.roomid = ReadInt(data, "roomid");
    r.userid = ReadInt(data, "userid");
    r.toid = ReadInt(data, "toid");
    r.kicktime = ReadInt(data, "kicktime");
    r.kickwhys = ReadText(data, "kickwhys");
    return r;
}

_tagBlackListResp ReadBlackListResp(const Json::Value& data) {
    _tagBlackListResp r;
    r.roomid = ReadInt(data, "roomid");
    r.userid = ReadInt(data, "userid");
    r.toid = ReadInt(data, "toid");
    return r;
}

_tagForbidUserResp ReadForbidUserResp(const Json::Value& data) {
    _tagForbidUserResp r;
    r.roomid = ReadInt(data, "roomid");
    r.userid = ReadInt(data, "userid");
    r.toid = ReadInt(data, "toid");
    r.forbidtime = ReadInt(data, "forbidtime");
    r.forbidwhys = ReadText(data, "forbidwhys");
    return r;
}

_tagBanChatResp ReadBanChatResp(const Json::Value& data) {
    _tagBanChatResp r;
    r.toid = ReadInt(data, "toid");
    r.fromid = ReadInt(data, "fromid");
    r.roomid = ReadInt(data, "roomid");
    r.bantime = ReadInt(data, "bantime");
    return r;
}

_tagResponseInviteResp ReadResponseInviteResp(const Json::Value& data) {
    _tagResponseInviteResp r;
    r.toid = ReadInt(data, "toid");
    r.fromid = ReadInt(data, "fromid");
    r.roomid = ReadInt(data, "roomid");
    r.micstatus = ReadInt(data, "micstatus");
    // Here "action" is read as a flag, unlike the int action in the room-mic record.
    r.action = ReadBool(data, "action");
    return r;
}

_tagExitUserChatResp ReadExitUserChatResp(const Json::Value& data) {
    _tagExitUserChatResp r;
    r.toid = ReadInt(data, "toid");
    r.fromid = ReadInt(data, "fromid");
    r.roomid = ReadInt(data, "roomid");
    r.micstatus = ReadInt(data, "micstatus");
    return r;
}

_tagRedEnvelopeResp ReadRedEnvelopeResp(const Json::Value& data) {
    _tagRedEnvelopeResp r;
    r.status = ReadInt(data, "status");
    r.roomid = ReadInt(data, "roomid");
    r.respid = ReadInt(data, "respid");
    r.userid = ReadInt(data, "userid");
    r.sendmsg = ReadText(data, "sendmsg");
    return r;
}

_tagUserWagesResp ReadUserWagesResp(const Json::Value& data) {
    _tagUserWagesResp r;
    r.pastwages = ReadInt64(data, "pastwages");
    r.canswages = ReadInt64(data, "canswages");
    r.todaywages = ReadInt64(data, "todaywages");
    r.is_status = ReadInt(data, "is_status");
    r.onlinetime = ReadInt(data, "onlinetime");
    r.todaystime = ReadInt(data, "todaystime");
    r.moneywages = ReadInt(data, "moneywages");
    r.onlinedate = ReadText(data, "onlinedate");
    return r;
}

_tagStartRotaryResp ReadStartRotaryResp(const Json::Value& data) {
    _tagStartRotaryResp r;
    r.userid = ReadInt(data, "userid");
    r.number = ReadInt(data, "number");
    r.propid = ReadInt(data, "propid");
    r.userlevel = ReadInt(data, "userlevel");
    r.username = ReadText(data, "username");
    const Json::Value& items = data["items"];
    if (!items.isArray()) return r;
    // Space is reserved for every element, whatever its contents.
    r.items.reserve(items.size());
    for (const Json::Value& item : items)
        r.items.push_back({ReadInt(item, "propid"), ReadInt(item, "number"), ReadText(item, "propname")});
    return r;
}
