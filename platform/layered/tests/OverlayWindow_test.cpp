// The overlay on a real display: frames rendered on another thread float at
// the place they were posted for, above a window of the UI kit, while that
// window keeps the focus and gets the clicks made through the overlay.
#include "platform/layered/OverlayWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

#include "platform/layered/FramePresenter.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/ScreenRect.h"
#include "platform/win/TextCodec.h"

// Last: the X headers define names such as None and Status as macros.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

// Font and desktop-bus libraries keep process-wide caches until exit; the
// leak checker is told not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace {

using uitest::PumpUntil;
using uitest::RunProgram;

// The first line xdotool printed, as a number (0 when none).
unsigned long firstNumber(const std::string& text) {
    return text.empty() ? 0 : std::stoul(text.substr(0, text.find('\n')));
}

// Where the top-level X window is in the stacking order of the root's
// children, bottom first; -1 when it is not a child of the root.
int stackingIndex(Display* display, Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return -1;
    }
    Window* end = children + count;
    Window* found = std::find(children, end, window);
    const int index = found == end ? -1 : static_cast<int>(found - children);
    XFree(children);
    return index;
}

// A frame with a ring of opaque pixels around a see-through middle.
cairo_surface_t* ringFrame(int width, int height) {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgba(cr, 0.9, 0.2, 0.1, 1);
    cairo_set_line_width(cr, 12);
    cairo_rectangle(cr, 6, 6, width - 12, height - 12);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return frame;
}

TEST(OverlayWindow, FloatsPostedFramesOverAKitWindowThatKeepsFocusAndClicks) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!ui::GtkSurface::DisplayAvailable()) {
        GTEST_SKIP() << "no display";
    }
    ui::CWindowWnd::SetHostKind(ui::HostKind::Gtk);
    uitest::ShownWindow hall(
        LR"(<Window size="400,300">
      <VerticalLayout bkcolor="#FFFFFFFF" inset="100,100,100,100">
        <Button name="btn_go" height="60" text="Go" bkcolor="#FF3A78C2"/>
      </VerticalLayout></Window>)");
    const std::wstring title = L"overlay hall " + std::to_wstring(getpid());
    ASSERT_TRUE(hall.Create({}, title, 0, 0, 60, 50));
    hall.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return hall.painted; }));
    const unsigned long hallId =
        firstNumber(RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)}));
    ASSERT_NE(hallId, 0u) << "window not found by title";
    ASSERT_TRUE(PumpUntil([&] { return firstNumber(RunProgram({"xdotool", "getwindowfocus"})) == hallId; }));

    layered::OverlayWindow overlay("overlay " + std::to_string(getpid()));
    layered::FramePresenter presenter(
        [&overlay](cairo_surface_t* frame, int x, int y) { overlay.present(frame, x, y); });
    // The engine's side: it reads where the hall is and posts a frame there.
    const auto place = win::GetWindowScreenRect(hall.GetHWND());
    ASSERT_TRUE(place);
    const int x = place->left + 95;
    const int y = place->top + 40;
    std::thread engine([sink = presenter.sink(), x, y] {
        cairo_surface_t* frame = ringFrame(300, 200);
        sink.post(frame, x, y);
        cairo_surface_destroy(frame);
    });
    engine.join();
    ASSERT_TRUE(PumpUntil([&] { return overlay.isShown() && gtk_widget_get_mapped(overlay.widget()); }));
    GdkWindow* overlayWindow = gtk_widget_get_window(overlay.widget());
    int atX = 0;
    int atY = 0;
    EXPECT_TRUE(PumpUntil([&] {
        gdk_window_get_origin(overlayWindow, &atX, &atY);
        return atX == x && atY == y && gdk_window_get_width(overlayWindow) == 300;
    })) << atX
        << "," << atY;
    EXPECT_EQ(gdk_window_get_height(overlayWindow), 200);

    Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(overlayWindow));
    const int overlayLevel = stackingIndex(display, GDK_WINDOW_XID(overlayWindow));
    const int hallLevel = stackingIndex(display, hallId);
    if (overlayLevel >= 0 && hallLevel >= 0) {
        EXPECT_GT(overlayLevel, hallLevel) << "the overlay is above the hall";
    }
    EXPECT_TRUE(gtk_window_get_skip_taskbar_hint(GTK_WINDOW(overlay.widget())));

    // The button lies under the overlay's see-through middle and under its
    // ring's left side; the two clicks are too far apart to be a double click.
    const ui::Rect button = hall.Find(L"btn_go")->GetPos();
    const ui::Point middle = hall.ClientToScreen({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    ASSERT_GT(middle.x, x);
    ASSERT_LT(middle.x, x + 300);
    ASSERT_GT(middle.y, y);
    ASSERT_LT(middle.y, y + 200);
    const ui::Point underRing = hall.ClientToScreen({button.left + 2, button.top + 2});
    for (const ui::Point& at : {middle, underRing}) {
        RunProgram({"xdotool", "mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)});
        RunProgram({"xdotool", "click", "1"});
    }
    EXPECT_TRUE(PumpUntil([&] { return hall.Senders(L"click").size() == 2; }));
    EXPECT_EQ(hall.Senders(L"click"), (std::vector<std::wstring>{L"btn_go", L"btn_go"}));
    EXPECT_EQ(firstNumber(RunProgram({"xdotool", "getwindowfocus"})), hallId);
    EXPECT_FALSE(gtk_window_is_active(GTK_WINDOW(overlay.widget())));

    // An empty frame hides the overlay.
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200);
    presenter.sink().post(empty, x, y);
    cairo_surface_destroy(empty);
    EXPECT_TRUE(PumpUntil([&] { return !overlay.isShown(); }));
    ui::CWindowWnd::SetHostKind(ui::HostKind::Auto);
}

}  // namespace
