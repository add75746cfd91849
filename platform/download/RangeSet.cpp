/*
 * Keeps a set of half-open byte ranges in a map from start to end. Stored ranges never overlap or
 * touch, so each entry is a maximal run. add keeps that rule by merging, which lets contains look
 * at a single neighbour and lets total and firstGap walk the ranges in order. toText and fromText
 * turn the set into space-separated "from-to" pairs and back.
 */
#include "platform/download/RangeSet.h"

#include <algorithm>
#include <sstream>

namespace download {

// Empty or reversed ranges are ignored. Example: with {10-20, 30-40}, add(20, 35) joins 10-20
// because its end reaches 20, then swallows 30-40 because 30 <= 35, leaving {10-40}.
void RangeSet::add(std::uint64_t from, std::uint64_t to) {
    if (to <= from) return;
    // upper_bound gives the first range starting after `from`; the range just before it is the
    // only earlier one that can reach `from`.
    auto next = m_ranges.upper_bound(from);
    if (next != m_ranges.begin()) {
        auto previous = std::prev(next);
        if (previous->second >= from) {
            from = previous->first;
            to = std::max(to, previous->second);
            next = m_ranges.erase(previous);
        }
    }
    // The <= joins a range that starts exactly at `to`, so touching ranges stay merged.
    while (next != m_ranges.end() && next->first <= to) {
        to = std::max(to, next->second);
        next = m_ranges.erase(next);
    }
    m_ranges.emplace(from, to);
}

std::uint64_t RangeSet::total() const {
    std::uint64_t sum = 0;
    for (const auto& [from, to] : m_ranges) sum += to - from;
    return sum;
}

// Because ranges are merged, [from, to) is covered only when the last range starting at or before
// `from` ends at or after `to`. When no range starts that early, only an empty query counts as
// contained.
bool RangeSet::contains(std::uint64_t from, std::uint64_t to) const {
    auto next = m_ranges.upper_bound(from);
    if (next == m_ranges.begin()) return to <= from;
    return std::prev(next)->second >= to;
}

std::pair<std::uint64_t, std::uint64_t> RangeSet::firstGap(std::uint64_t size, std::uint64_t limit,
                                                           const RangeSet& busy) const {
    // Done and busy ranges are merged into one copy, so a single ordered walk finds the first byte
    // neither one covers.
    RangeSet covered = *this;
    for (const auto& [from, to] : busy.m_ranges) covered.add(from, to);
    std::uint64_t at = 0;
    // Advances `at` over every range that starts at or before it. The first range starting beyond
    // `at` leaves a hole there: with {0-30, 40-60}, `at` stops at 30.
    for (const auto& [from, to] : covered.m_ranges) {
        if (from > at) break;
        at = std::max(at, to);
    }
    if (at >= size) return {0, 0};
    std::uint64_t end = size;
    // The gap ends at the next covered range, at `size` or after `limit` bytes, whichever comes
    // first. In the example above that is {30, 40}.
    auto next = covered.m_ranges.upper_bound(at);
    if (next != covered.m_ranges.end()) end = std::min(end, next->first);
    return {at, std::min(end, at + limit)};
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> RangeSet::ranges() const {
    return {m_ranges.begin(), m_ranges.end()};
}

std::string RangeSet::toText() const {
    std::string text;
    for (const auto& [from, to] : m_ranges) {
        if (!text.empty()) text += ' ';
        text += std::to_string(from) + '-' + std::to_string(to);
    }
    return text;
}

// Parses into a fresh set and assigns only on success, so refused text leaves this set as it was.
// Each token needs a dash with digits on both sides, and an empty text gives an empty set.
bool RangeSet::fromText(const std::string& text) {
    RangeSet parsed;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        const std::size_t dash = item.find('-');
        if (dash == 0 || dash == std::string::npos || dash + 1 == item.size() ||
            item.find_first_not_of("0123456789-") != std::string::npos)
            return false;
        // stoull throws out_of_range for numbers above 64 bits; the catch turns that into false.
        try {
            const std::uint64_t from = std::stoull(item.substr(0, dash));
            const std::uint64_t to = std::stoull(item.substr(dash + 1));
            if (to <= from) return false;
            parsed.add(from, to);
        } catch (const std::exception&) {
            return false;
        }
    }
    *this = std::move(parsed);
    return true;
}

}  // namespace download
