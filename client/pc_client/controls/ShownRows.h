// How many rows of a list from the services a window shows. A reply may
// list 100,000 entries; a window builds its first kMaxRows rows (a window
// of several lists, that many in all) and says below a list how many it
// left out, so that no list keeps the UI thread or the memory for long.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace ui {
class CControlUI;
}

namespace shownrows {

inline constexpr std::size_t kMaxRows = 500;

// The first kMaxRows of `entries`.
template <class Container>
Container first(Container entries) {
    if (entries.size() > kMaxRows) entries.erase(std::next(entries.begin(), kMaxRows), entries.end());
    return entries;
}

// How many entries of `total` are left out.
inline std::size_t leftOut(std::size_t total) { return total > kMaxRows ? total - kMaxRows : 0; }

// The rows that the lists of one window share: each takes what it needs of
// what is left.
class Budget {
public:
    std::size_t take(std::size_t wanted) {
        const std::size_t granted = std::min(wanted, m_left);
        m_left -= granted;
        return granted;
    }

private:
    std::size_t m_left = kMaxRows;
};

// What the line under a list says of `count` entries left out:
// "另有 N 条未显示".
std::wstring leftOutText(std::size_t count);
// Layout text of that line (a label named "label_rows_left_out"); empty
// when nothing was left out.
std::wstring leftOutNotice(std::size_t count);
// That line as a list row of `height`, for lists built of row controls;
// nullptr when nothing was left out.
ui::CControlUI* leftOutRow(std::size_t count, int height);

}  // namespace shownrows
