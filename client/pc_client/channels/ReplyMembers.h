// Reading the members of a received reply's "data". A missing member reads
// as 0, false or empty text; a member of the wrong JSON type (or a number
// out of range) throws the library's error, and the dispatcher then drops
// the whole message.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

int ReadInt(const Json::Value& data, const char* name);
std::int64_t ReadInt64(const Json::Value& data, const char* name);
bool ReadBool(const Json::Value& data, const char* name);
// A text member, from the ANSI code page to program text.
std::wstring ReadText(const Json::Value& data, const char* name);
// The same for a value already looked up.
std::wstring ReadTextValue(const Json::Value& value);
// A number that the service may send as text or as a JSON number: its
// leading decimal digits after optional white space and sign, 0 when there
// are none; values beyond the int range stop at its ends.
int ReadNumberText(const Json::Value& data, const char* name);
