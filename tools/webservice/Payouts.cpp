#include "Payouts.h"

#include <map>

namespace webservice {

namespace {

// The payout each request type reports or collects.
const std::map<std::string, std::string>& FigureTypes() {
    static const std::map<std::string, std::string> types = {
        {"_msg_room_consume_req", "consume"},
        {"_msg_room_reward_req", "reward"},
    };
    return types;
}

const std::map<std::string, std::string>& CollectTypes() {
    static const std::map<std::string, std::string> types = {
        {"_msg_receive_consume_req", "consume"},
        {"_msg_receive_reward_req", "reward"},
        {"_msg_receive_wages_req", "wages"},
    };
    return types;
}

}  // namespace

Json::Value Payouts::adjust(const std::string& requestType, int userid, Json::Value reply) {
    if (!reply.isObject()) return reply;
    if (const auto figures = FigureTypes().find(requestType); figures != FigureTypes().end()) {
        if (m_collected.count({figures->second, userid})) reply["hasstatus"] = 1;
        return reply;
    }
    const auto collect = CollectTypes().find(requestType);
    if (collect == CollectTypes().end()) return reply;
    if (!m_collected.insert({collect->second, userid}).second) {
        Json::Value refused(Json::objectValue);
        refused["serviceCode"] = 1;
        return refused;
    }
    return reply;
}

}  // namespace webservice
