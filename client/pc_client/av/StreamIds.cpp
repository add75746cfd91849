/*
 * Converts between integer IDs and their decimal stream-ID text. Parsing accepts only plain digits
 * that fit an int.
 */
#include "av/StreamIds.h"

#include <charconv>

std::string AvIdText(int id) { return std::to_string(id); }

std::optional<int> UserIdFromStreamId(const std::string& streamId) {
    if (streamId.empty()) {
        return std::nullopt;
    }
    // This check rejects a leading '-' that from_chars would accept, and any spaces.
    for (const char c : streamId) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* end = streamId.data() + streamId.size();
    const auto [next, error] = std::from_chars(streamId.data(), end, value);
    // Digits past the int range, such as "99999999999", fail with result_out_of_range.
    if (error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}
