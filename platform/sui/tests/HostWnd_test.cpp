// The host: layout from a package, the timeline, rendering into its image.
#include <gtest/gtest.h>
#include <glib.h>

#include "TestPackage.h"
#include "platform/sui/Application.h"
#include "platform/sui/HostWnd.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/sui/SkinImgFrame.h"
#include "platform/win/Timer.h"

namespace sui {
namespace {

// Flushes pending drawing before reading memory, finds the row through the stride (rows may be
// padded), and returns the pixel as cairo's native-endian premultiplied ARGB word.
std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<std::uint32_t*>(row)[x];
}

struct Counter : ITimelineHandler {
    void OnNextFrame() override { ++frames; }
    int frames = 0;
};

TEST(HostWnd, BuildsItsTreeFromTheLayoutWhenCreated) {
    test::TempDir dir;
    SPackageWriter writer;
    // A 64 by 32 root holding one window whose pos reaches every parent edge, filled red, so the
    // pixel at (10,10) comes out opaque red after Render.
    writer.AddResource("LAYOUT", "XML_MAINWND", "main.xml",
                       "<SOUI width=\"64\" height=\"32\"><root>"
                       "<window name=\"Scene_EX\" pos=\"0,0,-0,-0\" colorBkgnd=\"#FF0000\"/></root></SOUI>");
    auto provider = std::make_shared<SResProviderZip>();
    ASSERT_TRUE(provider->Init(test::WritePackage(writer, dir, "auires.zip", "pw"), "pw"));
    SApplication app;
    app.AddResProvider(provider);
    auto host = std::make_shared<SHostWnd>(L"XML_MAINWND");
    ASSERT_TRUE(host->CreateHost());
    ASSERT_TRUE(host->FindChildByName(L"Scene_EX"));
    EXPECT_EQ(host->GetWindowRect(), (CRect{0, 0, 64, 32}));
    host->Render();
    EXPECT_EQ(Pixel(host->GetSurface(), 10, 10), 0xFFFF0000u);
}

TEST(HostWnd, AMissingLayoutLeavesAnEmptyHost) {
    SApplication app;
    // An unknown layout still creates the host, just with no children.
    auto host = std::make_shared<SHostWnd>(L"LAYOUT:none");
    ASSERT_TRUE(host->CreateHost());
    EXPECT_TRUE(host->GetChildren().empty());
}

TEST(HostWnd, TimelineTicksOnlyWhileAHandlerIsRegistered) {
    SApplication app;
    auto host = std::make_shared<SHostWnd>();
    ASSERT_TRUE(host->CreateHost());
    Counter counter;
    EXPECT_FALSE(host->IsTimelineRunning());
    host->RegisterTimelineHandler(&counter);
    // Registering twice and unregistering once (498) stops the timeline, so a repeated handler is
    // not counted twice.
    host->RegisterTimelineHandler(&counter);
    EXPECT_TRUE(host->IsTimelineRunning());
    // The platform timer drives the ticks.
    gint64 until = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
    while (counter.frames < 3 && g_get_monotonic_time() < until) g_main_context_iteration(nullptr, TRUE);
    EXPECT_GE(counter.frames, 3);
    host->UnregisterTimelineHandler(&counter);
    EXPECT_FALSE(host->IsTimelineRunning());
    // KillTimer fails because the timer was already stopped when the last handler left.
    EXPECT_FALSE(win::KillTimer(host->GetHwnd(), SHostWnd::kTimelineTimer));
}

TEST(HostWnd, RendersOnlyTheChangedArea) {
    SApplication app;
    auto host = std::make_shared<SHostWnd>();
    host->SetClientSize(20, 10);
    auto window = std::make_shared<SWindow>();
    host->InsertChild(window);
    // Loading mode requests no layout or repaint, so the test lays out (510) and renders itself;
    // with no pos the window fills the 20 by 10 host.
    window->SetAttribute(L"colorBkgnd", L"#00FF00", AttrMode::Loading);
    host->UpdateChildrenPosition();
    host->Render();
    EXPECT_EQ(Pixel(host->GetSurface(), 15, 5), 0xFF00FF00u);
    // A run-time pos relays out the parent; OnRelayout marks the union {0,0,20,10} dirty, so
    // Render clears x 10 to 19 to transparent 0 and keeps the left half green.
    window->SetAttribute(L"pos", L"0,0,10,10", AttrMode::Runtime);
    host->Render();
    EXPECT_EQ(Pixel(host->GetSurface(), 15, 5), 0u);
    EXPECT_EQ(Pixel(host->GetSurface(), 5, 5), 0xFF00FF00u);
}

TEST(SkinImgFrame, DrawsTheStateWithMarginsAndAlpha) {
    test::TempDir dir;
    SPackageWriter writer;
    // A 20 by 10 strip, half red, half blue; with states set to 2 each state is 10 by 10.
    writer.AddResource("img", "strip", "strip.png", test::SplitPng(20, 10, 0xFFFF0000, 0xFF0000FF));
    auto provider = std::make_shared<SResProviderZip>();
    ASSERT_TRUE(provider->Init(test::WritePackage(writer, dir, "p.zip", ""), ""));
    SApplication app;
    app.AddResProvider(provider);
    auto skin = app.GetFactoryMgr().Create<ISkinObj>(L"imgframe", kTypeSkin);
    ASSERT_TRUE(skin);
    // Before any src is set the skin has no states.
    EXPECT_EQ(skin->GetStates(), 0) << "no picture, no states";
    EXPECT_EQ(skin->SetAttribute(L"src", L"img:nosuch", AttrMode::Loading), E_FAIL);
    ASSERT_EQ(skin->SetAttribute(L"src", L"img:strip", AttrMode::Loading), S_OK);
    skin->SetAttribute(L"states", L"2", AttrMode::Loading);
    EXPECT_EQ(skin->GetSkinSize(), (CSize{10, 10}));
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(target);
    // State 1 (blue) fills the 40 by 40 target; state 0 (red) at alpha 128 then covers the top
    // left 10 by 10, leaving a red channel of 0x80.
    skin->Draw(cr, {0, 0, 40, 40}, 1, 255);
    skin->Draw(cr, {0, 0, 10, 10}, 0, 128);
    cairo_destroy(cr);
    EXPECT_EQ(Pixel(target, 30, 30), 0xFF0000FFu);
    EXPECT_EQ(Pixel(target, 5, 5) >> 16 & 0xFF, 0x80u) << "half the red over the blue";
    cairo_surface_destroy(target);
}

}  // namespace
}  // namespace sui
