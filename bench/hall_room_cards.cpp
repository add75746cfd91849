// Reloading the hall's card view with 200 rooms whose pictures already lie in
// the data folder: the cards composed, parsed, laid out and painted on an
// offscreen window of 1280 x 800. Goal: under 30 ms per reload.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/pc_client/controls/ClientKit.h"
#include "client/pc_client/controls/ViewRoomChildUI.h"
#include "client/pc_client/config/AppConfig.h"
#include "client/pc_client/core/AppContext.h"
#include "client/pc_client/files/AppRoute.h"
#include "client/pc_client/webapi/WebsRecords.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"

#include "OffscreenClient.h"

namespace {

namespace fs = std::filesystem;

// A host window whose inline skin is one 1280 x 800 vertical layout named "root", which the
// benchmark looks up to hold the card view.
class CardsWindow : public ui::WindowImplBase {
public:
    std::wstring GetWindowClassName() const override { return L"_BenchCards"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override {
        return L"<Window size=\"1280,800\"><VerticalLayout name=\"root\"/></Window>";
    }
};

void WritePicture(const fs::path& path, double shade) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 170, 160);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, shade, 0.5, 1 - shade);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Builds the rooms and their pictures, shows the card view once, then times each reload with its
// layout and render.
void BM_ReloadCards(benchmark::State& state) {
    const std::filesystem::path data = SetUpOffscreenClient("bench-hall-cards");
    CAppContext context;
    context.init(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/"));
    context.m_pConfig->setAppDown(L"http://127.0.0.1:1/down");
    const int count = static_cast<int>(state.range(0));
    std::vector<_tagRoomItems> rooms;
    for (int i = 0; i < count; ++i) {
        _tagRoomItems room;
        room.roomid = 8000 + i;
        room.usernumber = i % 60;
        room.roomname = L"演示房间 " + std::to_wstring(i);
        room.roomimage = L"room_" + std::to_wstring(room.roomid) + L".png";
        // Each room's picture is written under the app data path with the name its record carries,
        // and the shade cycles over ten values by room index.
        WritePicture(win::WideToUtf8(context.m_pRoute->getAppDataPath() + room.roomimage), (i % 10) / 10.0);
        rooms.push_back(room);
    }
    CardsWindow window;
    if (!window.Create({}, L"bench")) {
        state.SkipWithError("window not built");
        return;
    }
    auto* root = static_cast<ui::CContainerUI*>(window.GetPaintManager().FindControl(L"root"));
    auto* cards = new CViewRoomChildUI(window.GetPaintManager(), context);
    root->Add(cards);
    window.ShowWindow();
    // Drains pending main-loop events without blocking, so that showing the window has settled
    // before anything is measured.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // The first fill is untimed, so every timed iteration replaces cards already shown.
    cards->showRooms(rooms, false, 0, {});
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
    for (auto _ : state) {
        cards->showRooms(rooms, false, 0, {});
        window.GetPaintManager().UpdateLayout();
        // When the window's surface is not an offscreen one, only the layout is timed.
        benchmark::DoNotOptimize(surface ? surface->Render() : nullptr);
    }
    state.counters["cards"] = count;
    fs::remove_all(data);
}
// One run of 200 rooms with a fixed 50 iterations.
BENCHMARK(BM_ReloadCards)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
