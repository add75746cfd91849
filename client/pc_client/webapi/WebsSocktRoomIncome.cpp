// The room income pages: wages, room reward and room consumption, each with
// its figures and the collection of the day's amount.
#include "webapi/WebsSockt.h"

#include "model/UserObj.h"
#include "webapi/WebsContext.h"

namespace {

using Wages = _msg_wages_info_resp;
// Wages page fields, filled by recordReader from the reply members of the same names.
const webs::Fields<Wages> kWages = {
    {"pastwages", &Wages::pastwages},   {"canswages", &Wages::canswages},   {"todaywages", &Wages::todaywages},
    {"is_status", &Wages::is_status},   {"todaystime", &Wages::todaystime}, {"onlinetime", &Wages::onlinetime},
    {"moneywages", &Wages::moneywages}, {"onlinedate", &Wages::onlinedate},
};

using Reward = _msg_room_reward_resp;
// Room reward page fields; userid and hasstatus also appear in the consumption table, each read
// from its own reply.
const webs::Fields<Reward> kReward = {
    {"userid", &Reward::userid},           {"hasstatus", &Reward::hasstatus},
    {"goodnumber", &Reward::goodnumber},   {"usernumber", &Reward::usernumber},
    {"rewardmoney", &Reward::rewardmoney}, {"addressnumber", &Reward::addressnumber},
};

using Consume = _msg_room_consume_resp;
// Room consumption page fields, read the same way as the reward page.
const webs::Fields<Consume> kConsume = {
    {"userid", &Consume::userid},           {"hasstatus", &Consume::hasstatus},
    {"pastsnumber", &Consume::pastsnumber}, {"todaynumber", &Consume::todaynumber},
    {"rewardmoney", &Consume::rewardmoney}, {"monthnumber", &Consume::monthnumber},
};

// Request body shared by the three page queries; the token arrives already converted by ansi at
// each call site.
Json::Value roomRequest(int roomid, int userid, const std::string& usertoken) {
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usertoken"] = usertoken;
    return data;
}

}  // namespace

// Reads the wages page; nothing is stored here, and the filled record goes to the callback through
// recordReader.
void libWebsSockt::requestUserWages(int roomid, int userid, std::wstring usertoken,
                                    RecordCallback<_msg_wages_info_resp> callback) {
    exchange("_msg_user_wages_req", roomRequest(roomid, userid, ansi(usertoken)),
             recordReader(kWages, std::move(callback)));
}

// Collects wages: limit and time go out unchanged, and requestCollect reads the reply, so only the
// code and any new balance are used.
void libWebsSockt::requestReceiveWages(int roomid, int userid, int limit, int time, std::wstring usertoken,
                                       CodeCallback callback) {
    Json::Value data(Json::objectValue);
    data["time"] = time;
    data["limit"] = limit;
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    requestCollect("_msg_receive_wages_req", data, std::move(callback));
}

void libWebsSockt::requestRoomReward(int roomid, int userid, std::wstring usertoken,
                                     RecordCallback<_msg_room_reward_resp> callback) {
    exchange("_msg_room_reward_req", roomRequest(roomid, userid, ansi(usertoken)),
             recordReader(kReward, std::move(callback)));
}

// Collects the room reward with the money and number given; like the wages, its reply is read by
// requestCollect.
void libWebsSockt::requestReceiveReward(int roomid, int userid, int money, int number, std::wstring usertoken,
                                        CodeCallback callback) {
    Json::Value data(Json::objectValue);
    data["money"] = money;
    data["number"] = number;
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    requestCollect("_msg_receive_reward_req", data, std::move(callback));
}

void libWebsSockt::requestRoomConsume(int roomid, int userid, std::wstring usertoken,
                                      RecordCallback<_msg_room_consume_resp> callback) {
    exchange("_msg_room_consume_req", roomRequest(roomid, userid, ansi(usertoken)),
             recordReader(kConsume, std::move(callback)));
}

// money and consume are 64-bit here, while the other two collections send int amounts.
void libWebsSockt::requestReceiveConsume(int roomid, int userid, int64_t money, int64_t consume, std::wstring usertoken,
                                         CodeCallback callback) {
    Json::Value data(Json::objectValue);
    // Json::Int64 keeps the full 64-bit value, so an amount such as 5000000000 goes out unchanged.
    data["money"] = Json::Int64(money);
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["consume"] = Json::Int64(consume);
    data["usertoken"] = ansi(usertoken);
    requestCollect("_msg_receive_consume_req", data, std::move(callback));
}

// Collecting reports success only: on a zero code the user's new balance is
// stored (when the reply carries one) and the callback gets the code.
void libWebsSockt::requestCollect(const char* type, const Json::Value& data, CodeCallback callback) {
    // All three collections pass their replies through this reader, so they share one success rule
    // and one balance update.
    exchange(type, data, [this, &callback](const Json::Value& reply) -> Completion {
        // A nonzero code builds no completion: nothing is stored and no code is passed on.
        if (webs::readServiceCode(reply) != 0) return {};
        // Read while parsing so the completion carries only the number; a reply without usermoney
        // leaves the stored balance as it was.
        const std::optional<int64_t> usermoney = webs::readOptionalInt64(reply, "usermoney");
        return [this, usermoney, &callback] {
            // The balance is written before the callback runs, so the callback already finds the
            // new amount on the current user.
            if (usermoney) m_context.getCurrentUser()->setUserMoney(*usermoney);
            // Always 0 here, because every nonzero code has already returned above.
            int code = 0;
            callback(code);
        };
    });
}
