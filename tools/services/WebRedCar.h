// The web operations of the car shop, the garage and the red envelope logs,
// answered from the demo world, so that they follow its accounts: a car
// bought or refuelled costs the account's money, and the logs list the
// envelopes the room service keeps. Runs on the service thread.
#pragma once

#include "DemoWorld.h"

#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

namespace services {

// The request types answered here.
const std::vector<std::string>& redCarRequestTypes();

// The reply data of a request of one of those types; {"serviceCode": 1}
// for a user whose token is not his, an unknown car or envelope, or what the
// account cannot pay. nullopt for any other type.
std::optional<Json::Value> answerRedCar(DemoWorld& world, const std::string& type, const Json::Value& data);

}  // namespace services
