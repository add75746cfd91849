#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

namespace services {

// Tolerant member reads: a missing member, a member of the wrong JSON type, or
// a value out of range gives the fallback instead of an exception, so that no
// client input can stop the service.
int readInt(const Json::Value& object, const char* key, int fallback = 0);
std::int64_t readInt64(const Json::Value& object, const char* key, std::int64_t fallback = 0);
bool readBool(const Json::Value& object, const char* key, bool fallback = false);
std::string readText(const Json::Value& object, const char* key, const std::string& fallback = {});

}  // namespace services
