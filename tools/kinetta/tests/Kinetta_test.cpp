// Kinetta on a real display: it fetches the demo's applause effect from the
// local web service and plays it over a room window, which shows through
// where the effect's mask is clear and keeps the focus and the clicks made
// through it; then the program ends by itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "WebService.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/TextCodec.h"

// Last: the X headers define names such as None and Status as macros.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace {

using uitest::PumpUntil;
using uitest::RunProgram;

constexpr unsigned long kRoomColour = 0x3A78C2;

unsigned long firstNumber(const std::string& text) {
    return text.empty() ? 0 : std::stoul(text.substr(0, text.find('\n')));
}

// The screen's colour at (x, y), 0xRRGGBB.
unsigned long ScreenPixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// The clapping hands are yellow.
bool Yellow(unsigned long pixel) {
    const int r = static_cast<int>(pixel >> 16), g = static_cast<int>((pixel >> 8) & 0xFF),
              b = static_cast<int>(pixel & 0xFF);
    return r > 200 && g > 140 && b < 120;
}

TEST(Kinetta, PlaysTheDemoEffectOverTheRoomAndEnds) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!ui::GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    ui::CWindowWnd::SetHostKind(ui::HostKind::Gtk);
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    GdkRectangle screen{};
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdkDisplay, 0), &screen);
    const int middleX = screen.width / 2, middleY = screen.height / 2;

    uitest::ShownWindow room(
        LR"(<Window size="900,700"><VerticalLayout>
        <Button name="btn_room" bkcolor="#FF3A78C2"/></VerticalLayout></Window>)");
    const std::wstring title = L"kinetta room " + std::to_wstring(getpid());
    ASSERT_TRUE(room.Create({}, title, 0, 0, middleX - 450, middleY - 350));
    room.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return room.painted; }));
    const unsigned long roomId =
        firstNumber(RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)}));
    ASSERT_NE(roomId, 0u);
    ASSERT_TRUE(PumpUntil([&] { return firstNumber(RunProgram({"xdotool", "getwindowfocus"})) == roomId; }));
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(display, middleX, middleY) == kRoomColour; }));

    webservice::WebServiceOptions options;
    options.dataFile = CORVINA_WEB_DEMO_FILE;
    webservice::WebService web(options);
    web.start();
    const std::string url = web.url() + "down/prop_2.mp4";
    std::string program = KINETTA_PROGRAM;
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    GPid child = 0;
    ASSERT_TRUE(g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child, nullptr));

    // The effect is 400 pixels square in the middle of the screen: its
    // corner is clear, its middle shows the hands.
    const int cornerX = middleX - 195, cornerY = middleY - 195;
    int status = -1;
    bool sawHands = false, clicked = false, ended = false;
    unsigned long cornerWhileShown = kRoomColour;
    EXPECT_TRUE(PumpUntil([&] {
        if (!sawHands && Yellow(ScreenPixel(display, middleX, middleY))) {
            sawHands = true;
            cornerWhileShown = ScreenPixel(display, cornerX, cornerY);
            // From a corner, so that the move to the middle is a move (--sync waits for one).
            RunProgram({"xdotool", "mousemove", "0", "0"});
            RunProgram({"xdotool", "mousemove", "--sync", std::to_string(middleX), std::to_string(middleY)});
            RunProgram({"xdotool", "click", "1"});
            clicked = true;
        }
        ended = ended || waitpid(child, &status, WNOHANG) == child;
        return ended;
    })) << "Kinetta did not end by itself";
    g_spawn_close_pid(child);
    web.stop();

    EXPECT_TRUE(sawHands) << "the effect's colour never showed where its mask is opaque";
    EXPECT_EQ(cornerWhileShown, kRoomColour) << "the room shows through where the mask is clear";
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(PumpUntil([&] { return room.Senders(L"click").size() == 1; })) << "the click went through to the room";
    EXPECT_EQ(firstNumber(RunProgram({"xdotool", "getwindowfocus"})), roomId);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(display, middleX, middleY) == kRoomColour; }))
        << "nothing of the effect stays";
    ui::CWindowWnd::SetHostKind(ui::HostKind::Auto);
}

}  // namespace
