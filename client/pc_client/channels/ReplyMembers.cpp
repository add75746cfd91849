#include "channels/ReplyMembers.h"

#include "platform/win/TextCodec.h"

#include <climits>
#include <cwchar>

int ReadInt(const Json::Value& data, const char* name) {
    return data[name].asInt();
}

std::int64_t ReadInt64(const Json::Value& data, const char* name) {
    return data[name].asInt64();
}

bool ReadBool(const Json::Value& data, const char* name) {
    return data[name].asBool();
}

std::wstring ReadText(const Json::Value& data, const char* name) {
    return win::AnsiToWide(data[name].asString());
}

int ReadNumberText(const Json::Value& data, const char* name) {
    const std::wstring text = ReadText(data, name);
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
