#include "channels/ReplyMembers.h"

#include "platform/win/TextCodec.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cwchar>
#include <string_view>

int ReadInt(const Json::Value& data, const char* name) { return data[name].asInt(); }

std::int64_t ReadInt64(const Json::Value& data, const char* name) { return data[name].asInt64(); }

bool ReadBool(const Json::Value& data, const char* name) { return data[name].asBool(); }

std::wstring ReadText(const Json::Value& data, const char* name) { return ReadTextValue(data[name]); }

std::wstring ReadTextValue(const Json::Value& value) {
    // A string converts straight from the parsed bytes; other types go
    // through the library's own text form (or its error).
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!value.isString() || !value.getString(&begin, &end)) return win::AnsiToWide(value.asString());
    // Plain ASCII, the bulk of what the service sends, widens byte by byte.
    if (std::all_of(begin, end, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return std::wstring(begin, end);
    return win::AnsiToWide(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

int ReadNumberText(const Json::Value& data, const char* name) {
    const std::wstring text = ReadText(data, name);
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
