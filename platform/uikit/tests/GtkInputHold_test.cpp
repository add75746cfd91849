// A click through the X server while the window's thread waits aside is
// held back and reaches the window once the wait has ended. The wait starts
// from a click's own handling, as a request a button makes does.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/uikit/GtkInputHold.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/TextCodec.h"
#include "platform/win/WaitAside.h"

namespace ui {
namespace {

using uitest::PumpUntil;
using uitest::RunProgram;

// The first click waits aside while its work clicks again.
class WaitingWindow : public uitest::ShownWindow {
public:
    using ShownWindow::ShownWindow;
    void Notify(TNotifyUI& msg) override {
        ShownWindow::Notify(msg);
        if (msg.sType != L"click" || waited) return;
        waited = true;
        win::RunAside([this] {
            RunProgram({"xdotool", "click", "1"});
            for (int turn = 0; turn < 20000 && HeldInputCount() < 2; ++turn)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            heldOnTheWorker = HeldInputCount();
        });
        clicksAtTheEnd = Senders(L"click").size();
    }

    bool waited = false;
    int heldOnTheWorker = 0;
    size_t clicksAtTheEnd = 0;
};

TEST(GtkInputHold, AClickDuringAWaitAsideArrivesAfterIt) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    WaitingWindow window(
        LR"(<Window size="200,100"><VerticalLayout inset="20,20,20,20">
        <Button name="btn_go" height="40" text="Go" bkcolor="#FF3A78C2"/></VerticalLayout></Window>)");
    const std::wstring title = L"input hold " + std::to_wstring(getpid());
    ASSERT_TRUE(window.Create({}, title, 0, 0, 40, 40));
    window.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return window.painted; }));
    std::string id = RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)});
    ASSERT_FALSE(id.empty()) << "window not found by title";
    id = id.substr(0, id.find('\n'));
    const Rect& button = window.Find(L"btn_go")->GetPos();
    RunProgram({"xdotool", "mousemove", "--sync", "--window", id, std::to_string((button.left + button.right) / 2),
                std::to_string((button.top + button.bottom) / 2)});
    RunProgram({"xdotool", "click", "1"});

    ASSERT_TRUE(PumpUntil([&] { return window.Senders(L"click").size() == 2; }));
    EXPECT_GE(window.heldOnTheWorker, 2);
    EXPECT_EQ(window.clicksAtTheEnd, 1u) << "the second click came during the wait";
    EXPECT_EQ(HeldInputCount(), 0);
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
