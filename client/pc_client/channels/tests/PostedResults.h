// A window that records what the channels post to it, for tests that feed a
// channel without a socket: feed, then drain() to run the message loop until
// everything posted so far has arrived.
#pragma once

#include "platform/win/Payload.h"
#include "platform/win/WindowTypes.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct PostedResult {
    win::UINT message = 0;
    win::WPARAM wParam = 0;
    win::LPARAM lParam = 0;
    std::string payload;  // as the describer wrote it; empty when none came

    bool operator==(const PostedResult&) const = default;
};

inline void PrintTo(const PostedResult& r, std::ostream* os) {
    *os << "{" << r.message << ", w " << static_cast<long long>(r.wParam) << ", l " << r.lParam << ", \"" << r.payload
        << "\"}";
}

class PostedResults {
public:
    // Writes a payload down (and takes it, so that the test sees it freed).
    using Describer = std::function<std::string(win::Payload&)>;

    explicit PostedResults(Describer describe);
    ~PostedResults();
    PostedResults(const PostedResults&) = delete;
    PostedResults& operator=(const PostedResults&) = delete;

    win::HWND window() const { return m_window; }
    std::vector<PostedResult> drain();

private:
    Describer m_describe;
    win::HWND m_window;
    std::vector<PostedResult> m_results;
};
