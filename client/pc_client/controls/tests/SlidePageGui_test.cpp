// A slide page of a real window dragged through the X server settles on the
// next page.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/SlidePage.h"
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

TEST(SlidePageGui, ADraggedPageSettlesOnTheNextPage) {
    // This disables GTK's accessibility bridge for the process.
    setenv("NO_AT_BRIDGE", "1", 1);
    // Without an X display the test is skipped rather than failed.
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    ClientElements::registerAll();
    ShownWindow window(
        LR"(<Window size="300,120"><HorSlidePage name="slide" speed="30">
        <SlidePageItem name="page_first" width="300" bkcolor="#FF3A78C2"/>
        <SlidePageItem name="page_second" width="300" bkcolor="#FFC2783A"/>
      </HorSlidePage></Window>)");
    // The process id in the title lets `xdotool` find this window and no other test's.
    const std::wstring title = L"slide smoke " + std::to_wstring(getpid());
    ASSERT_TRUE(window.Create({}, title, 0, 0, 40, 40));
    window.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return window.painted; }));

    // `--sync` waits until a visible window with this title exists. The output may hold several
    // ids, one per line, so only the first is kept.
    std::string id = RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)});
    ASSERT_FALSE(id.empty()) << "window not found by title";
    id = id.substr(0, id.find('\n'));
    CControlUI* first = window.Find(L"page_first");
    ASSERT_NE(first, nullptr);
    // The pointer stays at the first page's vertical middle for the whole drag.
    const int y = (first->GetPos().top + first->GetPos().bottom) / 2;
    RunProgram({"xdotool", "mousemove", "--sync", "--window", id, "250", std::to_string(y)});
    uitest::Pump();
    RunProgram({"xdotool", "mousedown", "1"});
    // The drag goes leftward from x 250 to 60 in steps. Between moves, one main-loop iteration
    // lets the window handle each motion event.
    for (int x : {220, 180, 140, 100, 60}) {
        RunProgram({"xdotool", "mousemove", "--sync", "--window", id, std::to_string(x), std::to_string(y)});
        g_main_context_iteration(nullptr, FALSE);
    }
    RunProgram({"xdotool", "mouseup", "1"});
    // The strip reports `selectchanged` only when it settles, so the test waits for that report
    // before checking the page.
    EXPECT_TRUE(PumpUntil([&] { return !window.Senders(L"selectchanged").empty(); }));
    EXPECT_EQ(window.Senders(L"selectchanged"), std::vector<std::wstring>{L"slide"});
    EXPECT_EQ(static_cast<CHorSlidePageUI*>(window.Find(L"slide"))->getCurSel(), 1);
    EXPECT_EQ(window.Find(L"page_second")->GetPos().left, 0);
    window.Close();
    uitest::Pump();
    // The host kind is put back to Auto so that later tests in the process do not inherit Gtk.
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
