// The room's gift views. BM_TrackTick: one timer tick of the gift track on
// a strip of 1600 x 40 running a track of 99 gifts, painted (goal: under
// 2 ms). BM_GiftPanel: the gift panel of the installed catalogue (320 gifts)
// composed and loaded into an offscreen window (goal: under 50 ms).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "client/pc_client/config/AppConfig.h"
#include "client/pc_client/controls/ClientKit.h"
#include "client/pc_client/controls/ViewPropUI.h"
#include "client/pc_client/controls/ViewTrackUI.h"
#include "client/pc_client/core/AppContext.h"
#include "client/pc_client/files/AppRoute.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"

namespace {

class PanelWindow : public ui::WindowImplBase {
public:
    std::wstring GetWindowClassName() const override { return L"_BenchGiftPanel"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override { return L"<Window size=\"300,260\"><VerticalLayout name=\"root\"/></Window>"; }
};

// The track's own timer stands still: the benchmark ticks it.
class BenchTrack : public CViewTrackUI {
public:
    using CViewTrackUI::CViewTrackUI;

protected:
    bool hasTimerHost() const override { return true; }
    void startTimer(int) override {}
    void stopTimer() override {}
};

void BM_TrackTick(benchmark::State& state) {
    const std::wstring root = win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/");
    BenchTrack track(root + L"level/", root + L"prop/");
    track.SetFixedHeight(40);
    track.SetPos({0, 0, 1600, 40});
    track.addTrack({1}, 5, 9, 99,
                   {L"小明(10001)", L"赠送给", L"小红(10002)", L" 99朵", L" 玫瑰", L" [欢乐大厅(8001)21:05]"});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1600, 40);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        track.tick();
        track.DoPaint(cr, {0, 0, 1600, 40});
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_TrackTick)->Unit(benchmark::kMicrosecond);

void BM_GiftPanel(benchmark::State& state) {
    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    ui::ClientKit::setUp(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/Bin/corvina_client"));
    CAppContext context;
    context.init(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/"));
    const size_t gifts = context.m_pConfig->getPropList(false).size();
    PanelWindow window;
    window.Create(ui::HWND(), L"bench", ui::WS_VISIBLE, 0);
    auto* host = static_cast<ui::CContainerUI*>(window.GetPaintManager().FindControl(L"root"));
    for (auto _ : state) {
        CViewPropUI::buildLayout(context, nullptr);
        auto* panel = new CViewPropUI(window.GetPaintManager(), context);
        host->Add(panel);
        panel->loadLayout();
        state.PauseTiming();
        host->RemoveAll();
        state.ResumeTiming();
    }
    state.counters["gifts"] = static_cast<double>(gifts);
    window.Close();
}
BENCHMARK(BM_GiftPanel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
