// A big room's residents made from a count and a seed instead of being
// listed: robot accounts with Chinese and ASCII nicknames (a few of them
// odd on purpose), levels, heads and noble levels, and in the room some
// invisible users, managers, temporary managers, chat bans, the free public
// seats taken, a mic queue and private mics. The same seed gives the same
// crowd.
#pragma once

#include <json/json.h>

#include "DemoWorld.h"

namespace services {

struct CrowdPlan {
    int count = 0;
    unsigned seed = 0;
    int firstId = 0;
};

// The room's "crowd" member ({"count", "seed", "firstid"}); a count of 0
// when the room has none.
CrowdPlan readCrowd(const Json::Value& room);

// Adds the crowd's accounts to the world and its members to the room.
// Throws std::runtime_error when an id is already taken.
void populateCrowd(DemoWorld& world, Room& room, const CrowdPlan& plan);

}  // namespace services
