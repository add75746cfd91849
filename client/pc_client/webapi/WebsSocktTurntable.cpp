// The turntable game: its prizes, the draws and the records of wins.
#include "webapi/WebsSockt.h"

#include "webapi/UserRequest.h"

namespace {

// One prize of the turntable, read from each element of the items list.
const webs::Fields<_tagTurntableItems> kPrize = {
    {"propid", &_tagTurntableItems::propid},
    {"propsort", &_tagTurntableItems::propsort},
    {"proprate", &_tagTurntableItems::proprate},
    {"propname", &_tagTurntableItems::propname},
};

using Luck = _msg_turntable_luck_resp;
// Top-level members of a draw reply; the prizes won are a separate list read through kGiftWon.
const webs::Fields<Luck> kLuck = {
    {"userid", &Luck::userid},       {"number", &Luck::number},       {"propid", &Luck::propid},
    {"userlevel", &Luck::userlevel}, {"usermoney", &Luck::usermoney}, {"username", &Luck::username},
};

// One gift won, read from each element of the draw reply's items.
const webs::Fields<_tagLuckPropItems> kGiftWon = {
    {"propid", &_tagLuckPropItems::propid},
    {"number", &_tagLuckPropItems::number},
    {"propname", &_tagLuckPropItems::propname},
};

// One entry of a win record, read from each element of the items list.
const webs::Fields<_tagRotaryLogItems> kWin = {
    {"userid", &_tagRotaryLogItems::userid},           {"headid", &_tagRotaryLogItems::headid},
    {"username", &_tagRotaryLogItems::username},       {"createtime", &_tagRotaryLogItems::createtime},
    {"lotterydata", &_tagRotaryLogItems::lotterydata},
};

// Both records of wins have the same reply.
libWebsSockt::Reader winLogReader(libWebsSockt::RecordCallback<_msg_turntable_lottery_log_resp>& callback) {
    // The returned reader parses the reply into a record and leaves delivering it to the
    // Completion it returns.
    return [&callback](const Json::Value& reply) -> libWebsSockt::Completion {
        // A nonzero code builds neither a record nor a completion.
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<_msg_turntable_lottery_log_resp>();
        // userid is read on its own and items through kWin, because no Fields table covers this
        // record's top level.
        record->userid = webs::readInt(reply, "userid");
        record->items = webs::readList(reply, "items", kWin);
        // The shared_ptr makes the completion copyable, which a lambda owning a unique_ptr could
        // not be.
        auto holder = std::make_shared<std::unique_ptr<_msg_turntable_lottery_log_resp>>(std::move(record));
        return [holder, &callback] {
            // release gives the callback ownership of the raw pointer; if the completion never
            // runs, the holder frees the record instead.
            _msg_turntable_lottery_log_resp* raw = holder->release();
            callback(raw);
        };
    };
}

}  // namespace

// Only price and the prize list are read from this reply.
void libWebsSockt::requestTurntableItems(int userid, std::wstring usertoken,
                                         RecordCallback<_msg_turntable_items_resp> callback) {
    exchange("_msg_turntable_items_req", webs::userRequest(userid, ansi(usertoken)),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 auto record = std::make_unique<_msg_turntable_items_resp>();
                 // The window multiplies the price by the draws: read it at full width.
                 record->price = webs::readInt64(reply, "price");
                 record->items = webs::readList(reply, "items", kPrize);
                 // The record is moved into handOver, whose result is returned as this reply's
                 // Completion.
                 return handOver(std::move(record), callback);
             });
}

// Sends the userRequest base plus number; the reply's top level fills kLuck's fields, and its
// items fill the gifts won.
void libWebsSockt::requestStartRotary(int userid, std::wstring usertoken, int number,
                                      RecordCallback<_msg_turntable_luck_resp> callback) {
    Json::Value data = webs::userRequest(userid, ansi(usertoken));
    data["number"] = number;
    exchange("_msg_start_rotary_req", data, [&callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<Luck>();
        webs::readFields(reply, *record, kLuck);
        record->items = webs::readList(reply, "items", kGiftWon);
        return handOver(std::move(record), callback);
    });
}

void libWebsSockt::requestRotaryLogAll(int userid, std::wstring usertoken,
                                       RecordCallback<_msg_turntable_lottery_log_resp> callback) {
    // Both win records use winLogReader, and they differ only in the request type sent.
    exchange("_msg_rotary_log_all_req", webs::userRequest(userid, ansi(usertoken)), winLogReader(callback));
}

// Same reader as requestRotaryLogAll; only the request type differs.
void libWebsSockt::requestRotaryLogMys(int userid, std::wstring usertoken,
                                       RecordCallback<_msg_turntable_lottery_log_resp> callback) {
    exchange("_msg_rotary_log_mys_req", webs::userRequest(userid, ansi(usertoken)), winLogReader(callback));
}
