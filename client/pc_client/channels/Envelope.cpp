#include "channels/Envelope.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>

bool ParseJsonText(const std::string& text, Json::Value& value) {
    value = Json::Value();
    try {
        Json::Reader reader;
        if (reader.parse(text, value, false))
            return true;
    } catch (const std::exception&) {
        // The reader throws when nesting exceeds its stack limit.
    }
    value = Json::Value();
    return false;
}

_tagMsgEnvelope ParseEnvelope(std::string text) {
    _tagMsgEnvelope envelope;
    Json::Value root;
    if (!ParseJsonText(text, root) || !root.isObject())
        return envelope;
    const Json::Value& type = root["type"];
    if (!type.isString())
        return envelope;
    envelope.type = type.asString();
    envelope.data = Json::FastWriter().write(root["data"]);
    return envelope;
}
