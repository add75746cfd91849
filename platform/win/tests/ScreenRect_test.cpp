/*
 * Tests the screen rectangle kept for each window. It is empty until one is set, follows each
 * later set, and is gone once the window is destroyed, after which sets fail. A second test sets
 * it repeatedly while reader threads check that each read is one whole recorded rectangle.
 */
#include "platform/win/ScreenRect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win/Window.h"

namespace win {
namespace {

// The procedure answers 0 to every message, so only the rectangle record is exercised.
HWND MakeWindow() {
    return CreateWindow([](Message&) -> LRESULT { return 0; });
}

TEST(ScreenRect, LivesAndDiesWithTheWindow) {
    const HWND window = MakeWindow();
    EXPECT_EQ(GetWindowScreenRect(window), std::nullopt) << "never placed";

    const RECT placed{100, 50, 1124, 788};
    EXPECT_TRUE(SetWindowScreenRect(window, placed));
    EXPECT_EQ(GetWindowScreenRect(window), placed);
    // Width and height come from the edges: 1124 - 100 = 1024 and 788 - 50 = 738.
    EXPECT_EQ(placed.width(), 1024);
    EXPECT_EQ(placed.height(), 738);

    const RECT moved{-20, 10, 1004, 748};
    EXPECT_TRUE(SetWindowScreenRect(window, moved));
    EXPECT_EQ(GetWindowScreenRect(window), moved);

    DestroyWindow(window);
    EXPECT_EQ(GetWindowScreenRect(window), std::nullopt);
    EXPECT_FALSE(SetWindowScreenRect(window, placed));
    EXPECT_EQ(GetWindowScreenRect(window), std::nullopt);
    // A null handle behaves like a destroyed one: the set fails and the get gives nothing.
    EXPECT_FALSE(SetWindowScreenRect(HWND(), placed));
    EXPECT_EQ(GetWindowScreenRect(HWND()), std::nullopt);
}

// A reader on another thread sees only whole rectangles that were recorded,
// never a mix of two.
TEST(ScreenRect, OtherThreadsReadWholeRectanglesWhileTheWindowMoves) {
    const HWND window = MakeWindow();
    SetWindowScreenRect(window, {0, 0, 1000, 700});
    std::atomic<bool> done = false;
    std::atomic<int> torn = 0;
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!done) {
                const auto rc = GetWindowScreenRect(window);
                // Every set keeps left equal to top and the size at 1000 by 700, so an empty read
                // or one that breaks either rule counts as torn.
                if (!rc || rc->width() != 1000 || rc->height() != 700 || rc->left != rc->top) ++torn;
            }
        });
    }
    for (int i = 0; i < 20000; ++i) SetWindowScreenRect(window, {i, i, i + 1000, i + 700});
    done = true;
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(torn, 0);
    // The last set uses i = 19999, so right is 19999 + 1000 and bottom is 19999 + 700.
    EXPECT_EQ(GetWindowScreenRect(window), (RECT{19999, 19999, 20999, 20699}));
    DestroyWindow(window);
}

}  // namespace
}  // namespace win
