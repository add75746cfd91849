// The demo's daily payouts of a run beside the login and room services:
// each user collects each payout once. After that the figures report it as
// collected and a second collection is refused.
#pragma once

#include <json/value.h>

#include <set>
#include <string>
#include <utility>

namespace webservice {

class Payouts {
public:
    // The reply to `requestType` of `userid`, as the demo made it, adjusted
    // for what the user collected so far; a successful collection is
    // remembered.
    Json::Value adjust(const std::string& requestType, int userid, Json::Value reply);

private:
    std::set<std::pair<std::string, int>> m_collected;
};

}  // namespace webservice
