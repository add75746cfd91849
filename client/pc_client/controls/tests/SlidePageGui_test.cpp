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
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

// Font and desktop-bus libraries keep process-wide caches until exit; the
// leak checker is told not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace ui {
namespace {

// Runs the loop until `done` or the guard time is over (a guard against a
// hang, not a measured time).
template <typename Done>
bool PumpUntil(Done done) {
    gint64 giveUp = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < giveUp) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return done();
}

void RunXdotool(std::vector<std::string> argv, std::string* out = nullptr) {
    argv.insert(argv.begin(), "xdotool");
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    gchar* text = nullptr;
    gint status = 0;
    if (g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &text, nullptr, &status,
                     nullptr) &&
        out && text)
        *out = text;
    g_free(text);
}

class ShownWindow : public uitest::TestWindow {
public:
    using TestWindow::TestWindow;
    void PaintClient(cairo_t* cr, const Rect& rc) override {
        painted = true;
        TestWindow::PaintClient(cr, rc);
    }
    bool painted = false;
};

TEST(SlidePageGui, ADraggedPageSettlesOnTheNextPage) {
    setenv("NO_AT_BRIDGE", "1", 1);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    ClientElements::registerAll();
    ShownWindow window(LR"(<Window size="300,120"><HorSlidePage name="slide" speed="30">
        <SlidePageItem name="page_first" width="300" bkcolor="#FF3A78C2"/>
        <SlidePageItem name="page_second" width="300" bkcolor="#FFC2783A"/>
      </HorSlidePage></Window>)");
    const std::wstring title = L"slide smoke " + std::to_wstring(getpid());
    ASSERT_TRUE(window.Create({}, title, 0, 0, 40, 40));
    window.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return window.painted; }));

    std::string id;
    RunXdotool({"search", "--sync", "--onlyvisible", "--name", win::WideToUtf8(title)}, &id);
    ASSERT_FALSE(id.empty()) << "window not found by title";
    id = id.substr(0, id.find('\n'));
    CControlUI* first = window.Find(L"page_first");
    ASSERT_NE(first, nullptr);
    const int y = (first->GetPos().top + first->GetPos().bottom) / 2;
    RunXdotool({"mousemove", "--sync", "--window", id, "250", std::to_string(y)});
    uitest::Pump();
    RunXdotool({"mousedown", "1"});
    for (int x : {220, 180, 140, 100, 60}) {
        RunXdotool({"mousemove", "--sync", "--window", id, std::to_string(x), std::to_string(y)});
        g_main_context_iteration(nullptr, FALSE);
    }
    RunXdotool({"mouseup", "1"});
    EXPECT_TRUE(PumpUntil([&] { return !window.Senders(L"selectchanged").empty(); }));
    EXPECT_EQ(window.Senders(L"selectchanged"), std::vector<std::wstring>{L"slide"});
    EXPECT_EQ(static_cast<CHorSlidePageUI*>(window.Find(L"slide"))->getCurSel(), 1);
    EXPECT_EQ(window.Find(L"page_second")->GetPos().left, 0);
    window.Close();
    uitest::Pump();
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
