// Who of the demo users publishes a stream: those on a mic (public, private
// or linked, not queued) of a room that a client is in.
#pragma once

#include <json/value.h>

#include <map>
#include <string>

namespace services {

// From the world's snapshot (Services::snapshot): user ID -> name.
std::map<int, std::string> DemoMicUsers(const Json::Value& snapshot);

}  // namespace services
