// Frames of 1024 x 738, the engine's host size, holding what ten playing
// gifts draw (ten opaque 120 x 120 discs with soft edges): the cost of a post
// on the engine thread (copy and hand-over), of a delivery on the UI thread,
// and of the UI thread's checks before drawing (drawn pixels; the shape cut
// where the display does not composite, beside GDK's own cut).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gdk/gdk.h>
#include <glib.h>

#include "platform/layered/FramePresenter.h"
#include "platform/layered/OverlayWindow.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 738;

cairo_surface_t* GiftFrame() {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(frame);
    for (int i = 0; i < 10; ++i) {
        const double x = 80 + (i % 5) * 190;
        const double y = 150 + (i / 5) * 300;
        cairo_pattern_t* disc = cairo_pattern_create_radial(x, y, 40, x, y, 60);
        cairo_pattern_add_color_stop_rgba(disc, 0, 0.9, 0.3, 0.2, 1);
        cairo_pattern_add_color_stop_rgba(disc, 1, 0.9, 0.3, 0.2, 0);
        cairo_set_source(cr, disc);
        cairo_arc(cr, x, y, 60, 0, 6.2832);
        cairo_fill(cr);
        cairo_pattern_destroy(disc);
    }
    cairo_destroy(cr);
    return frame;
}

void PostAndDeliver(benchmark::State& state) {
    cairo_surface_t* frame = GiftFrame();
    int shown = 0;
    layered::FramePresenter presenter([&shown](cairo_surface_t*, int, int) { ++shown; });
    const layered::FrameSink sink = presenter.sink();
    for (auto _ : state) {
        sink.post(frame, 100, 50);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    state.counters["shown"] = shown;
    cairo_surface_destroy(frame);
}
BENCHMARK(PostAndDeliver)->Unit(benchmark::kMicrosecond);

void DrawnPixelsCheck(benchmark::State& state) {
    cairo_surface_t* frame = GiftFrame();
    for (auto _ : state) benchmark::DoNotOptimize(layered::HasDrawnPixels(frame));
    cairo_surface_destroy(frame);
}
BENCHMARK(DrawnPixelsCheck)->Unit(benchmark::kMicrosecond);

void ShapeCut(benchmark::State& state) {
    cairo_surface_t* frame = GiftFrame();
    for (auto _ : state) {
        cairo_region_t* drawn = layered::DrawnRegion(frame);
        benchmark::DoNotOptimize(cairo_region_num_rectangles(drawn));
        cairo_region_destroy(drawn);
    }
    cairo_surface_destroy(frame);
}
BENCHMARK(ShapeCut)->Unit(benchmark::kMicrosecond);

// GDK's own cut of the same frame, one union per run, as the yardstick.
void ShapeCutByGdk(benchmark::State& state) {
    cairo_surface_t* frame = GiftFrame();
    for (auto _ : state) {
        cairo_region_t* drawn = gdk_cairo_region_create_from_surface(frame);
        benchmark::DoNotOptimize(cairo_region_num_rectangles(drawn));
        cairo_region_destroy(drawn);
    }
    cairo_surface_destroy(frame);
}
BENCHMARK(ShapeCutByGdk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
