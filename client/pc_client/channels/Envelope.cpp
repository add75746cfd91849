#include "channels/Envelope.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>

bool ParseJsonText(const std::string& text, Json::Value& value) {
    value = Json::Value();
    try {
        Json::Reader reader;
        if (reader.parse(text, value, false)) return true;
    } catch (const std::exception&) {
        // The reader throws when nesting exceeds its stack limit.
    }
    value = Json::Value();
    return false;
}

bool ParseEnvelopeValue(const std::string& text, std::string& type, Json::Value& data) {
    type.clear();
    data = Json::Value();
    Json::Value root;
    if (!ParseJsonText(text, root) || !root.isObject()) return false;
    const Json::Value& typeMember = root["type"];
    if (typeMember.isString()) type = typeMember.asString();
    if (root.isMember("data")) data.swap(root["data"]);
    return true;
}

_tagMsgEnvelope ParseEnvelope(std::string text) {
    _tagMsgEnvelope envelope;
    Json::Value root;
    if (!ParseJsonText(text, root) || !root.isObject()) return envelope;
    // A "type" that is not text names no message type; "data" is taken all
    // the same (a web reply reads "data" whatever its type).
    const Json::Value& type = root["type"];
    if (type.isString()) envelope.type = type.asString();
    envelope.data = Json::FastWriter().write(root["data"]);
    return envelope;
}
