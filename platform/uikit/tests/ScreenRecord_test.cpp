// A window's place on the screen, as other threads read it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/ScreenRect.h"

namespace ui {
namespace {

// Remembers what the record held when each WM_MOVE arrived.
class FollowedWindow : public uitest::TestWindow {
public:
    FollowedWindow() : TestWindow(LR"(<Window size="300,200"><VerticalLayout/></Window>)") {}
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        // Each WM_MOVE stores what win::GetWindowScreenRect reports before the base handler runs.
        // The test can then check that the record was already up to date when the move message
        // arrived.
        if (uMsg == WM_MOVE) seenOnMove.push_back(win::GetWindowScreenRect(GetHWND()));
        return TestWindow::HandleMessage(uMsg, wParam, lParam);
    }
    std::vector<std::optional<win::RECT>> seenOnMove;
};

TEST(ScreenRecord, FollowsTheWindowAndIsCurrentWhenItsMoveArrives) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    FollowedWindow window;
    ASSERT_TRUE(window.Create({}, L"hall", 0, 0, 40, 30));
    const HWND hwnd = window.GetHWND();
    // The window is created at 40,30 with the layout's 300x200 size, so the record reads {40, 30,
    // 340, 230}.
    EXPECT_EQ(win::GetWindowScreenRect(hwnd), (win::RECT{40, 30, 340, 230}));

    window.MoveWindow({100, 80, 1124, 818});
    EXPECT_EQ(win::GetWindowScreenRect(hwnd), (win::RECT{100, 80, 1124, 818}));
    ASSERT_FALSE(window.seenOnMove.empty());
    // Creating the window and moving it may each send a WM_MOVE, so only the last one recorded is
    // checked.
    EXPECT_EQ(window.seenOnMove.back(), (win::RECT{100, 80, 1124, 818}));

    window.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    const Rect area = OffscreenSurface::WorkArea();
    EXPECT_EQ(win::GetWindowScreenRect(hwnd), (win::RECT{area.left, area.top, area.right, area.bottom}));

    window.SendMessage(WM_CLOSE);
    // Once the window is closed, its handle has no record left, and the lookup gives nullopt.
    EXPECT_EQ(win::GetWindowScreenRect(hwnd), std::nullopt);
    // Puts the host kind back to Auto after setting it to Offscreen at the start.
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
