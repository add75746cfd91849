// The JSON envelope that every message on the login and room channels
// travels in: {"type": <message type name>, "data": <members>}.
#pragma once

#include <json/value.h>

#include <string>

// One received message split in two.
struct _tagMsgEnvelope {
    std::string type;  // the envelope's "type"; empty when there is none or it is not text
    std::string data;  // the envelope's "data" written again as compact JSON text
};

// Splits one received JSON text. "data" comes back as one line of compact
// JSON followed by a line feed ("null\n" when the member is missing); the
// type is empty when "type" is missing or not a string, and "data" is taken
// all the same. A text that is not JSON, or JSON that is not an object, gives
// an empty type and data. Never throws.
_tagMsgEnvelope ParseEnvelope(std::string text);

// The same split with "data" left parsed, for a channel that reads it at
// once: false when the text is not JSON or not an object; `type` is empty
// when "type" is missing or not a string, `data` null when "data" is
// missing. Never throws.
bool ParseEnvelopeValue(const std::string& text, std::string& type, Json::Value& data);

// Parses JSON text with the library's default reader features (comments
// allowed, any value at the top level). False, with `value` null, when the
// text does not parse or nests too deeply. Never throws.
bool ParseJsonText(const std::string& text, Json::Value& value);
