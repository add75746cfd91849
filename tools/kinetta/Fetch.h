// Fetches the effect an address names into a file: http and https only,
// certificates checked, at most kMaxBytes, within kSeconds.
#pragma once

#include <string>

namespace kinetta {

inline constexpr long kMaxBytes = 32L * 1024 * 1024;
inline constexpr long kSeconds = 15;

// Returns an empty text, or what went wrong (the file may then hold a part).
std::string Fetch(const std::string& url, const std::string& path);

}  // namespace kinetta
