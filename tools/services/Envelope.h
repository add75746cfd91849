#pragma once

#include <json/json.h>

#include <optional>
#include <string>
#include <string_view>

namespace services {

// One message of the login and room services: {"type": ..., "data": ...}.
struct Envelope {
    std::string type;
    Json::Value data;
};

// Splits one received text; nothing when it is not a JSON object with a string "type".
std::optional<Envelope> parseEnvelope(std::string_view text);

// One line of compact JSON, UTF-8 kept as is.
std::string writeCompact(const Json::Value& value);

std::string writeEnvelope(const std::string& type, const Json::Value& data);

}  // namespace services
