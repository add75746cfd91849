/*
 * Implements the tolerant readers. Each one looks up the member and converts it to the wanted
 * type, either through the shared int64 path or by a direct type test, and returns the fallback
 * whenever the lookup or the conversion fails. Because readInt and readInt64 both go through
 * toInt64, they accept booleans, integral numbers and decimal strings alike.
 */
#include "JsonRead.h"

#include <charconv>
#include <limits>

namespace services {

namespace {

const Json::Value* member(const Json::Value& object, const char* key) {
    // The object test comes before find, so an array, string or null argument yields nullptr, the
    // same result as an absent key.
    if (!object.isObject()) return nullptr;
    const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
    return value;
}

bool toInt64(const Json::Value& value, std::int64_t& out) {
    if (value.isBool()) {
        out = value.asBool() ? 1 : 0;
        return true;
    }
    if (value.isInt64()) {
        out = value.asInt64();
        return true;
    }
    if (value.isString()) {
        const std::string text = value.asString();
        // A string counts only when from_chars consumes all of it: "42" gives 42, while "42x", "
        // 42", "+42" and "" all fail.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
    }
    return false;
}

}  // namespace

int readInt(const Json::Value& object, const char* key, int fallback) {
    const Json::Value* value = member(object, key);
    std::int64_t wide = 0;
    if (!value || !toInt64(*value, wide)) return fallback;
    // A value that parses as int64 but lies outside int's range, such as 3000000000, gives the
    // fallback instead of a truncated number.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(wide);
}

std::int64_t readInt64(const Json::Value& object, const char* key, std::int64_t fallback) {
    const Json::Value* value = member(object, key);
    std::int64_t wide = 0;
    return value && toInt64(*value, wide) ? wide : fallback;
}

bool readBool(const Json::Value& object, const char* key, bool fallback) {
    const Json::Value* value = member(object, key);
    if (!value) return fallback;
    if (value->isBool()) return value->asBool();
    if (value->isIntegral()) return value->asInt64() != 0;
    return fallback;
}

std::string readText(const Json::Value& object, const char* key, const std::string& fallback) {
    const Json::Value* value = member(object, key);
    if (!value) return fallback;
    if (value->isString()) return value->asString();
    if (value->isNumeric() || value->isBool()) return value->asString();
    return fallback;
}

}  // namespace services
