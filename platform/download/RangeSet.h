// A set of byte ranges [from, to), kept merged.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace download {

class RangeSet {
public:
    void add(std::uint64_t from, std::uint64_t to);
    void clear() { m_ranges.clear(); }
    // Bytes covered.
    std::uint64_t total() const;
    bool contains(std::uint64_t from, std::uint64_t to) const;
    // The first stretch of [0, size) covered neither by this set nor by
    // `busy`, at most `limit` bytes long; {0, 0} when there is none.
    std::pair<std::uint64_t, std::uint64_t> firstGap(std::uint64_t size, std::uint64_t limit,
                                                     const RangeSet& busy) const;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges() const;

    // "a-b a-b ..." (from and to of each range), and back: false for text
    // that is not that.
    std::string toText() const;
    bool fromText(const std::string& text);

private:
    std::map<std::uint64_t, std::uint64_t> m_ranges;  // from -> to
};

}  // namespace download
