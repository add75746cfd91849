#pragma once

#include "DemoWorld.h"

#include <json/json.h>

namespace services {

// The user object of the room service's replies (join, user list, mic lists).
Json::Value userObject(const Account& account, const Presence& presence);

// The room object of a join reply. The room password goes only to those who
// may change the room's settings; everyone else gets an empty text.
Json::Value roomObject(const Room& room, int forUser);

Json::Value idArray(const std::vector<int>& ids);
Json::Value idArray(const std::set<int>& ids);

// A reply "data" object with "serviceCode" set.
Json::Value replyData(int serviceCode = 0);

}  // namespace services
