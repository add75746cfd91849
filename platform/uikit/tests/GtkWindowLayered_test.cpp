// A layered window on the display: it shows the pixels it was given, the
// pointer passes through where they are transparent (without a compositor,
// the window is cut to its drawn pixels), a window keyed on a colour shows
// what lies below it where it paints that colour, and the pointer's screen
// position comes from the display.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/LayeredUpdate.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/CursorPos.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

using uitest::PumpUntil;
using uitest::RunProgram;
using uitest::ScreenColour;

// An image whose left half is opaque blue and whose right half is empty.
cairo_surface_t* HalfDrawn(int width, int height) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, width / 2, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    return image;
}

TEST(GtkWindowLayered, ThePointerPassesWhereNothingIsDrawnAndItsPositionIsTheDisplays) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    uitest::ShownWindow below(L"<Window size=\"400,300\"><Button name=\"btn_below\" bkcolor=\"#FFFFFFFF\"/></Window>");
    ASSERT_TRUE(below.Create({}, L"below " + std::to_wstring(getpid()), 0, 0, 100, 100, 400, 300));
    below.ShowWindow(true, true);
    ASSERT_TRUE(PumpUntil([&] { return below.painted; }));

    uitest::TestWindow layered(L"<Window size=\"200,60\"><Button name=\"btn_layered\"/></Window>");
    ASSERT_TRUE(layered.Create(below, L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_LAYERED, 0, 0, 200, 60));
    cairo_surface_t* image = HalfDrawn(200, 60);
    ASSERT_TRUE(UpdateLayeredWindow(layered, {200, 200}, {200, 60}, image, {0, 0}, BLENDFUNCTION{}, ULW_ALPHA));
    cairo_surface_destroy(image);
    layered.ShowWindow(true, false);
    ASSERT_TRUE(PumpUntil([&] { return layered.IsWindowVisible(); }));
    g_usleep(200 * 1000);
    uitest::Pump();

    RunProgram({"xdotool", "mousemove", "--sync", "350", "230"});
    win::POINT pt;
    ASSERT_TRUE(PumpUntil([&] { return win::GetCursorPos(&pt) && pt == win::POINT{350, 230}; }));
    RunProgram({"xdotool", "click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return !below.Senders(L"click").empty(); })) << "through the empty half";
    EXPECT_TRUE(layered.Senders(L"click").empty());

    RunProgram({"xdotool", "mousemove", "--sync", "250", "230"});
    RunProgram({"xdotool", "click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return !layered.Senders(L"click").empty(); })) << "on the drawn half";
    EXPECT_EQ(below.Senders(L"click").size(), 1u);
    CWindowWnd::SetHostKind(HostKind::Auto);
}

TEST(GtkWindowLayered, WhereAKeyedWindowPaintsItsKeyColourTheWindowBelowShows) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    uitest::ShownWindow below(L"<Window size=\"400,300\"><Control bkcolor=\"#FF0000FF\"/></Window>");
    ASSERT_TRUE(below.Create({}, L"keyed below " + std::to_wstring(getpid()), 0, 0, 100, 100, 400, 300));
    below.ShowWindow(true, true);
    ASSERT_TRUE(PumpUntil([&] { return below.painted; }));

    // White is the key: only the black left half is the window's, once it
    // shows; it comes after the window showed all of its key colour.
    uitest::ShownWindow keyed(
        L"<Window size=\"200,60\"><HorizontalLayout bkcolor=\"#FFFFFFFF\">"
        L"<Control name=\"drawn\" width=\"100\" bkcolor=\"#FF000000\" visible=\"false\"/>"
        L"</HorizontalLayout></Window>");
    ASSERT_TRUE(keyed.Create(below, L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_LAYERED, 200, 200, 200, 60));
    ASSERT_TRUE(SetLayeredWindowAttributes(keyed, 0xFFFFFF, 0, LWA_COLORKEY));
    keyed.ShowWindow(true, false);
    ASSERT_TRUE(PumpUntil([&] { return keyed.painted; }));
    g_usleep(200 * 1000);
    uitest::Pump();
    EXPECT_TRUE(PumpUntil([] { return ScreenColour(250, 230) == 0x0000FFu; })) << "all of the key colour";
    keyed.Find(L"drawn")->SetVisible(true);
    g_usleep(200 * 1000);
    uitest::Pump();

    EXPECT_TRUE(PumpUntil([] { return ScreenColour(250, 230) == 0x000000u; })) << "the drawn half";
    EXPECT_TRUE(PumpUntil([] { return ScreenColour(350, 230) == 0x0000FFu; })) << "through the key-coloured half";
    CWindowWnd::SetHostKind(HostKind::Auto);
}

TEST(GtkWindowLayered, AShownWindowMadeLayeredStaysOnTheDisplay) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    const std::wstring title = L"late layered " + std::to_wstring(getpid());
    uitest::ShownWindow window(L"<Window size=\"200,100\"><Button name=\"btn\"/></Window>");
    ASSERT_TRUE(window.Create({}, title, 0, 0, 100, 100, 200, 100));
    window.ShowWindow(true, true);
    ASSERT_TRUE(PumpUntil([&] { return window.painted; }));

    window.SetExStyle(window.GetExStyle() | WS_EX_LAYERED);
    g_usleep(200 * 1000);
    uitest::Pump();
    const std::string name = win::WideToUtf8(title);
    EXPECT_TRUE(PumpUntil([&] { return !RunProgram({"xdotool", "search", "--onlyvisible", "--name", name}).empty(); }));
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
