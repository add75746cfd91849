/*
 * Replaces the query of each "://" address in a log line with "?...", keeping all other text as it
 * was.
 */
#include "platform/rtc/LogText.h"

#include <algorithm>

namespace rtc {

std::string WithoutQueries(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t scheme = text.find("://", at);
        if (scheme == std::string::npos) {
            break;
        }
        const size_t end = text.find_first_of(" \t\r\n'\"", scheme);
        const size_t stop = end == std::string::npos ? text.size() : end;
        const size_t query = text.find('?', scheme);
        if (query != std::string::npos && query < stop) {
            out += text.substr(at, query - at) + "?...";
        } else {
            out += text.substr(at, stop - at);
        }
        at = stop;
    }
    out += text.substr(std::min(at, text.size()));
    return out;
}

}  // namespace rtc
