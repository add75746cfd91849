/*
 * Adjusts the demo's fixed payout replies to each user's account state. One table lists request
 * types that only report a payout's figures; these are marked collected once the account says so.
 * The other table lists collection request types; these pay an amount into the account and carry
 * the new balance. The kind strings in both tables are what payoutCollected and collectPayout are
 * given, so a figures type and its collection must use the same kind.
 */
#include "Payouts.h"

#include <map>

namespace webservice {

namespace {

// The payout each request type reports.
const std::map<std::string, std::string>& FigureTypes() {
    static const std::map<std::string, std::string> types = {
        {"_msg_room_consume_req", "consume"},
        {"_msg_room_reward_req", "reward"},
    };
    return types;
}

struct Collection {
    std::string kind;
    std::string figures;  // the request type whose reply offers the amount; empty for the wages
};

const std::map<std::string, Collection>& CollectTypes() {
    static const std::map<std::string, Collection> types = {
        {"_msg_receive_consume_req", {"consume", "_msg_room_consume_req"}},
        {"_msg_receive_reward_req", {"reward", "_msg_room_reward_req"}},
        {"_msg_receive_wages_req", {"wages", ""}},
    };
    return types;
}

Json::Value RefusedCollection() {
    Json::Value refused(Json::objectValue);
    refused["serviceCode"] = 1;
    return refused;
}

}  // namespace

Json::Value AdjustPayout(const std::string& requestType, int userid, Json::Value reply, AccountStore& accounts,
                         const Json::Value& replies) {
    // Anything but an object is returned unchanged.
    if (!reply.isObject()) return reply;
    if (const auto figures = FigureTypes().find(requestType); figures != FigureTypes().end()) {
        if (accounts.payoutCollected(userid, figures->second)) reply["hasstatus"] = 1;
        return reply;
    }
    const auto collect = CollectTypes().find(requestType);
    // A missing serviceCode reads as 0 and counts as success. A demo reply that already failed is
    // returned as it is, without collecting.
    if (collect == CollectTypes().end() || reply["serviceCode"].asInt() != 0) return reply;
    const Collection& collection = collect->second;
    const Json::Value& offered =
        collection.figures.empty() ? Json::Value::nullSingleton() : replies[collection.figures]["rewardmoney"];
    // The wages come from the accounts. Consume and reward take rewardmoney from the demo's
    // figures reply, and a missing or non-integer rewardmoney collects 0.
    const std::int64_t amount = collection.figures.empty() ? accounts.wages()
                                : offered.isIntegral()     ? offered.asInt64()
                                                           : 0;
    const std::optional<std::int64_t> money = accounts.collectPayout(userid, collection.kind, amount);
    // A refused collection drops all of the demo's reply fields and answers only serviceCode 1.
    if (!money) return RefusedCollection();
    reply["usermoney"] = Json::Int64(*money);
    return reply;
}

}  // namespace webservice
