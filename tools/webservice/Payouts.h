// The demo's daily payouts beside the login and room services: each user
// collects each payout once a run, and the accounts keep what he collected.
#pragma once

#include <json/value.h>

#include <string>

#include "AccountStore.h"

namespace webservice {

// The reply to `requestType` of `userid`, as the demo made it, adjusted to
// the accounts: a payout's figures report it collected once it is; its
// collection pays the amount the figures offer (the wages: what the room
// service offers) into the account and carries the new balance, or is
// refused once collected. `replies` are the demo's replies by request type.
Json::Value AdjustPayout(const std::string& requestType, int userid, Json::Value reply, AccountStore& accounts,
                         const Json::Value& replies);

}  // namespace webservice
