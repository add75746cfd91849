#pragma once

#include <cstdint>
#include <string>

namespace services {

// Connections are numbered across both endpoints, from 1; 0 means none.
using ConnectionId = std::uint64_t;

enum class Endpoint { Login, Room };

enum class Frame { Text, Binary };

const char* endpointName(Endpoint endpoint);

}  // namespace services
