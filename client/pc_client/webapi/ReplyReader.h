// Reading the members of a web service reply into records, driven by tables
// of fields. A member that is missing or null reads as 0, false or an empty
// text; a member of a type that cannot be read as asked (text where a number
// is read, a number out of range, an array or object where a value is read)
// throws ReplyError, and the whole reply counts as failed.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace webs {

class ReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the object has the member and it is not null.
bool hasMember(const Json::Value& object, const char* name);
// Integers take JSON integers, reals (cut to their integer part) and true or
// false (1 and 0).
int readInt(const Json::Value& object, const char* name);
int64_t readInt64(const Json::Value& object, const char* name);
// 0, false, null and a missing member are false; any other number is true.
bool readFlag(const Json::Value& object, const char* name);
// Numbers give their decimal digits, true and false their names.
std::wstring readText(const Json::Value& object, const char* name);
// Empty when the member is missing or null.
std::optional<int64_t> readOptionalInt64(const Json::Value& object, const char* name);
// "serviceCode": 0 when missing.
int readServiceCode(const Json::Value& data);

// One member of a reply and the record field it fills.
template <class Record>
struct Field {
    const char* member;
    std::variant<int Record::*, int64_t Record::*, std::wstring Record::*, std::optional<int64_t> Record::*> target;
};

template <class Record>
using Fields = std::initializer_list<Field<Record>>;

template <class Record>
void readFields(const Json::Value& object, Record& record, Fields<Record> fields) {
    if (!object.isObject() && !object.isNull()) throw ReplyError("not an object");
    for (const Field<Record>& field : fields) {
        std::visit(
            [&](auto target) {
                using Value = std::remove_reference_t<decltype(record.*target)>;
                if constexpr (std::is_same_v<Value, int>)
                    record.*target = readInt(object, field.member);
                else if constexpr (std::is_same_v<Value, int64_t>)
                    record.*target = readInt64(object, field.member);
                else if constexpr (std::is_same_v<Value, std::wstring>)
                    record.*target = readText(object, field.member);
                else
                    record.*target = readOptionalInt64(object, field.member);
            },
            field.target);
    }
}

// How a list member may come. In every form an element that is null is an
// entry whose members all read as 0 or empty.
enum class ListForm {
    ArrayOrNone,    // an array; anything else (missing, null, an object, a value) holds no entries
    Array,          // only a JSON array; anything else fails the reply
    ArrayOrObject,  // an array, or an object whose member values are the entries
                    // (in ascending byte order of the member names); anything
                    // else fails the reply
};

// The elements of a list member: an array or, for ArrayOrObject, an object.
// ArrayOrNone gives an empty array for any other value; the other forms
// throw ReplyError (an empty array is a valid empty list).
const Json::Value& listMember(const Json::Value& object, const char* name, ListForm form);

// An element that is neither an object nor null fails the reply.
template <class Entry>
void readEntry(const Json::Value& element, std::vector<Entry>& entries, Fields<Entry> fields) {
    if (!element.isObject() && !element.isNull()) throw ReplyError("list entry is not an object");
    readFields(element, entries.emplace_back(), fields);
}

template <class Entry>
std::vector<Entry> readList(const Json::Value& object, const char* name, Fields<Entry> fields,
                            ListForm form = ListForm::ArrayOrNone) {
    std::vector<Entry> entries;
    const Json::Value& list = listMember(object, name, form);
    if (list.isArray()) {
        for (const Json::Value& element : list) readEntry(element, entries, fields);
    } else {
        // JsonCpp keeps an object's members in ascending byte order of their names.
        for (const std::string& key : list.getMemberNames()) readEntry(list[key], entries, fields);
    }
    return entries;
}

// The member holding another object ("items" of the catalogues).
const Json::Value& objectMember(const Json::Value& object, const char* name);

}  // namespace webs
