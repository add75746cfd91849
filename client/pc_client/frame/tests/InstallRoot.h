// The tests' copy of the installation ($CORVINA_ROOT) as the windows take
// it, ending in "/" ("" when the variable is not set), and UTF-8 text as the
// windows' wide text.
#pragma once

#include "platform/win/TextCodec.h"

#include <cstdlib>
#include <string>

inline std::string InstallRoot() {
    const char* root = std::getenv("CORVINA_ROOT");
    return root ? std::string(root) + "/" : std::string();
}

inline std::wstring Wide(const std::string& text) { return win::Utf8ToWide(text); }
