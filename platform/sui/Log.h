// One line per refused resource, on standard error; never a password.
#pragma once

#include <string>

namespace sui {

void LogLine(const std::string& line);
void LogLine(const std::wstring& line);

}  // namespace sui
