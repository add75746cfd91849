// Lucky-gift figures, today's big wins and the exchange of points into coins.
#include "webapi/WebsSockt.h"

#include "webapi/WebsContext.h"

namespace {

// Per gift: its price and three rate figures under the keys proprate10, proprate50 and
// proprate500.
const webs::Fields<_tagRoomLotteryItems> kLottery = {
    {"propid", &_tagRoomLotteryItems::propid},           {"propprice", &_tagRoomLotteryItems::propprice},
    {"proprate10", &_tagRoomLotteryItems::proprate10},   {"proprate50", &_tagRoomLotteryItems::proprate50},
    {"proprate500", &_tagRoomLotteryItems::proprate500},
};

// One big win: the gift, the user, the rate, the user's name and the time.
const webs::Fields<_tagRoomRateItems> kRate = {
    {"propid", &_tagRoomRateItems::propid},     {"userid", &_tagRoomRateItems::userid},
    {"proprate", &_tagRoomRateItems::proprate}, {"username", &_tagRoomRateItems::username},
    {"proptime", &_tagRoomRateItems::proptime},
};

using Exchange = _msg_money_exchange_resp;
// The exchange result is read from the top of the reply with recordReader, with no list involved.
const webs::Fields<Exchange> kExchange = {
    {"roomid", &Exchange::roomid},       {"userid", &Exchange::userid},       {"amount", &Exchange::amount},
    {"usermoney", &Exchange::usermoney}, {"propmoney", &Exchange::propmoney},
};

// Builds the room, user and token document shared by the lottery request and the rate request.
Json::Value roomRequest(int roomid, int userid, const std::string& usertoken) {
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usertoken"] = usertoken;
    return data;
}

// A list of the current room: a reply that names another room (the room
// current when the reply arrives) is dropped.
template <class Record, class Entry>
libWebsSockt::Reader currentRoomListReader(IWebsContext& context, webs::Fields<Entry> fields,
                                           libWebsSockt::RecordCallback<Record> callback) {
    // The items and the roomid are read when the reply arrives, but the room check waits until the
    // completion runs.
    return [&context, fields, callback = std::move(callback)](const Json::Value& reply) -> libWebsSockt::Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<Record>();
        record->items = webs::readList(reply, "items", fields);
        record->roomid = webs::readInt(reply, "roomid");
        auto holder = std::make_shared<std::unique_ptr<Record>>(std::move(record));
        return [holder, &context, &callback] {
            // Compares the roomid that the reply carries, not the one requested. If the reply for
            // room 7 is handled after the user has moved to room 9, then 7 != 9, the record is
            // freed along with the holder, and the callback never sees it.
            if ((*holder)->roomid != context.getRoomId()) return;
            Record* raw = holder->release();
            callback(raw);
        };
    };
}

}  // namespace

void libWebsSockt::requestRoomLottery(int roomid, int userid, std::wstring usertoken,
                                      RecordCallback<_msg_room_lottery_resp> callback) {
    exchange("_msg_room_lottery_req", roomRequest(roomid, userid, ansi(usertoken)),
             currentRoomListReader(m_context, kLottery, std::move(callback)));
}

void libWebsSockt::requestRoomRate(int roomid, int userid, std::wstring usertoken,
                                   RecordCallback<_msg_room_rate_resp> callback) {
    exchange("_msg_room_rate_req", roomRequest(roomid, userid, ansi(usertoken)),
             currentRoomListReader(m_context, kRate, std::move(callback)));
}

void libWebsSockt::requestMoneyExchange(int roomid, int userid, std::wstring usertoken, int64_t propmoney,
                                        RecordCallback<_msg_money_exchange_resp> callback) {
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    // Cast to Json::Int64 so the whole 64-bit amount goes into the document.
    data["propmoney"] = Json::Int64(propmoney);
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_money_exchange_req", data, recordReader(kExchange, std::move(callback)));
}
