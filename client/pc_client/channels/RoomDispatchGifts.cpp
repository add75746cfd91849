// Chat lines, gifts and their scores, money, levels, wages and the turntable.
#include "channels/ChannelHost.h"
#include "channels/ChannelMessages.h"
#include "channels/ReplyMembers.h"
#include "channels/RoomDispatch.h"
#include "channels/RoomDispatchRecords.h"
#include "config/AppConfig.h"
#include "config/CatalogueItems.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

namespace {

// The catalogue answers a level it lacks with an all-empty entry.
bool IsCatalogued(const _tagLevelItems& level, int levelId) {
    // An all-empty entry has id 0, so without this check a request for level 0 would match it; for
    // any other level the id test alone already fails.
    const bool empty = level.id == 0 && level.type == 0 && level.sort == 0 && level.name.empty() && level.color.empty();
    return level.id == levelId && !empty;
}

// Copies the catalogue entry's sort, id, name and color into the user's level fields.
void StoreLevel(CUserObj& user, const _tagLevelItems& level) {
    user.setSort(level.sort);
    user.setUserLevel(level.id);
    user.setLevelName(level.name);
    user.setLevelColor(level.color);
}

}  // namespace

void CRoomDispatch::onChatMsg(const Json::Value& data) { postRecord(WM_CHAT_MSG, ReadChatMsgResp(data)); }

void CRoomDispatch::onThankYou(const Json::Value& data) { postRecord(WM_THANK_YOU, ReadThankYouResp(data)); }

void CRoomDispatch::onForward(const Json::Value& data) { postRecord(WM_FORWARD, ReadForwardResp(data)); }

// This branch passes failures through. A non-zero code is posted as wParam with no payload; only a
// zero code reads and posts the full record.
void CRoomDispatch::onSendProp(const Json::Value& data) {
    const int code = ReadInt(data, "serviceCode");
    if (code != 0) {
        postValues(WM_SEND_PROP, ToWParam(code), 0);
        return;
    }
    postRecord(WM_SEND_PROP, ReadSendPropResp(data));
}

void CRoomDispatch::onTrackList(const Json::Value& data) { postRecord(WM_TRACK_LIST, ReadTrackListResp(data)); }

void CRoomDispatch::onSiegeList(const Json::Value& data) { postRecord(WM_SIEGE_LIST, ReadSiegeListResp(data)); }

void CRoomDispatch::onLuckyProp(const Json::Value& data) {
    // A missing or non-array items member drops the push before anything is read.
    if (!data["items"].isArray()) return;
    _tagLuckyPropResp record = ReadLuckyPropResp(data);
    // The chat shows the winner by name; the push names him by id only.
    if (const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom()) {
        // Outside a room, or when the sender is not listed, fromname stays as the push carried it.
        if (const std::shared_ptr<CUserObj> sender = room->findUser(record.fromid))
            record.fromname = sender->getUserName();
    }
    postRecord(WM_LUCKY_PROP, std::move(record));
}

void CRoomDispatch::onLotteryProp(const Json::Value& data) { postRecord(WM_LOTTERY_PROP, ReadLotteryPropResp(data)); }

void CRoomDispatch::onUpdateUserScore(const Json::Value& data) {
    const int toid = ReadInt(data, "toid");
    const int fromid = ReadInt(data, "fromid");
    const int sendtype = ReadInt(data, "sendtype");
    const int sendcharm = ReadInt(data, "sendcharm");
    const std::int64_t usermoney = ReadInt64(data, "usermoney");
    const std::int64_t keynumber = ReadInt64(data, "keynumber");
    const std::int64_t minute = ReadInt64(data, "minute");
    const std::int64_t userminute = ReadInt64(data, "userminute");
    const std::int64_t uservalue = ReadInt64(data, "uservalue");

    // All members are read above before any change, and only the signed-in user is updated. As
    // sender, sendtype 8 puts usermoney into his minutes; any other type sets his money and the
    // key count.
    if (const std::shared_ptr<CUserObj> sender = selfWithId(fromid)) {
        if (sendtype == 8) {
            sender->setUserMinute(usermoney);
        } else {
            sender->setUserMoney(usermoney);
            sender->setBoxzNumber(static_cast<int>(keynumber));
        }
    }
    const std::shared_ptr<CUserObj> receiver = selfWithId(toid);
    if (!receiver) return;
    // As receiver, sendtype 4 adds userminute to his minutes without posting (100 plus 30 gives
    // 130). Sendtype 8 or sendcharm 1 sets his value and posts it, and sendcharm 0 sets his
    // minutes and posts them; any other combination changes and posts nothing. Both posts carry
    // minute as lParam.
    if (sendtype == 4) {
        receiver->setUserMinute(SaturatingAdd(receiver->getUserMinute(), userminute));
    } else if (sendtype == 8 || sendcharm == 1) {
        receiver->setUserValue(uservalue);
        postValues(WM_UPDATE_USER_SCORE_VALUE, ToWParam(toid), minute);
    } else if (sendcharm == 0) {
        receiver->setUserMinute(userminute);
        postValues(WM_UPDATE_USER_SCORE_MINUTE, ToWParam(toid), minute);
    }
}

void CRoomDispatch::onUpdateUserMoney(const Json::Value& data) {
    const int userid = ReadInt(data, "userid");
    const std::int64_t payprice = ReadInt64(data, "payprice");
    const std::int64_t usermoney = ReadInt64(data, "usermoney");
    const std::shared_ptr<CUserObj> self = selfWithId(userid);
    if (!self) return;
    // usermoney is a change added to the money already held: 500 held plus 200 gives 700. Pushes
    // for other users are ignored, and payprice goes out as wParam.
    self->setUserMoney(SaturatingAdd(self->getUserMoney(), usermoney));
    postValues(WM_UPDATE_USER_MONEY, ToWParam(payprice), usermoney);
}

void CRoomDispatch::onUpdateUserLevel(const Json::Value& data) {
    const int userid = ReadInt(data, "userid");
    const int userlevel = ReadInt(data, "userlevel");
    const _tagLevelItems level = m_host.getConfig().findUserLevel(userlevel);
    // Levels the catalogue lacks are dropped before anything changes or is posted.
    if (!IsCatalogued(level, userlevel)) return;
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    // The signed-in user's copy changes only when he is also listed in the current room. The post
    // goes out whenever the level is catalogued, even outside a room.
    if (const std::shared_ptr<CUserObj> roomUser = room ? room->findUser(userid) : nullptr) {
        StoreLevel(*roomUser, level);
        if (const std::shared_ptr<CUserObj> self = selfWithId(userid)) StoreLevel(*self, level);
    }
    postValues(WM_UPDATE_USER_LEVEL, ToWParam(userid), userlevel);
}

void CRoomDispatch::onUserWages(const Json::Value& data) { postRecord(WM_USER_WAGES, ReadUserWagesResp(data)); }

void CRoomDispatch::onStartRotary(const Json::Value& data) { postRecord(WM_START_ROTARY, ReadStartRotaryResp(data)); }
