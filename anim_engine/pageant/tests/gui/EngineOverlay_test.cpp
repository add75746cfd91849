// The engine on a real display: a gift sent to a kit window standing in for
// the hall floats over it at the engine's place, while the window keeps the
// focus and the clicks made through the gift, and the overlay hides when the
// gift has ended.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "anim_engine/pageant/Pageant.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/ScreenRect.h"
#include "platform/win/TextCodec.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace {

using uitest::PumpUntil;
using uitest::RunProgram;

unsigned long firstNumber(const std::string& text) {
    return text.empty() ? 0 : std::stoul(text.substr(0, text.find('\n')));
}

// The overlay window of this process, once it is shown.
GtkWidget* shownOverlay() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        auto* widget = GTK_WIDGET(item->data);
        const char* title = gtk_window_get_title(GTK_WINDOW(widget));
        if (title && std::string(title) == "overlay" && gtk_widget_get_mapped(widget)) found = widget;
    }
    g_list_free(windows);
    return found;
}

TEST(EngineOverlay, AGiftFloatsOverTheHallWhichKeepsFocusAndClicks) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!ui::GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    // The engine plays only the gifts of its own installation: the folder
    // above the one its library was loaded from.
    Dl_info engineLibrary{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&InitPageant), &engineLibrary), 0);
    ASSERT_NE(engineLibrary.dli_fname, nullptr);
    const std::string root = std::filesystem::canonical(engineLibrary.dli_fname).parent_path().parent_path().string();
    ui::CWindowWnd::SetHostKind(ui::HostKind::Gtk);
    uitest::ShownWindow hall(
        LR"(<Window size="500,400">
      <VerticalLayout bkcolor="#FFFFFFFF" inset="150,200,150,100">
        <Button name="btn_go" height="60" text="Go" bkcolor="#FF3A78C2"/>
      </VerticalLayout></Window>)");
    const std::wstring title = L"engine hall " + std::to_wstring(getpid());
    ASSERT_TRUE(hall.Create({}, title, 0, 0, 60, 50));
    hall.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return hall.painted; }));
    const unsigned long hallId =
        firstNumber(RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)}));
    ASSERT_NE(hallId, 0u);
    ASSERT_TRUE(PumpUntil([&] { return firstNumber(RunProgram({"xdotool", "getwindowfocus"})) == hallId; }));

    CAppPageant* engine = InitPageant(0);
    ASSERT_NE(engine, nullptr);
    // The engine makes its window on its own thread; calls before that are dropped.
    gint64 until = g_get_monotonic_time() + G_USEC_PER_SEC;
    PumpUntil([&] { return g_get_monotonic_time() > until; });
    engine->setPos(hall.GetHWND());
    _msg_play_prop gift;
    gift.propnum = 9;
    gift.respath = win::Utf8ToWide(root) + L"/prop/prop_1.zip";
    engine->animProp(&gift);

    const auto place = win::GetWindowScreenRect(hall.GetHWND());
    ASSERT_TRUE(place);
    const int x = place->left + 90;
    const int y = place->top + 50;
    GtkWidget* overlay = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (overlay = shownOverlay()) != nullptr; }));
    GdkWindow* overlayWindow = gtk_widget_get_window(overlay);
    int atX = 0, atY = 0;
    EXPECT_TRUE(PumpUntil([&] {
        gdk_window_get_origin(overlayWindow, &atX, &atY);
        return atX == x && atY == y;
    })) << atX
        << "," << atY;
    EXPECT_EQ(gdk_window_get_width(overlayWindow), 1024);
    EXPECT_EQ(gdk_window_get_height(overlayWindow), 738);

    const ui::Rect button = hall.Find(L"btn_go")->GetPos();
    const ui::Point middle = hall.ClientToScreen({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    ASSERT_GT(middle.x, x);
    ASSERT_GT(middle.y, y);
    RunProgram({"xdotool", "mousemove", "--sync", std::to_string(middle.x), std::to_string(middle.y)});
    RunProgram({"xdotool", "click", "1"});
    EXPECT_TRUE(PumpUntil([&] { return hall.Senders(L"click").size() == 1; }));
    EXPECT_EQ(firstNumber(RunProgram({"xdotool", "getwindowfocus"})), hallId);
    EXPECT_FALSE(gtk_window_is_active(GTK_WINDOW(overlay)));

    // The gift ends: its window goes, the overlay hides, and the slot is free
    // for the next gift, which shows again.
    EXPECT_TRUE(PumpUntil([&] { return !gtk_widget_get_mapped(overlay); }));
    engine->animProp(&gift);
    EXPECT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(overlay); }));
    DestoryPageant();
    ui::CWindowWnd::SetHostKind(ui::HostKind::Auto);
}

}  // namespace
