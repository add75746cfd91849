// The GIF timer's tick in a window whose list holds 100,000 rows with an
// animated level badge each, 30 of them on screen: the tick reaches the rows
// shown, so its cost does not grow with the list. Goal: under 1 ms a tick.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "platform/uikit/UIlib.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRowHeight = 20;
constexpr int kWidth = 300;
constexpr int kHeight = 600;

// Stands for a level badge: the class the GIF timer drives, counting ticks.
class Badge : public ui::CLabelUI {
public:
    std::wstring GetClass() const override { return L"CGifAnimTimerUI"; }
    void DoEvent(ui::TEventUI& event) override {
        if (event.Type == ui::UIEVENT_TIMER) ++ticks;
    }
    static inline long ticks = 0;
};

void GifTickOverLongList(benchmark::State& state) {
    ui::CPaintManagerUI manager;
    ui::CDialogBuilder builder;
    manager.AttachDialog(
        builder.Create(L"<Window><VerticalLayout name=\"rows\" vscrollbar=\"true\"/></Window>", nullptr, &manager));
    auto* rows = static_cast<ui::CContainerUI*>(manager.FindControl(L"rows"));
    for (int i = 0; i < kRows; ++i) {
        auto* badge = new Badge;
        badge->SetFixedHeight(kRowHeight);
        rows->Add(badge);
    }
    manager.SetClientSize({kWidth, kHeight});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    manager.Paint(cr, {0, 0, kWidth, kHeight});
    Badge::ticks = 0;
    for (auto _ : state) manager.OnWindowTimer(ui::TIMER_GIFANIMTIMER);
    state.counters["rows_reached_per_tick"] =
        static_cast<double>(Badge::ticks) / static_cast<double>(state.iterations());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(GifTickOverLongList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
