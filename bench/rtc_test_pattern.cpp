// One test-pattern frame of the engine stand-in, as the frame thread renders
// it for every source: moving bars, the stream ID written large, a frame
// counter, and the fourth byte of each pixel cleared. Goal: under 1 ms at
// 640 x 360.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/rtc/TestPattern.h"

namespace {

void TestPatternFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    int64_t frame = 0;
    for (auto _ : state) {
        rtc::RenderTestPattern(pixels.data(), width, height, width * 4, "10086", ++frame);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(TestPatternFrame)->Args({640, 360})->Args({320, 240})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
