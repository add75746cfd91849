// Kinetta on a real display: it fetches the demo's applause effect from the
// local web service and plays it centred over the window of the program
// that started it (the middle of the screen when that shows none); the room
// window shows through where the effect's mask is clear and keeps the focus
// and the clicks made through it; then the program ends by itself. An effect
// declaring frames too large is refused with a line on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EffectVideo.h"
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

struct Point {
    int x, y;
};

// A room window off the screen's middle, which holds the screen's middle
// all the same, and the web service that serves the demo's effect.
class KinettaOverRoom : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("NO_AT_BRIDGE", "1", 1);
        if (!ui::GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
        ui::CWindowWnd::SetHostKind(ui::HostKind::Gtk);
        GdkDisplay* gdkDisplay = gdk_display_get_default();
        display_ = GDK_DISPLAY_XDISPLAY(gdkDisplay);
        GdkRectangle screen{};
        gdk_monitor_get_geometry(gdk_display_get_monitor(gdkDisplay, 0), &screen);
        screenMiddle_ = {screen.width / 2, screen.height / 2};
        const Point corner{screenMiddle_.x - 740, screenMiddle_.y - 420};
        roomMiddle_ = {corner.x + 450, corner.y + 350};

        title_ = L"kinetta room " + std::to_wstring(getpid());
        ASSERT_TRUE(room_.Create({}, title_, 0, 0, corner.x, corner.y));
        room_.ShowWindow();
        ASSERT_TRUE(PumpUntil([&] { return room_.painted; }));
        roomId_ = firstNumber(
            RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title_)}));
        ASSERT_NE(roomId_, 0u);
        ASSERT_TRUE(PumpUntil([&] { return firstNumber(RunProgram({"xdotool", "getwindowfocus"})) == roomId_; }));
        ASSERT_TRUE(PumpUntil([&] {
            return ScreenPixel(display_, screenMiddle_.x, screenMiddle_.y) == kRoomColour &&
                   ScreenPixel(display_, roomMiddle_.x, roomMiddle_.y) == kRoomColour;
        }));
        webservice::WebServiceOptions options;
        options.dataFile = CORVINA_WEB_DEMO_FILE;
        web_ = std::make_unique<webservice::WebService>(options);
        web_->start();
    }
    void TearDown() override {
        if (web_) web_->stop();
        ui::CWindowWnd::SetHostKind(ui::HostKind::Auto);
    }

    std::string effectUrl() const { return web_->url() + "down/prop_2.mp4"; }

    // Starts `argv` (Kinetta, directly or through a program of its own) and
    // checks that the effect plays centred at `middle` while `elsewhere` keeps
    // showing the room, that the room keeps the focus and a click made
    // through the effect, and that Kinetta ends by itself with nothing left.
    void ExpectPlaysCentredAt(std::vector<std::string> argv, Point middle, Point elsewhere) {
        std::vector<char*> args;
        for (std::string& arg : argv) args.push_back(arg.data());
        args.push_back(nullptr);
        GPid child = 0;
        ASSERT_TRUE(
            g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child, nullptr));

        // The effect is 400 pixels square: its corner is clear, its middle shows the hands.
        const Point corner{middle.x - 195, middle.y - 195};
        int status = -1;
        bool sawHands = false, clicked = false, ended = false;
        unsigned long cornerWhileShown = kRoomColour, elsewhereWhileShown = kRoomColour;
        EXPECT_TRUE(PumpUntil([&] {
            if (!sawHands && Yellow(ScreenPixel(display_, middle.x, middle.y))) {
                sawHands = true;
                cornerWhileShown = ScreenPixel(display_, corner.x, corner.y);
                elsewhereWhileShown = ScreenPixel(display_, elsewhere.x, elsewhere.y);
                // From a corner, so that the move to the middle is a move (--sync waits for one).
                RunProgram({"xdotool", "mousemove", "0", "0"});
                RunProgram({"xdotool", "mousemove", "--sync", std::to_string(middle.x), std::to_string(middle.y)});
                RunProgram({"xdotool", "click", "1"});
                clicked = true;
            }
            ended = ended || waitpid(child, &status, WNOHANG) == child;
            return ended;
        })) << "Kinetta did not end by itself";
        g_spawn_close_pid(child);

        EXPECT_TRUE(sawHands) << "the effect's colour never showed where its mask is opaque, at " << middle.x << ","
                              << middle.y;
        EXPECT_EQ(cornerWhileShown, kRoomColour) << "the room shows through where the mask is clear";
        EXPECT_EQ(elsewhereWhileShown, kRoomColour) << "the effect plays at one place only";
        ASSERT_TRUE(clicked);
        EXPECT_TRUE(PumpUntil([&] { return room_.Senders(L"click").size() == 1; }))
            << "the click went through to the room";
        EXPECT_EQ(firstNumber(RunProgram({"xdotool", "getwindowfocus"})), roomId_);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(display_, middle.x, middle.y) == kRoomColour; }))
            << "nothing of the effect stays";
    }

    uitest::ShownWindow room_{
        LR"(<Window size="900,700"><VerticalLayout>
    <Button name="btn_room" bkcolor="#FF3A78C2"/></VerticalLayout></Window>)"};
    std::wstring title_;
    unsigned long roomId_ = 0;
    Display* display_ = nullptr;
    Point screenMiddle_{}, roomMiddle_{};
    std::unique_ptr<webservice::WebService> web_;
};

// This test program started it, and shows the room window.
TEST_F(KinettaOverRoom, PlaysTheDemoEffectOverItsStartersWindowAndEnds) {
    ExpectPlaysCentredAt({KINETTA_PROGRAM, effectUrl()}, roomMiddle_, screenMiddle_);
}

// A shell started it, which shows no window.
TEST_F(KinettaOverRoom, PlaysInTheScreensMiddleWhenItsStarterShowsNoWindow) {
    ExpectPlaysCentredAt({"/bin/sh", "-c", "\"$0\" \"$1\"; exit $?", KINETTA_PROGRAM, effectUrl()}, screenMiddle_,
                         roomMiddle_);
}

TEST(Kinetta, RefusesAnEffectDeclaringFramesTooLarge) {
    if (!ui::GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    std::string folder = (std::filesystem::temp_directory_path() / "kinetta_large.XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // Its stream is 8000 pixels wide: the colour and the mask each 4000.
    std::vector<cairo_surface_t*> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4000, 16));
    const std::string written = kinetta::WriteEffect(folder + "/large.mp4", pictures, 25);
    for (cairo_surface_t* picture : pictures) cairo_surface_destroy(picture);
    ASSERT_EQ(written, "");

    webservice::WebServiceOptions options;
    options.dataText = R"({"replies": {}, "files": {"/down/": ")" + folder + R"("}})";
    webservice::WebService web(options);
    web.start();
    std::string program = KINETTA_PROGRAM, url = web.url() + "down/large.mp4";
    char* argv[] = {program.data(), url.data(), nullptr};
    gchar* errors = nullptr;
    gint wait = -1;
    ASSERT_TRUE(g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr, nullptr, &errors,
                             &wait, nullptr));
    const std::string said = errors ? errors : "";
    g_free(errors);
    web.stop();
    std::filesystem::remove_all(folder);

    ASSERT_TRUE(WIFEXITED(wait));
    EXPECT_EQ(WEXITSTATUS(wait), 1);
    EXPECT_NE(
        said.find("Kinetta: cannot play " + url + ": its frames are 8000x16 pixels, more than an effect may have"),
        std::string::npos)
        << said;
}

}  // namespace
