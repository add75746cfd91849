// How every request on the login and room channels is written: one JSON
// object {"type", "data"} in the styled form, sent as one text message.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <vector>

// A text member in the ANSI code page, up to its first NUL character. Most
// members (ids as text, tokens, passwords, names of things) travel this way.
Json::Value AnsiText(std::wstring_view text);

// A text member in UTF-8 made from its ANSI code page form: the free texts
// that users type or read (chat lines, room names and themes, broadcasts,
// reasons, greetings, profile texts).
Json::Value Utf8Text(std::wstring_view text);

// A list of ids as a JSON array in list order; JSON null when the list is
// empty (the peer expects null, not []).
template <class Id>
Json::Value IdList(const std::vector<Id>& ids) {
    Json::Value list;
    for (const Id id : ids) list.append(Json::Value(id));
    return list;
}

// The whole request text: "type" and "data" (null for a request without
// members), in the styled layout (three-space indent, members in ascending
// byte order of their names, a line feed at the end) with text bytes as they
// are.
std::string WriteRequest(const std::string& type, const Json::Value& data);
