/*
 * Reads single members of JsonCpp reply objects into C++ values. member() looks a name up and
 * treats a null object as one with no members. readInteger, readFlag and readText convert what it
 * finds, accepting some JSON types and throwing ReplyError for the others. listMember and
 * objectMember hand back nested arrays and objects for the record-reading templates in the header.
 */
#include "webapi/ReplyReader.h"

#include "platform/win/TextCodec.h"

#include <cmath>
#include <limits>

namespace webs {
namespace {

// The static null is returned by reference, so callers may keep the result beyond the call. A
// whole missing object, passed in as null, therefore reads as all defaults.
const Json::Value& member(const Json::Value& object, const char* name) {
    static const Json::Value null;
    if (object.isNull()) return null;
    if (!object.isObject()) throw ReplyError("not an object");
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : null;
}

// Range checks run before any cast. For int, an unsigned 3000000000 throws, a real 2.9 gives 2 and
// -2.9 gives -2.
template <class Int>
Int readInteger(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    constexpr auto low = std::numeric_limits<Int>::min();
    constexpr auto high = std::numeric_limits<Int>::max();
    switch (value.type()) {
        case Json::nullValue:
            return 0;
        case Json::booleanValue:
            return value.asBool() ? 1 : 0;
        case Json::intValue:
            if (value.asLargestInt() < low || value.asLargestInt() > high) throw ReplyError("integer out of range");
            return static_cast<Int>(value.asLargestInt());
        case Json::uintValue:
            if (value.asLargestUInt() > static_cast<Json::LargestUInt>(high)) throw ReplyError("integer out of range");
            return static_cast<Int>(value.asLargestUInt());
        case Json::realValue: {
            const double real = std::trunc(value.asDouble());
            // high + 1 is a power of two, exact as a double (int64's high itself is not).
            if (!(real >= static_cast<double>(low) && real < static_cast<double>(high) + 1.0))
                throw ReplyError("number out of range");
            return static_cast<Int>(real);
        }
        // Strings, arrays and objects land here. A numeric string such as "5" is not parsed.
        default:
            throw ReplyError("not a number");
    }
}

}  // namespace

// Like every reader, this throws when the object is neither null nor an object.
bool hasMember(const Json::Value& object, const char* name) { return !member(object, name).isNull(); }

int readInt(const Json::Value& object, const char* name) { return readInteger<int>(object, name); }

int64_t readInt64(const Json::Value& object, const char* name) { return readInteger<int64_t>(object, name); }

bool readFlag(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    switch (value.type()) {
        case Json::nullValue:
            return false;
        case Json::booleanValue:
            return value.asBool();
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            // Any non-zero number is true, for example 0.5. Strings are not accepted, unlike in
            // readText.
            return value.asDouble() != 0.0;
        default:
            throw ReplyError("not a flag");
    }
}

std::wstring readText(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    switch (value.type()) {
        case Json::nullValue:
            return {};
        case Json::stringValue:
        case Json::booleanValue:
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            // Numbers and booleans go through asString to their text form, then through
            // win::AnsiToWide to wide text.
            return win::AnsiToWide(value.asString());
        default:
            throw ReplyError("not a text");
    }
}

std::optional<int64_t> readOptionalInt64(const Json::Value& object, const char* name) {
    // A present member with the wrong type or an out-of-range value still throws here rather than
    // giving an empty result.
    if (!hasMember(object, name)) return std::nullopt;
    return readInt64(object, name);
}

int readServiceCode(const Json::Value& data) { return readInt(data, "serviceCode"); }

const Json::Value& listMember(const Json::Value& object, const char* name, ListForm form) {
    const Json::Value& list = member(object, name);
    // An empty array is returned as a valid empty list in every form.
    if (list.isArray() || (form == ListForm::ArrayOrObject && list.isObject())) return list;
    if (form == ListForm::ArrayOrNone) {
        static const Json::Value none(Json::arrayValue);
        // For example, with ArrayOrNone a member that is an object or a number gives this static
        // empty array.
        return none;
    }
    throw ReplyError(list.isNull() ? "list missing" : "list of the wrong type");
}

const Json::Value& objectMember(const Json::Value& object, const char* name) {
    const Json::Value& value = member(object, name);
    // Unlike the value readers, a missing or null member throws here.
    if (!value.isObject()) throw ReplyError("object missing");
    return value;
}

}  // namespace webs
