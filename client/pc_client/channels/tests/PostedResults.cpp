/*
 * Records the channel messages posted to a test window and hands them back in arrival order.
 * drain() queues a private marker behind everything posted so far, then runs the loop until that
 * marker quits it.
 */
#include "PostedResults.h"

#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
constexpr win::UINT kDrained = win::WM_APP + 1;
}

PostedResults::PostedResults(Describer describe) : m_describe(std::move(describe)) {
    m_window = win::CreateWindow([this](win::Message& m) -> win::LRESULT {
        if (m.message == kDrained) {
            win::PostQuitMessage(0);
            return 0;
        }
        // Only the WM_USER to WM_APP range is kept, so the marker and system messages never show
        // up as results.
        if (m.message >= win::WM_USER && m.message < win::WM_APP)
            m_results.push_back({m.message, m.wParam, m.lParam, m.payload.empty() ? "" : m_describe(m.payload)});
        return 0;
    });
}

PostedResults::~PostedResults() { win::DestroyWindow(m_window); }

std::vector<PostedResult> PostedResults::drain() {
    win::PostMessage(m_window, kDrained);
    // The marker was queued last, so the loop returns only after every earlier message has been
    // recorded.
    EXPECT_EQ(win::RunMessageLoop(), 0);
    return std::exchange(m_results, {});
}
