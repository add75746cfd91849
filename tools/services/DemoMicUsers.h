// Who of the demo users publishes a stream: those on a mic (public, private
// or linked, not queued) of a room that a client is in.
#pragma once

#include "DemoWorld.h"

#include <map>
#include <string>

namespace services {

// User ID -> name.
std::map<int, std::string> DemoMicUsers(const DemoWorld& world);

}  // namespace services
