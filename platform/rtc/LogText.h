// Text the engine logs: a signed address carries its signature in its query,
// which a log line must not show.
#pragma once

#include <string>

namespace rtc {

// `text` with the query of every address in it ("?..." up to the next space)
// replaced by "?...".
std::string WithoutQueries(const std::string& text);

}  // namespace rtc
