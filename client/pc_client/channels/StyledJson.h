// The styled JSON layout that the services read requests in: three-space
// indent, " : " between a name and its value, members of every object in
// ascending byte order of their names, short arrays of plain values on one
// line, one line feed at the end. Text is written byte for byte: only
// quotes, backslashes and control characters are escaped, so UTF-8 (and any
// other byte of 128 and above) passes as it is.
#pragma once

#include <json/value.h>

#include <string>

std::string WriteStyledJson(const Json::Value& root);
