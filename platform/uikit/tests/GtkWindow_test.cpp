// A real window on the display, clicked through the X server.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/TextCodec.h"

// Font and desktop-bus libraries keep process-wide caches until exit; the
// leak checker is told not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace ui {
namespace {

using uitest::PumpUntil;
using uitest::RunProgram;
using uitest::ShownWindow;

// Opens a real GTK window and waits for its first paint. It finds the window on the X server by
// title, moves the pointer to the centre of btn_go and clicks, then expects one "click"
// notification naming btn_go.
TEST(GtkWindow, ButtonClickedThroughTheXServerNotifiesTheWindow) {
    // No accessibility bridge: the test needs no screen reader.
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    // Every window created after this goes through the GTK host; the test sets it back to Auto at
    // its end so later tests choose their own host.
    CWindowWnd::SetHostKind(HostKind::Gtk);
    ShownWindow window(
        LR"(<Window size="300,200">
      <VerticalLayout bkcolor="#FFFFFFFF" inset="20,20,20,20">
        <Label height="40" text="冒烟测试"/>
        <HorizontalLayout height="40"><Control/><Button name="btn_go" width="120" text="Go" bkcolor="#FF3A78C2"/></HorizontalLayout>
      </VerticalLayout></Window>)");
    // The process id keeps this title apart from windows of other test processes, so the search by
    // name below meets this window.
    std::wstring title = L"uikit smoke " + std::to_wstring(getpid());
    ASSERT_TRUE(window.Create({}, title, 0, 0, 40, 40));
    window.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return window.painted; }));
    EXPECT_EQ(window.Senders(L"windowinit").size(), 1u);

    // --sync makes xdotool wait until a visible window with that name exists; it prints one id per
    // line, and only the first line is kept.
    std::string id = RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)});
    ASSERT_FALSE(id.empty()) << "window not found by title";
    id = id.substr(0, id.find('\n'));
    const Rect& button = window.Find(L"btn_go")->GetPos();
    // The button's centre in client coordinates: with left 160 and right 280, the centre x is 220.
    int x = (button.left + button.right) / 2;
    int y = (button.top + button.bottom) / 2;
    // With --window, xdotool takes the position relative to that window, so the client coordinates
    // are passed unchanged; --sync waits until the pointer is there.
    RunProgram({"xdotool", "mousemove", "--sync", "--window", id, std::to_string(x), std::to_string(y)});
    RunProgram({"xdotool", "click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return !window.Senders(L"click").empty(); }));
    EXPECT_EQ(window.Senders(L"click"), std::vector<std::wstring>{L"btn_go"});
    CWindowWnd::SetHostKind(HostKind::Auto);
}

// Without a window manager (bare Xvfb) the window maximises itself to the
// work area and comes back to its size on a second double click.
TEST(GtkWindow, ADoubleClickOnTheCaptionMaximisesAndRestores) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    ShownWindow window(
        LR"(<Window size="300,200" caption="0,0,0,40">
      <VerticalLayout bkcolor="#FFFFFFFF"><Label name="title" height="40" text="标题"/><Control/></VerticalLayout></Window>)");
    std::wstring title = L"uikit caption " + std::to_wstring(getpid());
    ASSERT_TRUE(window.Create({}, title, WS_OVERLAPPEDWINDOW, 0, 40, 40));
    window.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return window.painted; }));
    std::string id = RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)});
    ASSERT_FALSE(id.empty()) << "window not found by title";
    id = id.substr(0, id.find('\n'));
    auto doubleClickCaption = [&] {
        // (100, 20) lies inside the 40-pixel caption band set by caption="0,0,0,40". This
        // mousemove has no --window, so the point is first turned into screen coordinates.
        const Point at = window.ClientToScreen({100, 20});
        RunProgram({"xdotool", "mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)});
        RunProgram({"xdotool", "click", "--repeat", "2", "--delay", "60", "1"});
    };
    // Done once the display has drawn the window at its new size.
    auto drawnAtWidth = [&](int width) {
        // Both conditions must hold, so the wait ends only after a paint at the new width, not
        // merely when the size has changed.
        return PumpUntil([&] { return window.painted && window.GetClientRect().GetWidth() == width; });
    };
    const Rect workArea = window.GetSurface()->GetWorkArea();
    // Cleared before each double click so that drawnAtWidth waits for a paint that comes after it.
    window.painted = false;
    doubleClickCaption();
    EXPECT_TRUE(drawnAtWidth(workArea.GetWidth()));
    EXPECT_TRUE(window.IsZoomed());
    EXPECT_EQ(window.GetWindowRect(), workArea);
    // Clicks soon after a double click would count as a triple click.
    gint doubleClickTime = 400;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickTime, nullptr);
    // The wait is twice the double-click time plus 100 ms: with the 400 ms setting this is 1000
    // ms.
    const gint64 apart = g_get_monotonic_time() + 2 * (doubleClickTime + 100) * G_TIME_SPAN_MILLISECOND;
    // The loop is pumped while waiting so events keep flowing; its result is not checked because
    // the condition is time alone.
    PumpUntil([&] { return g_get_monotonic_time() > apart; });
    window.painted = false;
    doubleClickCaption();
    EXPECT_TRUE(drawnAtWidth(300));
    EXPECT_FALSE(window.IsZoomed());
    EXPECT_EQ(window.GetWindowRect(), (Rect{40, 40, 340, 240}));
    CWindowWnd::SetHostKind(HostKind::Auto);
}

// Records the areas the display asked to have painted.
class AreaRecorder : public uitest::ShownWindow {
public:
    using ShownWindow::ShownWindow;
    // Every area the window is asked to paint is kept before the normal painting runs.
    void PaintClient(cairo_t* cr, const Rect& rc) override {
        areas.push_back(rc);
        ShownWindow::PaintClient(cr, rc);
    }
    std::vector<Rect> areas;
};

TEST(GtkWindow, TwoDistantChangesRepaintOnlyTheirOwnAreas) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    AreaRecorder window(
        LR"(<Window size="400,400">
      <VerticalLayout bkcolor="#FFFFFFFF">
        <HorizontalLayout height="40"><Label name="top_left" width="40" text="a"/><Control/></HorizontalLayout>
        <Control/>
        <HorizontalLayout height="40"><Control/><Label name="bottom_right" width="40" text="b"/></HorizontalLayout>
      </VerticalLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"uikit areas " + std::to_wstring(getpid()), 0, 0, 40, 40));
    window.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return window.painted; }));
    // One more pump lets any pending paints of the first frame finish, so the cleared list holds
    // none of them.
    uitest::Pump();
    window.areas.clear();

    window.Find(L"top_left")->SetText(L"c");
    window.Find(L"bottom_right")->SetText(L"d");
    // The two labels sit in opposite corners of the 400x400 window: one at the left of the top
    // row, one at the right end of the bottom row.
    ASSERT_TRUE(PumpUntil([&] { return window.areas.size() >= 2; }));
    uitest::Pump();
    // (200, 200) is the middle of the window and lies in neither label. One area joining both
    // corners would reach it, so finding it in any area means the two changes were painted
    // together.
    for (const Rect& area : window.areas)
        EXPECT_FALSE(area.Contains({200, 200}))
            << "painted " << area.left << "," << area.top << " to " << area.right << "," << area.bottom;
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
