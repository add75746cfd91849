// The SVGA player's frame composition: a 750 x 750 movie at 30 fps with 30
// sprites, each turned, scaled, faded and cut by a clip path. budget_fraction
// is the share of the frame time (1/fps) that composing one frame takes.
#include <cmath>
#include <string>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "CanvasPool.h"
#include "MovieBuilder.h"
#include "SvgaLoader.h"

namespace {

// kFrames at kFps is three seconds of movie; BM_ComposeFrame walks it with frame++ % kFrames, so
// long runs loop over the same 90 frames.
constexpr int kSide = 750;
constexpr int kFps = 30;
constexpr int kFrames = 90;
constexpr int kSprites = 30;

// Squares of side 120, 140, 160 or 180 by index % 4; the gradient's stops shift with the index, so
// each of the 30 sprites gets a different PNG. The surface is destroyed once encoded; only the PNG
// bytes are returned.
std::string spriteImage(int index) {
    const int side = 120 + (index % 4) * 20;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, side, side);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 1.0, 0.2 + 0.02 * index, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.2, 0.4, 1.0 - 0.02 * index, 0.6);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    std::string png = svgamaker::EncodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

// One of three clip paths by index % 3, all within a side x side box: two half arcs making a
// circle (side 120: "M0,60 A60,60 0 1,1 120,60 A60,60 0 1,1 0,60 Z"), a diamond with a second
// subpath for a bar h wide and 4 high from side/4, or a quadratic curve closed by its reflected T
// segment.
std::string clipFor(int index, int side) {
    const std::string s = std::to_string(side);
    const std::string h = std::to_string(side / 2);
    switch (index % 3) {
        case 0:
            return "M0," + h + " A" + h + "," + h + " 0 1,1 " + s + "," + h + " A" + h + "," + h + " 0 1,1 0," + h +
                   " Z";
        case 1:
            return "M" + h + " 0 L" + s + " " + h + " L" + h + " " + s + " L0 " + h + " Z M" +
                   std::to_string(side / 4) + " " + h + " h" + h + " v4 h-" + h + " z";
        default:
            return "M0 " + h + " Q" + h + " -" + h + " " + s + " " + h + " T0 " + h + " Z";
    }
}

// Each frame's matrix is a rotation by angle scaled by scale, which swings between 0.5 and 1.1;
// positions wrap modulo kSide - 100 = 650. For s = 1, f = 2: x = (97 + 10) % 650 = 107, y = (61 +
// 6) % 650 = 67.
std::string benchMovie() {
    svgamaker::MovieBuilder builder(kSide, kSide, kFps, kFrames);
    for (int s = 0; s < kSprites; ++s) {
        const std::string key = "sprite" + std::to_string(s);
        builder.addImage(key, spriteImage(s));
        const int side = 120 + (s % 4) * 20;
        auto& sprite = builder.addSprite(key);
        for (int f = 0; f < kFrames; ++f) {
            const float angle = static_cast<float>(f + s * 7) * 0.05f;
            const float scale = 0.8f + 0.3f * std::sin(static_cast<float>(f) * 0.1f + s);
            const float x = static_cast<float>((s * 97 + f * 5) % (kSide - 100));
            const float y = static_cast<float>((s * 61 + f * 3) % (kSide - 100));
            svgamaker::AddFrame(sprite, 0.85f,
                                {scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle),
                                 scale * std::cos(angle), x, y},
                                clipFor(s, side));
        }
    }
    // Built with zlib compression, so the bytes ParseSvgaData reads are zlib-compressed.
    return builder.build(svgamaker::Compression::Zlib);
}

// The movie is parsed once outside the timed loop; only renderFrame into the one shared target is
// timed.
void BM_ComposeFrame(benchmark::State& state) {
    SvgaLib::CanvasPool pool;
    const std::string bytes = benchMovie();
    const auto video = SvgaLib::ParseSvgaData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pool);
    if (!video) {
        state.SkipWithError("movie did not load");
        return;
    }
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    int64_t frame = 0;
    for (auto _ : state) {
        video->renderFrame(frame++ % kFrames, target);
        benchmark::ClobberMemory();
    }
    cairo_surface_destroy(target);
    // value 1/kFps times iterations over seconds, inverted, gives seconds per frame divided by the
    // frame time: 10 ms per frame at 30 fps reads 0.30, and above 1.0 a frame misses its slot.
    state.counters["budget_fraction"] =
        benchmark::Counter(1.0 / kFps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond);

void BM_LoadMovie(benchmark::State& state) {
    SvgaLib::CanvasPool pool;
    const std::string bytes = benchMovie();
    for (auto _ : state) {
        auto video = SvgaLib::ParseSvgaData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pool);
        benchmark::DoNotOptimize(video);
    }
    // Counts the compressed file's size per parse, so the reported rate is of input bytes, not
    // decoded pixels.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadMovie)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
