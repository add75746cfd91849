// The gifts in the signed-in user's backpack.
#include "webapi/WebsSockt.h"

#include "webapi/UserRequest.h"

namespace {

const webs::Fields<_tagRucksackItems> kBackpackGift = {
    {"propid", &_tagRucksackItems::propid},
    {"number", &_tagRucksackItems::number},
};

}  // namespace

void libWebsSockt::requestUserRucksack(int userid, std::wstring usertoken,
                                       RecordCallback<_msg_user_rucksack_resp> callback) {
    exchange("_msg_user_rucksack_req", webs::userRequest(userid, ansi(usertoken)),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 auto record = std::make_unique<_msg_user_rucksack_resp>();
                 // Entries of the same gift stay apart, in the reply's order.
                 record->items = webs::readList(reply, "items", kBackpackGift);
                 return handOver(std::move(record), callback);
             });
}
