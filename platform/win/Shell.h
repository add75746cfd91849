// Opening addresses with the desktop's handler.
#pragma once

#include <string>
#include <string_view>

namespace win {

// True for an http, https or file address (scheme in any case) without
// blanks or control characters: the only kinds handed to the desktop.
bool IsOpenableUrl(std::wstring_view url);

// Opens the address with the desktop's handler (xdg-open, given the address
// as its one argument). False, with nothing started, for an address that
// IsOpenableUrl refuses or when the handler cannot be started.
bool OpenUrl(const std::wstring& url);

}  // namespace win
