// The system's message for an error number.
#pragma once

#include <string>

namespace win {

// The system's text for `error` (an errno value), such as "No such file or
// directory"; "Unknown error N" for a number the system does not know.
std::wstring SystemErrorText(int error);

}  // namespace win
