#include "Envelope.h"

#include <memory>

namespace services {

std::optional<Envelope> parseEnvelope(std::string_view text) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
    if (!root.isObject() || !root["type"].isString()) return std::nullopt;
    return Envelope{root["type"].asString(), root["data"]};
}

std::string writeCompact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// Written piece by piece: a copy of a large "data" (a crowded room's user
// list) into an envelope value would cost as much as writing it.
std::string writeEnvelope(const std::string& type, const Json::Value& data) {
    return "{\"data\":" + writeCompact(data) + ",\"type\":" + writeCompact(Json::Value(type)) + "}";
}

}  // namespace services
