// A child window on the display: drawn over its parent, clicked through the
// X server, and moved by a caption drag inside the parent only.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

using uitest::PumpUntil;
using uitest::RunProgram;
using uitest::ScreenColour;
using uitest::ShownWindow;

TEST(GtkChildWindow, ClicksReachTheChildAndItsCaptionDragStaysInsideTheParent) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    ShownWindow parent(LR"(<Window size="400,300"><VerticalLayout bkcolor="#FFFFFFFF"/></Window>)");
    std::wstring title = L"uikit child " + std::to_wstring(getpid());
    ASSERT_TRUE(parent.Create({}, title, 0, 0, 60, 60, 400, 300));
    parent.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return parent.painted; }));

    ShownWindow child(
        LR"(<Window size="120,80" caption="0,0,0,20"><VerticalLayout bkcolor="#FF3A78C2">
        <Control height="20"/><Button name="btn_child" text="child"/></VerticalLayout></Window>)");
    ASSERT_TRUE(child.Create(parent, L"", WS_CHILD | WS_VISIBLE, 0, 50, 40, 120, 80));
    ASSERT_TRUE(PumpUntil([&] { return child.painted; }));
    EXPECT_EQ(child.ClientToScreen({0, 0}), parent.ClientToScreen({50, 40}));

    const Point button = parent.ClientToScreen({110, 90});
    RunProgram({"xdotool", "mousemove", "--sync", std::to_string(button.x), std::to_string(button.y)});
    RunProgram({"xdotool", "click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return !child.Senders(L"click").empty(); }));
    EXPECT_TRUE(parent.Senders(L"click").empty());

    // Dragged by its caption far to the right and down: it stops at the
    // parent's edges.
    const Point caption = parent.ClientToScreen({60, 45});
    RunProgram({"xdotool", "mousemove", "--sync", std::to_string(caption.x), std::to_string(caption.y)});
    RunProgram({"xdotool", "mousedown", "1"});
    for (int step = 1; step <= 10; ++step) {
        RunProgram({"xdotool", "mousemove", "--sync", std::to_string(caption.x + step * 60),
                    std::to_string(caption.y + step * 40)});
        const gint64 until = g_get_monotonic_time() + 20000;
        while (g_get_monotonic_time() < until) {
            if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
        }
    }
    RunProgram({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(PumpUntil([&] {
        return child.GetWindowRect() == Rect{280, 220, 400, 300};
    })) << child.GetWindowRect().left
        << "," << child.GetWindowRect().top;
    CWindowWnd::SetHostKind(HostKind::Auto);
}

// A pane hidden at half its width and given its full width while hidden
// (a room's first video pane once the room is left and the next entered)
// draws all of it when shown again.
TEST(GtkChildWindow, AChildWidenedWhileHiddenShowsItsWholeWidth) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    ShownWindow parent(LR"(<Window size="400,300"><VerticalLayout bkcolor="#FFFFFFFF"/></Window>)");
    ASSERT_TRUE(parent.Create({}, L"uikit widened child " + std::to_wstring(getpid()), 0, 0, 60, 60, 400, 300));
    parent.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return parent.painted; }));
    ShownWindow child(LR"(<Window size="240,100"><VerticalLayout bkcolor="#FF0000FF"/></Window>)");
    ASSERT_TRUE(child.Create(parent, L"", WS_CHILD | WS_VISIBLE, 0, 20, 20, 120, 100));
    ASSERT_TRUE(PumpUntil([&] { return child.painted; }));

    child.ShowWindow(false, false);
    uitest::Pump();
    child.MoveWindow({20, 20, 260, 120});
    child.painted = false;
    child.ShowWindow(true, false);
    ASSERT_TRUE(PumpUntil([&] { return child.painted; }));
    const Point right = parent.ClientToScreen({240, 70});
    EXPECT_TRUE(PumpUntil([&] { return ScreenColour(right.x, right.y) == 0x0000FFu; }))
        << std::hex << ScreenColour(right.x, right.y);
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
